// The artwork of the radio altimeter: a non-linear scale, 0 to 200 ft over
// the left half and 500 to 2000 ft pressed into the top right, the sector
// past 2000 ft masked; the decision height bug and its amber lamp.
#include <cmath>

#include "tools/artwork/dial.h"
#include "tools/artwork/families.h"

namespace art {
namespace {

void radio_altimeter(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* pointer = element_of(g, 2400);
    if (!pointer) return;
    const Needle& n = as_needle(pointer);
    const double cx = pointer->x, cy = pointer->y, R = 108;
    {
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        round_case(cr, g.w, g.h, cx, cy, 136);
        // The masked sector past 2000 ft, hatched.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        double a0 = value_angle(n, 2000), a1 = value_angle(n, -20);
        while (a1 < a0) a1 += 2 * PI;
        cairo_arc(cr, cx, cy, R + 8, a0 + 0.03, a1 - 0.03);
        cairo_close_path(cr);
        cairo_clip(cr);
        stripes(cr, {cx, cy - R, R + 10, 2 * R}, rgb8(60, 60, 60), rgb8(26, 26, 26), 6);
        cairo_restore(cr);
        for (int v = 0; v <= 100; v += 10) value_tick(cr, n, v, v % 50 ? R - 10 : R - 18, R, v % 50 ? 3 : 4);
        for (int v = 150; v <= 500; v += 50) value_tick(cr, n, v, v % 100 ? R - 10 : R - 18, R, v % 100 ? 3 : 4);
        for (int v = 1000; v <= 2000; v += 500) value_tick(cr, n, v, R - 18, R, 4);
        value_tick(cr, n, -20, R - 10, R, 3);
        table_marks(cr, n, R, 4);
        for (int v : {0, 50, 100, 150, 200, 500, 2000}) {
            const std::string text = v >= 1000 ? std::to_string(v / 1000) + "K" : std::to_string(v);
            value_numeral(cr, n, v, R - 38, 19, text);
        }
        numeral(cr, "RADIO ALT", cx, cy + 36, 10, rgb8(200, 200, 192));
        numeral(cr, "FEET", cx, cy + 52, 9, rgb8(200, 200, 192));
        // The set knob's legend above its click box.
        numeral(cr, "DH", 255, 220, 10, BUG);
        store(job, 2390, canvas, true, "dial face");
    }
    lance_needle(job, pointer, R - 20, 0, 9);
    if (const ElementHeader* bug = element_of(g, 2410)) {
        // The decision height bug: an orange triangle on the rim, pointing in.
        Canvas canvas(int(bug->pivot_x + R + 12), 2 * bug->pivot_y + 1);
        cairo_t* cr = canvas.cr;
        const double py = bug->pivot_y, x = bug->pivot_x + R;
        cairo_move_to(cr, x - 4, py);
        cairo_line_to(cr, x + 10, py - 5.5);
        cairo_line_to(cr, x + 10, py + 5.5);
        cairo_close_path(cr);
        fill_outlined(cr, BUG);
        store(job, 2410, canvas, false, "decision height bug");
    }
    {
        Canvas canvas{62, 24};
        off_flag(canvas.cr, 62, 24, {14, 3, 34, 18}, 12);
        store(job, 2420, canvas, false, "warning flag");
    }
    if (const ElementHeader* lamp = element_of(g, 2450)) {
        Canvas canvas(2 * lamp->pivot_x, 2 * lamp->pivot_y);
        draw_lamp(canvas.cr, {0, 0, 2.0 * lamp->pivot_x, 2.0 * lamp->pivot_y}, {"DH", 'C'}, AMBER, true);
        store(job, 2450, canvas, false, "lamp");
    }
    hub_overlay(job, 2440, cx, cy, 13);
}

void draw(Job& job) {
    if (job.g->name == "Radio_Altimeter") radio_altimeter(job);
}

}  // namespace

const Family RADIO_ALTIMETER = {"radio altimeter", {"Radio_Altimeter"}, draw};

}  // namespace art
