// `panelhost serve`: the panel in browsers. The page draws the gauges itself
// from the module's bitmaps (sent once) and a stream of what changed; the
// server runs the host and publishes a snapshot of its displayed state after
// every frame and every click.
//
// Index
//   1. Replies and arguments
//   2. The session: opening, flights, jumps, the journal
//   3. Snapshots and the stream
//   4. What the page is told once: the panel, its bitmaps
//   5. Pairing: the PIN, the cookie, read-only viewers
//   6. The routes and handle()
//   7. The socket: httplib handlers over handle(), and serve()
//
// Threads: the host is called only with host_lock held (one caller at a time,
// as in the simulator): by the simulation thread and the request handlers.
// Streams read published snapshots under snapshot_lock, never the host.
#include "panelhost/serve.h"
#include "panelhost/edit.h"

#include "panelhost/drawing_rules.h"
#include "panelhost/os.h"
#if defined(KORVAN_RENDER)
#include "panelhost/render.h"
#include "panelhost/window_art.h"

#include <cairo.h>
#endif

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <thread>

namespace ph {

#if !defined(KORVAN_RENDER)
struct BitmapStore {};
#endif

ServeSession::~ServeSession() = default;

namespace {

using json = nlohmann::json;

// Limits, with their reasons.
constexpr long COORDINATE_LIMIT = 100000;      // far beyond any gauge: a drag may leave its gauge
constexpr double SPEED_LIMIT = 64;             // the simulation thread keeps up to here
constexpr double JUMP_LIMIT = 86400;           // a day of flight
constexpr double JUMP_SLICE_SECONDS = 0.02;    // a jump holds the host this long at a time: others keep going
constexpr size_t EVENTS_SHOWN = 12;            // the instructor's list of key events
constexpr int PAIRING_TRIES = 5;               // wrong PINs before pairing pauses
constexpr auto PAIRING_PAUSE = std::chrono::seconds(30);
constexpr const char* COOKIE = "korvan_pair";
constexpr int ATLAS_WIDTH = 4096;              // the bitmaps' sheet: within every browser's largest image
// What one connection may hold of the server. The page's requests carry
// their arguments in the query and no body of any size; a connection that
// stalls (or half closes) mid-request gives its thread back after the
// timeout; the pages' streams leave threads for the requests.
constexpr size_t SERVER_THREADS = 64;
constexpr size_t STREAM_LIMIT = 48;             // open streams; more screens get a 503 and retry
constexpr size_t BODY_LIMIT = 64 * 1024;        // a larger body is refused with 413
constexpr time_t SOCKET_TIMEOUT_SECONDS = 5;    // a read or write that waits longer ends the connection
constexpr size_t KEEP_ALIVE_REQUESTS = 1000;    // requests on one connection before it is closed
// The users' actions a flight keeps for its jumps back: hours of clicking,
// and a jump back replays no more than this.
constexpr size_t JOURNAL_LIMIT = 100000;

// ===========================================================================
// 1. Replies and arguments

std::string dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

HttpReply reply_json(const json& j, int status) {
    HttpReply r;
    r.status = status;
    r.body = dump(j);
    return r;
}

HttpReply reply_error(const std::string& message, int status) { return reply_json(json{{"error", message}}, status); }

std::string param(const HttpRequest& r, const char* name) {
    auto it = r.query.find(name);
    return it == r.query.end() ? "" : it->second;
}

namespace {

bool has(const HttpRequest& r, const char* name) { return r.query.count(name) != 0; }

bool number_arg(const HttpRequest& r, const char* name, double* out, std::string* error) {
    if (!has(r, name)) {
        *error = std::string("missing parameter ") + name;
        return false;
    }
    const std::string text = param(r, name);
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || text.size() > 40 || *end || !std::isfinite(v)) {
        *error = std::string("parameter ") + name + " is not a number: " + text.substr(0, 40);
        return false;
    }
    *out = v;
    return true;
}

bool int_arg(const HttpRequest& r, const char* name, long low, long high, long* out, std::string* error) {
    double v = 0;
    if (!number_arg(r, name, &v, error)) return false;
    if (v != std::floor(v) || v < static_cast<double>(low) || v > static_cast<double>(high)) {
        *error = std::string("parameter ") + name + " must be a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high);
        return false;
    }
    *out = static_cast<long>(v);
    return true;
}

}  // namespace

bool path_number(const std::string& name, const char* suffix, size_t limit, size_t* number) {
    char* end = nullptr;
    const long n = std::strtol(name.c_str(), &end, 10);
    if (name.empty() || std::strcmp(end, suffix) != 0 || n < 0 || static_cast<unsigned long>(n) >= limit) return false;
    *number = static_cast<size_t>(n);
    return true;
}

namespace {

// host_lock held.
Instance* gauge_arg(ServeSession& s, const HttpRequest& r, size_t* index, std::string* error) {
    long i = 0;
    if (!int_arg(r, "gauge", 0, static_cast<long>(s.host->instances.size()) - 1, &i, error)) {
        if (has(r, "gauge")) *error = "unknown gauge " + param(r, "gauge").substr(0, 40);
        return nullptr;
    }
    *index = static_cast<size_t>(i);
    return s.host->instances[*index].get();
}

std::string url_encode(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else out += '%', out += digits[c >> 4], out += digits[c & 0xF];
    }
    return out;
}

std::string random_hex(size_t bytes) {
    std::random_device device;  // the system's entropy source
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < bytes; ++i) {
        const unsigned v = device() & 0xFF;
        out += digits[v >> 4], out += digits[v & 0xF];
    }
    return out;
}

// ===========================================================================
// 2. The session

// A gauge's size in its own pixels: its background bitmap's where the
// bitmaps are drawn, else the extent its records name.
void pixel_size(ServeSession& s, const Instance& g, int* w, int* h) {
#if defined(KORVAN_RENDER)
    std::lock_guard<std::mutex> guard(s.bitmap_store_lock);
    gauge_size(g, *s.bitmaps, w, h);
#else
    (void)s;
    gauge_extent(g, w, h);
#endif
}

void placed(ServeSession& s, const Instance& g, double* w, double* h) {
#if defined(KORVAN_RENDER)
    std::lock_guard<std::mutex> guard(s.bitmap_store_lock);
    placed_size(g, *s.bitmaps, w, h);
#else
    int pw = 0, ph_ = 0;
    pixel_size(s, g, &pw, &ph_);
    *w = g.w > 0 ? g.w : pw;
    *h = g.h > 0 ? g.h : *w * ph_ / std::max(1, pw);
#endif
}

void publish(ServeSession& s);

