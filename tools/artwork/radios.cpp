// The artwork of the radios family.
#include "tools/artwork/families.h"

namespace art {
namespace {

void draw(Job&) {}

}  // namespace

const Family RADIOS = {
    "radios",
    {"Bendix_KT76A_ATC", "Bendix_KN53_NAV1", "Bendix_KN53_NAV2", "Bendix_KY196_COM1", "Bendix_KY196_COM2",
     "Bendix_KR87_ADF1", "Bendix_KR21_OMI_Lights", "Bendix_KD1572_DME", "Bendix_DME", "NAV_GPS_Switch"},
    draw};

}  // namespace art
