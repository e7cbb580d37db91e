// The window buttons: small square buttons that open, close and toggle the
// panel's sub-windows and the host's windows. Three send a fixed host key
// event; the other fourteen do what their parameter text says:
//
//   o<window>  open      c<window>  close      t<window>  toggle   (on click, every one)
//   p<n>       step the view n times forward (n > 0), back (n < 0) or reset it (0)
//   a<window>  close the window once, when the panel first loads
//   b<bitmap>  the button's bitmap, 100 to 180 in tens   h<help>  its host help id
//
// A window is a name (RADIO_STACK_PANEL ...) or a number. Everything after a
// "/", "#" or "'" is a comment. A button without text toggles window 0.
#include <cstdint>

#include "common/param_text.h"
#include "gauges/frame/catalogue.h"

namespace {

constexpr uint32_t KEY_WINDOW_TOGGLE = 0x103CA;
constexpr uint32_t KEY_WINDOW_OPEN = 0x103CB;
constexpr uint32_t KEY_WINDOW_CLOSE = 0x103CC;
constexpr uint32_t KEY_VIEW_RESET = 0x10153;
constexpr uint32_t KEY_VIEW_FORWARD = 0x100C6;
constexpr uint32_t KEY_VIEW_BACK = 0x100C7;

constexpr uint32_t KEY_KNEEBOARD = 0x10154;
constexpr uint32_t KEY_ATC = 0x1001C;
constexpr uint32_t KEY_MAP = 0x10380;

// A p command steps the view at most this many times per click: the views
// are a short cycle, and an absurd count would otherwise hold the host's
// panel thread for minutes.
constexpr int32_t MAX_VIEW_STEPS = 256;

constexpr int32_t FIRST_BUTTON_BITMAP = 100;
constexpr int32_t LAST_BUTTON_BITMAP = 180;

bool has_text(const char* parameters) { return parameters && *parameters; }

// Sends the key event of every occurrence of a window command, in order.
void send_window_commands(const char* parameters, const char* letter, uint32_t event) {
    for (const char* found = find_param_command(parameters, letter); found;
         found = find_param_command(found + 1, letter)) {
        const int32_t ident = param_window_ident(found + 1);
        if (ident >= 0) host_key_event(event, static_cast<uint32_t>(ident));
    }
}

void send_view_command(const char* parameters) {
    const char* found = find_param_command(parameters, "p");
    if (!found) return;
    const int64_t steps = param_integer(found + 1);
    if (steps == 0) {
        host_key_event(KEY_VIEW_RESET, 0);
        return;
    }
    const uint32_t event = steps > 0 ? KEY_VIEW_FORWARD : KEY_VIEW_BACK;
    int64_t count = steps > 0 ? steps : -steps;
    if (count > MAX_VIEW_STEPS) count = MAX_VIEW_STEPS;
    for (int64_t i = 0; i < count; ++i) host_key_event(event, 0);
}

// b, then h; a bitmap out of range leaves both as they are.
void apply_look(GaugeHeader* gauge) {
    const char* parameters = gauge->parameters;
    if (const char* b = find_param_command(parameters, "b")) {
        const int32_t bitmap = param_integer(b + 1);
        ElementHeader* first = gauge->elements ? gauge->elements[0] : nullptr;
        if (!first || bitmap % 10 != 0 || bitmap < FIRST_BUTTON_BITMAP || bitmap > LAST_BUTTON_BITMAP) return;
        first->resource_id = static_cast<uint32_t>(bitmap);
    }
    if (const char* h = find_param_command(parameters, "h")) {
        if (gauge->mouse) gauge->mouse[0].help_id = param_help_id(h + 1);
    }
}

void KI_CALL toggle_button_callback(GaugeHeader* gauge, int32_t service, uint32_t) {
    if (service != SERVICE_INSTALL || !gauge) return;
    if (has_text(gauge->parameters)) apply_look(gauge);
    // The user word marks the first install, so a panel reload closes nothing.
    if (gauge->user_word == 0) {
        if (const char* a = find_param_command(gauge->parameters, "a")) {
            const int32_t ident = param_window_ident(a + 1);
            if (ident >= 0) host_key_event(KEY_WINDOW_CLOSE, static_cast<uint32_t>(ident));
        }
        gauge->user_word = 1;
    }
}

int32_t KI_CALL toggle_button_click(MouseEvent* event, uint32_t flags) {
    if (!event || !(flags & MOUSE_LEFT)) return 0;
    const char* parameters = event->gauge ? event->gauge->parameters : nullptr;
    if (!has_text(parameters)) {
        host_toggle_window(0);
        return 0;
    }
    send_window_commands(parameters, "o", KEY_WINDOW_OPEN);
    send_window_commands(parameters, "c", KEY_WINDOW_CLOSE);
    send_window_commands(parameters, "t", KEY_WINDOW_TOGGLE);
    send_view_command(parameters);
    return 0;
}

// The mouse list of a button: its outer group (with its help id), an
// optional tooltip text, and the one click area.
struct ButtonMouse {
    MouseArea areas[5];
};

constexpr ButtonMouse button_mouse(uint32_t help_id, const char* tooltip, MouseArea click) {
    if (tooltip)
        return {{mouse_group(0, 0, 0, 0, help_id), mouse_tooltip(tooltip), click, mouse_group_end(), mouse_list_end()}};
    return {{mouse_group(0, 0, 0, 0, help_id), click, mouse_group_end(), mouse_list_end(), mouse_list_end()}};
}

constexpr MouseArea key_click(uint32_t event) { return mouse_key(3, 3, 13, 13, CURSOR_HAND, MOUSE_LEFT, event); }
constexpr MouseArea command_click() { return mouse_click(3, 3, 13, 13, CURSOR_HAND, MOUSE_LEFT, toggle_button_click); }

}  // namespace