// A new flight from the start: the panel placed again, the scenario from
// its beginning. The journal stays: the simulation thread replays it.
bool start_flight(ServeSession& s, std::string* error) {
    if (!restart_panel(s.flight, error)) return false;
    s.scenario = s.scenario_as_read;
    if (s.scenario.has_registration) s.host->registration = s.scenario.registration;
    s.journal_replayed = 0;
    return true;
}

// A user's action on the host, live or replayed. host_lock held.
void apply(ServeSession& s, const JournalEntry& e) {
    Host& host = *s.host;
    switch (e.kind) {
        case JournalEntry::click:
            if (e.gauge < host.instances.size()) {
                Instance& g = *host.instances[e.gauge];
                click_flags(host, g, e.x, e.y, e.flags);
                evaluate(host, g);
            }
            break;
        case JournalEntry::set_var: set_var(host, e.id, e.value); break;
        case JournalEntry::fail: host.active_failures.insert(e.id); break;
        case JournalEntry::repair: host.active_failures.erase(e.id); break;
        case JournalEntry::window:
            if (e.id < host.windows.size()) host.windows[e.id].visible = e.value != 0;
            break;
    }
}

// The journal's entries due by the host's time, in order.
void replay_due(ServeSession& s) {
    while (s.journal_replayed < s.journal.size() && s.journal[s.journal_replayed].time <= s.host->time + 1e-9)
        apply(s, s.journal[s.journal_replayed++]);
}

// One frame of the flight, with the user's actions due before it.
bool frame(ServeSession& s, std::string* error) {
    replay_due(s);
    return step(*s.host, s.scenario, error);
}

// A jump to a time: back means a new flight, replayed with what the users
// did before that time (the module keeps its state in its own storage, out
// of the host's reach, so the host cannot keep copies of it to go back to).
// The simulation thread plays the frames a slice at a time.
bool start_jump(ServeSession& s, double time, std::string* error) {
    if (time < s.host->time) {
        s.journal.erase(std::remove_if(s.journal.begin(), s.journal.end(),
                                       [&](const JournalEntry& e) { return e.time > time; }),
                        s.journal.end());
        if (!start_flight(s, error)) return false;
    }
    s.jump_target = time;
    return true;
}

// The gauges' windows and element kinds, for the streams: they change only
// with the panel.
void index_gauges(ServeSession& s) {
    auto layout = std::make_shared<Layout>();
    layout->boot = s.boot;
    for (auto& g : s.host->instances) {
        int w = -1;
        for (size_t i = 0; i < s.host->windows.size(); ++i)
            if (s.host->windows[i].section == g->window) w = static_cast<int>(i);
        layout->gauge_window.push_back(w);
        std::vector<uint32_t> kinds;
        for (const ElementHeader* e : g->drawing_order) kinds.push_back(e->kind);
        layout->element_kinds.push_back(std::move(kinds));
    }
    s.layout = std::move(layout);
}

}  // namespace

std::unique_ptr<ServeSession> open_session(const ServeOptions& options, std::string* error) {
    auto s = std::make_unique<ServeSession>();
    s->options = options;
    s->boot = random_hex(8);
    s->bitmaps = std::make_unique<BitmapStore>();
#if defined(KORVAN_RENDER)
    s->bitmaps->dir = default_bitmap_dir();
#endif
    s->speed = options.speed;
    s->running = !options.paused;
    if (!parse_scenario(options.scenario_text, options.scenario_name, s->scenario_as_read, error)) return nullptr;
    std::lock_guard<std::mutex> guard(s->host_lock);
    if (!open_panel(s->flight, options.panel, error)) return nullptr;
    s->scenario = s->scenario_as_read;
    if (s->scenario.has_registration) s->host->registration = s->scenario.registration;
    // A first frame, so the page has something to show at once.
    if (!frame(*s, error)) return nullptr;
    index_gauges(*s);
    publish(*s);
    return s;
}

bool replace_panel(ServeSession& s, const PanelConfig& config, std::string* error) {
    s.flight.config = config;
    s.journal.clear();  // its clicks name gauges by their place in the old panel
    s.jump_target = -1;
    if (!start_flight(s, error) || !frame(s, error)) return false;
    s.boot = random_hex(8);
    index_gauges(s);
    {
        std::lock_guard<std::mutex> guard(s.bitmaps_lock);
        s.bitmaps_made = false;
        s.bitmap_bundle.clear();
    }
    publish(s);
    return true;
}

double simulation_turn(ServeSession& s) {
    std::lock_guard<std::mutex> guard(s.host_lock);
    const double period = 1.0 / (s.scenario.rate * s.speed);
    std::string why;
    if (s.jump_target >= 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(JUMP_SLICE_SECONDS);
        while (s.host->time + 1e-9 < s.jump_target && std::chrono::steady_clock::now() < until) {
            if (!frame(s, &why)) {
                s.last_error = why;
                s.jump_target = -1;
                break;
            }
        }
        if (s.host->time + 1e-9 >= s.jump_target) s.jump_target = -1;
        publish(s);
        return 0;
    }
    if (s.running) {
        if (!frame(s, &why)) {
            s.last_error = why;
            s.running = false;
        }
        publish(s);
    }
    return period;
}

namespace {

// ===========================================================================
// 3. Snapshots and the stream

int32_t tenths(double v, double scale = 10) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int32_t>(std::lround(std::clamp(v * scale, -2e9, 2e9)));
}

// ORDER: element_values(), the stream entries below and `values` in web/draw.js.
// What the page needs of each kind: a needle's angle (tenths of a degree
// clockwise from up), an icon's bitmap id (-1 for none), a slider's shift and
// a sprite's shift and turn (tenths of a pixel and of a degree), a moving
// image's place in its range (ten-thousandths).
Shown element_values(const ElementState& e) {
    Shown v;
    // What changes the drawing besides the values: hidden (or not drawn under
    // a failure), and how it shows at night (element_light(), with the panel
    // lights as they are) as IMAGE_BRIGHT or IMAGE_LUMINOUS.
    v.flags = (e.hidden ? IMAGE_HIDDEN : 0) | (e.light == Light::bright ? IMAGE_BRIGHT : 0) |
              (e.light == Light::luminous ? IMAGE_LUMINOUS : 0);
    switch (e.kind) {
        case ELEMENT_NEEDLE: v.a = tenths(e.angle); break;
        case ELEMENT_ICON: v.a = static_cast<int32_t>(std::clamp<int64_t>(e.image, -1, INT32_MAX)); break;
        case ELEMENT_SLIDER: v.a = tenths(e.x_offset), v.b = tenths(e.y_offset); break;
        case ELEMENT_MOVING_IMAGE: v.a = tenths(e.x_fraction, 10000), v.b = tenths(e.y_fraction, 10000); break;
        case ELEMENT_SPRITE: v.a = tenths(e.x_offset), v.b = tenths(e.y_offset), v.c = tenths(e.rotation); break;
        case ELEMENT_TEXT_STRING:
            v.text = cp1252_to_utf8(e.text);
            v.highlight_first = e.highlight_first, v.highlight_last = e.highlight_last;
            break;
        default: break;
    }
    return v;
}

