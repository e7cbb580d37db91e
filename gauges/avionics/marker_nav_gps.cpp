// Marker beacon lights (Bendix_KR21_OMI_Lights) and the NAV/GPS button
// (NAV_GPS_Switch): no gauge callback, no state of their own, no sound.
#include <cmath>
#include <cstdint>

#include "gauges/frame/catalogue.h"
#include "gauges/systems/systems_state.h"

namespace {

constexpr uint32_t KEY_TOGGLE_NAV_GPS = 0x10347;

// A received beacon's lamp flashes every 0.51 s, dark for the first half
// of each period and lit for the second; only while NAV1 is on.
constexpr double FLASH_PERIOD = 0.51;
constexpr double FLASH_DARK = 0.255;

template <int Beacon>
double KI_CALL marker_lamp(ElementHeader* element) {
    if (radio_power.nav1_power == 0) return HIDE;
    double phase = std::fmod(read_var_f64(VAR_SIM_TIME), FLASH_PERIOD);
    bool received = reinterpret_cast<Icon*>(element)->source.value.f64 == Beacon;
    return phase > FLASH_DARK && received ? SHOW : HIDE;
}

constinit FailureEntry marker_failures[] = {{21, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

constexpr Icon marker_lamp_element(uint32_t bitmap, int32_t x, ElementCallback lamp, ElementHeader** children) {
    return icon({.resource_id = bitmap, .x = x, .y = 11, .gauge = &gauge_Bendix_KR21_OMI_Lights, .children = children,
                 .failures = marker_failures, .image_flags = IMAGE_LAMP},
                {.source = VAR_MARKER, .callback = lamp});
}

// O, blue; M, amber; A, white.
constinit Icon marker_outer = marker_lamp_element(1240, 62, marker_lamp<1>, nullptr);
constinit Icon marker_middle = marker_lamp_element(1250, 91, marker_lamp<2>, element_list<&marker_outer>);
constinit Icon marker_inner = marker_lamp_element(1260, 33, marker_lamp<3>, element_list<&marker_middle>);

constinit StaticImage marker_face = static_image(
    {.resource_id = 1230, .gauge = &gauge_Bendix_KR21_OMI_Lights, .children = element_list<&marker_inner>});

constinit MouseArea marker_mouse[] = {
    mouse_group(0, 0, 0, 0, 43856),
    mouse_group_end(),
    mouse_list_end(),
};

// ---------------------------------------------------------------------------
// NAV_GPS_Switch: the host draws the image the variable names and sends
// the toggle on a click.

constinit FailureEntry nav_gps_failures[] = {{20, FAILURE_ZERO, 0}, {0, 0, 0}};

constinit Icon nav_gps_legend = icon(
    {.resource_id = 4470, .y = 9, .gauge = &gauge_NAV_GPS_Switch, .failures = nav_gps_failures,
     .image_flags = IMAGE_LAMP},
    {.source = VAR_NAV_SOURCE, .image_count = 2});

constinit StaticImage nav_gps_face = static_image(
    {.resource_id = 4460, .gauge = &gauge_NAV_GPS_Switch, .children = element_list<&nav_gps_legend>});

constinit MouseArea nav_gps_mouse[] = {
    mouse_group(0, 0, 0, 0, 43853),
        mouse_key(0, 0, 100, 100, CURSOR_HAND, MOUSE_LEFT, KEY_TOGGLE_NAV_GPS),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

GAUGE_HEADER(Bendix_KR21_OMI_Lights, element_list<&marker_face>, marker_mouse, nullptr);
GAUGE_HEADER(NAV_GPS_Switch, element_list<&nav_gps_face>, nav_gps_mouse, nullptr);
