// The autopilot panel and its annunciator tester, driven through the panel
// host: buttons and the events they send, the simulator's answer on the
// lamps, the pitch wheel, the tooltips and the tester's readouts.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/click_sound.h"
#include "tests/panel_fixture.h"

namespace {

// Drawing order of the autopilot panel's elements.
enum {
    // The numbers are passed to element() and evaluated(), so they must follow the panel's drawing
    // order; a moved element would make a test read its neighbour.
    YD_INDICATOR = 1, YD_LAMP, MASTER_SWITCH, APPROACH_LAMP, BACK_COURSE_LAMP, NAV_LAMP,
    ALTITUDE_LAMP, FD_LAMP, HEADING_LAMP, PITCH_WHEEL,
};

// Points inside each control, in the panel's background pixels.
struct Point {
    int x, y;
};
// The two wheel points differ only in y, because the half that is clicked decides the direction.
constexpr Point WHEEL_UPPER{60, 50}, WHEEL_LOWER{60, 80}, HEADING{100, 48}, FLIGHT_DIRECTOR{130, 48},
    ALTITUDE{165, 48}, NAVIGATION{100, 92}, BACK_COURSE{130, 92}, APPROACH{165, 92}, MASTER{205, 60},
    YAW_DAMPER{250, 62};

// NaN compares false with everything, so it reveals which way round a gauge writes its
// comparisons.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

using Events = std::vector<std::pair<uint32_t, uint32_t>>;

// Adds to the panel fixture a click that returns the events it caused, and helpers that read the
// pitch wheel and bring it to rest. The tester's tests and the sound tests build on it too.
class Autopilot : public Panel {
protected:
    // The key events one left click sends, with their values.
    Events click(ph::Instance& gauge, Point p) {
        // Without this the result would also hold the events of earlier clicks.
        host.key_events.clear();
        left(gauge, p.x, p.y);
        Events out;
        for (const ph::KeyEventRecord& e : host.key_events) {
            // Checked here once for all callers: an event must carry the name of the gauge that
            // was clicked.
            EXPECT_EQ(e.gauge, gauge.name);
            out.push_back({e.event, e.value});
        }
        return out;
    }
    // Reading the image evaluates the gauge, so each call counts as one update of the wheel. The
    // loops below rely on this to count updates.
    int64_t wheel_image(ph::Instance& ap) { return evaluated(ap, PITCH_WHEEL).image; }
    // Lets the wheel settle on the value it tracks.
    void settle(ph::Instance& ap) {
        // Eight updates are more than the six a change keeps the wheel turning, so any earlier
        // movement has run out.
        for (int i = 0; i < 8; ++i) ph::evaluate(host, ap);
        // 4210 is the wheel at rest. A failed assertion leaves only this helper; the calling test
        // goes on.
        ASSERT_EQ(wheel_image(ap), 4210);
    }
};

// ---------------------------------------------------------------------------
// Autopilot panel

TEST_F(Autopilot, AltitudeButtonSetsTheRoundedReference) {
    // The reference is the altitude rounded to a multiple of 100, with the remainder taken from
    // the multiple below, also for negative altitudes: -130 is 70 above -200 and goes up to -100,
    // while -50 is exactly 50 above -100 and goes down to it. NaN and the infinities give 0.
    ph::Instance& ap = place("Autopilot");
    struct Case {
        double altitude;
        // The event value is unsigned, so a negative reference travels as its 32-bit two's
        // complement: -100 is sent as 0xFFFFFF9C.
        uint32_t reference;
    } cases[] = {
        {4550, 4500},  // a remainder of exactly 50 rounds down
        {4551, 4600},
        {-130, static_cast<uint32_t>(-100)},  // remainder 70 above -200
        {-50, static_cast<uint32_t>(-100)},
        {0, 0},
        {49.99, 0},
        {99.5, 100},
        {3000, 3000},
        {NaN, 0},
        {INF, 0},
        {-INF, 0},
        {1e12, 0x7FFFFFFF},  // saturates at the ends of the event value
        {-1e12, 0x80000000},
    };
    // Each click engages altitude hold, so the hold is cleared for every case; otherwise the next
    // click would release it and send no reference.
    for (const Case& c : cases) {
        set(108, 0);
        set(74, c.altitude);
        // The reference goes out before the event that engages the hold.
        EXPECT_EQ(click(ap, ALTITUDE), (Events{{0x1024C, c.reference}, {0x10237, 0}})) << c.altitude;
        // Cast back to signed, because the host stores the reference as a signed number:
        // 0xFFFFFF9C must read as -100.
        EXPECT_EQ(ph::get_var(host, 109), static_cast<double>(static_cast<int32_t>(c.reference))) << c.altitude;
    }
    EXPECT_EQ(ph::get_var(host, 108), 1);
    EXPECT_EQ(evaluated(ap, ALTITUDE_LAMP).image, 4240);
}

TEST_F(Autopilot, AltitudeButtonReleasesOnlyFromExactlyOne) {
    // The button compares the hold with exactly 1. Other values, NaN included, count as not
    // engaged, so the click sends a reference and engages again; 2975 has a remainder of 75 and
    // gives 3000.
    ph::Instance& ap = place("Autopilot");
    set(74, 2975);
    for (double hold : {0.5, 2.0, -1.0, NaN}) {
        set(108, hold);
        EXPECT_EQ(click(ap, ALTITUDE), (Events{{0x1024C, 3000}, {0x10237, 0}})) << hold;
    }
    set(108, 1);
    // Releasing sends a single event and leaves the reference alone.
    EXPECT_EQ(click(ap, ALTITUDE), (Events{{0x10238, 0}}));
    EXPECT_EQ(ph::get_var(host, 108), 0);
    EXPECT_EQ(evaluated(ap, ALTITUDE_LAMP).image, -1);
}

TEST_F(Autopilot, ModeButtonsSwitchTheirModes) {
    // The host answers an event by changing the mode's variable. That is why a second click on the
    // same button, with nothing set in between, sends the off event.
    ph::Instance& ap = place("Autopilot");
    struct Button {
        Point at;
        // The variable the button reads, then the events it sends when that variable is 0 and when
        // it is not.
        uint32_t var, on, off;
        int lamp;
    } buttons[] = {
        {HEADING, 106, 0x1023A, 0x1023B, HEADING_LAMP},
        {NAVIGATION, 105, 0x10113, 0x1011B, NAV_LAMP},
        {BACK_COURSE, 113, 0x10112, 0x1011A, BACK_COURSE_LAMP},
        {APPROACH, 112, 0x1010E, 0x10116, APPROACH_LAMP},
    };
    for (const Button& b : buttons) {
        set(b.var, 0);
        EXPECT_EQ(click(ap, b.at), (Events{{b.on, 0}})) << b.var;
        EXPECT_EQ(evaluated(ap, b.lamp).image, 4240) << b.var;
        EXPECT_EQ(click(ap, b.at), (Events{{b.off, 0}})) << b.var;
        EXPECT_EQ(evaluated(ap, b.lamp).image, -1) << b.var;
        // Any value but 0 counts as on; the lamp shows only at exactly 1.
        for (double v : {0.5, -1.0, 2.0, NaN}) {
            set(b.var, v);
            EXPECT_EQ(evaluated(ap, b.lamp).image, -1) << b.var << " at " << v;
            EXPECT_EQ(click(ap, b.at), (Events{{b.off, 0}})) << b.var << " at " << v;
        }
    }
    // The flight director toggles whatever its state.
    for (double fd : {0.0, 1.0, 0.5}) {
        set(792, fd);
        // One event serves both directions, so the button need not know the current state.
        EXPECT_EQ(click(ap, FLIGHT_DIRECTOR), (Events{{0x102F0, 0}})) << fd;
    }
    set(792, 0);
    click(ap, FLIGHT_DIRECTOR);
    EXPECT_EQ(evaluated(ap, FD_LAMP).image, 4240);
    click(ap, FLIGHT_DIRECTOR);
    EXPECT_EQ(evaluated(ap, FD_LAMP).image, -1);
}

TEST_F(Autopilot, MasterSwitchEngagesTheYawDamperFirst) {
    // The damper event is sent along only when master and damper are both exactly 0. A damper at
    // 0.5 or a master at NaN leaves the master event alone, and switching off never touches the
    // damper.
    ph::Instance& ap = place("Autopilot");
    struct Case {
        double master, damper;
        // Expected events in sending order, with the damper's before the master's.
        Events sent;
    } cases[] = {
        {0, 0, {{0x10215, 0}, {0x1002C, 0}}},
        {0, 1, {{0x1002C, 0}}},
        {0, 0.5, {{0x1002C, 0}}},
        {1, 0, {{0x1002C, 0}}},
        {1, 1, {{0x1002C, 0}}},
        {NaN, 0, {{0x1002C, 0}}},
    };
    for (const Case& c : cases) {
        set(103, c.master);
        set(114, c.damper);
        EXPECT_EQ(click(ap, MASTER), c.sent) << c.master << ", " << c.damper;
    }
    // From all off: both engaged, the switch image and both damper pictures follow.
    set(103, 0);
    set(114, 0);
    click(ap, MASTER);
    EXPECT_EQ(ph::get_var(host, 103), 1);
    EXPECT_EQ(ph::get_var(host, 114), 1);
    ph::evaluate(host, ap);
    EXPECT_EQ(element(ap, MASTER_SWITCH).image, 4221);
    EXPECT_EQ(element(ap, YD_LAMP).image, 4240);
    EXPECT_EQ(element(ap, YD_INDICATOR).image, 4230);
    // Off again: the yaw damper stays on.
    click(ap, MASTER);
    ph::evaluate(host, ap);
    EXPECT_EQ(element(ap, MASTER_SWITCH).image, 4220);
    EXPECT_EQ(element(ap, YD_LAMP).image, 4240);
}

TEST_F(Autopilot, YawDamperSwitchActsOnlyFromOffOrOn) {
    // Exactly 0 switches on and exactly 1 switches off. Anything else sends nothing and leaves
    // both pictures dark; 1e-9 shows that the comparison has no tolerance.
    ph::Instance& ap = place("Autopilot");
    set(114, 0);
    EXPECT_EQ(click(ap, YAW_DAMPER), (Events{{0x10215, 0}}));
    EXPECT_EQ(ph::get_var(host, 114), 1);
    EXPECT_EQ(click(ap, YAW_DAMPER), (Events{{0x10216, 0}}));
    EXPECT_EQ(ph::get_var(host, 114), 0);
    for (double v : {0.5, 2.0, -1.0, 1e-9, NaN}) {
        set(114, v);
        EXPECT_EQ(click(ap, YAW_DAMPER), Events{}) << v;
        EXPECT_EQ(evaluated(ap, YD_LAMP).image, -1) << v;
        EXPECT_EQ(element(ap, YD_INDICATOR).image, -1) << v;
    }
}

TEST_F(Autopilot, PitchWheelStepsTheReferenceInAltitudeHoldAndThePitchOtherwise) {
    // The wheel asks whether the hold is above 0, unlike the altitude button, which asks for
    // exactly 1. So 0.5 steps the reference, while -1 and NaN step the pitch.
    ph::Instance& ap = place("Autopilot");
    struct Case {
        double hold;
        // The reference events carry a step of 100; the pitch events carry 0.
        Events upper, lower;
    } cases[] = {
        {1, {{0x10165, 100}}, {{0x10164, 100}}},
        {0.5, {{0x10165, 100}}, {{0x10164, 100}}},
        {0, {{0x10047, 0}}, {{0x1004F, 0}}},
        {-1, {{0x10047, 0}}, {{0x1004F, 0}}},
        {NaN, {{0x10047, 0}}, {{0x1004F, 0}}},
    };
    for (const Case& c : cases) {
        set(108, c.hold);
        EXPECT_EQ(click(ap, WHEEL_UPPER), c.upper) << c.hold;
        EXPECT_EQ(click(ap, WHEEL_LOWER), c.lower) << c.hold;
    }
    // The upper half decreases, the lower half increases.
    EXPECT_EQ(ph::click(host, ap, WHEEL_UPPER.x, WHEEL_UPPER.y, ph::Button::left).cursor, CURSOR_DOWN);
    // The cursor tells the pilot the direction, so it must agree with the event sent by the same
    // half.
    EXPECT_EQ(ph::click(host, ap, WHEEL_LOWER.x, WHEEL_LOWER.y, ph::Button::left).cursor, CURSOR_UP);
    set(108, 1);
    set(109, 3000);
    click(ap, WHEEL_LOWER);
    click(ap, WHEEL_LOWER);
    click(ap, WHEEL_UPPER);
    // Two steps up and one down: 3000 + 100 + 100 - 100.
    EXPECT_EQ(ph::get_var(host, 109), 3100);
    // Outside altitude hold the upper half pitches the nose down: nose-up pitch is negative.
    set(108, 0);
    set(78, 2);
    click(ap, WHEEL_UPPER);
    // PITCH_NOSE_UP is the signed change of one nose-up step, so subtracting it gives one step
    // nose down.
    EXPECT_EQ(ph::get_var(host, 78), 2 - ph::PITCH_NOSE_UP);
}

TEST_F(Autopilot, ButtonsTakeLeftClicksOnly) {
    ph::Instance& ap = place("Autopilot");
    for (Point p : {WHEEL_UPPER, WHEEL_LOWER, HEADING, FLIGHT_DIRECTOR, ALTITUDE, NAVIGATION, BACK_COURSE,
                    APPROACH, MASTER, YAW_DAMPER}) {
        // Cleared for each point, so a failure names the control that reacted and not the ones
        // after it.
        host.key_events.clear();
        right(ap, p.x, p.y);
        EXPECT_EQ(events(), 0u) << p.x << "," << p.y;
    }
    // Between the buttons nothing happens.
    EXPECT_EQ(click(ap, {80, 70}), Events{});
}

TEST_F(Autopilot, PitchWheelTurnsForSixUpdatesAfterAChange) {
    // The image depends on the direction of the last change and on how many updates have passed
    // since, so the exact number of wheel_image() calls matters throughout this test.
    ph::Instance& ap = place("Autopilot");
    // Released by its button, altitude hold leaves the wheel tracking the pitch.
    set(108, 1);
    // With the hold at 1 this click releases it, which selects the pitch as the tracked value.
    click(ap, ALTITUDE);
    set(78, 3);
    settle(ap);

    set(78, 2);  // a fall: image 1 for six updates, counting the one that saw it
    for (int i = 0; i < 6; ++i) EXPECT_EQ(wheel_image(ap), 4211) << i;
    EXPECT_EQ(wheel_image(ap), 4210);

    set(78, 2.5);  // a rise
    for (int i = 0; i < 6; ++i) EXPECT_EQ(wheel_image(ap), 4212) << i;
    EXPECT_EQ(wheel_image(ap), 4210);

    // A new change restarts the count and cancels the other direction.
    set(78, 1);
    // Stops after three of the six updates, so the fall still has three to go when the rise comes.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(wheel_image(ap), 4211);
    set(78, 1.5);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(wheel_image(ap), 4212) << i;
    // The three updates left over from the fall must not reappear once the rise has run out.
    EXPECT_EQ(wheel_image(ap), 4210);
    set(78, 1.4);
    EXPECT_EQ(wheel_image(ap), 4211);
    set(78, 1.3);
    // A second fall one update after the first restarts the count, so the wheel turns for seven
    // updates in all: one above and six here.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(wheel_image(ap), 4211) << i;
    EXPECT_EQ(wheel_image(ap), 4210);

    // The altitude does not turn the wheel while it tracks the pitch.
    set(74, 5000);
    EXPECT_EQ(wheel_image(ap), 4210);
}

TEST_F(Autopilot, PitchWheelTracksTheAltitudeOnlyThroughTheAltitudeButton) {
    ph::Instance& ap = place("Autopilot");
    set(108, 0);
    set(74, 2000);
    // The click that engages the hold also makes the altitude the tracked value; setting variable
    // 108 directly would not do this.
    click(ap, ALTITUDE);
    // Changing the tracked value may itself look like a change, so the wheel is brought to rest
    // first.
    settle(ap);
    set(78, -4);  // the pitch no longer turns it
    EXPECT_EQ(wheel_image(ap), 4210);
    set(74, 2010);
    EXPECT_EQ(wheel_image(ap), 4212);
    settle(ap);
    set(74, 1990);
    EXPECT_EQ(wheel_image(ap), 4211);
    settle(ap);

    // Altitude hold released by the simulator, not the button: still the altitude.
    ph::host_send_key_event(host, 0x10238, 0);
    set(78, 6);
    // The pitch has gone from -4 to 6 and the hold is off, yet the wheel stays still, because the
    // choice of value was made by the button.
    EXPECT_EQ(wheel_image(ap), 4210);
    set(74, 1900);
    EXPECT_EQ(wheel_image(ap), 4211);

    // A value that compares with nothing leaves the wheel still.
    settle(ap);
    set(74, NaN);
    // NaN is neither above nor below the last value, so it counts as no change.
    EXPECT_EQ(wheel_image(ap), 4210);
    set(74, 1900);
    // Coming back from NaN must not turn the wheel either: whether 1900 is compared with NaN or
    // with the earlier 1900, it is neither a rise nor a fall.
    EXPECT_EQ(wheel_image(ap), 4210);
}

TEST_F(Autopilot, TooltipsShareOneArgumentArray) {
    ph::Instance& ap = place("Autopilot");
    // In the order of the on/off tooltips, which follow the pitch tooltip.
    const uint32_t vars[] = {106, 792, 108, 105, 113, 112, 103, 114};
    // Builds the texts anew on each call, so they show the variables as they are at that moment.
    auto texts = [&] {
        std::vector<std::string> out;
        for (const ph::TooltipInfo& t : ph::all_tooltips(host, ap)) out.push_back(t.text);
        return out;
    };
    for (uint32_t v : vars) set(v, 0);
    set(78, 5.7);
    // The pitch is cut off toward zero and not rounded: 5.7 reads 5, and -3.7 further down reads
    // -3, where a floor would give -4.
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "Pitch knob (5\u00B0)",
                           "Heading hold switch (off)",
                           "Flight Director switch (off)",
                           "Current altitude hold switch (off)",
                           "Navigation (VOR1/LOC1) hold switch (off)",
                           "Back course hold switch (off)",
                           "Approach (ILS1) hold switch (off)",
                           "Autopilot main switch (off)",
                           "Yaw Damper switch (off)",
                       }));
    // Above 0.0 is "on", whatever the exact value.
    for (uint32_t v : vars) set(v, 0.5);
    set(78, -3.7);
    std::vector<std::string> on = texts();
    EXPECT_EQ(on[0], "Pitch knob (-3\u00B0)");
    // Starts at 1 because the pitch tooltip has no on/off word.
    for (size_t i = 1; i < on.size(); ++i) {
        EXPECT_NE(on[i].find("(on)"), std::string::npos) << on[i];
        EXPECT_EQ(on[i].find("(off)"), std::string::npos) << on[i];
    }
    // The word depends on the value being above 0, so 1e-300 reads on, while -1 and NaN read off.
    for (double v : {-1.0, 1e-300, NaN}) {
        set(114, v);
        EXPECT_EQ(ph::tooltip_at(host, ap, YAW_DAMPER.x, YAW_DAMPER.y),
                  v > 0.0 ? "Yaw Damper switch (on)" : "Yaw Damper switch (off)")
            << v;
    }
    set(106, 1);
    EXPECT_EQ(ph::tooltip_at(host, ap, HEADING.x, HEADING.y), "Heading hold switch (on)");
    // The nine tooltips point at one array.
    const TooltipArg* shared = nullptr;
    int tooltips = 0;
    // The mouse areas form an array closed by a MOUSE_END entry, so that entry must be there for
    // the walk to stop.
    for (const MouseArea* a = ap.mouse.get(); a->kind != MOUSE_END; ++a) {
        if (a->kind != MOUSE_TOOLTIP) continue;
        ++tooltips;
        EXPECT_EQ(a->event, 9u);
        if (!shared) shared = a->args;
        // Compares the pointers, not the contents: equal copies of the array would fail.
        EXPECT_EQ(a->args, shared);
    }
    EXPECT_EQ(tooltips, 9);
}

