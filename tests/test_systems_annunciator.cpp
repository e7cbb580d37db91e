// The annunciator, the master lights and the lamp test driven through the
// panel host.
#include "tests/test_systems_panel.h"

namespace {

// Lamp n of the table is element n + 1 of the annunciator.
enum Lamp {
    OIL_LEFT = 1, VMO = 3, OIL_RIGHT = 5, BLANK_TOP = 0,
    BATT_1 = 14, GEN_LEFT = 15, INV_1 = 16, NWS_45 = 17, INV_2 = 18, GEN_RIGHT = 19, BATT_2 = 20,
    FUEL_PRESS_LEFT = 21, FUEL_QTY_LEFT = 22, FUEL_QTY_RIGHT = 26, FUEL_PRESS_RIGHT = 27,
    PITOT_LEFT = 29, DOORS = 31, PITOT_RIGHT = 33, INLET_DEICE_RIGHT = 34,
};

constexpr double FULL = 8388610;

class Annunciator : public SystemsPanel {
protected:
    ph::Instance* panel = nullptr;
    ph::Instance* caution = nullptr;
    ph::Instance* warning = nullptr;
    ph::Instance* lamp_test = nullptr;
    ph::Instance* volts[2] = {};
    ph::Instance* fuel[2] = {};

    // Every input normal, every lamp out, no request standing, no test running.
    void SetUp() override {
        SystemsPanel::SetUp();
        set(292, 30), set(294, 300), set(298, 30), set(300, 300);
        set(291, FULL), set(293, FULL), set(297, FULL), set(299, FULL);
        panel_setup();
        volts[0] = &place("Voltmeter_Inv_1");
        volts[1] = &place("Voltmeter_Inv_2");
        fuel[0] = &place("Fuel_Quantity_Left");
        fuel[1] = &place("Fuel_Quantity_Right");
        lamp_test = &place("Annunciator_Lamp_Test");
        panel = &place("Annunciator");
        caution = &place("Master_Caution_Light");
        warning = &place("Master_Warning_Light");
        normal_inputs();
        for (int i = 0; i < 40; ++i) evaluate_all();
        right(*caution, 50, 80);
        right(*warning, 50, 80);
        ASSERT_EQ(lit_lamps(), std::vector<int>{});
        ASSERT_FALSE(master_caution());
        ASSERT_FALSE(master_warning());
    }
    void normal_inputs() {
        set(562, 8640), set(572, 8640);  // oil 60 psi
        set(61, 150), set(74, 5000);
        set(364, 1), set(565, 1), set(575, 1);
        set(757, 24), set(759, 28), set(761, 28), set(763, 28);
        set(899, 2500), set(900, 2500);
        set(286, 0), set(341, 15), set(13, 0), set(868, 0);
    }
    // The meters that produce the annunciator's inputs, the lamp test button,
    // the annunciator and the master lights, in the order of a panel.
    void evaluate_all() {
        for (ph::Instance* g : {volts[0], volts[1], fuel[0], fuel[1], lamp_test, panel, caution, warning})
            ph::evaluate(host, *g);
    }
    bool lamp_lit(int lamp) { return element(*panel, lamp + 1).image == 5010 + 10 * lamp; }
    std::vector<int> lit_lamps() {
        std::vector<int> out;
        for (int n = 0; n < 35; ++n)
            if (lamp_lit(n)) out.push_back(n);
        return out;
    }
    bool master_caution() { return evaluated(*caution, 1).image == 4260; }
    bool master_warning() { return evaluated(*warning, 1).image == 4280; }
};

TEST_F(Annunciator, LampConditionsAtTheirBoundaries) {
    struct Case {
        const char* what;
        std::vector<std::pair<uint32_t, double>> inputs;
        std::vector<int> lit;
    };
    const Case cases[] = {
        {"oil exactly 40 psi", {{562, 5760}, {572, 5760}}, {}},
        {"oil just below", {{562, 5759.9}}, {OIL_LEFT}},
        {"right oil just below", {{572, 5759.9}}, {OIL_RIGHT}},
        {"223 kt at 10000 ft", {{74, 10000}, {61, 223}}, {}},
        {"223.1 kt at 10000 ft", {{74, 10000}, {61, 223.1}}, {VMO}},
        {"203 kt at 20000 ft", {{74, 20000}, {61, 203}}, {}},
        {"203.1 kt at 20000 ft", {{74, 20000}, {61, 203.1}}, {VMO}},
        {"183.1 kt at 30000 ft", {{74, 30000}, {61, 183.1}}, {VMO}},
        {"183 kt at 30000 ft", {{74, 30000}, {61, 183}}, {}},
        {"fuel pressure exactly 10 and 25 psi", {{899, 1440}, {900, 3600}, {759, 24}}, {}},
        {"fuel pressure outside", {{899, 1439.9}, {900, 3600.1}, {759, 24}}, {FUEL_PRESS_LEFT, FUEL_PRESS_RIGHT}},
        {"bus 22.4 V", {{759, 22.4}}, {FUEL_PRESS_LEFT, FUEL_PRESS_RIGHT}},
        {"bus exactly 20 V, alternators off", {{759, 20}, {565, 0}, {575, 0}},
         {INV_1, INV_2, FUEL_PRESS_LEFT, FUEL_PRESS_RIGHT}},
        {"bus 20.1 V, left alternator off", {{759, 20.1}, {565, 0}},
         {GEN_LEFT, INV_1, FUEL_PRESS_LEFT, FUEL_PRESS_RIGHT}},
        // The inverters take 4.1 times their generator: below 100 V here.
        {"generators exactly 20 V", {{761, 20}, {763, 20}}, {INV_1, INV_2}},
        {"right generator 19.9 V", {{763, 19.9}}, {INV_2, GEN_RIGHT}},
        {"battery off, generators exactly 20 V", {{364, 0}, {761, 20}, {763, 20}}, {INV_1, INV_2}},
        {"battery off, a generator at 20.1 V", {{364, 0}, {761, 20}, {763, 20.1}},
         {BATT_1, INV_1, INV_2, BATT_2}},
        {"battery 19.9 V", {{757, 19.9}}, {BATT_1, BATT_2}},
        {"inverter from a 24.4 V generator", {{761, 24.4}}, {}},
        {"inverter from a 24.3 V generator", {{761, 24.3}, {763, 24.3}}, {INV_1, INV_2}},
        {"outside air exactly 5 C, pitot heat off", {{341, 5}}, {}},
        {"outside air 4.9 C, pitot heat off", {{341, 4.9}}, {PITOT_LEFT, PITOT_RIGHT}},
        {"outside air 4.9 C, pitot heat on", {{341, 4.9}, {13, 1}}, {}},
        {"pitot failure", {{286, 1}}, {PITOT_LEFT, PITOT_RIGHT}},
        {"doors just open", {{868, 0.1}}, {DOORS}},
        {"180 lb left", {{291, 0}, {293, 180 / (300 * 6.7) * FULL}}, {}},
        {"179.9 lb left", {{291, 0}, {293, 179.9 / (300 * 6.7) * FULL}}, {FUEL_QTY_LEFT}},
        {"179.9 lb right", {{297, 179.9 / (30 * 6.7) * FULL}, {299, 0}}, {FUEL_QTY_RIGHT}},
    };
    for (const Case& c : cases) {
        normal_inputs();
        set(291, FULL), set(293, FULL), set(297, FULL), set(299, FULL);
        for (auto [var, value] : c.inputs) set(var, value);
        evaluate_all();
        EXPECT_EQ(lit_lamps(), c.lit) << c.what;
    }
}

TEST_F(Annunciator, InverterLampsCountExactly100AsLow) {
    // Right after the set-up the voltages are exactly 100, until the
    // voltmeters run.
    ph::setup(host);
    ph::evaluate(host, *panel);
    EXPECT_EQ(lit_lamps(), (std::vector<int>{INV_1, INV_2}));
    EXPECT_TRUE(master_warning());
    EXPECT_FALSE(master_caution());
    evaluate_all();
    EXPECT_EQ(lit_lamps(), std::vector<int>{});
}

TEST_F(Annunciator, MasterRequestsOncePerOccurrence) {
    // A caution: the left generator drops off line.
    set(761, 0);
    evaluate_all();
    EXPECT_TRUE(lamp_lit(GEN_LEFT));
    EXPECT_TRUE(master_caution());
    EXPECT_TRUE(master_warning());  // its inverter lost its supply: INV 1 is a warning
    // Acknowledged while the lamps stay lit: the lights go out and stay out.
    right(*caution, 50, 80);
    right(*warning, 50, 80);
    for (int i = 0; i < 5; ++i) evaluate_all();
    EXPECT_TRUE(lamp_lit(GEN_LEFT));
    EXPECT_FALSE(master_caution());
    EXPECT_FALSE(master_warning());
    // Another caution that starts brings the master caution back.
    set(868, 1);
    evaluate_all();
    EXPECT_TRUE(master_warning());  // doors: a warning
    EXPECT_FALSE(master_caution());
    set(868, 0);
    right(*warning, 50, 80);
    // The condition clears and starts again: a new occurrence.
    set(761, 28);
    evaluate_all();
    EXPECT_FALSE(lamp_lit(GEN_LEFT));
    EXPECT_FALSE(master_caution());
    set(761, 0);
    evaluate_all();
    EXPECT_TRUE(master_caution());
}

TEST_F(Annunciator, LampTestLightsEveryLampForThirtySixEvaluations) {
    EXPECT_EQ(tooltip(*lamp_test), "Annunciator lamp test switch (Off)");
    left(*lamp_test, 36, 36);
    EXPECT_EQ(tooltip(*lamp_test), "Annunciator lamp test switch (On)");
    for (int i = 1; i <= 20; ++i) evaluate_all();
    EXPECT_EQ(lit_lamps().size(), 35u);
    EXPECT_EQ(element(*lamp_test, 1).image, 4291);  // pressed
    // The master lights are not part of the test.
    EXPECT_FALSE(master_caution());
    EXPECT_FALSE(master_warning());
    // A condition that starts during the test requests on the first
    // evaluation after it; a second click restarts the count.
    set(562, 0);
    left(*lamp_test, 36, 36);
    for (int i = 1; i <= 35; ++i) {
        evaluate_all();
        ASSERT_EQ(lit_lamps().size(), 35u) << i;
        ASSERT_FALSE(master_warning()) << i;
    }
    evaluate_all();  // the 36th after the second click, the 56th after the first
    EXPECT_EQ(element(*lamp_test, 1).image, 4290);
    EXPECT_EQ(lit_lamps(), std::vector<int>{OIL_LEFT});
    EXPECT_TRUE(master_warning());
    EXPECT_EQ(tooltip(*lamp_test), "Annunciator lamp test switch (Off)");
}

TEST_F(Annunciator, VmoTooltipFollowsTheAltitudeEvenDuringTheLampTest) {
    struct {
        double altitude;
        const char* text;
    } cases[] = {
        {15000, "Warning if airspeed more than Maximum Operating Speed (223 kts)"},
        {20000, "Warning if airspeed more than Maximum Operating Speed (203 kts)"},
        {25000, "Warning if airspeed more than Maximum Operating Speed (183 kts)"},
        {40000, "Warning if airspeed more than Maximum Operating Speed (183 kts)"},
    };
    left(*lamp_test, 36, 36);
    for (const auto& c : cases) {
        set(74, c.altitude);
        evaluate_all();
        EXPECT_EQ(tooltip(*panel, 271 + 5, 13 + 5), c.text);
    }
    // Each tooltip sits on its lamp; lamps without one have none.
    EXPECT_EQ(tooltip(*panel, 427 + 69, 107 + 23), "Caution if right engine fuel quantity is below 180 lbs");
    EXPECT_EQ(tooltip(*panel, 271, 76), "Nose Wheel Steering caution(Inactive Lamp)");
    EXPECT_EQ(tooltip(*panel, 36 + 5, 13 + 5), "");
    EXPECT_EQ(ph::all_tooltips(host, *panel).size(), 18u);
}

TEST_F(Annunciator, MasterLightTestAndAcknowledge) {
    struct {
        ph::Instance* light;
        int64_t lit_image;
    } lights[] = {{caution, 4260}, {warning, 4280}};
    for (const auto& l : lights) {
        // A right click with no request does nothing.
        right(*l.light, 50, 80);
        EXPECT_EQ(evaluated(*l.light, 1).image, -1);
        // A left click lights the light for 18 of its evaluations.
        left(*l.light, 50, 80);
        for (int i = 1; i <= 18; ++i) ASSERT_EQ(evaluated(*l.light, 1).image, l.lit_image) << i;
        EXPECT_EQ(evaluated(*l.light, 1).image, -1);
        // Outside the click area (12,38,80,80) nothing happens.
        left(*l.light, 11, 80);
        EXPECT_EQ(evaluated(*l.light, 1).image, -1);
    }
    // A request outlasts a light test; the right click clears it.
    set(761, 0);
    evaluate_all();
    left(*caution, 50, 80);
    for (int i = 0; i < 30; ++i) ph::evaluate(host, *caution);
    EXPECT_TRUE(master_caution());
    right(*caution, 50, 80);
    EXPECT_FALSE(master_caution());
    EXPECT_EQ(tooltip(*caution), "Master Caution light (Left click for Test, Right click for Light off");
}

}  // namespace
