// The simulator's panel configuration (panel.cfg): reading it and placing its gauges.
//
// The reader is as tolerant as the simulator: what the host cannot use is a
// warning naming the file and the line, and the rest of the file still loads.
// Only a text that is not a panel configuration at all is an error. The text
// is kept as read, with where each line starts, so that an editor can write
// back only the lines it changed (docs/panel-design.md has the rules).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "panelhost/panelhost.h"

namespace ph {

struct PanelGauge {
    std::string window;  // section name, "Window00" or "Vcockpit01"
    std::string key;     // "gauge00" as written
    std::string module;  // before the "!" as written: "Korvan_Instr", "Gauges\Korvan_Instr"
    std::string gauge;
    int x = 0, y = 0, w = 0, h = 0;  // w, h 0 when not given
    bool has_parameters = false;
    std::string parameters;
    int line = 0;
};

struct PanelConfig {
    std::string file;
    std::string folder;  // where the file is, for the window backgrounds; "" for the working directory
    std::string text;    // the file as read, byte for byte
    std::vector<size_t> line_starts;  // line N starts at line_starts[N - 1]; one more entry, the text's end
    std::vector<PanelWindow> windows;
    std::vector<PanelGauge> gauges;
    std::vector<std::string> warnings;  // lines read but not used, "file:line: why"
};

// Reads a panel configuration. False, with the file named, only for a text
// that is not a panel configuration at all (lines but no section, or binary
// data); an empty text is an empty panel.
bool parse_panel_cfg(const std::string& text, const std::string& file, PanelConfig& out, std::string* error);

// The text of line N without its line ending, and the line's ending ("\r\n",
// "\n", "\r" or "" for the last line).
std::string panel_line(const PanelConfig& panel, int line);
std::string panel_line_ending(const PanelConfig& panel, int line);

// Whether a gauge line's module names this module: its file name after any
// folder ("Gauges\Korvan_Instr"), with or without ".gau", in any letter case.
bool module_matches(const std::string& written, const std::string& module_name);

// The module's gauge of that name, in any letter case (exact first), or null.
GaugeHeader* find_gauge_any_case(const Module& module, const std::string& name);

// A window ident by name or number: MAIN_PANEL 0, RADIO_STACK_PANEL 50, ...;
// -1 for a name the host has no number for.
int window_ident(const std::string& text);

// Places every gauge of the configuration that belongs to module_name and
// records the windows with their backgrounds (found in panel.folder) and
// other modules' gauges as placeholders. A gauge the host cannot place is a
// warning naming its line; false only when no module is loaded.
bool place_panel(Host& host, const PanelConfig& panel, const std::string& module_name, std::string* error,
                 std::vector<std::string>* warnings);

// The background bitmap's file for a window's file= value: found beside the
// panel, in any letter case and with "\" as the folder separator; "" if none.
std::string find_panel_file(const std::string& folder, const std::string& name);

}  // namespace ph
