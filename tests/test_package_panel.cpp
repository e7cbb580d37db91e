// The sample aircraft panel shipped in the release package places every gauge
// of the module, and places cleanly.
#include <set>

#include <gtest/gtest.h>

#include "panelhost/check.h"
#include "tests/panel_loader.h"

namespace {

TEST(PackagePanel, PlacesEveryGaugeOfTheModule) {
    ph::OpenPanel panel;
    std::string error;
    ASSERT_TRUE(open_full_panel(panel, &error)) << error;
    // Only the simulator's own GPS is another module's gauge, and the check finds no error.
    ASSERT_EQ(panel.warnings.size(), 1u);
    EXPECT_NE(panel.warnings[0].find("gauge of module fs9gps, drawn as a placeholder"), std::string::npos);

    ph::Host& host = *panel.host;
    std::set<std::string> placed;
    for (auto& instance : host.instances) placed.insert(instance->name);
    for (GaugeHeader* gauge : panel.module.gauges)
        EXPECT_TRUE(placed.count(gauge->name)) << gauge->name << " is not placed";
    for (int i = 0; i < 36; ++i) ph::run_frame(host);
    // The check places the panel on hosts of its own.
    ph::detach(host);
    panel.attached = false;
    const std::vector<ph::CheckMessage> check = ph::check_panel(panel.config, panel.module, ph::CheckOptions{});
    EXPECT_FALSE(ph::check_failed(check)) << ph::check_text(check);
}

}  // namespace
