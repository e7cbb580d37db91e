// Every element kind through the artwork generator and the renderer, on a
// gauge of this test's own: the module's gauges use only some of the kinds
// so far. The host loads it as a module of one gauge.
#include <cstring>

#include "tests/render_fixture.h"
#include "tools/artwork/artwork.h"

namespace {

// The elements below store this header's address, so it is defined before them and stays empty
// until SetUp fills it in. Assigning its contents later leaves those pointers valid.
GaugeHeader gauge_Every_Kind;

// The tests drive the callbacks through these globals. A new value shows after the next frame(),
// and SetUp resets them so that one test's settings don't reach the next.
double slider_x = 0;
double sprite_turn = 0;
bool slider_hidden = false;

// Hiding goes through the element's own flag. Both branches write it, so a flag left set by an
// earlier frame is cleared once slider_hidden is false. The returned position is unscaled: x_scale
// turns 10 into 20 pixels.
double KI_CALL slider_position(ElementHeader* e) {
    if (slider_hidden) e->image_flags |= IMAGE_HIDDEN;
    else e->image_flags &= ~IMAGE_HIDDEN;
    return slider_x;
}
double KI_CALL card_rotation(ElementHeader*) { return sprite_turn; }
const char* readout_text = "123.45";
// The text is delivered by writing it into the element; the returned 0 carries nothing. The tests'
// texts have at most six characters, the element's char_count.
double KI_CALL readout(ElementHeader* e) {
    std::strcpy(reinterpret_cast<TextString*>(e)->text, readout_text);
    return 0;
}

// The elements form a single chain, defined from its last link to its first because each children
// array needs the address of an element already defined. text_colour has red in its low byte, so
// 0x0000FF is the red the tests search for.
TextString kinds_readout = {
    .h = {.kind = ELEMENT_TEXT_STRING, .resource_id = NO_RESOURCE, .x = 20, .y = 250, .gauge = &gauge_Every_Kind,
          .image_flags = IMAGE_LAMP},
    .box_width = 120, .box_height = 30,
    .text_colour = 0x0000FF, .background_colour = 0, .highlight_colour = 0x00FFFF,
    .font = "Quartz", .font_weight = 400, .charset = 1, .draw_flags = 0x25, .char_count = 6,
    .callback = readout,
};
ElementHeader* kinds_lamp_children[] = {&kinds_readout.h, nullptr};
Icon kinds_lamp = {.h = {.kind = ELEMENT_ICON, .resource_id = 9070, .x = 200, .y = 250, .gauge = &gauge_Every_Kind,
                         .children = kinds_lamp_children, .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS},
                   .scale = 1.0, .image_count = 1};
ElementHeader* kinds_card_children[] = {&kinds_lamp.h, nullptr};
// The pivot lies 60 pixels right of and below the position, which gives a window of 2 * 60 = 120
// pixels centred on the pivot, the width expected of bitmap 9040.
Sprite kinds_card = {
    .h = {.kind = ELEMENT_SPRITE, .resource_id = 9040, .x = 160, .y = 20, .pivot_x = 220, .pivot_y = 80,
          .gauge = &gauge_Every_Kind, .children = kinds_card_children, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    .x_scale = 1, .y_scale = 1, .rotation_scale = 1, .texture_scale_x = 1, .texture_scale_y = 1,
    .rotation_callback = card_rotation,
};
ElementHeader* kinds_ball_children[] = {&kinds_card.h, nullptr};
// Unlike the card, the ball has no callback: variable 78 shifts it vertically at scale 2, and
// variable 80 turns it with the sign reversed.
Sprite kinds_ball = {
    .h = {.kind = ELEMENT_SPRITE, .resource_id = 9050, .x = 0, .y = 150, .pivot_x = 40, .pivot_y = 190,
          .gauge = &gauge_Every_Kind, .children = kinds_ball_children, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    .y_source = {.id = 78}, .y_scale = 2, .rotation_source = {.id = 80}, .rotation_scale = -1,
    .texture_scale_x = 1, .texture_scale_y = 1,
};
ElementHeader* kinds_strip_children[] = {&kinds_ball.h, nullptr};
// The horizontal range runs backwards, from 360 to 0, so a value of 90 gives (90 - 360) / (0 -
// 360) = 0.75. Vertically both ends are equal, which leaves no range to travel.
MovingImage kinds_strip = {
    .h = {.kind = ELEMENT_MOVING_IMAGE, .resource_id = 9030, .x = 120, .y = 150, .gauge = &gauge_Every_Kind,
          .children = kinds_strip_children, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    .x_source = {.id = 83}, .x_min = 360, .x_max = 0, .y_min = 360, .y_max = 360,
};
ElementHeader* kinds_switch_children[] = {&kinds_strip.h, nullptr};
// Three images take three consecutive bitmaps, 9020 to 9022, one for each position.
Icon kinds_switch = {.h = {.kind = ELEMENT_ICON, .resource_id = 9020, .x = 250, .y = 150, .gauge = &gauge_Every_Kind,
                           .children = kinds_switch_children, .image_flags = IMAGE_PLAIN},
                     .source = {.id = 364}, .scale = 1.0, .image_count = 3};
ElementHeader* kinds_slider_children[] = {&kinds_switch.h, nullptr};
Slider kinds_slider = {
    .h = {.kind = ELEMENT_SLIDER, .resource_id = 9010, .x = 20, .y = 20, .gauge = &gauge_Every_Kind,
          .children = kinds_slider_children, .image_flags = IMAGE_PLAIN},
    .x_scale = 2, .x_callback = slider_position,
};
ElementHeader* kinds_hand_children[] = {&kinds_slider.h, nullptr};
Needle kinds_hand = {.h = {.kind = ELEMENT_NEEDLE, .resource_id = 9060, .x = 120, .y = 110, .pivot_x = 5, .pivot_y = 5,
                           .gauge = &gauge_Every_Kind, .children = kinds_hand_children, .image_flags = IMAGE_DIAL_NEEDLE},
                     .source = {.id = 604}};
ElementHeader* kinds_face_children[] = {&kinds_hand.h, nullptr};
StaticImage kinds_face = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 9000, .gauge = &gauge_Every_Kind,
                                .children = kinds_face_children, .image_flags = IMAGE_PLAIN}};
// The list holds the face alone; the other elements are reached through the children arrays. Both
// kinds of array end with a null pointer.
ElementHeader* kinds_elements[] = {&kinds_face.h, nullptr};
// These areas also set bitmap sizes: the group's 300 pixels lead to the face's width of 302, and
// the key area, at the switch's own position, gives the switch its height of 60.
MouseArea kinds_mouse[] = {
    mouse_group(0, 0, 300, 300),
    mouse_key(250, 150, 30, 60, CURSOR_HAND, MOUSE_LEFT, 0x10000),
    mouse_group_end(),
    mouse_list_end(),
};

// Indices into instance->state, in the order of the children chain from the face down. An element
// inserted into the chain needs its entry at the same place here.
enum { FACE, HAND, SLIDER, SWITCH, STRIP, BALL, CARD, LAMP, READOUT };

class Kinds : public Drawn {
protected:
    std::map<uint32_t, art::Artwork> artwork;
    // A member, not a local of SetUp, because host.module points to it for the whole test.
    ph::Module own;
    ph::Instance* instance = nullptr;

    // The order matters: the header is filled before the generator reads it, the directory exists
    // before the bitmaps are written, and the host gets the one-gauge module before place() looks
    // for the gauge by name.
    void SetUp() override {
        Drawn::SetUp();
        gauge_Every_Kind = {.version = GAUGE_HEADER_VERSION, .name = "Every_Kind", .elements = kinds_elements,
                            .width_mm = 100, .mouse = kinds_mouse};
        slider_x = 0, sprite_turn = 0, slider_hidden = false, readout_text = "123.45";
        artwork = art::draw_module({&gauge_Every_Kind});
        // The renderer reads this gauge's bitmaps from the test's own directory.
        bitmaps.dir = testing::TempDir() + "every_kind_" +
                      testing::UnitTest::GetInstance()->current_test_info()->name();
        mkdir_all(bitmaps.dir);
        std::string error;
        // A fatal failure here leaves SetUp at once and the test body is not run, so no test works
        // with a null instance.
        ASSERT_TRUE(art::write_artwork(bitmaps.dir, artwork, &error)) << error;
        // The compass strip is seen through a mask one cell wide, where the generator draws none.
        const ph::Picture& strip = artwork[9030].picture;
        // The mask is white all over, so the whole window shows the strip. A mask from the
        // generator takes precedence.
        if (!artwork.count(ph::mask_resource(9030))) {
            ph::Picture window;
            window.resize(strip.width / ph::STRIP_CELLS, strip.height);
            std::fill(window.rgb.begin(), window.rgb.end(), 255);
            ph::add_bitmap(bitmaps, ph::mask_resource(9030), window);
        }
        own = module;
        own.gauges = {&gauge_Every_Kind};
        host.module = &own;
        instance = &place("Every_Kind");
    }
    // The host is pointed back at the shared module first, since own is destroyed before the base
    // class is.
    void TearDown() override {
        host.module = &module;
        Drawn::TearDown();
    }
    static void mkdir_all(const std::string& dir) { std::system(("mkdir -p " + dir).c_str()); }
};

TEST_F(Kinds, EveryBitmapIsDrawnAtADerivedSize) {
    // The presence check comes before the indexing because operator[] on a map would insert an
    // empty artwork for a missing id.
    for (uint32_t id : {9000u, 9010u, 9020u, 9021u, 9022u, 9030u, 9040u, 9050u, 9060u, 9070u}) {
        ASSERT_TRUE(artwork.count(id)) << "bitmap " << id;
        EXPECT_GT(artwork[id].picture.width, 0);
    }
    EXPECT_EQ(artwork[9000].picture.width, 302);  // the mouse group's 300 and a margin
    EXPECT_EQ(artwork[9040].picture.width, 120);  // a card as large as its window, centred on the pivot
    EXPECT_EQ(artwork[9020].picture.height, 60);  // the switch fills its click area
    EXPECT_EQ(artwork.count(0), 0u);
    // The switch's three positions differ; the strip is a compass card of eleven windows.
    EXPECT_FALSE(artwork[9020].picture.rgb == artwork[9021].picture.rgb);
    EXPECT_FALSE(artwork[9021].picture.rgb == artwork[9022].picture.rgb);
    EXPECT_EQ(artwork[9030].picture.width % ph::STRIP_CELLS, 0);
}

TEST_F(Kinds, SlidersMoveByTheirOffsetAndHide) {
    frame();
    const ph::Picture at0 = draw(*instance);
    slider_x = 10;  // 20 pixels at scale 2
    frame();
    EXPECT_DOUBLE_EQ(instance->state[SLIDER].x_offset, 20);
    const ph::Picture at10 = draw(*instance);
    const ph::Picture& bitmap = artwork[9010].picture;
    int moved = 0, compared = 0;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            // Dark pixels are skipped, as the comparison is meant for the slider's own marks and
            // not for the face around them.
            if (brightness(bitmap.at(x, y)) < 100) continue;
            ++compared;
            moved += difference(pixel(at0, 20 + x, 20 + y), pixel(at10, 40 + x, 20 + y)) < 30;
        }
    // Without a minimum count, one or two matching pixels could pass the nine-tenths check below.
    EXPECT_GT(compared, 10);
    EXPECT_GT(moved, compared * 9 / 10);
    slider_hidden = true;
    frame();
    ASSERT_TRUE(instance->state[SLIDER].hidden);
    const ph::Picture hidden = draw(*instance);
    // With slider_x still 10, the slider would stand at x = 20 + 20 = 40. That area must equal the
    // face's bitmap exactly, so a single differing pixel fails the test.
    const ph::Picture* face = ph::find_bitmap(bitmaps, 9000);
    int left = 0;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) left += difference(pixel(hidden, 40 + x, 20 + y), pixel(*face, 40 + x, 20 + y)) > 0;
    EXPECT_EQ(left, 0) << "a hidden slider was drawn";
}

