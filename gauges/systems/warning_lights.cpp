// Single warning lights outside the annunciator: the stall light, the flaps
// position light and the two engine fire handles.
#include <cstdint>

#include "gauges/frame/catalogue.h"
#include "gauges/systems/systems_state.h"

namespace {


// ===========================================================================
// Stall_Light

double KI_CALL stall_icon(ElementHeader* e) { return reinterpret_cast<Icon*>(e)->source.value.f64 > 0 ? SHOW : HIDE; }

FailureEntry stall_failures[] = {{20, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

constinit Icon stall_lit = icon(
    {.resource_id = 2380, .gauge = &gauge_Stall_Light, .failures = stall_failures, .image_flags = IMAGE_LAMP},
    {.source = 67, .callback = stall_icon});
constinit StaticImage stall_legend = static_image(
    {.resource_id = 2370, .gauge = &gauge_Stall_Light, .children = element_list<&stall_lit.h>});

MouseArea stall_mouse[] = {mouse_group(0, 0, 0, 0, 43918), mouse_group_end(), mouse_list_end()};

// ===========================================================================
// Flaps_Warning_Light: brighter in three steps as the flaps extend.

struct FlapsStep {
    double from;  // flaps position
    double image;
};
const FlapsStep flaps_steps[] = {{16000, 2}, {10500, 1}, {2650, 0}};

double KI_CALL flaps_icon(ElementHeader* e) {
    double flaps = reinterpret_cast<Icon*>(e)->source.value.f64;
    for (const FlapsStep& step : flaps_steps)
        if (flaps >= step.from) return step.image;
    return HIDE;
}

FailureEntry flaps_failures[] = {{21, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

constinit Icon flaps_lamp = icon(
    {.resource_id = 4370, .gauge = &gauge_Flaps_Warning_Light, .failures = flaps_failures, .image_flags = IMAGE_LAMP},
    {.source = 329, .image_count = 3, .callback = flaps_icon});
constinit StaticImage flaps_dark = static_image(
    {.resource_id = 4360, .gauge = &gauge_Flaps_Warning_Light, .children = element_list<&flaps_lamp.h>});

MouseArea flaps_mouse[] = {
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
    int32_t* pulled;
    uint32_t valve_var;  // 1 open
    uint32_t valve_toggle;
};

FireHandle left_handle = {&systems.fire_handle_left_pulled, 895, 0x103BE};
FireHandle right_handle = {&systems.fire_handle_right_pulled, 896, 0x103BF};

double handle_image(const FireHandle& handle) { return *handle.pulled ? 1 : 0; }

// The light shows at 1, hides at 0, and keeps its state at any other value.
double fire_light(const FireHandle& handle, ElementHeader* e) {
    double fire = reinterpret_cast<Icon*>(e)->source.value.f64;
    if (fire == 0) e->image_flags |= IMAGE_HIDDEN;
    if (fire == 1) e->image_flags &= ~IMAGE_HIDDEN;
    return handle_image(handle);
}

void handle_click(FireHandle& handle) {
    double valve = read_var_f64(handle.valve_var);
    if (*handle.pulled == 0) {
        *handle.pulled = 1;
        if (valve == 1) host_key_event(handle.valve_toggle, 0);
    } else {
        *handle.pulled = 0;
        if (valve == 0) host_key_event(handle.valve_toggle, 0);
    }
}

FailureEntry fire_light_failures[] = {{20, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

}  // namespace

#define FIRE_HANDLE(name, handle, handle_id, light_id, valve_var, fire_var)                                      \
    static double KI_CALL name##_handle_icon(ElementHeader*) { return handle_image(handle); }                  \
    static double KI_CALL name##_light_icon(ElementHeader* e) { return fire_light(handle, e); }                \
    static int32_t KI_CALL name##_click(MouseEvent*, uint32_t) { return handle_click(handle), 0; }             \
    static Icon name##_light = {                                                                               \
        .h = {.kind = ELEMENT_ICON, .resource_id = light_id, .gauge = &gauge_##name,                           \
              .failures = fire_light_failures, .image_flags = IMAGE_LAMP},                                            \
        .source = {.id = fire_var},                                                                            \
        .scale = 1.0,                                                                                          \
        .image_count = 2,                                                                                      \
        .callback = name##_light_icon,                                                                         \
    };                                                                                                         \
    static ElementHeader* name##_handle_children[] = {&name##_light.h, nullptr};                               \
    static Icon name##_handle = {                                                                              \
        .h = {.kind = ELEMENT_ICON, .resource_id = handle_id, .gauge = &gauge_##name,                          \
              .children = name##_handle_children, .image_flags = IMAGE_LAMP},                                         \
        .source = {.id = valve_var},                                                                           \
        .scale = 1.0,                                                                                          \
        .image_count = 2,                                                                                      \
        .callback = name##_handle_icon,                                                                        \
    };                                                                                                         \
    static ElementHeader* name##_mount_children[] = {&name##_handle.h, nullptr};                               \
    static StaticImage name##_mount = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 4120,                \
                                             .gauge = &gauge_##name, .children = name##_mount_children,        \
                                             .image_flags = IMAGE_PLAIN}};                                             \
    static ElementHeader* name##_elements[] = {&name##_mount.h, nullptr};                                      \
    static MouseArea name##_mouse[] = {                                                                        \
        mouse_group(0, 0, 0, 0),                                                                               \
        mouse_click(10, 5, 105, 220, CURSOR_HAND, MOUSE_RIGHT, name##_click),                                  \
        mouse_group_end(),                                                                                     \
        mouse_list_end(),                                                                                      \
    };                                                                                                         \
    GAUGE_HEADER(name, name##_elements, name##_mouse, nullptr)

FIRE_HANDLE(Fire_Light_Handle_Left, left_handle, 4130, 4150, 895, 887);
FIRE_HANDLE(Fire_Light_Handle_Right, right_handle, 4140, 4160, 896, 888);
#undef FIRE_HANDLE

GAUGE_HEADER(Stall_Light, element_list<&stall_legend.h>, stall_mouse, nullptr);
GAUGE_HEADER(Flaps_Warning_Light, element_list<&flaps_dark.h>, flaps_mouse, nullptr);
