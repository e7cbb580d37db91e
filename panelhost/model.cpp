// The simulator model: the host's own side of the aircraft. What its key
// events do to the variables, its tooltip texts, and the variables' values
// when a flight starts. `panelhost model` prints the event table.
#include <cmath>
#include <cstdio>

#include "panelhost/panelhost.h"

namespace ph {

namespace {

[[maybe_unused]] void toggle(Host& host, const ModelEntry& e, uint32_t) { set_var(host, e.var, get_var(host, e.var) == 1.0 ? 0 : 1); }

void step(Host& host, const ModelEntry& e, uint32_t) {
    double v = get_var(host, e.var) + e.amount;
    if (v < e.low) v = e.low;
    if (v > e.high) v = e.high;
    set_var(host, e.var, v);
}

[[maybe_unused]] void set_on(Host& host, const ModelEntry& e, uint32_t) { set_var(host, e.var, 1); }
[[maybe_unused]] void set_off(Host& host, const ModelEntry& e, uint32_t) { set_var(host, e.var, 0); }
// Sets the variable to the event's value, as a signed 32-bit number scaled by amount.
[[maybe_unused]] void set_value(Host& host, const ModelEntry& e, uint32_t value) {
    set_var(host, e.var, static_cast<double>(static_cast<int32_t>(value)) * e.amount);
}

constexpr double MB_PER_INHG = 33.8639;

// Kohlsman setting in millibars; the inches of mercury follow.
void pressure_step(Host& host, const ModelEntry& e, uint32_t entry_value) {
    step(host, e, entry_value);
    set_var(host, 76, get_var(host, 75) / MB_PER_INHG);
}

}  // namespace

const std::vector<ModelEntry>& model_entries() {
    static const std::vector<ModelEntry> entries = {
        // event, name, effect, apply, variable, amount, low, high
        {0x1015B, "KOHLSMAN_INC", "altimeter setting +1 mb (var 75; var 76 follows in inHg)", pressure_step, 75, 1,
         900, 1100},
        {0x1015C, "KOHLSMAN_DEC", "altimeter setting -1 mb (var 75; var 76 follows in inHg)", pressure_step, 75, -1,
         900, 1100},
        {0x10166, "AP_VS_VAR_INC", "selected vertical speed +100 ft/min (var 120)", step, 120, 100, -7000, 7000},
        {0x10167, "AP_VS_VAR_DEC", "selected vertical speed -100 ft/min (var 120)", step, 120, -100, -7000, 7000},
    };
    return entries;
}

void apply_model(Host& host, uint32_t event, uint32_t value) {
    for (const ModelEntry& entry : model_entries())
        if (entry.event == event) entry.apply(host, entry, value);
}

// Variables at the start of a flight: on the runway, engines running,
// standard pressure, the bus at 28 V.
void load_default_vars(Host& host) {
    static const struct {
        uint32_t id;
        double value;
    } defaults[] = {
        {61, 0},                  // indicated airspeed, knots
        {65, 0},                  // vertical speed, m/s x 256
        {74, 0},                  // indicated altitude, feet
        {75, 1013.25},            // altimeter setting, mb
        {76, 1013.25 / MB_PER_INHG},  // altimeter setting, inHg
        {120, 0},                 // selected vertical speed, ft/min
        {275, 0},                 // altimeter failure
        {604, 0},                 // simulation time, seconds
        {753, 28.0},              // bus voltage
    };
    for (const auto& d : defaults) set_var(host, d.id, d.value);
}

// The host's own tooltip and help texts. A text with a variable shows its
// live value, converted by scale and printed with the given decimals.
namespace {
struct HostText {
    uint32_t id;
    const char* text;
    uint32_t var;
    double scale;
    int decimals;
    const char* unit;
};
const HostText host_texts[] = {
    {12290, "Indicated airspeed", 61, 1, 0, "knots"},
    {12369, "Altitude", 74, 1, 0, "feet"},
    {12371, "Altimeter setting", 76, 1, 2, "inHg"},
    {12372, "Altimeter setting", 75, 1, 0, "mb"},
    {12441, "Vertical speed", 65, 60.0 * 3.28084 / 256.0, 0, "ft/min"},
    {43834, "Altimeter setting knob", 0, 0, 0, nullptr},
};
}  // namespace

std::string host_tooltip_text(const Host& host, uint32_t id) {
    for (const HostText& t : host_texts) {
        if (t.id != id) continue;
        if (!t.var) return t.text;
        char buffer[160];
        double value = get_var(host, t.var) * t.scale;
        if (!std::isfinite(value)) value = 0;
        std::snprintf(buffer, sizeof buffer, "%s %.*f %s", t.text, t.decimals, value, t.unit);
        return buffer;
    }
    return "host text " + std::to_string(id);
}

}  // namespace ph
