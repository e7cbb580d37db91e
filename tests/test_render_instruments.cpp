// The instruments read right: the module's gauges drawn by the renderer with
// small bitmaps of this test's own (a card with marks at north and east, a
// needle with a mark at its tip, a ball with a horizon, drum strips whose
// cells have one colour per digit, masks with a known window), and the marks
// found where the variables say they must stand.
#include <cmath>

#include "tests/render_fixture.h"

namespace {

constexpr uint32_t BACK = 0x203040, CARD = 0x707070, RED = 0xFF0000, GREEN = 0x00FF00, YELLOW = 0xFFFF00,
                   CYAN = 0x00FFFF, MAGENTA = 0xFF00FF, WHITE = 0xFFFFFF, BLACK = 0x000000, SKY = 0x2060FF,
                   GROUND = 0x805020;

ph::Picture filled(int w, int h, uint32_t rgb) {
    ph::Picture p;
    p.resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = p.at(x, y);
            q[0] = rgb >> 16 & 0xFF, q[1] = rgb >> 8 & 0xFF, q[2] = rgb & 0xFF;
        }
    return p;
}

void fill_rect(ph::Picture& p, int x0, int y0, int w, int h, uint32_t rgb) {
    for (int y = std::max(0, y0); y < std::min(p.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x0 + w); ++x) {
            uint8_t* q = p.at(x, y);
            q[0] = rgb >> 16 & 0xFF, q[1] = rgb >> 8 & 0xFF, q[2] = rgb & 0xFF;
        }
}

void fill_disc(ph::Picture& p, double cx, double cy, double r, uint32_t rgb) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) fill_rect(p, x, y, 1, 1, rgb);
}

bool near(const uint8_t* q, uint32_t rgb, int tolerance = 40) {
    return std::abs(q[0] - int(rgb >> 16 & 0xFF)) + std::abs(q[1] - int(rgb >> 8 & 0xFF)) +
               std::abs(q[2] - int(rgb & 0xFF)) <=
           tolerance;
}

// Where a colour stands in a picture: the centre of its pixels, and how many.
struct Found {
    double x = 0, y = 0;
    size_t count = 0;
};
Found find(const ph::Picture& p, uint32_t rgb, int x0 = 0, int y0 = 0, int x1 = 1 << 20, int y1 = 1 << 20) {
    Found f;
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x)
            if (near(p.at(x, y), rgb)) f.x += x, f.y += y, ++f.count;
    if (f.count) f.x /= f.count, f.y /= f.count;
    return f;
}

class Instruments : public Drawn {
protected:
    // The bitmaps of this test only: nothing is read from files.
    ph::BitmapStore own{testing::TempDir() + "no_bitmaps_here", {}};

    void bitmap(uint32_t id, ph::Picture p) { ph::add_bitmap(own, id, std::move(p)); }
    ph::Picture drawn(ph::Instance& gauge, bool night = false) {
        ph::RenderOptions options;
        options.night = night;
        return ph::render_gauge(gauge, own, options);
    }
    // The first element of the gauge with that kind and resource id, in drawing order.
    static size_t index_of(const ph::Instance& gauge, uint32_t kind, uint32_t resource) {
        for (size_t i = 0; i < gauge.drawing_order.size(); ++i)
            if (gauge.drawing_order[i]->kind == kind && gauge.drawing_order[i]->resource_id == resource) return i;
        ADD_FAILURE() << gauge.name << " has no element " << resource;
        return 0;
    }
    // The gauge's background, plain, larger than any of the module's.
    ph::Instance& gauge_on_plain_background(const char* name) {
        ph::Instance& gauge = place(name);
        bitmap(gauge.drawing_order[0]->resource_id, filled(400, 400, BACK));
        return gauge;
    }
    // A white mask, round the sprite's pivot as far as its position lies from it.
    void sprite_mask(const ElementHeader* sprite) {
        bitmap(ph::mask_resource(sprite->resource_id),
               filled(2 * (sprite->pivot_x - sprite->x), 2 * (sprite->pivot_y - sprite->y), WHITE));
    }
    // A drum's strip of eleven cells, the k-th holding the digit the drum
    // stands on at k tenths of its range, and its mask: a window inside one
    // cell, black round it.
    void drum_bitmaps(const MovingImage& drum);
    static void expect_at(const Found& f, double x, double y, const std::string& what, double tolerance = 2.5) {
        ASSERT_GT(f.count, 0u) << what << ": not drawn";
        EXPECT_NEAR(f.x, x, tolerance) << what;
        EXPECT_NEAR(f.y, y, tolerance) << what;
    }
};

