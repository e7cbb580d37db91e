// Air data: the altimeter setting and the selected vertical speed.
#include "panelhost/model.h"

namespace ph {

namespace {

constexpr double MB_PER_INHG = 33.8639;

// Kohlsman setting in millibars; the inches of mercury follow.
void pressure_step(Host& host, const ModelEntry& e, uint32_t value) {
    model_step(host, e, value);
    set_var(host, 76, get_var(host, 75) / MB_PER_INHG);
}

}  // namespace

const ModelFamily model_air_data = {
    .name = "air data",
    .events =
        {
            // event, name, effect, apply, variable, amount, low, high
            {0x1015B, "KOHLSMAN_INC", "altimeter setting +1 mb (var 75; var 76 follows in inHg)", pressure_step, 75,
             1, 900, 1100},
            {0x1015C, "KOHLSMAN_DEC", "altimeter setting -1 mb (var 75; var 76 follows in inHg)", pressure_step, 75,
             -1, 900, 1100},
            {0x10166, "AP_VS_VAR_INC", "selected vertical speed +100 ft/min (var 120)", model_step, 120, 100, -7000,
             7000},
            {0x10167, "AP_VS_VAR_DEC", "selected vertical speed -100 ft/min (var 120)", model_step, 120, -100, -7000,
             7000},
        },
    .texts =
        {
            {12290, "Indicated airspeed", 61, 1, 0, "knots"},
            {12369, "Altitude", 74, 1, 0, "feet"},
            {12371, "Altimeter setting", 76, 1, 2, "inHg"},
            {12372, "Altimeter setting", 75, 1, 0, "mb"},
            {12441, "Vertical speed", 65, 60.0 * 3.28084 / 256.0, 0, "ft/min"},
            {43834, "Altimeter setting knob"},
        },
    .defaults =
        {
            {61, 0},                         // indicated airspeed, knots
            {65, 0},                         // vertical speed, m/s x 256
            {74, 0},                         // indicated altitude, feet
            {75, 1013.25},                   // altimeter setting, mb
            {76, 1013.25 / MB_PER_INHG},     // altimeter setting, inHg
            {120, 0},                        // selected vertical speed, ft/min
            {275, 0},                        // altimeter failure
            {604, 0},                        // simulation time, seconds
            {753, 28.0},                     // bus voltage
        },
    .integer_vars = {275},
};

}  // namespace ph
