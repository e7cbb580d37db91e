// The radio stack.
#include "panelhost/model.h"

namespace ph {

const ModelFamily model_avionics = {
    .name = "avionics",
    .events = {},
    .texts = {},
    .defaults = {},
    .integer_vars = {},
};

}  // namespace ph
