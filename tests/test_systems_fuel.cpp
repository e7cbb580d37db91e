// The fuel panel driven through the panel host: quantity indicators and
// their knobs, crossfeed, guarded fuel valves and valve lights.
#include <cmath>

#include "tests/test_systems_panel.h"

namespace {

constexpr double FULL = 8388610;  // tank level of a full tank
constexpr double FEEDER_LBS = 30 * 6.7, OUTER_LBS = 300 * 6.7;

class Fuel : public SystemsPanel {
protected:
    // Capacities of 30 and 300 gallons a wing, taken by the set-up.
    void SetUp() override {
        SystemsPanel::SetUp();
        set(292, 30), set(294, 300), set(298, 30), set(300, 300);
        panel_setup();
    }
    // Left valve guard lifted (true) or closed (false), whatever it was.
    void guard(ph::Instance& valve, bool lifted) {
        bool is_lifted = tooltip(valve).find("protected") == std::string::npos;
        if (is_lifted != lifted) right(valve, 50, 70);
    }
};

constexpr uint32_t NEEDLE = 1480;
constexpr uint32_t VALVE_LEVER = 2360, VALVE_GUARD = 2350;
constexpr uint32_t CROSSFEED_LEVER = 2280;
// By drawing order where the bitmap id does not tell the elements apart:
// both knobs draw bitmap 2250, and a valve light's icon draws its plate's 490.
enum { LEFT_KNOB = 1, RIGHT_KNOB = 2 };
enum { VALVE_LIGHT = 1 };

TEST_F(Fuel, QuantityBySelectedTank) {
    ph::Instance& left_gauge = place("Fuel_Quantity_Left");
    ph::Instance& right_gauge = place("Fuel_Quantity_Right");
    // 120.25 lb in each feeder tank, 1000.25 lb in each outer tank (the
    // quarters keep the truncated tooltip numbers clear of rounding).
    set(291, 120.25 / FEEDER_LBS * FULL), set(293, 1000.25 / OUTER_LBS * FULL);
    set(297, 120.25 / FEEDER_LBS * FULL), set(299, 1000.25 / OUTER_LBS * FULL);
    struct Case {
        int left_mode, right_mode;  // knob images
        double left_needle, right_needle;
        const char* left_text;
        const char* right_text;
    } cases[] = {
        // The knobs are mirror images: feeder tank towards the middle.
        {0, 2, 1000.25, 1000.25, "Fuel measured left (1000 lbs)", "Fuel measured right (1000 lbs)"},  // outer tanks
        {1, 1, 1120.5, 1120.5, "Fuel measured left (1120 lbs)", "Fuel measured right (1120 lbs)"},  // both tanks
        {2, 0, 1202.5, 1202.5, "Fuel measured left (120 lbs)", "Fuel measured right (120 lbs)"},    // feeder, x 10
    };
    for (const Case& c : cases) {
        select_fuel_modes(c.left_mode, c.right_mode);
        EXPECT_NEAR(evaluated_by_id(left_gauge, NEEDLE).value, c.left_needle, 1e-6) << c.left_mode;
        EXPECT_NEAR(evaluated_by_id(right_gauge, NEEDLE).value, c.right_needle, 1e-6) << c.right_mode;
        EXPECT_EQ(tooltip(left_gauge), c.left_text);
        EXPECT_EQ(tooltip(right_gauge), c.right_text);
    }
    // The divisor is 8388610: a level of 8388608 is not quite full.
    select_fuel_modes(1, 1);
    set(291, 8388608), set(293, 0);
    EXPECT_NEAR(evaluated_by_id(left_gauge, NEEDLE).value, 8388608 * FEEDER_LBS / FULL, 1e-12);
    EXPECT_LT(evaluated_by_id(left_gauge, NEEDLE).value, FEEDER_LBS);
}

TEST_F(Fuel, NeedlePegsAtTheEndsAndTheTooltipShowsTheTruth) {
    ph::Instance& gauge = place("Fuel_Quantity_Left");
    select_fuel_modes(1, 1);
    set(291, FULL), set(293, FULL);  // 2211 lb
    set(294, 400);
    ph::setup(host);  // 2881 lb in all: past the last mark
    const Needle* needle = reinterpret_cast<const Needle*>(gauge.drawing_order[index_of(gauge, NEEDLE)]);
    const double angle_2400 = ph::needle_angle(*needle, 2400);
    EXPECT_NEAR(evaluated_by_id(gauge, NEEDLE).angle, angle_2400, 1e-9);
    EXPECT_EQ(tooltip(gauge), "Fuel measured left (2881 lbs)");
    // A feeder tank above 240 lb in feeder mode pegs too.
    select_fuel_modes(2, 1);
    set(292, 40);
    ph::setup(host);  // 268 lb feeder
    EXPECT_NEAR(evaluated_by_id(gauge, NEEDLE).angle, angle_2400, 1e-9);
    EXPECT_EQ(tooltip(gauge), "Fuel measured left (268 lbs)");
    // Below 0 the needle stays on the 0 mark.
    set(291, -FULL);
    EXPECT_NEAR(evaluated_by_id(gauge, NEEDLE).angle, ph::needle_angle(*needle, 0), 1e-9);
}

TEST_F(Fuel, KnobsStepWithinTheirThreePositions) {
    ph::Instance& knobs = place("Fuel_Qty_Switches");
    select_fuel_modes(0, 0);
    EXPECT_EQ(evaluated(knobs, LEFT_KNOB).image, 2250);
    EXPECT_EQ(element(knobs, RIGHT_KNOB).image, 2250);
    auto all = ph::all_tooltips(host, knobs);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text, "Left engine fuel gauge measures outer tank");
    EXPECT_EQ(all[1].text, "Right engine fuel gauge measures feeder tank");
    left(knobs, 100, 60);  // already at 0
    left(knobs, 340, 60);
    EXPECT_EQ(evaluated(knobs, LEFT_KNOB).image, 2250);
    EXPECT_EQ(element(knobs, RIGHT_KNOB).image, 2250);
    left(knobs, 150, 60);
    left(knobs, 400, 60), left(knobs, 400, 60), left(knobs, 400, 60);  // the third does nothing
    EXPECT_EQ(evaluated(knobs, LEFT_KNOB).image, 2251);
    EXPECT_EQ(element(knobs, RIGHT_KNOB).image, 2252);
    EXPECT_EQ(tooltip(knobs, 10, 10), "Left engine fuel gauge measures both tanks");
    EXPECT_EQ(tooltip(knobs, 300, 10), "Right engine fuel gauge measures outer tank");
    left(knobs, 150, 60), left(knobs, 150, 60);
    EXPECT_EQ(tooltip(knobs, 10, 10), "Left engine fuel gauge measures feeder tank");
    EXPECT_EQ(evaluated(knobs, LEFT_KNOB).image, 2252);
}

