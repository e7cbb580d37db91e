// Attitude, heading, radio altimeter, clock, levers.
#include <cmath>

#include "panelhost/model.h"

namespace ph {

namespace {

constexpr double FLAP_DETENT = 16383.0 / 3;  // four handle positions
constexpr double FLAPS_FULL = 16383;
constexpr double GEAR_DOWN = 16383;
constexpr double LEVER_UNITS = 1.0 / 16384;
constexpr double DH_HOST_STEP = 10;  // the host's own step, for an event value of 0
constexpr double DH_MAX = 2000;
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

double signed_value(uint32_t value) { return static_cast<double>(static_cast<int32_t>(value)); }

double wrap_360(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    return wrapped;
}

// The gyro's heading drifts by the amount, within 0..360.
void gyro_drift(Host& host, const ModelEntry& e, uint32_t) { set_var(host, e.var, wrap_360(get_var(host, e.var) + e.amount)); }

// The course knob and the HSI course are one selector.
void course_set(Host& host, const ModelEntry&, uint32_t value) {
    set_var(host, 45, wrap_360(signed_value(value)));
    set_var(host, 854, wrap_360(signed_value(value)));
}

// The decision height moves by the step asked for, or by the host's own.
void decision_height_step(Host& host, const ModelEntry& e, uint32_t value) {
    double step = signed_value(value);
    if (step == 0) step = DH_HOST_STEP;
    double h = get_var(host, e.var) + e.amount * step;
    if (h < 0) h = 0;
    if (h > DH_MAX) h = DH_MAX;
    set_var(host, e.var, h);
}

// The local time keeps its minutes and seconds when the hours are set, and
// its hours and seconds when the minutes are.
void clock_hours_set(Host& host, const ModelEntry& e, uint32_t value) {
    double t = get_var(host, e.var);
    double hours = std::fmod(signed_value(value), 24.0);
    if (hours < 0) hours += 24;
    set_var(host, e.var, hours * 3600 + std::fmod(t, 3600.0));
}

void clock_minutes_set(Host& host, const ModelEntry& e, uint32_t value) {
    double t = get_var(host, e.var);
    double minutes = std::fmod(signed_value(value), 60.0);
    if (minutes < 0) minutes += 60;
    set_var(host, e.var, std::floor(t / 3600) * 3600 + minutes * 60 + std::fmod(t, 60.0));
}

// Flaps move one detent; the flaps themselves follow the handle at once.
void flaps_step(Host& host, const ModelEntry& e, uint32_t) {
    double handle = std::round(get_var(host, 328) / FLAP_DETENT + e.amount) * FLAP_DETENT;
    if (handle < 0) handle = 0;
    if (handle > FLAPS_FULL) handle = FLAPS_FULL;
    set_var(host, 328, std::round(handle));
    set_var(host, 330, std::round(handle));
}

// The gear handle flips and the three legs follow it at once.
void gear_toggle(Host& host, const ModelEntry&, uint32_t) {
    const bool down = get_var(host, 331) != 1.0;
    set_var(host, 331, down ? 1 : 0);
    for (uint32_t leg : {332u, 333u, 334u}) set_var(host, leg, down ? GEAR_DOWN : 0);
}

}  // namespace

const ModelFamily model_flight = {
    .name = "flight",
    .events =
        {
            // event, name, effect, apply, variable, amount, low, high
            {0x10345, "ATTITUDE_CAGE_BUTTON", "attitude indicator symbol back to centre (var 612 = 0)", model_set_off,
             612},
            {0x101FA, "HEADING_BUG_SET", "heading bug = value degrees (var 855)", model_set_value, 855, 1},
            {0x100B4, "VOR1_SET", "course = value degrees (vars 45 and 854)", course_set},
            {0x10155, "GYRO_DRIFT_INC", "gyro heading +1 degree (var 84, within 0..360)", gyro_drift, 84, 1},
            {0x10156, "GYRO_DRIFT_DEC", "gyro heading -1 degree (var 84, within 0..360)", gyro_drift, 84, -1},
            {0x10311, "INCREASE_DECISION_HEIGHT", "decision height + value, or +10 for 0 (var 615, 0..2000)",
             decision_height_step, 615, 1},
            {0x10312, "DECREASE_DECISION_HEIGHT", "decision height - value, or -10 for 0 (var 615, 0..2000)",
             decision_height_step, 615, -1},
            {0x101FC, "CLOCK_HOURS_SET", "local time hours = value (var 557)", clock_hours_set, 557},
            {0x101FD, "CLOCK_MINUTES_SET", "local time minutes = value (var 557)", clock_minutes_set, 557},
            {0x1011C, "THROTTLE1_SET", "left power lever = value / 16384 (var 558; -4096 is reverse)",
             model_set_value, 558, LEVER_UNITS},
            {0x1011D, "THROTTLE2_SET", "right power lever = value / 16384 (var 568; -4096 is reverse)",
             model_set_value, 568, LEVER_UNITS},
            {0x10183, "PROP_PITCH1_SET", "left engine speed lever = value / 16384 (var 559; -4096 is feather)",
             model_set_value, 559, LEVER_UNITS},
            {0x10184, "PROP_PITCH2_SET", "right engine speed lever = value / 16384 (var 569; -4096 is feather)",
             model_set_value, 569, LEVER_UNITS},
            {0x100DE, "FLAPS_INCR", "flap handle one detent down (var 328; flaps var 330 follow)", flaps_step, 328,
             1},
            {0x100DF, "FLAPS_DECR", "flap handle one detent up (var 328; flaps var 330 follow)", flaps_step, 328, -1},
            {0x102E4, "AILERON_TRIM_LEFT", "aileron trim -0.005 rad (var 785, +-0.174533)", model_step, 785, -0.005,
             -0.174533, 0.174533},
            {0x102E5, "AILERON_TRIM_RIGHT", "aileron trim +0.005 rad (var 785, +-0.174533)", model_step, 785, 0.005,
             -0.174533, 0.174533},
            {0x10022, "GEAR_TOGGLE", "gear handle up or down (var 331); the legs (vars 332-334) follow", gear_toggle,
             331},
        },
    .texts =
        {
            {12432, "Turn rate", 70, 1.0 / 256, 1, "(standard rate 1)"},
            {12434, "Attitude, pitch", 78, PITCH_NOSE_UP, 1, "degrees nose up"},
            {12436, "Heading", 84, 1, 0, "degrees"},
            {12808, "Heading indicator", 84, 1, 0, "degrees"},
            {12297, "Radio altitude", 614, 1 / 0.305, 0, "feet"},
            {12299, "Decision height", 615, 1 / 0.305, 0, "feet"},
            {12312, "Local time", 557, 1.0 / 3600, 2, "hours"},
            {12304, "Flaps", 330, 100.0 / 16383, 0, "%"},
            {12584, "Elevator trim", 783, DEGREES_PER_RADIAN, 1, "degrees"},
            {12585, "Aileron trim", 785, DEGREES_PER_RADIAN, 1, "degrees"},
            {12586, "Rudder trim", 787, DEGREES_PER_RADIAN, 1, "degrees"},
            {12593, "Landing gear handle (1 down)", 331, 1, 0, ""},
            {12697, "Left propeller lever", 559, 100, 0, "%"},
            {12698, "Right propeller lever", 569, 100, 0, "%"},
            {12705, "Left power lever", 558, 100, 0, "%"},
            {12706, "Right power lever", 568, 100, 0, "%"},
            {43827, "Heading knob"},
            {43832, "Course knob"},
            {43866, "Radio magnetic indicator"},
            {43873, "Inclinometer"},
            {43895, "Magnetic compass"},
            {43901, "Flaps lever"},
        },
    .defaults =
        {
            // attitude
            {69, 0},     // inclinometer ball
            {70, 0},     // turn rate x 256
            {78, 0},     // pitch, degrees, nose up negative (PITCH_NOSE_UP)
            {80, 0},     // bank, degrees, left positive (BANK_LEFT)
            {276, 0},    // attitude indicator failure
            {279, 0},    // electrical failure
            {285, 0},    // navigation receiver failure
            {287, 0},    // turn coordinator lamp
            {612, 0},    // aircraft symbol adjustment
            {755, 100},  // navigation signal level
            {792, 0},    // flight director off
            {793, 0},    // flight director pitch command
            {794, 0},    // flight director bank command
            // heading: lined up on runway 27 with VOR1 ahead
            {39, 350},   // ADF relative bearing
            {45, 270},   // course knob
            {46, 0},     // NAV1 status: signal usable
            {55, 0},     // NAV2 status
            {59, 30},    // VOR2 relative bearing
            {83, 270},   // magnetic compass
            {84, 270},   // gyro heading
            {282, 0},    // heading indicator failure
            {550, 0},    // VOR1 relative bearing
            {849, 0},    // course deviation, positive with the course to the right (COURSE_TO_THE_RIGHT)
            {850, 0},    // glideslope deviation
            {851, 1},    // navigation valid
            {852, 0},    // no glideslope
            {853, 1},    // TO
            {854, 270},  // HSI course
            {855, 270},  // heading bug
            // radio altimeter
            {60, 1},     // on the ground
            {614, 0},    // radio height, metres
            {615, 60},   // decision height, metres
            {616, 0},    // decision height not reached
            // clock, OAT, hydraulics
            {341, 15},       // outside air temperature, C
            {557, 43200},    // local time: noon
            {732, 417582},   // hydraulic pressure: 200 bar
            // levers and positions
            {328, 0},        // flap handle up
            {330, 0},        // flaps up
            {331, 1},        // gear handle down
            {332, GEAR_DOWN}, {333, GEAR_DOWN}, {334, GEAR_DOWN},
            {558, 0},        // power levers idle
            {568, 0},
            {559, 1},        // engine speed levers forward
            {569, 1},
            {783, 0}, {785, 0}, {787, 0},  // trims neutral
        },
    .integer_vars = {46, 55, 276, 279, 282, 285, 287, 852},
};

}  // namespace ph
