// The sizes the gauge descriptions give for pictures, and those chosen here
// for the round instruments' cases; every other size is derived from the
// definitions (see gauge_info.h).
#pragma once

#include <cstdint>

namespace art {

// The fixed size of bitmap id, if it has one.
bool fixed_size(uint32_t id, int* w, int* h);

}  // namespace art
