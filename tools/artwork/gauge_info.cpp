// Reading a gauge's definitions (see gauge_info.h).
#include "tools/artwork/gauge_info.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "panelhost/mouse_list.h"
#include "tools/artwork/sizes.h"

namespace art {
namespace {

void walk(GaugeInfo& info, ElementHeader* e, int parent, int depth) {
    if (!e || depth > 64) return;
    const int index = static_cast<int>(info.nodes.size());
    info.nodes.push_back({e, parent});
    if (e->children)
        for (ElementHeader** c = e->children; *c; ++c) walk(info, *c, index, depth + 1);
}

void read_mouse(GaugeInfo& info) {
    ph::walk_mouse(info.gauge->mouse, [&](const ph::MouseStep& step) {
        const ph::MouseBox& group = step.groups[step.depth];
        const MouseArea& m = step.area;
        if (m.kind == MOUSE_GROUP_BEGIN && !ph::covers_enclosing(m)) {
            info.areas.push_back(Rect{double(step.box.x), double(step.box.y), double(m.w), double(m.h)});
        } else if (m.kind == MOUSE_CLICK) {
            const Rect box{double(group.x + m.x), double(group.y + m.y), double(m.w), double(m.h)};
            info.areas.push_back(box);
            info.clicks.push_back(box);
        }
        return true;
    });
}

}  // namespace

double distance(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

// A needle whose picture is a knob: square about its pivot, the table's
// points on or inside its rim.
bool is_knob(const GaugeInfo& g, const ElementHeader* e) {
    if (e->kind != ELEMENT_NEEDLE || e->pivot_x != e->pivot_y || e->pivot_x < 8) return false;
    for (const Rect& r : g.clicks)
        if (r.contains(e->x, e->y) || r.contains(e->x - 1, e->y) || r.contains(e->x, e->y - 1)) return true;
    return false;
}

bool has_table(const ElementHeader* e) {
    return e->kind == ELEMENT_NEEDLE && as_needle(e).table && as_needle(e).table_count >= 2;
}

bool is_degree_pointer(const ElementHeader* e) {
    if (!has_table(e) || as_needle(e).table_count != 2) return false;
    const Needle& n = as_needle(e);
    const double a0 = std::atan2(n.table[0].y - e->y, n.table[0].x - e->x);
    const double a1 = std::atan2(n.table[1].y - e->y, n.table[1].x - e->x);
    return std::fabs(std::fabs(n.table[1].value - n.table[0].value) - 180) < 1e-9 &&
           std::fabs(std::remainder(a1 - a0, 2 * PI)) >= PI * 179 / 180;
}

bool is_dial_needle(const GaugeInfo& g, const ElementHeader* e) {
    return has_table(e) && !is_knob(g, e) && !is_degree_pointer(e);
}

// A two-point table half a turn or more apart is a pointer that turns on
// without end (an altimeter's): its dial is a full revolution.
bool is_revolving(const ElementHeader* e) {
    const Needle& n = as_needle(e);
    if (n.table_count != 2) return false;
    const double a0 = std::atan2(n.table[0].y - e->y, n.table[0].x - e->x);
    const double a1 = std::atan2(n.table[1].y - e->y, n.table[1].x - e->x);
    return std::fabs(std::remainder(a1 - a0, 2 * PI)) >= PI * 179 / 180;
}

// The full-size image a dial needle's scale is printed on: its nearest
// ancestor image at the origin (a lit scale), else the background (0).
int scale_owner(const GaugeInfo& g, size_t i) {
    int owner = g.nodes[i].parent;
    while (owner > 0) {
        const ElementHeader* o = g.nodes[owner].e;
        if (o->x == 0 && o->y == 0 && (o->kind == ELEMENT_STATIC_IMAGE || o->kind == ELEMENT_ICON)) break;
        owner = g.nodes[owner].parent;
    }
    return owner < 0 ? 0 : owner;
}

double inscribed_radius(const GaugeInfo& g, double x, double y) {
    return std::max(8.0, std::min({x, y, g.w - x, g.h - y}));
}

// The radius of a needle's scale marks: its points' own distance, or for a
// revolving dial the largest circle about the pivot.
double scale_radius(const GaugeInfo& g, const ElementHeader* e) {
    const Needle& n = as_needle(e);
    if (is_revolving(e)) return inscribed_radius(g, e->x, e->y) * 0.9;
    double r = 0;
    for (uint32_t i = 0; i < n.table_count; ++i) r = std::max(r, distance(e->x, e->y, n.table[i].x, n.table[i].y));
    return r;
}

// The window of a moving image (one cell of its strip).
Rect drum_window(const GaugeInfo& g, const ElementHeader* e) {
    double cw = 0;
    // Next to another drum on the same row: their spacing.
    for (const Node& n : g.nodes) {
        const ElementHeader* o = n.e;
        if (o == e || o->kind != ELEMENT_MOVING_IMAGE || std::abs(o->y - e->y) > 2) continue;
        const double d = std::abs(double(o->x - e->x));
        if (d > 0 && (cw == 0 || d < cw)) cw = d;
    }
    double ch = 0;
    // A mouse area starting at its top edge gives its height.
    for (const Rect& r : g.areas)
        if (std::abs(r.y - e->y) <= 2 && r.contains(e->x, e->y)) {
            if (cw == 0) cw = std::min(r.w, r.h * 0.7);
            if (ch == 0 || r.h < ch) ch = r.h;
        }
    const MovingImage& m = *reinterpret_cast<const MovingImage*>(e);
    const bool horizontal = m.x_source.id != 0 && m.y_source.id == 0 && !m.y_callback;
    if (horizontal && cw == 0) {
        // A card strip alone in its gauge: a wide window, the gauge's margins on both sides.
        cw = std::max(40, g.w - e->x - std::min(e->x, 20));
        if (ch == 0) ch = std::clamp(g.h - e->y - std::min(e->y, 20), 20, 48);
    }
    // A control below it ends it: the window stops above the click areas
    // under it (a code knob under each drum), and is then about as wide as high.
    double room = 0;
    for (const Rect& r : g.clicks)
        if (r.y > e->y && r.x < e->x + std::max(cw, 4.0) && e->x < r.x + r.w && (room == 0 || r.y - e->y < room))
            room = r.y - e->y - 1;
    if (room > 0 && (ch == 0 || ch > room)) {
        ch = room;
        cw = cw == 0 ? ch * 1.2 : std::min(cw, std::round(ch * 1.2));
    }
    if (cw == 0) cw = std::max(12.0, std::min(g.w, g.h) / 10.0);
    if (ch == 0) ch = std::round(cw * 1.5);
    // Whole pixels, so that the strip is exactly STRIP_CELLS windows long.
    cw = std::round(std::min(cw, double(g.w - e->x))), ch = std::round(std::min(ch, double(g.h - e->y)));
    return {double(e->x), double(e->y), std::max(4.0, cw), std::max(4.0, ch)};
}

Rect sprite_window(const ElementHeader* e) {
    const double w = std::max(8, 2 * (e->pivot_x - e->x)), h = std::max(8, 2 * (e->pivot_y - e->y));
    return {double(e->x), double(e->y), w, h};
}

Rect mask_window(const GaugeInfo& g, const ElementHeader* e) {
    return e->kind == ELEMENT_SPRITE ? sprite_window(e) : drum_window(g, e);
}

double sprite_travel(const ElementHeader* e, bool vertical) {
    Sprite& s = *const_cast<Sprite*>(reinterpret_cast<const Sprite*>(e));
    SimVar& source = vertical ? s.y_source : s.x_source;
    ElementCallback callback = vertical ? s.y_callback : s.x_callback;
    const double scale = std::fabs(vertical ? s.y_scale : s.x_scale);
    if (scale == 0 || (source.id == 0 && !callback)) return 0;
    if (!callback) return scale * 90;
    // What the element's own callback makes of the largest readings.
    const SimValue saved = source.value;
    double travel = 0;
    for (double v : {-1e6, 1e6}) {
        source.value.f64 = v;
        travel = std::max(travel, std::fabs(callback(&s.h)));
    }
    source.value = saved;
    return std::min(travel, 90.0) * scale;
}

// The box of an image at a point: a moving image's window there, else the
// smallest mouse area holding the point, else a square that fits.
Rect image_box(const GaugeInfo& g, const ElementHeader* e) {
    const double x = e->x, y = e->y;
    int fixed_w, fixed_h;
    if (fixed_size(e->resource_id, &fixed_w, &fixed_h)) return {x, y, double(fixed_w), double(fixed_h)};
    if (x == 0 && y == 0) return {0, 0, double(g.w), double(g.h)};
    for (const Node& n : g.nodes)
        if (n.e->kind == ELEMENT_MOVING_IMAGE && n.e->x == e->x && n.e->y == e->y) return drum_window(g, n.e);
    const Rect* best = nullptr;
    for (const Rect& r : g.areas)
        if (r.contains(x, y) && r.x + r.w - x >= 4 && r.y + r.h - y >= 4 && (!best || r.w * r.h < best->w * best->h))
            best = &r;
    if (best && best->w * best->h < 0.25 * g.w * g.h)
        return {x, y, best->x + best->w - x, best->y + best->h - y};
    const double side = std::max(12.0, std::min({g.w - x, g.h - y, std::min(g.w, g.h) / 6.0}));
    return {x, y, std::min(side, g.w - x), std::min(side, g.h - y)};
}

bool has_click_over(const GaugeInfo& g, const Rect& box) {
    for (const Rect& r : g.clicks)
        if (r.x < box.x + box.w && box.x < r.x + r.w && r.y < box.y + box.h && box.y < r.y + r.h) return true;
    return false;
}

// A gauge with moving parts (needles, drums, cards) is an instrument: its
// full-size layers are glass and hubs, its small images flags and covers.
bool is_instrument(const GaugeInfo& g) {
    for (const Node& n : g.nodes)
        if (n.e->kind == ELEMENT_NEEDLE || n.e->kind == ELEMENT_SPRITE || n.e->kind == ELEMENT_MOVING_IMAGE) return true;
    return false;
}

bool gauge_has_dial(const GaugeInfo& g) {
    for (const Node& n : g.nodes)
        if (is_dial_needle(g, n.e)) return true;
    return false;
}

std::string upper_words(std::string name) {
    for (char& c : name) c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// A lamp's legend and colour: the annunciator's table, else from the gauge's name.
Legend lamp_legend(const GaugeInfo& g, uint32_t id, Rgb* lit) {
    if (const Legend* legend = annunciator_legend(id)) {
        const Legend& l = *legend;
        *lit = l.lamp_class == 'W' ? RED : l.lamp_class == 'C' ? AMBER : WHITE_LAMP;
        return l;
    }
    std::string name = g.name;
    for (const char* suffix : {"_Lights", "_Light"}) {
        size_t at = name.rfind(suffix);
        if (at != std::string::npos && at + std::strlen(suffix) == name.size()) name.erase(at);
    }
    const bool warning = g.name.find("Warning") != std::string::npos || g.name.find("Stall") != std::string::npos ||
                         g.name.find("Fire") != std::string::npos;
    const bool caution = g.name.find("Caution") != std::string::npos;
    *lit = warning ? RED : caution ? AMBER : GREEN;
    static std::string text;
    text = upper_words(name);
    return {text.c_str(), warning ? 'W' : 'C'};
}

namespace {
void derive_gauge_size(GaugeInfo& g) {
    const ElementHeader* top = g.nodes.empty() ? nullptr : g.nodes[0].e;
    if (top && fixed_size(top->resource_id, &g.w, &g.h)) return;
    double w = 0, h = 0;
    auto extend = [&](double x, double y) { w = std::max(w, x), h = std::max(h, y); };
    for (const Rect& r : g.areas) extend(r.x + r.w, r.y + r.h);
    for (const Node& n : g.nodes) {
        const ElementHeader* e = n.e;
        extend(e->x + 1, e->y + 1);
        if (e->kind == ELEMENT_TEXT_STRING) {
            const TextString& t = *reinterpret_cast<const TextString*>(e);
            extend(e->x + t.box_width, e->y + t.box_height);
        } else if (e->kind == ELEMENT_NEEDLE) {
            const Needle& needle = as_needle(e);
            for (uint32_t i = 0; needle.table && i < needle.table_count; ++i)
                extend(needle.table[i].x + 12, needle.table[i].y + 12);
            if (is_knob(g, e) || !has_table(e)) extend(e->x + e->pivot_x, e->y + e->pivot_y);
        } else if (e->kind == ELEMENT_SPRITE) {
            const Rect window = sprite_window(e);
            extend(window.x + window.w, window.y + window.h);
        } else if (e->kind == ELEMENT_MOVING_IMAGE) {
            // Room for a window, and a margin beyond it as wide as the one before it.
            const MovingImage& m = *reinterpret_cast<const MovingImage*>(e);
            const bool horizontal = m.x_source.id != 0 && m.y_source.id == 0 && !m.y_callback;
            extend(e->x + (horizontal ? 160 : 20) + std::min(e->x, 20), e->y + (horizontal ? 40 : 30) + std::min(e->y, 20));
        }
    }
    // A round instrument is as wide as it is high about its main pivot.
    for (const Node& n : g.nodes) {
        if (n.e->kind == ELEMENT_NEEDLE && is_dial_needle(g, n.e) && !is_revolving(n.e)) {
            const double r = scale_radius(g, n.e) + 14;
            extend(n.e->x + r, n.e->y + r);
        }
    }
    g.w = std::max(16, static_cast<int>(std::ceil(w + 2)));
    g.h = std::max(16, static_cast<int>(std::ceil(h + 2)));
    // Known sizes of other bitmaps of the gauge placed at the origin bound it too.
    for (const Node& n : g.nodes) {
        int kw, kh;
        if (n.e->x == 0 && n.e->y == 0 && fixed_size(n.e->resource_id, &kw, &kh))
            g.w = std::max(g.w, kw), g.h = std::max(g.h, kh);
    }
}

}  // namespace

GaugeInfo read_gauge(GaugeHeader* gauge) {
    GaugeInfo g{gauge, gauge->name ? gauge->name : ""};
    if (gauge->elements && gauge->elements[0]) walk(g, gauge->elements[0], -1, 0);
    read_mouse(g);
    derive_gauge_size(g);
    return g;
}

void store(Job& job, uint32_t id, Canvas& canvas, bool background, const std::string& role) {
    if (job.out->count(id)) return;
    (*job.out)[id] = Artwork{canvas.finish(background), job.g->name, role};
}

}  // namespace art
