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

}  // namespace

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"panel_cfg", panel_cfg},
        {"scenario", scenario},
        {"param_text", param_text},
#if defined(KORVAN_FUZZ_WAVE)
        {"wave", wave},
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
