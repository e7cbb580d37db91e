// The panel host's limits on what a module's records and the host's own
// files may hold, each with its reason. A record past a limit is refused when
// its gauge is placed, with a message that names the limit: never cut short.
// (The figures of the module itself are those of its sample panel.)
#pragma once

#include <cstddef>
#include <cstdint>

namespace ph {

// Points of one needle's calibration table. The host works out every point's
// direction once, into a fixed array; the module's longest table has 23.
inline constexpr uint32_t CALIBRATION_POINTS_MAX = 64;

// Entries of one gauge's mouse list before its end entry. A list without an
// end entry would otherwise be read into whatever follows it; the module's
// longest list has 56.
inline constexpr size_t MOUSE_AREAS_MAX = 4096;

// Boxes on the mouse walker's fixed stack: the whole gauge and up to 31
// groups open inside it. The module opens 2 at most.
inline constexpr int MOUSE_GROUP_DEPTH_MAX = 32;

// Levels of an element tree below the top element. The module's deepest
// tree has 35; a cycle among child lists reaches the limit at once.
inline constexpr int ELEMENT_DEPTH_MAX = 64;

// Bytes of a text string's buffer, terminator included: what the host hands
// the module for its callback to write into, as the simulator does.
inline constexpr uint32_t TEXT_BUFFER_BYTES = 256;

// Width and height of a BMP file the renderer reads: far above any bitmap of
// the module, low enough that a damaged header cannot ask for gigabytes.
inline constexpr int BMP_SIDE_MAX = 16384;

// Whole numbers the panel.cfg and scenario readers take (positions, sizes,
// idents): far beyond any screen, and small enough that the host's sums of
// them cannot overflow an int.
inline constexpr int FILE_NUMBER_MAX = 1000000;

// A gauge's extent in its own pixels, when the host works it out from its
// records (no bitmap to size it): a coordinate at or past this is taken for
// a stray value and does not widen it.
inline constexpr int GAUGE_EXTENT_MAX = 4096;

}  // namespace ph
