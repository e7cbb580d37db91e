// Which way a value last moved, shown for a number of evaluations after the
// move: the autopilot's pitch wheel and the roll-trim rocker.
#pragma once

#include <cstdint>

struct MotionShown {
    double last;      // the value at the previous evaluation
    int32_t falling;  // evaluations left of showing a fall; both rest at -1
    int32_t rising;
};

// 1 while a fall shows, 2 while a rise shows, else 0; a move shows for
// `hold` evaluations, the latest move replacing the other.
inline double motion_image(MotionShown& m, double value, int32_t hold) {
    if (m.falling >= 0) --m.falling;
    if (m.rising >= 0) --m.rising;
    if (m.last > value) {
        m.falling = hold;
        m.rising = 0;
    }
    if (m.last < value) {
        m.rising = hold;
        m.falling = 0;
    }
    m.last = value;
    if (m.falling > 0) return 1;
    if (m.rising > 0) return 2;
    return 0;
}
