// A panel host fixture for the aircraft-systems gauges. The module's state
// lives from load to unload, so each test brings it to a known state through
// the gauges themselves (the panel set-up, knob and guard clicks).
#pragma once

#include <string>
#include <vector>

#include "tests/panel_fixture.h"

class SystemsPanel : public Panel {
protected:
    // Runs Engine_On's panel set-up, placing it first if needed.
    void panel_setup() {
        if (!ph::find_instance(host, "Engine_On")) place("Engine_On");
        ph::setup(host);
    }
    std::string tooltip(ph::Instance& instance, int x = 1, int y = 1) { return ph::tooltip_at(host, instance, x, y); }
    // The key events sent since `since`, as (event, value) pairs.
    std::vector<std::pair<uint32_t, uint32_t>> events_since(size_t since) const {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (size_t i = since; i < host.key_events.size(); ++i)
            out.emplace_back(host.key_events[i].event, host.key_events[i].value);
        return out;
    }
    using Events = std::vector<std::pair<uint32_t, uint32_t>>;
};
