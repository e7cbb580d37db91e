// The artwork of the autopilot family: the mode panel (square caps with
// white legends, one lit-cap picture shared by every mode, which glows green
// in a bar above the legend and leaves the legend showing through), the
// knurled pitch wheel, the paddle master switch and the yaw damper light;
// and the annunciator tester, a black column of small green lamps with
// their labels and six readouts.
#include <algorithm>
#include <cmath>

#include "tools/artwork/controls.h"
#include "tools/artwork/families.h"

namespace art {
namespace {

// The mode caps by the variable each one shows; ORDER: the panel's icons.
struct ModeCap {
    uint32_t variable;
    const char* legend;
};
const ModeCap mode_caps[] = {{106, "HDG"}, {792, "FD"}, {108, "ALT"}, {105, "NAV"},
                             {113, "BC"},  {112, "APPR"}, {114, "YD"}};

const char* mode_legend(uint32_t variable) {
    for (const ModeCap& m : mode_caps)
        if (m.variable == variable) return m.legend;
    return nullptr;
}

constexpr int CAP_W = 29, CAP_H = 23;
constexpr double LIT_BAR = 6;  // the lit bar across the top of a cap

void draw_autopilot(Job& job) {
    const GaugeInfo& g = *job.g;
    Canvas plate(g.w, g.h);
    cairo_t* cr = plate.cr;
    radio_plate(cr, g.w, g.h);
    caps_centred(cr, "AUTOPILOT", 60, 14, 11, MARK);
    uint32_t lit_cap = 0;
    const ElementHeader *wheel = nullptr, *master = nullptr, *yd_light = nullptr;
    for (size_t i = 1; i < g.nodes.size(); ++i) {
        const ElementHeader* e = g.nodes[i].e;
        if (e->kind != ELEMENT_ICON) continue;
        const Icon& icon = *reinterpret_cast<const Icon*>(e);
        if (icon.image_count == 3) wheel = e;
        else if (icon.image_count == 2) master = e;
        else if (const char* legend = mode_legend(icon.source.id); legend && has_click_over(g, {double(e->x), double(e->y), CAP_W, CAP_H})) {
            // An unlit mode cap: dark, its legend engraved below the lamp bar.
            const Rect cap{double(e->x), double(e->y), CAP_W, CAP_H};
            push_cap(cr, cap, "", WHITE_LAMP, false, false);
            caps_fitted(cr, legend, {cap.x + 2, cap.y + LIT_BAR + 1, cap.w - 4, cap.h - LIT_BAR - 3}, 9, MARK);
            rounded_rect(cr, cap.x + 4, cap.y + 2.5, cap.w - 8, LIT_BAR - 2, 1.5);
            colour(cr, dimmed(GREEN, 0.22));
            cairo_fill(cr);
            lit_cap = e->resource_id;
        } else {
            yd_light = e;
        }
    }
    if (wheel) {
        // The pitch wheel's slot and its legends, DN above and UP below (the wheel rolls the nose).
        rounded_rect(cr, wheel->x - 3, wheel->y - 3, 32, 62, 4);
        colour(cr, rgb8(14, 14, 14));
        cairo_fill(cr);
        caps_centred(cr, "DN", wheel->x + 13, wheel->y - 10, 8, MARK);
        caps_centred(cr, "UP", wheel->x + 13, wheel->y + 62, 8, MARK);
        caps_centred(cr, "PITCH", wheel->x - 22, wheel->y + 28, 8, MARK);
    }
    if (master) {
        caps_centred(cr, "AP", master->x + 13, master->y - 8, 9, MARK);
        caps_centred(cr, "ENGAGE", master->x + 13, master->y + 34, 8, MARK);
    }
    if (yd_light) {
        round_lens(cr, yd_light->x + 6, yd_light->y + 6, 6, GREEN, false, "");
    }
    store(job, g.nodes[0].e->resource_id, plate, true, "panel plate");
    // The lit cap: the bar glowing green, the rest transparent so that each
    // cap's own legend shows; its rim lit too.
    if (lit_cap) {
        Canvas c{CAP_W, CAP_H};
        rounded_rect(c.cr, 4, 2.5, CAP_W - 8, LIT_BAR - 2, 1.5);
        colour(c.cr, GREEN);
        cairo_fill(c.cr);
        cairo_set_line_width(c.cr, 1.5);
        rounded_rect(c.cr, 1, 1, CAP_W - 2, CAP_H - 2, 3);
        colour(c.cr, dimmed(GREEN, 0.6));
        cairo_stroke(c.cr);
        store(job, lit_cap, c, false, "lit cap");
    }
    if (wheel) {
        // Three images, the ridges a third of their pitch further each.
        for (int k = 0; k < 3; ++k) {
            Canvas c{26, 56};
            rounded_rect(c.cr, 1, 0, 24, 56, 5);
            colour(c.cr, rgb8(30, 30, 32));
            cairo_fill(c.cr);
            for (double y = 2 + k * 2.0; y < 54; y += 6) {
                colour(c.cr, rgb8(64, 64, 66));
                cairo_rectangle(c.cr, 3, y, 20, 3);
                cairo_fill(c.cr);
            }
            // The wheel's edge lit on the left.
            colour(c.cr, rgb8(90, 90, 94));
            cairo_rectangle(c.cr, 2, 4, 2, 48);
            cairo_fill(c.cr);
            store(job, wheel->resource_id + k, c, false, "pitch wheel");
        }
    }
    if (master) {
        for (int on = 0; on < 2; ++on) {
            Canvas c{27, 24};
            toggle_switch(c.cr, {0, 0, 27, 24}, on ? 1 : -1, false);
            store(job, master->resource_id + on, c, false, on ? "master on" : "master off");
        }
    }
    if (yd_light) {
        Canvas c{12, 12};
        colour(c.cr, PLATE_BLACK);
        cairo_paint(c.cr);
        round_lens(c.cr, 6, 6, 6, GREEN, true, "");
        store(job, yd_light->resource_id, c, false, "lamp");
    }
}

// The tester's labels by the variable of each lamp and readout.
const ModeCap tester_labels[] = {
    {87, "AVAIL"}, {103, "AP"},   {114, "YD"},   {792, "FD"},   {106, "HDG"},  {105, "NAV"},  {112, "APPR"},
    {111, "GS"},   {113, "BC"},   {108, "ALT"},  {119, "VS"},   {104, "WLV"},  {110, "ATT"},  {115, "IAS"},
    {819, "RPM"},  {117, "MACH"}, {123, "A/T"},  {124, "TOGA"}, {107, "HDG"},  {109, "ALT"},  {120, "VS"},
    {116, "IAS"},  {118, "MACH"}, {125, "RPM"},
};

const char* tester_label(uint32_t variable) {
    for (const ModeCap& m : tester_labels)
        if (m.variable == variable) return m.legend;
    return "";
}

void draw_tester(Job& job) {
    const GaugeInfo& g = *job.g;
    constexpr double LAMP = 13;
    Canvas plate(g.w, g.h);
    cairo_t* cr = plate.cr;
    radio_plate(cr, g.w, g.h);
    caps_centred(cr, "AUTOPILOT", g.w / 2.0, 22, 10, MARK);
    caps_centred(cr, "ANNUNCIATOR", g.w / 2.0, 40, 10, MARK);
    uint32_t lamp_id = 0;
    for (const Node& n : g.nodes) {
        const ElementHeader* e = n.e;
        if (e->kind == ELEMENT_ICON) {
            const Icon& icon = *reinterpret_cast<const Icon*>(e);
            round_lens(cr, e->x + LAMP / 2, e->y + LAMP / 2, LAMP / 2, GREEN, false, "");
            const char* label = tester_label(icon.source.id);
            caps_centred(cr, label, e->x - 8 - caps_width(cr, label, 9) / 2, e->y + LAMP / 2, 9, MARK);
            lamp_id = e->resource_id;
        } else if (e->kind == ELEMENT_TEXT_STRING) {
            const TextString& t = *reinterpret_cast<const TextString*>(e);
            const Rect box{double(e->x), double(e->y), double(t.box_width), double(t.box_height)};
            colour(cr, rgb8(14, 14, 14));
            cairo_rectangle(cr, box.x, box.y, box.w, box.h);
            cairo_fill(cr);
            const char* label = tester_label(t.source[0].id);
            caps_centred(cr, label, e->x - 4 - caps_width(cr, label, 8) / 2, e->y + box.h / 2, 8, MARK);
        }
    }
    store(job, g.nodes[0].e->resource_id, plate, true, "panel plate");
    if (lamp_id) {
        Canvas c{int(LAMP), int(LAMP)};
        colour(c.cr, PLATE_BLACK);
        cairo_paint(c.cr);
        round_lens(c.cr, LAMP / 2, LAMP / 2, LAMP / 2, GREEN, true, "");
        store(job, lamp_id, c, false, "lamp");
    }
}

void draw(Job& job) {
    if (job.g->name == "Autopilot") draw_autopilot(job);
    else if (job.g->name == "AP_Tester") draw_tester(job);
}

}  // namespace

const Family AUTOPILOT = {"autopilot", {"Autopilot", "AP_Tester"}, draw};

}  // namespace art
