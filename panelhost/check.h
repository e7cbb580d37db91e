// `panelhost check`: what a panel designer should know before shipping a
// panel.cfg that places this module's gauges. Each finding names the file
// and line and has a severity; errors make the check fail.
#pragma once

#include <string>
#include <vector>

#include "panelhost/files.h"

namespace ph {

enum class Severity { note, warning, error };

struct CheckMessage {
    std::string file;
    int line = 0;  // 0: the file as a whole
    Severity severity = Severity::warning;
    std::string text;
};

struct CheckOptions {
    std::string module_name = "Korvan_Instr";
    std::string bitmap_dir;  // the module's bitmaps (<id>.bmp), for the gauges' pictures; "" for their records' extent
};

// Checks the panel against the loaded module (which must be attached to no
// host: the check uses hosts of its own, one at a time).
std::vector<CheckMessage> check_panel(const PanelConfig& panel, Module& module, const CheckOptions& options);

// "file:line: error: text" lines and a closing count; and the same as JSON.
std::string check_text(const std::vector<CheckMessage>& messages);
std::string check_json(const std::string& file, const std::vector<CheckMessage>& messages);
bool check_failed(const std::vector<CheckMessage>& messages);

// The catalogue's name nearest to a misspelt one (letter case ignored), or "".
std::string nearest_gauge_name(const Module& module, const std::string& name);

}  // namespace ph
