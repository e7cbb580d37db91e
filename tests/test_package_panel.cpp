// The sample aircraft panel shipped in the release package places every gauge
// of the module, and places cleanly.
#include <set>

#include "tests/panel_fixture.h"
#include "tests/panel_loader.h"

namespace {

using PackagePanel = Panel;

TEST_F(PackagePanel, PlacesEveryGaugeOfTheModule) {
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(place_full_panel(host, &error, &warnings)) << error;
    EXPECT_TRUE(warnings.empty());
    std::set<std::string> placed;
    for (auto& instance : host.instances) placed.insert(instance->name);
    for (GaugeHeader* gauge : module.gauges) EXPECT_TRUE(placed.count(gauge->name)) << gauge->name << " is not placed";
    ph::setup(host);
    for (int i = 0; i < 36; ++i) frame();
}

}  // namespace
