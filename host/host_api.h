// The module's exported records and the host operations it calls.
//
// The host finds the gauges through Linkage and hands the module its
// function table through ImportTable. The module calls the host only
// through the four operations below, reading the table pointer afresh at
// every call.
#pragma once

#include <cstdint>

#include "host/records.h"

using HostReadVar = void(KI_CALL*)(SimVar* var);
using HostKeyEvent = void(KI_CALL*)(uint32_t event, uint32_t value);
using HostToggleWindow = void(KI_CALL*)(uint32_t ident);
using HostCalcCode = void(KI_CALL*)(const char* expression, double* number, int32_t* integer, const char** text);
using HostSlot = void(KI_CALL*)();

// The host's function table. Only four slots are used; their byte offsets
// on 32-bit builds are 0x8c, 0x90, 0xa0 and 0x114 (the same indexes on 64-bit).
struct HostApi {
    HostSlot slots_0_34[35];
    HostToggleWindow toggle_window;  // slot 35
    HostKeyEvent key_event;          // slot 36
    HostSlot slots_37_39[3];
    HostReadVar read_var;  // slot 40
    HostSlot slots_41_68[28];
    HostCalcCode calc_code;  // slot 69
    HostSlot slots_70_95[26];
};

inline constexpr uint32_t HOST_API_SLOT_TOGGLE_WINDOW = 35;
inline constexpr uint32_t HOST_API_SLOT_KEY_EVENT = 36;
inline constexpr uint32_t HOST_API_SLOT_READ_VAR = 40;
inline constexpr uint32_t HOST_API_SLOT_CALC_CODE = 69;

struct ImportEntry {
    uint32_t id;
    HostApi* table;
};

struct ImportTableRecord {
    ImportEntry entries[2];  // {0x0F, host table}, {0, null}
};

inline constexpr uint32_t IMPORT_ID_HOST_API = 0x0F;

inline constexpr uint32_t LINKAGE_TAG = 0x13;
inline constexpr uint32_t LINKAGE_VERSION = 0x900;
inline constexpr int GAUGE_COUNT = 99;

using ModuleEntry = void(KI_CALL*)();

struct LinkageRecord {
    uint32_t tag;  // 0x13
    ModuleEntry module_init;
    ModuleEntry module_deinit;
    uint32_t reserved[2];
    uint32_t version;  // 0x900
    GaugeHeader* gauges[GAUGE_COUNT + 1];  // null-terminated
};

#if defined(_WIN32)
#define KI_EXPORT __declspec(dllexport)
#else
#define KI_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
KI_EXPORT extern LinkageRecord Linkage;
KI_EXPORT extern ImportTableRecord ImportTable;
}

// ---------------------------------------------------------------------------
// Host operations. Results are never checked; a missing table (no host yet)
// makes each a no-op.

void host_read_var(SimVar* var);
void host_key_event(uint32_t event, uint32_t value);
void host_toggle_window(uint32_t ident);
void host_calc_code(const char* expression, double* number, int32_t* integer, const char** text);

// Reads one variable through a record built on the stack.
double read_var_f64(uint32_t id);
int32_t read_var_i32(uint32_t id);
