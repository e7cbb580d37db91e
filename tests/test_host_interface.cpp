// The host side of the contract: loading the records, services, per-instance
// copies, needle angles, mouse nesting and tooltip formatting, driven through
// the panel host with a small fixture module of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "panelhost/files.h"

namespace {

// ---------------------------------------------------------------------------
// A fixture module: one gauge that records what the host calls, in order.

std::vector<std::string> calls;

// Prefixing the gauge's name keeps gauges apart in the shared log. The extra data word is dropped,
// so tests see only the service number and its order.
void KI_CALL fixture_service(GaugeHeader* gauge, int32_t service, uint32_t) {
    calls.push_back(std::string(gauge->name) + " service " + std::to_string(service));
}

// The cast relies on the header being at the start of Needle. The id it writes, 99, differs from
// the 61 in the definition, so a test can tell which record the callback was handed.
double KI_CALL fixture_needle_value(ElementHeader* element) {
    calls.push_back("needle");
    Needle* needle = reinterpret_cast<Needle*>(element);
    needle->source.id = 99;  // an element callback may rewrite its own records
    return needle->source.value.f64;
}

// Logs the coordinates as the host passes them, relative to the area: a click at 112,115 on the
// area whose origin is 110,110 gives 2,5. The area's height goes into the record to show which
// entry the event points to.
int32_t KI_CALL fixture_handler(MouseEvent* event, uint32_t flags) {
    calls.push_back("handler " + std::to_string(event->x) + "," + std::to_string(event->y) + " flags " +
                    std::to_string(flags) + " area h " + std::to_string(event->area->h));
    return 0;
}

const char* KI_CALL fixture_text(TooltipArgBlock) { return "On"; }
// A negative fraction separates truncation from flooring: -12.9 must print as -12, where flooring
// or rounding would give -13.
double KI_CALL fixture_number(TooltipArgBlock) { return -12.9; }
double KI_CALL fixture_nan(TooltipArgBlock) { return std::nan(""); }
double KI_CALL fixture_huge(TooltipArgBlock) { return 1e300; }
double KI_CALL fixture_pi(TooltipArgBlock) { return 3.14159; }
const char* KI_CALL fixture_degree(TooltipArgBlock) { return "5\xB0"; }

// Declared ahead because the records form a loop: the needle and the face point to their gauge,
// and the gauge's element list leads back to them.
extern GaugeHeader fixture_gauge;

// The third number of each point is the value, the first two the position it points at. Seen from
// a needle at 0,0, value 0 points straight up and value 10 to the right.
CalibrationPoint fixture_table[] = {{0, -10, 0, 0}, {10, 0, 10, 0}};
Needle fixture_needle = {
    .h = {.kind = ELEMENT_NEEDLE, .resource_id = 20, .gauge = &fixture_gauge, .image_flags = IMAGE_PLAIN},
    .source = {.id = 61},
    .table = fixture_table,
    .table_count = 2,
    .callback = fixture_needle_value,
};
// Element lists have no count; the null entry ends them. The needle hangs below the face rather
// than beside it, so the tests cover child elements as well as top-level ones.
ElementHeader* fixture_children[] = {&fixture_needle.h, nullptr};
StaticImage fixture_face = {
    .h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 10, .gauge = &fixture_gauge, .children = fixture_children}};
ElementHeader* fixture_elements[] = {&fixture_face.h, nullptr};

// An insert's number picks its entry, counted from 1, so the order must match the format string in
// the mouse list: %1 and %6 take the text callbacks, %2 to %5 the numbers. A swapped entry would
// pair a text insert with a number callback.
TooltipArg fixture_args[] = {
    {.text = fixture_text}, {.number = fixture_number}, {.number = fixture_nan},
    {.number = fixture_huge}, {.number = fixture_pi},   {.text = fixture_degree},
};

