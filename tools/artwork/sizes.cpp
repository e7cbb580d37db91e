// The picture sizes the gauge descriptions give, by bitmap id.
#include "tools/artwork/sizes.h"

#include <span>

namespace art {
namespace {

struct GivenSize {
    uint32_t first, last;  // ids first..last by `step`
    uint32_t step;
    int w, h;
};

constexpr GivenSize given_sizes[] = {
    // Frame and systems logic
    {40, 40, 1, 5, 5},           // Engine_On, invisible
    // Radios: face plates and the blank screens that hide a radio's displays while it is off
    {390, 390, 1, 340, 87},      // transponder plate
    {440, 440, 1, 340, 71},      // NAV plate
    {460, 460, 1, 255, 33},      // NAV blank screen
    {1000, 1000, 1, 340, 71},    // COM plate
    {1010, 1010, 1, 222, 35},    // COM blank screen
    {1050, 1050, 1, 340, 71},    // ADF plate
    {1070, 1070, 1, 235, 33},    // ADF blank screen
    {1230, 1230, 1, 150, 33},    // marker lights plate
    {2460, 2460, 1, 180, 67},    // KD1572 DME plate
    {2480, 2480, 1, 151, 24},    // KD1572 DME blank screen
    {3130, 3130, 1, 119, 59},    // DME plate
    {4460, 4460, 1, 100, 100},   // NAV/GPS switch plate
    // Fuel and electrical panels
    {1470, 1470, 1, 300, 300},   // fuel quantity dial
    {2200, 2200, 1, 42, 67},     // landing and taxi lights switch
    {2260, 2260, 1, 520, 174},   // fuel gauge mode switches
    {2270, 2270, 1, 72, 72},     // crossfeed switch
    {2290, 2290, 1, 25, 25},     // panel lights switch
    {2340, 2340, 1, 100, 156},   // fuel valves
    {4440, 4440, 1, 88, 88},     // enrich knobs
    {4480, 4480, 1, 156, 156},   // parking brake
    {5400, 5400, 1, 138, 127},   // left starter
    {5430, 5430, 1, 138, 127},   // right starter, the left one's twin
    // Warning lights
    {2370, 2370, 1, 80, 38},     // stall light
    {4120, 4120, 1, 125, 230},   // fire handle mount
    {4250, 4250, 1, 100, 154},   // master caution
    {4260, 4260, 1, 78, 79},     // master caution lit
    {4270, 4270, 1, 100, 154},   // master warning
    {4280, 4280, 1, 78, 79},     // master warning lit
    {4290, 4291, 1, 73, 73},     // lamp test switch, released and pressed
    {4360, 4360, 1, 40, 40},     // flaps light
    {5000, 5000, 1, 611, 176},   // annunciator
    {5010, 5350, 10, 70, 24},    // the annunciator's 35 lamps
};

// Sizes chosen here: round instruments in square cases about their dials.
constexpr GivenSize chosen_sizes[] = {
    {1140, 1140, 1, 300, 300},   // airspeed
    {1180, 1180, 1, 306, 300},   // turn coordinator
    {1330, 1330, 1, 300, 300},   // vertical speed
    {1360, 1360, 1, 300, 300},   // its lit scale
    {2390, 2390, 1, 300, 300},   // radio altimeter
    {3000, 3000, 1, 314, 306},   // HSI
    {3320, 3320, 1, 320, 314},   // directional gyro
    {3370, 3370, 1, 298, 300},   // OAT
    {4090, 4090, 1, 302, 302},   // hydraulic pressure
};

}  // namespace

bool fixed_size(uint32_t id, int* w, int* h) {
    for (std::span<const GivenSize> table : {std::span<const GivenSize>(given_sizes), std::span<const GivenSize>(chosen_sizes)})
        for (const GivenSize& s : table)
            if (id >= s.first && id <= s.last && (id - s.first) % s.step == 0) return *w = s.w, *h = s.h, true;
    return false;
}

}  // namespace art
