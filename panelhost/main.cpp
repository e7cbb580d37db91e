// panelhost: previews and tests the Korvan_Instr panel without the simulator.
//
// Every command is a CLI11 subcommand, so that each has the same --help and
// reports a wrong option the same way: "panelhost: <what is wrong>", exit 2.
// A command that fails at its work says why the same way and exits 1.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "panelhost/check.h"
#include "panelhost/open_panel.h"
#if defined(KORVAN_SERVE)
#include "panelhost/serve.h"
#endif
#if defined(KORVAN_RENDER)
#include "panelhost/render.h"
#endif

namespace {

// Returns the exit status as well as printing the reason, so a command can end with one return
// fail(error).
int fail(const std::string& message) {
    std::fprintf(stderr, "panelhost: %s\n", message.c_str());
    return 1;
}

// --at: times in seconds, comma-separated.
bool parse_times(const std::string& text, std::vector<double>* times) {
    // For "0,10,30" start moves from 0 to 2 to 5. The last item is the one with no comma after it,
    // so a text without commas is a list of one.
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        // strtod stops at the first character it cannot use, so "10s" leaves end on the s and is
        // refused. An empty item, as in "0,,5" or after a trailing comma, has to be tested for by
        // itself: it leaves end on the terminator with t at 0 and would pass as time 0.
        double t = std::strtod(item.c_str(), &end);
        // Written as !(t >= 0) rather than t < 0 so that "nan" is refused too: every comparison
        // with it is false.
        if (item.empty() || *end || !(t >= 0)) return false;
        // Times before a bad item are already in the list when false is returned, so a caller must
        // not use the list after a failure.
        times->push_back(t);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

const char times_rule[] = "--at takes times in seconds, such as 0,10,30";

// A number from low (excluded unless low_allowed) to high; CLI11 names the option in its message.
CLI::Validator number_rule(double low, double high, bool low_allowed) {
    // Built once and kept in the validator: number_rule(0, 16, false) gives "takes a number above
    // 0 up to 16".
    const std::string rule = std::string("takes a number ") + (low_allowed ? "from " : "above ") +
                             CLI::detail::to_string(low) + " up to " + CLI::detail::to_string(high);
    // CLI11 takes an empty string from a validator as acceptance and anything else as the error
    // text. The lambda captures by value because it runs during the parse, long after this
    // function and its locals are gone.
    return CLI::Validator(
        [=](std::string& text) {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            // The whole text must be a number. The test for an empty text is needed because strtod
            // leaves end on the terminator there too, and the value 0 would pass where low is 0
            // and allowed.
            const bool ok = !text.empty() && !*end && (low_allowed ? v >= low : v > low) && v <= high;
            return ok ? std::string() : rule;
        },
        "", "");
}

// The options that open a flight: the panel, the scenario and the module.
struct FlightOptions {
    std::string panel, scenario, module;
};

// CLI11 keeps references to the fields of *flight and fills them during app.parse, so the struct
// must outlive the parse; main holds each one as a local of its own. An option that is not given
// leaves its string empty, and read_flight relies on that to tell a panel of the user's own from
// the default.
void add_flight_options(CLI::App* command, FlightOptions* flight, bool scenario = true) {
    command->add_option("--panel", flight->panel, "a panel.cfg (default: the embedded default panel)")
        ->type_name("FILE");
    if (scenario)
        command->add_option("--scenario", flight->scenario,
                            "a scenario (default: the embedded default scenario; with a panel of your own, the "
                            "default flight, which drives variables and clicks nothing)")
            ->type_name("FILE");
    command->add_option("--module", flight->module, "a built module file instead of the one linked in")
        ->type_name("FILE");
}

// The pointer is stored in the callback, so the vector must still exist when the parse runs. A
// list that stays empty means that no times were asked for; run then chooses them itself.
void add_times_option(CLI::App* command, std::vector<double>* times, const char* what) {
    command->add_option_function<std::string>(
               "--at",
               [times](const std::string& text) {
                   times->clear();
                   // The exception leaves app.parse as a CLI::ParseError, so main reports it like
                   // a wrong option and exits 2.
                   if (!parse_times(text, times)) throw CLI::ValidationError(times_rule);
               },
               what)
        ->type_name("T1,T2,...");
}

// The embedded default panel's window backgrounds, where the build draws them.
void use_default_backgrounds(ph::PanelRequest* request) {
#if defined(KORVAN_DEFAULT_PANEL_DIR)
    request->panel_folder = KORVAN_DEFAULT_PANEL_DIR;
#endif
    // Set outside the #if, so it holds for the default panel whether or not the build names a
    // folder.
    request->optional_backgrounds = true;
}

bool read_flight(const FlightOptions& flight, ph::PanelRequest* panel, std::string* scenario_text,
                 std::string* scenario_name, std::string* error) {
    panel->module_file = flight.module;
    // A designer's own panel places other gauges than the default scenario clicks.
    const bool own_panel = !flight.panel.empty();
    if (!own_panel) use_default_backgrounds(panel);
    // The && stops at the first input that fails, so error keeps the reason for that one. The
    // scenario's fallback depends on the panel: with --panel but no --scenario, own_panel is true
    // and selects the default flight instead of the scenario that clicks.
    return ph::read_input(flight.panel, ph::default_panel_cfg, "(default panel)", &panel->panel_text,
                          &panel->panel_name, error) &&
           ph::read_input(flight.scenario, ph::default_scenario_for(own_panel), ph::default_scenario_name(own_panel),
                          scenario_text, scenario_name, error);
}

// ---------------------------------------------------------------------------
// panelhost run

struct ReportContext {
    // Totals as they stood at the previous report, all 0 before the first. With 3 key events by
    // the first report and 5 by the second, the second one is given 3 as its starting point.
    size_t events = 0;
    size_t toggles = 0;
    size_t sounds = 0;
};

void print_report(ph::Host& host, double, void* context) {
    // ph::play hands the context through as a bare pointer, so its type is not checked: run must
    // pass the address of a ReportContext.
    auto* c = static_cast<ReportContext*>(context);
    std::fputs(ph::report_state(host, c->events, c->toggles, c->sounds).c_str(), stdout);
    std::fputs("\n", stdout);
    // Moved forward only after the text is made. Done earlier, report_state would get the current
    // totals as its starting points and could find nothing new.
    c->events = host.key_events.size();
    c->toggles = host.toggles.size();
    c->sounds = host.os.plays.size();
}

void print_warnings(const std::vector<std::string>& warnings) {
    for (const std::string& w : warnings) std::fprintf(stderr, "panelhost: warning: %s\n", w.c_str());
}

struct RunOptions {
    FlightOptions flight;
    std::vector<double> times;
    std::string program;
    // One bit for each failing step, joined from every --sound-fault on the command line.
    uint32_t sound_faults = 0;
};

// The inputs are read and the scenario parsed before the module is opened, so a mistake in the
// scenario is reported without starting any module code.
int run(const RunOptions& options) {
    ph::PanelRequest request;
    std::string scenario_text, scenario_name, error;
    if (!read_flight(options.flight, &request, &scenario_text, &scenario_name, &error)) return fail(error);
    request.program = options.program;
    request.sound_faults = options.sound_faults;
    ph::Scenario scenario;
    if (!ph::parse_scenario(scenario_text, scenario_name, scenario, &error)) return fail(error);
    // A copy, because options is const and the two fallbacks below may fill the list. The second
    // one always adds a time, so play never gets an empty list.
    std::vector<double> times = options.times;
    if (times.empty()) times = scenario.reports;
    if (times.empty()) times.push_back(scenario.end);
    ph::OpenPanel panel;
    if (!ph::open_panel(panel, request, &error)) return fail(error);
    // Warnings go to stderr, which leaves stdout with the reports alone for comparing or
    // redirecting.
    print_warnings(panel.warnings);
    ReportContext context;
    const bool played = ph::play(*panel.host, scenario, times, print_report, &context, &error);
    // Printed before played is tested, so the scenario's warnings appear even when the play fails,
    // ahead of the reason.
    print_warnings(scenario.warnings);
    if (!played) return fail(error);
    return 0;
}

// ---------------------------------------------------------------------------
// panelhost check

struct CheckCommand {
    std::string panel, module;
    bool json = false;
};

// Two kinds of failure end here with status 1: findings that count as errors, printed on stdout,
// and a panel file or module that cannot be read, reported by fail on stderr.
int check(const CheckCommand& options) {
    ph::PanelRequest request;
    std::string error;
    if (!ph::read_input(options.panel, ph::default_panel_cfg, "(default panel)", &request.panel_text,
                        &request.panel_name, &error))
        return fail(error);
    // Captures by reference, so it uses the panel name that read_input has filled in. It returns
    // the exit status, which lets both ways out of the check end with return print(...).
    auto print = [&](const std::vector<ph::CheckMessage>& messages) {
        const std::string text = options.json ? ph::check_json(request.panel_name, messages) : ph::check_text(messages);
        std::fputs(text.c_str(), stdout);
        return ph::check_failed(messages) ? 1 : 0;
    };
    if (options.panel.empty()) use_default_backgrounds(&request);
    ph::PanelConfig config;
    if (!ph::parse_panel_cfg(request.panel_text, request.panel_name, config, &error)) {
        // With the panel name "my.cfg", an error "my.cfg: bad line" becomes "bad line". Searching
        // backwards from position 0 can only match at the very start, so the same name further on
        // in the message stays.
        const std::string prefix = request.panel_name + ": ";  // the message names the file on its own
        if (error.rfind(prefix, 0) == 0) error.erase(0, prefix.size());
        // A panel that does not parse is itself a finding, so with --json the output is still
        // JSON. There is no config to check after this, so the module is never opened.
        return print({{request.panel_name, 0, ph::Severity::error, error}});
    }
    ph::locate_backgrounds(config, request);
    // The module alone: the check places the panel on hosts of its own.
    ph::OpenPanel module;
    // A second request, because the first one carries the panel's text and this one must leave it
    // empty.
    ph::PanelRequest module_only;
    module_only.module_file = options.module;
    if (!ph::open_panel(module, module_only, &error)) return fail(error);
    // detach is given the host and not the OpenPanel, so the flag on the OpenPanel is cleared by
    // hand to match. The OpenPanel itself must stay alive until check_panel returns, since its
    // module is passed there.
    ph::detach(*module.host);
    module.attached = false;
    ph::CheckOptions check_options;
#if defined(KORVAN_RENDER)
    check_options.bitmap_dir = ph::default_bitmap_dir();
#endif
    return print(ph::check_panel(config, module.module, check_options));
}

// ---------------------------------------------------------------------------
// panelhost list | reference: the module alone

int with_module(const std::string& module_file, void (*print)(const ph::Module& module)) {
    ph::OpenPanel panel;
    ph::PanelRequest request;
    request.module_file = module_file;
    std::string error;
    if (!ph::open_panel(panel, request, &error)) return fail(error);
    print(panel.module);
    return 0;
}

void print_list(const ph::Module& module) {
    for (size_t i = 0; i < module.gauges.size(); ++i)
        std::printf("%2zu  %-28s %3u mm\n", i, module.gauges[i]->name, module.gauges[i]->width_mm);
}

// At file level because print_reference is called through with_module's function pointer and has
// no parameter for it. main binds its fields to options, so they are set once the parse is over.
ph::ReferenceOptions reference_options;
void print_reference(const ph::Module& module) {
    std::fputs(ph::gauge_reference(module, reference_options).c_str(), stdout);
}

void print_model() {
    std::printf("%-10s %-20s %s\n", "event", "name", "effect");
    // The prefix and a field of 8 fill the 10 columns of the heading: 0x1015B is two characters,
    // five digits and three blanks.
    for (const ph::ModelEntry& e : ph::model_entries())
        std::printf("0x%-8X %-20s %s\n", e.event, e.name, e.effect);
}

}  // namespace

// Declares the commands first, then parses, then runs the one that was named. CLI11 writes into
// the option structs through references, so they are locals here and live through both steps.
int main(int argc, char** argv) {
    CLI::App app("previews and tests the Korvan_Instr panel without the simulator", "panelhost");
    // Exactly one command for each call, so the parsed() tests at the end never compete and their
    // order does not matter.
    app.require_subcommand(1);
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        return std::string("panelhost: ") + e.what() + "\n(panelhost COMMAND --help lists its options)\n";
    });

    RunOptions run_options;
    CLI::App* run_command = app.add_subcommand("run", "plays a scenario and prints what each gauge shows");
    run_command->footer(
        "Places the gauges of a panel.cfg, plays a scenario and prints each gauge's displayed\n"
        "state, tooltips and key events at the chosen times (default: the scenario's report\n"
        "lines, else its end). Without files, the embedded default panel and scenario; a panel\n"
        "of your own without --scenario flies the default flight, which clicks nothing.");
    add_flight_options(run_command, &run_options.flight);
    add_times_option(run_command, &run_options.times, "the report times in seconds");
    run_command->add_option("--program", run_options.program,
                            "the program file name the module sees (its sound device takes the window class "
                            "that follows from it)")
        ->type_name("NAME");
    // trigger_on_parse runs the callback at each --sound-fault as it is met, with that
    // occurrence's own STEP, where CLI11 would otherwise wait for the end of the parse.
    // allow_extra_args(false) holds each occurrence to one word.
    run_command
        ->add_option_function<std::string>(
            "--sound-fault",
            [&run_options](const std::string& step) {
                uint32_t bit = 0;
                if (!ph::parse_sound_fault(step, &bit))
                    throw CLI::ValidationError("unknown sound fault " + step + " (" + ph::sound_fault_names() + ")");
                // Joined with |= so that repeated options add up: two steps with the bits 1 and 4
                // would give 5.
                run_options.sound_faults |= bit;
            },
            "a step of the click sounds fails (may be repeated; an unknown STEP lists them)")
        ->type_name("STEP")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false)
        ->trigger_on_parse();

