// The gauge definition records exchanged with the host.
//
// The host reads these records as a fixed binary format: field order, widths
// and (on 32-bit builds) byte positions are the host's contract. Fields named
// host_* are the host's working fields and are zero in every definition.
// record_layout.cpp checks every position on 32-bit builds.
#pragma once

#include <cstdint>

// Functions that cross the module boundary, in either direction, use the
// host's convention: stdcall on the 32-bit Windows build, the platform
// default elsewhere.
#if defined(_WIN32) && !defined(_WIN64)
#define KI_CALL __stdcall
#else
#define KI_CALL
#endif

// The host's format packs fields on 4-byte boundaries (a double may sit at
// an odd word). 64-bit builds keep natural alignment: only 32-bit builds
// are loaded by the host.
#if UINTPTR_MAX == 0xFFFFFFFFu
#pragma pack(push, 4)
#define KI_PACKED_RECORDS
#endif

struct GaugeHeader;
struct ElementHeader;
struct MouseArea;

// ---------------------------------------------------------------------------
// Simulator variables

// A value as the host delivers it: an f64, or for integer-typed variables a
// 32-bit integer in the first four bytes.
union SimValue {
    double f64;
    int32_t i32;
    uint8_t bytes[8];
};

struct SimVar {
    uint32_t id;
    void* host_pointer;
    uint32_t host_type;
    SimValue value;
    double previous;  // host; never read by the module
};

// ---------------------------------------------------------------------------
// Services and callbacks

enum : int32_t {
    SERVICE_INSTALL = 2,
    SERVICE_UPDATE = 6,
    SERVICE_KILL = 12,
    SERVICE_SETUP = 14,
};

struct MouseEvent {
    int32_t x, y;  // pointer position relative to the area
    GaugeHeader* gauge;
    MouseArea* area;
};

// The six 32-bit words the host passes to a tooltip argument callback.
struct TooltipArgBlock {
    uint32_t word[6];
};

using GaugeCallback = void(KI_CALL*)(GaugeHeader* gauge, int32_t service, uint32_t extra);
using ElementCallback = double(KI_CALL*)(ElementHeader* element);
using MouseHandler = int32_t(KI_CALL*)(MouseEvent* event, uint32_t flags);
using TooltipNumberCallback = double(KI_CALL*)(TooltipArgBlock args);
using TooltipTextCallback = const char*(KI_CALL*)(TooltipArgBlock args);

// ---------------------------------------------------------------------------
// Gauge header

struct GaugeHeader {
    uint32_t version;  // 800
    const char* name;
    ElementHeader** elements;  // null-terminated; exactly one top-level element
    uint32_t host_a[8];
    uint32_t width_mm;
    uint32_t host_b[8];
    MouseArea* mouse;
    GaugeCallback callback;
    uint32_t user_word;  // the window buttons' once-only marker
    char* parameters;    // set by the host from the panel configuration
    uint32_t host_c[12];
};

inline constexpr uint32_t GAUGE_HEADER_VERSION = 800;

// ---------------------------------------------------------------------------
// Elements

enum ElementKind : uint32_t {
    ELEMENT_STATIC_IMAGE = 0,
    ELEMENT_NEEDLE = 1,
    ELEMENT_TEXT_STRING = 2,
    ELEMENT_SLIDER = 3,
    ELEMENT_ICON = 4,
    ELEMENT_MOVING_IMAGE = 5,
    ELEMENT_SPRITE = 6,
};

// ImageFlags: how the host draws an element's picture. Every bit the module
// sets is named here; the renderer and the artwork generator read these names.
inline constexpr uint32_t IMAGE_TRANSPARENT = 1u << 0;  // pure black (0,0,0) is not drawn
inline constexpr uint32_t IMAGE_ERASE = 1u << 1;        // the host restores what lay below when it moves
inline constexpr uint32_t IMAGE_BRIGHT = 1u << 2;       // full brightness day and night (lamps, lit displays)
inline constexpr uint32_t IMAGE_BILINEAR = 1u << 7;     // filtered when turned or shifted
inline constexpr uint32_t IMAGE_LUMINOUS = 1u << 14;    // lit by the panel lights at night
inline constexpr uint32_t IMAGE_HIDDEN = 1u << 30;      // not drawn; set and cleared by the module at run time
inline constexpr uint32_t IMAGE_BIT31 = 1u << 31;       // the host's; the transponder clears it every frame

