// Drawing helpers for the panel's controls, lamps, displays and engine
// dials: what the families of levers, radios, annunciator, switches,
// autopilot and engine instruments share. Pure cairo over the toolkit.
//
// Sections: palette - type - dials - knobs - switches - lamps and displays
#pragma once

#include "tools/artwork/toolkit.h"

namespace art {

// ===========================================================================
// Palette of controls (screen values chosen for the panel's FED-STD-595 chips)

// Beyond the toolkit's palette (toolkit.h):
inline constexpr Rgb PLATE_BLACK = rgb8(24, 24, 26);  // edge-lit radio plates and placards, flat black
inline constexpr Rgb LENS = rgb8(26, 24, 22);         // a smoked lamp lens, unlit
inline constexpr Rgb GUARD_RED = rgb8(190, 30, 26);   // switch guards
inline constexpr Rgb KNOB_DARK = rgb8(28, 28, 28);    // knurl ridges, alternating
inline constexpr Rgb KNOB_LIGHT = rgb8(60, 60, 60);
inline constexpr Rgb PROP_BLUE = rgb8(40, 90, 180);   // propeller lever knobs

// A lamp colour at a fraction of its brightness, never below the darkest
// value a drawn pixel may take.
Rgb dimmed(Rgb c, double fraction);

// ===========================================================================
// Type: Liberation Sans Narrow Bold, sized by cap height in pixels

void caps_centred(cairo_t* cr, const std::string& text, double cx, double cy, double cap, Rgb c);
// The width text takes at that cap height.
double caps_width(cairo_t* cr, const std::string& text, double cap);
// Text centred in r at the largest cap height up to `cap` that fits its width.
void caps_fitted(cairo_t* cr, const std::string& text, const Rect& r, double cap, Rgb c);

// ===========================================================================
// Dials

// A band of colour between radii r0 and r1 from screen angle a0 to a1 (clockwise).
void arc_band(cairo_t* cr, double cx, double cy, double r0, double r1, double a0, double a1, Rgb c);
// A screw head with its slot, for plates.
void screw(cairo_t* cr, double cx, double cy, double r);

// ===========================================================================
// Knobs

// A black knurled knob of radius r: `ridges` alternating wedges turned by
// `phase` (a fraction of one ridge), a flat top and a white index at the
// screen angle (none if index_angle is NaN).
void knurled_knob(cairo_t* cr, double cx, double cy, double r, int ridges, double phase, double index_angle);
// A dual concentric tuning knob: large outer knurl, small inner knurl.
void concentric_knob(cairo_t* cr, double cx, double cy, double r_outer, double r_inner);
// A pointer knob (a bar with a white line) turned to the screen angle.
void pointer_knob(cairo_t* cr, double cx, double cy, double r, double angle);

// ===========================================================================
// Switches

// A toggle switch in box r: hex nut at the centre, chrome bat handle towards
// position t (-1 down or left, 0 centre, +1 up or right), foreshortened.
void toggle_switch(cairo_t* cr, const Rect& r, double t, bool horizontal);
// A red guard over box r: closed (hiding what is under it) or raised
// (seen edge-on at the top of the box, hinge line showing).
void guard_cover(cairo_t* cr, const Rect& r, bool closed);
// A square push cap with a legend: dark with the legend engraved, or lit.
void push_cap(cairo_t* cr, const Rect& r, const std::string& legend, Rgb lamp, bool lit, bool pressed);

// ===========================================================================
// Lamps and displays

// A lamp cell: smoked lens with its legend engraved at about a third of the
// lamp colour (off), or the lens glowing at 70 % with the legend dark in it (on).
void lamp_cell(cairo_t* cr, const Rect& r, const std::string& legend, Rgb lamp, bool lit, double cap);
// A round lens (marker lights, small indicators): unlit tint or glowing.
void round_lens(cairo_t* cr, double cx, double cy, double r, Rgb lamp, bool lit, const std::string& legend);
// A recessed display window: frame, inner shadow, dark red filter.
void display_window(cairo_t* cr, const Rect& r, Rgb filter);
// A radio face plate: flat black, bevelled edge, screws in the corners.
void radio_plate(cairo_t* cr, double w, double h);

}  // namespace art
