// Every bitmap id that any element of any gauge names (an icon's following
// images too, and the mask at id + 1 that the host draws each moving image
// and sprite through) is a resource of the module, as are its three WAVEs: in the
// Windows module through FindResourceA, in the portable build among the
// bitmaps drawn from the same definitions.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "panelhost/panelhost.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

void collect(const ElementHeader* e, std::set<uint32_t>* ids, size_t* masked, int depth = 0) {
    if (!e || depth > 64) return;
    if (e->kind != ELEMENT_TEXT_STRING) {
        uint32_t count = e->kind == ELEMENT_ICON ? reinterpret_cast<const Icon*>(e)->image_count : 1;
        for (uint32_t i = 0; i < count; ++i) ids->insert(e->resource_id + i);
        if (e->kind == ELEMENT_MOVING_IMAGE || e->kind == ELEMENT_SPRITE) {
            ids->insert(e->resource_id + 1);
            ++*masked;
        }
    }
    for (ElementHeader* const* c = e->children; c && *c; ++c) collect(*c, ids, masked, depth + 1);
}

TEST(ModuleResources, EveryBitmapIdOfEveryElementExists) {
    ph::Module module;
    std::string error;
    ASSERT_TRUE(ph::load_file(module, KORVAN_MODULE_FILE, &error)) << error;
    std::set<uint32_t> ids;
    size_t masked = 0;
    for (const GaugeHeader* g : module.gauges)
        if (g->elements) collect(g->elements[0], &ids, &masked);
    EXPECT_GT(ids.size(), 300u);
    EXPECT_EQ(masked, 27u);  // 21 moving images and 6 sprites
#if defined(_WIN32)
    HMODULE library = reinterpret_cast<HMODULE>(module.library);
    for (uint32_t id : ids)
        EXPECT_NE(FindResourceA(library, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2)), nullptr) << "bitmap " << id;
    for (uint32_t id : {10u, 20u, 30u})
        EXPECT_NE(FindResourceA(library, MAKEINTRESOURCEA(id), "WAVE"), nullptr) << "WAVE " << id;
#elif defined(KORVAN_BITMAP_DIR)
    for (uint32_t id : ids) {
        std::string path = std::string(KORVAN_BITMAP_DIR) + "/" + std::to_string(id) + ".bmp";
        FILE* f = std::fopen(path.c_str(), "rb");
        EXPECT_NE(f, nullptr) << path;
        if (f) std::fclose(f);
    }
#else
    GTEST_SKIP() << "this build draws no bitmaps";
#endif
    ph::unload(module);
}

}  // namespace
