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
inline constexpr Rgb PANEL = {0.17, 0.18, 0.20};
inline constexpr Rgb BEZEL = {0.30, 0.31, 0.33};
inline constexpr Rgb FACE = {0.05, 0.05, 0.05};
inline constexpr Rgb MARK = {0.93, 0.93, 0.93};
inline constexpr Rgb WINDOW = {0.02, 0.02, 0.02};
inline constexpr Rgb FRAME = {0.42, 0.43, 0.45};
inline constexpr Rgb RED = {0.92, 0.12, 0.10};
inline constexpr Rgb AMBER = {1.0, 0.66, 0.05};
inline constexpr Rgb GREEN = {0.15, 0.85, 0.25};
inline constexpr Rgb WHITE_LAMP = {0.92, 0.94, 0.98};
inline constexpr Rgb BLUE = {0.2, 0.45, 1.0};
inline constexpr Rgb NEEDLE_COLOURS[] = {{0.95, 0.95, 0.95}, {1.0, 0.55, 0.05}, {0.3, 0.85, 1.0}, {0.95, 0.85, 0.2}};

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

// ===========================================================================
// Lamps and flags

struct Legend {
    const char* text;
    char lamp_class;  // 'W' warning (red), 'C' caution (amber), 'T' test only (white)
};
// A lamp in box r: its legend engraved (off) or lit.
void draw_lamp(cairo_t* cr, const Rect& r, const Legend& legend, Rgb lit, bool on);

}  // namespace art
