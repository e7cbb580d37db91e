// A host that knows the module only as a file: it loads Korvan_Instr through
// the exported Linkage and ImportTable and drives the air data gauges.
#include <gtest/gtest.h>

#include <string>

#include "panelhost/panelhost.h"

namespace {

TEST(ModuleFile, LoadsAndDrivesTheAirDataGauges) {
    ph::Module module;
    std::string error;
    ASSERT_TRUE(ph::load_file(module, KORVAN_MODULE_FILE, &error)) << error;
    ASSERT_EQ(module.gauges.size(), 99u);
    EXPECT_STREQ(module.gauges[0]->name, "Engine_On");
    EXPECT_STREQ(module.gauges[98]->name, "Flaps_Warning_Light");

    ph::Host host;
    ph::load_default_vars(host);
    ph::attach(host, module);
    ph::Instance* alt = ph::place(host, "Altimeter", nullptr, &error);
    ph::Instance* vsi = ph::place(host, "Vertical_Speed", nullptr, &error);
    ph::Instance* asi = ph::place(host, "Airspeed", nullptr, &error);
    ASSERT_TRUE(alt && vsi && asi) << error;

    ph::set_var(host, 74, 999.5);
    ph::set_var(host, 753, 19);
    ph::run_frame(host);
    EXPECT_NEAR(alt->state[10].y_value, 950, 1e-9);  // the hundreds drum, half rolled
    EXPECT_EQ(alt->state[15].image, 270);            // the warning flag without power
    EXPECT_TRUE(vsi->state[2].hidden);

    ph::set_var(host, 120, 0);
    ph::click(host, *vsi, 260, 260, ph::Button::left);
    ASSERT_EQ(host.key_events.size(), 1u);
    EXPECT_EQ(host.key_events[0].event, 0x10166u);
    EXPECT_EQ(ph::get_var(host, 120), 100);

    ph::detach(host);
    ph::unload(module);
}

}  // namespace
