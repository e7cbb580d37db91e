// The artwork generator. It reads each gauge's element tree, calibration
// tables, text boxes and mouse areas, works out each bitmap's size and role,
// and draws it with cairo:
// - the gauge's background: a panel plate, with a round dial behind each
//   needle that has a calibration table, the windows of its drums and text
//   strings cut into it, and its lamps drawn unlit;
// - scale marks and figures at each table's points, on the full-size image
//   the needle is drawn over (the lit scale of an electrically lit dial);
// - needles pointing right with their pivot where the element says; knobs;
// - drum strips of STRIP_CELLS cells in the order the renderer slides them;
// - lamps lit with their legend, switch and knob positions, flags, covers,
//   compass cards and attitude balls for sprites.
// Black (0,0,0) is the transparent colour of every bitmap but a background,
// so everything drawn dark is drawn at (1,1,1) or above.
#include "tools/artwork/artwork.h"

#include "panelhost/mouse_list.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace art {
namespace {

constexpr double PI = 3.14159265358979323846;

// ===========================================================================
// Sizes the gauge descriptions give; everything else is derived.

struct KnownSize {
    uint32_t id;
    int w, h;
};
constexpr KnownSize known_sizes[] = {
    {40, 5, 5},       {1230, 150, 33},  {1470, 300, 300}, {2260, 520, 174}, {2270, 72, 72},
    {2290, 25, 25},   {2340, 100, 156}, {2370, 80, 38},   {2460, 180, 67},  {3130, 119, 59},
    {4250, 100, 154}, {4260, 78, 79},   {4270, 100, 154}, {4280, 78, 79},   {4290, 73, 73},
    {4291, 73, 73},   {4460, 100, 100}, {5000, 611, 176},
};

bool known_size(uint32_t id, int* w, int* h) {
    for (const KnownSize& k : known_sizes)
        if (k.id == id) return *w = k.w, *h = k.h, true;
    // The annunciator's lamps, 5010 to 5350 by tens.
    if (id >= 5010 && id <= 5350 && id % 10 == 0) return *w = 70, *h = 24, true;
    return false;
}

// The annunciator's legends, row by row; class W red, C amber, test-only white.
struct Legend {
    const char* text;
    char lamp_class;
};
constexpr Legend annunciator_legends[35] = {
    {"", 'T'},           {"OIL", 'W'},        {"BATT TEMP", 'T'},    {"Vmo", 'W'},
    {"BATT TEMP", 'T'},  {"OIL", 'W'},        {"SHAFT FL-TR", 'T'},  {"O2", 'T'},
    {"", 'T'},           {"CABIN TEMP", 'T'}, {"", 'T'},             {"BLEED PRESS", 'T'},
    {"", 'T'},           {"TRIM LIMIT", 'T'}, {"BATT 1", 'C'},       {"GEN", 'C'},
    {"INV 1", 'W'},      {"NWS 45\u00b0", 'T'}, {"INV 2", 'W'},      {"GEN", 'C'},
    {"BATT 2", 'C'},     {"FUEL PRESS", 'C'}, {"FUEL QTY", 'C'},     {"FUEL FILT", 'T'},
    {"NWS BYPASS", 'T'}, {"FUEL FILT", 'T'},  {"FUEL QTY", 'C'},     {"FUEL PRESS", 'C'},
    {"INLET DE-ICE", 'T'}, {"PITOT", 'C'},    {"WINDSH OVERH", 'T'}, {"DOORS", 'W'},
    {"", 'T'},           {"PITOT", 'C'},      {"INLET DE-ICE", 'T'},
};

// ===========================================================================
// Colours and the canvas

struct Rgb {
    double r, g, b;
};
constexpr Rgb PANEL = {0.17, 0.18, 0.20};
constexpr Rgb BEZEL = {0.30, 0.31, 0.33};
constexpr Rgb FACE = {0.05, 0.05, 0.05};
constexpr Rgb MARK = {0.93, 0.93, 0.93};
constexpr Rgb WINDOW = {0.02, 0.02, 0.02};
constexpr Rgb FRAME = {0.42, 0.43, 0.45};
constexpr Rgb RED = {0.92, 0.12, 0.10};
constexpr Rgb AMBER = {1.0, 0.66, 0.05};
constexpr Rgb GREEN = {0.15, 0.85, 0.25};
constexpr Rgb WHITE_LAMP = {0.92, 0.94, 0.98};
constexpr Rgb BLUE = {0.2, 0.45, 1.0};
constexpr Rgb NEEDLE_COLOURS[] = {{0.95, 0.95, 0.95}, {1.0, 0.55, 0.05}, {0.3, 0.85, 1.0}, {0.95, 0.85, 0.2}};

void colour(cairo_t* cr, Rgb c, double scale = 1) { cairo_set_source_rgb(cr, c.r * scale, c.g * scale, c.b * scale); }

struct Canvas {
    cairo_surface_t* surface;
    cairo_t* cr;
    int w, h;
    Canvas(int width, int height) : w(width), h(height) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cr = cairo_create(surface);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Over black. A background keeps no pure black (the host may key it out
    // under flag 0x1); other bitmaps keep black only where nothing was drawn.
    ph::Picture finish(bool background) {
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
};

void text_centred(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool bold = true) {
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, cx - e.x_advance / 2, cy - (e.y_bearing + e.height / 2));
    cairo_show_text(cr, text.c_str());
}

// Text fitted into a box, on as many lines as its words need (at most 2).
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

// ===========================================================================
// What a gauge's definitions say about its bitmaps

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

struct Node {
    ElementHeader* e;
    int parent;  // index in the gauge's list, -1 for the top
};

struct Tip {
    Rect box;
    std::string text;
};

struct GaugeInfo {
    GaugeHeader* gauge;
    std::string name;
    std::vector<Node> nodes;  // drawing order
    std::vector<Rect> areas;  // mouse groups and click areas, absolute, not the whole gauge
    std::vector<Rect> clicks; // click areas only
    int w = 100, h = 100;
};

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

double distance(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

const Needle& as_needle(const ElementHeader* e) { return *reinterpret_cast<const Needle*>(e); }

// A needle whose picture is a knob: square about its pivot, the table's
// points on or inside its rim.
bool is_knob(const ElementHeader* e) {
    const Needle& n = as_needle(e);
    if (e->pivot_x != e->pivot_y || e->pivot_x < 8) return false;
    if (!n.table || n.table_count == 0) return true;
    for (uint32_t i = 0; i < n.table_count; ++i)
        if (distance(e->x, e->y, n.table[i].x, n.table[i].y) > e->pivot_x + 3) return false;
    return true;
}

// A needle over a dial: it has a calibration table and is no knob.
bool is_dial_needle(const ElementHeader* e) {
    return e->kind == ELEMENT_NEEDLE && as_needle(e).table && as_needle(e).table_count >= 2 && !is_knob(e);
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

void derive_gauge_size(GaugeInfo& g) {
    const ElementHeader* top = g.nodes.empty() ? nullptr : g.nodes[0].e;
    if (top && known_size(top->resource_id, &g.w, &g.h)) return;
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
            if (is_knob(e)) extend(e->x + e->pivot_x, e->y + e->pivot_y);
        } else if (e->kind == ELEMENT_SPRITE) {
            extend(e->x + 2 * e->pivot_x, e->y + 2 * e->pivot_y);
        } else if (e->kind == ELEMENT_MOVING_IMAGE) {
            // Room for a window, and a margin beyond it as wide as the one before it.
            const MovingImage& m = *reinterpret_cast<const MovingImage*>(e);
            const bool horizontal = m.x_source.id != 0 && m.y_source.id == 0 && !m.y_callback;
            extend(e->x + (horizontal ? 160 : 20) + std::min(e->x, 20), e->y + (horizontal ? 40 : 30) + std::min(e->y, 20));
        }
    }
    // A round instrument is as wide as it is high about its main pivot.
    for (const Node& n : g.nodes) {
        if (n.e->kind == ELEMENT_NEEDLE && is_dial_needle(n.e) && !is_revolving(n.e)) {
            const double r = scale_radius(g, n.e) + 14;
            extend(n.e->x + r, n.e->y + r);
        }
    }
    g.w = std::max(16, static_cast<int>(std::ceil(w + 2)));
    g.h = std::max(16, static_cast<int>(std::ceil(h + 2)));
    // Known sizes of other bitmaps of the gauge placed at the origin bound it too.
    for (const Node& n : g.nodes) {
        int kw, kh;
        if (n.e->x == 0 && n.e->y == 0 && known_size(n.e->resource_id, &kw, &kh))
            g.w = std::max(g.w, kw), g.h = std::max(g.h, kh);
    }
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
    if (cw == 0) cw = std::max(12.0, std::min(g.w, g.h) / 10.0);
    if (ch == 0) ch = std::round(cw * 1.5);
    // Whole pixels, so that the strip is exactly STRIP_CELLS windows long.
    cw = std::round(std::min(cw, double(g.w - e->x))), ch = std::round(std::min(ch, double(g.h - e->y)));
    return {double(e->x), double(e->y), std::max(4.0, cw), std::max(4.0, ch)};
}

// The box of an image at a point: a moving image's window there, else the
// smallest mouse area holding the point, else a square that fits.
Rect image_box(const GaugeInfo& g, const ElementHeader* e) {
    const double x = e->x, y = e->y;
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
        if (is_dial_needle(n.e)) return true;
    return false;
}

std::string upper_words(std::string name) {
    for (char& c : name) c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// A lamp's legend and colour: the annunciator's table, else from the gauge's name.
Legend lamp_legend(const GaugeInfo& g, uint32_t id, Rgb* lit) {
    if (id >= 5010 && id <= 5350 && id % 10 == 0) {
        const Legend& l = annunciator_legends[(id - 5010) / 10];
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

// ===========================================================================
// Drawing

struct Job {
    std::map<uint32_t, Artwork>* out;
    const GaugeInfo* g;
};

void store(Job& job, uint32_t id, Canvas& canvas, bool background, const std::string& role) {
    if (job.out->count(id)) return;
    (*job.out)[id] = Artwork{canvas.finish(background), job.g->name, role};
}

double screen_angle(double host_angle) { return (host_angle - 90) * PI / 180; }

// The figure for a scale value: thousands on dials that count in thousands,
// unsigned on dials symmetric about zero.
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
    const double half = std::max(1.5, std::min(py * 0.55, 5.0));
    cairo_move_to(cr, 0, py - half * 0.8);
    cairo_line_to(cr, px + length * 0.78, py - half * 0.7);
    cairo_line_to(cr, w, py);
    cairo_line_to(cr, px + length * 0.78, py + half * 0.7);
    cairo_line_to(cr, 0, py + half * 0.8);
    cairo_close_path(cr);
    colour(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    colour(cr, c, 0.45);
    cairo_stroke(cr);
    // The hub.
    cairo_arc(cr, px, py, std::min<double>(std::max(py, 2), 8), 0, 2 * PI);
    colour(cr, {0.25, 0.25, 0.26});
    cairo_fill(cr);
    store(job, e->resource_id, canvas, false, "needle");
}

void draw_knob(Job& job, uint32_t id, double w, double h, const std::string& role, double pointer_angle = 0) {
    Canvas canvas(std::max(4, int(std::lround(w))), std::max(4, int(std::lround(h))));
    cairo_t* cr = canvas.cr;
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    // A knurled rim, then the cap and its index line (pointing right at image angle 0).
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
    tick(cr, cx, cy, pointer_angle, r * 0.2, r * 0.85, std::max(1.5, r * 0.1));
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
                    const double len = step == 30 ? ch * 0.35 : step == 10 ? ch * 0.25 : ch * 0.15;
                    cairo_set_line_width(cr, step == 30 ? 2 : 1);
                    cairo_move_to(cr, px, ch);
                    cairo_line_to(cr, px, ch - len);
                    cairo_stroke(cr);
                    if (step == 30) {
                        int heading = ((int(std::floor(std::max(hd, prev) / 30)) * 30) % 360 + 360) % 360;
                        const char* names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
                        text_centred(cr, names[heading / 30], px, ch * 0.35, ch * 0.38);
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
        text_centred(cr, std::to_string(digit), x + cw / 2, y + ch / 2, std::min(ch * 0.7, cw * 1.1));
    }
    store(job, e->resource_id, canvas, false, "drum strip");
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

void draw_sprite(Job& job, const ElementHeader* e) {
    const Sprite& s = *reinterpret_cast<const Sprite*>(e);
    const int w = std::max(8, 2 * e->pivot_x), h = std::max(8, 2 * e->pivot_y);
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr;
    const double cx = e->pivot_x, cy = e->pivot_y, r = std::min(cx, cy) - 2;
    const bool pitch = s.y_source.id != 0 || s.y_callback;
    const bool shift = s.x_source.id != 0 || s.x_callback;
    if (pitch) {
        // An attitude ball: sky over ground, the horizon through the pivot,
        // pitch lines every 5 degrees at the sprite's own pixels per degree.
        cairo_rectangle(cr, 0, 0, w, cy);
        cairo_set_source_rgb(cr, 0.16, 0.45, 0.85);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, cy, w, h - cy);
        cairo_set_source_rgb(cr, 0.50, 0.32, 0.14);
        cairo_fill(cr);
        colour(cr, MARK);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 0, cy), cairo_line_to(cr, w, cy), cairo_stroke(cr);
        const double per_degree = std::fabs(s.y_scale) > 0 ? std::fabs(s.y_scale) : 2;
        for (int deg = 5; deg <= 30; deg += 5) {
            const double half = deg % 10 ? r * 0.12 : r * 0.25;
            for (int sign : {-1, 1}) {
                const double y = cy + sign * deg * per_degree;
                if (y < 0 || y > h) continue;
                cairo_set_line_width(cr, 1.5);
                cairo_move_to(cr, cx - half, y), cairo_line_to(cr, cx + half, y), cairo_stroke(cr);
                if (deg % 10 == 0) {
                    text_centred(cr, std::to_string(deg), cx - half - r * 0.1, y, std::max(7.0, r * 0.08));
                    text_centred(cr, std::to_string(deg), cx + half + r * 0.1, y, std::max(7.0, r * 0.08));
                }
            }
        }
        store(job, e->resource_id, canvas, false, "attitude ball");
        return;
    }
    if (shift) {
        // A course deviation bar through the pivot.
        colour(cr, {0.95, 0.3, 0.85});
        cairo_rectangle(cr, cx - 2.5, cy - r * 0.45, 5, r * 0.9);
        cairo_fill(cr);
        store(job, e->resource_id, canvas, false, "deviation bar");
        return;
    }
    // A compass card turning about its pivot: marks every 5 degrees, N E S W
    // and the tens of degrees.
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    colour(cr, {0.08, 0.08, 0.08});
    cairo_fill(cr);
    colour(cr, MARK);
    const char* names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int deg = 0; deg < 360; deg += 5) {
        const double a = screen_angle(deg);
        const double len = deg % 30 == 0 ? r * 0.12 : deg % 10 == 0 ? r * 0.09 : r * 0.05;
        tick(cr, cx, cy, a, r - len, r - 1, deg % 10 == 0 ? 2 : 1);
        if (deg % 30 == 0) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, deg * PI / 180);
            text_centred(cr, names[deg / 30], 0, -(r - r * 0.24), std::max(8.0, r * 0.13));
            cairo_restore(cr);
        }
    }
    store(job, e->resource_id, canvas, false, "compass card");
}

// The gauge's background: plate, dials, windows, unlit lamps, caption.
void draw_background(Job& job, const ElementHeader* top, std::vector<double>& marked) {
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
        if (!is_dial_needle(n.e)) continue;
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
        if (is_dial_needle(g.nodes[i].e) && scale_owner(g, i) == 0) draw_scale(cr, g, g.nodes[i].e, marked);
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
            cairo_pattern_t* grad = cairo_pattern_create_linear(r.x, r.y, r.x, r.y + r.h);
            cairo_pattern_add_color_stop_rgb(grad, 0, 0.55, 0.56, 0.6);
            cairo_pattern_add_color_stop_rgb(grad, 1, 0.25, 0.26, 0.28);
            cairo_set_source(cr, grad);
            cairo_fill(cr);
            cairo_pattern_destroy(grad);
            colour(cr, MARK);
            text_centred(cr, g.name.substr(0, 1), r.x + r.w / 2, r.y + r.h / 2, std::min(r.w, r.h) * 0.6);
        }
    }
    store(job, top->resource_id, canvas, true, has_dial ? "dial face" : "panel plate");
}

