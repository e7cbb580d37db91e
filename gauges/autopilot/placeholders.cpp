// Gauges of this family whose definitions are still to be written: each
// stands here with its background and whole-gauge group until its own file
// replaces the line.
#include "gauges/frame/catalogue.h"

PLACEHOLDER_GAUGE(AP_Tester, 0);
PLACEHOLDER_GAUGE(Autopilot, 0);
