// Opens the sample aircraft panel, for suites and benchmarks that run the full panel.
#pragma once

#include <string>

#include "panelhost/open_panel.h"

// The sample aircraft panel (package/panel.cfg): every gauge of the module,
// engine 2 included, placed and set up with the module linked in.
inline bool open_full_panel(ph::OpenPanel& panel, std::string* error) {
    ph::PanelRequest request;
    return ph::read_input(KORVAN_SOURCE_DIR "/package/panel.cfg", "", "", &request.panel_text, &request.panel_name,
                          error) &&
           ph::open_panel(panel, request, error);
}

#if defined(KORVAN_MODULE_FILE)
// An empty panel on the module loaded from its built file, as the simulator
// loads it, rather than the one linked into the test.
inline bool open_module_file(ph::OpenPanel& panel, std::string* error) {
    ph::PanelRequest request;
    request.module_file = KORVAN_MODULE_FILE;
    return ph::open_panel(panel, request, error);
}
#endif
