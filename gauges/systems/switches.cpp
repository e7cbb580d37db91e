// The other two-state switches: exterior lights, pitot heat, de-icing, panel
// lights, parking brake, the landing/taxi lights switch, the guarded starter
// buttons and the enrich knobs.
#include <cstdint>

#include "gauges/systems/systems_state.h"
#include "gauges/systems/toggle_switch.h"

// ===========================================================================
// Plain simulator-bound switches

SIM_TOGGLE_SWITCH(Beacon_Lights_Switch, 368, 0x102BF, "Beacon lights switch (%1!s!)");
SIM_TOGGLE_SWITCH(Navigation_Lights_Switch, 619, 0x1034B, "Navigation lights switch (%1!s!)");
SIM_TOGGLE_SWITCH(Strobe_Lights_Switch, 11, 0x10018, "Strobe lights switch (%1!s!)");
SIM_TOGGLE_SWITCH(Pitot_Heat_Switch, 13, 0x10142, "Pitot heat switch (%1!s!)");
SIM_TOGGLE_SWITCH(Prop_Deice_Switch, 904, 0x10322, "Propeller deice switch (%1!s!)");
SIM_TOGGLE_SWITCH(Wings_Deice_Switch, 905, 0x10321, "Wings deice switch (%1!s!)");

// ===========================================================================
// Panel lights and parking brake: simulator-bound switches of two images.

namespace {

constexpr double PARKING_BRAKE_SET_ABOVE = 16300;

bool parking_brake_set(double value) { return value > PARKING_BRAKE_SET_ABOVE; }

const SwitchRule panel_lights_rule = {on_at_exactly_one, 1, "On", "Off", WAVE_SWITCH};
const SwitchRule parking_brake_rule = {parking_brake_set, 1, "on", "off", WAVE_PARKING_BRAKE};

int32_t panel_lights_position = 0;
int32_t parking_brake_position = 0;

}  // namespace

SIM_SWITCH_GAUGE(Panel_Lights_Switch, 2290, 2300, 2, 25, 25, 10, 0x100D6, "Panel lights switch (%1!s!)",
                 panel_lights_rule, panel_lights_position);
SIM_SWITCH_GAUGE(Parking_Brake, 4480, 4490, 2, 156, 156, 323, 0x100D8, "Parking brakes lever (%1!s!)",
                 parking_brake_rule, parking_brake_position);

// ===========================================================================
// Landing_Taxi_Lights_Switch: three positions over two simulator switches.
// The lever follows the simulator's lights; clicks move it one position.

namespace {

constexpr uint32_t VAR_LANDING_LIGHTS = 14;
constexpr uint32_t VAR_TAXI_LIGHTS = 369;
constexpr uint32_t KEY_TOGGLE_LANDING_LIGHTS = 0x100D7;
constexpr uint32_t KEY_TOGGLE_TAXI_LIGHTS = 0x102C0;

enum : int32_t { TAXI_ON = 0, BOTH_OFF = 1, LANDING_ON = 2 };

int32_t lights_position = TAXI_ON;
ClickSound lights_sound;

// Both lights on show the taxi position; values other than 0 and 1 leave
// the lever where it was.
double KI_CALL lights_icon(ElementHeader*) {
    double landing = read_var_f64(VAR_LANDING_LIGHTS);
    double taxi = read_var_f64(VAR_TAXI_LIGHTS);
    if (landing == 1) lights_position = LANDING_ON;
    if (landing == 0 && taxi == 0) lights_position = BOTH_OFF;
    if (taxi == 1) lights_position = TAXI_ON;
    return lights_position;
}

int32_t KI_CALL lights_up(MouseEvent*, uint32_t) {
    double landing = read_var_f64(VAR_LANDING_LIGHTS);
    double taxi = read_var_f64(VAR_TAXI_LIGHTS);
    if (lights_position == TAXI_ON) {  // to both off
        if (taxi == 1) host_key_event(KEY_TOGGLE_TAXI_LIGHTS, 0);
        if (landing == 1) host_key_event(KEY_TOGGLE_LANDING_LIGHTS, 0);
        sound_play(&lights_sound);
    } else if (lights_position == BOTH_OFF) {  // to landing lights on
        if (landing == 0) host_key_event(KEY_TOGGLE_LANDING_LIGHTS, 0);
        if (taxi == 1) host_key_event(KEY_TOGGLE_TAXI_LIGHTS, 0);
        sound_play(&lights_sound);
    }
    return 0;
}

int32_t KI_CALL lights_down(MouseEvent*, uint32_t) {
    double landing = read_var_f64(VAR_LANDING_LIGHTS);
    double taxi = read_var_f64(VAR_TAXI_LIGHTS);
    if (lights_position == BOTH_OFF) {  // to taxi lights on
        if (taxi == 0) host_key_event(KEY_TOGGLE_TAXI_LIGHTS, 0);
        if (landing == 1) host_key_event(KEY_TOGGLE_LANDING_LIGHTS, 0);
        sound_play(&lights_sound);
    } else if (lights_position == LANDING_ON) {  // to both off
        if (taxi == 1) host_key_event(KEY_TOGGLE_TAXI_LIGHTS, 0);
        if (landing == 1) host_key_event(KEY_TOGGLE_LANDING_LIGHTS, 0);
        sound_play(&lights_sound);
    }
    return 0;
}

const char* KI_CALL lights_tooltip(TooltipArgBlock) {
    switch (lights_position) {
        case TAXI_ON: return "Taxi On";
        case BOTH_OFF: return "Both Off";
        default: return "Landing On";
    }
}

void KI_CALL lights_service(GaugeHeader*, int32_t service, uint32_t extra) {
    click_sound_service(&lights_sound, service, extra, WAVE_SWITCH);
}

Icon lights_lever = {
    .h = {.kind = ELEMENT_ICON, .resource_id = 2210, .gauge = &gauge_Landing_Taxi_Lights_Switch, .image_flags = IMAGE_LAMP},
    .scale = 1.0,
    .image_count = 3,
    .callback = lights_icon,
};
ElementHeader* lights_plate_children[] = {&lights_lever.h, nullptr};
StaticImage lights_plate = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 2200,
                                  .gauge = &gauge_Landing_Taxi_Lights_Switch, .children = lights_plate_children,
                                  .image_flags = IMAGE_PLAIN}};
