// The catalogue: Linkage lists the 99 gauges in their fixed order with their
// names and widths, then the end marker, and every gauge keeps the shared
// conventions of its header, background and mouse list.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "panel_fixture.h"

namespace {

// One expected gauge; its index in the table is its expected position in Linkage.
struct CatalogueRow {
    const char* name;
    uint32_t mm;
};

// Linkage order: position, name, width in millimetres.
// ORDER: gauges/frame/catalogue.inc, from which the module builds Linkage.
const CatalogueRow catalogue[] = {
    {"Engine_On", 30},                {"Registration", 150},            {"Kneeboard_Toggle", 19},
    {"ATC_Toggle", 19},               {"Map_Toggle", 19},               {"Invisible_Toggle", 19},
    {"Close_Subpanel", 19},           {"Radios_Toggle", 19},            {"Landing_View_Toggle", 19},
    {"GPS_Toggle", 19},               {"Throttle_Toggle", 19},          {"Compass_Toggle", 19},
    {"Fuel_Toggle", 19},              {"Electricity_Toggle", 19},       {"IFR_Panel_Toggle", 19},
    {"VFR_Panel_Toggle", 19},         {"Overhead_Toggle", 19},          {"Autopilot_Toggle", 19},
    {"OAT_Toggle", 19},               {"Bendix_KT76A_ATC", 100},        {"Bendix_KN53_NAV1", 100},
    {"Bendix_KN53_NAV2", 100},        {"Bendix_KY196_COM1", 100},       {"Bendix_KY196_COM2", 100},
    {"Bendix_KR87_ADF1", 100},        {"AP_Tester", 100},               {"Autopilot", 150},
    {"Altimeter", 100},               {"Airspeed", 100},                {"Turn_Coordinator", 100},
    {"Vertical_Speed", 100},          {"ADI", 100},                     {"Bendix_HSI", 90},
    {"Standby_Attitude", 100},        {"Torque", 100},                  {"Exhaust_Temp", 100},
    {"Fuel_Flow", 100},               {"Propeller_RPM", 100},           {"Oil_Temp_Pressure", 100},
    {"Fuel_Quantity_Left", 100},      {"Fuel_Quantity_Right", 100},     {"Fuel_Qty_Switches", 188},
    {"Fuel_Crossfeed_Switch", 100},   {"Throttle_Quadrant", 123},       {"Total_Fuel_Consumption", 70},
    {"Whiskey_Compass", 100},         {"Bendix_KR21_OMI_Lights", 100},  {"Clock", 100},
    {"Ammeter_Left_Gen", 100},        {"Ammeter_Right_Gen", 100},       {"Radio_Altimeter", 100},
    {"Bendix_KD1572_DME", 100},       {"Bendix_DME", 100},              {"King_RMI", 100},
    {"Synchroscope", 100},            {"Directionnal_Gyro", 100},       {"OAT_Indicator", 100},
    {"Flaps_Position", 100},          {"Trims_Positions", 100},         {"Hydr_Press_Indicator", 100},
    {"Prop_Blades_Angles", 100},      {"Voltmeter_Inv_1", 100},         {"Voltmeter_Inv_2", 100},
    {"Landing_Taxi_Lights_Switch", 40}, {"Beacon_Lights_Switch", 40},   {"Navigation_Lights_Switch", 40},
    {"Strobe_Lights_Switch", 40},     {"Pitot_Heat_Switch", 30},        {"Battery_Switch", 30},
    {"Alternator_Switch_1", 30},      {"Alternator_Switch_2", 30},      {"Left_Fuel_Pump_Switch", 30},
    {"Right_Fuel_Pump_Switch", 30},   {"Panel_Lights_Switch", 40},      {"Prop_Deice_Switch", 40},
    {"Wings_Deice_Switch", 40},       {"Fuel_Valve_Left", 30},          {"Fuel_Valve_Right", 30},
    {"Gear_Lever_Lights", 40},        {"Flaps_Lever", 50},              {"Roll_Trim_Switch", 40},
    {"Annunciator_Lamp_Test", 40},    {"Inverter_Switch_1", 30},        {"Inverter_Switch_2", 30},
    {"Enrich_Knob_Left", 40},         {"Enrich_Knob_Right", 40},        {"Starter_Switch_Left", 60},
    {"Starter_Switch_Right", 60},     {"NAV_GPS_Switch", 30},           {"Parking_Brake", 50},
    {"Fuel_Valve_Light_Left", 25},    {"Fuel_Valve_Light_Right", 25},   {"Stall_Light", 40},
    {"Fire_Light_Handle_Left", 60},   {"Fire_Light_Handle_Right", 60},  {"Master_Caution_Light", 80},
    {"Master_Warning_Light", 80},     {"Annunciator", 150},             {"Flaps_Warning_Light", 80},
};
// The loop below runs over this table, so a lost row would shorten the check without failing it.
// The fixed count stops that at compile time and matches the index 99 used for the end marker.
static_assert(std::size(catalogue) == 99);

// Position matters as well as content: a gauge inserted or moved shifts the ones after it, and
// each shifted position is reported with its index.
TEST(Catalogue, LinkageListsTheGaugesInOrderThenTheEndMarker) {
    for (size_t i = 0; i < std::size(catalogue); ++i) {
        const GaugeHeader* gauge = Linkage.gauges[i];
        // Ends the test if the list stops early, because the next lines read through the pointer.
        ASSERT_NE(gauge, nullptr) << "position " << i;
        EXPECT_STREQ(gauge->name, catalogue[i].name) << "position " << i;
        EXPECT_EQ(gauge->width_mm, catalogue[i].mm) << catalogue[i].name;
    }
    // The list needs one slot more than there are gauges: 0 to 98 hold gauges and 99 holds the
    // null pointer that ends it.
    EXPECT_EQ(Linkage.gauges[99], nullptr);
}

// Uniqueness and exact matching belong together: a gauge is found by its name alone, so two equal
// names would leave one of them ambiguous.
TEST(Catalogue, NamesAreUniqueAndMatchedExactly) {
    std::set<std::string> names;
    // insert reports false in second when the name is already in the set, so the failure names the
    // second gauge that uses it.
    for (int i = 0; i < GAUGE_COUNT; ++i) EXPECT_TRUE(names.insert(Linkage.gauges[i]->name).second) << Linkage.gauges[i]->name;

    ph::Module module;
    std::string error;
    // Builds the module from the tables linked into the test program, so no module file is needed.
    // The lookups depend on it, hence the ASSERT.
    ASSERT_TRUE(ph::load_linked(module, &Linkage, &ImportTable, &error)) << error;
    EXPECT_NE(ph::find_gauge(module, "Battery_Switch"), nullptr);
    // A difference in case, a trailing space and a corrected spelling must each find nothing.
    // Making the lookup more lenient would break these three checks.
    EXPECT_EQ(ph::find_gauge(module, "battery_switch"), nullptr);
    EXPECT_EQ(ph::find_gauge(module, "Battery_Switch "), nullptr);
    EXPECT_EQ(ph::find_gauge(module, "Directional_Gyro"), nullptr);  // the catalogue spells it Directionnal_Gyro
}

// Every header: version 800, no parameter text, user word 0; one top-level
// element, a static background at (0, 0); a mouse list made of one outer
// group over the whole gauge, then the end entry.
TEST(Catalogue, EveryGaugeKeepsTheSharedConventions) {
    for (int i = 0; i < GAUGE_COUNT; ++i) {
        const GaugeHeader* gauge = Linkage.gauges[i];
        // Adds the gauge's name to every failure in this pass of the loop, since most of the
        // checks below carry no message of their own.
        SCOPED_TRACE(gauge->name);
        EXPECT_EQ(gauge->version, 800u);
        EXPECT_EQ(gauge->parameters, nullptr);
        EXPECT_EQ(gauge->user_word, 0u);

        // The pointer checks are ASSERTs because the code goes on to read through them. One that
        // fails ends the whole test, so the gauges after it are not examined.
        ASSERT_NE(gauge->elements, nullptr);
        const ElementHeader* background = gauge->elements[0];
        ASSERT_NE(background, nullptr);
        // The element list ends with a null pointer, so a null second entry proves that the
        // background is the only top-level element. Further elements have to hang below it.
        EXPECT_EQ(gauge->elements[1], nullptr) << "more than one top-level element";
        EXPECT_EQ(background->kind, ELEMENT_STATIC_IMAGE);
        EXPECT_EQ(background->x, 0);
        EXPECT_EQ(background->y, 0);

        const MouseArea* mouse = gauge->mouse;
        ASSERT_NE(mouse, nullptr);
        // Must hold before the walk below, which starts at depth 1 on the assumption that entry 0
        // has opened a group.
        ASSERT_EQ(mouse[0].kind, MOUSE_GROUP_BEGIN);
        EXPECT_EQ(mouse[0].x, 0);
        EXPECT_EQ(mouse[0].y, 0);
        // The outer group is stored with zero width and height, not with the size of the gauge.
        EXPECT_EQ(mouse[0].w, 0);
        EXPECT_EQ(mouse[0].h, 0);
        // The outer group closes at depth 0, and the end entry follows it.
        size_t n = 1;
        // n also advances past the entry that closes the group, so it ends on the one after it.
        // For begin, area, begin, area, end, end the depth runs 1, 1, 2, 2, 1, 0 and n stops at 6,
        // where the end entry must be.
        for (int depth = 1; depth > 0; ++n) {
            // Bounds the walk if a list has neither a closing entry nor an end entry. The next
            // check stops at an end entry met too early, before anything behind it is read.
            ASSERT_LT(n, 4096u) << "the outer group never closes";
            ASSERT_NE(mouse[n].kind, MOUSE_END) << "the list ends inside a group";
            if (mouse[n].kind == MOUSE_GROUP_BEGIN) ++depth;
            if (mouse[n].kind == MOUSE_GROUP_END) --depth;
        }
        EXPECT_EQ(mouse[n].kind, MOUSE_END) << "something follows the outer group";
    }
}

// Adds nothing to Panel but a suite name. GoogleTest doesn't allow TEST and TEST_F to share a
// suite, so the test that needs a host can't be called Catalogue.
class CataloguePanel : public Panel {};

// All gauges live in one host at the same time, so this also covers them running side by side
// through set-up, a frame and removal.
TEST_F(CataloguePanel, EveryGaugeCanBePlacedFramedAndKilled) {
    for (int i = 0; i < GAUGE_COUNT; ++i) place(Linkage.gauges[i]->name);
    ph::setup(host);
    frame();
    ASSERT_EQ(host.instances.size(), 99u);
    for (auto& instance : host.instances) {
        // Guards the read of state[0] below. That entry is the background, the same element the
        // conventions test finds first in the header.
        ASSERT_FALSE(instance->state.empty()) << instance->name;
        EXPECT_EQ(instance->state[0].kind, ELEMENT_STATIC_IMAGE) << instance->name;
    }
    // Called in the test body while all 99 are still placed, so a failure during removal shows up
    // in this test.
    ph::remove_all(host);
}

}  // namespace
