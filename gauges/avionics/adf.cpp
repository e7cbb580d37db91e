// ADF receiver with flight and elapsed-time timers: Bendix_KR87_ADF1.
//
// The simulator keeps the active frequency; the gauge keeps the standby
// frequency itself, as an exact count of tenths of a kilohertz, so that its
// limits, its text and the value FRQ sends all agree. The right window shows
// the standby frequency, the flight timer or the elapsed-time timer.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "common/click_sound.h"
#include "gauges/frame/catalogue.h"
#include "gauges/systems/systems_state.h"

namespace {

constexpr uint32_t KEY_SET = 0x1024A;           // below 1000 kHz
constexpr uint32_t KEY_SET_THOUSANDS = 0x1024B;  // 1000 kHz and above
constexpr uint32_t KEY_IDENT_ON = 0x10131;
constexpr uint32_t KEY_IDENT_OFF = 0x1012C;

enum AdfMode : int32_t { MODE_FRQ = 0, MODE_FLT = 1, MODE_ET = 2 };
enum EtState : int32_t { ET_RESET = 0, ET_RUNNING = 1, ET_HELD = 2 };
enum AdfKnob { KNOB_OFF = 0, KNOB_ON = 1, KNOB_VOL = 2 };

struct AdfState {
    int64_t standby_tenths;
    AdfMode mode;
    EtState et;
    double flt_start;  // whole seconds
    double et_start;
    double et_stop;
    int64_t active_tenths;  // kHz x 10 + tenths, as last refreshed
    ClickSound sound;
};

AdfState adf = {.standby_tenths = 2000, .mode = MODE_FRQ, .et = ET_RESET};

bool adf_on() { return radio_power.adf_power != 0; }

// kHz x 10 + tenths from the two variables. The hundreds digit is bits 8-11.
int64_t active_frequency_tenths(int32_t bcd, int32_t extension) {
    uint32_t digits = static_cast<uint32_t>(bcd);
    int64_t khz = 100 * ((digits >> 8) & 0xF) + 10 * ((digits >> 4) & 0xF) + (digits & 0xF);
    int64_t tenths = extension;
    if (extension >= 256) {
        khz += 1000;
        tenths -= 256;
    }
    return 10 * khz + tenths;
}

void refresh_active() {
    adf.active_tenths = active_frequency_tenths(read_var_i32(VAR_ADF_ACTIVE), read_var_i32(VAR_ADF_ACTIVE_EXTENSION));
}

// "0350.0", "1020.5"; a value the window cannot hold shows dashes.
void frequency_text(char* out, int64_t tenths) {
    double khz = static_cast<double>(tenths) / 10;
    if (tenths < 0 || tenths > 99999)
        std::snprintf(out, 7, "----.-");
    else if (tenths < 10000)
        std::snprintf(out, 7, "0%4.1f", khz);
    else
        std::snprintf(out, 7, "%4.1f", khz);
}

// Four BCD digits of the standby below the thousands: hundreds, tens,
// units, tenths (350.0 is 0x3500, 1020.5 is 0x0205).
uint32_t standby_bcd(int64_t tenths) {
    int64_t n = ((tenths % 10000) + 10000) % 10000;
    return static_cast<uint32_t>((n / 1000) << 12 | (n / 100 % 10) << 8 | (n / 10 % 10) << 4 | (n % 10));
}

// "mm:ss" or "hh:mm" of a whole count of seconds and the unit of the first
// field. The first field counts on to 999, the most six characters hold,
// and stays there; a negative count (time gone back) shows 00:00 and an
// unknown one dashes.
void timer_text(char* out, double seconds, double first_unit) {
    if (std::isnan(seconds)) {
        std::snprintf(out, 7, "--:--");
        return;
    }
    double s = std::floor(seconds);
    if (s < 0) s = 0;
    double first = std::floor(s / first_unit);
    double second = std::floor((s - first_unit * first) / (first_unit / 60));
    if (first > 999) first = 999, second = 59;
    std::snprintf(out, 7, "%02.0f:%02.0f", first, second);
}

double sim_time() { return read_var_f64(VAR_SIM_TIME); }

void restart_flight_timer() {
    if (read_var_f64(VAR_ON_GROUND) > 0) adf.flt_start = std::trunc(sim_time());
}

// ---------------------------------------------------------------------------
// Callbacks

void KI_CALL adf_service(GaugeHeader*, int32_t service, uint32_t extra) {
    click_sound_service(&adf.sound, service, extra, WAVE_RADIO);
    if (service == SERVICE_UPDATE) refresh_active();
}

double KI_CALL adf_button_lit(ElementHeader*) { return adf_on() && read_var_f64(VAR_PANEL_LIGHTS) > 0 ? SHOW : HIDE; }
double KI_CALL adf_knob_image(ElementHeader*) {
    if (!adf_on()) return KNOB_OFF;
    return radio_power.adf_ident ? KNOB_VOL : KNOB_ON;
}
double KI_CALL adf_lamp(ElementHeader*) { return adf_on() ? SHOW : HIDE; }
double KI_CALL adf_blank_screen(ElementHeader*) { return adf_on() ? HIDE : SHOW; }

double label(ElementHeader* element, const char* text, bool shown) {
    std::snprintf(reinterpret_cast<TextString*>(element)->text, 4, "%s", shown ? text : "   ");
    return 0;
}
double KI_CALL adf_label_et(ElementHeader* e) { return label(e, " ET", adf.mode == MODE_ET); }
double KI_CALL adf_label_flt(ElementHeader* e) { return label(e, "FLT", adf.mode == MODE_FLT); }
double KI_CALL adf_label_frq(ElementHeader* e) { return label(e, "FRQ", adf.mode == MODE_FRQ); }
double KI_CALL adf_label_adf(ElementHeader* e) { return label(e, "ADF", true); }

double KI_CALL adf_active_window(ElementHeader* element) {
    TextString* text = reinterpret_cast<TextString*>(element);
    frequency_text(text->text,
                   active_frequency_tenths(text->source[0].value.i32, read_var_i32(VAR_ADF_ACTIVE_EXTENSION)));
    return 0;
}

double KI_CALL adf_right_window(ElementHeader* element) {
    char* out = reinterpret_cast<TextString*>(element)->text;
    switch (adf.mode) {
        case MODE_FRQ: frequency_text(out, adf.standby_tenths); break;
        case MODE_FLT: timer_text(out, std::trunc(sim_time()) - adf.flt_start, 3600); break;
        case MODE_ET: {
            double elapsed = 0;
            if (adf.et == ET_RUNNING) elapsed = sim_time() - adf.et_start;
            if (adf.et == ET_HELD) elapsed = adf.et_stop - adf.et_start;
            timer_text(out, elapsed, 60);
            break;
        }
    }
    return 0;
}

// Standby steps: only while on and showing the frequency, and only while
// the result stays within 200.0 to 1799.9 kHz (limits in tenths).
template <int Step, int Limit>
int32_t KI_CALL adf_standby_step(MouseEvent*, uint32_t) {
    if (!adf_on() || adf.mode != MODE_FRQ) return 0;
    if (Step > 0 ? adf.standby_tenths <= Limit : adf.standby_tenths >= Limit) adf.standby_tenths += Step;
    return 0;
}

int32_t KI_CALL adf_frq_button(MouseEvent*, uint32_t) {
    refresh_active();
    if (adf_on() && adf.mode == MODE_FRQ) {
        host_key_event(adf.standby_tenths >= 10000 ? KEY_SET_THOUSANDS : KEY_SET, standby_bcd(adf.standby_tenths));
        adf.standby_tenths = adf.active_tenths;
    }
    return 0;
}

int32_t KI_CALL adf_flt_et_button(MouseEvent*, uint32_t) {
    adf.mode = adf.mode == MODE_FRQ ? MODE_FLT : adf.mode == MODE_FLT ? MODE_ET : MODE_FRQ;
    return 0;
}

int32_t KI_CALL adf_set_rst_button(MouseEvent*, uint32_t) {
    if (adf.mode != MODE_ET) return 0;
    switch (adf.et) {
        case ET_RESET:
            adf.et = ET_RUNNING;
            adf.et_start = sim_time();
            break;
        case ET_RUNNING:
            adf.et = ET_HELD;
            adf.et_stop = sim_time();
            break;
        case ET_HELD:
            adf.et = ET_RESET;
            adf.et_start = adf.et_stop = 0;
            break;
    }
    return 0;
}

// Knob. Switching on or off clicks (before its audio event); ON <-> VOL
// only switches the audio.
int32_t KI_CALL adf_knob_to_off(MouseEvent*, uint32_t) {
    if (!adf_on()) return 0;
    sound_play(&adf.sound);
    radio_power.adf_power = 0;
    if (radio_power.adf_ident) {
        radio_power.adf_ident = 0;
        host_key_event(KEY_IDENT_OFF, 0);
    }
    if (read_var_f64(VAR_ON_GROUND) > 0) adf.flt_start = 0;
    return 0;
}

int32_t KI_CALL adf_knob_to_on(MouseEvent*, uint32_t) {
    if (!adf_on()) {
        sound_play(&adf.sound);
        radio_power.adf_power = 1;
        restart_flight_timer();
    } else if (radio_power.adf_ident) {
        radio_power.adf_ident = 0;
        host_key_event(KEY_IDENT_OFF, 0);
    }
    return 0;
}

int32_t KI_CALL adf_knob_to_vol(MouseEvent*, uint32_t) {
    if (!adf_on()) {
        sound_play(&adf.sound);
        radio_power.adf_power = 1;
        radio_power.adf_ident = 1;
        host_key_event(KEY_IDENT_ON, 0);
        restart_flight_timer();
    } else if (!radio_power.adf_ident) {
        radio_power.adf_ident = 1;
        host_key_event(KEY_IDENT_ON, 0);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Element tree, from the blank screen on top down to the face plate.

constinit FailureEntry adf_lit_failures[] = {{21, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};
constinit FailureEntry adf_text_failures[] = {
    {20, FAILURE_NOT_DRAWN, 0}, {21, FAILURE_NOT_DRAWN, 0}, {5, FAILURE_NONE, 0}, {0, 0, 0}};

constinit Icon adf_blank = icon(
    {.resource_id = 1070, .x = 8, .y = 6, .gauge = &gauge_Bendix_KR87_ADF1},
    {.callback = adf_blank_screen});

constinit Icon adf_receiver_lamp = icon(
    {.resource_id = 1080, .x = 216, .y = 50, .gauge = &gauge_Bendix_KR87_ADF1, .children = element_list<&adf_blank>,
     .failures = adf_lit_failures, .image_flags = IMAGE_LAMP},
    {.callback = adf_lamp});

constinit Icon adf_knob = icon(
    {.resource_id = 1060, .x = 241, .y = 40, .gauge = &gauge_Bendix_KR87_ADF1,
     .children = element_list<&adf_receiver_lamp>},
    {.image_count = 3, .callback = adf_knob_image});

// One text of the ADF: red Quartz on black.
constexpr TextString adf_text(int32_t x, int32_t y, uint32_t chars, uint32_t box_w, uint32_t box_h, uint32_t flags,
                              uint32_t source_var, ElementHeader** children, ElementCallback text) {
    return text_string({.x = x, .y = y, .gauge = &gauge_Bendix_KR87_ADF1, .children = children,
                        .failures = adf_text_failures, .image_flags = flags},
                       {.sources = {source_var}, .box_width = box_w, .box_height = box_h, .char_count = chars,
                        .callback = text});
}

constinit TextString adf_active =
    adf_text(42, 8, 6, 84, 33, IMAGE_LAMP, VAR_ADF_ACTIVE, element_list<&adf_knob>, adf_active_window);
constinit TextString adf_right =
    adf_text(155, 8, 6, 84, 33, IMAGE_ERASE | IMAGE_BRIGHT, VAR_ADF_ACTIVE, element_list<&adf_active>,
             adf_right_window);
constinit TextString adf_label_adf_text =
    adf_text(19, 23, 3, 18, 12, IMAGE_LAMP, 0, element_list<&adf_right>, adf_label_adf);
constinit TextString adf_label_frq_text =
    adf_text(134, 23, 3, 18, 12, IMAGE_LAMP, 0, element_list<&adf_label_adf_text>, adf_label_frq);
constinit TextString adf_label_flt_text =
    adf_text(244, 11, 3, 18, 12, IMAGE_LAMP, 0, element_list<&adf_label_frq_text>, adf_label_flt);
constinit TextString adf_label_et_text =
    adf_text(244, 23, 3, 18, 12, IMAGE_LAMP, 0, element_list<&adf_label_flt_text>, adf_label_et);

// The five lit buttons, lit together while on with the panel lights.
constexpr Icon adf_lit_button(uint32_t bitmap, int32_t x, ElementHeader** children) {
    return icon({.resource_id = bitmap, .x = x, .y = 50, .gauge = &gauge_Bendix_KR87_ADF1, .children = children,
                 .failures = adf_lit_failures, .image_flags = IMAGE_LAMP},
                {.callback = adf_button_lit});
}

constinit Icon adf_adf_button = adf_lit_button(1090, 60, element_list<&adf_label_et_text>);
constinit Icon adf_bfo_button = adf_lit_button(1100, 92, element_list<&adf_adf_button>);
constinit Icon adf_frq_button_lit = adf_lit_button(1110, 124, element_list<&adf_bfo_button>);
constinit Icon adf_flt_button_lit = adf_lit_button(1120, 156, element_list<&adf_frq_button_lit>);
constinit Icon adf_set_button_lit = adf_lit_button(1130, 188, element_list<&adf_flt_button_lit>);

constinit StaticImage adf_face = static_image(
    {.resource_id = 1050, .gauge = &gauge_Bendix_KR87_ADF1, .children = element_list<&adf_set_button_lit>});

// ---------------------------------------------------------------------------
// Mouse areas: the standby digits (hundreds, tens, units, tenths; upper half
// up), the dual knob (outer units, inner tenths), the knob, the buttons.

constinit MouseArea adf_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_host_tooltip(12656),
        mouse_click(169, 4, 14, 19, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, adf_standby_step<1000, 16000>),
        mouse_click(169, 23, 14, 19, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, adf_standby_step<-1000, 3000>),
        mouse_click(183, 4, 14, 19, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, adf_standby_step<100, 17800>),
        mouse_click(183, 23, 14, 19, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, adf_standby_step<-100, 2100>),
        mouse_click(197, 4, 14, 19, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, adf_standby_step<10, 17980>),
        mouse_click(197, 23, 14, 19, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, adf_standby_step<-10, 2010>),
        mouse_click(211, 4, 28, 19, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, adf_standby_step<1, 17998>),
        mouse_click(211, 23, 28, 19, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, adf_standby_step<-1, 2001>),
        mouse_click(288, 19, 20, 20, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, adf_standby_step<10, 16980>),
        mouse_click(288, 39, 20, 20, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, adf_standby_step<-10, 2010>),
        mouse_click(308, 19, 20, 20, CURSOR_UP, MOUSE_LEFT, adf_standby_step<1, 17998>),
        mouse_click(308, 39, 20, 20, CURSOR_DOWN, MOUSE_LEFT, adf_standby_step<-1, 2001>),
        mouse_click(230, 55, 24, 13, CURSOR_HAND, MOUSE_LEFT, adf_knob_to_off),
        mouse_click(230, 42, 24, 13, CURSOR_HAND, MOUSE_LEFT, adf_knob_to_on),
        mouse_click(257, 48, 24, 13, CURSOR_HAND, MOUSE_LEFT, adf_knob_to_vol),
        mouse_click(124, 50, 23, 18, CURSOR_HAND, MOUSE_LEFT, adf_frq_button),
        mouse_click(156, 50, 23, 18, CURSOR_HAND, MOUSE_LEFT, adf_flt_et_button),
        mouse_click(188, 50, 23, 18, CURSOR_HAND, MOUSE_LEFT, adf_set_rst_button),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

GAUGE_HEADER(Bendix_KR87_ADF1, element_list<&adf_face>, adf_mouse, adf_service);
