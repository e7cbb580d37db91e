// The drawing of each element kind from what its definitions say: the
// pictures every gauge gets unless its family draws its own first.
#include "tools/artwork/generic.h"

#include <algorithm>
#include <cmath>

namespace art {

// Scale marks and figures of a dial needle, on its face.
void draw_scale(cairo_t* cr, const GaugeInfo& g, const ElementHeader* e, std::vector<double>& marked) {
    const Needle& n = as_needle(e);
    const double cx = e->x, cy = e->y;
    const double radius = scale_radius(g, e);
    const double font = std::clamp(radius / 7.5, 7.0, 26.0);
    colour(cr, MARK);
    auto already = [&](double a) {
        for (double m : marked)
            if (std::fabs(std::remainder(a - m, 2 * PI)) < 0.02) return true;
        marked.push_back(a);
        return false;
    };
    if (is_revolving(e)) {
        // One revolution: fifty marks, ten figures 0 to 9.
        const double rate = ph::needle_angle(n, n.table[1].value) - ph::needle_angle(n, n.table[0].value);
        const double turn = std::fabs(rate) > 1e-9 ? (n.table[1].value - n.table[0].value) * 360.0 / std::fabs(rate)
                                                   : 1.0;
        const double per_turn = std::fabs(std::remainder(rate, 360.0)) < 1e-9 ? 2 * (n.table[1].value - n.table[0].value)
                                                                            : turn;
        // Clock hands count twelve hours, or sixty minutes or seconds, a turn:
        // twelve figures, 12 and 1 to 11, or 0 to 55 by fives.
        const double turn_value = std::fabs(per_turn);
        const bool clock = std::fmod(turn_value, 12) == 0 && std::fmod(turn_value, 1000) != 0;
        const bool minutes = turn_value == 60 || turn_value == 3600;
        const int figures = clock ? 12 : 10, marks = clock ? 60 : 50, per_figure = marks / figures;
        for (int k = 0; k < marks; ++k) {
            const double v = n.table[0].value + per_turn * k / double(marks);
            const double a = screen_angle(ph::needle_angle(n, v));
            if (already(a)) continue;
            const bool major = k % per_figure == 0;
            tick(cr, cx, cy, a, radius - (major ? radius * 0.13 : radius * 0.07), radius, major ? 3 : 1.5);
            if (major) {
                const int f = k / per_figure;
                const std::string text = !clock ? std::to_string(f) : minutes ? std::to_string(f * 5)
                                                                     : std::to_string(f == 0 ? 12 : f);
                const double fr = radius * 0.75;
                text_centred(cr, text, cx + fr * std::cos(a), cy + fr * std::sin(a), font * 1.5);
            }
        }
        return;
    }
    // The points that carry a figure: of two points at one place, the one
    // nearer the middle of the table (the outer one only pegs the needle).
    const uint32_t count = n.table_count;
    std::vector<uint32_t> shown;
    for (uint32_t i = 0; i < count; ++i) {
        const CalibrationPoint& p = n.table[i];
        if (i == 0 && count > 1 && n.table[1].x == p.x && n.table[1].y == p.y) continue;
        if (i + 1 == count && i > 0 && n.table[i - 1].x == p.x && n.table[i - 1].y == p.y) continue;
        shown.push_back(i);
    }
    double largest = 0;
    bool symmetric = true, thousands = true;
    for (uint32_t i : shown) largest = std::max(largest, std::fabs(n.table[i].value));
    for (uint32_t i : shown) {
        const double v = n.table[i].value;
        if (std::fabs(std::remainder(v, 100.0)) > 1e-6) thousands = false;
        bool mirrored = v <= 0;
        for (uint32_t j : shown) mirrored = mirrored || std::fabs(n.table[j].value + v) < 1e-6;
        symmetric = symmetric && mirrored;
    }
    thousands = thousands && largest >= 2000;
    std::vector<std::pair<double, double>> figures_at;  // centres drawn, to keep figures apart
    for (size_t s = 0; s < shown.size(); ++s) {
        const CalibrationPoint& p = n.table[shown[s]];
        const double d = distance(cx, cy, p.x, p.y);
        const double a = std::atan2(p.y - cy, p.x - cx);
        if (already(a)) continue;
        // The mark runs through the point itself.
        tick(cr, cx, cy, a, d - radius * 0.1, d + 3, 3);
        const double fr = d - radius * 0.1 - font * 0.9;
        const double fx = cx + fr * std::cos(a), fy = cy + fr * std::sin(a);
        bool crowded = false;
        for (auto& [x, y] : figures_at) crowded = crowded || distance(x, y, fx, fy) < font * 1.3;
        if (!crowded) {
            figures_at.push_back({fx, fy});
            text_centred(cr, figure(p.value, thousands ? 1000 : 1, symmetric), fx, fy, font);
        }
        // A smaller mark half way to the next point.
        if (s + 1 < shown.size()) {
            const CalibrationPoint& q = n.table[shown[s + 1]];
            const double mid = (p.value + q.value) / 2;
            const double am = screen_angle(ph::needle_angle(n, mid));
            const double dm = (d + distance(cx, cy, q.x, q.y)) / 2;
            tick(cr, cx, cy, am, dm - radius * 0.05, dm + 2, 1.5);
        }
    }
}


// A pointer: tail to the left of the pivot, the blade to the right up to its tip.
void draw_pointer(Job& job, const ElementHeader* e, double length, Rgb c) {
    const int px = e->pivot_x, py = e->pivot_y;
    const int w = std::max(px + static_cast<int>(std::ceil(length)), px + 8);
    const int h = std::max(2 * py + 1, 3);
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr;
    pointer_shape(cr, 0, w, py, px + length * 0.78, std::max(1.5, std::min(py * 0.55, 5.0)), c);
    // The hub.
    cairo_arc(cr, px, py, std::min<double>(std::max(py, 2), 8), 0, 2 * PI);
    colour(cr, {0.25, 0.25, 0.26});
    cairo_fill(cr);
    store(job, e->resource_id, canvas, false, "needle");
}

// Whether box holds one of the gauge's text strings.
static bool covers_text(const GaugeInfo& g, const Rect& box) {
    for (const Node& n : g.nodes) {
        if (n.e->kind != ELEMENT_TEXT_STRING) continue;
        const TextString& t = *reinterpret_cast<const TextString*>(n.e);
        if (n.e->x >= box.x - 1 && n.e->y >= box.y - 1 && n.e->x + t.box_width <= box.x + box.w + 1 &&
            n.e->y + t.box_height <= box.y + box.h + 1)
            return true;
    }
    return false;
}

// A needle without a table, drawn pointing up with its pivot where the
// element says: a heading bug on the card's rim, a TO/FROM arrow, a course
// arrow through the pivot, or a lamp that shows or hides.
void draw_upright_needle(Job& job, const ElementHeader* e) {
    const GaugeInfo& g = *job.g;
    const int px = e->pivot_x, py = e->pivot_y;
    if (px == py) {
        // Square about its pivot and turning with a course: the two-part
        // course arrow, head up, with a gap for the deviation bar.
        if (px > 40) {
            Canvas canvas(2 * px, 2 * py);
            course_arrow(canvas.cr, px, py, py);
            store(job, e->resource_id, canvas, false, "course arrow");
            return;
        }
        // Small and square: a lamp shown or hidden by its callback.
        Canvas canvas(2 * px, 2 * py);
        Rgb lit;
        draw_lamp(canvas.cr, {0, 0, 2.0 * px, 2.0 * py}, lamp_legend(g, e->resource_id, &lit), AMBER, true);
        store(job, e->resource_id, canvas, false, "lamp");
        return;
    }
    if (py > 3 * px) {
        // Tall and thin, the pivot far below: a heading bug at the top.
        Canvas canvas(2 * px, py + 2);
        heading_bug(canvas.cr, px, 0, 2 * px);
        store(job, e->resource_id, canvas, false, "heading bug");
        return;
    }
    // Short, the pivot below: a TO/FROM triangle ahead of the pivot.
    Canvas canvas(2 * px, py + 2);
    triangle_up(canvas.cr, px, 2, 2 * px - 2, py * 0.6, MARK);
    store(job, e->resource_id, canvas, false, "to-from arrow");
}

// A needle that turns by its value in degrees: a bearing pointer through
// the pivot (head and tail), or a bank index at its tip.
void draw_degree_pointer(Job& job, const ElementHeader* e) {
    const Needle& n = as_needle(e);
    const int px = e->pivot_x, py = e->pivot_y;
    const double reach = distance(e->x, e->y, n.table[0].x, n.table[0].y);
    if (reach < px * 0.75) {
        // Points near the pivot, the picture long: a bank index triangle at the tip.
        const int w = 2 * px, h = 2 * py + 1;
        const double half = std::min(py - 1.0, 11.0);
        Canvas canvas(w, h);
        cairo_t* cr = canvas.cr;
        cairo_move_to(cr, w - 2, py - half);
        cairo_line_to(cr, w - 2, py + half);
        cairo_line_to(cr, w - 2 - half * 1.7, py);
        cairo_close_path(cr);
        fill_outlined(cr, BUG);
        store(job, e->resource_id, canvas, false, "bank index");
        return;
    }
    // Through the pivot: head at the right, tail at the left.
    const int w = 2 * px + 1, h = 2 * py + 1;
    Canvas canvas(w, h);
    bearing_pointer(canvas.cr, w, h, px, py, NEEDLE_COLOURS[e->resource_id % 2 ? 2 : 0]);
    store(job, e->resource_id, canvas, false, "bearing pointer");
}

void draw_knob(Job& job, uint32_t id, double w, double h, const std::string& role, double index_angle) {
    Canvas canvas(std::max(4, int(std::lround(w))), std::max(4, int(std::lround(h))));
    knob_face(canvas.cr, w, h, index_angle);
    store(job, id, canvas, false, role);
}

// The drum strip: cell i (from the top or the left) shows the axis value
// minimum + (maximum - minimum) x i / 10.
void draw_strip(Job& job, const ElementHeader* e) {
    const MovingImage& m = *reinterpret_cast<const MovingImage*>(e);
    const Rect window = drum_window(*job.g, e);
    const bool vertical = m.y_source.id != 0 || m.y_callback || m.x_source.id == 0;
    const int cells = ph::STRIP_CELLS;
    const double cw = window.w, ch = window.h;
    const double min = vertical ? m.y_min : m.x_min, max = vertical ? m.y_max : m.x_max;
    Canvas canvas(int(std::lround(vertical ? cw : cw * cells)), int(std::lround(vertical ? ch * cells : ch)));
    cairo_t* cr = canvas.cr;
    colour(cr, {0.1, 0.1, 0.1});
    cairo_paint(cr);
    const double range = max - min;
    const bool compass = !vertical && std::fabs(std::fabs(range) - 360) < 1e-6;
    if (compass) {
        // A compass card: the heading at each cell's centre, marks every 5 degrees.
        const double per_px = range / (cw * (cells - 1));
        for (int px = 0; px < canvas.w; ++px) {
            const double hd = min + (px - cw / 2) * per_px;
            const double prev = min + (px - 1 - cw / 2) * per_px;
            for (int step : {30, 10, 5}) {
                if (std::floor(hd / step) != std::floor(prev / step)) {
                    colour(cr, MARK);
                    const double len = step == 30 ? ch * 0.32 : step == 10 ? ch * 0.24 : ch * 0.14;
                    cairo_set_line_width(cr, step == 5 ? 3 : 4);
                    cairo_move_to(cr, px, ch);
                    cairo_line_to(cr, px, ch - len);
                    cairo_stroke(cr);
                    if (step == 30) {
                        int heading = ((int(std::floor(std::max(hd, prev) / 30)) * 30) % 360 + 360) % 360;
                        const char* names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
                        numeral(cr, names[heading / 30], px, ch * 0.36, 18);
                    }
                    break;
                }
            }
        }
        store(job, e->resource_id, canvas, false, "compass strip");
        return;
    }
    const double step = std::fabs(range) / 10;
    for (int i = 0; i < cells; ++i) {
        const double v = min + range * i / 10.0;
        long digit = step > 0 ? std::lround(v / step) % 10 : 0;
        if (digit < 0) digit += 10;
        const double x = vertical ? 0 : i * cw, y = vertical ? i * ch : 0;
        colour(cr, MARK);
        // White figures filling 70 % of the window's height, as wide as it allows.
        numeral(cr, std::to_string(digit), x + cw / 2, y + ch / 2, std::min(ch * 0.7, cw * 1.15));
    }
    store(job, e->resource_id, canvas, false, "drum strip");
}

// A switch, knob or button in image n of count, by the shape of its box.
void draw_control(cairo_t* cr, const Rect& r, int n, int count) {
    const double t = count > 1 ? double(n) / (count - 1) : 0;
    const double cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    if (r.h > r.w * 1.3 || r.w > r.h * 1.3) {
        // A toggle lever seen from the front: down (first image) to up (last),
        // or left to right in a wide box.
        const bool tall = r.h > r.w;
        const double s = std::min(r.w, r.h);
        cairo_arc(cr, cx, cy, s * 0.32, 0, 2 * PI);
        colour(cr, {0.55, 0.56, 0.58});
        cairo_fill(cr);
        const double reach = (tall ? r.h : r.w) * 0.42;
        const double off = (t * 2 - 1) * reach;
        const double tx = tall ? cx : cx + off, ty = tall ? cy - off : cy;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, s * 0.22);
        colour(cr, {0.82, 0.83, 0.85});
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, tx, ty);
        cairo_stroke(cr);
        cairo_arc(cr, tx, ty, s * 0.16, 0, 2 * PI);
        colour(cr, {0.95, 0.95, 0.96});
        cairo_fill(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        return;
    }
    const double radius = std::min(r.w, r.h) / 2 - 1;
    if (count == 2) {
        // A push button: raised, then pressed in and lit.
        cairo_arc(cr, cx, cy, radius, 0, 2 * PI);
        colour(cr, {0.35, 0.36, 0.38});
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, radius * (n ? 0.68 : 0.78), 0, 2 * PI);
        n ? colour(cr, {0.85, 0.75, 0.3}) : colour(cr, {0.62, 0.63, 0.66});
        cairo_fill(cr);
        return;
    }
    // A rotary selector: its index turns from -60 to +60 degrees about up.
    cairo_arc(cr, cx, cy, radius * 0.8, 0, 2 * PI);
    colour(cr, {0.2, 0.2, 0.21});
    cairo_fill(cr);
    const double a = (-60 + 120 * t - 90) * PI / 180;
    colour(cr, MARK);
    tick(cr, cx, cy, a, 0, radius * 0.75, std::max(2.0, radius * 0.18));
}

