// Edits of a panel.cfg's text for the layout editor. Each changes only the
// lines it concerns and keeps every other byte: comments, order, line
// endings, other modules' lines and keys the host does not know.
//
// Each takes the parsed panel (with its text and line spans) and writes the
// whole new text; false with a reason when the edit cannot be made.
#pragma once

#include <string>

#include "panelhost/panel_cfg.h"

namespace ph {

// A gauge line's position and size; w or h of 0 leaves that field out (the
// height then follows the gauge's aspect). The numbers are written in place
// of the old ones, with the spacing around them kept.
bool edit_place_gauge(const PanelConfig& panel, int line, int x, int y, int w, int h, std::string* text,
                      std::string* error);
// A gauge line's parameter text; an empty one removes it.
bool edit_gauge_parameters(const PanelConfig& panel, int line, const std::string& parameters, std::string* text,
                           std::string* error);
// Removes a gauge line; the gauges numbered after it in its window move up
// one number, so the numbering keeps no gap.
bool edit_delete_gauge(const PanelConfig& panel, int line, std::string* text, std::string* error);
// Adds "gaugeNN=NAME, x, y, w" after the last line of the window's section,
// numbered after its last gauge; *line is the new line's number.
bool edit_add_gauge(const PanelConfig& panel, const std::string& section, const std::string& name, int x, int y, int w,
                    std::string* text, int* line, std::string* error);
// Adds a window section of that design size at the end, with its title in
// [Window Titles] (made at the top when there is none); *section names it.
bool edit_add_window(const PanelConfig& panel, const std::string& title, int w, int h, std::string* text,
                     std::string* section, std::string* error);
// A window's title in [Window Titles].
bool edit_rename_window(const PanelConfig& panel, const std::string& section, const std::string& title,
                        std::string* text, std::string* error);

}  // namespace ph
