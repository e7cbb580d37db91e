// Bendix_HSI, King_RMI, Directionnal_Gyro and Whiskey_Compass driven through
// the panel host.
#include <cmath>

#include "gauges/systems/systems_state.h"
#include "tests/panel_fixture.h"

namespace {

// The elements by their bitmap ids.
enum : uint32_t {
    // Each id is also the number of the element's first image, so a flag that is shown reports its
    // own id as its image, and one that is not shown reports -1.
    HSI_CARD = 3010, HSI_TO_FROM = 3020, HSI_BUG = 3030, HSI_COURSE = 3040, HSI_DEVIATION = 3050,
    HSI_GS_POINTER = 3060, HSI_GS_FLAG = 3070, HSI_NAV_FLAG = 3080, HSI_HDG_FLAG = 3090, HSI_HEADING_KNOB = 3100,
    HSI_COURSE_KNOB = 3110, HSI_OVERLAY = 3120,
};
enum : uint32_t {
    // The two source knobs have a second picture one above their id: 3171 and 3181 stand for the
    // ADF, 3170 for VOR1 and 3180 for VOR2.
    RMI_CARD = 3160, RMI_LEFT_KNOB = 3170, RMI_RIGHT_KNOB = 3180, RMI_DOUBLE = 3190, RMI_SINGLE = 3200,
    RMI_OVERLAY = 3210, RMI_HDG_FLAG = 3220,
};
enum : uint32_t { GYRO_CARD = 3330, GYRO_HDG_FLAG = 3340 };
enum : uint32_t { COMPASS_STRIP = 380 };

// The radios' power flags are switched by the radio gauges' knobs; these
// tests set them directly, and the module's test hook puts them back.
struct RadioPower : Panel {
    void TearDown() override {
        korvan_test_reset();
        Panel::TearDown();
    }
};
using Heading = RadioPower;

// Points on the two halves of each HSI knob.
constexpr int HEADING_LEFT = 260, HEADING_RIGHT = 290, HEADING_Y = 240;
constexpr int COURSE_LEFT = 35, COURSE_RIGHT = 65, COURSE_Y = 240;

// A left click steps by 1 and a right click by 10, the knob's left half downwards and its right
// half upwards. The click sends the finished bearing and not the step, so the wrap at 360 has to
// be done before the event goes out.
TEST_F(Heading, KnobsStepInWholeDegreesAndWrap) {
    ph::Instance& hsi = place("Bendix_HSI");
    // 355 plus 10 gives 365 and is sent as 5, and 5 less 10 is sent as 355. Fractions are dropped
    // before the step, so 100.9 goes to 99 or 101. Inputs outside the circle act like its nearest
    // end: -3 steps down to 359 as 0 would, and 360 steps up to 0 as 359 would. A reading that is
    // not a number counts as 0 and steps up to 1.
    struct Case {
        double bug;
        int x;
        bool right_click;
        uint32_t sent;
    } cases[] = {
        {0, HEADING_LEFT, false, 359},   {5, HEADING_LEFT, true, 355},   {355, HEADING_RIGHT, true, 5},
        {359, HEADING_RIGHT, false, 0},  {360, HEADING_RIGHT, false, 0}, {-3, HEADING_LEFT, false, 359},
        {100.9, HEADING_LEFT, false, 99}, {100.9, HEADING_RIGHT, false, 101}, {10, HEADING_LEFT, true, 0},
        {9, HEADING_LEFT, true, 359},    {349, HEADING_RIGHT, true, 359}, {350, HEADING_RIGHT, true, 0},
        {1, HEADING_LEFT, false, 0},     {358, HEADING_RIGHT, false, 359},
        {std::nan(""), HEADING_RIGHT, false, 1},
    };
    for (const Case& c : cases) {
        set(855, c.bug);
        // The list is emptied for each case so that the count of one below belongs to this click
        // alone. The check is an ASSERT because the lines after it read the last event.
        host.key_events.clear();
        ph::click(host, hsi, c.x, HEADING_Y, c.right_click ? ph::Button::right : ph::Button::left);
        ASSERT_EQ(events(), 1u) << c.bug;
        EXPECT_EQ(last_event().event, 0x101FAu);
        EXPECT_EQ(last_event().value, c.sent) << c.bug << (c.right_click ? " right" : " left");
        EXPECT_EQ(last_event().gauge, "Bendix_HSI");
    }
    // Every input from 0 to 359 stays within 0 to 359.
    for (int h = 0; h < 360; ++h) {
        for (int x : {HEADING_LEFT, HEADING_RIGHT}) {
            for (ph::Button b : {ph::Button::left, ph::Button::right}) {
                set(855, h);
                ph::click(host, hsi, x, HEADING_Y, b);
                // The value is unsigned, so a step that went below zero without wrapping would
                // show up as a huge number and fail this one comparison as well.
                EXPECT_LT(last_event().value, 360u) << h;
            }
        }
    }
    // The model sets the bug, which the card-relative needle then shows.
    set(855, 90);
    set(84, 30);
    left(hsi, HEADING_RIGHT, HEADING_Y);
    EXPECT_EQ(ph::get_var(host, 855), 91);
    // The needle's value is the bug less the heading, 91 - 30 = 61. This call evaluates the gauge
    // first, and the two lines below read the results of that same evaluation.
    EXPECT_DOUBLE_EQ(evaluated_by_id(hsi, HSI_BUG).value, 61);
    EXPECT_DOUBLE_EQ(element_by_id(hsi, HSI_CARD).rotation, 30);
    EXPECT_DOUBLE_EQ(element_by_id(hsi, HSI_HEADING_KNOB).value, 91);
}

// Both variables are set again before the second click, because the first click's event made the
// model bring them to one common value. Without that the two halves could not be told apart.
TEST_F(Heading, CourseKnobHalvesReadDifferentVariables) {
    ph::Instance& hsi = place("Bendix_HSI");
    set(854, 100);
    set(45, 200);
    left(hsi, COURSE_LEFT, COURSE_Y);
    EXPECT_EQ(last_event().event, 0x100B4u);
    EXPECT_EQ(last_event().value, 99u);  // from the HSI course
    set(854, 100);
    set(45, 200);
    left(hsi, COURSE_RIGHT, COURSE_Y);
    EXPECT_EQ(last_event().value, 201u);  // from the course knob's variable
    // With the two equal (the model keeps them so) both halves step the one course.
    right(hsi, COURSE_LEFT, COURSE_Y);
    // The previous click left both variables at 201, and a right click on the left half takes off
    // 10.
    EXPECT_EQ(last_event().value, 191u);
    EXPECT_EQ(ph::get_var(host, 45), 191);
    EXPECT_EQ(ph::get_var(host, 854), 191);
    // Dragging is not accepted by the knobs.
    const size_t before = events();
    ph::click(host, hsi, COURSE_LEFT, COURSE_Y, ph::Button::drag);
    EXPECT_EQ(events(), before);
}

TEST_F(Heading, ToFromArrowAndCardRelativePointers) {
    ph::Instance& hsi = place("Bendix_HSI");
    set(854, 90);
    set(84, 30);
    set(849, 0.5);
    // The base value is course less heading, 90 - 30 = 60. A negative to_from turns the arrow by
    // half a circle to 240, and a positive one such as 0.5 leaves it at 60. Zero or a dead NAV1
    // hides the arrow, but its value is still worked out, which the hidden cases check too.
    struct Case {
        double to_from;
        int nav1;
        bool hidden;
        double value;
    } cases[] = {{-1, 1, false, 240}, {0, 1, true, 60}, {1, 1, false, 60}, {0.5, 1, false, 60}, {1, 0, true, 60},
                 {-1, 0, true, 240}};
    for (const Case& c : cases) {
        set(853, c.to_from);
        radio_power.nav1_power = c.nav1;
        ph::evaluate(host, hsi);
        EXPECT_EQ(element_by_id(hsi, HSI_TO_FROM).hidden, c.hidden) << c.to_from << " nav1 " << c.nav1;
        EXPECT_DOUBLE_EQ(element_by_id(hsi, HSI_TO_FROM).value, c.value) << c.to_from;
        EXPECT_NEAR(element_by_id(hsi, HSI_TO_FROM).angle, c.value, 1e-9);
        // The course pointer and deviation bar stay, whatever NAV1's power.
        EXPECT_FALSE(element_by_id(hsi, HSI_COURSE).hidden);
        EXPECT_DOUBLE_EQ(element_by_id(hsi, HSI_COURSE).value, 60);
        // The bar turns by the negative of the pointer's value, and its sideways shift for 0.5 in
        // variable 849 is half of -49 pixels. Both stay the same in every case, since only to_from
        // and NAV1's power change.
        EXPECT_DOUBLE_EQ(element_by_id(hsi, HSI_DEVIATION).rotation, -60);
        EXPECT_DOUBLE_EQ(element_by_id(hsi, HSI_DEVIATION).x_offset, -24.5);
        EXPECT_FALSE(element_by_id(hsi, HSI_DEVIATION).hidden);
    }
}

TEST_F(Heading, NavAndGlideslopeFlagsPerSource) {
    ph::Instance& hsi = place("Bendix_HSI");
    // With source 0, level 9 brings up both flags and 15 only the glideslope's, so the NAV limit
    // lies between those two levels and the glideslope's lies above 15. With source 1 the NAV flag
    // still answers to the electrical failure.
    struct Case {
        double valid, source, level;
        int electrical, receiver, glideslope;
        bool nav_shown, gs_shown;
    } cases[] = {
        {1, 0, 100, 0, 0, 1, false, false},
        {0, 0, 100, 0, 0, 1, true, false},   // navigation invalid
        {1, 0, 15, 0, 0, 1, false, true},    // 15: enough for NAV, not for the glideslope
        {1, 0, 9, 0, 0, 1, true, true},
        {1, 0, 100, 0, 0, 0, false, true},   // no glideslope received
        {1, 0, 100, 0, 1, 1, true, true},    // receiver failure
        {1, 0, 100, 1, 0, 1, true, true},    // electrical failure
        {1, 1, 100, 0, 0, 1, false, true},   // GPS: the GS OFF flag always shows
        {1, 1, 0, 0, 1, 1, false, true},     // GPS: the NAV flag ignores 285 and 755
        {1, 1, 100, 1, 0, 1, true, true},
        {0.5, 0, 100, 0, 0, 1, true, false},  // a value below 1 still shows the one-image flag
        {1, 0, 100, 0, 0, -1, false, false},  // any non-zero glideslope word hides GS OFF
    };
    // Every case writes all six variables, so none depends on what the case before it left behind,
    // and a case can be added or moved freely.
    for (const Case& c : cases) {
        set(851, c.valid), set(848, c.source), set(755, c.level), set(279, c.electrical), set(285, c.receiver),
            set(852, c.glideslope);
        ph::evaluate(host, hsi);
        EXPECT_EQ(element_by_id(hsi, HSI_NAV_FLAG).image, c.nav_shown ? 3080 : -1)
            << c.valid << " src " << c.source << " lvl " << c.level << " el " << c.electrical << " rx " << c.receiver;
        EXPECT_EQ(element_by_id(hsi, HSI_GS_FLAG).image, c.gs_shown ? 3070 : -1)
            << c.valid << " src " << c.source << " lvl " << c.level << " el " << c.electrical << " rx " << c.receiver
            << " gs " << c.glideslope;
    }
}

// The first check expects the pointer to show without setting NAV1's power, so the test relies on
// the flag being on at the start. The reset in TearDown keeps that true after a test that switched
// it off.
TEST_F(Heading, GlideslopePointerHidesWithoutSignalOrPower) {
    ph::Instance& hsi = place("Bendix_HSI");
    set(850, 0.4);
    set(852, 1);
    EXPECT_FALSE(evaluated_by_id(hsi, HSI_GS_POINTER).hidden);
    // 0.4 in variable 850 gives 18 pixels, which is 45 for a full unit.
    EXPECT_DOUBLE_EQ(element_by_id(hsi, HSI_GS_POINTER).y_offset, 18);
    set(852, 0);
    EXPECT_TRUE(evaluated_by_id(hsi, HSI_GS_POINTER).hidden);
    EXPECT_DOUBLE_EQ(element_by_id(hsi, HSI_GS_POINTER).y_offset, 18);  // the value goes on
    set(852, 1);
    // The flag is a plain field shared with the gauges and sends no notice of a change, so its
    // effect is seen only after a new evaluation.
    radio_power.nav1_power = 0;
    EXPECT_TRUE(evaluated_by_id(hsi, HSI_GS_POINTER).hidden);
    radio_power.nav1_power = 1;
    EXPECT_FALSE(evaluated_by_id(hsi, HSI_GS_POINTER).hidden);
}

TEST_F(Heading, HeadingFlagsOnAllThreeGauges) {
    ph::Instance& hsi = place("Bendix_HSI");
    ph::Instance& rmi = place("King_RMI");
    ph::Instance& gyro = place("Directionnal_Gyro");
    // All three gauges read the same two failure variables, so one pair of settings drives them
    // together. The case with -7 shows that any non-zero word raises the flag, not just 1.
    struct Case {
        int heading_fail, electrical;
        bool shown;
    } cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}, {-7, 0, true}};
    for (const Case& c : cases) {
        set(282, c.heading_fail), set(279, c.electrical);
        EXPECT_EQ(evaluated_by_id(hsi, HSI_HDG_FLAG).image, c.shown ? 3090 : -1);
        EXPECT_EQ(evaluated_by_id(rmi, RMI_HDG_FLAG).image, c.shown ? 3220 : -1);
        EXPECT_EQ(evaluated_by_id(gyro, GYRO_HDG_FLAG).image, c.shown ? 3340 : -1);
    }
}

