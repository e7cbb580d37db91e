// The shared drawing toolkit (see toolkit.h).
#include "tools/artwork/toolkit.h"

#include <algorithm>
#include <map>
#include <cmath>
#include <cstdio>
#include <vector>

namespace art {

// A scale below 1 darkens the colour and keeps its hue. Cairo clamps components that come out
// above 1.
void colour(cairo_t* cr, Rgb c, double scale) { cairo_set_source_rgb(cr, c.r * scale, c.g * scale, c.b * scale); }

// ===========================================================================
// Canvas

Canvas::Canvas(int width, int height) : w(width), h(height) {
    // A new image surface starts out fully transparent, so whatever is not drawn on stays
    // see-through until finish.
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
    // Round joins keep the outlines of sharp points, such as pointer tips, from growing long
    // spikes.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// At most 256 colours, so that the picture is stored in 8 bits: the most
// used colours kept, each other one replaced by the nearest kept colour.
// Black stays black and nothing else becomes black (the transparent colour).
static void limit_colours(ph::Picture& p) {
    // Packs red, green and blue into one number, 0xRRGGBB, so black is 0.
    auto key = [](const uint8_t* c) { return uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2]; };
    std::map<uint32_t, size_t> uses;
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3) ++uses[key(&p.rgb[i])];
    // With 256 colours or fewer the picture is left exactly as drawn.
    if (uses.size() <= 256) return;
    std::vector<std::pair<size_t, uint32_t>> by_use;
    // Black stays out of the list, so it can never be picked as the nearest colour of another.
    for (const auto& [c, n] : uses)
        if (c != 0) by_use.push_back({n, c});
    // Most used first; ties by colour, so that the result is the same every time.
    std::sort(by_use.begin(), by_use.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // Black, when present, takes one of the 256 places, which leaves 255 for the others.
    const size_t kept = std::min<size_t>(by_use.size(), uses.count(0) ? 255 : 256);
    std::map<uint32_t, uint32_t> nearest;
    // The nearest colour is worked out once for each distinct colour and not for each pixel. The
    // first kept entries stand for themselves.
    for (size_t i = 0; i < by_use.size(); ++i) {
        const uint32_t c = by_use[i].second;
        if (i < kept) {
            nearest[c] = c;
            continue;
        }
        uint32_t best = by_use[0].second;
        long best_d = -1;
        for (size_t k = 0; k < kept; ++k) {
            const uint32_t q = by_use[k].second;
            const long dr = long(c >> 16) - long(q >> 16), dg = long(c >> 8 & 0xFF) - long(q >> 8 & 0xFF),
                       db = long(c & 0xFF) - long(q & 0xFF);
            // Squared distance with green weighted most and blue least, roughly as the eye sees
            // them: a difference of 10 counts 400 in green, 300 in red and 200 in blue.
            const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            // A strict comparison, so of equally near colours the more used one wins, as by_use
            // runs from most to least used. The -1 marks that nothing has been compared yet.
            if (best_d < 0 || d < best_d) best_d = d, best = q;
        }
        nearest[c] = best;
    }
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
        const uint32_t c = key(&p.rgb[i]);
        // Black has no entry in nearest and keeps its value.
        if (c == 0) continue;
        const uint32_t q = nearest[c];
        p.rgb[i] = q >> 16, p.rgb[i + 1] = q >> 8 & 0xFF, p.rgb[i + 2] = q & 0xFF;
    }
}

