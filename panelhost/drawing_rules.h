// How the simulator draws the module's records: the rules the records leave to
// the host, each in one place. The host's displayed state (host.cpp) and the
// renderer (render.cpp) read them from here; the browser page follows the
// same rules from the displayed state; `drawing_rules` lists them with how
// sure we are of each, for the gauge reference and docs/drawing.md.
//
// Angles on screen are degrees clockwise, y grows downwards, in the gauge's
// background pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/records.h"

namespace ph {

// ---------------------------------------------------------------------------
// The rules, for the reader

struct DrawingRule {
    const char* name;        // the constant or function below that carries it
    const char* rule;        // what the simulator does
    const char* confidence;  // "documented", "inferred, high", ...
    const char* evidence;
};
extern const DrawingRule drawing_rules[];
extern const size_t drawing_rule_count;

// What each image flag does in the simulator, and in the panel host.
struct ImageFlagRule {
    uint32_t flag;  // one IMAGE_* bit
    const char* name;
    const char* in_simulator;
    const char* in_panel_host;
};
extern const ImageFlagRule image_flag_rules[];
extern const size_t image_flag_rule_count;

// ---------------------------------------------------------------------------
// Needles

// The direction each needle picture is drawn in, degrees clockwise from up.
inline constexpr double TABLE_NEEDLE_DRAWN_POINTING = 90;     // right
inline constexpr double TABLELESS_NEEDLE_DRAWN_POINTING = 0;  // up

// An angle in [0, 360); 0 for one that is not finite.
double wrap_360(double angle);

// The turn from one calibration point's direction to the next: the shorter
// way, half a turn clockwise, in (-180, 180].
double table_step(double previous, double next);

// Without a table a needle turns clockwise by its value, in degrees: the
// direction it points, in [0, 360).
double tableless_needle_angle(double value);

// The clockwise turn the host gives a needle's picture to point at angle.
double needle_picture_turn(bool has_table, double angle);

// ---------------------------------------------------------------------------
// Sprites and moving images

// A sprite's rotation value x scale turns the texture counter-clockwise: the
// clockwise turn on screen.
double sprite_screen_turn(double rotation);

// An affine map from texture pixels to gauge pixels (cairo's matrix layout:
// x' = xx x + xy y + x0, y' = yx x + yy y + y0).
struct Affine {
    double xx, yx, xy, yy, x0, y0;
};
void affine_apply(const Affine& m, double x, double y, double* out_x, double* out_y);

// Where a sprite's texture lands: its centre, moved by the shift in its own
// pixels, stands under the pivot (a point of the gauge's background); the
// texture is scaled and turned about it: turn, then scale, then shift, as the
// coordinate system goes.
struct SpritePlacement {
    double pivot_x, pivot_y;           // the element's pivot, background pixels
    double texture_w, texture_h;       // the texture bitmap's size
    double shift_x, shift_y;           // value x scale on each axis (ElementState x_offset, y_offset)
    double scale_x, scale_y;           // the texture scales
    double rotation;                   // rotation value x scale (ElementState rotation)
};
Affine sprite_texture_transform(const SpritePlacement& p);

// The mask of a moving image or sprite: the bitmap at the next resource id,
// placed at the element's position. The element shows only where its mask
// is not pure black; without a mask it is not drawn.
inline constexpr uint32_t MASK_ID_OFFSET = 1;
inline uint32_t mask_resource(uint32_t element_resource) { return element_resource + MASK_ID_OFFSET; }
inline bool mask_shows(const uint8_t* rgb) { return rgb[0] != 0 || rgb[1] != 0 || rgb[2] != 0; }

// A moving image slides behind its mask: at fraction 0 of an axis its
// top-left stands at the element's position, at 1 its far edge meets the
// mask's. The image's displacement along the axis, pixels (0 or negative).
double moving_image_shift(double fraction, double image_size, double mask_size);

// ---------------------------------------------------------------------------
// Failures

// The action in force on an element from the actions of its active failures
// (FAILURE_* of host/records.h): not drawn over zero over freeze.
uint32_t failure_reaction(const std::vector<uint32_t>& actions);

// ---------------------------------------------------------------------------
// Night

// The simulator variable the panel-lights switch drives, and when it means on.
inline constexpr uint32_t PANEL_LIGHTS_VAR = 10;
inline bool panel_lights_on(double value) { return value > 0; }

enum class Light : uint8_t {
    darkened,  // at night drawn at NIGHT_LIGHT of its colours
    bright,    // full brightness day and night (IMAGE_BRIGHT)
    luminous,  // lit by the panel lights: at night bright, tinted (IMAGE_LUMINOUS, lights on)
};
Light element_light(uint32_t image_flags, bool panel_lights);

// What remains of an unlit element's colours at night.
inline constexpr double NIGHT_LIGHT = 0.25;
// The panel lights' colour, 0xRRGGBB: a warm white that luminous pictures are tinted with.
inline constexpr uint32_t LUMINOUS_TINT = 0xFFE0B0;

// ---------------------------------------------------------------------------
// Text

// The font size of a text string: as large as fits the box both ways, its
// height in the box's height and its character count of digits in the box's
// width. The text shown does not change it, so digits keep their size.
// digit_width and line_height are the face's at size 1 (a digit's advance,
// ascent + descent).
double text_font_size(double box_width, double box_height, uint32_t char_count, double digit_width,
                      double line_height);

// ---------------------------------------------------------------------------
// Signs of the simulator's attitude variables, which the panel host's model
// and scenarios follow.

// Variable 78 for one degree of nose-up pitch: negative.
inline constexpr double PITCH_NOSE_UP = -1;
// Variable 80 for one degree of left bank: positive.
inline constexpr double BANK_LEFT = 1;
// Variable 849 for a course lying to the right of the aircraft: positive.
inline constexpr double COURSE_TO_THE_RIGHT = 1;

}  // namespace ph
