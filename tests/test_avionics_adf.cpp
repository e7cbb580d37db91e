// The ADF receiver and its timers driven through the panel host.
#include <cmath>
#include <vector>

#include "tests/panel_fixture.h"

namespace {

// Drawing order of the ADF's elements.
enum {
    // The numbers are indices handed to text(), element() and evaluated(), so the order must match
    // the gauge's own list. A name put in the middle shifts every one after it: RIGHT_WINDOW is 10
    // and BLANK is 14 only because SET_LIT starts at 1.
    SET_LIT = 1, FLT_LIT, FRQ_LIT, BFO_LIT, ADF_LIT,
    LABEL_ET, LABEL_FLT, LABEL_FRQ, LABEL_ADF, RIGHT_WINDOW, ACTIVE_WINDOW, KNOB, LAMP, BLANK,
};

struct Point {
    int x, y;
};
const Point hundreds_up{175, 10}, hundreds_down{175, 30}, tens_up{189, 10}, tens_down{189, 30};
const Point units_up{203, 10}, units_down{203, 30}, tenths_up{220, 10}, tenths_down{220, 30};
const Point outer_up{295, 25}, outer_down{295, 45}, inner_up{315, 25}, inner_down{315, 45};
const Point knob_off{240, 60}, knob_on{240, 47}, knob_vol{265, 52};
const Point frq_button{130, 55}, flt_et_button{160, 55}, set_rst_button{195, 55};

// The event's value holds four BCD digits, hundreds down to tenths, which leaves no room for the
// thousand. The choice of event carries it: 350.0 goes out as KEY_SET with 0x3500, 1020.5 as
// KEY_SET_THOUSANDS with 0x0205.
constexpr uint32_t KEY_SET = 0x1024A, KEY_SET_THOUSANDS = 0x1024B;
constexpr uint32_t IDENT_ON = 0x10131, IDENT_OFF = 0x1012C;

class Adf : public Panel {
protected:
    ph::Instance* adf = nullptr;

