// Mouse areas: hit testing over nested groups, clicks and tooltips.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/convert.h"
#include "panelhost/mouse_list.h"
#include "panelhost/panelhost.h"

namespace ph {

namespace {

// Every group around the entry holds the point.
bool inside_groups(const MouseStep& step, int px, int py) {
    // Starts at 1 because groups[0] stands for the whole gauge and holds every point. An entry
    // outside all groups has depth 0 and passes without a check.
    for (int i = 1; i <= step.depth; ++i)
        if (!step.groups[i].contains(px, py)) return false;
    return true;
}

// One insert's printf conversion, accepted only in the forms a message
// insert may take: flags, width, precision and one conversion letter.
bool valid_conversion(const std::string& spec) {
    // The text ends up in a printf format, so it must pull exactly one argument of the type the
    // caller passes. Length letters, "*" and a second "%" all fail the last test below.
    if (spec.empty() || spec.size() > 12) return false;
    size_t i = 0;
    while (i < spec.size() && std::strchr("-+ #0", spec[i])) ++i;
    while (i < spec.size() && spec[i] >= '0' && spec[i] <= '9') ++i;
    if (i < spec.size() && spec[i] == '.') {
        ++i;
        while (i < spec.size() && spec[i] >= '0' && spec[i] <= '9') ++i;
    }
    // Exactly one character may be left, and it must be a known conversion. For "5.1f" the scan
    // stops at index 3 of 4 and "f" passes; for "ld" it stops at 0 of 2 and the insert is refused.
    return i + 1 == spec.size() && std::strchr("sdiuxXfeEgGc", spec[i]);
}

}  // namespace

// Windows-1252 to UTF-8, for texts shown outside the host.
std::string cp1252_to_utf8(const std::string& text) {
    // Indexed by byte minus 0x80. The five bytes without a character of their own (0x81, 0x8D,
    // 0x8F, 0x90, 0x9D) map to the same code.
    static const uint16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::string out;
    for (unsigned char c : text) {
        // Only 0x80 to 0x9F need the table; the other bytes already equal their Unicode code. Byte
        // 0xE9 becomes C3 A9, and 0x80 becomes 0x20AC and then E2 82 AC.
        uint32_t code = c < 0x80 ? c : c < 0xA0 ? high[c - 0x80] : c;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

uint32_t button_flags(Button button) {
    switch (button) {
        case Button::left: return MOUSE_LEFT;
        case Button::right: return MOUSE_RIGHT;
        case Button::drag: return MOUSE_DRAG;
    }
    // Reached only by a value outside the enum; no click area matches a flag word of 0.
    return 0;
}

ClickResult click(Host& host, Instance& instance, int x, int y, Button button) {
    return click_flags(host, instance, x, y, button_flags(button));
}

// The results point into the instance's own mouse list, so they are good only as long as that list
// is. A whole-gauge area reports zeros and the flag, since no size is known for it here.
std::vector<ClickAreaInfo> click_areas(const Instance& instance) {
    std::vector<ClickAreaInfo> out;
    walk_mouse(instance.mouse.get(), [&](const MouseStep& step) {
        const MouseBox& box = step.box;
        if (step.area.kind == MOUSE_CLICK)
            out.push_back(box.whole ? ClickAreaInfo{&step.area, 0, 0, 0, 0, true}
                                    : ClickAreaInfo{&step.area, box.x, box.y, box.w, box.h, false});
        return true;
    });
    return out;
}

// The first click area in list order that takes one of the flags and holds the point wins, so
// order decides between overlapping areas. A hit is reported even when the area has neither
// handler nor event.
ClickResult click_flags(Host& host, Instance& instance, int x, int y, uint32_t flags) {
    ClickResult result;
    if (!instance.installed || !instance.mouse) return result;
    const MouseArea* hit = nullptr;
    MouseBox hit_box;
    walk_mouse(instance.mouse.get(), [&](const MouseStep& step) {
        if (step.area.kind == MOUSE_CLICK && (step.area.flags & flags) && step.box.contains(x, y) &&
            inside_groups(step, x, y)) {
            hit = &step.area;
            // The box is copied because the step is gone after the visit, while the area itself
            // stays in the list.
            hit_box = step.box;
            return false;
        }
        return true;
    });
    if (!hit) return result;
    result.hit = true;
    result.area = hit;
    result.cursor = hit->cursor;
    if (hit->handler) {
        // The handler gets coordinates relative to its area. An area at (10, 20) in a group at
        // (100, 50) has the box (110, 70), so a click at (115, 80) arrives as (5, 10). A
        // whole-gauge area keeps gauge coordinates.
        MouseEvent event{x - (hit_box.whole ? 0 : hit_box.x), y - (hit_box.whole ? 0 : hit_box.y), &instance.header,
                         const_cast<MouseArea*>(hit)};
        CallingGauge calling(host, instance.host_name);
        hit->handler(&event, flags);
    } else if (hit->event) {
        host_send_key_event(host, hit->event, 0);
    }
    return result;
}

void gauge_extent(const Instance& instance, int* width, int* height) {
    // Starts at 1 by 1, so a gauge with nothing to measure still gets a usable size.
    int w = 1, h = 1;
    auto grow = [&](int x, int y) {
        // A coordinate at or past the limit is ignored, not clamped, so one stray value cannot
        // stretch the gauge to the maximum.
        if (x > w && x < GAUGE_EXTENT_MAX) w = x;
        if (y > h && y < GAUGE_EXTENT_MAX) h = y;
    };
    for (const ElementHeader* e : instance.drawing_order) {
        // A position is a pixel index, so the size is one more: x = 99 needs a width of 100.
        grow(e->x + 1, e->y + 1);
        if (e->kind == ELEMENT_NEEDLE) {
            // The header's kind says which record it opens, so the cast is made only after the
            // test.
            const Needle* n = reinterpret_cast<const Needle*>(e);
            for (uint32_t i = 0; n->table && i < n->table_count && i < CALIBRATION_POINTS_MAX; ++i) grow(n->table[i].x + 1, n->table[i].y + 1);
        }
        if (e->kind == ELEMENT_TEXT_STRING) {
            const TextString* t = reinterpret_cast<const TextString*>(e);
            grow(e->x + static_cast<int>(t->box_width), e->y + static_cast<int>(t->box_height));
        }
    }
    walk_mouse(instance.mouse.get(), [&](const MouseStep& step) {
        // Group begins are left out, but a tooltip's step carries its group's box, so a group with
        // a tooltip still counts. Whole boxes have no size to add.
        if (step.area.kind != MOUSE_GROUP_BEGIN && !step.box.whole) grow(step.box.x + step.box.w, step.box.y + step.box.h);
        return true;
    });
    *width = w;
    *height = h;
}

std::string format_tooltip(const MouseArea& tooltip) {
    const char* format = tooltip.format;
    if (!format) return "";
    std::string out;
    TooltipArgBlock block{};
    for (const char* p = format; *p;) {
        if (p[0] == '%' && p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        // A "%" not followed by 1 to 9 is plain text. At the end of the string p[1] is the
        // terminator, which fails the test too, so nothing is read past it.
        if (p[0] != '%' || p[1] < '1' || p[1] > '9') {
            out += *p++;
            continue;
        }
        const uint32_t number = static_cast<uint32_t>(p[1] - '0');
        const char* after = p + 2;
        // An insert without a "!...!" part is text. If the closing "!" is absent this default
        // stays, and the "!" is copied as ordinary text on the next rounds.
        std::string spec = "s";
        if (*after == '!') {
            const char* close = std::strchr(after + 1, '!');
            if (close) {
                spec.assign(after + 1, close);
                after = close + 1;
            }
        }
        // For a tooltip the event field holds the number of arguments: with 2, "%3" stays as
        // written.
        if (number > tooltip.event || !tooltip.args || !valid_conversion(spec)) {
            out.append(p, after);  // an insert with no argument stands as written
            p = after;
            continue;
        }
        const TooltipArg& arg = tooltip.args[number - 1];
        const char conversion = spec.back();
        char buffer[128];
        if (conversion == 's') {
            const char* text = arg.text ? arg.text(block) : nullptr;
            out += text ? text : "";
        } else if (std::strchr("diuxXc", conversion)) {
            double value = arg.number ? arg.number(block) : 0.0;
            // The integer conversions read an int from the argument list, so the double must be
            // converted first.
            std::snprintf(buffer, sizeof buffer, ("%" + spec).c_str(), to_i32(value));
            out += buffer;
        } else {
            double value = arg.number ? arg.number(block) : 0.0;
            // With "%1!3.0f!" and a value of 41.6 this gives " 42". The buffer size cuts off an
            // overlong result.
            std::snprintf(buffer, sizeof buffer, ("%" + spec).c_str(), value);
            out += buffer;
        }
        p = after;
    }
    return cp1252_to_utf8(out);
}

std::string tooltip_at(Host& host, Instance& instance, int x, int y) {
    if (!instance.installed || !instance.mouse) return "";
    const MouseArea* best = nullptr;
    // Below the depth of any entry, so a tooltip outside all groups can be chosen.
    int best_depth = -1;
    walk_mouse(instance.mouse.get(), [&](const MouseStep& step) {
        // The innermost group around the point wins. The strict comparison keeps the first tooltip
        // among those of equal depth.
        if (step.area.kind == MOUSE_TOOLTIP && step.depth > best_depth && inside_groups(step, x, y)) {
            best = &step.area;
            best_depth = step.depth;
        }
        return true;
    });
    if (!best) return "";
    CallingGauge calling(host, instance.host_name);
    return best->format ? format_tooltip(*best) : host_tooltip_text(host, best->help_id);
}

std::vector<TooltipInfo> all_tooltips(Host& host, Instance& instance) {
    std::vector<TooltipInfo> out;
    if (!instance.installed || !instance.mouse) return out;
    // Held over the whole walk because formatting a tooltip calls the gauge's argument functions.
    CallingGauge calling(host, instance.host_name);
    walk_mouse(instance.mouse.get(), [&](const MouseStep& step) {
        const MouseArea& area = step.area;
        const MouseBox& box = step.box;
        if (area.kind == MOUSE_TOOLTIP) {
            TooltipInfo info{box.whole ? 0 : box.x, box.whole ? 0 : box.y, box.whole ? 0 : box.w,
                             box.whole ? 0 : box.h,
                             area.format ? format_tooltip(area) : host_tooltip_text(host, area.help_id)};
            out.push_back(info);
        }
        return true;
    });
    return out;
}

}  // namespace ph