// The usual combinations.
inline constexpr uint32_t IMAGE_PLAIN = IMAGE_TRANSPARENT | IMAGE_ERASE;             // backgrounds, caps, plates
inline constexpr uint32_t IMAGE_LAMP = IMAGE_PLAIN | IMAGE_BRIGHT;                    // lamps and lit legends
inline constexpr uint32_t IMAGE_DIAL_NEEDLE = IMAGE_PLAIN | IMAGE_BILINEAR;           // needles and turning cards
inline constexpr uint32_t IMAGE_LUMINOUS_LAMP = IMAGE_LAMP | IMAGE_LUMINOUS;          // annunciator lamps

// FailureEntry actions: how an element reacts while its host failure lasts.
inline constexpr uint32_t FAILURE_NONE = 0;       // drawn as usual
inline constexpr uint32_t FAILURE_FREEZE = 1;     // keeps what it showed when the failure began
inline constexpr uint32_t FAILURE_ZERO = 2;       // shows the value 0
inline constexpr uint32_t FAILURE_NOT_DRAWN = 3;  // not drawn while the failure lasts

inline constexpr uint32_t NO_RESOURCE = 0xFFFFFFFF;

// Sets or clears IMAGE_HIDDEN: the element and its children are not drawn.
inline void set_hidden(ElementHeader* element, bool hidden);

struct FailureEntry {
    uint32_t failure;  // 0 ends the list
    uint32_t action;
    uint32_t reserved;
};

struct ElementHeader {
    uint32_t kind;
    uint32_t resource_id;
    int32_t x, y;
    int32_t host_previous_x, host_previous_y;
    int32_t pivot_x, pivot_y;
    GaugeHeader* gauge;
    ElementHeader* host_previous;
    ElementHeader** children;  // null, or null-terminated
    FailureEntry* failures;    // null, or ends with failure 0
    uint32_t image_flags;
    uint32_t special_flags;
    uint32_t reserved;
};

struct StaticImage {
    ElementHeader h;
    uint32_t host[9];
};

struct CalibrationPoint {
    int32_t x, y;
    double value;
    double angle;  // host
};

struct Needle {
    ElementHeader h;
    SimVar source;
    uint32_t host_a[6];
    CalibrationPoint* table;
    uint32_t table_count;
    uint32_t host_b[26];
    ElementCallback callback;
    uint32_t host_c[2];
};

struct HighlightRange {
    uint32_t selection;  // 0 ends the list
    uint32_t first;
    uint32_t last;
};

// TextString draw_flags: where the host places the text in its box (the
// Windows text-drawing flags of the same values).
inline constexpr uint32_t TEXT_CENTRE = 1u << 0;       // centred across the box
inline constexpr uint32_t TEXT_MIDDLE = 1u << 2;       // centred top to bottom
inline constexpr uint32_t TEXT_SINGLE_LINE = 1u << 5;  // never wrapped
inline constexpr uint32_t TEXT_CENTRED_LINE = TEXT_CENTRE | TEXT_MIDDLE | TEXT_SINGLE_LINE;  // every text window

struct TextString {
    ElementHeader h;
    SimVar source[3];
    uint32_t host_a[10];
    char* text;  // host: the buffer the callback writes
    uint32_t host_b;
    uint32_t box_width, box_height;
    uint32_t host_c[2];
    uint32_t text_colour, background_colour, highlight_colour;
    uint32_t host_d[7];
    char font[32];
    uint32_t font_weight;
    uint32_t charset;
    uint32_t draw_flags;  // TEXT_*
    uint32_t char_count;
    uint32_t host_e;
    HighlightRange* highlights;
    uint32_t host_f[2];
    ElementCallback callback;
    uint32_t host_g[2];
};

struct Slider {
    ElementHeader h;
    SimVar x_source;
    uint32_t host_a;
    double x_scale;
    uint32_t host_b;
    SimVar y_source;
    uint32_t host_c;
    double y_scale;
    uint32_t host_d[6];
    ElementCallback x_callback;
    ElementCallback y_callback;
    uint32_t host_e[4];
};

