// The sample aircraft panel shipped in the release package: it places every
// gauge of the module cleanly, each inside its window, and its window
// buttons open windows the panel has.
#include <set>

#include "host/window_names.h"
#include "panelhost/check.h"
#include "tests/panel_fixture.h"

namespace {

using PackagePanel = FullPanel;

TEST_F(PackagePanel, PlacesEveryGaugeOfTheModuleInsideItsWindow) {
    // Only the simulator's own GPS is another module's gauge; the window
    // backgrounds are there where the build drew them.
    std::vector<std::string> warnings;
    for (const std::string& w : panel.warnings)
#if !defined(KORVAN_PACKAGE_PANEL)
        if (w.find("not found beside the panel") == std::string::npos)
#endif
            warnings.push_back(w);
    ASSERT_EQ(warnings.size(), 1u) << warnings[0];
    EXPECT_NE(warnings[0].find("gauge of module fs9gps, drawn as a placeholder"), std::string::npos);
    std::set<std::string> placed;
    for (auto& instance : host.instances) placed.insert(instance->name);
    for (GaugeHeader* gauge : panel.module.gauges)
        EXPECT_TRUE(placed.count(gauge->name)) << gauge->name << " is not placed";
    for (auto& instance : host.instances) {
        const ph::PanelWindow* window = nullptr;
        for (const ph::PanelWindow& w : host.windows)
            if (w.section == instance->window) window = &w;
        ASSERT_NE(window, nullptr) << instance->name;
        ASSERT_GT(window->size_mm_w, 0) << window->section << " has no size_mm";
        EXPECT_GE(instance->x, 0) << instance->name;
        EXPECT_GE(instance->y, 0) << instance->name;
        EXPECT_LE(instance->x + instance->w, window->size_mm_w) << instance->name << " in " << window->section;
        EXPECT_LE(instance->y + instance->h, window->size_mm_h) << instance->name << " in " << window->section;
    }
    for (int i = 0; i < 36; ++i) ph::run_frame(host);
    for (auto& instance : host.instances) {
        ASSERT_EQ(instance->state.size(), instance->drawing_order.size()) << instance->name;
        for (const ph::ElementState& s : instance->state) EXPECT_FALSE(s.text_overflow) << instance->name;
    }
}

// Every window command of the panel (t, o, c) acts on a window of the panel,
// or on the simulator's own GPS window.
TEST_F(PackagePanel, WindowButtonsActOnWindowsOfThePanel) {
    std::set<uint32_t> idents, window_events;
    for (const ph::PanelWindow& w : host.windows) idents.insert(static_cast<uint32_t>(w.ident));
    for (const WindowName& n : WINDOW_NAMES)
        if (std::string(n.name) == "GPS_PANEL") idents.insert(static_cast<uint32_t>(n.ident));
    for (const ph::ModelEntry& e : ph::model_entries())
        if (std::string(e.name).rfind("PANEL_ID_", 0) == 0) window_events.insert(e.event);
    ASSERT_EQ(window_events.size(), 3u);  // toggle, open, close
    ph::run_frame(host);
    size_t buttons = 0;
    for (auto& instance : host.instances) {
        if (!instance->has_parameters || std::string("toc").find(instance->parameters[0]) == std::string::npos)
            continue;
        const std::vector<ph::ClickAreaInfo> areas = ph::click_areas(*instance);
        ASSERT_FALSE(areas.empty()) << instance->name;
        const size_t before = host.key_events.size();
        const ph::ClickAreaInfo& area = areas[0];
        ph::click(host, *instance, area.whole ? 0 : area.x + area.w / 2, area.whole ? 0 : area.y + area.h / 2,
                  ph::Button::left);
        ph::run_frame(host);
        ++buttons;
        size_t commands = 0;
        for (size_t i = before; i < host.key_events.size(); ++i) {
            const ph::KeyEventRecord& sent = host.key_events[i];
            if (!window_events.count(sent.event)) continue;
            ++commands;
            EXPECT_TRUE(idents.count(sent.value))
                << instance->name << " acts on window " << sent.value << ", which the panel lacks";
        }
        EXPECT_GT(commands, 0u) << instance->name << " acted on no window";
    }
    EXPECT_GE(buttons, 10u);
}

// The panel check finds no error in the sample panel.
TEST_F(PackagePanel, PassesThePanelCheck) {
    // The check places the panel on hosts of its own.
    ph::detach(*panel.host);
    panel.attached = false;
    const std::vector<ph::CheckMessage> check = ph::check_panel(panel.config, panel.module, ph::CheckOptions{});
    EXPECT_FALSE(ph::check_failed(check)) << ph::check_text(check);
}

}  // namespace
