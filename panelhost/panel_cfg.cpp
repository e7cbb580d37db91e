// Reads panel.cfg and places its gauges.
#include <cctype>
#include <string>
#include <sstream>
#include <utility>
#include <vector>

#include "panelhost/panel_cfg.h"
#include "panelhost/text.h"

namespace ph {

namespace {

int window_ident(const std::string& text) {
    static const struct {
        const char* name;
        int ident;
    } names[] = {{"MAIN_PANEL", 0},          {"RADIO_STACK_PANEL", 50}, {"COMPASS_PANEL", 75},
                 {"ANNUNCIATOR_PANEL", 125}, {"ANNUNCIATOR2_PANEL", 150}, {"COLLECTIVE_PANEL", 200},
                 {"THROTTLE_PANEL", 10},     {"MINI_CONTROLS_PANEL", 100}, {"IFR_MAIN_PANEL", 175},
                 {"GPS_PANEL", 225},         {"OVERHEAD_PANEL", 250}};
    for (const auto& n : names)
        if (text == n.name) return n.ident;
    int v = -1;
    return parse_int(text, &v) ? v : -1;
}

}  // namespace

bool parse_panel_cfg(const std::string& text, const std::string& file, PanelConfig& out, std::string* error) {
    out = PanelConfig{};
    out.file = file;
    std::vector<std::string> lines = split_lines(text);
    std::string section;
    std::vector<std::pair<std::string, std::string>> titles;  // "window00" -> title
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        std::string line = lines[i];
        size_t comment = line.find("//");
        if (comment != std::string::npos) line.erase(comment);
        line = trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            if (line.back() != ']') {
                *error = where(file, number) + "section header without ']': " + line;
                return false;
            }
            section = trim(line.substr(1, line.size() - 2));
            std::string s = lower(section);
            if (s.rfind("window", 0) == 0 && s != "window titles") {
                PanelWindow window;
                window.section = section;
                out.windows.push_back(window);
            }
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            *error = where(file, number) + "expected key=value, found: " + line;
            return false;
        }
        std::string key = lower(trim(line.substr(0, eq)));
        std::string value = trim(line.substr(eq + 1));
        std::string s = lower(section);
        if (section.empty()) {
            out.warnings.push_back(where(file, number) + "line outside any section, ignored");
            continue;
        }
        if (s == "window titles") {
            titles.emplace_back(key, value);
            continue;
        }
        if (s.rfind("window", 0) != 0) continue;  // [Views], [Default View], ...
        PanelWindow& window = out.windows.back();
        if (key == "ident") {
            int ident = window_ident(value);
            if (ident < 0) {
                *error = where(file, number) + "window ident is neither a number nor a known name: " + value;
                return false;
            }
            window.ident = ident;
        } else if (key == "visible") {
            window.visible = value != "0";
        } else if (key == "size_mm" || key == "background_color") {
            // Drawing keys: read when well formed, else left to the renderer's defaults.
            int v[3] = {0, 0, 0};
            std::istringstream in(value);
            char comma = 0;
            bool ok = static_cast<bool>(in >> v[0] >> comma >> v[1]);
            if (key == "size_mm" && ok && v[0] > 0 && v[1] > 0)
                window.size_mm_w = v[0], window.size_mm_h = v[1];
            if (key == "background_color" && ok && in >> comma >> v[2])
                window.background_rgb = (v[0] & 0xFF) << 16 | (v[1] & 0xFF) << 8 | (v[2] & 0xFF);
        } else if (key.rfind("gauge", 0) == 0) {
            PanelGauge gauge;
            gauge.window = section;
            gauge.line = number;
            std::vector<std::string> fields;
            size_t start = 0;
            // Five fields at most are split; the parameter text is the rest.
            while (fields.size() < 5) {
                size_t comma = value.find(',', start);
                if (comma == std::string::npos) break;
                fields.push_back(value.substr(start, comma - start));
                start = comma + 1;
            }
            std::string rest = value.substr(start);
            if (fields.size() < 5) {
                fields.push_back(rest);
                rest.clear();
            } else {
                gauge.has_parameters = true;
                gauge.parameters = trim(rest);
            }
            std::string name = trim(fields[0]);
            size_t bang = name.find('!');
            if (bang == std::string::npos || bang == 0 || bang + 1 == name.size()) {
                *error = where(file, number) + "expected Module!Gauge, found: " + name;
                return false;
            }
            gauge.module = name.substr(0, bang);
            gauge.gauge = name.substr(bang + 1);
            if (fields.size() < 3) {
                *error = where(file, number) + "gauge " + name + " needs at least x and y";
                return false;
            }
            int* targets[4] = {&gauge.x, &gauge.y, &gauge.w, &gauge.h};
            for (size_t f = 1; f < fields.size() && f <= 4; ++f) {
                if (f >= 3 && trim(fields[f]).empty()) continue;
                if (!parse_int(fields[f], targets[f - 1])) {
                    *error = where(file, number) + "gauge " + name + ": \"" + trim(fields[f]) + "\" is not a number";
                    return false;
                }
            }
            out.gauges.push_back(gauge);
        }
        // file=, position= and the other display keys only matter to the simulator's screen.
    }
    for (PanelWindow& window : out.windows) {
        for (const auto& [key, title] : titles)
            if (key == lower(window.section)) window.title = title;
    }
    return true;
}

bool place_panel(Host& host, const PanelConfig& panel, const std::string& module_name, std::string* error,
                 std::vector<std::string>* warnings) {
    host.windows = panel.windows;
    for (const PanelGauge& g : panel.gauges) {
        if (lower(g.module) != lower(module_name)) {
            if (warnings)
                warnings->push_back(where(panel.file, g.line) + "gauge of module " + g.module + " skipped");
            continue;
        }
        std::string why;
        if (!place(host, g.gauge, g.has_parameters ? g.parameters.c_str() : nullptr, &why, g.window, g.x, g.y, g.w,
                   g.h)) {
            *error = where(panel.file, g.line) + why;
            return false;
        }
    }
    return true;
}

}  // namespace ph