// A compass card: grey, north marked red and east green, 100 pixels from its centre.
ph::Picture compass_card() {
    ph::Picture card = filled(261, 261, CARD);
    fill_disc(card, 130, 30, 5, RED);
    fill_disc(card, 230, 130, 5, GREEN);
    return card;
}

// ===========================================================================
// Heading instruments

// The card turns so that the heading stands under the lubber line at the
// top: north 'heading' degrees anticlockwise from the top, east 90 further on.
TEST_F(Instruments, CompassCardsPutTheHeadingUnderTheLubberLine) {
    for (auto [name, card_id] : {std::pair{"Directionnal_Gyro", 3330u}, {"Bendix_HSI", 3010u}, {"King_RMI", 3160u}}) {
        ph::Instance& gauge = gauge_on_plain_background(name);
        const ElementHeader* card = gauge.drawing_order[index_of(gauge, ELEMENT_SPRITE, card_id)];
        bitmap(card_id, compass_card());
        sprite_mask(card);
        for (double heading = 0; heading < 360; heading += 15) {
            set(84, heading);
            frame();
            const ph::Picture p = drawn(gauge);
            double x, y;
            const std::string at = std::string(name) + " at heading " + std::to_string(heading);
            along(card->pivot_x, card->pivot_y, -heading, 100, &x, &y);
            expect_at(find(p, RED), x, y, at + ", north");
            along(card->pivot_x, card->pivot_y, 90 - heading, 100, &x, &y);
            expect_at(find(p, GREEN), x, y, at + ", east");
        }
        ph::remove_all(host);
    }
}

// The HSI's heading bug and course pointer are needles without a table: drawn
// pointing up, turned clockwise by their value (the bug or course less the
// heading); the deviation bar lies along the course pointer and moves across
// it, to its right while the course lies to the right.
TEST_F(Instruments, HsiBugCoursePointerAndDeviationBarReadRight) {
    ph::Instance& hsi = gauge_on_plain_background("Bendix_HSI");
    const ElementHeader* bug = hsi.drawing_order[index_of(hsi, ELEMENT_NEEDLE, 3030)];
    const ElementHeader* bar = hsi.drawing_order[index_of(hsi, ELEMENT_SPRITE, 3050)];
    const double cx = 157, cy = 153;  // the card's centre, where the needles stand
    ASSERT_EQ(bug->x, cx);
    ASSERT_EQ(bug->y, cy);
    ph::Picture bug_picture = filled(21, 110, BLACK);  // a stem, its tip marked 95 pixels above the pivot
    fill_rect(bug_picture, 8, 8, 5, 95, CARD);
    fill_disc(bug_picture, bug->pivot_x, bug->pivot_y - 95, 4, YELLOW);
    bitmap(3030, bug_picture);
    ph::Picture course = filled(206, 206, BLACK);  // the head 83 pixels above the pivot
    fill_disc(course, 103, 20, 5, CYAN);
    bitmap(3040, course);
    ph::Picture bar_texture = filled(31, 161, BLACK);  // an upright bar through the texture's centre
    fill_rect(bar_texture, 13, 20, 5, 121, MAGENTA);
    bitmap(3050, bar_texture);
    sprite_mask(bar);
    struct Case {
        double heading, bug, course, deviation;
    } cases[] = {
        {0, 0, 0, 0},     {90, 90, 90, 1},   {315, 315, 315, -1}, {270, 0, 180, 0.5},
        {30, 300, 120, 1}, {300, 45, 210, -0.5}, {180, 200, 160, 1},
    };
    for (const Case& c : cases) {
        set(84, c.heading), set(855, c.bug), set(854, c.course), set(849, c.deviation * ph::COURSE_TO_THE_RIGHT);
        frame();
        const ph::Picture p = drawn(hsi);
        const std::string at = "heading " + std::to_string(c.heading) + ", bug " + std::to_string(c.bug) +
                               ", course " + std::to_string(c.course);
        double x, y;
        along(cx, cy, c.bug - c.heading, 95, &x, &y);
        expect_at(find(p, YELLOW), x, y, at + ": heading bug");
        if (c.bug == c.heading) {
            EXPECT_LT(std::abs(find(p, YELLOW).x - cx), 1.0) << at << ": the bug is not at the top";
        }
        along(cx, cy, c.course - c.heading, 83, &x, &y);
        expect_at(find(p, CYAN), x, y, at + ": course pointer");
        // The bar's middle: on the course pointer's line, 49 pixels per unit to its right.
        along(cx, cy, c.course - c.heading + 90, 49 * c.deviation, &x, &y);
        expect_at(find(p, MAGENTA), x, y, at + ": deviation bar");
    }
}

