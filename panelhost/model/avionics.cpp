// The radio stack: frequencies and the transponder code held as BCD words,
// stepped as the simulator steps them (each part wraps within itself, the
// fraction never carries into the megahertz), transfers, the ADF set with
// and without its thousands digit, the DME source and the NAV/GPS source.
#include "host/convert.h"
#include "panelhost/model.h"

namespace ph {

namespace {

uint32_t bcd_var(const Host& host, uint32_t var) { return static_cast<uint32_t>(to_i32(get_var(host, var))); }
void set_bcd_var(Host& host, uint32_t var, uint32_t bcd) { set_var(host, var, static_cast<double>(bcd)); }

uint32_t bcd_digits(uint32_t bcd, int shift, int count) {
    uint32_t n = 0;
    for (int i = count - 1; i >= 0; --i) n = n * 10 + ((bcd >> (shift + 4 * i)) & 0xF) % 10;
    return n;
}
uint32_t to_bcd(uint32_t n, int count) {
    uint32_t bcd = 0;
    for (int i = 0; i < count; ++i, n /= 10) bcd |= (n % 10) << (4 * i);
    return bcd;
}

// Whole megahertz (the BCD word's high byte, 100 + its two digits) by
// e.amount, wrapping from one end of low..high to the other.
void whole_mhz_step(Host& host, const ModelEntry& e, uint32_t) {
    uint32_t bcd = bcd_var(host, e.var);
    int mhz = 100 + static_cast<int>(bcd_digits(bcd, 8, 2)) + static_cast<int>(e.amount);
    if (mhz > e.high) mhz = static_cast<int>(e.low);
    if (mhz < e.low) mhz = static_cast<int>(e.high);
    set_bcd_var(host, e.var, (to_bcd(static_cast<uint32_t>(mhz - 100), 2) << 8) | (bcd & 0xFF));
}

// The fraction by one channel of |e.amount| kHz (25 for COM, 50 for NAV),
// wrapping within the megahertz. Two decimals are carried, so 118.025
// reads as 118.02 and 118.075 as 118.07.
void fraction_step(Host& host, const ModelEntry& e, uint32_t) {
    uint32_t bcd = bcd_var(host, e.var);
    int hundredths = static_cast<int>(bcd_digits(bcd, 0, 2));
    int spacing = static_cast<int>(e.amount < 0 ? -e.amount : e.amount);
    int khz = hundredths * 10 + (hundredths % 5 == 2 ? 5 : 0);
    int channel = khz / spacing + (e.amount < 0 ? -1 : 1);
    int channels = 1000 / spacing;
    channel = ((channel % channels) + channels) % channels;
    set_bcd_var(host, e.var, (bcd & 0xFF00) | to_bcd(static_cast<uint32_t>(channel * spacing / 10), 2));
}

// Active and standby change places; e.amount holds the standby variable.
void swap_frequencies(Host& host, const ModelEntry& e, uint32_t) {
    uint32_t standby_var = static_cast<uint32_t>(e.amount);
    double active = get_var(host, e.var);
    set_var(host, e.var, get_var(host, standby_var));
    set_var(host, standby_var, active);
}

// The ADF's active frequency from four BCD digits (hundreds, tens, units,
// tenths): var 16 the three whole digits, var 18 the tenths, plus 256
// when e.amount says the thousands digit is 1.
void adf_set(Host& host, const ModelEntry& e, uint32_t value) {
    set_bcd_var(host, 16, (value >> 4) & 0xFFF);
    set_var(host, 18, static_cast<double>((value & 0xF) + (e.amount > 0 ? 256 : 0)));
}

// One transponder digit (e.var's nibble e.low) by e.amount, 0..7 round.
void squawk_digit_step(Host& host, const ModelEntry& e, uint32_t) {
    uint32_t bcd = bcd_var(host, 38);
    int shift = static_cast<int>(e.low);
    int digit = static_cast<int>((bcd >> shift) & 0xF) % 8;
    digit = (digit + static_cast<int>(e.amount) + 8) % 8;
    set_bcd_var(host, 38, (bcd & ~(0xFu << shift) & 0xFFFF) | (static_cast<uint32_t>(digit) << shift));
}

void dme_select_source(Host& host, const ModelEntry& e, uint32_t) { set_var(host, e.var, e.amount); }

void dme_toggle_source(Host& host, const ModelEntry&, uint32_t) {
    set_var(host, 355, get_var(host, 355) == 2 ? 1 : 2);
}

void no_variable(Host&, const ModelEntry&, uint32_t) {}

}  // namespace

const ModelFamily model_avionics = {
    .name = "avionics",
    .events =
        {
            // event, name, effect, apply, variable, amount, low, high
            {0x10065, "COM_RADIO_WHOLE_INC", "COM1 standby +1 MHz, 136 wraps to 118 (var 617)", whole_mhz_step, 617, 1,
             118, 136},
            {0x10064, "COM_RADIO_WHOLE_DEC", "COM1 standby -1 MHz, 118 wraps to 136 (var 617)", whole_mhz_step, 617, -1,
             118, 136},
            {0x10067, "COM_RADIO_FRACT_INC", "COM1 standby +25 kHz within the MHz (var 617)", fraction_step, 617, 25},
            {0x10066, "COM_RADIO_FRACT_DEC", "COM1 standby -25 kHz within the MHz (var 617)", fraction_step, 617, -25},
            {0x10344, "COM_STBY_RADIO_SWAP", "COM1 active and standby change places (vars 23, 617)", swap_frequencies, 23,
             617},
            {0x10385, "COM2_RADIO_WHOLE_INC", "COM2 standby +1 MHz (var 871)", whole_mhz_step, 871, 1, 118, 136},
            {0x10384, "COM2_RADIO_WHOLE_DEC", "COM2 standby -1 MHz (var 871)", whole_mhz_step, 871, -1, 118, 136},
            {0x10388, "COM2_RADIO_FRACT_INC", "COM2 standby +25 kHz (var 871)", fraction_step, 871, 25},
            {0x10386, "COM2_RADIO_FRACT_DEC", "COM2 standby -25 kHz (var 871)", fraction_step, 871, -25},
            {0x1038C, "COM2_RADIO_SWAP", "COM2 active and standby change places (vars 870, 871)", swap_frequencies, 870,
             871},
            {0x10069, "NAV1_RADIO_WHOLE_INC", "NAV1 standby +1 MHz, 117 wraps to 108 (var 872)", whole_mhz_step, 872, 1,
             108, 117},
            {0x10068, "NAV1_RADIO_WHOLE_DEC", "NAV1 standby -1 MHz (var 872)", whole_mhz_step, 872, -1, 108, 117},
            {0x1006B, "NAV1_RADIO_FRACT_INC", "NAV1 standby +50 kHz within the MHz (var 872)", fraction_step, 872, 50},
            {0x1006A, "NAV1_RADIO_FRACT_DEC", "NAV1 standby -50 kHz within the MHz (var 872)", fraction_step, 872, -50},
            {0x10390, "NAV1_RADIO_SWAP", "NAV1 active and standby change places (vars 24, 872)", swap_frequencies, 24,
             872},
            {0x1006D, "NAV2_RADIO_WHOLE_INC", "NAV2 standby +1 MHz (var 873)", whole_mhz_step, 873, 1, 108, 117},
            {0x1006C, "NAV2_RADIO_WHOLE_DEC", "NAV2 standby -1 MHz (var 873)", whole_mhz_step, 873, -1, 108, 117},
            {0x1006F, "NAV2_RADIO_FRACT_INC", "NAV2 standby +50 kHz (var 873)", fraction_step, 873, 50},
            {0x1006E, "NAV2_RADIO_FRACT_DEC", "NAV2 standby -50 kHz (var 873)", fraction_step, 873, -50},
            {0x10394, "NAV2_RADIO_SWAP", "NAV2 active and standby change places (vars 27, 873)", swap_frequencies, 27,
             873},
            {0x1012D, "RADIO_VOR1_IDENT_ENABLE", "NAV1 station identification audio on (no panel variable)", no_variable},
            {0x1012E, "RADIO_VOR2_IDENT_ENABLE", "NAV2 station identification audio on", no_variable},
            {0x10128, "RADIO_VOR1_IDENT_DISABLE", "NAV1 station identification audio off", no_variable},
            {0x10129, "RADIO_VOR2_IDENT_DISABLE", "NAV2 station identification audio off", no_variable},
            {0x10131, "RADIO_ADF_IDENT_ENABLE", "ADF station identification audio on", no_variable},
            {0x1012C, "RADIO_ADF_IDENT_DISABLE", "ADF station identification audio off", no_variable},
            {0x1024A, "ADF_COMPLETE_SET", "ADF active from BCD hundreds, tens, units, tenths (vars 16, 18)", adf_set, 16,
             0},
            {0x1024B, "ADF_EXTENDED_SET", "ADF active 1000 kHz + BCD hundreds, tens, units, tenths (vars 16, 18 + 256)",
             adf_set, 16, 1},
            {0x10073, "XPNDR_1000_INC", "squawk thousands digit +1, 7 wraps to 0 (var 38)", squawk_digit_step, 38, 1,
             12},
            {0x10074, "XPNDR_100_INC", "squawk hundreds digit +1 (var 38)", squawk_digit_step, 38, 1, 8},
            {0x10075, "XPNDR_10_INC", "squawk tens digit +1 (var 38)", squawk_digit_step, 38, 1, 4},
            {0x10076, "XPNDR_1_INC", "squawk units digit +1 (var 38)", squawk_digit_step, 38, 1, 0},
            {0x10397, "XPNDR_1000_DEC", "squawk thousands digit -1, 0 wraps to 7 (var 38)", squawk_digit_step, 38, -1,
             12},
            {0x10398, "XPNDR_100_DEC", "squawk hundreds digit -1 (var 38)", squawk_digit_step, 38, -1, 8},
            {0x10399, "XPNDR_10_DEC", "squawk tens digit -1 (var 38)", squawk_digit_step, 38, -1, 4},
            {0x1039A, "XPNDR_1_DEC", "squawk units digit -1 (var 38)", squawk_digit_step, 38, -1, 0},
            {0x100FB, "DME1_SELECT", "DME source NAV1 (var 355 = 1)", dme_select_source, 355, 1},
            {0x100FC, "DME2_SELECT", "DME source NAV2 (var 355 = 2)", dme_select_source, 355, 2},
            {0x102EE, "TOGGLE_DME", "DME source to the other receiver (var 355: 1 <-> 2)", dme_toggle_source, 355},
            {0x10347, "TOGGLE_GPS_DRIVES_NAV1", "navigation source NAV <-> GPS (var 848)", model_toggle, 848},
        },
    .texts =
        {
            {12640, "COM 1 transceiver"},
            {12641, "COM 2 transceiver"},
            {12648, "NAV 1 receiver"},
            {12649, "NAV 2 receiver"},
            {42752, "NAV 1 radio"},
            {42754, "NAV 2 radio"},
            {12656, "ADF receiver"},
            {12672, "Transponder"},
            {12666, "DME distance, ground speed and time to station"},
            {12668, "DME selector"},
            {43853, "NAV/GPS switch"},
            {43856, "Marker beacon lights"},
        },
    .defaults =
        {
            {23, 0x1870},   // COM1 active 118.70
            {617, 0x2190},  // COM1 standby 121.90
            {870, 0x2475},  // COM2 active 124.75
            {871, 0x3250},  // COM2 standby 132.50
            {24, 0x1030},   // NAV1 active 110.30
            {872, 0x0980},  // NAV1 standby 109.80
            {27, 0x1140},   // NAV2 active 111.40
            {873, 0x1310},  // NAV2 standby 113.10
            {46, 0},        // NAV1 status word
            {55, 0},        // NAV2 status word
            {16, 0x350},    // ADF active 350.0 kHz
            {18, 0},
            {38, 0x1200},   // squawk 1200
            {355, 1},       // DME source NAV1
            {372, -1},      // no DME signal
            {373, 0},
            {374, 0},
            {354, 0},       // no marker beacon
            {848, 0},       // navigation from the NAV receivers
        },
    .integer_vars = {23, 617, 870, 871, 24, 872, 27, 873, 46, 55, 16, 18, 38, 355},
};

}  // namespace ph
