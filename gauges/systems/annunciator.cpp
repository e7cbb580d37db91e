// The caution and warning system: the 35-lamp Annunciator, the master
// caution and master warning lights, and the annunciator lamp test button.
//
// A watched lamp that lights requests its master light once per occurrence
// of its condition: it must go out before it can request again, so a lamp
// that stays lit does not bring back a master light the crew acknowledged.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "gauges/systems/systems_state.h"
#include "gauges/systems/toggle_switch.h"

namespace {

constexpr double LIT = 0;
constexpr double DARK = -1;

constexpr double MIN_OIL_PRESSURE = 5760;     // 40 psi
constexpr double MIN_FUEL_PRESSURE = 1440;    // 10 psi
constexpr double MAX_FUEL_PRESSURE = 3600;    // 25 psi
constexpr double MIN_FUEL_PRESSURE_BUS_VOLTS = 22.5;
constexpr double POWERED_VOLTS = 20;
constexpr double MIN_INVERTER_VOLTS = 100;    // 100 itself is low
constexpr double MIN_FUEL_POUNDS = 180;
constexpr double ICING_BELOW_CELSIUS = 5;

// The maximum operating speed: 223 kt up to 15000 ft, 4 kt less per 1000 ft
// above, 183 kt from 25000 ft.
constexpr double VMO_LOW = 223, VMO_HIGH = 183;
constexpr double VMO_FROM_FEET = 15000, VMO_TO_FEET = 25000;

double vmo_limit = VMO_LOW;

void update_vmo_limit() {
    double altitude = read_var_f64(VAR_ALTITUDE);
    vmo_limit = VMO_LOW;
    if (altitude > VMO_FROM_FEET) vmo_limit = VMO_LOW - (altitude - VMO_FROM_FEET) * 40 / 10000;
    if (altitude > VMO_TO_FEET) vmo_limit = VMO_HIGH;
}

// ===========================================================================
// Lamp conditions. Each takes the lamp's bound variable as the host
// delivered it and reads what else it needs.

bool battery_fault(const SimValue& battery_master) {
    return read_var_f64(VAR_BATTERY_VOLTS) < POWERED_VOLTS ||
           (battery_master.f64 == 0 && (read_var_f64(VAR_LEFT_GENERATOR_VOLTS) > POWERED_VOLTS ||
                                        read_var_f64(VAR_RIGHT_GENERATOR_VOLTS) > POWERED_VOLTS));
}
bool generator_fault(const SimValue& alternator, uint32_t generator_volts_var) {
    return read_var_f64(VAR_BUS_VOLTS) > POWERED_VOLTS &&
           (alternator.f64 == 0 || read_var_f64(generator_volts_var) < POWERED_VOLTS);
}
bool fuel_pressure_fault(const SimValue& pressure) {
    return pressure.f64 < MIN_FUEL_PRESSURE || pressure.f64 > MAX_FUEL_PRESSURE ||
           read_var_f64(VAR_BUS_VOLTS) < MIN_FUEL_PRESSURE_BUS_VOLTS;
}
bool pitot_fault(const SimValue& pitot_failure) {
    return pitot_failure.i32 != 0 ||
           (read_var_f64(VAR_OUTSIDE_AIR_TEMP) < ICING_BELOW_CELSIUS && read_var_f64(VAR_PITOT_HEAT) == 0);
}

bool oil_pressure_low(const SimValue& v) { return v.f64 < MIN_OIL_PRESSURE; }
bool overspeed(const SimValue& airspeed) { return airspeed.f64 > vmo_limit; }
bool left_generator_fault(const SimValue& v) { return generator_fault(v, VAR_LEFT_GENERATOR_VOLTS); }
bool right_generator_fault(const SimValue& v) { return generator_fault(v, VAR_RIGHT_GENERATOR_VOLTS); }
bool left_inverter_low(const SimValue&) { return systems.inverter1_volts <= MIN_INVERTER_VOLTS; }
bool right_inverter_low(const SimValue&) { return systems.inverter2_volts <= MIN_INVERTER_VOLTS; }
bool left_fuel_low(const SimValue&) { return systems.fuel_total_left < MIN_FUEL_POUNDS; }
bool right_fuel_low(const SimValue&) { return systems.fuel_total_right < MIN_FUEL_POUNDS; }
bool doors_open(const SimValue& v) { return v.f64 > 0; }

double KI_CALL vmo_tooltip(TooltipArgBlock) { return vmo_limit; }
constinit TooltipArg vmo_tooltip_args[] = {{.number = vmo_tooltip}};

// ===========================================================================
// The lamps

enum LampClass { TEST_ONLY, WARNING, CAUTION };

struct Lamp {
    int32_t x, y;
    uint32_t bitmap;
    LampClass lamp_class;
    uint32_t bound;                  // the lamp icon's variable, 0 for none
    bool (*lit_when)(const SimValue& bound);
    const char* tooltip;             // null for none
    TooltipArg* tooltip_args;        // one number argument, or null
    void (*every_evaluation)();      // runs even during the lamp test
};

constexpr const char* NWS_TOOLTIP = "Nose Wheel Steering caution(Inactive Lamp)";
constexpr const char* PITOT_TOOLTIP = "Caution if pitot failure or pitot not heated in icing conditions";

// clang-format off
constexpr Lamp lamps[] = {
    // position   bitmap  class      bound  lit when                tooltip
    {36, 13,      5010,   TEST_ONLY},                                                   // blank
    {114, 13,     5020,   WARNING,   VAR_LEFT_OIL_PRESSURE, oil_pressure_low,
        "Warning if left engine oil pressure below 40 PSI"},                            // OIL
    {192, 13,     5030,   TEST_ONLY},                                                   // BATT TEMP
    {271, 13,     5040,   WARNING,   VAR_AIRSPEED, overspeed,
        "Warning if airspeed more than Maximum Operating Speed (%1!d! kts)", vmo_tooltip_args,
        update_vmo_limit},                                                              // Vmo
    {349, 13,     5050,   TEST_ONLY},                                                   // BATT TEMP
    {427, 13,     5060,   WARNING,   VAR_RIGHT_OIL_PRESSURE, oil_pressure_low,
        "Warning if right engine oil pressure below 40 PSI"},                           // OIL
    {506, 13,     5070,   TEST_ONLY},                                                   // SHAFT FL-TR

    {36, 45,      5080,   TEST_ONLY},                                                   // O2
    {114, 45,     5090,   TEST_ONLY},                                                   // blank
    {192, 45,     5100,   TEST_ONLY},                                                   // CABIN TEMP
    {271, 45,     5110,   TEST_ONLY},                                                   // blank
    {349, 45,     5120,   TEST_ONLY},                                                   // BLEED PRESS
    {427, 45,     5130,   TEST_ONLY},                                                   // blank
    {506, 45,     5140,   TEST_ONLY},                                                   // TRIM LIMIT

    {36, 76,      5150,   CAUTION,   VAR_BATTERY_MASTER, battery_fault,
        "Caution for Battery 1 (Low voltage or not connected)"},                        // BATT 1
    {114, 76,     5160,   CAUTION,   VAR_LEFT_ALTERNATOR, left_generator_fault,
        "Caution for Left Generator (Low voltage or not connected)"},                   // GEN
    // The inverter lamps are worded as cautions but request the master warning.
    {192, 76,     5170,   WARNING,   0, left_inverter_low,
        "Caution for Left Inverter (Low voltage or not connected)"},                    // INV 1
    {271, 76,     5180,   TEST_ONLY, 0, nullptr, NWS_TOOLTIP},                          // NWS 45°
    {349, 76,     5190,   WARNING,   0, right_inverter_low,
        "Caution for Right Inverter (Low voltage or not connected)"},                   // INV 2
    {427, 76,     5200,   CAUTION,   VAR_RIGHT_ALTERNATOR, right_generator_fault,
        "Caution for Right Generator (Low voltage or not connected)"},                  // GEN
    {506, 76,     5210,   CAUTION,   VAR_BATTERY_MASTER, battery_fault,
        "Caution for Battery 2 (Low voltage or not connected)"},                        // BATT 2

    {36, 107,     5220,   CAUTION,   VAR_LEFT_FUEL_PRESSURE, fuel_pressure_fault,
        "Caution if left engine fuel pressure is less than 10 PSI or more than 25 PSI"},  // FUEL PRESS
    {114, 107,    5230,   CAUTION,   0, left_fuel_low,
        "Caution if left engine fuel quantity is below 180 lbs"},                       // FUEL QTY
    {192, 107,    5240,   TEST_ONLY},                                                   // FUEL FILT
    {271, 107,    5250,   TEST_ONLY, 0, nullptr, NWS_TOOLTIP},                          // NWS BYPASS
    {349, 107,    5260,   TEST_ONLY},                                                   // FUEL FILT
    {427, 107,    5270,   CAUTION,   0, right_fuel_low,
        "Caution if right engine fuel quantity is below 180 lbs"},                      // FUEL QTY
    {506, 107,    5280,   CAUTION,   VAR_RIGHT_FUEL_PRESSURE, fuel_pressure_fault,
        "Caution if right engine fuel pressure is less than 10 PSI or more than 25 PSI"},  // FUEL PRESS

    {36, 139,     5290,   TEST_ONLY},                                                   // INLET DE-ICE
    {114, 139,    5300,   CAUTION,   VAR_PITOT_FAILURE, pitot_fault, PITOT_TOOLTIP},    // PITOT
    {192, 139,    5310,   TEST_ONLY},                                                   // WINDSH OVERH
    {271, 139,    5320,   WARNING,   VAR_DOORS, doors_open, "Warning if Doors are open"},  // DOORS
    {349, 139,    5330,   TEST_ONLY},                                                   // blank
    {427, 139,    5340,   CAUTION,   VAR_PITOT_FAILURE, pitot_fault, PITOT_TOOLTIP},    // PITOT
    {506, 139,    5350,   TEST_ONLY},                                                   // INLET DE-ICE
};
// clang-format on

constexpr size_t LAMP_COUNT = std::size(lamps);
constexpr int32_t LAMP_WIDTH = 70, LAMP_HEIGHT = 24;

// The lamps stand in 7 columns and 5 rows; the lamp in row r, column c
// shows bitmap 5010 + 10 x (7r + c).
constexpr bool lamps_in_grid() {
    constexpr int32_t columns[] = {36, 114, 192, 271, 349, 427, 506};
    constexpr int32_t rows[] = {13, 45, 76, 107, 139};
    for (size_t i = 0; i < LAMP_COUNT; ++i)
        if (lamps[i].x != columns[i % 7] || lamps[i].y != rows[i / 7] || lamps[i].bitmap != 5010 + 10 * i)
            return false;
    return LAMP_COUNT == 35;
}
static_assert(lamps_in_grid());

// 1 once a watched lamp has requested its master light for the current
// occurrence of its condition.
int32_t announced[LAMP_COUNT] = {};

double watched_lamp(size_t n, ElementHeader* element) {
    const Lamp& lamp = lamps[n];
    if (lamp.every_evaluation) lamp.every_evaluation();
    if (systems.lamp_test_active) return LIT;
    if (!lamp.lit_when(reinterpret_cast<Icon*>(element)->source.value)) {
        announced[n] = 0;
        return DARK;
    }
    if (!announced[n]) {
        announced[n] = 1;
        (lamp.lamp_class == WARNING ? systems.master_warning : systems.master_caution) = 1;
    }
    return LIT;
}

template <size_t N>
double KI_CALL watched_lamp_icon(ElementHeader* element) {
    return watched_lamp(N, element);
}

double KI_CALL test_only_lamp_icon(ElementHeader*) { return systems.lamp_test_active ? LIT : DARK; }

template <size_t N>
constexpr ElementCallback lamp_callback() {
    if constexpr (lamps[N].lamp_class == TEST_ONLY)
        return test_only_lamp_icon;
    else
        return watched_lamp_icon<N>;
}

// ===========================================================================
// The element tree, built from the table: the panel, then the lamps in a
// chain, each the child of the one before.

constinit FailureEntry lamp_failures[] = {{20, FAILURE_NONE, 0}, {0, 0, 0}};

struct AnnunciatorTree {
    StaticImage panel;
    Icon lamp[LAMP_COUNT];
    ElementHeader* children[LAMP_COUNT][2];  // [0] the panel's; [n] lamp n-1's
};

template <size_t... N>
constexpr AnnunciatorTree build_tree(AnnunciatorTree* self, std::index_sequence<N...>) {
    return AnnunciatorTree{
        .panel = static_image({.resource_id = 5000, .gauge = &gauge_Annunciator, .children = self->children[0]}),
        .lamp = {icon({.resource_id = lamps[N].bitmap, .x = lamps[N].x, .y = lamps[N].y, .gauge = &gauge_Annunciator,
                       .children = N + 1 < LAMP_COUNT ? self->children[N + 1] : nullptr, .failures = lamp_failures,
                       .image_flags = IMAGE_LUMINOUS_LAMP},
                      {.source = lamps[N].bound, .callback = lamp_callback<N>()})...},
        .children = {{&self->lamp[N].h, nullptr}...},
    };
}

constinit AnnunciatorTree annunciator_tree = build_tree(&annunciator_tree, std::make_index_sequence<LAMP_COUNT>{});
constinit ElementHeader* annunciator_elements[] = {&annunciator_tree.panel.h, nullptr};

// Mouse: each tooltip on its own group over its lamp; no click areas.
constexpr size_t count_tooltips() {
    size_t n = 0;
    for (const Lamp& lamp : lamps) n += lamp.tooltip ? 1 : 0;
    return n;
}
constexpr size_t ANNUNCIATOR_MOUSE_AREAS = 3 + 3 * count_tooltips();

constexpr std::array<MouseArea, ANNUNCIATOR_MOUSE_AREAS> build_mouse() {
    std::array<MouseArea, ANNUNCIATOR_MOUSE_AREAS> list{};
    size_t i = 0;
    list[i++] = mouse_group(0, 0, 0, 0);
    for (const Lamp& lamp : lamps) {
        if (!lamp.tooltip) continue;
        list[i++] = mouse_group(lamp.x, lamp.y, LAMP_WIDTH, LAMP_HEIGHT);
        list[i++] = mouse_tooltip(lamp.tooltip, lamp.tooltip_args, lamp.tooltip_args ? 1 : 0);
        list[i++] = mouse_group_end();
    }
    list[i++] = mouse_group_end();
    list[i++] = mouse_list_end();
    return list;
}

constinit std::array<MouseArea, ANNUNCIATOR_MOUSE_AREAS> annunciator_mouse = build_mouse();

}  // namespace

