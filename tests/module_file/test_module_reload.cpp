// The module file loaded, its whole panel run, and unloaded again, as the
// simulator does when the user changes aircraft: each load starts from the
// module's initial static state, and nothing of a load survives it. Every
// gauge is placed twice; loads in turn meet each of the sound failures at
// install, and whatever failed, the kills leave no sound device or buffer of
// the panel host's alive.
//
// KORVAN_RELOAD_LOADS sets the number of loads (default 50; 20 under Wine,
// where each load opens 37 DirectSound devices).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "panelhost/panelhost.h"
#include "platform/portable_os.h"
#include "tests/robustness.h"

namespace {

TEST(ModuleReload, LoadRunUnloadAgainAndAgain) {
    const char* text = std::getenv("KORVAN_RELOAD_LOADS");
#if defined(_WIN32)
    const size_t default_loads = 20;
#else
    const size_t default_loads = 50;
#endif
    const size_t loads = text && *text ? static_cast<size_t>(std::strtoull(text, nullptr, 10)) : default_loads;
    for (size_t load = 0; load < loads; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        ph::Module module;
        std::string error;
        ASSERT_TRUE(ph::load_file(module, KORVAN_MODULE_FILE, &error)) << error;
        ph::Host host;
        ph::load_default_vars(host);
        ph::attach(host, module);
        // Loads 1 to 8 of every ten: one failure each (bits 0 to 7); the others none.
        const uint32_t fault_number = static_cast<uint32_t>(load % 10);
        host.os.faults = fault_number >= 1 && fault_number <= 8 ? 1u << (fault_number - 1) : 0;
        ASSERT_TRUE(robust::place_catalogue(host, &error)) << error;
        ASSERT_TRUE(robust::place_catalogue(host, &error)) << error;
        for (int f = 0; f < 3; ++f) ph::run_frame(host);
        for (auto& instance : host.instances) {
            for (const ph::ClickAreaInfo& area : ph::click_areas(*instance))
                ph::click(host, *instance, area.whole ? 0 : area.x + area.w / 2, area.whole ? 0 : area.y + area.h / 2,
                          ph::Button::left);
            ph::all_tooltips(host, *instance);
        }
        ph::run_frame(host);
        const bool devices_refused = host.os.faults == KORVAN_FAULT_DEVICE_CREATION;
        host.os.faults = 0;
        for (auto& instance : host.instances) ph::kill(host, *instance);
#if !defined(_WIN32)
        // The Windows module plays through DirectSound, not through these records.
        EXPECT_EQ(host.os.devices.empty(), devices_refused);
        EXPECT_EQ(ph::live_sound_devices(host.os), 0u);
        EXPECT_EQ(ph::live_sound_buffers(host.os), 0u);
        EXPECT_TRUE(host.os.global_blocks.empty());
#else
        (void)devices_refused;
#endif
        ph::detach(host);
        ph::unload(module);
    }
}

}  // namespace