ElementHeader* lights_elements[] = {&lights_plate.h, nullptr};

TooltipArg lights_tooltip_args[] = {{.text = lights_tooltip}};

MouseArea lights_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_tooltip("Landing and Taxi lights switch (%1!s!)", lights_tooltip_args, 1),
        mouse_click(0, 0, 42, 34, CURSOR_HAND, MOUSE_LEFT, lights_up),
        mouse_click(0, 34, 42, 34, CURSOR_HAND, MOUSE_LEFT, lights_down),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

GAUGE_HEADER(Landing_Taxi_Lights_Switch, lights_elements, lights_mouse, lights_service);

// ===========================================================================
// Starter buttons: a right click lifts or closes the guard; with the guard
// up, the engine's fuel pump on and the bus above 20 V, a left click engages
// the starter (silently: the button is held).

namespace {

constexpr uint32_t VAR_BUS_VOLTS = 759;
constexpr double STARTER_MIN_BUS_VOLTS = 20;

struct StarterButton {
    const int32_t* fuel_pump_on;
    uint32_t start_event;
    int32_t guard_closed;
    int32_t starter_on;  // mirror of the engaged image, for the tooltip
    ClickSound sound;
};

StarterButton left_starter = {&systems.fuel_pump_left_on, 0x102FC, 1, 0, {}};
StarterButton right_starter = {&systems.fuel_pump_right_on, 0x102FD, 1, 0, {}};

double starter_engaged(StarterButton& starter, ElementHeader* icon) {
    if (reinterpret_cast<Icon*>(icon)->source.value.f64 == 0) {
        starter.starter_on = 0;
        return -1;
    }
    starter.starter_on = 1;
    return 0;
}

double starter_guard(const StarterButton& starter) { return starter.guard_closed ? 0 : -1; }

void starter_click(StarterButton& starter, uint32_t flags) {
    if (flags & MOUSE_LEFT) {
        double bus = read_var_f64(VAR_BUS_VOLTS);
        if (!starter.guard_closed && *starter.fuel_pump_on && bus > STARTER_MIN_BUS_VOLTS)
            host_key_event(starter.start_event, 0);
    } else if (flags & MOUSE_RIGHT) {
        starter.guard_closed = starter.guard_closed == 0 ? 1 : 0;
        sound_play(&starter.sound);
    }
}

const char* starter_tooltip(const StarterButton& starter) {
    if (starter.guard_closed) return "Protected";
    return starter.starter_on ? "On" : "Not activated";
}

FailureEntry starter_failures[] = {{21, FAILURE_ZERO, 0}, {20, FAILURE_ZERO, 0}, {0, 0, 0}};

}  // namespace