// Turns the drawing into a picture with no alpha. With background set every pixel counts as
// opaque, whatever was drawn; otherwise alpha decides between a colour and nothing.
ph::Picture Canvas::finish(bool background) {
    // Cairo may hold back drawing, so it has to be flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    ph::Picture p;
    p.resize(w, h);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        // Rows are stride bytes apart, which may be more than w * 4. Each pixel is a native 32-bit
        // number with alpha in the top byte, then red, green and blue.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint8_t* o = p.at(x, y);
            const uint32_t v = row[x];
            // Half covered or less: transparent. Else the colour drawn, not
            // darkened by the black it was drawn over, and never below DARKEST.
            const uint32_t alpha = background ? 255 : v >> 24;
            if (alpha < 128) continue;
            for (int c = 0; c < 3; ++c) {
                // The shift goes 16, 8, 0 for red, green and blue.
                const uint32_t premultiplied = v >> (16 - 8 * c) & 0xFF;
                // Cairo stores colours already multiplied by alpha, and this divides it out again
                // with rounding. A stored 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128, the
                // colour as drawn. The cap at 255 guards against rounding past the byte.
                const uint32_t straight = alpha ? std::min<uint32_t>(255, (premultiplied * 255 + alpha / 2) / alpha) : 0;
                o[c] = static_cast<uint8_t>(std::max<uint32_t>(straight, DARKEST));
            }
        }
    }
    // Comes last because raising to DARKEST can change the set of colours. It picks only from
    // colours already present, so nothing drops below DARKEST again.
    limit_colours(p);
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
    // Across, the text is centred by its advance; up and down, by the ink of these very letters.
    // y_bearing is negative above the baseline: -10 with a height of 10 puts the baseline 5 below
    // cy. The colour is the one already set.
    cairo_move_to(cr, cx - e.x_advance / 2, cy - (e.y_bearing + e.height / 2));
    cairo_show_text(cr, text.c_str());
}

void text_in_box(cairo_t* cr, const std::string& text, double x, double y, double w, double h) {
    // A box under 4 pixels either way is too small for lettering and stays empty.
    if (text.empty() || w < 4 || h < 4) return;
    std::vector<std::string> lines{text};
    size_t space = text.find(' ');
    double size = h * 0.5;
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Splits in two only when the text overruns 90% of the width, has a space to break at and the
    // box is over 16 high. Otherwise it stays on one line and is shrunk below.
    if (e.x_advance > w * 0.9 && space != std::string::npos && h > 16) {
        // Takes the space nearest the middle to even out the lines. LOW FUEL PRESS has its middle
        // at 7 and spaces at 3 and 8, so it breaks at 8 into LOW FUEL and PRESS.
        size_t mid = text.size() / 2, best = space;
        for (size_t i = space; i != std::string::npos; i = text.find(' ', i + 1))
            if (std::abs(double(i) - double(mid)) < std::abs(double(best) - double(mid))) best = i;
        lines = {text.substr(0, best), text.substr(best + 1)};
        size = h * 0.36;
    }
    // size carries over from line to line and only shrinks, so the lines end up at one size that
    // fits the widest of them.
    for (const std::string& line : lines) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, line.c_str(), &e);
        if (e.x_advance > w * 0.9) size *= w * 0.9 / e.x_advance;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        // Each line gets an equal share of the height: two lines in a box 40 high are centred at
        // 10 and 30.
        const double cy = y + h * (i + 0.5) / lines.size();
        text_centred(cr, lines[i], x + w / 2, cy, size);
    }
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius over half a side would make the corners cross, so it is cut to that and the short
    // ends become half circles.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path cairo would draw a line from the current point to the first corner.
    // The function only builds the path; filling or stroking it is up to the caller.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}
void stripes(cairo_t* cr, const Rect& r, Rgb a, Rgb b, double width) {
    // The clip confines both the paint and the stripes to r. It can only be lifted by restoring
    // the saved state.
    cairo_save(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    colour(cr, a);
    cairo_paint(cr);
    colour(cr, b);
    cairo_set_line_width(cr, width);
    // Each stripe leans right by the full height, so the first starts r.h left of the box for its
    // top end to reach the corner. Without that the upper left would stay bare. width must be
    // above zero for the loop to end.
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
    // Replaces the text made above, so 518.7 reads 519 and not 518.7.
    if (std::fabs(shown) >= 100) {
        // Large readings in the simulator's units (degrees Rankine, say) read as whole numbers.
        std::snprintf(text, sizeof text, "%.0f", shown);
        s = text;
    }
    // Drops the leading zero as dials do: 0.5 becomes .5. A negative fraction starts with a minus
    // and keeps its zero.
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    // A negative zero prints as -0, which a reading of 0 divided by a negative number gives.
    return s == "-0" ? "0" : s;
}

// Draws from radius r0 out to r1 at an angle in radians, 0 to the right and growing clockwise. The
// colour is left to the caller, so a row of ticks needs it set just once.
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
    // Keeps the path, so that the darker edge is stroked round the same shape.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    colour(cr, c, 0.45);
    cairo_stroke(cr);
}

