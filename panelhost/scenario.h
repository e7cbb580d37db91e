// Scenarios: the simulated flight a run plays (docs/scenarios.md).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "panelhost/panelhost.h"

namespace ph {

struct KeyFrame {
    double time;
    double value;
};

struct VarTrack {
    uint32_t var = 0;
    bool hold = false;  // stepwise instead of linear between key-frames
    std::vector<KeyFrame> keys;
};

struct ScriptedClick {
    double time = 0;
    std::string gauge;
    int occurrence = 0;
    int x = 0, y = 0;
    Button button = Button::left;
    int line = 0;
    bool done = false;
};

struct FailureChange {
    double time = 0;
    uint32_t failure = 0;
    bool active = true;
    bool done = false;
};

struct Scenario {
    std::string file;
    double rate = 18;  // frames per simulated second
    double end = 0;    // seconds
    std::vector<VarTrack> tracks;
    std::vector<ScriptedClick> clicks;
    std::vector<FailureChange> failures;
    std::vector<double> reports;  // times to report at
    bool has_registration = false;
    std::string registration;
    std::vector<std::string> warnings;  // while playing: steps left out, "file:line: why"
};

bool parse_scenario(const std::string& text, const std::string& file, Scenario& out, std::string* error);

}  // namespace ph
