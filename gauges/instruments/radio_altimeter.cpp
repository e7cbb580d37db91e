// Radio_Altimeter: height above ground up to 2000 ft, decision height pointer,
// DH lamp, OFF flag, and a knob that sets the decision height (left click)
// and switches the instrument on and off (right click).
//
// Element trees are written from the top of the drawing down to the face,
// since each child list must exist before the element that points to it.
#include <cstdint>

#include "gauges/frame/catalogue.h"
#include "gauges/systems/systems_state.h"

namespace {

constexpr uint32_t KEY_DH_INCREASE = 0x10311;
constexpr uint32_t KEY_DH_DECREASE = 0x10312;

constexpr double METRES_PER_FOOT = 0.305;
constexpr double POWER_OFF_FEET = -1000;  // parks the needle in the masked lower right
constexpr double KNOB_STEP_DEGREES = 10;
constexpr double DH_MAX = 1500;

// Degrees the knob picture has turned since load; counts steps, never wraps.
double radalt_knob_angle = 0;

double KI_CALL radalt_height_needle(ElementHeader* element) {
    if (radalt_power == 0) return POWER_OFF_FEET;
    return reinterpret_cast<Needle*>(element)->source.value.f64 / METRES_PER_FOOT;
}

double KI_CALL radalt_dh_needle(ElementHeader* element) {
    return reinterpret_cast<Needle*>(element)->source.value.f64 / METRES_PER_FOOT;
}

double KI_CALL radalt_knob_position(ElementHeader*) { return radalt_knob_angle; }

// The lamp latches: lit on "reached" exactly 1, out on exactly 0, and any
// other value leaves it as it was.
double KI_CALL radalt_dh_lamp(ElementHeader* element) {
    const double inhibit = read_var_f64(VAR_ON_GROUND);
    const double vertical_speed = read_var_f64(VAR_VERTICAL_SPEED);
    const double reached = read_var_f64(VAR_DH_REACHED);
    if (radalt_power == 0 || vertical_speed > 0 || inhibit == 1.0) {
        set_hidden(element, true);
    } else {
        if (reached == 1.0) set_hidden(element, false);
        if (reached == 0.0) set_hidden(element, true);
    }
    return radalt_knob_angle;
}

// Minus one hides the flag while there is no electrical failure.
double KI_CALL radalt_off_flag(ElementHeader*) {
    if (radalt_power == 0) return 0;
    return static_cast<double>(static_cast<int64_t>(read_var_i32(VAR_ELECTRICAL_FAIL)) - 1);
}

// The step the knob asks the host for: finer near the ground; 0 asks for the
// host's own step.
uint32_t dh_step(double h) {
    if (h > 0 && h < 100) return 1;
    if (h >= 100 && h < 150) return 2;
    if (h >= 150 && h < 300) return 10;
    return 0;
}

void toggle_power() { radalt_power = radalt_power == 0 ? 1 : 0; }

int32_t KI_CALL radalt_dh_decrease(MouseEvent*, uint32_t flags) {
    if (flags & MOUSE_LEFT) {
        const double h = read_var_f64(VAR_DECISION_HEIGHT);
        if (!(h <= 0)) {
            host_key_event(KEY_DH_DECREASE, dh_step(h));
            radalt_knob_angle -= KNOB_STEP_DEGREES;
        }
    } else if (flags & MOUSE_RIGHT) {
        toggle_power();
    }
    return 0;
}

int32_t KI_CALL radalt_dh_increase(MouseEvent*, uint32_t flags) {
    if (flags & MOUSE_LEFT) {
        const double h = read_var_f64(VAR_DECISION_HEIGHT);
        if (!(h >= DH_MAX)) {
            host_key_event(KEY_DH_INCREASE, dh_step(h));
            radalt_knob_angle += KNOB_STEP_DEGREES;
        }
    } else if (flags & MOUSE_RIGHT) {
        toggle_power();
    }
    return 0;
}

constinit FailureEntry needle_failures[] = {{20, FAILURE_ZERO, 0}, {0, 0, 0}};
constinit FailureEntry lamp_failures[] = {{20, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

// Feet to dial points, shared by the height needle and the decision height
// pointer: held at the 2000 ft mark up to 10000 ft, then on into the mask.
constinit CalibrationPoint radalt_table[] = {
    {239, 213, -1000, 0}, {169, 253, -20, 0}, {155, 255, 0, 0},    {95, 226, 50, 0},    {64, 172, 100, 0},
    {75, 110, 150, 0},    {126, 73, 200, 0},  {197, 81, 500, 0},   {213, 91, 1000, 0},  {227, 104, 1500, 0},
    {236, 121, 2000, 0},  {236, 121, 10000, 0}, {240, 162, 99999, 0},
};

constinit Needle radalt_lamp = needle(
    {.resource_id = 2450, .x = 45, .y = 46, .pivot_x = 12, .pivot_y = 12, .gauge = &gauge_Radio_Altimeter,
     .failures = lamp_failures, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_BRIGHT},
    {.source = VAR_DECISION_HEIGHT, .callback = radalt_dh_lamp});

constinit Needle radalt_knob = needle(
    {.resource_id = 2430, .x = 255, .y = 254, .pivot_x = 25, .pivot_y = 25, .gauge = &gauge_Radio_Altimeter,
     .children = element_list<&radalt_lamp>, .image_flags = IMAGE_DIAL_NEEDLE},
    {.source = VAR_DECISION_HEIGHT, .callback = radalt_knob_position});

constinit StaticImage radalt_overlay = static_image(
    {.resource_id = 2440, .gauge = &gauge_Radio_Altimeter, .children = element_list<&radalt_knob>});

constinit Needle radalt_dh_pointer = needle(
    {.resource_id = 2410, .x = 150, .y = 157, .pivot_y = 6, .gauge = &gauge_Radio_Altimeter,
     .children = element_list<&radalt_overlay>, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_DECISION_HEIGHT, .table = calibration(radalt_table), .callback = radalt_dh_needle});

constinit Needle radalt_height = needle(
    {.resource_id = 2400, .x = 150, .y = 157, .pivot_y = 8, .gauge = &gauge_Radio_Altimeter,
     .children = element_list<&radalt_dh_pointer>, .failures = needle_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_RADIO_HEIGHT, .table = calibration(radalt_table), .callback = radalt_height_needle});

constinit Icon radalt_flag = icon(
    {.resource_id = 2420, .x = 207, .y = 98, .gauge = &gauge_Radio_Altimeter,
     .children = element_list<&radalt_height>, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_ELECTRICAL_FAIL, .callback = radalt_off_flag});

constinit StaticImage radalt_face = static_image(
    {.resource_id = 2390, .gauge = &gauge_Radio_Altimeter, .children = element_list<&radalt_flag>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

constinit MouseArea radalt_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_group(0, 0, 300, 230), mouse_host_tooltip(12297), mouse_group_end(),
        mouse_group(230, 229, 50, 50), mouse_host_tooltip(12299), mouse_group_end(),  // the knob
        mouse_click(230, 229, 25, 50, CURSOR_DOWN, MOUSE_LEFT | MOUSE_RIGHT | MOUSE_STEP, radalt_dh_decrease),
        mouse_click(255, 229, 25, 50, CURSOR_UP, MOUSE_LEFT | MOUSE_RIGHT | MOUSE_STEP, radalt_dh_increase),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

GAUGE_HEADER(Radio_Altimeter, element_list<&radalt_face>, radalt_mouse, nullptr);
