// panelhost: previews and tests the Korvan_Instr panel without the simulator.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "panelhost/check.h"
#include "panelhost/files.h"
#if defined(KORVAN_SERVE)
#include "panelhost/serve.h"
#endif
#if defined(KORVAN_RENDER)
#include "panelhost/render.h"
#endif

namespace {

const char usage[] =
    "usage:\n"
    "  panelhost run [--panel FILE] [--scenario FILE] [--at T1,T2,...] [--module FILE]\n"
    "                [--program NAME] [--sound-fault STEP]...\n"
    "      places the gauges of a panel.cfg, plays a scenario and prints each gauge's\n"
    "      displayed state, tooltips and key events at the chosen times (default: the\n"
    "      scenario's report lines, else its end). Without files, the embedded default\n"
    "      panel and scenario; a panel of your own without --scenario flies the\n"
    "      default flight, which drives variables and clicks nothing.\n"
    "      --program NAME: the program file name the module sees (its sound device\n"
    "      takes the window class that follows from it); --sound-fault STEP (may be\n"
    "      repeated): a step of the click sounds fails (an unknown STEP lists them).\n"
    "  panelhost render --out FILE [--panel FILE] [--scenario FILE] [--at T] [--window NAME]\n"
    "                  [--gauge NAME] [--scale S] [--sheet] [--crop] [--night] [--bitmaps DIR]\n"
    "      draws the panel, a window or a gauge to a PNG (or BMP) at each time\n"
    "  panelhost serve [--panel FILE] [--scenario FILE] [--module FILE] [--address A] [--port N]\n"
    "                  [--speed X] [--paused]\n"
    "      the panel as an interactive page on http://127.0.0.1:8018/ (port 0: any free port)\n"
    "  panelhost check [--panel FILE] [--json] [--module FILE]\n"
    "      checks a panel.cfg before it ships: gauge names, parameter texts, window\n"
    "      commands, Engine_On, gauges outside their window or squashed, overlapping\n"
    "      click areas, window idents; exit status 1 when there is an error\n"
    "  panelhost list [--module FILE]     the module's gauges in Linkage order\n"
    "  panelhost model                    the simulator model's key events\n"
    "  panelhost reference [--module FILE]   the gauge reference for panel designers (Markdown)\n"
    "  panelhost default-panel | default-scenario   print the embedded files\n";

bool read_file(const std::string& path, std::string* text, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot open";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    *text = s.str();
    return true;
}

bool parse_times(const std::string& text, std::vector<double>* times) {
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        char* end = nullptr;
        double t = std::strtod(item.c_str(), &end);
        if (item.empty() || *end || !(t >= 0)) return false;
        times->push_back(t);
    }
    return !times->empty();
}

int fail(const std::string& message) {
    std::fprintf(stderr, "panelhost: %s\n", message.c_str());
    return 1;
}

bool load_module(ph::Module& module, const std::string& path, std::string* error) {
    if (path.empty()) return ph::load_linked(module, &Linkage, &ImportTable, error);
    return ph::load_file(module, path, error);
}

struct ReportContext {
    size_t events = 0;
    size_t toggles = 0;
    size_t sounds = 0;
};

