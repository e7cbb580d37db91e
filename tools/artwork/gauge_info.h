// What a gauge's definitions say about its bitmaps: its element tree in
// drawing order, its mouse areas, its size, and the roles of its elements
// (dial needles, knobs, drums and their windows, lamps and their legends).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/artwork/artwork.h"
#include "tools/artwork/toolkit.h"

namespace art {

struct Node {
    ElementHeader* e;
    int parent;  // index in the gauge's list, -1 for the top
};

struct GaugeInfo {
    GaugeHeader* gauge;
    std::string name;
    std::vector<Node> nodes;   // drawing order
    std::vector<Rect> areas;   // mouse groups and click areas, absolute, not the whole gauge
    std::vector<Rect> clicks;  // click areas only
    int w = 100, h = 100;
};

// The gauge's elements, mouse areas and size.
GaugeInfo read_gauge(GaugeHeader* gauge);

double distance(double x0, double y0, double x1, double y1);
inline const Needle& as_needle(const ElementHeader* e) { return *reinterpret_cast<const Needle*>(e); }

// A needle whose picture is a knob: square about its pivot, standing in one
// of the gauge's click areas.
bool is_knob(const GaugeInfo& g, const ElementHeader* e);
// A needle with a calibration table of two points or more.
bool has_table(const ElementHeader* e);
// A needle that turns by its value in degrees, half a turn between its two
// points: a bearing pointer over a compass card or a bank index over a
// printed bank scale. It has no scale of its own.
bool is_degree_pointer(const ElementHeader* e);
// A needle over a dial scale drawn at its calibration points.
bool is_dial_needle(const GaugeInfo& g, const ElementHeader* e);
// A two-point table half a turn or more apart is a pointer that turns on
// without end (an altimeter's): its dial is a full revolution.
bool is_revolving(const ElementHeader* e);
// The full-size image a dial needle's scale is printed on: its nearest
// ancestor image at the origin (a lit scale), else the background (0).
int scale_owner(const GaugeInfo& g, size_t i);
double inscribed_radius(const GaugeInfo& g, double x, double y);
// The radius of a needle's scale marks: its points' own distance, or for a
// revolving dial the largest circle about the pivot.
double scale_radius(const GaugeInfo& g, const ElementHeader* e);
// The window of a moving image (one cell of its strip).
Rect drum_window(const GaugeInfo& g, const ElementHeader* e);
// A sprite's window: the mask at the element's position, centred on the
// pivot (a point of the background, as the needles' positions are).
Rect sprite_window(const ElementHeader* e);
// The window a moving image or sprite is seen through: the size of its mask.
Rect mask_window(const GaugeInfo& g, const ElementHeader* e);
// How far a sprite's texture moves on screen along one axis at most, in
// pixels: its scale times the largest value its callback passes.
double sprite_travel(const ElementHeader* e, bool vertical);
// The box of an image at a point: a moving image's window there, else the
// smallest mouse area holding the point, else a square that fits.
Rect image_box(const GaugeInfo& g, const ElementHeader* e);
bool has_click_over(const GaugeInfo& g, const Rect& box);
// A gauge with moving parts (needles, drums, cards) is an instrument: its
// full-size layers are glass and hubs, its small images flags and covers.
bool is_instrument(const GaugeInfo& g);
bool gauge_has_dial(const GaugeInfo& g);
std::string upper_words(std::string name);

// The annunciator's legend for lamp bitmap id, or null (annunciator.cpp).
const Legend* annunciator_legend(uint32_t id);
// A lamp's legend and colour: the annunciator's table, else from the gauge's name.
Legend lamp_legend(const GaugeInfo& g, uint32_t id, Rgb* lit);

// ===========================================================================
// The pictures being drawn

struct Job {
    std::map<uint32_t, Artwork>* out;
    const GaugeInfo* g;
};

// Keeps the canvas's picture as bitmap id, unless id is drawn already.
void store(Job& job, uint32_t id, Canvas& canvas, bool background, const std::string& role);
inline bool stored(const Job& job, uint32_t id) { return job.out->count(id) != 0; }

}  // namespace art