// ===========================================================================
// Attitude instruments

// A ball: sky above a white horizon through its centre, ground below.
ph::Picture attitude_ball() {
    ph::Picture ball = filled(300, 600, SKY);
    fill_rect(ball, 0, 300, 300, 300, GROUND);
    fill_rect(ball, 0, 298, 300, 5, WHITE);
    return ball;
}

// The horizon drops as the nose rises, by the ball's pitch scale through its
// texture scale, and stops at the callbacks' clamp; in a left bank it turns
// clockwise (its left end up), by the bank angle.
TEST_F(Instruments, AttitudeBallsShowPitchAndBankTheWayTheAircraftMoves) {
    struct Gauge {
        const char* name;
        uint32_t ball;
        double clamp;
    } gauges[] = {{"ADI", 2110, 35}, {"Standby_Attitude", 4390, 25}};
    for (const Gauge& g : gauges) {
        ph::Instance& gauge = gauge_on_plain_background(g.name);
        const Sprite* ball = reinterpret_cast<const Sprite*>(gauge.drawing_order[index_of(gauge, ELEMENT_SPRITE, g.ball)]);
        bitmap(g.ball, attitude_ball());
        sprite_mask(&ball->h);
        const double px = ball->h.pivot_x, py = ball->h.pivot_y;
        const double pixels_per_degree = std::abs(ball->y_scale) * ball->texture_scale_y;
        for (double nose_up : {0.0, 5.0, 12.0, -8.0, 60.0, -60.0}) {
            set(78, nose_up * ph::PITCH_NOSE_UP), set(80, 0);
            frame();
            const ph::Picture p = drawn(gauge);
            const double shown = std::clamp(nose_up, -g.clamp, g.clamp);
            const Found horizon = find(p, WHITE, int(px) - 60, 0, int(px) + 60, 400);
            const std::string at = std::string(g.name) + " at " + std::to_string(nose_up) + " degrees nose up";
            expect_at(horizon, px, py + shown * pixels_per_degree, at, 1.5);
            EXPECT_LT(find(p, SKY).y, horizon.y) << at << ": the sky is not above the horizon";
        }
        for (double left_bank : {20.0, -30.0, 45.0}) {
            set(78, 0), set(80, left_bank * ph::BANK_LEFT);
            frame();
            const ph::Picture p = drawn(gauge);
            const Found left = find(p, WHITE, int(px) - 90, 0, int(px) - 30, 400);
            const Found right = find(p, WHITE, int(px) + 30, 0, int(px) + 90, 400);
            ASSERT_GT(left.count, 0u);
            ASSERT_GT(right.count, 0u);
            const double tilt = std::atan2(right.y - left.y, right.x - left.x) * 180 / 3.14159265358979323846;
            EXPECT_NEAR(tilt, left_bank, 1.5) << g.name << " in a left bank of " << left_bank
                                              << ": the horizon turned " << tilt << " degrees clockwise";
        }
        ph::remove_all(host);
    }
}

