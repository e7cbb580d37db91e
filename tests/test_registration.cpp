// The registration plate driven through the panel host: the simulator's
// registration read every frame, a fixed text, colour and font commands.
#include <cstring>
#include <random>
#include <string>

#include "tests/panel_fixture.h"

namespace {

using Registration = Panel;

const TextString& plate_of(ph::Instance& instance) {
    return *reinterpret_cast<const TextString*>(instance.drawing_order.at(1));
}

TEST_F(Registration, ShowsTheSimulatorsRegistration) {
    ph::Instance& plate = place("Registration");
    struct Case {
        const char* registration;
        const char* shown;
    } cases[] = {
        {"N524KA", "N524KA"},      {"N524_KA", "N524 KA"},      {"AB CD", "AB"},  // cut at the first blank
        {"ABCDEFGHIJ", "ABCDEFG"}, {"_AB", " AB"},             {" AB", ""},
        {"A_B#C_D", "A B#C_D"},    {"N#1 2_3", "N#1 2_3"},     // nothing changes after a comment
        {"ABCDEFG H", "ABCDEFG"},  {"", ""},
    };
    for (const Case& c : cases) {
        host.registration = c.registration;
        frame();
        EXPECT_EQ(element(plate, 1).text, c.shown) << c.registration;
        EXPECT_FALSE(element(plate, 1).text_overflow) << c.registration;
    }
    EXPECT_EQ(plate_of(plate).text_colour, 0xFFFFFFu);
    EXPECT_STREQ(plate_of(plate).font, "Arial");
    EXPECT_EQ(ph::tooltip_at(host, plate, 10, 10), "Registration number");
}

TEST_F(Registration, FixedTextWhenTheTextStartsWithT) {
    host.registration = "N524KA";
    struct Case {
        const char* parameters;
        const char* shown;
    } cases[] = {
        {"tF-GK_AB", "F-GK AB"}, {"tF-GKABCDE", "F-GKABC"}, {"t", ""},
        {"xtF-GKAB", "N524KA"},  // a t later has no effect
        {"tAB fTimes", "AB"},    // the font is cut off the text
        {"t#A B", "#A B"},
    };
    for (const Case& c : cases) {
        ph::Instance& plate = place("Registration", c.parameters);
        frame();
        EXPECT_EQ(element(plate, 1).text, c.shown) << c.parameters;
    }
}

// A host may hand out no text at all: the plate then stays blank.
const char* asked_expression = nullptr;
void KI_CALL calc_code_without_text(const char* expression, double*, int32_t*, const char** text) {
    asked_expression = expression;
    if (text) *text = nullptr;
}

TEST_F(Registration, BlankWhileTheHostGivesNoText) {
    ph::Instance& plate = place("Registration");
    host.api.calc_code = calc_code_without_text;
    frame();
    EXPECT_STREQ(asked_expression, "(A:ATC ID,string)");
    EXPECT_EQ(element(plate, 1).text, "");
}

TEST_F(Registration, ColourAndFontCommands) {
    struct Case {
        const char* parameters;
        uint32_t colour;
        const char* font;
        const char* left;  // the parameter text after install
    } cases[] = {
        {"r255 g128 b0", 0x0080FF, "Arial", "r255 g128 b0"},
        {"r0", 0xFFFF00, "Arial", "r0"},
        {"g0 b0", 0x0000FF, "Arial", "g0 b0"},
        {"r300", 0xFFFFFF, "Arial", "r300"},
        {"r-1 g-1 b-1", 0xFFFFFF, "Arial", "r-1 g-1 b-1"},
        {"r99999999999 g0", 0xFF00FF, "Arial", "r99999999999 g0"},
        {"rx g b", 0x000000, "Arial", "rx g b"},
        {"g0 # r0", 0xFF00FF, "Arial", "g0 # r0"},
        {"fQuartz", 0xFFFFFF, "Quartz", ""},
        {"r0 fTimes New Roman g0 b0", 0xFFFF00, "Times New Roman g0 b0", "r0 "},  // f swallows the rest
        {"f", 0xFFFFFF, "", ""},
        {"tAB r0 fCourier", 0xFFFF00, "Courier", "tAB r0 "},
        {"", 0xFFFFFF, "Arial", ""},
    };
    for (const Case& c : cases) {
        ph::Instance& plate = place("Registration", c.parameters);
        EXPECT_EQ(plate_of(plate).text_colour, c.colour) << c.parameters;
        EXPECT_STREQ(plate_of(plate).font, c.font) << c.parameters;
        EXPECT_STREQ(plate.parameters.data(), c.left) << c.parameters;
    }
    // A face name longer than its field is cut to 31 characters.
    const std::string face(60, 'Q');
    ph::Instance& plate = place("Registration", ("f" + face).c_str());
    EXPECT_EQ(std::string(plate_of(plate).font), face.substr(0, 31));
    // Commands apply again at every install, starting from the colour as it is.
    ph::Instance& red = place("Registration", "g0 b0");
    ph::kill(host, red), ph::reinstall(host, red);
    EXPECT_EQ(plate_of(red).text_colour, 0x0000FFu);
}

TEST_F(Registration, AnyTextIsReadSafely) {
    std::mt19937 random(11);
    const std::string alphabet = "tfrgb0123456789-+ #/'_ABC\xff";
    for (int n = 0; n < 300; ++n) {
        std::string text;
        const size_t length = random() % 50;
        for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        ph::Instance& plate = place("Registration", text.c_str());
        frame();
        EXPECT_LE(element(plate, 1).text.size(), 7u) << text;
        EXPECT_LT(std::strlen(plate_of(plate).font), 32u) << text;
        ph::remove_all(host);
    }
}

}  // namespace
