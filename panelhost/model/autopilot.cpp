// The autopilot panel.
#include "panelhost/model.h"

namespace ph {

const ModelFamily model_autopilot = {
    .name = "autopilot",
    .events = {},
    .texts = {},
    .defaults = {},
    .integer_vars = {},
};

}  // namespace ph
