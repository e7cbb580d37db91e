// A panel host with the module linked in, for tests that drive gauges as the
// simulator would: place, set variables, run frames, click, read the display.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "panelhost/open_panel.h"
#include "tests/panel_loader.h"

class Panel : public ::testing::Test {
protected:
    ph::OpenPanel opened;  // an empty panel: the tests place the gauges
    ph::Module& module = opened.module;
    ph::Host& host = *opened.host;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ph::open_panel(opened, {}, &error)) << error;
    }
    void TearDown() override { ph::close_panel(opened); }

    ph::Instance& place(const std::string& name, const char* parameters = nullptr) {
        std::string error;
        ph::Instance* instance = ph::place(host, name, parameters, &error);
        EXPECT_NE(instance, nullptr) << error;
        if (!instance) throw std::runtime_error(error);
        return *instance;
    }
    void set(uint32_t var, double value) { ph::set_var(host, var, value); }
    void frame() { ph::run_frame(host); }
    // The state of the n-th element of a gauge in drawing order (0 = background).
    const ph::ElementState& element(ph::Instance& instance, size_t n) {
        if (instance.state.size() != instance.drawing_order.size()) ph::evaluate(host, instance);
        return instance.state.at(n);
    }
    ph::ElementState evaluated(ph::Instance& instance, size_t n) {
        ph::evaluate(host, instance);
        return instance.state.at(n);
    }
    // The same, addressed by the element's bitmap id (the first element of
    // the gauge with that id, in drawing order): tests keep working when
    // elements are added or reordered.
    size_t index_of(ph::Instance& instance, uint32_t resource_id) {
        for (size_t i = 0; i < instance.drawing_order.size(); ++i)
            if (instance.drawing_order[i]->resource_id == resource_id) return i;
        ADD_FAILURE() << instance.name << " has no element of bitmap " << resource_id;
        return instance.drawing_order.size();
    }
    const ph::ElementState& element_by_id(ph::Instance& instance, uint32_t resource_id) {
        return element(instance, index_of(instance, resource_id));
    }
    ph::ElementState evaluated_by_id(ph::Instance& instance, uint32_t resource_id) {
        return evaluated(instance, index_of(instance, resource_id));
    }
    void left(ph::Instance& instance, int x, int y) { ph::click(host, instance, x, y, ph::Button::left); }
    void right(ph::Instance& instance, int x, int y) { ph::click(host, instance, x, y, ph::Button::right); }
    size_t events() const { return host.key_events.size(); }
    const ph::KeyEventRecord& last_event() const { return host.key_events.back(); }
};

// A panel opened before each test by one of tests/panel_loader.h's openers.
template <bool (*open)(ph::OpenPanel&, std::string*)>
class OpenedPanel : public ::testing::Test {
protected:
    ph::OpenPanel panel;
    ph::Host& host = *panel.host;
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(open(panel, &error)) << error;
    }
};

// The sample aircraft panel opened whole: every gauge placed and set up.
using FullPanel = OpenedPanel<open_full_panel>;
#if defined(KORVAN_MODULE_FILE)
// An empty panel on the module loaded from its built file.
using ModuleFilePanel = OpenedPanel<open_module_file>;
#endif
