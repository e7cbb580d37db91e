// The panel host's limits on what a module's records and the host's own
// files may hold, each with its reason. A record past a limit is refused when
// its gauge is placed, with a message that names the limit: never cut short.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ph {

// Points of one needle's calibration table. The host works out every point's
// direction once, into a fixed array; the module's longest scale has 13.
inline constexpr uint32_t CALIBRATION_POINTS_MAX = 64;

// Entries of one gauge's mouse list before its end entry. A list without an
// end entry would otherwise be read into whatever follows it; the module's
// longest has under 200.
inline constexpr size_t MOUSE_AREAS_MAX = 4096;

// Groups open at once in a mouse list (the whole-gauge group counts). The
// walker keeps the open groups' boxes in a fixed stack; the module nests three.
inline constexpr int MOUSE_GROUP_DEPTH_MAX = 32;

// Levels of an element tree below the top element. Deeper than any drawing
// needs (the module's deepest has 4); a cycle among child lists reaches it
// at once.
inline constexpr int ELEMENT_DEPTH_MAX = 64;

// Bytes of a text string's buffer, terminator included: what the host hands
// the module for its callback to write into (as the simulator does).
inline constexpr uint32_t TEXT_BUFFER_BYTES = 256;

// Width and height of a BMP file the renderer reads: far above any bitmap of
// the module, low enough that a damaged header cannot ask for gigabytes.
inline constexpr int BMP_SIDE_MAX = 16384;

}  // namespace ph
