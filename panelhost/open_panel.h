// Opening a panel: the panel.cfg read, the module loaded, a host attached with
// the simulator's starting variables, the panel's gauges placed and set up.
// The one way every program of the panel host (run, render, serve, the
// benchmarks, the tests) starts a flight.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panelhost/files.h"

namespace ph {

// What to open. The default is an empty panel with the module linked into
// this program: a host with nothing placed, for callers that place gauges
// one by one.
struct PanelRequest {
    std::string panel_text;   // the panel.cfg
    std::string panel_name;   // the file its messages name
    std::string module_file;  // a built module to load; "" for the module linked into this program
    std::string program;      // the program file name the module sees; "" keeps the host's own
    uint32_t sound_faults = 0;  // steps of the click sounds made to fail (Os::faults)
    // Where the windows' backgrounds (file=) are found; "" for the panel
    // file's own folder. With optional_backgrounds a background that is not
    // there is left out without a warning: the embedded default panel's are
    // drawn by the build and the panel shows without them.
    std::string panel_folder;
    bool optional_backgrounds = false;
};

// A loaded module and the host flying its panel. The host is held by pointer
// so that a restart can give it a fresh one while the module stays loaded.
struct OpenPanel {
    PanelRequest request;
    Module module;
    std::unique_ptr<Host> host = std::make_unique<Host>();
    PanelConfig config;
    std::vector<std::string> warnings;  // lines of the panel.cfg not used, gauges of other modules
    bool attached = false;

    OpenPanel() = default;
    OpenPanel(const OpenPanel&) = delete;
    OpenPanel& operator=(const OpenPanel&) = delete;
    ~OpenPanel();
};

// Parses the panel, loads the module, attaches the host and places and sets
// up (service 14) every gauge of the panel that belongs to Korvan_Instr.
// Errors name the file and line, or the module file.
bool open_panel(OpenPanel& panel, const PanelRequest& request, std::string* error);
// Applies the request's background folder to a parsed panel (open_panel does).
void locate_backgrounds(PanelConfig& config, const PanelRequest& request);
// The same panel in a fresh host, as at its opening (the module stays loaded).
bool restart_panel(OpenPanel& panel, std::string* error);
// Detaches the host and unloads the module; the destructor does it too.
void close_panel(OpenPanel& panel);

// The text of a file, or of the embedded default when the path is empty; the
// name is the path, or default_name.
bool read_input(const std::string& path, const char* default_text, const char* default_name, std::string* text,
                std::string* name, std::string* error);

}  // namespace ph