// One button: its bitmap, its help id or tooltip text, its click, its callback.
#define WINDOW_BUTTON(gauge_name, bitmap, help_id, tooltip, click, callback)                                  \
    namespace {                                                                                               \
    constinit StaticImage gauge_name##_image =                                                                \
        static_image({.resource_id = bitmap, .gauge = &gauge_##gauge_name});                                  \
    ButtonMouse gauge_name##_mouse = button_mouse(help_id, tooltip, click);                                   \
    }                                                                                                         \
    GAUGE_HEADER(gauge_name, element_list<&gauge_name##_image>, gauge_name##_mouse.areas, callback)

#define KEY_BUTTON(gauge_name, bitmap, help_id, event) \
    WINDOW_BUTTON(gauge_name, bitmap, help_id, nullptr, key_click(event), nullptr)
#define COMMAND_BUTTON(gauge_name, bitmap, help_id, tooltip) \
    WINDOW_BUTTON(gauge_name, bitmap, help_id, tooltip, command_click(), toggle_button_callback)

KEY_BUTTON(Kneeboard_Toggle, 60, 43923, KEY_KNEEBOARD);
KEY_BUTTON(ATC_Toggle, 80, 43924, KEY_ATC);
KEY_BUTTON(Map_Toggle, 70, 43919, KEY_MAP);
COMMAND_BUTTON(Invisible_Toggle, 100, 0, nullptr);
COMMAND_BUTTON(Close_Subpanel, 110, 0, "Close subpanel window");
COMMAND_BUTTON(Radios_Toggle, 120, 43910, nullptr);
COMMAND_BUTTON(Landing_View_Toggle, 130, 0, "Display the landing view");
COMMAND_BUTTON(GPS_Toggle, 140, 43911, nullptr);
COMMAND_BUTTON(Throttle_Toggle, 150, 43912, nullptr);
COMMAND_BUTTON(Compass_Toggle, 160, 43913, nullptr);
COMMAND_BUTTON(Fuel_Toggle, 170, 43914, nullptr);
COMMAND_BUTTON(Electricity_Toggle, 180, 0, "Display/Hide electricity subpanel");
COMMAND_BUTTON(IFR_Panel_Toggle, 190, 0, "Display the main panel IFR view");
COMMAND_BUTTON(VFR_Panel_Toggle, 200, 0, "Display the main panel VFR view");
COMMAND_BUTTON(Overhead_Toggle, 210, 43925, nullptr);
COMMAND_BUTTON(Autopilot_Toggle, 220, 0, "Display/Hide enlarged Autopilot");
COMMAND_BUTTON(OAT_Toggle, 230, 0, "Display/Hide enlarged OAT gauge");
