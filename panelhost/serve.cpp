// `panelhost serve`: the panel in a browser. The host runs its frames on a
// simulation thread; the page polls the displayed state, sends clicks, asks
// for tooltips and drives the scenario. One mutex guards the host: the
// module is only ever called by one thread at a time, as in the simulator.
#include "panelhost/serve.h"

#include "panelhost/os.h"
#if defined(KORVAN_RENDER)
#include "panelhost/render.h"
#endif

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace ph {

namespace {

// ---------------------------------------------------------------------------
// JSON output

std::string json_string(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string json_number(double v) {
    if (!std::isfinite(v)) return "null";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    return buffer;
}

std::string json_error(const std::string& message) { return "{\"error\":" + json_string(message) + "}"; }

// ---------------------------------------------------------------------------
// The session: a module, a host with the panel placed, and the scenario.

struct Session {
    std::mutex lock;
    ServeOptions options;
    OpenPanel flight;
    std::unique_ptr<Host>& host = flight.host;
    Scenario scenario_text_parsed;  // as read, replayed from the start on a jump back
    Scenario scenario;
    std::atomic<bool> running{true};
    double speed = 1;
    std::string last_error;
#if defined(KORVAN_RENDER)
    BitmapStore bitmaps;
#endif
};

// A gauge's size in its own pixels: its background bitmap's where the
// bitmaps are drawn, else the extent its records name.
void pixel_size(Session& s, const Instance& g, int* w, int* h) {
#if defined(KORVAN_RENDER)
    gauge_size(g, s.bitmaps, w, h);
#else
    (void)s;
    gauge_extent(g, w, h);
#endif
}

bool start_flight(Session& s, std::string* error) {
    if (!restart_panel(s.flight, error)) return false;
    s.scenario = s.scenario_text_parsed;
    if (s.scenario.has_registration) s.host->registration = s.scenario.registration;
    return true;
}

bool jump(Session& s, double time, std::string* error) {
    if (time < s.host->time) {
        if (!start_flight(s, error)) return false;
    }
    while (s.host->time + 1e-9 < time)
        if (!step(*s.host, s.scenario, error)) return false;
    return true;
}

Instance* gauge_arg(Session& s, const httplib::Request& req, std::string* error) {
    if (!req.has_param("gauge")) {
        *error = "missing parameter gauge";
        return nullptr;
    }
    const std::string text = req.get_param_value("gauge");
    char* end = nullptr;
    long index = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || index < 0 || index >= static_cast<long>(s.host->instances.size())) {
        *error = "unknown gauge " + text;
        return nullptr;
    }
    return s.host->instances[static_cast<size_t>(index)].get();
}

bool number_arg(const httplib::Request& req, const char* name, double* out, std::string* error) {
    if (!req.has_param(name)) {
        *error = std::string("missing parameter ") + name;
        return false;
    }
    const std::string text = req.get_param_value(name);
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end || !std::isfinite(v)) {
        *error = std::string("parameter ") + name + " is not a number: " + text;
        return false;
    }
    *out = v;
    return true;
}

bool int_arg(const httplib::Request& req, const char* name, long low, long high, long* out, std::string* error) {
    double v = 0;
    if (!number_arg(req, name, &v, error)) return false;
    if (v != std::floor(v) || v < static_cast<double>(low) || v > static_cast<double>(high)) {
        *error = std::string("parameter ") + name + " must be a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high);
        return false;
    }
    *out = static_cast<long>(v);
    return true;
}

void reply(httplib::Response& res, const std::string& json, int status = 200) {
    res.status = status;
    res.set_content(json, "application/json");
}

// ---------------------------------------------------------------------------
// The page's views of the session

std::string panel_json(Session& s) {
    std::string out = "{\"windows\":[";
    for (size_t i = 0; i < s.host->windows.size(); ++i) {
        const PanelWindow& w = s.host->windows[i];
        if (i) out += ",";
        out += "{\"section\":" + json_string(w.section) + ",\"title\":" + json_string(w.title) +
               ",\"ident\":" + std::to_string(w.ident) + "}";
    }
#if defined(KORVAN_RENDER)
    out += "],\"images\":true,\"gauges\":[";
#else
    out += "],\"images\":false,\"gauges\":[";
#endif
    for (size_t i = 0; i < s.host->instances.size(); ++i) {
        const Instance& g = *s.host->instances[i];
        int pw = 0, ph_ = 0;
        pixel_size(s, g, &pw, &ph_);
        if (i) out += ",";
        out += "{\"id\":" + std::to_string(i) + ",\"name\":" + json_string(g.name) + ",\"window\":" +
               json_string(g.window) + ",\"x\":" + std::to_string(g.x) + ",\"y\":" + std::to_string(g.y) +
               ",\"w\":" + std::to_string(g.w) + ",\"h\":" + std::to_string(g.h) + ",\"pixel_w\":" +
               std::to_string(pw) + ",\"pixel_h\":" + std::to_string(ph_) + ",\"areas\":[";
        std::vector<ClickAreaInfo> areas = click_areas(g);
        for (size_t a = 0; a < areas.size(); ++a) {
            if (a) out += ",";
            out += "{\"x\":" + std::to_string(areas[a].x) + ",\"y\":" + std::to_string(areas[a].y) +
                   ",\"w\":" + std::to_string(areas[a].w) + ",\"h\":" + std::to_string(areas[a].h) +
                   ",\"cursor\":" + std::to_string(areas[a].area->cursor) + ",\"flags\":" +
                   std::to_string(areas[a].area->flags) +
                   "}";
        }
        out += "]}";
    }
    return out + "]}";
}

std::string element_json(const ElementState& e) {
    std::string out = "{\"kind\":" + std::to_string(e.kind) + ",\"resource\":" + std::to_string(e.resource_id) +
                      ",\"x\":" + std::to_string(e.element->x) + ",\"y\":" + std::to_string(e.element->y);
    if (e.hidden) out += ",\"hidden\":true";
    switch (e.kind) {
        case ELEMENT_NEEDLE: out += ",\"value\":" + json_number(e.value) + ",\"angle\":" + json_number(e.angle); break;
        case ELEMENT_ICON: out += ",\"value\":" + json_number(e.value) + ",\"image\":" + std::to_string(e.image); break;
        case ELEMENT_TEXT_STRING: out += ",\"text\":" + json_string(e.text); break;
        case ELEMENT_SLIDER:
            out += ",\"dx\":" + json_number(e.x_offset) + ",\"dy\":" + json_number(e.y_offset);
            break;
        case ELEMENT_MOVING_IMAGE: out += ",\"value\":" + json_number(e.y_value); break;
        case ELEMENT_SPRITE: out += ",\"rotation\":" + json_number(e.rotation); break;
        default: break;
    }
    return out + "}";
}

std::string state_json(Session& s) {
    Host& host = *s.host;
    std::string out = "{\"time\":" + json_number(host.time) + ",\"frame\":" + std::to_string(host.frame) +
                      ",\"running\":" + (s.running ? "true" : "false") + ",\"speed\":" + json_number(s.speed) +
                      ",\"visible\":[";
    for (size_t i = 0; i < host.windows.size(); ++i) out += std::string(i ? "," : "") + (host.windows[i].visible ? "1" : "0");
    out += "],\"gauges\":[";
    for (size_t i = 0; i < host.instances.size(); ++i) {
        const Instance& g = *host.instances[i];
        if (i) out += ",";
        out += "[";
        for (size_t e = 0; e < g.state.size(); ++e) out += (e ? "," : "") + element_json(g.state[e]);
        out += "]";
    }
    // The latest distinct events, newest last: a schedule that sends the same
    // event every frame would otherwise push everything else out.
    out += "],\"events\":[";
    std::vector<const KeyEventRecord*> latest;
    for (size_t i = host.key_events.size(), scanned = 0; i-- > 0 && latest.size() < 12 && scanned < 20000; ++scanned) {
        const KeyEventRecord& k = host.key_events[i];
        bool seen = false;
        for (const KeyEventRecord* l : latest)
            seen = seen || (l->event == k.event && l->value == k.value && l->gauge == k.gauge);
        if (!seen) latest.push_back(&k);
    }
    for (size_t i = latest.size(); i-- > 0;) {
        const KeyEventRecord& k = *latest[i];
        if (i + 1 < latest.size()) out += ",";
        out += "{\"t\":" + json_number(k.time) + ",\"event\":" + std::to_string(k.event) + ",\"value\":" +
               std::to_string(k.value) + ",\"gauge\":" + json_string(k.gauge) + "}";
    }
    // Sounds the module started, by index; the page plays each new one once.
    out += "],\"sounds\":[";
    size_t first_play = host.os.plays.size() > 20 ? host.os.plays.size() - 20 : 0;
    bool comma = false;
    for (size_t i = first_play; i < host.os.plays.size(); ++i) {
        const SoundPlayRecord& p = host.os.plays[i];
        if (!p.started) continue;
        out += std::string(comma ? "," : "") + "{\"seq\":" + std::to_string(i) + ",\"buffer\":" +
               std::to_string(p.buffer) + ",\"gauge\":" + json_string(p.gauge) + "}";
        comma = true;
    }
    out += "],\"key_event_count\":" + std::to_string(host.key_events.size());
    if (!s.last_error.empty()) out += ",\"error\":" + json_string(s.last_error);
    return out + "}";
}

// ---------------------------------------------------------------------------
// Static assets: a fixed table, nothing else is ever served.

struct Asset {
    const char* path;
    const char* type;
    const char* const* content;
};

const Asset assets[] = {
    {"/", "text/html; charset=utf-8", &web_index_html},
    {"/app.js", "text/javascript; charset=utf-8", &web_app_js},
    {"/style.css", "text/css; charset=utf-8", &web_style_css},
};

}  // namespace

