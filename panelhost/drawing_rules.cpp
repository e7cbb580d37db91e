// How the simulator draws the module's records (drawing_rules.h).
#include "panelhost/drawing_rules.h"

#include <cmath>

namespace ph {

// ===========================================================================
// The rules, for the reader. ORDER: one entry per rule below; the name is the
// code that carries it.

const DrawingRule drawing_rules[] = {
    {"TABLE_NEEDLE_DRAWN_POINTING",
     "A needle with a calibration table is drawn pointing right (east). Its pivot, a point of the picture, "
     "stands on its position; it points from its position to the calibration point of the value shown.",
     "documented + inferred, high",
     "Every tabled needle's pivot lies near the left end of its picture at mid-height: (0, 11), (0, 8), (37, 13)."},
    {"table_step",
     "Between two calibration points the needle turns the shorter way; half a turn is taken clockwise. "
     "Beyond either end it goes on at the end segment's rate.",
     "inferred, medium",
     "The bank pointers' two-point tables (-90 right, +90 left of the pivot) then pass through the bottom, "
     "turning clockwise for a left bank with the ball they ride on; the altimeter pointer and the RMI needles "
     "turn on past their last point."},
    {"tableless_needle_angle, TABLELESS_NEEDLE_DRAWN_POINTING",
     "A needle without a table is drawn pointing up: at 0 it shows its picture as drawn, and it turns clockwise "
     "by its value in degrees.",
     "inferred, medium-high",
     "The heading bug (pivot (10, 103)) and the TO/FROM arrow (pivot (11, 32)) are tall pictures with the pivot "
     "below; the FROM arrow adds 180; the heading bug at bug = heading must stand at the top."},
    {"sprite_screen_turn",
     "A sprite's rotation value x rotation scale turns its texture counter-clockwise on screen.",
     "inferred, medium-high",
     "The compass cards turn by heading x +1 and the deviation bar by -(course - heading): the card shows the "
     "heading at the top, and the bar lies along the course pointer (a table-less needle turned clockwise by "
     "course - heading), only so. With the simulator's bank positive to the left, the balls' bank x -1 turns "
     "them clockwise in a left bank, as a real attitude ball does."},
    {"sprite_texture_transform",
     "A sprite's pivot is a point of the gauge's background, and the texture's centre, moved by the shift (value "
     "x scale on each axis, in texture pixels), stands under it; the texture is scaled by its texture scales "
     "and turned about the pivot: turn, then scale, then shift, as the coordinate system goes. A positive shift "
     "so moves the texture left or up, along the turned axes. The mask's top-left stands at the position.",
     "documented (order) + inferred (pivot, shift), medium",
     "Every sprite's pivot is where the needles drawn over it stand (the HSI's bug, course pointer and TO/FROM "
     "arrow at (157, 153), the RMI needles at (157, 152) with their table points 100 pixels above and below, "
     "the ADI's bank pointer at (150, 140)) and half the width of its gauge's mouse area (314, 300); read as a "
     "point of the window the cards would turn about (211, 203) under needles at (157, 153). The ADI's ball "
     "moves 2.5 x pitch with nose-up pitch negative: the horizon drops as the nose rises only if a positive "
     "shift lifts the texture; the deviation bar must move across the course pointer whatever the course, so "
     "the shift follows the turn; its scale 0.7 squashes the pitch ladder and the shift alike."},
    {"mask_resource, mask_shows",
     "A moving image or sprite is drawn only through its mask: the bitmap at its resource id + 1, placed at "
     "its position. The element shows where the mask is not pure black (0, 0, 0); where it is, what lies below "
     "shows. Without a mask bitmap the element is not drawn (the renderer reports it).",
     "mask: documented; id and colour: inferred, medium",
     "Every id + 1 of the module's 21 moving images and 6 sprites is free."},
    {"moving_image_shift",
     "A moving image slides on each axis that has a variable: at the axis minimum its top-left stands at the "
     "mask's, at the maximum its far edge meets the mask's far edge, linearly between (clamped).",
     "documented, medium",
     "The drums store the period as their vertical minimum and 0 as the maximum: the digit 0 shows at the "
     "bottom of the strip, the compass strip's 360 and 0 at its two ends."},
    {"evaluate_element (icon)",
     "An icon shows the bitmap at its resource id + the integer part of its value; below 0 or past the last "
     "image nothing.",
     "specified", "The module's one-image icons return -1 to hide and 0 to show."},
    {"evaluate_element (slider)", "A slider's picture is shifted by value x scale on each axis, right and down.",
     "documented, medium", "The inclinometer balls rise with a small negative vertical scale."},
    {"text_font_size",
     "A text string's font is as large as fits its box both ways: a line in the box's height, and its "
     "character count of digits in the box's width. The text is centred in the box on one line in its "
     "colours, the selected characters in the highlight colour.",
     "documented (height from the box and the character count), high; the fit both ways is the panel host's",
     "The records give the box, the character count and Windows text-drawing flags 0x25; the digits of a "
     "readout must not change size as its text grows."},
    {"failure_reaction",
     "A failure entry pairs a host failure with the element's reaction while that failure is active: "
     "FAILURE_NONE, FAILURE_FREEZE (keeps what it showed when the failure began), FAILURE_ZERO (shows the value "
     "0), FAILURE_NOT_DRAWN. With several active, not drawn wins over zero, zero over freeze. The host applies "
     "them to the displayed state of every element, for the renderer and the browser page alike.",
     "names documented, numbering inferred, medium",
     "The airspeed needle freezes on failure 6 (a pitot blockage) and drops to 0 on 3; lamps and lit scales "
     "vanish with the electrical failures 20 and 21."},
    {"element_light, PANEL_LIGHTS_VAR, NIGHT_LIGHT, LUMINOUS_TINT",
     "At night IMAGE_BRIGHT elements keep their full brightness; IMAGE_LUMINOUS elements are bright and tinted "
     "with the panel lights' colour while the panel lights (variable 10, the panel-lights switch) are on, and "
     "dark like the rest while they are off; everything else is darkened. By day every element is drawn as it "
     "is.",
     "documented, high (the tint colour is the panel host's)",
     "The simulator has no night bitmaps; the COM transfer button's lit picture shows only while variable 10 "
     "is above 0."},
    {"IMAGE_HIDDEN",
     "An element whose flags hold IMAGE_HIDDEN is not drawn; its children are drawn all the same.", "specified",
     "Seven callbacks hide and show their elements so."},
    {"IMAGE_BILINEAR",
     "An element with IMAGE_BILINEAR is filtered when turned or shifted; without it the simulator turns it in "
     "1-degree steps and shifts it in whole pixels. The panel host filters every picture.",
     "documented, high", "Set on every needle, moving image and sprite."},
    {"PITCH_NOSE_UP",
     "The simulator reports a nose-up pitch as negative degrees in variable 78. The panel host's model (the "
     "autopilot pitch steps) and its scenarios follow this.",
     "inferred, medium-low",
     "Widely reported of the family's later editions; the ADI's ball moves 2.5 x pitch and reads right with "
     "sprite_texture_transform only so; the flight director's pitch bar, a slider moved down by 3 x (command - "
     "pitch), rises for a command above the attitude only so (its bank bar, -(command - bank) x 2, moves left "
     "for a command further to the left with BANK_LEFT)."},
    {"BANK_LEFT", "The simulator reports a left bank as positive degrees in variable 80.", "documented, high",
     "The ADI's and standby's balls turn by bank x -1; the bank pointers' tables put +90 at the pivot's left."},
    {"COURSE_TO_THE_RIGHT",
     "Variable 849 is positive while the course lies to the right of the aircraft, and the deviation bar then "
     "stands right of the course pointer.",
     "inferred, medium",
     "The bar's horizontal scale is -49 pixels per unit; with sprite_texture_transform's shift a positive "
     "deviation moves it right."},
};
// Taken from the array itself, so a new rule is counted without a second edit. The header declares
// the array without a bound, so code elsewhere cannot use sizeof on it and needs this constant.
const size_t drawing_rule_count = sizeof drawing_rules / sizeof drawing_rules[0];

const ImageFlagRule image_flag_rules[] = {
    {IMAGE_TRANSPARENT, "IMAGE_TRANSPARENT", "pure black (0, 0, 0) pixels of the picture are not drawn", "the same"},
    {IMAGE_ERASE, "IMAGE_ERASE",
     "the simulator keeps what lies below the element and restores it when the element moves or changes",
     "nothing to do: every picture is drawn anew"},
    {IMAGE_BRIGHT, "IMAGE_BRIGHT", "drawn at full brightness day and night (lamps, lit displays, texts)",
     "the same in `render --night`"},
    {IMAGE_BILINEAR, "IMAGE_BILINEAR",
     "filtered bilinearly when the element is turned or shifted (no effect on a still picture); without it turns "
     "go in 1-degree steps and shifts in whole pixels",
     "every picture is filtered, with the flag or without"},
    {IMAGE_LUMINOUS, "IMAGE_LUMINOUS",
     "lit by the panel lights: at night drawn bright and tinted with the panel's luminous colour while the panel "
     "lights are on, dark like the rest while they are off; no effect by day",
     "the same, with the panel lights read from variable 10"},
    {IMAGE_HIDDEN, "IMAGE_HIDDEN", "not drawn (the module sets and clears it at run time); children still are",
     "the same"},
    {IMAGE_BIT31, "IMAGE_BIT31", "the simulator's own; the transponder drums clear it at every call", "ignored"},
};
const size_t image_flag_rule_count = sizeof image_flag_rules / sizeof image_flag_rules[0];

// ===========================================================================
// Needles

double wrap_360(double angle) {
    // fmod of an infinity or a NaN gives NaN, which would slip through both comparisons below, so
    // such angles are caught first and read as 0.
    if (!std::isfinite(angle)) return 0;
    double wrapped = std::fmod(angle, 360.0);
    // fmod keeps the sign of its first argument: -90 stays -90 here and becomes 270.
    if (wrapped < 0) wrapped += 360.0;
    // A tiny negative remainder such as -1e-20 plus 360 rounds to exactly 360.0, which would break
    // the half-open range, so it is folded to 0.
    if (wrapped >= 360.0) wrapped = 0;
    return wrapped;
}

// The difference is reduced to within one turn and then brought to the shorter way. From 350 to 10
// it is -340, which becomes 20 clockwise; from 10 to 350 it is 340, which becomes -20.
double table_step(double previous, double next) {
    double d = std::fmod(next - previous, 360.0);
    // The two comparisons differ on purpose: -180 is lifted to 180, while 180 is left alone by the
    // next line. A half turn therefore comes out clockwise in either order, from -90 to 90 as from
    // 90 to -90.
    if (d <= -180.0) d += 360.0;
    if (d > 180.0) d -= 360.0;
    return d;
}

// A value of -30 gives 330, and a value that is not finite gives 0, which shows the picture as it
// is drawn.
double tableless_needle_angle(double value) { return wrap_360(value); }

// The angle the picture already points at is taken off the wanted one. A tabled needle that should
// point right (90) is turned by 0, one that should point up (0) by -90. The result is not wrapped,
// so it may be negative.
double needle_picture_turn(bool has_table, double angle) {
    return angle - (has_table ? TABLE_NEEDLE_DRAWN_POINTING : TABLELESS_NEEDLE_DRAWN_POINTING);
}

// ===========================================================================
// Sprites and moving images

double sprite_screen_turn(double rotation) { return -rotation; }

// x and y are taken by value, so the outputs may be the very variables that were passed in:
// writing *out_x does not disturb the y line.
void affine_apply(const Affine& m, double x, double y, double* out_x, double* out_y) {
    *out_x = m.xx * x + m.xy * y + m.x0;
    *out_y = m.yx * x + m.yy * y + m.y0;
}

// Builds the map so that the texture point (w / 2 + shift_x, h / 2 + shift_y) lands exactly on the
// pivot. With a 200 x 200 texture, pivot (157, 153), scales 1, no turn and no shift, the texture's
// top-left lands at (57, 53); a shift_x of 10 makes that (47, 53), so the texture moves left.
Affine sprite_texture_transform(const SpritePlacement& p) {
    // texture (u, v) -> pivot + R(turn) * S * ((u, v) - centre - shift)
    const double turn = sprite_screen_turn(p.rotation) * (3.14159265358979323846 / 180);
    // With y growing downwards, the usual rotation matrix turns clockwise for a positive angle: at
    // 90 degrees the texture's rightward direction (1, 0) becomes (0, 1), which is down on screen.
    const double c = std::cos(turn), s = std::sin(turn);
    // A scale of 0 or below counts as 1. A 0 would collapse the texture to a line, and a negative
    // one would mirror it.
    const double sx = p.scale_x > 0 ? p.scale_x : 1, sy = p.scale_y > 0 ? p.scale_y : 1;
    Affine m{};
    // Each scale multiplies a whole column of the matrix, so it stretches along the texture's own
    // axis before the turn. Scaling by rows instead would stretch along the screen's axes and skew
    // a turned texture.
    m.xx = c * sx, m.xy = -s * sy;
    m.yx = s * sx, m.yy = c * sy;
    // The texture's origin relative to the point under the pivot, still in texture pixels. The
    // shift belongs here so that it is scaled along with the texture: at a scale of 0.7 a shift of
    // 10 moves it 7 gauge pixels.
    const double ox = -(p.texture_w / 2 + p.shift_x), oy = -(p.texture_h / 2 + p.shift_y);
    // The offset goes through the turn and scale before the pivot is added. Adding the shift
    // straight to x0 and y0 would move the texture along the screen's axes. For a clockwise turn
    // of 90 degrees and scales of 1, a shift_x of 10 moves it 10 pixels up, not left.
    m.x0 = p.pivot_x + m.xx * ox + m.xy * oy;
    m.y0 = p.pivot_y + m.yx * ox + m.yy * oy;
    return m;
}

// The image's travel is the part of it that does not fit the mask. An image 300 long behind a mask
// of 60 shifts by 0 at fraction 0, by -120 at 0.5 and by -240 at 1. The fraction is not clamped
// here, so callers pass one already held between 0 and 1.
double moving_image_shift(double fraction, double image_size, double mask_size) {
    return -fraction * (image_size - mask_size);
}

// ===========================================================================
// Failures

uint32_t failure_reaction(const std::vector<uint32_t>& actions) {
    // With no active failures the list is empty and this starting value is the answer.
    uint32_t in_force = FAILURE_NONE;
    // Ranks the reactions by an order of its own instead of comparing the FAILURE_* numbers, so
    // the precedence does not hang on how those constants are numbered.
    auto strength = [](uint32_t action) {
        switch (action) {
            case FAILURE_NOT_DRAWN: return 3;
            case FAILURE_ZERO: return 2;
            case FAILURE_FREEZE: return 1;
            default: return 0;  // FAILURE_NONE, and actions the host does not know
        }
    };
    // Only a strictly stronger action replaces the one held, so the order of the list does not
    // matter: freeze, zero, freeze gives zero. An unknown action ranks 0, the same as
    // FAILURE_NONE, and so is never returned.
    for (uint32_t action : actions)
        if (strength(action) > strength(in_force)) in_force = action;
    return in_force;
}

// ===========================================================================
// Night

Light element_light(uint32_t image_flags, bool panel_lights) {
    // Tested before the luminous flag, so an element with both flags stays bright and untinted
    // whatever the panel lights do.
    if (image_flags & IMAGE_BRIGHT) return Light::bright;
    // With the panel lights off, a luminous element falls through to darkened. Nothing here knows
    // the time of day: the result says how the element looks at night, and the caller applies it
    // only then.
    if ((image_flags & IMAGE_LUMINOUS) && panel_lights) return Light::luminous;
    return Light::darkened;
}

// ===========================================================================
// Text

double text_font_size(double box_width, double box_height, uint32_t char_count, double digit_width,
                      double line_height) {
    // Keeps the divisions below from a zero divisor. A box or a face without extent gives size 0.
    if (box_width <= 0 || box_height <= 0 || digit_width <= 0 || line_height <= 0) return 0;
    // The face is measured at size 1, so dividing a box length by it gives a font size directly.
    // For a box of 80 x 20, a line height of 1.25 and digits 0.5 wide, the height allows 16; five
    // characters would allow 32 by width, so 16 is used, while sixteen characters allow only 10,
    // which then wins.
    const double by_height = box_height / line_height;
    // A character count of 0 is treated as 1, which avoids dividing by zero and still holds the
    // size to one digit's width.
    const double by_width = box_width / (char_count ? char_count : 1) / digit_width;
    return by_height < by_width ? by_height : by_width;
}

}  // namespace ph
