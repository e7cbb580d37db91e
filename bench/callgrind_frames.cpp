// Runs full-panel frames for valgrind's callgrind, which counts the
// instructions of measured_frames() alone (--toggle-collect): a figure that
// repeats exactly for the same binary and inputs.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/panel_loader.h"

constexpr int FRAMES = 100;

extern "C" __attribute__((noinline)) void measured_frames(ph::Host* host) {
    for (int i = 0; i < FRAMES; ++i) ph::run_frame(*host);
}

int main() {
    ph::OpenPanel panel;
    std::string error;
    if (!open_full_panel(panel, &error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    ph::Host& host = *panel.host;
    for (int i = 0; i < 4; ++i) ph::run_frame(host);
    measured_frames(&host);
    std::printf("%d frames of %zu gauges\n", FRAMES, host.instances.size());
    return 0;
}
