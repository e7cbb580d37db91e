// The panel host's input files and reports, for the programs that use them
// all: panel.cfg, scenarios, the player and the report.
#pragma once

#include "panelhost/panel_cfg.h"
#include "panelhost/player.h"
#include "panelhost/report.h"
#include "panelhost/scenario.h"

namespace ph {

// The embedded default panel and scenario.
extern const char* const default_panel_cfg;
extern const char* const default_scenario;
// The flight a designer's own panel plays without a scenario: variables
// only, no clicks (panelhost/defaults/flight.txt).
extern const char* const default_flight;

// The scenario a run plays when none is given, and its name in messages.
inline const char* default_scenario_for(bool own_panel) { return own_panel ? default_flight : default_scenario; }
inline const char* default_scenario_name(bool own_panel) {
    return own_panel ? "(default flight)" : "(default scenario)";
}

}  // namespace ph
