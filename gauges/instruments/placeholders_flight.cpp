// Gauges of this family whose definitions are still to be written: each
// stands here with its background and whole-gauge group until its own file
// replaces the line.
#include "gauges/frame/catalogue.h"

PLACEHOLDER_GAUGE(Throttle_Quadrant, 0);
PLACEHOLDER_GAUGE(Flaps_Position, 0);
PLACEHOLDER_GAUGE(Trims_Positions, 0);
PLACEHOLDER_GAUGE(Gear_Lever_Lights, 0);
PLACEHOLDER_GAUGE(Flaps_Lever, 0);
PLACEHOLDER_GAUGE(Roll_Trim_Switch, 0);
