// Window buttons and the registration plate.
#include "panelhost/model.h"

namespace ph {

const ModelFamily model_frame = {
    .name = "frame",
    .events = {},
    .texts = {},
    .defaults = {},
    .integer_vars = {},
};

}  // namespace ph
