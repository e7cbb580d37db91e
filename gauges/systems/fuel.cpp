// The fuel panel: quantity indicators, their selector knobs, crossfeed, fuel
// pumps, guarded fuel valves and valve lights.
//
// The simulator owns the tank levels, the engines' fuel selectors and the
// pumps; this module owns the knob positions, crossfeed, valves and guards.
#include <cstdint>
#include <iterator>

#include "gauges/systems/meter.h"
#include "gauges/systems/systems_state.h"
#include "gauges/systems/toggle_switch.h"

namespace {

// Tank levels arrive scaled to this full-tank value (as the simulator gives
// them: not 8388608).
constexpr double FULL_TANK_LEVEL = 8388610;
// Applies to the needle only: 50 lbs in the feeder tank put the needle at 500, while the tooltip
// still says 50. Since the dial pegs at 2400, the needle stops moving above 240 lbs in the feeder
// tank.
constexpr double FEEDER_SCALE_FACTOR = 10;  // the dial's expanded feeder-tank scale

// Sent by both the crossfeed switch and the valves. Left and right values are not laid out alike:
// the left own-wing event directly follows crossfeed, the right one is two further on, so none
// should be derived from another.
constexpr uint32_t KEY_LEFT_SELECTOR_OFF = 0x101A3;
constexpr uint32_t KEY_LEFT_SELECTOR_CROSSFEED = 0x101A4;
constexpr uint32_t KEY_LEFT_SELECTOR_OWN_WING = 0x101A5;
constexpr uint32_t KEY_RIGHT_SELECTOR_OFF = 0x103D4;
constexpr uint32_t KEY_RIGHT_SELECTOR_CROSSFEED = 0x103D5;
constexpr uint32_t KEY_RIGHT_SELECTOR_OWN_WING = 0x103D7;

// Modes run from 0 to 2. The knob texts and the three-image knob icons are indexed by the same
// number, so a further mode needs entries there too.
constexpr uint32_t KNOB_LAST_MODE = 2;

// ===========================================================================
// Quantity indicators

// One wing's indicator. The knob's modes are mirror images on the two sides
// (feeder tank towards the middle of the panel).
struct FuelSide {
    uint32_t feeder_var, outer_var;  // tank levels
    // Pointers, because Engine_On fills in the capacities at set-up; each measurement then uses
    // the current figure.
    const double* feeder_capacity;   // pounds
    const double* outer_capacity;
    // Points into the shared state, where the annunciator's fuel quantity lamp reads it.
    double* total;
    // Only read here; the selector knob's clicks change it.
    const uint32_t* mode;
    // The knob positions for a single tank. The position matching neither, 1 on both sides, shows
    // the sum.
    uint32_t outer_mode, feeder_mode;
    double feeder_lbs, outer_lbs;  // as last measured
};

// The left knob has the outer tank at 0 and the feeder at 2, in step with left_knob_texts; the
// right side below has them swapped. Changing the modes here without the texts would make the
// tooltip name the wrong tank.
FuelSide left_side = {291, 293, &systems.feeder_capacity_left, &systems.outer_capacity_left,
                      &systems.fuel_total_left, &systems.fuel_gauge_mode_left, 0, 2, 0, 0};
FuelSide right_side = {297, 299, &systems.feeder_capacity_right, &systems.outer_capacity_right,
                       &systems.fuel_total_right, &systems.fuel_gauge_mode_right, 2, 0, 0, 0};

// Turns both tank levels into pounds and stores each tank and the sum. It does so whatever the
// knob selects, so the low fuel lamp does not depend on the knob.
void measure(FuelSide& side) {
    double feeder_level = read_var_f64(side.feeder_var);
    double outer_level = read_var_f64(side.outer_var);
    // Level over full level gives the filled share: a level of 4194305 is half, so a 400 lb tank
    // holds 200 lbs.
    side.feeder_lbs = feeder_level * *side.feeder_capacity / FULL_TANK_LEVEL;
    side.outer_lbs = outer_level * *side.outer_capacity / FULL_TANK_LEVEL;
    *side.total = side.feeder_lbs + side.outer_lbs;
}

// What the selected mode shows, in pounds, with the feeder tank's factor.
double selected_pounds(const FuelSide& side, double feeder_factor) {
    // The two single-tank modes are tested first; anything else falls through to the total. The
    // feeder factor is not applied to the total, so the needle reads true pounds there.
    if (*side.mode == side.outer_mode) return side.outer_lbs;
    if (*side.mode == side.feeder_mode) return side.feeder_lbs * feeder_factor;
    return *side.total;
}

// The needle drives the measuring: it must run for the tooltip and the annunciator's fuel quantity
// lamp to get fresh figures. Measuring comes before selecting, or the needle would lag one
// evaluation behind.
double KI_CALL fuel_needle_left(ElementHeader*) {
    measure(left_side);
    return selected_pounds(left_side, FEEDER_SCALE_FACTOR);
}
double KI_CALL fuel_needle_right(ElementHeader*) {
    measure(right_side);
    return selected_pounds(right_side, FEEDER_SCALE_FACTOR);
}
// Uses the pounds from the last needle evaluation without measuring again. A factor of 1 gives the
// feeder tank's real weight instead of its expanded dial position.
double KI_CALL fuel_tooltip_left(TooltipArgBlock) { return selected_pounds(left_side, 1); }
double KI_CALL fuel_tooltip_right(TooltipArgBlock) { return selected_pounds(right_side, 1); }

// Pounds; pegged below 0 and above 2400.
constinit CalibrationPoint fuel_quantity_table[] = {
    {49, 214, -1, 0},    {49, 214, 0, 0},     {48, 118, 500, 0},   {98, 43, 1000, 0},   {197, 46, 1500, 0},
    {229, 69, 1700, 0},  {255, 104, 1900, 0}, {264, 130, 2000, 0}, {265, 156, 2100, 0}, {258, 178, 2200, 0},
    {253, 196, 2300, 0}, {256, 213, 2400, 0}, {256, 213, 3000, 0},
};

constinit FailureEntry fuel_quantity_failures[] = {{2, FAILURE_NONE, 0}, {20, FAILURE_ZERO, 0}, {0, 0, 0}};

}  // namespace

