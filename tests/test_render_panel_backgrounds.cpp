// The window backgrounds the build draws for the sample aircraft panel and
// the embedded default panel: one per window that names one, of the
// window's design size (one pixel per unit), 8-bit, with no pure black
// (black is transparent) and no channel below the darkest the host keeps,
// and the same bytes at every run of their generator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "panelhost/files.h"
#include "panelhost/render.h"
#include "tools/artwork/toolkit.h"

namespace {

std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PanelCase {
    const char* name;
    std::string text, folder;
};

std::vector<PanelCase> panels() {
    return {{"sample aircraft panel", bytes_of(KORVAN_PANEL_DIR "/package/panel.cfg"), KORVAN_PANEL_DIR "/package"},
            {"default panel", ph::default_panel_cfg, KORVAN_PANEL_DIR "/default"}};
}

TEST(PanelBackgrounds, EveryWindowHasOneOfItsSizeWithoutBlack) {
    for (const PanelCase& c : panels()) {
        ph::PanelConfig config;
        std::string error;
        ASSERT_TRUE(ph::parse_panel_cfg(c.text, c.folder + "/panel.cfg", config, &error)) << c.name << ": " << error;
        int windows = 0;
        for (const ph::PanelWindow& window : config.windows) {
            SCOPED_TRACE(std::string(c.name) + " [" + window.section + "]");
            // The simulator's own GPS fills its window: nothing of the panel shows there.
            if (window.title == "GPS") continue;
            ASSERT_FALSE(window.file.empty());
            const std::string path = ph::find_panel_file(config.folder, window.file);
            ASSERT_FALSE(path.empty()) << window.file << " not drawn";
            ph::Picture picture;
            ASSERT_TRUE(ph::read_bmp(path, &picture, &error)) << error;
            EXPECT_EQ(picture.width, window.size_mm_w);
            EXPECT_EQ(picture.height, window.size_mm_h);
            EXPECT_EQ(bytes_of(path)[28], 8) << "an 8-bit BMP";
            uint8_t darkest = 255;
            for (uint8_t v : picture.rgb) darkest = std::min(darkest, v);
            EXPECT_GE(darkest, art::DARKEST);
            ++windows;
        }
        EXPECT_GE(windows, 5) << c.name;
    }
}

TEST(PanelBackgrounds, SameBytesAtEveryRun) {
    const std::string dir = ::testing::TempDir() + "panel_art_again";
    const std::string command = std::string(PANEL_ART_EXE) + " --panel " KORVAN_SOURCE_DIR "/package/panel.cfg --out " +
                                dir + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* file : {"main_panel.bmp", "overhead.bmp", "pedestal.bmp"})
        EXPECT_EQ(bytes_of(dir + "/" + file), bytes_of(KORVAN_PANEL_DIR "/package/" + std::string(file))) << file;
}

}  // namespace