TEST_F(Kinds, TextsAndCompassStripsShowTheirValues) {
    set(83, 90);
    frame();
    const ph::Picture p = draw(*instance);
    // The readout in red in its box.
    size_t red = 0;
    // The loops cover the readout's box: 120 by 30 pixels from (20, 250).
    for (int y = 250; y < 280; ++y)
        for (int x = 20; x < 140; ++x) red += p.at(x, y)[0] > 180 && p.at(x, y)[1] < 60 && p.at(x, y)[2] < 60;
    EXPECT_GT(red, 20u);
    // The strip's window is one cell wide, and it shows the part of the card at 90 degrees.
    const ph::Picture& strip = artwork[9030].picture;
    const int cw = strip.width / ph::STRIP_CELLS;
    const double fraction = instance->state[STRIP].x_fraction;
    EXPECT_DOUBLE_EQ(fraction, 0.75);
    int same = 0;
    // The range spans ten cell widths, and the eleventh cell fills the window at fraction 1. At
    // 0.75 the window starts 7.5 cells in: with cells 40 pixels wide, at column 300.
    for (int y = 0; y < strip.height; ++y)
        for (int x = 0; x < cw; ++x)
            same += difference(p.at(120 + x, 150 + y), strip.at(static_cast<int>(std::lround(fraction * 10 * cw)) + x, y)) < 30;
    EXPECT_GT(same, cw * strip.height * 9 / 10);
}

}  // namespace

