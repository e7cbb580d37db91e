// The artwork of the radios family: COM, NAV and ADF sets, transponder,
// DMEs, marker lights and the NAV/GPS selector. Black edge-lit plates with
// white legends, displays at the left behind one dark red glass, knobs at
// the right: a dual concentric tuning knob and a pointer knob for the
// function. A blank screen is that glass with nothing lit behind it.
#include <algorithm>
#include <cmath>

#include "tools/artwork/controls.h"
#include "tools/artwork/families.h"
#include "tools/artwork/sizes.h"

namespace art {
namespace {

constexpr Rgb GLASS = rgb8(24, 10, 10);  // the displays' dark red filter, unlit
constexpr double LABEL_CAP = 8;          // the plates' legends
constexpr const char* TRANSFER = "<>";   // the transfer button's legend, drawn as a double arrow

// A push cap; the transfer button's legend is a double arrow.
void button(cairo_t* cr, const Rect& r, const char* legend, bool lit) {
    const bool arrows = std::string(legend) == TRANSFER;
    push_cap(cr, r, arrows ? "" : legend, WHITE_LAMP, lit, false);
    if (!arrows) return;
    const double cx = r.x + r.w / 2, cy = r.y + r.h / 2, half = r.w * 0.3;
    colour(cr, lit ? WHITE_LAMP : dimmed(MARK, 0.75));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, cx - half, cy), cairo_line_to(cr, cx + half, cy);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * (half + 2), cy);
        cairo_line_to(cr, cx + side * (half - 3), cy - 4);
        cairo_line_to(cr, cx + side * (half - 3), cy + 4);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// The function knob's positions: image k of its icon points at point k,
// where the legend of that position is engraved.
struct KnobStop {
    const char* legend;
    double x, y;  // on the plate
};

struct RadioPlate {
    const char* gauge;
    const char* title;          // engraved at the lower left
    KnobStop stops[5];          // up to the first null legend
    const char* buttons[6][2];  // lit button bitmap id (as text) and legend
};

// ORDER: the click areas and button images of each radio's definition.
const RadioPlate plates[] = {
    {"Bendix_KY196_COM1", "KY 196  COM", {{"OFF", 229, 60}, {"ON", 229, 46}}, {{"1020", TRANSFER}}},
    {"Bendix_KY196_COM2", "KY 196  COM", {{"OFF", 229, 60}, {"ON", 229, 46}}, {{"1020", TRANSFER}}},
    {"Bendix_KN53_NAV1", "KN 53  NAV", {{"OFF", 232, 61}, {"ON", 232, 48}, {"ID", 273, 63}}, {{"480", TRANSFER}}},
    {"Bendix_KN53_NAV2", "KN 53  NAV", {{"OFF", 232, 61}, {"ON", 232, 48}, {"ID", 273, 63}}, {{"480", TRANSFER}}},
    {"Bendix_KR87_ADF1", "KR 87  ADF", {{"OFF", 234, 62}, {"ON", 234, 46}, {"VOL", 272, 64}},
     {{"1090", "ADF"}, {"1100", "BFO"}, {"1110", "FRQ"}, {"1120", "FLT/ET"}, {"1130", "SET/RST"}}},
    {"Bendix_KT76A_ATC", "KT 76A  TRANSPONDER",
     {{"OFF", 14, 47}, {"SBY", 18, 25}, {"ON", 38, 14}, {"ALT", 62, 20}, {"TST", 70, 44}}, {}},
    {"Bendix_KD1572_DME", "DME", {{"OFF", 66, 54}, {"N1", 90, 38}, {"N2", 115, 54}}, {}},
};

const RadioPlate* plate_of(const std::string& gauge) {
    for (const RadioPlate& p : plates)
        if (gauge == p.gauge) return &p;
    return nullptr;
}

const char* button_legend(const RadioPlate& p, uint32_t id) {
    for (const auto& b : p.buttons)
        if (b[0] && std::to_string(id) == b[0]) return b[1];
    return nullptr;
}

bool inside(const Rect& outer, const Rect& r) {
    return r.x >= outer.x - 0.5 && r.y >= outer.y - 0.5 && r.x + r.w <= outer.x + outer.w + 0.5 &&
           r.y + r.h <= outer.y + outer.h + 0.5;
}

// The images of a radio by what they are.
struct RadioParts {
    std::vector<Rect> texts;
    const ElementHeader* blank = nullptr;
    Rect blank_box;
    const ElementHeader* knob = nullptr;  // the function knob icon
    std::vector<const ElementHeader*> buttons, lamps;
    std::vector<Rect> tuning;  // the 20 x 20 click areas of a concentric knob
};

RadioParts parts_of(const GaugeInfo& g, const RadioPlate* p) {
    RadioParts parts;
    for (const Node& n : g.nodes) {
        const ElementHeader* e = n.e;
        if (e->kind == ELEMENT_TEXT_STRING) {
            const TextString& t = *reinterpret_cast<const TextString*>(e);
            parts.texts.push_back({double(e->x), double(e->y), double(t.box_width), double(t.box_height)});
        } else if (e->kind == ELEMENT_ICON && n.parent >= 0) {
            const Icon& icon = *reinterpret_cast<const Icon*>(e);
            int w, h;
            if (fixed_size(e->resource_id, &w, &h) && w > 100) {
                parts.blank = e;
                parts.blank_box = {double(e->x), double(e->y), double(w), double(h)};
            } else if (icon.image_count >= 3 && p && p->stops[0].legend) {
                parts.knob = e;
            } else if (p && button_legend(*p, e->resource_id)) {
                parts.buttons.push_back(e);
            } else if (icon.image_count == 1) {
                parts.lamps.push_back(e);
            }
        }
    }
    for (const Rect& r : g.clicks)
        if (r.w == 20 && r.h == 20) parts.tuning.push_back(r);
    return parts;
}

constexpr double FUNCTION_KNOB = 20;  // the function knobs' pictures, square
constexpr double LAMP = 10;           // the small indicator lamps
constexpr Rect BUTTON = {0, 0, 23, 18};

void concentric_on(cairo_t* cr, const std::vector<Rect>& areas) {
    if (areas.empty()) return;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Rect& r : areas) x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, r = std::min(x1 - x0, y1 - y0) / 2;
    concentric_knob(cr, cx, cy, r - 0.5, r * 0.5);
}

