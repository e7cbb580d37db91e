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
        },
    .texts = {},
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
        },
    .integer_vars = {},
};

}  // namespace ph