// Nesting is written flat: each group entry runs to its matching end entry, and positions count
// from the enclosing group. Order matters as well as position, since areas that overlap are tried
// from the top. The cases in the mouse and tooltip tests are worked out from these numbers, so
// moving an area means recomputing them.
MouseArea fixture_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_tooltip("Whole gauge"),
        mouse_group(100, 100, 50, 40),
            mouse_tooltip("Switch (%1!s!) %2!d! %3!d! %4!d! %5!1.2f! %6!s! %9!d! 100%%", fixture_args, 6),
            mouse_group(10, 10, 20, 20),  // nested: absolute 110,110 20x20
                mouse_tooltip("Inner"),
                mouse_click(0, 0, 10, 20, CURSOR_DOWN, MOUSE_LEFT, fixture_handler),  // 110..119
                mouse_key(10, 0, 10, 20, CURSOR_UP, MOUSE_LEFT | MOUSE_RIGHT, 0x10001),  // 120..129
            mouse_group_end(),
        mouse_group_end(),
        // Outside every nested group: the first area accepting the flags wins.
        mouse_key(0, 0, 50, 50, CURSOR_HAND, MOUSE_RIGHT, 0x10002),
        mouse_key(0, 0, 50, 50, CURSOR_HAND, MOUSE_LEFT, 0x10003),
        mouse_key(0, 0, 50, 50, CURSOR_HAND, MOUSE_LEFT, 0x10004),
        mouse_group(200, 200, 10, 10), mouse_host_tooltip(12290), mouse_group_end(),
    mouse_group_end(),
    mouse_list_end(),
};

GaugeHeader fixture_gauge = {.version = 800, .name = "Fixture", .elements = fixture_elements, .width_mm = 50,
                             .mouse = fixture_mouse, .callback = fixture_service};
// Leaves the elements, mouse list and callback null, to check that the host copes with a gauge
// that has none of them.
GaugeHeader fixture_plain = {.version = 800, .name = "Plain", .elements = nullptr, .width_mm = 10};

LinkageRecord fixture_linkage = {.tag = LINKAGE_TAG, .version = LINKAGE_VERSION,
                                 .gauges = {&fixture_gauge, &fixture_plain, nullptr}};
// The table pointer starts null and is filled in by attach. The entry with id 0 closes the list.
ImportTableRecord fixture_import = {{{IMPORT_ID_HOST_API, nullptr}, {0, nullptr}}};

// Gives each test a newly loaded module and a host attached to it. The fixture records are globals
// shared by all tests, so a test must not leave changes in them.
class FixtureHost : public ::testing::Test {
protected:
    ph::Module module;
    ph::Host host;
    void SetUp() override {
        // The log is a global and outlives each test; without this, calls from an earlier test
        // would show up in the exact comparisons.
        calls.clear();
        std::string error;
        ASSERT_TRUE(ph::load_linked(module, &fixture_linkage, &fixture_import, &error)) << error;
        ph::attach(host, module);
    }
    void TearDown() override { ph::detach(host); }
    ph::Instance& place(const char* parameters = nullptr) {
        std::string error;
        ph::Instance* instance = ph::place(host, "Fixture", parameters, &error);
        EXPECT_TRUE(instance) << error;
        return *instance;
    }
};

// ---------------------------------------------------------------------------

TEST(ModuleRecords, LinkageListsTheCatalogueAndAnEndMarker) {
    // The expected words are spelled out instead of taken from the header's constants, so a
    // changed constant fails here rather than agreeing with itself.
    EXPECT_EQ(Linkage.tag, 0x13u);
    EXPECT_EQ(Linkage.version, 0x900u);
    EXPECT_EQ(Linkage.reserved[0], 0u);
    EXPECT_EQ(Linkage.reserved[1], 0u);
    ASSERT_NE(Linkage.module_init, nullptr);
    Linkage.module_init();  // does nothing
    Linkage.module_deinit();
    for (int i = 0; i < GAUGE_COUNT; ++i) {
        ASSERT_NE(Linkage.gauges[i], nullptr) << i;
        EXPECT_EQ(Linkage.gauges[i]->version, 800u) << Linkage.gauges[i]->name;
        // Definitions carry no parameters; the host puts those given at placement into the
        // instance's own header copy.
        EXPECT_EQ(Linkage.gauges[i]->parameters, nullptr);
        EXPECT_EQ(Linkage.gauges[i]->user_word, 0u);
    }
    // The null end marker sits right after the last gauge, so the array needs at least GAUGE_COUNT
    // + 1 slots.
    EXPECT_EQ(Linkage.gauges[GAUGE_COUNT], nullptr);
    EXPECT_EQ(ImportTable.entries[0].id, 0x0Fu);
    EXPECT_EQ(ImportTable.entries[1].id, 0u);
    EXPECT_EQ(ImportTable.entries[1].table, nullptr);
}

