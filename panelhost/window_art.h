// What the renderer draws of a panel window besides this module's gauges:
// the window's background bitmap (file=, file_1024=) and other modules'
// gauges as labelled placeholders of their size.
#pragma once

#include <string>

#include "panelhost/render.h"

typedef struct _cairo cairo_t;

namespace ph {

// Reads a Windows BMP of any depth the simulator's panels use: 1, 4, 8
// (palette), 16 (5-5-5 or bit fields), 24 and 32 bits, uncompressed.
bool read_windows_bmp(const std::string& path, Picture* picture, std::string* error);

// Draws the window's background bitmap stretched over its design size, then
// the placeholders, in design units; dimmed at night as the window is.
void draw_window_underlay(cairo_t* cr, const PanelWindow& window, BitmapStore& store, const RenderOptions& options);

}  // namespace ph
