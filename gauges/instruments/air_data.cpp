// Air data instruments: Airspeed, Altimeter and Vertical_Speed.
//
// Element trees are written from the top of the drawing down to the face,
// since each child list must exist before the element that points to it.
#include <cstdint>

#include "gauges/frame/catalogue.h"
#include "gauges/instruments/drum_counter.h"

namespace {

// The pressure keys go straight into mouse_key entries. The two selection keys are sent from click
// handlers instead, because a limit has to be checked and the knob picture turned along with them.
constexpr uint32_t KEY_PRESSURE_DOWN = 0x1015C;
constexpr uint32_t KEY_PRESSURE_UP = 0x1015B;
constexpr uint32_t KEY_VS_SELECT_UP = 0x10166;
constexpr uint32_t KEY_VS_SELECT_DOWN = 0x10167;

// Both users compare strictly but from opposite sides: at exactly 20.0 V the altimeter flag stays
// hidden, while Vertical_Speed counts as unpowered.
constexpr double POWERED_VOLTS = 20.0;
// In ft/min, for both directions. It is tested before a step is sent, so a step is refused once
// the selected speed stands at or beyond the limit on that side.
constexpr double VS_SELECT_LIMIT = 6000.0;
// 24 clicks make a full turn of the knob picture. This sets the picture alone; the key event sent
// with it carries just 0.
constexpr int32_t VSI_KNOB_STEP_DEGREES = 15;

// ===========================================================================
// Airspeed

constinit CalibrationPoint airspeed_table[] = {
    {144, 42, -1, 0}, {144, 42, 0, 0},    {164, 36, 30, 0},   {180, 40, 40, 0},  {197, 45, 50, 0},
    {227, 72, 70, 0}, {245, 87, 80, 0},   {256, 134, 100, 0}, {249, 202, 130, 0}, {219, 241, 150, 0},
    {102, 259, 200, 0}, {32, 162, 250, 0}, {90, 52, 300, 0},  {90, 52, 400, 0},
};

// No length is passed along with a failure list, so the row of zeros has to stay last.
constinit FailureEntry airspeed_needle_failures[] = {{6, FAILURE_FREEZE, 0}, {3, FAILURE_ZERO, 0}, {0, 0, 0}};

constinit StaticImage airspeed_overlay = static_image({.resource_id = 1160, .gauge = &gauge_Airspeed});

// The table pairs dial points with values: 100 stands at (256, 134), to the right of the pivot at
// (147, 155). The first two rows share a point, and so do the last two, so the needle rests
// between 300 and 400 instead of turning on.
constinit Needle airspeed_needle = needle(
    {.resource_id = 1150, .x = 147, .y = 155, .pivot_x = 37, .pivot_y = 13, .gauge = &gauge_Airspeed,
     .children = element_list<&airspeed_overlay>, .failures = airspeed_needle_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_AIRSPEED, .table = calibration(airspeed_table)});

constinit StaticImage airspeed_face = static_image(
    {.resource_id = 1140, .gauge = &gauge_Airspeed, .children = element_list<&airspeed_needle>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

// Each mouse_group needs its own mouse_group_end, and mouse_list_end must come last because the
// header is given no count.
constinit MouseArea airspeed_mouse[] = {
    mouse_group(0, 0, 0, 0),
    mouse_host_tooltip(12290),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Altimeter

double KI_CALL altimeter_cover_thousands(ElementHeader* element) {
    // 999 ft shows the cover and 1000 ft hides it; altitudes below zero show it too. The value is
    // taken from the element's own source, so the callback fits an Icon built with VAR_ALTITUDE
    // and no other kind of element.
    return reinterpret_cast<Icon*>(element)->source.value.f64 < 1000 ? SHOW : HIDE;
}

// The same test one digit further left: at 5000 ft this cover still hides a leading zero, while
// the thousands cover has already gone.
double KI_CALL altimeter_cover_ten_thousands(ElementHeader* element) {
    return reinterpret_cast<Icon*>(element)->source.value.f64 < 10000 ? SHOW : HIDE;
}

// The striped flag drops on an altimeter failure or when the supply fails.
double KI_CALL altimeter_warning_flag(ElementHeader*) {
    // A failure shows the flag whatever the voltage, so the supply is read only when the altimeter
    // itself works.
    if (read_var_i32(VAR_ALTIMETER_FAIL) != 0) return SHOW;
    if (read_var_f64(VAR_SUPPLY_VOLTS) < POWERED_VOLTS) return SHOW;
    return HIDE;
}

// Shared by the pointer, the covers and the altitude drums, so that the whole altitude reading
// freezes together. With the covers left out, a cover could come or go over a drum that stands
// still.
constinit FailureEntry altitude_failures[] = {{3, FAILURE_FREEZE, 0}, {7, FAILURE_FREEZE, 0}, {0, 0, 0}};

// Half a revolution per 500 ft; the needle turns on past either end.
constinit CalibrationPoint altimeter_pointer_table[] = {{156, 109, 0, 0}, {156, 209, 500, 0}};
// Half a revolution per 57 mb.
constinit CalibrationPoint altimeter_knob_table[] = {{307, 290, 1013, 0}, {253, 290, 1070, 0}};

// The picture follows the pressure itself and not the clicks, so it also turns when the setting
// changes by other means. From 1013 to 1041.5 mb is a quarter turn.
constinit Needle altimeter_knob = needle(
    {.resource_id = 350, .x = 280, .y = 290, .pivot_x = 27, .pivot_y = 27, .gauge = &gauge_Altimeter,
     .image_flags = IMAGE_DIAL_NEEDLE},
    {.source = VAR_PRESSURE_MB, .table = calibration(altimeter_knob_table)});

constinit StaticImage altimeter_overlay = static_image(
    {.resource_id = 360, .gauge = &gauge_Altimeter, .children = element_list<&altimeter_knob>});

// The two table points lie straight above and below the pivot, which makes 1000 ft one revolution:
// at 1250 ft the needle has turned one and a quarter times.
constinit Needle altimeter_pointer = needle(
    {.resource_id = 260, .x = 156, .y = 159, .pivot_x = 9, .pivot_y = 9, .gauge = &gauge_Altimeter,
     .children = element_list<&altimeter_overlay>, .failures = altitude_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_ALTITUDE, .table = calibration(altimeter_pointer_table)});

// It has neither a source nor a failure list: the callback reads its own variables, so the flag
// still works while the altitude elements are frozen.
constinit Icon altimeter_flag = icon(
    {.resource_id = 270, .x = 103, .y = 99, .gauge = &gauge_Altimeter, .children = element_list<&altimeter_pointer>,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.callback = altimeter_warning_flag});

// Stands at the same corner as altitude_drum_10k and comes later in the child chain, so it is
// drawn over that drum. Move the two together.
constinit Icon altimeter_cover_10k = icon(
    {.resource_id = 330, .x = 107, .y = 91, .gauge = &gauge_Altimeter, .children = element_list<&altimeter_flag>,
     .failures = altitude_failures, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_ALTITUDE, .callback = altimeter_cover_ten_thousands});

// Covers altitude_drum_1k in the same way, at (129, 91).
constinit Icon altimeter_cover_1k = icon(
    {.resource_id = 310, .x = 129, .y = 91, .gauge = &gauge_Altimeter,
     .children = element_list<&altimeter_cover_10k>, .failures = altitude_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_ALTITUDE, .callback = altimeter_cover_thousands});

// One counter drum of the altimeter: place value a, roll width b, period P.
constexpr MovingImage altimeter_drum(uint32_t bitmap, int32_t x, int32_t y, uint32_t variable, double a, double b,
                                     double period, FailureEntry* failures, ElementHeader** children) {
    // The x limits and y_min are not used as limits here: they carry a, b and the period to
    // drum_counter_value. With a = 100 and period 1000, an altitude of 2345 ft leaves 345 and
    // shows a 3; with b = 1 the drum rolls during the last foot before 2400.
    return moving_image({.resource_id = bitmap, .x = x, .y = y, .gauge = &gauge_Altimeter, .children = children,
                         .failures = failures, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
                        {.x_min = a, .x_max = b, .y_source = variable, .y_min = period, .y_max = 0,
                         .y_callback = drum_counter_value});
}

// Every drum has the next element as its one child, so the drums form a single chain. Putting a
// drum elsewhere in it means relinking both neighbours.
constinit MovingImage altitude_drum_10k =
    altimeter_drum(340, 107, 91, VAR_ALTITUDE, 10000, 5, 100000, altitude_failures,
                   element_list<&altimeter_cover_1k>);
constinit MovingImage altitude_drum_1k =
    altimeter_drum(320, 129, 91, VAR_ALTITUDE, 1000, 5, 10000, altitude_failures, element_list<&altitude_drum_10k>);
constinit MovingImage altitude_drum_100 =
    altimeter_drum(300, 155, 81, VAR_ALTITUDE, 100, 1, 1000, altitude_failures, element_list<&altitude_drum_1k>);
// The last altitude digit: 2345 ft shows 4 here, and the rest is left to the pointer.
constinit MovingImage altitude_drum_10 =
    altimeter_drum(290, 176, 81, VAR_ALTITUDE, 10, 0.5, 100, altitude_failures, element_list<&altitude_drum_100>);
// The pressure drums take nullptr for failures, so the set pressure stays live while the altitude
// is frozen. At 1013 mb the four drums show 1, 0, 1 and 3.
constinit MovingImage mb_drum_1000 =
    altimeter_drum(280, 84, 194, VAR_PRESSURE_MB, 1000, 1, 10000, nullptr, element_list<&altitude_drum_10>);
constinit MovingImage mb_drum_100 =
    altimeter_drum(280, 95, 194, VAR_PRESSURE_MB, 100, 1, 1000, nullptr, element_list<&mb_drum_1000>);
constinit MovingImage mb_drum_10 =
    altimeter_drum(280, 106, 194, VAR_PRESSURE_MB, 10, 1, 100, nullptr, element_list<&mb_drum_100>);
constinit MovingImage mb_drum_1 =
    altimeter_drum(280, 117, 194, VAR_PRESSURE_MB, 1, 0.1, 10, nullptr, element_list<&mb_drum_10>);
// The inHg window reads a variable of its own and does not convert the millibars. A setting of
// 29.92 shows 2, 9, 9 and 2 from left to right.
constinit MovingImage inhg_drum_10 =
    altimeter_drum(280, 183, 194, VAR_PRESSURE_INHG, 10, 0.005, 100, nullptr, element_list<&mb_drum_1>);
constinit MovingImage inhg_drum_1 =
    altimeter_drum(280, 194, 194, VAR_PRESSURE_INHG, 1, 0.002, 10, nullptr, element_list<&inhg_drum_10>);
constinit MovingImage inhg_drum_01 =
    altimeter_drum(280, 206, 194, VAR_PRESSURE_INHG, 0.1, 0.001, 1, nullptr, element_list<&inhg_drum_1>);
// The period is ten times the place value, as on the other drums: 0.1 for a step of 0.01.
constinit MovingImage inhg_drum_001 =
    altimeter_drum(280, 217, 194, VAR_PRESSURE_INHG, 0.01, 0.001, 0.1, nullptr, element_list<&inhg_drum_01>);

constinit StaticImage altimeter_face = static_image(
    {.resource_id = 250, .gauge = &gauge_Altimeter, .children = element_list<&inhg_drum_001>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

// The two key areas split the knob at x = 280, its pivot, into a left half that lowers the
// pressure and a right half that raises it. If the knob moves, its group and both halves must
// follow.
constinit MouseArea altimeter_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_group(0, 0, 310, 192), mouse_host_tooltip(12369), mouse_group_end(),
        mouse_group(0, 216, 247, 101), mouse_host_tooltip(12369), mouse_group_end(),
        mouse_group(253, 263, 54, 54, 43834), mouse_group_end(),  // the pressure knob
        mouse_group(84, 194, 45, 20), mouse_host_tooltip(12372), mouse_group_end(),   // millibar window
        mouse_group(183, 194, 45, 20), mouse_host_tooltip(12371), mouse_group_end(),  // inHg window
        mouse_key(253, 263, 27, 54, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, KEY_PRESSURE_DOWN),
        mouse_key(280, 263, 27, 54, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, KEY_PRESSURE_UP),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Vertical_Speed: lit only while the supply is above 20 V.

// Degrees the knob picture has turned since load; counts steps, never wraps.
int32_t vsi_knob_angle = 0;

// The one power test for the scale and both needles, so they go dark and light up together.
bool vsi_powered() { return read_var_f64(VAR_SUPPLY_VOLTS) > POWERED_VOLTS; }

double KI_CALL vsi_scale_lit(ElementHeader*) { return vsi_powered() ? SHOW : HIDE; }

// Serves both needles. The return value is looked up in the needle's table, so it cannot say SHOW
// or HIDE; visibility is set on the side and the source value passes through unchanged.
double KI_CALL vsi_needle_powered(ElementHeader* element) {
    Needle* needle = reinterpret_cast<Needle*>(element);
    // Written on every call, for both states, so the needle comes back once the supply returns.
    set_hidden(element, !vsi_powered());
    return needle->source.value.f64;
}

double KI_CALL vsi_knob_position(ElementHeader*) { return static_cast<double>(vsi_knob_angle); }

// Turns the knob picture by a step, wrapping like the 32-bit counter it is.
void vsi_knob_turn(int32_t degrees) {
    // Signed overflow is undefined in C++, so the sum is formed unsigned. A step of -15 from 0
    // becomes 4294967281 and converts back to -15.
    vsi_knob_angle = static_cast<int32_t>(static_cast<uint32_t>(vsi_knob_angle) + static_cast<uint32_t>(degrees));
}

int32_t KI_CALL vsi_knob_decrease(MouseEvent*, uint32_t) {
    // At -6000 the click does nothing at all: the picture stays still too, so the knob seems to
    // have reached a stop.
    if (read_var_f64(VAR_SELECTED_VS) > -VS_SELECT_LIMIT) {
        vsi_knob_turn(-VSI_KNOB_STEP_DEGREES);
        host_key_event(KEY_VS_SELECT_DOWN, 0);
    }
    return 0;
}

int32_t KI_CALL vsi_knob_increase(MouseEvent*, uint32_t) {
    // The upper stop, independent of the lower one: at 6000 a click up is refused, but a click
    // down still works.
    if (read_var_f64(VAR_SELECTED_VS) < VS_SELECT_LIMIT) {
        vsi_knob_turn(VSI_KNOB_STEP_DEGREES);
        host_key_event(KEY_VS_SELECT_UP, 0);
    }
    return 0;
}

// Used by both needles, so a failure freezes or zeroes them as a pair.
constinit FailureEntry vsi_needle_failures[] = {{19, FAILURE_FREEZE, 0}, {3, FAILURE_ZERO, 0}, {0, 0, 0}};
constinit FailureEntry vsi_scale_failures[] = {{20, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

// Selected vertical speed, ft/min. Both needles stop at the 6000 ft/min mark.
constinit CalibrationPoint vsi_selected_table[] = {
    {258, 160, -7000, 0}, {258, 160, -6000, 0}, {252, 180, -5000, 0}, {243, 202, -4000, 0},
    {230, 210, -3500, 0}, {221, 225, -3000, 0}, {204, 233, -2500, 0}, {183, 244, -2000, 0},
    {153, 246, -1500, 0}, {110, 244, -1000, 0}, {68, 203, -500, 0},   {56, 147, 0, 0},
    {69, 93, 500, 0},     {111, 53, 1000, 0},   {153, 51, 1500, 0},   {182, 53, 2000, 0},
    {203, 63, 2500, 0},   {219, 72, 3000, 0},   {230, 85, 3500, 0},   {243, 93, 4000, 0},
    {252, 115, 5000, 0},  {255, 135, 6000, 0},  {255, 135, 7000, 0},
};

// The same dial points for the vertical speed in m/s x 256.
constexpr double ms256(double fpm) { return fpm * 256.0 / (60.0 * 3.28084); }
// Row for row the points of vsi_selected_table, so that equal speeds put both needles at the same
// mark; change the two together. As an example, 1000 ft/min is 5.08 m/s, which gives 1300.48.
constinit CalibrationPoint vsi_speed_table[] = {
    {258, 160, ms256(-7000), 0}, {258, 160, ms256(-6000), 0}, {252, 180, ms256(-5000), 0},
    {243, 202, ms256(-4000), 0}, {230, 210, ms256(-3500), 0}, {221, 225, ms256(-3000), 0},
    {204, 233, ms256(-2500), 0}, {183, 244, ms256(-2000), 0}, {153, 246, ms256(-1500), 0},
    {110, 244, ms256(-1000), 0}, {68, 203, ms256(-500), 0},   {56, 147, ms256(0), 0},
    {69, 93, ms256(500), 0},     {111, 53, ms256(1000), 0},   {153, 51, ms256(1500), 0},
    {182, 53, ms256(2000), 0},   {203, 63, ms256(2500), 0},   {219, 72, ms256(3000), 0},
    {230, 85, ms256(3500), 0},   {243, 93, ms256(4000), 0},   {252, 115, ms256(5000), 0},
    {255, 135, ms256(6000), 0},  {255, 135, ms256(7000), 0},
};

// One revolution per 360 degrees of knob angle.
constinit CalibrationPoint vsi_knob_table[] = {{249, 247, 0, 0}, {249, 287, 180, 0}};

// No source is set, as the angle comes from vsi_knob_position.
constinit Needle vsi_knob = needle(
    {.resource_id = 1370, .x = 249, .y = 267, .pivot_x = 29, .pivot_y = 29, .gauge = &gauge_Vertical_Speed,
     .image_flags = IMAGE_DIAL_NEEDLE},
    {.table = calibration(vsi_knob_table), .callback = vsi_knob_position});

constinit Needle vsi_speed_needle = needle(
    {.resource_id = 1350, .x = 154, .y = 146, .pivot_y = 7, .gauge = &gauge_Vertical_Speed,
     .children = element_list<&vsi_knob>, .failures = vsi_needle_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_BRIGHT},
    {.source = VAR_VERTICAL_SPEED, .table = calibration(vsi_speed_table), .callback = vsi_needle_powered});

// Turns about the same pivot as the speed needle, which is its child and so lies over it.
constinit Needle vsi_selected_needle = needle(
    {.resource_id = 1340, .x = 154, .y = 146, .pivot_y = 11, .gauge = &gauge_Vertical_Speed,
     .children = element_list<&vsi_speed_needle>, .failures = vsi_needle_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_BRIGHT},
    {.source = VAR_SELECTED_VS, .table = calibration(vsi_selected_table), .callback = vsi_needle_powered});

constinit Icon vsi_scale = icon(
    {.resource_id = 1360, .gauge = &gauge_Vertical_Speed, .children = element_list<&vsi_selected_needle>,
     .failures = vsi_scale_failures, .image_flags = IMAGE_LAMP},
    {.callback = vsi_scale_lit});

constinit StaticImage vsi_face = static_image(
    {.resource_id = 1330, .gauge = &gauge_Vertical_Speed, .children = element_list<&vsi_scale>});

// The halves meet at x = 249, the knob's pivot. They call handlers and not mouse_key, since a
// plain key would skip the limit and leave the picture unturned.
constinit MouseArea vsi_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_host_tooltip(12441),
        mouse_click(220, 238, 29, 58, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, vsi_knob_decrease),
        mouse_click(249, 238, 29, 58, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, vsi_knob_increase),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

// The header takes the bottom element of the tree, the mouse list and a service function. These
// three gauges pass nullptr for the last, as they do no work outside their callbacks.
GAUGE_HEADER(Airspeed, element_list<&airspeed_face>, airspeed_mouse, nullptr);
GAUGE_HEADER(Altimeter, element_list<&altimeter_face>, altimeter_mouse, nullptr);
GAUGE_HEADER(Vertical_Speed, element_list<&vsi_face>, vsi_mouse, nullptr);
