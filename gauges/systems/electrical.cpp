// The electrical panel: battery and alternator switches, inverter switches,
// generator ammeters and inverter voltmeters.
#include <cstdint>
#include <iterator>

#include "gauges/systems/meter.h"
#include "gauges/systems/systems_state.h"
#include "gauges/systems/toggle_switch.h"

// ===========================================================================
// Battery and alternator switches: views of the simulator's switches.

namespace {

// Rows are picked by position: ElectricalSwitch<0> to <2> below take the battery, left and right
// alternator in this order, so a new row belongs at the end. The key events are the same toggles
// Engine_On sends at set-up to whichever of these systems reads 0.
constexpr SimToggleSwitch electrical_switches[] = {
    {.gauge = &gauge_Battery_Switch, .variable = VAR_BATTERY_MASTER, .key_event = 0x102C1,
     .tooltip = "Battery switch (%1!s!)"},
    {.gauge = &gauge_Alternator_Switch_1, .variable = VAR_LEFT_ALTERNATOR, .key_event = 0x1033B,
     .tooltip = "Alternator switch left engine (%1!s!)"},
    {.gauge = &gauge_Alternator_Switch_2, .variable = VAR_RIGHT_ALTERNATOR, .key_event = 0x1033C,
     .tooltip = "Alternator switch right engine (%1!s!)"},
};
// Sized from the table, so each switch has its own state and a new row brings one with it.
SimToggleState electrical_switch_states[std::size(electrical_switches)];

template <int N>
using ElectricalSwitch = SimToggleGauge<electrical_switches, electrical_switch_states, N>;

}  // namespace

SWITCH_GAUGE_HEADER(Battery_Switch, ElectricalSwitch<0>::look);
SWITCH_GAUGE_HEADER(Alternator_Switch_1, ElectricalSwitch<1>::look);
SWITCH_GAUGE_HEADER(Alternator_Switch_2, ElectricalSwitch<2>::look);

// ===========================================================================
// Inverter switches: the inverters exist only in this module. The lever
// stands centred when off.

namespace {

// Unlike the battery and alternator rows, an inverter has no simulator variable or key event; the
// flag behind the pointer is the switch itself.
struct InverterSwitch {
    GaugeHeader* gauge;
    int32_t* on;
    const char* tooltip;
};

constexpr InverterSwitch inverter_switches[] = {
    {&gauge_Inverter_Switch_1, &systems.inverter1_on, "Inverter switch left engine (%1!s!)"},
    {&gauge_Inverter_Switch_2, &systems.inverter2_on, "Inverter switch right engine (%1!s!)"},
};
// One sound per switch, because each gauge's service passes its own to click_sound_service.
ClickSound inverter_sounds[std::size(inverter_switches)];

template <int N>
struct Inverter {
    // Returns 2 for on and 1 for off, so position 0 of the plate is not used.
    static double KI_CALL lever(ElementHeader*) { return *inverter_switches[N].on ? 2 : 1; }
    static int32_t KI_CALL click(MouseEvent*, uint32_t) {
        // Flips the shared flag through the table's pointer. The voltage follows when the
        // voltmeter needle is next evaluated, since inverter_output reads the flag there.
        int32_t* on = inverter_switches[N].on;
        *on = *on == 0 ? 1 : 0;
        sound_play(&inverter_sounds[N]);
        return 0;
    }
    static const char* KI_CALL state_text(TooltipArgBlock) { return *inverter_switches[N].on ? "On" : "Off"; }
    static void KI_CALL service(GaugeHeader*, int32_t service, uint32_t extra) {
        click_sound_service(&inverter_sounds[N], service, extra, WAVE_SWITCH);
    }
    // Bundles the callbacks above for SWITCH_GAUGE_HEADER; the index N ties lever, click, text and
    // sound to the same inverter.
    static constexpr SwitchGauge look = {inverter_switches[N].gauge, STANDARD_PLATE, 0, MOUSE_LEFT,
                                         inverter_switches[N].tooltip, lever, click, state_text, service};
};

}  // namespace

SWITCH_GAUGE_HEADER(Inverter_Switch_1, Inverter<0>::look);
SWITCH_GAUGE_HEADER(Inverter_Switch_2, Inverter<1>::look);

// ===========================================================================
// Meters: dial, needle at (100,100) turning about (0,5) of its bitmap, and a
// cap drawn over the needle (gauges/systems/meter.h).