GAUGE_HEADER(Annunciator, annunciator_elements, annunciator_mouse.data(), nullptr);

// ===========================================================================
// Master lights: lit while their request stands. A right click acknowledges
// (clears) a standing request; a left click lights the light for 18 of its
// evaluations whatever the request.

namespace {

constexpr int32_t LIGHT_TEST_EVALUATIONS = 18;

struct MasterLight {
    GaugeHeader* gauge;
    int32_t* request;
    uint32_t face_id, lamp_id;
    const char* tooltip;
};
struct MasterLightState {
    int32_t light_test;
    int32_t light_test_count;
    ClickSound sound;
};

constexpr MasterLight master_lights[] = {
    {&gauge_Master_Caution_Light, &systems.master_caution, 4250, 4260,
     "Master Caution light (Left click for Test, Right click for Light off"},
    {&gauge_Master_Warning_Light, &systems.master_warning, 4270, 4280,
     "Master Warning light (Left click for Test, Right click for Light off"},
};
MasterLightState master_light_states[std::size(master_lights)];

void master_light_click(const MasterLight& light, MasterLightState& state, uint32_t flags) {
    if (flags & MOUSE_LEFT) {
        state.light_test = 1;
        state.light_test_count = LIGHT_TEST_EVALUATIONS;
        sound_play(&state.sound);
    } else if ((flags & MOUSE_RIGHT) && *light.request) {
        *light.request = 0;
        sound_play(&state.sound);
    }
}

double master_light_icon(const MasterLight& light, MasterLightState& state) {
    if (state.light_test) {
        --state.light_test_count;
        if (state.light_test_count <= 0) state.light_test = 0;
        return LIT;
    }
    return *light.request ? LIT : DARK;
}

constinit FailureEntry master_light_failures[] = {{21, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

template <int N>
struct MasterLightGauge {
    static constexpr const MasterLight& m = master_lights[N];
    static double KI_CALL lamp_icon(ElementHeader*) { return master_light_icon(m, master_light_states[N]); }
    static int32_t KI_CALL click(MouseEvent*, uint32_t flags) {
        master_light_click(m, master_light_states[N], flags);
        return 0;
    }
    static void KI_CALL service(GaugeHeader*, int32_t service, uint32_t extra) {
        click_sound_service(&master_light_states[N].sound, service, extra, WAVE_RADIO);
    }

    static constinit inline Icon lamp =
        icon({.resource_id = m.lamp_id, .x = 12, .y = 39, .gauge = m.gauge, .failures = master_light_failures,
              .image_flags = IMAGE_LAMP},
             {.callback = lamp_icon});
    static constinit inline StaticImage face =
        static_image({.resource_id = m.face_id, .gauge = m.gauge, .children = element_list<&lamp>});
    static inline MouseArea mouse[] = {
        mouse_group(0, 0, 0, 0),
        mouse_tooltip(m.tooltip),
        mouse_click(12, 38, 80, 80, CURSOR_HAND, MOUSE_LEFT | MOUSE_RIGHT, click),
        mouse_group_end(),
        mouse_list_end(),
    };
};

}  // namespace

GAUGE_HEADER(Master_Caution_Light, element_list<&MasterLightGauge<0>::face>, MasterLightGauge<0>::mouse,
             MasterLightGauge<0>::service);
GAUGE_HEADER(Master_Warning_Light, element_list<&MasterLightGauge<1>::face>, MasterLightGauge<1>::mouse,
             MasterLightGauge<1>::service);

// ===========================================================================
// Annunciator_Lamp_Test: lights every annunciator lamp for 36 evaluations of
// the button; a click during the test starts the count again.

namespace {

constexpr int32_t LAMP_TEST_EVALUATIONS = 36;

int32_t lamp_test_count = 0;
ClickSound lamp_test_sound;

double KI_CALL lamp_test_icon(ElementHeader*) {
    if (lamp_test_count > 0) {
        systems.lamp_test_active = 1;
        --lamp_test_count;
    }
    if (lamp_test_count == 0) {
        systems.lamp_test_active = 0;
        return 0;  // released
    }
    return 1;  // pressed
}

int32_t KI_CALL lamp_test_click(MouseEvent*, uint32_t) {
    lamp_test_count = LAMP_TEST_EVALUATIONS;
    sound_play(&lamp_test_sound);
    return 0;
}

const char* KI_CALL lamp_test_tooltip(TooltipArgBlock) { return lamp_test_count > 0 ? "On" : "Off"; }

void KI_CALL lamp_test_service(GaugeHeader*, int32_t service, uint32_t extra) {
    click_sound_service(&lamp_test_sound, service, extra, WAVE_SWITCH);
}

}  // namespace

namespace {
constexpr SwitchGauge lamp_test_switch = {&gauge_Annunciator_Lamp_Test, {4290, 4290, 2, 73, 73}, 0, MOUSE_LEFT,
                                          "Annunciator lamp test switch (%1!s!)", lamp_test_icon, lamp_test_click,
                                          lamp_test_tooltip, lamp_test_service};
}  // namespace

SWITCH_GAUGE_HEADER(Annunciator_Lamp_Test, lamp_test_switch);
