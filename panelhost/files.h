// The panel host's input files: the simulator's panel configuration and
// the scenarios it plays.
#pragma once

#include <string>
#include <vector>

#include "panelhost/panelhost.h"

namespace ph {

// ---------------------------------------------------------------------------
// panel.cfg

struct PanelGauge {
    std::string window;  // section name, "Window00"
    std::string module;  // before the "!"
    std::string gauge;
    int x = 0, y = 0, w = 0, h = 0;
    bool has_parameters = false;
    std::string parameters;
    int line = 0;
};

struct PanelConfig {
    std::string file;
    std::vector<PanelWindow> windows;
    std::vector<PanelGauge> gauges;
    std::vector<std::string> warnings;  // lines read but not used, "file:line: why"
};

// Reads a panel configuration. Errors name the file and the line.
bool parse_panel_cfg(const std::string& text, const std::string& file, PanelConfig& out, std::string* error);

// Places every gauge of the configuration that belongs to module_name
// (case-insensitive) and records the windows. Gauges of other modules are
// skipped with a warning.
bool place_panel(Host& host, const PanelConfig& panel, const std::string& module_name, std::string* error,
                 std::vector<std::string>* warnings);

// ---------------------------------------------------------------------------
// Scenarios

struct KeyFrame {
    double time;
    double value;
};

struct VarTrack {
    uint32_t var = 0;
    bool hold = false;  // stepwise instead of linear between key-frames
    std::vector<KeyFrame> keys;
};

struct ScriptedClick {
    double time = 0;
    std::string gauge;
    int occurrence = 0;
    int x = 0, y = 0;
    Button button = Button::left;
    int line = 0;
    bool done = false;
};

struct FailureChange {
    double time = 0;
    uint32_t failure = 0;
    bool active = true;
    bool done = false;
};

struct Scenario {
    std::string file;
    double rate = 18;  // frames per simulated second
    double end = 0;    // seconds
    std::vector<VarTrack> tracks;
    std::vector<ScriptedClick> clicks;
    std::vector<FailureChange> failures;
    std::vector<double> reports;  // times to report at
    bool has_registration = false;
    std::string registration;
};

bool parse_scenario(const std::string& text, const std::string& file, Scenario& out, std::string* error);

// The track's value at a time, and whether the track drives the variable then
// (from its first to its last key-frame).
bool track_value(const VarTrack& track, double time, double* value);

// Plays one frame of the scenario: its key-frames, failures and clicks due by
// the frame's time, then the frame.
bool step(Host& host, Scenario& scenario, std::string* error);

// Plays the scenario up to and including the frame at `until`; calls
// report(time) at each report time reached. Clicks at an unknown gauge are
// errors.
bool play(Host& host, Scenario& scenario, const std::vector<double>& report_times,
          void (*report)(Host& host, double time, void* context), void* context, std::string* error);

// ---------------------------------------------------------------------------
// Reports

// Each placed gauge's displayed state, its tooltips, and the key events,
// window toggles and click sounds played since `since_event` /
// `since_toggle` / `since_sound`.
std::string report_state(Host& host, size_t since_event, size_t since_toggle, size_t since_sound = 0);

// The gauge reference for panel designers, in Markdown, from the module's records.
std::string gauge_reference(const Module& module);

// The embedded default panel and scenario.
extern const char* const default_panel_cfg;
extern const char* const default_scenario;

}  // namespace ph
