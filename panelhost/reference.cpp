// The gauge reference for panel designers, generated from the module's own
// records so that it always matches the code: every gauge's name, width,
// elements, tooltips, clickable areas and parameter text commands.
#include <cctype>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "panelhost/bmp.h"
#include "panelhost/drawing_rules.h"
#include "panelhost/files.h"
#include "panelhost/mouse_list.h"

namespace ph {

namespace {

// Turns a loaded module's gauge records into one Markdown document, and answers which parameter
// text a gauge reads. gauge_reference writes the introduction and the drawing rules, then an entry
// for each gauge: walk_elements goes down its element tree, describe_element and drawing_text word
// each element, and walk_mouse feeds the list of its mouse areas. The texts here reach the
// document through parameter_help, chosen by the kind that parameter_kind finds in the gauge
// table. The records are only read; everything is gathered in strings.
const char* const engine_parameters =
    "The engine number: \"2\", \"3\" or \"4\" shows the same instrument for that engine; no text, or a "
    "text in which \"1\" counts, shows engine 1. Digits after a comment character (\"/\", \"#\" or \"'\") "
    "do not count.";

// The backticks are Markdown code marks, since gauge_reference pastes this text into the document
// unchanged.
const char* const window_button_parameters =
    "Window commands, each a lower-case letter followed directly by its argument; everything after the "
    "first \"/\", \"#\" or \"'\" is ignored. On a click: `o`IDENT opens, `c`IDENT closes, `t`IDENT toggles "
    "the window (IDENT a number or a name such as RADIO_STACK_PANEL, GPS_PANEL, OVERHEAD_PANEL), in that "
    "order; `p`N steps the view (N > 0 forward N times, N < 0 back, 0 resets). At install: `b`N sets the "
    "button's bitmap (a multiple of 10 from 100 to 180), `h`NAME sets its help (TOGGLE_RADIO_WINDOW, "
    "TOGGLE_GPS_WINDOW, ... or a number of 40960 or more); `a`IDENT closes a window when the panel first "
    "loads. Without a text a click toggles the main panel.";

const char* const registration_parameters =
    "`t`TEXT as the very first characters shows TEXT instead of the aircraft's registration; `r`N, `g`N, "
    "`b`N set the red, green and blue of the text colour (0 to 255); `f`FONT sets the font face and must "
    "come last. Everything after the first \"/\", \"#\" or \"'\" is ignored.";

// ORDER: the gauges that read a parameter text (gauges/frame/, the engine
// instruments); the check and the reference both follow this table.
const struct {
    // Compared whole and case-sensitively with the gauge's name. A gauge that is not listed gets
    // ParameterKind::none and so no parameter paragraph in the reference.
    const char* gauge;
    ParameterKind kind;
} parameter_gauges[] = {
    {"Torque", ParameterKind::engine},
    {"Exhaust_Temp", ParameterKind::engine},
    {"Fuel_Flow", ParameterKind::engine},
    {"Propeller_RPM", ParameterKind::engine},
    {"Oil_Temp_Pressure", ParameterKind::engine},
    {"Invisible_Toggle", ParameterKind::window_button},
    {"Close_Subpanel", ParameterKind::window_button},
    {"Radios_Toggle", ParameterKind::window_button},
    {"Landing_View_Toggle", ParameterKind::window_button},
    {"GPS_Toggle", ParameterKind::window_button},
    {"Throttle_Toggle", ParameterKind::window_button},
    {"Compass_Toggle", ParameterKind::window_button},
    {"Fuel_Toggle", ParameterKind::window_button},
    {"Electricity_Toggle", ParameterKind::window_button},
    {"IFR_Panel_Toggle", ParameterKind::window_button},
    {"VFR_Panel_Toggle", ParameterKind::window_button},
    {"Overhead_Toggle", ParameterKind::window_button},
    {"Autopilot_Toggle", ParameterKind::window_button},
    {"OAT_Toggle", ParameterKind::window_button},
    {"Registration", ParameterKind::registration},
};

// Upper-case digits without leading zeros. The longest result, 0xFFFFFFFF, takes 11 bytes with its
// NUL, so the buffer has room to spare.
std::string hex(uint32_t v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%X", v);
    return buffer;
}

// An id of 0 stands for no variable and gives an empty text, which the add helper in
// describe_element drops.
std::string var_text(const SimVar& var) { return var.id ? "variable " + std::to_string(var.id) : ""; }

// One line for an element: kind, resource number and position, then after a colon whatever drives
// it. The kind decides which record the header is cast to, so each case must name the record type
// that belongs to its kind; a wrong pairing would read unrelated memory.
std::string describe_element(const ElementHeader* e) {
    std::string line = element_kind_name(e->kind);
    if (e->kind != ELEMENT_TEXT_STRING) line += " " + std::to_string(e->resource_id);
    line += " at (" + std::to_string(e->x) + ", " + std::to_string(e->y) + ")";
    std::string drives;
    // Joins the parts with commas. Skipping empty ones lets the cases below pass on every source
    // without testing it first, and a missing variable leaves no stray comma.
    auto add = [&](const std::string& what) {
        if (what.empty()) return;
        drives += drives.empty() ? what : ", " + what;
    };
    switch (e->kind) {
        case ELEMENT_NEEDLE: {
            const Needle* n = reinterpret_cast<const Needle*>(e);
            add(var_text(n->source));
            // A needle without a calibration table has a count of 0 and mentions no scale.
            if (n->table_count) add(std::to_string(n->table_count) + "-point scale");
            if (n->callback) add("module callback");
            break;
        }
        case ELEMENT_ICON: {
            const Icon* i = reinterpret_cast<const Icon*>(e);
            add(var_text(i->source));
            add(std::to_string(i->image_count) + (i->image_count == 1 ? " image" : " images"));
            if (i->callback) add("module callback");
            break;
        }
        case ELEMENT_TEXT_STRING: {
            const TextString* t = reinterpret_cast<const TextString*>(e);
            for (const SimVar& v : t->source) add(var_text(v));
            // The read of the font name stops at 32 characters even when no NUL comes before that.
            add(std::to_string(t->char_count) + " characters, font " + std::string(t->font, strnlen(t->font, 32)));
            break;
        }
        case ELEMENT_SLIDER: {
            const Slider* s = reinterpret_cast<const Slider*>(e);
            add(var_text(s->x_source));
            add(var_text(s->y_source));
            if (s->x_callback || s->y_callback) add("module callback");
            break;
        }
        case ELEMENT_MOVING_IMAGE: {
            const MovingImage* m = reinterpret_cast<const MovingImage*>(e);
            add(var_text(m->x_source));
            add(var_text(m->y_source));
            if (m->y_callback) add("module callback");
            break;
        }
        case ELEMENT_SPRITE: {
            const Sprite* s = reinterpret_cast<const Sprite*>(e);
            add(var_text(s->x_source));
            add(var_text(s->y_source));
            add(var_text(s->rotation_source));
            if (s->x_callback || s->y_callback || s->rotation_callback) add("module callback");
            break;
        }
        // An unknown kind adds nothing to drives, so its line ends after the position, without a
        // colon.
        default:
            break;
    }
    if (!drives.empty()) line += ": " + drives;
    return line;
}

// The names of the flags an element has, as the flag table calls them.
std::string flag_names(uint32_t flags) {
    std::string names;
    for (size_t i = 0; i < image_flag_rule_count; ++i) {
        if (!(flags & image_flag_rules[i].flag)) continue;
        names += (names.empty() ? "" : ", ") + std::string(image_flag_rules[i].name + 6);  // without "IMAGE_"
        // Clearing each named bit leaves in flags only the bits the table does not know, which are
        // then shown together as one hex number. With a table naming 0x4000 only, flags 0x4009
        // would give that name followed by 0x9.
        flags &= ~image_flag_rules[i].flag;
    }
    if (flags) names += (names.empty() ? "" : ", ") + hex(flags);
    // Runs after the hex number is added, so its digits become lower-case too. The cast to
    // unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : names) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return names;
}

const char* failure_action_name(uint32_t action) {
    switch (action) {
        case FAILURE_NONE: return "none";
        case FAILURE_FREEZE: return "freeze";
        case FAILURE_ZERO: return "zero";
        case FAILURE_NOT_DRAWN: return "not drawn";
    }
    return "unknown action";
}

// How an element is drawn: its image flags and its failure reactions.
std::string drawing_text(const ElementHeader* e) {
    std::string line = "flags " + (e->image_flags ? flag_names(e->image_flags) : std::string("none"));
    std::string failures;
    // The list ends at the first entry whose failure is 0, and an element without a list has a
    // null pointer; both are tested before an entry is read.
    for (const FailureEntry* f = e->failures; f && f->failure; ++f)
        failures += (failures.empty() ? "" : ", ") + std::to_string(f->failure) + " " + failure_action_name(f->action);
    if (!failures.empty()) line += "; failures " + failures;
    return line;
}

// Elements in drawing order, each drawn over the ones before it.
void walk_elements(const ElementHeader* e, int depth, std::string* out) {
    // The depth limit bounds the recursion. An element at exactly ELEMENT_DEPTH_MAX is still
    // listed, but its children are not.
    if (!e || depth > ELEMENT_DEPTH_MAX) return;
    *out += "- " + describe_element(e) + "\n";
    *out += "  - " + drawing_text(e) + "\n";
    // The child array ends with a null pointer and may itself be null. Parents are written before
    // their children, which gives the drawing order; the list stays flat, as depth is not used for
    // indentation.
    for (ElementHeader* const* c = e->children; c && *c; ++c) walk_elements(*c, depth + 1, out);
}

// What the simulator does with the records, before the gauges.
std::string drawing_section() {
    // Both lists come from the tables image_flag_rules and drawing_rules, so a rule added there
    // appears here without a change to this code.
    std::string out = "## How the simulator draws\n\n";
    out += "Image flags (listed under each element):\n\n";
    out += "| flag | bit | in the simulator | in the panel host |\n|---|---|---|---|\n";
    for (size_t i = 0; i < image_flag_rule_count; ++i) {
        const ImageFlagRule& r = image_flag_rules[i];
        // Skips the six characters of "IMAGE_" and lower-cases the rest, as flag_names does, so
        // that the names under each element can be looked up in this table. A flag name without
        // that prefix would lose its first six letters in both places.
        std::string name = r.name + 6;
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out += "| " + name + " | " + hex(r.flag) + " | " + r.in_simulator + " | " + r.in_panel_host + " |\n";
    }
    out += "\nFailures (listed under each element as host failure and reaction): while the host failure is "
           "active the element is drawn as usual (none), keeps what it showed when the failure began (freeze), "
           "shows the value 0 (zero) or is not drawn.\n\n";
    out += "The drawing rules, with how sure we are of each:\n\n";
    for (size_t i = 0; i < drawing_rule_count; ++i)
        out += "- " + std::string(drawing_rules[i].rule) + " (" + drawing_rules[i].confidence + ")\n";
    return out + "\n";
}

// Names the three buttons it knows and ignores other bits: left with drag reads "left click,
// drag", and flags with none of the three read "no click".
std::string flags_text(uint32_t flags) {
    std::string s;
    if (flags & MOUSE_LEFT) s += "left click";
    if (flags & MOUSE_RIGHT) s += s.empty() ? "right click" : ", right click";
    if (flags & MOUSE_DRAG) s += s.empty() ? "drag" : ", drag";
    return s.empty() ? "no click" : s;
}

}  // namespace

ParameterKind parameter_kind(const std::string& gauge) {
    for (const auto& p : parameter_gauges)
        if (gauge == p.gauge) return p.kind;
    return ParameterKind::none;
}

// Returns null for ParameterKind::none, so callers must test the result before making a string of
// it.
const char* parameter_help(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::engine: return engine_parameters;
        case ParameterKind::window_button: return window_button_parameters;
        case ParameterKind::registration: return registration_parameters;
        case ParameterKind::none: break;
    }
    return nullptr;
}

