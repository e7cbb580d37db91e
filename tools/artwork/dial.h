// Dial parts placed by a needle's calibration table: ticks, numerals and
// arcs at the angles the host turns the needle to for given values, so that
// every mark stands where the needle points at that reading.
#pragma once

#include "tools/artwork/gauge_info.h"

namespace art {

// The screen angle (cairo's radians) the needle points at for value v.
double value_angle(const Needle& n, double v);
// A tick at value v from radius r0 out to r1 about the needle's position.
void value_tick(cairo_t* cr, const Needle& n, double v, double r0, double r1, double width, Rgb c = MARK);
// Ticks every `step` from `from` to `to` (both included where they fall).
void value_ticks(cairo_t* cr, const Needle& n, double from, double to, double step, double r0, double r1, double width);
// A mark through each point of the needle's table (but the pegs past its
// ends), from 4 px inside the point out to r: the scale's marks stand
// exactly where the needle points at those readings.
void table_marks(cairo_t* cr, const Needle& n, double r, double width);
// A numeral at value v, centred at radius r, upright.
void value_numeral(cairo_t* cr, const Needle& n, double v, double r, double cap, const std::string& text);
// A band between radii r0 and r1 from value v0 to v1, clockwise.
void value_arc(cairo_t* cr, const Needle& n, double v0, double v1, double r0, double r1, Rgb c);
// The picture of needle e: a white lance from its pivot, `length` long and
// `width` wide, with a dark tail `tail` long behind the pivot.
void lance_needle(Job& job, const ElementHeader* e, double length, double tail, double width);
// An overlay over the whole gauge whose only drawn part is a hub cap of
// radius r at (cx, cy).
void hub_overlay(Job& job, uint32_t id, double cx, double cy, double r);

// The element of a gauge drawing bitmap id, or null.
const ElementHeader* element_of(const GaugeInfo& g, uint32_t id);

}  // namespace art