namespace {
// The bound variable is 0 because an indicator depends on two tanks; the needle callbacks read
// both themselves and ignore the element passed to them.
constexpr MeterGauge fuel_quantity_gauges[] = {
    {&gauge_Fuel_Quantity_Left, 1470, 1480, 1490, 150, 150, 30, 30, 0, calibration(fuel_quantity_table),
     fuel_quantity_failures, "Fuel measured left (%1!d! lbs)", fuel_needle_left, fuel_tooltip_left},
    {&gauge_Fuel_Quantity_Right, 1470, 1480, 1490, 150, 150, 30, 30, 0, calibration(fuel_quantity_table),
     fuel_quantity_failures, "Fuel measured right (%1!d! lbs)", fuel_needle_right, fuel_tooltip_right},
};
}  // namespace

METER_GAUGE_HEADER(Fuel_Quantity_Left, fuel_quantity_gauges, 0);
METER_GAUGE_HEADER(Fuel_Quantity_Right, fuel_quantity_gauges, 1);

// ===========================================================================
// Fuel_Qty_Switches: the indicators' selector knobs.

namespace {

// One sound serves both knobs, as they belong to one gauge with one service callback.
ClickSound knobs_sound;

// Indexed by knob mode. The two lists are mirrored, so mode 0 is the outer tank on the left but
// the feeder tank on the right.
const char* const left_knob_texts[] = {"outer tank", "both tanks", "feeder tank"};
const char* const right_knob_texts[] = {"feeder tank", "both tanks", "outer tank"};

// The click plays only when the knob moved.
void knob_step_down(uint32_t* mode) {
    // The mode is unsigned, so the test must come before the decrement: stepping down from 0 would
    // wrap to a huge number and index far outside the knob texts.
    if (*mode > 0) {
        --*mode;
        sound_play(&knobs_sound);
    }
}
void knob_step_up(uint32_t* mode) {
    // Stops at 2 without wrapping round to 0, so a click at the end position changes nothing and
    // stays silent.
    if (*mode < KNOB_LAST_MODE) {
        ++*mode;
        sound_play(&knobs_sound);
    }
}

// The mode is used directly as the image number, 0 to 2.
double KI_CALL left_knob_icon(ElementHeader*) { return systems.fuel_gauge_mode_left; }
double KI_CALL right_knob_icon(ElementHeader*) { return systems.fuel_gauge_mode_right; }

// The comma expression runs the step and then yields 0 as the callback's result.
int32_t KI_CALL left_knob_down(MouseEvent*, uint32_t) { return knob_step_down(&systems.fuel_gauge_mode_left), 0; }
int32_t KI_CALL left_knob_up(MouseEvent*, uint32_t) { return knob_step_up(&systems.fuel_gauge_mode_left), 0; }
int32_t KI_CALL right_knob_down(MouseEvent*, uint32_t) { return knob_step_down(&systems.fuel_gauge_mode_right), 0; }
int32_t KI_CALL right_knob_up(MouseEvent*, uint32_t) { return knob_step_up(&systems.fuel_gauge_mode_right), 0; }

// Indexing without a check relies on the mode staying within 0 to 2, which the step functions keep
// to.
const char* KI_CALL left_knob_text(TooltipArgBlock) { return left_knob_texts[systems.fuel_gauge_mode_left]; }
const char* KI_CALL right_knob_text(TooltipArgBlock) { return right_knob_texts[systems.fuel_gauge_mode_right]; }

void KI_CALL knobs_service(GaugeHeader*, int32_t service, uint32_t extra) {
    click_sound_service(&knobs_sound, service, extra, WAVE_SWITCH);
}

// The knobs are declared from the innermost out, since each element names its child: the plate
// holds the left knob, and the left knob holds the right one.
constinit Icon right_knob = icon(
    {.resource_id = 2250, .x = 330, .y = 42, .gauge = &gauge_Fuel_Qty_Switches, .image_flags = IMAGE_LAMP},
    {.image_count = 3, .callback = right_knob_icon});
constinit Icon left_knob = icon(
    {.resource_id = 2250, .x = 85, .y = 42, .gauge = &gauge_Fuel_Qty_Switches,
     .children = element_list<&right_knob>, .image_flags = IMAGE_LAMP},
    {.image_count = 3, .callback = left_knob_icon});
constinit StaticImage knobs_plate = static_image(
    {.resource_id = 2260, .gauge = &gauge_Fuel_Qty_Switches, .children = element_list<&left_knob>});

// Both tooltips share one list: %1 the left knob, %2 the right.
constinit TooltipArg knob_texts_args[] = {{.text = left_knob_text}, {.text = right_knob_text}};

// Each knob is covered by two click areas 48 wide, the left half stepping down and the right half
// stepping up: for the left knob 85 to 133 and 133 to 181. Because the modes are mirrored,
// stepping down selects towards the outer tank on the left and towards the feeder tank on the
// right.
constinit MouseArea knobs_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_group(0, 0, 260, 174),
            mouse_tooltip("Left engine fuel gauge measures %1!s!", knob_texts_args, 2),
        mouse_group_end(),
        mouse_group(260, 0, 260, 174),
            mouse_tooltip("Right engine fuel gauge measures %2!s!", knob_texts_args, 2),
        mouse_group_end(),
        mouse_click(85, 42, 48, 72, CURSOR_HAND, MOUSE_LEFT, left_knob_down),
        mouse_click(133, 42, 48, 72, CURSOR_HAND, MOUSE_LEFT, left_knob_up),
        mouse_click(330, 42, 48, 72, CURSOR_HAND, MOUSE_LEFT, right_knob_down),
        mouse_click(378, 42, 48, 72, CURSOR_HAND, MOUSE_LEFT, right_knob_up),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Fuel_Crossfeed_Switch: sets both engines' selectors, whatever the valves show.

ClickSound crossfeed_sound;

// Shows this module's own flag, not the selectors read back from the simulator.
double KI_CALL crossfeed_icon(ElementHeader*) { return systems.crossfeed_on ? 1 : 0; }

int32_t KI_CALL crossfeed_click(MouseEvent*, uint32_t) {
    // Both selectors are switched together and the flag is changed with them. The flag also
    // matters later: valve_click reads it to choose which event reopens a valve.
    if (systems.crossfeed_on) {
        host_key_event(KEY_LEFT_SELECTOR_OWN_WING, 0);
        host_key_event(KEY_RIGHT_SELECTOR_OWN_WING, 0);
        sound_play(&crossfeed_sound);
        systems.crossfeed_on = 0;
    } else {
        host_key_event(KEY_LEFT_SELECTOR_CROSSFEED, 0);
        host_key_event(KEY_RIGHT_SELECTOR_CROSSFEED, 0);
        sound_play(&crossfeed_sound);
        systems.crossfeed_on = 1;
    }
    return 0;
}

const char* KI_CALL crossfeed_tooltip(TooltipArgBlock) { return systems.crossfeed_on ? "On" : "Off"; }

void KI_CALL crossfeed_service(GaugeHeader*, int32_t service, uint32_t extra) {
    click_sound_service(&crossfeed_sound, service, extra, WAVE_SWITCH);
}

}  // namespace