int serve(const ServeOptions& options, std::string* error) {
    Session s;
    s.options = options;
#if defined(KORVAN_RENDER)
    s.bitmaps.dir = default_bitmap_dir();
#endif
    s.speed = options.speed;
    s.running = !options.paused;
    if (!parse_scenario(options.scenario_text, options.scenario_name, s.scenario_text_parsed, error)) return 1;
    if (!open_panel(s.flight, options.panel, error)) return 1;
    s.scenario = s.scenario_text_parsed;
    if (s.scenario.has_registration) s.host->registration = s.scenario.registration;
    // A first frame, so the page has something to show at once.
    if (!step(*s.host, s.scenario, error)) return 1;

    httplib::Server server;
    for (const Asset& asset : assets) {
        server.Get(asset.path, [&asset](const httplib::Request&, httplib::Response& res) {
            res.set_content(*asset.content, asset.type);
        });
    }
    server.Get("/api/panel", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard<std::mutex> guard(s.lock);
        reply(res, panel_json(s));
    });
    server.Get("/api/state", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard<std::mutex> guard(s.lock);
        reply(res, state_json(s));
    });
    // A sound buffer as a WAVE file: the samples the module loaded into it
    // from its own resources, in the format it described.
    server.Get(R"(/api/sound/(\d+)\.wav)", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> guard(s.lock);
        const int id = std::atoi(req.matches[1].str().c_str());
        for (const auto& b : s.host->os.buffers) {
            if (b->id != id || b->samples.empty()) continue;
            std::string wav = "RIFF";
            auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF); };
            auto u16 = [&](uint16_t v) { wav += static_cast<char>(v & 0xFF); wav += static_cast<char>(v >> 8); };
            u32(static_cast<uint32_t>(36 + b->samples.size()));
            wav += "WAVEfmt ";
            u32(16);
            u16(b->format_tag);
            u16(b->channels);
            u32(b->samples_per_second);
            u32(b->average_bytes_per_second);
            u16(b->block_align);
            u16(b->bits_per_sample);
            wav += "data";
            u32(static_cast<uint32_t>(b->samples.size()));
            wav.append(reinterpret_cast<const char*>(b->samples.data()), b->samples.size());
            res.set_content(wav, "audio/wav");
            return;
        }
        reply(res, json_error("no sound buffer " + req.matches[1].str()), 404);
    });
