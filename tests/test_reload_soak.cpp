// The reload soak: the full panel, every gauge placed twice (as when two
// panel windows show the same radio), installed, run, clicked and killed
// again and again, as a simulator does when the user reloads the panel or
// changes aircraft during a long session. Most cycles kill and reinstall the
// same placed instances (a panel reload); every tenth tears the host down and
// places the catalogue anew. Nothing may be left behind: the heap in use is
// the same after the last cycle as after the first ones, the leak checker
// (sanitizer build) finds nothing, and after the last kill of every panel no
// sound device or buffer is alive, whatever failed before.
//
// Each kill takes the first copy of every gauge, then clicks the second
// copies: while sound is on, every gauge that played its click sound before
// still plays it. Then the second copies are killed.
//
// Sound failures are injected at random steps (at install, between frames,
// at a click): the first one switches every click sound off until the module
// is loaded again (each new host stands for a new load here), and from then
// on nothing is loaded or played. A second test injects each failure at each
// step in turn.
//
// The live objects are counted by the module's platform layer: on Windows
// from DirectSound's own reference counts, elsewhere they are also checked
// against the panel host's sound device.
//
// KORVAN_SOAK_CYCLES sets the number of cycles (default 1000, 30 on the
// Windows build), KORVAN_SOAK_SEED the random choice of faults.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "common/click_sound.h"
#include "panelhost/files.h"
#include "platform/platform.h"
#include "platform/portable_os.h"
#include "tests/robustness.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The sanitizer runtime's count of bytes allocated and not freed (its
// header does not come with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

size_t env_or(const char* name, size_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? static_cast<size_t>(std::strtoull(text, nullptr, 10)) : fallback;
}

// The bytes the program has allocated and not freed, where the build can
// tell; -1 where it cannot.
long long heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
    return static_cast<long long>(mallinfo2().uordblks);
#else
    return -1;
#endif
}

constexpr uint32_t SOUND_FAULT_COUNT = 8;  // KORVAN_FAULT_NO_HOST_WINDOW .. KORVAN_FAULT_PLAY

struct SoakCounts {
    size_t frames = 0, clicks = 0, installs = 0;
    size_t faults = 0, kills_sound_on = 0, kills_sound_off = 0;
    size_t survivor_checks = 0;  // gauges whose second copy played after the first was killed
    uint32_t devices_left = 0, buffers_left = 0;  // alive after the last kill of the last panel
};

// The steps at which a fault may be switched on, and when it is cleared.
enum class Step { none, before_install, before_frames, before_clicks };

// What the rules say of the sound state at a point of the cycle.
struct SoundWatch {
    bool was_off = false;
    size_t buffers = 0, started_plays = 0;
};

SoundWatch watch(const ph::Host& host) {
    SoundWatch w;
    w.was_off = sound_available == 0;
    w.buffers = host.os.buffers.size();
    for (const ph::SoundPlayRecord& play : host.os.plays) w.started_plays += play.started;
    return w;
}

// Once off, sound stays off, and nothing is loaded or played any more.
void check_after(const ph::Host& host, const SoundWatch& before, const char* step, size_t cycle) {
    if (!before.was_off) return;
    const SoundWatch now = watch(host);
    EXPECT_EQ(sound_available, 0) << "sound came back on " << step << ", cycle " << cycle;
    EXPECT_EQ(now.buffers, before.buffers) << "a buffer was made with sound off, " << step << ", cycle " << cycle;
    EXPECT_EQ(now.started_plays, before.started_plays) << "a sound played with sound off, " << step << ", cycle "
                                                       << cycle;
}

void set_fault(ph::Host& host, Step step, Step now, uint32_t fault) { host.os.faults = step == now ? fault : 0; }

// Every gauge twice: the catalogue (with both engines), then all of it again.
bool place_twice(ph::Host& host, std::string* error) {
    return robust::place_catalogue(host, error) && robust::place_catalogue(host, error);
}

// Plays of one instance's clicks: a left, right and drag click in the middle
// of every click area, and every tooltip.
uint32_t click_all(ph::Host& host, ph::Instance& instance, SoakCounts& counts) {
    const uint32_t plays = platform_sound_counts().plays;
    for (const ph::ClickAreaInfo& area : ph::click_areas(instance)) {
        const int x = area.whole ? 0 : area.x + area.w / 2, y = area.whole ? 0 : area.y + area.h / 2;
        for (ph::Button button : {ph::Button::left, ph::Button::right, ph::Button::drag}) {
            ph::click(host, instance, x, y, button);
            ++counts.clicks;
        }
    }
    ph::all_tooltips(host, instance);
    return platform_sound_counts().plays - plays;
}

