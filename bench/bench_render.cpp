// Drawing the full panel: every window of the sample panel rendered from the
// host's displayed state, as the browser page and `panelhost render` do.
#include <benchmark/benchmark.h>

#include <string>

#include "panelhost/render.h"
#include "tests/panel_loader.h"

namespace {

// state.range(0): 1 draws only the main panel (the window shown at load), 0 every window.
void BM_RenderFullPanel(benchmark::State& state) {
    ph::OpenPanel panel;
    std::string error;
    if (!open_full_panel(panel, &error)) std::abort();
    ph::Host& host = *panel.host;
    for (int i = 0; i < 4; ++i) ph::run_frame(host);
    ph::BitmapStore bitmaps;
    bitmaps.dir = ph::default_bitmap_dir();
    size_t pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const ph::PanelWindow& window : host.windows) {
            if (state.range(0) && window.ident != 0) continue;
            ph::Picture picture = ph::render_window(host, window, bitmaps, ph::RenderOptions{});
            pixels += static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
            benchmark::DoNotOptimize(picture.rgb.data());
        }
    }
    state.counters["windows"] = state.range(0) ? 1.0 : static_cast<double>(host.windows.size());
    state.counters["megapixels"] = static_cast<double>(pixels) / 1e6;
}
BENCHMARK(BM_RenderFullPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
