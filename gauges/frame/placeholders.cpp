// Gauges of this family whose definitions are still to be written: each
// stands here with its background and whole-gauge group until its own file
// replaces the line.
#include "gauges/frame/catalogue.h"

PLACEHOLDER_GAUGE(Registration, 0);
PLACEHOLDER_GAUGE(Kneeboard_Toggle, 0);
PLACEHOLDER_GAUGE(ATC_Toggle, 0);
PLACEHOLDER_GAUGE(Map_Toggle, 0);
PLACEHOLDER_GAUGE(Invisible_Toggle, 0);
PLACEHOLDER_GAUGE(Close_Subpanel, 0);
PLACEHOLDER_GAUGE(Radios_Toggle, 0);
PLACEHOLDER_GAUGE(Landing_View_Toggle, 0);
PLACEHOLDER_GAUGE(GPS_Toggle, 0);
PLACEHOLDER_GAUGE(Throttle_Toggle, 0);
PLACEHOLDER_GAUGE(Compass_Toggle, 0);
PLACEHOLDER_GAUGE(Fuel_Toggle, 0);
PLACEHOLDER_GAUGE(Electricity_Toggle, 0);
PLACEHOLDER_GAUGE(IFR_Panel_Toggle, 0);
PLACEHOLDER_GAUGE(VFR_Panel_Toggle, 0);
PLACEHOLDER_GAUGE(Overhead_Toggle, 0);
PLACEHOLDER_GAUGE(Autopilot_Toggle, 0);
PLACEHOLDER_GAUGE(OAT_Toggle, 0);
