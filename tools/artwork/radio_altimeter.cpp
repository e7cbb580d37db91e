// The artwork of the radio altimeter family.
#include "tools/artwork/families.h"

namespace art {
namespace {

void draw(Job&) {}

}  // namespace

const Family RADIO_ALTIMETER = {"radio altimeter", {"Radio_Altimeter"}, draw};

}  // namespace art
