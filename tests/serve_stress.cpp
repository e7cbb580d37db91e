// Many clients at once against a running `panelhost serve`: each clicks,
// drags, asks for tooltips, sets variables, fails and repairs systems, jumps
// in time, changes the speed, reads the state and the stream, and sends
// malformed requests; a few more open connections that stall or half close.
// Every well-formed request must be answered (200, or 409 for a click while
// a jump plays), every malformed one with a 4xx and its reason, no request
// with a 5xx or a dropped connection; the stalled connections must be closed
// by the server; and at the end the simulation must still run.
//
//   serve_stress --port N [--clients 8] [--seconds 20] [--stalled 4]
//
// Prints the figures (requests, requests per second, replies by status) and
// exits non-zero with the failures listed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using json = nlohmann::json;

struct Options {
    int port = 0;
    int clients = 8;
    double seconds = 20;
    int stalled = 4;
};

struct Area {
    size_t gauge;
    int x, y, w, h;
};

// What every client found, under one lock.
struct Tally {
    std::mutex lock;
    std::map<int, size_t> by_status;  // 0: no reply
    std::map<std::string, size_t> by_kind;
    std::vector<std::string> failures;
    size_t requests = 0;
    size_t stalled_closed = 0;
    std::map<std::string, double> stalled_longest;  // by kind: seconds until the server closed one

    void add(const std::string& kind, int status) {
        std::lock_guard<std::mutex> guard(lock);
        ++by_status[status];
        ++by_kind[kind];
        ++requests;
    }
    void fail(const std::string& what) {
        std::lock_guard<std::mutex> guard(lock);
        if (failures.size() < 40) failures.push_back(what);
    }
};

const httplib::Headers page_headers = {{"X-Korvan-Page", "1"}};

std::string status_text(const httplib::Result& r) {
    return r ? std::to_string(r->status) : "no reply (" + httplib::to_string(r.error()) + ")";
}

// A well-formed request: 200, or 409 for what waits for a jump to end.
void expect_ok(Tally& t, const std::string& kind, const httplib::Result& r, bool may_wait = false) {
    const int status = r ? r->status : 0;
    t.add(kind, status);
    if (status == 200 || (may_wait && status == 409)) return;
    t.fail(kind + ": " + status_text(r) + (r ? " " + r->body.substr(0, 200) : ""));
}

// A malformed request: a 4xx with a reason the page can show.
void expect_refused(Tally& t, const std::string& kind, const httplib::Result& r) {
    const int status = r ? r->status : 0;
    t.add(kind, status);
    if (status < 400 || status > 499) {
        t.fail(kind + ": " + status_text(r) + " where a 4xx was due");
        return;
    }
    if (status == 413 || status == 414 || status == 431) return;  // the transport's own refusals
    json body = json::parse(r->body, nullptr, false);
    if (!body.is_object() || !body.contains("error")) t.fail(kind + ": " + std::to_string(status) + " without a reason");
}

std::string query(std::initializer_list<std::pair<const char*, std::string>> params) {
    std::string q;
    for (const auto& [name, value] : params) q += (q.empty() ? "?" : "&") + std::string(name) + "=" + value;
    return q;
}

