// Window backgrounds and placeholders of other modules' gauges.
#include "panelhost/window_art.h"

#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace ph {

// Named limits: a panel background is a screen's worth of pixels.
constexpr int MAX_BACKGROUND_SIDE = 16384;

bool read_windows_bmp(const std::string& path, Picture* picture, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = path + ": cannot open";
        return false;
    }
    const std::vector<uint8_t> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto get = [&](size_t at, int bytes) {
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = v << 8 | (at + i < in.size() ? in[at + i] : 0);
        return v;
    };
    if (in.size() < 26 || in[0] != 'B' || in[1] != 'M') {
        *error = path + ": not a BMP file";
        return false;
    }
    const uint32_t offset = get(10, 4), header = get(14, 4);
    int32_t width, signed_height;
    uint32_t bits, compression = 0, colours = 0;
    if (header == 12) {  // the OS/2 header, three-byte palette entries
        width = static_cast<int32_t>(get(18, 2)), signed_height = static_cast<int32_t>(get(20, 2));
        bits = get(24, 2);
    } else {
        width = static_cast<int32_t>(get(18, 4)), signed_height = static_cast<int32_t>(get(22, 4));
        bits = get(28, 2), compression = get(30, 4), colours = get(46, 4);
    }
    const int height = signed_height < 0 ? -signed_height : signed_height;
    const bool bit_fields = compression == 3 && (bits == 16 || bits == 32);
    if (width <= 0 || height <= 0 || width > MAX_BACKGROUND_SIDE || height > MAX_BACKGROUND_SIDE ||
        (compression != 0 && !bit_fields) ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        *error = path + ": only uncompressed BMP files of 1 to 32 bits are read";
        return false;
    }
    const size_t palette_at = 14 + header, entry = header == 12 ? 3 : 4;
    if (bits <= 8 && colours == 0) colours = 1u << bits;
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // 5-5-5 unless bit fields say otherwise
    if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (bit_fields)
        for (int m = 0; m < 3; ++m) masks[m] = get(header >= 52 ? 54 + 4 * m : palette_at + 4 * m, 4);
    auto channel = [](uint32_t v, uint32_t mask) -> uint8_t {
        if (!mask) return 0;
        int shift = 0;
        while (!(mask >> shift & 1)) ++shift;
        const uint32_t max = mask >> shift;
        return static_cast<uint8_t>(((v & mask) >> shift) * 255 / max);
    };
    const size_t row = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    if (offset > in.size() || in.size() - offset < row * static_cast<size_t>(height)) {
        *error = path + ": truncated";
        return false;
    }
    picture->resize(width, height);
    for (int y = 0; y < height; ++y) {
        const size_t source = offset + row * static_cast<size_t>(signed_height < 0 ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture->at(x, y);
            if (bits <= 8) {
                const size_t bit = static_cast<size_t>(x) * bits;
                const uint32_t index = in[source + bit / 8] >> (8 - bits - bit % 8) & ((1u << bits) - 1);
                const size_t at = palette_at + index * entry;
                if (index < colours && at + 2 < offset) p[0] = in[at + 2], p[1] = in[at + 1], p[2] = in[at];
            } else if (bits == 24) {
                const size_t at = source + static_cast<size_t>(x) * 3;
                p[0] = in[at + 2], p[1] = in[at + 1], p[2] = in[at];
            } else {
                const uint32_t v = get(source + static_cast<size_t>(x) * (bits / 8), static_cast<int>(bits / 8));
                p[0] = channel(v, masks[0]), p[1] = channel(v, masks[1]), p[2] = channel(v, masks[2]);
            }
        }
    }
    return true;
}

namespace {

// The background's picture, read once per store; null when unreadable.
const Picture* background_picture(BitmapStore& store, const std::string& path) {
    auto found = store.files.find(path);
    if (found != store.files.end()) return found->second.get();
    auto picture = std::make_unique<Picture>();
    std::string error;
    if (!read_windows_bmp(path, picture.get(), &error)) picture.reset();
    return store.files.emplace(path, std::move(picture)).first->second.get();
}

// A placeholder without a size in its line: the simulator sizes it from the
// other module's bitmap, which the host does not have.
constexpr int PLACEHOLDER_SIDE = 40;

void draw_placeholder(cairo_t* cr, const PanelPlaceholder& p, double dark) {
    const double w = p.w > 0 ? p.w : PLACEHOLDER_SIDE, h = p.h > 0 ? p.h : (p.w > 0 ? p.w : PLACEHOLDER_SIDE);
    cairo_save(cr);
    cairo_rectangle(cr, p.x, p.y, w, h);
    cairo_clip_preserve(cr);
    cairo_set_source_rgba(cr, 0.35 * dark, 0.38 * dark, 0.45 * dark, 0.55);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.75 * dark, 0.78 * dark, 0.85 * dark);
    cairo_set_line_width(cr, std::max(1.0, std::min(w, h) / 60));
    cairo_stroke(cr);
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
            Picture dimmed = *picture;
            if (options.night)
                for (uint8_t& c : dimmed.rgb) c = static_cast<uint8_t>(c * dark);
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, dimmed.width, dimmed.height);
            cairo_surface_flush(surface);
            uint8_t* data = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            for (int y = 0; y < dimmed.height; ++y) {
                uint32_t* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
                for (int x = 0; x < dimmed.width; ++x) {
                    const uint8_t* p = dimmed.at(x, y);
                    out[x] = 0xFF000000u | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
                }
            }
            cairo_surface_mark_dirty(surface);
            cairo_save(cr);
            cairo_scale(cr, double(window.size_mm_w) / dimmed.width, double(window.size_mm_h) / dimmed.height);
            cairo_set_source_surface(cr, surface, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(surface);
        }
    }
    for (const PanelPlaceholder& p : window.placeholders) draw_placeholder(cr, p, dark);
}

}  // namespace ph