// An evaluation draws each needle from the variable chosen by the evaluation before it, and then
// chooses the variable for the next one. A change of source therefore needs two evaluations to
// reach the needle, while the knob's picture needs one.
TEST_F(Heading, RmiNeedlesSwitchSourceOneEvaluationLate) {
    ph::Instance& rmi = place("King_RMI");
    set(39, 100);   // ADF
    set(550, 200);  // VOR1
    set(59, 300);   // VOR2
    ph::evaluate(host, rmi);
    ph::evaluate(host, rmi);  // the ids chosen by the first evaluation are in force
    // The starting positions are read from the pictures and not assumed, and the expectations
    // below are written for either start.
    const bool single_adf = element_by_id(rmi, RMI_LEFT_KNOB).image == 3171;
    const bool double_adf = element_by_id(rmi, RMI_RIGHT_KNOB).image == 3181;
    EXPECT_DOUBLE_EQ(element_by_id(rmi, RMI_SINGLE).value, single_adf ? 100 : 200);
    EXPECT_DOUBLE_EQ(element_by_id(rmi, RMI_DOUBLE).value, double_adf ? 100 : 300);

    left(rmi, 40, 270);  // the single needle's knob
    // Turning a source knob changes only the gauge's own state, so no key event goes to the
    // simulator.
    EXPECT_EQ(events(), 0u);
    ph::evaluate(host, rmi);
    EXPECT_EQ(element_by_id(rmi, RMI_LEFT_KNOB).image, single_adf ? 3170 : 3171);  // the picture changes at once
    EXPECT_DOUBLE_EQ(element_by_id(rmi, RMI_SINGLE).value, single_adf ? 100 : 200);  // the needle one evaluation later
    ph::evaluate(host, rmi);
    EXPECT_DOUBLE_EQ(element_by_id(rmi, RMI_SINGLE).value, single_adf ? 200 : 100);
    EXPECT_DOUBLE_EQ(element_by_id(rmi, RMI_DOUBLE).value, double_adf ? 100 : 300);  // the other needle stays

    left(rmi, 260, 270);  // the double needle's knob
    ph::evaluate(host, rmi);
    EXPECT_EQ(element_by_id(rmi, RMI_RIGHT_KNOB).image, double_adf ? 3180 : 3181);
    ph::evaluate(host, rmi);
    EXPECT_DOUBLE_EQ(element_by_id(rmi, RMI_DOUBLE).value, double_adf ? 300 : 100);

    // Bearings past 180 continue round the dial.
    set(39, 270);
    ph::evaluate(host, rmi);
    ph::evaluate(host, rmi);
    int on_adf = 0;
    for (uint32_t needle : {RMI_SINGLE, RMI_DOUBLE}) {
        // 270 was given to the ADF alone, while the VORs still read 200 and 300, so this value
        // picks out the needles that are on the ADF.
        if (element_by_id(rmi, needle).value != 270) continue;
        EXPECT_NEAR(element_by_id(rmi, needle).angle, 270, 1e-9);
        ++on_adf;
    }
    // Each knob was turned once, so a needle that began on the ADF has left it and one that began
    // on a VOR has joined it. With both starting on their VORs the count is 2.
    EXPECT_EQ(on_adf, (single_adf ? 0 : 1) + (double_adf ? 0 : 1));
    EXPECT_DOUBLE_EQ(element_by_id(rmi, RMI_CARD).rotation, ph::get_var(host, 84));
}

