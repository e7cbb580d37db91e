// The autopilot: mode switches, the altitude reference, the pitch steps, the
// master switch, the yaw damper and the flight director. The modes only
// switch: this host does not fly the aircraft to them.
#include "panelhost/model.h"

namespace ph {

namespace {

// The altitude reference steps by the event's value in feet (the amount's
// size when the value is 0), up or down as the amount's sign says.
void reference_step(Host& host, const ModelEntry& e, uint32_t value) {
    double feet = value ? static_cast<double>(static_cast<int32_t>(value)) : (e.amount < 0 ? -e.amount : e.amount);
    double v = get_var(host, e.var) + (e.amount < 0 ? -feet : feet);
    if (v < e.low) v = e.low;
    if (v > e.high) v = e.high;
    set_var(host, e.var, v);
}

constexpr double REFERENCE_LOW = -1000, REFERENCE_HIGH = 50000;  // feet

}  // namespace

const ModelFamily model_autopilot = {
    .name = "autopilot",
    .events =
        {
            // event, name, effect, apply, variable, amount, low, high
            {0x1002C, "AP_MASTER", "autopilot master on/off (var 103)", model_toggle, 103},
            {0x10215, "YAW_DAMPER_ON", "yaw damper on (var 114 = 1)", model_set_on, 114},
            {0x10216, "YAW_DAMPER_OFF", "yaw damper off (var 114 = 0)", model_set_off, 114},
            {0x102F0, "TOGGLE_FLIGHT_DIRECTOR", "flight director on/off (var 792)", model_toggle, 792},
            {0x1023A, "AP_HDG_HOLD_ON", "heading hold on (var 106 = 1)", model_set_on, 106},
            {0x1023B, "AP_HDG_HOLD_OFF", "heading hold off (var 106 = 0)", model_set_off, 106},
            {0x10237, "AP_ALT_HOLD_ON", "altitude hold on (var 108 = 1)", model_set_on, 108},
            {0x10238, "AP_ALT_HOLD_OFF", "altitude hold off (var 108 = 0)", model_set_off, 108},
            {0x10113, "AP_NAV1_HOLD_ON", "navigation hold on (var 105 = 1)", model_set_on, 105},
            {0x1011B, "AP_NAV1_HOLD_OFF", "navigation hold off (var 105 = 0)", model_set_off, 105},
            {0x10112, "AP_BC_HOLD_ON", "back course hold on (var 113 = 1)", model_set_on, 113},
            {0x1011A, "AP_BC_HOLD_OFF", "back course hold off (var 113 = 0)", model_set_off, 113},
            {0x1010E, "AP_APR_HOLD_ON", "approach hold on (var 112 = 1)", model_set_on, 112},
            {0x10116, "AP_APR_HOLD_OFF", "approach hold off (var 112 = 0)", model_set_off, 112},
            {0x1024C, "AP_ALT_VAR_SET_ENGLISH", "altitude reference = signed value, feet (var 109)", model_set_value,
             109, 1},
            {0x10164, "AP_ALT_VAR_INC", "altitude reference + value ft, 100 when 0 (var 109)", reference_step, 109,
             100, REFERENCE_LOW, REFERENCE_HIGH},
            {0x10165, "AP_ALT_VAR_DEC", "altitude reference - value ft, 100 when 0 (var 109)", reference_step, 109,
             -100, REFERENCE_LOW, REFERENCE_HIGH},
            // Nose-up pitch is negative in variable 78 (PITCH_NOSE_UP).
            {0x1004F, "AP_PITCH_UP", "pitch attitude 1 degree nose up (var 78 -1)", model_step, 78, PITCH_NOSE_UP,
             -30, 30},
            {0x10047, "AP_PITCH_DOWN", "pitch attitude 1 degree nose down (var 78 +1)", model_step, 78,
             -PITCH_NOSE_UP, -30, 30},
        },
    .texts = {},
    .defaults =
        {
            // Every mode off and no reference set: the autopilot is engaged in flight.
            // The flight director (792) starts off with the attitude instruments.
            {87, 0},   // autopilot available lamp
            {103, 0},  // autopilot master
            {104, 0},  // wing leveler
            {105, 0},  // navigation hold
            {106, 0},  // heading hold
            {107, 0},  // heading reference, degrees
            {108, 0},  // altitude hold
            {109, 0},  // altitude reference, feet
            {110, 0},  // attitude hold
            {111, 0},  // glideslope hold
            {112, 0},  // approach hold
            {113, 0},  // back course hold
            {114, 0},  // yaw damper
            {115, 0},  // airspeed hold
            {116, 0},  // airspeed reference, knots
            {117, 0},  // mach hold
            {118, 0},  // mach reference
            {119, 0},  // vertical speed hold
            {123, 0},  // auto-throttle armed
            {124, 0},  // take-off / go-around power
            {125, 0},  // engine speed reference
            {819, 0},  // engine speed hold
        },
    .integer_vars = {},
};

}  // namespace ph
