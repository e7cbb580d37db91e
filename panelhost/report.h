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

// An element kind in one word for the report ("moving"), and as the
// reference names it ("moving image").
const char* element_kind_word(uint32_t kind);
const char* element_kind_name(uint32_t kind);

// The gauge reference for panel designers, in Markdown, from the module's records.
// With the module's bitmaps (<id>.bmp), each gauge's size in pixels and its
// height in millimetres; with a folder of pictures (relative to the
// reference, <Gauge>.png), each gauge's picture beside its entry.
struct ReferenceOptions {
    std::string bitmap_dir;
    std::string picture_dir;
};
std::string gauge_reference(const Module& module, const ReferenceOptions& options = {});

// What a gauge reads from its parameter text.
enum class ParameterKind { none, engine, window_button, registration };
ParameterKind parameter_kind(const std::string& gauge);
// The reference's description of a kind's parameter text; null for none.
const char* parameter_help(ParameterKind kind);

}  // namespace ph
