// The artwork of the attitude family.
#include "tools/artwork/families.h"

namespace art {
namespace {

void draw(Job&) {}

}  // namespace

const Family ATTITUDE = {"attitude", {"ADI", "Standby_Attitude", "Turn_Coordinator"}, draw};

}  // namespace art