void print_report(ph::Host& host, double, void* context) {
    auto* c = static_cast<ReportContext*>(context);
    std::fputs(ph::report_state(host, c->events, c->toggles, c->sounds).c_str(), stdout);
    std::fputs("\n", stdout);
    c->events = host.key_events.size();
    c->toggles = host.toggles.size();
    c->sounds = host.os.plays.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::string command = argv[1];
#if defined(KORVAN_RENDER)
    if (command == "render") return ph::render_main(argc - 2, argv + 2);
#endif
    std::string panel_path, scenario_path, module_path, at, address = "127.0.0.1", port = "8018", speed = "1";
    std::string program;
    uint32_t sound_faults = 0;
    bool paused = false, json = false;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) return false;
            *out = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--panel") ok = value(&panel_path);
        else if (arg == "--scenario") ok = value(&scenario_path);
        else if (arg == "--module") ok = value(&module_path);
        else if (arg == "--at") ok = value(&at);
        else if (arg == "--program") ok = value(&program);
        else if (arg == "--sound-fault") {
            std::string step;
            uint32_t bit = 0;
            if (!value(&step)) return fail("--sound-fault needs a value");
            if (!ph::parse_sound_fault(step, &bit))
                return fail("unknown sound fault " + step + " (" + ph::sound_fault_names() + ")");
            sound_faults |= bit;
        }
        else if (arg == "--address") ok = value(&address);
        else if (arg == "--port") ok = value(&port);
        else if (arg == "--speed") ok = value(&speed);
        else if (arg == "--paused") paused = true;
        else if (arg == "--json") json = true;
        else return fail("unknown option " + arg + "\n" + usage);
        if (!ok) return fail(arg + " needs a value");
    }

    if (command == "model") {
        std::printf("%-10s %-20s %s\n", "event", "name", "effect");
        for (const ph::ModelEntry& e : ph::model_entries())
            std::printf("0x%-8X %-20s %s\n", e.event, e.name, e.effect);
        return 0;
    }
    if (command == "default-panel") return std::fputs(ph::default_panel_cfg, stdout) < 0;
    if (command == "default-scenario") return std::fputs(ph::default_scenario, stdout) < 0;

    std::string error;
    ph::Module module;
    if (command == "list") {
        if (!load_module(module, module_path, &error)) return fail(error);
        for (size_t i = 0; i < module.gauges.size(); ++i)
            std::printf("%2zu  %-28s %3u mm\n", i, module.gauges[i]->name, module.gauges[i]->width_mm);
        ph::unload(module);
        return 0;
    }
    if (command == "reference") {
        if (!load_module(module, module_path, &error)) return fail(error);
        std::fputs(ph::gauge_reference(module).c_str(), stdout);
        ph::unload(module);
        return 0;
    }
    if (command == "check") {
        std::string text = ph::default_panel_cfg;
        if (!panel_path.empty() && !read_file(panel_path, &text, &error)) return fail(error);
        ph::PanelConfig panel;
        if (!ph::parse_panel_cfg(text, panel_path.empty() ? "(default panel)" : panel_path, panel, &error)) {
            std::vector<ph::CheckMessage> messages = {{panel.file, 0, ph::Severity::error, error}};
            std::fputs((json ? ph::check_json(panel.file, messages) : ph::check_text(messages)).c_str(), stdout);
            return 1;
        }
        if (!load_module(module, module_path, &error)) return fail(error);
        ph::CheckOptions options;
#if defined(KORVAN_RENDER)
        options.bitmap_dir = ph::default_bitmap_dir();
#endif
        std::vector<ph::CheckMessage> messages = ph::check_panel(panel, module, options);
        ph::unload(module);
        std::fputs((json ? ph::check_json(panel.file, messages) : ph::check_text(messages)).c_str(), stdout);
        return ph::check_failed(messages) ? 1 : 0;
    }
    if (command != "run" && command != "serve") return fail("unknown command " + command + "\n" + usage);

    const bool own_panel = !panel_path.empty();
    std::string panel_text = ph::default_panel_cfg, scenario_text = ph::default_scenario_for(own_panel);
    const std::string scenario_name = scenario_path.empty() ? ph::default_scenario_name(own_panel) : scenario_path;
    if (!panel_path.empty() && !read_file(panel_path, &panel_text, &error)) return fail(error);
    if (!scenario_path.empty() && !read_file(scenario_path, &scenario_text, &error)) return fail(error);
    if (command == "serve") {
#if defined(KORVAN_SERVE)
        ph::ServeOptions options;
        options.address = address;
        char* end = nullptr;
        long port_number = std::strtol(port.c_str(), &end, 10);
        if (port.empty() || *end || port_number < 0 || port_number > 65535) return fail("--port takes 0 to 65535");
        options.port = static_cast<int>(port_number);
        options.speed = std::strtod(speed.c_str(), &end);
        if (speed.empty() || *end || !(options.speed > 0 && options.speed <= 64)) return fail("--speed takes 0 to 64");
        options.paused = paused;
        options.panel_text = panel_text;
        options.panel_name = panel_path.empty() ? "(default panel)" : panel_path;
        options.scenario_text = scenario_text;
        options.scenario_name = scenario_name;
        options.module_path = module_path;
        if (ph::serve(options, &error) != 0) return fail(error);
        return 0;
#else
        (void)paused;
        return fail("this panelhost was built without the web server (cpp-httplib)");
#endif
    }
    ph::PanelConfig panel;
    if (!ph::parse_panel_cfg(panel_text, panel_path.empty() ? "(default panel)" : panel_path, panel, &error))
        return fail(error);
    ph::Scenario scenario;
    if (!ph::parse_scenario(scenario_text, scenario_name, scenario, &error))
        return fail(error);
    std::vector<double> times;
    if (!at.empty() && !parse_times(at, &times)) return fail("--at takes times in seconds, such as 0,10,30");
    if (times.empty()) times = scenario.reports;
    if (times.empty()) times.push_back(scenario.end);

    if (!load_module(module, module_path, &error)) return fail(error);
    ph::Host host;
    ph::load_default_vars(host);
    if (!program.empty()) host.os.program_file_name = program;
    host.os.faults = sound_faults;
    ph::attach(host, module);
    std::vector<std::string> warnings = panel.warnings;
    if (!ph::place_panel(host, panel, "Korvan_Instr", &error, &warnings)) {
        ph::detach(host);
        ph::unload(module);
        return fail(error);
    }
    for (const std::string& w : warnings) std::fprintf(stderr, "panelhost: warning: %s\n", w.c_str());
    ph::setup(host);
    ReportContext context;
    bool ok = ph::play(host, scenario, times, print_report, &context, &error);
    for (const std::string& w : scenario.warnings) std::fprintf(stderr, "panelhost: warning: %s\n", w.c_str());
    ph::detach(host);
    ph::unload(module);
    if (!ok) return fail(error);
    return 0;
}
