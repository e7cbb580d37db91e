// A frame of the full panel allocates nothing, in the module or in the
// panel host's frame loop: counted by replacing the global allocator.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/panel_fixture.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using FrameAllocations = FullPanel;

TEST_F(FrameAllocations, FullPanelFramesAllocateNothingOnceWarm) {
    // Warm up: first evaluations size the state and text buffers and create
    // the variables the gauges read.
    for (int i = 0; i < 4; ++i) ph::run_frame(host);
    const long before = allocations.load();
    for (int i = 0; i < 200; ++i) ph::run_frame(host);
    EXPECT_EQ(allocations.load() - before, 0) << "heap allocations in 200 frames of " << host.instances.size()
                                               << " gauges";
}

}  // namespace