// A stream entry: [gauge, element, flags, values by kind...].
json entry(size_t gauge, size_t element, uint32_t kind, const Shown& v) {
    json e = json::array({gauge, element, v.flags});
    switch (kind) {
        case ELEMENT_NEEDLE:
        case ELEMENT_ICON: e.push_back(v.a); break;
        case ELEMENT_SLIDER:
        case ELEMENT_MOVING_IMAGE: e.push_back(v.a), e.push_back(v.b); break;
        case ELEMENT_SPRITE: e.push_back(v.a), e.push_back(v.b), e.push_back(v.c); break;
        case ELEMENT_TEXT_STRING: e.push_back(v.text), e.push_back(v.highlight_first), e.push_back(v.highlight_last); break;
        default: break;
    }
    return e;
}

json sim_json(ServeSession& s) {
    json sim{{"running", s.running},
             {"speed", s.speed},
             {"night", s.night},
             {"lights", panel_lights_on(get_var(*s.host, PANEL_LIGHTS_VAR))},
             {"rate", s.scenario.rate},
             {"end", s.scenario_as_read.end}};
    sim["jump"] = s.jump_target >= 0 ? json(s.jump_target) : json(nullptr);
    if (!s.last_error.empty()) sim["error"] = s.last_error;
    return sim;
}

// The latest distinct key events, newest last: a schedule that sends the
// same event every frame would otherwise push everything else out.
std::vector<std::string> latest_events(const Host& host) {
    std::vector<const KeyEventRecord*> latest;
    for (size_t i = host.key_events.size(), scanned = 0; i-- > 0 && latest.size() < EVENTS_SHOWN && scanned < 20000;
         ++scanned) {
        const KeyEventRecord& k = host.key_events[i];
        bool seen = false;
        for (const KeyEventRecord* l : latest) seen = seen || (l->event == k.event && l->value == k.value && l->gauge == k.gauge);
        if (!seen) latest.push_back(&k);
    }
    std::vector<std::string> out;
    for (size_t i = latest.size(); i-- > 0;) {
        const KeyEventRecord& k = *latest[i];
        out.push_back(dump(json{{"t", k.time}, {"event", k.event}, {"value", k.value}, {"gauge", std::string(k.gauge)}}));
    }
    return out;
}

// host_lock held. During a jump the gauges keep what they showed before it
// (the frames in between are not worth drawing); the settings show progress.
void publish(ServeSession& s) {
    auto snap = std::make_shared<Snapshot>();
    Host& host = *s.host;
    std::shared_ptr<const Snapshot> previous;
    {
        std::lock_guard<std::mutex> guard(s.snapshot_lock);
        previous = s.snapshot;
    }
    if (s.jump_target >= 0 && previous && previous->gauges.size() == host.instances.size()) {
        *snap = *previous;
    } else {
        snap->layout = s.layout;
        snap->time = host.time;
        for (const PanelWindow& w : host.windows) snap->visible.push_back(w.visible);
        snap->gauges.resize(host.instances.size());
        for (size_t i = 0; i < host.instances.size(); ++i) {
            const Instance& g = *host.instances[i];
            snap->gauges[i].reserve(g.state.size());
            for (const ElementState& e : g.state) snap->gauges[i].push_back(element_values(e));
        }
        snap->event_count = host.key_events.size();
        snap->events = previous && previous->event_count == snap->event_count ? previous->events : latest_events(host);
    }
    snap->sim = dump(sim_json(s));
    std::lock_guard<std::mutex> guard(s.snapshot_lock);
    snap->seq = s.next_seq++;
    s.snapshot = std::move(snap);
    s.published.notify_all();
}

}  // namespace

void stop_streams(ServeSession& s) {
    std::lock_guard<std::mutex> guard(s.snapshot_lock);
    s.stopping = true;
    s.published.notify_all();
}

bool next_message(ServeSession& s, StreamClient& client, std::chrono::milliseconds wait, std::string* message) {
    std::shared_ptr<const Snapshot> snap;
    {
        std::unique_lock<std::mutex> guard(s.snapshot_lock);
        s.published.wait_for(guard, wait, [&] { return s.stopping || (s.snapshot && s.snapshot->seq > client.seq); });
        if (s.stopping || !s.snapshot || s.snapshot->seq <= client.seq) return false;
        snap = s.snapshot;
    }
    json m{{"seq", snap->seq}, {"t", snap->time}};
    const Layout& layout = *snap->layout;
    if (layout.boot != client.boot) m["boot"] = layout.boot, client.boot = layout.boot;
    if (snap->sim != client.sim) m["sim"] = json::parse(snap->sim), client.sim = snap->sim;
    if (snap->visible != client.visible) {
        json vis = json::array();
        for (bool v : snap->visible) vis.push_back(v ? 1 : 0);
        m["vis"] = vis;
        client.visible = snap->visible;
    }
    const size_t gauges = snap->gauges.size();
    if (client.sent.size() != gauges) client.sent.assign(gauges, {}), client.known.assign(gauges, false);
    json changes = json::array();
    for (size_t i = 0; i < gauges; ++i) {
        const int w = i < layout.gauge_window.size() ? layout.gauge_window[i] : -1;
        const bool shown = w >= 0 && static_cast<size_t>(w) < snap->visible.size() && snap->visible[w] &&
                           (client.windows.empty() || client.windows.count(static_cast<size_t>(w)));
        if (!shown) {
            client.known[i] = false;  // sent whole when it shows again
            continue;
        }
        const std::vector<Shown>& now = snap->gauges[i];
        std::vector<Shown>& sent = client.sent[i];
        const bool whole = !client.known[i] || sent.size() != now.size();
        if (i >= layout.element_kinds.size() || layout.element_kinds[i].size() != now.size()) continue;
        const std::vector<uint32_t>& kinds = layout.element_kinds[i];
        for (size_t e = 0; e < now.size(); ++e)
            if (whole || !(sent[e] == now[e])) changes.push_back(entry(i, e, kinds[e], now[e]));
        sent = now;
        client.known[i] = true;
    }
    if (!changes.empty()) m["g"] = std::move(changes);
    if (client.events && (client.first || snap->event_count != client.event_count)) {
        json ev = json::array();
        for (const std::string& e : snap->events) ev.push_back(json::parse(e));
        m["ev"] = std::move(ev);
        client.event_count = snap->event_count;
    }
    client.first = false;
    client.seq = snap->seq;
    *message = dump(m);
    return true;
}

