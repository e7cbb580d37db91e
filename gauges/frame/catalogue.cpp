// Linkage: the module's exported list of gauges, in catalogue order.
#include "gauges/frame/catalogue.h"

#include <iterator>

// Each GAUGE line's index is its position in the list.
constexpr int catalogue_indexes[] = {
#define GAUGE(index, name, mm) index,
#include "gauges/frame/catalogue.inc"
#undef GAUGE
};
static_assert(std::size(catalogue_indexes) == GAUGE_COUNT, "catalogue.inc lists every gauge once");
constexpr bool indexes_in_order() {
    for (int i = 0; i < GAUGE_COUNT; ++i)
        if (catalogue_indexes[i] != i) return false;
    return true;
}
static_assert(indexes_in_order(), "catalogue.inc: each index is the line's position");

static void KI_CALL module_init() {}
static void KI_CALL module_deinit() {}

extern "C" {
LinkageRecord Linkage = {
    .tag = LINKAGE_TAG,
    .module_init = module_init,
    .module_deinit = module_deinit,
    .reserved = {0, 0},
    .version = LINKAGE_VERSION,
    .gauges =
        {
#define GAUGE(index, name, mm) &gauge_##name,
#include "gauges/frame/catalogue.inc"
#undef GAUGE
            nullptr,
        },
};
}
