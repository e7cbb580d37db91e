// record_dump: every field of the module's exported records as text.
//
// Walks Linkage (and ImportTable) as the host reads them: each gauge header,
// its element tree with calibration tables, failure lists and highlight
// ranges, its mouse list and tooltip arguments. A pointer to data prints as
// the path where the walk first reached what it points to ("gauge Airspeed /
// element[0] / child[1]"), a function as "fn#N", N the order in which the
// walk first met it. Two builds of the same definitions dump the same text,
// whatever their addresses: diff the dumps before and after a change to the
// definitions' source to see that the records stayed the same.
//
//     record_dump > records.txt
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "host/host_api.h"

namespace {

// Shared by the whole walk and never cleared. The key is the bare address, without a type, so two
// things that start at the same address count as one, and whichever is recorded first gives the
// path.
std::map<const void*, std::string> seen;  // data: path of first reach
std::map<const void*, int> functions;     // functions: order of first meeting

// Null takes no number. Numbers follow call order, so moving or adding a callback print renumbers
// the functions first met after it, and old dumps no longer compare.
std::string fn(const void* f) {
    if (!f) return "null";
    // The map's size is read before the insertion, so the first function gets 0 and the second 1.
    // A function already in the map keeps its number, because try_emplace leaves an existing entry
    // alone.
    auto [it, added] = functions.try_emplace(f, static_cast<int>(functions.size()));
    return "fn#" + std::to_string(it->second);
}
// A template because callbacks come with different signatures. The pointer's bytes are copied
// instead of cast, since C++ does not guarantee a cast from function pointer to void*; the
// assertion stops the build where the two sizes differ.
template <typename F>
std::string fnp(F f) {
    const void* p = nullptr;
    static_assert(sizeof(f) == sizeof(p));
    std::memcpy(&p, &f, sizeof p);
    return fn(p);
}

// A data pointer: "null", or "-> path" of the first reach. Returns true
// where this is the first reach (the caller prints the contents).
bool reach(const char* field, const void* p, const std::string& path, const std::string& indent) {
    // Null is not recorded, so each null field prints the same way and never counts as a repeat.
    if (!p) {
        std::printf("%s%s = null\n", indent.c_str(), field);
        return false;
    }
    // An address already present keeps its first path, and that path is printed, not the caller's.
    // If two needles share a table, the second prints the first needle's path with "(again)" and
    // its points are not listed twice.
    auto [it, added] = seen.try_emplace(p, path);
    std::printf("%s%s -> %s%s\n", indent.c_str(), field, it->second.c_str(), added ? "" : " (again)");
    return added;
}

// Works in two modes. Without max it reads up to the terminating zero; with max it prints exactly
// that many bytes, zeros and whatever follows them included, so a fixed array needs no terminator.
std::string quoted(const char* s, size_t max = SIZE_MAX) {
    if (!s) return "null";
    std::string out = "\"";
    for (size_t i = 0; i < max && (max != SIZE_MAX || s[i]); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // Quotes and backslashes are escaped too, so a quote inside the text prints as \x22 and
        // cannot be mistaken for the closing one.
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out + "\"";
}

void u32(const std::string& in, const char* name, uint32_t v) { std::printf("%s%s = 0x%08" PRIx32 "\n", in.c_str(), name, v); }
void i32(const std::string& in, const char* name, int32_t v) { std::printf("%s%s = %" PRId32 "\n", in.c_str(), name, v); }
// 17 significant digits are enough to tell any two different finite doubles apart, so even a
// change in the last bit shows in a diff; 0.1 prints as 0.10000000000000001.
void f64(const std::string& in, const char* name, double v) { std::printf("%s%s = %.17g\n", in.c_str(), name, v); }
// N is deduced from the field's own array, so the loop follows the record's declaration if its
// length changes.
template <size_t N>
void words(const std::string& in, const char* name, const uint32_t (&w)[N]) {
    std::printf("%s%s =", in.c_str(), name);
    for (uint32_t v : w) std::printf(" %" PRIx32, v);
    std::printf("\n");
}
template <typename F>
void callback(const std::string& in, const char* name, F f) {
    std::printf("%s%s = %s\n", in.c_str(), name, fnp(f).c_str());
}
// Neither follows the pointer nor records it. The count test comes first because seen[p] on an
// unknown address would insert an empty path, and a later reach would then skip that data as
// already printed.
void ptr(const std::string& in, const char* name, const void* p) {
    // Host working pointers: zero in every definition; print any other value as a fault.
    if (p) std::printf("%s%s = NON-NULL %s\n", in.c_str(), name, seen.count(p) ? seen[p].c_str() : "(unknown)");
    else std::printf("%s%s = null\n", in.c_str(), name);
}

// The value prints as raw bytes in memory order, whatever the type field says, so no
// interpretation can hide a difference.
void simvar(const std::string& in, const char* name, const SimVar& v) {
    std::printf("%s%s: id %" PRIu32 ", type %" PRIu32 ", value", in.c_str(), name, v.id, v.host_type);
    for (uint8_t b : v.value.bytes) std::printf(" %02x", b);
    std::printf(", previous %.17g\n", v.previous);
    ptr(in + "  ", "host_pointer", v.host_pointer);
}

// Declared ahead because element and element_list call each other to descend the tree.
void element(const ElementHeader* e, const std::string& path, const std::string& in);

// Prints a list of element pointers that ends at a null. The list is itself a reached object, so a
// shared one is printed once; a null list, as on an element without children, ends the recursion.
void element_list(const char* field, ElementHeader* const* list, const std::string& path, const std::string& in,
                  const char* item) {
    if (!reach(field, list, path + " / " + field, in)) return;
    for (int i = 0;; ++i) {
        // The terminator prints with its index, which equals the number of elements: after [0] and
        // [1] comes "[2] end".
        if (!list[i]) {
            std::printf("%s  [%d] end\n", in.c_str(), i);
            break;
        }
        std::string p = path + " / " + item + "[" + std::to_string(i) + "]";
        std::printf("%s  [%d]\n", in.c_str(), i);
        // Descends only on the first reach, so an element hung in two places prints its contents
        // once and a cycle cannot recurse forever.
        if (reach("element", list[i], p, in + "    ")) element(list[i], p, in + "    ");
    }
}

void element(const ElementHeader* e, const std::string& path, const std::string& in) {
    const ElementHeader& h = *e;
    u32(in, "kind", h.kind);
    u32(in, "resource_id", h.resource_id);
    i32(in, "x", h.x);
    i32(in, "y", h.y);
    i32(in, "host_previous_x", h.host_previous_x);
    i32(in, "host_previous_y", h.host_previous_y);
    i32(in, "pivot_x", h.pivot_x);
    i32(in, "pivot_y", h.pivot_y);
    // The result is ignored on purpose: the gauge is only named here, not walked. Gauges listed in
    // Linkage were recorded beforehand, so "?" appears only for a pointer to some other address.
    reach("gauge", h.gauge, "?", in);
    ptr(in, "host_previous", h.host_previous);
    if (reach("failures", h.failures, path + " / failures", in)) {
        for (int i = 0;; ++i) {
            const FailureEntry& f = h.failures[i];
            std::printf("%s  [%d] failure %" PRIu32 " action %" PRIu32 " reserved %" PRIu32 "\n", in.c_str(), i,
                        f.failure, f.action, f.reserved);
            // Tested after printing, so the closing entry with failure 0 appears in the dump with
            // its other fields.
            if (f.failure == 0) break;
        }
    }
    u32(in, "image_flags", h.image_flags);
    u32(in, "special_flags", h.special_flags);
    u32(in, "reserved", h.reserved);
    // The kind alone chooses the structure the header is cast to, so it must match the real
    // record; otherwise the fields below are read with the wrong layout.
    switch (h.kind) {
        case ELEMENT_STATIC_IMAGE: {
            auto& s = *reinterpret_cast<const StaticImage*>(e);
            words(in, "host", s.host);
            break;
        }
        case ELEMENT_NEEDLE: {
            auto& n = *reinterpret_cast<const Needle*>(e);
            simvar(in, "source", n.source);
            words(in, "host_a", n.host_a);
            u32(in, "table_count", n.table_count);
            // The table carries no end marker, so table_count bounds the loop. It is printed just
            // before, which keeps the count visible even when the table was already listed under
            // another needle.
            if (reach("table", n.table, path + " / calibration", in)) {
                for (uint32_t i = 0; i < n.table_count; ++i) {
                    const CalibrationPoint& c = n.table[i];
                    std::printf("%s  [%" PRIu32 "] x %" PRId32 " y %" PRId32 " value %.17g angle %.17g\n", in.c_str(),
                                i, c.x, c.y, c.value, c.angle);
                }
            }
            words(in, "host_b", n.host_b);
            callback(in, "callback", n.callback);
            words(in, "host_c", n.host_c);
            break;
        }
        case ELEMENT_TEXT_STRING: {
            auto& t = *reinterpret_cast<const TextString*>(e);
            for (int i = 0; i < 3; ++i) simvar(in, ("source[" + std::to_string(i) + "]").c_str(), t.source[i]);
            words(in, "host_a", t.host_a);
            ptr(in, "text", t.text);
            u32(in, "host_b", t.host_b);
            u32(in, "box_width", t.box_width);
            u32(in, "box_height", t.box_height);
            words(in, "host_c", t.host_c);
            u32(in, "text_colour", t.text_colour);
            u32(in, "background_colour", t.background_colour);
            u32(in, "highlight_colour", t.highlight_colour);
            words(in, "host_d", t.host_d);
            // The size is passed so that the whole array is shown, including the bytes after the
            // name's terminating zero.
            std::printf("%sfont = %s\n", in.c_str(), quoted(t.font, sizeof t.font).c_str());
            u32(in, "font_weight", t.font_weight);
            u32(in, "charset", t.charset);
            u32(in, "draw_flags", t.draw_flags);
            u32(in, "char_count", t.char_count);
            u32(in, "host_e", t.host_e);
            if (reach("highlights", t.highlights, path + " / highlights", in)) {
                for (int i = 0;; ++i) {
                    const HighlightRange& r = t.highlights[i];
                    std::printf("%s  [%d] selection %" PRIu32 " first %" PRIu32 " last %" PRIu32 "\n", in.c_str(), i,
                                r.selection, r.first, r.last);
                    // As with failures, the closing entry, here selection 0, is printed before the
                    // loop stops.
                    if (r.selection == 0) break;
                }
            }
            words(in, "host_f", t.host_f);
            callback(in, "callback", t.callback);
            words(in, "host_g", t.host_g);
            break;
        }
        case ELEMENT_SLIDER: {
            auto& s = *reinterpret_cast<const Slider*>(e);
            simvar(in, "x_source", s.x_source);
            u32(in, "host_a", s.host_a);
            f64(in, "x_scale", s.x_scale);
            u32(in, "host_b", s.host_b);
            simvar(in, "y_source", s.y_source);
            u32(in, "host_c", s.host_c);
            f64(in, "y_scale", s.y_scale);
            words(in, "host_d", s.host_d);
            callback(in, "x_callback", s.x_callback);
            callback(in, "y_callback", s.y_callback);
            words(in, "host_e", s.host_e);
            break;
        }
        case ELEMENT_ICON: {
            auto& c = *reinterpret_cast<const Icon*>(e);
            simvar(in, "source", c.source);
            words(in, "zero", c.zero);
            f64(in, "scale", c.scale);
            i32(in, "offset", c.offset);
            u32(in, "image_count", c.image_count);
            words(in, "host_a", c.host_a);
            callback(in, "callback", c.callback);
            u32(in, "host_b", c.host_b);
            break;
        }
        case ELEMENT_MOVING_IMAGE: {
            auto& m = *reinterpret_cast<const MovingImage*>(e);
            simvar(in, "x_source", m.x_source);
            u32(in, "host_a", m.host_a);
            f64(in, "x_min", m.x_min);
            f64(in, "x_max", m.x_max);
            u32(in, "host_b", m.host_b);
            simvar(in, "y_source", m.y_source);
            u32(in, "host_c", m.host_c);
            f64(in, "y_min", m.y_min);
            f64(in, "y_max", m.y_max);
            words(in, "host_d", m.host_d);
            callback(in, "y_callback", m.y_callback);
            words(in, "host_e", m.host_e);
            break;
        }
        case ELEMENT_SPRITE: {
            auto& s = *reinterpret_cast<const Sprite*>(e);
            simvar(in, "x_source", s.x_source);
            u32(in, "host_a", s.host_a);
            f64(in, "x_scale", s.x_scale);
            simvar(in, "y_source", s.y_source);
            u32(in, "host_b", s.host_b);
            f64(in, "y_scale", s.y_scale);
            simvar(in, "rotation_source", s.rotation_source);
            u32(in, "host_c", s.host_c);
            f64(in, "rotation_scale", s.rotation_scale);
            f64(in, "texture_scale_x", s.texture_scale_x);
            f64(in, "texture_scale_y", s.texture_scale_y);
            words(in, "host_d", s.host_d);
            callback(in, "x_callback", s.x_callback);
            callback(in, "y_callback", s.y_callback);
            callback(in, "rotation_callback", s.rotation_callback);
            words(in, "host_e", s.host_e);
            break;
        }
        // Only the common header fields are known for such a kind; its children are still walked
        // below.
        default: std::printf("%sUNKNOWN KIND\n", in.c_str()); break;
    }
    // Children last: the tree prints in drawing order.
    element_list("children", h.children, path, in, "child");
}

// Prints the areas up to and including the one of kind MOUSE_END; the array has no count, so that
// entry must be there.
void mouse_list(const MouseArea* list, const std::string& path) {
    if (!reach("mouse", list, path + " / mouse", "  ")) return;
    for (int i = 0;; ++i) {
        const MouseArea& a = list[i];
        std::string p = path + " / mouse[" + std::to_string(i) + "]";
        std::printf("  [%d] kind %" PRIu32 " x %" PRId32 " y %" PRId32 " w %" PRId32 " h %" PRId32 " cursor %" PRId32
                    " help_id %" PRIu32 " flags 0x%08" PRIx32 " event 0x%" PRIx32 "\n",
                    i, a.kind, a.x, a.y, a.w, a.h, a.cursor, a.help_id, a.flags, a.event);
        // For a tooltip, the event field holds the number of arguments: with event 0x2 the loop
        // lists [0] and [1]. Other kinds have a handler instead of a format, and their args show
        // only as a path.
        if (a.kind == MOUSE_TOOLTIP) {
            std::printf("    format = %s\n", quoted(a.format).c_str());
            if (reach("args", a.args, p + " / args", "    ")) {
                for (uint32_t k = 0; k < a.event; ++k) {
                    const TooltipArg& t = a.args[k];
                    std::string in = "      ";
                    std::printf("      [%" PRIu32 "]\n", k);
                    simvar(in, "source", t.source);
                    words(in, "zero", t.zero);
                    callback(in, "number", t.number);
                    u32(in, "zero_b", t.zero_b);
                    callback(in, "text", t.text);
                }
            }
        } else {
            callback("    ", "handler", a.handler);
            reach("args", a.args, p + " / args", "    ");
        }
        // Last in the loop, so the end entry's own fields are dumped as well.
        if (a.kind == MOUSE_END) break;
    }
}

void gauge(const GaugeHeader* g, int index) {
    std::string path = "gauge " + std::string(g->name ? g->name : "?");
    // Must build the same text as the loop in main that names the gauges beforehand, or a gauge
    // would go by two names in one dump.
    seen[g] = path;
    std::printf("\n[%d] %s\n", index, path.c_str());
    std::string in = "  ";
    u32(in, "version", g->version);
    std::printf("  name = %s\n", quoted(g->name).c_str());
    words(in, "host_a", g->host_a);
    u32(in, "width_mm", g->width_mm);
    words(in, "host_b", g->host_b);
    callback(in, "callback", g->callback);
    u32(in, "user_word", g->user_word);
    ptr(in, "parameters", g->parameters);
    words(in, "host_c", g->host_c);
    // The mouse list goes before the elements, so data or functions used by both get their path or
    // number from here; swapping the two calls changes the dump.
    mouse_list(g->mouse, path);
    element_list("elements", g->elements, path, in, "element");
}

}  // namespace

int main() {
    const LinkageRecord& l = Linkage;
    std::printf("Linkage\n");
    u32("  ", "tag", l.tag);
    // These two come before any gauge, so a non-null module_init is fn#0.
    callback("  ", "module_init", l.module_init);
    callback("  ", "module_deinit", l.module_deinit);
    words("  ", "reserved", l.reserved);
    u32("  ", "version", l.version);
    // Every gauge's name first, so an element's gauge pointer prints as its gauge.
    for (int i = 0; i < GAUGE_COUNT && l.gauges[i]; ++i)
        seen[l.gauges[i]] = "gauge " + std::string(l.gauges[i]->name ? l.gauges[i]->name : "?");
    // Declared outside the loop because its final value, the number of gauges walked, is used
    // afterwards.
    int i = 0;
    for (; i < GAUGE_COUNT && l.gauges[i]; ++i) gauge(l.gauges[i], i);
    // With a full list i equals GAUGE_COUNT here, so the array needs one more slot than that for
    // the closing null.
    std::printf("\ngauges[%d] = %s\n", i, l.gauges[i] ? "NON-NULL" : "null");
    std::printf("\nImportTable\n");
    // Only null or not is printed for the table, since a raw address could differ between builds.
    for (const ImportEntry& e : ImportTable.entries)
        std::printf("  id 0x%" PRIx32 " table %s\n", e.id, e.table ? "NON-NULL" : "null");
    return 0;
}
