// Drawing helpers for controls, lamps, displays and engine dials (see controls.h).
#include "tools/artwork/controls.h"

#include <algorithm>
#include <cmath>

namespace art {

Rgb dimmed(Rgb c, double fraction) {
    const double floor = (DARKEST + 2) / 255.0;
    return {std::max(floor, c.r * fraction), std::max(floor, c.g * fraction), std::max(floor, c.b * fraction)};
}

// ===========================================================================
// Type

namespace {

// The instruments' narrow bold face at the size whose capitals stand `cap`
// high, as the toolkit's numeral() sets it.
void select_caps(cairo_t* cr, double cap) {
    cairo_select_font_face(cr, "Liberation Sans Narrow", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, cap / 0.73);
}

}  // namespace

double caps_width(cairo_t* cr, const std::string& text, double cap) {
    select_caps(cr, cap);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

void caps_centred(cairo_t* cr, const std::string& text, double cx, double cy, double cap, Rgb c) {
    if (text.empty()) return;
    numeral(cr, text, cx, cy, cap, c);
    cairo_new_path(cr);  // no current point left for the next shape to join
}

void caps_fitted(cairo_t* cr, const std::string& text, const Rect& r, double cap, Rgb c) {
    const double w = caps_width(cr, text, cap);
    if (w > r.w) cap *= r.w / w;
    caps_centred(cr, text, r.x + r.w / 2, r.y + r.h / 2, std::min(cap, r.h), c);
}

// ===========================================================================
// Dials

void arc_band(cairo_t* cr, double cx, double cy, double r0, double r1, double a0, double a1, Rgb c) {
    if (a1 < a0) std::swap(a0, a1);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r1, a0, a1);
    cairo_arc_negative(cr, cx, cy, r0, a1, a0);
    cairo_close_path(cr);
    colour(cr, c);
    cairo_fill(cr);
}

void screw(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    colour(cr, rgb8(96, 96, 98));
    cairo_fill_preserve(cr);
    colour(cr, rgb8(30, 30, 30));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_line_width(cr, std::max(1.5, r * 0.35));
    cairo_move_to(cr, cx - r * 0.7, cy - r * 0.3), cairo_line_to(cr, cx + r * 0.7, cy + r * 0.3);
    cairo_stroke(cr);
}

// ===========================================================================
// Knobs

void knurled_knob(cairo_t* cr, double cx, double cy, double r, int ridges, double phase, double index_angle) {
    // A dark skirt, the ridges as alternating wedges, then the flat top.
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    colour(cr, rgb8(16, 16, 16));
    cairo_fill(cr);
    const double step = 2 * PI / ridges;
    for (int k = 0; k < ridges; ++k) {
        const double a = (k + phase) * step;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r - 1, a, a + step / 2);
        cairo_close_path(cr);
        colour(cr, KNOB_LIGHT);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * PI);
    colour(cr, KNOB_DARK);
    cairo_fill_preserve(cr);
    colour(cr, rgb8(70, 70, 72));
    cairo_set_line_width(cr, std::max(1.0, r * 0.05));
    cairo_stroke(cr);
    // The light catching the top's upper left edge.
    cairo_arc(cr, cx, cy, r * 0.70, PI * 1.05, PI * 1.45);
    colour(cr, rgb8(84, 84, 86));
    cairo_set_line_width(cr, std::max(1.5, r * 0.06));
    cairo_stroke(cr);
    if (!std::isnan(index_angle)) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        colour(cr, MARK);
        tick(cr, cx, cy, index_angle, r * 0.25, r * 0.72, std::max(3.0, r * 0.14));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    }
}

void concentric_knob(cairo_t* cr, double cx, double cy, double r_outer, double r_inner) {
    knurled_knob(cr, cx, cy, r_outer, 32, 0, NAN);
    // The gap between the two knobs, then the small inner one.
    cairo_arc(cr, cx, cy, r_inner + std::max(1.5, r_outer * 0.06), 0, 2 * PI);
    colour(cr, rgb8(12, 12, 12));
    cairo_fill(cr);
    knurled_knob(cr, cx, cy, r_inner, 18, 0.25, NAN);
}

