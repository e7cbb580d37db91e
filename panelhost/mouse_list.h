// Walking a gauge's mouse list: its groups nest, each group's box is relative
// to the group around it, and a (0, 0, 0, 0) box stands for the box around
// it (for the outermost group, the whole gauge, whatever its size). The one
// reading of the list for hit testing, tooltips, the reference and the
// artwork generator.
#pragma once

#include "host/records.h"
#include "panelhost/limits.h"

namespace ph {

// A box in gauge pixels; whole for the whole gauge (then 0, 0, 0, 0).
struct MouseBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool whole = true;
    bool contains(int px, int py) const { return whole || (px >= x && py >= y && px < x + w && py < y + h); }
};

// An area whose box is (0, 0, 0, 0): it covers the box around it.
inline bool covers_enclosing(const MouseArea& area) { return area.x == 0 && area.y == 0 && area.w == 0 && area.h == 0; }

// The box of an area (a group or a click area) inside its enclosing box.
inline MouseBox nested_box(const MouseBox& enclosing, const MouseArea& area) {
    if (covers_enclosing(area)) return enclosing;
    return MouseBox{enclosing.x + area.x, enclosing.y + area.y, area.w, area.h, false};
}

// One entry of the list as the walk meets it.
struct MouseStep {
    const MouseArea& area;
    const MouseBox* groups;  // groups[0] is the whole gauge, groups[depth] the group the entry stands in
    int depth;               // groups open around the entry
    MouseBox box;            // a click area's or a group's own box; a tooltip's is its group's
};

// Calls visit(step) for every group begin, click area and tooltip of the list
// in order, until visit returns false. Returns false when the list breaks a
// limit: more than MOUSE_AREAS_MAX entries, or groups nested deeper than
// MOUSE_GROUP_DEPTH_MAX (the walk stops there).
template <class Visit>
bool walk_mouse(const MouseArea* list, Visit visit) {
    if (!list) return true;
    MouseBox groups[MOUSE_GROUP_DEPTH_MAX];
    int depth = 0;
    for (size_t n = 0; list[n].kind != MOUSE_END; ++n) {
        if (n >= MOUSE_AREAS_MAX) return false;
        const MouseArea& area = list[n];
        switch (area.kind) {
            case MOUSE_GROUP_BEGIN: {
                if (depth + 1 >= MOUSE_GROUP_DEPTH_MAX) return false;
                const MouseBox box = nested_box(groups[depth], area);
                if (!visit(MouseStep{area, groups, depth, box})) return true;
                groups[++depth] = box;
                break;
            }
            case MOUSE_GROUP_END:
                if (depth > 0) --depth;
                break;
            case MOUSE_CLICK:
                if (!visit(MouseStep{area, groups, depth, nested_box(groups[depth], area)})) return true;
                break;
            case MOUSE_TOOLTIP:
                if (!visit(MouseStep{area, groups, depth, groups[depth]})) return true;
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace ph
