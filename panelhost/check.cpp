// The panel check. The gauges answer for their own parameter texts: each
// window button, registration plate and engine instrument of the panel is
// placed on a host of its own with its text, installed and clicked, and what
// it did is compared with what the designer meant.
//
// Index
//   messages        severities, the reader's warnings, text and JSON output
//   names           the nearest catalogue name to a misspelt one
//   geometry        placed sizes, windows, aspect, click areas
//   parameter texts engine numbers, window commands, registration plates
//   check_panel     all of it in file order
#include "panelhost/check.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "panelhost/bmp.h"
#include "panelhost/text.h"

namespace ph {

// ===========================================================================
// Messages

namespace {

const char* severity_name(Severity s) {
    switch (s) {
        case Severity::note: return "note";
        case Severity::warning: return "warning";
        case Severity::error: return "error";
    }
    return "";
}

// A reader's "file:line: why" as a message.
CheckMessage from_reader(const std::string& file, const std::string& warning, Severity severity) {
    CheckMessage m{file, 0, severity, warning};
    if (warning.rfind(file + ":", 0) == 0) {
        const char* p = warning.c_str() + file.size() + 1;
        char* end = nullptr;
        long line = std::strtol(p, &end, 10);
        if (end != p && std::strncmp(end, ": ", 2) == 0) {
            m.line = static_cast<int>(line);
            m.text = end + 2;
        }
    }
    return m;
}

}  // namespace

// Warnings and notes do not fail a panel, and an empty list passes.
bool check_failed(const std::vector<CheckMessage>& messages) {
    return std::any_of(messages.begin(), messages.end(), [](const CheckMessage& m) { return m.severity == Severity::error; });
}

std::string check_text(const std::vector<CheckMessage>& messages) {
    std::string out;
    int counts[3] = {0, 0, 0};
    for (const CheckMessage& m : messages) {
        out += m.file + (m.line ? ":" + std::to_string(m.line) : "") + ": " + severity_name(m.severity) + ": " + m.text + "\n";
        // The totals take notes from slot 0, warnings from 1 and errors from 2, here and in
        // check_json, so the order of the Severity values matters.
        ++counts[static_cast<int>(m.severity)];
    }
    out += std::to_string(counts[2]) + (counts[2] == 1 ? " error, " : " errors, ") + std::to_string(counts[1]) +
           (counts[1] == 1 ? " warning, " : " warnings, ") + std::to_string(counts[0]) +
           (counts[0] == 1 ? " note\n" : " notes\n");
    return out;
}

std::string check_json(const std::string& file, const std::vector<CheckMessage>& messages) {
    nlohmann::json list = nlohmann::json::array();
    int counts[3] = {0, 0, 0};  // by Severity
    for (const CheckMessage& m : messages) {
        list.push_back({{"file", m.file}, {"line", m.line}, {"severity", severity_name(m.severity)}, {"message", m.text}});
        ++counts[static_cast<int>(m.severity)];
    }
    const nlohmann::json out = {{"file", file},         {"ok", !check_failed(messages)}, {"errors", counts[2]},
                                {"warnings", counts[1]}, {"notes", counts[0]},           {"messages", list}};
    // The panel's own texts may be Windows-1252: replaced, not refused.
    return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// ===========================================================================
// Names

namespace {

// Levenshtein distance kept in a single row: when step i begins, row[j] is the distance between
// the first i - 1 letters of a and the first j of b. "ky196" and "ky197" are 1 apart.
size_t edit_distance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, as it is the diagonal neighbour of
            // the next column.
            const size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

// Compares without regard to letter case but returns the catalogue's own spelling; empty when no
// name is near enough, which check_panel words differently.
std::string nearest_gauge_name(const Module& module, const std::string& name) {
    const std::string l = lower(name);
    std::string best;
    // One more than the largest distance accepted, as the test below is strict: a name of 6
    // letters may be 3 away, one of 15 letters 5.
    size_t best_distance = std::max<size_t>(3, l.size() / 3) + 1;  // farther than this is no suggestion
    for (const GaugeHeader* g : module.gauges) {
        const std::string candidate = lower(g->name);
        size_t d = edit_distance(l, candidate);
        // A name that holds the written one (KY196 -> Bendix_KY196_COM1) counts as near.
        if (l.size() >= 4 && candidate.find(l) != std::string::npos) d = std::min<size_t>(d, 1);
        // Of names equally near, the first in the catalogue is kept.
        if (d < best_distance) best_distance = d, best = g->name;
    }
    return best;
}

// ===========================================================================
// Geometry

namespace {

// A placed gauge as the check sees it, in its window's design units.
struct Placed {
    // Borrowed from the host the gauge was placed on, so a Placed must not outlive that host.
    const Instance* instance;
    double x, y, w, h;
    // The picture's own size. Click areas are measured in these pixels, and w / pixel_w turns them
    // into window units.
    int pixel_w, pixel_h;
};

// Prefers the size of the bitmap behind the first element drawn. Without a bitmap directory, a
// resource or a readable file, gauge_extent gives the size instead.
void pixel_size(const Instance& instance, const CheckOptions& options, int* w, int* h) {
    const ElementHeader* top = instance.drawing_order.empty() ? nullptr : instance.drawing_order[0];
    if (!options.bitmap_dir.empty() && top && top->resource_id != NO_RESOURCE &&
        bmp_file_size(options.bitmap_dir + "/" + std::to_string(top->resource_id) + ".bmp", w, h))
        return;
    gauge_extent(instance, w, h);
}

// The size the gauge is drawn at: as given; a width alone keeps the
// picture's aspect; neither is the gauge's width in millimetres.
Placed placed_box(const Instance& instance, const CheckOptions& options) {
    Placed p{&instance, double(instance.x), double(instance.y), 0, 0, 1, 1};
    pixel_size(instance, options, &p.pixel_w, &p.pixel_h);
    p.w = instance.w > 0 ? instance.w : instance.header.width_mm > 0 ? instance.header.width_mm : p.pixel_w;
    // The width has to be settled first, since a missing height is derived from it: 100 wide with
    // a picture of 200 x 150 pixels gives 75.
    p.h = instance.h > 0 ? instance.h : p.w * p.pixel_h / p.pixel_w;
    return p;
}

// A gauge drawn this much taller or wider than its picture looks squashed;
// panels round their gauges to sizes such as 100 x 100 well within it.
constexpr double SQUASH_TOLERANCE = 0.10;

// Invisible gauges are placed at 0, 0, 1, 1 by custom.
bool invisible(const Instance& instance) { return instance.name == "Engine_On"; }

// Rounds for the message alone; the tests work on the exact values.
std::string box_text(double x, double y, double w, double h) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%g, %g, %g x %g", std::round(x), std::round(y), std::round(w), std::round(h));
    return buffer;
}

}  // namespace

// ===========================================================================
// Parameter texts

namespace {

// The text up to its first comment character: what the gauges read.
std::string commands_of(const std::string& text) { return text.substr(0, text.find_first_of("/#'")); }

// The variable ids a gauge's elements read: what an engine number changes.
std::vector<uint32_t> element_variables(const Instance& instance) {
    // The ids stay in drawing order with repeats kept, so that two placements of one gauge can be
    // compared list against list, as check_engine does.
    std::vector<uint32_t> ids;
    for (const ElementHeader* e : instance.drawing_order) {
        // The kind says which structure the header belongs to, so it must be tested before the
        // cast.
        if (e->kind == ELEMENT_NEEDLE) ids.push_back(reinterpret_cast<const Needle*>(e)->source.id);
        if (e->kind == ELEMENT_TEXT_STRING)
            for (const SimVar& v : reinterpret_cast<const TextString*>(e)->source) ids.push_back(v.id);
    }
    return ids;
}

// A host of its own for one gauge, attached while it lives.
struct ScratchHost {
    Host host;
    explicit ScratchHost(Module& module) {
        // The default variables are loaded before the module is attached, and so before a gauge is
        // placed that might read them.
        load_default_vars(host);
        attach(host, module);
    }
    ~ScratchHost() {
        // The gauges are removed while the module is still attached; detaching comes last, the
        // reverse of how they were set up.
        remove_all(host);
        detach(host);
    }
    // A copy would detach in its destructor a host that it never attached.
    ScratchHost(const ScratchHost&) = delete;
    ScratchHost& operator=(const ScratchHost&) = delete;
};

// Holds copies of the texts, not pointers, because the parameter checks run after the shared
// placement has been taken down.
struct PanelGaugeInfo {
    std::string name, window, parameters;
    // Tells an empty text from no text at all; check_window_button hands the gauge a null for the
    // latter.
    bool has_parameters;
    int line;
};

// Finds the engine by experiment: the gauge is placed with the plain texts 1 to 4 and then with
// the panel's text, and the variables read by each placement are compared. The rules by which the
// gauge reads its text need not be repeated here.
void check_engine(Module& module, const PanelGaugeInfo& g, std::vector<CheckMessage>* out, const std::string& file) {
    ScratchHost s(module);
    std::string why;
    std::vector<std::vector<uint32_t>> engines;
    for (const char* n : {"1", "2", "3", "4"}) {
        Instance* e = place(s.host, g.name, n, &why);
        if (e) engines.push_back(element_variables(*e));
    }
    Instance* mine = place(s.host, g.name, g.parameters.c_str(), &why);
    // With fewer than four references the index in engines would no longer match the engine
    // number, so nothing is reported.
    if (!mine || engines.size() != 4) return;
    const std::vector<uint32_t> ids = element_variables(*mine);
    int engine = 0;
    // The first match wins, so a gauge that reads the same variables for all four texts counts as
    // engine 1. 0 remains when none matches.
    for (int n = 0; n < 4 && !engine; ++n)
        if (ids == engines[n]) engine = n + 1;
    const std::string digit = std::to_string(engine);
    // A match alone does not show that the text chose the engine. If "x/2" shows engine 1, the
    // part read is "x", which holds no "1", so the warning below is given and not silence.
    if (engine && commands_of(g.parameters).find(digit) != std::string::npos) {
        // Engine 1 named properly passes without a message; 2 to 4 are noted so the designer can
        // confirm them.
        if (engine != 1)
            out->push_back({file, g.line, Severity::note, g.name + " shows engine " + digit});
        return;
    }
    out->push_back({file, g.line, Severity::warning,
                    g.name + ": \"" + g.parameters + "\" is not an engine number (1 to 4 before any \"/\", \"#\" or"
                    " \"'\"): it shows engine " + (engine ? digit : std::string("1"))});
}

// What a window ident number means to a reader.
std::string ident_text(uint32_t ident) {
    // The same pairs as WINDOW_NAMES in host/window_names.h, sorted by number; a window added
    // there needs an entry here to be named in messages. 10 becomes "10 (THROTTLE_PANEL)", and a
    // number not listed is printed bare.
    static const struct {
        uint32_t ident;
        const char* name;
    } names[] = {{0, "MAIN_PANEL"},           {10, "THROTTLE_PANEL"},     {50, "RADIO_STACK_PANEL"},
                 {75, "COMPASS_PANEL"},       {100, "MINI_CONTROLS_PANEL"}, {125, "ANNUNCIATOR_PANEL"},
                 {150, "ANNUNCIATOR2_PANEL"}, {175, "IFR_MAIN_PANEL"},      {200, "COLLECTIVE_PANEL"},
                 {225, "GPS_PANEL"},          {250, "OVERHEAD_PANEL"}};
    for (const auto& n : names)
        if (n.ident == ident) return std::to_string(ident) + " (" + n.name + ")";
    return std::to_string(ident);
}

void check_window_button(Module& module, const PanelGaugeInfo& g, const std::vector<PanelWindow>& windows,
                         std::vector<CheckMessage>* out, const std::string& file) {
    // This host holds the button alone, so the panel's windows come in as an argument from the
    // full placement. What the button sends is gathered first, at load and then on a click, and
    // judged afterwards.
    ScratchHost s(module);
    std::string why;
    Instance* button = place(s.host, g.name, g.has_parameters ? g.parameters.c_str() : nullptr, &why);
    if (!button) return;
    struct Command {
        uint32_t event, ident;
        bool at_load;
    };
    std::vector<Command> commands;
    // Key events already logged here came from placing the button. They must be collected before
    // the click adds its own, or the message could not say when a command ran.
    for (const KeyEventRecord& k : s.host.key_events) commands.push_back({k.event, k.value, true});
    const size_t before = s.host.key_events.size(), toggles = s.host.toggles.size();
    std::vector<ClickAreaInfo> areas = click_areas(*button);
    // Clicks the middle of the first area. A gauge without click areas is not clicked, so a text
    // on it ends in the warning below.
    if (!areas.empty()) click(s.host, *button, areas[0].x + areas[0].w / 2, areas[0].y + areas[0].h / 2, Button::left);
    for (size_t i = before; i < s.host.key_events.size(); ++i)
        commands.push_back({s.host.key_events[i].event, s.host.key_events[i].value, false});
    // Toggles are logged apart from the key events. Giving them the event number that reads as
    // "toggles" below lets one loop judge both kinds.
    for (size_t i = toggles; i < s.host.toggles.size(); ++i) commands.push_back({0x103CA, s.host.toggles[i].ident, false});
    // Commands sent at load do not count here, as both counts were taken after them. A button with
    // a blank text gets no warning.
    if (g.has_parameters && !trim(g.parameters).empty() && s.host.key_events.size() == before &&
        s.host.toggles.size() == toggles)
        out->push_back({file, g.line, Severity::warning,
                        g.name + ": a click does nothing: \"" + g.parameters + "\" has no o, c, t or p command before"
                        " a comment character (commands are lower-case letters followed by their window)"});
    for (const Command& c : commands) {
        // Events other than these three get no verb and are passed over, since their value is not
        // to be looked up as a window.
        const char* verb = c.event == 0x103CA ? "toggles" : c.event == 0x103CB ? "opens" : c.event == 0x103CC ? "closes" : nullptr;
        if (!verb) continue;
        const bool found = std::any_of(windows.begin(), windows.end(), [&](const PanelWindow& w) {
            return w.ident == static_cast<int32_t>(c.ident);
        });
        if (!found)
            out->push_back({file, g.line, Severity::error,
                            g.name + (c.at_load ? " at load " : " on a click ") + verb + " window ident " +
                                ident_text(c.ident) + ", which no window of this panel has"});
    }
}

// Places the gauge twice on one host, without a text and with the panel's, and compares what the
// two plates show. Equal plates mean that the text had no effect.
void check_registration(Module& module, const PanelGaugeInfo& g, std::vector<CheckMessage>* out, const std::string& file) {
    ScratchHost s(module);
    std::string why;
    Instance* plain = place(s.host, g.name, nullptr, &why);
    Instance* mine = place(s.host, g.name, g.parameters.c_str(), &why);
    if (!plain || !mine) return;
    // One frame serves both placements, after they are installed and before their texts are
    // compared.
    run_frame(s.host);
    auto shows = [](const Instance& i) {
        std::string what;
        // Counted by index because state runs parallel to drawing_order: state[e] belongs to
        // element e.
        for (size_t e = 0; e < i.drawing_order.size(); ++e) {
            if (i.drawing_order[e]->kind != ELEMENT_TEXT_STRING) continue;
            const TextString* t = reinterpret_cast<const TextString*>(i.drawing_order[e]);
            // The text, font and colour are what the comparison sees; a change to something else
            // on the plate would count as no change. strnlen reads at most 32 characters, so a
            // font name that fills them all needs no closing null.
            what += i.state[e].text + "|" + std::string(t->font, strnlen(t->font, 32)) + "|" + std::to_string(t->text_colour);
        }
        return what;
    };
    if (!trim(g.parameters).empty() && shows(*plain) == shows(*mine))
        out->push_back({file, g.line, Severity::warning,
                        g.name + ": \"" + g.parameters + "\" changes nothing on the plate (t first for a fixed text;"
                        " r, g, b for the colour; f for the font)"});
}

}  // namespace

// ===========================================================================
// check_panel

std::vector<CheckMessage> check_panel(const PanelConfig& panel, Module& module, const CheckOptions& options) {
    // Messages are added check by check and put into file order at the very end.
    std::vector<CheckMessage> out;
    const std::string& file = panel.file;
    for (const std::string& w : panel.warnings) out.push_back(from_reader(file, w, Severity::warning));

    // Names of this module's gauges.
    for (const PanelGauge& g : panel.gauges) {
        // The catalogue at hand knows this module's gauges only, so names from other modules are
        // not judged.
        if (!module_matches(g.module, options.module_name)) continue;
        const GaugeHeader* header = find_gauge_any_case(module, g.gauge);
        if (!header) {
            const std::string near = nearest_gauge_name(module, g.gauge);
            out.push_back({file, g.line, Severity::error,
                           options.module_name + " has no gauge named \"" + g.gauge + "\"" +
                               (near.empty() ? " (panelhost list names them all)" : "; did you mean " + near + "?")});
        } else if (g.gauge != header->name) {
            out.push_back({file, g.line, Severity::note,
                           "\"" + g.gauge + "\" is written in another letter case than the gauge's name " + header->name});
        }
    }

    // The panel placed as the host places it.
    std::vector<PanelGaugeInfo> parameter_gauges;
    // Filled inside the block below and used after it, when the host that supplied the windows is
    // gone.
    std::vector<PanelWindow> windows;
    {
        // The block bounds the life of this host: Instance pointers taken inside must not leave
        // it, which is why the parameter checks get copied texts.
        ScratchHost s(module);
        std::string error;
        std::vector<std::string> placing;
        place_panel(s.host, panel, options.module_name, &error, &placing);
        for (const std::string& w : placing) {
            if (w.find("has no gauge named") != std::string::npos) continue;  // an error above, with a suggestion
            // Both tests go by the wording of the placing warnings, so a change to that wording
            // must be made here as well.
            out.push_back(from_reader(file, w, w.find("drawn as a placeholder") != std::string::npos ? Severity::note
                                                                                                       : Severity::warning));
        }
        windows = s.host.windows;

        // Duplicate window idents.
        for (size_t i = 0; i < windows.size(); ++i)
            for (size_t j = 0; j < i; ++j) {
                // Numbered windows are compared by number. A negative ident falls back on the
                // name, in any letter case, and a window with neither number nor name is no
                // duplicate of another.
                const bool same = windows[i].ident >= 0 ? windows[i].ident == windows[j].ident
                                                        : !windows[i].ident_name.empty() &&
                                                              lower(windows[i].ident_name) == lower(windows[j].ident_name);
                if (!same) continue;
                out.push_back({file, windows[i].line, Severity::error,
                               "[" + windows[i].section + "] has the ident of [" + windows[j].section + "] (line " +
                                   std::to_string(windows[j].line) + "): window commands reach only one of them"});
                // One message for each repeated window, against the first it matches: if three
                // share an ident, the second and third are both reported against the first.
                break;
            }

        // Engine_On: once.
        std::vector<const Instance*> systems;
        for (const auto& i : s.host.instances)
            if (i->name == "Engine_On") systems.push_back(i.get());
        if (systems.empty())
            out.push_back({file, 0, Severity::error,
                           "no Korvan_Instr!Engine_On: nothing sets the aircraft's systems up (battery, generators,"
                           " pumps, radios) or schedules the mixtures; place it once, as gaugeNN=Korvan_Instr!Engine_On,"
                           " 0, 0, 1, 1"});
        // The first placement is the good one; those from index 1 on are reported at their own
        // lines.
        for (size_t i = 1; i < systems.size(); ++i)
            out.push_back({file, systems[i]->line, Severity::error,
                           "Engine_On placed again (first at line " + std::to_string(systems[0]->line) +
                               "): the set-up and the mixture schedule run once per placement"});

        // Geometry, window by window.
        std::vector<Placed> placed;
        // All boxes are worked out before the tests, because the overlap check needs them in
        // pairs.
        for (const auto& i : s.host.instances) placed.push_back(placed_box(*i, options));
        for (const Placed& p : placed) {
            const Instance& i = *p.instance;
            auto window = std::find_if(windows.begin(), windows.end(), [&](const PanelWindow& w) { return w.section == i.window; });
            // Half a unit of slack at the right and bottom allows for fractions in a derived
            // height or width; the left and top get none. A window without a size in millimetres
            // sets no bounds and is not tested.
            if (window != windows.end() && window->size_mm_w > 0 && window->size_mm_h > 0 && !invisible(i) &&
                (p.x < 0 || p.y < 0 || p.x + p.w > window->size_mm_w + 0.5 || p.y + p.h > window->size_mm_h + 0.5))
                out.push_back({file, i.line, Severity::warning,
                               i.name + " at " + box_text(p.x, p.y, p.w, p.h) + " reaches outside [" + i.window + "] (" +
                                   std::to_string(window->size_mm_w) + " x " + std::to_string(window->size_mm_h) + ")"});
            // With a width alone, placed_box derives the height from the picture, so there is no
            // written height to judge.
            if (i.w > 0 && i.h > 0 && !invisible(i)) {
                const double keeps = p.w * p.pixel_h / p.pixel_w;  // the height that keeps the picture's aspect
                // A tenth of the right height is allowed, and at least one unit for small gauges.
                // A picture of 200 x 100 pixels drawn 100 wide should be 50 high: 54 passes, 60 is
                // reported.
                if (std::abs(p.h - keeps) > std::max(1.0, SQUASH_TOLERANCE * keeps))
                    out.push_back({file, i.line, Severity::warning,
                                   i.name + " drawn " + std::to_string(i.w) + " x " + std::to_string(i.h) +
                                       " is squashed out of its picture's aspect (" + std::to_string(p.pixel_w) +
                                       " x " + std::to_string(p.pixel_h) + " pixels; " + std::to_string(i.w) + " x " +
                                       std::to_string(static_cast<int>(std::lround(keeps))) +
                                       " keeps it, or give the width alone)"});
            }
        }
        // Click areas that overlap: a click there reaches only one gauge.
        for (size_t a = 0; a < placed.size(); ++a)
            for (size_t b = 0; b < a; ++b) {
                // b stays below a, so each pair is met once; the message stands at the line of the
                // gauge placed later and names the earlier one's line.
                const Placed &p = placed[a], &q = placed[b];
                if (p.instance->window != q.instance->window || invisible(*p.instance) || invisible(*q.instance)) continue;
                auto boxes = [](const Placed& g) {
                    std::vector<std::array<double, 4>> out;
                    // Brings click areas from picture pixels to window units: a picture of 200
                    // pixels drawn 100 wide has sx = 0.5, so an area at pixel 40 starts 20 units
                    // from the gauge's left edge.
                    const double sx = g.w / g.pixel_w, sy = g.h / g.pixel_h;
                    for (const ClickAreaInfo& c : click_areas(*g.instance)) {
                        if (c.whole) out.push_back({g.x, g.y, g.w, g.h});
                        else out.push_back({g.x + c.x * sx, g.y + c.y * sy, c.w * sx, c.h * sy});
                    }
                    return out;
                };
                bool reported = false;
                for (const auto& u : boxes(p)) {
                    for (const auto& v : boxes(q)) {
                        // The common part runs from the larger start to the smaller end; for boxes
                        // that do not meet, a difference comes out negative and the next test
                        // drops the pair.
                        const double x0 = std::max(u[0], v[0]), y0 = std::max(u[1], v[1]);
                        const double x1 = std::min(u[0] + u[2], v[0] + v[2]), y1 = std::min(u[1] + u[3], v[1] + v[3]);
                        // Less than half a unit either way counts as touching, not overlapping, so
                        // neighbours whose scaled edges differ by a fraction are not reported.
                        if (x1 - x0 < 0.5 || y1 - y0 < 0.5) continue;
                        out.push_back({file, p.instance->line, Severity::warning,
                                       "a click area of " + p.instance->name + " overlaps one of " + q.instance->name +
                                           " (line " + std::to_string(q.instance->line) + ") at " +
                                           box_text(x0, y0, x1 - x0, y1 - y0) + ": a click there reaches only one"});
                        // The first overlap is enough for a pair of gauges; the flag carries the
                        // break out of the outer loop too.
                        reported = true;
                        break;
                    }
                    if (reported) break;
                }
            }
        // The texts as written: the gauges may have rewritten their copies at install.
        std::map<int, const PanelGauge*> by_line;
        // The line number is the link between a placed instance and its panel entry. An instance
        // whose line is not found is still listed, with an empty text and has_parameters false.
        for (const PanelGauge& g : panel.gauges) by_line[g.line] = &g;
        for (const auto& i : s.host.instances) {
            const PanelGauge* g = by_line.count(i->line) ? by_line[i->line] : nullptr;
            parameter_gauges.push_back({i->name, i->window, g ? g->parameters : std::string(),
                                        g && g->has_parameters, i->line});
        }
    }

    // Parameter texts, each gauge on a host of its own.
    for (const PanelGaugeInfo& g : parameter_gauges) {
        switch (parameter_kind(g.name)) {
            case ParameterKind::engine:
                if (g.has_parameters && !trim(g.parameters).empty()) check_engine(module, g, &out, file);
                break;
            // Runs even without a parameter text, since a button may send window commands at load
            // or on a click all the same.
            case ParameterKind::window_button: check_window_button(module, g, windows, &out, file); break;
            case ParameterKind::registration:
                if (g.has_parameters) check_registration(module, g, &out, file);
                break;
            case ParameterKind::none:
                if (g.has_parameters && !trim(g.parameters).empty())
                    out.push_back({file, g.line, Severity::warning,
                                   g.name + " reads no parameter text: \"" + g.parameters + "\" does nothing"});
                break;
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const CheckMessage& a, const CheckMessage& b) { return a.line < b.line; });
    return out;
}

}  // namespace ph