// One run of an installed panel: set up, a few frames, every click of every
// instance. Returns the gauges whose clicks played a sound, while it was on.
std::map<std::string, uint32_t> run_panel(ph::Host& host, SoakCounts& counts, Step step, uint32_t fault,
                                          size_t cycle) {
    SoundWatch before = watch(host);
    ph::setup(host);
    set_fault(host, step, Step::before_frames, fault);
    for (int f = 0; f < 3; ++f, ++counts.frames) ph::run_frame(host);
    check_after(host, before, "in the frames", cycle);
    before = watch(host);
    set_fault(host, step, Step::before_clicks, fault);
    std::map<std::string, uint32_t> played;
    for (auto& instance : host.instances)
        if (uint32_t plays = click_all(host, *instance, counts)) played[instance->name] += plays;
    check_after(host, before, "in the clicks", cycle);
    set_fault(host, step, Step::none, fault);
    ph::run_frame(host);
    ++counts.frames;
    host.key_events.clear();
    host.toggles.clear();
    return played;
}

struct LiveSound {
    uint32_t devices, buffers;
};

LiveSound live_sound(const ph::Host& host) {
    const SoundObjectCounts c = platform_sound_counts();
#if !defined(_WIN32)
    // The module's count and the sound device's agree.
    EXPECT_EQ(c.live_devices, ph::live_sound_devices(host.os));
    EXPECT_EQ(c.live_buffers, ph::live_sound_buffers(host.os));
#else
    (void)host;
#endif
    return {c.live_devices, c.live_buffers};
}

// A panel reload's kill: the first copies, a click on every second copy (a
// gauge that played before must still play while sound is on), the second
// copies. Then nothing of the panel's sound is alive, sound on or off.
void kill_panel(ph::Host& host, SoakCounts& counts, const std::map<std::string, uint32_t>& played,
                size_t cycle) {
    const size_t half = host.instances.size() / 2;
    for (size_t i = 0; i < half; ++i) ph::kill(host, *host.instances[i]);
    for (size_t i = half; i < host.instances.size(); ++i) {
        ph::Instance& survivor = *host.instances[i];
        const bool sound_on = sound_available != 0;
        const uint32_t plays = click_all(host, survivor, counts);
        if (sound_on && sound_available && played.count(survivor.name)) {
            EXPECT_GT(plays, 0u) << survivor.name << " fell silent when its twin was killed, cycle " << cycle;
            ++counts.survivor_checks;
        }
    }
    for (size_t i = half; i < host.instances.size(); ++i) ph::kill(host, *host.instances[i]);
    ++(sound_available ? counts.kills_sound_on : counts.kills_sound_off);
    const LiveSound live = live_sound(host);
    EXPECT_EQ(live.devices, 0u) << "sound devices alive after the last kill, cycle " << cycle;
    EXPECT_EQ(live.buffers, 0u) << "sound buffers alive after the last kill, cycle " << cycle;
    EXPECT_TRUE(host.os.global_blocks.empty()) << "cycle " << cycle;
    counts.devices_left = live.devices;
    counts.buffers_left = live.buffers;
    host.key_events.clear();
}

void print_counts(const char* name, size_t cycles, const SoakCounts& counts) {
    std::printf("%s: %zu cycles, %zu installs, %zu frames, %zu clicks, %zu sound faults injected; panel kills "
                "with sound on %zu, with sound off %zu; second copies still clicking %zu; sound devices and "
                "buffers alive after the last kill: %u and %u\n",
                name, cycles, counts.installs, counts.frames, counts.clicks, counts.faults, counts.kills_sound_on,
                counts.kills_sound_off, counts.survivor_checks, counts.devices_left, counts.buffers_left);
}

