// AP_Tester: the autopilot annunciator tester beside the autopilot panel. A
// column of lamps, each lit while one autopilot variable is above zero, and
// six numeric readouts below them. Display only: no callback, no click, no
// sound.
//
// The column is chained from the background down the page: each element's
// child is the next one below it, so the list is written from the bottom up
// (a child list must exist before the element that points to it).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "gauges/frame/catalogue.h"

namespace {


constexpr uint32_t READOUT_CHARS = 6;
// The readouts show nothing new below this value: the last text stays.
constexpr double READOUT_LOWEST = -10000;
// Where a value would need a seventh character the readout stops at this.
constexpr const char* READOUT_FULL_SCALE = "999999";

double KI_CALL tester_lamp(ElementHeader* element) {
    return reinterpret_cast<Icon*>(element)->source.value.f64 > 0.0 ? SHOW : HIDE;
}

// The number rounded to the nearest unit and right-aligned in six
// characters: every band of the readout (three, four, five or six digits, a
// minus sign counting as one) is this one six-wide format, and a value that
// rounding carries into the next band takes that band's width. Below -10000,
// and for NaN, nothing is written and the last text stays. Values too large
// for six digits, infinity among them, show the full scale.
double KI_CALL tester_readout(ElementHeader* element) {
    TextString* readout = reinterpret_cast<TextString*>(element);
    const double v = readout->source[0].value.f64;
    if (!(v >= READOUT_LOWEST)) return v;
    char text[32];
    int length = std::isinf(v) ? -1 : std::snprintf(text, sizeof text, "%6.0f", v);
    if (length < 0 || length > static_cast<int>(READOUT_CHARS)) std::strcpy(text, READOUT_FULL_SCALE);
    std::strcpy(readout->text, text);
    return v;
}

FailureEntry tester_failures[] = {{20, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

// One lamp at x 83 and one readout at x 34 of the column, each followed by
// the element below it.
#define TESTER_LAMP(name, py, variable, child)                                                     \
    ElementHeader* name##_children[] = {child, nullptr};                                           \
    Icon name = {                                                                                  \
        .h = {.kind = ELEMENT_ICON, .resource_id = 7020, .x = 83, .y = py, .gauge = &gauge_AP_Tester, \
              .children = name##_children, .failures = tester_failures, .image_flags = IMAGE_LAMP},       \
        .source = {.id = variable},                                                                \
        .scale = 1.0,                                                                              \
        .image_count = 1,                                                                          \
        .callback = tester_lamp,                                                                   \
    }

#define TESTER_READOUT(name, py, variable, child)                                                            \
    ElementHeader* name##_children[] = {child, nullptr};                                                     \
    TextString name = {                                                                                      \
        .h = {.kind = ELEMENT_TEXT_STRING, .resource_id = NO_RESOURCE, .x = 34, .y = py,                     \
              .gauge = &gauge_AP_Tester, .children = name##_children, .failures = tester_failures,          \
              .image_flags = IMAGE_LAMP},                                                                           \
        .source = {{.id = variable}},                                                                        \
        .box_width = 60,                                                                                     \
        .box_height = 13,                                                                                    \
        .text_colour = 0x23F905,                                                                             \
        .background_colour = 0x000000,                                                                       \
        .highlight_colour = 0x00FFFF,                                                                        \
        .font = "Quartz",                                                                                    \
        .font_weight = 400,                                                                                  \
        .charset = 1,                                                                                        \
        .draw_flags = TEXT_CENTRED_LINE,                                                                                  \
        .char_count = READOUT_CHARS,                                                                         \
        .callback = tester_readout,                                                                          \
    }

// From the bottom of the column up: y, variable.
TESTER_READOUT(readout_125, 519, 125, nullptr);
TESTER_READOUT(readout_118, 505, 118, &readout_125.h);
TESTER_READOUT(readout_116, 491, 116, &readout_118.h);
TESTER_READOUT(readout_120, 477, 120, &readout_116.h);
TESTER_READOUT(readout_109, 463, 109, &readout_120.h);
TESTER_READOUT(readout_107, 449, 107, &readout_109.h);
TESTER_LAMP(lamp_124, 423, 124, &readout_107.h);
TESTER_LAMP(lamp_123, 409, 123, &lamp_124.h);
TESTER_LAMP(lamp_117, 381, 117, &lamp_123.h);
TESTER_LAMP(lamp_819, 367, 819, &lamp_117.h);
TESTER_LAMP(lamp_115, 353, 115, &lamp_819.h);
TESTER_LAMP(lamp_110, 325, 110, &lamp_115.h);
TESTER_LAMP(lamp_104, 311, 104, &lamp_110.h);
TESTER_LAMP(lamp_119, 283, 119, &lamp_104.h);
TESTER_LAMP(lamp_108, 255, 108, &lamp_119.h);
TESTER_LAMP(lamp_113, 227, 113, &lamp_108.h);
TESTER_LAMP(lamp_111, 213, 111, &lamp_113.h);
TESTER_LAMP(lamp_112, 199, 112, &lamp_111.h);
TESTER_LAMP(lamp_105, 185, 105, &lamp_112.h);
TESTER_LAMP(lamp_106, 157, 106, &lamp_105.h);
TESTER_LAMP(lamp_792, 129, 792, &lamp_106.h);
TESTER_LAMP(lamp_114, 115, 114, &lamp_792.h);
TESTER_LAMP(lamp_103, 101, 103, &lamp_114.h);
TESTER_LAMP(lamp_87, 73, 87, &lamp_103.h);
#undef TESTER_LAMP
#undef TESTER_READOUT

constinit StaticImage tester_background = static_image(
    {.resource_id = 7000, .gauge = &gauge_AP_Tester, .children = element_list<&lamp_87.h>});

MouseArea tester_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_tooltip("Autopilot annunciator"),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

GAUGE_HEADER(AP_Tester, element_list<&tester_background.h>, tester_mouse, nullptr);