GAUGE_HEADER(Fuel_Qty_Switches, element_list<&knobs_plate>, knobs_mouse, knobs_service);

namespace {
constexpr SwitchGauge crossfeed_switch = {&gauge_Fuel_Crossfeed_Switch, {2270, 2280, 2, 72, 72}, 0, MOUSE_LEFT,
                                          "Fuel crossfeed switch (%1!s!)", crossfeed_icon, crossfeed_click,
                                          crossfeed_tooltip, crossfeed_service};
}  // namespace

SWITCH_GAUGE_HEADER(Fuel_Crossfeed_Switch, crossfeed_switch);

// ===========================================================================
// Fuel pump switches: plain simulator-bound switches whose mirror is shared
// with the starter buttons.

namespace {

// The same toggle events Engine_On sends for pumps that read 0 at set-up. Engine_On also sets both
// mirrors to 1 there.
constexpr SimToggleSwitch fuel_pump_switches[] = {
    {.gauge = &gauge_Left_Fuel_Pump_Switch, .variable = VAR_LEFT_FUEL_PUMP, .key_event = 0x10324,
     .tooltip = "Left engine fuel pump switch (%1!s!)", .mirror = &systems.fuel_pump_left_on},
    {.gauge = &gauge_Right_Fuel_Pump_Switch, .variable = VAR_RIGHT_FUEL_PUMP, .key_event = 0x10325,
     .tooltip = "Right engine fuel pump switch (%1!s!)", .mirror = &systems.fuel_pump_right_on},
};
// One state per table row, picked by the same index as the row.
SimToggleState fuel_pump_states[std::size(fuel_pump_switches)];

template <int N>
using FuelPumpSwitch = SimToggleGauge<fuel_pump_switches, fuel_pump_states, N>;

}  // namespace

