// Switch gauges of the systems panels: a plate with one lever icon over it,
// a tooltip over the whole gauge and one click area. A family of them is a
// table of differences, one row a gauge, and one definition over its rows.
//
// SimToggleSwitch is the switch bound to a simulator switch: its image
// follows the simulator variable, a click sends the simulator's toggle event
// and plays the click, and the tooltip reads the mirror of the last image.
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

// A plate and its lever: bitmaps, lever images, and the click area from the
// gauge's top left corner.
struct SwitchPlate {
    uint32_t plate_id, lever_id, images;
    int32_t click_w, click_h;
};
inline constexpr SwitchPlate STANDARD_PLATE = {2220, 2230, 3, 72, 95};

// One plate-and-lever gauge: its look and its callbacks.
struct SwitchGauge {
    GaugeHeader* gauge;
    SwitchPlate plate;
    uint32_t variable;  // the lever icon's source, 0 for none
    uint32_t click_flags;
    const char* tooltip;  // with one text argument, the state
    ElementCallback lever;
    MouseHandler click;
    TooltipTextCallback state_text;
    GaugeCallback service;
};

// The records of one SwitchGauge: the plate with the lever icon over it, a
// whole-gauge group with the tooltip and one click area.
template <const SwitchGauge& G>
struct SwitchRecords {
    static constinit inline Icon lever =
        icon({.resource_id = G.plate.lever_id, .gauge = G.gauge, .image_flags = IMAGE_LAMP},
             {.source = G.variable, .image_count = G.plate.images, .callback = G.lever});
    static constinit inline StaticImage plate =
        static_image({.resource_id = G.plate.plate_id, .gauge = G.gauge, .children = element_list<&lever>});
    static constexpr ElementHeader** elements = element_list<&plate>;
    static inline TooltipArg tooltip_args[] = {{.text = G.state_text}};
    static inline MouseArea mouse[] = {
        mouse_group(0, 0, 0, 0),
        mouse_tooltip(G.tooltip, tooltip_args, 1),
        mouse_click(0, 0, G.plate.click_w, G.plate.click_h, CURSOR_HAND, G.click_flags, G.click),
        mouse_group_end(),
        mouse_list_end(),
    };
};

// The header of the gauge `name` whose SwitchGauge is `look` (which names
// its gauge: a look given to the wrong header does not compile).
#define SWITCH_GAUGE_HEADER(name, look)                                    \
    static_assert((look).gauge == &gauge_##name, #name " is not " #look); \
    GAUGE_HEADER(name, SwitchRecords<look>::elements, SwitchRecords<look>::mouse, (look).service)

// A simulator-bound switch: one row of a table.
struct SimToggleSwitch {
    GaugeHeader* gauge;
    uint32_t variable;
    uint32_t key_event;
    const char* tooltip;
    int32_t* mirror = nullptr;  // where the state is kept for other gauges; null: the gauge's own
    const SwitchRule* rule = &sim_toggle_rule;
    SwitchPlate plate = STANDARD_PLATE;
};

// What a simulator-bound switch keeps: its mirror (unless shared) and its sound.
struct SimToggleState {
    int32_t position;  // 1 when the icon last showed the switch on
    ClickSound sound;
};

double sim_toggle_icon(const SimToggleSwitch& sw, SimToggleState& state, ElementHeader* icon);
void sim_toggle_click(const SimToggleSwitch& sw, SimToggleState& state);
const char* sim_toggle_tooltip(const SimToggleSwitch& sw, const SimToggleState& state);

// The callbacks and look of row N of a table of simulator-bound switches
// and its states.
template <const auto& Rows, auto& States, int N>
struct SimToggleGauge {
    static double KI_CALL lever(ElementHeader* icon) { return sim_toggle_icon(Rows[N], States[N], icon); }
    static int32_t KI_CALL click(MouseEvent*, uint32_t) {
        sim_toggle_click(Rows[N], States[N]);
        return 0;
    }
    static const char* KI_CALL state_text(TooltipArgBlock) { return sim_toggle_tooltip(Rows[N], States[N]); }
    static void KI_CALL service(GaugeHeader*, int32_t service, uint32_t extra) {
        click_sound_service(&States[N].sound, service, extra, Rows[N].rule->wave_id);
    }
    static constexpr SwitchGauge look = {Rows[N].gauge, Rows[N].plate,  Rows[N].variable, MOUSE_LEFT,
                                         Rows[N].tooltip, lever,         click,            state_text,
                                         service};
};
