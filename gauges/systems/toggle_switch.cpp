// The simulator-bound toggle switch shared by the electrical, fuel and
// switch panels.
#include "gauges/systems/toggle_switch.h"

#include "host/host_api.h"

bool on_at_exactly_one(double value) { return value == 1.0; }

const SwitchRule sim_toggle_rule = {on_at_exactly_one, 2, "On", "Off", WAVE_SWITCH};

static int32_t& position(const SimToggleSwitch& sw, SimToggleState& state) {
    return sw.mirror ? *sw.mirror : state.position;
}

double sim_toggle_icon(const SimToggleSwitch& sw, SimToggleState& state, ElementHeader* icon) {
    int32_t& p = position(sw, state);
    p = sw.rule->is_on(reinterpret_cast<Icon*>(icon)->source.value.f64) ? 1 : 0;
    return p ? sw.rule->on_image : 0;
}

// The image and the mirror follow the simulator on the next evaluation, not
// the click.
void sim_toggle_click(const SimToggleSwitch& sw, SimToggleState& state) {
    host_key_event(sw.key_event, 0);
    sound_play(&state.sound);
}

const char* sim_toggle_tooltip(const SimToggleSwitch& sw, const SimToggleState& state) {
    return (sw.mirror ? *sw.mirror : state.position) ? sw.rule->on_text : sw.rule->off_text;
}