TEST_F(Autopilot, ClicksWorkAfterAReinstall) {
    ph::Instance& ap = place("Autopilot");
    // The click areas must still reach the gauge after it has been installed a second time.
    ph::reinstall(host, ap);
    set(106, 0);
    EXPECT_EQ(click(ap, HEADING), (Events{{0x1023A, 0}}));
    ph::send_service(host, ap, 99, 0);  // an unknown service does nothing
    // The first click turned the mode on, so this one sends the off event; the unknown service in
    // between must not have changed that.
    EXPECT_EQ(click(ap, HEADING), (Events{{0x1023B, 0}}));
}

// The Windows build plays through DirectSound itself; the order of sounds
// and key events is watched on the panel host's own sound device.
#if !defined(_WIN32)

// Each key event the module sends, with the number of sounds played before it.
struct Step {
    uint32_t event;
    // The length of the host's play list when the event was sent. Comparing it with the list's
    // length at other moments places the sound before or after the event.
    size_t plays_before;
};
// These are globals because the host calls a plain function pointer, which has no room for a
// reference to the fixture.
std::vector<Step> steps;
ph::Host* watched_host = nullptr;
HostKeyEvent host_key_event_operation = nullptr;

// Stands in for the host's own key event function: it notes the step, then passes the event on, so
// the simulator's variables still change as in the other tests.
void KI_CALL watching_key_event(uint32_t event, uint32_t value) {
    steps.push_back({event, watched_host->os.plays.size()});
    host_key_event_operation(event, value);
}