// One client's turn: a request drawn from the mix.
void one_request(httplib::Client& c, std::mt19937& random, const std::vector<Area>& areas, Tally& t) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const Area& a = areas[static_cast<size_t>(pick(static_cast<int>(areas.size())))];
    const std::string gauge = std::to_string(a.gauge);
    const std::string x = std::to_string(a.x + pick(std::max(1, a.w))), y = std::to_string(a.y + pick(std::max(1, a.h)));
    const int roll = pick(100);
    if (roll < 22) {
        expect_ok(t, "state", c.Get("/api/state"));
    } else if (roll < 42) {
        static const char* const buttons[] = {"left", "right"};
        expect_ok(t, "click",
                  c.Post(("/api/click" + query({{"gauge", gauge}, {"x", x}, {"y", y}, {"button", buttons[pick(2)]}})).c_str(),
                         page_headers, "", "text/plain"),
                  true);
    } else if (roll < 52) {
        // A drag across the area, as a lever is moved.
        for (int step = 0; step < 4; ++step) {
            const std::string dx = std::to_string(a.x + a.w * step / 4), dy = std::to_string(a.y + a.h * step / 4);
            expect_ok(t, "drag",
                      c.Post(("/api/click" + query({{"gauge", gauge}, {"x", dx}, {"y", dy}, {"button", "drag"}})).c_str(),
                             page_headers, "", "text/plain"),
                      true);
        }
    } else if (roll < 58) {
        expect_ok(t, "tooltip", c.Get(("/api/tooltip" + query({{"gauge", gauge}, {"x", x}, {"y", y}})).c_str()));
    } else if (roll < 68) {
        static const uint32_t vars[] = {558, 559, 568, 569, 364, 753, 604, 2, 14, 369};
        const std::string value = std::to_string(static_cast<double>(pick(2000)) / 1000.0 - 0.5);
        expect_ok(t, "set",
                  c.Post(("/api/control" + query({{"action", "set"}, {"var", std::to_string(vars[pick(10)])},
                                                  {"value", value}}))
                             .c_str(),
                         page_headers, "", "text/plain"),
                  true);
    } else if (roll < 71) {
        const char* action = pick(2) ? "fail" : "repair";
        expect_ok(t, "fail/repair",
                  c.Post(("/api/control" + query({{"action", action}, {"id", std::to_string(1 + pick(40))}})).c_str(),
                         page_headers, "", "text/plain"),
                  true);
    } else if (roll < 75) {
        // Jumps back and forward within the first minutes of the flight.
        expect_ok(t, "jump",
                  c.Post(("/api/control" + query({{"action", "jump"}, {"time", std::to_string(pick(120))}})).c_str(),
                         page_headers, "", "text/plain"));
    } else if (roll < 78) {
        static const char* const speeds[] = {"0.5", "1", "4", "16"};
        expect_ok(t, "speed",
                  c.Post(("/api/control" + query({{"action", "speed"}, {"value", speeds[pick(4)]}})).c_str(), page_headers,
                         "", "text/plain"));
    } else if (roll < 80) {
        const char* action = pick(4) == 0 ? "pause" : "play";
        expect_ok(t, "play/pause",
                  c.Post(("/api/control" + query({{"action", action}})).c_str(), page_headers, "", "text/plain"));
    } else if (roll < 82) {
        // A page's stream: two messages, then the page goes away.
        int messages = 0;
        auto r = c.Get("/api/stream", [&](const char* data, size_t size) {
            messages += static_cast<int>(std::string(data, size).find("data: ") != std::string::npos);
            return messages < 2;
        });
        t.add("stream", messages >= 2 ? 200 : (r ? r->status : 0));
        if (messages < 2) t.fail("stream: " + std::to_string(messages) + " messages, " + status_text(r));
    } else {
        // Malformed requests of every kind.
        switch (pick(12)) {
            case 0: expect_refused(t, "bad gauge", c.Post("/api/click?gauge=-1&x=1&y=1", page_headers, "", "text/plain")); break;
            case 1: expect_refused(t, "bad number", c.Post(("/api/click?gauge=" + gauge + "&x=1e999&y=a").c_str(), page_headers, "", "text/plain")); break;
            case 2: expect_refused(t, "bad button", c.Post(("/api/click?gauge=" + gauge + "&x=1&y=1&button=middle").c_str(), page_headers, "", "text/plain")); break;
            case 3: expect_refused(t, "bad action", c.Post("/api/control?action=explode", page_headers, "", "text/plain")); break;
            case 4: expect_refused(t, "bad speed", c.Post("/api/control?action=speed&value=1000", page_headers, "", "text/plain")); break;
            case 5: expect_refused(t, "bad jump", c.Post("/api/control?action=jump&time=-5", page_headers, "", "text/plain")); break;
            case 6: expect_refused(t, "bad variable", c.Post("/api/control?action=set&var=0&value=1", page_headers, "", "text/plain")); break;
            case 7: expect_refused(t, "unknown path", c.Get("/api/../../etc/passwd")); break;
            case 8: expect_refused(t, "no page header", c.Post("/api/control?action=pause", "", "text/plain")); break;
            case 9: expect_refused(t, "wrong method", c.Get("/api/click?gauge=0&x=1&y=1")); break;
            case 10: expect_refused(t, "long query", c.Get(("/api/tooltip?gauge=0&x=1&y=1&pad=" + std::string(20000, 'a')).c_str())); break;
            default:
                expect_refused(t, "large body",
                               c.Post("/api/control?action=pause", page_headers, std::string(256 << 10, 'x'), "text/plain"));
                break;
        }
    }
}

// A raw connection that sends `prefix`, then nothing more (or half closes):
// the server must close it, within `limit`.
void stalled_connection(int port, const std::string& kind, const std::string& prefix, bool half_close, double limit,
                        Tally& t) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        t.fail(kind + ": cannot connect");
        if (fd >= 0) close(fd);
        return;
    }
    if (!prefix.empty() && send(fd, prefix.data(), prefix.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(prefix.size()))
        t.fail(kind + ": cannot send");
    if (half_close) shutdown(fd, SHUT_WR);
    const auto start = Clock::now();
    bool closed = false;
    char buffer[4096];
    while (std::chrono::duration<double>(Clock::now() - start).count() < limit) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            closed = true;
            break;
        }
    }
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    close(fd);
    if (!closed) t.fail(kind + ": still open after " + std::to_string(limit) + " s");
    std::lock_guard<std::mutex> guard(t.lock);
    ++t.by_kind[kind];
    t.stalled_closed += closed;
    t.stalled_longest[kind] = std::max(t.stalled_longest[kind], took);
}