namespace {

// ===========================================================================
// 4. What the page is told once

std::string css_colour(uint32_t colour) {  // Windows 0x00BBGGRR
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
    return out;
}

bool has_underlay(const PanelWindow& w) { return (!w.background.empty() && w.size_mm_w > 0) || !w.placeholders.empty(); }

json element_info(const ElementHeader* e) {
    json j{{"kind", e->kind}, {"res", e->resource_id}, {"x", e->x}, {"y", e->y},
           {"px", e->pivot_x}, {"py", e->pivot_y}, {"flags", e->image_flags}};
    switch (e->kind) {
        case ELEMENT_NEEDLE: {
            const Needle* n = reinterpret_cast<const Needle*>(e);
            j["table"] = n->table && n->table_count > 0;
            break;
        }
        case ELEMENT_TEXT_STRING: {
            const TextString* t = reinterpret_cast<const TextString*>(e);
            j["box"] = {t->box_width, t->box_height};
            j["font"] = cp1252_to_utf8(std::string(t->font, strnlen(t->font, sizeof t->font)));
            j["weight"] = t->font_weight;
            j["chars"] = t->char_count;
            j["colours"] = {css_colour(t->text_colour), css_colour(t->background_colour), css_colour(t->highlight_colour)};
            break;
        }
        case ELEMENT_SPRITE: {
            const Sprite* sp = reinterpret_cast<const Sprite*>(e);
            j["scale"] = {sp->texture_scale_x > 0 ? sp->texture_scale_x : 1, sp->texture_scale_y > 0 ? sp->texture_scale_y : 1};
            break;
        }
        case ELEMENT_MOVING_IMAGE: {
            const MovingImage* m = reinterpret_cast<const MovingImage*>(e);
            j["axes"] = {m->x_source.id != 0, m->y_callback != nullptr || m->y_source.id != 0};
            break;
        }
        case ELEMENT_ICON: j["count"] = reinterpret_cast<const Icon*>(e)->image_count; break;
        default: break;
    }
    return j;
}

// host_lock held.
json panel_json(ServeSession& s) {
    Host& host = *s.host;
    json windows = json::array();
    for (const PanelWindow& w : host.windows) {
        json jw{{"section", w.section}, {"title", w.title}, {"ident", w.ident}};
        if (w.size_mm_w > 0 && w.size_mm_h > 0) jw["size"] = {w.size_mm_w, w.size_mm_h};
        if (has_underlay(w)) jw["underlay"] = true;
#if defined(KORVAN_RENDER)
        double x = 0, y = 0, ew = 0, eh = 0;
        {
            std::lock_guard<std::mutex> store_guard(s.bitmap_store_lock);
            window_extent(host, w, *s.bitmaps, false, &x, &y, &ew, &eh);
        }
        jw["extent"] = {ew, eh};
#endif
        if (w.background_rgb >= 0) {
            char c[8];
            std::snprintf(c, sizeof c, "#%06x", w.background_rgb & 0xFFFFFF);
            jw["background"] = c;
        }
        windows.push_back(jw);
    }
    json gauges = json::array();
    for (size_t i = 0; i < host.instances.size(); ++i) {
        const Instance& g = *host.instances[i];
        int pw = 0, ph_ = 0;
        pixel_size(s, g, &pw, &ph_);
        double w = 0, h = 0;
        placed(s, g, &w, &h);
        json areas = json::array();
        for (const ClickAreaInfo& a : click_areas(g))
            areas.push_back({{"x", a.x}, {"y", a.y}, {"w", a.w}, {"h", a.h}, {"cursor", a.area->cursor}, {"flags", a.area->flags}});
        json elements = json::array();
        for (const ElementHeader* e : g.drawing_order) elements.push_back(element_info(e));
        gauges.push_back({{"id", i}, {"name", g.name}, {"window", g.window}, {"x", g.x}, {"y", g.y}, {"w", w},
                          {"h", h}, {"pixel_w", pw}, {"pixel_h", ph_}, {"areas", areas}, {"elements", elements}});
    }
    return json{{"boot", s.boot}, {"windows", windows}, {"gauges", gauges}};
}

// The bitmaps the panel's elements name (an icon's every image, a moving
// image's and a sprite's mask at id + 1), side by side in one picture, sent
// as one PNG: the page decodes it once. The index gives each bitmap's box.
// Pure black is clear in its alpha channel: the page draws transparent
// pictures and masks as they come, and opaque ones over black. Made once:
// the bitmaps never change.
void make_bitmaps(ServeSession& s) {
    std::lock_guard<std::mutex> guard(s.bitmaps_lock);
    if (s.bitmaps_made) return;
    s.bitmaps_made = true;
    json index = json::object();
#if defined(KORVAN_RENDER)
    // The bitmap store is the host's too (gauge sizes, the server's
    // pictures): read under its lock, the PNG made after.
    std::unique_lock<std::mutex> host_guard(s.host_lock);
    std::set<uint32_t> ids;
    {
        for (auto& g : s.host->instances) {
            for (const ElementHeader* e : g->drawing_order) {
                if (e->resource_id == NO_RESOURCE) continue;
                ids.insert(e->resource_id);
                if (e->kind == ELEMENT_ICON) {
                    const uint32_t count = std::min<uint32_t>(reinterpret_cast<const Icon*>(e)->image_count, 256);
                    for (uint32_t k = 0; k < count; ++k) ids.insert(e->resource_id + k);
                }
                if (e->kind == ELEMENT_SPRITE || e->kind == ELEMENT_MOVING_IMAGE) ids.insert(mask_resource(e->resource_id));
            }
        }
    }
    // Shelves of bitmaps, the tallest first, ATLAS_WIDTH wide.
    std::vector<std::pair<uint32_t, const Picture*>> pictures;
    {
        std::lock_guard<std::mutex> store_guard(s.bitmap_store_lock);
        for (uint32_t id : ids)
            if (const Picture* p = find_bitmap(*s.bitmaps, id)) pictures.push_back({id, p});
    }
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const auto& a, const auto& b) { return a.second->height > b.second->height; });
    int x = 0, y = 0, shelf = 0, width = 1;
    std::vector<std::pair<int, int>> places;
    for (const auto& [id, p] : pictures) {
        if (x > 0 && x + p->width > ATLAS_WIDTH) y += shelf, x = 0, shelf = 0;
        places.push_back({x, y});
        index[std::to_string(id)] = {x, y, p->width, p->height};
        x += p->width, shelf = std::max(shelf, p->height), width = std::max(width, x);
    }
    Picture atlas;
    atlas.resize(width, std::max(1, y + shelf));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = *pictures[i].second;
        for (int row = 0; row < p.height; ++row)
            std::memcpy(atlas.at(places[i].first, places[i].second + row), p.at(0, row), static_cast<size_t>(p.width) * 3);
    }
    host_guard.unlock();
    if (!encode_png(atlas, &s.bitmap_bundle, true)) s.bitmap_bundle.clear(), index = json::object();