SWITCH_GAUGE_HEADER(Left_Fuel_Pump_Switch, FuelPumpSwitch<0>::look);
SWITCH_GAUGE_HEADER(Right_Fuel_Pump_Switch, FuelPumpSwitch<1>::look);

// ===========================================================================
// Fuel valves: a right click lifts or closes the guard; with the guard up a
// left click closes the engine's fuel supply or opens it again (through
// crossfeed when crossfeed is selected).

namespace {

// The three events cover what a valve can ask of its engine's selector: off when closing, and
// crossfeed or own wing when opening.
struct FuelValve {
    GaugeHeader* gauge;
    int32_t* closed;
    uint32_t off_event, crossfeed_event, own_wing_event;
    const char* tooltip;
};
// Holds what belongs to the control alone. Whether the valve is closed lives in the shared state
// instead, because the valve lights show it too.
struct ValveState {
    int32_t guard_closed;
    ClickSound sound;
};

constexpr FuelValve fuel_valves[] = {
    {&gauge_Fuel_Valve_Left, &systems.fuel_valve_left_closed, KEY_LEFT_SELECTOR_OFF, KEY_LEFT_SELECTOR_CROSSFEED,
     KEY_LEFT_SELECTOR_OWN_WING, "Left engine fuel valve (%1!s!)"},
    {&gauge_Fuel_Valve_Right, &systems.fuel_valve_right_closed, KEY_RIGHT_SELECTOR_OFF, KEY_RIGHT_SELECTOR_CROSSFEED,
     KEY_RIGHT_SELECTOR_OWN_WING, "Right engine fuel valve (%1!s!)"},
};
// Both guards start closed, so a left click does nothing until a right click has lifted the guard.
ValveState valve_states[] = {{1, {}}, {1, {}}};
// The states are written out by hand, so this catches a valve added to one table only.
static_assert(std::size(valve_states) == std::size(fuel_valves));

// The left button is tested first, so if the flags held both buttons the click would count as a
// left one.
void valve_click(const FuelValve& valve, ValveState& state, uint32_t flags) {
    if (flags & MOUSE_LEFT) {
        // Under a closed guard the click ends here, with no event, no sound and no change to the
        // valve.
        if (state.guard_closed) return;
        if (*valve.closed) {
            // The source is chosen at the moment of opening, not remembered from closing: a valve
            // closed on its own wing and opened after crossfeed was switched on gets the crossfeed
            // event.
            host_key_event(systems.crossfeed_on ? valve.crossfeed_event : valve.own_wing_event, 0);
            sound_play(&state.sound);
            *valve.closed = 0;
        } else {
            host_key_event(valve.off_event, 0);
            sound_play(&state.sound);
            *valve.closed = 1;
        }
    } else if (flags & MOUSE_RIGHT) {
        // Moves only the guard. A closed valve stays closed when the guard comes down over it.
        state.guard_closed = state.guard_closed == 0 ? 1 : 0;
        sound_play(&state.sound);
    }
}

const char* valve_tooltip(const FuelValve& valve, const ValveState& state) {
    // The guard takes precedence, so the valve's position is named only while the guard is up.
    if (state.guard_closed) return "protected";
    return *valve.closed ? "closed" : "open";
}

// Plate, valve lever, and the red guard cover over it.
template <int N>
struct Valve {
    // Image 0 is the closed lever and image 1 the open one, the opposite sense of the flag.
    static double KI_CALL lever_icon(ElementHeader*) { return *fuel_valves[N].closed ? 0 : 1; }
    static double KI_CALL guard_icon(ElementHeader*) { return valve_states[N].guard_closed ? SHOW : HIDE; }
    static int32_t KI_CALL click(MouseEvent*, uint32_t flags) {
        valve_click(fuel_valves[N], valve_states[N], flags);
        return 0;
    }
    static const char* KI_CALL state_text(TooltipArgBlock) { return valve_tooltip(fuel_valves[N], valve_states[N]); }
    static void KI_CALL service(GaugeHeader*, int32_t service, uint32_t extra) {
        click_sound_service(&valve_states[N].sound, service, extra, WAVE_SWITCH);
    }

