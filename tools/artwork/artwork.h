// The artwork generator: draws every bitmap the module's gauges name, from
// the gauges' own definitions, so that a face always matches its needles,
// a drum's digits the period its counter computes, a window the text that
// stands in it.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "panelhost/render.h"

namespace art {

struct Artwork {
    ph::Picture picture;
    std::string gauge;  // the first gauge that names the bitmap
    std::string role;   // what it shows, for the index
};

// Every bitmap id the gauges' elements name: each element's resource id, and
// the further images of each icon. Text strings name none; placeholder
// gauges (id 0) have no artwork yet.
std::set<uint32_t> bitmap_ids(const std::vector<GaugeHeader*>& gauges);

// Draws every bitmap of bitmap_ids(gauges). Deterministic.
std::map<uint32_t, Artwork> draw_module(const std::vector<GaugeHeader*>& gauges);

// Writes <id>.bmp for each bitmap (8-bit where it has 256 colours or fewer,
// else 24-bit) and index.txt (id, size, gauge, role).
bool write_artwork(const std::string& dir, const std::map<uint32_t, Artwork>& artwork, std::string* error);

// Makes the directory and its parents, where they are not there already
// (the output directory of the artwork and panel_art programs).
void make_dirs(const std::string& dir);

}  // namespace art