class AutopilotSounds : public Autopilot {
protected:
    void SetUp() override {
        sound_available = 1;  // as after a fresh load of the module
        Autopilot::SetUp();
        watched_host = &host;
        // The original must be saved before it is replaced, or the watcher would call itself
        // without end.
        host_key_event_operation = host.api.key_event;
        host.api.key_event = watching_key_event;
    }
    // What one click did, in order: its key events and "sound".
    std::string clicked(ph::Instance& ap, Point p) {
        steps.clear();
        // Sounds from earlier clicks stay in the play list, so counting starts from its present
        // length.
        const size_t before = host.os.plays.size();
        left(ap, p.x, p.y);
        std::string out;
        size_t played = before;
        // Adds a word to the result, with a space before it except for the first.
        auto say = [&](const std::string& what) { out += (out.empty() ? "" : " ") + what; };
        for (const Step& s : steps) {
            // Writes out the sounds that came before this event. For the yaw damper one sound is
            // already in the list when the event arrives, giving "sound 0x10215"; for the heading
            // none is, giving "0x1023A sound".
            for (; played < s.plays_before; ++played) say("sound");
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%X", s.event);
            say(hex);
        }
        // Whatever was played after the last event, or without any event, comes at the end.
        for (; played < host.os.plays.size(); ++played) say("sound");
        return out;
    }
};

