// The artwork of the switches, electrical and fuel panels, window buttons
// family: chrome toggles in each position under their placards, the
// landing/taxi three-position toggle, red guards over the fuel valves and
// starters, the enrich knobs, the fuel gauge mode selectors, the crossfeed
// switch and the small window buttons with their glyphs.
#include <algorithm>
#include <cmath>

#include "tools/artwork/controls.h"
#include "tools/artwork/families.h"

namespace art {
namespace {

// Upper limit for the cap height of the placards. toggle_plate and toggle_images both cut it to
// 0.13 of the gauge's height, which takes over below about 77 pixels: a gauge 67 high gets 8.71.
// The two must keep the same formula, or the lever's images run over the placards.
constexpr double PLACARD_CAP = 10;

// Finds the k-th icon, counting from 0, among the nodes after node 0, whose id the drawing
// functions use for the plate. seen goes up only on icons, because the kind is tested first, so
// other nodes do not shift the count. The result is null when there are k icons or fewer, and
// callers have to check for that.
const ElementHeader* icon_at(const GaugeInfo& g, size_t k) {
    size_t seen = 0;
    for (size_t i = 1; i < g.nodes.size(); ++i)
        if (g.nodes[i].e->kind == ELEMENT_ICON && seen++ == k) return g.nodes[i].e;
    return nullptr;
}

// A switch plate: grey paint, a black escutcheon behind the toggle, the
// placards at the lever's ends.
void toggle_plate(Job& job, const char* top, const char* middle, const char* bottom) {
    const GaugeInfo& g = *job.g;
    Canvas plate(g.w, g.h);
    cairo_t* cr = plate.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    // The escutcheon takes its radius from the shorter side, so it stays inside a narrow gauge: 42
    // by 67 gives 42 * 0.3 = 12.6.
    const double cx = g.w / 2.0, cy = g.h / 2.0, s = std::min(g.w, g.h);
    cairo_arc(cr, cx, cy, s * 0.3, 0, 2 * PI);
    colour(cr, BEZEL);
    cairo_fill(cr);
    const double cap = std::min(PLACARD_CAP, g.h * 0.13);
    caps_centred(cr, top, cx, cap * 0.5 + 3, cap, MARK);
    caps_centred(cr, bottom, cx, g.h - cap * 0.5 - 3, cap, MARK);
    // A null middle leaves this placard out. It stands 2 pixels to the right of the escutcheon,
    // and since it is drawn about its centre it moves out by half its own width too, so a longer
    // word grows only to the right.
    if (middle) caps_centred(cr, middle, cx + s * 0.3 + caps_width(cr, middle, cap * 0.8) / 2 + 2, cy, cap * 0.8, MARK);
    store(job, g.nodes[0].e->resource_id, plate, true, "switch plate");
}

// The toggle's images over the whole gauge: image k at position t[k].
void toggle_images(Job& job, const ElementHeader* icon, std::initializer_list<double> positions) {
    // icon must not be null. Ids are handed out in the order of positions, starting at the icon's
    // own, so {-1, 0, 1} puts the lever down at id, centred at id + 1 and up at id + 2. Reordering
    // a list changes which picture belongs to which state.
    const GaugeInfo& g = *job.g;
    int k = 0;
    for (double t : positions) {
        Canvas c(g.w, g.h);
        // Between the placards at the lever's ends.
        const double cap = std::min(PLACARD_CAP, g.h * 0.13), h = g.h - 2 * (cap + 5), w = std::min(double(g.w), h * 0.8);
        // For a 42 by 67 gauge cap is 8.71, so the lever's box starts at 13.71, is 39.58 high and
        // 31.66 wide, and sits 5.17 from the left edge. The 5 pixels beyond cap clear the placard,
        // which toggle_plate centres 3 pixels plus half a cap from the edge.
        toggle_switch(c.cr, {(g.w - w) / 2, cap + 5, w, h}, t, false);
        store(job, icon->resource_id + k++, c, false,
              t > 0 ? "toggle up" : t < 0 ? "toggle down" : "toggle centre");
    }
}

// Also the fallback of draw: a gauge whose name has no branch there gets an ON/OFF toggle.
void draw_toggle(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* icon = icon_at(g, 0);
    // Returning here stores nothing at all, not even the plate.
    if (!icon) return;
    // The cast is valid because icon_at gives back only elements of kind ELEMENT_ICON. The count
    // matters just for the ON/OFF toggles: 3 stores three images, and any other count stores two,
    // at id and id + 1.
    const uint32_t count = reinterpret_cast<const Icon*>(icon)->image_count;
    if (g.name == "Landing_Taxi_Lights_Switch") {
        toggle_plate(job, "LAND", nullptr, "TAXI");
        toggle_images(job, icon, {-1, 0, 1});  // 0 lever down (taxi), 1 centre (off), 2 up (landing)
    } else {
        toggle_plate(job, "ON", nullptr, "OFF");
        // Image 0 off (down), the last image on (up); a middle image stands centred.
        if (count == 3) toggle_images(job, icon, {-1, 0, 1});
        else toggle_images(job, icon, {-1, 1});
    }
}

// The fuel valve: a toggle OPEN (up) / CLOSED (down) under a red guard.
void draw_fuel_valve(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* lever = icon_at(g, 0);
    const ElementHeader* guard = icon_at(g, 1);
    // The guard, lever and hinge are placed relative to the first click area, so the picture lines
    // up with where the mouse works. Without click areas the whole gauge stands in.
    const Rect area = g.clicks.empty() ? Rect{0, 0, double(g.w), double(g.h)} : g.clicks[0];
    Canvas plate(g.w, g.h);
    cairo_t* cr = plate.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    caps_centred(cr, "OPEN", g.w / 2.0, 14, PLACARD_CAP, MARK);
    caps_centred(cr, "CLOSED", g.w / 2.0, area.y + area.h - 10, PLACARD_CAP, MARK);
    caps_centred(cr, "FUEL VALVE", g.w / 2.0, g.h - 7, PLACARD_CAP, MARK);
    // The guard's hinge block at the bottom of the cover.
    rounded_rect(cr, area.x + 6, area.y + area.h - 24, area.w - 12, 8, 3);
    colour(cr, rgb8(70, 70, 72));
    cairo_fill(cr);
    store(job, g.nodes[0].e->resource_id, plate, true, "switch plate");
    // The lever ends above the hinge block: its box stops at 28 from the bottom of the area and
    // the block begins at 24. In an area 120 high the lever runs from 22 to 92 and the block from
    // 96 to 104.
    const Rect lever_box{area.x + 10, area.y + 22, area.w - 20, area.h - 50};
    // Closed takes the icon's own id and open the next one. A gauge without a lever skips the loop
    // and still keeps its plate.
    for (int open = 0; lever && open < 2; ++open) {
        Canvas c(g.w, g.h);
        toggle_switch(c.cr, lever_box, open ? 1 : -1, false);
        store(job, lever->resource_id + open, c, false, open ? "valve lever open" : "valve lever closed");
    }
    if (guard) {
        Canvas c(g.w, g.h);
        // The cover starts 2 below the top of the area and is 18 shorter than it, so it ends 16
        // above the bottom, level with the lower edge of the hinge block and clear of the centre
        // of CLOSED at 10.
        guard_cover(c.cr, {area.x + 2, area.y + 2, area.w - 4, area.h - 18}, true);
        caps_centred(c.cr, "GUARD", area.x + area.w / 2, area.y + area.h * 0.45, 9, rgb8(250, 220, 210));
        store(job, guard->resource_id, c, false, "guard");
    }
}

// A starter: a round push button, engaged lit amber and pressed, under a red guard.
void draw_starter(Job& job, const char* side) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* engaged = icon_at(g, 0);
    const ElementHeader* guard = icon_at(g, 1);
    // Fixed positions, not derived from g.w and g.h. They suit the 138 by 127 that fixed_size
    // gives the starters; with another size the button and the placard at 112 have to be moved by
    // hand.
    const double cx = 64, cy = 60, r = 30;
    Canvas plate(g.w, g.h);
    cairo_t* cr = plate.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    caps_centred(cr, side, cx, 12, PLACARD_CAP, MARK);
    caps_centred(cr, "STARTER", cx, 112, PLACARD_CAP, MARK);
    cairo_arc(cr, cx, cy, r + 6, 0, 2 * PI);
    colour(cr, BEZEL);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    colour(cr, rgb8(44, 44, 46));
    cairo_fill(cr);
    caps_centred(cr, "START", cx, cy, 11, dimmed(AMBER, 0.45));
    // The guard's hinge at the top.
    rounded_rect(cr, cx - r - 4, cy - r - 14, 2 * r + 8, 7, 3);
    colour(cr, rgb8(70, 70, 72));
    cairo_fill(cr);
    store(job, g.nodes[0].e->resource_id, plate, true, "switch plate");
    if (engaged) {
        Canvas c(g.w, g.h);
        // One pixel lower and one smaller than the button on the plate: the disc spans 32 to 90
        // where the plate's spans 30 to 90. The lower edges meet and the top drops by 2, which
        // makes it look pushed in. It also covers the dim START beneath, so the bright one does
        // not show double.
        cairo_arc(c.cr, cx, cy + 1, r - 1, 0, 2 * PI);
        colour(c.cr, dimmed(AMBER, 0.8));
        cairo_fill(c.cr);
        caps_centred(c.cr, "START", cx, cy + 1, 11, rgb8(255, 240, 200));
        store(job, engaged->resource_id, c, false, "starter engaged");
    }
    if (guard) {
        Canvas c(g.w, g.h);
        // The cover spans 20 to 100 from the top and overlaps the lower 3 pixels of the hinge,
        // which runs from 16 to 23, so no gap shows between them.
        guard_cover(c.cr, {cx - r - 8, cy - r - 10, 2 * r + 16, 2 * r + 20}, true);
        store(job, guard->resource_id, c, false, "guard");
    }
}

// The enrich knob: a black knurled knob, pushed in smaller and darker.
void draw_enrich(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* icon = icon_at(g, 0);
    // Raised 4 pixels to make room for the placard. At 88 by 88 the centre is at 40, the
    // escutcheon ends at 70 and ENRICH is centred at 80.
    const double cx = g.w / 2.0, cy = g.h / 2.0 - 4;
    Canvas plate(g.w, g.h);
    colour(plate.cr, PANEL);
    cairo_paint(plate.cr);
    cairo_arc(plate.cr, cx, cy, 30, 0, 2 * PI);
    colour(plate.cr, BEZEL);
    cairo_fill(plate.cr);
    caps_centred(plate.cr, "ENRICH", cx, g.h - 8, PLACARD_CAP, MARK);
    store(job, g.nodes[0].e->resource_id, plate, true, "switch plate");
    for (int pushed = 0; icon && pushed < 2; ++pushed) {
        Canvas c(g.w, g.h);
        knurled_knob(c.cr, cx, cy, pushed ? 21 : 26, 24, 0, NAN);
        // The shade has the pushed knob's own radius, so it darkens the knob and leaves the plate
        // around it alone.
        if (pushed) {
            cairo_arc(c.cr, cx, cy, 21, 0, 2 * PI);
            cairo_set_source_rgba(c.cr, 0.04, 0.04, 0.04, 0.45);
            cairo_fill(c.cr);
        }
        store(job, icon->resource_id + pushed, c, false, pushed ? "knob pushed" : "knob out");
    }
}

// The fuel gauge mode selectors: one pointer knob picture for both, image 0
// pointing left, 1 up, 2 right; the plate engraves the left knob OUTER,
// TOTAL, FEEDER TANK and the right one mirrored, the feeder towards the middle.
void draw_fuel_qty_switches(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* left = icon_at(g, 0);
    const ElementHeader* right = icon_at(g, 1);
    // Both knobs are needed for the plate, so with either missing nothing is stored.
    if (!left || !right) return;
    // W and H are the size of one knob picture and R the knob's radius. With the centre at H / 2 +
    // 6 = 42 the knob reaches from 16 to 68 and fits in the 72.
    constexpr double W = 96, H = 72, R = 26;
    // Degrees in cairo's sense, 0 to the right and growing clockwise, so the negative ones lie in
    // the upper half: up and left, straight up, up and right.
    const double angles[3] = {-150, -90, -30};
    Canvas plate(g.w, g.h);
    cairo_t* cr = plate.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    caps_centred(cr, "FUEL GAUGE", g.w / 2.0, 20, 12, MARK);
    const char* names[2][3] = {{"OUTER", "TOTAL", "FEEDER TANK"}, {"FEEDER TANK", "TOTAL", "OUTER"}};
    const ElementHeader* knobs[2] = {left, right};
    for (int k = 0; k < 2; ++k) {
        // The same centre as in the knob pictures below, moved by the icon's position. Change the
        // + 6 in both places, or the knobs sit off their escutcheons and ticks.
        const double cx = knobs[k]->x + W / 2, cy = knobs[k]->y + H / 2 + 6;
        cairo_arc(cr, cx, cy, R + 5, 0, 2 * PI);
        colour(cr, BEZEL);
        cairo_fill(cr);
        for (int p = 0; p < 3; ++p) {
            const double a = angles[p] * PI / 180;
            colour(cr, MARK);
            tick(cr, cx, cy, a, R + 7, R + 15, 3);
            // The side names move a further 30 outwards so that they clear the ticks and the
            // middle name. With R 26 the names stand at -73.3, 0 and 73.3 across, and at 25, 50
            // and 25 above the centre.
            const double lx = cx + (R + 24) * std::cos(a) + (p == 0 ? -30 : p == 2 ? 30 : 0);
            caps_centred(cr, names[k][p], lx, cy + (R + 24) * std::sin(a), 10, MARK);
        }
        caps_centred(cr, k ? "RIGHT" : "LEFT", cx, cy + R + 20, 12, MARK);
    }
    store(job, g.nodes[0].e->resource_id, plate, true, "switch plate");
    for (int p = 0; p < 3; ++p) {
        Canvas c{int(W), int(H)};
        pointer_knob(c.cr, W / 2, H / 2 + 6, R, angles[p] * PI / 180);
        // Only the left icon's ids are written. The right icon gives just its place on the plate.
        store(job, left->resource_id + p, c, false, std::string("selector ") + names[0][p]);
    }
}

// The crossfeed: a pointer knob, OFF along the line, X-FEED across it.
void draw_crossfeed(Job& job) {
    const GaugeInfo& g = *job.g;
    const ElementHeader* icon = icon_at(g, 0);
    // Lowered 4 pixels to clear the legends. At 72 by 72 the escutcheon spans 18 to 62, below the
    // legends centred at 9.
    const double cx = g.w / 2.0, cy = g.h / 2.0 + 4;
    Canvas plate(g.w, g.h);
    cairo_t* cr = plate.cr;
    colour(cr, PANEL);
    cairo_paint(cr);
    cairo_arc(cr, cx, cy, 22, 0, 2 * PI);
    colour(cr, BEZEL);
    cairo_fill(cr);
    caps_centred(cr, "OFF", cx - 22, 9, 9, MARK);
    caps_centred(cr, "X-FEED", cx + 14, 9, 9, MARK);
    store(job, g.nodes[0].e->resource_id, plate, true, "switch plate");
    for (int on = 0; icon && on < 2; ++on) {
        Canvas c(g.w, g.h);
        // Off points at -120 degrees, up and left towards OFF, and on at -60, up and right towards
        // X-FEED.
        pointer_knob(c.cr, cx, cy, 18, on ? -60 * PI / 180 : -120 * PI / 180);
        store(job, icon->resource_id + on, c, false, on ? "crossfeed on" : "crossfeed off");
    }
}

// The window buttons: a grey square cap with a white glyph.
struct WindowGlyph {
    // Compared whole and with case against the gauge's name in draw.
    const char* gauge;
    const char* glyph;
};
const WindowGlyph window_glyphs[] = {
    {"Kneeboard_Toggle", "K"}, {"ATC_Toggle", "ATC"},    {"Map_Toggle", "M"},      {"Invisible_Toggle", ""},
    {"Close_Subpanel", "X"},   {"Radios_Toggle", "R"},   {"Landing_View_Toggle", "L"}, {"GPS_Toggle", "G"},
    {"Throttle_Toggle", "T"},  {"Compass_Toggle", "C"},  {"Fuel_Toggle", "F"},     {"Electricity_Toggle", "E"},
    {"IFR_Panel_Toggle", "I"}, {"VFR_Panel_Toggle", "V"}, {"Overhead_Toggle", "O"}, {"Autopilot_Toggle", "AP"},
    {"OAT_Toggle", "\u00b0"},
};

// glyph must not be null, since its first character is read at once. The whole button is a single
// picture, stored under node 0's id.
void draw_window_button(Job& job, const char* glyph) {
    const GaugeInfo& g = *job.g;
    Canvas c(g.w, g.h);
    cairo_t* cr = c.cr;
    if (!*glyph) {
        // The invisible button draws nothing a pilot would see: the panel's paint.
        colour(cr, PANEL);
        cairo_paint(cr);
    } else {
        colour(cr, rgb8(40, 42, 44));
        cairo_paint(cr);
        rounded_rect(cr, 1, 1, g.w - 2, g.h - 2, 3);
        colour(cr, rgb8(120, 124, 128));
        cairo_fill(cr);
        // The inner face is inset 1.5 pixels more than the lighter one under it, which leaves that
        // much showing as a raised rim.
        rounded_rect(cr, 2.5, 2.5, g.w - 5, g.h - 5, 2);
        colour(cr, rgb8(84, 88, 92));
        cairo_fill(cr);
        caps_fitted(cr, glyph, {2, 2, g.w - 4.0, g.h - 4.0}, g.h * 0.5, MARK);
    }
    store(job, g.nodes[0].e->resource_id, c, true, "window button");
}

// Chooses the drawing by the gauge's name, window buttons first. A name added to SWITCHES also
// needs a row in window_glyphs or a branch here, unless the ON/OFF toggle suits it.
void draw(Job& job) {
    const std::string& n = job.g->name;
    for (const WindowGlyph& w : window_glyphs)
        if (n == w.gauge) return draw_window_button(job, w.glyph);
    if (n == "Fuel_Valve_Left" || n == "Fuel_Valve_Right") draw_fuel_valve(job);
    else if (n == "Starter_Switch_Left") draw_starter(job, "LEFT");
    else if (n == "Starter_Switch_Right") draw_starter(job, "RIGHT");
    else if (n == "Enrich_Knob_Left" || n == "Enrich_Knob_Right") draw_enrich(job);
    else if (n == "Fuel_Qty_Switches") draw_fuel_qty_switches(job);
    else if (n == "Fuel_Crossfeed_Switch") draw_crossfeed(job);
    else draw_toggle(job);
}

}  // namespace

