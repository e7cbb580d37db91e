// Engine_On: the invisible gauge that carries the systems logic tied to no
// visible control. At panel set-up it brings the aircraft to a ready-to-fly
// configuration; every frame it schedules both engines' mixture from their
// power and engine speed levers.
#include <cstdint>

#include "gauges/frame/catalogue.h"
#include "gauges/systems/systems_state.h"

namespace {

constexpr double POUNDS_PER_GALLON = 6.7;

constexpr uint32_t KEY_LEFT_SELECTOR_OWN_WING = 0x101A5;
constexpr uint32_t KEY_RIGHT_SELECTOR_OWN_WING = 0x103D7;
constexpr uint32_t KEY_TOGGLE_BATTERY = 0x102C1;
constexpr uint32_t KEY_TOGGLE_LEFT_ALTERNATOR = 0x1033B;
constexpr uint32_t KEY_TOGGLE_RIGHT_ALTERNATOR = 0x1033C;
constexpr uint32_t KEY_ADF_IDENT_OFF = 0x1012C;
constexpr uint32_t KEY_NAV1_IDENT_OFF = 0x10128;
constexpr uint32_t KEY_NAV2_IDENT_OFF = 0x10129;
constexpr uint32_t KEY_TOGGLE_LEFT_SHUTOFF_VALVE = 0x103BE;
constexpr uint32_t KEY_TOGGLE_RIGHT_SHUTOFF_VALVE = 0x103BF;
constexpr uint32_t KEY_LEFT_MIXTURE_SET = 0x1017F;
constexpr uint32_t KEY_RIGHT_MIXTURE_SET = 0x10180;
constexpr uint32_t KEY_TOGGLE_LEFT_FUEL_PUMP = 0x10324;
constexpr uint32_t KEY_TOGGLE_RIGHT_FUEL_PUMP = 0x10325;

// Mixture event values.
constexpr uint32_t MIXTURE_CUT_OFF = 0;
constexpr uint32_t MIXTURE_LEAN = 6553;  // 40 % of full
constexpr uint32_t MIXTURE_FULL = 16383;
constexpr double HALF_POWER = 0.5;

// A tank capacity in pounds; a capacity the simulator does not give (0 or
// less) leaves the last one.
void take_capacity(uint32_t var, double* pounds) {
    double gallons = read_var_f64(var);
    if (gallons > 0) *pounds = gallons * POUNDS_PER_GALLON;
}

// A simulator toggle sent only when the system is off, so a system already
// on is left alone.
void switch_on_if_off(uint32_t var, uint32_t toggle_event) {
    if (read_var_f64(var) == 0) host_key_event(toggle_event, 0);
}

void panel_setup() {
    take_capacity(VAR_FEEDER_CAPACITY_LEFT, &systems.feeder_capacity_left);
    take_capacity(VAR_FEEDER_CAPACITY_RIGHT, &systems.feeder_capacity_right);
    take_capacity(VAR_OUTER_CAPACITY_LEFT, &systems.outer_capacity_left);
    take_capacity(VAR_OUTER_CAPACITY_RIGHT, &systems.outer_capacity_right);

    host_key_event(KEY_LEFT_SELECTOR_OWN_WING, 0);
    host_key_event(KEY_RIGHT_SELECTOR_OWN_WING, 0);
    systems.crossfeed_on = 0;

    switch_on_if_off(VAR_BATTERY_MASTER, KEY_TOGGLE_BATTERY);
    switch_on_if_off(VAR_LEFT_ALTERNATOR, KEY_TOGGLE_LEFT_ALTERNATOR);
    switch_on_if_off(VAR_RIGHT_ALTERNATOR, KEY_TOGGLE_RIGHT_ALTERNATOR);

    systems.inverter1_on = 1;
    systems.inverter2_on = 1;
    systems.inverter1_volts = 100.0;
    systems.inverter2_volts = 100.0;

    // Radios on, their identification audio off.
    radio_power.adf_power = 1;
    radio_power.adf_ident = 0;
    host_key_event(KEY_ADF_IDENT_OFF, 0);
    radio_power.com1_power = 1;
    radio_power.com2_power = 1;
    radio_power.nav1_power = 1;
    radio_power.nav1_ident = 0;
    host_key_event(KEY_NAV1_IDENT_OFF, 0);
    radio_power.nav2_power = 1;
    radio_power.nav2_ident = 0;
    host_key_event(KEY_NAV2_IDENT_OFF, 0);
    radio_power.xpdr_power = 1;
    radalt_power = 1;

    switch_on_if_off(VAR_LEFT_SHUTOFF_VALVE, KEY_TOGGLE_LEFT_SHUTOFF_VALVE);
    switch_on_if_off(VAR_RIGHT_SHUTOFF_VALVE, KEY_TOGGLE_RIGHT_SHUTOFF_VALVE);

    if (read_var_f64(VAR_LEFT_MIXTURE) == 0) host_key_event(KEY_LEFT_MIXTURE_SET, MIXTURE_FULL);
    if (read_var_f64(VAR_RIGHT_MIXTURE) == 0) host_key_event(KEY_RIGHT_MIXTURE_SET, MIXTURE_FULL);

    switch_on_if_off(VAR_LEFT_FUEL_PUMP, KEY_TOGGLE_LEFT_FUEL_PUMP);
    switch_on_if_off(VAR_RIGHT_FUEL_PUMP, KEY_TOGGLE_RIGHT_FUEL_PUMP);

    systems.fuel_pump_left_on = 1;
    systems.fuel_pump_right_on = 1;
    systems.fuel_valve_left_closed = 0;
    systems.fuel_valve_right_closed = 0;
    systems.fire_handle_left_pulled = 0;
    systems.fire_handle_right_pulled = 0;
}

// The steps of the schedule, in their order: cut off with the engine speed
// lever in its negative range, lean below half power, full from half power
// on; nothing while the power lever is in reverse. Each step is sent for
// both engines before the next one, so a left engine at full power and a
// right one just below half send the right's lean before the left's full.
struct MixtureStep {
    bool (*applies)(double power, double speed);
    uint32_t mixture;
};

bool cut_off(double, double speed) { return speed < 0; }
bool lean(double power, double speed) { return power >= 0 && power < HALF_POWER && speed >= 0; }
bool full(double power, double speed) { return power >= HALF_POWER && speed >= 0; }

const MixtureStep mixture_steps[] = {{cut_off, MIXTURE_CUT_OFF}, {lean, MIXTURE_LEAN}, {full, MIXTURE_FULL}};

struct EngineLevers {
    double power, speed;
    uint32_t mixture_event;
};

void mixture_schedule() {
    const double left_power = read_var_f64(VAR_LEFT_POWER_LEVER);
    const double right_power = read_var_f64(VAR_RIGHT_POWER_LEVER);
    const double left_speed = read_var_f64(VAR_LEFT_SPEED_LEVER);
    const double right_speed = read_var_f64(VAR_RIGHT_SPEED_LEVER);
    const EngineLevers engines[] = {{left_power, left_speed, KEY_LEFT_MIXTURE_SET},
                                    {right_power, right_speed, KEY_RIGHT_MIXTURE_SET}};
    for (const MixtureStep& step : mixture_steps)
        for (const EngineLevers& engine : engines)
            if (step.applies(engine.power, engine.speed)) host_key_event(engine.mixture_event, step.mixture);
}

void KI_CALL engine_on_service(GaugeHeader*, int32_t service, uint32_t) {
    if (service == SERVICE_SETUP)
        panel_setup();
    else if (service == SERVICE_UPDATE)
        mixture_schedule();
}

constinit StaticImage engine_on_image = static_image({.resource_id = 40, .gauge = &gauge_Engine_On});

constinit MouseArea engine_on_mouse[] = {mouse_group(0, 0, 0, 0), mouse_group_end(), mouse_list_end()};

}  // namespace

GAUGE_HEADER(Engine_On, element_list<&engine_on_image>, engine_on_mouse, engine_on_service);
