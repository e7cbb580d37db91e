// DME: Bendix_KD1572_DME, an indicator with an OFF / N1 / N2 selector, and
// Bendix_DME, a small readout with a NAV 1 / NAV 2 source button. Both
// format the simulator's distance, ground speed and time to the station.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/click_sound.h"
#include "gauges/frame/catalogue.h"
#include "gauges/systems/systems_state.h"

namespace {

constexpr uint32_t KEY_SOURCE_NAV1 = 0x100FB;
constexpr uint32_t KEY_SOURCE_NAV2 = 0x100FC;
constexpr uint32_t KEY_SOURCE_TOGGLE = 0x102EE;

// ---------------------------------------------------------------------------
// Reading formats. A reading whose text would not fit its characters shows
// the no-signal dashes, except a distance that one decimal rounds up to
// 100.0, which shows as the whole miles it has reached (0100).

void dashes(char* out, uint32_t count) {
    std::memset(out, '-', count);
    out[count] = '\0';
}

// Formats v into out when the text fits count characters; else dashes.
void fitted(char* out, uint32_t count, const char* format, double v) {
    char text[32];
    if (std::isnan(v) || std::fabs(v) >= 1e9 || std::snprintf(text, sizeof text, format, v) > static_cast<int>(count))
        dashes(out, count);
    else
        std::memcpy(out, text, std::strlen(text) + 1);
}

// A value that rounds to zero from below shows as zero, not "-0".
double no_negative_zero(double v) { return v < 0 && v > -0.5 ? 0.0 : v + 0.0; }

bool no_signal() { return !(read_var_f64(VAR_DME_DISTANCE) >= 0); }

void distance_text(char* out, double nm) {
    nm = no_negative_zero(nm);
    char text[32];
    if (nm < 100 && std::snprintf(text, sizeof text, "%-4.1f", nm) <= 4)
        std::memcpy(out, text, std::strlen(text) + 1);
    else
        fitted(out, 4, "%04.0f", nm);
}

void speed_text(char* out, double knots) { fitted(out, 4, "%03.0f", no_negative_zero(knots)); }
void time_text(char* out, double minutes) { fitted(out, 2, "%02.0f", no_negative_zero(minutes)); }

char* text_of(ElementHeader* element) { return reinterpret_cast<TextString*>(element)->text; }
double reading_of(ElementHeader* element) { return reinterpret_cast<TextString*>(element)->source[0].value.f64; }

double dme_label(ElementHeader* element, const char* label) {
    std::snprintf(text_of(element), 4, "%s", label);
    return reading_of(element);
}
double KI_CALL dme_label_nm(ElementHeader* e) { return dme_label(e, "NM"); }
double KI_CALL dme_label_kt(ElementHeader* e) { return dme_label(e, "KT"); }
double KI_CALL dme_label_min(ElementHeader* e) { return dme_label(e, "MIN"); }

// ===========================================================================
// Bendix_KD1572_DME

enum DmeSelector : int32_t { SELECT_OFF = 0, SELECT_N1 = 1, SELECT_N2 = 2 };

struct IndicatorState {
    DmeSelector selector;
    ClickSound sound;
};

IndicatorState indicator = {.selector = SELECT_OFF};

// Blank while there is no signal, or while the receiver selected is off.
bool indicator_blank() {
    if (no_signal()) return true;
    if (indicator.selector == SELECT_N1 && radio_power.nav1_power == 0) return true;
    if (indicator.selector == SELECT_N2 && radio_power.nav2_power == 0) return true;
    return false;
}

void KI_CALL indicator_service(GaugeHeader*, int32_t service, uint32_t extra) {
    click_sound_service(&indicator.sound, service, extra, WAVE_RADIO);
}

// A reading's text: dashes while the display is blank, else the reading.
template <bool (*Blank)(), void (*Text)(char*, double), uint32_t Chars>
double KI_CALL reading_text(ElementHeader* element) {
    if (Blank())
        dashes(text_of(element), Chars);
    else
        Text(text_of(element), reading_of(element));
    return reading_of(element);
}

constexpr ElementCallback indicator_distance = reading_text<indicator_blank, distance_text, 4>;
constexpr ElementCallback indicator_speed = reading_text<indicator_blank, speed_text, 4>;
constexpr ElementCallback indicator_time = reading_text<indicator_blank, time_text, 2>;

double KI_CALL indicator_selector_image(ElementHeader*) { return indicator.selector; }
double KI_CALL indicator_blank_screen(ElementHeader*) { return indicator.selector == SELECT_OFF ? SHOW : HIDE; }

// The click comes before the source event of the same move.
int32_t KI_CALL indicator_selector_left(MouseEvent*, uint32_t) {
    if (indicator.selector == SELECT_N1) {
        indicator.selector = SELECT_OFF;
        sound_play(&indicator.sound);
    } else if (indicator.selector == SELECT_N2) {
        indicator.selector = SELECT_N1;
        sound_play(&indicator.sound);
        host_key_event(KEY_SOURCE_NAV1, 0);
    }
    return 0;
}

int32_t KI_CALL indicator_selector_right(MouseEvent*, uint32_t) {
    if (indicator.selector == SELECT_N1) {
        indicator.selector = SELECT_N2;
        sound_play(&indicator.sound);
        host_key_event(KEY_SOURCE_NAV2, 0);
    } else if (indicator.selector == SELECT_OFF) {
        indicator.selector = SELECT_N1;
        sound_play(&indicator.sound);
        host_key_event(KEY_SOURCE_NAV1, 0);
    }
    return 0;
}

constinit FailureEntry dme_text_failures[] = {{21, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

// One text of either DME: red Quartz on black; its reading's variable
// first, the distance second.
constexpr TextString dme_text(GaugeHeader* gauge, int32_t x, int32_t y, uint32_t chars, uint32_t box_w, uint32_t box_h,
                              uint32_t highlight, uint32_t reading_var, ElementHeader** children,
                              ElementCallback text) {
    return text_string({.x = x, .y = y, .gauge = gauge, .children = children, .failures = dme_text_failures,
                        .image_flags = IMAGE_LAMP},
                       {.sources = {reading_var, VAR_DME_DISTANCE}, .box_width = box_w, .box_height = box_h,
                        .highlight_colour = highlight, .char_count = chars, .callback = text});
}

// Element tree, from the blank screen on top down to the face plate.
constinit Icon indicator_blank_icon = icon(
    {.resource_id = 2480, .x = 14, .y = 7, .gauge = &gauge_Bendix_KD1572_DME},
    {.callback = indicator_blank_screen});
constinit TextString indicator_distance_text =
    dme_text(&gauge_Bendix_KD1572_DME, 27, 7, 4, 48, 14, COLOUR_YELLOW, VAR_DME_DISTANCE,
             element_list<&indicator_blank_icon>, indicator_distance);
constinit TextString indicator_speed_text =
    dme_text(&gauge_Bendix_KD1572_DME, 78, 7, 4, 48, 14, COLOUR_YELLOW, VAR_DME_SPEED,
             element_list<&indicator_distance_text>, indicator_speed);
constinit TextString indicator_time_text =
    dme_text(&gauge_Bendix_KD1572_DME, 129, 7, 2, 24, 14, COLOUR_YELLOW, VAR_DME_TIME,
             element_list<&indicator_speed_text>, indicator_time);
constinit TextString indicator_nm_label =
    dme_text(&gauge_Bendix_KD1572_DME, 42, 21, 2, 18, 10, COLOUR_YELLOW, VAR_DME_DISTANCE,
             element_list<&indicator_time_text>, dme_label_nm);
constinit TextString indicator_kt_label =
    dme_text(&gauge_Bendix_KD1572_DME, 93, 21, 4, 18, 10, COLOUR_YELLOW, VAR_DME_SPEED,
             element_list<&indicator_nm_label>, dme_label_kt);
constinit TextString indicator_min_label =
    dme_text(&gauge_Bendix_KD1572_DME, 127, 21, 3, 27, 10, COLOUR_YELLOW, VAR_DME_TIME,
             element_list<&indicator_kt_label>, dme_label_min);

constinit Icon indicator_selector = icon(
    {.resource_id = 2470, .x = 75, .y = 41, .gauge = &gauge_Bendix_KD1572_DME,
     .children = element_list<&indicator_min_label>},
    {.source = VAR_DME_SOURCE, .image_count = 3, .callback = indicator_selector_image});

constinit StaticImage indicator_face = static_image(
    {.resource_id = 2460, .gauge = &gauge_Bendix_KD1572_DME, .children = element_list<&indicator_selector>});

constinit MouseArea indicator_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_group(0, 0, 180, 32), mouse_host_tooltip(12666), mouse_group_end(),   // the display
        mouse_group(66, 32, 50, 31), mouse_host_tooltip(12668), mouse_group_end(),  // the selector
        mouse_click(70, 42, 20, 25, CURSOR_LEFT, MOUSE_LEFT, indicator_selector_left),
        mouse_click(90, 42, 20, 25, CURSOR_RIGHT, MOUSE_LEFT, indicator_selector_right),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Bendix_DME: blanks distance and speed without a signal; the time shows
// whatever the simulator says.

int32_t readout_source = 1;  // as the source button last showed it

constexpr ElementCallback readout_distance = reading_text<no_signal, distance_text, 4>;
constexpr ElementCallback readout_speed = reading_text<no_signal, speed_text, 4>;

double KI_CALL readout_time(ElementHeader* element) {
    time_text(text_of(element), reading_of(element));
    return reading_of(element);
}

// Image 0 for source 1, image 1 for source 2.
double KI_CALL readout_source_button(ElementHeader* element) {
    readout_source = reinterpret_cast<Icon*>(element)->source.value.i32;
    return static_cast<double>(readout_source) - 1;
}

double KI_CALL readout_source_number(TooltipArgBlock) { return readout_source; }

constinit Icon readout_button = icon(
    {.resource_id = 3140, .x = 51, .y = 37, .gauge = &gauge_Bendix_DME},
    {.source = VAR_DME_SOURCE, .image_count = 2, .callback = readout_source_button});
constinit TextString readout_min_label =
    dme_text(&gauge_Bendix_DME, 76, 21, 3, 24, 12, COLOUR_WHITE, VAR_DME_TIME, nullptr, dme_label_min);
constinit TextString readout_kt_label =
    dme_text(&gauge_Bendix_DME, 50, 21, 4, 21, 12, COLOUR_WHITE, VAR_DME_SPEED, nullptr, dme_label_kt);
constinit TextString readout_nm_label =
    dme_text(&gauge_Bendix_DME, 18, 21, 2, 21, 12, COLOUR_WHITE, VAR_DME_DISTANCE, nullptr, dme_label_nm);
constinit TextString readout_time_text =
    dme_text(&gauge_Bendix_DME, 80, 9, 2, 22, 12, COLOUR_WHITE, VAR_DME_TIME, nullptr, readout_time);
constinit TextString readout_speed_text =
    dme_text(&gauge_Bendix_DME, 47, 9, 4, 32, 12, COLOUR_WHITE, VAR_DME_SPEED, nullptr, readout_speed);
constinit TextString readout_distance_text =
    dme_text(&gauge_Bendix_DME, 14, 9, 4, 32, 12, COLOUR_WHITE, VAR_DME_DISTANCE, nullptr, readout_distance);

// Every element is a child of the face plate.

constinit StaticImage readout_face = static_image(
    {.resource_id = 3130, .gauge = &gauge_Bendix_DME,
     .children = element_list<&readout_distance_text, &readout_speed_text, &readout_time_text,
                                          &readout_nm_label, &readout_kt_label, &readout_min_label,
                                          &readout_button>});

constinit TooltipArg readout_tooltip_args[] = {{.number = readout_source_number}};

constinit MouseArea readout_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_tooltip("Distance Measuring Equipment set on VOR%1!d!", readout_tooltip_args, 1),
        mouse_key(51, 37, 15, 15, CURSOR_HAND, MOUSE_LEFT, KEY_SOURCE_TOGGLE),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

GAUGE_HEADER(Bendix_KD1572_DME, element_list<&indicator_face>, indicator_mouse, indicator_service);
GAUGE_HEADER(Bendix_DME, element_list<&readout_face>, readout_mouse, nullptr);