// A radio's face plate: glass, windows, unlit buttons and lamps, knob legends.
void draw_plate(Job& job, const RadioPlate* p, const RadioParts& parts) {
    const GaugeInfo& g = *job.g;
    Canvas canvas(g.w, g.h);
    cairo_t* cr = canvas.cr;
    radio_plate(cr, g.w, g.h);
    // One glass behind every readout the blank screen hides, a window of its own for any other.
    if (parts.blank) display_window(cr, parts.blank_box, GLASS);
    for (const Rect& t : parts.texts)
        if (!parts.blank || !inside(parts.blank_box, t)) display_window(cr, t, GLASS);
    // The drum windows and the code knobs' skirts of a transponder.
    for (const Node& n : g.nodes)
        if (n.e->kind == ELEMENT_MOVING_IMAGE) display_window(cr, drum_window(g, n.e), rgb8(14, 14, 14));
    concentric_on(cr, parts.tuning);
    for (const ElementHeader* b : parts.buttons)
        button(cr, {double(b->x), double(b->y), BUTTON.w, BUTTON.h}, button_legend(*p, b->resource_id), false);
    for (const ElementHeader* l : parts.lamps)
        round_lens(cr, l->x + LAMP / 2, l->y + LAMP / 2, LAMP / 2, AMBER, false, "");
    if (p) {
        for (const KnobStop& s : p->stops)
            if (s.legend) caps_centred(cr, s.legend, s.x, s.y, LABEL_CAP - 1, MARK);
        // At the lower left, or the lower right where the left holds a lamp.
        const double w = caps_width(cr, p->title, LABEL_CAP);
        const bool right = g.name == "Bendix_KT76A_ATC";
        caps_centred(cr, p->title, right ? g.w - 12 - w / 2 : 10 + w / 2, g.h - 9, LABEL_CAP, MARK);
    }
    store(job, g.nodes[0].e->resource_id, canvas, true, "panel plate");
}

