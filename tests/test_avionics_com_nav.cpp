// COM transceivers and NAV receivers driven through the panel host.
#include <algorithm>
#include <tuple>
#include <vector>

#include "tests/panel_fixture.h"

namespace {

// Drawing order of both radio families' elements.
enum { TRANSFER_LIT = 1, STANDBY, ACTIVE, KNOB, LAMP, BLANK };

struct Point {
    int x, y;
};

// What differs between the four radios, as a test sees them.
struct Radio {
    // The name handed to place(), also used to label failures.
    const char* gauge;
    // Simulator variables holding the frequency as four BCD digits without the leading 1, so
    // 0x1850 is 118.50.
    uint32_t active_var, standby_var;
    // Key events for one step of the megahertz, one step of the hundredths, and the swap of active
    // and standby.
    uint32_t whole_up, whole_down, fraction_up, fraction_down, transfer;
    // Each tuning step has two click areas, one on the digits and one on the knob, and both must
    // send the same event.
    Point digits_mhz_up, digits_mhz_down, digits_fraction_up, digits_fraction_down;
    Point knob_mhz_up, knob_mhz_down, knob_fraction_up, knob_fraction_down;
    Point off, on, transfer_button;
    // blank_image covers the display while the set is off. knob_image is the OFF picture, and the
    // further positions follow it by one each.
    int64_t blank_image, lamp_image, knob_image, transfer_image;
};

// The initialisers go by position, so a field moved in Radio silently changes all four tables
// where the types still fit.
const Radio com1 = {"Bendix_KY196_COM1", 23, 617, 0x10065, 0x10064, 0x10067, 0x10066, 0x10344,
                    {150, 10}, {150, 30}, {200, 10}, {200, 30}, {295, 25}, {295, 45}, {315, 25}, {315, 45},
                    {225, 58}, {225, 45}, {110, 55}, 1010, 1040, 1030, 1020};
// Click areas and images equal those of COM1; variables and events differ. The event numbers
// follow no fixed pattern, with 0x10388 for fraction up beside 0x10386 for fraction down, so they
// can't be derived from the other set.
const Radio com2 = {"Bendix_KY196_COM2", 870, 871, 0x10385, 0x10384, 0x10388, 0x10386, 0x1038C,
                    {150, 10}, {150, 30}, {200, 10}, {200, 30}, {295, 25}, {295, 45}, {315, 25}, {315, 45},
                    {225, 58}, {225, 45}, {110, 55}, 1010, 1040, 1030, 1020};
// The digit areas lie 20 pixels further right than on the COM sets, while the tuning knob's areas
// are the same.
const Radio nav1 = {"Bendix_KN53_NAV1", 24, 872, 0x10069, 0x10068, 0x1006B, 0x1006A, 0x10390,
                    {170, 10}, {170, 30}, {220, 10}, {220, 30}, {295, 25}, {295, 45}, {315, 25}, {315, 45},
                    {230, 60}, {230, 47}, {110, 55}, 460, 470, 450, 480};
const Radio nav2 = {"Bendix_KN53_NAV2", 27, 873, 0x1006D, 0x1006C, 0x1006F, 0x1006E, 0x10394,
                    {170, 10}, {170, 30}, {220, 10}, {220, 30}, {295, 25}, {295, 45}, {315, 25}, {315, 45},
                    {230, 60}, {230, 47}, {110, 55}, 460, 470, 450, 480};
// The third knob position, which the COM tables have no counterpart for; both NAV receivers use
// this one point.
const Point nav_ident = {270, 57};

constexpr uint32_t NAV1_IDENT_ON = 0x1012D, NAV1_IDENT_OFF = 0x10128;
constexpr uint32_t NAV2_IDENT_ON = 0x1012E, NAV2_IDENT_OFF = 0x10129;

class Radios : public Panel {
protected:
    void click_at(ph::Instance& gauge, Point p) { left(gauge, p.x, p.y); }
    // Returns the events recorded from index start on, in order, so comparing with an expected
    // list also catches extra ones.
    std::vector<uint32_t> events_since(size_t start) const {
        std::vector<uint32_t> out;
        for (size_t i = start; i < host.key_events.size(); ++i) out.push_back(host.key_events[i].event);
        return out;
    }
    // Places the radio and switches it on at its knob (ON, ident off).
    ph::Instance& place_on(const Radio& radio) {
        // The frame after the click matters: the tests read element() results, and the tuning
        // checks use the megahertz stored by a frame.
        ph::Instance& gauge = place(radio.gauge);
        click_at(gauge, radio.on);
        frame();
        return gauge;
    }
};

TEST_F(Radios, FrequencyTextsFitSixCharacters) {
    ph::Instance& com = place_on(com1);
    ph::Instance& nav = place_on(nav1);
    // One value goes to the COM standby and the NAV active window, so a single table covers both
    // gauges. The text is a fixed 1 followed by the low four hex digits: 0x12341850 shows 118.50,
    // and -1 has all bits set and shows 1ff.ff.
    struct Case {
        double bcd;
        const char* text;
    } cases[] = {
        {0x1850, "118.50"}, {0x3697, "136.97"}, {0x2005, "120.05"}, {0x0800, "108.00"}, {0x1795, "117.95"},
        {0, "100.00"},
        // Only the four low digits are a frequency; other bits never widen the text.
        {static_cast<double>(0x12341850), "118.50"}, {-1, "1ff.ff"},
    };
    for (const Case& c : cases) {
        set(com1.standby_var, c.bcd);
        set(nav1.active_var, c.bcd);
        frame();
        EXPECT_EQ(element(com, STANDBY).text, c.text) << std::hex << c.bcd;
        EXPECT_EQ(element(nav, ACTIVE).text, c.text) << std::hex << c.bcd;
        // The element's value keeps all 32 bits even though the text uses 16. The cast goes
        // through int32_t because turning a negative double straight into an unsigned type is
        // undefined; -1 becomes 4294967295.
        EXPECT_EQ(element(com, STANDBY).value, static_cast<double>(static_cast<uint32_t>(static_cast<int32_t>(c.bcd))));
    }
}

// Band edges, in hundredths, on both members of each pair.
TEST_F(Radios, TuningStopsAtTheBandEdges) {
    // area and event are pointers to members, so a row names a control and its event once and they
    // are looked up in whichever radio the row gives. The megahertz steps look at the whole part
    // alone: COM at 136.50 can't go up, NAV at 108.95 can't go down. The fraction steps compare
    // the whole frequency, so COM may still rise from 136.95 but not from 136.97.
    struct Case {
        const Radio* radio;
        double standby;
        Point Radio::*area;
        uint32_t Radio::*event;
        bool sent;
    } cases[] = {
        {&com1, 0x3650, &Radio::digits_mhz_up, &Radio::whole_up, false},
        {&com1, 0x3550, &Radio::digits_mhz_up, &Radio::whole_up, true},
        {&com1, 0x1850, &Radio::knob_mhz_down, &Radio::whole_down, false},
        {&com1, 0x1950, &Radio::knob_mhz_down, &Radio::whole_down, true},
        {&com1, 0x1800, &Radio::digits_fraction_down, &Radio::fraction_down, false},
        {&com1, 0x1802, &Radio::digits_fraction_down, &Radio::fraction_down, true},
        {&com1, 0x3697, &Radio::knob_fraction_up, &Radio::fraction_up, false},
        {&com1, 0x3695, &Radio::knob_fraction_up, &Radio::fraction_up, true},
        {&com2, 0x3697, &Radio::digits_fraction_up, &Radio::fraction_up, false},
        {&com2, 0x3695, &Radio::digits_fraction_up, &Radio::fraction_up, true},
        {&com2, 0x1800, &Radio::knob_fraction_down, &Radio::fraction_down, false},
        {&com2, 0x3600, &Radio::knob_mhz_up, &Radio::whole_up, false},
        {&com2, 0x1800, &Radio::digits_mhz_down, &Radio::whole_down, false},
        {&com2, 0x2000, &Radio::digits_mhz_down, &Radio::whole_down, true},
        {&nav1, 0x1750, &Radio::digits_mhz_up, &Radio::whole_up, false},
        {&nav1, 0x1650, &Radio::knob_mhz_up, &Radio::whole_up, true},
        {&nav1, 0x0895, &Radio::digits_mhz_down, &Radio::whole_down, false},
        {&nav1, 0x0995, &Radio::knob_mhz_down, &Radio::whole_down, true},
        {&nav1, 0x1795, &Radio::digits_fraction_up, &Radio::fraction_up, false},
        {&nav1, 0x1790, &Radio::knob_fraction_up, &Radio::fraction_up, true},
        {&nav1, 0x0805, &Radio::digits_fraction_down, &Radio::fraction_down, true},
        {&nav1, 0x0800, &Radio::knob_fraction_down, &Radio::fraction_down, false},
        {&nav1, 0x0804, &Radio::knob_fraction_down, &Radio::fraction_down, false},  // below 108.05
        {&nav2, 0x1795, &Radio::knob_fraction_up, &Radio::fraction_up, false},
        {&nav2, 0x1790, &Radio::digits_fraction_up, &Radio::fraction_up, true},
        {&nav2, 0x0800, &Radio::digits_fraction_down, &Radio::fraction_down, false},
        {&nav2, 0x0805, &Radio::knob_fraction_down, &Radio::fraction_down, true},
        {&nav2, 0x1700, &Radio::knob_mhz_up, &Radio::whole_up, false},
    };
    // The two arrays run in parallel: the position of a radio in one is the position of its gauge
    // in the other. A radio missing from the second array would make std::find return its end and
    // index past gauges.
    ph::Instance* gauges[] = {&place_on(com1), &place_on(com2), &place_on(nav1), &place_on(nav2)};
    const Radio* radios[] = {&com1, &com2, &nav1, &nav2};
    for (const Case& c : cases) {
        ph::Instance& gauge = *gauges[std::find(radios, radios + 4, c.radio) - radios];
        set(c.radio->standby_var, c.standby);
        frame();  // the fraction checks use the megahertz cached by the frame
        size_t before = events();
        click_at(gauge, c.radio->*c.area);
        std::vector<uint32_t> expected;
        // A refused step must leave the list empty, so a row with sent false checks that no other
        // event goes out either.
        if (c.sent) expected.push_back(c.radio->*c.event);
        EXPECT_EQ(events_since(before), expected) << c.radio->gauge << " standby " << std::hex << c.standby;
        if (c.sent) {
            // The up and down events carry no data; the simulator makes the step itself.
            EXPECT_EQ(last_event().value, 0u);
        }
    }
}

// The fraction checks pair the fresh hundredths with the megahertz of the
// last frame or whole-MHz click.
TEST_F(Radios, FractionChecksUseTheCachedMegahertz) {
    ph::Instance& com = place_on(com1);
    set(com1.standby_var, 0x3597);
    // This frame stores 135 as the megahertz, which the next click still uses.
    frame();
    set(com1.standby_var, 0x3697);  // changed behind the gauge's back, no frame yet
    size_t before = events();
    // The check joins the stored 135 with the fresh 97 and gets 135.97, below the top of 136.97,
    // so the step goes out although the variable already stands at the edge.
    click_at(com, com1.knob_fraction_up);
    EXPECT_EQ(events_since(before), std::vector<uint32_t>{com1.fraction_up});  // 135.97 still cached
    set(com1.standby_var, 0x3697);
    click_at(com, com1.digits_mhz_up);  // refreshes the megahertz: 136, sends nothing
    before = events();
    // Now the stored megahertz is 136 and the pair gives 136.97, the top edge, so the same click
    // is refused. Without the megahertz click before it, the stale 135 would let it through.
    click_at(com, com1.knob_fraction_up);
    EXPECT_TRUE(events_since(before).empty());
}

TEST_F(Radios, PowerOffBlanksAndSilencesTuningButNotTransfer) {
    for (const Radio* radio : {&com1, &com2, &nav1, &nav2}) {
        // The standby values set next, 125.50 for COM and 112.50 for NAV, lie well inside the
        // bands. With the set off, silence can then come only from the power switch and not from a
        // band edge.
        ph::Instance& gauge = place_on(*radio);
        set(10, 1);
        set(radio->standby_var, radio == &com1 || radio == &com2 ? 0x2550 : 0x1250);
        frame();
        EXPECT_EQ(element(gauge, BLANK).image, -1) << radio->gauge;
        EXPECT_EQ(element(gauge, LAMP).image, radio->lamp_image);
        EXPECT_EQ(element(gauge, TRANSFER_LIT).image, radio->transfer_image);
        EXPECT_EQ(element(gauge, KNOB).image, radio->knob_image + 1);

        click_at(gauge, radio->off);
        frame();
        EXPECT_EQ(element(gauge, BLANK).image, radio->blank_image) << radio->gauge;
        EXPECT_EQ(element(gauge, LAMP).image, -1);
        EXPECT_EQ(element(gauge, TRANSFER_LIT).image, -1);
        EXPECT_EQ(element(gauge, KNOB).image, radio->knob_image);

        size_t before = events();
        // All eight tuning areas are tried, on digits and knob alike, because each could miss the
        // power check on its own.
        for (Point Radio::*area : {&Radio::digits_mhz_up, &Radio::digits_mhz_down, &Radio::digits_fraction_up,
                                   &Radio::digits_fraction_down, &Radio::knob_mhz_up, &Radio::knob_mhz_down,
                                   &Radio::knob_fraction_up, &Radio::knob_fraction_down})
            click_at(gauge, radio->*area);
        EXPECT_TRUE(events_since(before).empty()) << radio->gauge;
        click_at(gauge, radio->transfer_button);
        // The count still dates from before the tuning clicks, so the list of one event shows
        // again that those sent nothing.
        EXPECT_EQ(events_since(before), std::vector<uint32_t>{radio->transfer});
        EXPECT_EQ(last_event().gauge, "");  // the host's own click area

        // OFF while off changes nothing.
        before = events();
        click_at(gauge, radio->off);
        frame();
        EXPECT_EQ(element(gauge, KNOB).image, radio->knob_image);
        EXPECT_TRUE(events_since(before).empty());
        // Switching back on has to restore the display without any other click, and leaves the
        // radio on.
        click_at(gauge, radio->on);
        frame();
        EXPECT_EQ(element(gauge, KNOB).image, radio->knob_image + 1);
        EXPECT_EQ(element(gauge, BLANK).image, -1);
    }
}

TEST_F(Radios, TransferButtonLitOnlyWithPanelLights) {
    ph::Instance& com = place_on(com2);
    ph::Instance& nav = place_on(nav2);
    // Lit means strictly above zero, so -1 counts as dark like 0. The display itself must not
    // depend on the lights, which the last two checks in the loop cover.
    for (double lights : {0.0, 1.0, 0.5, -1.0}) {
        set(10, lights);
        frame();
        int64_t lit = lights > 0 ? 0 : -1;
        EXPECT_EQ(element(com, TRANSFER_LIT).image, lit < 0 ? -1 : 1020) << lights;
        EXPECT_EQ(element(nav, TRANSFER_LIT).image, lit < 0 ? -1 : 480) << lights;
        EXPECT_NE(element(com, STANDBY).text, "");
        EXPECT_EQ(element(com, BLANK).image, -1);
    }
}

// Clicks change the simulator's frequencies; the display follows next frame.
TEST_F(Radios, TuningAndTransferShowOnTheNextFrame) {
    ph::Instance& com = place_on(com1);
    ph::Instance& nav = place_on(nav1);
    set(com1.active_var, 0x1870);
    set(com1.standby_var, 0x2190);
    set(nav1.active_var, 0x1030);
    set(nav1.standby_var, 0x0980);
    frame();
    // The standby starts at 121.90. One megahertz up gives 122.90, and two fraction steps of 25
    // kHz pass 122.92 to reach 122.95; the text drops the third decimal.
    click_at(com, com1.knob_mhz_up);
    click_at(com, com1.knob_fraction_up);
    click_at(com, com1.knob_fraction_up);
    frame();
    EXPECT_EQ(element(com, STANDBY).text, "122.95");
    // The swap sends the old active 118.70 to the standby window, so both halves are checked after
    // one frame.
    click_at(com, com1.transfer_button);
    frame();
    EXPECT_EQ(element(com, ACTIVE).text, "122.95");
    EXPECT_EQ(element(com, STANDBY).text, "118.70");

    click_at(nav, nav1.digits_fraction_down);  // 109.80 -> 109.75
    click_at(nav, nav1.digits_mhz_down);        // -> 108.75
    frame();
    EXPECT_EQ(element(nav, STANDBY).text, "108.75");
    // Swaps 108.75 with the active 110.30 set at the start.
    click_at(nav, nav1.transfer_button);
    frame();
    EXPECT_EQ(element(nav, ACTIVE).text, "108.75");
    EXPECT_EQ(element(nav, STANDBY).text, "110.30");
}

TEST_F(Radios, StandbyDigitsCarryTheHostsHighlights) {
    struct Case {
        const Radio* radio;
        uint32_t mhz, fraction;
    } cases[] = {{&com1, 4, 5}, {&com2, 27, 28}, {&nav1, 6, 7}, {&nav2, 8, 9}};
    for (const Case& c : cases) {
        // place() is enough here: the highlight tables and the ranges drawn from them are checked
        // without first clicking the knob on.
        ph::Instance& gauge = place(c.radio->gauge);
        // The casts hold only while STANDBY and ACTIVE index text elements in the drawing order;
        // another element type there would be read with the wrong layout.
        const TextString* standby = reinterpret_cast<const TextString*>(gauge.drawing_order[STANDBY]);
        const TextString* active = reinterpret_cast<const TextString*>(gauge.drawing_order[ACTIVE]);
        ASSERT_NE(standby->highlights, nullptr);
        EXPECT_EQ(active->highlights, nullptr);
        // The ranges are inclusive character positions in a text such as 118.50: 0 to 2 are the
        // megahertz, 3 is the point, 4 to 5 the hundredths. An entry with selection 0 ends the
        // list.
        const HighlightRange* h = standby->highlights;
        EXPECT_EQ(h[0].selection, c.mhz);
        EXPECT_EQ(h[0].first, 0u);
        EXPECT_EQ(h[0].last, 2u);
        EXPECT_EQ(h[1].selection, c.fraction);
        EXPECT_EQ(h[1].first, 4u);
        EXPECT_EQ(h[1].last, 5u);
        EXPECT_EQ(h[2].selection, 0u);
        EXPECT_EQ(standby->char_count, 6u);
        // The host draws them while its selection state names them.
        for (auto [selection, first, last] : {std::tuple{c.mhz, 0, 2}, std::tuple{c.fraction, 4, 5},
                                              std::tuple{0u, -1, -1}, std::tuple{99u, -1, -1}}) {
            // Selections 0 and 99 belong to neither range, so the result must be -1 for both ends.
            // The active window has no table and stays unmarked throughout.
            host.selection = selection;
            EXPECT_EQ(evaluated(gauge, STANDBY).highlight_first, first) << c.radio->gauge << " " << selection;
            EXPECT_EQ(element(gauge, STANDBY).highlight_last, last);
            EXPECT_EQ(element(gauge, ACTIVE).highlight_first, -1);
        }
        // The selection belongs to the host and not to the gauge, so it is cleared before the next
        // radio is placed.
        host.selection = 0;
    }
}

// The NAV knob's table: every position by every area, with its events.
TEST_F(Radios, NavKnobMovesWithExactIdentEvents) {
    // The values are also offsets from the knob image 450.
    enum Pos { OFF = 0, ON = 1, IDENT = 2 };
    struct Case {
        Pos from;
        Point area;
        Pos to;
        std::vector<uint32_t> nav1_events;
    } cases[] = {
        {OFF, nav1.off, OFF, {}},
        {OFF, nav1.on, ON, {}},
        {OFF, nav_ident, IDENT, {NAV1_IDENT_ON}},
        {ON, nav1.off, OFF, {}},
        {ON, nav1.on, ON, {}},
        {ON, nav_ident, IDENT, {NAV1_IDENT_ON}},
        {IDENT, nav1.off, OFF, {NAV1_IDENT_OFF}},
        {IDENT, nav1.on, ON, {NAV1_IDENT_OFF}},
        {IDENT, nav_ident, IDENT, {}},
    };
    ph::Instance& n1 = place_on(nav1);
    ph::Instance& n2 = place_on(nav2);
    // Goes by way of ON, so a move away from IDENT sends an ident event. For that reason the event
    // count is taken after the move.
    auto move_to = [&](ph::Instance& gauge, Pos pos) {
        click_at(gauge, nav1.on);
        if (pos == OFF) click_at(gauge, nav1.off);
        if (pos == IDENT) click_at(gauge, nav_ident);
    };
    for (const Case& c : cases) {
        // Both receivers are placed at once, so an event meant for the other one would show up in
        // the list and fail the comparison.
        for (ph::Instance* gauge : {&n1, &n2}) {
            move_to(*gauge, c.from);
            frame();
            ASSERT_EQ(element(*gauge, KNOB).image, 450 + c.from);
            size_t before = events();
            click_at(*gauge, c.area);
            frame();
            EXPECT_EQ(element(*gauge, KNOB).image, 450 + c.to) << gauge->name << " from " << c.from;
            std::vector<uint32_t> expected = c.nav1_events;
            // The table lists NAV1's events; for the second receiver each one is exchanged for its
            // NAV2 counterpart.
            if (gauge == &n2)
                for (uint32_t& e : expected) e = e == NAV1_IDENT_ON ? NAV2_IDENT_ON : NAV2_IDENT_OFF;
            EXPECT_EQ(events_since(before), expected) << gauge->name << " from " << c.from << " to " << c.to;
            // IDENT shows the frequencies like ON.
            EXPECT_EQ(element(*gauge, BLANK).image, c.to == OFF ? 460 : -1);
        }
    }
}

TEST_F(Radios, NavFailureListsNameTheirReceiver) {
    // Each list holds two entries and a closing 0. Entry 21 is common to both receivers, while 14
    // and 15 tell them apart, so a list shared between NAV1 and NAV2 would fail here.
    for (auto [radio, failure] : {std::pair{&nav1, 14u}, std::pair{&nav2, 15u}}) {
        ph::Instance& gauge = place(radio->gauge);
        for (int e : {STANDBY, ACTIVE, LAMP}) {
            const FailureEntry* f = gauge.drawing_order[e]->failures;
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f[0].failure, 21u);
            EXPECT_EQ(f[1].failure, failure);
            EXPECT_EQ(f[2].failure, 0u);
        }
    }
}

}  // namespace
