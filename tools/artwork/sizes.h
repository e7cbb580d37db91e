// The sizes the gauge descriptions give for pictures; every other size is
// derived from the definitions (see gauge_info.h).
#pragma once

#include <cstdint>

namespace art {

// The given size of bitmap id, if it has one.
bool given_size(uint32_t id, int* w, int* h);

}  // namespace art
