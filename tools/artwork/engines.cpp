// The artwork of the engine instruments family: torque, ITT, fuel flow,
// propeller speed, oil pressure and temperature, the fuel quantity, ammeter
// and voltmeter dials, the synchroscope and the blade angles. Each dial is
// one row of the table below: its scales in the units printed on the face,
// the coloured tape on them, its legends. Marks stand where the needle's own
// calibration table puts each value.
#include <algorithm>
#include <cmath>

#include "tools/artwork/controls.h"
#include "tools/artwork/families.h"

namespace art {
namespace {

// The table value of a reading in the face's units.
double same(double v) { return v; }
double percent(double v) { return v / 100; }
double celsius_to_rankine(double c) { return c * 9 / 5 + 491.67; }
double psi_to_psf(double psi) { return psi * 144; }
double degrees_to_radians(double d) { return d * PI / 180; }

struct Tape {
    double from, to;  // in face units; from == to is a radial line
    Rgb c;
};

struct Scale {
    int needle;                   // which dial needle of the gauge, in drawing order
    double (*value)(double shown);
    double first, last;           // the printed range
    double minor, major, figures; // mark steps; a figure every `figures`
    double divisor;               // figures printed as value / divisor; 0 for none
    Tape tapes[4];                // up to the first with no colour
    const char* caption;          // at (caption_x, caption_y)
    double caption_x, caption_y;
    const char* unit;             // under the caption
    const char* note = nullptr;   // under the unit
};

struct Dial {
    const char* gauge;
    int w, h;        // the face's size, 0 for the gauge's own
    Scale scales[2]; // the second unused where its caption is null
};

// gv: arcs chosen for a twin turboprop of the period; check against aircraft data.
const Dial dials[] = {
    {"Torque", 0, 0,
     {{0, percent, 0, 120, 5, 10, 20, 1,
       {{0, 100, ARC_GREEN}, {100, 100, ARC_RED}}, "TORQUE", 147, 205, "%"}}},
    {"Exhaust_Temp", 0, 0,
     {{0, celsius_to_rankine, 0, 860, 50, 100, 100, 100,
       {{400, 750, ARC_GREEN}, {750, 800, ARC_YELLOW}, {800, 800, ARC_RED}}, "ITT", 148, 110, "\u00b0C \u00d7100"}}},
    {"Fuel_Flow", 0, 0,
     {{0, same, 0, 500, 20, 100, 100, 100, {{100, 400, ARC_GREEN}}, "FUEL FLOW", 146, 200, "PPH \u00d7100"}}},
    {"Propeller_RPM", 0, 0,
     {{0, percent, 0, 110, 5, 10, 20, 1,
       {{80, 100, ARC_GREEN}, {100, 100, ARC_RED}}, "PROP RPM %", 148, 164, nullptr}}},
    // Two needles from the edges: pressure on the left, temperature on the right.
    {"Oil_Temp_Pressure", 300, 300,
     {{1, psi_to_psf, 0, 150, 10, 50, 50, 1,
       {{40, 40, ARC_RED}, {40, 80, ARC_YELLOW}, {80, 130, ARC_GREEN}, {130, 130, ARC_RED}},
       "OIL", 56, 212, "PSI"},
      {0, celsius_to_rankine, -70, 150, 10, 50, 50, 1,
       {{-40, -40, ARC_RED}, {10, 99, ARC_GREEN}, {99, 110, ARC_YELLOW}, {110, 110, ARC_RED}},
       "OIL", 244, 212, "\u00b0C"}}},
    {"Fuel_Quantity_Left", 0, 0,
     {{0, same, 0, 2400, 100, 500, 500, 100, {{0, 0, ARC_RED}}, "FUEL", 150, 190, "LBS \u00d7100", "FEEDER \u00d710"}}},
    {"Ammeter_Left_Gen", 0, 0,
     {{0, same, 0, 500, 25, 100, 100, 1, {{400, 400, ARC_RED}}, "GEN", 100, 135, "AMPS"}}},
    {"Voltmeter_Inv_1", 0, 0,
     {{0, same, 0, 130, 10, 50, 50, 1, {{105, 125, ARC_GREEN}}, "INV", 100, 50, "VOLTS"}}},
    {"Synchroscope", 0, 0,
     {{0, same, -0.1, 0.1, 0.01, 0.05, 0.1, 0, {}, "PROP SYNC", 150, 250, nullptr}}},
    {"Prop_Blades_Angles", 0, 0,
     {{1, degrees_to_radians, 0, 90, 5, 10, 30, 1, {}, "BLADE ANGLE", 150, 205, "DEG"},
      {0, degrees_to_radians, 0, 90, 5, 10, 30, 1, {}, nullptr, 0, 0, nullptr}}},
};

// The twins that share their left one's pictures.
const char* dial_name(const std::string& gauge) {
    if (gauge == "Fuel_Quantity_Right") return "Fuel_Quantity_Left";
    if (gauge == "Ammeter_Right_Gen") return "Ammeter_Left_Gen";
    if (gauge == "Voltmeter_Inv_2") return "Voltmeter_Inv_1";
    return nullptr;
}

std::vector<const ElementHeader*> dial_needles(const GaugeInfo& g) {
    std::vector<const ElementHeader*> out;
    for (const Node& n : g.nodes)
        if (is_dial_needle(g, n.e)) out.push_back(n.e);
    return out;
}

// The radius the scale's marks end at: the nearest of its calibration points.
double mark_radius(const ElementHeader* e) {
    const Needle& n = as_needle(e);
    double r = 1e9;
    for (uint32_t i = 0; i < n.table_count; ++i) r = std::min(r, distance(e->x, e->y, n.table[i].x, n.table[i].y));
    return r;
}

double angle_of(const ElementHeader* e, const Scale& s, double shown) {
    return screen_angle(ph::needle_angle(as_needle(e), s.value(shown)));
}

// The screen angle the needle turns through from one reading to another
// (clockwise positive), the way the needle itself goes between the points.
double sweep(const ElementHeader* e, const Scale& s, double from, double to) {
    double turn = 0, a = angle_of(e, s, from);
    for (int k = 1; k <= 240; ++k) {
        const double b = angle_of(e, s, from + (to - from) * k / 240);
        turn += std::remainder(b - a, 2 * PI);
        a = b;
    }
    return turn;
}

std::string printed(double v) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", std::fabs(v) < 1e-9 ? 0.0 : v);
    return text;
}

void draw_scale_marks(cairo_t* cr, const ElementHeader* e, const Scale& s) {
    const double cx = e->x, cy = e->y, R = mark_radius(e);
    // The tape first, just inside the mark ends, the marks over it.
    const double tape_w = std::max(5.0, R * 0.05);
    for (const Tape& t : s.tapes) {
        if (t.c.r == 0 && t.c.g == 0 && t.c.b == 0) break;
        if (t.from == t.to) continue;
        const double a0 = angle_of(e, s, t.from), turn = sweep(e, s, t.from, t.to);
        const double lo = turn >= 0 ? a0 : a0 + turn, hi = turn >= 0 ? a0 + turn : a0;
        arc_band(cr, cx, cy, R - tape_w, R, lo, hi, t.c);
    }
    colour(cr, MARK);
    const double major_len = R * 0.13, mid_len = R * 0.09, minor_len = R * 0.065;
    double last_angle = 1e9;
    for (double v = std::ceil(s.first / s.minor - 1e-6) * s.minor; v <= s.last + s.minor * 1e-6; v += s.minor) {
        const bool figure = std::fabs(std::remainder(v, s.figures)) < s.minor * 0.01;
        const bool major = std::fabs(std::remainder(v, s.major)) < s.minor * 0.01;
        const double a = angle_of(e, s, v);
        // Where the table squeezes the scale, minor marks closer than 7 px are left out.
        if (!major && std::fabs(std::remainder(a - last_angle, 2 * PI)) * R < 7) continue;
        last_angle = a;
        const double len = figure ? major_len : major ? mid_len : minor_len;
        tick(cr, cx, cy, a, R - len, R, figure ? std::max(3.5, R * 0.035) : 3);
    }
    // Figures upright, their cap height 16 % of R and never under 18 px.
    const double cap = std::max(18.0, R * 0.16);
    double last_x = 1e9, last_y = 1e9, last_half = 0;
    for (double v = std::ceil(s.first / s.figures - 1e-6) * s.figures; s.divisor > 0 && v <= s.last + 1e-6;
         v += s.figures) {
        const double a = angle_of(e, s, v);
        const std::string text = printed(v / s.divisor);
        const double half_w = caps_width(cr, text, cap) / 2;
        // Far enough in that the figure's corner clears the long marks.
        const double fr = R - major_len - 4 - std::hypot(half_w * std::cos(a), cap / 2 * std::sin(a));
        const double x = cx + fr * std::cos(a), y = cy + fr * std::sin(a);
        // Where the table squeezes the scale, a figure that would touch the one before is left out.
        if (std::fabs(x - last_x) < half_w + last_half + 3 && std::fabs(y - last_y) < cap + 3) continue;
        caps_centred(cr, text, x, y, cap, MARK);
        last_x = x, last_y = y, last_half = half_w;
    }
    // Red radials across the mark band and a little beyond.
    for (const Tape& t : s.tapes) {
        if (t.c.r == 0 && t.c.g == 0 && t.c.b == 0) break;
        if (t.from != t.to) continue;
        colour(cr, t.c);
        tick(cr, cx, cy, angle_of(e, s, t.from), R - major_len - R * 0.02, R + R * 0.02, std::max(4.0, R * 0.04));
    }
    // Each calibration point of the table carries a white mark reaching the
    // point itself (the needle is exact there); over a red radial only its tip.
    const Needle& n = as_needle(e);
    for (uint32_t i = 0; i < n.table_count; ++i) {
        const double d = distance(cx, cy, n.table[i].x, n.table[i].y);
        const double a = std::atan2(n.table[i].y - cy, n.table[i].x - cx);
        bool radial = false;
        for (const Tape& t : s.tapes)
            radial = radial || (t.from == t.to && (t.c.r != 0 || t.c.g != 0) &&
                                std::fabs(std::remainder(angle_of(e, s, t.from) - a, 2 * PI)) < 0.02);
        colour(cr, MARK);
        tick(cr, cx, cy, a, radial ? d - 3 : std::min(d - 3, R - minor_len), d + 2, 3);
    }
    if (s.caption) {
        caps_centred(cr, s.caption, s.caption_x, s.caption_y, std::max(14.0, R * 0.12), MARK);
        const double line = std::max(14.0, R * 0.12) * 1.6;
        if (s.unit) caps_centred(cr, s.unit, s.caption_x, s.caption_y + line, std::max(11.0, R * 0.09),
                                 dimmed(MARK, 0.8));
        if (s.note) caps_centred(cr, s.note, s.caption_x, s.caption_y + line * 2, std::max(11.0, R * 0.09),
                                 dimmed(MARK, 0.8));
    }
}

// A white lance pointing right from its pivot, with a black tail where the
// picture has room behind the pivot, outlined thinly so filtering reads as an edge.
void draw_lance(Job& job, const ElementHeader* e, double length, double R) {
    const double px = e->pivot_x, py = e->pivot_y;
    const int w = int(std::ceil(px + length + 1)), h = int(2 * py + 1);
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr;
    const double y = py + 0.5;
    const double half = std::min(py - 1.0, std::max(3.0, R * 0.025));
    if (px > 4) {
        rounded_rect(cr, 1, y - half * 1.2, px + 2, half * 2.4, half);
        colour(cr, rgb8(30, 30, 30));
        cairo_fill_preserve(cr);
        colour(cr, rgb8(70, 70, 72));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, px, y - half * 0.8);
    cairo_line_to(cr, px + length * 0.33, y - half);
    cairo_line_to(cr, px + length - 0.5, y);
    cairo_line_to(cr, px + length * 0.33, y + half);
    cairo_line_to(cr, px, y + half * 0.8);
    cairo_close_path(cr);
    colour(cr, MARK);
    cairo_fill_preserve(cr);
    colour(cr, OUTLINE);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    store(job, e->resource_id, canvas, false, "needle");
}

// Hub caps over the pivots: the only drawn part of an overlay.
void draw_overlay(Job& job, uint32_t id, int w, int h, const std::vector<const ElementHeader*>& needles) {
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr;
    for (const ElementHeader* e : needles) {
        const double r = std::max(9.0, mark_radius(e) * 0.11);
        cairo_arc(cr, e->x, e->y, r, 0, 2 * PI);
        colour(cr, rgb8(90, 90, 92));
        cairo_fill(cr);
        cairo_arc(cr, e->x, e->y, r - 2.5, 0, 2 * PI);
        colour(cr, rgb8(26, 26, 26));
        cairo_fill(cr);
    }
    store(job, id, canvas, false, "overlay");
}

void draw(Job& job) {
    const GaugeInfo& g = *job.g;
    const char* twin = dial_name(g.name);
    const std::string name = twin ? twin : g.name;
    const Dial* dial = nullptr;
    for (const Dial& d : dials)
        if (name == d.gauge) dial = &d;
    if (!dial) return;
    const std::vector<const ElementHeader*> needles = dial_needles(g);
    if (needles.empty()) return;
    const int w = dial->w ? dial->w : g.w, h = dial->h ? dial->h : g.h;

    // The face: a round case about the main pivot (or the face's centre where
    // the needles pivot at its edges), the scales, the readout window.
    Canvas face(w, h);
    cairo_t* cr = face.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    const ElementHeader* main = needles[dial->scales[0].needle < int(needles.size()) ? dial->scales[0].needle : 0];
    const bool centred = dial->w != 0 || name == "Synchroscope";
    const double cx = centred ? w / 2.0 : main->x, cy = centred ? h / 2.0 : main->y;
    if (name == "Synchroscope") {
        // A half dial over a tall case.
        rounded_rect(cr, 2, 2, w - 4, h - 4, 24);
        colour(cr, BEZEL);
        cairo_fill(cr);
        rounded_rect(cr, 14, 14, w - 28, h - 28, 16);
        colour(cr, FACE);
        cairo_fill(cr);
    } else {
        const double r_case = std::min({cx, cy, w - cx, h - cy}) - 1;
        double r_face = r_case - std::max(8.0, w * 0.06);
        for (const ElementHeader* e : needles) r_face = std::max(r_face, mark_radius(e) + 4);
        dial_case(cr, cx, cy, std::min(r_face, r_case - 5), r_case);
    }
    for (const Scale& s : dial->scales) {
        if (!s.value || s.needle >= int(needles.size())) continue;
        draw_scale_marks(cr, needles[s.needle], s);
    }
    if (name == "Synchroscope") {
        const ElementHeader* e = needles[0];
        const double R = mark_radius(e);
        caps_centred(cr, "SLOW", e->x - R * 0.55, e->y - R * 0.25, 18, MARK);
        caps_centred(cr, "FAST", e->x + R * 0.55, e->y - R * 0.25, 18, MARK);
        caps_centred(cr, "0", e->x, e->y - R + R * 0.13 + 20, 20, MARK);
    }
    for (const Node& n : g.nodes) {
        if (n.e->kind != ELEMENT_TEXT_STRING) continue;
        const TextString& t = *reinterpret_cast<const TextString*>(n.e);
        // A recessed readout, black inside.
        display_window(cr, {double(n.e->x), double(n.e->y), double(t.box_width), double(t.box_height)},
                       rgb8(14, 14, 14));
    }
    store(job, g.nodes[0].e->resource_id, face, true, "dial face");

    // The needles at the mark radius less the minor marks and a gap.
    for (const ElementHeader* e : needles) {
        const double R = mark_radius(e);
        draw_lance(job, e, R * (1 - 0.065) - 3, R);
    }
    // The flag over the dial and the overlay.
    for (size_t i = 1; i < g.nodes.size(); ++i) {
        const ElementHeader* e = g.nodes[i].e;
        if (e->kind == ELEMENT_ICON && !(e->x == 0 && e->y == 0)) {
            const Rect box = image_box(g, e);
            Canvas flag(int(box.w), int(box.h));
            colour(flag.cr, rgb8(230, 80, 30));
            cairo_paint(flag.cr);
            caps_fitted(flag.cr, "OFF", {2, 2, box.w - 4, box.h - 4}, box.h * 0.42, rgb8(20, 20, 20));
            store(job, e->resource_id, flag, false, "warning flag");
        } else if (e->kind == ELEMENT_STATIC_IMAGE && e->x == 0 && e->y == 0) {
            draw_overlay(job, e->resource_id, w, h, needles);
        }
    }
}

}  // namespace

const Family ENGINES = {"engine instruments",
                        {"Torque", "Exhaust_Temp", "Fuel_Flow", "Propeller_RPM", "Oil_Temp_Pressure",
                         "Fuel_Quantity_Left", "Fuel_Quantity_Right", "Ammeter_Left_Gen", "Ammeter_Right_Gen",
                         "Voltmeter_Inv_1", "Voltmeter_Inv_2", "Synchroscope", "Prop_Blades_Angles"},
                        draw};

}  // namespace art
