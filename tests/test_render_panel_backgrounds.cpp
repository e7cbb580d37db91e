// The window backgrounds the build draws for the sample aircraft panel and
// the embedded default panel: one per window that names one, of the
// window's design size (one pixel per unit), 8-bit, with no pure black
// (black is transparent) and no channel below the darkest the host keeps,
// and the same bytes at every run of their generator; and the gauges they
// are drawn for inside their windows, none over another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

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

// Where the gauges stand on those backgrounds: each at its placed size (a
// width alone takes the picture's height) inside its window, and no two
// drawn over each other.
TEST(PanelBackgrounds, GaugesStandInsideTheirWindowsApart) {
    for (const PanelCase& c : panels()) {
        ph::PanelRequest request;
        request.panel_text = c.text;
        request.panel_name = c.folder + "/panel.cfg";
        ph::OpenPanel panel;
        std::string error;
        ASSERT_TRUE(ph::open_panel(panel, request, &error)) << c.name << ": " << error;
        ASSERT_GT(panel.host->instances.size(), 60u) << c.name;
        ph::BitmapStore store;
        store.dir = KORVAN_BITMAP_DIR;
        struct Box {
            std::string name;
            double x, y, w, h;
        };
        std::map<std::string, std::vector<Box>> by_window;
        for (auto& instance : panel.host->instances) {
            double w, h;
            ph::placed_size(*instance, store, &w, &h);
            by_window[instance->window].push_back({instance->name, double(instance->x), double(instance->y), w, h});
        }
        size_t checked = 0;
        for (const ph::PanelWindow& window : panel.host->windows) {
            const std::vector<Box>& boxes = by_window[window.section];
            for (size_t i = 0; i < boxes.size(); ++i) {
                const Box& a = boxes[i];
                SCOPED_TRACE(std::string(c.name) + " [" + window.section + "] " + a.name);
                ++checked;
                EXPECT_GE(a.x, 0);
                EXPECT_GE(a.y, 0);
                EXPECT_LE(a.x + a.w, window.size_mm_w + 0.5);
                EXPECT_LE(a.y + a.h, window.size_mm_h + 0.5);
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    const Box& b = boxes[j];
                    const double across = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
                    const double down = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
                    EXPECT_FALSE(across > 0.5 && down > 0.5) << "drawn over " << b.name;
                }
            }
        }
        // A gauge placed in a window the panel lacks is not left out unseen.
        EXPECT_EQ(checked, panel.host->instances.size()) << c.name;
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
