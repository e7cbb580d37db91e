// Autopilot: the autopilot control panel. Pitch wheel, six mode buttons with
// lamps, the master switch and the yaw damper switch.
//
// The simulator flies the autopilot: every button reads the mode's variable
// and sends the key event that switches the mode on or off, and the lamps
// show the mode variables. The gauge decides only the altitude reference the
// altitude button sets, the yaw damper the master switch engages first, the
// pitch wheel's two roles and the wheel's turning animation.
//
// Element trees are written from the top of the drawing down to the face,
// since each child list must exist before the element that points to it.
#include <cmath>
#include <cstdint>
#include <iterator>

#include "common/click_sound.h"
#include "common/motion.h"
#include "host/convert.h"
#include "gauges/frame/catalogue.h"

namespace {

constexpr uint32_t KEY_HEADING_HOLD_ON = 0x1023A;
constexpr uint32_t KEY_HEADING_HOLD_OFF = 0x1023B;
constexpr uint32_t KEY_FLIGHT_DIRECTOR_TOGGLE = 0x102F0;
constexpr uint32_t KEY_ALTITUDE_HOLD_ON = 0x10237;
constexpr uint32_t KEY_ALTITUDE_HOLD_OFF = 0x10238;
constexpr uint32_t KEY_ALTITUDE_REFERENCE_SET = 0x1024C;  // value: feet
constexpr uint32_t KEY_NAV_HOLD_ON = 0x10113;
constexpr uint32_t KEY_NAV_HOLD_OFF = 0x1011B;
constexpr uint32_t KEY_BACK_COURSE_ON = 0x10112;
constexpr uint32_t KEY_BACK_COURSE_OFF = 0x1011A;
constexpr uint32_t KEY_APPROACH_ON = 0x1010E;
constexpr uint32_t KEY_APPROACH_OFF = 0x10116;
constexpr uint32_t KEY_MASTER_TOGGLE = 0x1002C;
constexpr uint32_t KEY_YAW_DAMPER_ON = 0x10215;
constexpr uint32_t KEY_YAW_DAMPER_OFF = 0x10216;
constexpr uint32_t KEY_ALTITUDE_REFERENCE_UP = 0x10164;    // value: feet
constexpr uint32_t KEY_ALTITUDE_REFERENCE_DOWN = 0x10165;  // value: feet
constexpr uint32_t KEY_PITCH_UP = 0x1004F;
constexpr uint32_t KEY_PITCH_DOWN = 0x10047;

constexpr uint32_t WHEEL_STEP_FEET = 100;
constexpr double ALTITUDE_ROUNDING = 100;
// Updates a turn of the wheel stays in view, counting the one that saw it.
constexpr int32_t WHEEL_TURN_UPDATES = 6;

// ---------------------------------------------------------------------------
// State

ClickSound ap_sound;
// The pitch wheel tracks the altitude after the altitude button engaged
// altitude hold, the pitch attitude otherwise.
int32_t ap_alt_mode = 0;
MotionShown ap_wheel = {0.0, 0, 0};

void KI_CALL autopilot_service(GaugeHeader*, int32_t service, uint32_t extra) {
    click_sound_service(&ap_sound, service, extra, WAVE_RADIO);
}

// ---------------------------------------------------------------------------
// Buttons and switches

// The altitude to the nearest 100 ft; a remainder of exactly 50 rounds down.
// The remainder is taken in [0, 100) for negative altitudes too.
double altitude_reference(double altitude) {
    double remainder = altitude - std::floor(altitude / ALTITUDE_ROUNDING) * ALTITUDE_ROUNDING;
    return remainder > ALTITUDE_ROUNDING / 2 ? altitude + ALTITUDE_ROUNDING - remainder : altitude - remainder;
}

// The four buttons that send their mode's "on" event while the mode is off
// and its "off" event otherwise.
struct ModeButton {
    uint32_t var;
    uint32_t on_event, off_event;
};
enum { HEADING, NAVIGATION, BACK_COURSE, APPROACH };
constexpr ModeButton mode_buttons[] = {
    {VAR_HEADING_HOLD, KEY_HEADING_HOLD_ON, KEY_HEADING_HOLD_OFF},        // HEADING
    {VAR_NAV_HOLD, KEY_NAV_HOLD_ON, KEY_NAV_HOLD_OFF},                    // NAVIGATION
    {VAR_BACK_COURSE_HOLD, KEY_BACK_COURSE_ON, KEY_BACK_COURSE_OFF},      // BACK_COURSE
    {VAR_APPROACH_HOLD, KEY_APPROACH_ON, KEY_APPROACH_OFF},               // APPROACH
};

template <int button>
int32_t KI_CALL mode_button_click(MouseEvent*, uint32_t) {
    const ModeButton& b = mode_buttons[button];
    host_key_event(read_var_f64(b.var) == 0.0 ? b.on_event : b.off_event, 0);
    sound_play(&ap_sound);
    return 0;
}

int32_t KI_CALL flight_director_click(MouseEvent*, uint32_t) {
    host_key_event(KEY_FLIGHT_DIRECTOR_TOGGLE, 0);
    sound_play(&ap_sound);
    return 0;
}

// Off only from exactly 1.0: any other value engages altitude hold at the
// current altitude rounded to the nearest 100 ft.
int32_t KI_CALL altitude_click(MouseEvent*, uint32_t) {
    if (read_var_f64(VAR_ALTITUDE_HOLD) == 1.0) {
        host_key_event(KEY_ALTITUDE_HOLD_OFF, 0);
        ap_alt_mode = 0;
    } else {
        host_key_event(KEY_ALTITUDE_REFERENCE_SET, to_event_value(altitude_reference(read_var_f64(VAR_ALTITUDE))));
        host_key_event(KEY_ALTITUDE_HOLD_ON, 0);
        ap_alt_mode = 1;
    }
    sound_play(&ap_sound);
    return 0;
}

// Engaging the autopilot with the yaw damper off switches the damper on first.
int32_t KI_CALL master_click(MouseEvent*, uint32_t) {
    if (read_var_f64(VAR_AP_MASTER) == 0.0 && read_var_f64(VAR_YAW_DAMPER) == 0.0)
        host_key_event(KEY_YAW_DAMPER_ON, 0);
    host_key_event(KEY_MASTER_TOGGLE, 0);
    sound_play(&ap_sound);
    return 0;
}

// The switch clicks before it acts, and only from exactly off or on.
int32_t KI_CALL yaw_damper_click(MouseEvent*, uint32_t) {
    double damper = read_var_f64(VAR_YAW_DAMPER);
    if (damper == 0.0) {
        sound_play(&ap_sound);
        host_key_event(KEY_YAW_DAMPER_ON, 0);
    } else if (damper == 1.0) {
        sound_play(&ap_sound);
        host_key_event(KEY_YAW_DAMPER_OFF, 0);
    }
    return 0;
}

// In altitude hold the wheel steps the altitude reference, otherwise the
// pitch. It turns silently.
template <uint32_t AltitudeKey, uint32_t PitchKey>
int32_t KI_CALL wheel_click(MouseEvent*, uint32_t) {
    if (read_var_f64(VAR_ALTITUDE_HOLD) > 0.0)
        host_key_event(AltitudeKey, WHEEL_STEP_FEET);
    else
        host_key_event(PitchKey, 0);
    return 0;
}
constexpr MouseHandler wheel_up_click = wheel_click<KEY_ALTITUDE_REFERENCE_DOWN, KEY_PITCH_DOWN>;
constexpr MouseHandler wheel_down_click = wheel_click<KEY_ALTITUDE_REFERENCE_UP, KEY_PITCH_UP>;

// ---------------------------------------------------------------------------
// Display

// Lamps and the yaw damper indicator: shown while the variable is 1.
double KI_CALL lamp_on_at_one(ElementHeader* element) {
    return reinterpret_cast<Icon*>(element)->source.value.f64 - 1;
}

// The wheel picture: image 1 while the tracked value falls, 2 while it rises,
// each for six updates after the last change; 0 when steady.
double KI_CALL pitch_wheel_image(ElementHeader*) {
    double tracked = read_var_f64(ap_alt_mode == 1 ? VAR_ALTITUDE : VAR_PITCH);
    return motion_image(ap_wheel, tracked, WHEEL_TURN_UPDATES);
}

constinit FailureEntry ap_lamp_failures[] = {{20, FAILURE_NONE, 0}, {0, 0, 0}};

constinit Icon pitch_wheel = icon(
    {.resource_id = 4210, .x = 47, .y = 39, .gauge = &gauge_Autopilot},
    {.source = VAR_ELEVATOR_TRIM, .image_count = 3, .callback = pitch_wheel_image});

// One lamp (or indicator) of the panel, shown while its variable is 1.
constexpr Icon ap_lamp(uint32_t bitmap, int32_t x, int32_t y, uint32_t variable, ElementHeader** children) {
    return icon({.resource_id = bitmap, .x = x, .y = y, .gauge = &gauge_Autopilot, .children = children,
                 .failures = ap_lamp_failures, .image_flags = IMAGE_LAMP},
                {.source = variable, .callback = lamp_on_at_one});
}

constinit Icon heading_lamp = ap_lamp(4240, 88, 38, VAR_HEADING_HOLD, element_list<&pitch_wheel>);
constinit Icon flight_director_lamp = ap_lamp(4240, 121, 38, VAR_FLIGHT_DIRECTOR, element_list<&heading_lamp>);
constinit Icon altitude_lamp = ap_lamp(4240, 153, 38, VAR_ALTITUDE_HOLD, element_list<&flight_director_lamp>);
constinit Icon navigation_lamp = ap_lamp(4240, 88, 82, VAR_NAV_HOLD, element_list<&altitude_lamp>);
constinit Icon back_course_lamp = ap_lamp(4240, 121, 82, VAR_BACK_COURSE_HOLD, element_list<&navigation_lamp>);
constinit Icon approach_lamp = ap_lamp(4240, 153, 82, VAR_APPROACH_HOLD, element_list<&back_course_lamp>);

// The master switch shows its variable: image 0 off, 1 on.
constinit Icon master_switch = icon(
    {.resource_id = 4220, .x = 196, .y = 49, .gauge = &gauge_Autopilot, .children = element_list<&approach_lamp>,
     .failures = ap_lamp_failures, .image_flags = IMAGE_LAMP},
    {.source = VAR_AP_MASTER, .image_count = 2});

constinit Icon yaw_damper_lamp = ap_lamp(4240, 241, 53, VAR_YAW_DAMPER, element_list<&master_switch>);
constinit Icon yaw_damper_indicator = ap_lamp(4230, 251, 94, VAR_YAW_DAMPER, element_list<&yaw_damper_lamp>);

constinit StaticImage ap_background = static_image(
    {.resource_id = 4200, .gauge = &gauge_Autopilot, .children = element_list<&yaw_damper_indicator>});

// ---------------------------------------------------------------------------
// Tooltips: nine texts over one array of nine arguments

double KI_CALL pitch_degrees(TooltipArgBlock) { return read_var_f64(VAR_PITCH); }

template <uint32_t var>
const char* KI_CALL on_off_text(TooltipArgBlock) {
    return read_var_f64(var) > 0.0 ? "on" : "off";
}

constinit TooltipArg ap_tooltip_args[] = {
    {.number = pitch_degrees},                    // %1: pitch attitude
    {.text = on_off_text<VAR_HEADING_HOLD>},      // %2
    {.text = on_off_text<VAR_FLIGHT_DIRECTOR>},   // %3
    {.text = on_off_text<VAR_ALTITUDE_HOLD>},     // %4
    {.text = on_off_text<VAR_NAV_HOLD>},          // %5
    {.text = on_off_text<VAR_BACK_COURSE_HOLD>},  // %6
    {.text = on_off_text<VAR_APPROACH_HOLD>},     // %7
    {.text = on_off_text<VAR_AP_MASTER>},            // %8
    {.text = on_off_text<VAR_YAW_DAMPER>},        // %9
};
constexpr uint32_t AP_TOOLTIP_ARG_COUNT = std::size(ap_tooltip_args);

constexpr MouseArea ap_tooltip(const char* text) { return mouse_tooltip(text, ap_tooltip_args, AP_TOOLTIP_ARG_COUNT); }

constinit MouseArea ap_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_group(47, 39, 26, 56), ap_tooltip("Pitch knob (%1!d!\xB0)"), mouse_group_end(),
        mouse_group(88, 38, 29, 23), ap_tooltip("Heading hold switch (%2!s!)"), mouse_group_end(),
        mouse_group(121, 38, 29, 23), ap_tooltip("Flight Director switch (%3!s!)"), mouse_group_end(),
        mouse_group(153, 38, 29, 23), ap_tooltip("Current altitude hold switch (%4!s!)"), mouse_group_end(),
        mouse_group(88, 82, 29, 23), ap_tooltip("Navigation (VOR1/LOC1) hold switch (%5!s!)"), mouse_group_end(),
        mouse_group(121, 82, 29, 23), ap_tooltip("Back course hold switch (%6!s!)"), mouse_group_end(),
        mouse_group(153, 82, 29, 23), ap_tooltip("Approach (ILS1) hold switch (%7!s!)"), mouse_group_end(),
        mouse_group(196, 49, 27, 24), ap_tooltip("Autopilot main switch (%8!s!)"), mouse_group_end(),
        mouse_group(241, 53, 29, 23), ap_tooltip("Yaw Damper switch (%9!s!)"), mouse_group_end(),
        mouse_click(47, 39, 26, 28, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, wheel_up_click),
        mouse_click(47, 67, 26, 28, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, wheel_down_click),
        mouse_click(88, 38, 29, 23, CURSOR_HAND, MOUSE_LEFT, mode_button_click<HEADING>),
        mouse_click(121, 38, 29, 23, CURSOR_HAND, MOUSE_LEFT, flight_director_click),
        mouse_click(153, 38, 29, 23, CURSOR_HAND, MOUSE_LEFT, altitude_click),
        mouse_click(88, 82, 29, 23, CURSOR_HAND, MOUSE_LEFT, mode_button_click<NAVIGATION>),
        mouse_click(121, 82, 29, 23, CURSOR_HAND, MOUSE_LEFT, mode_button_click<BACK_COURSE>),
        mouse_click(153, 82, 29, 23, CURSOR_HAND, MOUSE_LEFT, mode_button_click<APPROACH>),
        mouse_click(196, 49, 27, 24, CURSOR_HAND, MOUSE_LEFT, master_click),
        mouse_click(241, 53, 29, 23, CURSOR_HAND, MOUSE_LEFT, yaw_damper_click),
    mouse_group_end(),
    mouse_list_end(),
};
#undef AP_TOOLTIP

}  // namespace

GAUGE_HEADER(Autopilot, element_list<&ap_background>, ap_mouse, autopilot_service);
