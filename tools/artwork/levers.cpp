// The artwork of the control levers and quadrant family: the power and
// propeller levers in their slotted quadrant (power wide and black, T-shaped;
// propeller smaller, blue and ribbed; forward is more), the flap handle with
// its airfoil knob in a gated slot, the gear lever with its wheel knob and
// three green lights, the flap and trim indicators, the roll trim rocker and
// the parking brake handle.
#include <algorithm>
#include <cmath>

#include "tools/artwork/dials.h"
#include "tools/artwork/families.h"

namespace art {
namespace {

constexpr double PLACARD_CAP = 10;

// A black slot cut in a plate, from y0 to y1 about x.
void slot(cairo_t* cr, double x, double y0, double y1, double w) {
    rounded_rect(cr, x - w / 2 - 2, y0 - 2, w + 4, y1 - y0 + 4, w / 2 + 2);
    colour(cr, rgb8(90, 92, 96));
    cairo_fill(cr);
    rounded_rect(cr, x - w / 2, y0, w, y1 - y0, w / 2);
    colour(cr, rgb8(14, 14, 14));
    cairo_fill(cr);
}

// A white legend left-aligned at x.
void legend_at(cairo_t* cr, const char* text, double x, double cy, double cap) {
    caps_centred(cr, text, x + caps_width(cr, text, cap) / 2, cy, cap, MARK);
}

// ===========================================================================
// Throttle quadrant

// ORDER: the quadrant's sliders: power levers travel 166 px up from y 235,
// propeller levers 140 px up from y 209.
constexpr double POWER_TOP = 69, POWER_BOTTOM = 235, PROP_TOP = 69, PROP_BOTTOM = 209;

// A power lever's knob: a wide black T grip on its shaft.
void power_knob(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, w / 2 - 5, 22, 10, h - 22);
    fill_outlined(cr, rgb8(150, 150, 156), 1);
    rounded_rect(cr, 1, 2, w - 2, 26, 10);
    colour(cr, rgb8(30, 30, 32));
    cairo_fill_preserve(cr);
    colour(cr, rgb8(96, 96, 100));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The light along its top.
    colour(cr, rgb8(110, 110, 116));
    cairo_rectangle(cr, 8, 6, w - 16, 3);
    cairo_fill(cr);
}

// A propeller lever's knob: a smaller blue knob with ribs across it.
void prop_knob(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, w / 2 - 4, 24, 8, h - 24);
    fill_outlined(cr, rgb8(150, 150, 156), 1);
    rounded_rect(cr, 4, 2, w - 8, 26, 6);
    colour(cr, PROP_BLUE);
    cairo_fill_preserve(cr);
    colour(cr, rgb8(20, 40, 90));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    colour(cr, rgb8(90, 140, 230));
    for (double y = 8; y < 26; y += 5) {
        cairo_rectangle(cr, 8, y, w - 16, 2);
        cairo_fill(cr);
    }
}

void draw_throttle(Job& job) {
    const GaugeInfo& g = *job.g;
    Canvas plate(g.w, g.h);
    cairo_t* cr = plate.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    rounded_rect(cr, 4, 56, g.w - 8, g.h - 60, 8);
    colour(cr, BEZEL);
    cairo_fill(cr);
    // The slots the shafts run in: from the knob's centre at the top of its
    // travel to its centre at the bottom, a little beyond for reverse and feather.
    struct Lever {
        double x, top, bottom;
    };
    const Lever levers[] = {{21, POWER_TOP + 14, POWER_BOTTOM + 50}, {71, POWER_TOP + 14, POWER_BOTTOM + 50},
                            {137, PROP_TOP + 14, PROP_BOTTOM + 14}, {180, PROP_TOP + 14, PROP_BOTTOM + 14}};
    for (const Lever& l : levers) slot(cr, l.x, l.top, l.bottom, 8);
    caps_centred(cr, "POWER", 46, 28, 14, MARK);
    caps_centred(cr, "PROP", 159, 28, 14, MARK);
    // Detent marks and legends in the gap between the pairs (knob centres).
    colour(cr, MARK);
    for (double y : {POWER_TOP + 14, POWER_BOTTOM + 14}) {
        cairo_rectangle(cr, 2, y - 1.5, 38, 3), cairo_rectangle(cr, 52, y - 1.5, 38, 3);
        cairo_fill(cr);
    }
    for (double y : {PROP_TOP + 14, PROP_BOTTOM + 14}) {
        cairo_rectangle(cr, 121, y - 1.5, 32, 3), cairo_rectangle(cr, 164, y - 1.5, 32, 3);
        cairo_fill(cr);
    }
    caps_centred(cr, "MAX", 105.5, POWER_TOP + 14, 9, MARK);
    caps_centred(cr, "FTHR", 105.5, PROP_BOTTOM + 14, 9, MARK);
    caps_centred(cr, "IDLE", 105.5, POWER_BOTTOM + 14, 9, MARK);
    caps_centred(cr, "REV", 105.5, POWER_BOTTOM + 40, 9, ARC_RED);
    store(job, g.nodes[0].e->resource_id, plate, true, "quadrant");
    for (const Node& n : g.nodes) {
        if (n.e->kind != ELEMENT_SLIDER) continue;
        const Rect box = image_box(g, n.e);
        Canvas knob(int(box.w), int(box.h));
        const bool power = n.e->y == POWER_BOTTOM;
        power ? power_knob(knob.cr, box.w, box.h) : prop_knob(knob.cr, box.w, box.h);
        store(job, n.e->resource_id, knob, false, power ? "power lever" : "propeller lever");
    }
}

