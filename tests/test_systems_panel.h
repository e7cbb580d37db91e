// A panel host fixture for the aircraft-systems gauges. The module's state
// lives from load to unload, so each test brings it to a known state through
// the gauges themselves (the panel set-up, knob and guard clicks).
#pragma once

#include <string>
#include <vector>

#include "tests/panel_fixture.h"

// Key events as (event, value) pairs.
using Events = std::vector<std::pair<uint32_t, uint32_t>>;

class SystemsPanel : public Panel {
protected:
    // Runs Engine_On's panel set-up, placing it first if needed.
    void panel_setup() {
        if (!ph::find_instance(host, "Engine_On")) place("Engine_On");
        ph::setup(host);
    }
    // Turns the fuel quantity knobs to these modes (0..2, image order).
    void select_fuel_modes(int left_mode, int right_mode) {
        ph::Instance* knobs = ph::find_instance(host, "Fuel_Qty_Switches");
        if (!knobs) knobs = &place("Fuel_Qty_Switches");
        for (int i = 0; i < 2; ++i) left(*knobs, 100, 60), left(*knobs, 340, 60);
        for (int i = 0; i < left_mode; ++i) left(*knobs, 150, 60);
        for (int i = 0; i < right_mode; ++i) left(*knobs, 400, 60);
    }
    std::string tooltip(ph::Instance& instance, int x = 1, int y = 1) { return ph::tooltip_at(host, instance, x, y); }
    // The key events sent since `since`, as (event, value) pairs.
    Events events_since(size_t since) const {
        Events out;
        for (size_t i = since; i < host.key_events.size(); ++i)
            out.emplace_back(host.key_events[i].event, host.key_events[i].value);
        return out;
    }
};
