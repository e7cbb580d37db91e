// Plays a scenario frame by frame.
#include <algorithm>
#include <string>
#include <vector>

#include "panelhost/player.h"
#include "panelhost/text.h"

namespace ph {

// Drives a Host through a Scenario one frame at a time. play repeats step until the scenario's end
// or the last report time, whichever is later; step writes the due track values, failures and
// clicks into the host and then calls run_frame. track_value supplies each track's value. Progress
// is kept in host.frame and in the done marks inside the scenario, so a scenario that has been
// played does not repeat its failures or clicks.
bool track_value(const VarTrack& track, double time, double* value) {
    if (track.keys.empty() || time < track.keys.front().time || time > track.keys.back().time) return false;
    for (size_t i = 0; i + 1 < track.keys.size(); ++i) {
        const KeyFrame& a = track.keys[i];
        const KeyFrame& b = track.keys[i + 1];
        if (time < a.time || time > b.time) continue;
        // Two key-frames at one time would make the interpolation divide by zero, so they step
        // like a held track. Interpolated, keys (0, 10) and (4, 30) give 15 at time 1.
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

bool step(Host& host, Scenario& scenario, std::string* error) {
    (void)error;  // nothing in a frame fails: left-out steps are warnings
    host.frame_rate = scenario.rate;
    // The time of the frame about to run, not the last one: at rate 18 the first frame plays what
    // is due by 1/18.
    const double t = static_cast<double>(host.frame + 1) / scenario.rate;
    for (const VarTrack& track : scenario.tracks) {
        double v = 0;
        if (track_value(track, t, &v)) set_var(host, track.var, v);
    }
    for (FailureChange& change : scenario.failures) {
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
        // Marked before the lookup, so a click at an unplaced gauge warns once, not on each later
        // frame.
        c.done = true;
        Instance* instance = find_instance(host, c.gauge, c.occurrence);
        if (!instance) {
            // Any panel plays with any scenario: a click at a gauge it does not place is left out.
            scenario.warnings.push_back(where(scenario.file, c.line) + "click skipped: the panel places no gauge " +
                                        c.gauge + (c.occurrence ? "@" + std::to_string(c.occurrence + 1) : ""));
            continue;
        }
        click(host, *instance, c.x, c.y, c.button);
    }
    run_frame(host);
    return true;
}

bool play(Host& host, Scenario& scenario, const std::vector<double>& report_times,
          void (*report)(Host& host, double time, void* context), void* context, std::string* error) {
    if (scenario.has_registration) host.registration = scenario.registration;
    std::vector<double> pending = report_times;
    std::sort(pending.begin(), pending.end());
    double end = scenario.end;
    if (!pending.empty()) end = std::max(end, pending.back());
    size_t next_report = 0;
    // Each report is printed after the first frame at or past its time.
    while (host.frame == 0 || static_cast<double>(host.frame + 1) / scenario.rate <= end + 1e-9) {
        if (!step(host, scenario, error)) return false;
        while (next_report < pending.size() && pending[next_report] <= host.time + 1e-9) {
            report(host, host.time, context);
            ++next_report;
        }
    }
    // Report times between the last frame and the end are flushed here. At rate 18 with an end of
    // 1.03, frame 19 would fall at 1.056, so that report shows frame 18.
    for (; next_report < pending.size(); ++next_report) report(host, host.time, context);
    return true;
}

}  // namespace ph