TEST(ReloadSoak, FullPanelInstalledRunAndKilledAgainAndAgain) {
    // Under Wine each first install opens a DirectSound device, slowly: fewer cycles there.
#if defined(_WIN32)
    const size_t cycles = env_or("KORVAN_SOAK_CYCLES", 30);
#else
    const size_t cycles = env_or("KORVAN_SOAK_CYCLES", 1000);
#endif
    std::mt19937 random(static_cast<uint32_t>(env_or("KORVAN_SOAK_SEED", 1000)));
    // One cycle in eight meets a fault, at a random step, of a random kind.
    auto pick_step = [&] {
        if (random() % 8 != 0) return Step::none;
        return static_cast<Step>(1 + random() % 3);
    };
    ph::Module module;
    std::string error;
    ASSERT_TRUE(ph::load_linked(module, &Linkage, &ImportTable, &error)) << error;
    SoakCounts counts;
    long long heap_after_warm_up = -1;
    ph::Host* host = nullptr;
    std::map<std::string, uint32_t> played;

    for (size_t cycle = 0; cycle < cycles; ++cycle) {
        const Step step = pick_step();
        const uint32_t fault = 1u << (random() % SOUND_FAULT_COUNT);
        counts.faults += step != Step::none;
        if (cycle % 10 == 0) {
            // A new host, the whole catalogue placed anew.
            if (host) {
                kill_panel(*host, counts, played, cycle);
                ph::detach(*host);
                delete host;
                // Between hosts, once the first ones have built every lazy table.
                if (cycle == 20) heap_after_warm_up = heap_in_use();
            }
            host = new ph::Host;
            ph::load_default_vars(*host);
            ph::attach(*host, module);
            sound_available = 1;  // the module as a new load starts it
            set_fault(*host, step, Step::before_install, fault);
            ASSERT_TRUE(place_twice(*host, &error)) << error;
        } else {
            // A panel reload: every instance killed, then installed again.
            kill_panel(*host, counts, played, cycle);
            set_fault(*host, step, Step::before_install, fault);
            const SoundWatch before = watch(*host);
            for (auto& instance : host->instances) ph::reinstall(*host, *instance);
            check_after(*host, before, "at install", cycle);
        }
        counts.installs += host->instances.size();
        played = run_panel(*host, counts, step, fault, cycle);
        host->vars_read.clear();
    }
    kill_panel(*host, counts, played, cycles);
    ph::detach(*host);
    delete host;
    sound_available = 1;  // leave the module as a fresh load would be
    const long long heap_at_end = heap_in_use();

    print_counts("soak", cycles, counts);
    std::printf("soak: heap in use between hosts after 20 cycles %lld bytes, at the end %lld bytes\n",
                heap_after_warm_up, heap_at_end);
    EXPECT_GT(counts.survivor_checks, 0u);
    if (heap_after_warm_up >= 0) {
        EXPECT_LE(heap_at_end, heap_after_warm_up) << "the heap grew by " << heap_at_end - heap_after_warm_up
                                                   << " bytes over the reloads";
    }
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the leak checker found memory no longer referenced";
#endif
}

// Each sound failure at each step, each on a fresh load with sound on: the
// panel placed twice, run with the failure, reloaded after it (with sound
// off now, or on for a failure that never came), and killed.
TEST(ReloadSoak, EverySoundFailureAtEveryStepLeavesNothingAlive) {
    ph::Module module;
    std::string error;
    ASSERT_TRUE(ph::load_linked(module, &Linkage, &ImportTable, &error)) << error;
    SoakCounts counts;
    size_t cycle = 0;
    for (uint32_t n = 0; n < SOUND_FAULT_COUNT; ++n) {
        for (Step step : {Step::before_install, Step::before_frames, Step::before_clicks}) {
            const uint32_t fault = 1u << n;
            SCOPED_TRACE("fault " + std::to_string(fault) + ", step " + std::to_string(static_cast<int>(step)));
            ph::Host host;
            ph::load_default_vars(host);
            ph::attach(host, module);
            sound_available = 1;
            set_fault(host, step, Step::before_install, fault);
            ASSERT_TRUE(place_twice(host, &error)) << error;
            ++counts.faults;
            std::map<std::string, uint32_t> played = run_panel(host, counts, step, fault, cycle);
            kill_panel(host, counts, played, cycle++);
            for (auto& instance : host.instances) ph::reinstall(host, *instance);
            counts.installs += host.instances.size();
            played = run_panel(host, counts, Step::none, 0, cycle);
            kill_panel(host, counts, played, cycle++);
            ph::detach(host);
        }
    }
    sound_available = 1;
    print_counts("every failure", cycle, counts);
}

}  // namespace
