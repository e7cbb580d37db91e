// Places a whole panel.cfg in a host, for suites that run the full panel.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "panelhost/files.h"

// The sample aircraft panel: every gauge of the module, engine 2 included.
inline bool place_full_panel(ph::Host& host, std::string* error, std::vector<std::string>* warnings = nullptr) {
    std::ifstream in(KORVAN_SOURCE_DIR "/package/panel.cfg");
    if (!in) {
        *error = "cannot open package/panel.cfg";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    ph::PanelConfig panel;
    if (!ph::parse_panel_cfg(text.str(), "package/panel.cfg", panel, error)) return false;
    return ph::place_panel(host, panel, "Korvan_Instr", error, warnings);
}
