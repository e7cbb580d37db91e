// The two-state switches driven through the panel host: lights, heating,
// de-icing, parking brake, landing/taxi lights, starters and enrich knobs.
#include "tests/test_systems_panel.h"

namespace {

using Switches = SystemsPanel;

// The gauge never moves its lever on the click itself. The click only sends a key event, the
// host's model changes the variable, and the next evaluation reads it back. Each gauge is
// therefore checked both between the click and that evaluation and after it.
TEST_F(Switches, PlainSwitchesFollowTheirSimulatorSwitch) {
    struct {
        const char* gauge;
        uint32_t var, event;
        const char* name;
    } plain[] = {
        {"Beacon_Lights_Switch", 368, 0x102BF, "Beacon lights switch"},
        {"Navigation_Lights_Switch", 619, 0x1034B, "Navigation lights switch"},
        {"Strobe_Lights_Switch", 11, 0x10018, "Strobe lights switch"},
        {"Pitot_Heat_Switch", 13, 0x10142, "Pitot heat switch"},
        {"Prop_Deice_Switch", 904, 0x10322, "Propeller deice switch"},
        {"Wings_Deice_Switch", 905, 0x10321, "Wings deice switch"},
    };
    constexpr uint32_t LEVER = 2230;  // the lever icon: down, centre, up
    for (const auto& p : plain) {
        ph::Instance& sw = place(p.gauge);
        set(p.var, 2);
        // 2 is nonzero, yet it reads as off in both the image and the tooltip, so these switches
        // do not treat every nonzero value as on.
        EXPECT_EQ(evaluated_by_id(sw, LEVER).image, 2230) << p.gauge;
        EXPECT_EQ(tooltip(sw), std::string(p.name) + " (Off)");
        set(p.var, 0);
        // The variable starts this click at 0 and the test does not set it again, so the up image
        // below can only come from the event having switched it.
        left(sw, 36, 47);
        EXPECT_EQ(last_event().event, p.event) << p.gauge;
        EXPECT_EQ(last_event().value, 0u);
        EXPECT_EQ(element_by_id(sw, LEVER).image, 2230);  // waits for the next evaluation
        EXPECT_EQ(evaluated_by_id(sw, LEVER).image, 2232) << p.gauge;
        EXPECT_EQ(tooltip(sw), std::string(p.name) + " (On)");
    }
}

// The order of the cases matters. Panel lights at 0.5 come straight after 1, which shows that the
// lever drops back to off instead of keeping its last image. The brake counts as on only above
// 16300: 16300 itself is off and 16301 is on.
TEST_F(Switches, PanelLightsAndParkingBrakeHaveTwoImages) {
    ph::Instance& panel = place("Panel_Lights_Switch");
    ph::Instance& brake = place("Parking_Brake");
    struct {
        ph::Instance* gauge;
        uint32_t lever, var;
        double value;
        int64_t image;
        const char* text;
    } cases[] = {
        {&panel, 2300, 10, 1, 2301, "Panel lights switch (On)"},
        {&panel, 2300, 10, 0.5, 2300, "Panel lights switch (Off)"},
        {&brake, 4490, 323, 16300, 4490, "Parking brakes lever (off)"},
        {&brake, 4490, 323, 16301, 4491, "Parking brakes lever (on)"},
        {&brake, 4490, 323, 32767, 4491, "Parking brakes lever (on)"},
        {&brake, 4490, 323, 0, 4490, "Parking brakes lever (off)"},
    };
    for (const auto& c : cases) {
        set(c.var, c.value);
        EXPECT_EQ(evaluated_by_id(*c.gauge, c.lever).image, c.image) << c.text;
        EXPECT_EQ(tooltip(*c.gauge), c.text);
    }
    // One list covers three clicks, so the click at x = 25 must add nothing: the right edge of the
    // area is exclusive. The last case left the brake at 0, so its click sets it.
    size_t before = events();
    left(panel, 12, 12);
    left(panel, 25, 12);  // outside (0,0,25,25)
    left(brake, 150, 150);
    EXPECT_EQ(events_since(before), (Events{{0x100D6, 0}, {0x100D8, 0}}));
    EXPECT_EQ(evaluated_by_id(brake, 4490).image, 4491);  // the model set the brake
}

TEST_F(Switches, LandingTaxiSwitchMovesOnePositionPerClick) {
    ph::Instance& sw = place("Landing_Taxi_Lights_Switch");
    constexpr uint32_t LANDING = 0x100D7, TAXI = 0x102C0;
    // Sets both light variables, evaluates the gauge once and returns the lever image: 2210 taxi
    // (down), 2211 centre, 2212 landing (up).
    auto lights = [&](double landing, double taxi) {
        set(14, landing), set(369, taxi);
        return evaluated_by_id(sw, 2210).image;
    };
    // The lever follows the simulator's lights.
    EXPECT_EQ(lights(0, 0), 2211);
    EXPECT_EQ(tooltip(sw), "Landing and Taxi lights switch (Both Off)");
    EXPECT_EQ(lights(1, 0), 2212);
    EXPECT_EQ(tooltip(sw), "Landing and Taxi lights switch (Landing On)");
    // This relies on the call before it having put the lever at 2212. Run after another position,
    // the same half values would have to give that position's image.
    EXPECT_EQ(lights(0.5, 0.5), 2212);  // other values leave it where it was
    EXPECT_EQ(lights(0, 1), 2210);
    EXPECT_EQ(tooltip(sw), "Landing and Taxi lights switch (Taxi On)");
    EXPECT_EQ(lights(1, 1), 2210);  // both on: the taxi position

    // The events are toggles: the same LANDING event switches the lights on from the centre and
    // off from the upper position. The order within a list is checked too.
    struct Case {
        double landing, taxi;
        bool upper;
        Events sent;
        int64_t image_after;
    } cases[] = {
        {1, 1, true, {{TAXI, 0}, {LANDING, 0}}, 2211},  // taxi position up: both off, taxi first
        {0, 1, true, {{TAXI, 0}}, 2211},
        {0, 0, true, {{LANDING, 0}}, 2212},             // centre up: landing lights on
        {1, 0, true, {}, 2212},                         // already up
        {1, 0, false, {{LANDING, 0}}, 2211},            // up, down: both off
        {0, 0, false, {{TAXI, 0}}, 2210},               // centre down: taxi lights on
        {0, 1, false, {}, 2210},                        // already down
    };
    for (const Case& c : cases) {
        // Evaluating before the click moves the lever to where this case's lights put it, so no
        // case inherits the position of the one before.
        lights(c.landing, c.taxi);
        size_t before = events();
        left(sw, 20, c.upper ? 10 : 50);
        EXPECT_EQ(events_since(before), c.sent) << c.landing << c.taxi << c.upper;
        // The variables are not set again here, so the new position also proves that the events
        // sent really changed the lights. With 1, 1 and a click up, both toggle to 0 and the lever
        // goes to 2211.
        EXPECT_EQ(evaluated_by_id(sw, 2210).image, c.image_after) << c.landing << c.taxi << c.upper;
    }
}

TEST_F(Switches, StarterNeedsGuardUpPumpOnAndBus) {
    struct {
        const char* starter;
        const char* pump;
        uint32_t pump_var, engaged_var, event;
        const char* name;
        uint32_t button, guard;  // the button pressed in, the guard over it
    } sides[] = {
        {"Starter_Switch_Left", "Left_Fuel_Pump_Switch", 891, 563, 0x102FC, "Starter button left engine", 5410, 5420},
        {"Starter_Switch_Right", "Right_Fuel_Pump_Switch", 892, 573, 0x102FD, "Starter button right engine", 5440,
         5450},
    };
    for (const auto& s : sides) {
        ph::Instance& starter = place(s.starter);
        ph::Instance& pump = place(s.pump);
        // Setting the variable alone is not enough for the starter; the pump gauge has to be
        // evaluated after each change.
        auto pump_switch = [&](double on) {
            set(s.pump_var, on);
            ph::evaluate(host, pump);  // the pump switch publishes its position
        };
        set(s.engaged_var, 0);
        // An earlier test may have left the guard up, and a right click flips it, so click only
        // when it is not already down.
        if (tooltip(starter) != std::string(s.name) + " (Protected)") right(starter, 60, 60);
        EXPECT_EQ(tooltip(starter), std::string(s.name) + " (Protected)");
        EXPECT_EQ(evaluated_by_id(starter, s.guard).image, s.guard);  // guard drawn
        pump_switch(1);
        set(759, 28);
        size_t before = events();
        left(starter, 60, 60);  // guard closed
        EXPECT_EQ(events(), before);
        right(starter, 60, 60);
        EXPECT_EQ(evaluated_by_id(starter, s.guard).image, -1);
        EXPECT_EQ(tooltip(starter), std::string(s.name) + " (Not activated)");
        // With the guard up, each remaining condition is refused alone: first the pump off with
        // 759 at 28, then the pump on with 759 at exactly 20. The limit is strict, as 20.1 passes.
        pump_switch(0);
        left(starter, 60, 60);
        pump_switch(1);
        set(759, 20);
        left(starter, 60, 60);
        EXPECT_EQ(events(), before);
        set(759, 20.1);
        left(starter, 60, 60);
        left(starter, 60, 60);  // each click event the host reports
        // The mark still dates from before the first refused click, so exactly two events also
        // confirms that the three refused clicks sent nothing.
        EXPECT_EQ(events_since(before), (Events{{s.event, 0}, {s.event, 0}}));
        // Any nonzero engaged value shows the button in.
        set(s.engaged_var, -1);
        EXPECT_EQ(evaluated_by_id(starter, s.button).image, s.button);
        EXPECT_EQ(tooltip(starter), std::string(s.name) + " (On)");
        set(s.engaged_var, 0);
        EXPECT_EQ(evaluated_by_id(starter, s.button).image, -1);
        // Closes the guard again, so the module is left as the test found it or safer for whatever
        // test runs next.
        right(starter, 60, 60);
        EXPECT_EQ(tooltip(starter), std::string(s.name) + " (Protected)");
    }
}

// A click starts a count of 360 evaluations, and each of them sends the full mixture event once.
// Time plays no part: the knob advances only when it is evaluated.
TEST_F(Switches, EnrichHoldsTheMixtureFullForItsCount) {
    struct {
        const char* gauge;
        uint32_t event;
        const char* name;
    } knobs[] = {
        {"Enrich_Knob_Left", 0x1017F, "Enrich function left engine"},
        {"Enrich_Knob_Right", 0x10180, "Enrich function right engine"},
    };
    for (const auto& k : knobs) {
        ph::Instance& knob = place(k.gauge);
        // 500 is more than a whole count of 360, so whatever was left of an earlier one runs out
        // before the events are marked.
        for (int i = 0; i < 500; ++i) ph::evaluate(host, knob);  // any earlier enrichment over
        EXPECT_EQ(tooltip(knob), std::string(k.name) + " (Off)");
        EXPECT_EQ(evaluated_by_id(knob, 4450).image, 4450);
        size_t before = events();
        left(knob, 44, 44);
        EXPECT_EQ(tooltip(knob), std::string(k.name) + " (On)");
        int held = 0;
        for (int i = 0; i < 100; ++i) held += evaluated_by_id(knob, 4450).image == 4451;
        left(knob, 44, 44);  // restarts the count: 460 evaluations in all
        for (int i = 0; i < 400; ++i) held += evaluated_by_id(knob, 4450).image == 4451;
        Events sent = events_since(before);
        // 100 evaluations before the second click plus a fresh 360 after it make 460; the last 40
        // of the 400 send nothing. An ignored second click would give 360, and one that added to
        // the count would give 500.
        EXPECT_EQ(sent.size(), 460u);
        for (auto e : sent) EXPECT_EQ(e, (std::pair<uint32_t, uint32_t>{k.event, 16383}));
        EXPECT_EQ(held, 459);  // the knob shows out on the evaluation that ends the count
        EXPECT_EQ(tooltip(knob), std::string(k.name) + " (Off)");
    }
}

}  // namespace