// ===========================================================================
// Flap handle: a white airfoil knob in a gated slot, four detents UP to DN

constexpr double FLAP_SLOT_X = 50, FLAP_TOP = 22, FLAP_STEP = 34;

void airfoil(cairo_t* cr, double cx, double cy, double chord, double thick) {
    // Leading edge to the left, a round nose tapering to a sharp trailing edge.
    const double x0 = cx - chord / 2;
    cairo_move_to(cr, x0 + chord, cy + thick * 0.05);
    cairo_curve_to(cr, x0 + chord * 0.6, cy - thick * 0.35, x0 + chord * 0.25, cy - thick * 0.55, x0 + chord * 0.08,
                   cy - thick * 0.4);
    cairo_curve_to(cr, x0 - chord * 0.02, cy - thick * 0.25, x0 - chord * 0.02, cy + thick * 0.3, x0 + chord * 0.1,
                   cy + thick * 0.38);
    cairo_curve_to(cr, x0 + chord * 0.35, cy + thick * 0.45, x0 + chord * 0.7, cy + thick * 0.2, x0 + chord,
                   cy + thick * 0.05);
    cairo_close_path(cr);
}

void draw_flaps_lever(Job& job) {
    const GaugeInfo& g = *job.g;
    Canvas plate(g.w, g.h);
    cairo_t* cr = plate.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    slot(cr, FLAP_SLOT_X, FLAP_TOP - 6, FLAP_TOP + 3 * FLAP_STEP + 6, 8);
    const char* stops[] = {"UP", "1", "2", "DN"};
    for (int k = 0; k < 4; ++k) {
        const double y = FLAP_TOP + k * FLAP_STEP;
        // The gate: a notch to the right of the slot at each detent.
        rounded_rect(cr, FLAP_SLOT_X, y - 4, 14, 8, 3);
        colour(cr, rgb8(14, 14, 14));
        cairo_fill(cr);
        legend_at(cr, stops[k], 6, y, PLACARD_CAP);
    }
    caps_centred(cr, "FLAPS", g.w / 2.0, g.h - 8, PLACARD_CAP, MARK);
    store(job, g.nodes[0].e->resource_id, plate, true, "flap gate");
    const ElementHeader* handle = g.nodes.size() > 1 ? g.nodes[1].e : nullptr;
    if (!handle) return;
    for (int k = 0; k < 4; ++k) {
        Canvas c(g.w, g.h);
        const double y = FLAP_TOP + k * FLAP_STEP;
        cairo_rectangle(c.cr, FLAP_SLOT_X - 3, y - 2, 10, 6);
        colour(c.cr, rgb8(150, 150, 156));
        cairo_fill(c.cr);
        airfoil(c.cr, FLAP_SLOT_X + 10, y, 54, 20);
        colour(c.cr, MARK);
        cairo_fill_preserve(c.cr);
        colour(c.cr, OUTLINE);
        cairo_set_line_width(c.cr, 1.5);
        cairo_stroke(c.cr);
        store(job, handle->resource_id + k, c, false, std::string("flap handle ") + stops[k]);
    }
}

// ===========================================================================
// Gear lever: a white wheel knob on a shaft, UP or DN, three green lights

void wheel(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    colour(cr, rgb8(40, 40, 42));  // the tyre
    cairo_fill(cr);
    for (int k = 0; k < 16; ++k) {
        const double a = k * PI / 8;
        colour(cr, rgb8(90, 90, 92));
        tick(cr, cx, cy, a, r * 0.78, r - 0.5, 3);
    }
    cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * PI);
    fill_outlined(cr, MARK, 1);
    cairo_arc(cr, cx, cy, r * 0.25, 0, 2 * PI);
    colour(cr, rgb8(150, 150, 150));
    cairo_fill(cr);
}