    // Knob and mode can be left over from an earlier test, so both are brought to ON and FRQ here.
    // Most tests below count on that state, since standby tuning and transfer work in no other
    // mode.
    void SetUp() override {
        Panel::SetUp();
        adf = &place("Bendix_KR87_ADF1");
        at(knob_on);
        show_mode("FRQ");
    }
    void at(Point p) { left(*adf, p.x, p.y); }
    std::string text(int n) { return evaluated(*adf, n).text; }
    std::string right_window() { return text(RIGHT_WINDOW); }
    // The module keeps its mode between tests: step it round to the one wanted.
    void show_mode(const std::string& label) {
        // The label is checked before each click, so three rounds cover all three modes with two
        // clicks at most (FRQ to FLT to ET). The hidden labels read as three blanks, which is why
        // the visible text tells the mode.
        for (int i = 0; i < 3; ++i) {
            if (text(LABEL_FRQ) == "FRQ" && label == "FRQ") return;
            if (text(LABEL_FLT) == "FLT" && label == "FLT") return;
            if (text(LABEL_ET) == " ET" && label == "ET") return;
            at(flt_et_button);
        }
        // FAIL returns from this helper, not from the test that called it; a test body goes on
        // after a failed call unless the call was made in SetUp.
        FAIL() << "no mode " << label;
    }
    // Var 16 holds hundreds, tens and units in BCD. Var 18 adds 256 for the thousand and keeps the
    // tenths in its low part, so 0x020 with 256 + 5 is 1020.5.
    void set_active(uint32_t bcd, uint32_t extension) {
        set(16, bcd);
        set(18, extension);
    }
    // The standby takes the active frequency at a transfer.
    void set_standby(uint32_t bcd, uint32_t extension) {
        // The standby can't be written directly, so the value goes in as the active frequency and
        // FRQ swaps it over. That click also sends an event which puts the old standby into the
        // active vars, hence the second set_active. It needs the set on and in FRQ mode, and
        // callers must take their event count afterwards.
        set_active(bcd, extension);
        at(frq_button);
        set_active(bcd, extension);
    }
    // start is an event count taken earlier with events(); everything recorded from that index on
    // is returned in order, so a comparison also catches surplus events.
    std::vector<uint32_t> events_since(size_t start) const {
        std::vector<uint32_t> out;
        for (size_t i = start; i < host.key_events.size(); ++i) out.push_back(host.key_events[i].event);
        return out;
    }
    // Var 604 is the clock in seconds that both timers read. Tests may set it backwards, to
    // infinity or to NaN.
    void time(double seconds) { set(604, seconds); }
};

TEST_F(Adf, ActiveFrequencyTexts) {
    // In the 0xFFF row each hex digit counts as 15: 1500 + 150 + 15 gives 1665, and the thousand
    // makes it 2665. The last two rows hold extensions that are no frequency and must show dashes.
    struct Case {
        uint32_t bcd, extension;
        const char* text;
    } cases[] = {
        {0x350, 0, "0350.0"}, {0x020, 256 + 5, "1020.5"}, {0x799, 256 + 9, "1799.9"}, {0x200, 3, "0200.3"},
        {0xFFF, 256 + 9, "2665.9"},  // not BCD: hex digits counted as they stand, still six characters
        {0, static_cast<uint32_t>(-1), "----.-"}, {0, 0x7FFFFFFF, "----.-"},
    };
    for (const Case& c : cases) {
        set_active(c.bcd, c.extension);
        EXPECT_EQ(text(ACTIVE_WINDOW), c.text) << std::hex << c.bcd << " " << c.extension;
        EXPECT_EQ(text(LABEL_ADF), "ADF");
    }
}

TEST_F(Adf, FrqSendsTheStandbyInBcdAndTakesTheActive) {
    struct Case {
        uint32_t standby_bcd, standby_extension;
        const char* standby_text;
        uint32_t event, value;
    } cases[] = {
        {0x350, 0, "0350.0", KEY_SET, 0x3500},
        {0x020, 256 + 5, "1020.5", KEY_SET_THOUSANDS, 0x0205},
        {0x999, 9, "0999.9", KEY_SET, 0x9999},
        {0x000, 256, "1000.0", KEY_SET_THOUSANDS, 0x0000},
    };
    for (const Case& c : cases) {
        set_standby(c.standby_bcd, c.standby_extension);
        EXPECT_EQ(right_window(), c.standby_text);
        // A different active frequency makes both halves of the swap visible: 275.0 has to arrive
        // in the standby window while the old standby leaves in the event.
        set_active(0x275, 0);
        size_t before = events();
        at(frq_button);
        ASSERT_EQ(events_since(before), std::vector<uint32_t>{c.event}) << c.standby_text;
        EXPECT_EQ(last_event().value, c.value) << c.standby_text;
        EXPECT_EQ(right_window(), "0275.0");
        // The simulator took the old standby as its active frequency.
        EXPECT_EQ(text(ACTIVE_WINDOW), c.standby_text);
    }
}

TEST_F(Adf, StandbyStepsStopAtTheirLimits) {
    set_standby(0x200, 0);
    // Three separate clicks must add up to 0.3, and the transfer then has to send exactly those
    // digits, 0x2003 for 200.3.
    for (Point p : {tenths_up, tenths_up, tenths_up}) at(p);
    EXPECT_EQ(right_window(), "0200.3");
    size_t before = events();
    at(frq_button);
    EXPECT_EQ(last_event().event, KEY_SET);
    EXPECT_EQ(last_event().value, 0x2003u);
    EXPECT_EQ(events() - before, 1u);

    // A step that would pass its limit is dropped whole, not shortened to the limit. Hundreds up
    // takes 1600 to 1700 but leaves 1601 alone, and tens down takes 210 to 200 but leaves 209
    // alone. Limits differ by control: from 1699 the units digit still reaches 1700, while the
    // outer knob stays put.
    struct Case {
        uint32_t bcd, extension;
        Point area;
        const char* after;
    } cases[] = {
        {0x699, 256, outer_up, "1699.0"},  // the outer knob stops at 1698.0
        {0x698, 256, outer_up, "1699.0"},
        {0x699, 256, units_up, "1700.0"},
        {0x799, 256 + 8, tenths_up, "1799.9"},
        {0x799, 256 + 9, tenths_up, "1799.9"},
        {0x799, 256 + 9, inner_up, "1799.9"},
        {0x600, 256, hundreds_up, "1700.0"},
        {0x601, 256, hundreds_up, "1601.0"},
        {0x780, 256, tens_up, "1790.0"},
        {0x781, 256, tens_up, "1781.0"},
        {0x200, 0, hundreds_down, "0200.0"},
        {0x300, 0, hundreds_down, "0200.0"},
        {0x209, 0, tens_down, "0209.0"},
        {0x210, 0, tens_down, "0200.0"},
        {0x200, 9, units_down, "0200.9"},
        {0x201, 0, units_down, "0200.0"},
        {0x201, 0, outer_down, "0200.0"},
        {0x200, 0, tenths_down, "0200.0"},
        {0x200, 1, inner_down, "0200.0"},
    };
    for (const Case& c : cases) {
        set_standby(c.bcd, c.extension);
        at(c.area);
        EXPECT_EQ(right_window(), c.after) << std::hex << c.bcd << " " << c.extension;
    }
}

TEST_F(Adf, StandbyAndFrqOnlyWhileOnAndShowingTheFrequency) {
    set_standby(0x500, 0);
    at(flt_et_button);  // FLT
    size_t before = events();
    // None of these areas may act in FLT mode. The standby can be read again only after going back
    // to FRQ, because the right window is shared with the timers.
    for (Point p : {hundreds_up, tenths_down, outer_up, inner_up, frq_button}) at(p);
    show_mode("FRQ");
    EXPECT_EQ(right_window(), "0500.0");
    EXPECT_EQ(events(), before);

    at(knob_off);
    // One evaluation refreshes the whole gauge, so the element() calls below read its stored
    // results. An image of -1 means the element isn't drawn.
    evaluated(*adf, 0);
    EXPECT_EQ(element(*adf, BLANK).image, 1070);
    EXPECT_EQ(element(*adf, LAMP).image, -1);
    EXPECT_EQ(element(*adf, KNOB).image, 1060);
    before = events();
    for (Point p : {hundreds_up, tenths_down, outer_up, inner_up, frq_button}) at(p);
    at(knob_on);
    EXPECT_EQ(right_window(), "0500.0");
    EXPECT_EQ(events(), before);
    EXPECT_EQ(evaluated(*adf, BLANK).image, -1);
    EXPECT_EQ(element(*adf, LAMP).image, 1080);
}

TEST_F(Adf, ButtonsLitWhileOnWithPanelLights) {
    struct Case {
        bool on;
        double lights;
        bool lit;
    } cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}, {true, 0.2, true}};
    // The buttons need both the knob on and var 10 above zero; 0.2 is enough, so this is a
    // threshold and not a rounding.
    for (const Case& c : cases) {
        at(c.on ? knob_on : knob_off);
        set(10, c.lights);
        ph::evaluate(host, *adf);
        for (int button : {SET_LIT, FLT_LIT, FRQ_LIT, BFO_LIT, ADF_LIT})
            EXPECT_EQ(element(*adf, button).image >= 0, c.lit) << button << " on " << c.on << " lights " << c.lights;
    }
}

