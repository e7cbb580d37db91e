// Meter gauges of the systems panels: a dial, a needle over it, a cap over
// the needle's pivot, and a tooltip of one number over the whole gauge. The
// fuel quantity indicators, ammeters and voltmeters are rows of MeterGauge.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gauges/frame/catalogue.h"

struct MeterGauge {
    GaugeHeader* gauge;
    uint32_t dial_id, needle_id, cap_id;
    int32_t needle_x, needle_y;  // where the needle's pivot stands on the dial
    int32_t pivot_x, pivot_y;    // the pivot in the needle's bitmap
    uint32_t variable;           // the needle's source, 0 for none
    Calibration table;
    FailureEntry* failures;
    const char* tooltip;  // with one number argument, the reading
    ElementCallback needle;
    TooltipNumberCallback reading;
};

// The records of row N of a table of meters.
template <const auto& Meters, int N>
struct MeterRecords {
    static constexpr const MeterGauge& M = Meters[N];
    static constinit inline StaticImage cap = static_image({.resource_id = M.cap_id, .gauge = M.gauge});
    static constinit inline Needle pointer =
        needle({.resource_id = M.needle_id, .x = M.needle_x, .y = M.needle_y, .pivot_x = M.pivot_x,
                .pivot_y = M.pivot_y, .gauge = M.gauge, .children = element_list<&cap>, .failures = M.failures,
                .image_flags = IMAGE_DIAL_NEEDLE},
               {.source = M.variable, .table = M.table, .callback = M.needle});
    static constinit inline StaticImage dial =
        static_image({.resource_id = M.dial_id, .gauge = M.gauge, .children = element_list<&pointer>});
    static constexpr ElementHeader** elements = element_list<&dial>;
    static inline TooltipArg tooltip_args[] = {{.number = M.reading}};
    static inline MouseArea mouse[] = {
        mouse_group(0, 0, 0, 0),
        mouse_tooltip(M.tooltip, tooltip_args, 1),
        mouse_group_end(),
        mouse_list_end(),
    };
};

// The header of the gauge `name`, row N of the table `meters` (the row
// names its gauge: a row given to the wrong header does not compile).
#define METER_GAUGE_HEADER(name, meters, N)                                          \
    static_assert(meters[N].gauge == &gauge_##name, #name " is row " #N " of " #meters); \
    GAUGE_HEADER(name, (MeterRecords<meters, N>::elements), (MeterRecords<meters, N>::mouse), nullptr)