bool parse_options(int argc, char** argv, Options* o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--port") o->port = std::atoi(value);
        else if (name == "--clients") o->clients = std::atoi(value);
        else if (name == "--seconds") o->seconds = std::atof(value);
        else if (name == "--stalled") o->stalled = std::atoi(value);
        else return false;
    }
    return o->port > 0 && o->clients > 0 && o->seconds > 0 && o->stalled >= 0 && argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse_options(argc, argv, &o)) {
        std::fprintf(stderr, "usage: serve_stress --port N [--clients 8] [--seconds 20] [--stalled 4]\n");
        return 2;
    }
    httplib::Client first("127.0.0.1", o.port);
    first.set_read_timeout(30, 0);
    auto panel = first.Get("/api/panel");
    if (!panel || panel->status != 200) {
        std::fprintf(stderr, "serve_stress: no panel from port %d: %s\n", o.port, status_text(panel).c_str());
        return 1;
    }
    std::vector<Area> areas;
    const json description = json::parse(panel->body, nullptr, false);
    if (!description.is_object() || !description.contains("gauges")) {
        std::fprintf(stderr, "serve_stress: the panel description is not JSON\n");
        return 1;
    }
    for (const json& g : description["gauges"])
        for (const json& a : g["areas"])
            areas.push_back({g["id"].get<size_t>(), a["x"].get<int>(), a["y"].get<int>(), a["w"].get<int>(), a["h"].get<int>()});
    if (areas.empty()) {
        std::fprintf(stderr, "serve_stress: the panel has no click areas\n");
        return 1;
    }
    auto time_of = [&](double* out) {
        auto r = first.Post("/api/control?action=play", page_headers, "", "text/plain");
        if (!r || r->status != 200) return false;
        *out = json::parse(r->body, nullptr, false).value("time", -1.0);
        return *out >= 0;
    };
    first.Post("/api/control?action=speed&value=1", page_headers, "", "text/plain");

    Tally tally;
    std::atomic<bool> stop{false};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int n = 0; n < o.clients; ++n) {
        threads.emplace_back([&, n] {
            std::mt19937 random(static_cast<uint32_t>(1000 + n));
            httplib::Client c("127.0.0.1", o.port);
            c.set_keep_alive(n % 2 == 0);  // half the clients keep their connection, half open one per request
            c.set_read_timeout(30, 0);
            c.set_connection_timeout(10, 0);
            while (!stop) one_request(c, random, areas, tally);
        });
    }
    // The stalled connections, in rounds while the clients run.
    std::vector<std::thread> stallers;
    const double stall_limit = 15;  // the server's read timeout is well inside this
    for (int n = 0; n < o.stalled; ++n) {
        stallers.emplace_back([&, n] {
            static const struct {
                const char* kind;
                const char* prefix;
                bool half_close;
            } stalls[] = {
                {"idle connection", "", false},
                {"stalled headers", "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\n", false},
                {"stalled body", "POST /api/control?action=pause HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Korvan-Page: 1\r\n"
                                 "Content-Length: 1000\r\n\r\nabc", false},
                {"half-closed headers", "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\n", true},
            };
            const auto& stall = stalls[n % 4];
            while (!stop) stalled_connection(o.port, stall.kind, stall.prefix, stall.half_close, stall_limit, tally);
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(o.seconds));
    stop = true;
    for (std::thread& t : threads) t.join();
    for (std::thread& t : stallers) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    // The simulation still runs: its time moves on while the clients rest.
    double before = -1, after = -1;
    first.Post("/api/control?action=speed&value=1", page_headers, "", "text/plain");
    bool ran = time_of(&before);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ran = ran && time_of(&after);
    // Let a jump in flight finish first: the time stands still while it plays.
    for (int i = 0; ran && after <= before && i < 20; ++i) {
        before = after;
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        ran = time_of(&after);
    }
    if (!ran || after <= before)
        tally.fail("the simulation stands still after the load: time " + std::to_string(before) + " then " +
                   std::to_string(after));

    std::printf("serve_stress: %d clients and %d stalled connections for %.1f s: %zu requests, %.0f per second; "
                "%zu stalled connections closed by the server, at the latest after:",
                o.clients, o.stalled, elapsed, tally.requests, static_cast<double>(tally.requests) / elapsed,
                tally.stalled_closed);
    for (const auto& [kind, seconds] : tally.stalled_longest) std::printf(" %s %.1f s,", kind.c_str(), seconds);
    std::printf("\n");
    std::printf("serve_stress: replies by status:");
    for (const auto& [status, count] : tally.by_status) std::printf(" %d:%zu", status, count);
    std::printf("\nserve_stress: by kind:");
    for (const auto& [kind, count] : tally.by_kind) std::printf(" %s:%zu,", kind.c_str(), count);
    std::printf("\n");
    for (const std::string& f : tally.failures) std::printf("serve_stress: FAILURE %s\n", f.c_str());
    if (!tally.failures.empty()) return 1;
    std::printf("serve_stress: every request answered as due; the simulation runs on (t %.2f -> %.2f s)\n", before,
                after);
    return 0;
}
