// Radio_Altimeter driven through the panel host.
#include <cmath>

#include "tests/panel_fixture.h"

namespace {

// These are not bitmap ids like those in the other tests: the numbers count on from 1, so the
// order of the names matters. The unused overlay has to stay in the list to keep the knob and the
// lamp at their numbers.
enum { RA_OFF_FLAG = 1, RA_HEIGHT, RA_DH_POINTER, RA_OVERLAY, RA_KNOB, RA_DH_LAMP };

constexpr int DECREASE_X = 240, INCREASE_X = 265, KNOB_Y = 250;

struct RadioAltimeter : Panel {
    ph::Instance* ra = nullptr;
    void SetUp() override {
        Panel::SetUp();
        ra = &place("Radio_Altimeter");
        // The instrument's power is module-wide: start with it on.
        if (!powered()) right(*ra, INCREASE_X, KNOB_Y);
    }
    // The height reads -1000 while the instrument is off, and this is taken as the sign. The call
    // evaluates the gauge, and a real height of -1000 feet would also look like no power.
    bool powered() { return evaluated(*ra, RA_HEIGHT).value != -1000; }
};

TEST_F(RadioAltimeter, DecisionHeightStepsGrowWithTheHeight) {
    ASSERT_TRUE(powered());
    // The step asked for is 1 at 50 feet, 2 at 100 and 149, and 10 from 150 to 299. From 300 on it
    // is 0, which leaves the step to the model. Nothing is sent for an increase at 1500 or above,
    // or for a decrease at 0 or below.
    struct Case {
        double dh;
        int x;
        bool sends;
        uint32_t value;
    } cases[] = {
        {50, INCREASE_X, true, 1},    {50, DECREASE_X, true, 1},     {100, INCREASE_X, true, 2},
        {149, DECREASE_X, true, 2},   {150, INCREASE_X, true, 10},   {299, DECREASE_X, true, 10},
        {300, INCREASE_X, true, 0},   {1499, INCREASE_X, true, 0},   {1500, INCREASE_X, false, 0},
        {2000, INCREASE_X, false, 0}, {1500, DECREASE_X, true, 0},   {0, INCREASE_X, true, 0},
        {0, DECREASE_X, false, 0},    {-5, DECREASE_X, false, 0},    {0.5, DECREASE_X, true, 1},
    };
    // The knob's angle adds up over clicks and may already have been turned, so the test starts
    // from what it reads and follows it by 10 for each event sent.
    double angle = evaluated(*ra, RA_KNOB).value;
    for (const Case& c : cases) {
        set(615, c.dh);
        host.key_events.clear();
        left(*ra, c.x, KNOB_Y);
        const bool increase = c.x == INCREASE_X;
        if (c.sends) {
            ASSERT_EQ(events(), 1u) << c.dh;
            EXPECT_EQ(last_event().event, increase ? 0x10311u : 0x10312u) << c.dh;
            EXPECT_EQ(last_event().value, c.value) << c.dh << (increase ? " up" : " down");
            angle += increase ? 10 : -10;
        } else {
            EXPECT_EQ(events(), 0u) << c.dh;
        }
        EXPECT_EQ(evaluated(*ra, RA_KNOB).value, angle) << c.dh;  // still when nothing is sent
    }
    // The model applies the step asked for, or its own for 0.
    set(615, 50);
    left(*ra, INCREASE_X, KNOB_Y);
    EXPECT_EQ(ph::get_var(host, 615), 51);
    set(615, 400);
    left(*ra, DECREASE_X, KNOB_Y);
    // At 400 the event carries 0, and the model's own step of 10 is applied.
    EXPECT_EQ(ph::get_var(host, 615), 390);
}

TEST_F(RadioAltimeter, RightClicksSwitchThePowerAndLeaveTheDecisionHeight) {
    set(614, 152.5);
    set(615, 61);
    set(279, 0);
    // Variables 614 and 615 are divided by 0.305 to give feet: 152.5 becomes 500 and 61 becomes
    // 200.
    EXPECT_NEAR(evaluated(*ra, RA_HEIGHT).value, 500, 1e-9);
    EXPECT_EQ(element(*ra, RA_OFF_FLAG).image, -1);
    // The parked angle is measured with the power still on, by feeding a height that reads -1000
    // feet, so the test needs no fixed angle.
    const double parked = [&] {
        set(614, -305);  // -1000 ft: where the needle parks
        return evaluated(*ra, RA_HEIGHT).angle;
    }();
    set(614, 152.5);
    // A right click on either half toggles the power: this one switches it off on the decrease
    // side, and the later one switches it on from the increase side.
    right(*ra, DECREASE_X, KNOB_Y);
    ph::evaluate(host, *ra);
    EXPECT_EQ(element(*ra, RA_HEIGHT).value, -1000);
    EXPECT_NEAR(element(*ra, RA_HEIGHT).angle, parked, 1e-9);
    EXPECT_EQ(element(*ra, RA_OFF_FLAG).image, 2420);
    EXPECT_TRUE(element(*ra, RA_DH_LAMP).hidden);
    EXPECT_NEAR(element(*ra, RA_DH_POINTER).value, 200, 1e-9);  // the pointer keeps working
    right(*ra, INCREASE_X, KNOB_Y);
    EXPECT_NEAR(evaluated(*ra, RA_HEIGHT).value, 500, 1e-9);
    EXPECT_EQ(element(*ra, RA_OFF_FLAG).image, -1);
    EXPECT_EQ(events(), 0u);
    EXPECT_EQ(ph::get_var(host, 615), 61);
    // An electrical failure shows the flag although the instrument is on.
    set(279, 1);
    EXPECT_EQ(evaluated(*ra, RA_OFF_FLAG).image, 2420);
}

TEST_F(RadioAltimeter, NeedleHoldsAtTwoThousandFeetThenRunsIntoTheMask) {
    set(614, 2000 * 0.305);
    const double at_2000 = evaluated(*ra, RA_HEIGHT).angle;
    set(614, 9000 * 0.305);
    EXPECT_NEAR(evaluated(*ra, RA_HEIGHT).angle, at_2000, 1e-9);
    set(614, 20000 * 0.305);
    EXPECT_GT(std::fabs(evaluated(*ra, RA_HEIGHT).angle - at_2000), 1);
}

TEST_F(RadioAltimeter, DecisionHeightLampLatches) {
    set(60, 0);
    set(65, -500);
    // The steps depend on their order, because the lamp remembers its state. A reading of 0.5
    // keeps it lit after a 1 and keeps it dark after a 0. A vertical speed of 10 darkens it, while
    // 0 does not.
    struct Step {
        double inhibit, vertical_speed, reached;
        bool lit;
    } steps[] = {
        {0, -500, 0, false},  {0, -500, 1, true},  {0, -500, 0.5, true},  // anything but 0 or 1 keeps it
        {0, -500, 0, false},  {0, -500, 0.5, false},
        {0, -500, 1, true},   {0, 10, 1, false},   {0, 0, 1, true},       // dark while climbing
        {1, -500, 1, false},  {0, -500, 1, true},                          // dark while 60 is exactly 1
    };
    for (const Step& s : steps) {
        set(60, s.inhibit), set(65, s.vertical_speed), set(616, s.reached);
        EXPECT_EQ(evaluated(*ra, RA_DH_LAMP).hidden, !s.lit)
            << s.inhibit << " " << s.vertical_speed << " " << s.reached;
    }
    // The last step left every input in the state that lights the lamp, so only the power can
    // darken it here.
    right(*ra, INCREASE_X, KNOB_Y);  // off: dark
    EXPECT_TRUE(evaluated(*ra, RA_DH_LAMP).hidden);
    right(*ra, INCREASE_X, KNOB_Y);
    EXPECT_FALSE(evaluated(*ra, RA_DH_LAMP).hidden);
}

TEST_F(RadioAltimeter, TooltipsAreTheHostsOwn) {
    set(614, 152.5);
    set(615, 61);
    EXPECT_EQ(ph::tooltip_at(host, *ra, 100, 100), "Radio altitude 500 feet");
    EXPECT_EQ(ph::tooltip_at(host, *ra, 250, 250), "Decision height 200 feet");
}

}  // namespace