// The flight director's bars point the way to fly: the pitch bar rises for a
// command above the attitude, the bank bar moves towards the commanded side.
// With nose-up pitch negative and left bank positive both read so.
TEST_F(Instruments, FlightDirectorBarsPointTheWayToFly) {
    ph::Instance& adi = gauge_on_plain_background("ADI");
    bitmap(2040, filled(226, 6, YELLOW));
    bitmap(2030, filled(6, 200, CYAN));
    set(792, 1), set(78, 0), set(80, 0), set(793, 0), set(794, 0);
    frame();
    const ph::Picture centred = drawn(adi);
    const Found pitch_at = find(centred, YELLOW), bank_at = find(centred, CYAN);
    set(793, 5 * ph::PITCH_NOSE_UP);  // 5 degrees nose up commanded
    set(794, -10 * ph::BANK_LEFT);    // 10 degrees right bank commanded
    frame();
    const ph::Picture commanded = drawn(adi);
    expect_at(find(commanded, YELLOW), pitch_at.x, pitch_at.y - 15, "the pitch bar, 3 pixels a degree up");
    expect_at(find(commanded, CYAN), bank_at.x + 20, bank_at.y, "the bank bar, 2 pixels a degree right");
}

// ===========================================================================
// Counter drums

// A digit's colour on the test strips, distinct for each digit.
uint32_t digit_colour(int digit) { return uint32_t(20 + 23 * digit) << 16 | uint32_t(240 - 23 * digit) << 8 | 0x80; }

// The test strips' cells and the window of their masks.
constexpr int CELL_W = 21, CELL_H = 32, WINDOW_X = 3, WINDOW_Y = 5, WINDOW_W = 15, WINDOW_H = 22;

void Instruments::drum_bitmaps(const MovingImage& drum) {
    const double place = drum.x_min > 0 ? drum.x_min : std::abs(drum.y_max - drum.y_min) / 10;
    ph::Picture strip = filled(CELL_W, CELL_H * ph::STRIP_CELLS, BLACK);
    for (int k = 0; k < ph::STRIP_CELLS; ++k) {
        const double value = drum.y_min + (drum.y_max - drum.y_min) * k / 10;
        const int digit = static_cast<int>(std::lround(value / place)) % 10;
        fill_rect(strip, 0, k * CELL_H, CELL_W, CELL_H, digit_colour(digit));
    }
    ph::Picture mask = filled(CELL_W, CELL_H, BLACK);
    fill_rect(mask, WINDOW_X, WINDOW_Y, WINDOW_W, WINDOW_H, WHITE);
    bitmap(drum.h.resource_id, strip);
    bitmap(ph::mask_resource(drum.h.resource_id), mask);
}

// Every pixel of the drum's window shows its digit; round the window, inside
// the mask and beyond it, the background shows.
void expect_drum_shows(const ph::Picture& p, const ElementHeader* drum, int digit, const std::string& what) {
    size_t right = 0, wrong_outside = 0;
    for (int y = -8; y < CELL_H + 8; ++y)
        for (int x = -4; x < CELL_W + 4; ++x) {
            const uint8_t* q = Drawn::pixel(p, drum->x + x, drum->y + y);
            const bool in_window = x >= WINDOW_X && x < WINDOW_X + WINDOW_W && y >= WINDOW_Y && y < WINDOW_Y + WINDOW_H;
            if (in_window) right += near(q, digit_colour(digit), 6);
            else if (x >= 0 && x < CELL_W) wrong_outside += !near(q, BACK, 6);
        }
    EXPECT_EQ(right, size_t(WINDOW_W * WINDOW_H)) << what << ": the window does not show " << digit;
    EXPECT_EQ(wrong_outside, 0u) << what << ": the drum shows outside its mask's window";
}

