// The state the aircraft-systems gauges share and the simulator does not
// hold. Each field is written by the callback that owns it and read by the
// others on their next evaluation; there is no central owner.
#pragma once

#include <cstdint>

struct SystemsState {
    // Fuel, pounds.
    double feeder_capacity_left;
    double outer_capacity_left;
    double feeder_capacity_right;
    double outer_capacity_right;
    double fuel_total_left;   // feeder plus outer, as last measured
    double fuel_total_right;
    uint32_t fuel_gauge_mode_left;   // 0 outer tank, 1 both tanks, 2 feeder tank
    uint32_t fuel_gauge_mode_right;  // 0 feeder tank, 1 both tanks, 2 outer tank
    int32_t fuel_pump_left_on;
    int32_t fuel_pump_right_on;
    int32_t crossfeed_on;
    int32_t fuel_valve_left_closed;
    int32_t fuel_valve_right_closed;

    // Electrical.
    int32_t inverter1_on;
    int32_t inverter2_on;
    double inverter1_volts;
    double inverter2_volts;

    // Fire protection.
    int32_t fire_handle_left_pulled;
    int32_t fire_handle_right_pulled;

    // Annunciator.
    int32_t master_warning;
    int32_t master_caution;
    int32_t lamp_test_active;
};

// Avionics power and audio identification. 0 off, any other value on.
struct RadioPowerFlags {
    int32_t nav1_power;
    int32_t nav1_ident;
    int32_t nav2_power;
    int32_t nav2_ident;
    int32_t com1_power;
    int32_t com2_power;
    int32_t adf_power;
    int32_t adf_ident;
    int32_t xpdr_power;
};

extern SystemsState systems;
extern RadioPowerFlags radio_power;
extern int32_t radalt_power;  // radio altimeter on

// Puts the shared state back as the module loads it: for the tests, which
// run many panels in one process. Not exported from the module file, and
// never called by the module itself.
void korvan_test_reset();
