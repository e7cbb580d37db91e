// The simulator's panel configuration (panel.cfg): reading it and placing its gauges.
#pragma once

#include <string>
#include <vector>

#include "panelhost/panelhost.h"

namespace ph {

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

}  // namespace ph