void draw_gear(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* lever = nullptr;
    std::vector<const ElementHeader*> lights;
    for (const Node& n : g.nodes)
        if (n.e->kind == ELEMENT_ICON) {
            if (reinterpret_cast<const Icon*>(n.e)->image_count == 2) lever = n.e;
            else lights.push_back(n.e);
        }
    constexpr double LIGHT = 16;
    // The lever's picture fills its click area.
    Rect box{};
    if (lever)
        for (const Rect& r : g.clicks)
            if (r.contains(lever->x, lever->y)) box = r;
    Canvas plate(g.w, g.h);
    cairo_t* cr = plate.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    for (const ElementHeader* l : lights) {
        cairo_arc(cr, l->x + LIGHT / 2, l->y + LIGHT / 2, LIGHT / 2 + 2, 0, 2 * PI);
        colour(cr, BEZEL);
        cairo_fill(cr);
        round_lens(cr, l->x + LIGHT / 2, l->y + LIGHT / 2, LIGHT / 2, GREEN, false, "");
    }
    if (lever) {
        const double cx = box.x + box.w / 2;
        slot(cr, cx, box.y + 22, box.y + box.h - 22, 10);
        legend_at(cr, "UP", 8, box.y + 24, PLACARD_CAP);
        legend_at(cr, "DN", 8, box.y + box.h - 24, PLACARD_CAP);
    }
    legend_at(cr, "GEAR", 8, box.y + box.h / 2, PLACARD_CAP);
    store(job, g.nodes[0].e->resource_id, plate, true, "gear panel");
    for (const ElementHeader* l : lights) {
        Canvas c{int(LIGHT), int(LIGHT)};
        colour(c.cr, BEZEL);  // the bezel round the lens
        cairo_paint(c.cr);
        round_lens(c.cr, LIGHT / 2, LIGHT / 2, LIGHT / 2, GREEN, true, "");
        store(job, l->resource_id, c, false, "lamp");
    }
    if (!lever || box.w <= 0) return;
    for (int down = 0; down < 2; ++down) {
        Canvas c(int(box.w), int(box.h));
        const double cx = box.w / 2, cy = down ? box.h - 24 : 24;
        // The shaft from the slot's pivot in the middle to the knob.
        cairo_set_line_width(c.cr, 7);
        colour(c.cr, rgb8(170, 170, 176));
        cairo_move_to(c.cr, cx, box.h / 2), cairo_line_to(c.cr, cx, cy);
        cairo_stroke(c.cr);
        wheel(c.cr, cx, cy, std::min(box.w / 2 - 1, 18.0));
        store(job, lever->resource_id + down, c, false, down ? "gear lever down" : "gear lever up");
    }
}

// ===========================================================================
// Position indicators

double same(double v) { return v; }
double trim_radians(double degrees) { return degrees * PI / 180; }

void draw_flaps_position(Job& job) {
    const GaugeInfo& g = *job.g;
    const auto needles = dial_needles(g);
    if (needles.empty()) return;
    const ElementHeader* e = needles[0];
    Canvas face(g.w, g.h);
    cairo_t* cr = face.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    const double ring = std::max(6.0, std::min(g.w, g.h) * 0.06);
    const double r_face = std::min({double(e->x), double(e->y), g.w - double(e->x), g.h - double(e->y)}) - 1 - ring;
    round_case(cr, g.w, g.h, e->x, e->y, std::max(r_face, mark_radius(e) + 4));
    const Scale s = {0, same, 0, 16380, 16380.0 / 12, 16380.0 / 4, 1, 0, {}, "FLAPS", 100, 80, nullptr};
    draw_scale_marks(cr, e, s);
    // UP at the start of the quarter, DN at its end.
    const double R = mark_radius(e);
    caps_centred(cr, "UP", e->x + R * 0.66, e->y - 22, 18, MARK);
    caps_centred(cr, "DN", e->x - 24, e->y + R * 0.66, 18, MARK);
    store(job, g.nodes[0].e->resource_id, face, true, "dial face");
    // The pointer: a broad white paddle with a black tail behind the pivot.
    draw_lance(job, e, R * 0.92 - 3, R * 1.6);
    for (size_t i = 1; i < g.nodes.size(); ++i)
        if (g.nodes[i].e->kind == ELEMENT_STATIC_IMAGE) draw_overlay(job, g.nodes[i].e->resource_id, g.w, g.h, needles);
}