// The size of a sprite's texture: its window's disc with room for the
// largest shift, under any turn, at the texture's scale.
static void texture_size(const ElementHeader* e, int* w, int* h) {
    const Sprite& s = *reinterpret_cast<const Sprite*>(e);
    const Rect window = sprite_window(e);
    const bool pitch = s.y_source.id != 0 || s.y_callback;
    if (!pitch) {
        *w = int(window.w), *h = int(window.h);
        return;
    }
    const double reach = std::min(window.w, window.h) / 2 + std::max(sprite_travel(e, true), sprite_travel(e, false));
    const double scale = std::min({1.0, double(s.texture_scale_x > 0 ? s.texture_scale_x : 1),
                                   double(s.texture_scale_y > 0 ? s.texture_scale_y : 1)});
    *w = *h = 2 * int(std::ceil(reach / scale + 4));
}

void draw_sprite(Job& job, const ElementHeader* e) {
    const Sprite& s = *reinterpret_cast<const Sprite*>(e);
    int w, h;
    texture_size(e, &w, &h);
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr;
    const Rect window = sprite_window(e);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(window.w, window.h) / 2;
    const bool pitch = s.y_source.id != 0 || s.y_callback;
    const bool shift = s.x_source.id != 0 || s.x_callback;
    if (pitch) {
        // The host shifts the texture y_scale of its own pixels per degree and
        // scales shift and lines alike (sprite_texture_transform): the lines
        // stand y_scale texture pixels per degree apart.
        attitude_ball(cr, w, h, std::fabs(s.y_scale), r);
        store(job, e->resource_id, canvas, false, "attitude ball");
        return;
    }
    if (shift) {
        // A course deviation bar through the pivot, as long as the gap in the course arrow.
        bar_outlined(cr, cx, cy - r * 0.55, cx, cy + r * 0.55, 6, COURSE);
        store(job, e->resource_id, canvas, false, "deviation bar");
        return;
    }
    compass_card(cr, cx, cy, r);
    store(job, e->resource_id, canvas, false, "compass card");
}

