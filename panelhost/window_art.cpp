// Window backgrounds and placeholders of other modules' gauges.
#include "panelhost/window_art.h"

#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace ph {

namespace {

// The background's picture, read once per store; null when unreadable.
const Picture* background_picture(BitmapStore& store, const std::string& path) {
    auto found = store.files.find(path);
    if (found != store.files.end()) return found->second.get();
    auto picture = std::make_unique<Picture>();
    std::string error;
    // A failed read is stored as null too, so later draws find the entry and don't try the file
    // again.
    if (!read_bmp(path, picture.get(), &error)) picture.reset();
    return store.files.emplace(path, std::move(picture)).first->second.get();
}

// A placeholder without a size in its line: the simulator sizes it from the
// other module's bitmap, which the host does not have.
constexpr int PLACEHOLDER_SIDE = 40;

void draw_placeholder(cairo_t* cr, const PanelPlaceholder& p, double dark) {
    // A missing height takes the width: 60 by 0 becomes 60 by 60, while 0 by 80 becomes 40 by 80.
    const double w = p.w > 0 ? p.w : PLACEHOLDER_SIDE, h = p.h > 0 ? p.h : (p.w > 0 ? p.w : PLACEHOLDER_SIDE);
    cairo_save(cr);
    cairo_rectangle(cr, p.x, p.y, w, h);
    // Keeps the rectangle as the current path for the fill and outline below, and cuts hatching
    // and long names off at its edge.
    cairo_clip_preserve(cr);
    cairo_set_source_rgba(cr, 0.35 * dark, 0.38 * dark, 0.45 * dark, 0.55);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.75 * dark, 0.78 * dark, 0.85 * dark);
    cairo_set_line_width(cr, std::max(1.0, std::min(w, h) / 60));
    cairo_stroke(cr);
    // Starts at -h because each line leans right by h as it rises; starting at 0 would leave the
    // upper left corner bare.
    for (double d = -h; d < w; d += 12) {  // hatched: nothing of ours is drawn here
        cairo_move_to(cr, p.x + d, p.y + h);
        cairo_line_to(cr, p.x + d + h, p.y);
    }
    cairo_set_source_rgba(cr, 0.75 * dark, 0.78 * dark, 0.85 * dark, 0.25);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    double size = std::clamp(h / 4, 6.0, 14.0);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, p.name.c_str(), &e);
    // Shrinks a long name to fit with a margin, but not below size 4. At 40 by 40 the size starts
    // at 10, and a name 90 wide gets 10 * 36 / 90 = 4. The extents are measured again because the
    // centring below uses them.
    if (e.width > w - 4 && e.width > 0) {
        size = std::max(4.0, size * (w - 4) / e.width);
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, p.name.c_str(), &e);
    }
    cairo_set_source_rgb(cr, 0.95 * dark, 0.95 * dark, 0.95 * dark);
    cairo_move_to(cr, p.x + (w - e.width) / 2 - e.x_bearing, p.y + (h - e.height) / 2 - e.y_bearing);
    cairo_show_text(cr, p.name.c_str());
    cairo_restore(cr);
}

}  // namespace

void draw_window_underlay(cairo_t* cr, const PanelWindow& window, BitmapStore& store, const RenderOptions& options) {
    const double dark = options.night ? 0.3 : 1.0;
    if (!window.background.empty() && window.size_mm_w > 0 && window.size_mm_h > 0) {
        if (const Picture* picture = background_picture(store, window.background)) {
            // Dims a copy, since the store's picture is reused by later draws and would get darker
            // each time.
            Picture dimmed = *picture;
            if (options.night)
                for (uint8_t& c : dimmed.rgb) c = static_cast<uint8_t>(c * dark);
            cairo_surface_t* surface = picture_surface(dimmed, false);
            cairo_save(cr);
            // Maps picture pixels to design units: 500 pixels across a width of 250 scale by 0.5.
            cairo_scale(cr, double(window.size_mm_w) / dimmed.width, double(window.size_mm_h) / dimmed.height);
            cairo_set_source_surface(cr, surface, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(surface);
        }
    }
    // Drawn last so they lie over the background, and drawn even when there is none or it can't be
    // read.
    for (const PanelPlaceholder& p : window.placeholders) draw_placeholder(cr, p, dark);
}

}  // namespace ph
