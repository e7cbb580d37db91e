// The artwork of the engine instruments family: torque, ITT, fuel flow,
// propeller speed, oil pressure and temperature, the fuel quantity, ammeter
// and voltmeter dials, the synchroscope and the blade angles. Each dial is
// one row of the table below: its scales in the units printed on the face,
// the coloured tape on them, its legends. Marks stand where the needle's own
// calibration table puts each value.
#include <algorithm>
#include <cmath>

#include "tools/artwork/dials.h"
#include "tools/artwork/families.h"

namespace art {
namespace {

// The table value of a reading in the face's units.
double same(double v) { return v; }
double percent(double v) { return v / 100; }
double celsius_to_rankine(double c) { return c * 9 / 5 + 491.67; }
double psi_to_psf(double psi) { return psi * 144; }
double degrees_to_radians(double d) { return d * PI / 180; }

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
        // The face as large as the case leaves it, and never inside the marks.
        const double ring = std::max(6.0, std::min(w, h) * 0.06);
        double r_face = std::min({cx, cy, w - cx, h - cy}) - 1 - ring;
        for (const ElementHeader* e : needles) r_face = std::max(r_face, mark_radius(e) + 4);
        round_case(cr, w, h, cx, cy, r_face);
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
