// The artwork of the attitude instruments: the ADI with its director bars
// and inclinometer, the standby attitude indicator, the turn coordinator.
// The balls themselves are the generic sprites' (toolkit attitude_ball).
#include <cmath>

#include "tools/artwork/dial.h"
#include "tools/artwork/families.h"

namespace art {
namespace {

// The bank indexes' tables put wings level half a turn clockwise from their
// first point (east at a right bank of 90): the picture points down at 0.
// An index drawn at the picture's tip reads a bank scale at the bottom; one
// drawn at its tail, a scale at the top.

// Bank scale marks on a ring about (cx, cy), outward from r: 10, 20, 30,
// 60 and 90 degrees each way, longer at 30 and 60, a triangle at 0; at the
// top, or at the bottom.
void bank_scale(cairo_t* cr, double cx, double cy, double r, double length, bool bottom) {
    const double zero = bottom ? 180 : 0, up = bottom ? -1 : 1;
    colour(cr, MARK);
    for (int side : {-1, 1})
        for (int deg : {10, 20, 30, 60, 90}) {
            const bool long_mark = deg == 30 || deg == 60;
            tick(cr, cx, cy, screen_angle(zero + side * deg), r, r + (long_mark ? length : length * 0.6),
                 long_mark ? 5 : 4);
        }
    cairo_move_to(cr, cx, cy - up * r);
    cairo_line_to(cr, cx - length * 0.45, cy - up * (r + length * 0.8));
    cairo_line_to(cr, cx + length * 0.45, cy - up * (r + length * 0.8));
    cairo_close_path(cr);
    fill_outlined(cr, MARK);
}

// A bank index: an orange triangle pointing outward from r0 to r1 from the
// pivot (px, py) of a picture pointing right, at its tip or at its tail.
void bank_index(Job& job, const ElementHeader* e, double r0, double r1, bool at_tail) {
    const int px = e->pivot_x, py = e->pivot_y;
    Canvas canvas(int(px + (at_tail ? 8 : r1 + 2)), 2 * py + 1);
    cairo_t* cr = canvas.cr;
    const double half = std::min(py - 1.0, 10.0), dir = at_tail ? -1 : 1;
    cairo_move_to(cr, px + dir * r1, py);
    cairo_line_to(cr, px + dir * r0, py - half);
    cairo_line_to(cr, px + dir * r0, py + half);
    cairo_close_path(cr);
    fill_outlined(cr, BUG);
    store(job, e->resource_id, canvas, false, "bank index");
}

// The fixed aircraft symbol: two wing bars with their tips bent down and a
// centre dot, w wide, the bars' centre line `line` from the top.
void aircraft_symbol(Job& job, uint32_t id, double w, double h, double line, double gap) {
    Canvas canvas{int(w), int(h)};
    cairo_t* cr = canvas.cr;
    const double t = 7, cx = w / 2;
    for (int side : {-1, 1}) {
        const double outer = cx + side * (w / 2 - 2), inner = cx + side * gap;
        cairo_move_to(cr, outer, line - t / 2);
        cairo_line_to(cr, inner, line - t / 2);
        cairo_line_to(cr, inner, line + t / 2 + 8);
        cairo_line_to(cr, inner - side * t, line + t / 2 + 8);
        cairo_line_to(cr, inner - side * t, line + t / 2);
        cairo_line_to(cr, outer, line + t / 2);
        cairo_close_path(cr);
        fill_outlined(cr, BUG);
    }
    cairo_arc(cr, cx, line, 5, 0, 2 * PI);
    fill_outlined(cr, BUG);
    store(job, id, canvas, false, "aircraft symbol");
}

// An inclinometer: a curved glass tube w x h with two reference wires, open
// (transparent) inside so that the ball below shows.
void inclinometer_glass(Job& job, uint32_t id, double w, double h, double ball) {
    Canvas canvas{int(w), int(h)};
    cairo_t* cr = canvas.cr;
    const double cx = w / 2, cy = h / 2;
    rounded_rect(cr, 2, cy - ball / 2 - 4, w - 4, ball + 8, ball / 2 + 4);
    colour(cr, rgb8(150, 150, 146));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        cairo_rectangle(cr, cx + side * (ball / 2 + 2) - 1.5, cy - ball / 2 - 6, 3, ball + 12);
        colour(cr, MARK);
        cairo_fill(cr);
    }
    store(job, id, canvas, false, "inclinometer glass");
}

void inclinometer_ball(Job& job, uint32_t id, double w, double h) {
    Canvas canvas{int(w), int(h)};
    cairo_t* cr = canvas.cr;
    const double r = std::min(w, h) / 2 - 1;
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * PI);
    colour(cr, rgb8(24, 24, 24));
    cairo_fill_preserve(cr);
    colour(cr, rgb8(120, 120, 120));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, w / 2 - r * 0.35, h / 2 - r * 0.35, r * 0.25, 0, 2 * PI);
    colour(cr, rgb8(150, 150, 150));
    cairo_fill(cr);
    store(job, id, canvas, false, "inclinometer ball");
}