// What an icon's callback returns to show its one image, or nothing.
inline constexpr double SHOW = 0;
inline constexpr double HIDE = -1;

struct Icon {
    ElementHeader h;
    SimVar source;
    uint32_t zero[3];
    double scale;
    int32_t offset;
    uint32_t image_count;
    uint32_t host_a[4];
    ElementCallback callback;
    uint32_t host_b;
};

struct MovingImage {
    ElementHeader h;
    SimVar x_source;
    uint32_t host_a;
    double x_min, x_max;
    uint32_t host_b;
    SimVar y_source;
    uint32_t host_c;
    double y_min, y_max;
    uint32_t host_d[22];
    ElementCallback y_callback;
    uint32_t host_e[4];
};

struct Sprite {
    ElementHeader h;
    SimVar x_source;
    uint32_t host_a;
    double x_scale;
    SimVar y_source;
    uint32_t host_b;
    double y_scale;
    SimVar rotation_source;
    uint32_t host_c;
    double rotation_scale;
    float texture_scale_x, texture_scale_y;
    uint32_t host_d[32];
    ElementCallback x_callback;
    ElementCallback y_callback;
    ElementCallback rotation_callback;
    uint32_t host_e[6];
};

// ---------------------------------------------------------------------------
// Mouse areas and tooltips

enum MouseAreaKind : uint32_t {
    MOUSE_END = 0,
    MOUSE_GROUP_BEGIN = 1,
    MOUSE_CLICK = 2,
    MOUSE_GROUP_END = 3,
    MOUSE_TOOLTIP = 4,
};

// MouseFlags: the events an area accepts.
inline constexpr uint32_t MOUSE_LEFT = 0x20000000;
inline constexpr uint32_t MOUSE_RIGHT = 0x80000000;
inline constexpr uint32_t MOUSE_DRAG = 0x00800000;
inline constexpr uint32_t MOUSE_STEP = 0x00200000;  // the host's; set on stepping knob halves

struct TooltipArg {
    SimVar source;  // id 0 in every argument
    uint32_t zero[8];
    TooltipNumberCallback number;  // for a "!d!" argument
    uint32_t zero_b;
    TooltipTextCallback text;  // for a "!s!" argument
};

struct MouseArea {
    uint32_t kind;
    int32_t x, y, w, h;
    int32_t cursor;  // -1 for none
    uint32_t help_id;
    uint32_t flags;
    uint32_t event;  // key event (click areas) or argument count (tooltips)
    union {
        MouseHandler handler;  // click areas
        const char* format;    // tooltips
    };
    TooltipArg* args;
};

#if defined(KI_PACKED_RECORDS)
#pragma pack(pop)
#endif

inline void set_hidden(ElementHeader* element, bool hidden) {
    if (hidden)
        element->image_flags |= IMAGE_HIDDEN;
    else
        element->image_flags &= ~IMAGE_HIDDEN;
}

// ---------------------------------------------------------------------------
// Builders for mouse lists, so a gauge's list reads like its table.

constexpr MouseArea mouse_group(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t help_id = 0) {
    MouseArea a{};
    a.kind = MOUSE_GROUP_BEGIN;
    a.x = x, a.y = y, a.w = w, a.h = h;
    a.cursor = -1;
    a.help_id = help_id;
    return a;
}
constexpr MouseArea mouse_group_end() {
    MouseArea a{};
    a.kind = MOUSE_GROUP_END;
    a.cursor = -1;
    return a;
}
constexpr MouseArea mouse_list_end() { return MouseArea{}; }

// A tooltip the host writes itself, from its own tooltip id.
constexpr MouseArea mouse_host_tooltip(uint32_t tooltip_id) {
    MouseArea a{};
    a.kind = MOUSE_TOOLTIP;
    a.cursor = -1;
    a.help_id = tooltip_id;
    return a;
}
// A tooltip of the module's own text, with its argument array.
constexpr MouseArea mouse_tooltip(const char* format, TooltipArg* args = nullptr, uint32_t arg_count = 0) {
    MouseArea a{};
    a.kind = MOUSE_TOOLTIP;
    a.cursor = -1;
    a.event = arg_count;
    a.format = format;
    a.args = args;
    return a;
}
// A click area whose click the host turns into a key event (value 0).
constexpr MouseArea mouse_key(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cursor, uint32_t flags,
                              uint32_t key_event) {
    MouseArea a{};
    a.kind = MOUSE_CLICK;
    a.x = x, a.y = y, a.w = w, a.h = h;
    a.cursor = cursor;
    a.flags = flags;
    a.event = key_event;
    return a;
}
// A click area handled by the module.
constexpr MouseArea mouse_click(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cursor, uint32_t flags,
                                MouseHandler handler) {
    MouseArea a{};
    a.kind = MOUSE_CLICK;
    a.x = x, a.y = y, a.w = w, a.h = h;
    a.cursor = cursor;
    a.flags = flags;
    a.handler = handler;
    return a;
}