TEST_F(Heading, RmiNeedlesParkWithoutPowerOrSignal) {
    ph::Instance& rmi = place("King_RMI");
    set(39, 100);
    set(550, 200);
    set(59, 300);
    // The pictures are current only after an evaluation, and the two lines below decide from them
    // whether a knob has to be clicked.
    ph::evaluate(host, rmi);
    // Put the single needle on the ADF and the double needle on VOR2.
    if (element_by_id(rmi, RMI_LEFT_KNOB).image != 3171) left(rmi, 40, 270);
    if (element_by_id(rmi, RMI_RIGHT_KNOB).image != 3180) left(rmi, 260, 270);
    // Two evaluations are needed after the clicks: the first picks the new sources and the second
    // draws the needles from them.
    ph::evaluate(host, rmi);
    ph::evaluate(host, rmi);
    ASSERT_DOUBLE_EQ(element_by_id(rmi, RMI_SINGLE).value, 100);
    ASSERT_DOUBLE_EQ(element_by_id(rmi, RMI_DOUBLE).value, 300);

    radio_power.adf_power = 0;
    // Parking at 90 takes effect in the very next evaluation, unlike a change of source. Only the
    // needle whose source has failed parks, and the other keeps its bearing.
    EXPECT_DOUBLE_EQ(evaluated_by_id(rmi, RMI_SINGLE).value, 90);
    EXPECT_NEAR(element_by_id(rmi, RMI_SINGLE).angle, 90, 1e-9);  // 3 o'clock
    EXPECT_DOUBLE_EQ(element_by_id(rmi, RMI_DOUBLE).value, 300);
    radio_power.adf_power = 1;
    radio_power.nav2_power = 0;
    EXPECT_DOUBLE_EQ(evaluated_by_id(rmi, RMI_DOUBLE).value, 90);
    radio_power.nav2_power = 1;
    set(55, 0x80);  // no usable VOR2 signal
    // 0x80 parks the needle and 0x7F does not, so the lower seven bits have no say in it. The 0x81
    // given to VOR1 further down shows the same from the other side.
    EXPECT_DOUBLE_EQ(evaluated_by_id(rmi, RMI_DOUBLE).value, 90);
    set(55, 0x7F);
    EXPECT_DOUBLE_EQ(evaluated_by_id(rmi, RMI_DOUBLE).value, 300);

    // The single needle on VOR1 parks on NAV1's power or signal.
    left(rmi, 40, 270);
    // This evaluation picks VOR1, and the one inside the next line draws the needle from it.
    ph::evaluate(host, rmi);
    EXPECT_DOUBLE_EQ(evaluated_by_id(rmi, RMI_SINGLE).value, 200);
    set(46, 0x81);
    EXPECT_DOUBLE_EQ(evaluated_by_id(rmi, RMI_SINGLE).value, 90);
    set(46, 0);
    radio_power.nav1_power = 0;
    EXPECT_DOUBLE_EQ(evaluated_by_id(rmi, RMI_SINGLE).value, 90);
    radio_power.adf_power = 0;  // the ADF no longer matters to it
    radio_power.nav1_power = 1;
    EXPECT_DOUBLE_EQ(evaluated_by_id(rmi, RMI_SINGLE).value, 200);
}

