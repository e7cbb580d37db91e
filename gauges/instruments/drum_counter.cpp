#include "gauges/instruments/drum_counter.h"

#include <cmath>

double KI_CALL drum_counter_value(ElementHeader* element) {
    const MovingImage* drum = reinterpret_cast<const MovingImage*>(element);
    const double v = drum->y_source.value.f64;
    const double a = drum->x_min;
    const double b = drum->x_max;
    const double period = drum->y_min > drum->y_max ? drum->y_min : drum->y_max;

    const double q = std::floor(v / a) * a;
    const double r = v - q;
    double roll = (r - a + b) * (a / b);
    if (!(roll > 0)) roll = 0;
    const double y = q + roll;
    double position = y - std::floor(y / period) * period;
    // A value a hair below a whole period rounds up to the period itself.
    if (position >= period) position -= period;
    return position;
}