#endif
    s.bitmap_index = dump(index);
    s.bitmap_etag = "\"" + std::to_string(std::hash<std::string>{}(s.bitmap_bundle)) + "\"";
}

// ===========================================================================
// 5. Pairing

// This machine's own addresses, where no one else can reach the server.
// Any other address (a LAN's, 0.0.0.0, another loopback alias) pairs first.
bool loopback(const std::string& address) { return address == "127.0.0.1" || address == "::1" || address == "localhost"; }

// Compares secrets in a time that does not depend on where they differ.
bool same_secret(const std::string& given, const std::string& secret) {
    unsigned char diff = given.size() == secret.size() ? 0 : 1;
    for (size_t i = 0; i < secret.size(); ++i) diff |= static_cast<unsigned char>(secret[i] ^ (i < given.size() ? given[i] : 0));
    return diff == 0 && !secret.empty();
}

std::string cookie_value(const HttpRequest& r) {
    auto it = r.headers.find("cookie");
    if (it == r.headers.end()) return "";
    const std::string& c = it->second;
    const std::string key = std::string(COOKIE) + "=";
    for (size_t at = 0; at < c.size();) {
        while (at < c.size() && (c[at] == ' ' || c[at] == ';')) ++at;
        size_t end = c.find(';', at);
        if (end == std::string::npos) end = c.size();
        if (c.compare(at, key.size(), key) == 0) return c.substr(at + key.size(), end - at - key.size());
        at = end;
    }
    return "";
}

enum class Access { none, viewer, pilot };

Access access(ServeSession& s, const HttpRequest& r) {
    std::lock_guard<std::mutex> guard(s.pairing_lock);
    if (s.pin.empty()) return Access::pilot;
    const std::string c = cookie_value(r);
    if (c.empty()) return Access::none;
    bool pilot = false, viewer = false;
    for (const std::string& p : s.paired) pilot = pilot || same_secret(c, p);
    for (const std::string& v : s.viewers) viewer = viewer || same_secret(c, v);
    return pilot ? Access::pilot : viewer ? Access::viewer : Access::none;
}

HttpReply pair(ServeSession& s, const HttpRequest& r) {
    std::lock_guard<std::mutex> guard(s.pairing_lock);
    if (s.pin.empty()) return reply_json(json{{"paired", "pilot"}});
    const auto now = std::chrono::steady_clock::now();
    if (now < s.pairing_locked_until) return reply_error("too many wrong PINs: try again in a moment", 429);
    const std::string pin = param(r, "pin"), token = param(r, "token"), viewer = param(r, "viewer");
    const char* role = nullptr;
    if (has(r, "pin") ? same_secret(pin, s.pin) : has(r, "token") && same_secret(token, s.pairing_token)) role = "pilot";
    else if (has(r, "viewer") && same_secret(viewer, s.viewer_token)) role = "viewer";
    if (!role) {
        if (++s.failed_pairings >= PAIRING_TRIES) s.failed_pairings = 0, s.pairing_locked_until = now + PAIRING_PAUSE;
        return reply_error("wrong PIN", 403);
    }
    s.failed_pairings = 0;
    const std::string cookie = random_hex(16);
    (std::string(role) == "pilot" ? s.paired : s.viewers).insert(cookie);
    HttpReply out = reply_json(json{{"paired", role}});
    out.headers.push_back({"Set-Cookie", std::string(COOKIE) + "=" + cookie +
                                             "; HttpOnly; SameSite=Strict; Path=/; Max-Age=2592000"});
    return out;
}

// ===========================================================================
// 6. The routes

struct Asset {
    const char* path;
    const char* type;
    const char* const* content;
    bool public_;  // served before pairing
};

const Asset assets[] = {
    {"/", "text/html; charset=utf-8", &web_index_html, false},
    {"/app.js", "text/javascript; charset=utf-8", &web_app_js, false},
    {"/draw.js", "text/javascript; charset=utf-8", &web_draw_js, false},
    {"/style.css", "text/css; charset=utf-8", &web_style_css, true},
    {"/pair", "text/html; charset=utf-8", &web_pair_html, true},
};

// The faces the module's texts name, from Debian's font packages, for
// screens that do not have them: a fixed table, nothing else of the disk.
struct FontFile {
    const char* path;
    const char* file;
};
const FontFile font_files[] = {
    {"/fonts/dseg7.ttf", "/usr/share/fonts/truetype/dseg/DSEG7Classic-Regular.ttf"},
    {"/fonts/sans.ttf", "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"},
    {"/fonts/sans-bold.ttf", "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"},
};

HttpReply font(const HttpRequest& r) {
    for (const FontFile& f : font_files) {
        if (r.path != f.path) continue;
        std::ifstream in(f.file, std::ios::binary);
        if (!in) break;
        HttpReply out;
        out.type = "font/ttf";
        out.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        out.headers.push_back({"Cache-Control", "public, max-age=86400"});
        return out;
    }
    return reply_error("not found", 404);
}

HttpReply sound(ServeSession& s, const HttpRequest& r) {
    const std::string name = r.path.substr(std::strlen("/api/sound/"));
    size_t id = 0;
    if (!path_number(name, ".wav", SIZE_MAX, &id)) return reply_error("not found", 404);
    for (const auto& b : s.host->os.buffers) {
        if (static_cast<size_t>(b->id) != id || b->samples.empty()) continue;
        std::string wav = "RIFF";
        auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF); };
        auto u16 = [&](uint16_t v) { wav += static_cast<char>(v & 0xFF); wav += static_cast<char>(v >> 8); };
        u32(static_cast<uint32_t>(36 + b->samples.size()));
        wav += "WAVEfmt ";
        u32(16);
        u16(b->format_tag), u16(b->channels);
        u32(b->samples_per_second), u32(b->average_bytes_per_second);
        u16(b->block_align), u16(b->bits_per_sample);
        wav += "data";
        u32(static_cast<uint32_t>(b->samples.size()));
        wav.append(reinterpret_cast<const char*>(b->samples.data()), b->samples.size());
        HttpReply out;
        out.type = "audio/wav";
        out.body = std::move(wav);
        out.headers.push_back({"Cache-Control", "max-age=3600"});
        return out;
    }
    return reply_error("no sound buffer " + name.substr(0, 20), 404);
}

