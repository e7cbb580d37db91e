// The renderer: cairo draws each gauge's elements in drawing order from the
// module's bitmaps, as the host would show them.
#include "panelhost/render.h"
#include "panelhost/window_art.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "panelhost/drawing_rules.h"

namespace ph {

// ===========================================================================
// Pictures and files

// A cairo surface of the picture; black transparent when asked.
cairo_surface_t* picture_surface(const Picture& picture, bool black_transparent) {
    // The caller owns the returned surface and must destroy it, or pass it to own_surface. Writing
    // pixels directly needs the flush before and the mark_dirty after, or cairo may work from
    // stale contents.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        uint32_t* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.at(x, y);
            // The test is for pure black, so a pixel of 1, 0, 0 stays opaque.
            const bool clear = black_transparent && p[0] == 0 && p[1] == 0 && p[2] == 0;
            // ARGB32 holds premultiplied colour, so a clear pixel must be zero in all four bytes,
            // while an opaque one keeps its colour unchanged: 255, 128, 0 becomes 0xFFFF8000.
            out[x] = clear ? 0u : 0xFF000000u | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Copies the pixels into a Picture and leaves the surface to the caller. The top byte is dropped,
// which suits the RGB24 surfaces passed here; translucent ARGB32 pixels would come out darkened by
// their premultiplied alpha.
static Picture from_surface(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Picture picture;
    picture.resize(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        const uint32_t* in = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            uint8_t* p = picture.at(x, y);
            p[0] = in[x] >> 16 & 0xFF, p[1] = in[x] >> 8 & 0xFF, p[2] = in[x] & 0xFF;
        }
    }
    return picture;
}

// Sets the error text on failure and leaves it untouched on success. The status is a plain value,
// so the surface can be released before it is examined.
bool write_png(const std::string& path, const Picture& picture, std::string* error) {
    cairo_surface_t* surface = picture_surface(picture, false);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        *error = path + ": cannot write the PNG: " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

// Cairo delivers the PNG in pieces, and the callback appends each one to the string passed as
// closure. The string is cleared first, so old contents never precede the image; after a failure
// it may hold part of one.
bool encode_surface_png(cairo_surface_t* surface, std::string* out) {
    out->clear();
    cairo_status_t status = cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        out);
    return status == CAIRO_STATUS_SUCCESS;
}

// With black_transparent, pure black pixels get alpha 0 in the PNG; otherwise the image is opaque
// throughout.
bool encode_png(const Picture& picture, std::string* out, bool black_transparent) {
    cairo_surface_t* surface = picture_surface(picture, black_transparent);
    const bool ok = encode_surface_png(surface, out);
    cairo_surface_destroy(surface);
    return ok;
}

// The ending picks the format without regard to case: panel.BMP is written as a bitmap, and every
// other name as PNG, whatever its extension. A path that is just ".bmp" also becomes a PNG, since
// the length must exceed four.
bool write_picture(const std::string& path, const Picture& picture, std::string* error) {
    std::string lower = path;
    // The cast to unsigned char matters for non-ASCII path bytes: tolower is undefined for
    // negative values other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".bmp") == 0) return write_bmp(path, picture, error);
    return write_png(path, picture, error);
}

// For example, directory "art" and id 101 give "art/101.bmp".
std::string bitmap_path(const std::string& dir, uint32_t id) { return dir + "/" + std::to_string(id) + ".bmp"; }

// A directory set at build time wins; the fallback is relative, so it depends on the directory the
// program is started from.
std::string default_bitmap_dir() {
#if defined(KORVAN_BITMAP_DIR)
    return KORVAN_BITMAP_DIR;
#else
    return "resources/bitmaps";
#endif
}

// Loads a bitmap on first use and returns a pointer the store owns, valid until add_bitmap
// replaces that id. A failed read is cached as null, so a missing file is tried once and later
// calls return null without touching the disk. The reader's error text is dropped.
const Picture* find_bitmap(BitmapStore& store, uint32_t id) {
    auto found = store.cache.find(id);
    if (found != store.cache.end()) return found->second.get();
    auto picture = std::make_unique<Picture>();
    std::string error;
    if (!read_bmp(bitmap_path(store.dir, id), picture.get(), &error)) picture.reset();
    return store.cache.emplace(id, std::move(picture)).first->second.get();
}

// Puts a picture in place of whatever the cache holds, including a remembered failure. Pointers
// that find_bitmap returned earlier for this id become invalid.
void add_bitmap(BitmapStore& store, uint32_t id, Picture picture) {
    store.cache[id] = std::make_unique<Picture>(std::move(picture));
    // The surfaces and the mask are derived from the old pixels; left in place, surface_of and
    // mask_surface_of would go on returning them.
    store.surfaces.erase({id, false});
    store.surfaces.erase({id, true});
    store.masks.erase(id);
}

// ===========================================================================
// Sizes

static const ElementHeader* top_element(const Instance& instance) {
    // The first element in drawing order acts as the background: its bitmap sets the gauge's pixel
    // size.
    return instance.drawing_order.empty() ? nullptr : instance.drawing_order[0];
}

// Gives the size in bitmap pixels. The 100 by 100 default stands when there is no element, when
// the first has no resource, or when its bitmap cannot be read.
void gauge_size(const Instance& instance, BitmapStore& store, int* width, int* height) {
    *width = *height = 100;
    const ElementHeader* top = top_element(instance);
    if (!top || top->resource_id == NO_RESOURCE) return;
    if (const Picture* p = find_bitmap(store, top->resource_id)) *width = p->width, *height = p->height;
}

// Gives the size in window units. Width comes from the placement, else the header's width_mm, else
// the bitmap's pixel width; a missing height follows the bitmap's proportions. A 200 by 100 bitmap
// with width_mm 80 and no placed size becomes 80 by 40.
void placed_size(const Instance& instance, BitmapStore& store, double* width, double* height) {
    int bw, bh;
    gauge_size(instance, store, &bw, &bh);
    double w = instance.w > 0 ? instance.w : static_cast<double>(instance.header.width_mm);
    if (w <= 0) w = bw;
    double h = instance.h > 0 ? instance.h : w * bh / bw;
    *width = w, *height = h;
}

// ===========================================================================
// Drawing a gauge in its own bitmap pixels, by the rules of drawing_rules.h

constexpr double PI = 3.14159265358979323846;

// Takes over the caller's reference: the surface is destroyed when the last shared_ptr to it goes.
// The deleter restores the cairo type that the void pointer hides.
static std::shared_ptr<void> own_surface(cairo_surface_t* surface) {
    return std::shared_ptr<void>(surface, [](void* s) { cairo_surface_destroy(static_cast<cairo_surface_t*>(s)); });
}

// The bitmap's surface, made once per store.
static cairo_surface_t* surface_of(BitmapStore& store, uint32_t id, const Picture& picture, bool black_transparent) {
    // The key includes the transparency flag because one bitmap may be drawn both ways. Indexing
    // creates an empty entry on first use, which the next line fills through the reference. The
    // returned pointer is borrowed from the store and must not be destroyed by the caller.
    std::shared_ptr<void>& surface = store.surfaces[{id, black_transparent}];
    if (!surface) surface = own_surface(picture_surface(picture, black_transparent));
    return static_cast<cairo_surface_t*>(surface.get());
}

// A mask bitmap as an alpha surface: opaque where it is not pure black.
static cairo_surface_t* mask_surface_of(BitmapStore& store, uint32_t id, const Picture& picture) {
    std::shared_ptr<void>& surface = store.masks[id];
    if (surface) return static_cast<cairo_surface_t*>(surface.get());
    // A8 has one byte per pixel, and cairo pads its rows, so they must be addressed by stride and
    // not by width.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, picture.width, picture.height);
    cairo_surface_flush(mask);
    uint8_t* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) data[static_cast<size_t>(y) * stride + x] = mask_shows(picture.at(x, y)) ? 255 : 0;
    cairo_surface_mark_dirty(mask);
    // The store becomes the owner here; the raw pointer returned below is borrowed, as in
    // surface_of.
    surface = own_surface(mask);
    return mask;
}

