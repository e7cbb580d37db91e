// What the renderer draws of a panel window besides this module's gauges:
// the window's background bitmap (file=, file_1024=) and other modules'
// gauges as labelled placeholders of their size.
#pragma once

#include <string>

#include "panelhost/render.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace ph {

// A cairo surface of the picture (ARGB32), pure black transparent when asked;
// the caller destroys it.
cairo_surface_t* picture_surface(const Picture& picture, bool black_transparent);
// The surface as a PNG file's bytes; false when cairo cannot write it.
bool encode_surface_png(cairo_surface_t* surface, std::string* out);

// Draws the window's background bitmap stretched over its design size, then
// the placeholders, in design units; dimmed at night as the window is.
void draw_window_underlay(cairo_t* cr, const PanelWindow& window, BitmapStore& store, const RenderOptions& options);

}  // namespace ph
