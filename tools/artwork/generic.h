// The pictures of each element kind, drawn from what the definitions say
// (dial faces with their scales at the calibration points, pointers, knobs,
// drum strips and their masks, sprites and their masks, lamps, switch
// positions, flags and covers). A family draws its own pictures first; these
// fill every id it leaves.
#pragma once

#include <vector>

#include "tools/artwork/gauge_info.h"

namespace art {

// The gauge's background: plate, dials, windows, unlit lamps, caption.
void draw_background(Job& job, const ElementHeader* top);
// Every other picture of the gauge not drawn yet.
void draw_elements(Job& job);

// Scale marks and figures of dial needle e on cr; `marked` holds the angles
// marked already on the same face.
void draw_scale(cairo_t* cr, const GaugeInfo& g, const ElementHeader* e, std::vector<double>& marked);
void draw_pointer(Job& job, const ElementHeader* e, double length, Rgb c);
void draw_knob(Job& job, uint32_t id, double w, double h, const std::string& role, double index_angle = 0);
void draw_strip(Job& job, const ElementHeader* e);
void draw_sprite(Job& job, const ElementHeader* e);
// A switch, knob or button in image n of count, by the shape of its box.
void draw_control(cairo_t* cr, const Rect& r, int n, int count);

}  // namespace art
