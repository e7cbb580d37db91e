// Reads scenarios.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "panelhost/scenario.h"
#include "panelhost/text.h"

namespace ph {

// Reads the text line by line: the first word is the verb, the remaining words its arguments, and
// each verb checks its arguments before adding to `out`. The first bad line ends the reading with
// false and a message naming the file and line; `out` then holds only part of the scenario and
// should not be played. `error` must not be null, and it is written only on failure.
bool parse_scenario(const std::string& text, const std::string& file, Scenario& out, std::string* error) {
    // Starts from the struct's defaults, so nothing is left from an earlier scenario and a text
    // without a rate line keeps 18 frames per second.
    out = Scenario{};
    out.file = file;
    std::vector<std::string> lines = split_lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        std::string line = lines[i];
        // A '#' starts a comment wherever it stands, even inside a word, so no name or argument
        // can contain one.
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        line = trim(line);
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        // Returns false every time, so a branch can set the message and leave the function in one
        // statement.
        auto fail = [&](const std::string& why) {
            *error = where(file, number) + why;
            return false;
        };
        if (verb == "rate") {
            // Written as a negated range so that NaN, which fails every comparison, is refused
            // too.
            if (args.size() != 1 || !parse_double(args[0], &out.rate) || !(out.rate >= 1 && out.rate <= 1000))
                return fail("rate takes one number of frames per second, 1 to 1000");
        } else if (verb == "end") {
            if (args.size() != 1 || !parse_double(args[0], &out.end) || !(out.end >= 0 && out.end <= 86400))
                return fail("end takes one time in seconds, 0 to 86400");
        } else if (verb == "var" || verb == "hold") {
            VarTrack track;
            track.hold = verb == "hold";
            // Demands at least one key-frame, so no stored track is empty.
            if (args.size() < 2 || !parse_u32(args[0], &track.var))
                return fail(verb + " takes a variable id and key-frames TIME:VALUE");
            for (size_t a = 1; a < args.size(); ++a) {
                // Splits at the first colon: "12.5:300" gives time 12.5 and value 300.
                size_t colon = args[a].find(':');
                KeyFrame key{};
                if (colon == std::string::npos || !parse_double(args[a].substr(0, colon), &key.time) ||
                    !parse_double(args[a].substr(colon + 1), &key.value) || !std::isfinite(key.time))
                    return fail("key-frame \"" + args[a] + "\" is not TIME:VALUE");
                // Only a step back in time is refused. Equal times pass, so "10:0 10:5" keeps both
                // key-frames in the order written.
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
            // The file counts instances from 1, the field from 0: "NAME@2" stores occurrence 1 and
            // the gauge "NAME". Without an @ the occurrence stays 0, the first instance. The
            // number has to be read before the name is cut.
            if (sharp != std::string::npos) {
                if (!parse_int(c.gauge.substr(sharp + 1), &c.occurrence) || c.occurrence < 1)
                    return fail("the instance after @ counts from 1");
                c.occurrence -= 1;
                c.gauge.erase(sharp);
            }
            // Without a fifth argument the button stays at the struct's default, left.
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
            // Each time becomes a report of its own, and several report lines add up.
            for (const std::string& a : args) {
                double t = 0;
                if (!parse_double(a, &t)) return fail("report takes times in seconds");
                out.reports.push_back(t);
            }
        } else if (verb == "registration") {
            if (args.size() != 1) return fail("registration takes one word (underscores stand for blanks)");
            // The flag tells a registration given in the scenario from none at all; the word
            // itself is stored as written, underscores included.
            out.has_registration = true;
            out.registration = args[0];
        } else {
            return fail("unknown line \"" + verb + "\" (rate, end, var, hold, click, fail, repair, report, registration)");
        }
    }
    // Raises the end to the latest key-frame, click or report, so the run lasts long enough to
    // reach them: "end 10" with a click at 25 ends at 25. It runs after all lines are read, so
    // their order in the file does not matter. A track's last key-frame is its latest, thanks to
    // the order check above.
    for (const VarTrack& t : out.tracks)
        if (!t.keys.empty()) out.end = std::max(out.end, t.keys.back().time);
    for (const ScriptedClick& c : out.clicks) out.end = std::max(out.end, c.time);
    for (double r : out.reports) out.end = std::max(out.end, r);
    return true;
}

}  // namespace ph
