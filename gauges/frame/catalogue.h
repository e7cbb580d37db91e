// The gauge catalogue: every gauge header, and its width from the one list.
#pragma once

#include "host/host_api.h"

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

// A gauge whose own definition is still to be written: its background and
// its whole-gauge mouse group only.
#define PLACEHOLDER_GAUGE(gauge_name, background_id)                                             \
    static StaticImage gauge_name##_background = {                                              \
        .h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = background_id, .x = 0, .y = 0, \
              .host_previous_x = 0, .host_previous_y = 0, .pivot_x = 0, .pivot_y = 0,     \
              .gauge = &gauge_##gauge_name, .host_previous = nullptr, .children = nullptr,      \
              .failures = nullptr, .image_flags = IMAGE_PLAIN, .special_flags = 0, .reserved = 0}, \
        .host = {}};                                                                       \
    static ElementHeader* gauge_name##_elements[] = {&gauge_name##_background.h, nullptr};            \
    static MouseArea gauge_name##_mouse[] = {mouse_group(0, 0, 0, 0), mouse_group_end(), mouse_list_end()}; \
    GAUGE_HEADER(gauge_name, gauge_name##_elements, gauge_name##_mouse, nullptr)
