// The artwork of the switches, electrical and fuel panels, window buttons family.
#include "tools/artwork/families.h"

namespace art {
namespace {

void draw(Job&) {}

}  // namespace

const Family SWITCHES = {"switches, electrical and fuel panels, window buttons",
                         {"Landing_Taxi_Lights_Switch",
                          "Beacon_Lights_Switch",
                          "Navigation_Lights_Switch",
                          "Strobe_Lights_Switch",
                          "Pitot_Heat_Switch",
                          "Battery_Switch",
                          "Alternator_Switch_1",
                          "Alternator_Switch_2",
                          "Left_Fuel_Pump_Switch",
                          "Right_Fuel_Pump_Switch",
                          "Panel_Lights_Switch",
                          "Prop_Deice_Switch",
                          "Wings_Deice_Switch",
                          "Fuel_Valve_Left",
                          "Fuel_Valve_Right",
                          "Inverter_Switch_1",
                          "Inverter_Switch_2",
                          "Enrich_Knob_Left",
                          "Enrich_Knob_Right",
                          "Starter_Switch_Left",
                          "Starter_Switch_Right",
                          "Fuel_Qty_Switches",
                          "Fuel_Crossfeed_Switch",
                          "Kneeboard_Toggle",
                          "ATC_Toggle",
                          "Map_Toggle",
                          "Invisible_Toggle",
                          "Close_Subpanel",
                          "Radios_Toggle",
                          "Landing_View_Toggle",
                          "GPS_Toggle",
                          "Throttle_Toggle",
                          "Compass_Toggle",
                          "Fuel_Toggle",
                          "Electricity_Toggle",
                          "IFR_Panel_Toggle",
                          "VFR_Panel_Toggle",
                          "Overhead_Toggle",
                          "Autopilot_Toggle",
                          "OAT_Toggle"},
                         draw};

}  // namespace art
