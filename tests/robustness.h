// Helpers shared by the robustness suites and the fuzz targets: the whole
// catalogue placed, every click area clicked with every flag set a host may
// deliver, and every text string checked against its character count.
// They know the module only through the panel host, so they cover whatever
// the catalogue holds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "panelhost/files.h"

namespace robust {

// The instruments defined once for engine 1 and placed again for engine 2.
inline const char* const engine_gauges[] = {"Torque", "Exhaust_Temp", "Fuel_Flow", "Propeller_RPM",
                                            "Oil_Temp_Pressure"};

// Every gauge of the module in Linkage order, then the engine gauges again
// with the parameter text "2". Services 2 on each, then 14 to all.
inline bool place_catalogue(ph::Host& host, std::string* error) {
    for (GaugeHeader* gauge : host.module->gauges)
        if (!ph::place(host, gauge->name, nullptr, error)) return false;
    for (const char* name : engine_gauges)
        if (!ph::place(host, name, "2", error)) return false;
    ph::setup(host);
    return true;
}

// Mouse flags as a host may hand them to a handler: each button alone, the
// buttons together, with the step bit, and every bit set.
inline const uint32_t click_flag_sets[] = {
    MOUSE_LEFT,
    MOUSE_RIGHT,
    MOUSE_DRAG,
    MOUSE_LEFT | MOUSE_RIGHT,
    MOUSE_LEFT | MOUSE_DRAG,
    MOUSE_RIGHT | MOUSE_DRAG,
    MOUSE_LEFT | MOUSE_RIGHT | MOUSE_DRAG,
    MOUSE_LEFT | MOUSE_STEP,
    MOUSE_RIGHT | MOUSE_STEP,
    MOUSE_STEP,
    MOUSE_LEFT | MOUSE_RIGHT | MOUSE_DRAG | MOUSE_STEP,
    0xFFFFFFFFu,
};

// The points of an area worth clicking: its corners, the middle of each
// edge and its centre (the first pixels and the last).
inline std::vector<std::pair<int, int>> click_points(const ph::ClickAreaInfo& area) {
    if (area.whole) return {{0, 0}, {1, 1}, {50, 50}, {99, 99}, {400, 400}};
    const int x0 = area.x, y0 = area.y;
    const int x1 = area.x + (area.w > 0 ? area.w - 1 : 0), y1 = area.y + (area.h > 0 ? area.h - 1 : 0);
    const int xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
    return {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}, {xm, y0}, {xm, y1}, {x0, ym}, {x1, ym}, {xm, ym}};
}

// One click: a gauge instance, a point and the flags.
struct Click {
    ph::Instance* instance;
    int x, y;
    uint32_t flags;
};

// Every click of every area of the placed gauges, with every flag set.
inline std::vector<Click> every_click(ph::Host& host) {
    std::vector<Click> clicks;
    for (auto& instance : host.instances)
        for (const ph::ClickAreaInfo& area : ph::click_areas(*instance))
            for (auto [x, y] : click_points(area))
                for (uint32_t flags : click_flag_sets) clicks.push_back({instance.get(), x, y, flags});
    return clicks;
}

// A text string that holds more than its character count, described for a
// report: gauge, element, text and the values of its variables.
inline void text_findings(const ph::Host& host, const ph::Instance& instance, std::vector<std::string>* out) {
    for (size_t n = 0; n < instance.state.size(); ++n) {
        const ph::ElementState& s = instance.state[n];
        if (s.kind != ELEMENT_TEXT_STRING) continue;
        const TextString* text = reinterpret_cast<const TextString*>(s.element);
        if (!s.text_overflow && s.text.size() <= text->char_count) continue;
        std::string finding = instance.name + " element " + std::to_string(n) + " (text, " +
                              std::to_string(text->char_count) + " characters): \"" + s.text + "\" (" +
                              std::to_string(s.text.size()) + ")";
        for (const SimVar& var : text->source) {
            if (!var.id) continue;
            char value[64];
            std::snprintf(value, sizeof value, "%.17g", ph::get_var(host, var.id));
            finding += std::string(" var ") + std::to_string(var.id) + "=" + value;
        }
        out->push_back(finding);
    }
}

}  // namespace robust
