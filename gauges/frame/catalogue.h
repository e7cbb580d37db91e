// The gauge catalogue: every gauge header, and its width from the one list.
#pragma once

#include "host/host_api.h"
#include "host/sim_vars.h"

#define GAUGE(index, name, mm)                   \
    extern GaugeHeader gauge_##name;             \
    inline constexpr uint32_t gauge_width_##name = mm; \
    inline constexpr int gauge_index_##name = index;
#include "gauges/frame/catalogue.inc"
#undef GAUGE

// A gauge's header: version 800, its catalogue name and width, its single
// top-level element list, its mouse list and its callback (or null).
#define GAUGE_HEADER(gauge_name, element_list, mouse_list, gauge_callback)     \
    GaugeHeader gauge_##gauge_name = {.version = GAUGE_HEADER_VERSION,          \
                                      .name = #gauge_name,                      \
                                      .elements = element_list,                 \
                                      .host_a = {},                             \
                                      .width_mm = gauge_width_##gauge_name,     \
                                      .host_b = {},                             \
                                      .mouse = mouse_list,                      \
                                      .callback = gauge_callback,               \
                                      .user_word = 0,                           \
                                      .parameters = nullptr,                    \
                                      .host_c = {}}