#if defined(KORVAN_RENDER)
    FlightOptions render_flight;
    ph::RenderRequest render_request;
    // Set before the parse, so it stands unless --bitmaps replaces it.
    render_request.bitmaps = ph::default_bitmap_dir();
    CLI::App* render_command = app.add_subcommand("render", "draws the panel, a window or a gauge to a PNG (or BMP)");
    render_command->footer(
        "Plays the scenario and draws the panel at each time: one window (its section, title\n"
        "or ident), one placed gauge at its own bitmap size, or every window one below the\n"
        "other. PNG, or BMP when FILE ends in .bmp; with several times each file is named\n"
        "FILE-<T>, or with --sheet all times stand in FILE side by side.");
    add_flight_options(render_command, &render_flight);
    add_times_option(render_command, &render_request.times, "the times to draw in seconds (default: the scenario's end)");
    render_command->add_option("--out", render_request.out, "the picture file")->type_name("FILE")->required();
    render_command->add_option("--window", render_request.window, "one window: its section, title or ident")
        ->type_name("NAME");
    render_command->add_option("--gauge", render_request.gauge, "one placed gauge (NAME@N: its N-th placement)")
        ->type_name("NAME[@N]");
    // 0 itself is refused, as it would leave a picture without pixels; 16 is still accepted.
    render_command->add_option("--scale", render_request.options.scale, "output pixels per design unit")
        ->type_name("S")
        ->check(number_rule(0, 16, false));
    render_command->add_flag("--sheet", render_request.sheet, "all the times side by side in one picture");
    render_command->add_flag("--crop", render_request.options.crop, "each window trimmed to its gauges");
    render_command->add_flag("--night", render_request.options.night,
                             "lit as at night: bright elements as by day, luminous ones while the panel lights "
                             "(variable 10) are on, the rest darkened");
    render_command->add_option("--bitmaps", render_request.bitmaps, "the directory of the module's bitmaps")
        ->type_name("DIR");
