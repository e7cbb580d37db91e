// The simulator model's families: each subsystem of the panel lists the key
// events it sends and what they do, the host texts of its tooltip ids, its
// variables' values at the start of a flight and its integer-typed ids.
// model.cpp joins them into the one table the host uses.
#pragma once

#include <vector>

#include "panelhost/panelhost.h"

namespace ph {

// A host tooltip or help text. With a variable it shows the live value,
// converted by scale and printed with the given decimals and unit.
struct HostText {
    uint32_t id;
    const char* text;
    uint32_t var = 0;
    double scale = 1;
    int decimals = 0;
    const char* unit = "";
};

struct DefaultVar {
    uint32_t id;
    double value;
};

struct ModelFamily {
    const char* name;
    std::vector<ModelEntry> events;
    std::vector<HostText> texts;
    std::vector<DefaultVar> defaults;
    std::vector<uint32_t> integer_vars;  // delivered as 32-bit integers
};

// The families, one file each under panelhost/model/.
extern const ModelFamily model_air_data;
extern const ModelFamily model_systems;
extern const ModelFamily model_avionics;
extern const ModelFamily model_engines;
extern const ModelFamily model_flight;
extern const ModelFamily model_autopilot;
extern const ModelFamily model_frame;

// Actions for ModelEntry::apply.
void model_toggle(Host& host, const ModelEntry& e, uint32_t value);     // var flips between 0 and 1
void model_step(Host& host, const ModelEntry& e, uint32_t value);       // var += amount, within low..high
void model_set_on(Host& host, const ModelEntry& e, uint32_t value);     // var = 1
void model_set_off(Host& host, const ModelEntry& e, uint32_t value);    // var = 0
void model_set_value(Host& host, const ModelEntry& e, uint32_t value);  // var = signed value x amount

}  // namespace ph
