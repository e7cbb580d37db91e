// Aircraft systems: electrical, fuel, switches, annunciator, warning lights.
#include "panelhost/model.h"

namespace ph {

const ModelFamily model_systems = {
    .name = "systems",
    .events = {},
    .texts = {},
    .defaults = {},
    .integer_vars = {},
};

}  // namespace ph