// Cursor shapes the definitions use.
inline constexpr int32_t CURSOR_NONE = -1;
inline constexpr int32_t CURSOR_UP = 1;    // the increasing half of a two-way control
inline constexpr int32_t CURSOR_DOWN = 2;  // the decreasing half
inline constexpr int32_t CURSOR_LEFT = 3;
inline constexpr int32_t CURSOR_RIGHT = 4;
inline constexpr int32_t CURSOR_HAND = 5;

// ---------------------------------------------------------------------------
// Builders for element trees, so a gauge's elements read like its table:
// the header fields a definition sets, then the fields of its kind, with the
// usual values (plain image flags, one icon image at scale 1...) unless
// said otherwise. Each builds a record at compile time; the records stay
// the static data the host reads.

// A null-terminated element list: a gauge's top element, or the children
// an element draws over itself, in drawing order, named by their records
// (element_list<&face>, not of the headers: a pointer to a member is no
// template argument for every compiler). Each list of the same
// elements is one array: an element that needs an empty list of its own
// keeps a named one.
template <auto*... E>
constinit inline ElementHeader* element_list[sizeof...(E) + 1] = {&E->h..., nullptr};

// The header fields a definition sets (in the order of ElementHeader).
struct ElementPlace {
    uint32_t resource_id = NO_RESOURCE;
    int32_t x = 0, y = 0;
    int32_t pivot_x = 0, pivot_y = 0;
    GaugeHeader* gauge = nullptr;
    ElementHeader** children = nullptr;
    FailureEntry* failures = nullptr;
    uint32_t image_flags = IMAGE_PLAIN;
    uint32_t special_flags = 0;
};

constexpr ElementHeader element_header(ElementKind kind, const ElementPlace& p) {
    ElementHeader h{};
    h.kind = kind;
    h.resource_id = p.resource_id;
    h.x = p.x, h.y = p.y;
    h.pivot_x = p.pivot_x, h.pivot_y = p.pivot_y;
    h.gauge = p.gauge;
    h.children = p.children;
    h.failures = p.failures;
    h.image_flags = p.image_flags;
    h.special_flags = p.special_flags;
    return h;
}

constexpr StaticImage static_image(const ElementPlace& p) {
    StaticImage s{};
    s.h = element_header(ELEMENT_STATIC_IMAGE, p);
    return s;
}

// A calibration table with its count, taken from the array.
struct Calibration {
    CalibrationPoint* points = nullptr;
    uint32_t count = 0;
};
template <uint32_t N>
constexpr Calibration calibration(CalibrationPoint (&points)[N]) {
    return {points, N};
}

struct NeedleSpec {
    uint32_t source = 0;  // variable id
    Calibration table = {};
    ElementCallback callback = nullptr;
};
constexpr Needle needle(const ElementPlace& p, const NeedleSpec& s) {
    Needle n{};
    n.h = element_header(ELEMENT_NEEDLE, p);
    n.source.id = s.source;
    n.table = s.table.points;
    n.table_count = s.table.count;
    n.callback = s.callback;
    return n;
}

struct IconSpec {
    uint32_t source = 0;
    double scale = 1.0;
    int32_t offset = 0;
    uint32_t image_count = 1;
    ElementCallback callback = nullptr;
};
constexpr Icon icon(const ElementPlace& p, const IconSpec& s) {
    Icon c{};
    c.h = element_header(ELEMENT_ICON, p);
    c.source.id = s.source;
    c.scale = s.scale;
    c.offset = s.offset;
    c.image_count = s.image_count;
    c.callback = s.callback;
    return c;
}

