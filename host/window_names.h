// The panel windows the simulator knows by name. A panel.cfg's `ident=` and
// a window button's command may give a window by its name or by its number;
// the host's panel.cfg reader and the module's parameter-text reader both
// read the names from this table.
#pragma once

#include <cstddef>
#include <cstdint>

struct WindowName {
    const char* name;
    int32_t ident;
};

// A window command tests the names in this order and takes the first its
// argument begins with; no name here begins with another.
inline constexpr WindowName WINDOW_NAMES[] = {
    {"MAIN_PANEL", 0},
    {"RADIO_STACK_PANEL", 50},
    {"COMPASS_PANEL", 75},
    {"ANNUNCIATOR_PANEL", 125},
    {"ANNUNCIATOR2_PANEL", 150},
    {"COLLECTIVE_PANEL", 200},
    {"THROTTLE_PANEL", 10},
    {"MINI_CONTROLS_PANEL", 100},
    {"IFR_MAIN_PANEL", 175},
    {"GPS_PANEL", 225},
    {"OVERHEAD_PANEL", 250},
};

// Whether one name begins with another (the order would then decide).
constexpr bool window_name_begins_another() {
    for (const WindowName& a : WINDOW_NAMES)
        for (const WindowName& b : WINDOW_NAMES) {
            if (&a == &b) continue;
            size_t i = 0;
            while (b.name[i] && a.name[i] == b.name[i]) ++i;
            if (!b.name[i]) return true;
        }
    return false;
}
static_assert(!window_name_begins_another(), "a window name begins with another: order them by hand");