// OFF / ON / VOL: every position by every area, with the exact events.
TEST_F(Adf, KnobMovesWithExactIdentEvents) {
    // The values double as offsets into the knob's images: 1060 is OFF, 1061 ON and 1062 VOL.
    enum Pos { OFF = 0, ON = 1, VOL = 2 };
    struct Case {
        Pos from;
        Point area;
        Pos to;
        std::vector<uint32_t> events;
    } cases[] = {
        {OFF, knob_off, OFF, {}}, {OFF, knob_on, ON, {}},         {OFF, knob_vol, VOL, {IDENT_ON}},
        {ON, knob_off, OFF, {}},  {ON, knob_on, ON, {}},          {ON, knob_vol, VOL, {IDENT_ON}},
        {VOL, knob_off, OFF, {IDENT_OFF}}, {VOL, knob_on, ON, {IDENT_OFF}}, {VOL, knob_vol, VOL, {}},
    };
    for (const Case& c : cases) {
        at(knob_on);
        at(knob_on);  // from VOL the first click only leaves VOL
        if (c.from == OFF) at(knob_off);
        if (c.from == VOL) at(knob_vol);
        ASSERT_EQ(evaluated(*adf, KNOB).image, 1060 + c.from);
        // Counted only after the knob stands at its starting position, since getting there through
        // VOL sends ident events of its own.
        size_t before = events();
        at(c.area);
        EXPECT_EQ(evaluated(*adf, KNOB).image, 1060 + c.to) << c.from << " -> " << c.to;
        EXPECT_EQ(events_since(before), c.events) << c.from << " -> " << c.to;
    }
}

