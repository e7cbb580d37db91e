// Control levers and position indicators: Throttle_Quadrant, Flaps_Lever,
// Flaps_Position, Trims_Positions, Roll_Trim_Switch and Gear_Lever_Lights.
//
// Element trees are written from the top of the drawing down to the face,
// since each child list must exist before the element that points to it.
#include <cmath>
#include <cstdint>

#include "common/convert.h"
#include "gauges/frame/catalogue.h"

namespace {

constexpr uint32_t VAR_FLAP_HANDLE = 328;    // 0 to 16383
constexpr uint32_t VAR_FLAP_POSITION = 330;  // 0 to 16383
constexpr uint32_t VAR_GEAR_HANDLE = 331;    // 0 up, 1 down
constexpr uint32_t VAR_GEAR_NOSE = 332;      // 0 to 16383
constexpr uint32_t VAR_GEAR_LEFT = 333;
constexpr uint32_t VAR_GEAR_RIGHT = 334;
constexpr uint32_t VAR_POWER_LEVER_LEFT = 558;  // 0 to 1
constexpr uint32_t VAR_SPEED_LEVER_LEFT = 559;
constexpr uint32_t VAR_POWER_LEVER_RIGHT = 568;
constexpr uint32_t VAR_SPEED_LEVER_RIGHT = 569;
constexpr uint32_t VAR_ELEVATOR_TRIM = 783;  // radians
constexpr uint32_t VAR_AILERON_TRIM = 785;
constexpr uint32_t VAR_RUDDER_TRIM = 787;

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
constexpr double ELEVATOR_TRIM_LOWEST = -0.4;
constexpr int32_t ROLL_TRIM_PRESSED_EVALUATIONS = 6;


// ===========================================================================
// Throttle_Quadrant

double KI_CALL lever_position(ElementHeader* element) {
    return reinterpret_cast<Slider*>(element)->y_source.value.f64;
}

// A drag sets the lever(s) to the pointer's height in the area, from 0 at
// the bottom to 16384 at the top; a right click sends them to reverse.
void lever(const MouseEvent* event, uint32_t flags, uint32_t first_key, uint32_t second_key) {
    if (!event || !event->area) return;
    double value;
    if (flags & MOUSE_DRAG) {
        double fraction = 1 - static_cast<double>(event->y) / static_cast<double>(event->area->h);
        if (!(fraction > 0)) fraction = 0;
        if (!(fraction < 1)) fraction = 1;
        value = LEVER_FULL_TRAVEL * fraction;
    } else if (flags & MOUSE_RIGHT) {
        value = LEVER_REVERSE;
    } else {
        return;
    }
    host_key_event(first_key, to_event_value(value));
    if (second_key) host_key_event(second_key, to_event_value(value));
}

int32_t KI_CALL left_power_lever(MouseEvent* event, uint32_t flags) {
    lever(event, flags, KEY_THROTTLE1_SET, 0);
    return 0;
}

int32_t KI_CALL right_power_lever(MouseEvent* event, uint32_t flags) {
    lever(event, flags, KEY_THROTTLE2_SET, 0);
    return 0;
}

int32_t KI_CALL both_power_levers(MouseEvent* event, uint32_t flags) {
    lever(event, flags, KEY_THROTTLE1_SET, KEY_THROTTLE2_SET);
    return 0;
}

int32_t KI_CALL left_speed_lever(MouseEvent* event, uint32_t flags) {
    lever(event, flags, KEY_PROP_PITCH1_SET, 0);
    return 0;
}

int32_t KI_CALL right_speed_lever(MouseEvent* event, uint32_t flags) {
    lever(event, flags, KEY_PROP_PITCH2_SET, 0);
    return 0;
}

int32_t KI_CALL both_speed_levers(MouseEvent* event, uint32_t flags) {
    lever(event, flags, KEY_PROP_PITCH1_SET, KEY_PROP_PITCH2_SET);
    return 0;
}

// The power levers move up 166 pixels and the engine speed levers 140 pixels
// per unit of their variable.
Slider power_lever_left = {
    .h = {.kind = ELEMENT_SLIDER, .resource_id = 3410, .x = 0, .y = 235, .gauge = &gauge_Throttle_Quadrant,
          .image_flags = IMAGE_PLAIN},
    .x_scale = 1,
    .y_source = {.id = VAR_POWER_LEVER_LEFT},
    .y_scale = -166,
    .y_callback = lever_position,
};
ElementHeader* power_lever_right_children[] = {&power_lever_left.h, nullptr};

Slider power_lever_right = {
    .h = {.kind = ELEMENT_SLIDER, .resource_id = 3420, .x = 50, .y = 235, .gauge = &gauge_Throttle_Quadrant,
          .children = power_lever_right_children, .image_flags = IMAGE_PLAIN},
    .x_scale = 1,
    .y_source = {.id = VAR_POWER_LEVER_RIGHT},
    .y_scale = -166,
    .y_callback = lever_position,
};
ElementHeader* speed_lever_left_children[] = {&power_lever_right.h, nullptr};

Slider speed_lever_left = {
    .h = {.kind = ELEMENT_SLIDER, .resource_id = 3430, .x = 119, .y = 209, .gauge = &gauge_Throttle_Quadrant,
          .children = speed_lever_left_children, .image_flags = IMAGE_PLAIN},
    .x_scale = 1,
    .y_source = {.id = VAR_SPEED_LEVER_LEFT},
    .y_scale = -140,
    .y_callback = lever_position,
};
ElementHeader* speed_lever_right_children[] = {&speed_lever_left.h, nullptr};

// Shows its variable directly, without a callback.
Slider speed_lever_right = {
    .h = {.kind = ELEMENT_SLIDER, .resource_id = 3450, .x = 162, .y = 209, .gauge = &gauge_Throttle_Quadrant,
          .children = speed_lever_right_children, .image_flags = IMAGE_PLAIN},
    .x_scale = 1,
    .y_source = {.id = VAR_SPEED_LEVER_RIGHT},
    .y_scale = -140,
};
ElementHeader* quadrant_children[] = {&speed_lever_right.h, nullptr};

StaticImage quadrant = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 3400, .gauge = &gauge_Throttle_Quadrant,
                              .children = quadrant_children, .image_flags = IMAGE_PLAIN}};
