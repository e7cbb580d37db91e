// Aircraft systems: electrical, fuel, switches, annunciator, warning lights.
//
// The aircraft starts cold and dark: battery, alternators, fuel pumps and
// shut-off valves off, mixtures cut off. Engine_On's panel set-up brings it to
// ready-to-fly with the key events below.
#include "panelhost/model.h"

namespace ph {

namespace {

// The engines' fuel selectors. The module never reads them; these ids are
// the host's own.
constexpr uint32_t VAR_LEFT_FUEL_SELECTOR = 2001;
constexpr uint32_t VAR_RIGHT_FUEL_SELECTOR = 2002;
constexpr double SELECTOR_OFF = 0, SELECTOR_OWN_WING = 1, SELECTOR_CROSSFEED = 2;

constexpr double BATTERY_VOLTS = 24;
constexpr double GENERATOR_VOLTS = 28.2;
constexpr double GENERATOR_AMPS = 60;

// The bus takes the highest of the sources switched onto it; a generator
// switched off carries no current.
void update_bus(Host& host) {
    double bus = 0;
    if (get_var(host, 364) == 1) bus = get_var(host, 757);
    if (get_var(host, 565) == 1 && get_var(host, 761) > bus) bus = get_var(host, 761);
    if (get_var(host, 575) == 1 && get_var(host, 763) > bus) bus = get_var(host, 763);
    set_var(host, 759, bus);
    set_var(host, 762, get_var(host, 565) == 1 ? GENERATOR_AMPS : 0);
    set_var(host, 764, get_var(host, 575) == 1 ? GENERATOR_AMPS : 0);
}

void electrical_toggle(Host& host, const ModelEntry& e, uint32_t value) {
    model_toggle(host, e, value);
    update_bus(host);
}

// var = amount, whatever the event's value.
void set_to_amount(Host& host, const ModelEntry& e, uint32_t) { set_var(host, e.var, e.amount); }

// The parking brake position runs 0 to 32767; set above 16300.
void parking_brake_toggle(Host& host, const ModelEntry& e, uint32_t) {
    set_var(host, e.var, get_var(host, e.var) > 16300 ? 0 : 32767);
}

}  // namespace

const ModelFamily model_systems = {
    .name = "systems",
    .events =
        {
            // event, name, effect, apply, variable, amount, low, high
            {0x102C1, "TOGGLE_MASTER_BATTERY", "battery master on/off (var 364; bus 759 follows)",
             electrical_toggle, 364},
            {0x1033B, "TOGGLE_ALTERNATOR1", "left alternator on/off (var 565; bus 759, current 762 follow)",
             electrical_toggle, 565},
            {0x1033C, "TOGGLE_ALTERNATOR2", "right alternator on/off (var 575; bus 759, current 764 follow)",
             electrical_toggle, 575},
            {0x10324, "TOGGLE_FUEL_PUMP1", "left fuel pump on/off (var 891)", model_toggle, 891},
            {0x10325, "TOGGLE_FUEL_PUMP2", "right fuel pump on/off (var 892)", model_toggle, 892},
            {0x103BE, "TOGGLE_FUEL_VALVE_ENG1", "left engine shut-off valve open/shut (var 895)", model_toggle, 895},
            {0x103BF, "TOGGLE_FUEL_VALVE_ENG2", "right engine shut-off valve open/shut (var 896)", model_toggle, 896},
            {0x1017F, "MIXTURE1_SET", "left mixture = value / 16383 (var 560)", model_set_value, 560, 1.0 / 16383},
            {0x10180, "MIXTURE2_SET", "right mixture = value / 16383 (var 570)", model_set_value, 570, 1.0 / 16383},
            {0x101A3, "FUEL_SELECTOR_OFF", "left engine fuel selector off (var 2001 = 0)", set_to_amount,
             VAR_LEFT_FUEL_SELECTOR, SELECTOR_OFF},
            {0x101A4, "FUEL_SELECTOR_CROSSFEED", "left engine fuel selector to crossfeed (var 2001 = 2)",
             set_to_amount, VAR_LEFT_FUEL_SELECTOR, SELECTOR_CROSSFEED},
            {0x101A5, "FUEL_SELECTOR_OWN_WING", "left engine fuel selector to its own wing (var 2001 = 1)",
             set_to_amount, VAR_LEFT_FUEL_SELECTOR, SELECTOR_OWN_WING},
            {0x103D4, "FUEL_SELECTOR_2_OFF", "right engine fuel selector off (var 2002 = 0)", set_to_amount,
             VAR_RIGHT_FUEL_SELECTOR, SELECTOR_OFF},
            {0x103D5, "FUEL_SELECTOR_2_CROSSFEED", "right engine fuel selector to crossfeed (var 2002 = 2)",
             set_to_amount, VAR_RIGHT_FUEL_SELECTOR, SELECTOR_CROSSFEED},
            {0x103D7, "FUEL_SELECTOR_2_OWN_WING", "right engine fuel selector to its own wing (var 2002 = 1)",
             set_to_amount, VAR_RIGHT_FUEL_SELECTOR, SELECTOR_OWN_WING},
            {0x100D6, "PANEL_LIGHTS_TOGGLE", "panel lights on/off (var 10)", model_toggle, 10},
            {0x100D7, "LANDING_LIGHTS_TOGGLE", "landing lights on/off (var 14)", model_toggle, 14},
            {0x102C0, "TOGGLE_TAXI_LIGHTS", "taxi lights on/off (var 369)", model_toggle, 369},
            {0x102BF, "TOGGLE_BEACON_LIGHTS", "beacon lights on/off (var 368)", model_toggle, 368},
            {0x1034B, "TOGGLE_NAV_LIGHTS", "navigation lights on/off (var 619)", model_toggle, 619},
            {0x10018, "STROBES_TOGGLE", "strobe lights on/off (var 11)", model_toggle, 11},
            {0x10142, "PITOT_HEAT_TOGGLE", "pitot heat on/off (var 13)", model_toggle, 13},
            {0x10322, "TOGGLE_PROPELLER_DEICE", "propeller de-ice on/off (var 904)", model_toggle, 904},
            {0x10321, "TOGGLE_STRUCTURAL_DEICE", "wing de-ice on/off (var 905)", model_toggle, 905},
            {0x100D8, "PARKING_BRAKES", "parking brake set/released (var 323: 32767 / 0)", parking_brake_toggle,
             323},
            {0x102FC, "TOGGLE_STARTER1", "left starter engaged (var 563 = 1)", model_set_on, 563},
            {0x102FD, "TOGGLE_STARTER2", "right starter engaged (var 573 = 1)", model_set_on, 573},
        },
    .texts =
        {
            {43918, "Stall warning light"},
        },
    .defaults =
        {
            // Electrical: battery charged, generators turning, everything switched off.
            {364, 0},                 // battery master
            {565, 0},                 // left alternator switch
            {575, 0},                 // right alternator switch
            {757, BATTERY_VOLTS},     // battery voltage
            {759, 0},                 // bus voltage
            {761, GENERATOR_VOLTS},   // left generator voltage
            {762, 0},                 // left generator current, amperes
            {763, GENERATOR_VOLTS},   // right generator voltage
            {764, 0},                 // right generator current
            // Fuel: 30 gal feeder and 300 gal outer tank a wing, full.
            {291, 8388610},           // left feeder tank level
            {292, 30},                // left feeder tank capacity, gallons
            {293, 8388610},           // left outer tank level
            {294, 300},               // left outer tank capacity
            {297, 8388610},           // right feeder tank level
            {298, 30},                // right feeder tank capacity
            {299, 8388610},           // right outer tank level
            {300, 300},               // right outer tank capacity
            {891, 0},                 // left fuel pump
            {892, 0},                 // right fuel pump
            {895, 0},                 // left shut-off valve (1 open)
            {896, 0},                 // right shut-off valve
            {560, 0},                 // left mixture, cut off
            {570, 0},                 // right mixture
            {VAR_LEFT_FUEL_SELECTOR, SELECTOR_OFF},
            {VAR_RIGHT_FUEL_SELECTOR, SELECTOR_OFF},
            {899, 2500},              // left engine fuel pressure, psf (17 psi)
            {900, 2500},              // right engine fuel pressure
            // Lights, heating and the brake: all off, the parking brake set.
            {10, 0},                  // panel lights
            {11, 0},                  // strobes
            {13, 0},                  // pitot heat
            {14, 0},                  // landing lights
            {368, 0},                 // beacon
            {369, 0},                 // taxi lights
            {619, 0},                 // navigation lights
            {904, 0},                 // propeller de-ice
            {905, 0},                 // wing de-ice
            {323, 32767},             // parking brake position
            {563, 0},                 // left starter engaged
            {573, 0},                 // right starter engaged
            // Warnings: none.
            {562, 8640},              // left oil pressure, psf (60 psi)
            {572, 8640},              // right oil pressure
            {67, 0},                  // stall warning
            {286, 0},                 // pitot failure (integer)
            {329, 0},                 // flaps position, 0 to 16383
            {868, 0},                 // doors open
            {887, 0},                 // left engine fire
            {888, 0},                 // right engine fire
        },
    .integer_vars = {286},
};

}  // namespace ph