TEST(ModuleRecords, HostTableSlotsSitAtTheirIndexes) {
    // Slot number times pointer size holds on any build as long as everything ahead of the member
    // is pointer-sized. Adding or removing an entry before one of these shifts it and fails here.
    EXPECT_EQ(offsetof(HostApi, toggle_window), 35 * sizeof(void*));
    EXPECT_EQ(offsetof(HostApi, key_event), 36 * sizeof(void*));
    EXPECT_EQ(offsetof(HostApi, read_var), 40 * sizeof(void*));
    EXPECT_EQ(offsetof(HostApi, calc_code), 69 * sizeof(void*));
    // The byte offsets and record sizes are fixed figures for 4-byte pointers, for example slot 35
    // at 35 * 4 = 140 = 0x8c, so they are checked on 32-bit builds only.
    if (sizeof(void*) == 4) {
        EXPECT_EQ(offsetof(HostApi, toggle_window), 0x8cu);
        EXPECT_EQ(offsetof(HostApi, key_event), 0x90u);
        EXPECT_EQ(offsetof(HostApi, read_var), 0xa0u);
        EXPECT_EQ(offsetof(HostApi, calc_code), 0x114u);
        EXPECT_EQ(sizeof(SimVar), 28u);
        EXPECT_EQ(sizeof(Needle), 236u);
    }
}

TEST(ModuleLoading, RejectsWrongTagVersionAndMissingEndMarker) {
    ph::Module module;
    std::string error;
    // Each case starts again from a good copy and spoils one thing, so the refusal can only come
    // from that. The message gives the tag in decimal: 0x12 reads as 18.
    LinkageRecord bad = fixture_linkage;
    bad.tag = 0x12;
    EXPECT_FALSE(ph::load_linked(module, &bad, &fixture_import, &error));
    EXPECT_NE(error.find("linkage tag is 18"), std::string::npos) << error;
    bad = fixture_linkage;
    bad.version = 0x800;
    EXPECT_FALSE(ph::load_linked(module, &bad, &fixture_import, &error));
    EXPECT_NE(error.find("version word"), std::string::npos) << error;
    bad = fixture_linkage;
    // Fills every slot, the last included, so the loader has to stop at the array's bound instead
    // of searching on for a null.
    for (auto& g : bad.gauges) g = &fixture_plain;
    EXPECT_FALSE(ph::load_linked(module, &bad, &fixture_import, &error));
    EXPECT_NE(error.find("no end marker"), std::string::npos) << error;
    EXPECT_FALSE(ph::load_linked(module, &fixture_linkage, nullptr, &error));
    EXPECT_FALSE(ph::load_file(module, "/nonexistent/Korvan_Instr.so", &error));
    EXPECT_NE(error.find("cannot load"), std::string::npos) << error;
}

// The pointer leads into this test's own host object, so it is good only while that host lives.
TEST_F(FixtureHost, AttachFillsTheImportTable) { EXPECT_EQ(fixture_import.entries[0].table, &host.api); }

TEST_F(FixtureHost, UnknownGaugeNameIsAnErrorNamingIt) {
    std::string error;
    EXPECT_EQ(ph::place(host, "fixture", nullptr, &error), nullptr);  // names match exactly
    EXPECT_NE(error.find("\"fixture\""), std::string::npos) << error;
}

