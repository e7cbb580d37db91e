// The electrical panel: battery and alternator switches, inverter switches,
// generator ammeters and inverter voltmeters.
#include <cstdint>

#include "gauges/systems/systems_state.h"
#include "gauges/systems/toggle_switch.h"

// ===========================================================================
// Battery and alternator switches: views of the simulator's switches.

SIM_TOGGLE_SWITCH(Battery_Switch, 364, 0x102C1, "Battery switch (%1!s!)");
SIM_TOGGLE_SWITCH(Alternator_Switch_1, 565, 0x1033B, "Alternator switch left engine (%1!s!)");
SIM_TOGGLE_SWITCH(Alternator_Switch_2, 575, 0x1033C, "Alternator switch right engine (%1!s!)");

// ===========================================================================
// Inverter switches: the inverters exist only in this module. The lever
// stands centred when off.

namespace {

struct InverterSwitch {
    int32_t* on;
    ClickSound sound;
};

double inverter_icon(const InverterSwitch& sw) { return *sw.on ? 2 : 1; }

void inverter_click(InverterSwitch& sw) {
    *sw.on = *sw.on == 0 ? 1 : 0;
    sound_play(&sw.sound);
}

const char* inverter_tooltip(const InverterSwitch& sw) { return *sw.on ? "On" : "Off"; }

}  // namespace

