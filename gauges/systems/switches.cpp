// The other two-state switches: exterior lights, pitot heat, de-icing, panel
// lights, parking brake, the landing/taxi lights switch, the guarded starter
// buttons and the enrich knobs.
#include <cstdint>
#include <iterator>

#include "gauges/systems/systems_state.h"
#include "gauges/systems/toggle_switch.h"

// ===========================================================================
// Plain simulator-bound switches

// Panel lights and parking brake: simulator-bound switches of two images.

namespace {

// The test is strict: a reading of 16300 still counts as released, 16301 as set.
constexpr double PARKING_BRAKE_SET_ABOVE = 16300;

bool parking_brake_set(double value) { return value > PARKING_BRAKE_SET_ABOVE; }

// These two rules serve the last two rows of sim_switches; the six rows before them name no rule
// or plate and keep the defaults of SimToggleSwitch.
const SwitchRule panel_lights_rule = {on_at_exactly_one, 1, "On", "Off", WAVE_SWITCH};
const SwitchRule parking_brake_rule = {parking_brake_set, 1, "on", "off", WAVE_PARKING_BRAKE};

// A row's position is its identity: the same index picks its state in sim_switch_states and is the
// N of SimSwitch<N> in the headers below. A row inserted in the middle shifts the later ones, so
// their headers must be renumbered with it.
constexpr SimToggleSwitch sim_switches[] = {
    {.gauge = &gauge_Beacon_Lights_Switch, .variable = VAR_BEACON_LIGHTS, .key_event = 0x102BF,
     .tooltip = "Beacon lights switch (%1!s!)"},
    {.gauge = &gauge_Navigation_Lights_Switch, .variable = VAR_NAVIGATION_LIGHTS, .key_event = 0x1034B,
     .tooltip = "Navigation lights switch (%1!s!)"},
    {.gauge = &gauge_Strobe_Lights_Switch, .variable = VAR_STROBE_LIGHTS, .key_event = 0x10018,
     .tooltip = "Strobe lights switch (%1!s!)"},
    {.gauge = &gauge_Pitot_Heat_Switch, .variable = VAR_PITOT_HEAT, .key_event = 0x10142,
     .tooltip = "Pitot heat switch (%1!s!)"},
    {.gauge = &gauge_Prop_Deice_Switch, .variable = VAR_PROP_DEICE, .key_event = 0x10322,
     .tooltip = "Propeller deice switch (%1!s!)"},
    {.gauge = &gauge_Wings_Deice_Switch, .variable = VAR_WINGS_DEICE, .key_event = 0x10321,
     .tooltip = "Wings deice switch (%1!s!)"},
    {.gauge = &gauge_Panel_Lights_Switch, .variable = VAR_PANEL_LIGHTS, .key_event = 0x100D6,
     .tooltip = "Panel lights switch (%1!s!)", .rule = &panel_lights_rule, .plate = {2290, 2300, 2, 25, 25}},
    {.gauge = &gauge_Parking_Brake, .variable = VAR_PARKING_BRAKE, .key_event = 0x100D8,
     .tooltip = "Parking brakes lever (%1!s!)",
     .rule = &parking_brake_rule, .plate = {4480, 4490, 2, 156, 156}},
};
// Sized from the table, so a new row gets its own state, zeroed at load unless SimToggleState
// gives other defaults.
SimToggleState sim_switch_states[std::size(sim_switches)];

template <int N>
using SimSwitch = SimToggleGauge<sim_switches, sim_switch_states, N>;

}  // namespace

// The number is the row in sim_switches, 0 for the beacon to 7 for the parking brake, and must
// name the same gauge as the header.
SWITCH_GAUGE_HEADER(Beacon_Lights_Switch, SimSwitch<0>::look);
SWITCH_GAUGE_HEADER(Navigation_Lights_Switch, SimSwitch<1>::look);
SWITCH_GAUGE_HEADER(Strobe_Lights_Switch, SimSwitch<2>::look);
SWITCH_GAUGE_HEADER(Pitot_Heat_Switch, SimSwitch<3>::look);
SWITCH_GAUGE_HEADER(Prop_Deice_Switch, SimSwitch<4>::look);
SWITCH_GAUGE_HEADER(Wings_Deice_Switch, SimSwitch<5>::look);
SWITCH_GAUGE_HEADER(Panel_Lights_Switch, SimSwitch<6>::look);
SWITCH_GAUGE_HEADER(Parking_Brake, SimSwitch<7>::look);

