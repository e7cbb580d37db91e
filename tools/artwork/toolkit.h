// The drawing toolkit every family of artwork shares: the palette, the
// canvas a bitmap is drawn on, text, shapes, scale ticks, pointers, knobs,
// flags and lamps. Pure cairo: nothing here reads a gauge definition.
//
// Sections: palette - canvas - text - shapes - dial parts - lamps and flags
#pragma once

#include <cairo.h>

#include <string>

#include "panelhost/render.h"

namespace art {

inline constexpr double PI = 3.14159265358979323846;

// ===========================================================================
// Palette (channels 0 to 1)

struct Rgb {
    double r, g, b;
};
// Flat colours of instrument panels (FED-STD-595 families; screen values chosen here).
inline constexpr Rgb rgb8(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
inline constexpr Rgb PANEL = rgb8(70, 74, 78);        // panel paint, grey 36231
inline constexpr Rgb FACE = rgb8(22, 22, 22);         // instrument face, black 37038
inline constexpr Rgb BEZEL = rgb8(34, 34, 36);        // case and bezel, semi-gloss black
inline constexpr Rgb BEZEL_LIGHT = rgb8(78, 78, 80);  // the rim where the light falls (upper left)
inline constexpr Rgb BEZEL_SHADE = rgb8(12, 12, 12);  // and where it does not (lower right)
inline constexpr Rgb MARK = rgb8(236, 236, 228);      // markings and pointers, white 37875
inline constexpr Rgb OUTLINE = rgb8(40, 40, 40);      // the thin edge round pointers
inline constexpr Rgb WINDOW = rgb8(14, 14, 14);       // a window cut into a face
inline constexpr Rgb FRAME = rgb8(60, 60, 60);        // its frame
inline constexpr Rgb ARC_RED = rgb8(210, 32, 28);     // red radials, arcs and flags, 11105
inline constexpr Rgb ARC_YELLOW = rgb8(240, 176, 0);  // 13538
inline constexpr Rgb ARC_GREEN = rgb8(30, 170, 60);   // 14187
inline constexpr Rgb ARC_BLUE = rgb8(40, 110, 220);   // 15123
inline constexpr Rgb RED = rgb8(255, 48, 36);         // lit lamps
inline constexpr Rgb AMBER = rgb8(255, 170, 20);
inline constexpr Rgb GREEN = rgb8(70, 235, 90);
inline constexpr Rgb WHITE_LAMP = rgb8(250, 250, 240);
inline constexpr Rgb BLUE = rgb8(90, 160, 255);
inline constexpr Rgb BUG = rgb8(240, 150, 20);        // bugs, director bars, aircraft symbols
inline constexpr Rgb COURSE = rgb8(240, 200, 40);     // course arrow and deviation bar
inline constexpr Rgb SKY = rgb8(40, 110, 190);
inline constexpr Rgb GROUND = rgb8(120, 72, 36);
inline constexpr Rgb NEEDLE_COLOURS[] = {MARK, BUG, rgb8(80, 210, 250), rgb8(150, 220, 60)};

void colour(cairo_t* cr, Rgb c, double scale = 1);

// ===========================================================================
// Canvas

// The darkest value a drawn pixel may take on any channel: the host reduces
// pictures to 16-bit colour, where a channel below 8 may fall to 0 and turn
// transparent under a colour key.
inline constexpr uint8_t DARKEST = 10;

// A bitmap being drawn: cairo over transparent black.
struct Canvas {
    cairo_surface_t* surface;
    cairo_t* cr;
    int w, h;
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The picture over black. A background (opaque) keeps no pure black;
    // other bitmaps keep black only where less than half was drawn.
    ph::Picture finish(bool background);
};

// ===========================================================================
// Text and shapes

void text_centred(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool bold = true);
// Text fitted into a box, on as many lines as its words need (at most 2).
void text_in_box(cairo_t* cr, const std::string& text, double x, double y, double w, double h);

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
// 45-degree stripes of colour b over colour a, filling r.
void stripes(cairo_t* cr, const Rect& r, Rgb a, Rgb b, double width);

// ===========================================================================
// Dial parts

// The screen angle (radians, cairo's: 0 east, clockwise) of a host needle
// angle (degrees clockwise from north).
double screen_angle(double host_angle);
// A radial stroke from r0 to r1 about (cx, cy).
void tick(cairo_t* cr, double cx, double cy, double angle, double r0, double r1, double width);
// The figure for a scale value: thousands on dials that count in thousands,
// unsigned on dials symmetric about zero.
std::string figure(double v, double divisor, bool unsigned_scale);
// A lance pointer along y from its tail at x0 to its tip at x1, of half
// width `half`, tapering from shoulder_x; outlined thinly in a darker shade.
void pointer_shape(cairo_t* cr, double x0, double x1, double y, double shoulder_x, double half, Rgb c);
// A knurled knob filling w x h, its white index at the screen angle.
void knob_face(cairo_t* cr, double w, double h, double index_angle);
// The same knob, index up, in the size x size box at (x, y) of a larger picture.
void knob_face_at(cairo_t* cr, double x, double y, double size);

// Fills the current path with a gradient from `from` (at 0) to `to` (at 1),
// then frees the gradient.
void fill_gradient(cairo_t* cr, cairo_pattern_t* gradient, Rgb from, Rgb to);
// Fills the current path in c with the thin dark outline pointers carry
// (`line` wide).
void fill_outlined(cairo_t* cr, Rgb c, double line = 1.5);
// A straight bar from (x0, y0) to (x1, y1), outlined.
void bar_outlined(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c);
// A triangle pointing up, its apex at (cx, top), its base `height` below.
void triangle_up(cairo_t* cr, double cx, double top, double width, double height, Rgb c);
// A heading bug: a notched orange block at the top of a picture w wide.
void heading_bug(cairo_t* cr, double cx, double top, double w);
// The two-part course arrow through (cx, cy), head up, r long each way,
// with a gap for the deviation bar.
void course_arrow(cairo_t* cr, double cx, double cy, double r);
// A bearing pointer across a w x h picture through the pivot (px, py):
// head at the right, tail at the left.
void bearing_pointer(cairo_t* cr, double w, double h, double px, double py, Rgb c);
// A compass card of radius r about (cx, cy): a tick every 5 degrees, long
// every 10, N E S W and the tens of degrees every 30, upright at north; a
// ring clear inside `hole` (0: a whole disc).
void compass_card(cairo_t* cr, double cx, double cy, double r, double hole = 0);
// An attitude ball filling w x h about its centre: sky over ground, the
// horizon line, pitch lines every 5 degrees `per_degree` pixels apart,
// numbered at 10, 20 and 30; `window_r` is the radius it is seen through.
void attitude_ball(cairo_t* cr, double w, double h, double per_degree, double window_r);

// Text whose capitals (and figures) stand `cap` pixels high, centred on
// (cx, cy), in the instruments' narrow bold face.
void numeral(cairo_t* cr, const std::string& text, double cx, double cy, double cap, Rgb c = MARK);
// A round instrument in its square case: the case over the whole w x h, a
// bezel ring (lit at upper left, shaded at lower right) and a flat face of
// radius r about (cx, cy).
void round_case(cairo_t* cr, double w, double h, double cx, double cy, double r);
// The bezel ring alone, from radius r outwards by `ring`.
void bezel_ring(cairo_t* cr, double cx, double cy, double r, double ring);
// A hub cap of radius r: black with a grey rim.
void hub_cap(cairo_t* cr, double cx, double cy, double r);
// A warning flag filling r: red-orange with a dark legend, or striped red and white without one.
void warning_flag(cairo_t* cr, const Rect& r, const std::string& legend);
// The OFF flag of a flight instrument, w x h: red and white stripes with a
// red field in them reading "OFF" at the centre, capitals `cap` high.
void off_flag(cairo_t* cr, double w, double h, const Rect& field, double cap);
// A cover hatched black and white at 45 degrees, filling r.
void hatched_cover(cairo_t* cr, const Rect& r);
// A lance pointer from the pivot (px, py) towards +x: a white blade `length`
// long and `width` wide at a third of the way out, a dark tail `tail` long,
// a thin dark outline.
void lance(cairo_t* cr, double px, double py, double length, double tail, double width, Rgb blade);

// ===========================================================================
// Lamps and flags

struct Legend {
    const char* text;
    char lamp_class;  // 'W' warning (red), 'C' caution (amber), 'T' test only (white)
};
// A lamp in box r: its legend engraved (off) or lit.
void draw_lamp(cairo_t* cr, const Rect& r, const Legend& legend, Rgb lit, bool on);

}  // namespace art