TEST_F(AutopilotSounds, ClickSoundComesBeforeOrAfterTheEventsAsEachControlDoes) {
    ph::Instance& ap = place("Autopilot");
    // Checked first, so that a missing sound is reported here and not as a wrong order in the
    // cases below.
    ASSERT_NE(ph::gauge_sound_buffer(host.os, "Autopilot"), nullptr);
    struct Case {
        const char* control;
        Point at;
        // Variables to set before the click, since the state decides which events are sent and
        // whether there is a sound at all: the yaw damper at 0.5 does nothing.
        std::vector<std::pair<uint32_t, double>> vars;
        const char* order;
    } cases[] = {
        {"heading on", HEADING, {{106, 0}}, "0x1023A sound"},
        {"heading off", HEADING, {{106, 1}}, "0x1023B sound"},
        {"navigation on", NAVIGATION, {{105, 0}}, "0x10113 sound"},
        {"back course off", BACK_COURSE, {{113, 1}}, "0x1011A sound"},
        {"approach on", APPROACH, {{112, 0}}, "0x1010E sound"},
        {"flight director", FLIGHT_DIRECTOR, {{792, 0}}, "0x102F0 sound"},
        {"altitude hold on", ALTITUDE, {{108, 0}, {74, 1234}}, "0x1024C 0x10237 sound"},
        {"altitude hold off", ALTITUDE, {{108, 1}}, "0x10238 sound"},
        {"master with the damper", MASTER, {{103, 0}, {114, 0}}, "0x10215 0x1002C sound"},
        {"master off", MASTER, {{103, 1}, {114, 1}}, "0x1002C sound"},
        {"yaw damper on", YAW_DAMPER, {{114, 0}}, "sound 0x10215"},
        {"yaw damper off", YAW_DAMPER, {{114, 1}}, "sound 0x10216"},
        {"yaw damper between", YAW_DAMPER, {{114, 0.5}}, ""},
        {"wheel, reference", WHEEL_LOWER, {{108, 1}}, "0x10164"},
        {"wheel, pitch", WHEEL_UPPER, {{108, 0}}, "0x10047"},
    };
    for (const Case& c : cases) {
        for (auto [var, value] : c.vars) set(var, value);
        EXPECT_EQ(clicked(ap, c.at), c.order) << c.control;
    }
    // Every play is the panel's own sound.
    for (const ph::SoundPlayRecord& play : host.os.plays) EXPECT_EQ(play.gauge, "Autopilot");
}

