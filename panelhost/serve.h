// `panelhost serve`: the panel as an interactive page on localhost.
#pragma once

#include <string>

#include "panelhost/open_panel.h"

namespace ph {

struct ServeOptions {
    std::string address = "127.0.0.1";
    int port = 8018;  // 0: any free port (printed)
    PanelRequest panel;  // the panel.cfg and the module
    std::string scenario_text, scenario_name;
    double speed = 1;
    bool paused = false;
};

// Serves until the process is stopped. Returns non-zero with a reason when
// the panel, the scenario or the address cannot be used.
int serve(const ServeOptions& options, std::string* error);

// The page, embedded at build time from panelhost/web/.
extern const char* const web_index_html;
extern const char* const web_app_js;
extern const char* const web_style_css;

}  // namespace ph