TEST_F(Instruments, DrumsShowTheirDigitsThroughTheirMasksOnly) {
    ph::Instance& alt = gauge_on_plain_background("Altimeter");
    const size_t hundreds = index_of(alt, ELEMENT_MOVING_IMAGE, 300), thousands = index_of(alt, ELEMENT_MOVING_IMAGE, 320);
    for (size_t drum : {hundreds, thousands})
        drum_bitmaps(*reinterpret_cast<const MovingImage*>(alt.drawing_order[drum]));
    for (auto [feet, h, t] : {std::tuple{350.0, 3, 0}, {3550.0, 5, 3}, {9020.0, 0, 9}, {1980.0, 9, 1}}) {
        set(74, feet);
        frame();
        const ph::Picture p = drawn(alt);
        expect_drum_shows(p, alt.drawing_order[hundreds], h, "altimeter hundreds at " + std::to_string(feet) + " ft");
        expect_drum_shows(p, alt.drawing_order[thousands], t, "altimeter thousands at " + std::to_string(feet) + " ft");
    }
    ph::remove_all(host);

    // The transponder's drums run the other way up: 0 at the top of the range.
    ph::Instance& xpdr = gauge_on_plain_background("Bendix_KT76A_ATC");
    left(xpdr, 35, 22);  // ON
    drum_bitmaps(*reinterpret_cast<const MovingImage*>(xpdr.drawing_order[index_of(xpdr, ELEMENT_MOVING_IMAGE, 420)]));
    set(38, 0x4521);
    frame();
    const ph::Picture p = drawn(xpdr);
    int digits[4] = {4, 5, 2, 1}, n = 0;
    for (size_t i = 0; i < xpdr.drawing_order.size(); ++i) {
        const ElementHeader* e = xpdr.drawing_order[i];
        if (e->kind != ELEMENT_MOVING_IMAGE) continue;
        // Drawing order: units first.
        expect_drum_shows(p, e, digits[3 - n], "transponder drum at x " + std::to_string(e->x) + " for 4521");
        ++n;
    }
    EXPECT_EQ(n, 4);
}

// Without its mask a moving image or sprite is not drawn, and the renderer says so.
TEST_F(Instruments, ElementsWithoutAMaskAreNotDrawn) {
    ph::Instance& alt = gauge_on_plain_background("Altimeter");
    const ElementHeader* hundreds = alt.drawing_order[index_of(alt, ELEMENT_MOVING_IMAGE, 300)];
    bitmap(300, filled(CELL_W, CELL_H * ph::STRIP_CELLS, RED));
    ph::Instance& dg = gauge_on_plain_background("Directionnal_Gyro");
    bitmap(3330, compass_card());
    set(74, 350);
    frame();
    EXPECT_EQ(find(drawn(alt), RED).count, 0u);
    EXPECT_EQ(find(drawn(dg), CARD).count, 0u);
    EXPECT_EQ(own.warnings.count("Altimeter: bitmap 301, the mask of moving image 300, is missing: the element is not drawn"), 1u);
    EXPECT_EQ(own.warnings.count("Directionnal_Gyro: bitmap 3331, the mask of sprite 3330, is missing: the element is not drawn"), 1u);
    // With the mask the strip shows, at its position.
    bitmap(301, filled(CELL_W, CELL_H, WHITE));
    expect_at(find(drawn(alt), RED), hundreds->x + CELL_W / 2.0 - 0.5, hundreds->y + CELL_H / 2.0 - 0.5, "the drum");
}

// ===========================================================================
// Failures