#endif  // !_WIN32

// ---------------------------------------------------------------------------
// Annunciator tester

// Drawing order: the background, 18 lamps from the top, then six readouts.
constexpr uint32_t TESTER_LAMP_VARS[] = {87,  103, 114, 792, 106, 105, 112, 111, 113,
                                         108, 119, 104, 110, 115, 819, 117, 123, 124};
// Entry i belongs to element FIRST_READOUT + i, so the altitude reference, variable 109, is the
// second readout.
constexpr uint32_t TESTER_READOUT_VARS[] = {107, 109, 120, 116, 118, 125};
// The lamps take elements 1 to 18, which puts the first readout at 19.
constexpr size_t FIRST_LAMP = 1, FIRST_READOUT = 19;

using Tester = Autopilot;

TEST_F(Tester, EachLampShowsItsVariableAboveZero) {
    ph::Instance& tester = place("AP_Tester");
    // All lamps start dark, so a lit one can only come from the variable under test.
    for (uint32_t v : TESTER_LAMP_VARS) set(v, 0);
    for (size_t lamp = 0; lamp < std::size(TESTER_LAMP_VARS); ++lamp) {
        for (double value : {1.0, 0.5, 1e-300, 0.0, -0.0, -1.0, NaN}) {
            set(TESTER_LAMP_VARS[lamp], value);
            ph::evaluate(host, tester);
            // Looks at all lamps, not just the one whose variable was set: a lamp wired to the
            // wrong variable would otherwise pass unnoticed.
            for (size_t other = 0; other < std::size(TESTER_LAMP_VARS); ++other) {
                // Above 0 is enough, so 0.5 and 1e-300 light the lamp; both zeros, negative values
                // and NaN leave it dark.
                bool lit = other == lamp && value > 0.0;
                EXPECT_EQ(element(tester, FIRST_LAMP + other).image, lit ? 7020 : -1)
                    << "variable " << TESTER_LAMP_VARS[lamp] << " at " << value << ", lamp " << other;
            }
        }
        set(TESTER_LAMP_VARS[lamp], 0);
    }
}