namespace {

// A 28 V generator gives 114.8 V. The annunciator treats 100 V or less as low, which this gain
// reaches at about 24.4 V from the generator.
constexpr double INVERTER_GAIN = 4.1;  // inverter volts per generator volt

// Amperes; below 0 the needle rests on the 0 mark.
constinit CalibrationPoint ammeter_table[] = {
    {34, 147, -50, 0}, {34, 147, 0, 0}, {135, 28, 300, 0}, {169, 148, 500, 0}, {169, 148, 700, 0},
};
// Inverter volts; the dial stops at 130.
constinit CalibrationPoint voltmeter_table[] = {
    {22, 137, -1, 0}, {22, 137, 0, 0}, {174, 141, 130, 0}, {174, 141, 200, 0},
};

constinit FailureEntry ammeter_failures[] = {{20, FAILURE_ZERO, 0}, {0, 0, 0}};
constinit FailureEntry voltmeter_failures[] = {{2, FAILURE_NONE, 0}, {20, FAILURE_ZERO, 0}, {0, 0, 0}};

// Written by the needle callbacks and read by the tooltips, so a tooltip shows the amperes of the
// last needle evaluation, and 0 before the first.
double left_amps = 0;
double right_amps = 0;

// The inverter gives 4.1 times its generator's voltage while both the
// inverter and that engine's alternator switch are on, else nothing.
double inverter_output(double generator_volts, uint32_t alternator_var, int32_t inverter_on, double* volts) {
    double alternator = read_var_f64(alternator_var);
    *volts = 0;
    // The result goes into shared state as well as to the needle. With 28 V and both switches on
    // it stores 114.8; with either one off the 0 set above stays, which is also low enough to
    // light the annunciator's INV lamp.
    if (inverter_on && alternator > 0) *volts = generator_volts * INVERTER_GAIN;
    return *volts;
}

// The host leaves the bound generator amperes in the needle's source value; the assignment both
// keeps them for the tooltip and returns them unchanged to the needle.
double KI_CALL ammeter_left(ElementHeader* e) { return left_amps = reinterpret_cast<Needle*>(e)->source.value.f64; }
double KI_CALL ammeter_right(ElementHeader* e) {
    return right_amps = reinterpret_cast<Needle*>(e)->source.value.f64;
}
double KI_CALL ammeter_left_tooltip(TooltipArgBlock) { return left_amps; }
double KI_CALL ammeter_right_tooltip(TooltipArgBlock) { return right_amps; }

// The needle is bound to the generator's volts, not the inverter's. Evaluating it also refreshes
// systems.inverter1_volts, which the tooltip and the annunciator's INV 1 lamp read, so dropping
// this callback would leave both with an old voltage.
double KI_CALL voltmeter_1(ElementHeader* e) {
    return inverter_output(reinterpret_cast<Needle*>(e)->source.value.f64, VAR_LEFT_ALTERNATOR,
                           systems.inverter1_on, &systems.inverter1_volts);
}
double KI_CALL voltmeter_2(ElementHeader* e) {
    return inverter_output(reinterpret_cast<Needle*>(e)->source.value.f64, VAR_RIGHT_ALTERNATOR,
                           systems.inverter2_on, &systems.inverter2_volts);
}
// Reads the stored result instead of computing it again, so the text agrees with the needle's last
// evaluation.
double KI_CALL voltmeter_1_tooltip(TooltipArgBlock) { return systems.inverter1_volts; }
double KI_CALL voltmeter_2_tooltip(TooltipArgBlock) { return systems.inverter2_volts; }

}  // namespace

namespace {
// Both meters of a kind share bitmaps, calibration table and failure list, so changing one of
// those changes both. The rows differ in gauge, bound variable, text and callbacks.
constexpr MeterGauge meters[] = {
    {&gauge_Ammeter_Left_Gen, 2310, 2320, 2330, 100, 100, 0, 5, VAR_LEFT_GENERATOR_AMPS, calibration(ammeter_table),
     ammeter_failures,
     "Ammeter Left Generator (%1!d! amps)", ammeter_left, ammeter_left_tooltip},
    {&gauge_Ammeter_Right_Gen, 2310, 2320, 2330, 100, 100, 0, 5, VAR_RIGHT_GENERATOR_AMPS,
     calibration(ammeter_table), ammeter_failures,
     "Ammeter Right Generator (%1!d! amps)", ammeter_right, ammeter_right_tooltip},
    {&gauge_Voltmeter_Inv_1, 4330, 4340, 4350, 100, 100, 0, 5, VAR_LEFT_GENERATOR_VOLTS,
     calibration(voltmeter_table), voltmeter_failures,
     "Voltage Left Inverter (%1!d! volts)", voltmeter_1, voltmeter_1_tooltip},
    {&gauge_Voltmeter_Inv_2, 4330, 4340, 4350, 100, 100, 0, 5, VAR_RIGHT_GENERATOR_VOLTS,
     calibration(voltmeter_table), voltmeter_failures,
     "Voltage Right Inverter (%1!d! volts)", voltmeter_2, voltmeter_2_tooltip},
};
}  // namespace

// The number is the row in meters, whose first field must name the same gauge.
METER_GAUGE_HEADER(Ammeter_Left_Gen, meters, 0);
METER_GAUGE_HEADER(Ammeter_Right_Gen, meters, 1);
METER_GAUGE_HEADER(Voltmeter_Inv_1, meters, 2);
METER_GAUGE_HEADER(Voltmeter_Inv_2, meters, 3);