void knob_face(cairo_t* cr, double w, double h, double index_angle) {
    // Works in a box from 0, 0 to w, h; knob_face_at moves it elsewhere. The 1 pixel taken off
    // leaves room for the knurls, which reach 1.02 r: in a box of 40, r is 19 and they reach
    // 19.38.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    // A knurled rim, then the cap and its index line.
    for (int k = 0; k < 24; ++k) {
        const double a = k * 2 * PI / 24;
        cairo_arc(cr, cx + r * 0.9 * std::cos(a), cy + r * 0.9 * std::sin(a), r * 0.12, 0, 2 * PI);
    }
    colour(cr, {0.22, 0.22, 0.23});
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * PI);
    // The highlight's centre lies up and to the left, so the cap looks lit from there.
    fill_gradient(cr, cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r), {0.45, 0.45, 0.47},
                  {0.12, 0.12, 0.13});
    colour(cr, MARK);
    tick(cr, cx, cy, index_angle, r * 0.2, r * 0.85, std::max(1.5, r * 0.1));
}

// Fills the current path and takes over the gradient: it is destroyed here, so callers can create
// it in the call and must not use or free it afterwards.
void fill_gradient(cairo_t* cr, cairo_pattern_t* gradient, Rgb from, Rgb to) {
    cairo_pattern_add_color_stop_rgb(gradient, 0, from.r, from.g, from.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, to.r, to.g, to.b);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

// The outline is stroked after the fill and straddles the edge, so the shape grows by half of line
// on each side.
void fill_outlined(cairo_t* cr, Rgb c, double line) {
    colour(cr, c);
    cairo_fill_preserve(cr);
    colour(cr, OUTLINE);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

void bar_outlined(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    colour(cr, OUTLINE);
    // The outline is the same bar drawn first and 3 wider, which leaves 1.5 showing on each side
    // and round the ends.
    cairo_set_line_width(cr, width + 3);
    cairo_move_to(cr, x0, y0), cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    colour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0), cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    // Back to cairo's default, so that ticks drawn later end exactly at their radii and not half a
    // width beyond.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void triangle_up(cairo_t* cr, double cx, double top, double width, double height, Rgb c) {
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx + width / 2, top + height);
    cairo_line_to(cr, cx - width / 2, top + height);
    cairo_close_path(cr);
    fill_outlined(cr, c);
}

void heading_bug(cairo_t* cr, double cx, double top, double w) {
    // Two blocks either side of a notch the lubber line shows through.
    const double half = w / 2 - 1.5, notch = w * 0.16, depth = w * 0.55;
    cairo_move_to(cr, cx - half, top + 1.5);
    cairo_line_to(cr, cx - notch, top + 1.5);
    cairo_line_to(cr, cx, top + depth * 0.6);
    cairo_line_to(cr, cx + notch, top + 1.5);
    cairo_line_to(cr, cx + half, top + 1.5);
    cairo_line_to(cr, cx + half, top + depth);
    cairo_line_to(cr, cx - half, top + depth);
    cairo_close_path(cr);
    fill_outlined(cr, BUG);
}

void course_arrow(cairo_t* cr, double cx, double cy, double r) {
    // gap keeps the middle clear between head and tail. With r 100 the shaft runs from 72 to 58
    // above the centre and the tail from 58 to 90 below it.
    const double gap = r * 0.58, width = std::max(6.0, r * 0.07);
    // The head: a shaft and an arrowhead at the top.
    cairo_rectangle(cr, cx - width / 2, cy - r * 0.72, width, r * 0.72 - gap);
    fill_outlined(cr, COURSE);
    // Drawn after the shaft, which it overlaps by 0.04 r, so the shaft's end and outline disappear
    // under the arrowhead.
    triangle_up(cr, cx, cy - r * 0.98, width * 3.2, r * 0.3, COURSE);
    // The tail.
    cairo_rectangle(cr, cx - width / 2, cy + gap, width, r * 0.9 - gap);
    fill_outlined(cr, COURSE);
}