TEST_F(Adf, FlightTimerTexts) {
    // With var 60 at 0 switching on does not restart the timer; switching
    // off with var 60 above 0 sets its start to 0: it shows the sim time.
    set(60, 1);
    at(knob_off);
    set(60, 0);
    at(knob_on);
    show_mode("FLT");
    EXPECT_EQ(text(LABEL_FLT), "FLT");
    EXPECT_EQ(text(LABEL_FRQ), "   ");
    EXPECT_EQ(text(LABEL_ET), "   ");
    // The text is hours and minutes, cut off and never rounded up: 3599.99 is still 00:59. Hours
    // grow to three digits at 360000 seconds and the display stays at 999:59 from 3600000 on,
    // infinity included. Negative times show zero, NaN shows dashes.
    struct Case {
        double time;
        const char* text;
    } cases[] = {
        {0, "00:00"},        {59.9, "00:00"},      {3599, "00:59"},      {3599.99, "00:59"},
        {3600, "01:00"},     {3659.9, "01:00"},    {3660, "01:01"},      {359999, "99:59"},
        {360000, "100:00"},  {3599999, "999:59"},  {3600000, "999:59"},  {1e300, "999:59"},
        {INFINITY, "999:59"}, {NAN, "--:--"},      {-5, "00:00"},        {-INFINITY, "00:00"},
    };
    for (const Case& c : cases) {
        time(c.time);
        EXPECT_EQ(right_window(), c.text) << c.time;
    }
    // Restarted at switch-on while var 60 is above 0, to whole seconds.
    set(60, 1);
    at(knob_off);
    // The fraction shows that the start is cut to 1000: at 1060 that gives 60 seconds and 00:01,
    // while a start of 1000.7 would give 59.3 seconds and 00:00.
    time(1000.7);
    at(knob_on);
    time(1060);
    EXPECT_EQ(right_window(), "00:01");
    time(999);  // time gone back past the start
    EXPECT_EQ(right_window(), "00:00");
    at(knob_off);
    time(7300);
    at(knob_vol);
    // Going from OFF straight to VOL restarts the timer too. From 7300 there are 7265 seconds,
    // which is 2 hours, 1 minute and 5 seconds.
    time(7300 + 2 * 3600 + 65);
    EXPECT_EQ(right_window(), "02:01");
}

TEST_F(Adf, ElapsedTimerStartsHoldsResets) {
    time(50);
    size_t before = events();
    at(set_rst_button);  // in FRQ mode: nothing
    show_mode("ET");
    EXPECT_EQ(text(LABEL_ET), " ET");
    // The module keeps the timer between tests: bring it to RESET first.
    for (int i = 1; i <= 3; ++i) {
        // Two readings 100 seconds apart differ only if the timer runs. If they agree it is held
        // or reset, and a click moves it one state on. From held that takes two clicks to running,
        // so the third round ends the search, and the two clicks after the loop then hold and
        // reset it.
        time(1000 * i);
        std::string a = right_window();
        time(1000 * i + 100);
        if (a != right_window()) break;  // running
        at(set_rst_button);
    }
    at(set_rst_button);  // held
    at(set_rst_button);  // reset
    time(500);
    EXPECT_EQ(right_window(), "00:00");
    EXPECT_EQ(events(), before);

    at(set_rst_button);  // running from 500
    // Here the text is minutes and seconds since 500, again cut off: 119.9999999999 seconds show
    // 01:59. A clock before the start shows zero, and the NaN row must not spoil the start, as the
    // reading of 01:10 at 570 proves later.
    struct Case {
        double time;
        const char* text;
    } running[] = {
        {500, "00:00"},   {559.999, "00:59"}, {560, "01:00"}, {619.9999999999, "01:59"}, {565.5, "01:05"},
        {500 + 99 * 60 + 59, "99:59"}, {500 + 100 * 60, "100:00"}, {500 + 999 * 60 + 59.9, "999:59"},
        {500 + 1000 * 60, "999:59"}, {400, "00:00"}, {NAN, "--:--"},
    };
    for (const Case& c : running) {
        time(c.time);
        EXPECT_EQ(right_window(), c.text) << c.time;
    }
    // Running on while another mode shows.
    show_mode("FRQ");
    time(570);
    show_mode("ET");
    time(570);
    EXPECT_EQ(right_window(), "01:10");
    // From running the button freezes the 70 seconds counted so far; the next click clears them
    // without starting the timer again, so a later clock changes neither reading.
    at(set_rst_button);  // held at 570
    time(900);
    EXPECT_EQ(right_window(), "01:10");
    at(set_rst_button);  // reset
    EXPECT_EQ(right_window(), "00:00");
    time(1000);
    EXPECT_EQ(right_window(), "00:00");
}

}  // namespace
