// Counter drums: a moving image whose vertical axis is a rolling digit strip.
#pragma once

#include "host/records.h"

// The drum's position for its vertical variable v. The element's horizontal
// minimum a is the digit's place value, its horizontal maximum b the roll
// width, and the larger of its vertical minimum and maximum the period P.
// The drum stands on a digit until the last b units before the next step,
// then rolls through one digit while v covers them. Result in [0, P).
double KI_CALL drum_counter_value(ElementHeader* element);
