// Radio frequencies as the simulator holds them, and the standby tuning
// shared by the COM transceivers and the NAV receivers.
//
// A frequency is four BCD digits without its leading 1 in the low 32 bits
// of a variable's value: 0x1850 is 118.50 MHz.
#pragma once

#include <cstdint>

#include "host/records.h"

// The BCD word in a variable's value slot.
uint32_t frequency_bcd(const SimVar& var);
// "1xx.yy" (six characters and the NUL) for a BCD frequency.
void frequency_text(char* out, uint32_t bcd);
// 100 + ten and unit digits of the megahertz: 118 for 0x1850.
double frequency_whole_mhz(uint32_t bcd);
// The two decimals, 0..99: 50 for 0x1850.
double frequency_hundredths(uint32_t bcd);

// Element callback of a frequency text: the text of its first variable;
// returns that variable's BCD word.
double KI_CALL frequency_text_element(ElementHeader* element);

// A radio's frequency window: six bold red seven-segment characters on
// black, centred in a box 84 pixels wide, showing the BCD variable.
constexpr TextString frequency_window(GaugeHeader* gauge, int32_t x, int32_t y, uint32_t box_height,
                                      uint32_t image_flags, uint32_t var, ElementHeader** children,
                                      FailureEntry* failures, HighlightRange* highlights = nullptr) {
    return text_string({.x = x, .y = y, .gauge = gauge, .children = children, .failures = failures,
                        .image_flags = image_flags},
                       {.sources = {var}, .box_width = 84, .box_height = box_height, .font_weight = 700,
                        .char_count = 6, .highlights = highlights, .callback = frequency_text_element});
}

// The band a standby frequency is tuned within. The gauge refuses steps
// past the edges; the size of a step and any wrap are the simulator's.
struct RadioBand {
    double lowest_mhz;   // whole MHz down only above this
    double highest_mhz;  // whole MHz up only below this
    double fraction_floor;    // fraction down only above this, in hundredths (100 x MHz + hundredths)
    double fraction_ceiling;  // fraction up only below this
};

// One tuned radio: what it reads and sends, and its cached standby.
struct StandbyTuner {
    uint32_t standby_var;
    uint32_t key_whole_up, key_whole_down, key_fraction_up, key_fraction_down;
    const RadioBand* band;
    int32_t* power;  // its flag in radio_power
};

struct StandbyCache {
    double mhz;
    double hundredths;
};

// Every frame: both parts of the standby frequency.
void standby_refresh(const StandbyTuner& radio, StandbyCache& cache);
// The four tuning clicks. Each reads the standby afresh; the fraction steps
// pair the fresh hundredths with the megahertz cached before.
void standby_whole_up(const StandbyTuner& radio, StandbyCache& cache);
void standby_whole_down(const StandbyTuner& radio, StandbyCache& cache);
void standby_fraction_up(const StandbyTuner& radio, StandbyCache& cache);
void standby_fraction_down(const StandbyTuner& radio, StandbyCache& cache);

// A tuning click as a mouse handler: the step for radio N of a table of
// radios (each with its tuner) and their caches.
using StandbyStep = void (*)(const StandbyTuner&, StandbyCache&);
template <auto& radios, auto& caches, int N, StandbyStep step>
int32_t KI_CALL standby_click(MouseEvent*, uint32_t) {
    step(radios[N].tuner, caches[N]);
    return 0;
}
