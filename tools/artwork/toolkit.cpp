// The shared drawing toolkit (see toolkit.h).
#include "tools/artwork/toolkit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace art {

void colour(cairo_t* cr, Rgb c, double scale) { cairo_set_source_rgb(cr, c.r * scale, c.g * scale, c.b * scale); }

// ===========================================================================
// Canvas

Canvas::Canvas(int width, int height) : w(width), h(height) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

ph::Picture Canvas::finish(bool background) {
    cairo_surface_flush(surface);
    ph::Picture p;
    p.resize(w, h);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint8_t* o = p.at(x, y);
            const uint32_t v = row[x];
            o[0] = v >> 16 & 0xFF, o[1] = v >> 8 & 0xFF, o[2] = v & 0xFF;
            const bool drawn = background || (v >> 24) >= 128;
            if (drawn && o[0] == 0 && o[1] == 0 && o[2] == 0) o[0] = o[1] = o[2] = 1;
        }
    }
    return p;
}

// ===========================================================================
// Text and shapes

void text_centred(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool bold) {
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, cx - e.x_advance / 2, cy - (e.y_bearing + e.height / 2));
    cairo_show_text(cr, text.c_str());
}

void text_in_box(cairo_t* cr, const std::string& text, double x, double y, double w, double h) {
    if (text.empty() || w < 4 || h < 4) return;
    std::vector<std::string> lines{text};
    size_t space = text.find(' ');
    double size = h * 0.5;
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    if (e.x_advance > w * 0.9 && space != std::string::npos && h > 16) {
        size_t mid = text.size() / 2, best = space;
        for (size_t i = space; i != std::string::npos; i = text.find(' ', i + 1))
            if (std::abs(double(i) - double(mid)) < std::abs(double(best) - double(mid))) best = i;
        lines = {text.substr(0, best), text.substr(best + 1)};
        size = h * 0.36;
    }
    for (const std::string& line : lines) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, line.c_str(), &e);
        if (e.x_advance > w * 0.9) size *= w * 0.9 / e.x_advance;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const double cy = y + h * (i + 0.5) / lines.size();
        text_centred(cr, lines[i], x + w / 2, cy, size);
    }
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}
void stripes(cairo_t* cr, const Rect& r, Rgb a, Rgb b, double width) {
    cairo_save(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    colour(cr, a);
    cairo_paint(cr);
    colour(cr, b);
    cairo_set_line_width(cr, width);
    for (double d = -r.h; d < r.w + r.h; d += width * 2) {
        cairo_move_to(cr, r.x + d, r.y + r.h);
        cairo_line_to(cr, r.x + d + r.h, r.y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ===========================================================================
// Dial parts

double screen_angle(double host_angle) { return (host_angle - 90) * PI / 180; }

std::string figure(double v, double divisor, bool unsigned_scale) {
    double shown = v / divisor;
    if (unsigned_scale) shown = std::fabs(shown);
    char text[32];
    if (std::fabs(shown - std::round(shown)) < 1e-6)
        std::snprintf(text, sizeof text, "%.0f", shown);
    else
        std::snprintf(text, sizeof text, "%.1f", shown);
    std::string s = text;
    if (std::fabs(shown) >= 100) {
        // Large readings in the simulator's units (degrees Rankine, say) read as whole numbers.
        std::snprintf(text, sizeof text, "%.0f", shown);
        s = text;
    }
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    return s == "-0" ? "0" : s;
}

void tick(cairo_t* cr, double cx, double cy, double angle, double r0, double r1, double width) {
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, cx + r0 * std::cos(angle), cy + r0 * std::sin(angle));
    cairo_line_to(cr, cx + r1 * std::cos(angle), cy + r1 * std::sin(angle));
    cairo_stroke(cr);
}


void pointer_shape(cairo_t* cr, double x0, double x1, double y, double shoulder_x, double half, Rgb c) {
    cairo_move_to(cr, x0, y - half * 0.8);
    cairo_line_to(cr, shoulder_x, y - half * 0.7);
    cairo_line_to(cr, x1, y);
    cairo_line_to(cr, shoulder_x, y + half * 0.7);
    cairo_line_to(cr, x0, y + half * 0.8);
    cairo_close_path(cr);
    colour(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    colour(cr, c, 0.45);
    cairo_stroke(cr);
}

void knob_face(cairo_t* cr, double w, double h, double index_angle) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    // A knurled rim, then the cap and its index line.
    for (int k = 0; k < 24; ++k) {
        const double a = k * 2 * PI / 24;
        cairo_arc(cr, cx + r * 0.9 * std::cos(a), cy + r * 0.9 * std::sin(a), r * 0.12, 0, 2 * PI);
    }
    colour(cr, {0.22, 0.22, 0.23});
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * PI);
    cairo_pattern_t* grad = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(grad, 0, 0.45, 0.45, 0.47);
    cairo_pattern_add_color_stop_rgb(grad, 1, 0.12, 0.12, 0.13);
    cairo_set_source(cr, grad);
    cairo_fill(cr);
    cairo_pattern_destroy(grad);
    colour(cr, MARK);
    tick(cr, cx, cy, index_angle, r * 0.2, r * 0.85, std::max(1.5, r * 0.1));
}

// ===========================================================================
// Lamps and flags

void draw_lamp(cairo_t* cr, const Rect& r, const Legend& legend, Rgb lit, bool on) {
    rounded_rect(cr, r.x + 1, r.y + 1, r.w - 2, r.h - 2, std::min(r.w, r.h) * 0.15);
    if (on) {
        cairo_pattern_t* grad = cairo_pattern_create_radial(r.x + r.w / 2, r.y + r.h / 2, 0, r.x + r.w / 2,
                                                            r.y + r.h / 2, std::max(r.w, r.h) * 0.7);
        cairo_pattern_add_color_stop_rgb(grad, 0, std::min(1.0, lit.r * 1.1 + 0.15), std::min(1.0, lit.g * 1.1 + 0.15),
                                         std::min(1.0, lit.b * 1.1 + 0.15));
        cairo_pattern_add_color_stop_rgb(grad, 1, lit.r * 0.75, lit.g * 0.75, lit.b * 0.75);
        cairo_set_source(cr, grad);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(grad);
    } else {
        colour(cr, lit, 0.18);
        cairo_fill_preserve(cr);
    }
    colour(cr, FRAME, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (legend.text && *legend.text) {
        on ? cairo_set_source_rgb(cr, 0.08, 0.06, 0.04) : colour(cr, lit, 0.45);
        text_in_box(cr, legend.text, r.x + 2, r.y + 2, r.w - 4, r.h - 4);
    }
}

}  // namespace art
