// The artwork generator. It reads each gauge's element tree, calibration
// tables, text boxes and mouse areas (gauge_info.cpp), works out each
// bitmap's size and role, and draws it with cairo: first the pictures the
// gauge's family has a design for (one file per family, families.h), then
// every other picture from what the definitions say (generic.cpp), with the
// shared toolkit (toolkit.cpp). Black (0,0,0) is the transparent colour of
// every bitmap but a background.
#include "tools/artwork/artwork.h"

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

// A picture of 256 colours or fewer as an 8-bit BMP file (a third of the
// 24-bit size, and the same picture): the palette in order of first use.
// Empty when the picture has more colours.
std::string encode_bmp8(const ph::Picture& p) {
    std::map<uint32_t, uint8_t> index;
    std::vector<uint32_t> palette;
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
        const uint32_t c = uint32_t(p.rgb[i]) << 16 | uint32_t(p.rgb[i + 1]) << 8 | p.rgb[i + 2];
        if (index.count(c)) continue;
        if (palette.size() == 256) return "";
        index[c] = static_cast<uint8_t>(palette.size());
        palette.push_back(c);
    }
    const uint32_t row = (static_cast<uint32_t>(p.width) + 3) & ~3u;
    const uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(palette.size());
    const uint32_t size = offset + row * static_cast<uint32_t>(p.height);
    std::string out;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    };
    out += "BM";
    put(size, 4), put(0, 4), put(offset, 4);
    put(40, 4), put(static_cast<uint32_t>(p.width), 4), put(static_cast<uint32_t>(p.height), 4);
    put(1, 2), put(8, 2), put(0, 4), put(row * static_cast<uint32_t>(p.height), 4);
    put(2835, 4), put(2835, 4), put(static_cast<uint32_t>(palette.size()), 4), put(0, 4);
    for (uint32_t c : palette) put(c & 0xFF, 1), put(c >> 8 & 0xFF, 1), put(c >> 16 & 0xFF, 1), put(0, 1);
    // Rows from the bottom.
    for (int y = p.height - 1; y >= 0; --y) {
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* c = p.at(x, y);
            out.push_back(static_cast<char>(index[uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2]]));
        }
        for (uint32_t pad = static_cast<uint32_t>(p.width); pad < row; ++pad) out.push_back(0);
    }
    return out;
}

// 8-bit where the picture allows, else 24-bit.
bool write_bitmap(const std::string& path, const ph::Picture& picture, std::string* error) {
    const std::string bmp8 = encode_bmp8(picture);
    if (bmp8.empty()) return ph::write_bmp(path, picture, error);
    std::ofstream file(path, std::ios::binary);
    if (!file.write(bmp8.data(), static_cast<std::streamsize>(bmp8.size()))) {
        *error = path + ": cannot write";
        return false;
    }
    return true;
}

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

bool write_artwork(const std::string& dir, const std::map<uint32_t, Artwork>& artwork, std::string* error) {
    std::string index;
    for (const auto& [id, art] : artwork) {
        if (!write_bitmap(ph::bitmap_path(dir, id), art.picture, error)) return false;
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
