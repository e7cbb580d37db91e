// panel_art: draws the background bitmap of every window of a panel.cfg that
// names one (file=), from the panel's own placements: panel paint with a faint
// texture, the glareshield behind the warning lights, a subpanel plate round
// each group of gauges with its screws and white placard, and a recess behind
// every round instrument. One design unit is one pixel; each file is an 8-bit
// BMP (a palette of the picture's own colours), written into the output
// directory, with no pure black (black is transparent) and the same bytes at
// every run.
//
//   panel_art --panel FILE --out DIR [--bitmaps DIR]
//
// Sections: groups - layout - drawing - palette and BMP - program

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tools/artwork/artwork.h"
#include "tools/artwork/toolkit.h"

namespace {

// ===========================================================================
// Groups: which subpanel each gauge sits on, and the placard it carries

enum class Plate { none, panel, glareshield };

struct Group {
    const char* placard;  // "" for a plate without a placard
    Plate plate;
    std::vector<const char*> gauges;
};

const std::vector<Group>& groups() {
    static const std::vector<Group> table = {
        {"", Plate::glareshield,
         {"Master_Warning_Light", "Master_Caution_Light", "Stall_Light", "Flaps_Warning_Light",
          "Annunciator_Lamp_Test", "Annunciator", "Fire_Light_Handle_Left", "Fire_Light_Handle_Right"}},
        {"", Plate::panel,
         {"Clock", "Airspeed", "ADI", "Altimeter", "Radio_Altimeter", "King_RMI", "Turn_Coordinator", "Bendix_HSI",
          "Vertical_Speed", "Standby_Attitude", "Directionnal_Gyro", "Bendix_KR21_OMI_Lights", "NAV_GPS_Switch",
          "Flaps_Position", "OAT_Indicator"}},
        {"ENGINES", Plate::panel,
         {"Torque", "Exhaust_Temp", "Propeller_RPM", "Fuel_Flow", "Oil_Temp_Pressure", "Synchroscope",
          "Prop_Blades_Angles"}},
        {"NAV / COM", Plate::panel,
         {"Bendix_KY196_COM1", "Bendix_KY196_COM2", "Bendix_KN53_NAV1", "Bendix_KN53_NAV2", "Bendix_KR87_ADF1",
          "Bendix_KT76A_ATC", "Bendix_KD1572_DME", "Bendix_DME"}},
        {"AUTOPILOT", Plate::panel, {"Autopilot", "AP_Tester"}},
        {"FUEL", Plate::panel,
         {"Fuel_Quantity_Left", "Fuel_Quantity_Right", "Fuel_Qty_Switches", "Left_Fuel_Pump_Switch",
          "Right_Fuel_Pump_Switch", "Fuel_Valve_Left", "Fuel_Valve_Right", "Fuel_Valve_Light_Left",
          "Fuel_Valve_Light_Right", "Fuel_Crossfeed_Switch", "Total_Fuel_Consumption"}},
        {"HYD", Plate::panel, {"Hydr_Press_Indicator"}},
        {"ELECTRICAL", Plate::panel,
         {"Battery_Switch", "Alternator_Switch_1", "Alternator_Switch_2", "Inverter_Switch_1", "Inverter_Switch_2",
          "Ammeter_Left_Gen", "Ammeter_Right_Gen", "Voltmeter_Inv_1", "Voltmeter_Inv_2"}},
        {"START", Plate::panel,
         {"Starter_Switch_Left", "Starter_Switch_Right", "Enrich_Knob_Left", "Enrich_Knob_Right"}},
        {"GEAR", Plate::panel, {"Gear_Lever_Lights"}},
        {"FLAPS", Plate::panel, {"Flaps_Lever"}},
        {"", Plate::panel, {"Parking_Brake"}},
        {"LIGHTS", Plate::panel,
         {"Landing_Taxi_Lights_Switch", "Beacon_Lights_Switch", "Navigation_Lights_Switch", "Strobe_Lights_Switch",
          "Panel_Lights_Switch"}},
        {"ICE PROTECTION", Plate::panel, {"Pitot_Heat_Switch", "Prop_Deice_Switch", "Wings_Deice_Switch"}},
        {"ENGINE CONTROLS", Plate::panel, {"Throttle_Quadrant"}},
        {"TRIM", Plate::panel, {"Trims_Positions", "Roll_Trim_Switch"}},
        {"", Plate::panel, {"Whiskey_Compass"}},
        {"", Plate::panel,
         {"Kneeboard_Toggle", "ATC_Toggle", "Map_Toggle", "Invisible_Toggle", "Close_Subpanel", "Radios_Toggle",
          "Landing_View_Toggle", "GPS_Toggle", "Throttle_Toggle", "Compass_Toggle", "Fuel_Toggle",
          "Electricity_Toggle", "IFR_Panel_Toggle", "VFR_Panel_Toggle", "Overhead_Toggle", "Autopilot_Toggle",
          "OAT_Toggle"}},
    };
    return table;
}

int group_of(const std::string& gauge) {
    const auto& table = groups();
    for (size_t g = 0; g < table.size(); ++g)
        for (const char* name : table[g].gauges)
            if (gauge == name) return static_cast<int>(g);
    return -1;
}

// ===========================================================================
// Layout: the gauges of a window, and the plates their groups make

struct Placed {
    std::string name;
    art::Rect box;
    int group;
    bool round;  // a square picture of some size: a round instrument in its case
};

// Gauges of a group closer than this share one plate.
constexpr double PLATE_JOIN = 30;
constexpr double PLATE_MARGIN = 7;   // plate edge to the gauges
constexpr double PLACARD_BAND = 15;  // the strip above the gauges a placard takes
constexpr double ROUND_MIN = 50;     // narrower square pictures are knobs and lamps

struct PlateBox {
    art::Rect box;
    int group;
};

art::Rect grown(const art::Rect& r, double by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }
bool overlap(const art::Rect& a, const art::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
art::Rect united(const art::Rect& a, const art::Rect& b) {
    const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const double x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Each group's gauges gathered into clusters of neighbours, one plate each.
std::vector<PlateBox> plates_of(const std::vector<Placed>& gauges, double w, double h) {
    std::vector<int> cluster(gauges.size());
    for (size_t i = 0; i < gauges.size(); ++i) cluster[i] = static_cast<int>(i);
    auto root = [&](int i) {
        while (cluster[i] != i) i = cluster[i];
        return i;
    };
    for (size_t i = 0; i < gauges.size(); ++i)
        for (size_t j = i + 1; j < gauges.size(); ++j)
            if (gauges[i].group >= 0 && gauges[i].group == gauges[j].group &&
                overlap(grown(gauges[i].box, PLATE_JOIN / 2), grown(gauges[j].box, PLATE_JOIN / 2)))
                cluster[root(static_cast<int>(j))] = root(static_cast<int>(i));
    std::map<int, PlateBox> by_root;
    for (size_t i = 0; i < gauges.size(); ++i) {
        if (gauges[i].group < 0) continue;
        const int r = root(static_cast<int>(i));
        auto found = by_root.find(r);
        if (found == by_root.end()) by_root[r] = {gauges[i].box, gauges[i].group};
        else found->second.box = united(found->second.box, gauges[i].box);
    }
    std::vector<PlateBox> out;
    for (auto& [r, p] : by_root) {
        art::Rect b = grown(p.box, PLATE_MARGIN);
        if (*groups()[p.group].placard) b.y -= PLACARD_BAND, b.h += PLACARD_BAND;
        const double x0 = std::max(b.x, 3.0), y0 = std::max(b.y, 3.0);
        const double x1 = std::min(b.x + b.w, w - 3), y1 = std::min(b.y + b.h, h - 3);
        out.push_back({{x0, y0, x1 - x0, y1 - y0}, p.group});
    }
    return out;
}

// ===========================================================================
// Drawing

constexpr art::Rgb PAINT = art::PANEL;                  // the panel's grey
constexpr art::Rgb PLATE = art::rgb8(78, 82, 86);       // a subpanel, a shade lighter
constexpr art::Rgb GLARESHIELD = art::rgb8(30, 31, 33);  // the coaming, flat black
constexpr art::Rgb EDGE_LIGHT = art::rgb8(112, 116, 120);
constexpr art::Rgb EDGE_DARK = art::rgb8(36, 38, 40);
constexpr art::Rgb RECESS = art::rgb8(20, 20, 22);
constexpr art::Rgb PLACARD = art::MARK;

// The same pseudo-random value for the same pixel at every run.
double grain(int x, int y) {
    uint32_t v = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    v = (v ^ (v >> 13)) * 1274126177u;
    return ((v ^ (v >> 16)) & 0xFF) / 255.0 - 0.5;
}

// The paint's texture: a faint grain in 2 x 2 cells (fine enough to read as
// paint, coarse enough to pack), over whatever was drawn.
void texture(cairo_surface_t* surface, double strength) {
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const int d = static_cast<int>(std::lround(grain(x / 2, y / 2) * strength));
            uint32_t v = row[x], out = v & 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                const int ch = static_cast<int>(v >> (8 * c) & 0xFF) + d;
                out |= static_cast<uint32_t>(std::clamp(ch, 0, 255)) << (8 * c);
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(surface);
}

void fill_rect(cairo_t* cr, const art::Rect& r, art::Rgb c) {
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    art::colour(cr, c);
    cairo_fill(cr);
}

// A slotted screw head, lit from the upper left.
void screw(cairo_t* cr, double cx, double cy, double r, double slot_angle) {
    cairo_arc(cr, cx + 0.6, cy + 0.6, r + 0.8, 0, 2 * art::PI);
    art::colour(cr, EDGE_DARK);
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.63, 0.65);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.25, 0.26, 0.27);
    cairo_arc(cr, cx, cy, r, 0, 2 * art::PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, std::max(1.0, r * 0.35));
    cairo_move_to(cr, cx - r * 0.8 * std::cos(slot_angle), cy - r * 0.8 * std::sin(slot_angle));
    cairo_line_to(cr, cx + r * 0.8 * std::cos(slot_angle), cy + r * 0.8 * std::sin(slot_angle));
    art::colour(cr, art::rgb8(24, 24, 26));
    cairo_stroke(cr);
}

// The slot of each screw turned as a fitter left it: the same at every run.
double slot_of(double x, double y) { return (grain(static_cast<int>(x), static_cast<int>(y)) + 0.5) * art::PI; }

// A subpanel: a plate proud of the panel, bevelled, screwed at its corners.
void plate(cairo_t* cr, const art::Rect& r) {
    art::rounded_rect(cr, r.x + 2, r.y + 2, r.w, r.h, 5);  // its shadow on the panel
    cairo_set_source_rgba(cr, 0.04, 0.04, 0.05, 0.45);
    cairo_fill(cr);
    art::rounded_rect(cr, r.x, r.y, r.w, r.h, 5);
    art::colour(cr, PLATE);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.5);
    art::rounded_rect(cr, r.x + 0.75, r.y + 0.75, r.w - 1.5, r.h - 1.5, 4.5);
    art::colour(cr, EDGE_DARK);
    cairo_stroke(cr);
    cairo_move_to(cr, r.x + 2, r.y + r.h - 5);  // the lit edges, top and left
    cairo_line_to(cr, r.x + 2, r.y + 2);
    cairo_line_to(cr, r.x + r.w - 5, r.y + 2);
    art::colour(cr, EDGE_LIGHT);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (r.w > 40 && r.h > 30) {
        const double in = 6;
        for (auto [x, y] : {std::array<double, 2>{r.x + in, r.y + in}, {r.x + r.w - in, r.y + in},
                            {r.x + in, r.y + r.h - in}, {r.x + r.w - in, r.y + r.h - in}})
            screw(cr, x, y, 2.6, slot_of(x, y));
    }
}

