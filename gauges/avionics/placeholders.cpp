// Gauges of this family whose definitions are still to be written: each
// stands here with its background and whole-gauge group until its own file
// replaces the line.
#include "gauges/frame/catalogue.h"

PLACEHOLDER_GAUGE(Bendix_KT76A_ATC, 0);
PLACEHOLDER_GAUGE(Bendix_KR21_OMI_Lights, 0);
PLACEHOLDER_GAUGE(Bendix_KD1572_DME, 0);
PLACEHOLDER_GAUGE(Bendix_DME, 0);
PLACEHOLDER_GAUGE(NAV_GPS_Switch, 0);
