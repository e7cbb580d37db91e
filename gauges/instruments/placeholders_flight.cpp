// Gauges of this family whose definitions are still to be written: each
// stands here with its background and whole-gauge group until its own file
// replaces the line.
#include "gauges/frame/catalogue.h"

PLACEHOLDER_GAUGE(Turn_Coordinator, 0);
PLACEHOLDER_GAUGE(ADI, 0);
PLACEHOLDER_GAUGE(Bendix_HSI, 0);
PLACEHOLDER_GAUGE(Standby_Attitude, 0);
PLACEHOLDER_GAUGE(Throttle_Quadrant, 0);
PLACEHOLDER_GAUGE(Total_Fuel_Consumption, 0);
PLACEHOLDER_GAUGE(Whiskey_Compass, 0);
PLACEHOLDER_GAUGE(Clock, 0);
PLACEHOLDER_GAUGE(Radio_Altimeter, 0);
PLACEHOLDER_GAUGE(King_RMI, 0);
PLACEHOLDER_GAUGE(Directionnal_Gyro, 0);
PLACEHOLDER_GAUGE(OAT_Indicator, 0);
PLACEHOLDER_GAUGE(Flaps_Position, 0);
PLACEHOLDER_GAUGE(Trims_Positions, 0);
PLACEHOLDER_GAUGE(Hydr_Press_Indicator, 0);
PLACEHOLDER_GAUGE(Gear_Lever_Lights, 0);
PLACEHOLDER_GAUGE(Flaps_Lever, 0);
PLACEHOLDER_GAUGE(Roll_Trim_Switch, 0);