#define INVERTER_SWITCH(name, flag, tooltip_text)                                                            \
    static InverterSwitch name##_switch = {&(flag), {}};                                                     \
    static double KI_CALL name##_icon(ElementHeader*) { return inverter_icon(name##_switch); }               \
    static int32_t KI_CALL name##_click(MouseEvent*, uint32_t) {                                             \
        inverter_click(name##_switch);                                                                       \
        return 0;                                                                                            \
    }                                                                                                        \
    static const char* KI_CALL name##_tooltip(TooltipArgBlock) { return inverter_tooltip(name##_switch); }  \
    static void KI_CALL name##_service(GaugeHeader*, int32_t service, uint32_t extra) {                      \
        click_sound_service(&name##_switch.sound, service, extra, WAVE_SWITCH);                              \
    }                                                                                                        \
    SWITCH_GAUGE(name, 2220, 2230, 3, 0, 72, 95, MOUSE_LEFT, tooltip_text, name##_icon, name##_click,       \
                 name##_tooltip, name##_service)

INVERTER_SWITCH(Inverter_Switch_1, systems.inverter1_on, "Inverter switch left engine (%1!s!)");
INVERTER_SWITCH(Inverter_Switch_2, systems.inverter2_on, "Inverter switch right engine (%1!s!)");
#undef INVERTER_SWITCH

// ===========================================================================
// Meters: dial, needle at (100,100) turning about (0,5) of its bitmap, and a
// cap drawn over the needle.

namespace {

constexpr uint32_t VAR_LEFT_ALTERNATOR = 565;
constexpr uint32_t VAR_RIGHT_ALTERNATOR = 575;
constexpr double INVERTER_GAIN = 4.1;  // inverter volts per generator volt

// Amperes; below 0 the needle rests on the 0 mark.
CalibrationPoint ammeter_table[] = {
    {34, 147, -50, 0}, {34, 147, 0, 0}, {135, 28, 300, 0}, {169, 148, 500, 0}, {169, 148, 700, 0},
};
// Inverter volts; the dial stops at 130.
CalibrationPoint voltmeter_table[] = {
    {22, 137, -1, 0}, {22, 137, 0, 0}, {174, 141, 130, 0}, {174, 141, 200, 0},
};

FailureEntry ammeter_failures[] = {{20, FAILURE_ZERO, 0}, {0, 0, 0}};
FailureEntry voltmeter_failures[] = {{2, FAILURE_NONE, 0}, {20, FAILURE_ZERO, 0}, {0, 0, 0}};

double left_amps = 0;
double right_amps = 0;

// The inverter gives 4.1 times its generator's voltage while both the
// inverter and that engine's alternator switch are on, else nothing.
double inverter_output(double generator_volts, uint32_t alternator_var, int32_t inverter_on, double* volts) {
    double alternator = read_var_f64(alternator_var);
    *volts = 0;
    if (inverter_on && alternator > 0) *volts = generator_volts * INVERTER_GAIN;
    return *volts;
}

double KI_CALL ammeter_left(ElementHeader* e) { return left_amps = reinterpret_cast<Needle*>(e)->source.value.f64; }
double KI_CALL ammeter_right(ElementHeader* e) {
    return right_amps = reinterpret_cast<Needle*>(e)->source.value.f64;
}
double KI_CALL ammeter_left_tooltip(TooltipArgBlock) { return left_amps; }
double KI_CALL ammeter_right_tooltip(TooltipArgBlock) { return right_amps; }

double KI_CALL voltmeter_1(ElementHeader* e) {
    return inverter_output(reinterpret_cast<Needle*>(e)->source.value.f64, VAR_LEFT_ALTERNATOR,
                           systems.inverter1_on, &systems.inverter1_volts);
}
double KI_CALL voltmeter_2(ElementHeader* e) {
    return inverter_output(reinterpret_cast<Needle*>(e)->source.value.f64, VAR_RIGHT_ALTERNATOR,
                           systems.inverter2_on, &systems.inverter2_volts);
}
double KI_CALL voltmeter_1_tooltip(TooltipArgBlock) { return systems.inverter1_volts; }
double KI_CALL voltmeter_2_tooltip(TooltipArgBlock) { return systems.inverter2_volts; }

}  // namespace

#define METER_GAUGE(name, dial_id, needle_id, cap_id, variable, calibration, failure_list, tooltip_text, needle_cb, \
                    tooltip_cb)                                                                                  \
    static StaticImage name##_cap = {                                                                            \
        .h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = cap_id, .gauge = &gauge_##name, .image_flags = IMAGE_PLAIN}}; \
    static ElementHeader* name##_needle_children[] = {&name##_cap.h, nullptr};                                   \
    static Needle name##_needle = {                                                                              \
        .h = {.kind = ELEMENT_NEEDLE, .resource_id = needle_id, .x = 100, .y = 100, .pivot_x = 0, .pivot_y = 5, \
              .gauge = &gauge_##name, .children = name##_needle_children, .failures = failure_list,             \
              .image_flags = IMAGE_DIAL_NEEDLE},                                                                              \
        .source = {.id = variable},                                                                              \
        .table = calibration,                                                                                        \
        .table_count = sizeof calibration / sizeof calibration[0],                                                           \
        .callback = needle_cb,                                                                                   \
    };                                                                                                           \
    static ElementHeader* name##_dial_children[] = {&name##_needle.h, nullptr};                                  \
    static StaticImage name##_dial = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = dial_id,                \
                                            .gauge = &gauge_##name, .children = name##_dial_children,            \
                                            .image_flags = IMAGE_PLAIN}};                                                \
    static ElementHeader* name##_elements[] = {&name##_dial.h, nullptr};                                         \
    static TooltipArg name##_tooltip_args[] = {{.number = tooltip_cb}};                                          \
    static MouseArea name##_mouse[] = {                                                                          \
        mouse_group(0, 0, 0, 0),                                                                                 \
        mouse_tooltip(tooltip_text, name##_tooltip_args, 1),                                                     \
        mouse_group_end(),                                                                                       \
        mouse_list_end(),                                                                                        \
    };                                                                                                           \
    GAUGE_HEADER(name, name##_elements, name##_mouse, nullptr)

METER_GAUGE(Ammeter_Left_Gen, 2310, 2320, 2330, 762, ammeter_table, ammeter_failures,
            "Ammeter Left Generator (%1!d! amps)", ammeter_left, ammeter_left_tooltip);
METER_GAUGE(Ammeter_Right_Gen, 2310, 2320, 2330, 764, ammeter_table, ammeter_failures,
            "Ammeter Right Generator (%1!d! amps)", ammeter_right, ammeter_right_tooltip);
METER_GAUGE(Voltmeter_Inv_1, 4330, 4340, 4350, 761, voltmeter_table, voltmeter_failures,
            "Voltage Left Inverter (%1!d! volts)", voltmeter_1, voltmeter_1_tooltip);
METER_GAUGE(Voltmeter_Inv_2, 4330, 4340, 4350, 763, voltmeter_table, voltmeter_failures,
            "Voltage Right Inverter (%1!d! volts)", voltmeter_2, voltmeter_2_tooltip);
#undef METER_GAUGE
