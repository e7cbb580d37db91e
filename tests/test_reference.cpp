// The gauge reference is generated from the module's records: a few gauges'
// sections are compared with what those gauges define.
#include <gtest/gtest.h>

#include <string>

#include "panelhost/files.h"

namespace {

// Cuts one section out of the generated reference, from its "## " heading up to the next, so that
// each check in the tests below looks at one gauge's own text and cannot be met by another's. A
// title that is not found gives an empty string, in which the searches find nothing, so the
// expectation fails.
std::string section(const std::string& reference, const std::string& title) {
    size_t start = reference.find("## " + title + "\n");
    if (start == std::string::npos) return "";
    // A deeper heading such as "\n### " does not match, so subsections stay inside. The search
    // starts past this section's own heading.
    size_t end = reference.find("\n## ", start + 1);
    return reference.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(GaugeReference, DescribesEachGaugeFromItsRecords) {
    ph::Module module;
    std::string error;
    ASSERT_TRUE(ph::load_linked(module, &Linkage, &ImportTable, &error)) << error;
    const std::string reference = ph::gauge_reference(module);

    std::string airspeed = section(reference, "28. Airspeed");
    EXPECT_NE(airspeed.find("Width 100 mm. No gauge callback."), std::string::npos) << airspeed;
    // The closing newline pins the end of the line: anything added after the scale fails the
    // check.
    EXPECT_NE(airspeed.find("- needle 1150 at (147, 155): variable 61, 14-point scale\n"), std::string::npos)
        << airspeed;
    EXPECT_NE(airspeed.find("host tooltip 12290 (\"Indicated airspeed\")"), std::string::npos) << airspeed;
    // How each element is drawn, and what each flag does in the simulator.
    EXPECT_NE(airspeed.find("14-point scale\n  - flags transparent, erase, bilinear, luminous; failures 6 freeze, 3 zero\n"),
              std::string::npos)
        << airspeed;
    const std::string drawing = section(reference, "How the simulator draws");
    EXPECT_NE(drawing.find("| bilinear | 0x80 | filtered bilinearly when the element is turned or shifted"),
              std::string::npos)
        << drawing;
    EXPECT_NE(drawing.find("| luminous | 0x4000 | lit by the panel lights"), std::string::npos) << drawing;

    std::string altimeter = section(reference, "27. Altimeter");
    EXPECT_NE(altimeter.find("- clickable (253, 263, 27 x 54), left click: key event 0x1015C\n"), std::string::npos)
        << altimeter;
    // The two areas meet without overlap: the first starts at 253 and is 27 wide, so the second
    // starts at 280.
    EXPECT_NE(altimeter.find("- clickable (280, 263, 27 x 54), left click: key event 0x1015B\n"), std::string::npos);
    EXPECT_NE(altimeter.find("- help 43834"), std::string::npos);

    EXPECT_NE(section(reference, "34. Torque").find("Parameter text: The engine number"), std::string::npos);
    EXPECT_NE(section(reference, "1. Registration").find("Parameter text: `t`TEXT"), std::string::npos);
    EXPECT_NE(section(reference, "98. Flaps_Warning_Light").find("Width 80 mm."), std::string::npos);
}

// For the release package: each gauge's picture beside its entry, its size in
// millimetres and in pixels.
TEST(GaugeReference, ShowsEachGaugesPictureAndSize) {
    ph::Module module;
    std::string error;
    ASSERT_TRUE(ph::load_linked(module, &Linkage, &ImportTable, &error)) << error;
    ph::ReferenceOptions options;
    options.picture_dir = "pictures";
#if defined(KORVAN_BITMAP_DIR)
    // The pixel sizes come from the bitmaps, so they are checked only in builds that name their
    // directory.
    options.bitmap_dir = KORVAN_BITMAP_DIR;
#endif
    const std::string reference = ph::gauge_reference(module, options);
    // Only the link text is checked here, not that a picture file exists.
    for (const GaugeHeader* g : module.gauges)
        EXPECT_NE(reference.find("<img src=\"pictures/" + std::string(g->name) + ".png\""), std::string::npos) << g->name;
#if defined(KORVAN_BITMAP_DIR)
    // The height follows from the picture: 30 mm x 5 / 5 = 30 mm.
    EXPECT_NE(section(reference, "0. Engine_On").find("Width 30 mm, height 30 mm at its picture's aspect; picture 5 x 5 pixels."),
              std::string::npos);
#endif
}

}  // namespace
