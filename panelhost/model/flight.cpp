// Attitude, heading, radio altimeter, clock, levers.
#include "panelhost/model.h"

namespace ph {

const ModelFamily model_flight = {
    .name = "flight",
    .events = {},
    .texts = {},
    .defaults = {},
    .integer_vars = {},
};

}  // namespace ph