// The host applies each element's failure reaction to what it shows, so the
// report and the browser page see it as the picture does.
TEST_F(Instruments, FailuresFreezeZeroOrHideWhatTheirListsSay) {
    ph::Instance& asi = place("Airspeed");
    ph::Instance& tc = place("Turn_Coordinator");
    const size_t needle = index_of(asi, ELEMENT_NEEDLE, 1150), lamp = index_of(tc, ELEMENT_ICON, 1210);
    const Needle& n = *reinterpret_cast<const Needle*>(asi.drawing_order[needle]);
    set(61, 120), set(287, 1);
    frame();
    const double at_120 = asi.state[needle].angle;
    EXPECT_EQ(tc.state[lamp].image, 1210);
    EXPECT_FALSE(tc.state[lamp].hidden);
    // Failure 6 (the pitot) freezes the airspeed needle where it stood.
    host.active_failures = {6};
    set(61, 200);
    frame();
    frame();
    EXPECT_EQ(asi.state[needle].failure, FAILURE_FREEZE);
    EXPECT_DOUBLE_EQ(asi.state[needle].angle, at_120);
    EXPECT_DOUBLE_EQ(asi.state[needle].value, 120);
    // Failure 3 drops it to 0, whatever froze it.
    host.active_failures = {3, 6};
    frame();
    EXPECT_EQ(asi.state[needle].failure, FAILURE_ZERO);
    EXPECT_DOUBLE_EQ(asi.state[needle].value, 0);
    EXPECT_DOUBLE_EQ(asi.state[needle].angle, ph::needle_angle(n, 0));
    // Repaired, it follows its variable again.
    host.active_failures.clear();
    frame();
    EXPECT_DOUBLE_EQ(asi.state[needle].angle, ph::needle_angle(n, 200));
    // Failure 20 takes the turn coordinator's lamp away; its callback still runs.
    host.active_failures = {20};
    frame();
    EXPECT_TRUE(tc.state[lamp].hidden);
    EXPECT_EQ(tc.state[lamp].image, 1210);
}

// The same reactions in the picture: a frozen card keeps its heading, a
// zeroed course pointer stands as drawn, a lamp that is not drawn is gone.
TEST_F(Instruments, FailedElementsAreDrawnAsTheyReact) {
    ph::Instance& dg = gauge_on_plain_background("Directionnal_Gyro");
    bitmap(3330, compass_card());
    sprite_mask(dg.drawing_order[index_of(dg, ELEMENT_SPRITE, 3330)]);
    set(84, 30);
    frame();
    host.active_failures = {20};  // the card: 20 -> freeze
    set(84, 120);
    frame();
    double x, y;
    along(160, 157, -30, 100, &x, &y);
    expect_at(find(drawn(dg), RED), x, y, "the frozen card's north");
    host.active_failures.clear();
    frame();
    along(160, 157, -120, 100, &x, &y);
    expect_at(find(drawn(dg), RED), x, y, "the repaired card's north");
    ph::remove_all(host);

    ph::Instance& hsi = gauge_on_plain_background("Bendix_HSI");
    ph::Picture course = filled(206, 206, BLACK);
    fill_disc(course, 103, 20, 5, CYAN);
    bitmap(3040, course);
    set(84, 0), set(854, 90);
    host.active_failures = {14};  // the course pointer: 14 -> zero
    frame();
    expect_at(find(drawn(hsi), CYAN), 157, 153 - 83, "the zeroed course pointer");
    ph::remove_all(host);

    ph::Instance& tc = gauge_on_plain_background("Turn_Coordinator");
    const ElementHeader* lamp = tc.drawing_order[index_of(tc, ELEMENT_ICON, 1210)];
    bitmap(1210, filled(20, 20, RED));
    set(287, 1);
    host.active_failures.clear();
    frame();
    expect_at(find(drawn(tc), RED), lamp->x + 9.5, lamp->y + 9.5, "the lamp");
    host.active_failures = {20};  // the lamp: 20 -> not drawn
    frame();
    EXPECT_EQ(find(drawn(tc), RED).count, 0u);
}

// A scenario's failure lines reach the displayed state at their times.
TEST_F(Instruments, ScenarioFailuresComeAndGoAtTheirTimes) {
    ph::Instance& asi = place("Airspeed");
    const size_t needle = index_of(asi, ELEMENT_NEEDLE, 1150);
    ph::Scenario scenario;
    std::string error;
    ASSERT_TRUE(ph::parse_scenario("var 61 0:0 10:100\nfail 4 6\nrepair 8 6\n", "test", scenario, &error)) << error;
    struct Context {
        ph::Instance* asi;
        size_t needle;
        std::vector<std::pair<double, double>> seen;
    } context{&asi, needle, {}};
    ASSERT_TRUE(ph::play(host, scenario, {2, 6, 10},
                         [](ph::Host&, double t, void* c) {
                             auto* ctx = static_cast<Context*>(c);
                             ctx->seen.push_back({t, ctx->asi->state[ctx->needle].value});
                         },
                         &context, &error))
        << error;
    ASSERT_EQ(context.seen.size(), 3u);
    EXPECT_NEAR(context.seen[0].second, 20, 0.5);   // flying
    EXPECT_NEAR(context.seen[1].second, 10 * (4 - 1 / 18.0), 1e-9);  // frozen as at the last frame before 4 s
    EXPECT_NEAR(context.seen[2].second, 100, 0.5);  // repaired at 8 s
}

