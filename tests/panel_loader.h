// Opens the sample aircraft panel, for suites and benchmarks that run the full panel.
#pragma once

#include <string>

#include "panelhost/open_panel.h"

// The sample aircraft panel: package/panel.cfg as the build stages it beside
// the window backgrounds drawn for it, where the build draws them, else the
// file itself (its backgrounds then missing).
#if defined(KORVAN_PACKAGE_PANEL)
inline constexpr char PACKAGE_PANEL[] = KORVAN_PACKAGE_PANEL;
#else
inline constexpr char PACKAGE_PANEL[] = KORVAN_SOURCE_DIR "/package/panel.cfg";
#endif

// The sample aircraft panel: every gauge of the module, engine 2 included,
// placed and set up with the module linked in.
inline bool open_full_panel(ph::OpenPanel& panel, std::string* error) {
    ph::PanelRequest request;
    return ph::read_input(PACKAGE_PANEL, "", "", &request.panel_text, &request.panel_name, error) &&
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
