// ADI, Standby_Attitude and Turn_Coordinator driven through the panel host.
#include <cmath>

#include "tests/panel_fixture.h"

namespace {

// Drawing order of the ADI's elements.
enum {
    // Positions in drawing_order, so the names must keep the gauge's order. They start at 1
    // because another element is drawn first, at position 0.
    ADI_BALL = 1, ADI_MASK, ADI_BANK_POINTER, ADI_SYMBOL, ADI_PITCH_BAR, ADI_BANK_BAR, ADI_FD_FLAG,
    ADI_NAV_FLAG, ADI_OVERLAY, ADI_INCLINOMETER, ADI_GLASS,
};
enum { STBY_BANK_POINTER = 1, STBY_BALL, STBY_FLAG, STBY_SYMBOL, STBY_OVERLAY };
enum { TC_BALL = 1, TC_LAMP, TC_NEEDLE, TC_OVERLAY };

using Attitude = Panel;

TEST_F(Attitude, FlightDirectorBarsClampAndCentre) {
    ph::Instance& adi = place("ADI");
    // With the director on, the pitch bar shows command minus attitude and the bank bar the same
    // difference negated: 8 - 5 = 3 and -(4 - 10) = 6. The limits are 10 and 15, where the offsets
    // reach 30. With it off both bars go to 0 and the flag appears.
    struct Case {
        double fd_on, pitch, pitch_command, bank, bank_command;
        double pitch_bar, bank_bar;
    } cases[] = {
        {1, 2, 20, 0, 25, 10, -15},      // 18 held at 30 / 3; 25 held at 30 / 2, negated
        {1, 2, -20, 0, -25, -10, 15},
        {1, 5, 8, 10, 4, 3, 6},          // inside the travel: command minus attitude
        {1, -30, -20, -20, -5, 10, -15},
        {0.999999, 2, 20, 0, 25, 0, 0},  // anything but exactly 1 is off: centred
        {1.000001, 2, 20, 0, 25, 0, 0},
        {0, 2, 20, 0, 25, 0, 0},
    };
    for (const Case& c : cases) {
        set(792, c.fd_on), set(78, c.pitch), set(793, c.pitch_command), set(80, c.bank), set(794, c.bank_command);
        ph::evaluate(host, adi);
        EXPECT_DOUBLE_EQ(element(adi, ADI_PITCH_BAR).y_value, c.pitch_bar) << c.fd_on << " " << c.pitch_command;
        EXPECT_DOUBLE_EQ(element(adi, ADI_BANK_BAR).value, c.bank_bar) << c.fd_on << " " << c.bank_command;
        // The travel is checked on the offset as well, in both directions, whatever scale led to
        // it.
        EXPECT_LE(std::fabs(element(adi, ADI_PITCH_BAR).y_offset), 30.0);
        EXPECT_LE(std::fabs(element(adi, ADI_BANK_BAR).x_offset), 30.0);
        EXPECT_EQ(element(adi, ADI_FD_FLAG).image, c.fd_on == 1.0 ? -1 : 2050);
    }
}

TEST_F(Attitude, BallsStopAtThePitchClampWhileTheBankTurnsOn) {
    ph::Instance& adi = place("ADI");
    ph::Instance& stby = place("Standby_Attitude");
    // The ADI stops at 35 degrees of pitch and the standby at 25, at 2.5 and 1.9 of offset per
    // degree, so their balls move at most 87.5 and 47.5.
    struct Case {
        double pitch, adi_shown, standby_shown;
    } cases[] = {{0, 0, 0}, {20, 20, 20}, {25, 25, 25}, {30, 30, 25}, {35, 35, 25}, {40, 35, 25}, {-90, -35, -25}};
    for (const Case& c : cases) {
        set(78, c.pitch);
        set(80, 60);
        ph::evaluate(host, adi);
        ph::evaluate(host, stby);
        EXPECT_EQ(element(adi, ADI_BALL).y_value, c.adi_shown) << c.pitch;
        EXPECT_DOUBLE_EQ(element(adi, ADI_BALL).y_offset, c.adi_shown * 2.5);
        EXPECT_EQ(element(stby, STBY_BALL).y_value, c.standby_shown) << c.pitch;
        EXPECT_DOUBLE_EQ(element(stby, STBY_BALL).y_offset, c.standby_shown * 1.9);
        // The rotation is minus the bank and must stay at -60 even where the pitch is clamped.
        EXPECT_EQ(element(adi, ADI_BALL).rotation, -60);
        EXPECT_EQ(element(stby, STBY_BALL).rotation, -60);
    }
    // Positive bank moves the bank pointer toward the left point of its table.
    set(80, 0);
    // The bank pointer is measured against its own level position, so the test does not depend on
    // where the dial puts zero.
    const double level = evaluated(adi, ADI_BANK_POINTER).angle;
    set(80, 90);
    // Adding 360 before fmod keeps a turn through 12 o'clock positive: from 300 to 30 gives -270 +
    // 360 = 90.
    EXPECT_NEAR(std::fmod(evaluated(adi, ADI_BANK_POINTER).angle - level + 360, 360), 90, 1e-9);
    EXPECT_NEAR(evaluated(stby, STBY_BANK_POINTER).angle, 270, 1e-9);  // pointing at (99, 151), left
    // The standby symbol reads the adjustment but does not move; the ADI's does.
    set(612, 10);
    // The symbol moves 0.28 per unit of adjustment, and a negative offset is upward.
    EXPECT_DOUBLE_EQ(evaluated(adi, ADI_SYMBOL).y_offset, -2.8);
    EXPECT_EQ(evaluated(stby, STBY_SYMBOL).y_offset, 0);
}

TEST_F(Attitude, StripedFlagFollowsTheNavigationSource) {
    ph::Instance& adi = place("ADI");
    // The flag shows when 792 is not above 0.5, on an electrical failure, or, with the NAV source
    // (848 at 0), on a receiver failure or a level in 755 below 10. 9.9 shows it, 10 does not.
    // With GPS neither the receiver nor the level counts.
    struct Case {
        double fd_on;
        int electrical, receiver;
        double source, level;
        bool shown;
    } cases[] = {
        {1, 0, 0, 0, 100, false},
        {0, 0, 0, 0, 100, true},   // director off
        {1, 1, 0, 0, 100, true},   // electrical failure, either source
        {1, 1, 0, 1, 100, true},
        {1, 0, 1, 0, 100, true},   // receiver failure with the NAV source
        {1, 0, 1, 1, 100, false},  // not tested with GPS
        {1, 0, 0, 0, 9.9, true},   // weak level with NAV
        {1, 0, 0, 0, 10, false},
        {1, 0, 0, 1, 0, false},    // GPS with 755 at 0
        {0.6, 0, 0, 0, 100, false},  // the striped flag compares with 0.5
    };
    for (const Case& c : cases) {
        set(792, c.fd_on), set(279, c.electrical), set(285, c.receiver), set(848, c.source), set(755, c.level);
        EXPECT_EQ(evaluated(adi, ADI_NAV_FLAG).image, c.shown ? 2070 : -1)
            << c.fd_on << " " << c.electrical << " " << c.receiver << " " << c.source << " " << c.level;
    }
}

TEST_F(Attitude, StandbyGyroFlagShowsOnAttitudeOrElectricalFailure) {
    ph::Instance& stby = place("Standby_Attitude");
    struct Case {
        int electrical, attitude;
        int64_t image;
    } cases[] = {{0, 0, -1}, {1, 0, 4420}, {0, 1, 4420}, {0, -1, 4420}, {1, 1, 4420}};
    // Either failure is enough, and anything but zero is a failure, so -1 counts too.
    for (const Case& c : cases) {
        set(279, c.electrical), set(276, c.attitude);
        EXPECT_EQ(evaluated(stby, STBY_FLAG).image, c.image) << c.electrical << " " << c.attitude;
    }
    // The overlay's child list is empty: nothing is drawn below it.
    EXPECT_EQ(stby.drawing_order.size(), static_cast<size_t>(STBY_OVERLAY + 1));
    EXPECT_EQ(stby.drawing_order[STBY_OVERLAY]->children[0], nullptr);
}

TEST_F(Attitude, InclinometerBallsRiseInTheirTubes) {
    ph::Instance& tc = place("Turn_Coordinator");
    ph::Instance& adi = place("ADI");
    set(69, 64);
    ph::evaluate(host, tc);
    ph::evaluate(host, adi);
    // 64 moves the ball 25.5 sideways and lifts it by 0.75. The ADI's tube has other scales: 64 *
    // 0.2265625 = 14.5 sideways and 1 up. The height depends on the size of the deflection, not on
    // its side.
    EXPECT_DOUBLE_EQ(element(tc, TC_BALL).x_offset, 25.5);
    EXPECT_DOUBLE_EQ(element(tc, TC_BALL).y_offset, -0.75);
    EXPECT_DOUBLE_EQ(element(adi, ADI_INCLINOMETER).x_offset, 64 * 0.2265625);
    EXPECT_DOUBLE_EQ(element(adi, ADI_INCLINOMETER).y_offset, -1.0);
    set(69, -64);  // the same height on the other side
    EXPECT_DOUBLE_EQ(evaluated(tc, TC_BALL).y_offset, -0.75);
    EXPECT_DOUBLE_EQ(element(tc, TC_BALL).x_offset, -25.5);
}

TEST_F(Attitude, TurnNeedlePegsAndTheRedLampWantsExactlyOne) {
    ph::Instance& tc = place("Turn_Coordinator");
    set(70, 512);
    // The needle's value is the variable divided by 256, so 512 gives 2 and the stops at 1152 lie
    // at 4.5 on either side.
    EXPECT_DOUBLE_EQ(evaluated(tc, TC_NEEDLE).value, 2);
    set(70, 1152);
    const double pegged = evaluated(tc, TC_NEEDLE).angle;
    set(70, 3000);
    EXPECT_NEAR(evaluated(tc, TC_NEEDLE).angle, pegged, 1e-9);
    set(70, -1152);
    const double pegged_left = evaluated(tc, TC_NEEDLE).angle;
    set(70, -5000);
    EXPECT_NEAR(evaluated(tc, TC_NEEDLE).angle, pegged_left, 1e-9);
    // The first pair fixes the type of the whole list, and the later braces are converted to it.
    // int64_t matches the type of the image number.
    for (auto [lamp, image] : {std::pair{1.0, int64_t{1210}}, {2.0, -1}, {0.0, -1}, {-1.0, -1}}) {
        set(287, lamp);
        EXPECT_EQ(evaluated(tc, TC_LAMP).image, image) << lamp;
    }
}

TEST_F(Attitude, StandbyKnobSendsTheHostsKeyEvent) {
    ph::Instance& stby = place("Standby_Attitude");
    ph::Instance& adi = place("ADI");
    set(612, 7);
    left(stby, 280, 290);
    // Stops the test here if no event came, since last_event() would have nothing to return.
    ASSERT_EQ(events(), 1u);
    EXPECT_EQ(last_event().event, 0x10345u);
    EXPECT_EQ(last_event().value, 0u);
    EXPECT_EQ(last_event().gauge, "");  // a key-event area: the host sends it
    // With 612 at 7 the symbol would sit at -1.96. An offset of 0 shows that the host has acted on
    // the event and put the adjustment back.
    EXPECT_EQ(evaluated(adi, ADI_SYMBOL).y_offset, 0);
    left(stby, 100, 100);  // only the knob clicks
    right(stby, 280, 290);
    // Still one event: neither a left click beside the knob nor a right click on it sends
    // anything.
    EXPECT_EQ(events(), 1u);
    // rfind with position 0 can match at the very start alone, so this asks whether the tooltip
    // begins with "Attitude", whatever follows.
    EXPECT_EQ(ph::tooltip_at(host, stby, 150, 150).rfind("Attitude", 0), 0u);
    EXPECT_EQ(ph::tooltip_at(host, adi, 150, 270), "");  // the inclinometer group has a help id only
}

}  // namespace
