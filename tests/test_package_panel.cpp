// The sample aircraft panel shipped in the release package places every gauge
// of the module, and places cleanly.
#include <set>

#include <gtest/gtest.h>

#include "tests/panel_loader.h"

namespace {

TEST(PackagePanel, PlacesEveryGaugeOfTheModule) {
    ph::OpenPanel panel;
    std::string error;
    ASSERT_TRUE(open_full_panel(panel, &error)) << error;
    EXPECT_TRUE(panel.warnings.empty());
    ph::Host& host = *panel.host;
    std::set<std::string> placed;
    for (auto& instance : host.instances) placed.insert(instance->name);
    for (GaugeHeader* gauge : panel.module.gauges)
        EXPECT_TRUE(placed.count(gauge->name)) << gauge->name << " is not placed";
    for (int i = 0; i < 36; ++i) ph::run_frame(host);
}

}  // namespace