// The widest a gauge's picture stands beside its entry, in pixels.
constexpr int PICTURE_WIDTH = 200;

// Gauges are numbered from 0 in the order of module.gauges. An empty picture_dir leaves out the
// pictures, and an empty bitmap_dir leaves out the measured heights and pixel sizes.
std::string gauge_reference(const Module& module, const ReferenceOptions& options) {
    std::string out = "# Korvan_Instr gauge reference\n\n";
    out += "Generated by `panelhost reference` from the module itself. Place a gauge in `panel.cfg` as\n";
    out += "`gaugeNN=Korvan_Instr!NAME, x, y, w, h[, parameters]`. Boxes are in the gauge's own background\n";
    out += "pixels, relative to the gauge; a tooltip without a box covers the whole gauge.\n\n";
    out += drawing_section();
    for (size_t i = 0; i < module.gauges.size(); ++i) {
        const GaugeHeader* g = module.gauges[i];
        out += "## " + std::to_string(i) + ". " + g->name + "\n\n";
        int pw = 0, ph = 0;
        const ElementHeader* top = g->elements ? g->elements[0] : nullptr;
        // The gauge's size is that of its first element's bitmap, read from bitmap_dir as the
        // resource number with ".bmp". The tests run in order, so the file is looked up only when
        // there is a directory and a resource. Without a measurement the picture is given the full
        // PICTURE_WIDTH; a measured one 120 pixels wide stays at 120, and one of 450 is shown at
        // 200.
        const bool measured = !options.bitmap_dir.empty() && top && top->resource_id != NO_RESOURCE &&
                              bmp_file_size(options.bitmap_dir + "/" + std::to_string(top->resource_id) + ".bmp", &pw, &ph);
        // Beside the entry, no wider than a column and never enlarged.
        if (!options.picture_dir.empty())
            out += "<img src=\"" + options.picture_dir + "/" + g->name + ".png\" alt=\"" + g->name +
                   "\" align=\"right\" width=\"" + std::to_string(measured ? std::min(pw, PICTURE_WIDTH) : PICTURE_WIDTH) +
                   "\">\n\n";
        // The height scales the width by the picture's proportions: 80 mm with a picture of 200 x
        // 150 pixels gives 60 mm. It is worked out in floating point and rounded to the nearest
        // millimetre.
        if (measured) {
            // Placed with its width alone, a gauge keeps its picture's aspect.
            const long height_mm = std::lround(double(g->width_mm) * ph / pw);
            out += "Width " + std::to_string(g->width_mm) + " mm, height " + std::to_string(height_mm) +
                   " mm at its picture's aspect; picture " + std::to_string(pw) + " x " + std::to_string(ph) +
                   " pixels. ";
        } else {
            out += "Width " + std::to_string(g->width_mm) + " mm. ";
        }
        out += g->callback ? "Has a gauge callback (set-up, per-frame work or sounds).\n\n" : "No gauge callback.\n\n";
        if (const char* help = parameter_help(parameter_kind(g->name))) out += "Parameter text: " + std::string(help) + "\n\n";
        if (g->elements && g->elements[0]) {
            out += "Elements, in drawing order (each over the ones before):\n\n";
            walk_elements(g->elements[0], 0, &out);
            out += "\n";
        }
        // Gathered apart from out, so that the "Mouse" heading is written only when there is
        // something to put under it.
        std::string areas;
        walk_mouse(g->mouse, [&](const MouseStep& step) {
            const MouseArea* a = &step.area;
            // The box of the group the step lies in; it supplies the origin for the positions
            // below.
            const MouseBox& group = step.groups[step.depth];
            if (a->kind == MOUSE_GROUP_BEGIN) {
                if (a->help_id) areas += "- help " + std::to_string(a->help_id) + ": \"" +
                                         host_tooltip_label(a->help_id) + "\"\n";
            } else if (a->kind == MOUSE_TOOLTIP) {
                areas += "- tooltip";
                // At a depth of 1 or less no position is given, which the introduction tells the
                // reader to take as the whole gauge.
                if (step.depth > 1) areas += " of the group at (" + std::to_string(group.x) + ", " +
                                             std::to_string(group.y) + ")";
                // The module's own text is converted to UTF-8 but not formatted, so inserts such
                // as %1!d! appear as written. Without a text the tooltip is one of the host's,
                // shown by its label because there is no live value here.
                if (a->format)
                    areas += ": \"" + cp1252_to_utf8(a->format) + "\"\n";
                else
                    areas += ": host tooltip " + std::to_string(a->help_id) + " (\"" +
                             host_tooltip_label(a->help_id) + "\")\n";
            } else if (a->kind == MOUSE_CLICK) {
                // Click areas are stored relative to their group, so the group's origin is added:
                // an area at (5, 6) in a group at (40, 10) is listed at (45, 16). Its width and
                // height need no change.
                areas += "- clickable (" + std::to_string(group.x + a->x) + ", " + std::to_string(group.y + a->y) +
                         ", " + std::to_string(a->w) + " x " + std::to_string(a->h) + "), " + flags_text(a->flags) +
                         ": ";
                // A handler takes precedence in the listing; the event id is shown only for an
                // area that has none.
                areas += a->handler ? "handled by the module" : "key event " + hex(a->event);
                areas += "\n";
            }
            return true;
        });
        if (!areas.empty()) out += "Mouse:\n\n" + areas + "\n";
    }
    return out;
}

}  // namespace ph
