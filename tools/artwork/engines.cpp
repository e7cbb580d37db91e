// The artwork of the engine instruments family.
#include "tools/artwork/families.h"

namespace art {
namespace {

void draw(Job&) {}

}  // namespace

const Family ENGINES = {"engine instruments",
                        {"Torque", "Exhaust_Temp", "Fuel_Flow", "Propeller_RPM", "Oil_Temp_Pressure",
                         "Fuel_Quantity_Left", "Fuel_Quantity_Right", "Ammeter_Left_Gen", "Ammeter_Right_Gen",
                         "Voltmeter_Inv_1", "Voltmeter_Inv_2", "Synchroscope", "Prop_Blades_Angles"},
                        draw};

}  // namespace art