void draw_gauge_art(std::map<uint32_t, Artwork>& out, const GaugeInfo& g) {
    Job job{&out, &g};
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
                const Needle& n = as_needle(e);
                if (is_knob(e)) {
                    draw_knob(job, id, 2 * e->pivot_x, 2 * e->pivot_y, "knob");
                } else {
                    double length = is_dial_needle(e) ? scale_radius(g, e) * (is_revolving(e) ? 0.92 : 1.0)
                                                      : inscribed_radius(g, e->x, e->y) * 0.7;
                    // Of needles on one pivot the one drawn last (on top) is white, those
                    // under it (selected values, bugs) take the other colours.
                    int under = 0;
                    for (size_t j = i + 1; j < g.nodes.size(); ++j)
                        under += g.nodes[j].e->kind == ELEMENT_NEEDLE && g.nodes[j].e->x == e->x &&
                                 g.nodes[j].e->y == e->y && !is_knob(g.nodes[j].e);
                    (void)n;
                    draw_pointer(job, e, length, NEEDLE_COLOURS[under % 4]);
                }
                break;
            }
            case ELEMENT_MOVING_IMAGE:
                draw_strip(job, e);
                break;
            case ELEMENT_SPRITE:
                draw_sprite(job, e);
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
                            if (is_dial_needle(g.nodes[c].e) && scale_owner(g, c) == int(i)) {
                                draw_scale(cr, g, g.nodes[c].e, marked);
                                scales = true;
                            }
                        }
                        if (scales) {
                            role = "lit scale";
                        } else if (is_instrument(g)) {
                            for (size_t b = 0; b < i; ++b) {
                                const ElementHeader* below = g.nodes[b].e;
                                if (below->kind != ELEMENT_NEEDLE || is_knob(below)) continue;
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

}  // namespace

std::set<uint32_t> bitmap_ids(const std::vector<GaugeHeader*>& gauges) {
    std::set<uint32_t> ids;
    for (GaugeHeader* gauge : gauges) {
        GaugeInfo g{gauge, gauge->name ? gauge->name : ""};
        if (gauge->elements && gauge->elements[0]) walk(g, gauge->elements[0], -1, 0);
        for (const Node& n : g.nodes) {
            if (n.e->kind == ELEMENT_TEXT_STRING || n.e->resource_id == NO_RESOURCE || n.e->resource_id == 0) continue;
            const uint32_t count = n.e->kind == ELEMENT_ICON ? reinterpret_cast<const Icon*>(n.e)->image_count : 1;
            for (uint32_t k = 0; k < std::max<uint32_t>(1, std::min<uint32_t>(count, 16)); ++k)
                ids.insert(n.e->resource_id + k);
        }
    }
    return ids;
}

std::map<uint32_t, Artwork> draw_module(const std::vector<GaugeHeader*>& gauges) {
    std::map<uint32_t, Artwork> out;
    // Backgrounds first: an id that is one gauge's background and another's
    // image is drawn as the background, opaque.
    std::vector<GaugeInfo> infos;
    for (GaugeHeader* gauge : gauges) {
        GaugeInfo g{gauge, gauge->name ? gauge->name : ""};
        if (gauge->elements && gauge->elements[0]) walk(g, gauge->elements[0], -1, 0);
        read_mouse(g);
        derive_gauge_size(g);
        infos.push_back(std::move(g));
    }
    for (const GaugeInfo& g : infos) {
        if (g.nodes.empty()) continue;
        const ElementHeader* top = g.nodes[0].e;
        if (top->kind == ELEMENT_TEXT_STRING || top->resource_id == NO_RESOURCE || top->resource_id == 0) continue;
        Job job{&out, &g};
        std::vector<double> marked;
        draw_background(job, top, marked);
    }
    for (const GaugeInfo& g : infos) draw_gauge_art(out, g);
    return out;
}

bool write_artwork(const std::string& dir, const std::map<uint32_t, Artwork>& artwork, std::string* error) {
    std::string index;
    for (const auto& [id, art] : artwork) {
        if (!ph::write_bmp(ph::bitmap_path(dir, id), art.picture, error)) return false;
        char line[160];
        std::snprintf(line, sizeof line, "%u %dx%d %s %s\n", id, art.picture.width, art.picture.height,
                      art.gauge.c_str(), art.role.c_str());
        index += line;
    }
    std::ofstream file(dir + "/index.txt", std::ios::binary);
    if (!(file << index)) {
        *error = dir + "/index.txt: cannot write";
        return false;
    }
    return true;
}

}  // namespace art
