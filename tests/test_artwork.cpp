// The generated artwork: every bitmap the gauges name, faces that match
// their needles, drawn the same every time.
#include <set>

#include "tests/render_fixture.h"
#include "tools/artwork/artwork.h"

namespace {

using Artwork = Drawn;

// Every bitmap an element names: its resource id, and an icon's further images.
std::set<uint32_t> named_bitmaps(ElementHeader* e) {
    std::set<uint32_t> ids;
    if (!e) return ids;
    if (e->kind != ELEMENT_TEXT_STRING && e->resource_id != NO_RESOURCE && e->resource_id != 0) {
        uint32_t count = e->kind == ELEMENT_ICON ? reinterpret_cast<Icon*>(e)->image_count : 1;
        for (uint32_t k = 0; k < count; ++k) ids.insert(e->resource_id + k);
    }
    for (ElementHeader** c = e->children; c && *c; ++c) ids.merge(named_bitmaps(*c));
    return ids;
}

TEST_F(Artwork, EveryBitmapOfEveryElementIsGenerated) {
    // Placeholder gauges (bitmap 0) have no artwork until they are written.
    size_t checked = 0;
    for (GaugeHeader* gauge : module.gauges) {
        for (uint32_t id : named_bitmaps(gauge->elements ? gauge->elements[0] : nullptr)) {
            ph::Picture picture;
            std::string error;
            EXPECT_TRUE(ph::read_bmp(ph::bitmap_path(KORVAN_BITMAP_DIR, id), &picture, &error))
                << gauge->name << " bitmap " << id << ": " << error;
            EXPECT_GT(picture.width * picture.height, 0) << gauge->name << " bitmap " << id;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0u);
}

TEST_F(Artwork, GeneratedTheSameEveryTime) {
    const auto first = art::draw_module(module.gauges);
    const auto second = art::draw_module(module.gauges);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [id, a] : first) {
        const art::Artwork& b = second.at(id);
        EXPECT_EQ(a.picture.width, b.picture.width) << id;
        EXPECT_EQ(a.picture.height, b.picture.height) << id;
        EXPECT_TRUE(a.picture.rgb == b.picture.rgb) << "bitmap " << id << " differs between two runs";
        // And the build's files are these pictures.
        const ph::Picture* built = ph::find_bitmap(bitmaps, id);
        ASSERT_NE(built, nullptr) << id;
        EXPECT_TRUE(built->rgb == a.picture.rgb) << "bitmap " << id << " on disk is stale";
    }
}

// A background is drawn opaque: black would show the panel through it under flag 0x1.
TEST_F(Artwork, BackgroundsHoldNoTransparentBlack) {
    for (GaugeHeader* gauge : module.gauges) {
        ElementHeader* top = gauge->elements ? gauge->elements[0] : nullptr;
        if (!top || top->resource_id == 0 || top->resource_id == NO_RESOURCE) continue;
        const ph::Picture* p = ph::find_bitmap(bitmaps, top->resource_id);
        ASSERT_NE(p, nullptr) << gauge->name;
        size_t black = 0;
        for (size_t i = 0; i + 2 < p->rgb.size(); i += 3) black += p->rgb[i] == 0 && p->rgb[i + 1] == 0 && p->rgb[i + 2] == 0;
        EXPECT_EQ(black, 0u) << gauge->name << " background " << top->resource_id;
    }
}

// A needle's picture is a knob when its table's points lie on its own rim.
bool knob(const Needle& n) {
    for (uint32_t i = 0; i < n.table_count; ++i)
        if (std::hypot(n.table[i].x - n.h.x, n.table[i].y - n.h.y) > n.h.pivot_x + 3) return false;
    return n.h.pivot_x == n.h.pivot_y;
}

// How strongly a pixel is a mark on a dark face: a white mark or a coloured radial.
double ink(const uint8_t* p) { return std::max({p[0], p[1], p[2]}); }

// A needle that turns by its value in degrees, half a turn between its two
// points (a bearing pointer over a card, a bank index over a printed bank
// scale), reads the card or scale of another element.
bool degree_pointer(const Needle& n) {
    return n.table_count == 2 && std::fabs(std::fabs(n.table[1].value - n.table[0].value) - 180) < 1e-9 &&
           std::hypot(n.table[0].x + n.table[1].x - 2 * n.h.x, n.table[0].y + n.table[1].y - 2 * n.h.y) < 2;
}

// With only the background and the full-size images over it shown, each
// dial needle's calibration points carry a scale mark: at the point itself,
// or for a revolving two-point table on the ray through it near the rim.
TEST_F(Artwork, ScaleMarksStandAtTheNeedlesCalibrationPoints) {
    size_t needles = 0;
    for (GaugeHeader* gauge : module.gauges) {
        if (!gauge->elements || !gauge->elements[0] || gauge->elements[0]->resource_id == 0) continue;
        ph::Instance& instance = place(gauge->name);
        frame();
        for (ph::ElementState& s : instance.state) {
            const bool face = s.depth == 0 || (s.element->x == 0 && s.element->y == 0 &&
                                               (s.kind == ELEMENT_STATIC_IMAGE || s.kind == ELEMENT_ICON));
            s.hidden = !face;
            if (face && s.kind == ELEMENT_ICON) s.image = s.resource_id;
        }
        const ph::Picture faces = draw(instance);
        for (const ph::ElementState& s : instance.state) {
            if (s.kind != ELEMENT_NEEDLE) continue;
            const Needle& n = *reinterpret_cast<const Needle*>(s.element);
            if (!n.table || n.table_count < 2 || knob(n) || degree_pointer(n)) continue;
            ++needles;
            for (uint32_t i = 0; i < n.table_count; ++i) {
                const CalibrationPoint& p = n.table[i];
                double best = 0;
                if (n.table_count > 2) {
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy) best = std::max(best, ink(pixel(faces, p.x + dx, p.y + dy)));
                } else {
                    const double angle = std::atan2(p.x - n.h.x, -(p.y - n.h.y)) * 180 / std::numbers::pi;
                    const double rim = std::min({double(n.h.x), double(n.h.y), double(faces.width - n.h.x),
                                                 double(faces.height - n.h.y)});
                    for (double d = rim * 0.7; d < rim; d += 0.5) {
                        double x, y;
                        along(n.h.x, n.h.y, angle, d, &x, &y);
                        best = std::max(best, ink(pixel(faces, x, y)));
                    }
                }
                EXPECT_GT(best, 180) << gauge->name << " needle " << s.resource_id << ": no mark at point " << i
                                     << " (" << p.x << ", " << p.y << ") for " << p.value;
            }
        }
    }
    EXPECT_GT(needles, 0u);
}

}  // namespace
