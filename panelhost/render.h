// The panel host's renderer: draws placed gauges and panel windows from the
// state the host computed at the last frame, with the module's bitmaps read
// by resource id from a directory of 24-bit BMP files.
//
// How the host draws each element kind (the choices the records leave to it):
// - needle: its bitmap points to the right (3 o'clock) with the pivot at the
//   element's pivot; it is turned about the element's position to the angle;
// - icon: the bitmap of the image number at the element's position;
// - slider: the bitmap displaced by the offsets;
// - moving image: the bitmap is a strip STRIP_CELLS windows long along each
//   axis that has a variable; the window (one cell) stands at the element's
//   position and the strip slides under it from its first cell (axis value at
//   the minimum) to its last (at the maximum);
// - sprite: the window is twice the pivot in size at the element's position;
//   the texture's pivot stands at the window's centre, shifted by the offsets
//   and turned by the rotation (clockwise) about that centre; the texture's
//   edge pixels extend beyond it;
// - text string: its box filled with the background colour, the text centred
//   in it ("Quartz" drawn with a seven-segment face, "Arial" with Liberation
//   Sans);
// - image flag 0x1: pure black is transparent; 0x40000000: not drawn (its
//   children still are); 0x4 and 0x4000 matter only in the dark (night).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "panelhost/open_panel.h"

namespace ph {

// A 24-bit picture, rows from the top, three bytes R, G, B per pixel.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    void resize(int w, int h) {
        width = w, height = h;
        rgb.assign(static_cast<size_t>(w) * h * 3, 0);
    }
    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    uint8_t* at(int x, int y) { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

bool write_bmp(const std::string& path, const Picture& picture, std::string* error);
bool read_bmp(const std::string& path, Picture* picture, std::string* error);
bool write_png(const std::string& path, const Picture& picture, std::string* error);
// PNG or BMP by the file's extension.
bool write_picture(const std::string& path, const Picture& picture, std::string* error);

// The file of a bitmap id in a bitmap directory: DIR/<id>.bmp.
std::string bitmap_path(const std::string& dir, uint32_t id);
// The directory the build writes the module's bitmaps to.
std::string default_bitmap_dir();

// A moving image's strip holds this many windows along each moving axis.
inline constexpr int STRIP_CELLS = 11;

// The bitmaps of a directory, read once each.
struct BitmapStore {
    std::string dir;
    std::map<uint32_t, std::unique_ptr<Picture>> cache;  // null when missing or unreadable
    // The drawing surfaces made from them, by id and black-transparency.
    std::map<std::pair<uint32_t, bool>, std::shared_ptr<void>> surfaces;
};
const Picture* find_bitmap(BitmapStore& store, uint32_t id);

struct RenderOptions {
    double scale = 1.0;  // output pixels per design unit (window) or per bitmap pixel (gauge)
    bool night = false;  // cockpit dark: only elements with 0x4 or 0x4000 keep their light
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