TEST_F(Heading, RmiKnobsTooltipsAndLeftClicksOnly) {
    ph::Instance& rmi = place("King_RMI");
    ph::evaluate(host, rmi);
    const int64_t left_image = element_by_id(rmi, RMI_LEFT_KNOB).image;
    right(rmi, 40, 270);
    EXPECT_EQ(evaluated_by_id(rmi, RMI_LEFT_KNOB).image, left_image);
    // Two left clicks bring the knob back to where it was, so an unchanged picture shows that each
    // click toggles it.
    left(rmi, 40, 270);
    left(rmi, 40, 270);
    EXPECT_EQ(evaluated_by_id(rmi, RMI_LEFT_KNOB).image, left_image);
    EXPECT_EQ(ph::tooltip_at(host, rmi, 40, 270), "Single needle switch VOR1<->ADF");
    EXPECT_EQ(ph::tooltip_at(host, rmi, 260, 270), "Double needle switch VOR2<->ADF");
    EXPECT_EQ(events(), 0u);
    // A panel reload keeps the knobs where they were.
    left(rmi, 40, 270);
    ph::kill(host, rmi);
    ph::reinstall(host, rmi);
    // The single click before the reload moved the knob off its first picture. If the reload put
    // it back there, the two images would be equal.
    EXPECT_NE(evaluated_by_id(rmi, RMI_LEFT_KNOB).image, left_image);
}