TEST_F(Tester, LampsFollowThePanelsButtons) {
    // The two gauges share nothing but the host's variables: the panel's clicks change them and
    // the tester shows them.
    ph::Instance& ap = place("Autopilot");
    ph::Instance& tester = place("AP_Tester");
    set(103, 0), set(114, 0), set(106, 0), set(108, 0);
    set(74, 2975);
    click(ap, MASTER);
    click(ap, HEADING);
    click(ap, ALTITUDE);
    ph::evaluate(host, tester);
    for (size_t lamp = 0; lamp < std::size(TESTER_LAMP_VARS); ++lamp) {
        uint32_t v = TESTER_LAMP_VARS[lamp];
        // Three clicks light four lamps, because the master switch also engages the yaw damper,
        // variable 114.
        bool lit = v == 103 || v == 114 || v == 106 || v == 108;
        EXPECT_EQ(element(tester, FIRST_LAMP + lamp).image, lit ? 7020 : -1) << "variable " << v;
    }
    // 2975 was rounded to 3000 by the altitude button and is padded to six characters.
    EXPECT_EQ(element(tester, FIRST_READOUT + 1).text, "  3000");  // the altitude reference
}

TEST_F(Tester, ReadoutsRightAlignInSixCharacters) {
    // Values are rounded to whole numbers and padded on the left. The minus sign takes one of the
    // six places, so -9999.5 fills the field as -10000, while positive values go up to 999999.
    ph::Instance& tester = place("AP_Tester");
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "     0"},      {5, "     5"},      {999.4, "   999"},   {999.5, "  1000"},  // rounding adds a digit
        {1500, "  1500"},   {9999.4, "  9999"}, {9999.5, " 10000"},  {10000, " 10000"},
        {99999.4, " 99999"}, {99999.5, "100000"}, {123456, "123456"}, {999999.4, "999999"},
        {-5, "    -5"},     {-999.4, "  -999"}, {-999.5, " -1000"},  {-2500, " -2500"},
        {-9999.4, " -9999"}, {-9999.5, "-10000"}, {-10000, "-10000"},
        // Past six digits the readout stops at its full scale.
        {999999.5, "999999"}, {1e7, "999999"}, {1e300, "999999"}, {INF, "999999"},
    };
    for (const Case& c : cases) {
        for (size_t r = 0; r < std::size(TESTER_READOUT_VARS); ++r) {
            set(TESTER_READOUT_VARS[r], c.value);
            const ph::ElementState& s = evaluated(tester, FIRST_READOUT + r);
            EXPECT_EQ(s.text, c.text) << c.value << ", variable " << TESTER_READOUT_VARS[r];
            EXPECT_FALSE(s.text_overflow);
            // Only the text is limited: for 1e300 the readout shows 999999 but the callback still
            // returns 1e300. Plain equality is used because it also holds for infinity, where a
            // difference would be NaN.
            EXPECT_TRUE(s.value == c.value) << c.value;  // the callback returns the value
        }
    }
}