void pointer_knob(cairo_t* cr, double cx, double cy, double r, double angle) {
    knurled_knob(cr, cx, cy, r, 24, 0, NAN);
    // A bar across the knob, its pointing end white.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    rounded_rect(cr, -r * 0.9, -r * 0.28, r * 1.8, r * 0.56, r * 0.2);
    colour(cr, rgb8(44, 44, 46));
    cairo_fill_preserve(cr);
    colour(cr, rgb8(90, 90, 92));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(3.0, r * 0.16));
    colour(cr, MARK);
    cairo_move_to(cr, r * 0.1, 0), cairo_line_to(cr, r * 0.82, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ===========================================================================
// Switches

void toggle_switch(cairo_t* cr, const Rect& r, double t, bool horizontal) {
    const double cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    const double s = std::min(r.w, r.h);
    const double reach = (horizontal ? r.w : r.h) * 0.40;
    // The hex nut and its threaded bushing.
    cairo_new_path(cr);
    for (int k = 0; k < 6; ++k) {
        const double a = PI / 6 + k * PI / 3;
        cairo_line_to(cr, cx + s * 0.34 * std::cos(a), cy + s * 0.34 * std::sin(a));
    }
    cairo_close_path(cr);
    fill_outlined(cr, rgb8(150, 150, 154));
    cairo_arc(cr, cx, cy, s * 0.2, 0, 2 * PI);
    colour(cr, rgb8(90, 90, 94));
    cairo_fill(cr);
    // The bat: a tapering chrome handle, shorter as it leans towards the
    // viewer (centre) than when thrown, with a round tip.
    const double lean = std::fabs(t) < 1e-6 ? 0.25 : 1.0;
    const double dir = t < 0 ? -1 : 1;
    const double len = reach * lean;
    const double tx = horizontal ? cx + dir * len : cx, ty = horizontal ? cy : cy - dir * len;
    const double root = s * 0.13, tip = s * 0.17;
    const double nx = horizontal ? 0 : 1, ny = horizontal ? 1 : 0;  // across the handle
    cairo_move_to(cr, cx - nx * root, cy - ny * root);
    cairo_line_to(cr, tx - nx * tip * 0.8, ty - ny * tip * 0.8);
    cairo_line_to(cr, tx + nx * tip * 0.8, ty + ny * tip * 0.8);
    cairo_line_to(cr, cx + nx * root, cy + ny * root);
    cairo_close_path(cr);
    cairo_pattern_t* grad = cairo_pattern_create_linear(cx - nx * root, cy - ny * root, cx + nx * root, cy + ny * root);
    cairo_pattern_add_color_stop_rgb(grad, 0, 200 / 255.0, 200 / 255.0, 205 / 255.0);
    cairo_pattern_add_color_stop_rgb(grad, 1, 110 / 255.0, 110 / 255.0, 115 / 255.0);
    cairo_set_source(cr, grad);
    cairo_fill_preserve(cr);
    colour(cr, OUTLINE);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_arc(cr, tx, ty, tip, 0, 2 * PI);
    cairo_set_source(cr, grad);
    cairo_fill_preserve(cr);
    colour(cr, OUTLINE);
    cairo_stroke(cr);
    cairo_pattern_destroy(grad);
    // The highlight on the tip.
    cairo_arc(cr, tx - tip * 0.3, ty - tip * 0.3, tip * 0.35, 0, 2 * PI);
    colour(cr, rgb8(235, 235, 240));
    cairo_fill(cr);
}

void guard_cover(cairo_t* cr, const Rect& r, bool closed) {
    const double lw = std::max(3.0, std::min(r.w, r.h) * 0.06);
    if (closed) {
        rounded_rect(cr, r.x + lw / 2, r.y + lw / 2, r.w - lw, r.h - lw, std::min(r.w, r.h) * 0.18);
        colour(cr, GUARD_RED);
        cairo_fill_preserve(cr);
        colour(cr, rgb8(110, 16, 14));
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        // A moulded rib down the middle, lit on its left.
        colour(cr, rgb8(225, 70, 60));
        cairo_rectangle(cr, r.x + r.w * 0.42, r.y + r.h * 0.18, r.w * 0.05, r.h * 0.64);
        cairo_fill(cr);
        colour(cr, rgb8(120, 18, 16));
        cairo_rectangle(cr, r.x + r.w * 0.53, r.y + r.h * 0.18, r.w * 0.05, r.h * 0.64);
        cairo_fill(cr);
    } else {
        // Raised: the cover stands up at the top, seen edge-on.
        rounded_rect(cr, r.x + lw / 2, r.y + lw / 2, r.w - lw, r.h * 0.2, lw);
        colour(cr, GUARD_RED);
        cairo_fill_preserve(cr);
        colour(cr, rgb8(110, 16, 14));
        cairo_set_line_width(cr, lw * 0.7);
        cairo_stroke(cr);
        // Its side rails down to the hinge.
        for (double x : {r.x + lw, r.x + r.w - 2 * lw}) {
            cairo_rectangle(cr, x, r.y + r.h * 0.2, lw, r.h * 0.75);
            colour(cr, rgb8(150, 24, 20));
            cairo_fill(cr);
        }
    }
    // The hinge line at the bottom.
    colour(cr, rgb8(70, 70, 72));
    cairo_rectangle(cr, r.x + r.w * 0.1, r.y + r.h - lw * 1.2, r.w * 0.8, lw);
    cairo_fill(cr);
}

void push_cap(cairo_t* cr, const Rect& r, const std::string& legend, Rgb lamp, bool lit, bool pressed) {
    const double in = pressed ? 2 : 0;
    rounded_rect(cr, r.x, r.y, r.w, r.h, std::min(r.w, r.h) * 0.12);
    colour(cr, rgb8(14, 14, 14));
    cairo_fill(cr);
    rounded_rect(cr, r.x + 1.5, r.y + 1.5 + in, r.w - 3, r.h - 3 - in, std::min(r.w, r.h) * 0.1);
    colour(cr, pressed ? rgb8(30, 30, 32) : rgb8(44, 44, 46));
    cairo_fill(cr);
    // The cap's lit upper edge.
    if (!pressed) {
        colour(cr, rgb8(80, 80, 84));
        cairo_rectangle(cr, r.x + 3, r.y + 2, r.w - 6, 1.5);
        cairo_fill(cr);
    }
    const Rect text{r.x + 2, r.y + 2 + in, r.w - 4, r.h - 4 - in};
    caps_fitted(cr, legend, text, std::min(r.h * 0.42, 11.0), lit ? lamp : dimmed(MARK, 0.75));
}

// ===========================================================================
// Lamps and displays

void lamp_cell(cairo_t* cr, const Rect& r, const std::string& legend, Rgb lamp, bool lit, double cap) {
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    colour(cr, rgb8(12, 12, 12));
    cairo_fill(cr);
    const Rect lens{r.x + 2, r.y + 2, r.w - 4, r.h - 4};
    cairo_rectangle(cr, lens.x, lens.y, lens.w, lens.h);
    colour(cr, lit ? dimmed(lamp, 0.7) : LENS);
    cairo_fill(cr);
    if (legend.empty()) return;
    const Rect text{lens.x + 2, lens.y + 1, lens.w - 4, lens.h - 2};
    // Lit, the lens glows and the legend stands dark in it, as the masked
    // letters of a lit lens do; off, it is engraved in the lamp colour at about a third.
    caps_fitted(cr, legend, text, cap, lit ? dimmed(lamp, 0.16) : dimmed(lamp, 0.38));
}

void round_lens(cairo_t* cr, double cx, double cy, double r, Rgb lamp, bool lit, const std::string& legend) {
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    colour(cr, rgb8(60, 60, 62));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * PI);
    colour(cr, lit ? lamp : dimmed(lamp, 0.25));
    cairo_fill(cr);
    if (lit) {
        cairo_arc(cr, cx - r * 0.2, cy - r * 0.2, r * 0.3, 0, 2 * PI);
        colour(cr, {std::min(1.0, lamp.r * 0.4 + 0.62), std::min(1.0, lamp.g * 0.4 + 0.62),
                    std::min(1.0, lamp.b * 0.4 + 0.62)});
        cairo_fill(cr);
    }
    if (!legend.empty()) caps_centred(cr, legend, cx, cy, r * 0.9, lit ? rgb8(30, 24, 18) : dimmed(lamp, 0.6));
}

