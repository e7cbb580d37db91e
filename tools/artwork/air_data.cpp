// The artwork of the air data family.
#include "tools/artwork/families.h"

namespace art {
namespace {

void draw(Job&) {}

}  // namespace

const Family AIR_DATA = {"air data", {"Airspeed", "Altimeter", "Vertical_Speed"}, draw};

}  // namespace art
