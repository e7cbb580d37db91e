// The artwork of the air data instruments: airspeed, altimeter with its
// drums, vertical speed. Each is a round instrument in a square case, its
// marks at the angles its needles' tables give.
#include <cmath>

#include "tools/artwork/dial.h"
#include "tools/artwork/families.h"

namespace art {
namespace {

// ===========================================================================
// Airspeed

// The aircraft's speeds, knots: the arcs and radials of the airspeed dial.
constexpr double VSO = 75;    // stall, landing configuration: white arc from
constexpr double VFE = 150;   // flaps extended: white arc to
constexpr double VS1 = 90;    // stall, clean: green arc from
constexpr double VNO = 190;   // normal operating: green arc to, yellow arc from
constexpr double VMO = 223;   // maximum operating below 15 000 ft: red radial, yellow arc to
constexpr double VMC = 86;    // minimum control, one engine out: red radial
constexpr double VYSE = 108;  // best rate of climb, one engine out: blue radial

void airspeed(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* pointer = element_of(g, 1150);
    if (!pointer) return;
    const Needle& n = as_needle(pointer);
    const double cx = pointer->x, cy = pointer->y;
    const double R = 124;  // outer end of the ticks; the table's points lie 110 to 121 out
    {
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        round_case(cr, g.w, g.h, cx, cy, 140);
        // Arcs outside the tick roots: green and yellow, and the white flap arc outside them.
        value_arc(cr, n, VS1, VNO, R + 1, R + 7, ARC_GREEN);
        value_arc(cr, n, VNO, VMO, R + 1, R + 7, ARC_YELLOW);
        value_arc(cr, n, VSO, VFE, R + 8, R + 14, MARK);
        // Ticks: every 5 kt from 40 to 100, every 10 kt beyond; long every 10.
        for (int v = 40; v <= 300; v += v < 100 ? 5 : 10) {
            const bool major = v % 10 == 0;
            value_tick(cr, n, v, major ? R - 18 : R - 10, R, major ? 4 : 3);
        }
        for (int v : {0, 10, 20, 30}) value_tick(cr, n, v, R - 10, R, 3);
        table_marks(cr, n, R, 4);
        // Radials across the tick band.
        value_tick(cr, n, VMO, R - 22, R + 14, 5, ARC_RED);
        value_tick(cr, n, VMC, R - 22, R + 14, 5, ARC_RED);
        value_tick(cr, n, VYSE, R - 22, R + 14, 5, ARC_BLUE);
        // Numerals every 20 kt from 40, upright, inside the ticks.
        for (int v = 40; v <= 300; v += 20) value_numeral(cr, n, v, R - 40, 19, std::to_string(v));
        numeral(cr, "KNOTS", cx, cy + 42, 11, rgb8(200, 200, 192));
        numeral(cr, "AIRSPEED", cx, cy - 40, 10, rgb8(200, 200, 192));
        store(job, 1140, canvas, true, "dial face");
    }
    // The pointer: a white lance from the pivot (37, 13), tip 2 px short of the ticks' inner ends.
    lance_needle(job, pointer, R - 16, pointer->pivot_x - 2, 10);
    hub_overlay(job, 1160, cx, cy, 14);
}

// ===========================================================================
// Altimeter

void altimeter(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* pointer = element_of(g, 260);
    if (!pointer) return;
    const Needle& n = as_needle(pointer);
    const double cx = pointer->x, cy = pointer->y;
    const double R = 138;
    // One turn of the pointer is a thousand feet: 50 marks of 20 ft, figures every hundred.
    const double turn = 2 * std::fabs(n.table[1].value - n.table[0].value);
    {
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        round_case(cr, g.w, g.h, cx, cy, R + 8);
        for (int k = 0; k < 50; ++k) {
            const double v = n.table[0].value + turn * k / 50;
            const bool hundred = k % 5 == 0, fifty = k % 5 == 2 || k % 5 == 3;
            (void)fifty;
            value_tick(cr, n, v, hundred ? R - 20 : R - 10, R, hundred ? 5 : 3);
            if (hundred) value_numeral(cr, n, v, R - 40, 26, std::to_string(k / 5));
        }
        // The windows of the drums and of the pressure settings, framed.
        for (const Node& node : g.nodes) {
            if (node.e->kind != ELEMENT_MOVING_IMAGE) continue;
            const Rect w = drum_window(g, node.e);
            cairo_rectangle(cr, w.x - 3, w.y - 3, w.w + 6, w.h + 6);
            colour(cr, FRAME);
            cairo_fill(cr);
        }
        for (const Node& node : g.nodes) {
            if (node.e->kind != ELEMENT_MOVING_IMAGE) continue;
            const Rect w = drum_window(g, node.e);
            cairo_rectangle(cr, w.x, w.y, w.w, w.h);
            colour(cr, WINDOW);
            cairo_fill(cr);
        }
        // The pressure windows' units above them: millibars at the left, inches at the right.
        numeral(cr, "MB", 106, 184, 11);
        numeral(cr, "IN HG", 206, 184, 11);
        numeral(cr, "FEET", cx, cy + 68, 11, rgb8(200, 200, 192));
        store(job, 250, canvas, true, "dial face");
    }
    lance_needle(job, pointer, R - 22, pointer->pivot_x - 2, 10);
    // The striped covers that show below ten thousand and one thousand feet.
    for (uint32_t id : {310u, 330u}) {
        const ElementHeader* e = element_of(g, id);
        if (!e) continue;
        const Rect box = image_box(g, e);
        Canvas canvas(int(box.w), int(box.h));
        hatched_cover(canvas.cr, {0, 0, box.w, box.h});
        store(job, id, canvas, false, "drum cover");
    }
    // The OFF flag over the drums' readout.
    {
        Canvas canvas(96, 27);
        off_flag(canvas.cr, 96, 27, {30, 4, 36, 19}, 13);
        store(job, 270, canvas, false, "warning flag");
    }
    hub_overlay(job, 360, cx, cy, 15);
}

// ===========================================================================
// Vertical speed

void vertical_speed(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* selected = element_of(g, 1340);
    const ElementHeader* pointer = element_of(g, 1350);
    if (!selected || !pointer) return;
    const Needle& n = as_needle(selected);  // in feet per minute
    const double cx = pointer->x, cy = pointer->y;
    const double R = 112;
    {
        // The face unlit: black, its title in dark grey.
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        round_case(cr, g.w, g.h, cx, cy, 140);
        numeral(cr, "VERTICAL SPEED", cx + 8, cy + 56, 9, rgb8(70, 70, 70));
        store(job, 1330, canvas, true, "dial face");
    }
    {
        // The lit scale: ticks every 500 ft/min (long every thousand), the figures in thousands.
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        // Every 100 ft/min to a thousand, every 500 beyond; long at the thousands and halves.
        for (int v = -6000; v <= 6000; v += v >= -1000 && v < 1000 ? 100 : 500) {
            const bool half = v % 500 == 0;
            value_tick(cr, n, v, half ? R - 18 : R - 9, R, half ? 4 : 3);
        }
        table_marks(cr, n, R, 4);
        const struct {
            int value;
            const char* text;
        } figures[] = {{0, "0"}, {500, ".5"}, {1000, "1"}, {2000, "2"}, {3000, "3"}, {4000, "4"}, {6000, "6"}};
        for (const auto& f : figures) {
            value_numeral(cr, n, f.value, R - 36, 20, f.text);
            if (f.value) value_numeral(cr, n, -f.value, R - 36, 20, f.text);
        }
        numeral(cr, "UP", cx - 40, cy - 44, 12);
        numeral(cr, "DN", cx - 40, cy + 44, 12);
        numeral(cr, "1000 FT", cx + 46, cy - 22, 9);
        numeral(cr, "PER MIN", cx + 46, cy + 22, 9);
        store(job, 1360, canvas, false, "lit scale");
    }
    {
        // The selected speed: a wide orange bug pointer under the white one.
        Canvas canvas(int(selected->pivot_x + R + 2), 2 * selected->pivot_y + 1);
        cairo_t* cr = canvas.cr;
        const double py = selected->pivot_y;
        cairo_move_to(cr, selected->pivot_x + R - 30, py - 9);
        cairo_line_to(cr, selected->pivot_x + R, py - 9);
        cairo_line_to(cr, selected->pivot_x + R - 8, py);
        cairo_line_to(cr, selected->pivot_x + R, py + 9);
        cairo_line_to(cr, selected->pivot_x + R - 30, py + 9);
        cairo_close_path(cr);
        fill_outlined(cr, BUG);
        bar_outlined(cr, selected->pivot_x + 12, py, selected->pivot_x + R - 30, py, 3, BUG);
        store(job, 1340, canvas, false, "selected speed bug");
    }
    {
        const double length = R - 20;
        Canvas canvas(int(pointer->pivot_x + length + 2), 2 * pointer->pivot_y + 1);
        lance(canvas.cr, pointer->pivot_x, pointer->pivot_y, length, 0, 10, MARK);
        hub_cap(canvas.cr, pointer->pivot_x, pointer->pivot_y, std::min(7, pointer->pivot_y));
        store(job, 1350, canvas, false, "needle");
    }
}

void draw(Job& job) {
    const std::string& name = job.g->name;
    if (name == "Airspeed") airspeed(job);
    else if (name == "Altimeter") altimeter(job);
    else if (name == "Vertical_Speed") vertical_speed(job);
}

}  // namespace

const Family AIR_DATA = {"air data", {"Airspeed", "Altimeter", "Vertical_Speed"}, draw};

}  // namespace art
