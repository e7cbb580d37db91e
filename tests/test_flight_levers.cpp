// Throttle_Quadrant, Flaps_Lever, Flaps_Position, Trims_Positions,
// Roll_Trim_Switch and Gear_Lever_Lights driven through the panel host.
#include <cmath>
#include <stdexcept>
#include <vector>

#include "tests/panel_fixture.h"

namespace {

// The elements by their bitmap ids.
enum : uint32_t { SPEED_RIGHT = 3450, SPEED_LEFT = 3430, POWER_RIGHT = 3420, POWER_LEFT = 3410 };
enum : uint32_t { TRIM_RUDDER = 4060, TRIM_AILERON = 4050, TRIM_ELEVATOR = 4040 };
enum : uint32_t { GEAR_RIGHT = 3300, GEAR_NOSE = 3310, GEAR_LEFT = 3290, GEAR_LEVER = 3280 };
// The lever's four pictures run from 3470 to 3473 and the rocker's three from 3490 to 3492, each
// counted on from the element's id.
enum : uint32_t { FLAPS_LEVER = 3470, FLAPS_NEEDLE = 4010, ROLL_TRIM_ROCKER = 3490 };

// Held as unsigned because events carry their value that way. Against the full travel of 16384 it
// is -0.25, the value the lever pictures show after a right click.
constexpr uint32_t REVERSE = 0xFFFFF000;  // -4096

using Levers = Panel;

// The n-th click area of a placed gauge's mouse list.
MouseArea& click_area(ph::Instance& instance, int n) {
    // The list has no stored length and ends with a MOUSE_END entry. Entries of other kinds are
    // passed over without being counted, so n counts click areas only, from 0. The reference
    // returned points into the gauge's own list, so a caller that wants to alter an area must copy
    // it first.
    for (MouseArea* a = instance.mouse.get(); a->kind != MOUSE_END; ++a)
        if (a->kind == MOUSE_CLICK && n-- == 0) return *a;
    throw std::runtime_error("no such click area");
}

// Calls an area's handler as the host does while a drag goes on, also once
// the pointer has left the area.
void drag_at(ph::Host& host, ph::Instance& instance, int area, int y) {
    // y is measured from the top of the area and may be negative or beyond its height, which a
    // click through the host's hit test could not produce.
    MouseArea& a = click_area(instance, area);
    MouseEvent event{5, y, &instance.header, &a};
    // Events take their gauge name from this field, so it is set around the call and cleared
    // afterwards, or later events would carry the wrong name.
    host.calling_gauge = instance.name;
    a.handler(&event, MOUSE_DRAG);
    host.calling_gauge = "";
}

TEST_F(Levers, DragSetsTheLeverFromItsHeight) {
    ph::Instance& tq = place("Throttle_Quadrant");
    // The value is (228 - y) * 16384 / 228 with the fraction dropped: y = 57 gives three quarters,
    // 12288, and y = 227 gives 71.86, sent as 71. Above the area it is held at 16384 and below it
    // at 0.
    struct Case {
        int y;  // within the 228-pixel area of the left power lever
        uint32_t value;
    } cases[] = {{57, 12288}, {0, 16384}, {114, 8192}, {227, 71}, {228, 0}, {300, 0}, {-40, 16384}, {1, 16312}};
    for (const Case& c : cases) {
        host.key_events.clear();
        drag_at(host, tq, 0, c.y);
        ASSERT_EQ(events(), 1u) << c.y;
        EXPECT_EQ(last_event().event, 0x1011Cu);
        EXPECT_EQ(last_event().value, c.value) << c.y;
    }
    // Through the host's hit test, with the pointer relative to the area.
    ph::click(host, tq, 20, 69 + 57, ph::Button::drag);
    // The area begins at y = 69 in the gauge, so the click lands 57 pixels into it and must give
    // the same value as the direct call did.
    EXPECT_EQ(last_event().value, 12288u);
    EXPECT_EQ(last_event().gauge, "Throttle_Quadrant");
    EXPECT_DOUBLE_EQ(ph::get_var(host, 558), 0.75);
    EXPECT_DOUBLE_EQ(evaluated_by_id(tq, POWER_LEFT).y_offset, -166 * 0.75);
    // The engine speed levers' areas are 204 pixels high.
    ph::click(host, tq, 130, 69 + 51, ph::Button::drag);
    EXPECT_EQ(last_event().event, 0x10183u);
    // 51 pixels down an area of 204 is again a quarter of the way, so the lever stands at three
    // quarters. With the power levers' 228 the value would differ.
    EXPECT_EQ(last_event().value, 12288u);
    EXPECT_DOUBLE_EQ(evaluated_by_id(tq, SPEED_LEFT).y_offset, -140 * 0.75);
}

TEST_F(Levers, EachAreaSendsItsLevers) {
    ph::Instance& tq = place("Throttle_Quadrant");
    // x = 45 and x = 158 lie on areas that move both levers of a pair with one action. They send
    // two events, the first for the lever that x = 20 or x = 130 moves alone, and the loop below
    // checks that order.
    struct Case {
        int x;
        std::vector<uint32_t> events;
    } cases[] = {
        {20, {0x1011C}},          {70, {0x1011D}},          {45, {0x1011C, 0x1011D}},
        {130, {0x10183}},         {180, {0x10184}},         {158, {0x10183, 0x10184}},
    };
    for (const Case& c : cases) {
        for (ph::Button b : {ph::Button::drag, ph::Button::right, ph::Button::left}) {
            host.key_events.clear();
            ph::click(host, tq, c.x, 69 + 51, b);
            if (b == ph::Button::left) {  // a left click without drag does nothing
                EXPECT_EQ(events(), 0u) << c.x;
                continue;
            }
            ASSERT_EQ(events(), c.events.size()) << c.x;
            for (size_t i = 0; i < c.events.size(); ++i) {
                EXPECT_EQ(host.key_events[i].event, c.events[i]) << c.x;
                if (b == ph::Button::right) {
                    EXPECT_EQ(host.key_events[i].value, REVERSE) << c.x;
                }
            }
        }
    }
    // Reverse and feather reach the levers' pictures.
    right(tq, 45, 100);
    right(tq, 158, 100);
    ph::evaluate(host, tq);
    // The right click's -4096 out of 16384 is -0.25. For the engine speed lever drawn with -140
    // pixels per unit, that is an offset of 35 in the opposite direction.
    EXPECT_DOUBLE_EQ(element_by_id(tq, POWER_LEFT).y_value, -0.25);
    EXPECT_DOUBLE_EQ(element_by_id(tq, POWER_RIGHT).y_value, -0.25);
    EXPECT_DOUBLE_EQ(element_by_id(tq, SPEED_LEFT).y_value, -0.25);
    EXPECT_DOUBLE_EQ(element_by_id(tq, SPEED_RIGHT).y_offset, 35);
}

TEST_F(Levers, HandlerWithoutAnAreaDoesNothing) {
    ph::Instance& tq = place("Throttle_Quadrant");
    for (int area = 0; area < 6; ++area) {
        // The event carries no area, so the handler has to return before it looks for a height.
        // Six areas are tried, with both a drag and a right click.
        MouseEvent event{5, 10, &tq.header, nullptr};
        click_area(tq, area).handler(&event, MOUSE_DRAG);
        click_area(tq, area).handler(&event, MOUSE_RIGHT);
    }
    EXPECT_EQ(events(), 0u);
    // An area of no height counts as the bottom of the travel.
    MouseArea flat = click_area(tq, 0);
    // The height is the divisor in the lever's formula, so zero needs a case of its own. The
    // change is made to a copy, and the gauge's list keeps its real height.
    flat.h = 0;
    MouseEvent event{5, 0, &tq.header, &flat};
    flat.handler(&event, MOUSE_DRAG);
    ASSERT_EQ(events(), 1u);
    EXPECT_EQ(last_event().value, 0u);
}

TEST_F(Levers, FlapHandleImagesAndClicks) {
    ph::Instance& lever = place("Flaps_Lever");
    // The picture changes strictly between the limits 2700, 8100 and 13500: a handle exactly on
    // one of them shows 3470, one unit above it the next lever position. A reading that is not a
    // number fails every comparison and also falls back to 3470.
    struct Case {
        double handle;
        int64_t image;
    } cases[] = {{0, 3470},    {2700, 3470}, {2701, 3471}, {5461, 3471},  {8100, 3470}, {8101, 3472},
                 {10922, 3472}, {13500, 3470}, {13501, 3473}, {16383, 3473}, {-5, 3470}, {std::nan(""), 3470}};
    for (const Case& c : cases) {
        set(328, c.handle);
        EXPECT_EQ(evaluated_by_id(lever, FLAPS_LEVER).image, c.image) << c.handle;
    }
    set(328, 0), set(330, 0);
    left(lever, 40, 100);  // lower half: one step down
    EXPECT_EQ(last_event().event, 0x100DEu);
    // The model divides the travel of 16383 into three steps of 5461.
    EXPECT_EQ(ph::get_var(host, 328), 5461);
    EXPECT_EQ(evaluated_by_id(lever, FLAPS_LEVER).image, 3471);
    left(lever, 40, 100);
    left(lever, 40, 100);
    left(lever, 40, 100);  // held at full
    // The second and third clicks reached 10922 and 16383, and the fourth found the handle at its
    // end.
    EXPECT_EQ(ph::get_var(host, 328), 16383);
    left(lever, 40, 20);  // upper half: one step up
    EXPECT_EQ(last_event().event, 0x100DFu);
    EXPECT_EQ(ph::get_var(host, 328), 10922);
    EXPECT_EQ(evaluated_by_id(lever, FLAPS_LEVER).image, 3472);
}

TEST_F(Levers, FlapNeedleFollowsAnEighthPerEvaluation) {
    ph::Instance& flaps = place("Flaps_Position");
    set(330, 0);
    // Settle on 0 whatever an earlier test left (a reading as large as 1e300 takes thousands).
    for (int i = 0; i < 20000 && std::fabs(evaluated_by_id(flaps, FLAPS_NEEDLE).value) > 1e-300; ++i) {}
    // The needle keeps its position between evaluations, and the sums below hold only if it starts
    // from zero.
    ASSERT_LE(std::fabs(element_by_id(flaps, FLAPS_NEEDLE).value), 1e-300);
    set(330, 16380);
    // Each evaluation closes an eighth of the remaining gap, so the first step from 0 towards
    // 16380 is 2047.5.
    EXPECT_NEAR(evaluated_by_id(flaps, FLAPS_NEEDLE).value, 2047.5, 1e-6);
    // With the evaluation above this makes six, and after six steps 0.875 to the sixth power of
    // the gap is left, about 45 percent.
    for (int i = 0; i < 5; ++i) ph::evaluate(host, flaps);
    EXPECT_NEAR(element_by_id(flaps, FLAPS_NEEDLE).value, 16380 * (1 - std::pow(0.875, 6)), 1e-6);  // about 9029
    for (int i = 0; i < 300; ++i) ph::evaluate(host, flaps);
    EXPECT_NEAR(element_by_id(flaps, FLAPS_NEEDLE).value, 16380, 1e-6);
    // A reading that is not a number is passed over, and the needle goes on from where it stood.
    for (double bad : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
        set(330, bad);
        EXPECT_NEAR(evaluated_by_id(flaps, FLAPS_NEEDLE).value, 16380, 1e-6);
    }
    set(330, 0);
    // The needle starts down from 16380 and reaches 14332.5. Had a bad reading been mixed into its
    // stored position, every later value would have been spoiled as well.
    EXPECT_NEAR(evaluated_by_id(flaps, FLAPS_NEEDLE).value, 16380 * 0.875, 1e-6);
}

TEST_F(Levers, RollTrimRockerShowsTheLastMoveForSixEvaluations) {
    ph::Instance& rocker = place("Roll_Trim_Switch");
    set(785, 0);
    // Setting the variable may itself count as a move. Eight evaluations are more than the six for
    // which a move is shown, so the rocker is at rest before the test begins.
    for (int i = 0; i < 8; ++i) ph::evaluate(host, rocker);
    ASSERT_EQ(element_by_id(rocker, ROLL_TRIM_ROCKER).image, 3490);
    set(785, -0.001);
    // The variable is not touched inside the loop, so the picture is held by a count of
    // evaluations and not by a continuing change. Even a decrease of 0.001 is enough to start it.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(evaluated_by_id(rocker, ROLL_TRIM_ROCKER).image, 3491) << i;
    EXPECT_EQ(evaluated_by_id(rocker, ROLL_TRIM_ROCKER).image, 3490);
    set(785, -0.002);
    EXPECT_EQ(evaluated_by_id(rocker, ROLL_TRIM_ROCKER).image, 3491);
    EXPECT_EQ(evaluated_by_id(rocker, ROLL_TRIM_ROCKER).image, 3491);
    set(785, 0.05);  // an increase within the six switches to the right at once
    // Two of the six evaluations had been used when the direction changed, and the new move still
    // gets its full six, so the count starts afresh.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(evaluated_by_id(rocker, ROLL_TRIM_ROCKER).image, 3492) << i;
    EXPECT_EQ(evaluated_by_id(rocker, ROLL_TRIM_ROCKER).image, 3490);
    // The switch's own halves move the trim through the host.
    left(rocker, 20, 40);
    EXPECT_EQ(last_event().event, 0x102E4u);
    EXPECT_EQ(last_event().gauge, "");
    // The click has the host lower variable 785, and the rocker shows this just as it shows a trim
    // change from elsewhere.
    EXPECT_EQ(evaluated_by_id(rocker, ROLL_TRIM_ROCKER).image, 3491);
    left(rocker, 70, 40);
    EXPECT_EQ(last_event().event, 0x102E5u);
    EXPECT_EQ(evaluated_by_id(rocker, ROLL_TRIM_ROCKER).image, 3492);
}

TEST_F(Levers, TrimIndicators) {
    ph::Instance& trims = place("Trims_Positions");
    // The value shown is the trim divided by 0.261799. It is held at -0.4 at the lower end, so
    // -0.2 shows the same as -0.1047196, but it is not held at the upper end, where 1 gives about
    // 3.82.
    struct Case {
        double elevator, shown;
    } cases[] = {{-0.2, -0.4}, {-0.1047196, -0.4}, {0, 0}, {0.2, 0.2 / 0.261799}, {1, 1 / 0.261799}};
    for (const Case& c : cases) {
        set(783, c.elevator);
        EXPECT_NEAR(evaluated_by_id(trims, TRIM_ELEVATOR).y_value, c.shown, 1e-9) << c.elevator;
        EXPECT_NEAR(element_by_id(trims, TRIM_ELEVATOR).y_offset, c.shown * 115, 1e-7);
    }
    // The rudder table runs in descending order of value.
    set(787, 0.174533);
    const double rudder_right = evaluated_by_id(trims, TRIM_RUDDER).angle;
    set(787, 0);
    const double rudder_centre = evaluated_by_id(trims, TRIM_RUDDER).angle;
    set(787, 0.0872665);
    // 0.0872665 is half of 0.174533, so the angle should lie near the middle of the two measured
    // before. A lookup that expected rising values would miss this.
    EXPECT_NEAR(evaluated_by_id(trims, TRIM_RUDDER).angle, (rudder_right + rudder_centre) / 2, 2);
    EXPECT_NEAR(rudder_centre, 180, 1e-9);
    set(785, 0);
    EXPECT_NEAR(evaluated_by_id(trims, TRIM_AILERON).angle, 0, 1e-9);
    // rfind with a start of 0 returns 0 only when the text begins with these words. The rest of
    // the tooltip is left open.
    EXPECT_EQ(ph::tooltip_at(host, trims, 150, 100).rfind("Elevator trim", 0), 0u);
    EXPECT_EQ(ph::tooltip_at(host, trims, 50, 100).rfind("Aileron trim", 0), 0u);
    EXPECT_EQ(ph::tooltip_at(host, trims, 50, 200).rfind("Rudder trim", 0), 0u);
}

TEST_F(Levers, GearLightsAndLever) {
    ph::Instance& gear = place("Gear_Lever_Lights");
    // A light needs a position strictly above 16300, so it comes on a little before the leg
    // reaches 16383. The three legs get the same position, and a reading that is not a number
    // leaves them dark.
    struct Case {
        double position;
        bool lit;
    } cases[] = {{16300, false}, {16301, true}, {16383, true}, {0, false}, {std::nan(""), false}};
    for (const Case& c : cases) {
        set(332, c.position), set(333, c.position), set(334, c.position);
        ph::evaluate(host, gear);
        EXPECT_EQ(element_by_id(gear, GEAR_NOSE).image, c.lit ? 3310 : -1) << c.position;
        EXPECT_EQ(element_by_id(gear, GEAR_LEFT).image, c.lit ? 3290 : -1) << c.position;
        EXPECT_EQ(element_by_id(gear, GEAR_RIGHT).image, c.lit ? 3300 : -1) << c.position;
    }
    set(331, 1);
    set(332, 16383), set(333, 16383), set(334, 16383);
    EXPECT_EQ(evaluated_by_id(gear, GEAR_LEVER).image, 3281);
    left(gear, 60, 150);
    EXPECT_EQ(last_event().event, 0x10022u);
    EXPECT_EQ(last_event().value, 0u);
    ph::evaluate(host, gear);
    EXPECT_EQ(element_by_id(gear, GEAR_LEVER).image, 3280);
    // The host's model answers the event by moving the legs as well as the lever, so the light
    // goes out without the test setting the position.
    EXPECT_EQ(element_by_id(gear, GEAR_NOSE).image, -1);
}

}  // namespace