TEST_F(FixtureHost, ServicesComeInTheHostsOrder) {
    ph::Instance& instance = place();
    ph::setup(host);
    ph::run_frame(host);
    ph::kill(host, instance);
    ph::run_frame(host);  // a killed gauge is neither updated nor evaluated
    ph::reinstall(host, instance);
    ph::run_frame(host);
    // The list is compared whole, so the frame run while the gauge is killed must add nothing.
    // Each live frame sends 6 before the needle is evaluated, and reinstalling repeats 2 but not
    // 14.
    std::vector<std::string> expected = {
        "Fixture service 2", "Fixture service 14", "Fixture service 6", "needle", "Fixture service 12",
        "Fixture service 2", "Fixture service 6",  "needle",
    };
    EXPECT_EQ(calls, expected);
    // Any other service reaches the callback unchanged, as the simulator sends it.
    ph::send_service(host, instance, 99, 0);
    EXPECT_EQ(calls.back(), "Fixture service 99");
}

TEST_F(FixtureHost, EachInstanceHasItsOwnCopyOfTheRecords) {
    ph::Instance& a = place("2");
    ph::Instance& b = place();
    // A parent comes before its children: index 0 is the face, index 1 the needle.
    ASSERT_EQ(a.drawing_order.size(), 2u);
    EXPECT_NE(a.drawing_order[1], &fixture_needle.h);
    EXPECT_NE(a.drawing_order[1], b.drawing_order[1]);
    // The copy's links must lead to other copies: the element's gauge is the instance's header,
    // and the face's child is the same object the drawing order holds. A link left pointing at the
    // definition would let one instance change another.
    EXPECT_EQ(a.drawing_order[1]->gauge, &a.header);
    EXPECT_EQ(a.header.elements[0]->children[0], a.drawing_order[1]);
    EXPECT_STREQ(a.header.parameters, "2");
    EXPECT_EQ(b.header.parameters, nullptr);
    EXPECT_NE(a.header.mouse, fixture_mouse);
    ph::run_frame(host);  // the callback rewrites the copy's variable id, not the definition
    EXPECT_EQ(reinterpret_cast<Needle*>(a.drawing_order[1])->source.id, 99u);
    EXPECT_EQ(fixture_needle.source.id, 61u);
    // A gauge without elements, mouse list or callback is placed all the same.
    std::string error;
    EXPECT_NE(ph::place(host, "Plain", nullptr, &error), nullptr) << error;
    ph::run_frame(host);
}

TEST_F(FixtureHost, MouseAreasNestInTheirGroups) {
    ph::Instance& instance = place();
    struct Case {
        int x, y;
        ph::Button button;
        std::string call;     // the handler's record, or ""
        uint32_t key_event;   // the host's key event, or 0
    } cases[] = {
        {112, 115, ph::Button::left, "handler 2,5 flags 536870912 area h 20", 0},
        {125, 115, ph::Button::left, "", 0x10001},
        {125, 115, ph::Button::right, "", 0x10001},
        {112, 115, ph::Button::right, "", 0},  // the handler's area takes left clicks only
        {10, 10, ph::Button::left, "", 0x10003},  // the first left area, not the second
        {10, 10, ph::Button::right, "", 0x10002},
        {10, 10, ph::Button::drag, "", 0},
        {60, 10, ph::Button::left, "", 0},
    };
    // Key events pile up in the host from case to case, so the check compares the count before and
    // after the click, while the call log is simply cleared.
    for (const Case& c : cases) {
        calls.clear();
        size_t before = host.key_events.size();
        ph::click(host, instance, c.x, c.y, c.button);
        EXPECT_EQ(calls.empty() ? "" : calls.back(), c.call) << c.x << "," << c.y;
        if (c.key_event) {
            ASSERT_EQ(host.key_events.size(), before + 1) << c.x << "," << c.y;
            EXPECT_EQ(host.key_events.back().event, c.key_event);
            EXPECT_EQ(host.key_events.back().value, 0u);
        } else {
            EXPECT_EQ(host.key_events.size(), before) << c.x << "," << c.y;
        }
    }
}

