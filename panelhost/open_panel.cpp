// Opening a panel: parse, load, attach, place, set up.
#include "panelhost/open_panel.h"

#include <fstream>
#include <sstream>

namespace ph {

// The module whose gauges a panel.cfg line names before its "!".
static const char module_name[] = "Korvan_Instr";

// Shared by opening and restarting. The variables, program name and faults are put in the host
// before the module is attached to it.
static bool start_host(OpenPanel& panel, std::string* error) {
    Host& host = *panel.host;
    load_default_vars(host);
    if (!panel.request.program.empty()) host.os.program_file_name = panel.request.program;
    host.os.faults = panel.request.sound_faults;
    attach(host, panel.module);
    // Set before placing, so that a panel whose placing fails is still detached on closing.
    panel.attached = true;
    // A copy, so a restart begins again from the parser's warnings and does not pile up those of
    // earlier placings.
    panel.warnings = panel.config.warnings;
    if (!place_panel(host, panel.config, module_name, error, &panel.warnings)) return false;
    setup(host);
    return true;
}

// On failure the panel keeps what was done so far; close_panel, the next opening or the destructor
// cleans it up.
bool open_panel(OpenPanel& panel, const PanelRequest& request, std::string* error) {
    close_panel(panel);
    panel.request = request;
    panel.config = PanelConfig{};
    if (!parse_panel_cfg(request.panel_text, request.panel_name, panel.config, error)) return false;
    locate_backgrounds(panel.config, request);
    const bool loaded = request.module_file.empty() ? load_linked(panel.module, &Linkage, &ImportTable, error)
                                                    : load_file(panel.module, request.module_file, error);
    if (!loaded) return false;
    return start_host(panel, error);
}

void locate_backgrounds(PanelConfig& config, const PanelRequest& request) {
    if (!request.panel_folder.empty()) config.folder = request.panel_folder;
    if (!request.optional_backgrounds) return;
    // Clearing the name makes the window count as one without a background.
    for (PanelWindow& window : config.windows)
        if (!window.file.empty() && find_panel_file(config.folder, window.file).empty()) window.file.clear();
}

// Uses the stored request and parsed panel, so nothing is read again. Detaching needs the old host
// and must come before it is replaced.
bool restart_panel(OpenPanel& panel, std::string* error) {
    if (panel.attached) detach(*panel.host);
    panel.attached = false;
    panel.host = std::make_unique<Host>();
    return start_host(panel, error);
}

// The host is detached while the module is still loaded. Clearing the flag keeps a second call
// from detaching twice.
void close_panel(OpenPanel& panel) {
    if (panel.attached) detach(*panel.host);
    panel.attached = false;
    unload(panel.module);
}

OpenPanel::~OpenPanel() { close_panel(*this); }

bool read_input(const std::string& path, const char* default_text, const char* default_name, std::string* text,
                std::string* name, std::string* error) {
    if (path.empty()) {
        *text = default_text;
        *name = default_name;
        return true;
    }
    // Binary mode keeps the bytes as they are, line ends included.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot open";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    *text = s.str();
    *name = path;
    return true;
}

}  // namespace ph
