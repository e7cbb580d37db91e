// Round dials drawn from a table of scales: coloured tape, marks every step
// through the needle's own calibration table, figures, captions; white lance
// pointers and hub caps. The engine instruments and the position indicators
// share them.
#pragma once

#include <vector>

#include "tools/artwork/controls.h"
#include "tools/artwork/gauge_info.h"

namespace art {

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

// The dial needles of a gauge, in drawing order.
std::vector<const ElementHeader*> dial_needles(const GaugeInfo& g);
// The radius a needle's scale marks end at: the nearest of its calibration points.
double mark_radius(const ElementHeader* e);
// Tape, marks, figures and captions of scale s for needle e.
void draw_scale_marks(cairo_t* cr, const ElementHeader* e, const Scale& s);
// A white lance pointing right from the needle's pivot, `length` long, with
// a black tail where the picture has room behind the pivot.
void draw_lance(Job& job, const ElementHeader* e, double length, double R);
// Hub caps over the needles' pivots: the only drawn part of an overlay w x h.
void draw_overlay(Job& job, uint32_t id, int w, int h, const std::vector<const ElementHeader*>& needles);

}  // namespace art