ElementHeader* quadrant_elements[] = {&quadrant.h, nullptr};

constexpr uint32_t LEVER_FLAGS = MOUSE_LEFT | MOUSE_RIGHT | MOUSE_DRAG;

MouseArea quadrant_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_group(0, 69, 42, 228), mouse_host_tooltip(12705), mouse_group_end(),
        mouse_group(50, 69, 42, 228), mouse_host_tooltip(12706), mouse_group_end(),
        mouse_group(119, 69, 36, 204), mouse_host_tooltip(12697), mouse_group_end(),
        mouse_group(162, 69, 36, 204), mouse_host_tooltip(12698), mouse_group_end(),
        mouse_click(0, 69, 42, 228, CURSOR_HAND, LEVER_FLAGS, left_power_lever),
        mouse_click(50, 69, 42, 228, CURSOR_HAND, LEVER_FLAGS, right_power_lever),
        mouse_click(42, 69, 8, 228, CURSOR_HAND, LEVER_FLAGS, both_power_levers),
        mouse_click(119, 69, 36, 204, CURSOR_HAND, LEVER_FLAGS, left_speed_lever),
        mouse_click(155, 69, 9, 204, CURSOR_HAND, LEVER_FLAGS, both_speed_levers),
        mouse_click(162, 69, 36, 204, CURSOR_HAND, LEVER_FLAGS, right_speed_lever),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Flaps_Lever: four handle positions, with the detents themselves showing up.

double KI_CALL flaps_lever_image(ElementHeader* element) {
    const double v = reinterpret_cast<Icon*>(element)->source.value.f64;
    if (v > 2700 && v < 8100) return 1;
    if (v > 8100 && v < 13500) return 2;
    if (v > 13500) return 3;
    return 0;
}

Icon flaps_handle = {
    .h = {.kind = ELEMENT_ICON, .resource_id = 3470, .gauge = &gauge_Flaps_Lever, .image_flags = IMAGE_PLAIN},
    .source = {.id = VAR_FLAP_HANDLE},
    .scale = 1.0,
    .image_count = 4,
    .callback = flaps_lever_image,
};
ElementHeader* flaps_lever_children[] = {&flaps_handle.h, nullptr};

StaticImage flaps_lever_background = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 3460,
                                            .gauge = &gauge_Flaps_Lever, .children = flaps_lever_children,
                                            .image_flags = IMAGE_PLAIN}};
ElementHeader* flaps_lever_elements[] = {&flaps_lever_background.h, nullptr};

MouseArea flaps_lever_mouse[] = {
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
    if (std::isfinite(flaps)) flaps_shown = 0.125 * flaps + 0.875 * flaps_shown;
    return flaps_shown;
}

FailureEntry indicator_failures[] = {{20, FAILURE_NONE, 0}, {0, 0, 0}};

StaticImage flaps_position_overlay = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 4020,
                                            .gauge = &gauge_Flaps_Position, .image_flags = IMAGE_PLAIN}};
ElementHeader* flaps_position_needle_children[] = {&flaps_position_overlay.h, nullptr};

CalibrationPoint flaps_position_table[] = {
    {257, 135, 0, 0}, {213, 229, 2730, 0}, {155, 253, 10922, 0}, {137, 253, 16380, 0}};

