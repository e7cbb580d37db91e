/*
 * Turns BCD frequency words into text and numbers, and tuning clicks into simulator key events. No
 * frequency is written here: a step reads the standby, checks band and power, and at most sends an
 * event, so its effect shows only at a later read.
 */
#include "gauges/avionics/frequency.h"

#include <cstdio>

#include "host/host_api.h"

uint32_t frequency_bcd(const SimVar& var) { return static_cast<uint32_t>(var.value.i32); }

// Hex fields print BCD digits as decimal ones. Only the four low digits are
// a frequency, so higher bits never widen the text past six characters.
void frequency_text(char* out, uint32_t bcd) {
    // For 0x1850 the bytes 0x18 and 0x50 print as "18" and "50" after the literal 1.
    std::snprintf(out, 7, "1%02x.%02x", static_cast<unsigned>((bcd >> 8) & 0xFF), static_cast<unsigned>(bcd & 0xFF));
}

double frequency_whole_mhz(uint32_t bcd) { return 100 + 10 * ((bcd >> 12) & 0xF) + ((bcd >> 8) & 0xF); }

double frequency_hundredths(uint32_t bcd) {
    uint32_t b = bcd & 0xFF;
    return 10 * (b >> 4) + (b & 0xF);
}

// The cast requires that this callback is attached only to TextString elements.
double KI_CALL frequency_text_element(ElementHeader* element) {
    TextString* text = reinterpret_cast<TextString*>(element);
    uint32_t bcd = frequency_bcd(text->source[0]);
    frequency_text(text->text, bcd);
    return static_cast<double>(bcd);
}

namespace {

uint32_t read_standby(const StandbyTuner& radio) { return static_cast<uint32_t>(read_var_i32(radio.standby_var)); }

// In hundredths the band edges compare exactly.
double in_hundredths(const StandbyCache& cache) { return 100 * cache.mhz + cache.hundredths; }

}  // namespace

void standby_refresh(const StandbyTuner& radio, StandbyCache& cache) {
    uint32_t bcd = read_standby(radio);
    cache.mhz = frequency_whole_mhz(bcd);
    cache.hundredths = frequency_hundredths(bcd);
}

// The cache is updated even when the step is refused.
void standby_whole_up(const StandbyTuner& radio, StandbyCache& cache) {
    cache.mhz = frequency_whole_mhz(read_standby(radio));
    if (cache.mhz < radio.band->highest_mhz && *radio.power) host_key_event(radio.key_whole_up, 0);
}

void standby_whole_down(const StandbyTuner& radio, StandbyCache& cache) {
    cache.mhz = frequency_whole_mhz(read_standby(radio));
    if (cache.mhz > radio.band->lowest_mhz && *radio.power) host_key_event(radio.key_whole_down, 0);
}

// With 136 cached and 97 read, the sum 13697 is not below a ceiling of 13697, so no event is sent.
void standby_fraction_up(const StandbyTuner& radio, StandbyCache& cache) {
    cache.hundredths = frequency_hundredths(read_standby(radio));
    if (in_hundredths(cache) < radio.band->fraction_ceiling && *radio.power) host_key_event(radio.key_fraction_up, 0);
}

// At 118.00 the sum 11800 is not above a floor of 11800, so the step is refused.
void standby_fraction_down(const StandbyTuner& radio, StandbyCache& cache) {
    cache.hundredths = frequency_hundredths(read_standby(radio));
    if (in_hundredths(cache) > radio.band->fraction_floor && *radio.power) host_key_event(radio.key_fraction_down, 0);
}