void draw_radio(Job& job) {
    const GaugeInfo& g = *job.g;
    const RadioPlate* p = plate_of(g.name);
    const RadioParts parts = parts_of(g, p);
    draw_plate(job, p, parts);
    // The blank screen: the glass with nothing behind it, at its given size.
    if (parts.blank) {
        Canvas blank(int(parts.blank_box.w), int(parts.blank_box.h));
        colour(blank.cr, GLASS);
        cairo_paint(blank.cr);
        colour(blank.cr, rgb8(12, 10, 10));
        cairo_rectangle(blank.cr, 0, 0, parts.blank_box.w, 2), cairo_fill(blank.cr);
        cairo_rectangle(blank.cr, 0, 0, 2, parts.blank_box.h), cairo_fill(blank.cr);
        store(job, parts.blank->resource_id, blank, false, "blank screen");
    }
    // The function knob, one image per position, pointing at its legend.
    if (parts.knob && p) {
        const Icon& icon = *reinterpret_cast<const Icon*>(parts.knob);
        const double size = g.name == "Bendix_KT76A_ATC" ? 24 : g.name == "Bendix_KD1572_DME" ? 22 : FUNCTION_KNOB;
        const double cx = parts.knob->x + size / 2, cy = parts.knob->y + size / 2;
        for (uint32_t k = 0; k < icon.image_count && k < 5; ++k) {
            const KnobStop& s = p->stops[k].legend ? p->stops[k] : p->stops[0];
            Canvas knob{int(size), int(size)};
            pointer_knob(knob.cr, size / 2, size / 2, size / 2 - 0.5, std::atan2(s.y - cy, s.x - cx));
            store(job, parts.knob->resource_id + k, knob, false, std::string("knob ") + s.legend);
        }
    }
    for (const ElementHeader* b : parts.buttons) {
        Canvas cap{int(BUTTON.w), int(BUTTON.h)};
        button(cap.cr, BUTTON, button_legend(*p, b->resource_id), true);
        store(job, b->resource_id, cap, false, "lit button");
    }
    for (const ElementHeader* l : parts.lamps) {
        Canvas lamp{int(LAMP), int(LAMP)};
        colour(lamp.cr, PLATE_BLACK);  // the plate round the lens
        cairo_paint(lamp.cr);
        round_lens(lamp.cr, LAMP / 2, LAMP / 2, LAMP / 2, AMBER, true, "");
        store(job, l->resource_id, lamp, false, "lamp");
    }
    // The transponder's code knobs (table needles, drawn pointing right) and drums.
    for (const Node& n : g.nodes) {
        const ElementHeader* e = n.e;
        if (e->kind == ELEMENT_NEEDLE && is_knob(g, e)) {
            Canvas knob(2 * e->pivot_x, 2 * e->pivot_y);
            knurled_knob(knob.cr, e->pivot_x, e->pivot_y, e->pivot_x - 0.5, 18, 0, 0);
            store(job, e->resource_id, knob, false, "knob");
        } else if (e->kind == ELEMENT_MOVING_IMAGE && !stored(job, e->resource_id)) {
            // White digits on black, as wide as high, cell i showing digit i mod 10.
            const Rect w = drum_window(g, e);
            Canvas strip(int(w.w), int(w.h) * ph::STRIP_CELLS);
            colour(strip.cr, rgb8(16, 16, 16));
            cairo_paint(strip.cr);
            for (int i = 0; i < ph::STRIP_CELLS; ++i)
                caps_centred(strip.cr, std::to_string(i % 10), w.w / 2, w.h * (i + 0.5), w.h * 0.7, MARK);
            store(job, e->resource_id, strip, false, "drum strip");
        }
    }
}