TEST_F(Tester, ReadoutsNeverExceedSixCharacters) {
    ph::Instance& tester = place("AP_Tester");
    std::vector<double> values = {NaN, INF, -INF, std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::lowest(), std::numeric_limits<double>::denorm_min(),
                                  -0.0, -0.4, 0.5, -10000.4, -10000.5};
    // Growing by 1.7 covers each number of digits from 1 to 16 in about 70 steps. The half offsets
    // catch rounding that could add a digit.
    for (double v = 1; v < 1e16; v *= 1.7) {
        values.push_back(v);
        values.push_back(-v);
        values.push_back(v - 0.5);
        values.push_back(-v + 0.5);
    }
    for (double v : values) {
        set(109, v);
        const ph::ElementState& s = evaluated(tester, FIRST_READOUT + 1);
        // Tests the length alone, because the list includes values such as NaN for which the
        // readout writes no text of its own.
        EXPECT_LE(s.text.size(), 6u) << v;
        EXPECT_FALSE(s.text_overflow) << v;
    }
}

TEST_F(Tester, ReadoutBelowTheLowestValueKeepsItsLastText) {
    // A host that keeps its text buffers between calls sees the last text stay.
    ph::Instance& tester = place("AP_Tester");
    // The readout's memory is used directly and its callback called by hand, so that no host pass
    // comes between the prepared text and the check.
    TextString* readout = reinterpret_cast<TextString*>(tester.drawing_order.at(FIRST_READOUT));
    ASSERT_EQ(readout->h.kind, ELEMENT_TEXT_STRING);
    for (double v : {-10000.01, -10000.5, -1e300, -INF, NaN}) {
        // A known text is put in before each call; if the callback wrote anything, the comparison
        // would show it.
        std::strcpy(readout->text, "  1234");
        readout->source[0].value.f64 = v;
        double shown = readout->callback(&readout->h);
        EXPECT_STREQ(readout->text, "  1234") << v;
        // NaN is not equal to itself, so it needs the second half of the condition.
        EXPECT_TRUE(shown == v || (std::isnan(shown) && std::isnan(v))) << v;
    }
    // -10000 is the lowest value that is written; -10000.01 above already leaves the text alone,
    // although it would round to the same six characters.
    readout->source[0].value.f64 = -10000;
    readout->callback(&readout->h);
    EXPECT_STREQ(readout->text, "-10000");
}

