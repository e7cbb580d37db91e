// `panelhost serve`: the panel in browsers, on one screen or many.
//
// The request handling is a plain function from a request record to a reply
// record (handle()), so it runs without a socket: the httplib handlers in
// serve.cpp only copy fields in and out. The state stream is the same: a
// StreamClient is a cursor that next_message() advances.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "panelhost/open_panel.h"

namespace ph {

struct ServeOptions {
    std::string address = "127.0.0.1";  // anything but a loopback address asks for pairing
    int port = 8018;                     // 0: any free port (printed)
    PanelRequest panel;  // the panel.cfg and the module
    std::string scenario_text, scenario_name;
    double speed = 1;
    bool paused = false;
    std::string edit_file;  // --edit: the panel.cfg the layout editor saves to; "" without the editor
};

// ---------------------------------------------------------------------------
// Requests and replies, without a socket

struct HttpRequest {
    std::string method;  // "GET", "POST"
    std::string path;    // without the query
    std::map<std::string, std::string> query;    // the first value of each parameter
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct HttpReply {
    int status = 200;
    std::string type = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// What one element shows, as the page draws it: the host's displayed state,
// rounded to what a screen can show (tenths of a degree or pixel).
struct Shown {
    uint32_t flags = 0;           // IMAGE_HIDDEN, IMAGE_BRIGHT, IMAGE_LUMINOUS as they stand
    int32_t a = 0, b = 0, c = 0;  // by kind: see element_values() in serve.cpp
    std::string text;
    int highlight_first = -1, highlight_last = -1;
    bool operator==(const Shown&) const = default;
};

// What the streams need of the panel's layout; replaced whole when the
// panel changes, never changed once made.
struct Layout {
    std::string boot;               // the session's boot when it was made
    std::vector<int> gauge_window;  // by instance: its window's index, -1 for none
    std::vector<std::vector<uint32_t>> element_kinds;  // by instance, in drawing order
};

// The displayed state of the whole panel after a frame (or a click),
// published for the streams; never changed once published.
struct Snapshot {
    std::shared_ptr<const Layout> layout;
    uint64_t seq = 0;  // grows with every publication
    double time = 0;
    std::vector<std::vector<Shown>> gauges;  // by instance, by element in drawing order
    std::vector<bool> visible;               // by panel window
    std::string sim;                         // the simulation's settings as JSON (speed, pause, lighting...)
    std::vector<std::string> events;         // the latest key events as JSON, newest last
    uint64_t event_count = 0;                // key events sent since the flight began
};

// A user's action, kept so a jump back replays it at its time.
struct JournalEntry {
    double time = 0;
    enum Kind { click, set_var, fail, repair, window } kind = click;
    size_t gauge = 0;
    int x = 0, y = 0;
    uint32_t flags = 0;  // click: the mouse flags
    uint32_t id = 0;     // set_var: the variable, fail and repair: the failure, window: its index
    double value = 0;    // set_var: the value, window: 1 to open it, 0 to close it
};

struct BitmapStore;

// Pages of other parts of the host (the layout editor) add their routes to
// the session's table before it serves; a handler runs with the host's lock
// held when `locked` is set.
struct ServeSession;
struct Route {
    std::string method, path;  // path: exact, or a prefix when it ends in '/'
    bool locked = true;
    bool writes = false;  // refused to read-only viewers
    std::function<HttpReply(ServeSession&, const HttpRequest&)> handler;
};

struct ServeSession {
    ServeOptions options;
    std::string boot;  // changes with every start: pages reload the panel when it does

    // The host and everything it plays, under host_lock. The simulation
    // thread and the request handlers are the only callers.
    std::mutex host_lock;
    OpenPanel flight;  // the module and the host flying the panel
    std::unique_ptr<Host>& host = flight.host;
    Scenario scenario_as_read;  // replayed from the start on a jump back
    Scenario scenario;
    std::vector<JournalEntry> journal;
    size_t journal_replayed = 0;  // entries applied in this flight
    double jump_target = -1;      // >= 0 while the simulation thread plays up to it
    bool running = true;
    double speed = 1;
    bool night = false;
    std::string last_error;

    // The latest snapshot, under snapshot_lock; published() wakes the streams.
    std::mutex snapshot_lock;
    std::condition_variable published;
    std::shared_ptr<const Snapshot> snapshot;
    uint64_t next_seq = 1;
    bool stopping = false;

    // Pairing: empty pin on a loopback address, where nothing is asked.
    std::mutex pairing_lock;
    std::string pin, pairing_token, viewer_token;
    std::set<std::string> paired, viewers;  // cookie values handed out
    int failed_pairings = 0;
    std::chrono::steady_clock::time_point pairing_locked_until{};

    // Bitmaps as PNG in one bundle, made at the first request.
    std::mutex bitmaps_lock;
    std::string bitmap_bundle, bitmap_index, bitmap_etag;
    bool bitmaps_made = false;
    std::unique_ptr<BitmapStore> bitmaps;  // the module's bitmaps read by id, where the renderer is built
    // The store's cache of pictures grows as they are read: every use of
    // `bitmaps` holds this lock, taken last (nothing else is locked inside it).
    std::mutex bitmap_store_lock;

    std::shared_ptr<const Layout> layout;  // under host_lock; each snapshot carries its own
    std::vector<Route> routes;  // added to by other pages, searched before the built-in ones

    ~ServeSession();  // where BitmapStore is known
};

// Replies and arguments, for every page's routes: a JSON reply, an error
// reply ({"error": message}), and a query parameter ("" when absent).
HttpReply reply_json(const nlohmann::json& j, int status = 200);
HttpReply reply_error(const std::string& message, int status);
std::string param(const HttpRequest& r, const char* name);
// The number a resource's path names after its route ("3" of
// "/api/sound/3.wav", given "3.wav" and ".wav"), below `limit`; false when
// the name is not a number followed by exactly that suffix.
bool path_number(const std::string& name, const char* suffix, size_t limit, size_t* number);

// Loads the module, places the panel, reads the scenario and runs a first
// frame. Null with a reason when something cannot be used.
std::unique_ptr<ServeSession> open_session(const ServeOptions& options, std::string* error);
// The panel changed (the layout editor): the flight starts again on the new
// panel, and every page reloads it. host_lock held.
bool replace_panel(ServeSession& session, const PanelConfig& config, std::string* error);
// Any request: the reply, never an exception; malformed requests get a 4xx.
HttpReply handle(ServeSession& session, const HttpRequest& request);
// One turn of the simulation thread: a frame (or a stretch of a jump), and a
// snapshot published. Returns the seconds until the next turn.
double simulation_turn(ServeSession& session);
// Stops the streams (next_message returns false at once).
void stop_streams(ServeSession& session);

// A page's stream of state changes. Each message holds only what changed
// since the previous one sent to that page, for the windows it shows.
struct StreamClient {
    std::set<size_t> windows;  // the windows shown, by index; empty for all
    bool events = false;            // the latest key events too (the instructor's view)
    uint64_t seq = 0;               // of the last snapshot sent
    std::vector<std::vector<Shown>> sent;
    std::vector<bool> known;  // by gauge: its state was sent and is current on the page
    std::vector<bool> visible;
    std::string sim;
    std::string boot;  // of the last message sent: a new one tells the page the panel changed
    uint64_t event_count = 0;
    bool first = true;
};
// Parses a stream request's parameters; false with a 4xx reply when malformed
// or not allowed.
bool open_stream(ServeSession& session, const HttpRequest& request, StreamClient* client, HttpReply* refusal);
// Waits up to `wait` for a snapshot newer than the client's last and writes
// the message for it (a JSON text). False when there was none in time, or
// the session stops.
bool next_message(ServeSession& session, StreamClient& client, std::chrono::milliseconds wait, std::string* message);

// Serves until the process is stopped. Returns non-zero with a reason when
// the panel, the scenario or the address cannot be used.
int serve(const ServeOptions& options, std::string* error);

// The page, embedded at build time from panelhost/web/.
extern const char* const web_index_html;
extern const char* const web_app_js;
extern const char* const web_draw_js;
extern const char* const web_style_css;
extern const char* const web_pair_html;

}  // namespace ph
