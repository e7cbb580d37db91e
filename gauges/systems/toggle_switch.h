// Switch gauges of the systems panels: a plate with one lever icon over it,
// a tooltip over the whole gauge and one click area.
//
// SimToggleSwitch is the switch bound to a simulator switch: its image
// follows the simulator variable, a click sends the simulator's toggle event
// and plays the click, and the tooltip reads the mirror of the last image.
// A member is one line: SIM_TOGGLE_SWITCH(Battery_Switch, 364, 0x102C1, "...").
#pragma once

#include <cstdint>

#include "common/click_sound.h"
#include "gauges/frame/catalogue.h"

// A simulator switch is on only at exactly 1.0: 0.5 or 2 read as off.
bool on_at_exactly_one(double value);

// How a simulator-bound switch reads its variable and names its states.
struct SwitchRule {
    bool (*is_on)(double value);
    double on_image;  // the image shown when on; off shows image 0
    const char* on_text;
    const char* off_text;
    uint32_t wave_id;
};

// The plain members: on exactly at 1.0, lever up (image 2) when on.
extern const SwitchRule sim_toggle_rule;

struct SimToggleSwitch {
    uint32_t key_event;
    int32_t* position;  // 1 when the icon last showed the switch on
    const SwitchRule* rule;
    ClickSound sound;
};

double sim_toggle_icon(SimToggleSwitch& sw, ElementHeader* icon);
void sim_toggle_click(SimToggleSwitch& sw);
const char* sim_toggle_tooltip(const SimToggleSwitch& sw);

// The records of a plate-and-lever gauge: the plate, its lever icon at (0,0)
// bound to `variable` (0 for none), a whole-gauge group with a tooltip of one
// text argument and one click area at (0,0). Used at file scope, outside any
// namespace, since it defines the gauge's header.
#define SWITCH_GAUGE(name, plate_id, lever_id, images, variable, click_w, click_h, click_flags, tooltip_text,      \
                     icon_cb, click_cb, tooltip_cb, gauge_cb)                                                     \
    static Icon name##_lever = {                                                                                  \
        .h = {.kind = ELEMENT_ICON, .resource_id = lever_id, .gauge = &gauge_##name, .image_flags = 0x7},         \
        .source = {.id = variable},                                                                               \
        .scale = 1.0,                                                                                             \
        .image_count = images,                                                                                    \
        .callback = icon_cb,                                                                                      \
    };                                                                                                            \
    static ElementHeader* name##_plate_children[] = {&name##_lever.h, nullptr};                                   \
    static StaticImage name##_plate = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = plate_id,               \
                                             .gauge = &gauge_##name, .children = name##_plate_children,           \
                                             .image_flags = 0x3}};                                                \
    static ElementHeader* name##_elements[] = {&name##_plate.h, nullptr};                                         \
    static TooltipArg name##_tooltip_args[] = {{.text = tooltip_cb}};                                             \
    static MouseArea name##_mouse[] = {                                                                           \
        mouse_group(0, 0, 0, 0),                                                                                  \
        mouse_tooltip(tooltip_text, name##_tooltip_args, 1),                                                      \
        mouse_click(0, 0, click_w, click_h, CURSOR_HAND, click_flags, click_cb),                                  \
        mouse_group_end(),                                                                                        \
        mouse_list_end(),                                                                                         \
    };                                                                                                            \
    GAUGE_HEADER(name, name##_elements, name##_mouse, gauge_cb)

// A simulator-bound switch of any plate, lever and rule, mirroring its state
// into `position_field`.
#define SIM_SWITCH_GAUGE(name, plate_id, lever_id, images, click_w, click_h, variable, key_event, tooltip_text, rule, \
                         position_field)                                                                           \
    static SimToggleSwitch name##_switch = {key_event, &(position_field), &(rule), {}};                            \
    static double KI_CALL name##_icon(ElementHeader* icon) { return sim_toggle_icon(name##_switch, icon); }       \
    static int32_t KI_CALL name##_click(MouseEvent*, uint32_t) {                                                   \
        sim_toggle_click(name##_switch);                                                                           \
        return 0;                                                                                                  \
    }                                                                                                              \
    static const char* KI_CALL name##_tooltip(TooltipArgBlock) { return sim_toggle_tooltip(name##_switch); }      \
    static void KI_CALL name##_service(GaugeHeader*, int32_t service, uint32_t extra) {                            \
        click_sound_service(&name##_switch.sound, service, extra, (rule).wave_id);                                 \
    }                                                                                                              \
    SWITCH_GAUGE(name, plate_id, lever_id, images, variable, click_w, click_h, MOUSE_LEFT, tooltip_text,          \
                 name##_icon, name##_click, name##_tooltip, name##_service)

// The plain member on the standard plate (2220, lever 2230..2232), with its
// mirror kept in a shared field.
#define SIM_TOGGLE_SWITCH_MIRRORED(name, variable, key_event, tooltip_text, position_field)                       \
    SIM_SWITCH_GAUGE(name, 2220, 2230, 3, 72, 95, variable, key_event, tooltip_text, sim_toggle_rule, position_field)

// The plain member with a private mirror.
#define SIM_TOGGLE_SWITCH(name, variable, key_event, tooltip_text) \
    static int32_t name##_position = 0;                            \
    SIM_TOGGLE_SWITCH_MIRRORED(name, variable, key_event, tooltip_text, name##_position)
