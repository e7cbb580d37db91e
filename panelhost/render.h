// The panel host's renderer: draws placed gauges and panel windows from the
// state the host computed at the last frame, with the module's bitmaps read
// by resource id from a directory of 24-bit BMP files.
//
// It draws as the simulator does, by the rules of panelhost/drawing_rules.h
// (the host has already applied the failures and chosen each picture's turn
// and light): needles turned about their pivot, icons by image number, sliders
// shifted, moving images and sprites only through their masks (resource id
// + 1), texts in fonts made from their boxes; at night unlit elements dark,
// luminous ones tinted while the panel lights are on, bright ones as by day.
// A window's background is drawn first, then its gauges in placement order.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "panelhost/bmp.h"
#include "panelhost/open_panel.h"

namespace ph {

bool write_png(const std::string& path, const Picture& picture, std::string* error);
// The picture as the bytes of a PNG file; with black_transparent, with an
// alpha channel that is clear where the picture is pure black.
bool encode_png(const Picture& picture, std::string* out, bool black_transparent = false);
// PNG or BMP by the file's extension.
bool write_picture(const std::string& path, const Picture& picture, std::string* error);

// The file of a bitmap id in a bitmap directory: DIR/<id>.bmp.
std::string bitmap_path(const std::string& dir, uint32_t id);
// The directory the build writes the module's bitmaps to.
std::string default_bitmap_dir();

// The artwork's counter-drum strips hold this many digit cells (0 to 9 and 0
// again), each the size of the drum's mask.
inline constexpr int STRIP_CELLS = 11;

// The bitmaps of a directory, read once each.
struct BitmapStore {
    std::string dir;
    std::map<uint32_t, std::unique_ptr<Picture>> cache;  // null when missing or unreadable
    // The drawing surfaces made from them, by id and black-transparency, and
    // the alpha surfaces of the masks, by id.
    std::map<std::pair<uint32_t, bool>, std::shared_ptr<void>> surfaces;
    std::map<uint32_t, std::shared_ptr<void>> masks;
    // What could not be drawn as the records ask (a missing mask), once each.
    std::set<std::string> warnings;
    std::map<std::string, std::unique_ptr<Picture>> files;  // window backgrounds by path, null when unreadable
};
const Picture* find_bitmap(BitmapStore& store, uint32_t id);
// Puts a picture in the store under an id, in place of any file.
void add_bitmap(BitmapStore& store, uint32_t id, Picture picture);

struct RenderOptions {
    double scale = 1.0;  // output pixels per design unit (window) or per bitmap pixel (gauge)
    bool night = false;  // cockpit dark: lit as element_light says
    bool crop = false;   // a window trimmed to the box of its gauges
};

// The gauge's own size: its top-level bitmap's, or 100 x 100 without one.
void gauge_size(const Instance& instance, BitmapStore& store, int* width, int* height);
// The placed size in design units: the placement's width and height; with a
// width only, the height at the bitmap's aspect; with neither, the gauge's
// width in millimetres.
void placed_size(const Instance& instance, BitmapStore& store, double* width, double* height);

// Draws one gauge from its last evaluated state at its own size x scale.
Picture render_gauge(Instance& instance, BitmapStore& store, const RenderOptions& options);
// The part of a window drawn: its design size from the origin; with crop,
// or without a design size, the box of its gauges (and a margin when cropped).
void window_extent(Host& host, const PanelWindow& window, BitmapStore& store, bool crop, double* x, double* y,
                   double* w, double* h);
// Draws a panel window: its background colour and every gauge placed in it,
// each scaled to its placement.
Picture render_window(Host& host, const PanelWindow& window, BitmapStore& store, const RenderOptions& options);

// Releases the font caches (cairo's and fontconfig's) before the program ends.
void render_shutdown();

// `panelhost render`: a flight played and drawn at each time asked for.
struct RenderRequest {
    PanelRequest panel;
    std::string scenario_text, scenario_name;
    std::vector<double> times;  // empty: the scenario's end
    std::string out;            // PNG, or BMP by its extension; FILE-<T> for each of several times
    std::string window, gauge;  // one window (section, title or ident) or one gauge (NAME@N), else all
    std::string bitmaps;        // the directory of the module's bitmaps
    RenderOptions options;
    bool sheet = false;  // all the times side by side in one picture
};
bool render(const RenderRequest& request, std::string* error);

}  // namespace ph
