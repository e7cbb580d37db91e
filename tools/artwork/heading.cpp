// The artwork of the heading family.
#include "tools/artwork/families.h"

namespace art {
namespace {

void draw(Job&) {}

}  // namespace

const Family HEADING = {"heading", {"Bendix_HSI", "King_RMI", "Directionnal_Gyro", "Whiskey_Compass"}, draw};

}  // namespace art
