// NAV receivers: Bendix_KN53_NAV1 and Bendix_KN53_NAV2, one definition with
// the differences of the two receivers as data.
//
// Tuning works as on the COM transceivers, within the NAV band. The knob's
// three positions are the receiver's flags: OFF (power 0), ON (power 1,
// ident 0), IDENT (power 1, ident 1); the DME, marker lights, HSI and RMI
// read the same flags.
#include <cstdint>

#include "common/click_sound.h"
#include "gauges/avionics/frequency.h"
#include "gauges/frame/catalogue.h"
#include "gauges/systems/systems_state.h"

namespace {

// Fraction down needs at least 108.05, so the floor sits just below it.
constexpr RadioBand nav_band = {
    .lowest_mhz = 108, .highest_mhz = 117, .fraction_floor = 10804, .fraction_ceiling = 11795};

// The values double as picture numbers: nav_knob_image returns them and the knob icon has three
// images, so their order must follow the order of the pictures.
enum NavKnob { NAV_OFF = 0, NAV_ON = 1, NAV_IDENT = 2 };

// What sets one receiver apart from the other. The templates below take an index N into the table
// of these, so each callback is bound to its radio at compile time and needs no lookup from the
// gauge pointer.
struct NavRadio {
    GaugeHeader* gauge;
    uint32_t active_var;
    StandbyTuner tuner;
    // Points into radio_power, like tuner.power. The table is constant but the flags it points at
    // are not, so the knob callbacks write through it.
    int32_t* ident;
    uint32_t key_ident_on, key_ident_off, key_transfer;
    uint32_t help_id, tooltip_id;
    // Selection ids of the two halves of the standby frequency; nav_standby_highlights pairs each
    // with its range of characters.
    uint32_t select_mhz, select_fraction;
    uint32_t receiver_failure;
    uint32_t knob_var;  // named by the knob icon, not read
};

// Entry 0 is NAV1 and entry 1 is NAV2. The same index picks the cache, the sound, the element tree
// and the mouse list, so a reordering must be matched in the gauge headers at the end.
constexpr NavRadio nav_radios[] = {
    {.gauge = &gauge_Bendix_KN53_NAV1,
     .active_var = VAR_NAV1_ACTIVE,
     .tuner = {.standby_var = VAR_NAV1_STANDBY, .key_whole_up = 0x10069, .key_whole_down = 0x10068,
               .key_fraction_up = 0x1006B, .key_fraction_down = 0x1006A,
               .band = &nav_band, .power = &radio_power.nav1_power},
     .ident = &radio_power.nav1_ident,
     .key_ident_on = 0x1012D,
     .key_ident_off = 0x10128,
     .key_transfer = 0x10390,
     .help_id = 42752,
     .tooltip_id = 12648,
     .select_mhz = 6,
     .select_fraction = 7,
     .receiver_failure = 14,
     .knob_var = VAR_NAV1_KNOB},
    {.gauge = &gauge_Bendix_KN53_NAV2,
     .active_var = VAR_NAV2_ACTIVE,
     .tuner = {.standby_var = VAR_NAV2_STANDBY, .key_whole_up = 0x1006D, .key_whole_down = 0x1006C,
               .key_fraction_up = 0x1006F, .key_fraction_down = 0x1006E,
               .band = &nav_band, .power = &radio_power.nav2_power},
     .ident = &radio_power.nav2_ident,
     .key_ident_on = 0x1012E,
     .key_ident_off = 0x10129,
     .key_transfer = 0x10394,
     .help_id = 42754,
     .tooltip_id = 12649,
     .select_mhz = 8,
     .select_fraction = 9,
     .receiver_failure = 15,
     .knob_var = 0},
};

// One per receiver: nav_service refreshes it on each update, and the tuning clicks are given the
// same array.
StandbyCache nav_cache[2];
ClickSound nav_sound[2];

template <int N>
bool nav_on() {
    return *nav_radios[N].tuner.power != 0;
}

// Looks at the ident flag alone. It can still be true with the power off, so callers that need the
// knob's position test the power as well.
template <int N>
bool nav_ident_set() {
    return *nav_radios[N].ident != 0;
}

// ---------------------------------------------------------------------------
// Callbacks

template <int N>
void KI_CALL nav_service(GaugeHeader*, int32_t service, uint32_t extra) {
    // Gets every service code, not just updates, so it stands outside the test below.
    click_sound_service(&nav_sound[N], service, extra, WAVE_RADIO);
    if (service == SERVICE_UPDATE) standby_refresh(nav_radios[N].tuner, nav_cache[N]);
}

// The lit picture of the transfer button needs both a powered receiver and a panel light value
// above 0; it decides the drawing only, not the click.
template <int N>
double KI_CALL nav_transfer_lit(ElementHeader*) {
    return nav_on<N>() && read_var_f64(VAR_PANEL_LIGHTS) > 0 ? SHOW : HIDE;
}

template <int N>
double KI_CALL nav_knob_image(ElementHeader*) {
    // Power is tested first: with power 0 and ident 1 the knob shows OFF, not IDENT.
    if (!nav_on<N>()) return NAV_OFF;
    return nav_ident_set<N>() ? NAV_IDENT : NAV_ON;
}

template <int N>
double KI_CALL nav_lamp(ElementHeader*) {
    return nav_on<N>() ? SHOW : HIDE;
}

// The opposite of nav_lamp. With the power off this picture is drawn over the elements beneath it,
// so the frequency windows need no power test of their own.
template <int N>
double KI_CALL nav_blank_screen(ElementHeader*) {
    return nav_on<N>() ? HIDE : SHOW;
}

// The tuning knobs of radio N.
template <int N, StandbyStep step>
constexpr MouseHandler nav_tune = standby_click<nav_radios, nav_cache, N, step>;

// Leaving IDENT turns the station's audio identification off.
template <int N>
void nav_ident_off() {
    *nav_radios[N].ident = 0;
    host_key_event(nav_radios[N].key_ident_off, 0);
}

// The click comes before the audio event of the same move.
template <int N>
int32_t KI_CALL nav_knob_to_off(MouseEvent*, uint32_t) {
    // Power and ident are dropped separately. From IDENT the move gives one click, power 0, ident
    // 0 and the ident-off event; from ON it gives the click and power 0 only; at OFF with ident 0
    // nothing happens.
    if (nav_on<N>()) {
        sound_play(&nav_sound[N]);
        *nav_radios[N].tuner.power = 0;
    }
    if (nav_ident_set<N>()) nav_ident_off<N>();
    return 0;
}

template <int N>
int32_t KI_CALL nav_knob_to_on(MouseEvent*, uint32_t) {
    if (!nav_on<N>()) {
        sound_play(&nav_sound[N]);
        *nav_radios[N].tuner.power = 1;
    }
    // Not an else: an ident flag still set while the power was 0 is cleared too, so the knob ends
    // at ON and not at IDENT.
    if (nav_ident_set<N>()) {
        sound_play(&nav_sound[N]);
        nav_ident_off<N>();
    }
    return 0;
}

// Goes straight from OFF to IDENT in one move, with a single click and a single ident-on event.
// From ON only the ident flag changes, and at IDENT already neither branch runs.
template <int N>
int32_t KI_CALL nav_knob_to_ident(MouseEvent*, uint32_t) {
    if (!nav_on<N>()) {
        sound_play(&nav_sound[N]);
        *nav_radios[N].tuner.power = 1;
        *nav_radios[N].ident = 1;
        host_key_event(nav_radios[N].key_ident_on, 0);
    } else if (!nav_ident_set<N>()) {
        sound_play(&nav_sound[N]);
        *nav_radios[N].ident = 1;
        host_key_event(nav_radios[N].key_ident_on, 0);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Element tree, from the blank screen on top down to the face plate.

constinit FailureEntry nav_lit_failures[] = {{21, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};
// Shared by the receiver lamp and both frequency windows of radio N. The middle entry carries the
// receiver's own failure, 14 for NAV1 and 15 for NAV2, and the zero entry ends the list.
template <int N>
constinit FailureEntry nav_display_failures[3] = {
    {21, FAILURE_NOT_DRAWN, 0}, {nav_radios[N].receiver_failure, FAILURE_NONE, 0}, {0, 0, 0}};

// The end of the child chain, so it has no children. Each element from here on names the one
// before it as its child, which is why the topmost is defined first and the face last.
template <int N>
constinit Icon nav_blank = icon(
    {.resource_id = 460, .x = 8, .y = 7, .gauge = nav_radios[N].gauge},
    {.callback = nav_blank_screen<N>});

template <int N>
constinit Icon nav_receiver_lamp = icon(
    {.resource_id = 470, .x = 211, .y = 53, .gauge = nav_radios[N].gauge, .children = element_list<&nav_blank<N>>,
     .failures = nav_display_failures<N>, .image_flags = IMAGE_LAMP},
    {.callback = nav_lamp<N>});

// The picture comes from the callback, which reads the power and ident flags; image_count must
// cover the highest NavKnob value, 2.
template <int N>
constinit Icon nav_knob = icon(
    {.resource_id = 450, .x = 241, .y = 39, .gauge = nav_radios[N].gauge,
     .children = element_list<&nav_receiver_lamp<N>>},
    {.source = nav_radios[N].knob_var, .image_count = 3, .callback = nav_knob_image<N>});

template <int N>
constinit TextString nav_active =
    frequency_window(nav_radios[N].gauge, 42, 8, 32, IMAGE_LAMP, nav_radios[N].active_var,
                     element_list<&nav_knob<N>>, nav_display_failures<N>);

// The megahertz (characters 0-2) and the hundredths (4-5) of "108.00".
template <int N>
constinit HighlightRange nav_standby_highlights[3] = {
    {nav_radios[N].select_mhz, 0, 2}, {nav_radios[N].select_fraction, 4, 5}, {0, 0, 0}};

// Unlike the active window, this one gets highlight ranges, since only the standby frequency is
// tuned by the knobs.
template <int N>
constinit TextString nav_standby =
    frequency_window(nav_radios[N].gauge, 155, 8, 32, IMAGE_ERASE | IMAGE_BRIGHT, nav_radios[N].tuner.standby_var,
                     element_list<&nav_active<N>>, nav_display_failures<N>, nav_standby_highlights<N>);

template <int N>
constinit Icon nav_transfer_lit_button = icon(
    {.resource_id = 480, .x = 103, .y = 50, .gauge = nav_radios[N].gauge, .children = element_list<&nav_standby<N>>,
     .failures = nav_lit_failures, .image_flags = IMAGE_LAMP},
    {.callback = nav_transfer_lit<N>});

template <int N>
constinit StaticImage nav_face = static_image(
    {.resource_id = 440, .gauge = nav_radios[N].gauge, .children = element_list<&nav_transfer_lit_button<N>>});

// ---------------------------------------------------------------------------
// Mouse areas

template <int N>
constinit MouseArea nav_mouse[] = {
    mouse_group(0, 0, 0, 0, nav_radios[N].help_id),
        mouse_host_tooltip(nav_radios[N].tooltip_id),
        mouse_click(155, 4, 42, 19, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, nav_tune<N, standby_whole_up>),
        mouse_click(155, 23, 42, 19, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, nav_tune<N, standby_whole_down>),
        mouse_click(211, 4, 28, 19, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, nav_tune<N, standby_fraction_up>),
        mouse_click(211, 23, 28, 19, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, nav_tune<N, standby_fraction_down>),
        mouse_click(288, 19, 20, 20, CURSOR_UP, MOUSE_LEFT, nav_tune<N, standby_whole_up>),
        mouse_click(288, 39, 20, 20, CURSOR_DOWN, MOUSE_LEFT, nav_tune<N, standby_whole_down>),
        mouse_click(308, 19, 20, 20, CURSOR_UP, MOUSE_LEFT, nav_tune<N, standby_fraction_up>),
        mouse_click(308, 39, 20, 20, CURSOR_DOWN, MOUSE_LEFT, nav_tune<N, standby_fraction_down>),
        mouse_click(221, 55, 24, 13, CURSOR_HAND, MOUSE_LEFT, nav_knob_to_off<N>),
        mouse_click(221, 42, 24, 13, CURSOR_HAND, MOUSE_LEFT, nav_knob_to_on<N>),
        mouse_click(260, 52, 24, 13, CURSOR_HAND, MOUSE_LEFT, nav_knob_to_ident<N>),
        mouse_key(103, 50, 23, 18, CURSOR_HAND, MOUSE_LEFT, nav_radios[N].key_transfer),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

// The index must agree with the table: entry 0 holds this gauge's own header address, which its
// elements carry as their gauge.
GAUGE_HEADER(Bendix_KN53_NAV1, element_list<&nav_face<0>>, nav_mouse<0>, nav_service<0>);
GAUGE_HEADER(Bendix_KN53_NAV2, element_list<&nav_face<1>>, nav_mouse<1>, nav_service<1>);
