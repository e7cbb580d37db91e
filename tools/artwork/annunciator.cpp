// The artwork of the annunciator and warning lights family: the 35-lamp
// annunciator, the master caution and warning caps, the lamp test button,
// the stall and flaps lights, the fire handles and the fuel valve lights.
// Warnings are red, cautions amber, lamps lit only by the test white; an
// unlit lamp is a smoked lens with its legend engraved in its colour.
#include <algorithm>
#include <cmath>

#include "tools/artwork/controls.h"
#include "tools/artwork/families.h"
#include "tools/artwork/sizes.h"

namespace art {
namespace {

// The annunciator's legends, row by row; class W red, C amber, test-only white.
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

// ORDER: the lamp positions of the annunciator's definition (columns, rows).
constexpr int lamp_columns[7] = {36, 114, 192, 271, 349, 427, 506};
constexpr int lamp_rows[5] = {13, 45, 76, 107, 139};
constexpr int LAMP_W = 70, LAMP_H = 24;
constexpr double LEGEND_CAP = 9;  // the lamps' legends: 3 px strokes need that much

Rgb lamp_colour(char lamp_class) {
    return lamp_class == 'W' ? RED : lamp_class == 'C' ? AMBER : WHITE_LAMP;
}

void draw_annunciator(Job& job) {
    const GaugeInfo& g = *job.g;
    // The panel: grey paint, a black bezel round the lamp field, the lamps
    // unlit; a lit lamp's image covers its own cell.
    Canvas plate(g.w, g.h);
    cairo_t* cr = plate.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    rounded_rect(cr, 24, 5, g.w - 48, g.h - 10, 6);
    colour(cr, BEZEL);
    cairo_fill(cr);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c) {
            const Legend& l = annunciator_legends[7 * r + c];
            lamp_cell(cr, {double(lamp_columns[c]), double(lamp_rows[r]), LAMP_W, LAMP_H}, l.text,
                      lamp_colour(l.lamp_class), false, LEGEND_CAP);
        }
    screw(cr, 12, 20, 5), screw(cr, g.w - 12, 20, 5), screw(cr, 12, g.h - 20, 5), screw(cr, g.w - 12, g.h - 20, 5);
    store(job, g.nodes[0].e->resource_id, plate, true, "annunciator panel");
    for (int i = 0; i < 35; ++i) {
        Canvas lamp(LAMP_W, LAMP_H);
        const Legend& l = annunciator_legends[i];
        lamp_cell(lamp.cr, {0, 0, LAMP_W, LAMP_H}, l.text, lamp_colour(l.lamp_class), true, LEGEND_CAP);
        store(job, 5010 + 10 * i, lamp, false, "lamp");
    }
}

// Two lines of a cap's legend, centred on (cx, cy).
void two_lines(cairo_t* cr, const char* a, const char* b, double cx, double cy, double cap, Rgb c) {
    caps_centred(cr, a, cx, cy - cap * 0.8, cap, c);
    caps_centred(cr, b, cx, cy + cap * 0.8, cap, c);
}

// A master light: a square cap in a grey bezel, "MASTER" over its word.
void draw_master(Job& job, const char* word, Rgb lamp) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* cap_e = g.nodes.size() > 1 ? g.nodes[1].e : nullptr;
    if (!cap_e) return;
    int cw = 78, ch = 79;
    fixed_size(cap_e->resource_id, &cw, &ch);
    const Rect cap{double(cap_e->x), double(cap_e->y), double(cw), double(ch)};
    Canvas plate(g.w, g.h);
    cairo_t* cr = plate.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    rounded_rect(cr, cap.x - 6, cap.y - 6, cap.w + 12, cap.h + 12, 8);
    colour(cr, BEZEL);
    cairo_fill(cr);
    caps_centred(cr, "PRESS TO TEST", g.w / 2.0, 20, 10, MARK);
    caps_centred(cr, "RIGHT: RESET", g.w / 2.0, cap.y + cap.h + 20, 10, MARK);
    // The cap unlit: smoked lens, the legend in the lamp colour at a third.
    // Square, as the lit picture that covers it.
    cairo_rectangle(cr, cap.x, cap.y, cap.w, cap.h);
    colour(cr, LENS);
    cairo_fill(cr);
    two_lines(cr, "MASTER", word, cap.x + cap.w / 2, cap.y + cap.h / 2, 14, dimmed(lamp, 0.4));
    store(job, g.nodes[0].e->resource_id, plate, true, "master light bezel");
    // Lit: the whole cap glows, the legend white-hot.
    Canvas lit(cw, ch);
    cr = lit.cr;
    colour(cr, dimmed(lamp, 0.78));
    cairo_paint(cr);
    rounded_rect(cr, 5, 5, cw - 10, ch - 10, 4);
    colour(cr, lamp);
    cairo_fill(cr);
    two_lines(cr, "MASTER", word, cw / 2.0, ch / 2.0, 14,
              {std::min(1.0, lamp.r * 0.3 + 0.72), std::min(1.0, lamp.g * 0.3 + 0.72), std::min(1.0, lamp.b * 0.3 + 0.72)});
    store(job, cap_e->resource_id, lit, false, "lamp");
}