// What lies under a window's gauges besides its colour: its background
// bitmap and other modules' gauges as placeholders (window_art.h), drawn by
// the server over the window's extent, by day or at night.
HttpReply underlay(ServeSession& s, const HttpRequest& r) {
#if defined(KORVAN_RENDER)
    const std::string name = r.path.substr(std::strlen("/api/underlay/"));
    size_t id = 0;
    if (!path_number(name, ".png", s.host->windows.size(), &id) || !has_underlay(s.host->windows[id]))
        return reply_error("no underlay " + name.substr(0, 20), 404);
    const PanelWindow& window = s.host->windows[id];
    double x = 0, y = 0, w = 0, h = 0;
    RenderOptions options;
    options.night = param(r, "night") == "1";
    cairo_surface_t* surface = nullptr;
    {
        std::lock_guard<std::mutex> store_guard(s.bitmap_store_lock);
        window_extent(*s.host, window, *s.bitmaps, false, &x, &y, &w, &h);
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::clamp(static_cast<int>(w), 1, 8192),
                                             std::clamp(static_cast<int>(h), 1, 8192));
        cairo_t* cr = cairo_create(surface);
        draw_window_underlay(cr, window, *s.bitmaps, options);
        cairo_destroy(cr);
    }
    HttpReply out;
    out.type = "image/png";
    const bool encoded = encode_surface_png(surface, &out.body);
    cairo_surface_destroy(surface);
    if (!encoded) return reply_error("cannot draw the underlay", 500);
    return out;
#else
    (void)s, (void)r;
    return reply_error("this panelhost draws no pictures", 404);
#endif
}

// The host's own drawing of a gauge: the page's fallback where it cannot draw.
HttpReply gauge_picture(ServeSession& s, const HttpRequest& r) {
#if defined(KORVAN_RENDER)
    const std::string name = r.path.substr(std::strlen("/api/gauge/"));
    size_t id = 0;
    if (!path_number(name, ".png", s.host->instances.size(), &id))
        return reply_error("unknown gauge " + name.substr(0, 20), 404);
    RenderOptions options;
    options.night = s.night;
    Picture picture;
    {
        std::lock_guard<std::mutex> store_guard(s.bitmap_store_lock);
        picture = render_gauge(*s.host->instances[id], *s.bitmaps, options);
    }
    HttpReply out;
    out.type = "image/png";
    if (!encode_png(picture, &out.body)) return reply_error("cannot draw the gauge", 500);
    out.headers.push_back({"Cache-Control", "no-store"});
    return out;
#else
    (void)s, (void)r;
    return reply_error("this panelhost draws no pictures", 404);
#endif
}

HttpReply tooltip(ServeSession& s, const HttpRequest& r) {
    std::string why;
    size_t index = 0;
    Instance* g = gauge_arg(s, r, &index, &why);
    long x = 0, y = 0;
    if (!g || !int_arg(r, "x", -COORDINATE_LIMIT, COORDINATE_LIMIT, &x, &why) ||
        !int_arg(r, "y", -COORDINATE_LIMIT, COORDINATE_LIMIT, &y, &why))
        return reply_error(why, 400);
    return reply_json(json{{"text", tooltip_at(*s.host, *g, static_cast<int>(x), static_cast<int>(y))}});
}

HttpReply journal_full() {
    return reply_error("this flight holds " + std::to_string(JOURNAL_LIMIT) +
                           " actions already: jump back to an earlier time to go on",
                       429);
}

// A click: the sounds it started are played by the page that made it alone.
HttpReply click_request(ServeSession& s, const HttpRequest& r) {
    std::string why;
    JournalEntry e;
    Instance* g = gauge_arg(s, r, &e.gauge, &why);
    long x = 0, y = 0;
    if (!g || !int_arg(r, "x", -COORDINATE_LIMIT, COORDINATE_LIMIT, &x, &why) ||
        !int_arg(r, "y", -COORDINATE_LIMIT, COORDINATE_LIMIT, &y, &why))
        return reply_error(why, 400);
    const std::string button = has(r, "button") ? param(r, "button") : "left";
    if (button == "left") e.flags = MOUSE_LEFT;
    else if (button == "right") e.flags = MOUSE_RIGHT;
    else if (button == "drag") e.flags = MOUSE_DRAG;
    else return reply_error("button is left, right or drag, not " + button.substr(0, 20), 400);
    if (s.jump_target >= 0) return reply_error("the flight is being played to the time asked for", 409);
    if (s.journal.size() >= JOURNAL_LIMIT) return journal_full();
    e.kind = JournalEntry::click;
    e.time = s.host->time;
    e.x = static_cast<int>(x), e.y = static_cast<int>(y);
    const size_t events = s.host->key_events.size(), plays = s.host->os.plays.size();
    ClickResult hit = click_flags(*s.host, *g, e.x, e.y, e.flags);
    // The effect shows at the next frame; evaluated now so the pages see it at once.
    evaluate(*s.host, *g);
    if (hit.hit) {
        s.journal.push_back(e);
        s.journal_replayed = s.journal.size();
    }
    json sounds = json::array();
    for (size_t i = plays; i < s.host->os.plays.size(); ++i)
        if (s.host->os.plays[i].started) sounds.push_back(s.host->os.plays[i].buffer);
    publish(s);
    return reply_json(json{{"hit", hit.hit}, {"cursor", hit.cursor},
                           {"key_events", s.host->key_events.size() - events}, {"sounds", sounds}});
}

