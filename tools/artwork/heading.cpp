// The artwork of the heading instruments: the HSI, the RMI, the directional
// gyro and the whiskey compass. Their cards are the generic sprites' and
// strip's (toolkit compass_card); here are the cases, lubber lines, fixed
// symbols, flags, knobs and the HSI's course arrow with its dots.
#include <cmath>

#include "tools/artwork/dial.h"
#include "tools/artwork/families.h"

namespace art {
namespace {

// A fixed aircraft symbol seen from above, nose up, about (cx, cy).
void aircraft_from_above(cairo_t* cr, double cx, double cy, double size, Rgb c) {
    const double t = std::max(4.0, size * 0.12);
    cairo_rectangle(cr, cx - t / 2, cy - size * 0.5, t, size);          // fuselage
    cairo_rectangle(cr, cx - size * 0.5, cy - size * 0.12, size, t);    // wings
    cairo_rectangle(cr, cx - size * 0.2, cy + size * 0.38, size * 0.4, t * 0.8);  // tail
    fill_outlined(cr, c);
}

// A lubber mark: a triangle at the top pointing down at the card, from r0 out to r1.
void lubber(cairo_t* cr, double cx, double cy, double r0, double r1, Rgb c = MARK) {
    cairo_move_to(cr, cx, cy - r0);
    cairo_line_to(cr, cx - (r1 - r0) * 0.55, cy - r1);
    cairo_line_to(cr, cx + (r1 - r0) * 0.55, cy - r1);
    cairo_close_path(cr);
    fill_outlined(cr, c);
}

// Marks every 45 degrees on the bezel, outside radius r.
void bezel_marks(cairo_t* cr, double cx, double cy, double r) {
    colour(cr, MARK);
    for (int deg = 45; deg < 360; deg += 45) tick(cr, cx, cy, screen_angle(deg), r + 2, r + 12, 4);
}

void flag_picture(Job& job, uint32_t id, double w, double h, const std::string& legend) {
    Canvas canvas{int(w), int(h)};
    warning_flag(canvas.cr, {0, 0, w, h}, legend);
    store(job, id, canvas, false, "warning flag");
}

// A knob drawn on a background in the box of its click areas.
void knob_at(cairo_t* cr, double x, double y, double size, const char* legend) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    knob_face(cr, size, size, -PI / 2);
    cairo_restore(cr);
    if (legend) numeral(cr, legend, x + size / 2, y - 8, 10);
}

// ===========================================================================
// HSI

void hsi(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* card = element_of(g, 3010);
    if (!card) return;
    const double cx = card->pivot_x, cy = card->pivot_y, r = sprite_window(card).w / 2;
    {
        Canvas canvas(g.w, g.h);
        round_case(canvas.cr, g.w, g.h, cx, cy, r + 2);
        store(job, 3000, canvas, true, "panel plate");
    }
    if (const ElementHeader* e = element_of(g, 3040)) {
        // The course arrow turning with the course, and the deviation dots
        // across it at 1 and 2 units of the bar's 49 px.
        const double px = e->pivot_x, py = e->pivot_y;
        Canvas canvas{int(2 * px), int(2 * py)};
        cairo_t* cr = canvas.cr;
        for (int k : {-2, -1, 1, 2}) {
            cairo_arc(cr, px + k * 49, py, 5, 0, 2 * PI);
            cairo_set_line_width(cr, 3);
            colour(cr, MARK);
            cairo_stroke(cr);
        }
        course_arrow(cr, px, py, py);
        store(job, 3040, canvas, false, "course arrow");
    }
    if (const ElementHeader* e = element_of(g, 3060)) {
        // The glideslope pointer: a triangle pointing right at its line.
        const double h = 2 * (cy - e->y) + 1;
        Canvas canvas{18, int(h)};
        cairo_move_to(canvas.cr, 16, h / 2);
        cairo_line_to(canvas.cr, 2, h / 2 - 8);
        cairo_line_to(canvas.cr, 2, h / 2 + 8);
        cairo_close_path(canvas.cr);
        fill_outlined(canvas.cr, COURSE);
        store(job, 3060, canvas, false, "glideslope pointer");
    }
    // The flags: NAV and HDG at the top, GS over the glideslope scale at the left.
    flag_picture(job, 3080, 44, 20, "NAV");
    flag_picture(job, 3090, 44, 20, "HDG");
    if (const ElementHeader* e = element_of(g, 3070)) {
        Canvas canvas{20, int(2 * (cy - e->y))};
        warning_flag(canvas.cr, {0, 0, 20, 2 * (cy - e->y)}, "");
        cairo_rectangle(canvas.cr, 1, cy - e->y - 14, 18, 28);
        colour(canvas.cr, rgb8(226, 60, 30));
        cairo_fill(canvas.cr);
        numeral(canvas.cr, "GS", 10, cy - e->y, 10, rgb8(20, 16, 14));
        store(job, 3070, canvas, false, "warning flag");
    }
    {
        // Over the card: the lubber line, the fixed aircraft, the glideslope
        // scale, the bezel's marks, the knobs' legends.
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        lubber(cr, cx, cy, r - 16, r + 4);
        cairo_rectangle(cr, cx - 2, cy + r - 14, 4, 16);
        colour(cr, MARK);
        cairo_fill(cr);
        aircraft_from_above(cr, cx, cy, 46, MARK);
        bezel_marks(cr, cx, cy, r + 2);
        for (int k : {-2, -1, 1, 2}) {
            cairo_arc(cr, 30, cy + k * 45, 4, 0, 2 * PI);
            colour(cr, MARK);
            cairo_fill(cr);
        }
        numeral(cr, "CRS", 51, 210, 11);
        numeral(cr, "HDG", 277, 210, 11, BUG);
        store(job, 3120, canvas, false, "overlay");
    }
}

// ===========================================================================
// RMI

void rmi(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* card = element_of(g, 3160);
    if (!card) return;
    const double cx = card->pivot_x, cy = card->pivot_y, r = std::min(sprite_window(card).w, sprite_window(card).h) / 2;
    {
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        round_case(cr, g.w, g.h, cx, cy, r + 2);
        // The two source selector knobs in their click boxes.
        for (const Rect& c : g.clicks) knob_at(cr, c.x + 2, c.y, std::min(c.w, c.h) - 4, nullptr);
        store(job, 3150, canvas, true, "panel plate");
    }
    // The needles' sources, read in the windows above the knobs.
    const char* sources[2][2] = {{"VOR 1", "ADF"}, {"VOR 2", "ADF"}};
    int side = 0;
    for (uint32_t id : {3170u, 3180u}) {
        for (int k = 0; k < 2; ++k) {
            Canvas canvas{52, 24};
            cairo_t* cr = canvas.cr;
            rounded_rect(cr, 0, 0, 52, 24, 4);
            colour(cr, BEZEL);
            cairo_fill(cr);
            numeral(cr, sources[side][k], 26, 12, 12, k == 0 ? MARK : rgb8(150, 220, 60));
            store(job, id + k, canvas, false, "source legend " + std::to_string(k));
        }
        ++side;
    }
    flag_picture(job, 3220, 44, 20, "HDG");
    {
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        lubber(cr, cx, cy, r - 14, r + 4);
        hub_cap(cr, cx, cy, 12);
        bezel_marks(cr, cx, cy, r + 2);
        store(job, 3210, canvas, false, "overlay");
    }
}

// ===========================================================================
// Directional gyro

void directional_gyro(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* card = element_of(g, 3330);
    if (!card) return;
    const Rect window = sprite_window(card);
    const double cx = card->pivot_x, cy = card->pivot_y, r = window.w / 2;
    // The gauge has no layer over its card: the card is a ring, the fixed
    // aircraft shows through its middle and the lubber line past its rim.
    const double card_r = r - 16, hole = r * 0.45;
    {
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        round_case(cr, g.w, g.h, cx, cy, r);
        lubber(cr, cx, cy, card_r + 1, r - 1);
        colour(cr, MARK);
        for (int deg = 45; deg < 360; deg += 45) tick(cr, cx, cy, screen_angle(deg), card_r + 3, r - 3, 4);
        aircraft_from_above(cr, cx, cy, hole * 1.3, BUG);
        for (const Rect& c : g.clicks)
            if (c.x < cx) {
                knob_at(cr, 11, 258, 50, nullptr);
                break;
            }
        numeral(cr, "PUSH", 36, 250, 9);
        store(job, 3320, canvas, true, "panel plate");
    }
    {
        int w = int(window.w), h = int(window.h);
        Canvas canvas(w, h);
        compass_card(canvas.cr, w / 2.0, h / 2.0, card_r, hole);
        store(job, 3330, canvas, false, "compass card");
    }
    flag_picture(job, 3340, 44, 20, "HDG");
}

// ===========================================================================
// Whiskey compass

void whiskey_compass(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* strip = element_of(g, 380);
    if (!strip) return;
    const Rect w = drum_window(g, strip);
    Canvas canvas(g.w, g.h);
    cairo_t* cr = canvas.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    rounded_rect(cr, 4, 4, g.w - 8, g.h - 8, 16);
    colour(cr, BEZEL);
    cairo_fill(cr);
    cairo_rectangle(cr, w.x - 3, w.y - 3, w.w + 6, w.h + 6);
    colour(cr, FRAME);
    cairo_fill(cr);
    // The lubber wire, above and below the card's window.
    cairo_rectangle(cr, w.x + w.w / 2 - 1.5, w.y - 14, 3, 12);
    cairo_rectangle(cr, w.x + w.w / 2 - 1.5, w.y + w.h + 2, 3, 10);
    colour(cr, MARK);
    cairo_fill(cr);
    numeral(cr, "COMPASS", g.w / 2.0, 18, 10, rgb8(180, 180, 176));
    numeral(cr, "FOR N 30 60 E 120 150 S", g.w / 2.0, g.h - 10, 7, rgb8(180, 180, 176));
    store(job, 370, canvas, true, "panel plate");
}

void draw(Job& job) {
    const std::string& name = job.g->name;
    if (name == "Bendix_HSI") hsi(job);
    else if (name == "King_RMI") rmi(job);
    else if (name == "Directionnal_Gyro") directional_gyro(job);
    else if (name == "Whiskey_Compass") whiskey_compass(job);
}

}  // namespace

const Family HEADING = {"heading", {"Bendix_HSI", "King_RMI", "Directionnal_Gyro", "Whiskey_Compass"}, draw};

}  // namespace art
