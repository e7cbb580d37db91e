// Gauges of this family whose definitions are still to be written: each
// stands here with its background and whole-gauge group until its own file
// replaces the line.
#include "gauges/frame/catalogue.h"

PLACEHOLDER_GAUGE(Landing_Taxi_Lights_Switch, 0);
PLACEHOLDER_GAUGE(Beacon_Lights_Switch, 0);
PLACEHOLDER_GAUGE(Navigation_Lights_Switch, 0);
PLACEHOLDER_GAUGE(Strobe_Lights_Switch, 0);
PLACEHOLDER_GAUGE(Pitot_Heat_Switch, 0);
PLACEHOLDER_GAUGE(Panel_Lights_Switch, 0);
PLACEHOLDER_GAUGE(Prop_Deice_Switch, 0);
PLACEHOLDER_GAUGE(Wings_Deice_Switch, 0);
PLACEHOLDER_GAUGE(Annunciator_Lamp_Test, 0);
PLACEHOLDER_GAUGE(Enrich_Knob_Left, 0);
PLACEHOLDER_GAUGE(Enrich_Knob_Right, 0);
PLACEHOLDER_GAUGE(Starter_Switch_Left, 0);
PLACEHOLDER_GAUGE(Starter_Switch_Right, 0);
PLACEHOLDER_GAUGE(Parking_Brake, 0);
PLACEHOLDER_GAUGE(Stall_Light, 0);
PLACEHOLDER_GAUGE(Fire_Light_Handle_Left, 0);
PLACEHOLDER_GAUGE(Fire_Light_Handle_Right, 0);
PLACEHOLDER_GAUGE(Master_Caution_Light, 0);
PLACEHOLDER_GAUGE(Master_Warning_Light, 0);
PLACEHOLDER_GAUGE(Annunciator, 0);
PLACEHOLDER_GAUGE(Flaps_Warning_Light, 0);