HttpReply control(ServeSession& s, const HttpRequest& r) {
    std::string why;
    const std::string action = param(r, "action");
    double v = 0;
    long id = 0;
    JournalEntry e;
    e.time = s.host->time;
    if (action == "play") {
        s.running = true;
    } else if (action == "pause") {
        s.running = false;
    } else if (action == "speed") {
        if (!number_arg(r, "value", &v, &why) || v <= 0 || v > SPEED_LIMIT)
            return reply_error(why.empty() ? "speed must be above 0 and at most 64" : why, 400);
        s.speed = v;
    } else if (action == "night") {
        if (!int_arg(r, "value", 0, 1, &id, &why)) return reply_error(why, 400);
        s.night = id != 0;
    } else if (action == "jump") {
        if (!number_arg(r, "time", &v, &why) || v < 0 || v > JUMP_LIMIT)
            return reply_error(why.empty() ? "time must be from 0 to 86400 seconds" : why, 400);
        if (!start_jump(s, v, &why)) return reply_error(why, 400);
    } else if (action == "set") {
        if (!int_arg(r, "var", 1, 0xFFFFFFFFl, &id, &why) || !number_arg(r, "value", &v, &why))
            return reply_error(why, 400);
        e.kind = JournalEntry::set_var, e.id = static_cast<uint32_t>(id), e.value = v;
    } else if (action == "fail" || action == "repair") {
        if (!int_arg(r, "id", 1, 0xFFFFFFFFl, &id, &why)) return reply_error(why, 400);
        e.kind = action == "fail" ? JournalEntry::fail : JournalEntry::repair, e.id = static_cast<uint32_t>(id);
    } else if (action == "window") {
        // The instructor opens or closes a window, as its button would.
        const std::string section = param(r, "section");
        e.kind = JournalEntry::window, e.id = static_cast<uint32_t>(s.host->windows.size());
        for (size_t w = 0; w < s.host->windows.size(); ++w)
            if (s.host->windows[w].section == section) e.id = static_cast<uint32_t>(w);
        if (e.id == s.host->windows.size()) return reply_error("the panel has no window " + section.substr(0, 40), 400);
        if (!int_arg(r, "open", 0, 1, &id, &why)) return reply_error(why, 400);
        e.value = static_cast<double>(id);
    } else {
        return reply_error("unknown action \"" + action.substr(0, 20) +
                               "\" (play, pause, speed, night, jump, set, fail, repair, window)",
                           400);
    }
    if (action == "set" || action == "fail" || action == "repair" || action == "window") {
        if (s.jump_target >= 0) return reply_error("the flight is being played to the time asked for", 409);
        if (s.journal.size() >= JOURNAL_LIMIT) return journal_full();
        apply(s, e);
        s.journal.push_back(e);
        s.journal_replayed = s.journal.size();
    }
    publish(s);
    return reply_json(json{{"time", s.host->time}, {"sim", sim_json(s)}});
}

// The whole displayed state as one stream message for a page that shows
// every window: what the stream's first message holds.
HttpReply state(ServeSession& s, const HttpRequest& r) {
    StreamClient client;
    HttpReply refusal;
    if (!open_stream(s, r, &client, &refusal)) return refusal;
    std::string message;
    if (!next_message(s, client, std::chrono::milliseconds(0), &message)) return reply_error("stopping", 503);
    HttpReply out;
    out.body = std::move(message);
    out.headers.push_back({"Cache-Control", "no-store"});
    return out;
}

HttpReply bitmaps(ServeSession& s, const HttpRequest& r) {
    make_bitmaps(s);
    HttpReply out;
    auto tag = r.headers.find("if-none-match");
    // Named by their content in the panel description: never stale.
    out.headers.push_back({"Cache-Control", "public, max-age=31536000, immutable"});
    out.headers.push_back({"ETag", s.bitmap_etag});
    if (tag != r.headers.end() && tag->second == s.bitmap_etag) {
        out.status = 304;
        out.type.clear();
        return out;
    }
    out.type = "image/png";
    out.body = s.bitmap_bundle;
    return out;
}

// The built-in routes; `locked`: called with host_lock held.
const std::vector<Route>& builtin_routes() {
    static const std::vector<Route> routes = {
        {"GET", "/api/panel", true, false, [](ServeSession& s, const HttpRequest&) {
             json j = panel_json(s);
             return reply_json(j);
         }},
        {"GET", "/fonts/", false, false, [](ServeSession&, const HttpRequest& r) { return font(r); }},
        {"GET", "/api/bitmaps", false, false, [](ServeSession& s, const HttpRequest& r) { return bitmaps(s, r); }},
        {"GET", "/api/bitmap-index", false, false, [](ServeSession& s, const HttpRequest&) {
             make_bitmaps(s);
             HttpReply out;
             out.body = s.bitmap_index;
             out.headers.push_back({"ETag", s.bitmap_etag});
             return out;
         }},
        {"GET", "/api/state", false, false, [](ServeSession& s, const HttpRequest& r) { return state(s, r); }},
        {"GET", "/api/stream", false, false, [](ServeSession& s, const HttpRequest& r) { return state(s, r); }},
        {"GET", "/api/sound/", true, false, [](ServeSession& s, const HttpRequest& r) { return sound(s, r); }},
        {"GET", "/api/underlay/", true, false, [](ServeSession& s, const HttpRequest& r) { return underlay(s, r); }},
        {"GET", "/api/gauge/", true, false, [](ServeSession& s, const HttpRequest& r) { return gauge_picture(s, r); }},
        {"GET", "/api/tooltip", true, false, [](ServeSession& s, const HttpRequest& r) { return tooltip(s, r); }},
        {"POST", "/api/click", true, true, [](ServeSession& s, const HttpRequest& r) { return click_request(s, r); }},
        {"POST", "/api/control", true, true, [](ServeSession& s, const HttpRequest& r) { return control(s, r); }},
    };
    return routes;
}

bool matches(const Route& route, const HttpRequest& r) {
    if (route.path.back() == '/') return r.path.rfind(route.path, 0) == 0 && r.path.size() > route.path.size();
    return r.path == route.path;
}

// A loopback server answers only to its own names, so a page of another
// site cannot reach it through a name that resolves to this machine.
bool known_host(ServeSession& s, const HttpRequest& r) {
    if (!loopback(s.options.address)) return true;
    auto it = r.headers.find("host");
    if (it == r.headers.end()) return true;
    std::string name = it->second;
    if (name.rfind("[::1]", 0) == 0) return true;
    name = name.substr(0, name.find(':'));
    return name == "localhost" || name.rfind("127.", 0) == 0;
}

}  // namespace

bool open_stream(ServeSession& s, const HttpRequest& r, StreamClient* client, HttpReply* refusal) {
    if (access(s, r) == Access::none) {
        *refusal = reply_error("pair this page first", 401);
        return false;
    }
    if (has(r, "windows")) {
        const std::string list = param(r, "windows");
        std::lock_guard<std::mutex> guard(s.host_lock);
        for (size_t at = 0; at <= list.size();) {
            size_t end = list.find(',', at);
            if (end == std::string::npos) end = list.size();
            const std::string name = list.substr(at, end - at);
            size_t found = s.host->windows.size();
            for (size_t w = 0; w < s.host->windows.size(); ++w)
                if (s.host->windows[w].section == name) found = w;
            if (found == s.host->windows.size()) {
                *refusal = reply_error("the panel has no window " + name.substr(0, 40), 400);
                return false;
            }
            client->windows.insert(found);
            at = end + 1;
        }
    }
    client->events = param(r, "events") == "1";
    return true;
}

