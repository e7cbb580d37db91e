// The artwork of the control levers and quadrant family.
#include "tools/artwork/families.h"

namespace art {
namespace {

void draw(Job&) {}

}  // namespace

const Family LEVERS = {"control levers and quadrant",
                       {"Throttle_Quadrant", "Flaps_Lever", "Gear_Lever_Lights", "Flaps_Position", "Trims_Positions",
                        "Roll_Trim_Switch", "Parking_Brake"},
                       draw};

}  // namespace art
