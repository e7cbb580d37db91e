// The run report: each placed gauge's displayed state, tooltips, key events, toggles and sounds.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "panelhost/report.h"

namespace ph {

namespace {

// Each element kind as the report (one word) and the reference name it.
struct KindNames {
    // One row of the table that both name lookups scan: the element kind, its one-word form for
    // the report, then its longer form for the reference. The initialisers below rely on this
    // field order.
    uint32_t kind;
    const char* word;
    const char* words;
};
// A kind without a row here is not an error: the lookups answer "unknown" or "unknown element", so
// a new kind needs its row to be named in either place.
constexpr KindNames kind_names[] = {
    {ELEMENT_STATIC_IMAGE, "static", "static image"}, {ELEMENT_NEEDLE, "needle", "needle"},
    {ELEMENT_TEXT_STRING, "text", "text"},            {ELEMENT_SLIDER, "slider", "slider"},
    {ELEMENT_ICON, "icon", "icon"},                   {ELEMENT_MOVING_IMAGE, "moving", "moving image"},
    {ELEMENT_SPRITE, "sprite", "sprite"},
};

// Formats with a fixed number of decimals, so the same state gives the same text. The buffer holds
// 63 characters and snprintf cuts whatever is longer.
std::string number(double v, int decimals = 3) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    // A value that rounds to zero is shown as 0, never -0.
    std::string text = buffer;
    // The sign goes only if nothing but minus, zeros and point was printed: with 3 decimals
    // -0.0004 prints as "-0.000" and becomes "0.000", while -0.0012 prints as "-0.001" and keeps
    // its sign.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

}  // namespace

// Returns a string literal, so the pointer stays valid and the caller frees nothing. The same
// holds for element_kind_name().
const char* element_kind_word(uint32_t kind) {
    for (const KindNames& k : kind_names)
        if (k.kind == kind) return k.word;
    return "unknown";
}

const char* element_kind_name(uint32_t kind) {
    for (const KindNames& k : kind_names)
        if (k.kind == kind) return k.words;
    return "unknown element";
}

// Builds the whole report as one string: the gauges as they stand now, then the events, toggles
// and sounds. The three `since` arguments are indexes into the host's record lists, not times. An
// index at or past the end of its list leaves out that section with its heading.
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
        // The parameter text is read up to its first zero byte, so the array must contain one.
        if (instance->has_parameters) out += "  param \"" + std::string(instance->parameters.data()) + "\"";
        if (!instance->installed) out += "  (killed)";
        out += "\n";
        for (const ElementState& s : instance->state) {
            if (s.kind == ELEMENT_STATIC_IMAGE && s.depth == 0) continue;  // the background
            // Indents by nesting depth and stops growing at depth 4: depth 0 gives 2 blanks, depth
            // 3 gives 8, depth 4 and deeper give 10.
            std::string line(2 + 2 * static_cast<size_t>(std::min(s.depth, 4)), ' ');
            line += element_kind_word(s.kind);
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
                    // A negative first index means that nothing is highlighted.
                    if (s.highlight_first >= 0)
                        line += "  highlight " + std::to_string(s.highlight_first) + "-" + std::to_string(s.highlight_last);
                    break;
                case ELEMENT_SLIDER:
                    line += "  offset " + number(s.x_offset, 1) + "," + number(s.y_offset, 1);
                    break;
                case ELEMENT_MOVING_IMAGE:
                    // The axes are independent, so a picture may show x, y, both or neither. The
                    // source value comes first, its fraction in brackets.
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
            // These marks come after the switch because they apply to every kind of element.
            if (s.hidden) line += "  hidden";
            if (s.lit) line += "  lit";
            for (uint32_t action : s.failure_actions) line += "  failed(action " + std::to_string(action) + ")";
            out += line + "\n";
        }
        for (const TooltipInfo& t : all_tooltips(host, *instance)) {
            out += "  tooltip ";
            // A tooltip whose width and height are both zero has no box to print and is listed for
            // the gauge as a whole.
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
            // Points into host.key_events, which must not grow while the summaries are in use, or
            // the pointer could dangle.
            const KeyEventRecord* first;
            double last_time;
            size_t count;
        };
        std::vector<Summary> summaries;
        for (size_t i = since_event; i < host.key_events.size(); ++i) {
            const KeyEventRecord& k = host.key_events[i];
            // Events count as the same when event, value and gauge all agree; time and frame are
            // left out because they differ between repeats.
            auto same = [&](const Summary& s) {
                return s.first->event == k.event && s.first->value == k.value && s.first->gauge == k.gauge;
            };
            auto found = std::find_if(summaries.begin(), summaries.end(), same);
            // A repeat joins the first matching summary only if it comes from a later frame than
            // that summary's first event; a duplicate within that first frame gets a line of its
            // own. Identical events in frames 10, 10 and 11 give two lines: the first counts 2
            // (frames 10 and 11), the second 1.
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
            // A single event shows one time; a repeated one shows its first and last times and the
            // count.
            if (s.count == 1)
                std::snprintf(buffer, sizeof buffer, "  t=%.2f  0x%X (%u) value %u", k.time, k.event, k.event, k.value);
            else
                std::snprintf(buffer, sizeof buffer, "  t=%.2f..%.2f  0x%X (%u) value %u  x%zu", k.time, s.last_time,
                              k.event, k.event, k.value, s.count);
            out += buffer;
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
            // A play that did not start has no sound details to show. Its text carries its own
            // line end, because `continue` skips the one at the bottom of the loop.
            if (!p.started) {
                out += "  (still playing: no second copy)\n";
                continue;
            }
            // Looks up the buffer's format by id. If no buffer has that id, the line ends after
            // the gauge's name.
            for (const auto& b : host.os.buffers) {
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
