// The electrical panel driven through the panel host: battery, alternator
// and inverter switches, ammeters and inverter voltmeters.
#include "tests/test_systems_panel.h"

namespace {

using Electrical = SystemsPanel;

// Element positions in a switch, passed to element() and evaluated(); the lever is the one whose
// image changes.
enum { PLATE = 0, LEVER = 1 };
// The same for the meters, where the needle carries the value and the angle.
enum { DIAL = 0, NEEDLE = 1 };

// One switch whose position lives in a simulator variable: var is what the gauge reads, event is
// what a click sends, and the two tooltips must match to the letter.
struct SimSwitch {
    const char* gauge;
    uint32_t var;
    uint32_t event;
    const char* tooltip_on;
    const char* tooltip_off;
};

const SimSwitch sim_switches[] = {
    {"Battery_Switch", 364, 0x102C1, "Battery switch (On)", "Battery switch (Off)"},
    {"Alternator_Switch_1", 565, 0x1033B, "Alternator switch left engine (On)", "Alternator switch left engine (Off)"},
    {"Alternator_Switch_2", 575, 0x1033C, "Alternator switch right engine (On)",
     "Alternator switch right engine (Off)"},
    {"Left_Fuel_Pump_Switch", 891, 0x10324, "Left engine fuel pump switch (On)", "Left engine fuel pump switch (Off)"},
    {"Right_Fuel_Pump_Switch", 892, 0x10325, "Right engine fuel pump switch (On)",
     "Right engine fuel pump switch (Off)"},
};

// On means equal to 1, not merely nonzero or positive: 2.0 and 0.999999 both give image 2230 and
// the off tooltip.
TEST_F(Electrical, SimulatorSwitchesAreOnOnlyAtExactlyOne) {
    for (const SimSwitch& s : sim_switches) {
        ph::Instance& sw = place(s.gauge);
        for (double value : {1.0, 0.0, 0.5, 2.0, 0.999999, -1.0}) {
            set(s.var, value);
            bool on = value == 1.0;
            EXPECT_EQ(evaluated(sw, LEVER).image, on ? 2232 : 2230) << s.gauge << " at " << value;
            EXPECT_EQ(tooltip(sw), on ? s.tooltip_on : s.tooltip_off) << s.gauge << " at " << value;
        }
    }
}

TEST_F(Electrical, SimulatorSwitchClickSendsTheToggleAndTheImageFollowsNextFrame) {
    for (const SimSwitch& s : sim_switches) {
        ph::Instance& sw = place(s.gauge);
        set(s.var, 0);
        // Brings the lever to its off image before the click, so the 2230 expected after the click
        // is known to be the state from before it.
        frame();
        size_t before = events();
        left(sw, 36, 47);
        // An ASSERT, because the lines below read the last event and mean nothing if the click
        // sent none.
        ASSERT_EQ(events(), before + 1) << s.gauge;
        EXPECT_EQ(last_event().event, s.event);
        EXPECT_EQ(last_event().value, 0u);
        EXPECT_EQ(last_event().gauge, s.gauge);
        // The image and tooltip wait for the simulator.
        EXPECT_EQ(element(sw, LEVER).image, 2230) << s.gauge;
        EXPECT_EQ(tooltip(sw), s.tooltip_off);
        frame();
        EXPECT_EQ(element(sw, LEVER).image, 2232) << s.gauge;
        EXPECT_EQ(tooltip(sw), s.tooltip_on);
        // A toggle the simulator ignores changes nothing.
        left(sw, 36, 47);
        set(s.var, 1);
        // The variable was written as 1 after the click, so this frame finds the on value and the
        // lever keeps image 2232.
        frame();
        EXPECT_EQ(element(sw, LEVER).image, 2232) << s.gauge;
        EXPECT_EQ(tooltip(sw), s.tooltip_on);
        // Outside the click area (0,0,72,95) nothing happens.
        before = events();
        // Both clicks lie exactly on the far edges: x 72 and y 95 are already outside, so the last
        // points that count are x 71 and y 94.
        left(sw, 72, 10);
        left(sw, 10, 95);
        EXPECT_EQ(events(), before) << s.gauge;
    }
}

// These switches keep their state in the module instead of a simulator variable. The tooltip
// therefore changes right after the click, before any evaluation, while the lever image is read
// after one. Off is image 2231 here, not the 2230 of the simulator's switches.
TEST_F(Electrical, InverterSwitchesToggleTheModuleFlagWithoutKeyEvents) {
    panel_setup();  // both inverters on
    struct {
        const char* gauge;
        const char* on;
        const char* off;
    } inverters[] = {
        {"Inverter_Switch_1", "Inverter switch left engine (On)", "Inverter switch left engine (Off)"},
        {"Inverter_Switch_2", "Inverter switch right engine (On)", "Inverter switch right engine (Off)"},
    };
    for (const auto& inv : inverters) {
        ph::Instance& sw = place(inv.gauge);
        EXPECT_EQ(evaluated(sw, LEVER).image, 2232) << inv.gauge;
        EXPECT_EQ(tooltip(sw), inv.on);
        size_t before = events();
        left(sw, 10, 10);
        // The lever stands centred when off, and the click shows at once.
        EXPECT_EQ(tooltip(sw), inv.off);
        EXPECT_EQ(evaluated(sw, LEVER).image, 2231) << inv.gauge;
        left(sw, 10, 10);
        EXPECT_EQ(evaluated(sw, LEVER).image, 2232) << inv.gauge;
        EXPECT_EQ(tooltip(sw), inv.on);
        // Two clicks have been made by now and the event count is still the one taken before them.
        EXPECT_EQ(events(), before);
    }
}

// The voltage is 4.1 times the generator's, provided the inverter is on and the alternator
// variable is above 0; otherwise it is 0. For example 28 V gives 114.8, and 24.3 V gives 99.63.
// The tooltip drops the fraction, so these read 114 and 99.
TEST_F(Electrical, InverterVoltmetersNeedInverterAndAlternator) {
    panel_setup();
    ph::Instance& volts1 = place("Voltmeter_Inv_1");
    ph::Instance& volts2 = place("Voltmeter_Inv_2");
    ph::Instance& inverter1 = place("Inverter_Switch_1");
    // Right after the set-up the voltages stand at 100 until the needles run.
    EXPECT_EQ(tooltip(volts1), "Voltage Left Inverter (100 volts)");
    // Both tooltips have to be read before either meter is evaluated, since evaluating replaces
    // the 100 left by the set-up.
    EXPECT_EQ(tooltip(volts2), "Voltage Right Inverter (100 volts)");

    struct Case {
        double alternator, generator;
        double volts;
        const char* text;
    } cases[] = {
        {1, 28, 114.8, "Voltage Left Inverter (114 volts)"},
        {1, 24.4, 100.04, "Voltage Left Inverter (100 volts)"},
        {1, 24.3, 99.63, "Voltage Left Inverter (99 volts)"},
        {0, 28, 0, "Voltage Left Inverter (0 volts)"},  // alternator switch off
        {0.5, 28, 114.8, "Voltage Left Inverter (114 volts)"},  // any positive alternator value
        {-1, 28, 0, "Voltage Left Inverter (0 volts)"},
    };
    for (const Case& c : cases) {
        set(565, c.alternator);
        set(761, c.generator);
        // Evaluating comes first because the tooltip shows the voltage the last evaluation worked
        // out.
        EXPECT_NEAR(evaluated(volts1, NEEDLE).value, c.volts, 1e-9) << c.alternator << ", " << c.generator;
        EXPECT_EQ(tooltip(volts1), c.text);
    }
    // Inverter off: nothing, whatever the generator gives.
    set(565, 1);
    set(761, 28);
    // The first click turns the inverter off and the second turns it on again, leaving it on for
    // the dial check at the end.
    left(inverter1, 10, 10);
    EXPECT_EQ(evaluated(volts1, NEEDLE).value, 0);
    left(inverter1, 10, 10);
    EXPECT_NEAR(evaluated(volts1, NEEDLE).value, 114.8, 1e-9);
    // The right meter reads the right alternator switch and generator.
    set(575, 0);
    set(763, 28);
    // The left alternator and generator still stand at 1 and 28, so a right meter reading the left
    // side's inputs would show 114.8 here instead of 0.
    EXPECT_EQ(evaluated(volts2, NEEDLE).value, 0);
    set(575, 1);
    EXPECT_NEAR(evaluated(volts2, NEEDLE).value, 114.8, 1e-9);
    // The dial stops at 130 volts.
    set(761, 35);
    // 35 V times 4.1 is 143.5 volts, beyond the dial. The angle is compared, not the value,
    // because the stop shows in where the needle points: the same place as for 130 / 4.1 V, which
    // gives exactly the last mark.
    double at_143 = evaluated(volts1, NEEDLE).angle;
    set(761, 130 / 4.1);
    EXPECT_NEAR(evaluated(volts1, NEEDLE).angle, at_143, 1e-9);
}

TEST_F(Electrical, AmmetersShowTheGeneratorCurrent) {
    ph::Instance& left_meter = place("Ammeter_Left_Gen");
    ph::Instance& right_meter = place("Ammeter_Right_Gen");
    set(762, 0);
    // The angle at 0 amps is the reference for the checks below: a negative current must leave the
    // needle here, a positive one must move it.
    double zero = evaluated(left_meter, NEEDLE).angle;
    set(762, -20);
    EXPECT_NEAR(evaluated(left_meter, NEEDLE).angle, zero, 1e-9);  // rests on the 0 mark
    // The tooltip is not held at 0 as the needle is; it gives the negative current as it stands.
    EXPECT_EQ(tooltip(left_meter), "Ammeter Left Generator (-20 amps)");
    set(762, 300);
    EXPECT_NE(evaluated(left_meter, NEEDLE).angle, zero);
    EXPECT_EQ(tooltip(left_meter), "Ammeter Left Generator (300 amps)");
    set(764, 145.7);
    EXPECT_EQ(evaluated(right_meter, NEEDLE).value, 145.7);
    // The needle takes 145.7 unrounded, while the tooltip cuts it to 145 instead of rounding up to
    // 146.
    EXPECT_EQ(tooltip(right_meter), "Ammeter Right Generator (145 amps)");
}

TEST_F(Electrical, SwitchesOwnNoOtherService) {
    for (const char* gauge : {"Battery_Switch", "Inverter_Switch_1", "Voltmeter_Inv_1"}) {
        ph::Instance& g = place(gauge);
        size_t before = events();
        // Sends two known services and the number 99, none of which may cause a key event. The
        // three are written as int32_t because a braced list in a range for needs a single element
        // type.
        for (int32_t service : {int32_t{SERVICE_UPDATE}, int32_t{SERVICE_SETUP}, int32_t{99}}) ph::send_service(host, g, service, 0);
        EXPECT_EQ(events(), before) << gauge;
        ph::kill(host, g);
        // Puts the gauge back after the kill, so that each round ends with its gauge installed
        // again.
        ph::reinstall(host, g);
    }
}

}  // namespace