void draw_mask(Job& job, const ElementHeader* e) {
    const Rect window = mask_window(*job.g, e);
    Canvas canvas{int(window.w), int(window.h)};
    cairo_t* cr = canvas.cr;
    cairo_set_source_rgb(cr, 1, 1, 1);
    if (e->kind == ELEMENT_SPRITE) {
        // The disc about the pivot.
        cairo_arc(cr, e->pivot_x - e->x, e->pivot_y - e->y, std::min(window.w, window.h) / 2, 0, 2 * PI);
        cairo_fill(cr);
    } else {
        cairo_paint(cr);
    }
    store(job, e->resource_id + 1, canvas, false, "mask of " + std::to_string(e->resource_id));
}

// The gauge's background: plate, dials, windows, unlit lamps, caption.
static void draw_background(Job& job, const ElementHeader* top, std::vector<double>& marked) {
    const GaugeInfo& g = *job.g;
    Canvas canvas(g.w, g.h);
    cairo_t* cr = canvas.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    rounded_rect(cr, 1, 1, g.w - 2, g.h - 2, std::min(g.w, g.h) * 0.04);
    colour(cr, BEZEL, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A round dial behind every needle that reads a scale.
    std::vector<std::pair<int, int>> pivots;
    bool has_dial = false;
    for (const Node& n : g.nodes) {
        if (!is_dial_needle(g, n.e)) continue;
        has_dial = true;
        if (std::find(pivots.begin(), pivots.end(), std::make_pair(n.e->x, n.e->y)) != pivots.end()) continue;
        pivots.push_back({n.e->x, n.e->y});
        const double r = std::min(scale_radius(g, n.e) + (is_revolving(n.e) ? 0.1 * scale_radius(g, n.e) / 0.9 : 14),
                                  inscribed_radius(g, n.e->x, n.e->y) - 1);
        cairo_arc(cr, n.e->x, n.e->y, r, 0, 2 * PI);
        colour(cr, FACE);
        cairo_fill_preserve(cr);
        colour(cr, BEZEL);
        cairo_set_line_width(cr, std::max(2.0, r * 0.04));
        cairo_stroke(cr);
    }
    // Drum windows and text windows, then lamps, under the scales.
    for (const Node& n : g.nodes) {
        Rect r;
        if (n.e->kind == ELEMENT_MOVING_IMAGE) r = drum_window(g, n.e);
        else if (n.e->kind == ELEMENT_TEXT_STRING) {
            const TextString& t = *reinterpret_cast<const TextString*>(n.e);
            r = {double(n.e->x), double(n.e->y), double(t.box_width), double(t.box_height)};
        } else continue;
        cairo_rectangle(cr, r.x - 2, r.y - 2, r.w + 4, r.h + 4);
        colour(cr, FRAME);
        cairo_fill(cr);
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        colour(cr, WINDOW);
        cairo_fill(cr);
    }
    // Lamps as they look unlit: their lit image covers them.
    for (size_t i = 1; i < g.nodes.size(); ++i) {
        const ElementHeader* e = g.nodes[i].e;
        if (e->kind != ELEMENT_ICON || (e->x == 0 && e->y == 0)) continue;
        const Icon& icon = *reinterpret_cast<const Icon*>(e);
        const Rect box = image_box(g, e);
        if (icon.image_count == 1 && !has_dial && !has_click_over(g, box)) {
            Rgb lit;
            draw_lamp(cr, box, lamp_legend(g, e->resource_id, &lit), lit, false);
        }
    }
    // Scales drawn straight on the background.
    for (size_t i = 1; i < g.nodes.size(); ++i) {
        if (is_dial_needle(g, g.nodes[i].e) && scale_owner(g, i) == 0) draw_scale(cr, g, g.nodes[i].e, marked);
    }
    // Caption of a dial gauge, under the main pivot.
    if (has_dial && !pivots.empty()) {
        const double r = inscribed_radius(g, pivots[0].first, pivots[0].second);
        colour(cr, MARK, 0.8);
        text_centred(cr, upper_words(g.name), pivots[0].first, pivots[0].second + r * 0.45,
                     std::clamp(r / 12, 6.0, 18.0), false);
    }
    // A gauge that is only its background and click areas is a set of push
    // buttons, each marked with the gauge name's initial.
    if (g.nodes.size() == 1) {
        for (const Rect& r : g.clicks) {
            rounded_rect(cr, r.x, r.y, r.w, r.h, std::min(r.w, r.h) * 0.2);
            fill_gradient(cr, cairo_pattern_create_linear(r.x, r.y, r.x, r.y + r.h), {0.55, 0.56, 0.6},
                          {0.25, 0.26, 0.28});
            colour(cr, MARK);
            text_centred(cr, g.name.substr(0, 1), r.x + r.w / 2, r.y + r.h / 2, std::min(r.w, r.h) * 0.6);
        }
    }
    store(job, top->resource_id, canvas, true, has_dial ? "dial face" : "panel plate");
}

void draw_background(Job& job, const ElementHeader* top) {
    std::vector<double> marked;
    draw_background(job, top, marked);
}

void draw_elements(Job& job) {
    const GaugeInfo& g = *job.g;
    std::vector<double> marked;
    for (size_t i = 0; i < g.nodes.size(); ++i) {
        const ElementHeader* e = g.nodes[i].e;
        const uint32_t id = e->resource_id;
        if (e->kind == ELEMENT_TEXT_STRING || id == NO_RESOURCE || id == 0) continue;
        if (i == 0) {
            draw_background(job, e, marked);
            // A top-level icon's further images are drawn below like any icon's.
            if (e->kind != ELEMENT_ICON) continue;
        }
        switch (e->kind) {
            case ELEMENT_NEEDLE: {
                // A needle with a table is drawn pointing right; one without, pointing up.
                const bool up = !has_table(e);
                if (is_knob(g, e)) {
                    draw_knob(job, id, 2 * e->pivot_x, 2 * e->pivot_y, "knob", up ? -PI / 2 : 0);
                } else if (up) {
                    draw_upright_needle(job, e);
                } else if (is_degree_pointer(e)) {
                    draw_degree_pointer(job, e);
                } else {
                    const double length = is_dial_needle(g, e) ? scale_radius(g, e) * (is_revolving(e) ? 0.92 : 1.0)
                                                               : inscribed_radius(g, e->x, e->y) * 0.7;
                    // Of needles on one pivot the one drawn last (on top) is white, those
                    // under it (selected values, bugs) take the other colours.
                    int under = 0;
                    for (size_t j = i + 1; j < g.nodes.size(); ++j)
                        under += g.nodes[j].e->kind == ELEMENT_NEEDLE && g.nodes[j].e->x == e->x &&
                                 g.nodes[j].e->y == e->y && !is_knob(g, g.nodes[j].e);
                    draw_pointer(job, e, length, NEEDLE_COLOURS[under % 4]);
                }
                break;
            }
            case ELEMENT_MOVING_IMAGE:
                draw_strip(job, e);
                draw_mask(job, e);
                break;
            case ELEMENT_SPRITE:
                draw_sprite(job, e);
                draw_mask(job, e);
                break;
            case ELEMENT_STATIC_IMAGE:
            case ELEMENT_ICON:
            case ELEMENT_SLIDER: {
                const Rect box = image_box(g, e);
                const int count = e->kind == ELEMENT_ICON ? std::max<int>(1, reinterpret_cast<const Icon*>(e)->image_count) : 1;
                const bool full = e->x == 0 && e->y == 0;
                const bool clicked = has_click_over(g, box);
                bool over_drum = false;
                for (const Node& n : g.nodes)
                    over_drum = over_drum || (n.e->kind == ELEMENT_MOVING_IMAGE && n.e->x == e->x && n.e->y == e->y);
                for (int k = 0; k < count && k < 16; ++k) {
                    Canvas canvas(std::max(1, int(std::lround(box.w))), std::max(1, int(std::lround(box.h))));
                    cairo_t* cr = canvas.cr;
                    const Rect local{0, 0, box.w, box.h};
                    std::string role;
                    if (full && count == 1) {
                        // A full-size layer: the scales of the needles drawn over it, or
                        // the hubs of the needles below it (an overlay), or a lit legend.
                        bool scales = false;
                        for (size_t c = i + 1; c < g.nodes.size(); ++c) {
                            if (is_dial_needle(g, g.nodes[c].e) && scale_owner(g, c) == int(i)) {
                                draw_scale(cr, g, g.nodes[c].e, marked);
                                scales = true;
                            }
                        }
                        if (scales) {
                            role = "lit scale";
                        } else if (is_instrument(g)) {
                            for (size_t b = 0; b < i; ++b) {
                                const ElementHeader* below = g.nodes[b].e;
                                if (below->kind != ELEMENT_NEEDLE || is_knob(g, below)) continue;
                                const double r = std::clamp(inscribed_radius(g, below->x, below->y) * 0.07, 4.0, 14.0);
                                cairo_arc(cr, below->x, below->y, r, 0, 2 * PI);
                                cairo_set_source_rgb(cr, 0.2, 0.2, 0.21);
                                cairo_fill_preserve(cr);
                                colour(cr, FRAME);
                                cairo_set_line_width(cr, 1);
                                cairo_stroke(cr);
                            }
                            role = "overlay";
                        } else if (clicked) {
                            // A guard over the control: a red hinged cover, open in the middle.
                            cairo_set_source_rgb(cr, 0.75, 0.08, 0.06);
                            cairo_set_line_width(cr, std::max(3.0, std::min(box.w, box.h) * 0.08));
                            rounded_rect(cr, box.w * 0.12, box.h * 0.08, box.w * 0.76, box.h * 0.84, box.w * 0.1);
                            cairo_stroke(cr);
                            stripes(cr, {box.w * 0.12, box.h * 0.78, box.w * 0.76, box.h * 0.14}, {0.75, 0.08, 0.06},
                                    {0.95, 0.9, 0.9}, std::max(2.0, box.w / 14));
                            role = "guard";
                        } else {
                            Rgb lit;
                            draw_lamp(cr, local, lamp_legend(g, id, &lit), lit, true);
                            role = "lit legend";
                        }
                    } else if (e->kind == ELEMENT_SLIDER) {
                        // A pointer that slides along a scale: a triangle on a short bar.
                        colour(cr, MARK);
                        cairo_move_to(cr, 0, 0), cairo_line_to(cr, box.w, box.h / 2), cairo_line_to(cr, 0, box.h);
                        cairo_close_path(cr);
                        cairo_fill(cr);
                        role = "slider";
                    } else if (count == 1 && covers_text(g, box)) {
                        // A blank screen over a radio's displays while it is off: the
                        // window's own dark glass, never the transparent black.
                        colour(cr, WINDOW);
                        cairo_paint(cr);
                        role = "blank screen";
                    } else if (count == 1 && clicked && g.name.find("Light") != std::string::npos) {
                        Rgb lit;
                        draw_lamp(cr, local, lamp_legend(g, id, &lit), lit, true);
                        role = "lamp";
                    } else if (clicked || count > 1) {
                        if (clicked) draw_control(cr, local, k, count);
                        else {
                            Rgb lit;
                            Legend legend = lamp_legend(g, id, &lit);
                            draw_lamp(cr, local, legend, k == 0 ? lit : lit, k != 0);
                        }
                        role = clicked ? "control position " + std::to_string(k) : "indicator " + std::to_string(k);
                    } else if (over_drum) {
                        stripes(cr, local, {0.9, 0.9, 0.9}, {0.12, 0.12, 0.12}, std::max(2.0, box.w / 6));
                        role = "drum cover";
                    } else if (gauge_has_dial(g)) {
                        stripes(cr, local, {0.95, 0.95, 0.95}, RED, std::max(2.0, box.w / 8));
                        role = "warning flag";
                    } else {
                        Rgb lit;
                        draw_lamp(cr, local, lamp_legend(g, id, &lit), lit, true);
                        role = "lamp";
                    }
                    store(job, id + k, canvas, false, role);
                }
                break;
            }
        }
    }
}

}  // namespace art
