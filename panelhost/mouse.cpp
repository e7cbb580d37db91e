// Mouse areas: hit testing over nested groups, clicks and tooltips.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/convert.h"
#include "panelhost/panelhost.h"

namespace ph {

namespace {

// A group's box in gauge pixels; the outermost (0, 0, 0, 0) group is the
// whole gauge, whatever its size.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool whole = true;
    bool contains(int px, int py) const { return whole || (px >= x && py >= y && px < x + w && py < y + h); }
};

Box nested(const Box& parent, const MouseArea& area) {
    if (area.x == 0 && area.y == 0 && area.w == 0 && area.h == 0) return parent;
    Box box;
    box.whole = false;
    box.x = parent.x + area.x;
    box.y = parent.y + area.y;
    box.w = area.w;
    box.h = area.h;
    return box;
}

// Walks the mouse list calling visit(area, box, depth) for every click area
// and tooltip with the box of the area (click) or of its group (tooltip).
template <class Visit>
void walk(const MouseArea* list, Visit visit) {
    if (!list) return;
    Box stack[32];
    int depth = 0;
    stack[0] = Box{};
    for (const MouseArea* area = list; area->kind != MOUSE_END; ++area) {
        switch (area->kind) {
            case MOUSE_GROUP_BEGIN:
                if (depth + 1 < 32) {
                    stack[depth + 1] = nested(stack[depth], *area);
                    ++depth;
                }
                break;
            case MOUSE_GROUP_END:
                if (depth > 0) --depth;
                break;
            case MOUSE_CLICK: {
                Box box = nested(stack[depth], *area);
                if (!visit(*area, box, depth)) return;
                break;
            }
            case MOUSE_TOOLTIP:
                if (!visit(*area, stack[depth], depth)) return;
                break;
            default:
                break;
        }
    }
}

bool inside_groups(const MouseArea* list, const MouseArea* target, int px, int py) {
    // Every group enclosing the target must contain the point.
    Box stack[32];
    bool in[32];
    int depth = 0;
    stack[0] = Box{};
    in[0] = true;
    for (const MouseArea* area = list; area->kind != MOUSE_END; ++area) {
        if (area == target) return in[depth];
        if (area->kind == MOUSE_GROUP_BEGIN && depth + 1 < 32) {
            stack[depth + 1] = nested(stack[depth], *area);
            in[depth + 1] = in[depth] && stack[depth + 1].contains(px, py);
            ++depth;
        } else if (area->kind == MOUSE_GROUP_END && depth > 0) {
            --depth;
        }
    }
    return false;
}

// One insert's printf conversion, accepted only in the forms a message
// insert may take: flags, width, precision and one conversion letter.
bool valid_conversion(const std::string& spec) {
    if (spec.empty() || spec.size() > 12) return false;
    size_t i = 0;
    while (i < spec.size() && std::strchr("-+ #0", spec[i])) ++i;
    while (i < spec.size() && spec[i] >= '0' && spec[i] <= '9') ++i;
    if (i < spec.size() && spec[i] == '.') {
        ++i;
        while (i < spec.size() && spec[i] >= '0' && spec[i] <= '9') ++i;
    }
    return i + 1 == spec.size() && std::strchr("sdiuxXfeEgGc", spec[i]);
}

}  // namespace

// Windows-1252 to UTF-8, for texts shown outside the host.
std::string cp1252_to_utf8(const std::string& text) {
    static const uint16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::string out;
    for (unsigned char c : text) {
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
    return 0;
}

ClickResult click(Host& host, Instance& instance, int x, int y, Button button) {
    return click_flags(host, instance, x, y, button_flags(button));
}

std::vector<ClickAreaInfo> click_areas(const Instance& instance) {
    std::vector<ClickAreaInfo> out;
    walk(instance.mouse.get(), [&](const MouseArea& area, const Box& box, int) {
        if (area.kind == MOUSE_CLICK)
            out.push_back(box.whole ? ClickAreaInfo{&area, 0, 0, 0, 0, true}
                                    : ClickAreaInfo{&area, box.x, box.y, box.w, box.h, false});
        return true;
    });
    return out;
}

ClickResult click_flags(Host& host, Instance& instance, int x, int y, uint32_t flags) {
    ClickResult result;
    if (!instance.installed || !instance.mouse) return result;
    const MouseArea* list = instance.mouse.get();
    const MouseArea* hit = nullptr;
    Box hit_box;
    walk(list, [&](const MouseArea& area, const Box& box, int) {
        if (area.kind == MOUSE_CLICK && (area.flags & flags) && box.contains(x, y) &&
            inside_groups(list, &area, x, y)) {
            hit = &area;
            hit_box = box;
            return false;
        }
        return true;
    });
    if (!hit) return result;
    result.hit = true;
    result.area = hit;
    result.cursor = hit->cursor;
    if (hit->handler) {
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
    int w = 1, h = 1;
    auto grow = [&](int x, int y) {
        if (x > w && x < 4096) w = x;
        if (y > h && y < 4096) h = y;
    };
    for (const ElementHeader* e : instance.drawing_order) {
        grow(e->x + 1, e->y + 1);
        if (e->kind == ELEMENT_NEEDLE) {
            const Needle* n = reinterpret_cast<const Needle*>(e);
            for (uint32_t i = 0; n->table && i < n->table_count && i < 64; ++i) grow(n->table[i].x + 1, n->table[i].y + 1);
        }
        if (e->kind == ELEMENT_TEXT_STRING) {
            const TextString* t = reinterpret_cast<const TextString*>(e);
            grow(e->x + static_cast<int>(t->box_width), e->y + static_cast<int>(t->box_height));
        }
    }
    walk(instance.mouse.get(), [&](const MouseArea&, const Box& box, int) {
        if (!box.whole) grow(box.x + box.w, box.y + box.h);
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
        if (p[0] != '%' || p[1] < '1' || p[1] > '9') {
            out += *p++;
            continue;
        }
        const uint32_t number = static_cast<uint32_t>(p[1] - '0');
        const char* after = p + 2;
        std::string spec = "s";
        if (*after == '!') {
            const char* close = std::strchr(after + 1, '!');
            if (close) {
                spec.assign(after + 1, close);
                after = close + 1;
            }
        }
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
            std::snprintf(buffer, sizeof buffer, ("%" + spec).c_str(), to_i32(value));
            out += buffer;
        } else {
            double value = arg.number ? arg.number(block) : 0.0;
            std::snprintf(buffer, sizeof buffer, ("%" + spec).c_str(), value);
            out += buffer;
        }
        p = after;
    }
    return cp1252_to_utf8(out);
}

std::string tooltip_at(Host& host, Instance& instance, int x, int y) {
    if (!instance.installed || !instance.mouse) return "";
    const MouseArea* list = instance.mouse.get();
    const MouseArea* best = nullptr;
    int best_depth = -1;
    walk(list, [&](const MouseArea& area, const Box&, int depth) {
        if (area.kind == MOUSE_TOOLTIP && depth > best_depth && inside_groups(list, &area, x, y)) {
            best = &area;
            best_depth = depth;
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
    CallingGauge calling(host, instance.host_name);
    walk(instance.mouse.get(), [&](const MouseArea& area, const Box& box, int) {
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
