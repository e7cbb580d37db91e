// COM transceivers: Bendix_KY196_COM1 and Bendix_KY196_COM2, one definition
// with the differences of the two radios as data.
//
// The simulator keeps both frequencies; the gauge keeps the radio's power,
// which the tuning controls obey and the ON/OFF knob shows.
#include <cstdint>

#include "common/click_sound.h"
#include "gauges/avionics/frequency.h"
#include "gauges/frame/catalogue.h"
#include "gauges/systems/systems_state.h"

namespace {

// The callbacks and elements are templates on the radio index N, so both gauges are built from one
// set of code and differ only by their row in com_radios. On SERVICE_UPDATE, com_service refreshes
// com_cache[N], whose megahertz the fraction clicks later test against this band. The power flag
// ties the rest together: the ON/OFF handlers write it, and the tuning steps and drawing callbacks
// read it. The elements form one chain of children from the face plate to the blank screen.
constexpr RadioBand com_band = {
    .lowest_mhz = 118, .highest_mhz = 136, .fraction_floor = 11800, .fraction_ceiling = 13697};

struct ComRadio {
    GaugeHeader* gauge;
    uint32_t active_var;
    StandbyTuner tuner;
    uint32_t key_transfer;
    uint32_t tooltip_id;
    uint32_t select_mhz, select_fraction;  // the host's selections that highlight the standby digits
};

// The row number is the N of every template below and also indexes com_cache and com_sound, so
// another row needs both arrays enlarged. Key codes are listed rather than computed because their
// spacing differs: fraction up and down are 0x10067 and 0x10066 in the first row, but 0x10388 and
// 0x10386 in the second.
constexpr ComRadio com_radios[] = {
    {.gauge = &gauge_Bendix_KY196_COM1,
     .active_var = VAR_COM1_ACTIVE,
     .tuner = {.standby_var = VAR_COM1_STANDBY, .key_whole_up = 0x10065, .key_whole_down = 0x10064,
               .key_fraction_up = 0x10067, .key_fraction_down = 0x10066,
               .band = &com_band, .power = &radio_power.com1_power},
     .key_transfer = 0x10344,
     .tooltip_id = 12640,
     .select_mhz = 4,
     .select_fraction = 5},
    {.gauge = &gauge_Bendix_KY196_COM2,
     .active_var = VAR_COM2_ACTIVE,
     .tuner = {.standby_var = VAR_COM2_STANDBY, .key_whole_up = 0x10385, .key_whole_down = 0x10384,
               .key_fraction_up = 0x10388, .key_fraction_down = 0x10386,
               .band = &com_band, .power = &radio_power.com2_power},
     .key_transfer = 0x1038C,
     .tooltip_id = 12641,
     .select_mhz = 27,
     .select_fraction = 28},
};

// Starts as zeros and gets its megahertz from a refresh or a whole-MHz click. The fraction clicks
// rely on that megahertz, so a refresh has to come before them.
StandbyCache com_cache[2];
ClickSound com_sound[2];

// Goes through the tuner's own pointer, so the knob, the lamps and the tuning steps all test the
// same integer. Any nonzero value counts as on.
template <int N>
bool com_on() {
    return *com_radios[N].tuner.power != 0;
}

// ---------------------------------------------------------------------------
// Callbacks

template <int N>
void KI_CALL com_service(GaugeHeader*, int32_t service, uint32_t extra) {
    // The sound receives every service call, while the standby cache is refreshed on updates
    // alone.
    click_sound_service(&com_sound[N], service, extra, WAVE_RADIO);
    if (service == SERVICE_UPDATE) standby_refresh(com_radios[N].tuner, com_cache[N]);
}

// Needs both the radio's power and a panel lights value above zero; with the power off the lights
// variable is not read.
template <int N>
double KI_CALL com_transfer_lit(ElementHeader*) {
    return com_on<N>() && read_var_f64(VAR_PANEL_LIGHTS) > 0 ? SHOW : HIDE;
}

template <int N>
double KI_CALL com_knob_image(ElementHeader*) {
    return com_on<N>() ? 1 : 0;
}

template <int N>
double KI_CALL com_lamp(ElementHeader*) {
    return com_on<N>() ? SHOW : HIDE;
}

// The inverse of com_lamp. The frequency texts do not test the power themselves, so this cover is
// what blanks them when the radio is off.
template <int N>
double KI_CALL com_blank_screen(ElementHeader*) {
    return com_on<N>() ? HIDE : SHOW;
}

// The tuning knobs of radio N.
template <int N, StandbyStep step>
constexpr MouseHandler com_tune = standby_click<com_radios, com_cache, N, step>;

// Acts only on a change of state: a click on OFF while the radio is already off plays no sound and
// writes nothing.
template <int N>
int32_t KI_CALL com_knob_off(MouseEvent*, uint32_t) {
    if (com_on<N>()) {
        sound_play(&com_sound[N]);
        *com_radios[N].tuner.power = 0;
    }
    return 0;
}

// The mirror of com_knob_off. The two halves of the knob have separate mouse areas, so neither
// handler toggles.
template <int N>
int32_t KI_CALL com_knob_on(MouseEvent*, uint32_t) {
    if (!com_on<N>()) {
        sound_play(&com_sound[N]);
        *com_radios[N].tuner.power = 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Element tree, from the blank screen on top down to the face plate.

constinit FailureEntry com_lit_failures[] = {{21, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};
// Used by both frequency windows and the channel lamp; the lit transfer button has the shorter
// list above. An all-zero entry ends each list.
constinit FailureEntry com_display_failures[] = {{21, FAILURE_NOT_DRAWN, 0}, {9, FAILURE_NONE, 0}, {0, 0, 0}};

// The end of the chain, with no children. Each element names the one before it as its child, so
// the definitions have to stay in this order.
template <int N>
constinit Icon com_blank = icon(
    {.resource_id = 1010, .x = 9, .y = 5, .gauge = com_radios[N].gauge},
    {.callback = com_blank_screen<N>});

template <int N>
constinit Icon com_channel_lamp = icon(
    {.resource_id = 1040, .x = 163, .y = 54, .gauge = com_radios[N].gauge, .children = element_list<&com_blank<N>>,
     .failures = com_display_failures, .image_flags = IMAGE_LAMP},
    {.callback = com_lamp<N>});

// Image 1032 is never chosen.
template <int N>
constinit Icon com_knob = icon(
    {.resource_id = 1030, .x = 236, .y = 38, .gauge = com_radios[N].gauge,
     .children = element_list<&com_channel_lamp<N>>},
    {.image_count = 3, .callback = com_knob_image<N>});

template <int N>
constinit TextString com_active =
    frequency_window(com_radios[N].gauge, 16, 6, 33, IMAGE_LAMP, com_radios[N].active_var,
                     element_list<&com_knob<N>>, com_display_failures);

// The megahertz (characters 0-2) and the hundredths (4-5) of "118.50".
template <int N>
constinit HighlightRange com_standby_highlights[3] = {
    {com_radios[N].select_mhz, 0, 2}, {com_radios[N].select_fraction, 4, 5}, {0, 0, 0}};

// The box is 84 pixels wide for six characters, 14 each. From x = 136 the three megahertz digits
// reach 178, the point 192 and the last two digits 220, which is how the mouse areas over the
// digits are placed; move the window and those areas together.
template <int N>
constinit TextString com_standby =
    frequency_window(com_radios[N].gauge, 136, 6, 33, IMAGE_ERASE | IMAGE_BRIGHT, com_radios[N].tuner.standby_var,
                     element_list<&com_active<N>>, com_display_failures, com_standby_highlights<N>);

template <int N>
constinit Icon com_transfer_lit_button = icon(
    {.resource_id = 1020, .x = 101, .y = 50, .gauge = com_radios[N].gauge,
     .children = element_list<&com_standby<N>>, .failures = com_lit_failures, .image_flags = IMAGE_LAMP},
    {.callback = com_transfer_lit<N>});

// The root of the tree and the only element handed to GAUGE_HEADER; the others are reached through
// its children.
template <int N>
constinit StaticImage com_face = static_image(
    {.resource_id = 1000, .gauge = com_radios[N].gauge, .children = element_list<&com_transfer_lit_button<N>>});

// ---------------------------------------------------------------------------
// Mouse areas: the standby digits (upper half up, lower half down), the
// dual knob (outer whole MHz, inner fraction), the ON/OFF knob and the
// transfer button, whose event the host sends whatever the power.

template <int N>
constinit MouseArea com_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_host_tooltip(com_radios[N].tooltip_id),
        mouse_click(136, 4, 42, 19, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, com_tune<N, standby_whole_up>),
        mouse_click(136, 23, 42, 19, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, com_tune<N, standby_whole_down>),
        mouse_click(192, 4, 28, 19, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, com_tune<N, standby_fraction_up>),
        mouse_click(192, 23, 28, 19, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, com_tune<N, standby_fraction_down>),
        mouse_click(289, 18, 20, 20, CURSOR_UP, MOUSE_LEFT, com_tune<N, standby_whole_up>),
        mouse_click(289, 38, 20, 20, CURSOR_DOWN, MOUSE_LEFT, com_tune<N, standby_whole_down>),
        mouse_click(309, 18, 20, 20, CURSOR_UP, MOUSE_LEFT, com_tune<N, standby_fraction_up>),
        mouse_click(309, 38, 20, 20, CURSOR_DOWN, MOUSE_LEFT, com_tune<N, standby_fraction_down>),
        mouse_click(222, 54, 17, 10, CURSOR_HAND, MOUSE_LEFT, com_knob_off<N>),
        mouse_click(222, 41, 17, 10, CURSOR_HAND, MOUSE_LEFT, com_knob_on<N>),
        mouse_key(101, 50, 23, 18, CURSOR_HAND, MOUSE_LEFT, com_radios[N].key_transfer),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

// The index given here must be that of the com_radios row whose gauge is this header, since the
// elements take their gauge pointer from that row.
GAUGE_HEADER(Bendix_KY196_COM1, element_list<&com_face<0>>, com_mouse<0>, com_service<0>);
GAUGE_HEADER(Bendix_KY196_COM2, element_list<&com_face<1>>, com_mouse<1>, com_service<1>);
