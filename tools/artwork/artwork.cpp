// The artwork generator. It reads each gauge's element tree, calibration
// tables, text boxes and mouse areas (gauge_info.cpp), works out each
// bitmap's size and role, and draws it with cairo: first the pictures the
// gauge's family has a design for (one file per family, families.h), then
// every other picture from what the definitions say (generic.cpp), with the
// shared toolkit (toolkit.cpp). Black (0,0,0) is the transparent colour of
// every bitmap but a background.
#include "tools/artwork/artwork.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "tools/artwork/families.h"
#include "tools/artwork/generic.h"

namespace art {
namespace {

// ORDER: families.h
const Family* const families[] = {&AIR_DATA, &ATTITUDE, &HEADING,  &RADIO_ALTIMETER, &CLOCK_SYSTEMS, &ENGINES,
                                  &LEVERS,   &RADIOS,   &ANNUNCIATOR, &SWITCHES,      &AUTOPILOT};

bool draws_pictures(const GaugeInfo& g) {
    if (g.nodes.empty()) return false;
    const ElementHeader* top = g.nodes[0].e;
    return top->kind != ELEMENT_TEXT_STRING && top->resource_id != NO_RESOURCE && top->resource_id != 0;
}

}  // namespace

const Family* family_of(const std::string& gauge) {
    for (const Family* f : families)
        for (const char* const* name = f->gauges; name < f->gauges + std::size(f->gauges) && *name; ++name)
            if (gauge == *name) return f;
    return nullptr;
}

std::set<uint32_t> bitmap_ids(const std::vector<GaugeHeader*>& gauges) {
    std::set<uint32_t> ids;
    for (GaugeHeader* gauge : gauges) {
        const GaugeInfo g = read_gauge(gauge);
        for (const Node& n : g.nodes) {
            if (n.e->kind == ELEMENT_TEXT_STRING || n.e->resource_id == NO_RESOURCE || n.e->resource_id == 0) continue;
            const uint32_t count = n.e->kind == ELEMENT_ICON ? reinterpret_cast<const Icon*>(n.e)->image_count : 1;
            for (uint32_t k = 0; k < std::max<uint32_t>(1, std::min<uint32_t>(count, 16)); ++k)
                ids.insert(n.e->resource_id + k);
        }
    }
    return ids;
}

std::map<uint32_t, Artwork> draw_module(const std::vector<GaugeHeader*>& gauges) {
    std::map<uint32_t, Artwork> out;
    std::vector<GaugeInfo> infos;
    for (GaugeHeader* gauge : gauges) infos.push_back(read_gauge(gauge));
    // Each family's own designs, then the backgrounds (an id that is one
    // gauge's background and another's image is drawn as the background,
    // opaque), then everything else.
    for (const GaugeInfo& g : infos) {
        if (!draws_pictures(g)) continue;
        if (const Family* f = family_of(g.name)) {
            Job job{&out, &g};
            f->draw(job);
        }
    }
    for (const GaugeInfo& g : infos) {
        if (!draws_pictures(g)) continue;
        Job job{&out, &g};
        draw_background(job, g.nodes[0].e);
    }
    for (const GaugeInfo& g : infos) {
        if (g.nodes.empty()) continue;
        Job job{&out, &g};
        draw_elements(job);
    }
    return out;
}

void make_dirs(const std::string& dir) {
    for (size_t at = dir.find('/', 1);; at = dir.find('/', at + 1)) {
        mkdir(dir.substr(0, at).c_str(), 0777);
        if (at == std::string::npos) break;
    }
}

bool write_artwork(const std::string& dir, const std::map<uint32_t, Artwork>& artwork, std::string* error) {
    std::string index;
    for (const auto& [id, art] : artwork) {
        if (!ph::write_bmp(ph::bitmap_path(dir, id), art.picture, error, /*palette=*/true)) return false;
        char line[160];
        std::snprintf(line, sizeof line, "%u %dx%d %s %s\n", id, art.picture.width, art.picture.height,
                      art.gauge.c_str(), art.role.c_str());
        index += line;
    }
    std::ofstream file(dir + "/index.txt", std::ios::binary);
    if (!(file << index)) {
        *error = dir + "/index.txt: cannot write";
        return false;
    }
    return true;
}

}  // namespace art