#endif

#if defined(KORVAN_SERVE)
    FlightOptions serve_flight;
    ph::ServeOptions serve_options;
    CLI::App* serve_command =
        app.add_subcommand("serve", "the panel as an interactive page on http://127.0.0.1:8018/");
    add_flight_options(serve_command, &serve_flight);
    serve_command->add_option("--address", serve_options.address, "the address to listen on")->type_name("A");
    // Here the low end is allowed, because 0 has a meaning of its own; 65535 is the highest TCP
    // port.
    serve_command->add_option("--port", serve_options.port, "the port (0: any free port)")
        ->type_name("N")
        ->check(number_rule(0, 65535, true));
    serve_command->add_option("--speed", serve_options.speed, "simulated seconds per second")
        ->type_name("X")
        ->check(number_rule(0, 64, false));
    serve_command->add_flag("--paused", serve_options.paused, "starts paused");
    // Kept apart from serve_options, which takes a file name instead of a switch. It is weighed
    // against --panel only after the parse, as the two options may come in either order.
    bool serve_edit = false;
    serve_command->add_flag("--edit", serve_edit,
                            "the layout editor on /edit.html: saves to the --panel file, changing only the lines it edits");
#else
    CLI::App* serve_command = app.add_subcommand("serve", "(not in this build: it has no web server)");
    // Lets "serve --port 80" through the parse, so the user gets the message about the missing web
    // server and not one about an unknown option.
    serve_command->allow_extras();
