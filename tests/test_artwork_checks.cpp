// What can be measured of the generated artwork: the sizes the gauge
// descriptions give, the masks the host draws moving images and sprites
// through, which way needles are drawn, colours the host keeps, knobs
// inside their click boxes.
#include <fstream>
#include <map>
#include <sstream>

#include "panelhost/check.h"
#include "panelhost/panel_cfg.h"
#include "tests/render_fixture.h"

namespace {

using ArtworkChecks = Drawn;

// One line of the generator's index: size, gauge, role.
struct Entry {
    int w = 0, h = 0;
    std::string gauge, role;
};

std::map<uint32_t, Entry> read_index() {
    std::map<uint32_t, Entry> index;
    std::ifstream file(std::string(KORVAN_BITMAP_DIR) + "/index.txt");
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        uint32_t id;
        std::string size;
        Entry e;
        in >> id >> size >> e.gauge;
        std::getline(in >> std::ws, e.role);
        std::sscanf(size.c_str(), "%dx%d", &e.w, &e.h);
        index[id] = e;
    }
    return index;
}

// The sizes the gauge descriptions give, by bitmap id.
struct GivenSize {
    uint32_t id;
    int w, h;
};
constexpr GivenSize given_sizes[] = {
    {40, 5, 5},       {390, 340, 87},   {440, 340, 71},   {460, 255, 33},   {1000, 340, 71},  {1010, 222, 35},
    {1050, 340, 71},  {1070, 235, 33},  {1230, 150, 33},  {1470, 300, 300}, {2200, 42, 67},   {2260, 520, 174},
    {2270, 72, 72},   {2290, 25, 25},   {2340, 100, 156}, {2370, 80, 38},   {2460, 180, 67},  {2480, 151, 24},
    {3130, 119, 59},  {4120, 125, 230}, {4250, 100, 154}, {4260, 78, 79},   {4270, 100, 154}, {4280, 78, 79},
    {4290, 73, 73},   {4291, 73, 73},   {4360, 40, 40},   {4440, 88, 88},   {4460, 100, 100}, {4480, 156, 156},
    {5000, 611, 176}, {5400, 138, 127},
};

TEST_F(ArtworkChecks, EveryPictureHasTheSizeItsGaugeDescriptionGives) {
    std::vector<GivenSize> sizes(std::begin(given_sizes), std::end(given_sizes));
    for (uint32_t lamp = 5010; lamp <= 5350; lamp += 10) sizes.push_back({lamp, 70, 24});  // the annunciator's 35
    for (const GivenSize& s : sizes) {
        const ph::Picture* p = ph::find_bitmap(bitmaps, s.id);
        ASSERT_NE(p, nullptr) << s.id;
        EXPECT_EQ(p->width, s.w) << "bitmap " << s.id;
        EXPECT_EQ(p->height, s.h) << "bitmap " << s.id;
    }
}

