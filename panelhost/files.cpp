// panel.cfg and scenario readers, the scenario player and the report.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "panelhost/files.h"

namespace ph {

namespace {

// Strips blanks, tabs and line ends from both ends; a text of nothing else gives an empty string.
// Removing the carriage return matters because split_lines leaves it on each line of a file with
// CRLF ends.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Folds case byte by byte for comparing keys, sections and module names. The cast to unsigned char
// is needed because tolower is undefined for negative char values, which bytes above 127 can be.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

// Reads a whole text as a decimal integer, with blanks around it allowed. Returns false and leaves
// *out alone for an empty text, trailing characters such as "12px", or a value beyond one million
// either way. That limit also keeps the cast from long to int lossless.
bool parse_int(const std::string& text, int* out) {
    std::string t = trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    // Base 10 is fixed, so a leading zero does not switch to octal: "010" reads as 10.
    long v = std::strtol(t.c_str(), &end, 10);
    if (errno || *end || v < -1000000 || v > 1000000) return false;
    *out = static_cast<int>(v);
    return true;
}

// Accepts whatever strtod consumes completely, which includes "inf" and "nan". Callers that need a
// finite or bounded number must check that themselves, as the rate, end and key-frame time checks
// do.
bool parse_double(const std::string& text, double* out) {
    std::string t = trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (*end) return false;
    *out = v;
    return true;
}

// Reads an unsigned 32-bit id. Base 0 takes decimal, 0x hexadecimal and leading-zero octal, so
// "0x10" gives 16 and "010" gives 8.
bool parse_u32(const std::string& text, uint32_t* out) {
    std::string t = trim(text);
    // The minus sign has to be caught here: strtoull accepts it and wraps the value round instead
    // of reporting an error.
    if (t.empty() || t[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(t.c_str(), &end, 0);
    if (errno || *end || v > 0xFFFFFFFFull) return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

// Index i of the result is line i + 1 of the file, which is what the error messages count on.
// Empty lines are therefore kept, and a final newline adds no extra entry.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Turns an ident into its number, from either a symbolic name or plain digits. Names match in
// upper case only. The result is -1 for anything unreadable, and since the caller rejects all
// negative results, a negative number in the file is refused as well.
int window_ident(const std::string& text) {
    static const struct {
        const char* name;
        int ident;
    } names[] = {{"MAIN_PANEL", 0},          {"RADIO_STACK_PANEL", 50}, {"COMPASS_PANEL", 75},
                 {"ANNUNCIATOR_PANEL", 125}, {"ANNUNCIATOR2_PANEL", 150}, {"COLLECTIVE_PANEL", 200},
                 {"THROTTLE_PANEL", 10},     {"MINI_CONTROLS_PANEL", 100}, {"IFR_MAIN_PANEL", 175},
                 {"GPS_PANEL", 225},         {"OVERHEAD_PANEL", 250}};
    for (const auto& n : names)
        if (text == n.name) return n.ident;
    int v = -1;
    return parse_int(text, &v) ? v : -1;
}

}  // namespace

// ===========================================================================
// panel.cfg

bool parse_panel_cfg(const std::string& text, const std::string& file, PanelConfig& out, std::string* error) {
    // The result is cleared first, so nothing of an earlier parse survives. When the function
    // returns false, out holds whatever was read before the bad line and *error names the file and
    // line.
    out = PanelConfig{};
    out.file = file;
    std::vector<std::string> lines = split_lines(text);
    std::string section;
    // Titles are collected and matched after the loop, because the titles section may stand before
    // or after the windows it names.
    std::vector<std::pair<std::string, std::string>> titles;  // "window00" -> title
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        std::string line = lines[i];
        // The cut applies anywhere in the line, so a value or a gauge's parameter text ends at its
        // first double slash too.
        size_t comment = line.find("//");
        if (comment != std::string::npos) line.erase(comment);
        line = trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            if (line.back() != ']') {
                *error = where(file, number) + "section header without ']': " + line;
                return false;
            }
            section = trim(line.substr(1, line.size() - 2));
            std::string s = lower(section);
            // Each header that starts with "window" opens a new window, even if the same name was
            // seen before. The titles section shares the prefix and must be kept out, or it would
            // become a window of its own.
            if (s.rfind("window", 0) == 0 && s != "window titles") {
                PanelWindow window;
                window.section = section;
                out.windows.push_back(window);
            }
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            *error = where(file, number) + "expected key=value, found: " + line;
            return false;
        }
        // Keys compare in lower case, while the value keeps its case and is split at the first '='
        // alone, so later equals signs stay part of it.
        std::string key = lower(trim(line.substr(0, eq)));
        std::string value = trim(line.substr(eq + 1));
        std::string s = lower(section);
        // Lines ahead of the first header, or below an empty "[]" header, only produce a warning.
        // This test also guards the use of the last window further down.
        if (section.empty()) {
            out.warnings.push_back(where(file, number) + "line outside any section, ignored");
            continue;
        }
        if (s == "window titles") {
            titles.emplace_back(key, value);
            continue;
        }
        if (s.rfind("window", 0) != 0) continue;  // [Views], [Default View], ...
        // There is a last window here: getting past the two section tests means the current header
        // began with "window" and was not the titles section, and such a header has just added
        // one.
        PanelWindow& window = out.windows.back();
        if (key == "ident") {
            int ident = window_ident(value);
            if (ident < 0) {
                *error = where(file, number) + "window ident is neither a number nor a known name: " + value;
                return false;
            }
            window.ident = ident;
        } else if (key == "visible") {
            // Anything but exactly "0" counts as visible, including an empty value.
            window.visible = value != "0";
        } else if (key == "size_mm" || key == "background_color") {
            // Drawing keys: read when well formed, else left to the renderer's defaults.
            int v[3] = {0, 0, 0};
            // Reads "A,B" and, for the colour, a third number later from the same stream.
            // Malformed text is no error here, in contrast to ident and gauge lines; the window
            // simply keeps its defaults.
            std::istringstream in(value);
            char comma = 0;
            bool ok = static_cast<bool>(in >> v[0] >> comma >> v[1]);
            if (key == "size_mm" && ok && v[0] > 0 && v[1] > 0)
                window.size_mm_w = v[0], window.size_mm_h = v[1];
            // Packs the three numbers as 0xRRGGBB, keeping the low eight bits of each: "10,20,30"
            // becomes 0x0A141E.
            if (key == "background_color" && ok && in >> comma >> v[2])
                window.background_rgb = (v[0] & 0xFF) << 16 | (v[1] & 0xFF) << 8 | (v[2] & 0xFF);
        } else if (key.rfind("gauge", 0) == 0) {
            PanelGauge gauge;
            // The section name is stored in its original case; report_state later compares it
            // exactly with the window's own section to find out whether the window is hidden.
            gauge.window = section;
            gauge.line = number;
            std::vector<std::string> fields;
            size_t start = 0;
            // Five fields at most are split; the parameter text is the rest.
            while (fields.size() < 5) {
                // Commas after the fifth belong to the parameters. "M!G,1,2,30,40,a,b" yields the
                // fields M!G, 1, 2, 30 and 40 and the parameter text "a,b".
                size_t comma = value.find(',', start);
                if (comma == std::string::npos) break;
                fields.push_back(value.substr(start, comma - start));
                start = comma + 1;
            }
            std::string rest = value.substr(start);
            // Fewer than five fields means the commas ran out, so the remainder is the last field
            // and there are no parameters. With "M!G,1,2,30,40" the 40 arrives this way. A
            // trailing comma after it makes five split fields instead, giving parameters that are
            // present but empty.
            if (fields.size() < 5) {
                fields.push_back(rest);
                rest.clear();
            } else {
                gauge.has_parameters = true;
                gauge.parameters = trim(rest);
            }
            std::string name = trim(fields[0]);
            size_t bang = name.find('!');
            // Both sides of the '!' must have at least one character. Later exclamation marks stay
            // in the gauge name, as the split is at the first one.
            if (bang == std::string::npos || bang == 0 || bang + 1 == name.size()) {
                *error = where(file, number) + "expected Module!Gauge, found: " + name;
                return false;
            }
            gauge.module = name.substr(0, bang);
            gauge.gauge = name.substr(bang + 1);
            if (fields.size() < 3) {
                *error = where(file, number) + "gauge " + name + " needs at least x and y";
                return false;
            }
            int* targets[4] = {&gauge.x, &gauge.y, &gauge.w, &gauge.h};
            for (size_t f = 1; f < fields.size() && f <= 4; ++f) {
                // Width and height may be left blank to keep their defaults, which allows
                // "M!G,10,20,,,text" to give parameters without a size. A blank x or y falls
                // through to parse_int and is an error.
                if (f >= 3 && trim(fields[f]).empty()) continue;
                if (!parse_int(fields[f], targets[f - 1])) {
                    *error = where(file, number) + "gauge " + name + ": \"" + trim(fields[f]) + "\" is not a number";
                    return false;
                }
            }
            out.gauges.push_back(gauge);
        }
        // file=, position= and the other display keys only matter to the simulator's screen.
    }
    // Matches titles to windows without regard to case. When a window has several titles, the last
    // one in the file wins.
    for (PanelWindow& window : out.windows) {
        for (const auto& [key, title] : titles)
            if (key == lower(window.section)) window.title = title;
    }
    return true;
}

// Places the panel's gauges of one module, in file order, and hands the windows to the host.
// Gauges of other modules are skipped, with a warning if the caller passed a list. It stops at the
// first gauge that cannot be placed; gauges placed before it are not taken back, and existing
// instances are not cleared here.
bool place_panel(Host& host, const PanelConfig& panel, const std::string& module_name, std::string* error,
                 std::vector<std::string>* warnings) {
    host.windows = panel.windows;
    for (const PanelGauge& g : panel.gauges) {
        if (lower(g.module) != lower(module_name)) {
            if (warnings)
                warnings->push_back(where(panel.file, g.line) + "gauge of module " + g.module + " skipped");
            continue;
        }
        std::string why;
        // A null parameter pointer tells a gauge line without parameters apart from one whose
        // parameter text is present but empty.
        if (!place(host, g.gauge, g.has_parameters ? g.parameters.c_str() : nullptr, &why, g.window, g.x, g.y, g.w,
                   g.h)) {
            *error = where(panel.file, g.line) + why;
            return false;
        }
    }
    return true;
}

// ===========================================================================
// Scenarios

bool parse_scenario(const std::string& text, const std::string& file, Scenario& out, std::string* error) {
    // Like the panel reader, this starts from a cleared result and leaves a partial one on
    // failure. Lines may come in any order, since times are compared when the scenario is played.
    out = Scenario{};
    out.file = file;
    std::vector<std::string> lines = split_lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        std::string line = lines[i];
        // The hash is cut before splitting into words, so it cannot appear within an argument, not
        // even in a gauge name.
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        line = trim(line);
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        // Returns false so that each error branch can set the message and leave the parser in one
        // statement.
        auto fail = [&](const std::string& why) {
            *error = where(file, number) + why;
            return false;
        };
        if (verb == "rate") {
            // The range is tested in the negated form because a NaN makes both comparisons false
            // and is thereby rejected; testing for below 1 or above 1000 would let it through.
            if (args.size() != 1 || !parse_double(args[0], &out.rate) || !(out.rate >= 1 && out.rate <= 1000))
                return fail("rate takes one number of frames per second, 1 to 1000");
        } else if (verb == "end") {
            if (args.size() != 1 || !parse_double(args[0], &out.end) || !(out.end >= 0 && out.end <= 86400))
                return fail("end takes one time in seconds, 0 to 86400");
        } else if (verb == "var" || verb == "hold") {
            VarTrack track;
            track.hold = verb == "hold";
            if (args.size() < 2 || !parse_u32(args[0], &track.var))
                return fail(verb + " takes a variable id and key-frames TIME:VALUE");
            for (size_t a = 1; a < args.size(); ++a) {
                size_t colon = args[a].find(':');
                KeyFrame key{};
                if (colon == std::string::npos || !parse_double(args[a].substr(0, colon), &key.time) ||
                    !parse_double(args[a].substr(colon + 1), &key.value) || !std::isfinite(key.time))
                    return fail("key-frame \"" + args[a] + "\" is not TIME:VALUE");
                // track_value walks the keys as consecutive spans and needs rising times. Equal
                // times are allowed and make a jump, as in 0:0 5:10 5:20 9:20.
                if (!track.keys.empty() && key.time < track.keys.back().time)
                    return fail("key-frames must be in time order");
                track.keys.push_back(key);
            }
            out.tracks.push_back(track);
        } else if (verb == "click") {
            // click TIME GAUGE[@N] X Y [left|right|drag]
            ScriptedClick c;
            c.line = number;
            if (args.size() < 4 || args.size() > 5 || !parse_double(args[0], &c.time) ||
                !parse_int(args[2], &c.x) || !parse_int(args[3], &c.y))
                return fail("click takes TIME GAUGE[@N] X Y [left|right|drag]");
            c.gauge = args[1];
            size_t sharp = c.gauge.find('@');
            if (sharp != std::string::npos) {
                // The file counts instances from 1 and find_instance is given a count from 0, so
                // "@2" is stored as 1. Without an "@" the field keeps its default.
                if (!parse_int(c.gauge.substr(sharp + 1), &c.occurrence) || c.occurrence < 1)
                    return fail("the instance after @ counts from 1");
                c.occurrence -= 1;
                c.gauge.erase(sharp);
            }
            if (args.size() == 5) {
                if (args[4] == "left") c.button = Button::left;
                else if (args[4] == "right") c.button = Button::right;
                else if (args[4] == "drag") c.button = Button::drag;
                else return fail("button is left, right or drag, not " + args[4]);
            }
            out.clicks.push_back(c);
        } else if (verb == "fail" || verb == "repair") {
            FailureChange f;
            f.active = verb == "fail";
            if (args.size() != 2 || !parse_double(args[0], &f.time) || !parse_u32(args[1], &f.failure))
                return fail(verb + " takes TIME FAILURE-ID");
            out.failures.push_back(f);
        } else if (verb == "report") {
            for (const std::string& a : args) {
                double t = 0;
                if (!parse_double(a, &t)) return fail("report takes times in seconds");
                out.reports.push_back(t);
            }
        } else if (verb == "registration") {
            if (args.size() != 1) return fail("registration takes one word (underscores stand for blanks)");
            out.has_registration = true;
            out.registration = args[0];
        } else {
            return fail("unknown line \"" + verb + "\" (rate, end, var, hold, click, fail, repair, report, registration)");
        }
    }
    // The end is pushed out to the latest key-frame, click or report, so an "end 10" with a click
    // at 12 runs to 12. Failure changes do not extend it: one set after the end is not reached.
    for (const VarTrack& t : out.tracks)
        if (!t.keys.empty()) out.end = std::max(out.end, t.keys.back().time);
    for (const ScriptedClick& c : out.clicks) out.end = std::max(out.end, c.time);
    for (double r : out.reports) out.end = std::max(out.end, r);
    return true;
}

// Finds the track's value at a time. Outside the span from first to last key it returns false and
// leaves *value alone, so step does not write the variable and other writers keep control of it.
bool track_value(const VarTrack& track, double time, double* value) {
    if (track.keys.empty() || time < track.keys.front().time || time > track.keys.back().time) return false;
    for (size_t i = 0; i + 1 < track.keys.size(); ++i) {
        const KeyFrame& a = track.keys[i];
        const KeyFrame& b = track.keys[i + 1];
        // Both ends of a span count as inside, so at a shared key the earlier span answers. For
        // 0:0 5:10 5:20 9:20, time 5 gives 10 and times just after it start from 20.
        if (time < a.time || time > b.time) continue;
        // A held track keeps the left value until the next key is reached. Spans of zero length
        // take this path as well, which avoids dividing by zero in the interpolation below. There,
        // keys 2:10 and 6:30 at time 3 give 10 + 20 * 1 / 4 = 15.
        if (track.hold || b.time == a.time) {
            *value = time < b.time ? a.value : b.value;
        } else {
            *value = a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
        }
        return true;
    }
    *value = track.keys.back().value;
    return true;
}

// Applies everything due for the coming frame, then runs it: variables first, then failures, then
// clicks. The done marks are kept in the scenario itself, so playing it again from the start needs
// a freshly parsed copy.
bool step(Host& host, Scenario& scenario, std::string* error) {
    host.frame_rate = scenario.rate;
    // The time is that of the frame about to run, not the last one finished: at rate 10 with frame
    // 2 behind it, t is 0.3.
    const double t = static_cast<double>(host.frame + 1) / scenario.rate;
    for (const VarTrack& track : scenario.tracks) {
        double v = 0;
        if (track_value(track, t, &v)) set_var(host, track.var, v);
    }
    for (FailureChange& change : scenario.failures) {
        // The small tolerance keeps a change from slipping a frame when rounding puts t a hair
        // below its time. Changes due in the same frame apply in file order, so for one failure id
        // the later line decides.
        if (change.done || change.time > t + 1e-9) continue;
        change.done = true;
        if (change.active)
            host.active_failures.insert(change.failure);
        else
            host.active_failures.erase(change.failure);
    }
    // Clicks come between frames, before the frame that shows them.
    for (ScriptedClick& c : scenario.clicks) {
        if (c.done || c.time > t + 1e-9) continue;
        c.done = true;
        // The gauge is looked up when the click is due, not when the file is read, so a wrong name
        // shows up only on reaching that time. The variables and failures of this step are already
        // applied by then, but the frame is not run.
        Instance* instance = find_instance(host, c.gauge, c.occurrence);
        if (!instance) {
            *error = where(scenario.file, c.line) + "no placed gauge " + c.gauge +
                     (c.occurrence ? " @" + std::to_string(c.occurrence + 1) : "");
            return false;
        }
        click(host, *instance, c.x, c.y, c.button);
    }
    run_frame(host);
    return true;
}

// Steps the scenario to its end and calls report for each requested time. The times come from
// report_times; the scenario's own list is not consulted here, so a caller wanting those must pass
// them in.
bool play(Host& host, Scenario& scenario, const std::vector<double>& report_times,
          void (*report)(Host& host, double time, void* context), void* context, std::string* error) {
    if (scenario.has_registration) host.registration = scenario.registration;
    std::vector<double> pending = report_times;
    // Sorting lets a single index walk the reports as time advances. Equal times stay separate and
    // are each reported.
    std::sort(pending.begin(), pending.end());
    // The run lasts to the later of the scenario's end and the last report. At rate 18 and end 1,
    // a fresh host runs 18 frames, because the next would fall at 19/18. At least one frame runs
    // even with an end of 0.
    double end = scenario.end;
    if (!pending.empty()) end = std::max(end, pending.back());
    size_t next_report = 0;
    // Each report is printed after the first frame at or past its time.
    while (host.frame == 0 || static_cast<double>(host.frame + 1) / scenario.rate <= end + 1e-9) {
        if (!step(host, scenario, error)) return false;
        // A loop rather than a single test, since several report times can fall within one frame;
        // each then shows the same state.
        while (next_report < pending.size() && pending[next_report] <= host.time + 1e-9) {
            report(host, host.time, context);
            ++next_report;
        }
    }
    // Catches times that lie between the last frame and the end. At rate 10 with a report at 0.25
    // as the end, the frame at 0.3 is not run, so the report shows the state after the frame at
    // 0.2.
    for (; next_report < pending.size(); ++next_report) report(host, host.time, context);
    return true;
}

// ===========================================================================
// Report

namespace {

// The kind number is the index, so the order of the names is tied to the values of the ELEMENT_
// constants. Higher numbers give "unknown" instead of reading past the table.
const char* kind_name(uint32_t kind) {
    static const char* names[] = {"static", "needle", "text", "slider", "icon", "moving", "sprite"};
    return kind < 7 ? names[kind] : "unknown";
}

std::string number(double v, int decimals = 3) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    // A value that rounds to zero is shown as 0, never -0.
    std::string text = buffer;
    // The sign goes only when no other digit than zero follows: -0.0004 prints as "-0.000" and
    // becomes "0.000", while "-0.001" keeps its sign.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

}  // namespace

// Builds a text of the current state plus what was logged since an earlier point. The three since
// arguments are start indexes into the event, toggle and sound logs: passing the log sizes taken
// at the previous report lists new entries alone, and 0 lists everything. A section with no new
// entries is left out along with its heading.
std::string report_state(Host& host, size_t since_event, size_t since_toggle, size_t since_sound) {
    std::string out;
    out += "== t=" + number(host.time, 2) + " s, frame " + std::to_string(host.frame) + " ==\n";
    for (auto& instance : host.instances) {
        out += instance->name;
        if (!instance->window.empty()) {
            out += "  [" + instance->window;
            for (const PanelWindow& w : host.windows)
                if (w.section == instance->window) out += w.visible ? "" : ", hidden";
            out += " at " + std::to_string(instance->x) + "," + std::to_string(instance->y) + "]";
        }
        if (instance->has_parameters) out += "  param \"" + std::string(instance->parameters.data()) + "\"";
        if (!instance->installed) out += "  (killed)";
        out += "\n";
        for (const ElementState& s : instance->state) {
            if (s.kind == ELEMENT_STATIC_IMAGE && s.depth == 0) continue;  // the background
            // The indent shows the nesting: two blanks plus two per level, so depth 3 gets 8. It
            // stops growing at depth 4, with 10.
            std::string line(2 + 2 * static_cast<size_t>(std::min(s.depth, 4)), ' ');
            line += kind_name(s.kind);
            line += " " + std::to_string(s.resource_id);
            switch (s.kind) {
                case ELEMENT_NEEDLE:
                    line += "  value " + number(s.value) + "  angle " + number(s.angle, 1);
                    break;
                case ELEMENT_ICON:
                    line += "  value " + number(s.value) + "  image " + (s.image < 0 ? "none" : std::to_string(s.image));
                    break;
                case ELEMENT_TEXT_STRING:
                    line += "  \"" + s.text + "\"" + (s.text_overflow ? "  (longer than its character count)" : "");
                    // A negative first index means no highlight.
                    if (s.highlight_first >= 0)
                        line += "  highlight " + std::to_string(s.highlight_first) + "-" + std::to_string(s.highlight_last);
                    break;
                case ELEMENT_SLIDER:
                    line += "  offset " + number(s.x_offset, 1) + "," + number(s.y_offset, 1);
                    break;
                case ELEMENT_MOVING_IMAGE:
                    if (s.has_x) line += "  x " + number(s.value) + " (" + number(s.x_fraction) + ")";
                    if (s.has_y) line += "  y " + number(s.y_value) + " (" + number(s.y_fraction) + ")";
                    break;
                case ELEMENT_SPRITE:
                    line += "  shift " + number(s.x_offset, 1) + "," + number(s.y_offset, 1) + "  rotation " +
                            number(s.rotation, 1);
                    break;
                default:
                    break;
            }
            if (s.hidden) line += "  hidden";
            if (s.lit) line += "  lit";
            for (uint32_t action : s.failure_actions) line += "  failed(action " + std::to_string(action) + ")";
            out += line + "\n";
        }
        for (const TooltipInfo& t : all_tooltips(host, *instance)) {
            out += "  tooltip ";
            // A tooltip area of zero width and height stands for the gauge as a whole, so no
            // rectangle is printed.
            if (t.w == 0 && t.h == 0)
                out += "[gauge]";
            else
                out += "[" + std::to_string(t.x) + "," + std::to_string(t.y) + " " + std::to_string(t.w) + "x" +
                       std::to_string(t.h) + "]";
            out += " \"" + t.text + "\"\n";
        }
    }
    if (since_event < host.key_events.size()) {
        // Events repeated every frame (a schedule holding a lever) are shown
        // once, with their count and time span, in order of first occurrence.
        struct Summary {
            // Points into host.key_events, which must not grow while the summaries are in use.
            const KeyEventRecord* first;
            double last_time;
            size_t count;
        };
        std::vector<Summary> summaries;
        for (size_t i = since_event; i < host.key_events.size(); ++i) {
            const KeyEventRecord& k = host.key_events[i];
            auto same = [&](const Summary& s) {
                return s.first->event == k.event && s.first->value == k.value && s.first->gauge == k.gauge;
            };
            auto found = std::find_if(summaries.begin(), summaries.end(), same);
            // Repeats are merged only if they come from a later frame than the first. Two equal
            // events within one frame thus stay on two lines, so a double press is not mistaken
            // for a held lever.
            if (found != summaries.end() && found->count > 0 && k.frame > found->first->frame) {
                found->last_time = k.time;
                ++found->count;
            } else {
                summaries.push_back({&k, k.time, 1});
            }
        }
        out += "key events:\n";
        for (const Summary& s : summaries) {
            const KeyEventRecord& k = *s.first;
            char buffer[200];
            if (s.count == 1)
                std::snprintf(buffer, sizeof buffer, "  t=%.2f  0x%X (%u) value %u", k.time, k.event, k.event, k.value);
            else
                std::snprintf(buffer, sizeof buffer, "  t=%.2f..%.2f  0x%X (%u) value %u  x%zu", k.time, s.last_time,
                              k.event, k.event, k.value, s.count);
            out += buffer;
            // The gauge name is appended outside the fixed buffer, so its length is not limited by
            // it.
            out += k.gauge.empty() ? "  from the host's click area\n" : "  from " + std::string(k.gauge) + "\n";
        }
    }
    if (since_toggle < host.toggles.size()) {
        out += "window toggles:\n";
        for (size_t i = since_toggle; i < host.toggles.size(); ++i)
            out += "  t=" + number(host.toggles[i].time, 2) + "  ident " + std::to_string(host.toggles[i].ident) +
                   "  from " + std::string(host.toggles[i].gauge) + "\n";
    }
    if (since_sound < host.os.plays.size()) {
        out += "sounds played:\n";
        for (size_t i = since_sound; i < host.os.plays.size(); ++i) {
            const SoundPlayRecord& p = host.os.plays[i];
            out += "  t=" + number(p.time, 2) + "  " + p.gauge;
            // A play request that started nothing is still listed, but without sound data.
            if (!p.started) {
                out += "  (still playing: no second copy)\n";
                continue;
            }
            for (const auto& b : host.os.buffers) {
                // The size and format come from the buffer with the recorded id. If no buffer has
                // that id, the line ends after the gauge name.
                if (b->id != p.buffer) continue;
                out += "  " + std::to_string(b->samples.size()) + " bytes, " + std::to_string(b->bits_per_sample) +
                       "-bit " + std::to_string(b->samples_per_second) + " Hz";
            }
            out += "\n";
        }
    }
    return out;
}

}  // namespace ph
