// Engine_On driven through the panel host: the panel set-up at service 14
// and the mixture schedule of every frame.
#include "tests/test_systems_panel.h"

namespace {

constexpr uint32_t LEFT_MIXTURE = 0x1017F, RIGHT_MIXTURE = 0x10180;

class EngineOn : public SystemsPanel {
protected:
    // Every system switched off, as in the default cold and dark aircraft.
    void cold_and_dark() {
        for (uint32_t var : {364u, 565u, 575u, 891u, 892u, 895u, 896u, 560u, 570u}) set(var, 0);
    }
    // The mixture events of one frame, in order.
    Events mixture_frame() {
        size_t before = events();
        frame();
        Events out;
        for (auto e : events_since(before))
            if (e.first == LEFT_MIXTURE || e.first == RIGHT_MIXTURE) out.push_back(e);
        return out;
    }
};

// The whole set-up of a cold aircraft, in its order.
const Events cold_setup = {
    {0x101A5, 0}, {0x103D7, 0},                 // both selectors to their own wing
    {0x102C1, 0}, {0x1033B, 0}, {0x1033C, 0},   // battery, alternators
    {0x1012C, 0}, {0x10128, 0}, {0x10129, 0},   // ADF, NAV1, NAV2 identification off
    {0x103BE, 0}, {0x103BF, 0},                 // shut-off valves open
    {LEFT_MIXTURE, 16383}, {RIGHT_MIXTURE, 16383},
    {0x10324, 0}, {0x10325, 0},                 // fuel pumps
};

TEST_F(EngineOn, SetUpBringsAColdAircraftToReadyToFly) {
    cold_and_dark();
    place("Engine_On");
    size_t before = events();
    ph::setup(host);
    EXPECT_EQ(events_since(before), cold_setup);
    for (size_t i = before; i < events(); ++i) EXPECT_EQ(host.key_events[i].gauge, "Engine_On");
    // The simulator model has switched everything on.
    for (uint32_t var : {364u, 565u, 575u, 891u, 892u, 895u, 896u}) EXPECT_EQ(ph::get_var(host, var), 1) << var;
    EXPECT_EQ(ph::get_var(host, 560), 1);
    EXPECT_EQ(ph::get_var(host, 570), 1);

    // The module's own systems: inverters on at 100 V, crossfeed off, valves open.
    ph::Instance& inverter = place("Inverter_Switch_2");
    ph::Instance& volts = place("Voltmeter_Inv_1");
    ph::Instance& crossfeed = place("Fuel_Crossfeed_Switch");
    ph::Instance& valve_light = place("Fuel_Valve_Light_Right");
    ph::Instance& pump = place("Left_Fuel_Pump_Switch");
    EXPECT_EQ(tooltip(inverter), "Inverter switch right engine (On)");
    EXPECT_EQ(tooltip(volts), "Voltage Left Inverter (100 volts)");
    EXPECT_EQ(tooltip(crossfeed), "Fuel crossfeed switch (Off)");
    EXPECT_EQ(tooltip(valve_light), "Right engine fuel supply (Open)");
    EXPECT_EQ(tooltip(pump), "Left engine fuel pump switch (On)");  // mirror set before any evaluation
}

TEST_F(EngineOn, SetUpLeavesSystemsThatAreOnAlone) {
    cold_and_dark();
    set(364, 1);  // battery on
    set(565, 1);  // left alternator on, the right one off
    set(891, 1), set(892, 1);
    set(895, 1), set(896, 0.5);  // 0.5 is not exactly 0: left alone
    set(560, 0.2), set(570, 0);
    place("Engine_On");
    size_t before = events();
    ph::setup(host);
    EXPECT_EQ(events_since(before), (Events{{0x101A5, 0}, {0x103D7, 0}, {0x1033C, 0}, {0x1012C, 0}, {0x10128, 0},
                                           {0x10129, 0}, {RIGHT_MIXTURE, 16383}}));
}

TEST_F(EngineOn, RepeatedSetUpRepeatsEverything) {
    cold_and_dark();
    place("Engine_On");
    ph::setup(host);
    // Now everything is on: a second set-up sends only the unconditional events.
    size_t before = events();
    ph::setup(host);
    EXPECT_EQ(events_since(before), (Events{{0x101A5, 0}, {0x103D7, 0}, {0x1012C, 0}, {0x10128, 0}, {0x10129, 0}}));
    // A system switched off in between is switched on again; the inverter too.
    set(575, 0);
    ph::Instance& inverter = place("Inverter_Switch_1");
    left(inverter, 10, 10);
    EXPECT_EQ(tooltip(inverter), "Inverter switch left engine (Off)");
    before = events();
    ph::setup(host);
    EXPECT_EQ(events_since(before),
              (Events{{0x101A5, 0}, {0x103D7, 0}, {0x1033C, 0}, {0x1012C, 0}, {0x10128, 0}, {0x10129, 0}}));
    EXPECT_EQ(tooltip(inverter), "Inverter switch left engine (On)");
}

TEST_F(EngineOn, CapacitiesAreTakenOnlyWhenTheSimulatorGivesThem) {
    place("Engine_On");
    ph::Instance& gauge = place("Fuel_Quantity_Left");
    select_fuel_modes(1, 1);  // both tanks
    set(291, 8388610), set(293, 8388610);  // both tanks full
    set(292, 30), set(294, 300);
    ph::setup(host);
    EXPECT_NEAR(evaluated(gauge, 1).value, 330 * 6.7, 1e-9);
    // A capacity of 0 or less leaves the last one taken.
    set(292, 0), set(294, -5);
    ph::setup(host);
    EXPECT_NEAR(evaluated(gauge, 1).value, 330 * 6.7, 1e-9);
    set(292, 40);
    ph::setup(host);
    EXPECT_NEAR(evaluated(gauge, 1).value, 340 * 6.7, 1e-9);
}

TEST_F(EngineOn, MixtureFollowsTheLevers) {
    place("Engine_On");
    struct Case {
        double power, speed;
        int64_t mixture;  // -1: no event
    } cases[] = {
        {0.5, 0.5, 16383},      // half power and above: full
        {1.0, 1.0, 16383},
        {0.4999, 0.5, 6553},    // below half power: lean
        {0, 0.5, 6553},         // exactly 0 is forward
        {0.3, 0, 6553},         // engine speed lever at exactly 0 is its normal range
        {-0.1, 0.5, -1},        // reverse with the speed lever forward: nothing
        {-0.1, -0.1, 0},        // both negative: cut off
        {0.8, -0.01, 0},        // feather / shut-off cuts off whatever the power
    };
    for (const Case& c : cases) {
        set(558, c.power), set(559, c.speed);
        set(568, c.power), set(569, c.speed);
        Events expected;
        if (c.mixture >= 0)
            expected = {{LEFT_MIXTURE, static_cast<uint32_t>(c.mixture)},
                        {RIGHT_MIXTURE, static_cast<uint32_t>(c.mixture)}};
        EXPECT_EQ(mixture_frame(), expected) << c.power << ", " << c.speed;
        // Sent again every frame while the levers stay.
        EXPECT_EQ(mixture_frame(), expected) << c.power << ", " << c.speed;
    }
    // The engines are scheduled each from its own levers.
    set(558, 0.9), set(559, 1), set(568, 0.1), set(569, -1);
    EXPECT_EQ(mixture_frame(), (Events{{RIGHT_MIXTURE, 0}, {LEFT_MIXTURE, 16383}}));
    EXPECT_NEAR(ph::get_var(host, 570), 0, 1e-12);
}

// The schedule's steps come in their order over both engines: every cut-off
// first, then every lean command, then every full one, whichever engine
// each belongs to.
TEST_F(EngineOn, MixtureEventsComeInTheOrderOfTheSteps) {
    place("Engine_On");
    struct Case {
        double left_power, left_speed, right_power, right_speed;
        Events expected;
    } cases[] = {
        {0.5, 0.5, 0.4999, 0.5, {{RIGHT_MIXTURE, 6553}, {LEFT_MIXTURE, 16383}}},
        {0.4999, 0.5, 0.5, 0.5, {{LEFT_MIXTURE, 6553}, {RIGHT_MIXTURE, 16383}}},
        {1.0, 1.0, 0.3, -0.01, {{RIGHT_MIXTURE, 0}, {LEFT_MIXTURE, 16383}}},
        {0.0, 0.0, 0.8, -1.0, {{RIGHT_MIXTURE, 0}, {LEFT_MIXTURE, 6553}}},
        {0.8, -1.0, 0.2, -1.0, {{LEFT_MIXTURE, 0}, {RIGHT_MIXTURE, 0}}},
        {0.7, 1.0, 0.6, 0.0, {{LEFT_MIXTURE, 16383}, {RIGHT_MIXTURE, 16383}}},
        {-0.2, 0.5, 0.5, 0.5, {{RIGHT_MIXTURE, 16383}}},  // reverse: no event for the left engine
    };
    for (const Case& c : cases) {
        set(558, c.left_power), set(559, c.left_speed), set(568, c.right_power), set(569, c.right_speed);
        EXPECT_EQ(mixture_frame(), c.expected)
            << c.left_power << ", " << c.left_speed << " / " << c.right_power << ", " << c.right_speed;
    }
}

TEST_F(EngineOn, OtherServicesDoNothing) {
    ph::Instance& engine_on = place("Engine_On");
    cold_and_dark();
    size_t before = events();
    for (int32_t service : {int32_t{SERVICE_INSTALL}, int32_t{SERVICE_KILL}, int32_t{0}, int32_t{13}})
        ph::send_service(host, engine_on, service, 0);
    EXPECT_EQ(events(), before);
}

}  // namespace
