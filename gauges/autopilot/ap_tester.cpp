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

constinit FailureEntry tester_failures[] = {{20, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

// One lamp at x 83 and one readout at x 34 of the column, each followed by
// the element below it.
constexpr Icon tester_lamp_element(int32_t y, uint32_t variable, ElementHeader** children) {
    return icon({.resource_id = 7020, .x = 83, .y = y, .gauge = &gauge_AP_Tester, .children = children,
                 .failures = tester_failures, .image_flags = IMAGE_LAMP},
                {.source = variable, .callback = tester_lamp});
}

constexpr TextString tester_readout_element(int32_t y, uint32_t variable, ElementHeader** children) {
    return text_string({.x = 34, .y = y, .gauge = &gauge_AP_Tester, .children = children,
                        .failures = tester_failures, .image_flags = IMAGE_LAMP},
                       {.sources = {variable}, .box_width = 60, .box_height = 13, .text_colour = 0x23F905,
                        .char_count = READOUT_CHARS, .callback = tester_readout});
}

// From the bottom of the column up: y, variable.
ElementHeader* readout_125_children[] = {nullptr};  // an empty list of its own, not none
constinit TextString readout_125 = tester_readout_element(519, VAR_AP_TESTER_125, readout_125_children);
constinit TextString readout_118 = tester_readout_element(505, VAR_AP_TESTER_118, element_list<&readout_125>);
constinit TextString readout_116 = tester_readout_element(491, VAR_AP_TESTER_116, element_list<&readout_118>);
constinit TextString readout_120 = tester_readout_element(477, VAR_SELECTED_VS, element_list<&readout_116>);
constinit TextString readout_109 = tester_readout_element(463, VAR_AP_TESTER_109, element_list<&readout_120>);
constinit TextString readout_107 = tester_readout_element(449, VAR_AP_TESTER_107, element_list<&readout_109>);
constinit Icon lamp_124 = tester_lamp_element(423, VAR_AP_TESTER_124, element_list<&readout_107>);
constinit Icon lamp_123 = tester_lamp_element(409, VAR_AP_TESTER_123, element_list<&lamp_124>);
constinit Icon lamp_117 = tester_lamp_element(381, VAR_AP_TESTER_117, element_list<&lamp_123>);
constinit Icon lamp_819 = tester_lamp_element(367, VAR_AP_TESTER_819, element_list<&lamp_117>);
constinit Icon lamp_115 = tester_lamp_element(353, VAR_AP_TESTER_115, element_list<&lamp_819>);
constinit Icon lamp_110 = tester_lamp_element(325, VAR_AP_TESTER_110, element_list<&lamp_115>);
constinit Icon lamp_104 = tester_lamp_element(311, VAR_AP_TESTER_104, element_list<&lamp_110>);
constinit Icon lamp_119 = tester_lamp_element(283, VAR_AP_TESTER_119, element_list<&lamp_104>);
constinit Icon lamp_108 = tester_lamp_element(255, VAR_ALTITUDE_HOLD, element_list<&lamp_119>);
constinit Icon lamp_113 = tester_lamp_element(227, VAR_BACK_COURSE_HOLD, element_list<&lamp_108>);
constinit Icon lamp_111 = tester_lamp_element(213, VAR_AP_TESTER_111, element_list<&lamp_113>);
constinit Icon lamp_112 = tester_lamp_element(199, VAR_APPROACH_HOLD, element_list<&lamp_111>);
constinit Icon lamp_105 = tester_lamp_element(185, VAR_NAV_HOLD, element_list<&lamp_112>);
constinit Icon lamp_106 = tester_lamp_element(157, VAR_HEADING_HOLD, element_list<&lamp_105>);
constinit Icon lamp_792 = tester_lamp_element(129, VAR_FLIGHT_DIRECTOR, element_list<&lamp_106>);
constinit Icon lamp_114 = tester_lamp_element(115, VAR_YAW_DAMPER, element_list<&lamp_792>);
constinit Icon lamp_103 = tester_lamp_element(101, VAR_AP_MASTER, element_list<&lamp_114>);
constinit Icon lamp_87 = tester_lamp_element(73, VAR_AP_TESTER_87, element_list<&lamp_103>);

constinit StaticImage tester_background = static_image(
    {.resource_id = 7000, .gauge = &gauge_AP_Tester, .children = element_list<&lamp_87>});

constinit MouseArea tester_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_tooltip("Autopilot annunciator"),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

GAUGE_HEADER(AP_Tester, element_list<&tester_background>, tester_mouse, nullptr);
