// The radio stack as a freshly loaded module shows it, before any click or
// panel set-up: loaded from its file so that no other test has moved it.
#include <string>

#include "tests/panel_fixture.h"

namespace {

using AvionicsAtLoad = ModuleFilePanel;

TEST_F(AvionicsAtLoad, KnobsAndStandbyStartAsLoaded) {
    std::string error;
    auto placed = [&](const char* name) {
        ph::Instance* instance = ph::place(host, name, nullptr, &error);
        EXPECT_NE(instance, nullptr) << error;
        return instance;
    };
    ph::Instance* com1 = placed("Bendix_KY196_COM1");
    ph::Instance* nav1 = placed("Bendix_KN53_NAV1");
    ph::Instance* nav2 = placed("Bendix_KN53_NAV2");
    ph::Instance* adf = placed("Bendix_KR87_ADF1");
    ph::Instance* xpdr = placed("Bendix_KT76A_ATC");
    ph::Instance* dme = placed("Bendix_KD1572_DME");
    ph::Instance* readout = placed("Bendix_DME");
    ASSERT_TRUE(com1 && nav1 && nav2 && adf && xpdr && dme && readout);
    ph::run_frame(host);

    EXPECT_EQ(com1->state[4].image, 1031);  // ON: the power flag starts at 1
    EXPECT_EQ(nav1->state[4].image, 452);   // IDENT: power and ident start at 1
    EXPECT_EQ(nav2->state[4].image, 452);
    EXPECT_EQ(adf->state[12].image, 1062);  // VOL
    EXPECT_EQ(adf->state[10].text, "0200.0");
    EXPECT_EQ(adf->state[11].text, "0350.0");  // the simulator's active frequency
    EXPECT_EQ(xpdr->state[9].image, 402);   // ON while powered from load
    EXPECT_EQ(dme->state[1].image, 2470);   // selector OFF, blank screen drawn
    EXPECT_EQ(dme->state[8].image, 2480);
    EXPECT_EQ(ph::tooltip_at(host, *readout, 5, 5), "Distance Measuring Equipment set on VOR1");
}

}  // namespace
