// Dial parts placed by a needle's calibration table (see dial.h).
#include "tools/artwork/dial.h"

#include <cmath>

#include "panelhost/panelhost.h"

namespace art {

double value_angle(const Needle& n, double v) { return screen_angle(ph::needle_angle(n, v)); }

void value_tick(cairo_t* cr, const Needle& n, double v, double r0, double r1, double width, Rgb c) {
    colour(cr, c);
    tick(cr, n.h.x, n.h.y, value_angle(n, v), r0, r1, width);
}

void value_ticks(cairo_t* cr, const Needle& n, double from, double to, double step, double r0, double r1, double width) {
    // The slack of a millionth of a step keeps the last tick when repeated addition rounds past
    // the end: 0 to 0.3 by 0.1 reaches 0.30000000000000004. The step must be positive or the loop
    // never ends.
    for (double v = from; v <= to + step * 1e-6; v += step) value_tick(cr, n, v, r0, r1, width);
}

void table_marks(cairo_t* cr, const Needle& n, double r, double width) {
    colour(cr, MARK);
    for (uint32_t i = 0; i < n.table_count; ++i) {
        const CalibrationPoint& p = n.table[i];
        // A peg is an end point that repeats its neighbour's position; the neighbour test needs
        // two points, so a lone point still gets its mark.
        const bool peg = (i == 0 && n.table_count > 1 && n.table[1].x == p.x && n.table[1].y == p.y) ||
                         (i + 1 == n.table_count && i > 0 && n.table[i - 1].x == p.x && n.table[i - 1].y == p.y);
        if (peg) continue;
        const double d = std::hypot(p.x - n.h.x, p.y - n.h.y);
        // The tick always crosses its point, whichever side of r that lies: with r 90 and d 100 it
        // runs from 84 to 102.
        tick(cr, n.h.x, n.h.y, std::atan2(p.y - n.h.y, p.x - n.h.x), std::min(d - 4, r - 6), std::max(d + 2, r), width);
    }
}

void value_numeral(cairo_t* cr, const Needle& n, double v, double r, double cap, const std::string& text) {
    const double a = value_angle(n, v);
    numeral(cr, text, n.h.x + r * std::cos(a), n.h.y + r * std::sin(a), cap);
}

void value_arc(cairo_t* cr, const Needle& n, double v0, double v1, double r0, double r1, Rgb c) {
    // Whole turns are added until the end angle is not behind the start, so 3.0 to -3.0 becomes
    // 3.0 to about 3.28, a short clockwise band across the wrap.
    double a0 = value_angle(n, v0), a1 = value_angle(n, v1);
    while (a1 < a0) a1 += 2 * PI;
    cairo_new_path(cr);
    cairo_arc(cr, n.h.x, n.h.y, r1, a0, a1);
    // Traced backwards, the inner arc joins the outer one's end and closes the band.
    cairo_arc_negative(cr, n.h.x, n.h.y, r0, a1, a0);
    cairo_close_path(cr);
    colour(cr, c);
    cairo_fill(cr);
}

void lance_needle(Job& job, const ElementHeader* e, double length, double tail, double width) {
    Canvas canvas(int(e->pivot_x + length + 2), 2 * e->pivot_y + 1);
    lance(canvas.cr, e->pivot_x, e->pivot_y, length, tail, width, MARK);
    store(job, e->resource_id, canvas, false, "needle");
}

void hub_overlay(Job& job, uint32_t id, double cx, double cy, double r) {
    Canvas canvas(job.g->w, job.g->h);
    hub_cap(canvas.cr, cx, cy, r);
    store(job, id, canvas, false, "overlay");
}

const ElementHeader* element_of(const GaugeInfo& g, uint32_t id) {
    // The first match in node order wins.
    for (const Node& n : g.nodes)
        if (n.e->resource_id == id && n.e->kind != ELEMENT_TEXT_STRING) return n.e;
    return nullptr;
}

}  // namespace art
