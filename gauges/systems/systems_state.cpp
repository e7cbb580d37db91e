/*
 * Defines the state shared by the systems gauges and the constant values it starts from. The same
 * constants initialise the variables at load and refill them in the test reset, so the two cannot
 * drift apart.
 */
#include "gauges/systems/systems_state.h"

namespace {

// Mode 1 selects both tanks on either side, the one value whose meaning is the same left and
// right.
constexpr SystemsState initial_systems = {
    .feeder_capacity_left = 0,
    .outer_capacity_left = 0,
    .feeder_capacity_right = 0,
    .outer_capacity_right = 0,
    .fuel_total_left = 0,
    .fuel_total_right = 0,
    .fuel_gauge_mode_left = 1,
    .fuel_gauge_mode_right = 1,
    .fuel_pump_left_on = 0,
    .fuel_pump_right_on = 0,
    .crossfeed_on = 0,
    .fuel_valve_left_closed = 0,
    .fuel_valve_right_closed = 0,
    .inverter1_on = 0,
    .inverter2_on = 0,
    .inverter1_volts = 0,
    .inverter2_volts = 0,
    .fire_handle_left_pulled = 0,
    .fire_handle_right_pulled = 0,
    .master_warning = 0,
    .master_caution = 0,
    .lamp_test_active = 0,
};

// Every flag starts on; the panel set-up clears the identification flags.
constexpr RadioPowerFlags initial_radio_power = {
    .nav1_power = 1,
    .nav1_ident = 1,
    .nav2_power = 1,
    .nav2_ident = 1,
    .com1_power = 1,
    .com2_power = 1,
    .adf_power = 1,
    .adf_ident = 1,
    .xpdr_power = 1,
};

constexpr int32_t initial_radalt_power = 1;

}  // namespace

SystemsState systems = initial_systems;
RadioPowerFlags radio_power = initial_radio_power;
int32_t radalt_power = initial_radalt_power;

// Whole structures are assigned, so a new field is covered by itself, but a new shared variable
// needs its own line here.
void korvan_test_reset() {
    systems = initial_systems;
    radio_power = initial_radio_power;
    radalt_power = initial_radalt_power;
}
