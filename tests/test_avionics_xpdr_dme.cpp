// Transponder, DME gauges, marker lights and the NAV/GPS button driven
// through the panel host.
#include <cmath>
#include <vector>

#include "tests/panel_fixture.h"

namespace {

// Transponder, Dme and Markers below are aliases of this one class, so the suites report under
// their own names while sharing the same helpers. A helper changed here changes all three.
class Stack : public Panel {
protected:
    // start is a count taken with events() before the action under test. Only event ids are
    // returned, so a test that cares about an event's value must check it separately. A start
    // equal to the current count gives an empty list.
    std::vector<uint32_t> events_since(size_t start) const {
        std::vector<uint32_t> out;
        for (size_t i = start; i < host.key_events.size(); ++i) out.push_back(host.key_events[i].event);
        return out;
    }
    // A NAV receiver placed and switched on or off at its knob.
    ph::Instance& nav_receiver(const char* name, bool on) {
        ph::Instance& nav = place(name);
        // The ON click is made even for a receiver wanted off. Both cases then pass through the
        // same state, and the result doesn't depend on how the knob started.
        left(nav, 230, 47);  // ON
        if (!on) left(nav, 230, 60);
        return nav;
    }
};

// ===========================================================================
// Transponder

enum {
    // Indexes into the gauge's element list, in its order. They start at 1 because entry 0 is the
    // background. The four drums must stay consecutive, since KnobTableAndPower loops from
    // UNITS_DRUM to THOUSANDS_DRUM.
    UNITS_POINTER = 1, TENS_POINTER, HUNDREDS_POINTER, THOUSANDS_POINTER,
    UNITS_DRUM, TENS_DRUM, HUNDREDS_DRUM, THOUSANDS_DRUM, XPDR_KNOB, REPLY_LAMP,
};
struct Point {
    int x, y;
};
// Each area selects its own knob position directly, whatever the position before the click.
const Point xpdr_off{15, 40}, xpdr_on{35, 22}, xpdr_alt{57, 27};

using Transponder = Stack;

TEST_F(Transponder, DrumsAndPointersShowTheCode) {
    ph::Instance& xpdr = place("Bendix_KT76A_ATC");
    left(xpdr, xpdr_on.x, xpdr_on.y);
    struct Case {
        double code;
        // Expected digits from left to right: 0x4521 gives thousands 4, hundreds 5, tens 2 and
        // units 1, one hexadecimal digit each.
        double thousands, hundreds, tens, units;
    } cases[] = {
        {0x7700, 7, 7, 0, 0}, {0x1200, 1, 2, 0, 0}, {0x7777, 7, 7, 7, 7}, {0x0000, 0, 0, 0, 0}, {0x4521, 4, 5, 2, 1},
        {static_cast<double>(0x12347700), 7, 7, 0, 0},  // only the four BCD digits count
    };
    for (const Case& c : cases) {
        set(38, c.code);
        ph::evaluate(host, xpdr);
        // Exact comparison is fine for the drums because small whole numbers have exact double
        // values. The computed angles further down need a tolerance.
        EXPECT_EQ(element(xpdr, THOUSANDS_DRUM).y_value, c.thousands) << std::hex << c.code;
        EXPECT_EQ(element(xpdr, HUNDREDS_DRUM).y_value, c.hundreds);
        EXPECT_EQ(element(xpdr, TENS_DRUM).y_value, c.tens);
        EXPECT_EQ(element(xpdr, UNITS_DRUM).y_value, c.units);
        EXPECT_EQ(element(xpdr, THOUSANDS_POINTER).value, c.thousands);
        EXPECT_EQ(element(xpdr, UNITS_POINTER).value, c.units);
    }
    // 7 of the pointers' 0-to-8 range: nearly straight down; 0 straight up.
    set(38, 0x7700);
    ph::evaluate(host, xpdr);
    // The range of 8 spans half a turn, so digit 7 stands at 7 * 180 / 8 = 157.5 degrees.
    EXPECT_NEAR(element(xpdr, THOUSANDS_POINTER).angle, 157.5, 1e-9);
    EXPECT_NEAR(element(xpdr, HUNDREDS_POINTER).angle, 157.5, 1e-9);
    EXPECT_NEAR(element(xpdr, TENS_POINTER).angle, 0, 1e-9);
    EXPECT_NEAR(element(xpdr, UNITS_POINTER).angle, 0, 1e-9);
}

// Covers all nine pairs of start and target, including a click on the position already selected.
TEST_F(Transponder, KnobTableAndPower) {
    ph::Instance& xpdr = place("Bendix_KT76A_ATC");
    // The values are also offsets from image 400, so the knob shows 400, 402 or 403. No area here
    // leads to 1.
    enum Pos { OFF = 0, ON = 2, ALT = 3 };
    struct Case {
        Pos from;
        Point area;
        Pos to;
    } cases[] = {
        {OFF, xpdr_off, OFF}, {OFF, xpdr_on, ON}, {OFF, xpdr_alt, ALT}, {ON, xpdr_off, OFF}, {ON, xpdr_on, ON},
        {ON, xpdr_alt, ALT},  {ALT, xpdr_off, OFF}, {ALT, xpdr_on, ON}, {ALT, xpdr_alt, ALT},
    };
    auto at = [&](Point p) { left(xpdr, p.x, p.y); };
    for (const Case& c : cases) {
        // The previous row may have left the knob anywhere, so each row first clicks its own start
        // position. The ASSERT below stops the test if that failed, as the transition would then
        // prove nothing.
        at(c.from == OFF ? xpdr_off : c.from == ON ? xpdr_on : xpdr_alt);
        ASSERT_EQ(evaluated(xpdr, XPDR_KNOB).image, 400 + c.from);
        // Counted after the click that sets the start position, so only the click under test can
        // add to it.
        size_t before = events();
        at(c.area);
        ph::evaluate(host, xpdr);
        EXPECT_EQ(element(xpdr, XPDR_KNOB).image, 400 + c.to) << c.from << " -> " << c.to;
        EXPECT_EQ(events(), before);  // no mode event
        bool on = c.to != OFF;
        // ON and ALT light the same lamp image; -1 means that no image is shown.
        EXPECT_EQ(element(xpdr, REPLY_LAMP).image, on ? 410 : -1);
        for (int drum = UNITS_DRUM; drum <= THOUSANDS_DRUM; ++drum) {
            EXPECT_EQ(element(xpdr, drum).lit, on) << drum;
            // drawing_order takes the same indexes as element(). The flag must be clear whether
            // the drum is lit or not.
            EXPECT_EQ(xpdr.drawing_order[drum]->image_flags & IMAGE_BIT31, 0u);
        }
    }
}

TEST_F(Transponder, DigitKnobsStepTheCodeOnlyWhileOn) {
    ph::Instance& xpdr = place("Bendix_KT76A_ATC");
    left(xpdr, xpdr_alt.x, xpdr_alt.y);
    set(38, 0x1200);
    // Areas come in pairs for one digit, down on the left and up on the right: x 120 lowers the
    // thousands with 0x10397 and x 140 raises them with 0x10073. Keep that order, because the
    // check after the loop relies on each digit returning to its start.
    struct Case {
        Point area;
        uint32_t event;
    } cases[] = {
        {{120, 40}, 0x10397}, {{140, 40}, 0x10073}, {{175, 40}, 0x10398}, {{195, 40}, 0x10074},
        {{235, 40}, 0x10399}, {{250, 40}, 0x10075}, {{290, 40}, 0x1039A}, {{310, 40}, 0x10076},
    };
    for (const Case& c : cases) {
        size_t before = events();
        left(xpdr, c.area.x, c.area.y);
        // Comparing whole lists catches a missing event as well as an extra one.
        EXPECT_EQ(events_since(before), std::vector<uint32_t>{c.event}) << c.area.x;
        EXPECT_EQ(last_event().value, 0u);
    }
    // Each digit went down then up: the simulator's code is back at 1200.
    frame();
    // The test doesn't set variable 38 again after the clicks. The host applies the events to it,
    // so the thousands go 1, 0, 1 and the hundreds 2, 1, 2.
    EXPECT_EQ(element(xpdr, THOUSANDS_DRUM).y_value, 1);
    EXPECT_EQ(element(xpdr, HUNDREDS_DRUM).y_value, 2);
    // Set a squawk of 7000: thousands up six times (1 -> 7), hundreds down twice.
    for (int i = 0; i < 6; ++i) left(xpdr, 140, 40);
    for (int i = 0; i < 2; ++i) left(xpdr, 175, 40);
    frame();
    // Reads the variable itself, not a drum: 1 + 6 = 7 and 2 - 2 = 0 turn 0x1200 into 0x7000.
    EXPECT_EQ(ph::get_var(host, 38), 0x7000);

    left(xpdr, xpdr_off.x, xpdr_off.y);
    size_t before = events();
    for (const Case& c : cases) left(xpdr, c.area.x, c.area.y);
    // With the knob at OFF, all eight areas together must send nothing.
    EXPECT_EQ(events(), before);
    frame();
    EXPECT_EQ(element(xpdr, THOUSANDS_DRUM).y_value, 7);  // still readable, unlit
    EXPECT_FALSE(element(xpdr, THOUSANDS_DRUM).lit);
}

// ===========================================================================
// DME

enum { SELECTOR = 1, MIN_LABEL, KT_LABEL, NM_LABEL, IND_TIME, IND_SPEED, IND_DISTANCE, IND_BLANK };
// The readout orders its elements differently from the indicator, so the RD_ and IND_ indexes
// can't be exchanged even where both show the same reading.
enum { RD_DISTANCE = 1, RD_SPEED, RD_TIME, RD_NM, RD_KT, RD_MIN, RD_BUTTON };
// Unlike the transponder areas, these move the selector one position per click and stop at either
// end.
const Point selector_left{80, 50}, selector_right{100, 50};

using Dme = Stack;

TEST_F(Dme, ReadingFormats) {
    // The indicator shows dashes while the receiver of its selected source is off, so NAV1 has to
    // be on before N1 readings can be checked.
    nav_receiver("Bendix_KN53_NAV1", true);
    ph::Instance& ind = place("Bendix_KD1572_DME");
    ph::Instance& rd = place("Bendix_DME");
    // Two clicks are enough from any of the three positions: the longest way is N2, N1, OFF, and a
    // further click at OFF changes nothing.
    left(ind, selector_left.x, selector_left.y);
    left(ind, selector_left.x, selector_left.y);  // OFF whatever it was
    left(ind, selector_right.x, selector_right.y);  // N1
    struct Case {
        double distance, speed, time;
        // Distance and speed have four characters, time has two. Distance keeps one decimal until
        // rounding makes it too long: 99.94 gives "99.9", but 99.95 would give "100.0" and so
        // becomes "0100". Speed and time are rounded first too: 9999.4 fits as "9999" while 9999.5
        // needs five digits, and -5 minutes fits where -10 doesn't.
        const char *distance_text, *speed_text, *time_text;
    } cases[] = {
        {12.34, 140, 5.2, "12.3", "140", "05"},
        {5.0, 95.4, 12, "5.0 ", "095", "12"},
        {123.6, 250, 30, "0124", "250", "30"},
        {99.94, 1234.4, 99.4, "99.9", "1234", "99"},
        {0, 0, 0, "0.0 ", "000", "00"},
        {-0.0, -0.2, -0.3, "0.0 ", "000", "00"},
        // Too long for the window: the one-decimal distance reaching 100.0
        // shows the whole miles; anything else that cannot fit, dashes.
        {99.95, 9999.4, 99.5, "0100", "9999", "--"},
        {99.99, 9999.5, 150, "0100", "----", "--"},
        {9999.4, -5, -5, "9999", "-05", "-5"},
        {9999.5, -1000, -10, "----", "----", "--"},
        {INFINITY, INFINITY, INFINITY, "----", "----", "--"},
        {NAN, 100, NAN, "----", "----", "--"},  // a distance that is not a number is no signal
        {10, NAN, NAN, "10.0", "----", "--"},
        {1e300, -1e300, 1e300, "----", "----", "--"},
    };
    // Both gauges read the same three variables and must print the same text for every row.
    for (const Case& c : cases) {
        set(372, c.distance), set(373, c.speed), set(374, c.time);
        ph::evaluate(host, ind);
        ph::evaluate(host, rd);
        EXPECT_EQ(element(ind, IND_DISTANCE).text, c.distance_text) << c.distance;
        EXPECT_EQ(element(ind, IND_SPEED).text, c.speed_text) << c.speed;
        EXPECT_EQ(element(rd, RD_DISTANCE).text, c.distance_text) << c.distance;
        EXPECT_EQ(element(rd, RD_SPEED).text, c.speed_text) << c.speed;
        EXPECT_EQ(element(ind, IND_TIME).text, c.time_text) << c.time;
        EXPECT_EQ(element(rd, RD_TIME).text, c.time_text) << c.time;
        // NaN never equals itself, so rows with one in distance or speed can't be compared this
        // way. Infinite values can, and they show that value keeps the raw reading even when the
        // text is dashes.
        if (!std::isnan(c.distance) && !std::isnan(c.speed)) {
            EXPECT_EQ(element(ind, IND_DISTANCE).value, c.distance);  // each reading returns its variable
            EXPECT_EQ(element(rd, RD_SPEED).value, c.speed);
        }
        for (ph::Instance* g : {&ind, &rd})
            for (const ph::ElementState& s : g->state) EXPECT_FALSE(s.text_overflow) << g->name << " " << s.text;
    }
    // The last row left every reading as dashes, so this also shows that the unit labels don't
    // depend on a usable reading.
    EXPECT_EQ(element(ind, NM_LABEL).text, "NM");
    EXPECT_EQ(element(ind, KT_LABEL).text, "KT");
    EXPECT_EQ(element(ind, MIN_LABEL).text, "MIN");
    EXPECT_EQ(element(rd, RD_NM).text, "NM");
    EXPECT_EQ(element(rd, RD_KT).text, "KT");
    EXPECT_EQ(element(rd, RD_MIN).text, "MIN");
}

// Dashes have two separate causes here, a negative distance and a selected receiver that is off.
// The indicator reacts to both, the readout only to the first.
TEST_F(Dme, NoSignalAndReceiverOff) {
    nav_receiver("Bendix_KN53_NAV1", true);
    ph::Instance& nav2 = nav_receiver("Bendix_KN53_NAV2", false);
    ph::Instance& ind = place("Bendix_KD1572_DME");
    ph::Instance& rd = place("Bendix_DME");
    left(ind, selector_left.x, selector_left.y);
    left(ind, selector_left.x, selector_left.y);
    left(ind, selector_right.x, selector_right.y);  // N1
    set(372, -1), set(373, 120), set(374, 7);
    // Speed 120 and time 7 are usable in themselves; the distance of -1 alone makes the indicator
    // blank all three.
    ph::evaluate(host, ind);
    ph::evaluate(host, rd);
    EXPECT_EQ(element(ind, IND_DISTANCE).text, "----");
    EXPECT_EQ(element(ind, IND_SPEED).text, "----");
    EXPECT_EQ(element(ind, IND_TIME).text, "--");
    EXPECT_EQ(element(rd, RD_DISTANCE).text, "----");
    EXPECT_EQ(element(rd, RD_SPEED).text, "----");
    EXPECT_EQ(element(rd, RD_TIME).text, "07");  // the readout does not blank its time

    // N2 with NAV2 off: dashes even with a signal; the readout keeps showing.
    set(372, 12.34);
    left(ind, selector_right.x, selector_right.y);
    ph::evaluate(host, ind);
    ph::evaluate(host, rd);
    EXPECT_EQ(element(ind, SELECTOR).image, 2472);
    EXPECT_EQ(element(ind, IND_DISTANCE).text, "----");
    EXPECT_EQ(element(ind, IND_SPEED).text, "----");
    EXPECT_EQ(element(ind, IND_TIME).text, "--");
    EXPECT_EQ(element(rd, RD_DISTANCE).text, "12.3");
    left(nav2, 230, 47);  // NAV2 on
    // The indicator picks up the receiver's power at its next evaluation, with no selector click.
    ph::evaluate(host, ind);
    EXPECT_EQ(element(ind, IND_DISTANCE).text, "12.3");
    EXPECT_EQ(element(ind, IND_BLANK).image, -1);
}

TEST_F(Dme, SelectorStepsWithSourceEvents) {
    ph::Instance& ind = place("Bendix_KD1572_DME");
    left(ind, selector_left.x, selector_left.y);
    left(ind, selector_left.x, selector_left.y);
    ASSERT_EQ(evaluated(ind, SELECTOR).image, 2470);
    EXPECT_EQ(element(ind, IND_BLANK).image, 2480);
    // The rows form one walk, OFF, N1, N2, N1, OFF, with a blocked click at each end. Each row
    // starts where the one before stopped, so they can't be reordered.
    struct Step {
        Point area;
        int64_t image;
        std::vector<uint32_t> events;
    } steps[] = {
        {selector_left, 2470, {}},         // at OFF nothing
        {selector_right, 2471, {0x100FB}},  // OFF -> N1
        {selector_right, 2472, {0x100FC}},  // N1 -> N2
        {selector_right, 2472, {}},         // at N2 nothing
        {selector_left, 2471, {0x100FB}},   // N2 -> N1
        {selector_left, 2470, {}},          // N1 -> OFF sends nothing
    };
    for (const Step& s : steps) {
        // Taken anew for each step, which also keeps the two clicks that first reached OFF out of
        // the comparison.
        size_t before = events();
        left(ind, s.area.x, s.area.y);
        ph::evaluate(host, ind);
        EXPECT_EQ(element(ind, SELECTOR).image, s.image);
        EXPECT_EQ(element(ind, IND_BLANK).image, s.image == 2470 ? 2480 : -1);
        EXPECT_EQ(events_since(before), s.events) << s.image;
    }
}

TEST_F(Dme, ReadoutSourceButtonAndTooltip) {
    ph::Instance& rd = place("Bendix_DME");
    set(355, 2);
    ph::evaluate(host, rd);
    EXPECT_EQ(element(rd, RD_BUTTON).image, 3141);
    EXPECT_EQ(ph::tooltip_at(host, rd, 10, 10), "Distance Measuring Equipment set on VOR2");
    size_t before = events();
    left(rd, 55, 40);
    EXPECT_EQ(events_since(before), std::vector<uint32_t>{0x102EE});
    // The click changes variable 355 through the host; the button image and the tooltip follow it
    // from 2 to 1.
    ph::evaluate(host, rd);
    EXPECT_EQ(element(rd, RD_BUTTON).image, 3140);  // the simulator switched to NAV1
    EXPECT_EQ(ph::tooltip_at(host, rd, 10, 10), "Distance Measuring Equipment set on VOR1");
    set(355, -2147483648.0);  // nothing shown, nothing undefined
    // Images 3140 and 3141 stand for sources 1 and 2. Subtracting 1 from this smallest 32-bit
    // integer would not fit in 32 bits, so it tests the range check as well as the empty result.
    EXPECT_EQ(evaluated(rd, RD_BUTTON).image, -1);
}

// ===========================================================================
// Marker lights and NAV/GPS

enum { LAMP_A = 1, LAMP_M, LAMP_O };

using Markers = Stack;

// The rows fit a period of 0.51: 10.5 - 20 * 0.51 = 0.30 lies past the midpoint of 0.255 and is
// lit. Exactly 0.255 is still dark, 0.26 is lit. Beacon 1.5 lights nothing, so the value is
// neither rounded nor cut to a whole number.
TEST_F(Markers, LampsFlashInTheSecondHalfOfEachPeriod) {
    ph::Instance& nav1 = nav_receiver("Bendix_KN53_NAV1", true);
    ph::Instance& omi = place("Bendix_KR21_OMI_Lights");
    struct Case {
        double beacon, time;
        bool a, m, o;
    } cases[] = {
        {1, 10.3, false, false, false},  // remainder 0.10: dark
        {1, 10.5, false, false, true},   // remainder 0.30: lit
        {2, 10.5, false, true, false},   {3, 10.5, true, false, false},  {0, 10.5, false, false, false},
        {2, 10.3, false, false, false},  {1, 0.255, false, false, false}, {1, 0.26, false, false, true},
        {1.5, 10.5, false, false, false}, {1, NAN, false, false, false},
    };
    for (const Case& c : cases) {
        set(354, c.beacon);
        set(604, c.time);
        ph::evaluate(host, omi);
        EXPECT_EQ(element(omi, LAMP_A).image, c.a ? 1260 : -1) << c.beacon << " at " << c.time;
        EXPECT_EQ(element(omi, LAMP_M).image, c.m ? 1250 : -1) << c.beacon << " at " << c.time;
        EXPECT_EQ(element(omi, LAMP_O).image, c.o ? 1240 : -1) << c.beacon << " at " << c.time;
    }
    left(nav1, 230, 60);  // NAV1 off: all dark
    for (double beacon : {1.0, 2.0, 3.0}) {
        set(354, beacon);
        set(604, 10.5);
        // Time 10.5 is in the lit half for each beacon, so only the receiver's power can explain
        // the dark lamps.
        ph::evaluate(host, omi);
        for (int lamp : {LAMP_A, LAMP_M, LAMP_O}) EXPECT_EQ(element(omi, lamp).image, -1) << beacon;
    }
}

TEST_F(Markers, NavGpsButtonShowsAndToggles) {
    ph::Instance& button = place("NAV_GPS_Switch");
    set(848, 1);
    EXPECT_EQ(evaluated(button, 1).image, 4471);
    size_t before = events();
    // This click and the later one at (0, 0) lie in opposite corners, to show that the button
    // reacts far beyond its centre.
    left(button, 99, 99);
    EXPECT_EQ(events_since(before), std::vector<uint32_t>{0x10347});
    EXPECT_EQ(evaluated(button, 1).image, 4470);
    left(button, 0, 0);
    EXPECT_EQ(evaluated(button, 1).image, 4471);
    EXPECT_EQ(events() - before, 2u);
}

}  // namespace
