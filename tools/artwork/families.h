// The gauge families, each drawn by its own file: a family draws the
// pictures of its gauges it has a design for, and the generic drawing
// (generic.h) fills the rest from the definitions.
#pragma once

#include "tools/artwork/gauge_info.h"

namespace art {

struct Family {
    const char* name;
    const char* gauges[48];  // the gauge names, up to the first null
    void (*draw)(Job& job);  // draws the pictures of job.g it has a design for
};

// ORDER: one per family file; artwork.cpp lists them all.
extern const Family AIR_DATA;          // air_data.cpp
extern const Family ATTITUDE;          // attitude.cpp
extern const Family HEADING;           // heading.cpp
extern const Family RADIO_ALTIMETER;   // radio_altimeter.cpp
extern const Family CLOCK_SYSTEMS;     // clock_systems.cpp
extern const Family ENGINES;           // engines.cpp
extern const Family LEVERS;            // levers.cpp
extern const Family RADIOS;            // radios.cpp
extern const Family ANNUNCIATOR;       // annunciator.cpp
extern const Family SWITCHES;          // switches.cpp
extern const Family AUTOPILOT;         // autopilot.cpp

// The family of a gauge, or null.
const Family* family_of(const std::string& gauge);

}  // namespace art
