// Clock, OAT_Indicator, Total_Fuel_Consumption and Hydr_Press_Indicator
// driven through the panel host.
#include <cmath>

#include "tests/panel_fixture.h"

namespace {

enum { CLOCK_LAMP = 1, CLOCK_SECOND, CLOCK_HOUR, CLOCK_MINUTE, CLOCK_OVERLAY, CLOCK_KNOB };
enum { FUEL_UNITS = 1, FUEL_TENS, FUEL_HUNDREDS, FUEL_THOUSANDS, FUEL_RESET };

constexpr int KNOB_LEFT_X = 15, KNOB_RIGHT_X = 45, KNOB_Y = 260;

struct Clock : Panel {
    ph::Instance* clock = nullptr;
    void SetUp() override {
        Panel::SetUp();
        clock = &place("Clock");
        // The setting mode is module-wide: start with the clock running.
        if (evaluated(*clock, CLOCK_LAMP).image == 2181) right(*clock, KNOB_RIGHT_X, KNOB_Y);
        host.key_events.clear();
    }
    // Shows the time to the hands, then enters setting mode.
    void enter_setting(double time_of_day) {
        set(557, time_of_day);
        ph::evaluate(host, *clock);
        right(*clock, KNOB_RIGHT_X, KNOB_Y);
        ASSERT_EQ(evaluated(*clock, CLOCK_LAMP).image, 2181);
    }
};

TEST_F(Clock, SettingAcrossMidnightForward) {
    enter_setting(86380.7);  // 23:59:40, cut to whole seconds
    EXPECT_EQ(element(*clock, CLOCK_SECOND).value, 86380);
    left(*clock, KNOB_RIGHT_X, KNOB_Y);
    set(557, 5000);  // the simulator's clock runs on; the hands stay on the time being set
    ph::evaluate(host, *clock);
    for (int hand : {CLOCK_SECOND, CLOCK_HOUR, CLOCK_MINUTE}) EXPECT_EQ(element(*clock, hand).value, 40);
    EXPECT_EQ(events(), 0u);
    right(*clock, KNOB_LEFT_X, KNOB_Y);  // either half leaves the mode
    ASSERT_EQ(events(), 2u);
    EXPECT_EQ(host.key_events[0].event, 0x101FCu);
    EXPECT_EQ(host.key_events[0].value, 0u);
    EXPECT_EQ(host.key_events[1].event, 0x101FDu);
    EXPECT_EQ(host.key_events[1].value, 0u);
    EXPECT_EQ(host.key_events[0].gauge, "Clock");
    ph::evaluate(host, *clock);
    EXPECT_EQ(element(*clock, CLOCK_LAMP).image, 2180);
    EXPECT_EQ(element(*clock, CLOCK_SECOND).value, ph::get_var(host, 557));  // following the simulator again
}

TEST_F(Clock, SettingAcrossMidnightBackward) {
    enter_setting(30);
    left(*clock, KNOB_LEFT_X, KNOB_Y);
    EXPECT_EQ(evaluated(*clock, CLOCK_MINUTE).value, 86370);  // 23:59:30
    right(*clock, KNOB_RIGHT_X, KNOB_Y);
    ASSERT_EQ(events(), 2u);
    EXPECT_EQ(host.key_events[0].value, 23u);
    EXPECT_EQ(host.key_events[1].value, 59u);
    // The model set the simulator's hours and minutes; its seconds stay.
    EXPECT_EQ(ph::get_var(host, 557), 23 * 3600 + 59 * 60 + 30);
}

TEST_F(Clock, KnobStepsOnlyInSettingMode) {
    const double angle = evaluated(*clock, CLOCK_KNOB).value;
    left(*clock, KNOB_RIGHT_X, KNOB_Y);  // running: nothing
    left(*clock, KNOB_LEFT_X, KNOB_Y);
    EXPECT_EQ(evaluated(*clock, CLOCK_KNOB).value, angle);
    EXPECT_EQ(element(*clock, CLOCK_LAMP).image, 2180);
    EXPECT_EQ(events(), 0u);
    enter_setting(3600 * 10 + 61);
    for (int i = 0; i < 3; ++i) left(*clock, KNOB_RIGHT_X, KNOB_Y);
    left(*clock, KNOB_LEFT_X, KNOB_Y);
    EXPECT_EQ(evaluated(*clock, CLOCK_KNOB).value, angle + 10);
    EXPECT_EQ(element(*clock, CLOCK_HOUR).value, 3600 * 10 + 61 + 120);
    right(*clock, KNOB_RIGHT_X, KNOB_Y);
    EXPECT_EQ(host.key_events[0].value, 10u);
    EXPECT_EQ(host.key_events[1].value, 3u);
    EXPECT_EQ(ph::tooltip_at(host, *clock, 30, 250),
              "Right click to enter setting mode, left click to set time, right click to exit");
}

TEST_F(Clock, HandsTurnOncePerMinuteHourAndHalfDay) {
    set(557, 15);
    EXPECT_NEAR(evaluated(*clock, CLOCK_SECOND).angle, 90, 1e-9);
    set(557, 75);
    EXPECT_NEAR(evaluated(*clock, CLOCK_SECOND).angle, 90, 1e-9);
    set(557, 3600 + 900);
    EXPECT_NEAR(evaluated(*clock, CLOCK_MINUTE).angle, 90, 1e-9);
    set(557, 43200 + 3 * 3600);
    EXPECT_NEAR(evaluated(*clock, CLOCK_HOUR).angle, 90, 1e-9);
}

using Indicators = Panel;

// One update of the fuel-used counter at simulation time t, as the host
// sends it each frame.
void update_at(ph::Host& host, ph::Instance& fuel, double t) {
    ph::set_var(host, 604, t);
    ph::send_service(host, fuel, SERVICE_UPDATE, 0);
}

TEST_F(Indicators, FuelUsedIntegratesBothEnginesLeftOnlyWithSupply) {
    set(604, 1000);
    ph::Instance& fuel = place("Total_Fuel_Consumption");  // takes the time at install
    left(fuel, 20, 120);                                   // reset
    set(638, 300), set(657, 300), set(753, 28);
    update_at(host, fuel, 1060);
    EXPECT_EQ(ph::tooltip_at(host, fuel, 150, 20), "Total fuel used (10 lbs)");
    ph::evaluate(host, fuel);
    EXPECT_NEAR(element(fuel, FUEL_UNITS).y_value, 0, 1e-9);
    EXPECT_NEAR(element(fuel, FUEL_TENS).y_value, 10, 1e-9);

    set(753, 20);  // at exactly 20 V only the right engine counts
    update_at(host, fuel, 1120);
    EXPECT_EQ(ph::tooltip_at(host, fuel, 150, 20), "Total fuel used (15 lbs)");
    set(753, 20.5);
    update_at(host, fuel, 1180);
    EXPECT_EQ(ph::tooltip_at(host, fuel, 150, 20), "Total fuel used (25 lbs)");
    // Time going back takes fuel off by the same rule.
    update_at(host, fuel, 1120);
    EXPECT_EQ(ph::tooltip_at(host, fuel, 150, 20), "Total fuel used (15 lbs)");
    // A panel reload keeps the sums and takes the time afresh.
    ph::kill(host, fuel);
    set(604, 5000);
    ph::reinstall(host, fuel);
    update_at(host, fuel, 5000);
    EXPECT_EQ(ph::tooltip_at(host, fuel, 150, 20), "Total fuel used (15 lbs)");
}

TEST_F(Indicators, FuelUsedDrumsRollTogetherBeforeTheWrap) {
    set(604, 0);
    ph::Instance& fuel = place("Total_Fuel_Consumption");
    left(fuel, 20, 120);
    set(638, 3600), set(657, 3600), set(753, 28);
    update_at(host, fuel, 4999.975);  // 9999.95 lb
    ph::evaluate(host, fuel);
    EXPECT_NEAR(element(fuel, FUEL_UNITS).y_value, 9.5, 1e-6);
    EXPECT_NEAR(element(fuel, FUEL_TENS).y_value, 95, 1e-6);
    EXPECT_NEAR(element(fuel, FUEL_HUNDREDS).y_value, 950, 1e-6);
    EXPECT_NEAR(element(fuel, FUEL_THOUSANDS).y_value, 9500, 1e-6);
    update_at(host, fuel, 5000.5);  // 10001 lb: the counter starts again
    ph::evaluate(host, fuel);
    EXPECT_NEAR(element(fuel, FUEL_UNITS).y_value, 1, 1e-6);
    EXPECT_NEAR(element(fuel, FUEL_THOUSANDS).y_value, 0, 1e-6);
}

TEST_F(Indicators, ResetButtonShowsPressedForTenEvaluations) {
    set(604, 0);
    ph::Instance& fuel = place("Total_Fuel_Consumption");
    set(638, 360), set(657, 0), set(753, 28);
    update_at(host, fuel, 100);
    const std::string before = ph::tooltip_at(host, fuel, 150, 20);
    left(fuel, 20, 120);
    EXPECT_EQ(events(), 0u);
    EXPECT_EQ(ph::tooltip_at(host, fuel, 150, 20), before);  // the total is recomputed at the next update
    for (int i = 0; i < 10; ++i) EXPECT_EQ(evaluated(fuel, FUEL_RESET).image, 4321) << i;
    EXPECT_EQ(evaluated(fuel, FUEL_RESET).image, 4320);
    set(638, 0);
    update_at(host, fuel, 200);
    EXPECT_EQ(ph::tooltip_at(host, fuel, 150, 20), "Total fuel used (0 lbs)");
    left(fuel, 100, 20);  // outside the button
    EXPECT_EQ(evaluated(fuel, FUEL_RESET).image, 4320);
}

TEST_F(Indicators, OatAndHydraulicTooltipsAndPegs) {
    ph::Instance& oat = place("OAT_Indicator");
    ph::Instance& hyd = place("Hydr_Press_Indicator");
    set(341, -12.7);
    EXPECT_EQ(ph::tooltip_at(host, oat, 100, 100), "Outside air temperature (-12\xC2\xB0" "C)");
    set(341, -50);
    const double cold = evaluated(oat, 1).angle;
    set(341, -65);
    EXPECT_NEAR(evaluated(oat, 1).angle, cold, 1e-9);
    set(341, 50);
    const double hot = evaluated(oat, 1).angle;
    set(341, 60);
    EXPECT_NEAR(evaluated(oat, 1).angle, hot, 1e-9);

    set(732, 0);
    ph::evaluate(host, hyd);
    set(732, 417582);
    EXPECT_EQ(ph::tooltip_at(host, hyd, 100, 100), "Hydraulic pressure (0.00 bar)");  // not yet drawn
    ph::evaluate(host, hyd);
    EXPECT_EQ(ph::tooltip_at(host, hyd, 100, 100), "Hydraulic pressure (200.00 bar)");
    set(732, 730768.5);
    const double at_350 = evaluated(hyd, 1).angle;
    set(732, 900000);
    EXPECT_NEAR(evaluated(hyd, 1).angle, at_350, 1e-9);
    set(732, 0);
    EXPECT_EQ(ph::tooltip_at(host, hyd, 100, 100), "Hydraulic pressure (431.05 bar)");  // the last drawn value
}

}  // namespace
