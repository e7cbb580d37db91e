// One libFuzzer program per target: KORVAN_FUZZ_TARGET names the body of
// fuzz/targets.cpp that this program runs. A finding the sanitizers cannot
// see aborts, so libFuzzer keeps the input as a crash.
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Target* target = fuzz::find_target(KORVAN_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "fuzz: no target named %s in this build\n", KORVAN_FUZZ_TARGET);
        std::abort();
    }
    std::string finding;
    if (!target->run(data, size, &finding)) {
        std::fprintf(stderr, "fuzz %s: %s\n", KORVAN_FUZZ_TARGET, finding.c_str());
        std::abort();
    }
    return 0;
}