void bearing_pointer(cairo_t* cr, double w, double h, double px, double py, Rgb c) {
    const double half = std::max(2.0, std::min(h / 2 - 1, 4.0));
    // Shaft from the tail to the head, an arrowhead at the right, a swallow tail at the left.
    cairo_rectangle(cr, 3, py - half / 2, w - 3 - h * 0.9, half);
    fill_outlined(cr, c);
    // The head covers the end of the shaft: with h 20 the shaft stops 18 short of w and the head
    // begins 21 short of it.
    cairo_move_to(cr, w - 1, py);
    cairo_line_to(cr, w - 1 - std::max(h, 12.0), py - std::min(h / 2 - 1, 9.0));
    cairo_line_to(cr, w - 1 - std::max(h, 12.0), py + std::min(h / 2 - 1, 9.0));
    cairo_close_path(cr);
    fill_outlined(cr, c);
    (void)px;
}

void compass_card(cairo_t* cr, double cx, double cy, double r, double hole) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    // Run backwards, the inner circle cancels the outer one under cairo's winding rule and leaves
    // the hole unfilled.
    if (hole > 0) cairo_arc_negative(cr, cx, cy, hole, 2 * PI, 0);
    colour(cr, FACE);
    cairo_fill(cr);
    colour(cr, MARK);
    const char* names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    // The floor of 18 keeps the figures readable on small cards; it applies below a radius of
    // about 106.
    const double cap = std::max(18.0, r * 0.17);  // the figures' cap height
    for (int deg = 0; deg < 360; deg += 5) {
        const double a = screen_angle(deg);
        const double len = deg % 10 == 0 ? r * 0.13 : r * 0.07;
        tick(cr, cx, cy, a, r - 2 - len, r - 2, deg % 10 == 0 ? 3.5 : 3);
        if (deg % 30 == 0) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            // Turns the whole drawing, so each figure stands upright when its bearing is at the
            // top. Its place is then simply straight up from the centre.
            cairo_rotate(cr, deg * PI / 180);
            text_centred(cr, names[deg / 30], 0, -(r - 2 - r * 0.13 - cap * 0.9), cap / 0.72);
            cairo_restore(cr);
        }
    }
}

void attitude_ball(cairo_t* cr, double w, double h, double per_degree, double window_r) {
    const double cx = w / 2, cy = h / 2;
    cairo_rectangle(cr, 0, 0, w, cy);
    colour(cr, SKY);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, cy, w, h - cy);
    colour(cr, GROUND);
    cairo_fill(cr);
    colour(cr, MARK);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 0, cy), cairo_line_to(cr, w, cy), cairo_stroke(cr);
    // Sized by the window and not by the ball, which can be much larger: a window radius of 100
    // gives 18, 140 gives 21, and 150 or more gives 22.
    const double cap = std::clamp(window_r * 0.15, 18.0, 22.0);
    // Lines are drawn while they fall inside the ball. At h 400 and 4 pixels per degree the last
    // is 45, since 50 would land on the edge. per_degree must be above zero, or the loop has no
    // end.
    for (int deg = 5; deg * per_degree < cy; deg += 5) {
        const double half = deg % 10 ? window_r * 0.14 : window_r * 0.3;
        for (int sign : {-1, 1}) {
            const double y = cy + sign * deg * per_degree;
            cairo_set_line_width(cr, 3);
            cairo_move_to(cr, cx - half, y), cairo_line_to(cr, cx + half, y), cairo_stroke(cr);
            // Figures stand only on the tens up to 30, on both sides of the line, and read the
            // same above and below the horizon.
            if (deg % 10 == 0 && deg <= 30) {
                text_centred(cr, std::to_string(deg), cx - half - cap * 0.9, y, cap / 0.72);
                text_centred(cr, std::to_string(deg), cx + half + cap * 0.9, y, cap / 0.72);
            }
        }
    }
}

