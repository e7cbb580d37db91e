// The layout editor's routes. Every handler but the page's files runs with
// the host's lock held (Route::locked), so the text, the undo history and
// the host change together.
#include "panelhost/edit.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "panelhost/panel_edit.h"
#include "panelhost/text.h"
#if defined(KORVAN_RENDER)
#include "panelhost/render.h"
#endif

namespace ph {

namespace {

using json = nlohmann::json;

// Named limits: an undo history deep enough for an afternoon's layout.
constexpr size_t MAX_UNDO = 500;
// Bounds positions and sizes alike, and keeps them well inside an int, which int_param relies on
// when it converts.
constexpr int MAX_COORDINATE = 100000;

// The text in force is in neither list; it is s.flight.config.text. Both lists hold whole texts
// with the nearest step at the back. A step moves one text across and an edit empties redo, so
// together they never hold more than MAX_UNDO.
struct Editor {
    std::string file;        // the one file saved to: the server's --panel
    std::string saved;       // the text as it is on disk
    std::vector<std::string> undo, redo;  // earlier and later texts
};

// Reads the value as a double, checks it and only then rounds, so 12.6 is accepted as 13. The
// limits are whole numbers, so rounding cannot carry a checked value past them. On failure *out is
// left alone and *why holds the message for the reply.
bool int_param(const HttpRequest& r, const char* name, int low, int high, int* out, std::string* why) {
    auto found = r.query.find(name);
    if (found == r.query.end()) {
        *why = std::string("missing parameter ") + name;
        return false;
    }
    char* end = nullptr;
    const double v = std::strtod(found->second.c_str(), &end);
    // An empty string needs its own test, because strtod consumes nothing and leaves end on the
    // terminator, which would pass as 0. *end rejects trailing characters as in 12px. The finite
    // test catches nan, which strtod accepts and which would pass both range comparisons.
    if (found->second.empty() || *end || !std::isfinite(v) || v < low || v > high) {
        *why = std::string("parameter ") + name + " takes a number from " + std::to_string(low) + " to " +
               std::to_string(high);
        return false;
    }
    *out = static_cast<int>(std::lround(v));
    return true;
}

// A gauge's picture size and the size it is drawn at in its window.
void sizes(ServeSession& s, const Instance& g, int* pw, int* ph_, double* w, double* h) {
#if defined(KORVAN_RENDER)
    gauge_size(g, *s.bitmaps, pw, ph_);
    placed_size(g, *s.bitmaps, w, h);
#else
    (void)s;
    // Without the renderer the size comes from the gauge's records. The width is the one given,
    // else the header's, else the picture's own; a missing height follows the picture's
    // proportions, so a 200 x 100 picture drawn 150 wide is 75 high. The max keeps a picture width
    // of 0 from being a divisor.
    gauge_extent(g, pw, ph_);
    *w = g.w > 0 ? g.w : g.header.width_mm > 0 ? g.header.width_mm : *pw;
    *h = g.h > 0 ? g.h : *w * *ph_ / std::max(1, *pw);
#endif
}

// Gathers the editor's whole view: windows and placements from the host, parameters and text from
// the configuration. Successful edits, history steps and saves answer with it, so the page can
// replace what it holds instead of merging changes.
json document(ServeSession& s, const Editor& ed) {
    const Host& host = *s.host;
    const PanelConfig& config = s.flight.config;
    json windows = json::array();
    for (size_t i = 0; i < host.windows.size(); ++i) {
        const PanelWindow& w = host.windows[i];
        windows.push_back({{"index", i}, {"section", w.section}, {"title", w.title}, {"ident", w.ident},
                           {"size", {w.size_mm_w, w.size_mm_h}}, {"virtual_cockpit", w.virtual_cockpit},
                           {"background", !w.background.empty()}, {"colour", w.background_rgb}});
    }
    json placeholders = json::array();
    for (const PanelWindow& w : host.windows)
        for (const PanelPlaceholder& p : w.placeholders)
            placeholders.push_back({{"window", w.section}, {"name", p.name}, {"x", p.x}, {"y", p.y}, {"w", p.w}, {"h", p.h}});
    json gauges = json::array();
    for (size_t i = 0; i < host.instances.size(); ++i) {
        const Instance& g = *host.instances[i];
        int pw = 1, ph_ = 1;
        double w = 0, h = 0;
        sizes(s, g, &pw, &ph_, &w, &h);
        // The line is the key by which the place, parameters and delete routes find a gauge; id is
        // just its index in the host's list. w and h are the size as drawn, given_w and given_h
        // the size set for the instance, which may be 0.
        json entry{{"id", i}, {"line", g.line}, {"name", g.name}, {"window", g.window}, {"x", g.x}, {"y", g.y},
                   {"w", w}, {"h", h}, {"given_w", g.w}, {"given_h", g.h}, {"pixel_w", pw}, {"pixel_h", ph_},
                   {"parameters", ""}, {"has_parameters", false}};
        // Instance and configuration entry are joined by line. The comma puts both assignments
        // under the if; a gauge without a match keeps the defaults set above.
        for (const PanelGauge& pg : config.gauges)
            if (pg.line == g.line) entry["parameters"] = pg.parameters, entry["has_parameters"] = pg.has_parameters;
        gauges.push_back(entry);
    }
    json catalogue = json::array();
    for (const GaugeHeader* g : s.flight.module.gauges) catalogue.push_back({{"name", g->name}, {"width_mm", g->width_mm}});
    // dirty compares whole texts instead of counting edits, so undoing back to the saved text
    // makes the document clean again.
    return json{{"file", ed.file},        {"boot", s.boot},
                {"dirty", config.text != ed.saved},
                {"can_undo", !ed.undo.empty()}, {"can_redo", !ed.redo.empty()},
                {"windows", windows},     {"gauges", gauges},
                {"placeholders", placeholders}, {"catalogue", catalogue},
                {"warnings", s.flight.warnings}};
}

// What makes two versions of the panel the same flight: everything but the
// gauges' positions and sizes and the windows' titles.
std::string structure(const PanelConfig& c) {
    std::string key;
    for (const PanelWindow& w : c.windows)
        key += w.section + "|" + std::to_string(w.ident) + "|" + std::to_string(w.size_mm_w) + "x" +
               std::to_string(w.size_mm_h) + "|" + w.file + "\n";
    // The line is part of the key because apply_text pairs gauges by it: an edit that moves a
    // gauge to another line counts as a new structure. The \x01 tells a gauge without parameters
    // from one whose parameters are empty.
    for (const PanelGauge& g : c.gauges)
        key += g.window + "|" + std::to_string(g.line) + "|" + g.module + "!" + g.gauge + "|" +
               (g.has_parameters ? g.parameters : "\x01") + "\n";
    return key;
}

// Puts a new text in force: in place when only positions, sizes or titles
// changed, so the flight goes on; else the panel is placed again.
bool apply_text(ServeSession& s, const std::string& text, std::string* error) {
    PanelConfig next;
    // The text is parsed into a separate configuration, so one that does not parse leaves the
    // flight and the host as they were.
    if (!parse_panel_cfg(text, s.flight.config.file, next, error)) return false;
    // Carried over from the panel in force before either path below uses the new configuration.
    next.folder = s.flight.config.folder;
    Host& host = *s.host;
    if (structure(next) != structure(s.flight.config)) return replace_panel(s, next, error);
    // Pairing by line is enough here: equal structures mean the same gauges on the same lines. The
    // existing instances are changed, not rebuilt, which is what lets the flight go on.
    for (auto& instance : host.instances)
        for (const PanelGauge& g : next.gauges)
            if (g.line == instance->line) instance->x = g.x, instance->y = g.y, instance->w = g.w, instance->h = g.h;
    for (PanelWindow& w : host.windows)
        for (const PanelWindow& n : next.windows)
            if (n.section == w.section) w.title = n.title;
    // Comes last, since the structure comparison above needs the old configuration, and next is
    // empty of meaning once moved from.
    s.flight.config = std::move(next);
    return true;
}

// An edit: the text it makes, put in force and remembered for undo.
HttpReply edit(ServeSession& s, Editor& ed, bool ok, const std::string& text, const std::string& why) {
    // The handlers pass on the outcome of their own checks, so a bad parameter ends here with its
    // message and neither the panel nor the history changes.
    if (!ok) return reply_error(why, 400);
    // A copy, not a reference: apply_text replaces the configuration, and the old text is still
    // needed for undo.
    const std::string before = s.flight.config.text;
    // An edit that changes nothing adds no undo step and leaves redo intact, for example when a
    // gauge is dropped where it stood.
    if (text == before) return reply_json(document(s, ed));
    std::string error;
    if (!apply_text(s, text, &error)) return reply_error(error, 400);
    // The history is touched only once the new text is in force, so a refused edit leaves no step
    // behind. Past MAX_UNDO the oldest text is dropped.
    ed.undo.push_back(before);
    if (ed.undo.size() > MAX_UNDO) ed.undo.erase(ed.undo.begin());
    // The redo texts followed from the text just replaced; redoing one after a new edit would
    // silently discard that edit.
    ed.redo.clear();
    return reply_json(document(s, ed));
}

// Undo and redo are the same move with the lists swapped. With undo holding A, B and C in force, a
// step back applies B, leaves A in undo and puts C in redo; a step forward then brings C back.
HttpReply step_history(ServeSession& s, Editor& ed, bool back) {
    std::vector<std::string>& from = back ? ed.undo : ed.redo;
    std::vector<std::string>& to = back ? ed.redo : ed.undo;
    if (from.empty()) return reply_error(back ? "nothing to undo" : "nothing to redo", 400);
    std::string error;
    const std::string now = s.flight.config.text;
    // Applied before anything is popped, so a text that cannot be put in force leaves both lists
    // unchanged.
    if (!apply_text(s, from.back(), &error)) return reply_error(error, 400);
    from.pop_back();
    to.push_back(now);
    return reply_json(document(s, ed));
}

// Writes the text to the editor's own file: a new file beside it, then
// renamed over it, so a failure leaves the old file whole.
HttpReply save(ServeSession& s, Editor& ed) {
    const std::string& text = s.flight.config.text;
    // Being in the same folder keeps it on the same file system, which a rename needs.
    const std::string temporary = ed.file + ".saving";
    {
        // Binary mode writes the text's line ends byte for byte. The enclosing block closes the
        // stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // The flush pushes the buffered bytes out while the result can still be checked; otherwise
        // a full disk might show only when the stream closes, where the error would go unnoticed.
        if (!out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
            std::remove(temporary.c_str());
            return reply_error(ed.file + ": cannot write", 500);
        }
    }
    if (std::rename(temporary.c_str(), ed.file.c_str()) != 0) {
        std::remove(temporary.c_str());
        return reply_error(ed.file + ": cannot replace", 500);
    }
    // Set only after the rename has succeeded, so after a failed save the document still counts as
    // dirty.
    ed.saved = text;
    return reply_json(document(s, ed));
}

// no-cache lets a browser keep the page but makes it ask the server before using it again, so a
// stale copy is not shown after the server changes.
HttpReply asset(const char* type, const char* content) {
    HttpReply out;
    out.type = type;
    out.body = content;
    out.headers.push_back({"Cache-Control", "no-cache"});
    return out;
}

#if defined(KORVAN_RENDER)
// A window's background bitmap as PNG.
HttpReply background(ServeSession& s, const HttpRequest& r) {
    // The route is registered with the path up to its last slash; what follows is the window's
    // index and .png.
    const std::string name = r.path.substr(std::string("/api/edit/background/").size());
    size_t index = 0;
    // The order matters: the window is looked up only if path_number has accepted the name and set
    // the index.
    if (!path_number(name, ".png", s.host->windows.size(), &index) || s.host->windows[index].background.empty())
        return reply_error("no background " + name.substr(0, 20), 404);
    Picture picture;
    std::string error;
    if (!read_bmp(s.host->windows[index].background, &picture, &error))
        return reply_error(error, 404);
    HttpReply out;
    out.type = "image/png";
    if (!encode_png(picture, &out.body)) return reply_error("cannot encode the background", 500);
    return out;
}
#endif

}  // namespace

void add_editor(ServeSession& s) {
    // Each handler that needs the editor holds a copy of this pointer, so the editor lives as long
    // as the routes do.
    auto ed = std::make_shared<Editor>();
    ed->file = s.options.edit_file;
    {
        // This runs outside any route, so nothing else has taken the lock for it. The text in
        // force now is taken as the one on disk.
        std::lock_guard<std::mutex> guard(s.host_lock);
        ed->saved = s.flight.config.text;
    }
    // Registers a route with its locked flag set, which the handlers need because they change the
    // host, the text and the history. The session is captured by reference only for this
    // function's own use; handlers get theirs as an argument.
    auto route = [&s](const char* method, const char* path, bool writes, auto handler) {
        s.routes.push_back({method, path, true, writes, handler});
    };
    // The page and its script are fixed content and touch no shared state, so they are served
    // without the lock.
    s.routes.push_back({"GET", "/edit.html", false, false,
                        [](ServeSession&, const HttpRequest&) { return asset("text/html; charset=utf-8", web_edit_html); }});
    s.routes.push_back({"GET", "/edit.js", false, false, [](ServeSession&, const HttpRequest&) {
                            return asset("text/javascript; charset=utf-8", web_edit_js);
                        }});
    route("GET", "/api/edit/document", false,
          [ed](ServeSession& s, const HttpRequest&) { return reply_json(document(s, *ed)); });
#if defined(KORVAN_RENDER)
    route("GET", "/api/edit/background/", false, [](ServeSession& s, const HttpRequest& r) { return background(s, r); });
#endif
    route("POST", "/api/edit/place", true, [ed](ServeSession& s, const HttpRequest& r) {
        std::string why, text;
        int line = 0, x = 0, y = 0, w = 0, h = 0;
        // The chain stops at the first check that fails, so why describes that one and the text is
        // not made. Positions may be negative; w and h may be 0 but not below.
        const bool ok = int_param(r, "line", 1, 1 << 24, &line, &why) &&
                        int_param(r, "x", -MAX_COORDINATE, MAX_COORDINATE, &x, &why) &&
                        int_param(r, "y", -MAX_COORDINATE, MAX_COORDINATE, &y, &why) &&
                        int_param(r, "w", 0, MAX_COORDINATE, &w, &why) && int_param(r, "h", 0, MAX_COORDINATE, &h, &why) &&
                        edit_place_gauge(s.flight.config, line, x, y, w, h, &text, &why);
        return edit(s, *ed, ok, text, why);
    });
    route("POST", "/api/edit/parameters", true, [ed](ServeSession& s, const HttpRequest& r) {
        std::string why, text;
        int line = 0;
        const bool ok = int_param(r, "line", 1, 1 << 24, &line, &why) &&
                        edit_gauge_parameters(s.flight.config, line, param(r, "text"), &text, &why);
        return edit(s, *ed, ok, text, why);
    });
    route("POST", "/api/edit/delete", true, [ed](ServeSession& s, const HttpRequest& r) {
        std::string why, text;
        int line = 0;
        const bool ok = int_param(r, "line", 1, 1 << 24, &line, &why) && edit_delete_gauge(s.flight.config, line, &text, &why);
        return edit(s, *ed, ok, text, why);
    });
    route("POST", "/api/edit/add", true, [ed](ServeSession& s, const HttpRequest& r) {
        std::string why, text;
        int x = 0, y = 0, line = 0;
        const std::string gauge = param(r, "gauge");
        const GaugeHeader* header = find_gauge(s.flight.module, gauge);
        // The name is cut to 40 characters so that a long request does not come back whole in the
        // error.
        if (!header) return reply_error("the module has no gauge named \"" + gauge.substr(0, 40) + "\"", 400);
        // The text gets the catalogue's spelling from the header, not the request's, and the
        // header's width cut to a whole number.
        const bool ok = int_param(r, "x", -MAX_COORDINATE, MAX_COORDINATE, &x, &why) &&
                        int_param(r, "y", -MAX_COORDINATE, MAX_COORDINATE, &y, &why) &&
                        edit_add_gauge(s.flight.config, param(r, "window"), std::string("Korvan_Instr!") + header->name,
                                       x, y, static_cast<int>(header->width_mm), &text, &line, &why);
        return edit(s, *ed, ok, text, why);
    });
    route("POST", "/api/edit/window", true, [ed](ServeSession& s, const HttpRequest& r) {
        std::string why, text, section;
        int w = 0, h = 0;
        // Unlike a gauge's size, a window's must be at least 1 each way.
        const bool ok = int_param(r, "w", 1, MAX_COORDINATE, &w, &why) && int_param(r, "h", 1, MAX_COORDINATE, &h, &why) &&
                        edit_add_window(s.flight.config, param(r, "title"), w, h, &text, &section, &why);
        return edit(s, *ed, ok, text, why);
    });
    route("POST", "/api/edit/rename", true, [ed](ServeSession& s, const HttpRequest& r) {
        std::string why, text;
        const bool ok = edit_rename_window(s.flight.config, param(r, "section"), param(r, "title"), &text, &why);
        return edit(s, *ed, ok, text, why);
    });
    route("POST", "/api/edit/undo", true, [ed](ServeSession& s, const HttpRequest&) { return step_history(s, *ed, true); });
    route("POST", "/api/edit/redo", true, [ed](ServeSession& s, const HttpRequest&) { return step_history(s, *ed, false); });
    route("POST", "/api/edit/save", true, [ed](ServeSession& s, const HttpRequest&) { return save(s, *ed); });
}

}  // namespace ph