// Two small arcs, aileron above and rudder below, and a vertical elevator
// scale with a sliding pointer, NOSE DN at the top.
void draw_trims(Job& job) {
    const GaugeInfo& g = *job.g;
    const auto needles = dial_needles(g);
    if (needles.size() < 2) return;
    const ElementHeader* slider = nullptr;
    std::vector<uint32_t> layers;
    for (size_t i = 1; i < g.nodes.size(); ++i) {
        if (g.nodes[i].e->kind == ELEMENT_SLIDER) slider = g.nodes[i].e;
        if (g.nodes[i].e->kind == ELEMENT_STATIC_IMAGE) layers.push_back(g.nodes[i].e->resource_id);
    }
    Canvas face(g.w, g.h);
    cairo_t* cr = face.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    rounded_rect(cr, 3, 3, g.w - 6, g.h - 6, 18);
    colour(cr, BEZEL);
    cairo_fill(cr);
    rounded_rect(cr, 10, 10, g.w - 20, g.h - 20, 12);
    colour(cr, FACE);
    cairo_fill(cr);
    for (const ElementHeader* e : needles) {
        const Scale s = {0, trim_radians, -10, 10, 2.5, 5, 10, 0, {}, nullptr, 0, 0, nullptr};
        draw_scale_marks(cr, e, s);
        const double R = mark_radius(e);
        const bool up = as_needle(e).table[1].y < e->y;  // the aileron's scale is above its pivot
        const double dy = up ? -R * 0.45 : R * 0.45;
        caps_centred(cr, "L", e->x - R * 0.62, e->y + dy, 18, MARK);
        caps_centred(cr, "R", e->x + R * 0.62, e->y + dy, 18, MARK);
        caps_centred(cr, up ? "AIL" : "RUD", e->x, e->y + (up ? 22 : -22), 12, dimmed(MARK, 0.85));
    }
    if (slider) {
        // The elevator pointer's tip at (x + 30, y + 10) moves 115 px per 15 degrees of trim.
        const double tip_x = slider->x + 30, y0 = slider->y + 10;
        colour(cr, MARK);
        for (double v = -0.4; v <= 1.0 + 1e-6; v += 0.2) {
            const bool major = std::fabs(std::remainder(v, 0.4)) < 1e-6;
            cairo_rectangle(cr, tip_x + 2, y0 + 115 * v - 1.5, major ? 14 : 8, 3);
            cairo_fill(cr);
        }
        caps_centred(cr, "NOSE DN", tip_x - 8, y0 - 0.4 * 115 - 20, 10, MARK);
        caps_centred(cr, "NOSE UP", tip_x - 8, y0 + 1.0 * 115 + 18, 10, MARK);
        caps_centred(cr, "ELEV", tip_x - 20, y0 + 0.6 * 115, 12, dimmed(MARK, 0.85));
        Canvas p(30, 20);
        cairo_move_to(p.cr, 30, 10), cairo_line_to(p.cr, 12, 2), cairo_line_to(p.cr, 0, 2);
        cairo_line_to(p.cr, 0, 18), cairo_line_to(p.cr, 12, 18), cairo_close_path(p.cr);
        colour(p.cr, MARK);
        cairo_fill_preserve(p.cr);
        colour(p.cr, OUTLINE);
        cairo_set_line_width(p.cr, 1);
        cairo_stroke(p.cr);
        store(job, slider->resource_id, p, false, "trim pointer");
    }
    store(job, g.nodes[0].e->resource_id, face, true, "dial face");
    for (const ElementHeader* e : needles) draw_lance(job, e, mark_radius(e) * 0.935 - 3, mark_radius(e) * 1.6);
    // The lit layer over the pointers carries nothing; the last layer the hubs.
    for (size_t k = 0; k < layers.size(); ++k) {
        if (k + 1 == layers.size()) draw_overlay(job, layers[k], g.w, g.h, needles);
        else {
            Canvas glass(g.w, g.h);
            store(job, layers[k], glass, false, "overlay");
        }
    }
}

// ===========================================================================
// Roll trim rocker and parking brake

