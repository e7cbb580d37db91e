// The simulator model: the host's side of the aircraft, joined from the
// families under panelhost/model/. `panelhost model` prints the event table.
#include "panelhost/model.h"

#include <cmath>
#include <cstdio>

namespace ph {

// The order matters where families share an id: the first text found wins, but the last default
// set stays. The families hold vectors built at program start, in no fixed order between files, so
// nothing that runs before main may call the functions below.
static const ModelFamily* const families[] = {
    &model_air_data, &model_systems, &model_avionics, &model_engines,
    &model_flight,   &model_autopilot, &model_frame,
};

void model_toggle(Host& host, const ModelEntry& e, uint32_t) {
    // Anything but exactly 1 counts as off, so 0.5 becomes 1.
    set_var(host, e.var, get_var(host, e.var) == 1.0 ? 0 : 1);
}

void model_step(Host& host, const ModelEntry& e, uint32_t) {
    double v = get_var(host, e.var) + e.amount;
    // A step past a limit stops on it: 1099.5 plus 1 with a high of 1100 gives 1100.
    if (v < e.low) v = e.low;
    if (v > e.high) v = e.high;
    set_var(host, e.var, v);
}

void model_set_on(Host& host, const ModelEntry& e, uint32_t) { set_var(host, e.var, 1); }
void model_set_off(Host& host, const ModelEntry& e, uint32_t) { set_var(host, e.var, 0); }

void model_set_value(Host& host, const ModelEntry& e, uint32_t value) {
    // The event's value arrives unsigned; the cast restores its sign, so 0xFFFFFF9C with an amount
    // of 1 sets -100.
    set_var(host, e.var, static_cast<double>(static_cast<int32_t>(value)) * e.amount);
}

const std::vector<ModelEntry>& model_entries() {
    static const std::vector<ModelEntry> entries = [] {
        std::vector<ModelEntry> all;
        for (const ModelFamily* f : families) all.insert(all.end(), f->events.begin(), f->events.end());
        return all;
    }();
    return entries;
}

void apply_model(Host& host, uint32_t event, uint32_t value) {
    // Does not stop at the first match: every entry for the event acts, in family order. An entry
    // without apply is listed but changes nothing.
    for (const ModelEntry& entry : model_entries())
        if (entry.event == event && entry.apply) entry.apply(host, entry, value);
}

void load_default_vars(Host& host) {
    for (const ModelFamily* f : families)
        for (const DefaultVar& d : f->defaults) set_var(host, d.id, d.value);
}

bool is_integer_var(uint32_t id) {
    // Asked at every variable read: a table for the usual ids, a search beyond.
    constexpr uint32_t TABLE = 4096;
    static const std::vector<bool> table = [] {
        std::vector<bool> t(TABLE, false);
        for (const ModelFamily* f : families)
            for (uint32_t v : f->integer_vars)
                if (v < TABLE) t[v] = true;
        return t;
    }();
    if (id < TABLE) return table[id];
    for (const ModelFamily* f : families)
        for (uint32_t v : f->integer_vars)
            if (v == id) return true;
    return false;
}

std::string host_tooltip_label(uint32_t id) {
    for (const ModelFamily* f : families)
        for (const HostText& t : f->texts)
            if (t.id == id) return t.text;
    return "host text " + std::to_string(id);
}

std::string host_tooltip_text(const Host& host, uint32_t id) {
    for (const ModelFamily* f : families) {
        for (const HostText& t : f->texts) {
            if (t.id != id) continue;
            if (!t.var) return t.text;
            char buffer[160];
            // For the vertical speed, a variable of 256 times 60 x 3.28084 / 256 is 196.85, shown
            // as "Vertical speed 197 ft/min".
            double value = get_var(host, t.var) * t.scale;
            if (!std::isfinite(value)) value = 0;
            std::snprintf(buffer, sizeof buffer, "%s %.*f %s", t.text, t.decimals, value, t.unit);
            return buffer;
        }
    }
    return "host text " + std::to_string(id);
}

}  // namespace ph
