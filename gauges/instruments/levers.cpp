// Control levers and position indicators: Throttle_Quadrant, Flaps_Lever,
// Flaps_Position, Trims_Positions, Roll_Trim_Switch and Gear_Lever_Lights.
//
// Element trees are written from the top of the drawing down to the face,
// since each child list must exist before the element that points to it.
#include <cmath>
#include <cstdint>

#include "common/motion.h"
#include "host/convert.h"
#include "gauges/frame/catalogue.h"

namespace {

// Draws six lever and indicator gauges and turns clicks on them into host key events. Each gauge
// is a tree of constant-initialised elements and a mouse list, joined by a GAUGE_HEADER line at
// the end. An element takes its reading from its variable, and where it has a callback, the
// callback turns that reading into a travel, a dial value or an image number. Clicks send key
// events and leave the elements alone, so a picture changes only when its variable does. Two
// values persist between evaluations, the smoothed flaps reading and the roll trim motion, and
// each belongs to one callback.
constexpr uint32_t KEY_THROTTLE1_SET = 0x1011C;
constexpr uint32_t KEY_THROTTLE2_SET = 0x1011D;
constexpr uint32_t KEY_PROP_PITCH1_SET = 0x10183;
constexpr uint32_t KEY_PROP_PITCH2_SET = 0x10184;
constexpr uint32_t KEY_FLAPS_INCR = 0x100DE;
constexpr uint32_t KEY_FLAPS_DECR = 0x100DF;
constexpr uint32_t KEY_AILERON_TRIM_LEFT = 0x102E4;
constexpr uint32_t KEY_AILERON_TRIM_RIGHT = 0x102E5;
constexpr uint32_t KEY_GEAR_TOGGLE = 0x10022;

constexpr double LEVER_FULL_TRAVEL = 16384;
constexpr double LEVER_REVERSE = -4096;  // power levers to reverse, speed levers to feather
constexpr double GEAR_DOWN_POSITION = 16300;
constexpr double ELEVATOR_TRIM_UNIT = 0.261799;  // 15 degrees in radians
// In units of 15 degrees, so this is 6 degrees of trim: -0.4 * 115 pixels puts the pointer 46
// pixels above its rest position.
constexpr double ELEVATOR_TRIM_LOWEST = -0.4;
constexpr int32_t ROLL_TRIM_PRESSED_EVALUATIONS = 6;

// ===========================================================================
// Throttle_Quadrant

double KI_CALL lever_position(ElementHeader* element) {
    // The cast holds only for elements built as a Slider, so this callback must not be set on an
    // Icon or a Needle. The scaling is left to y_scale: a reading of 0.5 on a power lever gives
    // 0.5 * -166, or 83 pixels up from y = 235.
    return reinterpret_cast<Slider*>(element)->y_source.value.f64;
}

// A drag sets the lever(s) to the pointer's height in the area, from 0 at
// the bottom to 16384 at the top; a right click sends them to reverse.
void lever(const MouseEvent* event, uint32_t flags, uint32_t first_key, uint32_t second_key) {
    // Without an area there is no height to measure against, so no event is sent.
    if (!event || !event->area) return;
    double value;
    // Drag is tested first, so an event carrying both the drag and the right button bits follows
    // the pointer and does not go to reverse.
    if (flags & MOUSE_DRAG) {
        // y counts downward from the top, hence the subtraction. In an area 228 high, y = 57 gives
        // 1 - 0.25 = 0.75, which becomes an event value of 12288.
        double fraction = 1 - static_cast<double>(event->y) / static_cast<double>(event->area->h);
        // Written as a negated test so that a NaN, which 0 / 0 gives for an area of no height,
        // also becomes 0. A plain "fraction <= 0" would let it through to the conversion. Pointer
        // positions below the area end here too.
        if (!(fraction > 0)) fraction = 0;
        if (!(fraction < 1)) fraction = 1;
        value = LEVER_FULL_TRAVEL * fraction;
    } else if (flags & MOUSE_RIGHT) {
        value = LEVER_REVERSE;
    } else {
        // A left press without a drag sends nothing, so touching a lever does not make it jump to
        // the pointer.
        return;
    }
    host_key_event(first_key, to_event_value(value));
    // Key 0 stands for "no second lever". When there is one, both get the same value, so levers
    // that were apart are brought level.
    if (second_key) host_key_event(second_key, to_event_value(value));
}

// A lever's click area: the first key, and the second when it moves both.
template <uint32_t FirstKey, uint32_t SecondKey = 0>
int32_t KI_CALL lever_click(MouseEvent* event, uint32_t flags) {
    // The mouse callback receives only the event and the flags, so the keys are fixed as template
    // arguments. Each key combination becomes a function of its own that the mouse list can point
    // to.
    lever(event, flags, FirstKey, SecondKey);
    return 0;
}

// The power levers move up 166 pixels and the engine speed levers 140 pixels
// per unit of their variable.
constinit Slider power_lever_left = slider(
    {.resource_id = 3410, .y = 235, .gauge = &gauge_Throttle_Quadrant},
    {.x_scale = 1, .y_source = VAR_LEFT_POWER_LEVER, .y_scale = -166, .y_callback = lever_position});

// The four levers form a chain, each the child of the next, not four children of the background.
// Taking one out means linking its child to its parent, or the levers further down the chain are
// lost with it.
constinit Slider power_lever_right = slider(
    {.resource_id = 3420, .x = 50, .y = 235, .gauge = &gauge_Throttle_Quadrant,
     .children = element_list<&power_lever_left>},
    {.x_scale = 1, .y_source = VAR_RIGHT_POWER_LEVER, .y_scale = -166, .y_callback = lever_position});

constinit Slider speed_lever_left = slider(
    {.resource_id = 3430, .x = 119, .y = 209, .gauge = &gauge_Throttle_Quadrant,
     .children = element_list<&power_lever_right>},
    {.x_scale = 1, .y_source = VAR_LEFT_SPEED_LEVER, .y_scale = -140, .y_callback = lever_position});

// Shows its variable directly, without a callback.
constinit Slider speed_lever_right = slider(
    {.resource_id = 3450, .x = 162, .y = 209, .gauge = &gauge_Throttle_Quadrant,
     .children = element_list<&speed_lever_left>},
    {.x_scale = 1, .y_source = VAR_RIGHT_SPEED_LEVER, .y_scale = -140});

constinit StaticImage quadrant = static_image(
    {.resource_id = 3400, .gauge = &gauge_Throttle_Quadrant, .children = element_list<&speed_lever_right>});

constexpr uint32_t LEVER_FLAGS = MOUSE_LEFT | MOUSE_RIGHT | MOUSE_DRAG;

// The narrow strips between two levers carry both keys and move the pair together. Each drag is
// scaled by the height of the area it happens in, 228 for the power levers and 204 for the speed
// levers, so changing a height changes the lever's response.
constinit MouseArea quadrant_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_group(0, 69, 42, 228), mouse_host_tooltip(12705), mouse_group_end(),
        mouse_group(50, 69, 42, 228), mouse_host_tooltip(12706), mouse_group_end(),
        mouse_group(119, 69, 36, 204), mouse_host_tooltip(12697), mouse_group_end(),
        mouse_group(162, 69, 36, 204), mouse_host_tooltip(12698), mouse_group_end(),
        mouse_click(0, 69, 42, 228, CURSOR_HAND, LEVER_FLAGS, lever_click<KEY_THROTTLE1_SET>),
        mouse_click(50, 69, 42, 228, CURSOR_HAND, LEVER_FLAGS, lever_click<KEY_THROTTLE2_SET>),
        mouse_click(42, 69, 8, 228, CURSOR_HAND, LEVER_FLAGS, lever_click<KEY_THROTTLE1_SET, KEY_THROTTLE2_SET>),
        mouse_click(119, 69, 36, 204, CURSOR_HAND, LEVER_FLAGS, lever_click<KEY_PROP_PITCH1_SET>),
        mouse_click(155, 69, 9, 204, CURSOR_HAND, LEVER_FLAGS, lever_click<KEY_PROP_PITCH1_SET, KEY_PROP_PITCH2_SET>),
        mouse_click(162, 69, 36, 204, CURSOR_HAND, LEVER_FLAGS, lever_click<KEY_PROP_PITCH2_SET>),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Flaps_Lever: four handle positions, with the detents themselves showing up.

double KI_CALL flaps_lever_image(ElementHeader* element) {
    const double v = reinterpret_cast<Icon*>(element)->source.value.f64;
    // The limits are strict on both sides. A reading of 5000 gives image 1, but exactly 8100 or
    // 13500 satisfies none of the tests and falls through to image 0, as does a NaN.
    if (v > 2700 && v < 8100) return 1;
    if (v > 8100 && v < 13500) return 2;
    if (v > 13500) return 3;
    return 0;
}

// The image count must cover the callback's results, 0 to 3.
constinit Icon flaps_handle = icon(
    {.resource_id = 3470, .gauge = &gauge_Flaps_Lever},
    {.source = VAR_FLAP_HANDLE, .image_count = 4, .callback = flaps_lever_image});

constinit StaticImage flaps_lever_background = static_image(
    {.resource_id = 3460, .gauge = &gauge_Flaps_Lever, .children = element_list<&flaps_handle>});

// The upper half of the picture retracts by a step and the lower half extends.
constinit MouseArea flaps_lever_mouse[] = {
    mouse_group(0, 0, 0, 0, 43901),
        mouse_key(0, 0, 83, 75, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, KEY_FLAPS_DECR),
        mouse_key(0, 75, 83, 75, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, KEY_FLAPS_INCR),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Flaps_Position: the needle moves an eighth of the way to the flaps at
// every evaluation, from 0 at load. A reading that is not a number (or is
// infinite) is passed over: taken in, it would hold the needle there for good.

double flaps_shown = 0;

double KI_CALL flaps_needle(ElementHeader* element) {
    const double flaps = reinterpret_cast<Needle*>(element)->source.value.f64;
    // With the flaps going from 0 to 8000, successive calls give 1000, 1875 and about 2641. The
    // speed depends on how often this is called, not on elapsed time, and a second caller would
    // make the needle move faster.
    if (std::isfinite(flaps)) flaps_shown = 0.125 * flaps + 0.875 * flaps_shown;
    return flaps_shown;
}

// Shared by the flaps needle and the three trim pointers, so a change here reaches all four.
constinit FailureEntry indicator_failures[] = {{20, FAILURE_NONE, 0}, {0, 0, 0}};

constinit StaticImage flaps_position_overlay = static_image({.resource_id = 4020, .gauge = &gauge_Flaps_Position});

// Each row is a point on the dial followed by its reading. The scale is far from even: seen from
// the pivot at 135, 130, the first 2730 units sweep about 49 degrees, the next 8192 about 29 and
// the last 5458 about 8.
constinit CalibrationPoint flaps_position_table[] = {
    {257, 135, 0, 0}, {213, 229, 2730, 0}, {155, 253, 10922, 0}, {137, 253, 16380, 0}};

// The table is entered with the callback's smoothed value, not with the raw flap position.
constinit Needle flaps_position_needle = needle(
    {.resource_id = 4010, .x = 135, .y = 130, .pivot_x = 25, .pivot_y = 22, .gauge = &gauge_Flaps_Position,
     .children = element_list<&flaps_position_overlay>, .failures = indicator_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_FLAP_POSITION, .table = calibration(flaps_position_table), .callback = flaps_needle});

constinit StaticImage flaps_position_face = static_image(
    {.resource_id = 4000, .gauge = &gauge_Flaps_Position, .children = element_list<&flaps_position_needle>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

constinit MouseArea flaps_position_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_host_tooltip(12304),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Trims_Positions

// Travel in units of 115 pixels per 15 degrees, held at -0.4 at the bottom.
double KI_CALL elevator_trim_scaled(ElementHeader* element) {
    // 7.5 degrees, or 0.1309 radians, gives 0.5, which y_scale turns into 57.5 pixels downward.
    // Only the low end is limited; large positive trim passes through unchanged.
    const double travel = reinterpret_cast<Slider*>(element)->y_source.value.f64 / ELEVATOR_TRIM_UNIT;
    return travel < ELEVATOR_TRIM_LOWEST ? ELEVATOR_TRIM_LOWEST : travel;
}

constinit StaticImage trims_overlay = static_image({.resource_id = 4080, .gauge = &gauge_Trims_Positions});

// Hangs below the elevator pointer in the tree and is therefore drawn over it, as well as over the
// two needles.
constinit StaticImage trims_plate = static_image(
    {.resource_id = 4070, .gauge = &gauge_Trims_Positions, .children = element_list<&trims_overlay>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

constinit Slider elevator_trim_pointer = slider(
    {.resource_id = 4040, .x = 154, .y = 107, .gauge = &gauge_Trims_Positions,
     .children = element_list<&trims_plate>, .failures = indicator_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.x_source = VAR_ELEVATOR_TRIM, .x_scale = 1, .y_source = VAR_ELEVATOR_TRIM, .y_scale = 115,
     .y_callback = elevator_trim_scaled});

// +-10 degrees in radians.
constinit CalibrationPoint aileron_trim_table[] = {{47, 69, -0.174533, 0}, {79, 53, 0, 0}, {111, 69, 0.174533, 0}};
// Stored in descending order of value.
constinit CalibrationPoint rudder_trim_table[] = {{114, 235, 0.174533, 0}, {79, 247, 0, 0}, {44, 235, -0.174533, 0}};

// There is no callback, so the reading in radians goes straight to the table, whose values must
// stay in radians.
constinit Needle aileron_trim_needle = needle(
    {.resource_id = 4050, .x = 79, .y = 108, .pivot_x = 10, .pivot_y = 10, .gauge = &gauge_Trims_Positions,
     .children = element_list<&elevator_trim_pointer>, .failures = indicator_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_AILERON_TRIM, .table = calibration(aileron_trim_table)});

// This needle works on the lower arc of its dial. The descending values keep the table's points
// running clockwise, as in the aileron table, with positive trim to the right in both.
constinit Needle rudder_trim_needle = needle(
    {.resource_id = 4060, .x = 79, .y = 195, .pivot_x = 10, .pivot_y = 10, .gauge = &gauge_Trims_Positions,
     .children = element_list<&aileron_trim_needle>, .failures = indicator_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_RUDDER_TRIM, .table = calibration(rudder_trim_table)});

constinit StaticImage trims_face = static_image(
    {.resource_id = 4030, .gauge = &gauge_Trims_Positions, .children = element_list<&rudder_trim_needle>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

constinit MouseArea trims_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_group(122, 26, 90, 242), mouse_host_tooltip(12584), mouse_group_end(),  // elevator
        mouse_group(0, 26, 122, 121), mouse_host_tooltip(12585), mouse_group_end(),   // aileron
        mouse_group(0, 148, 122, 121), mouse_host_tooltip(12586), mouse_group_end(),  // rudder
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Roll_Trim_Switch: shows the rocker pressed toward the side the aileron
// trim last moved, for 6 evaluations, whatever moved it.

MotionShown roll_trim = {0, 0, 0};  // falling: the left half pressed

double KI_CALL roll_trim_switch_image(ElementHeader* element) {
    // The source is the trim position, not a switch state, so the image has to come from the
    // change between calls. roll_trim carries that from one call to the next and should not be
    // shared with another element.
    const double v = reinterpret_cast<Icon*>(element)->source.value.f64;
    return motion_image(roll_trim, v, ROLL_TRIM_PRESSED_EVALUATIONS);
}

constinit Icon roll_trim_rocker = icon(
    {.resource_id = 3490, .x = 17, .y = 25, .gauge = &gauge_Roll_Trim_Switch},
    {.source = VAR_AILERON_TRIM, .image_count = 3, .callback = roll_trim_switch_image});  // centre, left, right

constinit StaticImage roll_trim_background = static_image(
    {.resource_id = 3480, .gauge = &gauge_Roll_Trim_Switch, .children = element_list<&roll_trim_rocker>});

// The halves only send trim keys. The rocker tips once the aileron trim itself has moved, so a
// click that has no effect on the trim shows nothing.
constinit MouseArea roll_trim_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_host_tooltip(12585),
        mouse_key(0, 0, 50, 76, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, KEY_AILERON_TRIM_LEFT),
        mouse_key(50, 0, 50, 76, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, KEY_AILERON_TRIM_RIGHT),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Gear_Lever_Lights

double KI_CALL gear_down_light(ElementHeader* element) {
    // Serves all three lights, each with the variable of its own leg, so they can light at
    // different moments. The test is strict: a leg at exactly 16300 is still dark.
    return reinterpret_cast<Icon*>(element)->source.value.f64 > GEAR_DOWN_POSITION ? SHOW : HIDE;
}

constinit FailureEntry gear_light_failures[] = {{20, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

// Without a callback the handle variable itself picks the image, 0 for up and 1 for down. The
// lever shows what was selected while the lights show where the legs are, so the two differ during
// travel.
constinit Icon gear_lever = icon(
    {.resource_id = 3280, .x = 45, .y = 72, .gauge = &gauge_Gear_Lever_Lights},
    {.source = VAR_GEAR_HANDLE, .image_count = 2});  // up, down

constinit Icon gear_left_light = icon(
    {.resource_id = 3290, .x = 13, .y = 37, .gauge = &gauge_Gear_Lever_Lights,
     .children = element_list<&gear_lever>, .failures = gear_light_failures, .image_flags = IMAGE_LAMP},
    {.source = VAR_GEAR_LEFT, .callback = gear_down_light});

constinit Icon gear_nose_light = icon(
    {.resource_id = 3310, .x = 41, .y = 10, .gauge = &gauge_Gear_Lever_Lights,
     .children = element_list<&gear_left_light>, .failures = gear_light_failures, .image_flags = IMAGE_LAMP},
    {.source = VAR_GEAR_NOSE, .callback = gear_down_light});

constinit Icon gear_right_light = icon(
    {.resource_id = 3300, .x = 70, .y = 37, .gauge = &gauge_Gear_Lever_Lights,
     .children = element_list<&gear_nose_light>, .failures = gear_light_failures, .image_flags = IMAGE_LAMP},
    {.source = VAR_GEAR_RIGHT, .callback = gear_down_light});

constinit StaticImage gear_background = static_image(
    {.resource_id = 3270, .gauge = &gauge_Gear_Lever_Lights, .children = element_list<&gear_right_light>});

// Only the lever's own rectangle takes a click, and its corner matches the lever picture at 45,
// 72. Move both together.
constinit MouseArea gear_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_host_tooltip(12593),
        mouse_key(45, 72, 40, 154, CURSOR_HAND, MOUSE_LEFT, KEY_GEAR_TOGGLE),  // the gear lever
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

// These lines stand outside the unnamed namespace so that other files can refer to the gauges
// while the trees and callbacks stay private. The elements above already point to the gauge
// objects, so each name here must match the one used in its tree.
GAUGE_HEADER(Throttle_Quadrant, element_list<&quadrant>, quadrant_mouse, nullptr);
GAUGE_HEADER(Flaps_Lever, element_list<&flaps_lever_background>, flaps_lever_mouse, nullptr);
GAUGE_HEADER(Flaps_Position, element_list<&flaps_position_face>, flaps_position_mouse, nullptr);
GAUGE_HEADER(Trims_Positions, element_list<&trims_face>, trims_mouse, nullptr);
GAUGE_HEADER(Roll_Trim_Switch, element_list<&roll_trim_background>, roll_trim_mouse, nullptr);
GAUGE_HEADER(Gear_Lever_Lights, element_list<&gear_background>, gear_mouse, nullptr);