Needle flaps_position_needle = {
    .h = {.kind = ELEMENT_NEEDLE, .resource_id = 4010, .x = 135, .y = 130, .pivot_x = 25, .pivot_y = 22,
          .gauge = &gauge_Flaps_Position, .children = flaps_position_needle_children,
          .failures = indicator_failures, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    .source = {.id = VAR_FLAP_POSITION},
    .table = flaps_position_table,
    .table_count = 4,
    .callback = flaps_needle,
};
ElementHeader* flaps_position_face_children[] = {&flaps_position_needle.h, nullptr};

StaticImage flaps_position_face = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 4000,
                                         .gauge = &gauge_Flaps_Position, .children = flaps_position_face_children,
                                         .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS}};
ElementHeader* flaps_position_elements[] = {&flaps_position_face.h, nullptr};

MouseArea flaps_position_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_host_tooltip(12304),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Trims_Positions

// Travel in units of 115 pixels per 15 degrees, held at -0.4 at the bottom.
double KI_CALL elevator_trim_scaled(ElementHeader* element) {
    const double travel = reinterpret_cast<Slider*>(element)->y_source.value.f64 / ELEVATOR_TRIM_UNIT;
    return travel < ELEVATOR_TRIM_LOWEST ? ELEVATOR_TRIM_LOWEST : travel;
}

StaticImage trims_overlay = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 4080,
                                   .gauge = &gauge_Trims_Positions, .image_flags = IMAGE_PLAIN}};
ElementHeader* trims_plate_children[] = {&trims_overlay.h, nullptr};

StaticImage trims_plate = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 4070, .gauge = &gauge_Trims_Positions,
                                 .children = trims_plate_children, .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS}};
ElementHeader* elevator_trim_children[] = {&trims_plate.h, nullptr};

Slider elevator_trim_pointer = {
    .h = {.kind = ELEMENT_SLIDER, .resource_id = 4040, .x = 154, .y = 107, .gauge = &gauge_Trims_Positions,
          .children = elevator_trim_children, .failures = indicator_failures, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    .x_source = {.id = VAR_ELEVATOR_TRIM},
    .x_scale = 1,
    .y_source = {.id = VAR_ELEVATOR_TRIM},
    .y_scale = 115,
    .y_callback = elevator_trim_scaled,
};
ElementHeader* aileron_trim_children[] = {&elevator_trim_pointer.h, nullptr};

// +-10 degrees in radians.
CalibrationPoint aileron_trim_table[] = {{47, 69, -0.174533, 0}, {79, 53, 0, 0}, {111, 69, 0.174533, 0}};
// Stored in descending order of value.
CalibrationPoint rudder_trim_table[] = {{114, 235, 0.174533, 0}, {79, 247, 0, 0}, {44, 235, -0.174533, 0}};

Needle aileron_trim_needle = {
    .h = {.kind = ELEMENT_NEEDLE, .resource_id = 4050, .x = 79, .y = 108, .pivot_x = 10, .pivot_y = 10,
          .gauge = &gauge_Trims_Positions, .children = aileron_trim_children, .failures = indicator_failures,
          .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    .source = {.id = VAR_AILERON_TRIM},
    .table = aileron_trim_table,
    .table_count = 3,
};
ElementHeader* rudder_trim_children[] = {&aileron_trim_needle.h, nullptr};

Needle rudder_trim_needle = {
    .h = {.kind = ELEMENT_NEEDLE, .resource_id = 4060, .x = 79, .y = 195, .pivot_x = 10, .pivot_y = 10,
          .gauge = &gauge_Trims_Positions, .children = rudder_trim_children, .failures = indicator_failures,
          .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    .source = {.id = VAR_RUDDER_TRIM},
    .table = rudder_trim_table,
    .table_count = 3,
};
ElementHeader* trims_face_children[] = {&rudder_trim_needle.h, nullptr};

StaticImage trims_face = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 4030, .gauge = &gauge_Trims_Positions,
                                .children = trims_face_children, .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS}};
ElementHeader* trims_elements[] = {&trims_face.h, nullptr};

MouseArea trims_mouse[] = {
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

double roll_trim_previous = 0;
int32_t roll_trim_left_frames = 0;
int32_t roll_trim_right_frames = 0;

double KI_CALL roll_trim_switch_image(ElementHeader* element) {
    const double v = reinterpret_cast<Icon*>(element)->source.value.f64;
    // Both counters rest at -1.
    if (roll_trim_left_frames >= 0) --roll_trim_left_frames;
    if (roll_trim_right_frames >= 0) --roll_trim_right_frames;
    if (roll_trim_previous > v) {
        roll_trim_left_frames = ROLL_TRIM_PRESSED_EVALUATIONS;
        roll_trim_right_frames = 0;
    }
    if (roll_trim_previous < v) {
        roll_trim_right_frames = ROLL_TRIM_PRESSED_EVALUATIONS;
        roll_trim_left_frames = 0;
    }
    roll_trim_previous = v;
    if (roll_trim_left_frames > 0) return 1;
    if (roll_trim_right_frames > 0) return 2;
    return 0;
}

Icon roll_trim_rocker = {
    .h = {.kind = ELEMENT_ICON, .resource_id = 3490, .x = 17, .y = 25, .gauge = &gauge_Roll_Trim_Switch,
          .image_flags = IMAGE_PLAIN},
    .source = {.id = VAR_AILERON_TRIM},
    .scale = 1.0,
    .image_count = 3,  // centre, left, right
    .callback = roll_trim_switch_image,
};
ElementHeader* roll_trim_children[] = {&roll_trim_rocker.h, nullptr};

StaticImage roll_trim_background = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 3480,
                                          .gauge = &gauge_Roll_Trim_Switch, .children = roll_trim_children,
                                          .image_flags = IMAGE_PLAIN}};