void display_window(cairo_t* cr, const Rect& r, Rgb filter) {
    cairo_rectangle(cr, r.x - 3, r.y - 3, r.w + 6, r.h + 6);
    colour(cr, rgb8(60, 60, 60));
    cairo_fill(cr);
    cairo_rectangle(cr, r.x - 1, r.y - 1, r.w + 2, r.h + 2);
    colour(cr, rgb8(14, 14, 14));
    cairo_fill(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    colour(cr, filter);
    cairo_fill(cr);
    // The inner shadow along the top and left.
    colour(cr, rgb8(12, 10, 10));
    cairo_rectangle(cr, r.x, r.y, r.w, 2), cairo_fill(cr);
    cairo_rectangle(cr, r.x, r.y, 2, r.h), cairo_fill(cr);
}

void radio_plate(cairo_t* cr, double w, double h) {
    colour(cr, PLATE_BLACK);
    cairo_paint(cr);
    // A bevel: lit top and left edges, shaded bottom and right.
    colour(cr, rgb8(64, 64, 66));
    cairo_rectangle(cr, 0, 0, w, 2), cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, 2, h), cairo_fill(cr);
    colour(cr, rgb8(12, 12, 12));
    cairo_rectangle(cr, 0, h - 2, w, 2), cairo_fill(cr);
    cairo_rectangle(cr, w - 2, 0, 2, h), cairo_fill(cr);
}

}  // namespace art
