// The renderer draws what the host computed: needles at their angles,
// the icon image chosen, hidden elements left out, texts in their boxes.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "tests/render_fixture.h"

namespace {

using Render = Drawn;

// cairo's and fontconfig's caches go before the leak check at exit.
struct FontCaches : testing::Environment {
    void TearDown() override { ph::render_shutdown(); }
};
testing::Environment* const font_caches = testing::AddGlobalTestEnvironment(new FontCaches);

// The drawing order of the gauges these tests look at.
enum { ALT_COVER_THOUSANDS = 13, ALT_POINTER = 16 };
enum { VSI_SCALE = 1, VSI_SELECTED, VSI_SPEED };

// A point on the needle's blade: three quarters of the way from the pivot to its tip.
void blade_point(const ph::ElementState& s, const ph::Picture& bitmap, double* x, double* y) {
    const double length = bitmap.width - s.element->pivot_x;
    Drawn::along(s.element->x, s.element->y, s.angle, length * 0.75, x, y);
}

TEST_F(Render, NeedlesPointWhereTheHostsAngleSays) {
    struct Case {
        const char* gauge;
        uint32_t var;
        double value;
        size_t needle;
    } cases[] = {
        {"Airspeed", 61, 0, 1},      {"Airspeed", 61, 95, 1},      {"Airspeed", 61, 250, 1},
        {"Altimeter", 74, 0, ALT_POINTER}, {"Altimeter", 74, 1370, ALT_POINTER},
        {"Vertical_Speed", 65, 1950.72, VSI_SPEED}, {"Vertical_Speed", 65, -3000, VSI_SPEED},
    };
    for (const Case& c : cases) {
        ph::Instance& gauge = place(c.gauge);
        set(c.var, c.value);
        frame();
        ph::ElementState& needle = gauge.state.at(c.needle);
        ASSERT_EQ(needle.kind, ELEMENT_NEEDLE) << c.gauge;
        const ph::Picture* bitmap = ph::find_bitmap(bitmaps, needle.resource_id);
        ASSERT_NE(bitmap, nullptr);
        const ph::Picture shown = draw(gauge);
        needle.hidden = true;
        const ph::Picture without = draw(gauge);
        double x, y, ox, oy;
        blade_point(needle, *bitmap, &x, &y);
        // A quarter turn away the needle is not.
        Drawn::along(needle.element->x, needle.element->y, needle.angle + 90,
                     (bitmap->width - needle.element->pivot_x) * 0.75, &ox, &oy);
        // The blade's own colour, from its bitmap's axis.
        const double length = bitmap->width - needle.element->pivot_x;
        const uint8_t* blade = pixel(*bitmap, needle.element->pivot_x + length * 0.75, needle.element->pivot_y);
        EXPECT_LT(difference(pixel(shown, x, y), blade), 40)
            << c.gauge << " at " << c.value << ": the needle is not drawn at " << needle.angle << " degrees";
        EXPECT_LT(difference(pixel(shown, ox, oy), pixel(without, ox, oy)), 10)
            << c.gauge << " at " << c.value << ": needle drawn a quarter turn off";
        ph::remove_all(host);
    }
}

TEST_F(Render, HiddenElementsAreNotDrawn) {
    ph::Instance& vsi = place("Vertical_Speed");
    set(65, 1950.72);
    set(120, 1000);
    set(753, 28);
    frame();
    const ph::Picture lit = draw(vsi);
    double x, y;
    blade_point(vsi.state[VSI_SPEED], *ph::find_bitmap(bitmaps, 1350), &x, &y);
    // Without power the callbacks hide both needles and the lit scale.
    set(753, 0);
    frame();
    ASSERT_TRUE(vsi.state[VSI_SPEED].hidden);
    ASSERT_EQ(vsi.state[VSI_SCALE].image, -1);
    const ph::Picture dark = draw(vsi);
    const ph::Picture* face = ph::find_bitmap(bitmaps, 1330);
    ASSERT_NE(face, nullptr);
    EXPECT_GT(difference(pixel(lit, x, y), pixel(*face, x, y)), 60);
    EXPECT_EQ(difference(pixel(dark, x, y), pixel(*face, x, y)), 0) << "a hidden needle was drawn";
    // Only the dark face and the knob remain: the dial area is the face itself.
    size_t differing = 0;
    for (int py = 0; py < face->height; ++py)
        for (int px = 0; px < 200 && px < face->width; ++px) differing += difference(dark.at(px, py), face->at(px, py)) > 0;
    EXPECT_EQ(differing, 0u);
}

TEST_F(Render, IconsShowTheImageTheHostChose) {
    ph::Instance& alt = place("Altimeter");
    const ph::Picture* cover = ph::find_bitmap(bitmaps, 310);
    ASSERT_NE(cover, nullptr);
    const ElementHeader* e = alt.drawing_order.at(ALT_COVER_THOUSANDS);
    const double x = e->x + cover->width / 2.0, y = e->y + cover->height / 2.0;
    set(74, 500);
    frame();
    ASSERT_EQ(alt.state[ALT_COVER_THOUSANDS].image, 310);
    EXPECT_EQ(difference(pixel(draw(alt), x, y), pixel(*cover, cover->width / 2.0, cover->height / 2.0)), 0);
    set(74, 5000);
    frame();
    ASSERT_EQ(alt.state[ALT_COVER_THOUSANDS].image, -1);
    EXPECT_NE(difference(pixel(draw(alt), x, y), pixel(*cover, cover->width / 2.0, cover->height / 2.0)), 0);
}

// Whether an icon shown after a text string covers its box.
bool covered(ph::BitmapStore& bitmaps, ph::Instance& instance, const ph::ElementState& text, const TextString& t) {
    bool after = false;
    for (const ph::ElementState& s : instance.state) {
        after = after || &s == &text;
        if (!after || s.kind != ELEMENT_ICON || s.hidden || s.image < 0) continue;
        const ph::Picture* p = ph::find_bitmap(bitmaps, static_cast<uint32_t>(s.image));
        if (p && s.element->x <= t.h.x && s.element->y <= t.h.y && s.element->x + p->width >= t.h.x + int(t.box_width) &&
            s.element->y + p->height >= t.h.y + int(t.box_height))
            return true;
    }
    return false;
}

// Every text string that shows text has pixels of its text colour in its
// box, unless a picture drawn after it covers it.
TEST_F(Render, TextsAreDrawnInTheirBoxes) {
    for (GaugeHeader* gauge : module.gauges) {
        if (!gauge->elements || !gauge->elements[0] || gauge->elements[0]->resource_id == 0) continue;
        ph::Instance& instance = place(gauge->name);
        frame();
        // Three times the size, so that thin segments of small readouts have whole pixels.
        constexpr int scale = 3;
        const ph::Picture p = ph::render_gauge(instance, bitmaps, {.scale = scale});
        for (const ph::ElementState& s : instance.state) {
            if (s.kind != ELEMENT_TEXT_STRING || s.hidden || s.text.find_first_not_of(' ') == std::string::npos) continue;
            const TextString& t = *reinterpret_cast<const TextString*>(s.element);
            if (covered(bitmaps, instance, s, t)) continue;  // a blank screen over a radio that is off
            const int r = t.text_colour & 0xFF, g = t.text_colour >> 8 & 0xFF, b = t.text_colour >> 16 & 0xFF;
            size_t inked = 0;
            for (uint32_t y = 0; y < t.box_height * scale; ++y)
                for (uint32_t x = 0; x < t.box_width * scale; ++x) {
                    const uint8_t* q = pixel(p, t.h.x * scale + x, t.h.y * scale + y);
                    inked += std::abs(q[0] - r) + std::abs(q[1] - g) + std::abs(q[2] - b) < 40;
                }
            EXPECT_GT(inked, 3u) << gauge->name << ": \"" << s.text << "\" not drawn in its box";
        }
    }
}

// While the host's selection names a string's range, those characters are
// drawn in the highlight colour, and only then.
TEST_F(Render, SelectedCharactersAreHighlighted) {
    size_t strings = 0;
    for (GaugeHeader* gauge : module.gauges) {
        if (!gauge->elements || !gauge->elements[0] || gauge->elements[0]->resource_id == 0) continue;
        ph::Instance& instance = place(gauge->name);
        for (size_t n = 0; n < instance.drawing_order.size(); ++n) {
            const TextString* t = reinterpret_cast<const TextString*>(instance.drawing_order[n]);
            if (t->h.kind != ELEMENT_TEXT_STRING || !t->highlights) continue;
            const int r = t->highlight_colour & 0xFF, g = t->highlight_colour >> 8 & 0xFF, b = t->highlight_colour >> 16 & 0xFF;
            auto highlighted = [&](uint32_t selection) {
                host.selection = selection;
                frame();
                const ph::Picture p = ph::render_gauge(instance, bitmaps, {.scale = 3});
                size_t count = 0;
                for (uint32_t y = 0; y < t->box_height * 3; ++y)
                    for (uint32_t x = 0; x < t->box_width * 3; ++x) {
                        const uint8_t* q = pixel(p, t->h.x * 3 + x, t->h.y * 3 + y);
                        count += std::abs(q[0] - r) + std::abs(q[1] - g) + std::abs(q[2] - b) < 40;
                    }
                return count;
            };
            if (instance.state.empty() || instance.state[n].text.empty()) frame();
            if (instance.state[n].text.empty()) continue;  // unpowered
            ++strings;
            EXPECT_GT(highlighted(t->highlights[0].selection), 3u) << gauge->name;
            EXPECT_EQ(highlighted(0), 0u) << gauge->name;
        }
        ph::remove_all(host);
    }
    host.selection = 0;
    EXPECT_GT(strings, 0u) << "no powered string with highlight ranges";
}

TEST_F(Render, TheSameStateDrawsTheSamePicture) {
    ph::Instance& alt = place("Altimeter");
    set(74, 1234.5);
    frame();
    const ph::Picture a = draw(alt), b = draw(alt);
    EXPECT_TRUE(a.rgb == b.rgb);
    // Through a BMP file and back, unchanged.
    const std::string file = testing::TempDir() + "render_round_trip_" + std::to_string(getpid()) + ".bmp";
    std::string error;
    ASSERT_TRUE(ph::write_bmp(file, a, &error)) << error;
    ph::Picture read;
    ASSERT_TRUE(ph::read_bmp(file, &read, &error)) << error;
    EXPECT_EQ(read.width, a.width);
    EXPECT_TRUE(read.rgb == a.rgb);
    std::remove(file.c_str());
}

TEST_F(Render, AWindowScalesEachGaugeToItsPlacement) {
    ph::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(ph::parse_panel_cfg("[Window00]\nsize_mm=300,200\nbackground_color=0,0,255\n"
                                    "gauge00=Korvan_Instr!Altimeter, 10, 20, 100\n"
                                    "gauge01=Korvan_Instr!Airspeed, 150, 20, 140, 70\n",
                                    "test", panel, &error))
        << error;
    ASSERT_TRUE(ph::place_panel(host, panel, "Korvan_Instr", &error, nullptr)) << error;
    frame();
    const ph::Picture p = ph::render_window(host, host.windows[0], bitmaps, {.scale = 2});
    EXPECT_EQ(p.width, 600);
    EXPECT_EQ(p.height, 400);
    auto blue = [&](double x, double y) {
        const uint8_t* q = pixel(p, x * 2, y * 2);
        return q[0] == 0 && q[1] == 0 && q[2] == 255;
    };
    // The altimeter 100 wide, its height at its bitmap's aspect.
    int bw, bh;
    ph::gauge_size(*host.instances[0], bitmaps, &bw, &bh);
    const double height = 100.0 * bh / bw;
    EXPECT_TRUE(blue(5, 5));
    EXPECT_FALSE(blue(12, 22));
    EXPECT_FALSE(blue(108, 20 + height - 2));
    EXPECT_TRUE(blue(108, 20 + height + 2));
    EXPECT_TRUE(blue(112, 60));
    // The airspeed indicator stretched to 140 x 70.
    EXPECT_FALSE(blue(288, 88));
    EXPECT_TRUE(blue(292, 60));
    EXPECT_TRUE(blue(220, 92));
}

TEST(RenderCommand, WritesPicturesOfThePanel) {
    // Named for this process: other builds may run this test in the same directory.
    const std::string dir = testing::TempDir() + "render_cmd_" + std::to_string(getpid()) + "/";
    ASSERT_EQ(std::system(("mkdir -p " + dir).c_str()), 0);
    const std::string png = dir + "render_cmd.png";
    const std::string command = std::string(PANELHOST_EXE) + " render --gauge Altimeter --at 10 --out " + png;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(png, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::remove(png.c_str());
    const std::string bmp = dir + "render_cmd.bmp";
    const std::string times = std::string(PANELHOST_EXE) + " render --window Window00 --at 0,3 --out " + bmp;
    ASSERT_EQ(std::system(times.c_str()), 0) << times;
    for (const char* t : {"-0", "-3"}) {
        ph::Picture p;
        std::string error;
        const std::string file = dir + "render_cmd" + t + ".bmp";
        EXPECT_TRUE(ph::read_bmp(file, &p, &error)) << error;
        EXPECT_EQ(p.width, 1024);
        std::remove(file.c_str());
    }
    // A contact sheet holds every time in one picture: three whole panels, two to a row.
    const std::string one = std::string(PANELHOST_EXE) + " render --crop --scale 0.25 --at 0 --out " + bmp;
    ASSERT_EQ(std::system(one.c_str()), 0) << one;
    ph::Picture single, p;
    std::string error;
    EXPECT_TRUE(ph::read_bmp(bmp, &single, &error)) << error;
    const std::string sheet = std::string(PANELHOST_EXE) + " render --sheet --crop --scale 0.25 --at 0,1,2 --out " + bmp;
    ASSERT_EQ(std::system(sheet.c_str()), 0) << sheet;
    EXPECT_TRUE(ph::read_bmp(bmp, &p, &error)) << error;
    EXPECT_GE(p.width, 2 * single.width);
    EXPECT_GE(p.height, 2 * single.height);
    std::remove(bmp.c_str());
    EXPECT_NE(std::system((std::string(PANELHOST_EXE) + " render --window Nowhere --out " + png + " 2>/dev/null").c_str()), 0);
    std::system(("rm -rf " + dir).c_str());
}

}  // namespace