ElementHeader* roll_trim_elements[] = {&roll_trim_background.h, nullptr};

MouseArea roll_trim_mouse[] = {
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
    return reinterpret_cast<Icon*>(element)->source.value.f64 > GEAR_DOWN_POSITION ? SHOW : HIDE;
}

FailureEntry gear_light_failures[] = {{20, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

Icon gear_lever = {
    .h = {.kind = ELEMENT_ICON, .resource_id = 3280, .x = 45, .y = 72, .gauge = &gauge_Gear_Lever_Lights,
          .image_flags = IMAGE_PLAIN},
    .source = {.id = VAR_GEAR_HANDLE},
    .scale = 1.0,
    .image_count = 2,  // up, down
};
ElementHeader* gear_left_light_children[] = {&gear_lever.h, nullptr};

Icon gear_left_light = {
    .h = {.kind = ELEMENT_ICON, .resource_id = 3290, .x = 13, .y = 37, .gauge = &gauge_Gear_Lever_Lights,
          .children = gear_left_light_children, .failures = gear_light_failures, .image_flags = IMAGE_LAMP},
    .source = {.id = VAR_GEAR_LEFT},
    .scale = 1.0,
    .image_count = 1,
    .callback = gear_down_light,
};
ElementHeader* gear_nose_light_children[] = {&gear_left_light.h, nullptr};

Icon gear_nose_light = {
    .h = {.kind = ELEMENT_ICON, .resource_id = 3310, .x = 41, .y = 10, .gauge = &gauge_Gear_Lever_Lights,
          .children = gear_nose_light_children, .failures = gear_light_failures, .image_flags = IMAGE_LAMP},
    .source = {.id = VAR_GEAR_NOSE},
    .scale = 1.0,
    .image_count = 1,
    .callback = gear_down_light,
};
ElementHeader* gear_right_light_children[] = {&gear_nose_light.h, nullptr};

Icon gear_right_light = {
    .h = {.kind = ELEMENT_ICON, .resource_id = 3300, .x = 70, .y = 37, .gauge = &gauge_Gear_Lever_Lights,
          .children = gear_right_light_children, .failures = gear_light_failures, .image_flags = IMAGE_LAMP},
    .source = {.id = VAR_GEAR_RIGHT},
    .scale = 1.0,
    .image_count = 1,
    .callback = gear_down_light,
};
ElementHeader* gear_background_children[] = {&gear_right_light.h, nullptr};

StaticImage gear_background = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 3270,
                                     .gauge = &gauge_Gear_Lever_Lights, .children = gear_background_children,
                                     .image_flags = IMAGE_PLAIN}};
ElementHeader* gear_elements[] = {&gear_background.h, nullptr};

MouseArea gear_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_host_tooltip(12593),
        mouse_key(45, 72, 40, 154, CURSOR_HAND, MOUSE_LEFT, KEY_GEAR_TOGGLE),  // the gear lever
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

GAUGE_HEADER(Throttle_Quadrant, quadrant_elements, quadrant_mouse, nullptr);
GAUGE_HEADER(Flaps_Lever, flaps_lever_elements, flaps_lever_mouse, nullptr);
GAUGE_HEADER(Flaps_Position, flaps_position_elements, flaps_position_mouse, nullptr);
GAUGE_HEADER(Trims_Positions, trims_elements, trims_mouse, nullptr);
GAUGE_HEADER(Roll_Trim_Switch, roll_trim_elements, roll_trim_mouse, nullptr);
GAUGE_HEADER(Gear_Lever_Lights, gear_elements, gear_mouse, nullptr);
