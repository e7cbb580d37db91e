// Cost of the panel per frame: the host's whole frame, the module's own share
// (its callbacks alone), and installing the full panel.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/panel_loader.h"

namespace {

struct FullPanel {
    ph::OpenPanel opened;
    ph::Host& host = *opened.host;
    FullPanel() {
        std::string error;
        if (!open_full_panel(opened, &error)) std::abort();
        for (int i = 0; i < 4; ++i) ph::run_frame(host);
    }
};

void per_gauge(benchmark::State& state, const FullPanel& panel) {
    state.counters["gauges"] = static_cast<double>(panel.host.instances.size());
    state.counters["ns_per_gauge"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(panel.host.instances.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The host's whole frame: services, variable refresh, every callback and the
// displayed state of every element.
void BM_FullPanelFrame(benchmark::State& state) {
    FullPanel panel;
    for (auto _ : state) ph::run_frame(panel.host);
    per_gauge(state, panel);
}
BENCHMARK(BM_FullPanelFrame);

double call(ElementCallback callback, ElementHeader* element) { return callback ? callback(element) : 0.0; }

// The module's own share: service 6 and every element callback, with the
// variables as the last frame left them.
void BM_ModuleCallbacksOnly(benchmark::State& state) {
    FullPanel panel;
    for (auto _ : state) {
        double sum = 0;
        for (auto& instance : panel.host.instances) {
            GaugeHeader& header = instance->header;
            if (header.callback) header.callback(&header, SERVICE_UPDATE, 0);
            for (ElementHeader* e : instance->drawing_order) {
                switch (e->kind) {
                    case ELEMENT_NEEDLE: sum += call(reinterpret_cast<Needle*>(e)->callback, e); break;
                    case ELEMENT_TEXT_STRING: sum += call(reinterpret_cast<TextString*>(e)->callback, e); break;
                    case ELEMENT_ICON: sum += call(reinterpret_cast<Icon*>(e)->callback, e); break;
                    case ELEMENT_MOVING_IMAGE: sum += call(reinterpret_cast<MovingImage*>(e)->y_callback, e); break;
                    case ELEMENT_SLIDER: {
                        Slider* s = reinterpret_cast<Slider*>(e);
                        sum += call(s->x_callback, e) + call(s->y_callback, e);
                        break;
                    }
                    case ELEMENT_SPRITE: {
                        Sprite* s = reinterpret_cast<Sprite*>(e);
                        sum += call(s->x_callback, e) + call(s->y_callback, e) + call(s->rotation_callback, e);
                        break;
                    }
                    default: break;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    per_gauge(state, panel);
}
BENCHMARK(BM_ModuleCallbacksOnly);

// Placing and installing every gauge of the sample panel, then removing it.
void BM_InstallFullPanel(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        ph::OpenPanel panel;
        if (!open_full_panel(panel, &error)) std::abort();
    }
}
BENCHMARK(BM_InstallFullPanel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