TEST_F(Fuel, CrossfeedSetsBothSelectors) {
    ph::Instance& crossfeed = place("Fuel_Crossfeed_Switch");
    EXPECT_EQ(evaluated_by_id(crossfeed, CROSSFEED_LEVER).image, 2280);
    size_t before = events();
    left(crossfeed, 36, 36);
    EXPECT_EQ(events_since(before), (Events{{0x101A4, 0}, {0x103D5, 0}}));
    EXPECT_EQ(evaluated_by_id(crossfeed, CROSSFEED_LEVER).image, 2281);
    EXPECT_EQ(tooltip(crossfeed), "Fuel crossfeed switch (On)");
    before = events();
    left(crossfeed, 36, 36);
    EXPECT_EQ(events_since(before), (Events{{0x101A5, 0}, {0x103D7, 0}}));
    EXPECT_EQ(evaluated_by_id(crossfeed, CROSSFEED_LEVER).image, 2280);
    EXPECT_EQ(tooltip(crossfeed), "Fuel crossfeed switch (Off)");
}

TEST_F(Fuel, GuardedValvesAndTheirLights) {
    struct Side {
        const char* valve;
        const char* light;
        const char* valve_text;
        const char* light_text;
        uint32_t off, crossfeed, own_wing;
    } sides[] = {
        {"Fuel_Valve_Left", "Fuel_Valve_Light_Left", "Left engine fuel valve (", "Left engine fuel supply (", 0x101A3,
         0x101A4, 0x101A5},
        {"Fuel_Valve_Right", "Fuel_Valve_Light_Right", "Right engine fuel valve (", "Right engine fuel supply (",
         0x103D4, 0x103D5, 0x103D7},
    };
    for (const Side& s : sides) {
        ph::Instance& valve = place(s.valve);
        ph::Instance& light = place(s.light);
        guard(valve, false);
        EXPECT_EQ(tooltip(valve), std::string(s.valve_text) + "protected)");
        EXPECT_EQ(evaluated_by_id(valve, VALVE_GUARD).image, 2350);
        // A left click on the guard does nothing.
        size_t before = events();
        left(valve, 50, 70);
        EXPECT_EQ(events(), before);
        EXPECT_EQ(evaluated_by_id(valve, VALVE_LEVER).image, 2361);
        // Lift the guard, close the valve.
        right(valve, 50, 70);
        EXPECT_EQ(evaluated_by_id(valve, VALVE_GUARD).image, -1);
        EXPECT_EQ(tooltip(valve), std::string(s.valve_text) + "open)");
        left(valve, 50, 70);
        EXPECT_EQ(events_since(before), (Events{{s.off, 0}}));
        EXPECT_EQ(evaluated_by_id(valve, VALVE_LEVER).image, 2360);
        EXPECT_EQ(tooltip(valve), std::string(s.valve_text) + "closed)");
        EXPECT_EQ(evaluated(light, VALVE_LIGHT).image, 490);
        EXPECT_EQ(tooltip(light), std::string(s.light_text) + "Closed)");
        // Open again: own wing.
        before = events();
        left(valve, 50, 70);
        EXPECT_EQ(events_since(before), (Events{{s.own_wing, 0}}));
        EXPECT_EQ(evaluated(light, VALVE_LIGHT).image, 491);
        EXPECT_EQ(tooltip(light), std::string(s.light_text) + "Open)");
        // Outside the click area (15,2,70,140) nothing happens.
        before = events();
        left(valve, 10, 70);
        left(valve, 50, 142);
        EXPECT_EQ(events(), before);
        guard(valve, false);
        EXPECT_EQ(evaluated_by_id(valve, VALVE_GUARD).image, 2350);
    }
}

