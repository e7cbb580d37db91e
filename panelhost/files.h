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

}  // namespace ph