// ===========================================================================
// Landing_Taxi_Lights_Switch: three positions over two simulator switches.
// The lever follows the simulator's lights; clicks move it one position.

namespace {

constexpr uint32_t KEY_TOGGLE_LANDING_LIGHTS = 0x100D7;
constexpr uint32_t KEY_TOGGLE_TAXI_LIGHTS = 0x102C0;

// The values double as the lever's image number, since lights_icon returns them to a three-image
// icon. They also run in lever order: an up click aims one higher, a down click one lower.
enum : int32_t { TAXI_ON = 0, BOTH_OFF = 1, LANDING_ON = 2 };

// Written only by lights_icon, from the simulator's lights. The click handlers read it but never
// set it, so a second click before the next evaluation starts from the same position as the first.
int32_t lights_position = TAXI_ON;
ClickSound lights_sound;

// Both lights on show the taxi position; values other than 0 and 1 leave
// the lever where it was.
double KI_CALL lights_icon(ElementHeader*) {
    double landing = read_var_f64(VAR_LANDING_LIGHTS);
    double taxi = read_var_f64(VAR_TAXI_LIGHTS);
    // The order of the three tests settles the overlap: with landing 1 and taxi 1 the first sets
    // LANDING_ON and the last replaces it with TAXI_ON. With landing 1 and taxi 0 only the first
    // matches, and the lever shows 2.
    if (landing == 1) lights_position = LANDING_ON;
    if (landing == 0 && taxi == 0) lights_position = BOTH_OFF;
    if (taxi == 1) lights_position = TAXI_ON;
    return lights_position;
}

// The key events toggle, so each is sent only when the light read just now is in the wrong state;
// sent blindly, one could switch on a light that was meant to go off. At LANDING_ON neither branch
// matches, and the click does nothing and makes no sound.
int32_t KI_CALL lights_up(MouseEvent*, uint32_t) {
    double landing = read_var_f64(VAR_LANDING_LIGHTS);
    double taxi = read_var_f64(VAR_TAXI_LIGHTS);
    if (lights_position == TAXI_ON) {  // to both off
        // The taxi position also covers both lights on, so landing is tested too: with 1 and 1
        // both toggles go out, with taxi alone only the first.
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

// Mirror of lights_up, with TAXI_ON as the silent end stop.
int32_t KI_CALL lights_down(MouseEvent*, uint32_t) {
    double landing = read_var_f64(VAR_LANDING_LIGHTS);
    double taxi = read_var_f64(VAR_TAXI_LIGHTS);
    if (lights_position == BOTH_OFF) {  // to taxi lights on
        // From both off, taxi 0 and landing 0 send the taxi toggle alone; once the simulator
        // reports taxi 1, lights_icon moves the lever to 0.
        if (taxi == 0) host_key_event(KEY_TOGGLE_TAXI_LIGHTS, 0);
        if (landing == 1) host_key_event(KEY_TOGGLE_LANDING_LIGHTS, 0);
        sound_play(&lights_sound);
    } else if (lights_position == LANDING_ON) {  // to both off
        // The position dates from the last evaluation while the lights are read now, so taxi is
        // checked here although LANDING_ON was set with it not at 1.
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

// No source is given: the position depends on two variables, which the callback reads itself.
constinit Icon lights_lever = icon(
    {.resource_id = 2210, .gauge = &gauge_Landing_Taxi_Lights_Switch, .image_flags = IMAGE_LAMP},
    {.image_count = 3, .callback = lights_icon});
constinit StaticImage lights_plate = static_image(
    {.resource_id = 2200, .gauge = &gauge_Landing_Taxi_Lights_Switch, .children = element_list<&lights_lever>});

constinit TooltipArg lights_tooltip_args[] = {{.text = lights_tooltip}};

// Two click areas of 42 by 34 stacked on each other: from y 0 the upper one moves the lever up,
// from y 34 the lower one moves it down.
constinit MouseArea lights_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_tooltip("Landing and Taxi lights switch (%1!s!)", lights_tooltip_args, 1),
        mouse_click(0, 0, 42, 34, CURSOR_HAND, MOUSE_LEFT, lights_up),
        mouse_click(0, 34, 42, 34, CURSOR_HAND, MOUSE_LEFT, lights_down),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

GAUGE_HEADER(Landing_Taxi_Lights_Switch, element_list<&lights_plate>, lights_mouse, lights_service);

// ===========================================================================
// Starter buttons: a right click lifts or closes the guard; with the guard
// up, the engine's fuel pump on and the bus above 20 V, a left click engages
// the starter (silently: the button is held).

namespace {

// The comparison in click is strict, so a bus at exactly 20 V does not engage the starter.
constexpr double STARTER_MIN_BUS_VOLTS = 20;

struct StarterButton {
    GaugeHeader* gauge;
    // A pointer into the shared systems state, so that the constant table still gives the pump's
    // value at the moment of the click.
    const int32_t* fuel_pump_on;
    uint32_t start_event;
    uint32_t engaged_var;
    uint32_t plate_id, engaged_id, guard_id;
    const char* tooltip;
};
struct StarterState {
    int32_t guard_closed;
    int32_t starter_on;  // mirror of the engaged image, for the tooltip
    ClickSound sound;
};

// Row 0 is the left engine and row 1 the right; starter_states and Starter<N> use the same index.
constexpr StarterButton starter_buttons[] = {
    {&gauge_Starter_Switch_Left, &systems.fuel_pump_left_on, 0x102FC, VAR_LEFT_STARTER, 5400, 5410, 5420,
     "Starter button left engine (%1!s!)"},
    {&gauge_Starter_Switch_Right, &systems.fuel_pump_right_on, 0x102FD, VAR_RIGHT_STARTER, 5430, 5440, 5450,
     "Starter button right engine (%1!s!)"},
};
// Both guards start closed, so a left click has no effect until a right click has lifted the
// guard.
StarterState starter_states[] = {{1, 0, {}}, {1, 0, {}}};
// The state array takes its length from its own initialisers, so this catches a row added to one
// array and not the other.
static_assert(std::size(starter_states) == std::size(starter_buttons));

constinit FailureEntry starter_failures[] = {{21, FAILURE_ZERO, 0}, {20, FAILURE_ZERO, 0}, {0, 0, 0}};

template <int N>
struct Starter {
    static double KI_CALL engaged_icon(ElementHeader* icon) {
        StarterState& starter = starter_states[N];
        // The cast holds because this callback is installed only on engaged, which is an Icon. Any
        // value other than 0 counts as on, and the mirror is as fresh as the last evaluation of
        // this icon.
        starter.starter_on = reinterpret_cast<Icon*>(icon)->source.value.f64 != 0 ? 1 : 0;
        return starter.starter_on ? SHOW : HIDE;
    }
    static double KI_CALL guard_icon(ElementHeader*) { return starter_states[N].guard_closed ? SHOW : HIDE; }
    static int32_t KI_CALL click(MouseEvent*, uint32_t flags) {
        StarterState& starter = starter_states[N];
        // Left is tested first, so if both flags arrive together the guard stays as it is.
        if (flags & MOUSE_LEFT) {
            double bus = read_var_f64(VAR_BUS_VOLTS);
            if (!starter.guard_closed && *starter_buttons[N].fuel_pump_on && bus > STARTER_MIN_BUS_VOLTS)
                host_key_event(starter_buttons[N].start_event, 0);
        } else if (flags & MOUSE_RIGHT) {
            // Only the guard changes here; closing it sends no event to the starter.
            starter.guard_closed = starter.guard_closed == 0 ? 1 : 0;
            sound_play(&starter.sound);
        }
        return 0;
    }
    static const char* KI_CALL state_text(TooltipArgBlock) {
        const StarterState& starter = starter_states[N];
        // The guard comes first: while it is closed the text is "Protected" even if the starter is
        // running.
        if (starter.guard_closed) return "Protected";
        return starter.starter_on ? "On" : "Not activated";
    }
    static void KI_CALL service(GaugeHeader*, int32_t service, uint32_t extra) {
        click_sound_service(&starter_states[N].sound, service, extra, WAVE_SWITCH);
    }

    static constexpr const StarterButton& b = starter_buttons[N];
    // The elements are declared from the innermost out, guard, engaged, plate, because each takes
    // the address of the one before it.
    static constinit inline Icon guard = icon({.resource_id = b.guard_id, .gauge = b.gauge, .image_flags = IMAGE_LAMP},
                                              {.callback = guard_icon});
    static constinit inline Icon engaged =
        icon({.resource_id = b.engaged_id, .gauge = b.gauge, .children = element_list<&guard>,
              .failures = starter_failures, .image_flags = IMAGE_LAMP},
             {.source = b.engaged_var, .callback = engaged_icon});
    static constinit inline StaticImage plate =
        static_image({.resource_id = b.plate_id, .gauge = b.gauge, .children = element_list<&engaged>});
    static inline TooltipArg tooltip_args[] = {{.text = state_text}};
    // One area takes both buttons, and click tells them apart by its flags.
    static inline MouseArea mouse[] = {
        mouse_group(0, 0, 0, 0),
        mouse_tooltip(b.tooltip, tooltip_args, 1),
        mouse_click(0, 0, 127, 127, CURSOR_HAND, MOUSE_LEFT | MOUSE_RIGHT | MOUSE_STEP, click),
        mouse_group_end(),
        mouse_list_end(),
    };
};

}  // namespace

GAUGE_HEADER(Starter_Switch_Left, element_list<&Starter<0>::plate>, Starter<0>::mouse, Starter<0>::service);
GAUGE_HEADER(Starter_Switch_Right, element_list<&Starter<1>::plate>, Starter<1>::mouse, Starter<1>::service);

// ===========================================================================
// Enrich knobs: a click holds the engine's mixture full for 360 evaluations
// of the knob, overriding the mixture schedule; a click during the hold
// starts it again.

namespace {

// Counted in calls of lever, not in time, so the length of the hold follows the rate at which the
// gauge is evaluated.
constexpr int32_t ENRICH_EVALUATIONS = 360;
constexpr uint32_t MIXTURE_FULL = 16383;

struct EnrichKnob {
    GaugeHeader* gauge;
    uint32_t mixture_event;
    const char* tooltip;
};
struct EnrichState {
    int32_t enrich_count;  // evaluations of enrichment left
    ClickSound sound;
};

constexpr EnrichKnob enrich_knobs[] = {
    {&gauge_Enrich_Knob_Left, 0x1017F, "Enrich function left engine (%1!s!)"},
    {&gauge_Enrich_Knob_Right, 0x10180, "Enrich function right engine (%1!s!)"},
};
// Zeroed at load, so no enrichment runs until the first click.
EnrichState enrich_states[std::size(enrich_knobs)];

constexpr SwitchPlate ENRICH_PLATE = {4440, 4450, 2, 88, 88};

template <int N>
struct Enrich {
    // The count drops before it is tested: the first call after a click takes 360 to 359, sends
    // the event and returns 1, while the last takes 1 to 0, still sends it and returns 0. That
    // makes 360 events, with the lever shown on for 359 calls. At 0 nothing is sent, which leaves
    // the mixture to the schedule.
    static double KI_CALL lever(ElementHeader*) {
        EnrichState& knob = enrich_states[N];
        if (knob.enrich_count > 0) {
            --knob.enrich_count;
            host_key_event(enrich_knobs[N].mixture_event, MIXTURE_FULL);
        }
        return knob.enrich_count == 0 ? 0 : 1;
    }
    static int32_t KI_CALL click(MouseEvent*, uint32_t) {
        // Set, not added: a click with 100 evaluations left gives 360, not 460. The mixture event
        // itself waits for the next call of lever.
        enrich_states[N].enrich_count = ENRICH_EVALUATIONS;
        sound_play(&enrich_states[N].sound);
        return 0;
    }
    static const char* KI_CALL state_text(TooltipArgBlock) { return enrich_states[N].enrich_count > 0 ? "On" : "Off"; }
    static void KI_CALL service(GaugeHeader*, int32_t service, uint32_t extra) {
        click_sound_service(&enrich_states[N].sound, service, extra, WAVE_SWITCH);
    }
    // click ignores its flags, so the choice of button rests on the MOUSE_LEFT given here.
    static constexpr SwitchGauge look = {enrich_knobs[N].gauge, ENRICH_PLATE, 0, MOUSE_LEFT, enrich_knobs[N].tooltip,
                                         lever, click, state_text, service};
};

}  // namespace

SWITCH_GAUGE_HEADER(Enrich_Knob_Left, Enrich<0>::look);
SWITCH_GAUGE_HEADER(Enrich_Knob_Right, Enrich<1>::look);