// A white placard centred at the top of a plate, with rules either side.
void placard(cairo_t* cr, const art::Rect& r, const char* text) {
    const double cy = r.y + PLACARD_BAND / 2 + 3, size = 10.5;
    cairo_select_font_face(cr, "Liberation Sans Narrow", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    const double cx = r.x + r.w / 2;
    art::colour(cr, PLACARD);
    cairo_move_to(cr, cx - e.x_advance / 2, cy - (e.y_bearing + e.height / 2));
    cairo_show_text(cr, text);
    const double gap = e.x_advance / 2 + 6, left = r.x + 14, right = r.x + r.w - 14;
    cairo_set_line_width(cr, 1.2);
    if (cx - gap - left > 10) {
        cairo_move_to(cr, left, cy + 0.5);
        cairo_line_to(cr, cx - gap, cy + 0.5);
    }
    if (right - cx - gap > 10) {
        cairo_move_to(cr, cx + gap, cy + 0.5);
        cairo_line_to(cr, right, cy + 0.5);
    }
    cairo_stroke(cr);
}

// The recess a gauge sits in: a shadow under its case and, behind a round
// instrument, the ring of the panel's cut-out showing round the case.
void recess(cairo_t* cr, const Placed& g) {
    const art::Rect& b = g.box;
    art::rounded_rect(cr, b.x + 1.5, b.y + 2.5, b.w, b.h, std::min(b.w, b.h) * 0.08);
    cairo_set_source_rgba(cr, 0.03, 0.03, 0.04, 0.55);
    cairo_fill(cr);
    if (!g.round) return;
    const double cx = b.x + b.w / 2, cy = b.y + b.h / 2, r = std::min(b.w, b.h) / 2 + 3;
    cairo_arc(cr, cx, cy, r, 0, 2 * art::PI);
    art::colour(cr, RECESS);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.6);  // the cut-out's edge: lit below, in shade above
    cairo_arc(cr, cx, cy, r + 0.3, 0.15 * art::PI, 0.85 * art::PI);
    art::colour(cr, EDGE_LIGHT);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r + 0.3, 1.15 * art::PI, 1.85 * art::PI);
    art::colour(cr, EDGE_DARK);
    cairo_stroke(cr);
}

