// The window buttons driven through the panel host: click commands, the
// install commands, the once-only close and the host's windows.
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/panel_fixture.h"

namespace {

using WindowButtons = Panel;
using Events = std::vector<std::pair<uint32_t, uint32_t>>;  // event, value

// The three window events carry a window ident as their value, so a click's text decides which
// window they reach. The view events below carry 0 and are repeated instead, one event per step.
constexpr uint32_t TOGGLE = 0x103CA, OPEN = 0x103CB, CLOSE = 0x103CC;
constexpr uint32_t VIEW_RESET = 0x10153, VIEW_FORWARD = 0x100C6, VIEW_BACK = 0x100C7;

// Builds the expected run of a p command: p3 gives three pairs of the same event, each with value
// 0.
Events repeated(uint32_t event, size_t count) { return Events(count, {event, 0}); }

// The expected events are in the order sent, which is not the order of the text: all opens go
// first, then closes, then toggles, then the view steps. So t1 c2 o3 p1 o4 p-3 gives open 3, open
// 4, close 2, toggle 1 and one step forward. Within one kind the text's order holds. Command
// letters count inside words too: in cradio the c closes window 0, while the o ends the text and
// sends nothing.
TEST_F(WindowButtons, ClickSendsTheCommandsOfTheText) {
    struct Case {
        const char* parameters;
        Events events;
    } cases[] = {
        {"t50 tCOMPASS_PANEL", {{TOGGLE, 50}, {TOGGLE, 75}}},
        {"t50 o", {{TOGGLE, 50}}},  // an o that ends the text sends nothing
        {"o", {}},
        {"oXYZ", {{OPEN, 0}}},
        {"t COMPASS_PANEL", {{TOGGLE, 0}}},  // the blank defeats the name
        {"t 75", {{TOGGLE, 75}}},
        {"t+75", {{TOGGLE, 75}}},
        {"t-5", {}},  // a negative ident sends nothing
        {"c10 # close throttle quadrant", {{CLOSE, 10}}},
        {"t1 'o2", {{TOGGLE, 1}}},
        {"t1/o2", {{TOGGLE, 1}}},
        {"toggle", {{OPEN, 0}, {TOGGLE, 0}}},  // free words are commands too
        {"t1 c2 o3 p1 o4 p-3", {{OPEN, 3}, {OPEN, 4}, {CLOSE, 2}, {TOGGLE, 1}, {VIEW_FORWARD, 0}}},
        {"tMAIN_PANEL tRADIO_STACK_PANEL tCOMPASS_PANEL tANNUNCIATOR_PANEL tANNUNCIATOR2_PANEL",
         {{TOGGLE, 0}, {TOGGLE, 50}, {TOGGLE, 75}, {TOGGLE, 125}, {TOGGLE, 150}}},
        {"oCOLLECTIVE_PANEL oTHROTTLE_PANEL oMINI_CONTROLS_PANEL oIFR_MAIN_PANEL oGPS_PANEL oOVERHEAD_PANEL",
         {{OPEN, 200}, {OPEN, 10}, {OPEN, 100}, {OPEN, 175}, {OPEN, 225}, {OPEN, 250}}},
        {"cMAIN_PANELS cradio", {{CLOSE, 0}, {CLOSE, 0}}},  // a name at the start counts; lower case is no name
        {"t99999999999", {{TOGGLE, 2147483647}}},  // saturates
        {"t-99999999999", {}},
        {"p3", repeated(VIEW_FORWARD, 3)},
        {"p-2", repeated(VIEW_BACK, 2)},
        {"p0", {{VIEW_RESET, 0}}},
        {"p", {{VIEW_RESET, 0}}},
        {"px", {{VIEW_RESET, 0}}},
        {"p2 p5", repeated(VIEW_FORWARD, 2)},  // the first p only
        {"p256", repeated(VIEW_FORWARD, 256)},
        {"p257", repeated(VIEW_FORWARD, 256)},  // at most 256 steps per click
        {"p99999999999999999999", repeated(VIEW_FORWARD, 256)},
        {"p-2147483648", repeated(VIEW_BACK, 256)},
        {"b150 h43000 a7", {}},  // install commands do nothing on a click
    };
    for (const Case& c : cases) {
        ph::Instance& button = place("Compass_Toggle", c.parameters);
        // Counted after place, because an install can itself send a close for an a command; only
        // what the click adds is compared here.
        const size_t before = events();
        left(button, 9, 9);
        Events sent;
        for (size_t i = before; i < events(); ++i) {
            sent.emplace_back(host.key_events[i].event, host.key_events[i].value);
            EXPECT_EQ(host.key_events[i].gauge, "Compass_Toggle");
        }
        // Comparing the whole lists checks number, order and values at once, so an extra or a
        // missing event fails as well as a wrong one.
        EXPECT_EQ(sent, c.events) << c.parameters;
        // A button with a text must act through key events alone; the direct toggle belongs to a
        // button without one, even when the text yields no event.
        EXPECT_TRUE(host.toggles.empty()) << c.parameters;
    }
}

// A null text and an empty one must behave alike: the click toggles ident 0 directly on the host
// and adds no key event.
TEST_F(WindowButtons, WithoutTextAClickTogglesWindowZero) {
    for (const char* parameters : {static_cast<const char*>(nullptr), ""}) {
        // Emptied for each round, since the check below expects exactly one toggle from the three
        // clicks.
        host.toggles.clear();
        ph::Instance& button = place("Invisible_Toggle", parameters);
        const size_t before = events();
        left(button, 9, 9);
        right(button, 9, 9);  // only the left button acts
        left(button, 1, 1);   // outside the click area
        EXPECT_EQ(events(), before);
        ASSERT_EQ(host.toggles.size(), 1u);
        EXPECT_EQ(host.toggles[0].ident, 0u);
        EXPECT_EQ(host.toggles[0].gauge, "Invisible_Toggle");
    }
}

// Bitmap and help are set at install, so no click is needed. Without a usable text they stay at
// 120 and 43910. A b value must be a multiple of 10 from 100 to 180; a bad one keeps both defaults
// and stops h from being read, while a missing b leaves h in force. An h that reads below 40960,
// as an unknown name does, gives help 0.
TEST_F(WindowButtons, InstallSetsBitmapAndHelp) {
    struct Case {
        const char* parameters;
        uint32_t bitmap, help;
    } cases[] = {
        {nullptr, 120, 43910},
        {"", 120, 43910},
        {"b150", 150, 43910},
        {"b100 hTOGGLE_GPS_WINDOW", 100, 43911},
        {"b180 h43000", 180, 43000},
        {"b125 h43000", 120, 43910},  // not a multiple of 10: h is not looked at
        {"b190 h43000", 120, 43910},  // above 180
        {"b90 h43000", 120, 43910},
        {"b-100 h43000", 120, 43910},
        {"b h43000", 120, 43910},  // no digits read as 0
        {"h12", 120, 0},           // below 40960 removes the help
        {"h", 120, 0},
        {"h40959", 120, 0},
        {"h40960", 120, 40960},
        {"h 43000", 120, 43000},
        {"h99999999999", 120, 2147483647},
        {"h-43000", 120, 0},
        {"hTOGGLE_RADIO_WINDOW", 120, 43910},
        {"hTOGGLE_THROTTLE_WINDOW", 120, 43912},
        {"hTOGGLE_COMPASS_WINDOW", 120, 43913},
        {"hTOGGLE_FUEL_WINDOW", 120, 43914},
        {"hTOGGLE_COLLECTIVE_WINDOW2", 120, 43915},
        {"hTOGGLE_RADIO", 120, 0},
        {"h43000 h43001 b160 b170", 160, 43000},  // the first of each
        {"# b150 h12", 120, 43910},
    };
    for (const Case& c : cases) {
        ph::Instance& button = place("Radios_Toggle", c.parameters);
        const char* shown = c.parameters ? c.parameters : "(none)";
        EXPECT_EQ(button.drawing_order[0]->resource_id, c.bitmap) << shown;
        EXPECT_EQ(button.mouse[0].help_id, c.help) << shown;
    }
}

TEST_F(WindowButtons, CloseAtFirstLoadOnly) {
    struct Case {
        const char* parameters;
        Events events;
    } cases[] = {
        {"a10004", {{CLOSE, 10004}}},
        {"aGPS_PANEL", {{CLOSE, 225}}},
        {"a", {}},
        {"a-1", {}},
        {"a3 a4", {{CLOSE, 3}}},
        {"# a3", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        // Counted before place, unlike in the click test, because the close is sent during the
        // install itself.
        const size_t before = events();
        ph::Instance& button = place("Fuel_Toggle", c.parameters);
        // The word is 1 after the first install whether or not a close was sent, even with a null
        // text.
        EXPECT_EQ(button.header.user_word, 1u);
        // Two rounds of kill and reinstall must add no event, so a3 a4 still yields the single
        // close of window 3.
        for (int reload = 0; reload < 2; ++reload) ph::kill(host, button), ph::reinstall(host, button);
        Events sent;
        for (size_t i = before; i < events(); ++i) sent.emplace_back(host.key_events[i].event, host.key_events[i].value);
        EXPECT_EQ(sent, c.events) << (c.parameters ? c.parameters : "(none)");
    }
    // The bitmap is set again at every install.
    ph::Instance& button = place("Fuel_Toggle", "b110");
    // Another value than the text's 110, so the check after the reinstall passes only if the
    // install writes the bitmap anew.
    button.drawing_order[0]->resource_id = 170;
    ph::kill(host, button), ph::reinstall(host, button);
    EXPECT_EQ(button.drawing_order[0]->resource_id, 110u);
}

TEST_F(WindowButtons, FixedButtonsSendTheHostsKeyEvent) {
    struct Case {
        const char* gauge;
        uint32_t event, help;
    } cases[] = {{"Kneeboard_Toggle", 0x10154, 43923}, {"ATC_Toggle", 0x1001C, 43924}, {"Map_Toggle", 0x10380, 43919}};
    for (const Case& c : cases) {
        // On a button that reads its text this one would send a close of 3 at install, set bitmap
        // 150, remove the help and toggle 50 on the click. The checks below rule out the close,
        // the help change and the toggle.
        ph::Instance& button = place(c.gauge, "t50 b150 h12 a3");  // a text is not read
        EXPECT_EQ(events(), 0u) << c.gauge;
        EXPECT_EQ(button.mouse[0].help_id, c.help) << c.gauge;
        left(button, 9, 9);
        ASSERT_EQ(events(), 1u) << c.gauge;
        EXPECT_EQ(last_event().event, c.event) << c.gauge;
        EXPECT_EQ(last_event().value, 0u);
        EXPECT_EQ(last_event().gauge, "");  // the host's own click area
        // The next round expects a count of 0 right after its install, so this round's event must
        // go.
        host.key_events.clear();
    }
}

TEST_F(WindowButtons, TooltipTexts) {
    struct Case {
        const char* gauge;
        const char* tooltip;
    } cases[] = {
        {"Close_Subpanel", "Close subpanel window"},
        {"Landing_View_Toggle", "Display the landing view"},
        {"Electricity_Toggle", "Display/Hide electricity subpanel"},
        {"IFR_Panel_Toggle", "Display the main panel IFR view"},
        {"VFR_Panel_Toggle", "Display the main panel VFR view"},
        {"Autopilot_Toggle", "Display/Hide enlarged Autopilot"},
        {"OAT_Toggle", "Display/Hide enlarged OAT gauge"},
        {"Invisible_Toggle", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ph::tooltip_at(host, place(c.gauge), 9, 9), c.tooltip) << c.gauge;
}

TEST_F(WindowButtons, WindowEventsOpenToggleAndCloseTheHostsWindows) {
    // Ident 0 and 50 start visible, 225 hidden. The clicks build on each other: close hides 50,
    // open shows 225, then the toggle button flips both, showing 50 and hiding 225. Reordering the
    // clicks changes the expected states. No window here has ident 10, so c10 changes nothing.
    host.windows = {{"Window00", "Main", 0, true}, {"Window03", "Radios", 50, true}, {"Window07", "GPS", 225, false}};
    ph::Instance& close = place("Close_Subpanel", "c50 c10");
    ph::Instance& open = place("GPS_Toggle", "oGPS_PANEL");
    ph::Instance& toggle = place("Radios_Toggle", "tRADIO_STACK_PANEL tGPS_PANEL");
    ph::Instance& fallback = place("Invisible_Toggle");
    left(close, 9, 9);
    EXPECT_FALSE(host.windows[1].visible);
    left(close, 9, 9);  // closing a closed window keeps it closed
    EXPECT_FALSE(host.windows[1].visible);
    left(open, 9, 9);
    EXPECT_TRUE(host.windows[2].visible);
    left(toggle, 9, 9);
    EXPECT_TRUE(host.windows[1].visible);
    EXPECT_FALSE(host.windows[2].visible);
    left(fallback, 9, 9);
    EXPECT_FALSE(host.windows[0].visible);
}

// Any text, however malformed, is read within its bounds (the host hands
// each instance a buffer of exactly its length) and sends a bounded number
// of events.
TEST_F(WindowButtons, AnyTextIsReadSafely) {
    // The fixed seed makes every run produce the same 400 texts, so a failure can be repeated.
    std::mt19937 random(7);
    // Command letters, digits, signs, comment characters and pieces of the window names, so that
    // many texts come close to valid commands. The last character is negative where char is
    // signed.
    const std::string alphabet = "ocptabhOCT0123456789-+ #/'_MAIN_PANELGPS_TOGGLE\t\xff";
    for (int n = 0; n < 400; ++n) {
        std::string text;
        const size_t length = random() % 40;
        for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        // Every fifth text ends in thirty nines, far beyond 32 bits, to reach the saturating
        // number reading.
        if (n % 5 == 0) text += std::string(30, '9');
        const size_t before = events();
        ph::Instance& button = place("Throttle_Toggle", text.c_str());
        left(button, 9, 9);
        // The count spans install and click. The bound allows one event per character, the 256
        // view steps and two more: a text of 69 characters, the longest possible here, may send at
        // most 327.
        EXPECT_LE(events() - before, 2 + text.size() + 256) << text;
        const uint32_t bitmap = button.drawing_order[0]->resource_id;
        EXPECT_TRUE(bitmap == 150 || (bitmap >= 100 && bitmap <= 180 && bitmap % 10 == 0)) << text;
        ph::remove_all(host);
    }
}

}  // namespace
