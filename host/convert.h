// The one rule for a double taken as a 32-bit integer, part of the host
// contract: the host delivers an integer-typed variable so, a %d tooltip
// insert is formatted so, and the module turns its values into key event
// values so. Defined for every value (NaN and infinities included).
#pragma once

#include <cmath>
#include <cstdint>

// Truncates toward zero, saturating at the ends of the 32-bit range; NaN gives 0.
inline int32_t to_i32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// A key event value: the 32-bit two's complement of the truncated value.
inline uint32_t to_event_value(double v) { return static_cast<uint32_t>(to_i32(v)); }