struct SliderSpec {
    uint32_t x_source = 0;
    double x_scale = 0;
    uint32_t y_source = 0;
    double y_scale = 0;
    ElementCallback x_callback = nullptr;
    ElementCallback y_callback = nullptr;
};
constexpr Slider slider(const ElementPlace& p, const SliderSpec& s) {
    Slider r{};
    r.h = element_header(ELEMENT_SLIDER, p);
    r.x_source.id = s.x_source;
    r.x_scale = s.x_scale;
    r.y_source.id = s.y_source;
    r.y_scale = s.y_scale;
    r.x_callback = s.x_callback;
    r.y_callback = s.y_callback;
    return r;
}

struct MovingImageSpec {
    uint32_t x_source = 0;
    double x_min = 0, x_max = 0;
    uint32_t y_source = 0;
    double y_min = 0, y_max = 0;
    ElementCallback y_callback = nullptr;
};
constexpr MovingImage moving_image(const ElementPlace& p, const MovingImageSpec& s) {
    MovingImage m{};
    m.h = element_header(ELEMENT_MOVING_IMAGE, p);
    m.x_source.id = s.x_source;
    m.x_min = s.x_min, m.x_max = s.x_max;
    m.y_source.id = s.y_source;
    m.y_min = s.y_min, m.y_max = s.y_max;
    m.y_callback = s.y_callback;
    return m;
}

struct SpriteSpec {
    uint32_t x_source = 0;
    double x_scale = 0;
    uint32_t y_source = 0;
    double y_scale = 0;
    uint32_t rotation_source = 0;
    double rotation_scale = 0;
    float texture_scale_x = 1, texture_scale_y = 1;
    ElementCallback x_callback = nullptr;
    ElementCallback y_callback = nullptr;
    ElementCallback rotation_callback = nullptr;
};
constexpr Sprite sprite(const ElementPlace& p, const SpriteSpec& s) {
    Sprite r{};
    r.h = element_header(ELEMENT_SPRITE, p);
    r.x_source.id = s.x_source;
    r.x_scale = s.x_scale;
    r.y_source.id = s.y_source;
    r.y_scale = s.y_scale;
    r.rotation_source.id = s.rotation_source;
    r.rotation_scale = s.rotation_scale;
    r.texture_scale_x = s.texture_scale_x, r.texture_scale_y = s.texture_scale_y;
    r.x_callback = s.x_callback;
    r.y_callback = s.y_callback;
    r.rotation_callback = s.rotation_callback;
    return r;
}

// Text colours are the host's COLORREF: 0x00BBGGRR.
inline constexpr uint32_t COLOUR_BLACK = 0x000000;
inline constexpr uint32_t COLOUR_RED = 0x0000FF;
inline constexpr uint32_t COLOUR_YELLOW = 0x00FFFF;
inline constexpr uint32_t COLOUR_WHITE = 0xFFFFFF;

// A text window: by default red seven-segment characters on black with
// yellow highlights, centred on one line in its box.
struct TextSpec {
    uint32_t sources[3] = {};
    uint32_t box_width = 0, box_height = 0;
    uint32_t text_colour = COLOUR_RED, background_colour = COLOUR_BLACK, highlight_colour = COLOUR_YELLOW;
    const char* font = "Quartz";
    uint32_t font_weight = 400;
    uint32_t charset = 1;
    uint32_t draw_flags = TEXT_CENTRED_LINE;
    uint32_t char_count = 0;
    HighlightRange* highlights = nullptr;
    ElementCallback callback = nullptr;
};
constexpr TextString text_string(const ElementPlace& p, const TextSpec& s) {
    TextString t{};
    t.h = element_header(ELEMENT_TEXT_STRING, p);
    for (int i = 0; i < 3; ++i) t.source[i].id = s.sources[i];
    t.box_width = s.box_width, t.box_height = s.box_height;
    t.text_colour = s.text_colour, t.background_colour = s.background_colour;
    t.highlight_colour = s.highlight_colour;
    for (int i = 0; i < 31 && s.font[i]; ++i) t.font[i] = s.font[i];
    t.font_weight = s.font_weight;
    t.charset = s.charset;
    t.draw_flags = s.draw_flags;
    t.char_count = s.char_count;
    t.highlights = s.highlights;
    t.callback = s.callback;
    return t;
}