void flag_picture(Job& job, uint32_t id, double w, double h, const std::string& legend) {
    Canvas canvas{int(w), int(h)};
    warning_flag(canvas.cr, {0, 0, w, h}, legend);
    store(job, id, canvas, false, "warning flag");
}

// ===========================================================================
// ADI

void adi(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* ball = element_of(g, 2110);
    if (!ball) return;
    const Rect window = sprite_window(ball);
    const double cx = ball->pivot_x, cy = ball->pivot_y, r = window.w / 2;
    const double ring = 16;  // the mask ring round the ball, inside the window
    {
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        round_case(cr, g.w, g.h, cx, cy, r + 2);
        numeral(cr, "ATTITUDE", cx, g.h - 10, 9, rgb8(150, 150, 150));
        store(job, 2120, canvas, true, "panel plate");
    }
    {
        // The ring round the ball, the bank scale printed on it; clear inside.
        Canvas canvas{int(window.w), int(window.h)};
        cairo_t* cr = canvas.cr;
        const double lx = cx - window.x, ly = cy - window.y;
        cairo_new_path(cr);
        cairo_arc(cr, lx, ly, r + 1, 0, 2 * PI);
        cairo_arc_negative(cr, lx, ly, r - ring, 2 * PI, 0);
        colour(cr, FACE);
        cairo_fill(cr);
        bank_scale(cr, lx, ly, r - ring, ring - 2, false);
        store(job, 2100, canvas, false, "mask ring with bank scale");
    }
    // The index at the picture's tail, under the scale at the top.
    if (const ElementHeader* e = element_of(g, 2090)) bank_index(job, e, e->pivot_x - 17, e->pivot_x - 1, true);
    // The symbol at (57, 136), its bars on the pivot's line.
    if (const ElementHeader* e = element_of(g, 2080)) aircraft_symbol(job, 2080, 2 * (cx - e->x) + 1, 22, cy - e->y, 30);
    // The director bars: each as long as the window is wide, since each slides 30 px.
    if (const ElementHeader* e = element_of(g, 2040)) {
        const double w = 2 * (cx - e->x), h = 2 * (cy - e->y) + 1;
        Canvas canvas{int(w), int(h)};
        bar_outlined(canvas.cr, 6, h / 2, w - 6, h / 2, 6, BUG);
        store(job, 2040, canvas, false, "director bar");
    }
    if (const ElementHeader* e = element_of(g, 2030)) {
        const double w = 2 * (cx - e->x) + 1, h = 2 * (cy - e->y);
        Canvas canvas{int(w), int(h)};
        bar_outlined(canvas.cr, w / 2, 6, w / 2, h - 6, 6, BUG);
        store(job, 2030, canvas, false, "director bar");
    }
    flag_picture(job, 2050, 40, 22, "FD");
    flag_picture(job, 2070, 60, 22, "");
    {
        // Over everything: the bezel again, hiding whatever reaches past the window.
        Canvas canvas(g.w, g.h);
        bezel_ring(canvas.cr, cx, cy, r, 8);
        store(job, 2020, canvas, false, "overlay");
    }
    // The inclinometer at the bottom: the ball at (140, 264), the glass over it.
    const ElementHeader* slip = element_of(g, 2010);
    const ElementHeader* glass = element_of(g, 2000);
    if (slip && glass) {
        const double ball_d = 18;
        inclinometer_ball(job, 2010, 2 * (cx - slip->x), ball_d);
        inclinometer_glass(job, 2000, 2 * (cx - glass->x), 2 * (slip->y + ball_d / 2 - glass->y), ball_d);
    }
}

// ===========================================================================
// Standby attitude