const Family SWITCHES = {"switches, electrical and fuel panels, window buttons",
                         {"Landing_Taxi_Lights_Switch",
                          "Beacon_Lights_Switch",
                          "Navigation_Lights_Switch",
                          "Strobe_Lights_Switch",
                          "Pitot_Heat_Switch",
                          "Battery_Switch",
                          "Alternator_Switch_1",
                          "Alternator_Switch_2",
                          "Left_Fuel_Pump_Switch",
                          "Right_Fuel_Pump_Switch",
                          "Panel_Lights_Switch",
                          "Prop_Deice_Switch",
                          "Wings_Deice_Switch",
                          "Fuel_Valve_Left",
                          "Fuel_Valve_Right",
                          "Inverter_Switch_1",
                          "Inverter_Switch_2",
                          "Enrich_Knob_Left",
                          "Enrich_Knob_Right",
                          "Starter_Switch_Left",
                          "Starter_Switch_Right",
                          "Fuel_Qty_Switches",
                          "Fuel_Crossfeed_Switch",
                          "Kneeboard_Toggle",
                          "ATC_Toggle",
                          "Map_Toggle",
                          "Invisible_Toggle",
                          "Close_Subpanel",
                          "Radios_Toggle",
                          "Landing_View_Toggle",
                          "GPS_Toggle",
                          "Throttle_Toggle",
                          "Compass_Toggle",
                          "Fuel_Toggle",
                          "Electricity_Toggle",
                          "IFR_Panel_Toggle",
                          "VFR_Panel_Toggle",
                          "Overhead_Toggle",
                          "Autopilot_Toggle",
                          "OAT_Toggle"},
                         draw};

}  // namespace art