#endif

    CheckCommand check_options;
    CLI::App* check_command = app.add_subcommand("check", "checks a panel.cfg before it ships");
    check_command->footer(
        "Reads the panel as the simulator would and reports, with file and line: unknown gauge\n"
        "names of this module (with the nearest name), parameter texts a gauge does not\n"
        "understand, window commands naming idents no window has, Engine_On missing or placed\n"
        "twice, gauges outside their window or squashed out of their picture's aspect,\n"
        "overlapping click areas and duplicate window idents. Exit status 1 when there is an error.");
    check_command->add_option("--panel", check_options.panel, "the panel.cfg (default: the embedded default panel)")
        ->type_name("FILE");
    check_command->add_option("--module", check_options.module, "a built module file instead of the one linked in")
        ->type_name("FILE");
    check_command->add_flag("--json", check_options.json, "the findings as JSON");

    // list and reference can share this variable because only one of them is parsed in a call.
    std::string module_file;
    CLI::App* list_command = app.add_subcommand("list", "the module's gauges in Linkage order, with their widths");
    list_command->add_option("--module", module_file, "a built module file instead of the one linked in")
        ->type_name("FILE");
    CLI::App* reference_command =
        app.add_subcommand("reference", "the gauge reference for panel designers (Markdown)");
    reference_command->add_option("--module", module_file, "a built module file instead of the one linked in")
        ->type_name("FILE");
    reference_command->add_option("--bitmaps", reference_options.bitmap_dir,
                                  "the module's bitmaps: each gauge's size in pixels and its height in millimetres")
        ->type_name("DIR");
    reference_command->add_option("--pictures", reference_options.picture_dir,
                                  "a folder of <Gauge>.png, relative to the reference: each gauge's picture")
        ->type_name("DIR");
    CLI::App* model_command = app.add_subcommand("model", "what the simulator model does with each key event");
    CLI::App* default_panel_command = app.add_subcommand("default-panel", "prints the embedded default panel");
    CLI::App* default_scenario_command =
        app.add_subcommand("default-scenario", "prints the embedded default scenario");

    // Handled before the parse, which would answer a bare call with an error about the missing
    // command instead of the whole help.
    if (argc < 2) {
        std::fputs(app.help().c_str(), stderr);
        return 2;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help or the error and returns CLI11's own code. --help arrives as an
        // exception too, with code 0, and stays a success; the others, such as 105 for a failed
        // validation, all become 2.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    if (run_command->parsed()) return run(run_options);
#if defined(KORVAN_RENDER)
    if (render_command->parsed()) {
        std::string error;
        // The || runs render only after both inputs were read. Whichever step fails has put its
        // reason in error.
        if (!read_flight(render_flight, &render_request.panel, &render_request.scenario_text,
                         &render_request.scenario_name, &error) ||
            !ph::render(render_request, &error))
            return fail(error);
        return 0;
    }
#endif
#if defined(KORVAN_SERVE)
    if (serve_command->parsed()) {
        std::string error;
        if (!read_flight(serve_flight, &serve_options.panel, &serve_options.scenario_text,
                         &serve_options.scenario_name, &error))
            return fail(error);
        if (serve_edit) {
            // The embedded default panel has no file to write back to, so editing needs a named
            // one.
            if (serve_flight.panel.empty()) return fail("--edit needs the --panel file it saves to");
            serve_options.edit_file = serve_flight.panel;
        }
        // Unlike the bool steps above, serve returns 0 for success.
        if (ph::serve(serve_options, &error) != 0) return fail(error);
        return 0;
    }
#else
    if (serve_command->parsed()) return fail("this panelhost was built without the web server (cpp-httplib)");
#endif
    if (check_command->parsed()) return check(check_options);
    if (list_command->parsed()) return with_module(module_file, print_list);
    if (reference_command->parsed()) return with_module(module_file, print_reference);
    // print_model returns nothing, so the comma supplies the exit status.
    if (model_command->parsed()) return print_model(), 0;
    // fputs returns a negative number on failure, so the comparison gives status 1 then and 0
    // otherwise. It adds no newline to the embedded text.
    if (default_panel_command->parsed()) return std::fputs(ph::default_panel_cfg, stdout) < 0;
    if (default_scenario_command->parsed()) return std::fputs(ph::default_scenario, stdout) < 0;
    return 2;
}