#if defined(KORVAN_RENDER)
    // A gauge as the host draws it now, as a 24-bit BMP (no encoder needed).
    server.Get(R"(/api/gauge/(\d+)\.bmp)", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> guard(s.lock);
        const size_t id = static_cast<size_t>(std::atol(req.matches[1].str().c_str()));
        if (id >= s.host->instances.size()) return reply(res, json_error("unknown gauge " + req.matches[1].str()), 404);
        Picture picture = render_gauge(*s.host->instances[id], s.bitmaps, RenderOptions{});
        const uint32_t row = static_cast<uint32_t>((picture.width * 3 + 3) & ~3);
        std::string bmp = "BM";
        auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF); };
        auto u16 = [&](uint16_t v) { bmp += static_cast<char>(v & 0xFF); bmp += static_cast<char>(v >> 8); };
        u32(54 + row * static_cast<uint32_t>(picture.height));
        u32(0);
        u32(54);
        u32(40);
        u32(static_cast<uint32_t>(picture.width));
        u32(static_cast<uint32_t>(picture.height));
        u16(1);
        u16(24);
        u32(0);
        u32(row * static_cast<uint32_t>(picture.height));
        u32(2835), u32(2835), u32(0), u32(0);
        for (int y = picture.height - 1; y >= 0; --y) {
            for (int x = 0; x < picture.width; ++x) {
                const uint8_t* p = picture.at(x, y);
                bmp += static_cast<char>(p[2]), bmp += static_cast<char>(p[1]), bmp += static_cast<char>(p[0]);
            }
            bmp.append(row - static_cast<uint32_t>(picture.width) * 3, '\0');
        }
        res.set_content(bmp, "image/bmp");
    });
