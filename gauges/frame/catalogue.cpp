// Linkage: the module's exported list of gauges, in catalogue order.
#include "gauges/frame/catalogue.h"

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
