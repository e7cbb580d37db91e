// The registry of the simulator variables the module uses: VAR_<name> for
// each line of host/sim_vars.inc, and the table of them all.
#pragma once

#include <cstdint>

enum SimVarType : uint8_t {
    SIM_F64,  // delivered as a double
    SIM_I32,  // delivered as a 32-bit integer in the first four bytes
};

struct SimVarInfo {
    const char* name;
    uint32_t id;
    const char* unit;
    SimVarType type;
};

#define SIM_VAR(name, id, unit, type) inline constexpr uint32_t VAR_##name = id;
#include "host/sim_vars.inc"
#undef SIM_VAR

inline constexpr SimVarInfo sim_vars[] = {
#define SIM_VAR(name, id, unit, type) {#name, id, unit, SIM_##type},
#include "host/sim_vars.inc"
#undef SIM_VAR
};
