// The artwork of the clock, the outside air thermometer, the fuel used
// counter and the hydraulic pressure gauge.
#include <cmath>

#include "tools/artwork/dial.h"
#include "tools/artwork/families.h"

namespace art {
namespace {

// ===========================================================================
// Clock

// A hand from the pivot (px, py) pointing right: a blade `length` long,
// `width` wide, with a short tail.
void hand(Job& job, const ElementHeader* e, double length, double width, Rgb tip, const std::string& role) {
    // The height 2 * pivot_y + 1 puts the pivot on the middle row, with equal room above and
    // below; a hand wider than that would be cut off.
    Canvas canvas(int(e->pivot_x + length + 2), 2 * e->pivot_y + 1);
    cairo_t* cr = canvas.cr;
    // The tail is 22 px, or shorter where the pivot lies nearer the left edge, so that it stays on
    // the canvas.
    lance(cr, e->pivot_x, e->pivot_y, length, std::min<double>(e->pivot_x, 22), width, MARK);
    // Passing MARK as the tip asks for a plain hand. The second hand passes ARC_RED: of its 117.8
    // px, the last fifth, from 94.24 px outward, is painted over the blade.
    if (tip.r != MARK.r || tip.g != MARK.g) {
        cairo_rectangle(cr, e->pivot_x + length * 0.8, e->pivot_y - width / 2, length * 0.2, width);
        colour(cr, tip);
        cairo_fill(cr);
    }
    store(job, e->resource_id, canvas, false, role);
}

// Draws nothing unless all three hands are there; the setting lamp alone is optional. The face is
// centred on the second hand's position, so the other two hands must turn about the same point to
// read correctly.
void clock(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* seconds = element_of(g, 2140);
    const ElementHeader* minutes = element_of(g, 2150);
    const ElementHeader* hours = element_of(g, 2160);
    if (!seconds || !minutes || !hours) return;
    // R is the outer end of the ticks, and the hands are fractions of it: the minute hand, 106.64
    // px, stops short of the minute ticks, which begin at 115, while the second hand, 117.8 px,
    // reaches just into them.
    const double cx = seconds->x, cy = seconds->y, R = 124;
    {
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        round_case(cr, g.w, g.h, cx, cy, R + 10);
        colour(cr, MARK);
        // Sixty minute ticks, the hours long; the hour figures upright inside them.
        for (int k = 0; k < 60; ++k) {
            const double a = screen_angle(k * 6);
            tick(cr, cx, cy, a, k % 5 ? R - 9 : R - 18, R, k % 5 ? 3 : 5);
        }
        for (int h = 1; h <= 12; ++h) {
            const double a = screen_angle(h * 30);
            // Only the position is turned, not the text: 3 stands at 90 degrees, 84 px from the
            // centre.
            numeral(cr, std::to_string(h), cx + (R - 40) * std::cos(a), cy + (R - 40) * std::sin(a), 22);
        }
        numeral(cr, "SET", 31, 225, 9);
        store(job, 2130, canvas, true, "dial face");
    }
    hand(job, hours, R * 0.55, 13, MARK, "hour hand");
    hand(job, minutes, R * 0.86, 10, MARK, "minute hand");
    hand(job, seconds, R * 0.95, 4, ARC_RED, "second hand");
    if (const ElementHeader* lamp = element_of(g, 2180)) {
        // The setting lamp: dark, then amber.
        for (int k = 0; k < 2; ++k) {
            Canvas canvas{16, 16};
            cairo_t* cr = canvas.cr;
            // Radius 7 plus half of the 2 px outline comes to 8, which just fills the 16 px
            // picture.
            cairo_arc(cr, 8, 8, 7, 0, 2 * PI);
            colour(cr, k ? AMBER : rgb8(70, 50, 20));
            cairo_fill_preserve(cr);
            colour(cr, FRAME);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            store(job, lamp->resource_id + k, canvas, false, k ? "lamp lit" : "lamp dark");
        }
    }
    hub_overlay(job, 2170, cx, cy, 10);
}

// ===========================================================================
// Outside air temperature

void oat(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* pointer = element_of(g, 3380);
    // The scale is laid out through the needle's own table, so without the needle there is nothing
    // to draw it from.
    if (!pointer) return;
    const Needle& n = as_needle(pointer);
    const double R = 122;
    {
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        round_case(cr, g.w, g.h, g.w / 2.0, g.h / 2.0, 138);
        // The remainder of a negative value is negative but still nonzero (-45 % 10 is -5), so the
        // fives below zero get short ticks too.
        for (int v = -50; v <= 50; v += 5) value_tick(cr, n, v, v % 10 ? R - 10 : R - 18, R, v % 10 ? 3 : 4);
        table_marks(cr, n, R, 4);
        for (int v = -40; v <= 40; v += 20) value_numeral(cr, n, v, R - 32, 18, std::to_string(v));
        // The end figures stand at fixed pixels, not worked out from the table: if the needle or
        // its table moves, these two must be moved by hand.
        numeral(cr, "-50", 40, 176, 14);
        numeral(cr, "+50", 258, 176, 14);
        numeral(cr, "\u00b0C", pointer->x, pointer->y - 52, 18);
        numeral(cr, "AIR TEMP", pointer->x, pointer->y - 30, 9, rgb8(200, 200, 192));
        store(job, 3370, canvas, true, "dial face");
    }
    lance_needle(job, pointer, R - 20, 0, 9);
    hub_overlay(job, 3390, pointer->x, pointer->y, 13);
}

// ===========================================================================
// Fuel used

void fuel_used(Job& job) {
    const GaugeInfo& g = *job.g;
    Canvas canvas(g.w, g.h);
    cairo_t* cr = canvas.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    rounded_rect(cr, 3, 3, g.w - 6, g.h - 6, 10);
    colour(cr, BEZEL);
    cairo_fill(cr);
    // The extent starts inside out, so the first drum replaces both ends, and with no drum x1 > x0
    // stays false and no window is drawn.
    double x0 = g.w, x1 = 0, y0 = 0, y1 = 0;
    for (const Node& node : g.nodes) {
        if (node.e->kind != ELEMENT_MOVING_IMAGE) continue;
        const Rect w = drum_window(g, node.e);
        // The horizontal extent grows over the drums, but the vertical one is the last drum's, so
        // they must stand in one row at one height.
        x0 = std::min(x0, w.x), x1 = std::max(x1, w.x + w.w), y0 = w.y, y1 = w.y + w.h;
    }
    if (x1 > x0) {
        cairo_rectangle(cr, x0 - 4, y0 - 4, x1 - x0 + 8, y1 - y0 + 8);
        colour(cr, FRAME);
        cairo_fill(cr);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        colour(cr, WINDOW);
        cairo_fill(cr);
        numeral(cr, "LBS USED", (x0 + x1) / 2, y0 - 22, 12);
        numeral(cr, "FUEL", (x0 + x1) / 2, y0 - 44, 12);
    }
    store(job, 4300, canvas, true, "panel plate");
    if (const ElementHeader* button = element_of(g, 4320)) {
        const Rect box = image_box(g, button);
        for (int k = 0; k < 2; ++k) {
            // Released, then pressed: 2 px lower and darker.
            Canvas b{int(box.w), int(box.h)};
            cairo_t* bc = b.cr;
            const double d = k ? 2 : 0, size = std::min(box.w, box.h) - 8;
            // In a box 40 x 60 the cap is 32 px square, its top at 14 released and 16 pressed. The
            // box must be at least 7 px taller than wide, or the cap's outline runs off the top.
            const double bx = (box.w - size) / 2, by = box.h - size - 14 + d;
            rounded_rect(bc, bx, by, size, size, 6);
            colour(bc, k ? rgb8(20, 20, 20) : rgb8(40, 40, 42));
            cairo_fill_preserve(bc);
            colour(bc, FRAME);
            cairo_set_line_width(bc, 2);
            cairo_stroke(bc);
            numeral(bc, "RESET", box.w / 2, by + size / 2, 8, k ? rgb8(170, 170, 165) : MARK);
            store(job, 4320 + k, b, false, k ? "button pressed" : "button released");
        }
    }
}

// ===========================================================================
// Hydraulic pressure

void hydraulic_pressure(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* pointer = element_of(g, 4100);
    if (!pointer) return;
    const Needle& n = as_needle(pointer);
    const double cx = pointer->x, cy = pointer->y, R = 122;
    // The table reads pounds per square foot: a bar is 2088.54 of them.
    constexpr double PSF_PER_BAR = 2088.54;
    {
        Canvas canvas(g.w, g.h);
        cairo_t* cr = canvas.cr;
        round_case(cr, g.w, g.h, g.w / 2.0, g.h / 2.0, 138);
        // The loop counts in bar and converts for the needle's table: 200 bar is looked up as
        // 417708.
        for (int bar = 0; bar <= 350; bar += 25)
            value_tick(cr, n, bar * PSF_PER_BAR, bar % 50 ? R - 10 : R - 18, R, bar % 50 ? 3 : 4);
        table_marks(cr, n, R, 4);
        // Drawn after the ordinary ticks so that the red limit, from 98 to 128 px, covers the long
        // 350 tick beneath it.
        value_tick(cr, n, 350 * PSF_PER_BAR, R - 24, R + 6, 5, ARC_RED);
        for (int bar = 0; bar <= 350; bar += 50) value_numeral(cr, n, bar * PSF_PER_BAR, R - 40, 19, std::to_string(bar));
        numeral(cr, "HYD PRESS", cx, cy + 40, 10, rgb8(200, 200, 192));
        numeral(cr, "BAR", cx, cy + 56, 10, rgb8(200, 200, 192));
        store(job, 4090, canvas, true, "dial face");
    }
    // The tail runs back to 2 px from the picture's left edge, so its length follows the pivot.
    lance_needle(job, pointer, R - 20, pointer->pivot_x - 2, 9);
    hub_overlay(job, 4110, cx, cy, 13);
}

// The names must match those listed in CLOCK_SYSTEMS, by which family_of chooses this function; a
// listed name without a branch here gets no design of its own.
void draw(Job& job) {
    const std::string& name = job.g->name;
    if (name == "Clock") clock(job);
    else if (name == "OAT_Indicator") oat(job);
    else if (name == "Total_Fuel_Consumption") fuel_used(job);
    else if (name == "Hydr_Press_Indicator") hydraulic_pressure(job);
}

}  // namespace

const Family CLOCK_SYSTEMS = {"clock, OAT, fuel used and hydraulics",
                              {"Clock", "OAT_Indicator", "Total_Fuel_Consumption", "Hydr_Press_Indicator"},
                              draw};

}  // namespace art
