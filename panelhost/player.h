// The scenario player: key-frames, failures and clicks applied frame by frame.
#pragma once

#include <string>
#include <vector>

#include "panelhost/panelhost.h"
#include "panelhost/scenario.h"

namespace ph {

// The track's value at a time, and whether the track drives the variable then
// (from its first to its last key-frame).
bool track_value(const VarTrack& track, double time, double* value);

// Plays one frame of the scenario: its key-frames, failures and clicks due by
// the frame's time, then the frame. A click at a gauge the panel does not
// place is skipped with a warning in scenario.warnings.
bool step(Host& host, Scenario& scenario, std::string* error);

// Plays the scenario up to and including the frame at `until`; calls
// report(time) at each report time reached.
bool play(Host& host, Scenario& scenario, const std::vector<double>& report_times,
          void (*report)(Host& host, double time, void* context), void* context, std::string* error);

}  // namespace ph