namespace {

// The rows and columns a text's red ink covers in its box.
struct Ink {
    // The limits start inverted, so the first red pixel sets all four. If none is found, bottom
    // stays below top, which the test checks before measuring.
    int top = 1 << 20, bottom = -1, left = 1 << 20, right = -1;
};
Ink red_ink(const ph::Picture& p, const TextString& t) {
    Ink ink;
    for (int y = t.h.y; y < t.h.y + int(t.box_height); ++y)
        for (int x = t.h.x; x < t.h.x + int(t.box_width); ++x) {
            const uint8_t* q = p.at(x, y);
            // Faint edge pixels of the glyphs don't count as ink. The limits kept are inclusive
            // and in picture coordinates, not relative to the box.
            if (q[0] < 128 || q[1] > 80 || q[2] > 80) continue;
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        }
    return ink;
}

// The font comes from the box and the character count: one digit stands as
// tall and as wide as each of six, centred.
TEST_F(Kinds, DigitsKeepTheirSizeWhateverTheTextsLength) {
    // Both texts go through the same element, so box and char_count stay equal and the length
    // alone differs.
    readout_text = "888888";
    frame();
    const Ink six = red_ink(draw(*instance), kinds_readout);
    readout_text = "8";
    frame();
    const Ink one = red_ink(draw(*instance), kinds_readout);
    ASSERT_GE(six.bottom, six.top);
    ASSERT_GE(one.bottom, one.top);
    EXPECT_NEAR(one.bottom - one.top, six.bottom - six.top, 1);
    EXPECT_NEAR(one.top, six.top, 1);
    // Six digits fill most of the box; one takes about a sixth of their span, in the middle.
    const double span = six.right - six.left + 1, width = one.right - one.left + 1;
    EXPECT_GT(span, kinds_readout.box_width * 0.7);
    // The tolerance is half a digit's share: for a span of 96 pixels, one digit may be 16 wide,
    // give or take 8.
    EXPECT_NEAR(width, span / 6, span / 12);
    // The box's middle is 20 + 120 / 2 = 80.
    EXPECT_NEAR((one.left + one.right) / 2.0, kinds_readout.h.x + kinds_readout.box_width / 2.0, 2);
}

}  // namespace
