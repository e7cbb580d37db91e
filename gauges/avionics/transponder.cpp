// Transponder: Bendix_KT76A_ATC. Four code digits on drums with a small
// selector knob under each, whose pointer turns with its digit; a function
// knob OFF / ON / ALT and a reply lamp. The simulator keeps the code and
// steps it a digit at a time; ON and ALT differ only in the knob's picture.
#include <cmath>
#include <cstdint>

#include "common/click_sound.h"
#include "gauges/frame/catalogue.h"
#include "gauges/systems/systems_state.h"

namespace {

// Image indexes of the knob's five pictures (SBY and TST are never chosen).
enum XpdrKnob : int32_t { KNOB_OFF = 0, KNOB_ON = 2, KNOB_ALT = 3 };

struct XpdrState {
    XpdrKnob knob;
    double code;  // 0..7777 as a decimal number
    ClickSound sound;
};

XpdrState xpdr = {.knob = KNOB_ON};

bool xpdr_on() { return radio_power.xpdr_power != 0; }

// The position shown and acted on: OFF whenever the power is off, and ON
// when the power came on elsewhere (load, panel set-up) with the knob at OFF.
XpdrKnob knob_position() {
    if (!xpdr_on()) return KNOB_OFF;
    return xpdr.knob == KNOB_ALT ? KNOB_ALT : KNOB_ON;
}

void refresh_code() {
    uint32_t bcd = static_cast<uint32_t>(read_var_i32(VAR_XPDR_CODE));
    xpdr.code = 1000.0 * ((bcd >> 12) & 0xF) + 100.0 * ((bcd >> 8) & 0xF) + 10.0 * ((bcd >> 4) & 0xF) + (bcd & 0xF);
}

// Digits of the cached code; place is 1000, 100, 10 or 1.
double code_digit(double place) { return std::floor(xpdr.code / place) - 10 * std::floor(xpdr.code / (10 * place)); }

// ---------------------------------------------------------------------------
// Callbacks

void KI_CALL xpdr_service(GaugeHeader*, int32_t service, uint32_t extra) {
    click_sound_service(&xpdr.sound, service, extra, WAVE_RADIO);
    if (service == SERVICE_UPDATE) refresh_code();
}

template <int Place>
double KI_CALL xpdr_pointer(ElementHeader*) {
    refresh_code();
    return code_digit(Place);
}

// The digits are lit only while the transponder is on.
template <int Place>
double KI_CALL xpdr_drum(ElementHeader* element) {
    refresh_code();
    if (xpdr_on())
        element->image_flags |= IMAGE_LUMINOUS;
    else
        element->image_flags &= ~IMAGE_LUMINOUS;
    element->image_flags &= ~IMAGE_BIT31;
    return code_digit(Place);
}

double KI_CALL xpdr_knob_image(ElementHeader*) {
    refresh_code();
    return knob_position();
}

double KI_CALL xpdr_reply_lamp(ElementHeader*) {
    refresh_code();
    return xpdr_on() ? SHOW : HIDE;
}

// The function knob's positions: a click moves it there (with the click
// sound) unless it stands there already.
template <auto Position, int32_t Power>
int32_t KI_CALL xpdr_knob_to(MouseEvent*, uint32_t) {
    if (knob_position() == Position) return 0;
    xpdr.knob = Position;
    sound_play(&xpdr.sound);
    radio_power.xpdr_power = Power;
    return 0;
}

template <uint32_t Key>
int32_t KI_CALL xpdr_digit_step(MouseEvent*, uint32_t) {
    if (xpdr_on()) host_key_event(Key, 0);
    return 0;
}

// ---------------------------------------------------------------------------
// Element tree, from the reply lamp on top down to the face plate.

constinit FailureEntry xpdr_lamp_failures[] = {{21, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};
constinit FailureEntry xpdr_drum_failures[] = {
    {20, FAILURE_NOT_DRAWN, 0}, {21, FAILURE_NOT_DRAWN, 0}, {17, FAILURE_NONE, 0}, {0, 0, 0}};

constinit Icon xpdr_lamp = icon(
    {.resource_id = 410, .x = 110, .y = 71, .gauge = &gauge_Bendix_KT76A_ATC, .failures = xpdr_lamp_failures,
     .image_flags = IMAGE_LAMP},
    {.callback = xpdr_reply_lamp});

constinit Icon xpdr_knob = icon(
    {.resource_id = 400, .x = 28, .y = 31, .gauge = &gauge_Bendix_KT76A_ATC, .children = element_list<&xpdr_lamp>},
    {.image_count = 5, .callback = xpdr_knob_image});

// A digit drum: its vertical value is the digit, 0 to 10 across the strip.
constexpr MovingImage xpdr_drum_element(int32_t x, uint32_t variable, ElementCallback digit, ElementHeader** children) {
    return moving_image({.resource_id = 420, .x = x, .y = 15, .gauge = &gauge_Bendix_KT76A_ATC, .children = children,
                         .failures = xpdr_drum_failures, .image_flags = IMAGE_DIAL_NEEDLE},
                        {.y_source = variable, .y_min = 0, .y_max = 10, .y_callback = digit});
}

constinit MovingImage xpdr_thousands_drum =
    xpdr_drum_element(126, VAR_XPDR_CODE, xpdr_drum<1000>, element_list<&xpdr_knob>);
constinit MovingImage xpdr_hundreds_drum =
    xpdr_drum_element(182, VAR_XPDR_CODE, xpdr_drum<100>, element_list<&xpdr_thousands_drum>);
constinit MovingImage xpdr_tens_drum = xpdr_drum_element(238, 0, xpdr_drum<10>, element_list<&xpdr_hundreds_drum>);
constinit MovingImage xpdr_units_drum =
    xpdr_drum_element(294, VAR_XPDR_CODE, xpdr_drum<1>, element_list<&xpdr_tens_drum>);

// A selector knob's pointer at x: straight up at 0, straight down at 8.
template <int32_t X>
constinit CalibrationPoint xpdr_pointer_table[] = {{X, 33, 0, 0}, {X, 51, 8, 0}};

template <int32_t X>
constexpr Needle xpdr_pointer_element(ElementCallback digit, ElementHeader** children) {
    return needle({.resource_id = 430, .x = X, .y = 42, .pivot_x = 9, .pivot_y = 9, .gauge = &gauge_Bendix_KT76A_ATC,
                   .children = children, .image_flags = IMAGE_DIAL_NEEDLE},
                  {.table = calibration(xpdr_pointer_table<X>), .callback = digit});
}

constinit Needle xpdr_thousands_pointer =
    xpdr_pointer_element<132>(xpdr_pointer<1000>, element_list<&xpdr_units_drum>);
constinit Needle xpdr_hundreds_pointer =
    xpdr_pointer_element<189>(xpdr_pointer<100>, element_list<&xpdr_thousands_pointer>);
constinit Needle xpdr_tens_pointer = xpdr_pointer_element<246>(xpdr_pointer<10>,
                                                               element_list<&xpdr_hundreds_pointer>);
constinit Needle xpdr_units_pointer = xpdr_pointer_element<303>(xpdr_pointer<1>, element_list<&xpdr_tens_pointer>);

constinit StaticImage xpdr_face = static_image(
    {.resource_id = 390, .gauge = &gauge_Bendix_KT76A_ATC, .children = element_list<&xpdr_units_pointer>});

// ---------------------------------------------------------------------------
// Mouse areas: the function knob's three positions, then each code knob's
// left (down) and right (up) half.

constinit MouseArea xpdr_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_host_tooltip(12672),
        mouse_click(8, 35, 16, 12, CURSOR_HAND, MOUSE_LEFT, xpdr_knob_to<KNOB_OFF, 0>),
        mouse_click(28, 17, 16, 12, CURSOR_HAND, MOUSE_LEFT, xpdr_knob_to<KNOB_ON, 1>),
        mouse_click(50, 22, 16, 12, CURSOR_HAND, MOUSE_LEFT, xpdr_knob_to<KNOB_ALT, 1>),
        mouse_click(114, 33, 18, 18, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, xpdr_digit_step<0x10397>),
        mouse_click(132, 33, 18, 18, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, xpdr_digit_step<0x10073>),
        mouse_click(171, 33, 18, 18, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, xpdr_digit_step<0x10398>),
        mouse_click(189, 33, 18, 18, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, xpdr_digit_step<0x10074>),
        mouse_click(228, 33, 18, 18, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, xpdr_digit_step<0x10399>),
        mouse_click(246, 33, 18, 18, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, xpdr_digit_step<0x10075>),
        mouse_click(285, 33, 18, 18, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, xpdr_digit_step<0x1039A>),
        mouse_click(303, 33, 18, 18, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, xpdr_digit_step<0x10076>),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

GAUGE_HEADER(Bendix_KT76A_ATC, element_list<&xpdr_face>, xpdr_mouse, xpdr_service);