void numeral(cairo_t* cr, const std::string& text, double cx, double cy, double cap, Rgb c) {
    cairo_select_font_face(cr, "Liberation Sans Narrow", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // The face's capitals stand 0.73 of its size.
    const double size = cap / 0.73;
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    colour(cr, c);
    // Placed by the cap height and not by the ink, unlike text_centred, so different figures at
    // the same cy share one baseline.
    cairo_move_to(cr, cx - e.x_advance / 2, cy + cap / 2);
    cairo_show_text(cr, text.c_str());
    cairo_new_path(cr);  // no current point left for the next shape to join
}

void bezel_ring(cairo_t* cr, double cx, double cy, double r, double ring) {
    // The light runs from the upper left to the lower right across the dial. Beyond these ends
    // cairo carries on the end colours, which covers the ring's outermost part.
    cairo_pattern_t* light = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(light, 0, BEZEL_LIGHT.r, BEZEL_LIGHT.g, BEZEL_LIGHT.b);
    cairo_pattern_add_color_stop_rgb(light, 0.5, BEZEL.r, BEZEL.g, BEZEL.b);
    cairo_pattern_add_color_stop_rgb(light, 1, BEZEL_SHADE.r, BEZEL_SHADE.g, BEZEL_SHADE.b);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r + ring, 0, 2 * PI);
    cairo_arc_negative(cr, cx, cy, r, 2 * PI, 0);
    cairo_set_source(cr, light);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
}

void round_case(cairo_t* cr, double w, double h, double cx, double cy, double r) {
    colour(cr, PANEL);
    cairo_paint(cr);
    // The case is inset 1 pixel, so a thin edge of panel paint shows round it and in its corners.
    rounded_rect(cr, 1, 1, w - 2, h - 2, std::min(w, h) * 0.08);
    colour(cr, BEZEL);
    cairo_fill(cr);
    // Four screws in the corners.
    for (double sx : {0.07, 0.93})
        for (double sy : {0.07, 0.93}) {
            const double x = w * sx, y = h * sy, rs = std::min(w, h) * 0.025;
            cairo_arc(cr, x, y, rs, 0, 2 * PI);
            colour(cr, FRAME);
            cairo_fill(cr);
            colour(cr, BEZEL_SHADE);
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, x - rs * 0.7, y - rs * 0.7), cairo_line_to(cr, x + rs * 0.7, y + rs * 0.7);
            cairo_stroke(cr);
        }
    // A case of 300 gets a ring of 18, and the minimum of 6 applies to cases under 100. The ring
    // lies outside r, so the caller has to leave that much room round the dial.
    const double ring = std::max(6.0, std::min(w, h) * 0.06);
    bezel_ring(cr, cx, cy, r, ring);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    colour(cr, FACE);
    cairo_fill(cr);
}

void hub_cap(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    colour(cr, rgb8(26, 26, 26));
    cairo_fill_preserve(cr);
    colour(cr, rgb8(110, 110, 112));
    // Half of this rim falls outside r: a cap of radius 20 has a rim of 4 and reaches 22.
    cairo_set_line_width(cr, std::max(2.0, r * 0.2));
    cairo_stroke(cr);
}

void warning_flag(cairo_t* cr, const Rect& r, const std::string& legend) {
    if (legend.empty()) {
        // A fifth of the shorter side, held between 5 and 8: a flag 20 high gets stripes of 5, one
        // of 60 gets 8.
        stripes(cr, r, MARK, ARC_RED, std::clamp(std::min(r.w, r.h) / 5, 5.0, 8.0));
        return;
    }
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    colour(cr, rgb8(226, 60, 30));
    cairo_fill(cr);
    // The legend is limited by the height or by an estimate of its width, whichever is tighter.
    // Three letters in 20 by 30 get 20 / 2.26 = 8.8 and not 18.
    const double cap = std::min(r.h * 0.6, r.w / (0.62 * legend.size() + 0.4));
    numeral(cr, legend, r.x + r.w / 2, r.y + r.h / 2, cap, rgb8(20, 16, 14));
}

void off_flag(cairo_t* cr, double w, double h, const Rect& field, double cap) {
    stripes(cr, {0, 0, w, h}, MARK, ARC_RED, 7);
    cairo_rectangle(cr, field.x, field.y, field.w, field.h);
    colour(cr, ARC_RED);
    cairo_fill(cr);
    // Centred in the whole flag and not in field, so field has to be centred there as well for the
    // word to sit within it.
    numeral(cr, "OFF", w / 2, h / 2, cap);
}