// The lamp test button: a black square cap "ANN / TEST", pressed 2 px lower and darker.
void draw_lamp_test(Job& job) {
    const GaugeInfo& g = *job.g;
    const uint32_t id = g.nodes[0].e->resource_id;
    for (int pressed = 0; pressed < 2; ++pressed) {
        Canvas c(g.w, g.h);
        cairo_t* cr = c.cr;
        colour(cr, PANEL);
        cairo_paint(cr);
        const Rect cap{8, 8, g.w - 16.0, g.h - 16.0};
        rounded_rect(cr, cap.x - 3, cap.y - 3, cap.w + 6, cap.h + 6, 6);
        colour(cr, rgb8(14, 14, 14));
        cairo_fill(cr);
        push_cap(cr, cap, "", WHITE_LAMP, false, pressed);
        two_lines(cr, "LAMP", "TEST", g.w / 2.0, g.h / 2.0 + (pressed ? 2 : 0), 12,
                  pressed ? dimmed(MARK, 0.7) : MARK);
        store(job, id + pressed, c, pressed == 0, pressed ? "lamp test pressed" : "lamp test released");
    }
}

// A legend light filling the gauge: background unlit, icon images lit at
// the given strengths.
void draw_legend_light(Job& job, const char* legend, Rgb lamp, std::initializer_list<double> strengths) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* icon = g.nodes.size() > 1 ? g.nodes[1].e : nullptr;
    const double cap = std::min(18.0, g.h * 0.4);
    Canvas plate(g.w, g.h);
    cairo_t* cr = plate.cr;
    colour(cr, BEZEL);
    cairo_paint(cr);
    lamp_cell(cr, {2, 2, g.w - 4.0, g.h - 4.0}, legend, lamp, false, cap);
    store(job, g.nodes[0].e->resource_id, plate, true, "unlit light");
    if (!icon) return;
    int k = 0;
    for (double s : strengths) {
        Canvas lit(g.w, g.h);
        lamp_cell(lit.cr, {2, 2, g.w - 4.0, g.h - 4.0}, legend, dimmed(lamp, s), true, cap);
        // The bezel stays dark round the lens.
        cairo_set_line_width(lit.cr, 2);
        colour(lit.cr, BEZEL);
        cairo_rectangle(lit.cr, 1, 1, g.w - 2, g.h - 2);
        cairo_stroke(lit.cr);
        store(job, icon->resource_id + k++, lit, false, "lamp");
    }
}

// A fire handle: a red T grip on a shaft; pulled, it stands 22 px out and
// turned. Lit, the grip glows.
void draw_handle(cairo_t* cr, double w, bool pulled, bool lit, const char* side) {
    const double drop = pulled ? 22 : 0;
    const double cx = w / 2, top = 28 + drop;
    if (pulled) {
        // The chrome shaft drawn out of the mount.
        cairo_rectangle(cr, cx - 9, 70, 18, top + 40 - 70);
        fill_outlined(cr, rgb8(170, 170, 176), 1);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, top + 22);
    if (pulled) cairo_rotate(cr, -12 * PI / 180);
    rounded_rect(cr, -50, -22, 100, 44, 12);
    colour(cr, lit ? rgb8(255, 60, 40) : GUARD_RED);
    cairo_fill_preserve(cr);
    colour(cr, lit ? rgb8(255, 120, 90) : rgb8(100, 14, 12));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const Rgb ink = lit ? rgb8(255, 240, 200) : MARK;
    caps_centred(cr, std::string(side) + " ENG FIRE", 0, -8, 12, ink);
    caps_centred(cr, "PULL", 0, 10, 12, ink);
    cairo_restore(cr);
}

