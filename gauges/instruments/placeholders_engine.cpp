// Gauges of this family whose definitions are still to be written: each
// stands here with its background and whole-gauge group until its own file
// replaces the line.
#include "gauges/frame/catalogue.h"

PLACEHOLDER_GAUGE(Torque, 0);
PLACEHOLDER_GAUGE(Exhaust_Temp, 0);
PLACEHOLDER_GAUGE(Fuel_Flow, 0);
PLACEHOLDER_GAUGE(Propeller_RPM, 0);
PLACEHOLDER_GAUGE(Oil_Temp_Pressure, 0);
PLACEHOLDER_GAUGE(Synchroscope, 0);
PLACEHOLDER_GAUGE(Prop_Blades_Angles, 0);