HttpReply handle(ServeSession& s, const HttpRequest& r) {
    try {
        if (!known_host(s, r)) return reply_error("unknown host name", 403);
        if (r.method != "GET" && r.method != "POST") return reply_error("method not allowed", 405);
        if (r.method == "POST" && r.path == "/api/pair") return pair(s, r);
        const Access who = access(s, r);
        for (const Asset& asset : assets) {
            if (r.path != asset.path || r.method != "GET") continue;
            if (who == Access::none && !asset.public_) {
                HttpReply out;
                out.status = 303;
                out.type = "text/plain";
                // Back to this view of the panel once paired: its query alone, so
                // the way back cannot leave the page.
                std::string back;
                for (const auto& [name, value] : r.query) back += (back.empty() ? "" : "&") + url_encode(name) + "=" + url_encode(value);
                out.headers.push_back({"Location", back.empty() ? "/pair" : "/pair?back=" + url_encode(back)});
                return out;
            }
            HttpReply out;
            out.type = asset.type;
            out.body = *asset.content;
            out.headers.push_back({"Cache-Control", "no-cache"});
            return out;
        }
        if (who == Access::none) return reply_error("pair this page first", 401);
        // A page's own requests carry this header: a form or a script of
        // another site cannot send it without the server's leave.
        if (r.method == "POST" && !r.headers.count("x-korvan-page"))
            return reply_error("requests that change the flight come from the panel page", 403);
        auto run = [&](const Route& route) {
            if (route.method != r.method) return reply_error("method not allowed", 405);
            if (route.writes && who != Access::pilot) return reply_error("this is a read-only viewer", 403);
            if (!route.locked) return route.handler(s, r);
            std::lock_guard<std::mutex> guard(s.host_lock);
            return route.handler(s, r);
        };
        for (const Route& route : s.routes)
            if (matches(route, r)) return run(route);
        for (const Route& route : builtin_routes())
            if (matches(route, r)) return run(route);
        return reply_error("not found", 404);
    } catch (const std::exception& e) {
        return reply_error(std::string("bad request: ") + e.what(), 400);
    }
}

// ===========================================================================
// 7. The socket

namespace {

HttpRequest from_httplib(const httplib::Request& req) {
    HttpRequest r;
    r.method = req.method;
    r.path = req.path;
    for (const auto& [name, value] : req.params) r.query.emplace(name, value);
    for (const auto& [name, value] : req.headers) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        r.headers.emplace(lower, value);
    }
    r.body = req.body;
    return r;
}

void to_httplib(const HttpReply& reply, httplib::Response& res) {
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    if (!reply.type.empty()) res.set_content(reply.body, reply.type);
}

// Other pages of the host add their routes here.
void add_pages(ServeSession& s) {
    if (!s.options.edit_file.empty()) add_editor(s);
}

}  // namespace

int serve(const ServeOptions& options, std::string* error) {
    std::unique_ptr<ServeSession> session = open_session(options, error);
    if (!session) return 1;
    ServeSession& s = *session;
    add_pages(s);
    if (!loopback(options.address)) {
        // Anyone on the network could reach the panel: a page pairs first.
        s.pin = std::to_string(100000 + std::random_device{}() % 900000);
        s.pairing_token = random_hex(16);
        s.viewer_token = random_hex(16);
    }

    httplib::Server server;
    // Each open page holds one thread with its stream: room for many screens.
    server.new_task_queue = [] { return new httplib::ThreadPool(SERVER_THREADS); };
    server.set_payload_max_length(BODY_LIMIT);
    server.set_read_timeout(SOCKET_TIMEOUT_SECONDS, 0);
    server.set_write_timeout(SOCKET_TIMEOUT_SECONDS, 0);
    server.set_keep_alive_timeout(SOCKET_TIMEOUT_SECONDS);
    server.set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    std::atomic<size_t> streams{0};
    auto any = [&s](const httplib::Request& req, httplib::Response& res) { to_httplib(handle(s, from_httplib(req)), res); };
    server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        if (req.path != "/api/stream") return any(req, res);
        auto client = std::make_shared<StreamClient>();
        HttpReply refusal;
        HttpRequest r = from_httplib(req);
        if (!known_host(s, r)) return to_httplib(reply_error("unknown host name", 403), res);
        if (!open_stream(s, r, client.get(), &refusal)) return to_httplib(refusal, res);
        if (streams.fetch_add(1) >= STREAM_LIMIT) {
            --streams;
            res.set_header("Retry-After", "5");
            return to_httplib(reply_error("too many pages follow this server: try again shortly", 503), res);
        }
        res.set_header("Cache-Control", "no-store");
        res.set_chunked_content_provider("text/event-stream", [&s, client](size_t, httplib::DataSink& sink) {
            std::string message;
            if (next_message(s, *client, std::chrono::seconds(10), &message)) {
                const std::string event = "data: " + message + "\n\n";
                return sink.write(event.data(), event.size());
            }
            {
                std::lock_guard<std::mutex> guard(s.snapshot_lock);
                if (s.stopping) return false;
            }
            static const char keep_alive[] = ": still here\n\n";
            return sink.write(keep_alive, sizeof keep_alive - 1);
        }, [&streams](bool) { --streams; });
    });
    server.Post(".*", any);
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) to_httplib(reply_error(res.status == 404 ? "not found" : "bad request", res.status), res);
    });

    // The bitmaps are made while the server starts, so the first page finds them ready.
    std::thread bitmaps([&s] { make_bitmaps(s); });
    std::atomic<bool> stop{false};
    std::thread simulation([&] {
        auto next = std::chrono::steady_clock::now();
        while (!stop) {
            const double wait = simulation_turn(s);
            next += std::chrono::microseconds(static_cast<long>(1e6 * (wait > 0 ? wait : 0.0)));
            auto now = std::chrono::steady_clock::now();
            if (next < now - std::chrono::seconds(1)) next = now;  // do not race to catch up
            if (wait <= 0) next = now;
            std::this_thread::sleep_until(std::max(next, now + std::chrono::milliseconds(wait > 0 ? 0 : 1)));
        }
    });

    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port(options.address.c_str());
    } else if (!server.bind_to_port(options.address.c_str(), port)) {
        port = -1;
    }
    if (port < 0) {
        stop = true;
        simulation.join();
        bitmaps.join();
        *error = "cannot listen on " + options.address + ":" + std::to_string(options.port);
        return 1;
    }
    const std::string host_part = options.address.find(':') != std::string::npos ? "[" + options.address + "]" : options.address;
    std::printf("panelhost: serving the panel on http://%s:%d/\n", host_part.c_str(), port);
    if (!s.pin.empty()) {
        // Shown here only: the terminal is the one place the secrets go.
        std::printf("panelhost: pairing PIN %s (or open http://%s:%d/pair?token=%s)\n", s.pin.c_str(), host_part.c_str(),
                    port, s.pairing_token.c_str());
        std::printf("panelhost: read-only viewers: http://%s:%d/pair?viewer=%s\n", host_part.c_str(), port,
                    s.viewer_token.c_str());
    }
    std::fflush(stdout);
    server.listen_after_bind();
    stop = true;
    stop_streams(s);
    simulation.join();
    bitmaps.join();
    return 0;
}

}  // namespace ph