void draw_fire_handle(Job& job, const char* side) {
    const GaugeInfo& g = *job.g;
    Canvas mount(g.w, g.h);
    cairo_t* cr = mount.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    // The mount: a black housing with the handle's slot.
    rounded_rect(cr, 8, 8, g.w - 16, 118, 10);
    colour(cr, BEZEL);
    cairo_fill(cr);
    rounded_rect(cr, g.w / 2.0 - 14, 62, 28, 20, 4);
    colour(cr, rgb8(12, 12, 12));
    cairo_fill(cr);
    caps_centred(cr, "FIRE", g.w / 2.0, 150, 16, MARK);
    caps_centred(cr, "PULL TO", g.w / 2.0, 176, 11, MARK);
    caps_centred(cr, "SHUT OFF FUEL", g.w / 2.0, 194, 11, MARK);
    screw(cr, 18, 216, 5), screw(cr, g.w - 18, 216, 5);
    store(job, g.nodes[0].e->resource_id, mount, true, "fire handle mount");
    // The handle icon and the fire-light icon over it, each in and pulled.
    for (size_t i = 1; i < g.nodes.size(); ++i) {
        const ElementHeader* e = g.nodes[i].e;
        if (e->kind != ELEMENT_ICON) continue;
        const bool light = g.nodes[i].parent != 0;  // the fire light is the handle's child
        for (int pulled = 0; pulled < 2; ++pulled) {
            Canvas c(g.w, g.h);
            draw_handle(c.cr, g.w, pulled, light, side);
            store(job, e->resource_id + pulled, c, false,
                  std::string(light ? "fire light " : "fire handle ") + (pulled ? "pulled" : "in"));
        }
    }
}

// The fuel valve indicator: a flow bar crossline (closed, image 0 and the
// background) or in line with the pipe (open).
void draw_valve_light(Job& job) {
    const GaugeInfo& g = *job.g;
    const uint32_t id = g.nodes[0].e->resource_id;
    for (int open = 0; open < 2; ++open) {
        Canvas c(g.w, g.h);
        cairo_t* cr = c.cr;
        colour(cr, PANEL);
        cairo_paint(cr);
        const double cx = g.w / 2.0, cy = g.h / 2.0, r = std::min(cx, cy) - 0.5;
        cairo_arc(cr, cx, cy, r, 0, 2 * PI);
        colour(cr, rgb8(14, 14, 14));
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, r - 1.5, 0, 2 * PI);
        colour(cr, open ? dimmed(GREEN, 0.55) : dimmed(AMBER, 0.55));
        cairo_fill(cr);
        colour(cr, open ? GREEN : AMBER);
        cairo_set_line_width(cr, 3.5);
        if (open) cairo_move_to(cr, cx, cy - r + 2), cairo_line_to(cr, cx, cy + r - 2);
        else cairo_move_to(cr, cx - r + 2, cy), cairo_line_to(cr, cx + r - 2, cy);
        cairo_stroke(cr);
        store(job, id + open, c, open == 0, open ? "valve open" : "valve closed");
    }
}

void draw(Job& job) {
    const std::string& n = job.g->name;
    if (n == "Annunciator") draw_annunciator(job);
    else if (n == "Master_Caution_Light") draw_master(job, "CAUTION", AMBER);
    else if (n == "Master_Warning_Light") draw_master(job, "WARNING", RED);
    else if (n == "Annunciator_Lamp_Test") draw_lamp_test(job);
    else if (n == "Stall_Light") draw_legend_light(job, "STALL", RED, {1.0});
    else if (n == "Flaps_Warning_Light") draw_legend_light(job, "FLAPS", AMBER, {0.4, 0.7, 1.0});
    else if (n == "Fire_Light_Handle_Left") draw_fire_handle(job, "L");
    else if (n == "Fire_Light_Handle_Right") draw_fire_handle(job, "R");
    else if (n == "Fuel_Valve_Light_Left" || n == "Fuel_Valve_Light_Right") draw_valve_light(job);
}

}  // namespace

const Legend* annunciator_legend(uint32_t id) {
    // The lamps 5010 to 5350 by tens.
    if (id < 5010 || id > 5350 || id % 10 != 0) return nullptr;
    return &annunciator_legends[(id - 5010) / 10];
}

const Family ANNUNCIATOR = {"annunciator and warning lights",
                            {"Annunciator", "Annunciator_Lamp_Test", "Master_Caution_Light", "Master_Warning_Light",
                             "Stall_Light", "Flaps_Warning_Light", "Fire_Light_Handle_Left", "Fire_Light_Handle_Right",
                             "Fuel_Valve_Light_Left", "Fuel_Valve_Light_Right"},
                            draw};

}  // namespace art
