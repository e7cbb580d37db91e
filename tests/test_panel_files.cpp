// The panel host's input files: panel.cfg, scenarios, the player and the
// command-line program.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/panel_fixture.h"

namespace {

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
    EXPECT_EQ(panel.windows[0].title, "Main Panel");
    EXPECT_EQ(panel.windows[0].ident, 0);
    EXPECT_EQ(panel.windows[1].ident, 50);
    EXPECT_FALSE(panel.windows[1].visible);
    ASSERT_EQ(panel.gauges.size(), 4u);
    EXPECT_EQ(panel.gauges[0].gauge, "Torque");
    EXPECT_TRUE(panel.gauges[0].has_parameters);
    EXPECT_EQ(panel.gauges[0].parameters, "2");
    EXPECT_EQ(panel.gauges[0].h, 100);
    EXPECT_FALSE(panel.gauges[1].has_parameters);
    EXPECT_EQ(panel.gauges[2].parameters, "t50, tCOMPASS_PANEL");  // commas belong to the text
    EXPECT_EQ(panel.gauges[3].module, "Other");
}

TEST(PanelCfg, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"[Window00]\ngauge00=Airspeed, 1, 2\n", "p.cfg:2: expected Module!Gauge"},
        {"[Window00]\ngauge00=Korvan_Instr!Airspeed, x, 2\n", "p.cfg:2: gauge Korvan_Instr!Airspeed: \"x\" is not a number"},
        {"[Window00]\ngauge00=Korvan_Instr!Airspeed\n", "p.cfg:2: gauge Korvan_Instr!Airspeed needs at least x and y"},
        {"[Window00\n", "p.cfg:1: section header without ']'"},
        {"[Window00]\njunk\n", "p.cfg:2: expected key=value"},
        {"[Window00]\nident=NOT_A_PANEL\n", "p.cfg:2: window ident"},
    };
    for (const Case& c : cases) {
        ph::PanelConfig panel;
        std::string error;
        EXPECT_FALSE(ph::parse_panel_cfg(c.text, "p.cfg", panel, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

using PanelPlacing = Panel;

TEST_F(PanelPlacing, UnknownGaugeNamesTheLine) {
    ph::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(ph::parse_panel_cfg("[Window00]\ngauge00=Korvan_Instr!Airspeed,0,0\ngauge01=korvan_instr!Nope,0,0\n",
                                    "p.cfg", panel, &error));
    EXPECT_FALSE(ph::place_panel(host, panel, "Korvan_Instr", &error, nullptr));
    EXPECT_EQ(error, "p.cfg:3: the module has no gauge named \"Nope\"");
}

TEST_F(PanelPlacing, DefaultPanelAndScenarioPlay) {
    ph::PanelConfig panel;
    ph::Scenario scenario;
    std::string error;
    ASSERT_TRUE(ph::parse_panel_cfg(ph::default_panel_cfg, "default", panel, &error)) << error;
    ASSERT_TRUE(ph::parse_scenario(ph::default_scenario, "default", scenario, &error)) << error;
    ASSERT_TRUE(ph::place_panel(host, panel, "Korvan_Instr", &error, nullptr)) << error;
    EXPECT_GE(host.instances.size(), 3u);
    int reports = 0;
    auto count = [](ph::Host&, double, void* c) { ++*static_cast<int*>(c); };
    ASSERT_TRUE(ph::play(host, scenario, scenario.reports, count, &reports, &error)) << error;
    EXPECT_EQ(reports, static_cast<int>(scenario.reports.size()));
    EXPECT_NEAR(host.time, scenario.end, 1.0 / scenario.rate);
    EXPECT_NEAR(ph::get_var(host, 604), host.time, 1e-9);  // the clock variable follows the frames
    EXPECT_EQ(ph::get_var(host, 74), 3000);
    EXPECT_GT(host.key_events.size(), 0u);
}

TEST(Scenario, KeyFramesInterpolateAndHold) {
    ph::Scenario s;
    std::string error;
    ASSERT_TRUE(ph::parse_scenario("var 61 0:0 10:100\nhold 74 0:5 10:7\n", "s", s, &error)) << error;
    double v = 0;
    ASSERT_TRUE(ph::track_value(s.tracks[0], 2.5, &v));
    EXPECT_DOUBLE_EQ(v, 25);
    ASSERT_TRUE(ph::track_value(s.tracks[1], 9.9, &v));
    EXPECT_DOUBLE_EQ(v, 5);
    ASSERT_TRUE(ph::track_value(s.tracks[1], 10, &v));
    EXPECT_DOUBLE_EQ(v, 7);
    EXPECT_FALSE(ph::track_value(s.tracks[0], 10.5, &v));  // past its last key-frame the variable is free
    EXPECT_DOUBLE_EQ(s.end, 10);
}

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
    ASSERT_TRUE(ph::parse_scenario("click 0.5 Vertical_Speed 260 260\nfail 1 6\nend 2\n", "s", s, &error)) << error;
    auto none = [](ph::Host&, double, void*) {};
    ASSERT_TRUE(ph::play(host, s, {}, none, nullptr, &error)) << error;
    ASSERT_EQ(events(), 1u);
    EXPECT_EQ(last_event().event, 0x10166u);
    EXPECT_NEAR(last_event().time, 0.5, 0.06);  // recorded at the last frame before the click
    ph::Instance* asi = ph::find_instance(host, "Airspeed");
    ASSERT_TRUE(asi);
    EXPECT_EQ(asi->state[1].failure_actions, std::vector<uint32_t>{1});  // failure 6, action 1

    ph::Scenario bad;
    ASSERT_TRUE(ph::parse_scenario("click 0 Clock 1 1\nend 3\n", "s", bad, &error));
    EXPECT_FALSE(ph::play(host, bad, {}, none, nullptr, &error));
    EXPECT_EQ(error, "s:1: no placed gauge Clock");
}

// Runs a command and returns what it printed, or sets *status to its exit status.
std::string run(const std::string& command, int* status) {
#if defined(_WIN32)
    FILE* pipe = _popen(command.c_str(), "r");
#else
    FILE* pipe = popen(command.c_str(), "r");
#endif
    std::string text;
    if (!pipe) {
        *status = -1;
        return text;
    }
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
#if defined(_WIN32)
    *status = _pclose(pipe);
#else
    *status = pclose(pipe);
#endif
    return text;
}

TEST(Program, RunsTheDefaultAndReportsErrors) {
    int status = 0;
    std::string text = run(std::string(PANELHOST_EXE) + " run --at 60 2>&1", &status);
    ASSERT_EQ(status, 0) << text;
    EXPECT_NE(text.find("== t=60.00 s"), std::string::npos) << text;
    EXPECT_NE(text.find("Altimeter"), std::string::npos);
    EXPECT_NE(text.find("tooltip [gauge] \"Indicated airspeed"), std::string::npos) << text;

    run(std::string(PANELHOST_EXE) + " run --panel /nonexistent.cfg 2>&1", &status);
    EXPECT_NE(status, 0);
    std::string bad_at = run(std::string(PANELHOST_EXE) + " run --at x 2>&1", &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(bad_at.find("--at takes times in seconds"), std::string::npos) << bad_at;
}

}  // namespace