ph::Picture draw_window(const std::vector<Placed>& gauges, int w, int h) {
    art::Canvas canvas(w, h);
    cairo_t* cr = canvas.cr;
    // The paint, a little lighter towards the top where the cabin light falls.
    cairo_pattern_t* paint = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(paint, 0, PAINT.r * 1.06, PAINT.g * 1.06, PAINT.b * 1.06);
    cairo_pattern_add_color_stop_rgb(paint, 1, PAINT.r * 0.9, PAINT.g * 0.9, PAINT.b * 0.9);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, paint);
    cairo_fill(cr);
    cairo_pattern_destroy(paint);
    // The glareshield: across the window, down to below its lowest light.
    double coaming = 0;
    for (const Placed& g : gauges)
        if (g.group >= 0 && groups()[g.group].plate == Plate::glareshield) coaming = std::max(coaming, g.box.y + g.box.h);
    if (coaming > 0) {
        coaming = std::min<double>(coaming + 8, h);
        cairo_rectangle(cr, 0, coaming, w, 5);  // its shadow on the panel
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, coaming, 0, coaming + 5);
        cairo_pattern_add_color_stop_rgba(shade, 0, 0.03, 0.03, 0.04, 0.7);
        cairo_pattern_add_color_stop_rgba(shade, 1, 0.03, 0.03, 0.04, 0);
        cairo_set_source(cr, shade);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
        fill_rect(cr, {0, 0, double(w), coaming}, GLARESHIELD);
        fill_rect(cr, {0, coaming - 3, double(w), 2}, art::rgb8(58, 60, 62));  // the lip's rounded edge
    }
    const std::vector<PlateBox> plates = plates_of(gauges, w, h);
    for (const PlateBox& p : plates)
        if (groups()[p.group].plate == Plate::panel) plate(cr, p.box);
    for (const PlateBox& p : plates)
        if (*groups()[p.group].placard) placard(cr, p.box, groups()[p.group].placard);
    for (const Placed& g : gauges) recess(cr, g);
    // Screws along the panel's edges, every 160 units or so.
    const int across = std::max(1, static_cast<int>(std::lround((w - 16) / 160.0)));
    for (int i = 0; i <= across; ++i) {
        const double x = 8 + (w - 16) * double(i) / across;
        if (coaming < h - 16) screw(cr, x, h - 7, 2.6, slot_of(x, h));
    }
    texture(canvas.surface, 5);
    return canvas.finish(true);
}

