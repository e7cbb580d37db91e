// The module file loaded, its whole panel run, and unloaded again, as the
// simulator does when the user changes aircraft: each load starts from the
// module's initial static state, and nothing of a load survives it.
//
// KORVAN_RELOAD_LOADS sets the number of loads (default 50).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "panelhost/panelhost.h"
#include "tests/robustness.h"

namespace {

TEST(ModuleReload, LoadRunUnloadAgainAndAgain) {
    const char* text = std::getenv("KORVAN_RELOAD_LOADS");
    const size_t loads = text && *text ? static_cast<size_t>(std::strtoull(text, nullptr, 10)) : 50;
    for (size_t load = 0; load < loads; ++load) {
        ph::Module module;
        std::string error;
        ASSERT_TRUE(ph::load_file(module, KORVAN_MODULE_FILE, &error)) << error;
        ph::Host host;
        ph::load_default_vars(host);
        ph::attach(host, module);
        ASSERT_TRUE(robust::place_catalogue(host, &error)) << error;
        for (int f = 0; f < 3; ++f) ph::run_frame(host);
        for (auto& instance : host.instances) {
            for (const ph::ClickAreaInfo& area : ph::click_areas(*instance))
                ph::click(host, *instance, area.whole ? 0 : area.x + area.w / 2, area.whole ? 0 : area.y + area.h / 2,
                          ph::Button::left);
            ph::all_tooltips(host, *instance);
        }
        ph::run_frame(host);
        ph::detach(host);
        ph::unload(module);
    }
}

}  // namespace