TEST_F(Fuel, ValvesAndCrossfeed) {
    ph::Instance& valve = place("Fuel_Valve_Left");
    ph::Instance& crossfeed = place("Fuel_Crossfeed_Switch");
    ph::Instance& light = place("Fuel_Valve_Light_Left");
    guard(valve, true);
    left(valve, 50, 70);  // closed
    left(crossfeed, 36, 36);  // crossfeed on
    // Opening with crossfeed on feeds through crossfeed.
    size_t before = events();
    left(valve, 50, 70);
    EXPECT_EQ(events_since(before), (Events{{0x101A4, 0}}));
    // Crossfeed off while the valve is closed still sends the own-wing event:
    // the simulator's selector opens while the valve and its light show closed.
    left(valve, 50, 70);
    before = events();
    left(crossfeed, 36, 36);
    EXPECT_EQ(events_since(before), (Events{{0x101A5, 0}, {0x103D7, 0}}));
    EXPECT_EQ(ph::get_var(host, 2001), 1);  // the model's left selector: own wing
    EXPECT_EQ(evaluated(light, VALVE_LIGHT).image, 490);
    // The set-up opens the valves and clears crossfeed, guards untouched.
    ph::setup(host);
    EXPECT_EQ(evaluated(light, VALVE_LIGHT).image, 491);
    EXPECT_EQ(tooltip(valve), "Left engine fuel valve (open)");
    guard(valve, false);
}

}  // namespace