// ===========================================================================
// Palette

using Colour = std::array<uint8_t, 3>;

// At most 256 colours for the picture by median cut: the box of colours
// with the most pixels times the widest spread is halved at its median,
// until there are 256 boxes; each box's colour is its pixels' mean.
std::vector<Colour> palette_of(const ph::Picture& p) {
    std::map<Colour, uint32_t> counts;
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3) ++counts[{p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]}];
    struct Box {
        std::vector<std::pair<Colour, uint32_t>> colours;
        uint64_t pixels = 0;
    };
    std::vector<Box> boxes(1);
    for (auto& [c, n] : counts) boxes[0].colours.push_back({c, n}), boxes[0].pixels += n;
    auto spread = [](const Box& b, int* channel) {
        int best = 0;
        *channel = 0;
        for (int c = 0; c < 3; ++c) {
            int lo = 255, hi = 0;
            for (auto& [col, n] : b.colours) lo = std::min<int>(lo, col[c]), hi = std::max<int>(hi, col[c]);
            if (hi - lo > best) best = hi - lo, *channel = c;
        }
        return best;
    };
    while (boxes.size() < 256) {
        size_t pick = boxes.size();
        double score = 0;
        int channel = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            int c;
            const int s = spread(boxes[i], &c);
            if (boxes[i].colours.size() > 1 && s > 0 && s * std::sqrt(double(boxes[i].pixels)) > score)
                score = s * std::sqrt(double(boxes[i].pixels)), pick = i, channel = c;
        }
        if (pick == boxes.size()) break;
        Box& b = boxes[pick];
        std::stable_sort(b.colours.begin(), b.colours.end(),
                         [channel](const auto& a, const auto& c) { return a.first[channel] < c.first[channel]; });
        uint64_t half = 0;
        size_t cut = 0;
        while (cut + 1 < b.colours.size() && half + b.colours[cut].second <= b.pixels / 2) half += b.colours[cut++].second;
        cut = std::max<size_t>(cut, 1);
        Box upper;
        upper.colours.assign(b.colours.begin() + static_cast<long>(cut), b.colours.end());
        b.colours.resize(cut);
        b.pixels = 0;
        for (auto& [c, n] : b.colours) b.pixels += n;
        for (auto& [c, n] : upper.colours) upper.pixels += n;
        boxes.push_back(std::move(upper));
    }
    std::vector<Colour> palette;
    for (const Box& b : boxes) {
        double sum[3] = {0, 0, 0};
        for (auto& [c, n] : b.colours)
            for (int k = 0; k < 3; ++k) sum[k] += double(c[k]) * n;
        Colour mean;
        for (int k = 0; k < 3; ++k)
            mean[k] = static_cast<uint8_t>(std::max<long>(art::DARKEST, std::lround(sum[k] / double(b.pixels))));
        palette.push_back(mean);
    }
    return palette;
}

