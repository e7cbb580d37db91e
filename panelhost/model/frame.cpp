// Window buttons and the registration plate: the panel window events open,
// toggle and close the window whose ident the event carries; the view,
// kneeboard, ATC and map events are the host's own and only recorded.
#include "panelhost/model.h"

namespace ph {

namespace {

// Names what a window event asks for, so that the three handlers below can share one search loop
// and differ only in the value they pass.
enum class WindowChange { open, toggle, close };

// Walks the whole list without stopping at a match, so windows that share an ident all change. An
// ident that no window has leaves everything as it was.
void change_window(Host& host, uint32_t value, WindowChange change) {
    for (PanelWindow& window : host.windows) {
        // The event value arrives unsigned and is compared as signed, so 0xFFFFFFFF matches an
        // ident of -1.
        if (window.ident != static_cast<int32_t>(value)) continue;
        switch (change) {
            case WindowChange::open: window.visible = true; break;
            // Flips each matching window from its own state, so two with the same ident, one open
            // and one closed, trade places. Open and close can be repeated without further effect.
            case WindowChange::toggle: window.visible = !window.visible; break;
            case WindowChange::close: window.visible = false; break;
        }
    }
}

// The table entry goes unused in these three handlers, because the ident comes with the event and
// not from the table.
void window_open(Host& host, const ModelEntry&, uint32_t value) { change_window(host, value, WindowChange::open); }
void window_toggle(Host& host, const ModelEntry&, uint32_t value) { change_window(host, value, WindowChange::toggle); }
void window_close(Host& host, const ModelEntry&, uint32_t value) { change_window(host, value, WindowChange::close); }

}  // namespace

// State lives in the visible flags of host.windows, not in variables, hence the empty defaults.
// Entries with a null apply have no handler to call.
const ModelFamily model_frame = {
    .name = "frame",
    .events =
        {
            // event, name, effect, apply
            {0x103CA, "PANEL_ID_TOGGLE", "toggles the panel window whose ident is the value", window_toggle},
            {0x103CB, "PANEL_ID_OPEN", "opens the panel window whose ident is the value", window_open},
            {0x103CC, "PANEL_ID_CLOSE", "closes the panel window whose ident is the value", window_close},
            {0x10153, "VIEW_RESET", "resets the view (recorded only)", nullptr},
            {0x100C6, "NEXT_VIEW", "steps to the next view (recorded only)", nullptr},
            {0x100C7, "PREV_VIEW", "steps to the previous view (recorded only)", nullptr},
            {0x10154, "KNEEBOARD_VIEW", "shows or hides the kneeboard (recorded only)", nullptr},
            {0x1001C, "ATC_MENU", "shows or hides the ATC window (recorded only)", nullptr},
            {0x10380, "MAP_VIEW", "shows or hides the map (recorded only)", nullptr},
        },
    .texts =
        {
            {43910, "Toggle radio stack window"},
            {43911, "Toggle GPS window"},
            {43912, "Toggle throttle quadrant window"},
            {43913, "Toggle compass window"},
            {43914, "Toggle fuel window"},
            {43915, "Toggle collective window"},
            {43919, "Display the map"},
            {43923, "Display the kneeboard"},
            {43924, "Display the ATC window"},
            {43925, "Toggle overhead panel window"},
        },
    .defaults = {},
    .integer_vars = {},
};

}  // namespace ph
