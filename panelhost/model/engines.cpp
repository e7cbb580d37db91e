// Engine instruments: both engines running at ground idle, and the host's
// tooltip texts of the engine quantities for all four engine numbers.
#include "panelhost/model.h"

namespace ph {

namespace {

constexpr double PSF_PER_PSI = 144;

}  // namespace

const ModelFamily model_engines = {
    .name = "engines",
    .events = {},
    .texts =
        {
            // id, text, variable, scale, decimals, unit
            {12464, "Propeller RPM"},
            {12491, "Fuel flow, engine 1", 638, 1, 0, "lbs/hr"},
            {12492, "Fuel flow, engine 2", 657, 1, 0, "lbs/hr"},
            {12493, "Fuel flow, engine 3", 676, 1, 0, "lbs/hr"},
            {12494, "Fuel flow, engine 4", 695, 1, 0, "lbs/hr"},
            {12512, "Exhaust gas temperature"},
            {12529, "Oil temperature, engine 1", 416, 1, 0, "Rankine"},
            {12530, "Oil temperature, engine 2", 455, 1, 0, "Rankine"},
            {12531, "Oil temperature, engine 3", 494, 1, 0, "Rankine"},
            {12532, "Oil temperature, engine 4", 533, 1, 0, "Rankine"},
            {12545, "Oil pressure, engine 1", 418, 1 / PSF_PER_PSI, 0, "psi"},
            {12546, "Oil pressure, engine 2", 457, 1 / PSF_PER_PSI, 0, "psi"},
            {12547, "Oil pressure, engine 3", 496, 1 / PSF_PER_PSI, 0, "psi"},
            {12548, "Oil pressure, engine 4", 535, 1 / PSF_PER_PSI, 0, "psi"},
            {12742, "Torque, engine 1", 629, 100, 0, "%"},
            {12743, "Torque, engine 2", 648, 100, 0, "%"},
            {12744, "Torque, engine 3", 667, 100, 0, "%"},
            {12745, "Torque, engine 4", 686, 100, 0, "%"},
        },
    .defaults =
        {
            {279, 0},  // electrical system failure
            // engine 1, engine 2
            {416, 626.67}, {455, 626.67},      // oil temperature, Rankine (75 C)
            {418, 12240},  {457, 12240},       // oil pressure, psf (85 psi)
            {567, 1211.67}, {577, 1211.67},    // exhaust gas temperature, Rankine (400 C)
            {629, 0.2},    {648, 0.2},         // torque, fraction of rated
            {638, 150},    {657, 150},         // fuel flow, lbs/hr
            {700, 1700},   {708, 1700},        // propeller speed, rpm
            {701, 0.85},   {709, 0.85},        // propeller speed, fraction of rated
            {703, 0.2},    {711, 0.2},         // blade angle, radians
        },
    .integer_vars = {279},
};

}  // namespace ph