TEST_F(FixtureHost, TooltipsFormatMessageInserts) {
    ph::Instance& instance = place();
    ph::set_var(host, 61, 123.4);
    EXPECT_EQ(ph::tooltip_at(host, instance, 5, 5), "Whole gauge");
    // The point lies in three groups at once and the innermost tooltip wins. The point 140,135
    // below is still in the 50x40 group at 100,100 but outside the 20x20 one, so it gets the
    // switch text.
    EXPECT_EQ(ph::tooltip_at(host, instance, 115, 115), "Inner");
    // !d! truncates toward zero; NaN gives 0 and huge values saturate; the
    // Windows-1252 degree sign comes out as UTF-8; an insert past the
    // argument count stands as written.
    EXPECT_EQ(ph::tooltip_at(host, instance, 140, 135),
              "Switch (On) -12 0 2147483647 3.14 5\xC2\xB0 %9!d! 100%");
    // The host's own text shows variable 61 as a whole number: 123.4 reads 123.
    EXPECT_EQ(ph::tooltip_at(host, instance, 205, 205), "Indicated airspeed 123 knots");
}

TEST(NeedleAngles, InterpolateExtrapolateAndPeg) {
    // Needle at (100, 100); points straight up at 0, right at 10, down at 20, pegged 20..30.
    CalibrationPoint table[] = {{100, 0, 0, 0}, {200, 100, 10, 0}, {100, 200, 20, 0}, {100, 200, 30, 0}};
    Needle needle{};
    needle.h.x = 100, needle.h.y = 100;
    needle.table = table;
    needle.table_count = 4;
    struct Case {
        double value, angle;
    } cases[] = {
        {0, 0}, {5, 45}, {10, 90}, {15, 135}, {20, 180}, {25, 180}, {30, 180}, {40, 180},
        {-5, 315},  // below the first point at the first segment's rate
        {std::nan(""), 0},
    };
    // Angles run clockwise from straight up. The first segment covers 90 degrees in 10 units, 9
    // per unit, so 5 gives 45 and -5 gives -45, which wraps to 315. The last two points share a
    // direction, so the rate beyond them is zero and 40 stays at 180.
    for (const Case& c : cases) EXPECT_NEAR(ph::needle_angle(needle, c.value), c.angle, 1e-9) << c.value;

    // Two points half a turn apart turn on without end: once per 1000 units.
    CalibrationPoint half[] = {{100, 50, 0, 0}, {100, 150, 500, 0}};
    needle.table = half;
    needle.table_count = 2;
    // 180 degrees in 500 units is 0.36 per unit: 250 gives 90, and 1250 gives 450, which wraps to
    // 90. The middle of the line between these two points is the pivot itself and has no
    // direction, so the result has to come from interpolating angles, not positions.
    EXPECT_NEAR(ph::needle_angle(needle, 250), 90, 1e-9);
    EXPECT_NEAR(ph::needle_angle(needle, 750), 270, 1e-9);
    EXPECT_NEAR(ph::needle_angle(needle, 1250), 90, 1e-9);
    EXPECT_NEAR(ph::needle_angle(needle, -250), 270, 1e-9);
    EXPECT_TRUE(std::isfinite(ph::needle_angle(needle, INFINITY)));

    // A descending table.
    CalibrationPoint down[] = {{100, 0, 10, 0}, {200, 100, 0, 0}};
    needle.table = down;
    // The count of 2 still fits this table. Value 10 points up and value 0 right, so the angle
    // grows as the value falls: -10 lies 10 units past the last point, 90 + 90 = 180.
    EXPECT_NEAR(ph::needle_angle(needle, 5), 45, 1e-9);
    EXPECT_NEAR(ph::needle_angle(needle, -10), 180, 1e-9);

    // Without a table the value is the angle in degrees.
    needle.table = nullptr;
    needle.table_count = 0;
    EXPECT_NEAR(ph::needle_angle(needle, 370), 10, 1e-9);
    EXPECT_NEAR(ph::needle_angle(needle, -90), 270, 1e-9);
}