    static constexpr GaugeHeader* gauge = fuel_valves[N].gauge;
    // Guard, lever and plate are declared in this order because each is named in the child list of
    // the next. Making the guard the lever's child is what puts it over the lever.
    static constinit inline Icon guard =
        icon({.resource_id = 2350, .gauge = gauge, .image_flags = IMAGE_LAMP}, {.callback = guard_icon});
    static constinit inline Icon lever =
        icon({.resource_id = 2360, .gauge = gauge, .children = element_list<&guard>, .image_flags = IMAGE_LAMP},
             {.image_count = 2, .callback = lever_icon});
    static constinit inline StaticImage plate =
        static_image({.resource_id = 2340, .gauge = gauge, .children = element_list<&lever>});
    static inline TooltipArg tooltip_args[] = {{.text = state_text}};
    // One click area takes both buttons, and valve_click tells them apart by the flags.
    static inline MouseArea mouse[] = {
        mouse_group(0, 0, 0, 0),
        mouse_tooltip(fuel_valves[N].tooltip, tooltip_args, 1),
        mouse_click(15, 2, 70, 140, CURSOR_HAND, MOUSE_LEFT | MOUSE_RIGHT, click),
        mouse_group_end(),
        mouse_list_end(),
    };
};

}  // namespace

GAUGE_HEADER(Fuel_Valve_Left, element_list<&Valve<0>::plate>, Valve<0>::mouse, Valve<0>::service);
GAUGE_HEADER(Fuel_Valve_Right, element_list<&Valve<1>::plate>, Valve<1>::mouse, Valve<1>::service);

