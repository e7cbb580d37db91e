// The fuzz targets' bodies, shared by the libFuzzer programs and the gtest
// replay of their corpora.
#include "fuzz/targets.h"

#include <algorithm>

#include "panelhost/files.h"
#include "tests/robustness.h"

// The WAVE reader's target needs the platform layer and the panel host's
// operating system services.
#if __has_include("panelhost/os.h") && __has_include("platform/portable_os.h")
#define KORVAN_FUZZ_WAVE 1
#include "common/click_sound.h"
#include "platform/portable_os.h"
#endif

// The server's request handling, where this build has the web server.
#if defined(KORVAN_SERVE)
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "panelhost/serve.h"
#endif

namespace fuzz {

namespace {

// Bounds that keep one input's run short whatever it asks for.
constexpr size_t MAX_TEXT = 64 * 1024;
constexpr size_t MAX_PARAMETERS = 4096;
constexpr size_t MAX_PANEL_GAUGES = 32;
constexpr double MAX_SCENARIO_FRAMES = 60;
constexpr size_t MAX_REPORTS = 8;

ph::Module& linked_module() {
    static ph::Module module = [] {
        ph::Module m;
        std::string error;
        ph::load_linked(m, &Linkage, &ImportTable, &error);
        return m;
    }();
    return module;
}

// A host of its own for one input, attached for the input's run only.
struct Session {
    ph::Host host;
    Session() {
        ph::load_default_vars(host);
        ph::attach(host, linked_module());
    }
    ~Session() { ph::detach(host); }
};

bool check_texts(ph::Host& host, std::string* finding) {
    std::vector<std::string> found;
    for (auto& instance : host.instances) robust::text_findings(host, *instance, &found);
    if (found.empty()) return true;
    *finding = found.front();
    return false;
}

// A frame, a click at the middle of every click area with each button, the
// tooltips, another frame; the texts checked after each frame.
bool exercise(ph::Host& host, std::string* finding) {
    ph::run_frame(host);
    if (!check_texts(host, finding)) return false;
    for (auto& instance : host.instances) {
        for (const ph::ClickAreaInfo& area : ph::click_areas(*instance)) {
            const int x = area.whole ? 0 : area.x + area.w / 2, y = area.whole ? 0 : area.y + area.h / 2;
            for (ph::Button button : {ph::Button::left, ph::Button::right, ph::Button::drag})
                ph::click(host, *instance, x, y, button);
        }
        ph::all_tooltips(host, *instance);
    }
    ph::run_frame(host);
    return check_texts(host, finding);
}

// A panel.cfg: read it, place what it names of this module (a bounded
// number of gauges), set up, run.
bool panel_cfg(const uint8_t* data, size_t size, std::string* finding) {
    if (size > MAX_TEXT) return true;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ph::PanelConfig panel;
    std::string error;
    if (!ph::parse_panel_cfg(text, "fuzz.cfg", panel, &error)) return true;
    if (panel.gauges.size() > MAX_PANEL_GAUGES) panel.gauges.resize(MAX_PANEL_GAUGES);
    Session session;
    std::vector<std::string> warnings;
    if (!ph::place_panel(session.host, panel, "Korvan_Instr", &error, &warnings)) return true;
    ph::setup(session.host);
    return exercise(session.host, finding);
}

void report(ph::Host& host, double, void*) { ph::report_state(host, 0, 0); }

// A scenario played on the default panel, cut to a bounded number of frames.
bool scenario(const uint8_t* data, size_t size, std::string* finding) {
    if (size > MAX_TEXT) return true;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ph::Scenario scenario;
    std::string error;
    if (!ph::parse_scenario(text, "fuzz.txt", scenario, &error)) return true;
    scenario.end = std::min(scenario.end, MAX_SCENARIO_FRAMES / scenario.rate);
    std::vector<double> reports;
    for (double t : scenario.reports)
        if (t <= scenario.end && reports.size() < MAX_REPORTS) reports.push_back(t);

    static const ph::PanelConfig panel = [] {
        ph::PanelConfig p;
        std::string e;
        ph::parse_panel_cfg(ph::default_panel_cfg, "(default panel)", p, &e);
        return p;
    }();
    Session session;
    if (!ph::place_panel(session.host, panel, "Korvan_Instr", &error, nullptr)) return true;
    ph::setup(session.host);
    ph::play(session.host, scenario, reports, report, nullptr, &error);
    return check_texts(session.host, finding);
}

// A gauge's parameter text: the first byte picks the gauge in Linkage
// order, the rest up to a NUL is the text. The gauge is placed with it,
// run, clicked, killed, installed again and run again.
bool param_text(const uint8_t* data, size_t size, std::string* finding) {
    if (size < 1) return true;
    const std::vector<GaugeHeader*>& gauges = linked_module().gauges;
    if (gauges.empty()) return true;
    const char* name = gauges[data[0] % gauges.size()]->name;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    text = text.substr(0, std::min(text.find('\0'), MAX_PARAMETERS));

    Session session;
    std::string error;
    ph::Instance* instance = ph::place(session.host, name, text.c_str(), &error);
    if (!instance) return true;
    ph::setup(session.host);
    if (!exercise(session.host, finding)) return false;
    ph::kill(session.host, *instance);
    ph::reinstall(session.host, *instance);
    return exercise(session.host, finding);
}

#if defined(KORVAN_FUZZ_WAVE)
// A WAVE resource: the first byte is the fault switches in force (one bit
// per step), the rest stands in for resource 10. A sound is installed from
// it as a gauge does, played twice and killed.
bool wave(const uint8_t* data, size_t size, std::string* finding) {
    if (size < 1 || size > (1u << 20)) return true;
    Session session;
    ph::Os& os = session.host.os;
    os.faults = data[0];
    os.wave_resources[WAVE_SWITCH].assign(data + 1, data + size);
    sound_available = 1;  // as the module starts when loaded
    ClickSound sound{};
    click_sound_install(&sound, 0x4B490000u, WAVE_SWITCH);
    const uint32_t loaded = sound.loaded_size;
    if (loaded > size - 1) {
        *finding = "loaded " + std::to_string(loaded) + " sample bytes from a resource of " + std::to_string(size - 1);
        return false;
    }
    if (sound.buffer) {
        const ph::SoundBufferRecord* buffer = ph::gauge_sound_buffer(os, "");
        if (buffer && buffer->samples.size() != loaded) {
            *finding = "a buffer of " + std::to_string(buffer->samples.size()) + " bytes for " +
                       std::to_string(loaded) + " sample bytes";
            return false;
        }
    }
    sound_play(&sound);
    sound_play(&sound);
    click_sound_kill(&sound);
    if (ph::live_sound_devices(os) || ph::live_sound_buffers(os)) {
        *finding = "the kill left " + std::to_string(ph::live_sound_devices(os)) + " devices and " +
                   std::to_string(ph::live_sound_buffers(os)) + " buffers";
        return false;
    }
    if (!os.global_blocks.empty()) {
        *finding = std::to_string(os.global_blocks.size()) + " global memory blocks left allocated";
        return false;
    }
    sound_available = 1;  // leave the module as a fresh load would be
    return true;
}
#endif

#if defined(KORVAN_SERVE)
constexpr size_t MAX_REQUESTS = 16;  // per input
constexpr int TURNS_PER_REQUEST = 1;  // simulation turns after each request (a jump plays one slice)

// One request in the page's form: "METHOD /path?query", header lines
// "Name: value", an empty line, the body. The query is read by the same
// parser the server's socket uses.
ph::HttpRequest parse_request(const std::string& text) {
    ph::HttpRequest r;
    const size_t line_end = std::min(text.find('\n'), text.size());
    const std::string line = text.substr(0, line_end);
    const size_t space = line.find(' ');
    r.method = line.substr(0, space);
    const std::string target = space == std::string::npos ? "" : line.substr(space + 1);
    const size_t mark = target.find('?');
    r.path = target.substr(0, mark);
    if (mark != std::string::npos) {
        httplib::Params params;
        httplib::detail::parse_query_text(target.substr(mark + 1), params);
        for (const auto& [name, value] : params) r.query.emplace(name, value);
    }
    size_t at = line_end + 1;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string header = text.substr(at, end - at);
        at = end + 1;
        if (header.empty()) break;
        const size_t colon = header.find(':');
        std::string name = header.substr(0, colon);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string value = colon == std::string::npos ? "" : header.substr(colon + 1);
        value.erase(0, std::min(value.find_first_not_of(' '), value.size()));
        r.headers.emplace(name, value);
    }
    if (at < text.size()) r.body = text.substr(at);
    return r;
}

// What every reply must be: no server error, and a refusal that says why.
bool well_formed(const ph::HttpReply& reply, const ph::HttpRequest& r, std::string* finding) {
    const std::string request = r.method + " " + r.path.substr(0, 80);
    if (reply.status < 200 || reply.status >= 500) {
        *finding = request + ": status " + std::to_string(reply.status) + " " + reply.body.substr(0, 200);
        return false;
    }
    if (reply.status >= 400) {
        const nlohmann::json body = nlohmann::json::parse(reply.body, nullptr, false);
        if (!body.is_object() || !body.contains("error") || !body["error"].is_string()) {
            *finding = request + ": a " + std::to_string(reply.status) + " without its reason: " + reply.body.substr(0, 200);
            return false;
        }
    }
    return true;
}

// Up to 16 requests, separated by NUL bytes, to a session of its own flying
// the default panel; a turn of the simulation after each. Then the flight
// must still answer its state and show texts that fit their elements.
bool serve(const uint8_t* data, size_t size, std::string* finding) {
    if (size > MAX_TEXT) return true;
    const std::string input(reinterpret_cast<const char*>(data), size);
    ph::ServeOptions options;
    options.scenario_text = ph::default_scenario;
    options.scenario_name = "(default scenario)";
    options.panel.panel_text = ph::default_panel_cfg;
    options.panel.panel_name = "(default panel)";
    std::string error;
    std::unique_ptr<ph::ServeSession> session = ph::open_session(options, &error);
    if (!session) {
        *finding = "the default panel does not open: " + error;
        return false;
    }
    bool ok = true;
    size_t at = 0;
    for (size_t n = 0; ok && n < MAX_REQUESTS && at <= input.size(); ++n) {
        const size_t end = std::min(input.find('\0', at), input.size());
        const ph::HttpRequest request = parse_request(input.substr(at, end - at));
        at = end + 1;
        // The bitmap bundle is made from the files once per server, whatever
        // the request: not worth its seconds for every input.
        if (request.path.rfind("/api/bitmap", 0) == 0) continue;
        ok = well_formed(ph::handle(*session, request), request, finding);
        for (int turn = 0; turn < TURNS_PER_REQUEST; ++turn) ph::simulation_turn(*session);
    }
    if (ok) {
        ph::HttpRequest state;
        state.method = "GET", state.path = "/api/state";
        const ph::HttpReply reply = ph::handle(*session, state);
        if (reply.status != 200 || !nlohmann::json::accept(reply.body)) {
            *finding = "the state after the requests: " + std::to_string(reply.status) + " " + reply.body.substr(0, 200);
            ok = false;
        }
    }
    if (ok) {
        std::lock_guard<std::mutex> guard(session->host_lock);
        if (!std::isfinite(session->host->time)) {
            *finding = "the flight's time is no longer a number";
            ok = false;
        }
        ok = ok && check_texts(*session->host, finding);
    }
    ph::stop_streams(*session);
    session.reset();
    sound_available = 1;  // leave the module as a fresh load would be
    return ok;
}
#endif

}  // namespace

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"panel_cfg", panel_cfg},
        {"scenario", scenario},
        {"param_text", param_text},
#if defined(KORVAN_FUZZ_WAVE)
        {"wave", wave},
#endif
#if defined(KORVAN_SERVE)
        {"serve", serve},
#endif
    };
    return all;
}

const Target* find_target(const std::string& name) {
    for (const Target& t : targets())
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace fuzz