TEST(Variables, IntegerTypedIdsArriveAsIntegers) {
    ph::Host host;
    ph::set_var(host, 275, 1);
    ph::set_var(host, 61, 1.5);
    EXPECT_EQ(ph::deliver_var(host, 275).i32, 1);
    EXPECT_EQ(ph::deliver_var(host, 61).f64, 1.5);
    // NaN has no integer equivalent, and converting it directly is undefined in C++; an
    // integer-typed id must deliver 0 instead.
    ph::set_var(host, 275, std::nan(""));
    EXPECT_EQ(ph::deliver_var(host, 275).i32, 0);
    EXPECT_EQ(ph::deliver_var(host, 4242).f64, 0.0);  // unknown ids read 0
}

// Records past one of the host's limits (panelhost/limits.h) are refused
// when the gauge is placed, with a message naming the limit, never cut short.
TEST(HostLimits, RecordsPastALimitAreRefusedAtPlacement) {
    // One point more than allowed, the smallest table that must be refused.
    std::vector<CalibrationPoint> long_table(ph::CALIBRATION_POINTS_MAX + 1, CalibrationPoint{0, 0, 10, 0});
    Needle long_needle = fixture_needle;
    long_needle.table = long_table.data();
    long_needle.table_count = static_cast<uint32_t>(long_table.size());
    ElementHeader* needle_top[] = {&long_needle.h, nullptr};

    std::vector<MouseArea> deep;
    for (int i = 0; i < ph::MOUSE_GROUP_DEPTH_MAX; ++i) deep.push_back(mouse_group(1, 1, 10, 10));
    // Every group is closed again, so the depth is the only thing wrong with this list.
    for (int i = 0; i < ph::MOUSE_GROUP_DEPTH_MAX; ++i) deep.push_back(mouse_group_end());
    deep.push_back(mouse_list_end());
    std::vector<MouseArea> endless(ph::MOUSE_AREAS_MAX + 1, mouse_tooltip("Again"));
    // The end entry does exist but lies beyond the last entry the host will look at, so the search
    // has to give up before reaching it.
    endless.push_back(mouse_list_end());

    // A copy, because the next lines tie it into a loop and the shared face must stay as it is.
    StaticImage looped = fixture_face;
    ElementHeader* loop_children[] = {&looped.h, nullptr};
    looped.h.children = loop_children;  // its own child: a cycle
    ElementHeader* loop_top[] = {&looped.h, nullptr};

    GaugeHeader gauges[] = {
        {.version = 800, .name = "LongTable", .elements = needle_top, .width_mm = 10},
        {.version = 800, .name = "DeepGroups", .elements = nullptr, .width_mm = 10, .mouse = deep.data()},
        {.version = 800, .name = "NoEndEntry", .elements = nullptr, .width_mm = 10, .mouse = endless.data()},
        {.version = 800, .name = "Cycle", .elements = loop_top, .width_mm = 10},
    };
    // The messages hold the limits as plain numbers while the records above are sized from the
    // constants, so changing a limit means changing its text here too.
    const struct {
        const char* gauge;
        std::string says;
    } cases[] = {
        {"LongTable", "has 65 points, more than the 64 the host reads"},
        {"DeepGroups", "nests groups deeper than 31"},
        {"NoEndEntry", "no end entry within 4096 entries"},
        {"Cycle", "deeper than 64 levels"},
    };
    LinkageRecord linkage = {.tag = LINKAGE_TAG, .version = LINKAGE_VERSION,
                             .gauges = {&gauges[0], &gauges[1], &gauges[2], &gauges[3], nullptr}};
    ph::Module module;
    ph::Host host;
    std::string error;
    // Loading succeeds with all four bad gauges in the list, because these limits are checked only
    // when a gauge is placed.
    ASSERT_TRUE(ph::load_linked(module, &linkage, &fixture_import, &error)) << error;
    ph::attach(host, module);
    for (const auto& c : cases) {
        // Cleared so that a case cannot pass on the message left by the one before it.
        error.clear();
        EXPECT_EQ(ph::place(host, c.gauge, nullptr, &error), nullptr) << c.gauge;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.gauge << ": " << error;
    }
    // Done by hand, as this test does not use the fixture class, and while the local records the
    // module points to still exist.
    ph::detach(host);
}

}  // namespace
