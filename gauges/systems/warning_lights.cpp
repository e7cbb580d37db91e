// Single warning lights outside the annunciator: the stall light, the flaps
// position light and the two engine fire handles.
#include <cstdint>

#include "gauges/frame/catalogue.h"
#include "gauges/systems/systems_state.h"

namespace {

// ===========================================================================
// Stall_Light

double KI_CALL stall_icon(ElementHeader* e) { return reinterpret_cast<Icon*>(e)->source.value.f64 > 0 ? SHOW : HIDE; }

// The entry with failure 0 ends the list, so any new entry must go before it.
constinit FailureEntry stall_failures[] = {{20, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

// The icon keeps the default single image, so stall_icon can return only SHOW, which is image 0,
// or HIDE, which is -1 and draws nothing.
constinit Icon stall_lit = icon(
    {.resource_id = 2380, .gauge = &gauge_Stall_Light, .failures = stall_failures, .image_flags = IMAGE_LAMP},
    {.source = VAR_STALL_WARNING, .callback = stall_icon});
// The lit icon is a child drawn over this image, so hiding it leaves the legend in view.
constinit StaticImage stall_legend = static_image(
    {.resource_id = 2370, .gauge = &gauge_Stall_Light, .children = element_list<&stall_lit>});

constinit MouseArea stall_mouse[] = {mouse_group(0, 0, 0, 0, 43918), mouse_group_end(), mouse_list_end()};

// ===========================================================================
// Flaps_Warning_Light: brighter in three steps as the flaps extend.

struct FlapsStep {
    // Inclusive lower bound: exactly 10500 already selects image 1.
    double from;  // flaps position
    double image;
};
// Must stay in descending order, because flaps_icon takes the first step the position reaches. At
// 12000 the 16000 row fails and the 10500 row gives image 1; with 2650 first, every extended
// position would stop at image 0.
const FlapsStep flaps_steps[] = {{16000, 2}, {10500, 1}, {2650, 0}};

double KI_CALL flaps_icon(ElementHeader* e) {
    double flaps = reinterpret_cast<Icon*>(e)->source.value.f64;
    for (const FlapsStep& step : flaps_steps)
        if (flaps >= step.from) return step.image;
    // Reached below 2650, and also for NaN, which fails every comparison.
    return HIDE;
}

constinit FailureEntry flaps_failures[] = {{21, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

// The image count has to cover the highest image in flaps_steps: images 0 to 2 need a count of 3.
constinit Icon flaps_lamp = icon(
    {.resource_id = 4370, .gauge = &gauge_Flaps_Warning_Light, .failures = flaps_failures, .image_flags = IMAGE_LAMP},
    {.source = VAR_FLAPS_WARNING, .image_count = 3, .callback = flaps_icon});
constinit StaticImage flaps_dark = static_image(
    {.resource_id = 4360, .gauge = &gauge_Flaps_Warning_Light, .children = element_list<&flaps_lamp>});

constinit MouseArea flaps_mouse[] = {
    mouse_group(0, 0, 0, 0),
    mouse_tooltip("Flaps position light"),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Fire handles: the simulator drives the fire light; pulling the handle
// shuts the engine's shut-off valve, pushing it back opens it. The valve
// toggle is sent only when the valve is in the state the handle changes.

struct FireHandle {
    GaugeHeader* gauge;
    // Points into the shared systems state, so the handle position lives outside the gauge's
    // records. Zero is pushed in, nonzero is pulled.
    int32_t* pulled;
    uint32_t valve_var;  // 1 open
    uint32_t valve_toggle;
    uint32_t fire_var;
    uint32_t handle_id, light_id;
};

// The row index is the template argument of FireHandleGauge: row 0 is the left handle and row 1
// the right. Reordering the rows means changing the GAUGE_HEADER lines too.
constexpr FireHandle fire_handles[] = {
    {&gauge_Fire_Light_Handle_Left, &systems.fire_handle_left_pulled, VAR_LEFT_SHUTOFF_VALVE, 0x103BE, VAR_LEFT_FIRE,
     4130, 4150},
    {&gauge_Fire_Light_Handle_Right, &systems.fire_handle_right_pulled, VAR_RIGHT_SHUTOFF_VALVE, 0x103BF,
     VAR_RIGHT_FIRE, 4140, 4160},
};

// Serves both the handle and its light, so the two pictures change together when the handle moves.
double handle_image(const FireHandle& handle) { return *handle.pulled ? 1 : 0; }

// The light shows at 1, hides at 0, and keeps its state at any other value.
double fire_light(const FireHandle& handle, ElementHeader* e) {
    double fire = reinterpret_cast<Icon*>(e)->source.value.f64;
    // Only the light's own element is hidden, so the handle beneath stays drawn. The comparisons
    // are exact: at 0.5 neither line runs and the previous flag stands.
    if (fire == 0) set_hidden(e, true);
    if (fire == 1) set_hidden(e, false);
    return handle_image(handle);
}

// The key event is a toggle with no direction, so the current valve value decides whether to send
// it. Pulling with the valve at 1 sends it; pulling with the valve already at 0 only moves the
// handle, since a toggle would open the valve again. A value between 0 and 1 sends nothing either
// way, yet the handle still moves.
void handle_click(const FireHandle& handle) {
    double valve = read_var_f64(handle.valve_var);
    if (*handle.pulled == 0) {
        *handle.pulled = 1;
        if (valve == 1) host_key_event(handle.valve_toggle, 0);
    } else {
        *handle.pulled = 0;
        if (valve == 0) host_key_event(handle.valve_toggle, 0);
    }
}

// One list serves both fire lights, so failure 20 blanks them together. The handles carry no
// failure list and stay drawn.
constinit FailureEntry fire_light_failures[] = {{20, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

// The host's callbacks receive no row number, so each N gets its own static functions and records
// bound to one row of fire_handles.
template <int N>
struct FireHandleGauge {
    static constexpr const FireHandle& f = fire_handles[N];
    static double KI_CALL handle_icon(ElementHeader*) { return handle_image(f); }
    static double KI_CALL light_icon(ElementHeader* e) { return fire_light(f, e); }
    static int32_t KI_CALL click(MouseEvent*, uint32_t) {
        handle_click(f);
        return 0;
    }

    // Declared before handle, and handle before mount, because each parent's initializer names its
    // child.
    static constinit inline Icon light =
        icon({.resource_id = f.light_id, .gauge = f.gauge, .failures = fire_light_failures, .image_flags = IMAGE_LAMP},
             {.source = f.fire_var, .image_count = 2, .callback = light_icon});
    static constinit inline Icon handle =
        icon({.resource_id = f.handle_id, .gauge = f.gauge, .children = element_list<&light>,
              .image_flags = IMAGE_LAMP},
             {.source = f.valve_var, .image_count = 2, .callback = handle_icon});
    static constinit inline StaticImage mount =
        static_image({.resource_id = 4120, .gauge = f.gauge, .children = element_list<&handle>});
    // The click area accepts the right button only, and one handler serves both pulling and
    // pushing back.
    static inline MouseArea mouse[] = {
        mouse_group(0, 0, 0, 0),
        mouse_click(10, 5, 105, 220, CURSOR_HAND, MOUSE_RIGHT, click),
        mouse_group_end(),
        mouse_list_end(),
    };
};

}  // namespace

// The index must match the named gauge; no assertion here ties the two together, unlike
// SWITCH_GAUGE_HEADER.
GAUGE_HEADER(Fire_Light_Handle_Left, element_list<&FireHandleGauge<0>::mount>, FireHandleGauge<0>::mouse, nullptr);
GAUGE_HEADER(Fire_Light_Handle_Right, element_list<&FireHandleGauge<1>::mount>, FireHandleGauge<1>::mouse, nullptr);

GAUGE_HEADER(Stall_Light, element_list<&stall_legend>, stall_mouse, nullptr);
GAUGE_HEADER(Flaps_Warning_Light, element_list<&flaps_dark>, flaps_mouse, nullptr);