// The picture reduced to its palette: each colour to the nearest entry.
void quantise(ph::Picture* p) {
    const std::vector<Colour> palette = palette_of(*p);
    std::map<Colour, Colour> nearest;
    for (size_t i = 0; i + 2 < p->rgb.size(); i += 3) {
        const Colour c{p->rgb[i], p->rgb[i + 1], p->rgb[i + 2]};
        auto found = nearest.find(c);
        if (found == nearest.end()) {
            Colour best = palette[0];
            long best_d = -1;
            for (const Colour& e : palette) {
                long d = 0;
                for (int k = 0; k < 3; ++k) d += long(c[k] - e[k]) * (c[k] - e[k]);
                if (best_d < 0 || d < best_d) best_d = d, best = e;
            }
            found = nearest.emplace(c, best).first;
        }
        for (int k = 0; k < 3; ++k) p->rgb[i + k] = found->second[k];
    }
}

// ===========================================================================
// Program

int fail(const std::string& why) {
    std::fprintf(stderr, "panel_art: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string panel_file, dir, bitmaps = ph::default_bitmap_dir();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--panel" && i + 1 < argc) panel_file = argv[++i];
        else if (arg == "--out" && i + 1 < argc) dir = argv[++i];
        else if (arg == "--bitmaps" && i + 1 < argc) bitmaps = argv[++i];
        else panel_file.clear(), dir.clear(), i = argc;
    }
    if (panel_file.empty() || dir.empty()) {
        std::fprintf(stderr, "usage: panel_art --panel FILE --out DIR [--bitmaps DIR]\n");
        return 2;
    }
    art::make_dirs(dir);
    ph::PanelRequest request;
    std::string error;
    if (!ph::read_input(panel_file, "", "", &request.panel_text, &request.panel_name, &error)) return fail(error);
    ph::OpenPanel panel;
    if (!ph::open_panel(panel, request, &error)) return fail(error);
    ph::BitmapStore store;
    store.dir = bitmaps;
    int written = 0;
    for (const ph::PanelWindow& window : panel.config.windows) {
        if (window.file.empty()) continue;
        if (window.size_mm_w <= 0 || window.size_mm_h <= 0)
            return fail(panel_file + ": [" + window.section + "] needs size_mm=W,H for its background");
        std::vector<Placed> gauges;
        for (auto& instance : panel.host->instances) {
            if (instance->window != window.section) continue;
            double w, h;
            ph::placed_size(*instance, store, &w, &h);
            if (w < 2 || h < 2) continue;  // the invisible systems gauge
            const double aspect = w / h;
            gauges.push_back({instance->name, {double(instance->x), double(instance->y), w, h},
                              group_of(instance->name), aspect > 0.9 && aspect < 1.1 && w >= ROUND_MIN});
        }
        ph::Picture picture = draw_window(gauges, window.size_mm_w, window.size_mm_h);
        quantise(&picture);  // 256 colours: an 8-bit file, a third of the size
        std::string name = window.file;
        std::replace(name.begin(), name.end(), '\\', '/');
        if (!ph::write_bmp(dir + "/" + name, picture, &error, true)) return fail(error);
        ++written;
    }
    ph::close_panel(panel);
    ph::render_shutdown();
    std::printf("panel_art: %d backgrounds in %s\n", written, dir.c_str());
    return 0;
}
