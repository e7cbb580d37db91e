// The sample aircraft panel shipped in the release package places every gauge
// of the module, and places cleanly.
#include <fstream>
#include <set>
#include <sstream>

#include "tests/panel_fixture.h"

namespace {

using PackagePanel = Panel;

TEST_F(PackagePanel, PlacesEveryGaugeOfTheModule) {
    std::ifstream in(KORVAN_SOURCE_DIR "/package/panel.cfg");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    ph::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(ph::parse_panel_cfg(text.str(), "package/panel.cfg", panel, &error)) << error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(ph::place_panel(host, panel, "Korvan_Instr", &error, &warnings)) << error;
    EXPECT_TRUE(warnings.empty());
    std::set<std::string> placed;
    for (auto& instance : host.instances) placed.insert(instance->name);
    for (GaugeHeader* gauge : module.gauges) EXPECT_TRUE(placed.count(gauge->name)) << gauge->name << " is not placed";
    ph::setup(host);
    for (int i = 0; i < 36; ++i) frame();
}

}  // namespace