// The DME with its source button: three windows over the labels, a push cap N1 / N2.
void draw_small_dme(Job& job) {
    const GaugeInfo& g = *job.g;
    Canvas canvas(g.w, g.h);
    cairo_t* cr = canvas.cr;
    radio_plate(cr, g.w, g.h);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Node& n : g.nodes) {
        if (n.e->kind != ELEMENT_TEXT_STRING) continue;
        const TextString& t = *reinterpret_cast<const TextString*>(n.e);
        x0 = std::min<double>(x0, n.e->x), y0 = std::min<double>(y0, n.e->y);
        x1 = std::max<double>(x1, n.e->x + t.box_width), y1 = std::max<double>(y1, n.e->y + t.box_height);
    }
    if (x1 > x0) display_window(cr, {x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 4}, GLASS);
    caps_centred(cr, "DME", 26, 45, LABEL_CAP, MARK);
    caps_centred(cr, "NAV", 92, 45, LABEL_CAP, MARK);
    store(job, g.nodes[0].e->resource_id, canvas, true, "panel plate");
    for (const Node& n : g.nodes) {
        if (n.e->kind != ELEMENT_ICON) continue;
        const Rect box = image_box(g, n.e);
        for (int k = 0; k < 2; ++k) {
            Canvas cap(int(box.w), int(box.h));
            push_cap(cap.cr, {0, 0, box.w, box.h}, k ? "N2" : "N1", WHITE_LAMP, false, false);
            store(job, n.e->resource_id + k, cap, false, k ? "source NAV 2" : "source NAV 1");
        }
    }
}

// The marker lights: three round-cornered lenses, letter engraved, tinted at a quarter unlit.
void draw_markers(Job& job) {
    const GaugeInfo& g = *job.g;
    struct Marker {
        uint32_t id;
        const char* letter;
        Rgb lamp;
    };
    const Marker markers[] = {{1240, "O", BLUE}, {1250, "M", AMBER}, {1260, "A", WHITE_LAMP}};
    Canvas canvas(g.w, g.h);
    cairo_t* cr = canvas.cr;
    radio_plate(cr, g.w, g.h);
    caps_centred(cr, "MKR", 16, g.h / 2.0, LABEL_CAP, MARK);
    for (const Node& n : g.nodes) {
        if (n.e->kind != ELEMENT_ICON) continue;
        for (const Marker& m : markers) {
            if (m.id != n.e->resource_id) continue;
            const Rect lens{double(n.e->x), double(n.e->y), 24, 18};
            lamp_cell(cr, lens, m.letter, m.lamp, false, 11);
            Canvas lit(int(lens.w), int(lens.h));
            lamp_cell(lit.cr, {0, 0, lens.w, lens.h}, m.letter, m.lamp, true, 11);
            store(job, m.id, lit, false, "lamp");
        }
    }
    store(job, g.nodes[0].e->resource_id, canvas, true, "panel plate");
}

// The NAV/GPS selector: a push cap reading the source it selects.
void draw_nav_gps(Job& job) {
    const GaugeInfo& g = *job.g;
    Canvas canvas(g.w, g.h);
    cairo_t* cr = canvas.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    rounded_rect(cr, 4, 5, g.w - 8, 78, 8);
    colour(cr, BEZEL);
    cairo_fill(cr);
    caps_centred(cr, "NAV / GPS", g.w / 2.0, 92, 10, MARK);
    store(job, g.nodes[0].e->resource_id, canvas, true, "panel plate");
    const ElementHeader* e = g.nodes.size() > 1 ? g.nodes[1].e : nullptr;
    if (!e) return;
    for (int k = 0; k < 2; ++k) {
        Canvas cap(g.w, 72);
        rounded_rect(cap.cr, 10, 2, g.w - 20, 68, 6);
        colour(cap.cr, rgb8(30, 30, 32));
        cairo_fill(cap.cr);
        caps_centred(cap.cr, k ? "GPS" : "NAV", g.w / 2.0, 36, 22, k ? AMBER : GREEN);
        store(job, e->resource_id + k, cap, false, k ? "lit legend GPS" : "lit legend NAV");
    }
}

void draw(Job& job) {
    const std::string& n = job.g->name;
    if (n == "Bendix_DME") draw_small_dme(job);
    else if (n == "Bendix_KR21_OMI_Lights") draw_markers(job);
    else if (n == "NAV_GPS_Switch") draw_nav_gps(job);
    else draw_radio(job);
}

}  // namespace

const Family RADIOS = {
    "radios",
    {"Bendix_KT76A_ATC", "Bendix_KN53_NAV1", "Bendix_KN53_NAV2", "Bendix_KY196_COM1", "Bendix_KY196_COM2",
     "Bendix_KR87_ADF1", "Bendix_KR21_OMI_Lights", "Bendix_KD1572_DME", "Bendix_DME", "NAV_GPS_Switch"},
    draw};

}  // namespace art
