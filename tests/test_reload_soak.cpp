// The reload soak: the full panel installed, run, clicked and killed again
// and again, as a simulator does when the user reloads the panel or changes
// aircraft during a long session. Most cycles kill and reinstall the same
// placed instances (a panel reload); every tenth tears the host down and
// places the catalogue anew. Nothing may be left behind: the heap in use is
// the same after the last cycle as after the first ones, and the leak
// checker (sanitizer build) finds nothing.
//
// KORVAN_SOAK_CYCLES sets the number of cycles (default 1000).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "panelhost/files.h"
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

size_t soak_cycles() {
    const char* text = std::getenv("KORVAN_SOAK_CYCLES");
    return text && *text ? static_cast<size_t>(std::strtoull(text, nullptr, 10)) : 1000;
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
};

// One run of an installed panel: set up, a few frames, a left, right and
// drag click in the middle of every click area, the tooltips.
void run_panel(ph::Host& host, SoakCounts& counts) {
    ph::setup(host);
    for (int f = 0; f < 3; ++f, ++counts.frames) ph::run_frame(host);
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
    ph::run_frame(host);
    ++counts.frames;
    host.key_events.clear();
    host.toggles.clear();
}

TEST(ReloadSoak, FullPanelInstalledRunAndKilledAgainAndAgain) {
    const size_t cycles = soak_cycles();
    ph::Module module;
    std::string error;
    ASSERT_TRUE(ph::load_linked(module, &Linkage, &ImportTable, &error)) << error;
    SoakCounts counts;
    long long heap_after_warm_up = -1;
    ph::Host* host = nullptr;

    for (size_t cycle = 0; cycle < cycles; ++cycle) {
        if (cycle % 10 == 0) {
            // A new host, the whole catalogue placed anew.
            if (host) {
                ph::detach(*host);
                delete host;
                // Between hosts, once the first ones have built every lazy table.
                if (cycle == 20) heap_after_warm_up = heap_in_use();
            }
            host = new ph::Host;
            ph::load_default_vars(*host);
            ph::attach(*host, module);
            ASSERT_TRUE(robust::place_catalogue(*host, &error)) << error;
        } else {
            // A panel reload: every instance killed, then installed again.
            for (auto& instance : host->instances) ph::kill(*host, *instance);
            for (auto& instance : host->instances) ph::reinstall(*host, *instance);
        }
        counts.installs += host->instances.size();
        run_panel(*host, counts);
        host->vars_read.clear();
    }
    ph::detach(*host);
    delete host;
    const long long heap_at_end = heap_in_use();

    std::printf("soak: %zu cycles, %zu installs, %zu frames, %zu clicks; heap in use between hosts after "
                "20 cycles %lld bytes, at the end %lld bytes\n",
                cycles, counts.installs, counts.frames, counts.clicks, heap_after_warm_up, heap_at_end);
    if (heap_after_warm_up >= 0) {
        EXPECT_LE(heap_at_end, heap_after_warm_up) << "the heap grew by " << heap_at_end - heap_after_warm_up
                                                   << " bytes over the reloads";
    }
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the leak checker found memory no longer referenced";
#endif
}

}  // namespace