#define STARTER_BUTTON(name, starter, plate_id, engaged_id, guard_id, engaged_var, tooltip_text)                 \
    static double KI_CALL name##_engaged_icon(ElementHeader* e) { return starter_engaged(starter, e); }          \
    static double KI_CALL name##_guard_icon(ElementHeader*) { return starter_guard(starter); }                   \
    static int32_t KI_CALL name##_click(MouseEvent*, uint32_t flags) { return starter_click(starter, flags), 0; } \
    static const char* KI_CALL name##_tooltip(TooltipArgBlock) { return starter_tooltip(starter); }              \
    static void KI_CALL name##_service(GaugeHeader*, int32_t service, uint32_t extra) {                          \
        click_sound_service(&(starter).sound, service, extra, WAVE_SWITCH);                                      \
    }                                                                                                            \
    static Icon name##_guard = {                                                                                 \
        .h = {.kind = ELEMENT_ICON, .resource_id = guard_id, .gauge = &gauge_##name, .image_flags = IMAGE_LAMP},        \
        .scale = 1.0,                                                                                            \
        .image_count = 1,                                                                                        \
        .callback = name##_guard_icon,                                                                           \
    };                                                                                                           \
    static ElementHeader* name##_engaged_children[] = {&name##_guard.h, nullptr};                                \
    static Icon name##_engaged = {                                                                               \
        .h = {.kind = ELEMENT_ICON, .resource_id = engaged_id, .gauge = &gauge_##name,                           \
              .children = name##_engaged_children, .failures = starter_failures, .image_flags = IMAGE_LAMP},            \
        .source = {.id = engaged_var},                                                                           \
        .scale = 1.0,                                                                                            \
        .image_count = 1,                                                                                        \
        .callback = name##_engaged_icon,                                                                         \
    };                                                                                                           \
    static ElementHeader* name##_plate_children[] = {&name##_engaged.h, nullptr};                                \
    static StaticImage name##_plate = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = plate_id,              \
                                             .gauge = &gauge_##name, .children = name##_plate_children,          \
                                             .image_flags = IMAGE_PLAIN}};                                               \
    static ElementHeader* name##_elements[] = {&name##_plate.h, nullptr};                                        \
    static TooltipArg name##_tooltip_args[] = {{.text = name##_tooltip}};                                        \
    static MouseArea name##_mouse[] = {                                                                          \
        mouse_group(0, 0, 0, 0),                                                                                 \
        mouse_tooltip(tooltip_text, name##_tooltip_args, 1),                                                     \
        mouse_click(0, 0, 127, 127, CURSOR_HAND, MOUSE_LEFT | MOUSE_RIGHT | MOUSE_STEP, name##_click),           \
        mouse_group_end(),                                                                                       \
        mouse_list_end(),                                                                                        \
    };                                                                                                           \
    GAUGE_HEADER(name, name##_elements, name##_mouse, name##_service)

STARTER_BUTTON(Starter_Switch_Left, left_starter, 5400, 5410, 5420, 563, "Starter button left engine (%1!s!)");
STARTER_BUTTON(Starter_Switch_Right, right_starter, 5430, 5440, 5450, 573, "Starter button right engine (%1!s!)");
#undef STARTER_BUTTON

// ===========================================================================
// Enrich knobs: a click holds the engine's mixture full for 360 evaluations
// of the knob, overriding the mixture schedule; a click during the hold
// starts it again.

namespace {

constexpr int32_t ENRICH_EVALUATIONS = 360;
constexpr uint32_t MIXTURE_FULL = 16383;

struct EnrichKnob {
    uint32_t mixture_event;
    int32_t enrich_count;  // evaluations of enrichment left
    ClickSound sound;
};

EnrichKnob left_enrich = {0x1017F, 0, {}};
EnrichKnob right_enrich = {0x10180, 0, {}};

double enrich_icon(EnrichKnob& knob) {
    if (knob.enrich_count > 0) {
        --knob.enrich_count;
        host_key_event(knob.mixture_event, MIXTURE_FULL);
    }
    return knob.enrich_count == 0 ? 0 : 1;
}

void enrich_click(EnrichKnob& knob) {
    knob.enrich_count = ENRICH_EVALUATIONS;
    sound_play(&knob.sound);
}

const char* enrich_tooltip(const EnrichKnob& knob) { return knob.enrich_count > 0 ? "On" : "Off"; }

}  // namespace

#define ENRICH_KNOB(name, knob, tooltip_text)                                                                \
    static double KI_CALL name##_icon(ElementHeader*) { return enrich_icon(knob); }                          \
    static int32_t KI_CALL name##_click(MouseEvent*, uint32_t) { return enrich_click(knob), 0; }             \
    static const char* KI_CALL name##_tooltip(TooltipArgBlock) { return enrich_tooltip(knob); }              \
    static void KI_CALL name##_service(GaugeHeader*, int32_t service, uint32_t extra) {                      \
        click_sound_service(&(knob).sound, service, extra, WAVE_SWITCH);                                     \
    }                                                                                                        \
    SWITCH_GAUGE(name, 4440, 4450, 2, 0, 88, 88, MOUSE_LEFT, tooltip_text, name##_icon, name##_click,       \
                 name##_tooltip, name##_service)

ENRICH_KNOB(Enrich_Knob_Left, left_enrich, "Enrich function left engine (%1!s!)");
ENRICH_KNOB(Enrich_Knob_Right, right_enrich, "Enrich function right engine (%1!s!)");
#undef ENRICH_KNOB
