// Every committed input of the fuzz targets, seeds and the crashes the
// fuzzers found (fuzz/corpus/<target>/, fuzz/regressions/<target>/), replayed
// through the same bodies in the gtest builds: under the sanitizers here,
// and on the 32-bit builds where the records have the host's layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputs_of(const std::string& target) {
    std::vector<fs::path> files;
    for (const char* folder : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(KORVAN_SOURCE_DIR) / "fuzz" / folder / target;
        std::error_code error;
        if (!fs::is_directory(dir, error)) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir, error))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzCorpora, EveryTargetHasSeeds) {
    for (const fuzz::Target& target : fuzz::targets())
        EXPECT_FALSE(inputs_of(target.name).empty()) << "no seeds in fuzz/corpus/" << target.name;
}

TEST(FuzzCorpora, EveryCommittedInputRunsClean) {
    for (const fuzz::Target& target : fuzz::targets()) {
        for (const fs::path& path : inputs_of(target.name)) {
            const std::vector<uint8_t> bytes = read_bytes(path);
            std::string finding;
            EXPECT_TRUE(target.run(bytes.data(), bytes.size(), &finding)) << path.string() << ": " << finding;
        }
    }
}

}  // namespace
