// Attitude instruments: ADI, Standby_Attitude and Turn_Coordinator.
//
// Element trees are written from the top of the drawing down to the face,
// since each child list must exist before the element that points to it.
// Nothing here keeps state: every value is recomputed at each evaluation.
#include <cstdint>

#include "gauges/frame/catalogue.h"

namespace {

// Sent directly by a mouse area, so no handler is involved and nothing is remembered here.
constexpr uint32_t KEY_STANDBY_KNOB = 0x10345;

// The test is strictly below, so a level of exactly 10 still counts as good.
constexpr double NAV_LEVEL_MIN = 10;
// A limit on the drawing, in pixels. fd_bar divides it by the bar's scale to get a limit on the
// angle.
constexpr double FD_BAR_TRAVEL_PIXELS = 30;

// Expects low <= high. With the bounds swapped, a value lying between them would come back as high
// instead of passing through.
double clamp(double v, double low, double high) {
    if (v > high) return high;
    if (v < low) return low;
    return v;  // NaN passes unchanged, as any other value inside the range
}

// Compares with exactly 1.0, so any other value counts as off.
bool flight_director_on() { return read_var_f64(VAR_FLIGHT_DIRECTOR) == 1.0; }

// Limits the pitch before the ball's y_scale of 2.5 is applied, so the scaled shift stays within
// 87.5 either way. Bank is not limited. The cast requires the element to be a Sprite.
double KI_CALL adi_pitch_clamp(ElementHeader* element) {
    return clamp(reinterpret_cast<Sprite*>(element)->y_source.value.f64, -35, 35);
}

// A tighter limit than the ADI's: with the scale of 1.9 the shift stays within 47.5.
double KI_CALL standby_pitch_clamp(ElementHeader* element) {
    return clamp(reinterpret_cast<Sprite*>(element)->y_source.value.f64, -25, 25);
}

// Command minus attitude, held so the bar never moves more than 30 pixels
// either way at the bar's own scale s; centred while the director is off.
double fd_bar(uint32_t command_var, uint32_t attitude_var, double s) {
    const double attitude = read_var_f64(attitude_var);
    const double command = read_var_f64(command_var);
    // Returning 0 puts the bar in its middle position; it is not hidden. The flags are what tell
    // the pilot that the director is off.
    if (!flight_director_on()) return 0;
    // The pitch bar has s = 3, so the limit is 10. A command of 25 at an attitude of 5 differs by
    // 20, is held at 10 and moves the bar 30 pixels. s must be positive, or the two bounds change
    // places.
    return clamp(command - attitude, -FD_BAR_TRAVEL_PIXELS / s, FD_BAR_TRAVEL_PIXELS / s);
}

// Takes the scale from the element, so a change to the bar's y_scale keeps the 30 pixel limit
// without a change here.
double KI_CALL fd_pitch_bar(ElementHeader* element) {
    return fd_bar(VAR_FD_PITCH, VAR_PITCH, reinterpret_cast<Slider*>(element)->y_scale);
}

// The sign is turned after the limit, which is harmless because the limit is the same on both
// sides. With x_scale 2 the difference is held at 15: a command of 20 at a bank of 10 gives -10,
// or 20 pixels to the negative side.
double KI_CALL fd_bank_bar(ElementHeader* element) {
    return -fd_bar(VAR_FD_BANK, VAR_BANK, reinterpret_cast<Slider*>(element)->x_scale);
}

// The source is the director's own state, so the flag shows for anything but exactly 1.0.
double KI_CALL fd_off_flag(ElementHeader* element) {
    return reinterpret_cast<Icon*>(element)->source.value.f64 == 1.0 ? HIDE : SHOW;
}

// Shows while the director is off, and with it on on electrical failure or,
// with the NAV source, on receiver failure or a weak level.
double KI_CALL fd_nav_flag(ElementHeader* element) {
    // Starts from the director's state, and each fault found below forces it to 0. One comparison
    // at the end then decides for all the causes.
    double v = reinterpret_cast<Icon*>(element)->source.value.f64;
    if (read_var_i32(VAR_ELECTRICAL_FAIL) != 0) v = 0;
    // Source 0 is NAV. With another source selected the receiver's failure and level are ignored,
    // so a weak station does not raise the flag.
    if (read_var_f64(VAR_NAV_SOURCE) == 0) {
        if (read_var_i32(VAR_NAV_RECEIVER_FAIL) != 0) v = 0;
        if (read_var_f64(VAR_NAV_LEVEL) < NAV_LEVEL_MIN) v = 0;
    }
    // With the director at 1, the NAV source and a level of 8, v has become 0 and the flag shows;
    // at a level of 12 without failures it stays 1 and the flag hides.
    return v > 0.5 ? HIDE : SHOW;
}

// The ball rises with the square of its sideways travel, as in a curved tube.
double KI_CALL inclinometer_ball_height(ElementHeader* element) {
    // Squaring drops the sign, so the ball rises equally on both sides. The negative y_scale of
    // the two sliders turns the result into upward movement.
    const double v = reinterpret_cast<Slider*>(element)->y_source.value.f64;
    return v * v;
}

// Either failure is enough. The supply voltage and the flight director play no part.
double KI_CALL standby_gyro_flag(ElementHeader*) {
    if (read_var_i32(VAR_ELECTRICAL_FAIL) != 0 || read_var_i32(VAR_ATTITUDE_FAIL) != 0) return SHOW;
    return HIDE;
}

// The factor is 1/256, which brings the variable to the units of tc_needle_table: 1152 becomes
// 4.5, the right-hand stop.
double KI_CALL turn_rate_needle(ElementHeader* element) {
    return reinterpret_cast<Needle*>(element)->source.value.f64 * 0.00390625;
}

// Reads the integer member of the value, unlike the other callbacks here, and lights for exactly
// 1.
double KI_CALL tc_lamp(ElementHeader* element) {
    return reinterpret_cast<Icon*>(element)->source.value.i32 == 1 ? SHOW : HIDE;
}

// Shared by the balls and bank pointers of the ADI and Standby_Attitude, so an edit here reaches
// four elements.
constinit FailureEntry ball_failures[] = {{8, FAILURE_NONE, 0}, {2, FAILURE_NONE, 0}, {4, FAILURE_NONE, 0}, {0, 0, 0}};
// Either failure takes both ADI flags off the drawing, whatever their callbacks return.
constinit FailureEntry flag_failures[] = {{20, FAILURE_NOT_DRAWN, 0}, {21, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

// ===========================================================================
// ADI

constinit StaticImage adi_inclinometer_glass = static_image(
    {.resource_id = 2000, .x = 70, .y = 242, .gauge = &gauge_ADI});

// For a value of 128 the ball moves 29 pixels sideways, and 128 * 128 / 4096 gives 4 pixels
// upward. Both axes read the same variable, so they cannot drift apart.
constinit Slider adi_inclinometer_ball = slider(
    {.resource_id = 2010, .x = 140, .y = 264, .gauge = &gauge_ADI,
     .children = element_list<&adi_inclinometer_glass>, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.x_source = VAR_INCLINOMETER, .x_scale = 0.2265625, .y_source = VAR_INCLINOMETER, .y_scale = -0.000244140625,
     .y_callback = inclinometer_ball_height});  // -1/4096

constinit StaticImage adi_overlay = static_image(
    {.resource_id = 2020, .gauge = &gauge_ADI, .children = element_list<&adi_inclinometer_ball>});

// Drawn over the other flag, being its child. Both have the director as source, but this callback
// reads further variables as well.
constinit Icon adi_nav_flag = icon(
    {.resource_id = 2070, .x = 119, .y = 152, .gauge = &gauge_ADI, .children = element_list<&adi_overlay>,
     .failures = flag_failures, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_FLIGHT_DIRECTOR, .callback = fd_nav_flag});

constinit Icon adi_fd_flag = icon(
    {.resource_id = 2050, .x = 48, .y = 151, .gauge = &gauge_ADI, .children = element_list<&adi_nav_flag>,
     .failures = flag_failures, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_FLIGHT_DIRECTOR, .callback = fd_off_flag});

// No source is set: the callback supplies the movement. With x alone given, the bar moves sideways
// only; the pitch bar does the same with y.
constinit Slider adi_bank_bar = slider(
    {.resource_id = 2030, .x = 142, .y = 40, .gauge = &gauge_ADI, .children = element_list<&adi_fd_flag>,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.x_scale = 2, .x_callback = fd_bank_bar});

constinit Slider adi_pitch_bar = slider(
    {.resource_id = 2040, .x = 37, .y = 135, .gauge = &gauge_ADI, .children = element_list<&adi_bank_bar>,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.y_scale = 3, .y_callback = fd_pitch_bar});

// An adjustment of 50 shifts the symbol by -14 pixels, which is upward.
constinit Slider adi_symbol = slider(
    {.resource_id = 2080, .x = 57, .y = 136, .gauge = &gauge_ADI, .children = element_list<&adi_pitch_bar>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS},
    {.y_source = VAR_SYMBOL_ADJUST, .y_scale = -0.28});

// -90 at the pivot's right, +90 at its left: half a turn over 180 degrees of bank.
constinit CalibrationPoint adi_bank_table[] = {{160, 140, -90, 0}, {140, 140, 90, 0}};

// Zero bank falls midway between the two table points, a quarter turn from each.
constinit Needle adi_bank_pointer = needle(
    {.resource_id = 2090, .x = 150, .y = 140, .pivot_x = 83, .pivot_y = 11, .gauge = &gauge_ADI,
     .children = element_list<&adi_symbol>, .failures = ball_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_BANK, .table = calibration(adi_bank_table)});

// Has the same corner as the ball and is its child, so it covers the ball's outer parts. The bank
// pointer comes after it and stays visible on top.
constinit StaticImage adi_mask = static_image(
    {.resource_id = 2100, .x = 22, .y = 12, .gauge = &gauge_ADI, .children = element_list<&adi_bank_pointer>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

// Two movements in one element: pitch shifts the ball, and bank turns it the opposite way because
// the rotation scale is -1.
constinit Sprite adi_ball = sprite(
    {.resource_id = 2110, .x = 22, .y = 12, .pivot_x = 150, .pivot_y = 140, .gauge = &gauge_ADI,
     .children = element_list<&adi_mask>, .failures = ball_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.y_source = VAR_PITCH, .y_scale = 2.5, .rotation_source = VAR_BANK, .rotation_scale = -1,
     .texture_scale_y = 0.7f, .y_callback = adi_pitch_clamp});

constinit StaticImage adi_bezel = static_image(
    {.resource_id = 2120, .gauge = &gauge_ADI, .children = element_list<&adi_ball>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

// The two rectangles meet at y = 242, which is also the top of the inclinometer glass. Move them
// along with the picture.
constinit MouseArea adi_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_group(0, 0, 300, 242), mouse_host_tooltip(12434), mouse_group_end(),
        mouse_group(70, 242, 155, 58, 43873), mouse_group_end(),  // the inclinometer
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Standby_Attitude

// An empty child list: the overlay draws nothing below it.

ElementHeader* standby_overlay_children[] = {nullptr};  // an empty list of its own, not none
constinit StaticImage standby_overlay = static_image(
    {.resource_id = 4430, .gauge = &gauge_Standby_Attitude, .children = standby_overlay_children});

// The symbol reads the adjustment but does not move (scale 0).
constinit Slider standby_symbol = slider(
    {.resource_id = 4410, .x = 83, .y = 144, .gauge = &gauge_Standby_Attitude,
     .children = element_list<&standby_overlay>},
    {.y_source = VAR_SYMBOL_ADJUST});

// A child of the ball, so a dropped flag is drawn over it.
constinit Icon standby_flag = icon(
    {.resource_id = 4420, .x = 69, .y = 46, .gauge = &gauge_Standby_Attitude,
     .children = element_list<&standby_symbol>, .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS},
    {.callback = standby_gyro_flag});

constinit Sprite standby_ball = sprite(
    {.resource_id = 4390, .x = 29, .y = 35, .pivot_x = 149, .pivot_y = 151, .gauge = &gauge_Standby_Attitude,
     .children = element_list<&standby_flag>, .failures = ball_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.y_source = VAR_PITCH, .y_scale = 1.9, .rotation_source = VAR_BANK, .rotation_scale = -1,
     .y_callback = standby_pitch_clamp});

// Right of the pivot is -90 and left is +90, the same sense as on the ADI.
constinit CalibrationPoint standby_bank_table[] = {{199, 151, -90, 0}, {99, 151, 90, 0}};

// Here the ball is the pointer's child and is drawn over it, the reverse of the ADI, where the
// pointer lies on top.
constinit Needle standby_bank_pointer = needle(
    {.resource_id = 4400, .x = 149, .y = 151, .pivot_x = 91, .pivot_y = 91, .gauge = &gauge_Standby_Attitude,
     .children = element_list<&standby_ball>, .failures = ball_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_BANK, .table = calibration(standby_bank_table)});

constinit StaticImage standby_face = static_image(
    {.resource_id = 4380, .gauge = &gauge_Standby_Attitude, .children = element_list<&standby_bank_pointer>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

// The knob has a single area and no MOUSE_STEP, unlike the two-way knobs of the other gauges.
constinit MouseArea standby_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_host_tooltip(12434),
        mouse_key(245, 256, 74, 74, CURSOR_HAND, MOUSE_LEFT, KEY_STANDBY_KNOB),  // the knob at the lower right
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Turn_Coordinator

constinit StaticImage tc_overlay = static_image({.resource_id = 1220, .gauge = &gauge_Turn_Coordinator});

// The needle has two outcomes: one failure holds it where it stands, the other sends it to zero.
constinit FailureEntry tc_needle_failures[] = {{18, FAILURE_FREEZE, 0}, {20, FAILURE_ZERO, 0}, {0, 0, 0}};
constinit FailureEntry tc_lamp_failures[] = {{20, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

// Pegged at +-4.5, a turn rate of +-1152.
constinit CalibrationPoint tc_needle_table[] = {{108, 59, -5, 0}, {108, 59, -4.5, 0}, {198, 59, 4.5, 0}, {198, 59, 5, 0}};

// The table expects the scaled rate, so it works only together with turn_rate_needle. A rate of
// 576 becomes 2.25, halfway from the centre to the right stop.
constinit Needle tc_needle = needle(
    {.resource_id = 1190, .x = 153, .y = 239, .pivot_y = 11, .gauge = &gauge_Turn_Coordinator,
     .children = element_list<&tc_overlay>, .failures = tc_needle_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_TURN_RATE, .table = calibration(tc_needle_table), .callback = turn_rate_needle});

// The needle is this lamp's child and is drawn over it.
constinit Icon tc_red_lamp = icon(
    {.resource_id = 1210, .x = 91, .y = 92, .gauge = &gauge_Turn_Coordinator, .children = element_list<&tc_needle>,
     .failures = tc_lamp_failures, .image_flags = IMAGE_LAMP},
    {.source = VAR_TC_LAMP, .callback = tc_lamp});

// The same curve as the ADI ball at another size: a value of 128 gives 51 pixels sideways and 3
// upward.
constinit Slider tc_ball = slider(
    {.resource_id = 1200, .x = 133, .y = 185, .gauge = &gauge_Turn_Coordinator,
     .children = element_list<&tc_red_lamp>, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.x_source = VAR_INCLINOMETER, .x_scale = 0.3984375, .y_source = VAR_INCLINOMETER, .y_scale = -0.00018310546875,
     .y_callback = inclinometer_ball_height});  // -3/16384

constinit StaticImage tc_face = static_image(
    {.resource_id = 1180, .gauge = &gauge_Turn_Coordinator, .children = element_list<&tc_ball>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

constinit MouseArea tc_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_host_tooltip(12432),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

// None of the three has a service function, since there is nothing to set up or carry from one
// update to the next.
GAUGE_HEADER(ADI, element_list<&adi_bezel>, adi_mouse, nullptr);
GAUGE_HEADER(Standby_Attitude, element_list<&standby_face>, standby_mouse, nullptr);
GAUGE_HEADER(Turn_Coordinator, element_list<&tc_face>, tc_mouse, nullptr);
