// The artwork of the autopilot family.
#include "tools/artwork/families.h"

namespace art {
namespace {

void draw(Job&) {}

}  // namespace

const Family AUTOPILOT = {"autopilot", {"Autopilot", "AP_Tester"}, draw};

}  // namespace art