TEST_F(Tester, IsDisplayOnly) {
    // The tester has no gauge callback and its clicks hit nothing, yet it still has a tooltip.
    ph::Instance& tester = place("AP_Tester");
    EXPECT_EQ(tester.header.callback, nullptr);
    EXPECT_FALSE(ph::click(host, tester, 90, 80, ph::Button::left).hit);
    EXPECT_FALSE(ph::click(host, tester, 60, 460, ph::Button::right).hit);
    EXPECT_EQ(events(), 0u);
    EXPECT_EQ(ph::tooltip_at(host, tester, 90, 80), "Autopilot annunciator");
    // Every readout is a six-character green Quartz string.
    for (size_t r = 0; r < std::size(TESTER_READOUT_VARS); ++r) {
        const TextString* t = reinterpret_cast<const TextString*>(tester.drawing_order.at(FIRST_READOUT + r));
        // Ties the table of variables to the elements, since the readout tests set variables
        // through that table.
        EXPECT_EQ(t->source[0].id, TESTER_READOUT_VARS[r]);
        EXPECT_EQ(t->char_count, 6u);
        EXPECT_EQ(t->text_colour, 0x23F905u);
        EXPECT_STREQ(t->font, "Quartz");
    }
    // The same tie for the lamps: it names the misplaced one directly if the drawing order and the
    // table drift apart.
    for (size_t lamp = 0; lamp < std::size(TESTER_LAMP_VARS); ++lamp)
        EXPECT_EQ(reinterpret_cast<const Icon*>(tester.drawing_order.at(FIRST_LAMP + lamp))->source.id,
                  TESTER_LAMP_VARS[lamp]);
}

}  // namespace