// Every picture is filtered, whether its element asks for it (IMAGE_BILINEAR) or not.
static void paint_bitmap(cairo_t* cr, cairo_surface_t* surface, double x, double y) {
    // The filter belongs to the source pattern, and setting a surface makes a new pattern, so the
    // filter has to be set afterwards each time. Outside the surface the pattern is transparent,
    // so painting the whole clip changes just the area the bitmap covers.
    cairo_set_source_surface(cr, surface, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
}

static void set_colour(cairo_t* cr, uint32_t colour) {  // Windows 0x00BBGGRR
    // Red sits in the low byte: 0x000080FF gives red 1.0, green about 0.5 and blue 0.
    cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, (colour >> 8 & 0xFF) / 255.0, (colour >> 16 & 0xFF) / 255.0);
}

// Reads at most 32 bytes, so a face name that fills its field without a terminator is still
// bounded. Quartz and Arial are mapped to substitute families, an empty name is treated as Arial,
// and other names go to cairo unchanged.
static std::string font_family(const char* face) {
    std::string name(face, strnlen(face, 32));
    if (name == "Quartz") return "DSEG7 Classic";
    if (name == "Arial" || name.empty()) return "Liberation Sans";
    return name;
}

// Draws one line of text clipped to its box, so an overlong string is cut at the edges. An empty
// box draws nothing, not even a background.
static void draw_text(cairo_t* cr, const TextString& text, const ElementState& state) {
    const double x = text.h.x, y = text.h.y, w = text.box_width, h = text.box_height;
    if (w <= 0 || h <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const bool black_clear = (text.h.image_flags & IMAGE_TRANSPARENT) != 0;
    // The background is left out just when the element is flagged transparent and its background
    // is black. A flagged element with any other background colour still gets it painted.
    if (!(black_clear && (text.background_colour & 0xFFFFFF) == 0)) {
        set_colour(cr, text.background_colour);
        cairo_paint(cr);
    }
    if (!state.text.empty()) {
        const std::string family = font_family(text.font);
        cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                               text.font_weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        // The face's digit and line at size 1 make the font for the box.
        cairo_set_font_size(cr, 1);
        cairo_text_extents_t digit;
        cairo_text_extents(cr, "0", &digit);
        cairo_font_extents_t unit;
        cairo_font_extents(cr, &unit);
        cairo_set_font_size(cr, text_font_size(w, h, text.char_count, digit.x_advance, unit.ascent + unit.descent));
        cairo_text_extents_t e;
        cairo_text_extents(cr, state.text.c_str(), &e);
        cairo_font_extents_t f;
        cairo_font_extents(cr, &f);
        // Centred horizontally and vertically on one line (flags 0x25); the
        // characters under the host's selection in the highlight colour.
        const int count = static_cast<int>(state.text.size());
        // highlight_last is inclusive, hence the + 1, and both ends are byte positions clamped to
        // the string. For "12345" with 1 and 2, first is 1 and last is 3, so "23" is highlighted.
        // Using first as the lower bound keeps the range from turning negative; an empty range
        // means no highlight.
        const int first = std::clamp(state.highlight_first, 0, count), last = std::clamp(state.highlight_last + 1, first, count);
        const bool highlighted = state.highlight_first >= 0 && first < last;
        // The advance of the whole string is used, so a highlight does not move the text. A string
        // wider than the box starts left of it and loses about as much at either end.
        double pen = x + (w - e.x_advance) / 2;
        // In a box 40 high with ascent 20 and descent 6, the baseline lies 27 below the top, which
        // leaves 7 above and 7 below the line.
        const double baseline = y + (h + f.ascent - f.descent) / 2;
        // Without a highlight the whole string is the first part and the others are empty.
        const std::string parts[3] = {state.text.substr(0, highlighted ? first : count),
                                      highlighted ? state.text.substr(first, last - first) : "",
                                      highlighted ? state.text.substr(last) : ""};
        for (int part = 0; part < 3; ++part) {
            if (parts[part].empty()) continue;
            set_colour(cr, part == 1 ? text.highlight_colour : text.text_colour);
            cairo_move_to(cr, pen, baseline);
            cairo_show_text(cr, parts[part].c_str());
            cairo_text_extents_t pe;
            // Each part is measured on its own to place the next one, because the pen is set
            // explicitly with cairo_move_to.
            cairo_text_extents(cr, parts[part].c_str(), &pe);
            pen += pe.x_advance;
        }
    }
    cairo_restore(cr);
}

// The mask of a moving image or sprite, or null, with a warning, when its
// bitmap is missing: the element is then not drawn.
static const Picture* find_mask(BitmapStore& store, const Instance& instance, const ElementHeader* e) {
    const uint32_t id = mask_resource(e->resource_id);
    if (const Picture* mask = find_bitmap(store, id)) return mask;
    store.warnings.insert(instance.name + ": bitmap " + std::to_string(id) + ", the mask of " +
                          (e->kind == ELEMENT_SPRITE ? "sprite " : "moving image ") + std::to_string(e->resource_id) +
                          ", is missing: the element is not drawn");
    return nullptr;
}

// Resolves the element's bitmap, and its mask if the kind needs one, then places it by kind. These
// lookups and their early returns come before cairo_save, so no path leaves a saved state behind.
static void draw_element(cairo_t* cr, const Instance& instance, const ElementState& state, BitmapStore& store) {
    const ElementHeader* e = state.element;
    const bool black_clear = (e->image_flags & IMAGE_TRANSPARENT) != 0;
    if (e->kind == ELEMENT_TEXT_STRING) {
        // The cast relies on the kind being right and on the header being the first member of
        // TextString; the sprite case below depends on the same layout.
        draw_text(cr, *reinterpret_cast<const TextString*>(e), state);
        return;
    }
    uint32_t id = e->resource_id;
    if (e->kind == ELEMENT_ICON) {
        // An icon takes its bitmap from the current state and not from its header; a negative
        // number means that nothing is shown.
        if (state.image < 0) return;
        id = static_cast<uint32_t>(state.image);
    }
    const Picture* picture = find_bitmap(store, id);
    // A missing picture is skipped silently, unlike a missing mask, for which find_mask records a
    // warning.
    if (!picture) return;
    const Picture* mask = nullptr;
    if (e->kind == ELEMENT_MOVING_IMAGE || e->kind == ELEMENT_SPRITE) {
        mask = find_mask(store, instance, e);
        if (!mask) return;
    }
    cairo_surface_t* surface = surface_of(store, id, *picture, black_clear);
    cairo_save(cr);
    switch (e->kind) {
        case ELEMENT_STATIC_IMAGE:
        case ELEMENT_ICON:
            paint_bitmap(cr, surface, e->x, e->y);
            break;
        case ELEMENT_SLIDER:
            paint_bitmap(cr, surface, e->x + state.x_offset, e->y + state.y_offset);
            break;
        case ELEMENT_NEEDLE:
            // The order matters: the origin moves to the element's position, the axes turn, and
            // the bitmap is laid with its pivot on the origin. With pivot 10, 50, that bitmap
            // point stays at e->x, e->y at every angle. The turn is in degrees, and positive
            // values run clockwise because y points down.
            cairo_translate(cr, e->x, e->y);
            cairo_rotate(cr, state.turn * PI / 180);
            paint_bitmap(cr, surface, -e->pivot_x, -e->pivot_y);
            break;
        case ELEMENT_MOVING_IMAGE: {
            // The picture moves while the mask stays at the element's position, so the mask's
            // non-black area acts as a fixed opening. The shift depends on both sizes, which is
            // why the mask's dimensions are needed as well as its surface.
            const double dx = moving_image_shift(state.x_fraction, picture->width, mask->width);
            const double dy = moving_image_shift(state.y_fraction, picture->height, mask->height);
            cairo_push_group(cr);
            paint_bitmap(cr, surface, e->x + dx, e->y + dy);
            cairo_pop_group_to_source(cr);
            cairo_mask_surface(cr, mask_surface_of(store, mask_resource(e->resource_id), *mask), e->x, e->y);
            break;
        }
        case ELEMENT_SPRITE: {
            const Sprite* sprite = reinterpret_cast<const Sprite*>(e);
            const Affine m = sprite_texture_transform({
                .pivot_x = static_cast<double>(e->pivot_x), .pivot_y = static_cast<double>(e->pivot_y),
                .texture_w = static_cast<double>(picture->width), .texture_h = static_cast<double>(picture->height),
                .shift_x = state.x_offset, .shift_y = state.y_offset,
                .scale_x = sprite->texture_scale_x, .scale_y = sprite->texture_scale_y,
                .rotation = state.rotation});
            // Pushing a group also saves the drawing state, and popping it restores the matrix.
            // The texture transform therefore affects the picture alone, and the mask below is
            // placed in untransformed gauge pixels.
            cairo_push_group(cr);
            // Cairo's matrix fields run xx, yx, xy, yy, x0, y0; exchanging the two middle terms
            // would reverse the rotation.
            cairo_matrix_t matrix = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
            cairo_transform(cr, &matrix);
            paint_bitmap(cr, surface, 0, 0);
            cairo_pop_group_to_source(cr);
            cairo_mask_surface(cr, mask_surface_of(store, mask_resource(e->resource_id), *mask), e->x, e->y);
            break;
        }
    }
    cairo_restore(cr);
}

// One element as the light falls on it: at night an unlit element keeps
// NIGHT_LIGHT of its colours and a luminous one takes the panel lights' tint.
static void draw_lit_element(cairo_t* cr, const Instance& instance, const ElementState& state, BitmapStore& store,
                             bool night) {
    // By day, and for bright elements at night, drawing goes straight to the target and avoids an
    // intermediate group.
    if (!night || state.light == Light::bright) {
        draw_element(cr, instance, state, store);
        return;
    }
    // The group isolates this element, so that changing its light leaves the elements already
    // drawn beneath it alone.
    cairo_push_group(cr);
    draw_element(cr, instance, state, store);
    if (state.light == Light::darkened) {
        // ATOP lays the black just where the element has pixels and keeps their alpha. Black at 1
        // - NIGHT_LIGHT leaves each colour multiplied by NIGHT_LIGHT: at a value of 0.25, 200
        // would become 50. Popping the group brings back the earlier operator for the final paint.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source_rgba(cr, 0, 0, 0, 1 - NIGHT_LIGHT);
        cairo_paint(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        return;
    }
    // Luminous: the element's colours multiplied by the tint, where it is drawn.
    cairo_pattern_t* drawn = cairo_pop_group(cr);
    // The drawn pattern serves twice, as the colours to tint and as the shape that limits the
    // tint, so it is kept in a variable and destroyed at the end.
    cairo_push_group(cr);
    cairo_set_source(cr, drawn);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    // The tint has red in its high byte, the reverse of the order set_colour expects, so that
    // helper cannot be used here.
    cairo_set_source_rgb(cr, (LUMINOUS_TINT >> 16 & 0xFF) / 255.0, (LUMINOUS_TINT >> 8 & 0xFF) / 255.0,
                         (LUMINOUS_TINT & 0xFF) / 255.0);
    // MULTIPLY over transparent pixels would leave the plain tint there; masking by the element's
    // own alpha keeps the tint off its surroundings.
    cairo_mask(cr, drawn);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_pattern_destroy(drawn);
}

// The gauge's elements in drawing order, in the gauge's own pixels.
static void draw_gauge(cairo_t* cr, Instance& instance, BitmapStore& store, const RenderOptions& options, int width,
                       int height) {
    // Clips to the gauge's own area, so needles or shifted pictures that reach past it are cut
    // off. The caller must have set a scale in which one unit is one bitmap pixel.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    const ElementHeader* top = top_element(instance);
    // These are the conditions under which gauge_size falls back to its default, so the plate is
    // 100 by 100.
    if (!top || top->resource_id == NO_RESOURCE || !find_bitmap(store, top->resource_id)) {
        // No artwork yet: a plain plate with the gauge's name, so the panel shows where it stands.
        cairo_set_source_rgb(cr, 0.25, 0.25, 0.27);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        // The name's size follows the plate's height, with a floor of 6: a height of 100 gives
        // 12.5.
        cairo_set_font_size(cr, std::max(6.0, height / 8.0));
        cairo_move_to(cr, 4, height / 2.0);
        cairo_show_text(cr, instance.name.c_str());
    }
    // Elements are drawn when there is one state for each entry in the drawing order; with any
    // other count, such as before states exist, they are all skipped.
    if (instance.state.size() == instance.drawing_order.size()) {
        for (const ElementState& state : instance.state) {
            if (state.hidden) continue;  // its children are drawn all the same
            draw_lit_element(cr, instance, state, store, options.night);
        }
    }
    cairo_restore(cr);
}

// Renders one gauge by itself, ignoring its placed size. The RGB24 target starts black, so areas
// no element covers come out black. A scale of zero or less counts as 1.
Picture render_gauge(Instance& instance, BitmapStore& store, const RenderOptions& options) {
    int width, height;
    gauge_size(instance, store, &width, &height);
    const double scale = options.scale > 0 ? options.scale : 1;
    const int out_w = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int out_h = std::max(1, static_cast<int>(std::lround(height * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, out_w, out_h);
    cairo_t* cr = cairo_create(surface);
    // The factors come from the rounded output size, so the gauge fills the picture exactly. A
    // width of 101 at scale 0.5 rounds to 51 pixels, and the factor becomes 51/101.
    cairo_scale(cr, double(out_w) / width, double(out_h) / height);
    draw_gauge(cr, instance, store, options, width, height);
    cairo_destroy(cr);
    Picture picture = from_surface(surface);
    cairo_surface_destroy(surface);
    return picture;
}

// Gives the part of the window to draw, in window units. A declared size is used as it stands
// unless cropping is asked for; otherwise the extent is measured from the placed gauges.
void window_extent(Host& host, const PanelWindow& window, BitmapStore& store, bool crop, double* x,
                          double* y, double* w, double* h) {
    *x = *y = 0;
    *w = window.size_mm_w, *h = window.size_mm_h;
    if (*w > 0 && *h > 0 && !crop) return;
    // The far corner starts at 1, so a window without gauges still has a positive size. The near
    // corner starts huge so that the first gauge replaces it; if none does, it is reset to 0
    // below.
    double x0 = 1e300, y0 = 1e300, x1 = 1, y1 = 1;
    for (auto& instance : host.instances) {
        if (instance->window != window.section) continue;
        double gw, gh;
        placed_size(*instance, store, &gw, &gh);
        x0 = std::min<double>(x0, instance->x), y0 = std::min<double>(y0, instance->y);
        x1 = std::max(x1, instance->x + gw), y1 = std::max(y1, instance->y + gh);
    }
    if (x0 > x1) x0 = y0 = 0;
    const double margin = crop ? 8 : 0;
    // A gauge of 80 by 40 at 100, 50 gives the origin 92, 42 and the size 96 by 56. Near the left
    // or top edge the margin shrinks so that the origin is not negative. Without cropping the
    // origin stays at 0, 0.
    if (crop) *x = std::max(0.0, x0 - margin), *y = std::max(0.0, y0 - margin);
    *w = x1 + margin - *x, *h = y1 + margin - *y;
}

// What lies below the window's gauges: its background colour, darkened at night.
static void draw_window_background(cairo_t* cr, const PanelWindow& window, const RenderOptions& options) {
    // A negative colour means that the window has none of its own. The value has red in its high
    // byte.
    const int rgb = window.background_rgb >= 0 ? window.background_rgb : 0x2A2C30;
    const double light = options.night ? NIGHT_LIGHT : 1.0;
    cairo_set_source_rgb(cr, (rgb >> 16 & 0xFF) / 255.0 * light, (rgb >> 8 & 0xFF) / 255.0 * light,
                         (rgb & 0xFF) / 255.0 * light);
    cairo_paint(cr);
}

// Paints background, underlay and gauges in that order; gauges follow the host's instance order,
// so a later one covers an earlier one where they overlap.
static void draw_window(cairo_t* cr, Host& host, const PanelWindow& window, BitmapStore& store,
                        const RenderOptions& options) {
    draw_window_background(cr, window, options);
    draw_window_underlay(cr, window, store, options);
    for (auto& instance : host.instances) {
        if (instance->window != window.section) continue;
        int bw, bh;
        gauge_size(*instance, store, &bw, &bh);
        double w, h;
        placed_size(*instance, store, &w, &h);
        // Drawn at its own size first, then scaled into place once: resampling
        // every element of the gauge on its own costs several times more.
        cairo_surface_t* gauge = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bw, bh);
        // The ARGB32 surface starts transparent, so pixels no element covers let the window show
        // through, where render_gauge leaves them black.
        cairo_t* gcr = cairo_create(gauge);
        draw_gauge(gcr, *instance, store, options, bw, bh);
        cairo_destroy(gcr);
        cairo_save(cr);
        // Translating before scaling keeps the position in window units. The scale then maps
        // bitmap pixels to the placed size, separately for each axis: 200 by 100 pixels placed at
        // 80 by 40 gives 0.4 for both.
        cairo_translate(cr, instance->x, instance->y);
        cairo_scale(cr, w / bw, h / bh);
        cairo_set_source_surface(cr, gauge, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(gauge);
    }
}

Picture render_window(Host& host, const PanelWindow& window, BitmapStore& store, const RenderOptions& options) {
    double w, h;
    double x, y;
    window_extent(host, window, store, options.crop, &x, &y, &w, &h);
    const double scale = options.scale > 0 ? options.scale : 1;
    const int out_w = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int out_h = std::max(1, static_cast<int>(std::lround(h * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, out_w, out_h);
    cairo_t* cr = cairo_create(surface);
    // Scale first, then shift, so the offset is in window units and the point x, y lands on the
    // picture's corner. At scale 2 with x at 92, a gauge at 100 starts at pixel 16.
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -x, -y);
    draw_window(cr, host, window, store, options);
    cairo_destroy(cr);
    Picture picture = from_surface(surface);
    cairo_surface_destroy(surface);
    return picture;
}

// Releases the process-wide data of both libraries. Cairo goes first because its cached fonts hold
// fontconfig objects.
void render_shutdown() {
    cairo_debug_reset_static_data();
    FcFini();
}

// ===========================================================================
// panelhost render

namespace {

// The state that render hands to render_at through the void pointer of play. One store serves
// every requested time, so bitmaps and surfaces are made once, and ok together with error carries
// a failure back out of the callback.
struct RenderJob {
    std::string out, window, gauge, error;
    std::vector<double> times;
    size_t next = 0;  // the index in times of the next picture
    bool sheet = false;  // all times in one picture
    std::vector<Picture> pictures;
    std::vector<std::string> captions;
    RenderOptions options;
    BitmapStore store;
    bool ok = true;
};

// The output file of one time: FILE itself, or FILE-<T> before its extension.
std::string output_name(const RenderJob& job, double time) {
    // With several times, "a.png" at 1.5 becomes "a-1.5.png", and %g writes 2.0 as "-2".
    if (job.times.size() <= 1) return job.out;
    char t[32];
    std::snprintf(t, sizeof t, "-%g", time);
    size_t dot = job.out.find_last_of('.');
    size_t slash = job.out.find_last_of('/');
    // A dot before the last slash belongs to a directory, so "out.d/a" becomes "out.d/a-1.5" and
    // the directory name is not split.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return job.out + t;
    return job.out.substr(0, dot) + t + job.out.substr(dot);
}

// Accepts a section, a title or the decimal ident, and returns the first window that matches in
// any of these ways. The pointer refers into host.windows; null means no match.
const PanelWindow* find_window(const Host& host, const std::string& name) {
    for (const PanelWindow& w : host.windows)
        if (w.section == name || w.title == name || std::to_string(w.ident) == name) return &w;
    return nullptr;
}

// Pictures in a grid of columns, each under a strip with its caption.
Picture compose(const std::vector<Picture>& pictures, const std::vector<std::string>& captions, int columns) {
    constexpr int caption_height = 24, gap = 8;
    // There are never more columns than pictures, and at least one, which keeps the divisions
    // below valid even for an empty list.
    columns = std::max(1, std::min<int>(columns, static_cast<int>(pictures.size())));
    // The row count rounds up: five pictures in two columns need three rows.
    std::vector<int> widths(columns, 0), heights((pictures.size() + columns - 1) / columns, 0);
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Each column is as wide as its widest picture and each row as high as its tallest, so
        // pictures of different sizes do not overlap.
        widths[i % columns] = std::max(widths[i % columns], pictures[i].width);
        heights[i / columns] = std::max(heights[i / columns], caption_height + pictures[i].height + gap);
    }
    int width = 0, height = 0;
    for (int w : widths) width += w + gap;
    for (int h : heights) height += h;
    // The minimum size keeps the surface valid with no pictures and leaves some room for captions
    // over narrow ones.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 200), std::max(height, 1));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15);
    int y = 0;
    for (size_t row = 0; row < heights.size(); ++row) {
        int x = 0;
        for (int column = 0; column < columns; ++column) {
            const size_t i = row * columns + column;
            if (i >= pictures.size()) break;
            cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
            cairo_move_to(cr, x + 6, y + 17);
            cairo_show_text(cr, captions[i].c_str());
            cairo_surface_t* s = picture_surface(pictures[i], false);
            cairo_set_source_surface(cr, s, x, y + caption_height);
            cairo_paint(cr);
            // The context keeps its own reference to the source, so dropping this one straight
            // after painting is fine.
            cairo_surface_destroy(s);
            x += widths[column] + gap;
        }
        y += heights[row];
    }
    cairo_destroy(cr);
    Picture picture = from_surface(surface);
    cairo_surface_destroy(surface);
    return picture;
}

// Every window that holds a gauge, one below the other under its title.
Picture render_panel(Host& host, RenderJob& job) {
    std::vector<Picture> pictures;
    std::vector<std::string> titles;
    for (const PanelWindow& window : host.windows) {
        bool used = false;
        // Windows without gauges are left out, while hidden ones are drawn and marked as such in
        // the title.
        for (auto& instance : host.instances) used = used || instance->window == window.section;
        if (!used) continue;
        pictures.push_back(render_window(host, window, job.store, job.options));
        titles.push_back(window.section + (window.title.empty() ? "" : ": " + window.title) +
                         (window.visible ? "" : " (hidden)"));
    }
    return compose(pictures, titles, 1);
}

// The callback given to play. A named gauge takes precedence over a named window, and with neither
// the whole panel is drawn. After one failure, later calls return at once, so the first error is
// kept.
void render_at(Host& host, double time, void* context) {
    RenderJob& job = *static_cast<RenderJob*>(context);
    if (!job.ok) return;
    Picture picture;
    if (!job.gauge.empty()) {
        std::string name = job.gauge;
        int occurrence = 0;
        size_t at = name.find('@');
        if (at != std::string::npos) {
            // The text after @ selects among gauges of the same name: "alt@2" asks for occurrence
            // 2. Without @, or with no number after it, the occurrence is 0.
            occurrence = std::atoi(name.c_str() + at + 1);
            name.erase(at);
        }
        Instance* instance = find_instance(host, name, occurrence);
        if (!instance) {
            job.error = "no placed gauge " + job.gauge;
            job.ok = false;
            return;
        }
        picture = render_gauge(*instance, job.store, job.options);
    } else if (!job.window.empty()) {
        const PanelWindow* window = find_window(host, job.window);
        if (!window) {
            job.error = "the panel has no window " + job.window;
            job.ok = false;
            return;
        }
        picture = render_window(host, *window, job.store, job.options);
    } else {
        picture = render_panel(host, job);
    }
    // Named by the time asked for (the frame's own time may lie just after it).
    const double asked = job.next < job.times.size() ? job.times[job.next] : time;
    // This counter pairs frames with requested times, so calls must arrive in the order of
    // job.times for names and captions to match.
    ++job.next;
    if (job.sheet) {
        char caption[48];
        std::snprintf(caption, sizeof caption, "t = %g s", asked);
        // A sheet needs the size of every picture before it can be laid out, so they are held here
        // until render composes them after play.
        job.pictures.push_back(std::move(picture));
        job.captions.push_back(caption);
        return;
    }
    const std::string out = output_name(job, asked);
    if (!write_picture(out, picture, &job.error)) {
        job.ok = false;
        return;
    }
    std::printf("%s: %dx%d at t=%g s\n", out.c_str(), picture.width, picture.height, time);
}

}  // namespace

bool render(const RenderRequest& request, std::string* error) {
    RenderJob job;
    job.out = request.out;
    job.window = request.window;
    job.gauge = request.gauge;
    job.sheet = request.sheet;
    job.options = request.options;
    job.store.dir = request.bitmaps;
    job.times = request.times;
    Scenario scenario;
    // The scenario is parsed before the panel is opened, so this early return has nothing to
    // close.
    if (!parse_scenario(request.scenario_text, request.scenario_name, scenario, error)) return false;
    // With no times requested, one picture is made at the scenario's end.
    if (job.times.empty()) job.times.push_back(scenario.end);

    OpenPanel panel;
    bool ok = open_panel(panel, request.panel, error);
    if (ok) {
        for (const std::string& w : panel.warnings) std::fprintf(stderr, "panelhost: warning: %s\n", w.c_str());
        ok = play(*panel.host, scenario, job.times, render_at, &job, error);
        // play can succeed although the callback failed, so the job's own result is merged here.
        // If play itself fails, the error it was given to fill is left alone.
        if (ok && !job.ok) ok = false, *error = job.error;
        if (ok && job.sheet) {
            // A contact sheet: the times side by side, two to a row for whole panels.
            const int columns = job.gauge.empty() && job.window.empty() ? 2 : 4;
            const Picture sheet = compose(job.pictures, job.captions, columns);
            ok = write_picture(job.out, sheet, error);
            if (ok) std::printf("%s: %dx%d, %zu times\n", job.out.c_str(), sheet.width, sheet.height, job.pictures.size());
        }
    }
    // A failed run also passes through here, so mask warnings gathered before the failure are
    // still printed and the panel is closed.
    for (const std::string& w : job.store.warnings) std::fprintf(stderr, "panelhost render: warning: %s\n", w.c_str());
    close_panel(panel);
    render_shutdown();
    return ok;
}

}  // namespace ph