#endif
    server.Get("/api/tooltip", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> guard(s.lock);
        std::string why;
        Instance* g = gauge_arg(s, req, &why);
        long x = 0, y = 0;
        if (!g || !int_arg(req, "x", -100000, 100000, &x, &why) || !int_arg(req, "y", -100000, 100000, &y, &why))
            return reply(res, json_error(why), 400);
        reply(res, "{\"text\":" + json_string(tooltip_at(*s.host, *g, static_cast<int>(x), static_cast<int>(y))) + "}");
    });
    server.Post("/api/click", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> guard(s.lock);
        std::string why;
        Instance* g = gauge_arg(s, req, &why);
        long x = 0, y = 0;
        if (!g || !int_arg(req, "x", -100000, 100000, &x, &why) || !int_arg(req, "y", -100000, 100000, &y, &why))
            return reply(res, json_error(why), 400);
        std::string button = req.has_param("button") ? req.get_param_value("button") : "left";
        Button b = Button::left;
        if (button == "right") b = Button::right;
        else if (button == "drag") b = Button::drag;
        else if (button != "left") return reply(res, json_error("button is left, right or drag, not " + button), 400);
        size_t events = s.host->key_events.size();
        ClickResult hit = click(*s.host, *g, static_cast<int>(x), static_cast<int>(y), b);
        // The effect shows at the next frame; evaluate now so the page sees it at once.
        evaluate(*s.host, *g);
        reply(res, "{\"hit\":" + std::string(hit.hit ? "true" : "false") + ",\"cursor\":" + std::to_string(hit.cursor) +
                       ",\"key_events\":" + std::to_string(s.host->key_events.size() - events) + "}");
    });
    server.Post("/api/control", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> guard(s.lock);
        std::string why;
        const std::string action = req.has_param("action") ? req.get_param_value("action") : "";
        double v = 0;
        long id = 0;
        if (action == "play") {
            s.running = true;
        } else if (action == "pause") {
            s.running = false;
        } else if (action == "speed") {
            if (!number_arg(req, "value", &v, &why) || v <= 0 || v > 64)
                return reply(res, json_error(why.empty() ? "speed must be above 0 and at most 64" : why), 400);
            s.speed = v;
        } else if (action == "jump") {
            if (!number_arg(req, "time", &v, &why) || v < 0 || v > 86400)
                return reply(res, json_error(why.empty() ? "time must be from 0 to 86400 seconds" : why), 400);
            if (!jump(s, v, &why)) return reply(res, json_error(why), 400);
        } else if (action == "set") {
            if (!int_arg(req, "var", 1, 0xFFFFFFFFl, &id, &why) || !number_arg(req, "value", &v, &why))
                return reply(res, json_error(why), 400);
            set_var(*s.host, static_cast<uint32_t>(id), v);
        } else if (action == "fail" || action == "repair") {
            if (!int_arg(req, "id", 1, 0xFFFFFFFFl, &id, &why)) return reply(res, json_error(why), 400);
            if (action == "fail")
                s.host->active_failures.insert(static_cast<uint32_t>(id));
            else
                s.host->active_failures.erase(static_cast<uint32_t>(id));
        } else {
            return reply(res, json_error("unknown action \"" + action + "\" (play, pause, speed, jump, set, fail, repair)"),
                         400);
        }
        reply(res, state_json(s));
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty())
            reply(res, json_error(res.status == 404 ? "not found" : "bad request (HTTP " + std::to_string(res.status) + ")"),
                  res.status);
    });

    std::atomic<bool> stop{false};
    std::thread simulation([&] {
        auto next = std::chrono::steady_clock::now();
        while (!stop) {
            double rate = 18, speed = 1;
            {
                std::lock_guard<std::mutex> guard(s.lock);
                rate = s.scenario.rate;
                speed = s.speed;
                if (s.running) {
                    std::string why;
                    if (!step(*s.host, s.scenario, &why)) {
                        s.last_error = why;
                        s.running = false;
                    }
                }
            }
            next += std::chrono::microseconds(static_cast<long>(1e6 / (rate * speed)));
            auto now = std::chrono::steady_clock::now();
            if (next < now - std::chrono::seconds(1)) next = now;  // do not race to catch up
            std::this_thread::sleep_until(next);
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
        *error = "cannot listen on " + options.address + ":" + std::to_string(options.port);
        return 1;
    }
    std::printf("panelhost: serving the panel on http://%s:%d/\n", options.address.c_str(), port);
    std::fflush(stdout);
    server.listen_after_bind();
    stop = true;
    simulation.join();
    return 0;
}

}  // namespace ph
