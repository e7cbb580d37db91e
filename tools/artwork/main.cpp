// artwork: draws every bitmap of the module into a directory, one BMP per id.
#include <cstdio>
#include <string>

#include "tools/artwork/artwork.h"

// Control runs straight through: parse arguments, load the linked module, draw its gauges, then
// write the results. Bad usage exits with 2, a failed load or write with 1.
int main(int argc, char** argv) {
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A trailing --out with no value falls to the usage error; if repeated, the last directory
        // wins.
        if (arg == "--out" && i + 1 < argc) dir = argv[++i];
        else {
            std::fprintf(stderr, "usage: artwork --out DIR\n");
            return 2;
        }
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: artwork --out DIR\n");
        return 2;
    }
    art::make_dirs(dir);
    ph::Module module;
    std::string error;
    if (!ph::load_linked(module, &Linkage, &ImportTable, &error)) {
        std::fprintf(stderr, "artwork: %s\n", error.c_str());
        return 1;
    }
    const auto artwork = art::draw_module(module.gauges);
    const bool written = art::write_artwork(dir, artwork, &error);
    const size_t count = artwork.size();
    // Comes before the write result is tested, so a failed write shuts the renderer down too.
    ph::render_shutdown();
    if (!written) {
        std::fprintf(stderr, "artwork: %s\n", error.c_str());
        return 1;
    }
    std::printf("artwork: %zu bitmaps in %s\n", count, dir.c_str());
    return 0;
}
