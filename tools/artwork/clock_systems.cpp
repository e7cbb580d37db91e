// The artwork of the clock, OAT, fuel used and hydraulics family.
#include "tools/artwork/families.h"

namespace art {
namespace {

void draw(Job&) {}

}  // namespace

const Family CLOCK_SYSTEMS = {"clock, OAT, fuel used and hydraulics",
                              {"Clock", "OAT_Indicator", "Total_Fuel_Consumption", "Hydr_Press_Indicator"},
                              draw};

}  // namespace art
