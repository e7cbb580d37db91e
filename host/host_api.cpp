/*
 * Holds the import record through which the host supplies its function table, and forwards each
 * operation to a slot of it. A call is dropped when the table or that slot is null, and the
 * variable readers build on the same path.
 */
#include "host/host_api.h"

extern "C" {
ImportTableRecord ImportTable = {{{IMPORT_ID_HOST_API, nullptr}, {0, nullptr}}};
}

static HostApi* host_table() { return ImportTable.entries[0].table; }

void host_read_var(SimVar* var) {
    HostApi* api = host_table();
    if (api && api->read_var) api->read_var(var);
}

void host_key_event(uint32_t event, uint32_t value) {
    HostApi* api = host_table();
    if (api && api->key_event) api->key_event(event, value);
}

void host_toggle_window(uint32_t ident) {
    HostApi* api = host_table();
    if (api && api->toggle_window) api->toggle_window(ident);
}

void host_calc_code(const char* expression, double* number, int32_t* integer, const char** text) {
    HostApi* api = host_table();
    if (api && api->calc_code) api->calc_code(expression, number, integer, text);
}

// The record starts zeroed, so the result is 0.0 if the read is dropped.
double read_var_f64(uint32_t id) {
    SimVar var{};
    var.id = id;
    host_read_var(&var);
    return var.value.f64;
}

int32_t read_var_i32(uint32_t id) {
    SimVar var{};
    var.id = id;
    host_read_var(&var);
    return var.value.i32;
}