void draw_roll_trim(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* rocker = g.nodes.size() > 1 ? g.nodes[1].e : nullptr;
    constexpr double W = 68, H = 30;
    Canvas plate(g.w, g.h);
    cairo_t* cr = plate.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    caps_centred(cr, "AIL TRIM", g.w / 2.0, 12, PLACARD_CAP, MARK);
    if (rocker) {
        rounded_rect(cr, rocker->x - 3, rocker->y - 3, W + 6, H + 6, 6);
        colour(cr, rgb8(14, 14, 14));
        cairo_fill(cr);
        caps_centred(cr, "L", rocker->x + 8, rocker->y + H + 14, 12, MARK);
        caps_centred(cr, "R", rocker->x + W - 8, rocker->y + H + 14, 12, MARK);
    }
    store(job, g.nodes[0].e->resource_id, plate, true, "panel plate");
    if (!rocker) return;
    // Centre, pressed left, pressed right: the rocker tilts 11 degrees, the
    // pressed side dark and lower.
    for (int k = 0; k < 3; ++k) {
        Canvas c{int(W), int(H)};
        const double tilt = k == 1 ? -11 : k == 2 ? 11 : 0;
        cairo_translate(c.cr, W / 2, H / 2);
        cairo_rotate(c.cr, tilt * PI / 180);
        rounded_rect(c.cr, -W / 2 + 3, -H / 2 + 5, W - 6, H - 10, 5);
        colour(c.cr, rgb8(36, 36, 38));
        cairo_fill_preserve(c.cr);
        colour(c.cr, rgb8(90, 90, 94));
        cairo_set_line_width(c.cr, 1.5);
        cairo_stroke(c.cr);
        for (int side : {-1, 1}) {
            const bool pressed = (k == 1 && side < 0) || (k == 2 && side > 0);
            colour(c.cr, pressed ? rgb8(24, 24, 24) : rgb8(70, 70, 74));
            cairo_rectangle(c.cr, side * W * 0.22 - 8, -H / 2 + 8, 16, H - 16);
            cairo_fill(c.cr);
        }
        store(job, rocker->resource_id + k, c, false, k == 0 ? "rocker centre" : k == 1 ? "rocker left" : "rocker right");
    }
}

void draw_parking_brake(Job& job) {
    const GaugeInfo& g = *job.g;
    const double cx = g.w / 2.0;
    Canvas plate(g.w, g.h);
    cairo_t* cr = plate.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    cairo_arc(cr, cx, 70, 14, 0, 2 * PI);
    colour(cr, rgb8(14, 14, 14));
    cairo_fill(cr);
    caps_centred(cr, "PARKING BRAKE", cx, 118, 12, MARK);
    caps_centred(cr, "PULL TO SET", cx, 138, PLACARD_CAP, MARK);
    store(job, g.nodes[0].e->resource_id, plate, true, "panel plate");
    const ElementHeader* handle = g.nodes.size() > 1 ? g.nodes[1].e : nullptr;
    if (!handle) return;
    // Released: the T grip close to the panel; set: pulled out on a longer shaft.
    for (int set = 0; set < 2; ++set) {
        Canvas c(g.w, g.h);
        const double grip_y = set ? 20 : 44;
        cairo_rectangle(c.cr, cx - 6, grip_y + 10, 12, 70 - grip_y - 10);
        colour(c.cr, rgb8(170, 170, 176));
        cairo_fill_preserve(c.cr);
        colour(c.cr, OUTLINE);
        cairo_set_line_width(c.cr, 1);
        cairo_stroke(c.cr);
        rounded_rect(c.cr, cx - 44, grip_y, 88, 22, 10);
        colour(c.cr, rgb8(30, 30, 32));
        cairo_fill_preserve(c.cr);
        colour(c.cr, rgb8(96, 96, 100));
        cairo_set_line_width(c.cr, 2);
        cairo_stroke(c.cr);
        caps_centred(c.cr, "PARK", cx, grip_y + 11, 10, set ? RED : MARK);
        store(job, handle->resource_id + set, c, false, set ? "brake set" : "brake released");
    }
}

void draw(Job& job) {
    const std::string& n = job.g->name;
    if (n == "Throttle_Quadrant") draw_throttle(job);
    else if (n == "Flaps_Lever") draw_flaps_lever(job);
    else if (n == "Gear_Lever_Lights") draw_gear(job);
    else if (n == "Flaps_Position") draw_flaps_position(job);
    else if (n == "Trims_Positions") draw_trims(job);
    else if (n == "Roll_Trim_Switch") draw_roll_trim(job);
    else if (n == "Parking_Brake") draw_parking_brake(job);
}

}  // namespace

const Family LEVERS = {"control levers and quadrant",
                       {"Throttle_Quadrant", "Flaps_Lever", "Gear_Lever_Lights", "Flaps_Position", "Trims_Positions",
                        "Roll_Trim_Switch", "Parking_Brake"},
                       draw};

}  // namespace art
