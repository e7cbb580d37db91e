// The fuzz targets' bodies: each takes one input, drives the panel host and
// the linked module with it, and returns false with a description when it
// finds what the sanitizers cannot see (a text longer than its element's
// character count). The libFuzzer programs of fuzz/ call them, and the gtest
// suite replays the committed corpora and regressions through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Body = bool (*)(const uint8_t* data, size_t size, std::string* finding);

struct Target {
    const char* name;  // also the folder of its corpus, fuzz/corpus/<name>/
    Body run;
};

// Every target this build has (the WAVE reader's once the platform layer is in).
const std::vector<Target>& targets();
const Target* find_target(const std::string& name);

}  // namespace fuzz