bool black(const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

// The host draws a moving image or sprite only where its mask, the bitmap at
// id + 1 placed at the element's position, is not black: the window of a
// drum strip, the disc of a card or ball about the pivot.
TEST_F(ArtworkChecks, EveryMovingImageAndSpriteHasItsMaskAtTheNextId) {
    size_t masks = 0;
    for (GaugeHeader* gauge : module.gauges) {
        ph::Instance& instance = place(gauge->name);
        frame();
        for (const ph::ElementState& s : instance.state) {
            if (s.kind != ELEMENT_MOVING_IMAGE && s.kind != ELEMENT_SPRITE) continue;
            const ElementHeader* e = s.element;
            const ph::Picture* image = ph::find_bitmap(bitmaps, e->resource_id);
            const ph::Picture* mask = ph::find_bitmap(bitmaps, e->resource_id + 1);
            ASSERT_NE(image, nullptr) << gauge->name << " " << e->resource_id;
            ASSERT_NE(mask, nullptr) << gauge->name << " has no mask " << e->resource_id + 1;
            ++masks;
            int w, h;
            if (s.kind == ELEMENT_MOVING_IMAGE) {
                // One cell of the strip: the strip is STRIP_CELLS windows long.
                const bool across = image->width > image->height;
                w = across ? image->width / ph::STRIP_CELLS : image->width;
                h = across ? image->height : image->height / ph::STRIP_CELLS;
                EXPECT_FALSE(black(mask->at(mask->width / 2, mask->height / 2))) << e->resource_id + 1;
            } else {
                // Centred on the pivot, a point of the background; drawn through a disc.
                w = 2 * (e->pivot_x - e->x), h = 2 * (e->pivot_y - e->y);
                EXPECT_FALSE(black(mask->at(w / 2, h / 2))) << e->resource_id + 1;
                EXPECT_TRUE(black(mask->at(0, 0))) << e->resource_id + 1;
                EXPECT_TRUE(black(mask->at(w - 1, h - 1))) << e->resource_id + 1;
                // The texture is at least as large as the window it is seen through.
                EXPECT_GE(image->width, w - 1) << e->resource_id;
                EXPECT_GE(image->height, h - 1) << e->resource_id;
            }
            EXPECT_EQ(mask->width, w) << "mask " << e->resource_id + 1 << " of " << gauge->name;
            EXPECT_EQ(mask->height, h) << "mask " << e->resource_id + 1 << " of " << gauge->name;
            // Nothing else in the module names the mask's id.
            for (const ph::ElementState& o : instance.state)
                EXPECT_NE(o.resource_id, e->resource_id + 1) << gauge->name;
            // Nothing in the mask but black and white.
            for (size_t i = 0; i + 2 < mask->rgb.size(); i += 3) {
                const uint8_t* px = &mask->rgb[i];
                ASSERT_TRUE(black(px) || (px[0] == 255 && px[1] == 255 && px[2] == 255)) << e->resource_id + 1;
            }
        }
    }
    EXPECT_EQ(masks, 27u);  // 21 moving images and 6 sprites
}

// Where the drawn pixels of a picture lie on average.
bool centroid(const ph::Picture& p, double* x, double* y) {
    double sx = 0, sy = 0, n = 0;
    for (int j = 0; j < p.height; ++j)
        for (int i = 0; i < p.width; ++i)
            if (!black(p.at(i, j))) sx += i, sy += j, ++n;
    if (n == 0) return false;
    *x = sx / n, *y = sy / n;
    return true;
}

// A needle with a table is drawn pointing right of its pivot; one without,
// pointing up (a knob or a lamp shows no direction by its weight, a bearing
// pointer has head and tail, a bank index stands at whichever end reads its scale).
TEST_F(ArtworkChecks, NeedlesWithATablePointRightAndTheOthersUp) {
    const auto index = read_index();
    size_t up = 0, right = 0;
    for (GaugeHeader* gauge : module.gauges) {
        ph::Instance& instance = place(gauge->name);
        frame();
        for (const ph::ElementState& s : instance.state) {
            if (s.kind != ELEMENT_NEEDLE) continue;
            const std::string& role = index.at(s.resource_id).role;
            if (role == "knob" || role == "lamp" || role == "course arrow" || role == "bearing pointer" ||
                role == "bank index")
                continue;
            const Needle& n = *reinterpret_cast<const Needle*>(s.element);
            const ph::Picture* p = ph::find_bitmap(bitmaps, s.resource_id);
            ASSERT_NE(p, nullptr);
            double x, y;
            ASSERT_TRUE(centroid(*p, &x, &y)) << s.resource_id << " is empty";
            if (n.table && n.table_count > 0) {
                EXPECT_GT(x, n.h.pivot_x) << gauge->name << " needle " << s.resource_id << " (" << role << ")";
                EXPECT_NEAR(y, n.h.pivot_y, 3) << gauge->name << " needle " << s.resource_id;
                ++right;
            } else {
                EXPECT_LT(y, n.h.pivot_y) << gauge->name << " needle " << s.resource_id << " (" << role << ")";
                EXPECT_NEAR(x, n.h.pivot_x, 2) << gauge->name << " needle " << s.resource_id;
                ++up;
            }
        }
    }
    EXPECT_EQ(up, 2u);  // the HSI's heading bug and TO/FROM arrow
    EXPECT_GE(right, 30u);
}

// The host reduces pictures to 16-bit colour: a channel below about 10 may
// fall to 0 and turn transparent. Black is only ever the transparent colour,
// and the pictures meant to hide what lies below (backgrounds, blank
// screens, flags, covers, lit lamps) hold none.
TEST_F(ArtworkChecks, NoDrawnColourDarkerThanTenAndNoBlackWhereAPictureCovers) {
    const auto index = read_index();
    const std::set<std::string> opaque_roles = {"panel plate", "dial face", "blank screen", "warning flag",
                                                "drum cover",  "lamp",      "lit legend",   "flag"};
    ASSERT_FALSE(index.empty()) << "no index.txt in " << KORVAN_BITMAP_DIR;
    for (const auto& [id, entry] : index) {
        if (entry.role.rfind("mask of", 0) == 0) continue;
        const ph::Picture* p = ph::find_bitmap(bitmaps, id);
        ASSERT_NE(p, nullptr) << id;
        size_t dark = 0, transparent = 0;
        for (size_t i = 0; i + 2 < p->rgb.size(); i += 3) {
            const uint8_t* px = &p->rgb[i];
            if (black(px)) ++transparent;
            else if (std::min({px[0], px[1], px[2]}) < 10) ++dark;
        }
        EXPECT_EQ(dark, 0u) << "bitmap " << id << " (" << entry.gauge << " " << entry.role << ")";
        if (opaque_roles.count(entry.role))
            EXPECT_EQ(transparent, 0u) << "bitmap " << id << " (" << entry.gauge << " " << entry.role << ")";
    }
}

// A knob's picture stays inside the click areas that turn it.
TEST_F(ArtworkChecks, EveryKnobStaysInsideItsClickBox) {
    const auto index = read_index();
    size_t knobs = 0;
    for (GaugeHeader* gauge : module.gauges) {
        ph::Instance& instance = place(gauge->name);
        frame();
        for (const ph::ElementState& s : instance.state) {
            if (s.kind != ELEMENT_NEEDLE || index.at(s.resource_id).role != "knob") continue;
            const ElementHeader* e = s.element;
            const ph::Picture* p = ph::find_bitmap(bitmaps, s.resource_id);
            ASSERT_NE(p, nullptr);
            // The box of the click areas the knob's centre touches.
            int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
            for (const ph::ClickAreaInfo& a : ph::click_areas(instance)) {
                if (a.whole) continue;
                if (e->x < a.x - 1 || e->x > a.x + a.w + 1 || e->y < a.y - 1 || e->y > a.y + a.h + 1) continue;
                x0 = std::min(x0, a.x), y0 = std::min(y0, a.y);
                x1 = std::max(x1, a.x + a.w), y1 = std::max(y1, a.y + a.h);
            }
            ASSERT_GE(x1, 0) << gauge->name << " knob " << s.resource_id << " has no click area";
            ++knobs;
            EXPECT_GE(e->x - e->pivot_x, x0) << gauge->name << " knob " << s.resource_id;
            EXPECT_GE(e->y - e->pivot_y, y0) << gauge->name << " knob " << s.resource_id;
            EXPECT_LE(e->x - e->pivot_x + p->width, x1) << gauge->name << " knob " << s.resource_id;
            EXPECT_LE(e->y - e->pivot_y + p->height, y1) << gauge->name << " knob " << s.resource_id;
        }
    }
    EXPECT_GE(knobs, 10u);
}

// The sample panel shows each gauge at its picture's aspect, inside its window.
TEST(SamplePanel, KeepsEveryGaugesAspectInsideItsWindow) {
    ph::Module module;
    std::string error;
    ASSERT_TRUE(ph::load_linked(module, &Linkage, &ImportTable, &error)) << error;
    std::ifstream file(std::string(KORVAN_SOURCE_DIR) + "/package/panel.cfg");
    std::stringstream text;
    text << file.rdbuf();
    ph::PanelConfig panel;
    ASSERT_TRUE(ph::parse_panel_cfg(text.str(), "panel.cfg", panel, &error)) << error;
    ph::CheckOptions options;
    options.bitmap_dir = KORVAN_BITMAP_DIR;
    size_t messages = 0;
    for (const ph::CheckMessage& m : ph::check_panel(panel, module, options)) {
        EXPECT_EQ(m.text.find("squashed"), std::string::npos) << "line " << m.line << ": " << m.text;
        EXPECT_EQ(m.text.find("reaches outside"), std::string::npos) << "line " << m.line << ": " << m.text;
        ++messages;
    }
    EXPECT_GT(messages, 0u);  // the check ran (it notes the engine-2 twins)
}

}  // namespace
