// The stall light, the flaps position light and the fire handles driven
// through the panel host.
#include "tests/test_systems_panel.h"

namespace {

using WarningLights = SystemsPanel;

TEST_F(WarningLights, StallAndFlapsLights) {
    ph::Instance& stall = place("Stall_Light");
    ph::Instance& flaps = place("Flaps_Warning_Light");
    for (auto [value, image] : {std::pair{0.0, int64_t{-1}}, {1e-9, 2380}, {1.0, 2380}, {-1.0, -1}}) {
        set(67, value);
        EXPECT_EQ(evaluated_by_id(stall, 2380).image, image) << value;
    }
    // The host's own help for the whole gauge.
    ASSERT_EQ(stall.header.mouse[0].kind, MOUSE_GROUP_BEGIN);
    EXPECT_EQ(stall.header.mouse[0].help_id, 43918u);
    EXPECT_EQ(ph::host_tooltip_text(host, 43918), "Stall warning light");
    for (auto [value, image] : {std::pair{2649.0, int64_t{-1}}, {2650, 4370}, {10499, 4370}, {10500, 4371},
                                {15999, 4371}, {16000, 4372}, {16383, 4372}}) {
        set(329, value);
        EXPECT_EQ(evaluated_by_id(flaps, 4370).image, image) << value;
    }
    EXPECT_EQ(tooltip(flaps), "Flaps position light");
}

TEST_F(WarningLights, FireHandlesShutAndOpenTheirValve) {
    struct {
        const char* gauge;
        uint32_t valve_var, fire_var, event;
        uint32_t handle_in, light_in;  // the handle and the light, pushed in
    } handles[] = {
        {"Fire_Light_Handle_Left", 895, 887, 0x103BE, 4130, 4150},
        {"Fire_Light_Handle_Right", 896, 888, 0x103BF, 4140, 4160},
    };
    panel_setup();  // handles pushed in, valves open
    for (const auto& h : handles) {
        ph::Instance& handle = place(h.gauge);
        EXPECT_EQ(ph::get_var(host, h.valve_var), 1);
        EXPECT_EQ(evaluated_by_id(handle, h.handle_in).image, h.handle_in);
        // A left click does nothing: the handle takes right clicks only.
        size_t before = events();
        left(handle, 60, 100);
        EXPECT_EQ(events(), before);
        // Pulled with the valve open: the valve shuts, once.
        right(handle, 60, 100);
        EXPECT_EQ(events_since(before), (Events{{h.event, 0}}));
        EXPECT_EQ(ph::get_var(host, h.valve_var), 0);
        EXPECT_EQ(evaluated_by_id(handle, h.handle_in).image, h.handle_in + 1);
        EXPECT_EQ(element_by_id(handle, h.light_in).image, h.light_in + 1);  // the light follows the handle
        // Pushed back with the valve still shut: it opens.
        right(handle, 60, 100);
        EXPECT_EQ(events_since(before), (Events{{h.event, 0}, {h.event, 0}}));
        EXPECT_EQ(ph::get_var(host, h.valve_var), 1);
        // Pulled with the valve already shut: only the handle moves.
        set(h.valve_var, 0);
        before = events();
        right(handle, 60, 100);
        EXPECT_EQ(events(), before);
        EXPECT_EQ(evaluated_by_id(handle, h.handle_in).image, h.handle_in + 1);
        // Pushed in with the valve already open: nothing is sent either.
        set(h.valve_var, 1);
        right(handle, 60, 100);
        EXPECT_EQ(events(), before);
        EXPECT_EQ(evaluated_by_id(handle, h.handle_in).image, h.handle_in);
        // The fire light shows at 1, hides at 0 and keeps its state otherwise.
        for (auto [fire, hidden] : {std::pair{1.0, false}, {0.5, false}, {0.0, true}, {0.5, true}, {1.0, false}}) {
            set(h.fire_var, fire);
            EXPECT_EQ(evaluated_by_id(handle, h.light_in).hidden, hidden) << h.gauge << " fire " << fire;
        }
        // Right clicks outside (10,5,105,220) do nothing.
        right(handle, 5, 100);
        right(handle, 60, 226);
        EXPECT_EQ(events(), before);
    }
    // A set-up pushes the handles in without a valve event.
    ph::Instance& left_handle = *ph::find_instance(host, "Fire_Light_Handle_Left");
    right(left_handle, 60, 100);
    size_t before = events();
    ph::setup(host);
    EXPECT_EQ(evaluated_by_id(left_handle, 4130).image, 4130);
    for (auto [event, value] : events_since(before)) EXPECT_NE(event, 0x103BFu);
}

}  // namespace