// ===========================================================================
// Night

// At night the luminous face glows, tinted, only while the panel-lights
// switch has the lights on; the bright lamp keeps its light; the plain
// overlay is dark either way. By day all are as drawn.
TEST_F(Instruments, NightLightingFollowsThePanelLightSwitch) {
    ph::Instance& tc = gauge_on_plain_background("Turn_Coordinator");
    ph::Instance& lights = place("Panel_Lights_Switch");
    const ElementHeader* face = tc.drawing_order[0];
    const ElementHeader* lamp = tc.drawing_order[index_of(tc, ELEMENT_ICON, 1210)];
    ASSERT_TRUE(face->image_flags & IMAGE_LUMINOUS);
    ASSERT_TRUE(lamp->image_flags & IMAGE_BRIGHT);
    bitmap(face->resource_id, filled(320, 320, 0x808080));
    bitmap(1210, filled(20, 20, RED));
    ph::Picture overlay = filled(320, 320, BLACK);
    fill_rect(overlay, 250, 250, 30, 30, WHITE);
    bitmap(1220, overlay);
    set(287, 1);
    set(ph::PANEL_LIGHTS_VAR, 0);
    auto colours = [&](bool night) {
        frame();
        const ph::Picture p = drawn(tc, night);
        const uint8_t* f = pixel(p, 20, 20);
        const uint8_t* l = pixel(p, lamp->x + 10, lamp->y + 10);
        const uint8_t* o = pixel(p, 265, 265);
        return std::array<int, 9>{f[0], f[1], f[2], l[0], l[1], l[2], o[0], o[1], o[2]};
    };
    const auto day = colours(false);
    EXPECT_EQ(day, (std::array<int, 9>{128, 128, 128, 255, 0, 0, 255, 255, 255}));
    const int dim = static_cast<int>(std::lround(ph::NIGHT_LIGHT * 255));
    const auto dark = colours(true);
    for (int i : {0, 1, 2}) EXPECT_NEAR(dark[i], 128 * ph::NIGHT_LIGHT, 2) << "the face with the lights off";
    EXPECT_NEAR(dark[3], 255, 1) << "the lamp";
    for (int i : {6, 7, 8}) EXPECT_NEAR(dark[i], dim, 2) << "the overlay";
    EXPECT_EQ(colours(false), day);
    // The switch turns the panel lights on: the face glows in their colour.
    left(lights, 12, 12);
    ASSERT_TRUE(ph::panel_lights_on(ph::get_var(host, ph::PANEL_LIGHTS_VAR)));
    const auto lit = colours(true);
    EXPECT_NEAR(lit[0], 128 * (ph::LUMINOUS_TINT >> 16 & 0xFF) / 255.0, 2);
    EXPECT_NEAR(lit[1], 128 * (ph::LUMINOUS_TINT >> 8 & 0xFF) / 255.0, 2);
    EXPECT_NEAR(lit[2], 128 * (ph::LUMINOUS_TINT & 0xFF) / 255.0, 2);
    EXPECT_NEAR(lit[3], 255, 1);
    for (int i : {6, 7, 8}) EXPECT_NEAR(lit[i], dim, 2) << "the overlay with the lights on";
    EXPECT_EQ(tc.state[0].light, ph::Light::luminous);
    left(lights, 12, 12);
    EXPECT_EQ(colours(true), dark);
}

}  // namespace