// ===========================================================================
// Fuel valve lights: crossline when the valve is closed, in-line when open.

namespace {

// The flag pointer is const: a light only reports what valve_click recorded and cannot change it.
struct ValveLight {
    GaugeHeader* gauge;
    const int32_t* closed;
    const char* tooltip;
};

// These are the same flags the valves write, so light and lever agree without passing anything
// between the gauges.
constexpr ValveLight valve_lights[] = {
    {&gauge_Fuel_Valve_Light_Left, &systems.fuel_valve_left_closed, "Left engine fuel supply (%1!s!)"},
    {&gauge_Fuel_Valve_Light_Right, &systems.fuel_valve_right_closed, "Right engine fuel supply (%1!s!)"},
};

constinit FailureEntry valve_light_failures[] = {{20, FAILURE_ZERO, 0}, {0, 0, 0}};

template <int N>
struct ValveLightGauge {
    // Image 0 is the crossline and image 1 the in-line mark, matching the valve lever's numbering.
    static double KI_CALL lamp_icon(ElementHeader*) { return *valve_lights[N].closed ? 0 : 1; }
    static const char* KI_CALL state_text(TooltipArgBlock) { return *valve_lights[N].closed ? "Closed" : "Open"; }

    static constexpr GaugeHeader* gauge = valve_lights[N].gauge;
    static constinit inline Icon lamp =
        icon({.resource_id = 490, .gauge = gauge, .failures = valve_light_failures, .image_flags = IMAGE_LAMP},
             {.image_count = 2, .callback = lamp_icon});
    static constinit inline StaticImage plate =
        static_image({.resource_id = 490, .gauge = gauge, .children = element_list<&lamp>});
    static inline TooltipArg tooltip_args[] = {{.text = state_text}};
    // Tooltip only, with no click area, as the light is not a control.
    static inline MouseArea mouse[] = {
        mouse_group(0, 0, 0, 0),
        mouse_tooltip(valve_lights[N].tooltip, tooltip_args, 1),
        mouse_group_end(),
        mouse_list_end(),
    };
};

}  // namespace

// The service callback is null because these gauges have no click sound to look after.
GAUGE_HEADER(Fuel_Valve_Light_Left, element_list<&ValveLightGauge<0>::plate>, ValveLightGauge<0>::mouse, nullptr);
GAUGE_HEADER(Fuel_Valve_Light_Right, element_list<&ValveLightGauge<1>::plate>, ValveLightGauge<1>::mouse, nullptr);
