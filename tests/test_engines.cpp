// The engine instruments driven through the panel host: each single-engine
// gauge placed per engine, the synchroscope and the blade-angle dial.
#include <cmath>
#include <numbers>
#include <cstring>

#include "tests/panel_fixture.h"

namespace {

// Elements by their bitmap ids, where a gauge has one element of the id.
enum : uint32_t {
    // The synchroscope's off flag has 3260 both as its element id and as the image number it
    // shows; an image of -1 means nothing is shown.
    TORQUE_NEEDLE = 1280, EGT_NEEDLE = 1310, FLOW_NEEDLE = 1390, SYNCHRO_OFF_FLAG = 3260, SYNCHRO_NEEDLE = 3240,
};

// The cast is unchecked, so n must be the drawing position of a needle. at() throws for a position
// past the end, but a position holding another kind of element would be misread as a Needle.
const Needle& needle_of(ph::Instance& instance, size_t n) {
    return *reinterpret_cast<const Needle*>(instance.drawing_order.at(n));
}
// The same rule as needle_of: position n must hold a text string.
const TextString& text_of(ph::Instance& instance, size_t n) {
    return *reinterpret_cast<const TextString*>(instance.drawing_order.at(n));
}

// A needle by its bitmap id, found as the fixture finds its state.
struct Engines : Panel {
    // Gives the needle's record with its pivot and source id, whereas element_by_id gives the
    // state computed from it. angle_to needs the record, the comparison needs the state.
    const Needle& needle_by_id(ph::Instance& instance, uint32_t resource_id) {
        return needle_of(instance, index_of(instance, resource_id));
    }
};

// The host tooltip ids of a gauge's mouse list, in order.
std::vector<uint32_t> tooltip_ids(ph::Instance& instance) {
    std::vector<uint32_t> ids;
    // The list carries no count: MOUSE_END closes it, and a gauge without a list yields no ids.
    // Help ids on groups are left out, since groups are of another kind.
    for (const MouseArea* a = instance.mouse.get(); a && a->kind != MOUSE_END; ++a)
        if (a->kind == MOUSE_TOOLTIP) ids.push_back(a->help_id);
    return ids;
}

// Direction from a needle's position to a dial point, as the host measures it.
double angle_to(const Needle& needle, int x, int y) {
    // The arguments are swapped and y negated because dial angles start at 12 o'clock and run
    // clockwise while y grows downward. A point straight to the right gives atan2(dx, 0), 90
    // degrees.
    double a = std::atan2(x - needle.h.x, -(y - needle.h.y)) * 180 / std::numbers::pi;
    // atan2 returns -180 to 180, but the host's angles run from 0 to 360: a point straight to the
    // left comes out as -90 and becomes 270.
    return a < 0 ? a + 360 : a;
}

// ---------------------------------------------------------------------------
// The engine number in the parameter text

TEST_F(Engines, EngineNumberMovesTorqueToItsEngine) {
    // Torque reads 629 for engine 1 and 19 more for each further engine, so engine 4 is 629 + 57 =
    // 686; the tooltip ids go up by one. A "1" wins over the other digits wherever it stands, as
    // "21" shows. Text after #, / or ' does not count, and text without a digit from 1 to 4 means
    // engine 1.
    struct Case {
        const char* parameters;
        uint32_t variable, tooltip;
    } cases[] = {
        {nullptr, 629, 12742}, {"", 629, 12742},   {"1", 629, 12742},  {"12", 629, 12742},
        {"21", 629, 12742},    {"2", 648, 12743},  {"3", 667, 12744},  {"4", 686, 12745},
        {"#2", 629, 12742},    {"/2", 629, 12742}, {"'2", 629, 12742}, {"engine 2", 648, 12743},
        {"32", 648, 12743},    // the digits count inside longer numbers, "2" before "3"
        {"2 # 1", 648, 12743}, // the "1" stands after the comment
        {"5", 629, 12742},     {"right", 629, 12742},
    };
    for (const Case& c : cases) {
        ph::Instance& torque = place("Torque", c.parameters);
        const char* shown = c.parameters ? c.parameters : "(none)";
        EXPECT_EQ(needle_of(torque, 1).source.id, c.variable) << shown;
        // Comparing whole lists also proves that the gauge has exactly one host tooltip.
        EXPECT_EQ(tooltip_ids(torque), std::vector<uint32_t>{c.tooltip}) << shown;
    }
}

TEST_F(Engines, EachGaugeReadsItsEnginesVariables) {
    // Each quantity has its own step between engines: 567 + 10 = 577 for exhaust temperature, 638
    // + 19 = 657 for fuel flow, 416 + 39 = 455 for oil temperature. Propeller_RPM lists 709 twice
    // because its needle and its digital readout both read it.
    struct Case {
        const char* gauge;
        const char* parameters;
        std::vector<uint32_t> variables;  // source ids in drawing order, elements with one
        std::vector<uint32_t> tooltips;
    } cases[] = {
        {"Exhaust_Temp", "2", {577}, {12512}},  // 12512 is not engine-specific
        {"Fuel_Flow", "2", {657}, {12492}},
        {"Propeller_RPM", "2", {709, 709}, {12464}},
        {"Oil_Temp_Pressure", "1", {416, 418}, {12545, 12529}},
        {"Oil_Temp_Pressure", "2", {455, 457}, {12546, 12530}},
        {"Oil_Temp_Pressure", "3", {494, 496}, {12547, 12531}},
        {"Oil_Temp_Pressure", "4", {533, 535}, {12548, 12532}},
    };
    for (const Case& c : cases) {
        ph::Instance& gauge = place(c.gauge, c.parameters);
        std::vector<uint32_t> variables;
        // Elements of other kinds are passed over, so the expected lists hold needles and texts
        // alone. A text contributes its first source; the other two slots must keep id 0, which
        // the install leaves alone.
        for (ElementHeader* e : gauge.drawing_order) {
            if (e->kind == ELEMENT_NEEDLE) variables.push_back(reinterpret_cast<Needle*>(e)->source.id);
            if (e->kind == ELEMENT_TEXT_STRING) {
                const TextString* t = reinterpret_cast<TextString*>(e);
                variables.push_back(t->source[0].id);
                EXPECT_EQ(t->source[1].id, 0u) << c.gauge;  // empty slots stay empty
                EXPECT_EQ(t->source[2].id, 0u) << c.gauge;
            }
        }
        EXPECT_EQ(variables, c.variables) << c.gauge << " " << c.parameters;
        EXPECT_EQ(tooltip_ids(gauge), c.tooltips) << c.gauge << " " << c.parameters;
    }
}

TEST_F(Engines, BothEnginesShowTheirOwnValues) {
    // Two placements of one gauge stand side by side. If they shared a needle record, the second
    // install would move the first one's source as well and both would show 1.0.
    ph::Instance& left = place("Torque", "1");
    ph::Instance& right = place("Torque", "2");
    set(629, 0.6);
    set(648, 1.0);
    frame();
    EXPECT_NEAR(element_by_id(left, TORQUE_NEEDLE).value, 0.6, 1e-12);
    EXPECT_NEAR(element_by_id(right, TORQUE_NEEDLE).value, 1.0, 1e-12);
    // The expected angles come from points on the dial face: 0.6 lies at (160, 39) and 1.0 at
    // (257, 129), each seen from the needle's own pivot.
    EXPECT_NEAR(element_by_id(left, TORQUE_NEEDLE).angle, angle_to(needle_by_id(left, TORQUE_NEEDLE), 160, 39), 1e-6);
    EXPECT_NEAR(element_by_id(right, TORQUE_NEEDLE).angle, angle_to(needle_by_id(right, TORQUE_NEEDLE), 257, 129), 1e-6);
    EXPECT_EQ(ph::tooltip_at(host, right, 10, 10), "Torque, engine 2 100 %");
    // The module's own definition is untouched: a third placement is engine 1 again.
    EXPECT_EQ(needle_by_id(place("Torque"), TORQUE_NEEDLE).source.id, 629u);
}

TEST_F(Engines, RepeatedInstallLeavesTheIdsOfTheFirst) {
    // Engine 1 is left out because its ids do not move, so a step taken twice could not show.
    for (const char* parameters : {"2", "3", "4"}) {
        ph::Instance& oil = place("Oil_Temp_Pressure", parameters);
        ph::Instance& rpm = place("Propeller_RPM", parameters);
        // The ids are copied before the reloads. A reference kept from needle_of could end up
        // comparing a record with itself.
        const uint32_t oil_temperature = needle_of(oil, 1).source.id, oil_pressure = needle_of(oil, 2).source.id;
        const std::vector<uint32_t> oil_tooltips = tooltip_ids(oil);
        const uint32_t rpm_needle = needle_of(rpm, 1).source.id, rpm_text = text_of(rpm, 2).source[0].id;
        // Each round kills the gauge before installing it again, as a panel reload does. For
        // engine 2 the oil temperature must stay at 455 and not go on to 494.
        for (int reload = 0; reload < 2; ++reload) {
            ph::kill(host, oil), ph::reinstall(host, oil);
            ph::kill(host, rpm), ph::reinstall(host, rpm);
        }
        EXPECT_EQ(needle_of(oil, 1).source.id, oil_temperature) << parameters;
        EXPECT_EQ(needle_of(oil, 2).source.id, oil_pressure) << parameters;
        EXPECT_EQ(tooltip_ids(oil), oil_tooltips) << parameters;
        EXPECT_EQ(needle_of(rpm, 1).source.id, rpm_needle) << parameters;
        EXPECT_EQ(text_of(rpm, 2).source[0].id, rpm_text) << parameters;
    }
}

TEST_F(Engines, OtherServicesChangeNothing) {
    ph::Instance& torque = place("Torque", "2");
    // The int32_t braces give the service constants the type of the plain numbers; a braced list
    // in a for loop needs one type for all its items.
    for (int32_t service : {int32_t{SERVICE_UPDATE}, int32_t{SERVICE_KILL}, int32_t{SERVICE_SETUP}, 0, 7, -1})
        ph::send_service(host, torque, service, 0);
    EXPECT_EQ(needle_of(torque, 1).source.id, 648u);
    // A call without a gauge header is ignored.
    torque.header.callback(nullptr, SERVICE_INSTALL, 0);
}

// ---------------------------------------------------------------------------
// Dials and the digital propeller speed

TEST_F(Engines, DialsPointAtTheirMarks) {
    // Without parameters the gauges read engine 1. Temperatures arrive in degrees Rankine and oil
    // pressure in pounds per square foot: (500 + 273.15) * 1.8 = 1391.67, and 150 * 144 = 21600.
    ph::Instance& egt = place("Exhaust_Temp");
    ph::Instance& oil = place("Oil_Temp_Pressure");
    ph::Instance& flow = place("Fuel_Flow");
    set(567, 1391.67);  // 500 C
    set(418, 21600);    // 150 psi
    set(416, 761.67);   // 150 C
    set(638, 300);
    frame();
    EXPECT_NEAR(element_by_id(egt, EGT_NEEDLE).angle, angle_to(needle_by_id(egt, EGT_NEEDLE), 139, 255), 1e-6);
    // Element 1 of the oil gauge is the temperature needle, element 2 the pressure needle.
    EXPECT_NEAR(element(oil, 1).angle, angle_to(needle_of(oil, 1), 173, 95), 1e-6);
    EXPECT_NEAR(element(oil, 2).angle, angle_to(needle_of(oil, 2), 122, 91), 1e-6);
    EXPECT_NEAR(element_by_id(flow, FLOW_NEEDLE).angle, angle_to(needle_by_id(flow, FLOW_NEEDLE), 195, 46), 1e-6);
    // Pegged past the ends of their scales.
    const double at_150_psi = element(oil, 2).angle, at_150_c = element(oil, 1).angle;
    set(418, 28800);  // 200 psi
    set(416, 851.67);
    frame();
    // 200 psi and 200 C must leave the needles where 150 put them. Comparing with the angles
    // already read allows a tighter tolerance than the dial points do.
    EXPECT_NEAR(element(oil, 2).angle, at_150_psi, 1e-9);
    EXPECT_NEAR(element(oil, 1).angle, at_150_c, 1e-9);
}

TEST_F(Engines, PropellerReadoutShowsPercentInFiveCharacters) {
    ph::Instance& rpm = place("Propeller_RPM", "2");
    struct Case {
        double fraction;
        const char* text;
    } cases[] = {
        {1.0, "100.0"}, {0.955, "95.5"}, {0, "0.0"}, {0.05, "5.0"}, {1.2346, "123.5"},
        // Values the dial never sees are cut to the five characters.
        {10, "1000."}, {-1, "-100."}, {1e300, "10000"}, {-1e300, "-1000"},
    };
    // The text is the percentage with one decimal, so 1.2346 gives 123.46 and then "123.5". -1
    // gives "-100.0", which loses its last character.
    for (const Case& c : cases) {
        set(709, c.fraction);
        frame();
        EXPECT_EQ(element(rpm, 2).text, c.text) << c.fraction;
        EXPECT_FALSE(element(rpm, 2).text_overflow) << c.fraction;
        // The tolerance grows with the value, as no fixed one would suit both 0.05 and 1e300. At 0
        // it is zero too, and the value must match exactly.
        EXPECT_NEAR(element(rpm, 2).value, c.fraction * 100, std::fabs(c.fraction) * 1e-12) << c.fraction;
    }
    set(709, std::nan(""));
    frame();
    // How NaN is spelled is left open; what counts is that it keeps to the five characters.
    EXPECT_LE(element(rpm, 2).text.size(), 5u);
}

// ---------------------------------------------------------------------------
// Synchroscope

TEST_F(Engines, SynchroscopeComparesThePropellers) {
    ph::Instance& synchro = place("Synchroscope");
    const Needle& needle = needle_of(synchro, 2);
    const double left_stop = angle_to(needle, 56, 115), right_stop = angle_to(needle, 244, 115),
                 centre = angle_to(needle, 149, 71);
    // The value is (left - right) / left: 1000 and 1100 give -0.1, which already reaches the left
    // stop. A stopped left propeller gives a fixed 0.5 instead. The flag shows when either
    // propeller stands still or the failure variable is not zero, negative values included.
    struct Case {
        double left, right;
        int failed;
        double value, angle;
        bool off_flag;
    } cases[] = {
        {1000, 1100, 0, -0.1, left_stop, false}, {1000, 900, 0, 0.1, right_stop, false},
        {1000, 1000, 0, 0, centre, false},        {1000, 2000, 0, -1, left_stop, false},  // pegged
        {1000, 1050, 0, -0.05, -1, false},        // half way to the left stop
        {0, 1000, 0, 0.5, right_stop, true},      // left stopped: right stop, no division
        {1000, 0, 0, 1, right_stop, true},        {0, 0, 0, 0.5, right_stop, true},
        {1000, 1000, 1, 0, centre, true},         // electrical failure
        {1000, 1000, -7, 0, centre, true},
    };
    for (const Case& c : cases) {
        set(700, c.left);
        set(708, c.right);
        set(279, c.failed);
        frame();
        EXPECT_NEAR(element_by_id(synchro, SYNCHRO_NEEDLE).value, c.value, 1e-12) << c.left << " / " << c.right;
        // An angle of -1 in the table means the direction is not checked; angle_to itself returns
        // nothing below 0.
        if (c.angle >= 0) {
            EXPECT_NEAR(element_by_id(synchro, SYNCHRO_NEEDLE).angle, c.angle, 1e-6) << c.left << " / " << c.right;
        }
        EXPECT_EQ(element_by_id(synchro, SYNCHRO_OFF_FLAG).image, c.off_flag ? 3260 : -1) << c.left << " / " << c.right;
        EXPECT_FALSE(element_by_id(synchro, SYNCHRO_NEEDLE).hidden);
    }
    EXPECT_EQ(ph::tooltip_at(host, synchro, 150, 150), "Synchroscope");
}

// ---------------------------------------------------------------------------
// Blade angles

TEST_F(Engines, BladeAngleTooltipsShowTheLastDrawnAngles) {
    ph::Instance& blades = place("Prop_Blades_Angles");
    set(703, 0.5);
    set(711, 1.2);
    // The variables are in radians and the tooltips cut to whole degrees: 0.5 is 28.6 and shows
    // 28, 1.2 is 68.8 and shows 68.
    frame();
    EXPECT_EQ(ph::tooltip_at(host, blades, 10, 150), "Left propeller blades angle (28)");
    EXPECT_EQ(ph::tooltip_at(host, blades, 200, 150), "Rightt propeller blades angle (68)");
    // The tooltips follow the drawing, not the variables.
    set(703, 0);
    EXPECT_EQ(ph::tooltip_at(host, blades, 10, 150), "Left propeller blades angle (28)");
    frame();
    EXPECT_EQ(ph::tooltip_at(host, blades, 10, 150), "Left propeller blades angle (0)");
    // Both needles share the pivot: 9 and 3 o'clock at 0, 12 o'clock at 90 degrees.
    set(703, 1.570796);
    set(711, 0);
    frame();
    // Element 2 is the left needle, drawn after the right one. At a blade angle of 90 it points
    // straight up, angle 0, while the right needle at 0 points to 3 o'clock, angle 90.
    EXPECT_NEAR(element(blades, 2).angle, 0, 1e-6);
    EXPECT_NEAR(element(blades, 1).angle, 90, 1e-6);
}

}  // namespace