void hatched_cover(cairo_t* cr, const Rect& r) { stripes(cr, r, MARK, rgb8(16, 16, 16), 5); }

// Points to the right from the pivot at px, py; other directions need the context turned first.
// The blade comes after the tail and covers the join at the pivot. length should be well over
// width, because the tip's shoulder lies 0.8 of the width back from the point.
void lance(cairo_t* cr, double px, double py, double length, double tail, double width, Rgb blade) {
    // The dark tail and counterweight.
    cairo_move_to(cr, px, py - width * 0.45);
    cairo_line_to(cr, px - tail, py - width * 0.6);
    cairo_line_to(cr, px - tail, py + width * 0.6);
    cairo_line_to(cr, px, py + width * 0.45);
    cairo_close_path(cr);
    colour(cr, rgb8(30, 30, 30));
    cairo_fill_preserve(cr);
    colour(cr, rgb8(90, 90, 90));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The blade: widest a third of the way out, to a point.
    cairo_move_to(cr, px, py - width * 0.4);
    cairo_line_to(cr, px + length * 0.33, py - width / 2);
    cairo_line_to(cr, px + length - width * 0.8, py - width * 0.3);
    cairo_line_to(cr, px + length, py);
    cairo_line_to(cr, px + length - width * 0.8, py + width * 0.3);
    cairo_line_to(cr, px + length * 0.33, py + width / 2);
    cairo_line_to(cr, px, py + width * 0.4);
    cairo_close_path(cr);
    fill_outlined(cr, blade);
}

void knob_face_at(cairo_t* cr, double x, double y, double size) {
    // Moves the origin to the knob's upper left corner, as knob_face draws from 0, 0, and restores
    // it afterwards. The index line points straight up.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    knob_face(cr, size, size, -PI / 2);
    cairo_restore(cr);
}

// ===========================================================================
// Lamps and flags

void draw_lamp(cairo_t* cr, const Rect& r, const Legend& legend, Rgb lit, bool on) {
    // The lamp's housing round the lens, so that it covers its whole box.
    cairo_rectangle(cr, std::floor(r.x), std::floor(r.y), std::ceil(r.w + r.x - std::floor(r.x)),
                    std::ceil(r.h + r.y - std::floor(r.y)));
    colour(cr, BEZEL);
    cairo_fill(cr);
    rounded_rect(cr, r.x + 1, r.y + 1, r.w - 2, r.h - 2, std::min(r.w, r.h) * 0.15);
    if (on) {
        // The glow reaches 0.7 of the longer side, so on a lens 70 wide the ends lie at 35 of 49
        // and do not fade fully to the edge colour.
        cairo_pattern_t* grad = cairo_pattern_create_radial(r.x + r.w / 2, r.y + r.h / 2, 0, r.x + r.w / 2,
                                                            r.y + r.h / 2, std::max(r.w, r.h) * 0.7);
        // The added 0.15 turns the centre paler as well as brighter: a pure red becomes 1, 0.15,
        // 0.15.
        cairo_pattern_add_color_stop_rgb(grad, 0, std::min(1.0, lit.r * 1.1 + 0.15), std::min(1.0, lit.g * 1.1 + 0.15),
                                         std::min(1.0, lit.b * 1.1 + 0.15));
        cairo_pattern_add_color_stop_rgb(grad, 1, lit.r * 0.75, lit.g * 0.75, lit.b * 0.75);
        cairo_set_source(cr, grad);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(grad);
    } else {
        // An unlit lens keeps a trace of its colour, so the lamp can still be told by its hue.
        colour(cr, lit, 0.18);
        cairo_fill_preserve(cr);
    }
    colour(cr, FRAME, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (legend.text && *legend.text) {
        // Dark lettering on the lit lens, and a dim tint of the lamp's colour on the unlit one.
        on ? cairo_set_source_rgb(cr, 0.08, 0.06, 0.04) : colour(cr, lit, 0.45);
        // The box is 4 smaller than the lamp each way, and text_in_box draws nothing under 4, so a
        // lamp less than 8 wide or high has no legend.
        text_in_box(cr, legend.text, r.x + 2, r.y + 2, r.w - 4, r.h - 4);
    }
}

}  // namespace art
