// Engine instruments.
#include "panelhost/model.h"

namespace ph {

const ModelFamily model_engines = {
    .name = "engines",
    .events = {},
    .texts = {},
    .defaults = {},
    .integer_vars = {},
};

}  // namespace ph
