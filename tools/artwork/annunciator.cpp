// The artwork of the annunciator and warning lights family.
#include "tools/artwork/families.h"

namespace art {
namespace {

// The annunciator's legends, row by row; class W red, C amber, test-only white.
constexpr Legend annunciator_legends[35] = {
    {"", 'T'},           {"OIL", 'W'},        {"BATT TEMP", 'T'},    {"Vmo", 'W'},
    {"BATT TEMP", 'T'},  {"OIL", 'W'},        {"SHAFT FL-TR", 'T'},  {"O2", 'T'},
    {"", 'T'},           {"CABIN TEMP", 'T'}, {"", 'T'},             {"BLEED PRESS", 'T'},
    {"", 'T'},           {"TRIM LIMIT", 'T'}, {"BATT 1", 'C'},       {"GEN", 'C'},
    {"INV 1", 'W'},      {"NWS 45\u00b0", 'T'}, {"INV 2", 'W'},      {"GEN", 'C'},
    {"BATT 2", 'C'},     {"FUEL PRESS", 'C'}, {"FUEL QTY", 'C'},     {"FUEL FILT", 'T'},
    {"NWS BYPASS", 'T'}, {"FUEL FILT", 'T'},  {"FUEL QTY", 'C'},     {"FUEL PRESS", 'C'},
    {"INLET DE-ICE", 'T'}, {"PITOT", 'C'},    {"WINDSH OVERH", 'T'}, {"DOORS", 'W'},
    {"", 'T'},           {"PITOT", 'C'},      {"INLET DE-ICE", 'T'},
};

void draw(Job&) {}

}  // namespace

const Legend* annunciator_legend(uint32_t id) {
    // The lamps 5010 to 5350 by tens.
    if (id < 5010 || id > 5350 || id % 10 != 0) return nullptr;
    return &annunciator_legends[(id - 5010) / 10];
}

const Family ANNUNCIATOR = {"annunciator and warning lights",
                            {"Annunciator", "Annunciator_Lamp_Test", "Master_Caution_Light", "Master_Warning_Light",
                             "Stall_Light", "Flaps_Warning_Light", "Fire_Light_Handle_Left", "Fire_Light_Handle_Right",
                             "Fuel_Valve_Light_Left", "Fuel_Valve_Light_Right"},
                            draw};

}  // namespace art
