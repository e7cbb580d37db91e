// What the panel shows, as text: the run report and the gauge reference.
#pragma once

#include <cstddef>
#include <string>

#include "panelhost/panelhost.h"

namespace ph {

// Each placed gauge's displayed state, its tooltips, and the key events,
// window toggles and click sounds played since `since_event` /
// `since_toggle` / `since_sound`.
std::string report_state(Host& host, size_t since_event, size_t since_toggle, size_t since_sound = 0);

// The gauge reference for panel designers, in Markdown, from the module's records.
std::string gauge_reference(const Module& module);

// What a gauge reads from its parameter text.
enum class ParameterKind { none, engine, window_button, registration };
ParameterKind parameter_kind(const std::string& gauge);
// The reference's description of a kind's parameter text; null for none.
const char* parameter_help(ParameterKind kind);

}  // namespace ph