void standby(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* ball = element_of(g, 4390);
    if (!ball) return;
    const Rect window = sprite_window(ball);
    const double cx = ball->pivot_x, cy = ball->pivot_y, r = std::min(window.w, window.h) / 2;
    {
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        round_case(cr, g.w, g.h, cx, cy, r + 26);
        bank_scale(cr, cx, cy, r + 13, 12, true);
        numeral(cr, "STBY", cx - r - 6, cy + r + 14, 10, rgb8(180, 180, 176));
        store(job, 4380, canvas, true, "panel plate");
    }
    // The index turning with the bank, under the ball: seen only past its edge.
    if (const ElementHeader* e = element_of(g, 4400)) bank_index(job, e, r - 4, r + 12, false);
    flag_picture(job, 4420, 56, 22, "GYRO");
    if (const ElementHeader* e = element_of(g, 4410)) aircraft_symbol(job, 4410, 2 * (cx - e->x) + 1, 22, cy - e->y, 22);
    {
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        bezel_ring(cr, cx, cy, r, 6);
        // The caging knob in its click box at lower right.
        cairo_save(cr);
        cairo_translate(cr, 282 - 30, 293 - 30);
        knob_face(cr, 60, 60, -PI / 2);
        cairo_restore(cr);
        store(job, 4430, canvas, false, "overlay");
    }
}

// ===========================================================================
// Turn coordinator

void turn_coordinator(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* needle = element_of(g, 1190);
    if (!needle) return;
    const Needle& n = as_needle(needle);
    const double cx = g.w / 2.0, cy = 150, R = 140;
    {
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        round_case(cr, g.w, g.h, cx, cy, R);
        // The standard-rate marks where the needle stands at a rate-one turn, and the centre.
        const double reach = distance(needle->x, needle->y, n.table[1].x, n.table[1].y);
        for (double v : {-4.5, 0.0, 4.5}) value_tick(cr, n, v, reach - 14, reach + 8, v == 0 ? 5 : 7);
        // L and R outside the marks, at their height.
        numeral(cr, "L", n.table[1].x - 26, n.table[1].y + 12, 20);
        numeral(cr, "R", n.table[2].x + 26, n.table[2].y + 12, 20);
        numeral(cr, "2 MIN", cx - 70, cy + 20, 12);
        numeral(cr, "TURN", cx + 70, cy + 14, 9, rgb8(180, 180, 176));
        numeral(cr, "COORDINATOR", cx + 70, cy + 28, 9, rgb8(180, 180, 176));
        numeral(cr, "D.C.", cx, cy + 108, 10);
        numeral(cr, "NO PITCH INFORMATION", cx, cy + 124, 7, rgb8(150, 150, 146));
        store(job, 1180, canvas, true, "dial face");
    }
    {
        Canvas canvas(int(needle->pivot_x + 186), 2 * needle->pivot_y + 1);
        lance(canvas.cr, needle->pivot_x, needle->pivot_y, 184, 0, 12, MARK);
        store(job, 1190, canvas, false, "turn needle");
    }
    if (const ElementHeader* slip = element_of(g, 1200)) {
        inclinometer_ball(job, 1200, 2 * (needle->x - slip->x), 20);
    }
    flag_picture(job, 1210, 40, 20, "OFF");
    {
        // The glass over the ball, and the hub of the needle.
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        const ElementHeader* slip = element_of(g, 1200);
        if (slip) {
            const double bcx = needle->x, bcy = slip->y + 10, len = 2 * (needle->x - slip->x) + 60;
            rounded_rect(cr, bcx - len / 2, bcy - 14, len, 28, 14);
            colour(cr, rgb8(150, 150, 146));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            for (int side : {-1, 1}) {
                cairo_rectangle(cr, bcx + side * 12 - 1.5, bcy - 16, 3, 32);
                colour(cr, MARK);
                cairo_fill(cr);
            }
        }
        bezel_ring(cr, cx, cy, R, 6);
        store(job, 1220, canvas, false, "overlay");
    }
}

void draw(Job& job) {
    const std::string& name = job.g->name;
    if (name == "ADI") adi(job);
    else if (name == "Standby_Attitude") standby(job);
    else if (name == "Turn_Coordinator") turn_coordinator(job);
}

}  // namespace

const Family ATTITUDE = {"attitude", {"ADI", "Standby_Attitude", "Turn_Coordinator"}, draw};

}  // namespace art
