// Round dials drawn from a table of scales (see dials.h).
#include "tools/artwork/dials.h"

#include "tools/artwork/dial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace art {
namespace {

double angle_of(const ElementHeader* e, const Scale& s, double shown) {
    return value_angle(as_needle(e), s.value(shown));
}

// The screen angle the needle turns through from one reading to another
// (clockwise positive), the way the needle itself goes between the points.
double sweep(const ElementHeader* e, const Scale& s, double from, double to) {
    double turn = 0, a = angle_of(e, s, from);
    for (int k = 1; k <= 240; ++k) {
        const double b = angle_of(e, s, from + (to - from) * k / 240);
        turn += std::remainder(b - a, 2 * PI);
        a = b;
    }
    return turn;
}

std::string printed(double v) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", std::fabs(v) < 1e-9 ? 0.0 : v);
    return text;
}

}  // namespace

std::vector<const ElementHeader*> dial_needles(const GaugeInfo& g) {
    std::vector<const ElementHeader*> out;
    for (const Node& n : g.nodes)
        if (is_dial_needle(g, n.e)) out.push_back(n.e);
    return out;
}

// The radius the scale's marks end at: the nearest of its calibration points.
double mark_radius(const ElementHeader* e) {
    const Needle& n = as_needle(e);
    double r = 1e9;
    for (uint32_t i = 0; i < n.table_count; ++i) r = std::min(r, distance(e->x, e->y, n.table[i].x, n.table[i].y));
    return r;
}

void draw_scale_marks(cairo_t* cr, const ElementHeader* e, const Scale& s) {
    const double cx = e->x, cy = e->y, R = mark_radius(e);
    // The tape first, just inside the mark ends, the marks over it.
    const double tape_w = std::max(5.0, R * 0.05);
    for (const Tape& t : s.tapes) {
        if (t.c.r == 0 && t.c.g == 0 && t.c.b == 0) break;
        if (t.from == t.to) continue;
        const double a0 = angle_of(e, s, t.from), turn = sweep(e, s, t.from, t.to);
        const double lo = turn >= 0 ? a0 : a0 + turn, hi = turn >= 0 ? a0 + turn : a0;
        arc_band(cr, cx, cy, R - tape_w, R, lo, hi, t.c);
    }
    colour(cr, MARK);
    const double major_len = R * 0.13, mid_len = R * 0.09, minor_len = R * 0.065;
    double last_angle = 1e9;
    for (double v = std::ceil(s.first / s.minor - 1e-6) * s.minor; v <= s.last + s.minor * 1e-6; v += s.minor) {
        const bool figure = std::fabs(std::remainder(v, s.figures)) < s.minor * 0.01;
        const bool major = std::fabs(std::remainder(v, s.major)) < s.minor * 0.01;
        const double a = angle_of(e, s, v);
        // Where the table squeezes the scale, minor marks closer than 7 px are left out.
        if (!major && std::fabs(std::remainder(a - last_angle, 2 * PI)) * R < 7) continue;
        last_angle = a;
        const double len = figure ? major_len : major ? mid_len : minor_len;
        tick(cr, cx, cy, a, R - len, R, figure ? std::max(3.5, R * 0.035) : 3);
    }
    // Figures upright, their cap height 16 % of R and never under 18 px.
    const double cap = std::max(18.0, R * 0.16);
    double last_x = 1e9, last_y = 1e9, last_half = 0;
    for (double v = std::ceil(s.first / s.figures - 1e-6) * s.figures; s.divisor > 0 && v <= s.last + 1e-6;
         v += s.figures) {
        const double a = angle_of(e, s, v);
        const std::string text = printed(v / s.divisor);
        const double half_w = caps_width(cr, text, cap) / 2;
        // Far enough in that the figure's corner clears the long marks.
        const double fr = R - major_len - 4 - std::hypot(half_w * std::cos(a), cap / 2 * std::sin(a));
        const double x = cx + fr * std::cos(a), y = cy + fr * std::sin(a);
        // Where the table squeezes the scale, a figure that would touch the one before is left out.
        if (std::fabs(x - last_x) < half_w + last_half + 3 && std::fabs(y - last_y) < cap + 3) continue;
        caps_centred(cr, text, x, y, cap, MARK);
        last_x = x, last_y = y, last_half = half_w;
    }
    // Red radials across the mark band and a little beyond.
    for (const Tape& t : s.tapes) {
        if (t.c.r == 0 && t.c.g == 0 && t.c.b == 0) break;
        if (t.from != t.to) continue;
        colour(cr, t.c);
        tick(cr, cx, cy, angle_of(e, s, t.from), R - major_len - R * 0.02, R + R * 0.02, std::max(4.0, R * 0.04));
    }
    // Each calibration point of the table carries a white mark reaching the
    // point itself (the needle is exact there); over a red radial only its tip.
    const Needle& n = as_needle(e);
    for (uint32_t i = 0; i < n.table_count; ++i) {
        const double d = distance(cx, cy, n.table[i].x, n.table[i].y);
        const double a = std::atan2(n.table[i].y - cy, n.table[i].x - cx);
        bool radial = false;
        for (const Tape& t : s.tapes)
            radial = radial || (t.from == t.to && (t.c.r != 0 || t.c.g != 0) &&
                                std::fabs(std::remainder(angle_of(e, s, t.from) - a, 2 * PI)) < 0.02);
        colour(cr, MARK);
        tick(cr, cx, cy, a, radial ? d - 3 : std::min(d - 3, R - minor_len), d + 2, 3);
    }
    if (s.caption) {
        caps_centred(cr, s.caption, s.caption_x, s.caption_y, std::max(14.0, R * 0.12), MARK);
        const double line = std::max(14.0, R * 0.12) * 1.6;
        if (s.unit) caps_centred(cr, s.unit, s.caption_x, s.caption_y + line, std::max(11.0, R * 0.09),
                                 dimmed(MARK, 0.8));
        if (s.note) caps_centred(cr, s.note, s.caption_x, s.caption_y + line * 2, std::max(11.0, R * 0.09),
                                 dimmed(MARK, 0.8));
    }
}

// A white lance pointing right from its pivot, with a black tail where the
// picture has room behind the pivot, outlined thinly so filtering reads as an edge.
void draw_lance(Job& job, const ElementHeader* e, double length, double R) {
    const double px = e->pivot_x, py = e->pivot_y;
    const int w = int(std::ceil(px + length + 1)), h = int(2 * py + 1);
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr;
    const double y = py + 0.5;
    const double half = std::min(py - 1.0, std::max(3.0, R * 0.025));
    if (px > 4) {
        rounded_rect(cr, 1, y - half * 1.2, px + 2, half * 2.4, half);
        colour(cr, rgb8(30, 30, 30));
        cairo_fill_preserve(cr);
        colour(cr, rgb8(70, 70, 72));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, px, y - half * 0.8);
    cairo_line_to(cr, px + length * 0.33, y - half);
    cairo_line_to(cr, px + length - 0.5, y);
    cairo_line_to(cr, px + length * 0.33, y + half);
    cairo_line_to(cr, px, y + half * 0.8);
    cairo_close_path(cr);
    fill_outlined(cr, MARK, 1);
    store(job, e->resource_id, canvas, false, "needle");
}

// Hub caps over the pivots: the only drawn part of an overlay.
void draw_overlay(Job& job, uint32_t id, int w, int h, const std::vector<const ElementHeader*>& needles) {
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr;
    for (const ElementHeader* e : needles) hub_cap(cr, e->x, e->y, std::max(9.0, mark_radius(e) * 0.11));
    store(job, id, canvas, false, "overlay");
}

}  // namespace art
