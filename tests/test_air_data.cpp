// Airspeed, Altimeter and Vertical_Speed driven through the panel host.
#include <cmath>
#include <numbers>

#include "tests/panel_fixture.h"

namespace {

// Drawing order of the altimeter's elements.
enum {
    // The numbers index the gauge's drawing order and start at 1. The twelve drums must stay
    // together at the front, because the range check in PressureDrumsShowTheSetting loops from
    // INHG_HUNDREDTHS to ALT_TEN_THOUSANDS and casts each element to MovingImage.
    INHG_HUNDREDTHS = 1, INHG_TENTHS, INHG_UNITS, INHG_TENS,
    MB_UNITS, MB_TENS, MB_HUNDREDS, MB_THOUSANDS,
    ALT_TENS, ALT_HUNDREDS, ALT_THOUSANDS, ALT_TEN_THOUSANDS,
    COVER_THOUSANDS, COVER_TEN_THOUSANDS, WARNING_FLAG, ALT_POINTER, ALT_OVERLAY, PRESSURE_KNOB,
};
// Drawing order of the vertical speed indicator's elements.
enum { VSI_SCALE = 1, VSI_SELECTED, VSI_SPEED, VSI_KNOB };

using AirData = Panel;

// A drum stands on its digit and rolls only at the end of its step. At 997.5 ft the thousands drum
// is half way through its last 5 ft, so it stands at 500; at 99999 ft the ten thousands drum is at
// 90000 + 10000 * 4 / 5 = 98000.
TEST_F(AirData, AltitudeDrumsStandAndRoll) {
    ph::Instance& alt = place("Altimeter");
    struct Case {
        double altitude;
        int drum;
        // In feet, not pixels: 900 is the hundreds drum standing on 9, and 950 is that drum half
        // way to the next digit.
        double position;
    } cases[] = {
        {999, ALT_HUNDREDS, 900},     // still on 9 until the last foot
        {999.5, ALT_HUNDREDS, 950},   // half way through the roll
        {1000, ALT_HUNDREDS, 0},
        {1000, ALT_THOUSANDS, 1000},
        {994, ALT_THOUSANDS, 0},      // the thousands drum rolls over the last 5 ft
        {997.5, ALT_THOUSANDS, 500},
        {-5, ALT_TENS, 90},           // floor, never negative
        {9.75, ALT_TENS, 5},          // the tens drum rolls over the last 0.5 ft
        {12345, ALT_TEN_THOUSANDS, 10000},
        {99999, ALT_TEN_THOUSANDS, 98000},  // four fifths through the roll to 0
        {123456, ALT_TEN_THOUSANDS, 20000},  // wraps in its period
    };
    for (const Case& c : cases) {
        set(74, c.altitude);
        EXPECT_NEAR(evaluated(alt, c.drum).y_value, c.position, 1e-6) << c.altitude << " ft, drum " << c.drum;
    }
}

// The setting is split by decimal place, so 29.92 gives 20, 9, 0.9 and 0.02, and 1013 gives 1000,
// 0, 10 and 3.
TEST_F(AirData, PressureDrumsShowTheSetting) {
    ph::Instance& alt = place("Altimeter");
    set(76, 29.92);
    set(75, 1013);
    // One pass updates the whole gauge; the element() calls below then read the results of that
    // same pass.
    ph::evaluate(host, alt);
    EXPECT_NEAR(element(alt, INHG_TENS).y_value, 20, 1e-6);
    EXPECT_NEAR(element(alt, INHG_UNITS).y_value, 9, 1e-6);
    EXPECT_NEAR(element(alt, INHG_TENTHS).y_value, 0.9, 1e-6);
    EXPECT_NEAR(element(alt, INHG_HUNDREDTHS).y_value, 0.02, 1e-6);
    EXPECT_NEAR(element(alt, MB_THOUSANDS).y_value, 1000, 1e-6);
    EXPECT_NEAR(element(alt, MB_HUNDREDS).y_value, 0, 1e-6);
    EXPECT_NEAR(element(alt, MB_TENS).y_value, 10, 1e-6);
    EXPECT_NEAR(element(alt, MB_UNITS).y_value, 3, 1e-6);
    // Every drum stays inside its period whatever the host delivers.
    for (double v : {-1e300, -0.0, 1e-310, 1e15, -29.92}) {
        set(74, v), set(75, v), set(76, v);
        ph::evaluate(host, alt);
        for (int drum = INHG_HUNDREDTHS; drum <= ALT_TEN_THOUSANDS; ++drum) {
            // The strip's y_min serves as the drum's period here.
            const MovingImage* m = reinterpret_cast<const MovingImage*>(alt.drawing_order[drum]);
            double p = element(alt, drum).y_value;
            // The upper bound is strict because a position equal to the period is the same as 0. A
            // NaN position fails as well, since it compares false with both bounds.
            EXPECT_TRUE(p >= 0 && p < m->y_min) << v << " drum " << drum << " at " << p;
        }
    }
}

// A cover is drawn below its altitude and gone from exactly that altitude on: at 1000 ft the
// thousands cover is off, while at 9999.9 ft the other one still shows.
TEST_F(AirData, CoversHideAtTheirAltitudes) {
    ph::Instance& alt = place("Altimeter");
    struct Case {
        double altitude;
        // Expected image ids, with -1 for a cover that is not drawn.
        int64_t thousands, ten_thousands;
    } cases[] = {{999, 310, 330}, {1000, -1, 330}, {9999.9, -1, 330}, {10000, -1, -1}, {-50, 310, 330}};
    for (const Case& c : cases) {
        set(74, c.altitude);
        ph::evaluate(host, alt);
        EXPECT_EQ(element(alt, COVER_THOUSANDS).image, c.thousands) << c.altitude;
        EXPECT_EQ(element(alt, COVER_TEN_THOUSANDS).image, c.ten_thousands) << c.altitude;
    }
}

// The flag shows below 20 V or on a failure, the scale lights above 20 V, so at exactly 20 V
// neither happens. NaN fails both comparisons and gives the same result, and a failure at 28 V
// raises the flag without darkening the other gauge.
TEST_F(AirData, WarningFlagAndLitScaleFollowThePower) {
    ph::Instance& alt = place("Altimeter");
    ph::Instance& vsi = place("Vertical_Speed");
    struct Case {
        double volts;
        int failure;
        bool flag, vsi_lit;
    } cases[] = {
        {28, 0, false, true},  {20, 0, false, false},  // at exactly 20 V: flag hidden, VSI dark
        {19.99, 0, true, false}, {20.01, 0, false, true}, {28, 1, true, true}, {0, 0, true, false},
        {std::nan(""), 0, false, false},
    };
    for (const Case& c : cases) {
        set(753, c.volts);
        set(275, c.failure);
        ph::evaluate(host, alt);
        ph::evaluate(host, vsi);
        EXPECT_EQ(element(alt, WARNING_FLAG).image, c.flag ? 270 : -1) << c.volts << " V";
        EXPECT_EQ(element(vsi, VSI_SCALE).image, c.vsi_lit ? 1360 : -1) << c.volts << " V";
        EXPECT_EQ(element(vsi, VSI_SELECTED).hidden, !c.vsi_lit) << c.volts << " V";
        EXPECT_EQ(element(vsi, VSI_SPEED).hidden, !c.vsi_lit) << c.volts << " V";
        // The knob is not part of the lighting and stays visible at any voltage.
        EXPECT_FALSE(element(vsi, VSI_KNOB).hidden);
    }
}

TEST_F(AirData, NeedlesFollowTheirTables) {
    ph::Instance& asi = place("Airspeed");
    ph::Instance& alt = place("Altimeter");
    ph::Instance& vsi = place("Vertical_Speed");
    auto asi_angle = [&](double knots) {
        set(61, knots);
        return evaluated(asi, 1).angle;
    };
    // Pegged at the zero mark from -1 to 0 kt and beyond, at the 300 mark from 300 kt on.
    EXPECT_NEAR(asi_angle(-1), asi_angle(0), 1e-9);
    EXPECT_NEAR(asi_angle(-50), asi_angle(0), 1e-9);
    EXPECT_NEAR(asi_angle(350), asi_angle(300), 1e-9);
    EXPECT_NEAR(asi_angle(1000), asi_angle(300), 1e-9);
    // The mark for 100 kt is at (256, 134) and the pivot at (147, 155). The mark lies above the
    // pivot, so atan2 is negative: 90 - 10.9 gives about 79.1 degrees.
    EXPECT_NEAR(asi_angle(100), 90.0 + std::atan2(134 - 155, 256 - 147) * 180 / std::numbers::pi, 1e-9);

    // The pointer turns once per 1000 ft at any altitude.
    for (double ft : {0.0, 250.0, 1250.0, 31250.0, -750.0}) {
        set(74, ft);
        // fmod keeps the sign of its argument, so 1000 is added and the remainder taken again:
        // -750 becomes 250, which at 0.36 degrees per foot is 90 degrees.
        double expected = std::fmod(std::fmod(ft, 1000.0) + 1000.0, 1000.0) * 0.36;
        EXPECT_NEAR(evaluated(alt, ALT_POINTER).angle, expected, 1e-6) << ft;
    }
    // Both vertical speed needles stop at the 6000 ft/min mark.
    set(120, 6000);
    double at_limit = evaluated(vsi, VSI_SELECTED).angle;
    set(120, 6800);
    EXPECT_NEAR(evaluated(vsi, VSI_SELECTED).angle, at_limit, 1e-9);
    set(65, 500 * 256 / (60 * 3.28084));
    // Variable 65 is in 1/256 m/s, so 500 ft/min is set as about 650.2.
    double speed_500 = evaluated(vsi, VSI_SPEED).angle;
    set(120, 500);
    // Both needles read the same scale, so equal speeds in their different units must give equal
    // angles.
    EXPECT_NEAR(evaluated(vsi, VSI_SELECTED).angle, speed_500, 1e-9);
}

// A click sends its event only while the selected value is strictly inside the limit on that side:
// 5999 still steps up, 6000 does not, and NaN sends nothing. The knob turns 15 degrees with each
// event sent and stands still otherwise.
TEST_F(AirData, VerticalSpeedKnobStepsWithinLimits) {
    ph::Instance& vsi = place("Vertical_Speed");
    const double start = evaluated(vsi, VSI_KNOB).value;  // module-wide, counts steps since load
    struct Case {
        double selected;
        int x;  // left half decreases, right half increases
        bool sends;
        uint32_t event;
        double turn;
    } cases[] = {
        {0, 230, true, 0x10167, -15},     {-5900, 230, true, 0x10167, -15}, {-6000, 230, false, 0, 0},
        {-6500, 230, false, 0, 0},        {0, 260, true, 0x10166, 15},      {5999, 260, true, 0x10166, 15},
        {6000, 260, false, 0, 0},         {std::nan(""), 260, false, 0, 0},
    };
    // Carried from case to case, not reset: the turns add up to -30 after the second case and are
    // back at the start after the sixth.
    double expected = start;
    for (const Case& c : cases) {
        set(120, c.selected);
        host.key_events.clear();
        left(vsi, c.x, 260);
        expected += c.turn;
        if (c.sends) {
            // Stops the test here if the count is wrong, since the next checks read the last
            // event.
            ASSERT_EQ(events(), 1u) << c.selected;
            EXPECT_EQ(last_event().event, c.event);
            EXPECT_EQ(last_event().value, 0u);
            EXPECT_EQ(last_event().gauge, "Vertical_Speed");
        } else {
            EXPECT_EQ(events(), 0u) << c.selected;
        }
        set(120, 0);
        EXPECT_EQ(evaluated(vsi, VSI_KNOB).value, expected) << c.selected;
    }
}

TEST_F(AirData, PressureKnobSendsTheHostsKeyEvents) {
    ph::Instance& alt = place("Altimeter");
    set(75, 1013);
    left(alt, 260, 280);
    ASSERT_EQ(events(), 1u);
    EXPECT_EQ(last_event().event, 0x1015Cu);
    EXPECT_EQ(last_event().value, 0u);
    EXPECT_EQ(ph::get_var(host, 75), 1012);
    left(alt, 300, 280);
    left(alt, 300, 280);
    EXPECT_EQ(last_event().event, 0x1015Bu);
    EXPECT_EQ(ph::get_var(host, 75), 1014);
    // The inch setting follows the millibar one: 1014 / 33.8639 is about 29.94.
    EXPECT_NEAR(ph::get_var(host, 76), 1014 / 33.8639, 1e-9);
    right(alt, 300, 280);  // left clicks only
    // One click down and two up make three; the right click adds none.
    EXPECT_EQ(events(), 3u);
    // The knob picture turns half a revolution per 57 mb.
    set(75, 1013);
    double at_1013 = evaluated(alt, PRESSURE_KNOB).angle;
    set(75, 1013 + 57);
    // Adding 360 before fmod keeps the difference positive when the angle has passed through zero,
    // so -180 also reads as 180.
    EXPECT_NEAR(std::fmod(evaluated(alt, PRESSURE_KNOB).angle - at_1013 + 360, 360), 180, 1e-9);
}

TEST_F(AirData, TooltipsAreTheHostsOwn) {
    ph::Instance& asi = place("Airspeed");
    ph::Instance& alt = place("Altimeter");
    set(61, 142.6);
    set(74, 4500);
    set(75, 1013);
    // The speed is rounded, not cut off: 142.6 reads 143.
    EXPECT_EQ(ph::tooltip_at(host, asi, 150, 150), "Indicated airspeed 143 knots");
    EXPECT_EQ(ph::tooltip_at(host, alt, 100, 100), "Altitude 4500 feet");
    EXPECT_EQ(ph::tooltip_at(host, alt, 90, 200), "Altimeter setting 1013 mb");
    EXPECT_EQ(ph::tooltip_at(host, alt, 270, 280), "");  // the knob group has a help id only
}

}  // namespace