TEST_F(Heading, GyroKnobDriftsTheHeadingAndTheCompassStripMoves) {
    ph::Instance& gyro = place("Directionnal_Gyro");
    ph::Instance& compass = place("Whiskey_Compass");
    set(84, 0.5);
    left(gyro, 20, 280);
    EXPECT_EQ(last_event().event, 0x10156u);
    // An empty gauge name means that the event came from the host's own mouse handling and not
    // from a handler in the gauge.
    EXPECT_EQ(last_event().gauge, "");
    // The heading is wrapped with its fraction kept: 0.5 less 1 becomes 359.5, and the click on
    // the other half brings it back to 0.5.
    EXPECT_DOUBLE_EQ(ph::get_var(host, 84), 359.5);
    EXPECT_DOUBLE_EQ(evaluated_by_id(gyro, GYRO_CARD).rotation, 359.5);
    left(gyro, 50, 280);
    EXPECT_EQ(last_event().event, 0x10155u);
    EXPECT_DOUBLE_EQ(ph::get_var(host, 84), 0.5);
    EXPECT_EQ(events(), 2u);
    // The fraction is (360 - heading) / 360, so 270 gives 90 / 360 = 0.25. Headings 0 and 360 are
    // the same direction but lie at opposite ends of the strip. The compass reads variable 83, not
    // the 84 that the gyro uses.
    for (auto [heading, fraction] : {std::pair{360.0, 0.0}, {270.0, 0.25}, {90.0, 0.75}, {0.0, 1.0}}) {
        set(83, heading);
        EXPECT_DOUBLE_EQ(evaluated_by_id(compass, COMPASS_STRIP).x_fraction, fraction) << heading;
    }
}

}  // namespace
