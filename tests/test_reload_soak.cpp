// The reload soak: the full panel installed, run, clicked and killed again
// and again, as a simulator does when the user reloads the panel or changes
// aircraft during a long session. Most cycles kill and reinstall the same
// placed instances (a panel reload); every tenth tears the host down and
// places the catalogue anew. Nothing may be left behind: the heap in use is
// the same after the last cycle as after the first ones, and the leak
// checker (sanitizer build) finds nothing.
//
// Sound failures are injected at random steps (at install, between
// frames, at a click): the first one switches every click sound off until
// the module is loaded again (each new host stands for a new load here),
// and from then on nothing is loaded or played. While sound stays on, a kill
// of the panel leaves no sound device, buffer or sample block alive.
//
// KORVAN_SOAK_CYCLES sets the number of cycles (default 1000, 100 on the
// Windows build),
// KORVAN_SOAK_SEED the random choice of faults.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "panelhost/files.h"
#include "tests/robustness.h"

// The sound state is seen through the panel host's operating system
// services, once the platform layer is in.
#if __has_include("panelhost/os.h") && __has_include("platform/portable_os.h")
#define KORVAN_SOAK_SOUND 1
#include "common/click_sound.h"
#include "platform/portable_os.h"
#endif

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

struct SoakCounts {
    size_t frames = 0, clicks = 0, installs = 0;
    size_t faults = 0, cycles_sound_on = 0, cycles_sound_off = 0;
    size_t devices_kept_after_failure = 0;  // left alive by a kill once sound is off
};

// The steps at which a fault may be switched on, and when it is cleared.
enum class Step { none, before_install, before_frames, before_clicks };

#if defined(KORVAN_SOAK_SOUND)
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
#endif

void set_fault(ph::Host& host, Step step, Step now, uint32_t fault) {
#if defined(KORVAN_SOAK_SOUND)
    host.os.faults = step == now ? fault : 0;
#else
    (void)host, (void)step, (void)now, (void)fault;
#endif
}

// One run of an installed panel: set up, a few frames, a left, right and
// drag click in the middle of every click area, the tooltips.
void run_panel(ph::Host& host, SoakCounts& counts, Step step, uint32_t fault, size_t cycle) {
#if defined(KORVAN_SOAK_SOUND)
    SoundWatch before = watch(host);
#else
    (void)cycle;
#endif
    ph::setup(host);
    set_fault(host, step, Step::before_frames, fault);
    for (int f = 0; f < 3; ++f, ++counts.frames) ph::run_frame(host);
#if defined(KORVAN_SOAK_SOUND)
    check_after(host, before, "in the frames", cycle);
    before = watch(host);
#endif
    set_fault(host, step, Step::before_clicks, fault);
    for (auto& instance : host.instances) {
        for (const ph::ClickAreaInfo& area : ph::click_areas(*instance)) {
            const int x = area.whole ? 0 : area.x + area.w / 2, y = area.whole ? 0 : area.y + area.h / 2;
            for (ph::Button button : {ph::Button::left, ph::Button::right, ph::Button::drag}) {
                ph::click(host, *instance, x, y, button);
                ++counts.clicks;
            }
        }
        ph::all_tooltips(host, *instance);
    }
#if defined(KORVAN_SOAK_SOUND)
    check_after(host, before, "in the clicks", cycle);
#endif
    set_fault(host, step, Step::none, fault);
    ph::run_frame(host);
    ++counts.frames;
    host.key_events.clear();
    host.toggles.clear();
}

// After a kill of the whole panel: with sound still on, nothing of it is
// alive; with sound off, the rules keep what was made before the failure.
void check_killed(const ph::Host& host, SoakCounts& counts, size_t cycle) {
#if defined(KORVAN_SOAK_SOUND)
    if (sound_available) {
        ++counts.cycles_sound_on;
        EXPECT_EQ(ph::live_sound_devices(host.os), 0u) << "cycle " << cycle;
        EXPECT_EQ(ph::live_sound_buffers(host.os), 0u) << "cycle " << cycle;
        EXPECT_TRUE(host.os.global_blocks.empty()) << "cycle " << cycle;
    } else {
        ++counts.cycles_sound_off;
        counts.devices_kept_after_failure += ph::live_sound_devices(host.os);
    }
#else
    (void)host, (void)counts, (void)cycle;
#endif
}

TEST(ReloadSoak, FullPanelInstalledRunAndKilledAgainAndAgain) {
    // Under Wine every install opens a DirectSound device of its own: fewer cycles there.
#if defined(_WIN32)
    const size_t cycles = env_or("KORVAN_SOAK_CYCLES", 100);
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

    for (size_t cycle = 0; cycle < cycles; ++cycle) {
        const Step step = pick_step();
        const uint32_t fault = 1u << (random() % 8);
        counts.faults += step != Step::none;
        if (cycle % 10 == 0) {
            // A new host, the whole catalogue placed anew.
            if (host) {
                for (auto& instance : host->instances) ph::kill(*host, *instance);
                check_killed(*host, counts, cycle);
                ph::detach(*host);
                delete host;
                // Between hosts, once the first ones have built every lazy table.
                if (cycle == 20) heap_after_warm_up = heap_in_use();
            }
            host = new ph::Host;
            ph::load_default_vars(*host);
            ph::attach(*host, module);
#if defined(KORVAN_SOAK_SOUND)
            sound_available = 1;  // the module as a new load starts it
#endif
            set_fault(*host, step, Step::before_install, fault);
            ASSERT_TRUE(robust::place_catalogue(*host, &error)) << error;
        } else {
            // A panel reload: every instance killed, then installed again.
            for (auto& instance : host->instances) ph::kill(*host, *instance);
            check_killed(*host, counts, cycle);
            set_fault(*host, step, Step::before_install, fault);
#if defined(KORVAN_SOAK_SOUND)
            const SoundWatch before = watch(*host);
#endif
            for (auto& instance : host->instances) ph::reinstall(*host, *instance);
#if defined(KORVAN_SOAK_SOUND)
            check_after(*host, before, "at install", cycle);
#endif
        }
        counts.installs += host->instances.size();
        run_panel(*host, counts, step, fault, cycle);
        host->vars_read.clear();
    }
    for (auto& instance : host->instances) ph::kill(*host, *instance);
    check_killed(*host, counts, cycles);
    ph::detach(*host);
    delete host;
#if defined(KORVAN_SOAK_SOUND)
    sound_available = 1;  // leave the module as a fresh load would be
#endif
    const long long heap_at_end = heap_in_use();

    std::printf("soak: %zu cycles, %zu installs, %zu frames, %zu clicks, %zu sound faults injected; kills with "
                "sound on %zu, with sound off %zu (sound devices the rules keep alive then: %zu); heap in use "
                "between hosts after 20 cycles %lld bytes, at the end %lld bytes\n",
                cycles, counts.installs, counts.frames, counts.clicks, counts.faults, counts.cycles_sound_on,
                counts.cycles_sound_off, counts.devices_kept_after_failure, heap_after_warm_up, heap_at_end);
    if (heap_after_warm_up >= 0) {
        EXPECT_LE(heap_at_end, heap_after_warm_up) << "the heap grew by " << heap_at_end - heap_after_warm_up
                                                   << " bytes over the reloads";
    }
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the leak checker found memory no longer referenced";
#endif
}

}  // namespace
