// The panel host's input files: panel.cfg, scenarios, the player and the
// command-line program.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "panelhost/check.h"
#include "panelhost/panel_edit.h"
#include "tests/panel_fixture.h"

namespace {

// The text holds four sections but yields two windows, since [Window Titles] and [Views] make
// none. The gauges of both windows land in one flat list in file order, so panel.gauges[3] is the
// single gauge of [Window01].
TEST(PanelCfg, ReadsWindowsGaugesAndParameters) {
    const char* text =
        "// comment line\n"
        "[Window Titles]\n"
        "Window00=Main Panel\n"
        "Window01=Radios\n"
        "\n"
        "[Window00]\n"
        "size_mm=1024,768\n"
        "ident=MAIN_PANEL\n"
        "gauge00=Korvan_Instr!Torque, 10, 20, 100, 100, 2\n"
        "gauge01=Korvan_Instr!Airspeed, 10, 20\n"
        "GAUGE02=Korvan_Instr!Radios_Toggle, 1, 2, 3, 4, t50, tCOMPASS_PANEL // comment\n"
        "[Window01]\n"
        "ident=50\n"
        "visible=0\n"
        "gauge00=Other!Gauge, 0, 0\n"
        "[Views]\n"
        "eyepoint=1,2,3\n";
    ph::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(ph::parse_panel_cfg(text, "p.cfg", panel, &error)) << error;
    ASSERT_EQ(panel.windows.size(), 2u);
    // The title is not written in [Window00] itself: it comes from the Window00 key of [Window
    // Titles] and is joined to the section by number.
    EXPECT_EQ(panel.windows[0].title, "Main Panel");
    // An ident may be given by name or by number. MAIN_PANEL resolves to 0 here, while the second
    // window's 50 is taken as it stands.
    EXPECT_EQ(panel.windows[0].ident, 0);
    EXPECT_EQ(panel.windows[1].ident, 50);
    EXPECT_FALSE(panel.windows[1].visible);
    ASSERT_EQ(panel.gauges.size(), 4u);
    EXPECT_EQ(panel.gauges[0].gauge, "Torque");
    // Parameter text is the fifth field after the gauge name: in "10, 20, 100, 100, 2" the first
    // four are x, y, w and h, and "2" is what remains.
    EXPECT_TRUE(panel.gauges[0].has_parameters);
    EXPECT_EQ(panel.gauges[0].parameters, "2");
    EXPECT_EQ(panel.gauges[0].h, 100);
    EXPECT_FALSE(panel.gauges[1].has_parameters);
    // The key is written GAUGE02 and still counts as a gauge line. The trailing // comment and the
    // blank before it are not part of the text.
    EXPECT_EQ(panel.gauges[2].parameters, "t50, tCOMPASS_PANEL");  // commas belong to the text
    EXPECT_EQ(panel.gauges[3].module, "Other");
}

using PanelPlacing = Panel;

// What the host cannot use is a warning naming the line; the file still loads.
TEST(PanelCfg, WarnsAndGoesOnWhereTheSimulatorWould) {
    // Each text sets off the warning under test as the first one. The number after "p.cfg:" counts
    // lines from 1, and for a repeated key or section it names the second occurrence, with the
    // first in brackets.
    struct Case {
        const char* text;
        const char* warning;  // the first warning, from its start
    } cases[] = {
        {"[Window00]\ngauge00=Korvan_Instr!Airspeed, x, 2\n", "p.cfg:2: Korvan_Instr!Airspeed: x \"x\" read as 0"},
        {"[Window00]\ngauge00=Korvan_Instr!Airspeed\n", "p.cfg:2: Korvan_Instr!Airspeed: no position given, placed at 0, 0"},
        {"[Window00\ngauge00=Korvan_Instr!Airspeed,1,2\n", "p.cfg:1: section header without ']', read as [Window00]"},
        {"[Window00]\nthe rest of a long comment\n", "p.cfg:2: not a key=value line, ignored"},
        {"[Window00]\nident=MINIPANEL\n", "p.cfg:2: window ident MINIPANEL: a name the panel host has no number for"},
        {"[Window00]\nsize_mm=wide\n", "p.cfg:2: size_mm \"wide\" is not a size"},
        {"[Window00]\nbackground_color=1,2\n", "p.cfg:2: background_color \"1,2\" is not R,G,B"},
        {"[Window00]\nmy_key=1\n", "p.cfg:2: key my_key is not one the panel host knows"},
        {"[Views]\ngauge00=Korvan_Instr!Airspeed,1,2\n", "p.cfg:2: gauge line in [Views], which is not a window"},
        {"[Window Titles]\nWindow03=Radios\n[Window00]\n", "p.cfg:2: title \"Radios\" for window03, which has no"},
        {"[Window00]\ngauge00=Korvan_Instr!Clock,1,2\ngauge00=Korvan_Instr!Clock,3,4\n",
         "p.cfg:3: gauge00 given again in [Window00] (first at line 2): both are placed"},
        {"[Window00]\ngauge00=Korvan_Instr!Clock,1,2,-5\n", "p.cfg:2: Korvan_Instr!Clock: a negative size"},
        {"[Window00]\ngauge00=, 1, 2\n", "p.cfg:2: gauge00 names no gauge"},
        {"[Window01]\n[window01]\n", "p.cfg:2: [window01] again: its keys join the first one's (line 1)"},
        {"size_mm=1,2\n[Window00]\n", "p.cfg:1: line outside any section"},
    };
    for (const Case& c : cases) {
        ph::PanelConfig panel;
        std::string error;
        // Parsing must return true even for these lines: a warning never turns into an error here,
        // which is the rule the table checks.
        ASSERT_TRUE(ph::parse_panel_cfg(c.text, "p.cfg", panel, &error)) << c.text << error;
        // A fatal check, because the next one reads warnings[0], which does not exist in an empty
        // list.
        ASSERT_FALSE(panel.warnings.empty()) << c.text;
        // rfind with position 0 can match at the very start alone, so a result of 0 means "begins
        // with". The tables in this file use it to compare messages by prefix, which leaves their
        // endings free to change.
        EXPECT_EQ(panel.warnings[0].rfind(c.warning, 0), 0u) << panel.warnings[0];
    }
}

TEST(PanelCfg, OnlyATextThatIsNoPanelConfigurationIsAnError) {
    struct Case {
        // A std::string, not a char pointer, because the last text contains a zero byte. Its
        // length of 14 is given by hand: 11 bytes for "[Window00]" and its newline, then the three
        // binary bytes. Read as a C string it would end after the newline and be an ordinary
        // section.
        std::string text;
        const char* error;
    } cases[] = {
        {"a=1\n", "p.cfg: not a panel configuration (no [Window00] or other section)"},
        {"just some notes\nabout an aircraft\n", "p.cfg: not a panel configuration (no [Window00]"},
        {std::string("[Window00]\n\0\x01\x02", 14), "p.cfg: not a panel configuration (binary data)"},
    };
    for (const Case& c : cases) {
        ph::PanelConfig panel;
        std::string error;
        // The opposite of the warning cases: the parse returns false and the reason goes to error,
        // prefixed with the file name but no line, since the fault is the whole text's.
        EXPECT_FALSE(ph::parse_panel_cfg(c.text, "p.cfg", panel, &error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// The lines of a gauge as published panels write them.
TEST(PanelCfg, GaugeLinesAsPublishedPanelsWriteThem) {
    // The line is what follows "gauge00=". A semicolon after the numbers starts a comment, so the
    // ADI row has no parameters, but inside parameter text it is kept: "2 ; right" comes back
    // whole. A // comment is cut in both places.
    struct Case {
        const char* line;
        const char* module;
        const char* gauge;
        // Fields that are missing or blank come out as 0, and fractions are rounded rather than
        // cut: " 10.6 , 20 , , " gives 11, 20, 0, 0.
        int x, y, w, h;
        // An empty string differs from null. "1, 2, 3, 4, " has a comma after the fourth number,
        // so the gauge has parameters and they are empty; without that comma it has none.
        const char* parameters;  // null: none
    } cases[] = {
        {"Korvan_Instr!ADI, 240, 20, 100 ; ADI with flight director", "Korvan_Instr", "ADI", 240, 20, 100, 0, nullptr},
        {"Korvan_Instr!Torque,0,0,100,100,2 // right engine", "Korvan_Instr", "Torque", 0, 0, 100, 100, "2"},
        {"Korvan_Instr!Torque,0,0,100,100,2 ; right", "Korvan_Instr", "Torque", 0, 0, 100, 100, "2 ; right"},
        {"Gauges\\Korvan_Instr!Airspeed, 1, 2", "Gauges\\Korvan_Instr", "Airspeed", 1, 2, 0, 0, nullptr},
        {"Korvan_Instr!Clock", "Korvan_Instr", "Clock", 0, 0, 0, 0, nullptr},
        {" Korvan_Instr ! Clock , 10.6 , 20 , , ", "Korvan_Instr", "Clock", 11, 20, 0, 0, nullptr},
        {"Korvan_Instr!Clock, 1, 2, 3, 4, ", "Korvan_Instr", "Clock", 1, 2, 3, 4, ""},
        {"Korvan_Instr!Registration, 0, 0, 150, 25, tN-KORV, r255", "Korvan_Instr", "Registration", 0, 0, 150, 25,
         "tN-KORV, r255"},
    };
    for (const Case& c : cases) {
        ph::PanelConfig panel;
        std::string error;
        ASSERT_TRUE(ph::parse_panel_cfg(std::string("[Window00]\ngauge00=") + c.line + "\n", "p.cfg", panel, &error));
        ASSERT_EQ(panel.gauges.size(), 1u) << c.line;
        const ph::PanelGauge& g = panel.gauges[0];
        EXPECT_EQ(g.module, c.module) << c.line;
        EXPECT_EQ(g.gauge, c.gauge) << c.line;
        // Comparing the four numbers as one vector prints all of them together when a row fails.
        EXPECT_EQ(std::vector<int>({g.x, g.y, g.w, g.h}), std::vector<int>({c.x, c.y, c.w, c.h})) << c.line;
        EXPECT_EQ(g.has_parameters, c.parameters != nullptr) << c.line;
        // The null pointer of a row without parameters must not reach the string comparison.
        if (c.parameters) {
            EXPECT_EQ(g.parameters, c.parameters) << c.line;
        }
    }
    // A module matches by its bare name: the folder before it, with either kind of slash, the
    // letter case and the .GAU ending do not count. The rest must agree in full, so Korvan_Instr2
    // is another module, and a path that ends in a slash names none.
    EXPECT_TRUE(ph::module_matches("Gauges\\korvan_instr.GAU", "Korvan_Instr"));
    EXPECT_TRUE(ph::module_matches("..\\gauges/KORVAN_INSTR", "Korvan_Instr"));
    EXPECT_FALSE(ph::module_matches("Korvan_Instr2", "Korvan_Instr"));
    EXPECT_FALSE(ph::module_matches("Gauges\\", "Korvan_Instr"));
}

TEST(PanelCfg, KeepsTheTextAndItsLineEndings) {
    const std::string text = "\xEF\xBB\xBF[Window00]\r\ngauge00=Korvan_Instr!Clock,1,2\nident=0\rvisible=0";
    ph::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(ph::parse_panel_cfg(text, "p.cfg", panel, &error)) << error;
    // The text is kept byte for byte, mark and mixed endings included. The layout edits get
    // nothing but this PanelConfig, so whatever they leave unchanged has to come from here.
    EXPECT_EQ(panel.text, text);
    // Four lines give five entries, one more than there are lines. The line numbers passed to
    // panel_line and panel_line_ending count from 1.
    ASSERT_EQ(panel.line_starts.size(), 5u);
    EXPECT_EQ(ph::panel_line(panel, 2), "gauge00=Korvan_Instr!Clock,1,2");
    EXPECT_EQ(ph::panel_line_ending(panel, 1), "\r\n");
    EXPECT_EQ(ph::panel_line_ending(panel, 2), "\n");
    EXPECT_EQ(ph::panel_line_ending(panel, 3), "\r");
    EXPECT_EQ(ph::panel_line_ending(panel, 4), "");
    EXPECT_EQ(panel.windows.at(0).section, "Window00");  // after the UTF-8 mark
    EXPECT_EQ(panel.windows[0].ident, 0);
    EXPECT_FALSE(panel.windows[0].visible);
    EXPECT_EQ(panel.gauges.at(0).line, 2);
}

// The corpus of published-style files (tests/data/panels/).
std::string fixture_path(const std::string& name) { return KORVAN_SOURCE_DIR "/tests/data/panels/" + name; }
// Binary mode keeps CR LF pairs as they are in the file on Windows too, so line endings reach the
// parser untouched. A file that cannot be opened gives an empty string here, and the failure shows
// in the caller's parse.
std::string read_fixture(const std::string& name) {
    std::ifstream in(fixture_path(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes one file through the whole chain: parse, place on the host, set up, fly. The expected
// lists are in order, so a changed line in the fixture file shifts the numbers and entries below.
TEST_F(PanelPlacing, APublishedStylePanelLoadsWithWarnings) {
    const std::string path = fixture_path("published_style.cfg");
    ph::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(ph::parse_panel_cfg(read_fixture("published_style.cfg"), path, panel, &error)) << error;
    std::vector<std::string> warnings = panel.warnings;
    ASSERT_TRUE(ph::place_panel(host, panel, "Korvan_Instr", &error, &warnings)) << error;
    // Every line the host could not use is named, and only those.
    std::vector<std::string> expected = {
        ":3: not a key=value line, ignored: follow the original aircraft",
        ":26: Korvan_Instr!Engine_On: no position given, placed at 0, 0",
        ":30: Korvan_Instr!Clock: x \"1O\" read as 1",
        ":32: key custom_designer_key is not one the panel host knows, ignored",
        ":50: window ident MINIPANEL: a name the panel host has no number for",
        ":56: window ident MISC_POPUP_1: a name the panel host has no number for",
        ":24: the module has no gauge named \"attitude_director_typo\": not placed",
        ":27: gauge of module Other_Module, drawn as a placeholder",
        ":28: gauge of module fs9gps, drawn as a placeholder",
        ":68: gauge of module Other_Module, drawn as a placeholder",
    };
    // Stops the test on a different count, as the loop below uses one index for both lists.
    ASSERT_EQ(warnings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(warnings[i].rfind(path + expected[i], 0), 0u) << warnings[i];

    // Windows in the file's order; titles by number across the gaps; Windows-1252 read.
    ASSERT_EQ(host.windows.size(), 7u);
    const ph::PanelWindow& main = host.windows[0];
    EXPECT_EQ(main.title, "Main Panel");
    // The file gives the width alone. The height of 480 below follows from the background
    // picture's shape: 640 * 3 / 4.
    EXPECT_EQ(main.size_mm_w, 640);
    EXPECT_EQ(main.size_mm_h, 480);  // size_mm=640 alone: the background's 4:3
    EXPECT_EQ(main.background, fixture_path("Main_Background.bmp"));
    // Gauges of other modules become placeholders held by their window and keep the module in
    // their name. They do not appear among host.instances, which the list further down checks in
    // full.
    ASSERT_EQ(main.placeholders.size(), 2u);
    EXPECT_EQ(main.placeholders[0].name, "Other_Module!Gear_Lever");
    EXPECT_EQ(main.placeholders[0].h, 120);
    EXPECT_EQ(host.windows[2].title, "Throttle Quadrant \u00b0");
    // Windows are indexed by their place in the file, not by section number: index 3 is
    // [Window05].
    EXPECT_EQ(host.windows[3].section, "Window05");
    EXPECT_EQ(host.windows[3].ident_name, "MINIPANEL");
    EXPECT_EQ(host.windows[4].title, "Overhead - Syst\u00e8mes");
    EXPECT_EQ(host.windows[4].ident, -1);
    const ph::PanelWindow& vc = host.windows[5];
    EXPECT_TRUE(vc.virtual_cockpit);
    EXPECT_EQ(vc.texture, "$VC01");
    EXPECT_EQ(vc.title, "Virtual cockpit $VC01");
    EXPECT_EQ(host.windows[6].size_mm_w, 256);  // pixel_size alone
    EXPECT_EQ(host.windows[6].size_mm_h, 256);

    // Our gauges, whatever the folder or letter case; the virtual cockpit's too.
    std::vector<std::string> placed;
    // The section is added because one gauge can be placed more than once: Airspeed stands in
    // Window00 and again in Vcockpit01. Section names keep the spelling of the file, hence
    // Vcockpit01 beside VCockpit02.
    for (auto& instance : host.instances) placed.push_back(instance->name + "@" + instance->window);
    EXPECT_EQ(placed, (std::vector<std::string>{
                          "Airspeed@Window00", "Altimeter@Window00", "ADI@Window00", "Engine_On@Window00",
                          "Torque@Window00", "Clock@Window00", "Bendix_KY196_COM1@Window01",
                          "Bendix_KN53_NAV1@Window01", "Throttle_Quadrant@Window02", "Radios_Toggle@Window05",
                          "Battery_Switch@Window17", "Airspeed@Vcockpit01", "Altimeter@Vcockpit01",
                          "Annunciator@VCockpit02"}));
    // They run: the set-up and the neutral flight.
    ph::setup(host);
    // The neutral flight scripts no clicks, so it can run on a panel with any choice of gauges
    // without a skipped click; the empty warning list after play confirms it.
    ph::Scenario flight;
    ASSERT_TRUE(ph::parse_scenario(ph::default_flight, "(default flight)", flight, &error)) << error;
    EXPECT_TRUE(flight.clicks.empty());
    // play takes a report callback in every call. With an empty list of report times this one has
    // nothing to do.
    auto none = [](ph::Host&, double, void*) {};
    ASSERT_TRUE(ph::play(host, flight, {}, none, nullptr, &error)) << error;
    EXPECT_TRUE(flight.warnings.empty());
    // The index counts from 0, so 1 is the second Airspeed in placing order: Airspeed@Window00
    // comes first, Airspeed@Vcockpit01 after it.
    EXPECT_NEAR(ph::find_instance(host, "Airspeed", 1)->state[1].value, 140, 1);  // the virtual cockpit's needle
    EXPECT_EQ(ph::get_var(host, 364), 1);  // Engine_On set the aircraft up
}

TEST_F(PanelPlacing, UnknownGaugeIsAWarningNamingTheLine) {
    ph::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(ph::parse_panel_cfg("[Window00]\ngauge00=Korvan_Instr!Airspeed,0,0\ngauge01=korvan_instr!Nope,0,0\n"
                                    "gauge02=korvan_instr!vertical_speed,0,0\n",
                                    "p.cfg", panel, &error));
    std::vector<std::string> warnings;
    // Placing succeeds although one of the three gauges is unknown. The bad line is skipped and
    // the one after it is still placed, so two instances remain and index 1 belongs to the file's
    // fourth line.
    ASSERT_TRUE(ph::place_panel(host, panel, "Korvan_Instr", &error, &warnings));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "p.cfg:3: the module has no gauge named \"Nope\": not placed (panelhost check suggests a name)");
    ASSERT_EQ(host.instances.size(), 2u);
    EXPECT_EQ(host.instances[1]->name, "Vertical_Speed");  // any letter case, the module's own name
}

TEST_F(PanelPlacing, DefaultPanelAndScenarioPlay) {
    ph::PanelConfig panel;
    ph::Scenario scenario;
    std::string error;
    ASSERT_TRUE(ph::parse_panel_cfg(ph::default_panel_cfg, "default", panel, &error)) << error;
    ASSERT_TRUE(ph::parse_scenario(ph::default_scenario, "default", scenario, &error)) << error;
    // The warnings list is optional: null is passed where the caller does not want them.
    ASSERT_TRUE(ph::place_panel(host, panel, "Korvan_Instr", &error, nullptr)) << error;
    EXPECT_GE(host.instances.size(), 3u);
    int reports = 0;
    // The lambda captures nothing. play hands back the pointer it was given, here &reports, as the
    // last argument, and the count is kept through it.
    auto count = [](ph::Host&, double, void* c) { ++*static_cast<int*>(c); };
    ASSERT_TRUE(ph::play(host, scenario, scenario.reports, count, &reports, &error)) << error;
    // One call for each report time of the scenario, no more and no fewer.
    EXPECT_EQ(reports, static_cast<int>(scenario.reports.size()));
    // Time moves in whole frames, so the run may stop up to one frame, 1 / rate seconds, away from
    // the scenario's end.
    EXPECT_NEAR(host.time, scenario.end, 1.0 / scenario.rate);
    EXPECT_NEAR(ph::get_var(host, 604), host.time, 1e-9);  // the clock variable follows the frames
    EXPECT_EQ(ph::get_var(host, 74), 3000);
    EXPECT_GT(host.key_events.size(), 0u);
}

TEST(Scenario, KeyFramesInterpolateAndHold) {
    ph::Scenario s;
    std::string error;
    // A var track runs in a straight line between key-frames; a hold track keeps each value until
    // the next one. At 2.5 s the first gives 100 * 2.5 / 10 = 25. The second is still 5 at 9.9 s
    // and steps to 7 at exactly 10 s.
    ASSERT_TRUE(ph::parse_scenario("var 61 0:0 10:100\nhold 74 0:5 10:7\n", "s", s, &error)) << error;
    double v = 0;
    ASSERT_TRUE(ph::track_value(s.tracks[0], 2.5, &v));
    EXPECT_DOUBLE_EQ(v, 25);
    ASSERT_TRUE(ph::track_value(s.tracks[1], 9.9, &v));
    EXPECT_DOUBLE_EQ(v, 5);
    ASSERT_TRUE(ph::track_value(s.tracks[1], 10, &v));
    EXPECT_DOUBLE_EQ(v, 7);
    EXPECT_FALSE(ph::track_value(s.tracks[0], 10.5, &v));  // past its last key-frame the variable is free
    // The script has no end line, so the end is taken from the last key-frame, at 10 s.
    EXPECT_DOUBLE_EQ(s.end, 10);
}

// A scenario is stricter than a panel.cfg: a line it cannot read fails the parse instead of
// leaving a warning. Blank lines count, so the fault after an empty first line is reported as s:2.
TEST(Scenario, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"rate 0\n", "s:1: rate takes"},
        {"\nvar x 0:1\n", "s:2: var takes"},
        {"var 61 0:1 zz\n", "s:1: key-frame \"zz\""},
        {"var 61 5:1 2:1\n", "s:1: key-frames must be in time order"},
        {"click 1 Airspeed 1\n", "s:1: click takes"},
        {"click 1 Airspeed 1 2 middle\n", "s:1: button is left, right or drag"},
        {"click 1 Airspeed@0 1 2\n", "s:1: the instance after @"},
        {"fail 1\n", "s:1: fail takes"},
        {"fly away\n", "s:1: unknown line \"fly\""},
    };
    for (const Case& c : cases) {
        ph::Scenario s;
        std::string error;
        EXPECT_FALSE(ph::parse_scenario(c.text, "s", s, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST_F(PanelPlacing, ScriptedClicksAndFailuresReachTheGauges) {
    place("Vertical_Speed");
    place("Airspeed");
    ph::Scenario s;
    std::string error;
    // The click comes at 0.5 s and failure 6 at 1 s, both well before the end at 2 s, so frames
    // still run after each of them and the gauges can react.
    ASSERT_TRUE(ph::parse_scenario("click 0.5 Vertical_Speed 260 260\nfail 1 6\nend 2\n", "s", s, &error)) << error;
    auto none = [](ph::Host&, double, void*) {};
    ASSERT_TRUE(ph::play(host, s, {}, none, nullptr, &error)) << error;
    ASSERT_EQ(events(), 1u);
    EXPECT_EQ(last_event().event, 0x10166u);
    // The tolerance covers the gap between the scripted time and the frame before it, because the
    // event carries the time of that frame and not 0.5 exactly.
    EXPECT_NEAR(last_event().time, 0.5, 0.06);  // recorded at the last frame before the click
    ph::Instance* asi = ph::find_instance(host, "Airspeed");
    ASSERT_TRUE(asi);
    EXPECT_EQ(asi->state[1].failure_actions, std::vector<uint32_t>{1});  // failure 6, action 1

    // A click at a gauge the panel does not place is left out, with the scenario's line.
    ph::Scenario other;
    ASSERT_TRUE(ph::parse_scenario("end 3\nclick 0 Clock 1 1\nclick 0 Airspeed@2 1 1\n", "s", other, &error));
    // Skipped clicks do not make play fail: it returns true and adds its warnings to the scenario,
    // which is why other is not const.
    EXPECT_TRUE(ph::play(host, other, {}, none, nullptr, &error)) << error;
    EXPECT_EQ(other.warnings, (std::vector<std::string>{"s:2: click skipped: the panel places no gauge Clock",
                                                        "s:3: click skipped: the panel places no gauge Airspeed@2"}));
}

// ---------------------------------------------------------------------------
// The panel check

ph::CheckOptions check_options() {
    ph::CheckOptions options;
#if defined(KORVAN_BITMAP_DIR)
    // Set in builds that define the picture directory. In other builds the option keeps its
    // default.
    options.bitmap_dir = KORVAN_BITMAP_DIR;
#endif
    return options;
}

// Shared by the check tests: parses the text under the given file name, which then appears in the
// messages, and runs the check on it. It uses EXPECT because the fatal ASSERT macros cannot be
// used in a function that returns a value.
std::vector<ph::CheckMessage> check_text_of(ph::Module& module, const std::string& text, const std::string& file) {
    ph::PanelConfig panel;
    std::string error;
    EXPECT_TRUE(ph::parse_panel_cfg(text, file, panel, &error)) << error;
    return ph::check_panel(panel, module, check_options());
}

// Loads the linked module for each test and makes no host, since check_panel places the panel on
// hosts of its own. If loading fails, the fatal check in SetUp keeps the test body from running.
class PanelCheck : public ::testing::Test {
protected:
    ph::Module module;
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ph::load_linked(module, &Linkage, &ImportTable, &error)) << error;
    }
};

TEST_F(PanelCheck, FindsEachFaultOnItsLine) {
    const std::vector<ph::CheckMessage> messages =
        check_text_of(module, read_fixture("check_faults.cfg"), "check_faults.cfg");
    struct Expected {
        int line;
        ph::Severity severity;
        const char* text;  // from its start
    } expected[] = {
        {11, ph::Severity::error, "Korvan_Instr has no gauge named \"Airspeeed\"; did you mean Airspeed?"},
        {12, ph::Severity::warning, "Altimeter drawn 100 x 70 is squashed out of its picture's aspect"},
        {13, ph::Severity::warning, "Clock at 350, 250, 100 x "},
        {15, ph::Severity::error, "Engine_On placed again (first at line 14)"},
        {18, ph::Severity::error, "Compass_Toggle on a click toggles window ident 75 (COMPASS_PANEL), which no window"},
        {19, ph::Severity::warning, "Fuel_Toggle: a click does nothing: \"FUEL\" has no o, c, t or p command"},
        {20, ph::Severity::warning, "Torque: \"left\" is not an engine number"},
        {21, ph::Severity::warning, "Registration: \"N524KA\" changes nothing on the plate"},
        {22, ph::Severity::warning, "Airspeed reads no parameter text: \"2\" does nothing"},
        {24, ph::Severity::warning, "a click area of Pitot_Heat_Switch overlaps one of Battery_Switch (line 23)"},
        {31, ph::Severity::error, "[Window02] has the ident of [Window01] (line 26)"},
    };
    // Both arrays are read with one index below, so a different count must end the test here, with
    // the full report printed.
    ASSERT_EQ(messages.size(), std::size(expected)) << ph::check_text(messages);
    for (size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].file, "check_faults.cfg");
        EXPECT_EQ(messages[i].line, expected[i].line) << messages[i].text;
        EXPECT_EQ(messages[i].severity, expected[i].severity) << messages[i].text;
        EXPECT_EQ(messages[i].text.rfind(expected[i].text, 0), 0u) << messages[i].text;
    }
    EXPECT_TRUE(ph::check_failed(messages));
    const std::string text = ph::check_text(messages);
    EXPECT_NE(text.find("check_faults.cfg:11: error: Korvan_Instr has no gauge"), std::string::npos) << text;
    EXPECT_NE(text.find("4 errors, 7 warnings, 0 notes"), std::string::npos) << text;
    const std::string json = ph::check_json("check_faults.cfg", messages);
    EXPECT_NE(json.find("\"ok\": false"), std::string::npos) << json;
    EXPECT_NE(json.find("\"severity\": \"error\""), std::string::npos) << json;
}

TEST_F(PanelCheck, PassesAPanelWithoutFaultsAndWantsEngineOn) {
    std::vector<ph::CheckMessage> clean = check_text_of(module, read_fixture("check_clean.cfg"), "check_clean.cfg");
    EXPECT_FALSE(ph::check_failed(clean)) << ph::check_text(clean);
    // Asks for more than the absence of errors: a single warning in this panel fails the test too,
    // while notes are allowed.
    for (const ph::CheckMessage& m : clean) EXPECT_EQ(m.severity, ph::Severity::note) << m.text;

    struct Case {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"[Window00]\ngauge00=Korvan_Instr!Airspeed,0,0\n", 0, "no Korvan_Instr!Engine_On: nothing sets"},
        {"[Window00]\nident=0\ngauge00=Korvan_Instr!Engine_On,0,0,1,1\ngauge01=Korvan_Instr!Map_Toggle,0,0,19,19\n"
         "gauge02=Korvan_Instr!Invisible_Toggle,30,0,19,19\n[Window01]\nident=0\n",
         6, "[Window01] has the ident of [Window00] (line 1)"},
        {"[Window00]\nident=10\ngauge00=Korvan_Instr!Engine_On,0,0,1,1\ngauge01=Korvan_Instr!Invisible_Toggle,30,0,19,19\n",
         4, "Invisible_Toggle on a click toggles window ident 0 (MAIN_PANEL), which no window"},
        {"[Window00]\nident=10\ngauge00=Korvan_Instr!Engine_On,0,0,1,1\ngauge01=Korvan_Instr!Close_Subpanel,30,0,19,19,aGPS_PANEL c10\n",
         4, "Close_Subpanel at load closes window ident 225 (GPS_PANEL)"},
    };
    for (const Case& c : cases) {
        std::vector<ph::CheckMessage> messages = check_text_of(module, c.text, "p.cfg");
        ASSERT_FALSE(messages.empty()) << c.text;
        EXPECT_EQ(messages[0].line, c.line) << c.text;
        EXPECT_EQ(messages[0].severity, ph::Severity::error) << c.text;
        EXPECT_EQ(messages[0].text.rfind(c.message, 0), 0u) << messages[0].text;
    }
    // The suggestion ignores letter case and returns the name as the module spells it. A part of a
    // name is enough, as with KY196, and a name that resembles none gives an empty string rather
    // than a poor guess.
    EXPECT_EQ(ph::nearest_gauge_name(module, "directional_gyro"), "Directionnal_Gyro");
    EXPECT_EQ(ph::nearest_gauge_name(module, "KY196"), "Bendix_KY196_COM1");
    EXPECT_EQ(ph::nearest_gauge_name(module, "Coffee_Maker_Deluxe"), "");
}

// ---------------------------------------------------------------------------
// The layout editor's edits: only the lines they concern change.

std::string edited(const std::string& text, const std::function<bool(const ph::PanelConfig&, std::string*, std::string*)>& edit) {
    // Parses the text, lets the callback apply one edit and returns the new text. The callback
    // receives the parsed panel, the output and the error. Failures are recorded without stopping,
    // so the caller still compares whatever was written.
    ph::PanelConfig panel;
    std::string error, out;
    EXPECT_TRUE(ph::parse_panel_cfg(text, "p.cfg", panel, &error)) << error;
    EXPECT_TRUE(edit(panel, &out, &error)) << error;
    return out;
}

TEST(PanelEdit, PlacingRewritesOnlyTheNumbers) {
    struct Case {
        const char* line;
        // These are the new values, and a height of 0 means none is given. If parameters follow,
        // the field stays as a blank, "80, ,2", because without it the 2 would be read as the
        // height. If nothing follows, the field is dropped. A line without numbers gets all of
        // them appended.
        int x, y, w, h;
        const char* expected;
    } cases[] = {
        {"gauge00=Korvan_Instr!Airspeed,        20,  20, 100, 100", 125, 20, 150, 150,
         "gauge00=Korvan_Instr!Airspeed,        125,  20, 150, 150"},
        {"gauge01=Korvan_Instr!ADI, 240, 20, 100 ; ADI with flight director", 250, 30, 90, 0,
         "gauge01=Korvan_Instr!ADI, 250, 30, 90 ; ADI with flight director"},
        {"gauge02=Korvan_Instr!Torque,0,0,100,100,2 // right engine", 10, 5, 80, 0,
         "gauge02=Korvan_Instr!Torque,10,5,80, ,2 // right engine"},
        {"gauge03=Korvan_Instr!Engine_On", 3, 4, 1, 1, "gauge03=Korvan_Instr!Engine_On, 3, 4, 1, 1"},
        {"gauge04=Korvan_Instr!Clock, 1, 2, 100, 100 // the clock", 1, 2, 100, 0,
         "gauge04=Korvan_Instr!Clock, 1, 2, 100 // the clock"},
        {"gauge05=Korvan_Instr!Clock, 1, 2", 7, 8, 60, 0, "gauge05=Korvan_Instr!Clock, 7, 8, 60"},
    };
    for (const Case& c : cases) {
        const std::string before = std::string("// head\r\n[Window00]\r\n") + c.line + "\r\nident=0\r\n";
        const std::string after = edited(before, [&](const ph::PanelConfig& p, std::string* t, std::string* e) {
            return ph::edit_place_gauge(p, 3, c.x, c.y, c.w, c.h, t, e);
        });
        EXPECT_EQ(after, std::string("// head\r\n[Window00]\r\n") + c.expected + "\r\nident=0\r\n") << c.line;
    }
}

TEST(PanelEdit, ParametersDeleteAddAndWindows) {
    const std::string text =
        "// Main panel\r\n"
        "[Window Titles]\r\n"
        "Window00=Main Panel // the main one\r\n"
        "\r\n"
        "[Window00]\r\n"
        "gauge00=Korvan_Instr!Airspeed, 0, 0, 100\r\n"
        "gauge01=Other!Yoke, 0, 0, 10, 10, keep me\r\n"
        "gauge02=Korvan_Instr!Torque, 0, 0, 100, 100, 2\r\n"
        "unknown_key=stays\r\n"
        "\r\n"
        "[Views]\r\n"
        "x=1";
    EXPECT_EQ(edited(text, [](const ph::PanelConfig& p, std::string* t, std::string* e) {
                  // The new text is written as given, comment included, in place of the old "2";
                  // the numbers before it stay.
                  return ph::edit_gauge_parameters(p, 8, "3 // left", t, e);
              }),
              std::string(text).replace(text.find(", 2\r\n"), 5, ", 3 // left\r\n"));
    EXPECT_EQ(edited(text, [](const ph::PanelConfig& p, std::string* t, std::string* e) {
                  // The line has x, y and width but no height. A blank height field is added,
                  // since tRADIO would otherwise stand in the height's place.
                  return ph::edit_gauge_parameters(p, 6, "tRADIO", t, e);
              }),
              std::string(text).replace(text.find("0, 0, 100\r\n"), 11, "0, 0, 100, , tRADIO\r\n"));
    EXPECT_EQ(edited(text, [](const ph::PanelConfig& p, std::string* t, std::string* e) {
                  // Empty text removes the comma as well, which leaves a gauge with no parameters
                  // instead of one with empty parameters.
                  return ph::edit_gauge_parameters(p, 8, "", t, e);
              }),
              std::string(text).replace(text.find(", 2\r\n"), 5, "\r\n"));
    // Deleting renumbers the gauges after it in its window.
    EXPECT_EQ(edited(text, [](const ph::PanelConfig& p, std::string* t, std::string* e) {
                  // With gauge00 gone, 01 becomes 00 and 02 becomes 01. The other module's gauge
                  // is renumbered as well, with its fields left as they were.
                  return ph::edit_delete_gauge(p, 6, t, e);
              }),
              "// Main panel\r\n[Window Titles]\r\nWindow00=Main Panel // the main one\r\n\r\n[Window00]\r\n"
              "gauge00=Other!Yoke, 0, 0, 10, 10, keep me\r\ngauge01=Korvan_Instr!Torque, 0, 0, 100, 100, 2\r\n"
              "unknown_key=stays\r\n\r\n[Views]\r\nx=1");
    // Receives the line on which edit_add_gauge put the new gauge.
    int line = 0;
    EXPECT_EQ(edited(text, [&](const ph::PanelConfig& p, std::string* t, std::string* e) {
                  return ph::edit_add_gauge(p, "Window00", "Korvan_Instr!Clock", 10, 20, 100, t, &line, e);
              }),
              std::string(text).replace(text.find("\r\n\r\n[Views]"), 2, "\r\ngauge03=Korvan_Instr!Clock, 10, 20, 100\r\n"));
    EXPECT_EQ(line, 10);
    EXPECT_EQ(edited(text, [](const ph::PanelConfig& p, std::string* t, std::string* e) {
                  // Only the title's own characters are replaced; the comment behind it on the
                  // line stays.
                  return ph::edit_rename_window(p, "Window00", "Front Panel", t, e);
              }),
              std::string(text).replace(text.find("Main Panel //"), 10, "Front Panel"));
    std::string section;
    EXPECT_EQ(edited(text, [&](const ph::PanelConfig& p, std::string* t, std::string* e) {
                  // The edit touches two places: a title after the existing ones, and a new
                  // section at the end under the next number, Window01. The text ends in "x=1"
                  // without a line ending, so one is added first, followed by a blank line.
                  return ph::edit_add_window(p, "Overhead", 300, 200, t, &section, e);
              }),
              std::string(text).replace(text.find("\r\n\r\n[Window00]"), 2,
                                        "\r\nWindow01=Overhead\r\n") +
                  "\r\n\r\n[Window01]\r\nsize_mm=300,200\r\nvisible=1\r\nident=1001\r\n");
    EXPECT_EQ(section, "Window01");
    // Without titles, they are made before the first window.
    EXPECT_EQ(edited("[Window00]\nident=0\n", [](const ph::PanelConfig& p, std::string* t, std::string* e) {
                  // The added lines end in LF because this text does, as the lines added above end
                  // in CR LF like theirs.
                  return ph::edit_rename_window(p, "Window00", "Main", t, e);
              }),
              "[Window Titles]\nWindow00=Main\n\n[Window00]\nident=0\n");

    ph::PanelConfig panel;
    std::string error, out;
    ASSERT_TRUE(ph::parse_panel_cfg(text, "p.cfg", panel, &error));
    EXPECT_FALSE(ph::edit_place_gauge(panel, 5, 0, 0, 0, 0, &out, &error));
    EXPECT_EQ(error, "line 5 places no gauge");
    // A line break in the parameters would split the gauge line in two, and the rest would be read
    // as a line of its own.
    EXPECT_FALSE(ph::edit_gauge_parameters(panel, 6, "a\nb", &out, &error));
    EXPECT_FALSE(ph::edit_add_gauge(panel, "Window09", "Korvan_Instr!Clock", 0, 0, 0, &out, &line, &error));
    EXPECT_EQ(error, "no section [Window09]");
    // The commas would turn the end of the name into position fields, so a name containing them is
    // refused.
    EXPECT_FALSE(ph::edit_add_gauge(panel, "Window00", "Clock, 1, 2", 0, 0, 0, &out, &line, &error));
}

// Runs a command and returns what it printed, or sets *status to its exit status.
std::string run(const std::string& command, int* status) {
#if defined(_WIN32)
    FILE* pipe = _popen(command.c_str(), "r");
#else
    // The pipe carries standard output alone. Callers that want error messages in the text add
    // 2>&1 to the command.
    FILE* pipe = popen(command.c_str(), "r");
#endif
    std::string text;
    if (!pipe) {
        *status = -1;
        return text;
    }
    char buffer[4096];
    // Reads until fread returns 0 and only then closes the pipe, so a long output cannot leave the
    // program waiting on a full pipe. Appending by count keeps zero bytes in the text.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
#if defined(_WIN32)
    *status = _pclose(pipe);
#else
    *status = pclose(pipe);
#endif
    // On POSIX systems pclose gives the wait status rather than the bare exit code, so the tests
    // compare it with 0 and with nothing else.
    return text;
}

TEST(Program, RunsTheDefaultAndReportsErrors) {
    int status = 0;
    std::string text = run(std::string(PANELHOST_EXE) + " run --at 60 2>&1", &status);
    ASSERT_EQ(status, 0) << text;
    EXPECT_NE(text.find("== t=60.00 s"), std::string::npos) << text;
    EXPECT_NE(text.find("Altimeter"), std::string::npos);
    EXPECT_NE(text.find("tooltip [gauge] \"Indicated airspeed"), std::string::npos) << text;

    // The output is dropped here; what counts is that a panel file that cannot be opened gives a
    // status other than 0.
    run(std::string(PANELHOST_EXE) + " run --panel /nonexistent.cfg 2>&1", &status);
    EXPECT_NE(status, 0);
    // A designer's panel without a scenario flies the neutral flight: no clicks to miss.
    text = run(std::string(PANELHOST_EXE) + " run --at 60 --panel " + fixture_path("published_style.cfg") + " 2>&1", &status);
    ASSERT_EQ(status, 0) << text;
    EXPECT_NE(text.find("Annunciator  [VCockpit02"), std::string::npos) << text;
    EXPECT_EQ(text.find("click skipped"), std::string::npos) << text;
    // The default scenario is named outright, so its clicks are tried on a panel that lacks their
    // gauge. The run still ends with status 0 and reports the skipped click with the scenario's
    // own file and line.
    text = run(std::string(PANELHOST_EXE) + " run --at 10 --panel " + fixture_path("check_clean.cfg") +
                   " --scenario " + KORVAN_SOURCE_DIR + "/panelhost/defaults/scenario.txt 2>&1", &status);
    ASSERT_EQ(status, 0) << text;
    EXPECT_NE(text.find("scenario.txt:14: click skipped: the panel places no gauge Vertical_Speed"), std::string::npos)
        << text;

    std::string bad_at = run(std::string(PANELHOST_EXE) + " run --at x 2>&1", &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(bad_at.find("--at takes times in seconds"), std::string::npos) << bad_at;
}

}  // namespace
