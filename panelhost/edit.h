// `panelhost serve --edit`: the layout editor, a page of its own
// (/edit.html) with its own routes (/api/edit/...), while the gauges run.
//
// The editor holds the panel.cfg's text and edits it line by line
// (panel_edit.h); each edit is applied to the running host at once: a move
// or a resize in place, anything else by placing the panel again. Saving
// writes the text to the one file the server was started with.
#pragma once

#include "panelhost/serve.h"

namespace ph {

// Adds the editor's page and routes to the session (options.edit_file set).
void add_editor(ServeSession& session);

// The page, embedded at build time from panelhost/web/.
extern const char* const web_edit_html;
extern const char* const web_edit_js;

}  // namespace ph
