// Heading instruments: Bendix_HSI, King_RMI, Directionnal_Gyro and Whiskey_Compass.
//
// Element trees are written from the top of the drawing down to the face,
// since each child list must exist before the element that points to it.
#include <cstdint>

#include "common/click_sound.h"
#include "host/convert.h"
#include "gauges/frame/catalogue.h"
#include "gauges/systems/systems_state.h"

namespace {

// The two SET events carry the new whole degree as their value, worked out by knob_decrease or
// knob_increase.
constexpr uint32_t KEY_HEADING_BUG_SET = 0x101FA;
constexpr uint32_t KEY_COURSE_SET = 0x100B4;
// The drift events go out from the mouse list without a value, so the gyro needs no click
// function.
constexpr uint32_t KEY_GYRO_DRIFT_INC = 0x10155;
constexpr uint32_t KEY_GYRO_DRIFT_DEC = 0x10156;

// The level tests use "less than", so a level of exactly 10 is still accepted. The glideslope
// limit is twice as high, and between the two the NAV flag can be away while the GS flag shows.
constexpr double NAV_LEVEL_MIN = 10;
constexpr double GS_LEVEL_MIN = 20;
// A single bit, tested with & in rmi_needle, so the other bits of the status variable do not
// matter.
constexpr int32_t NO_VOR_SIGNAL = 0x80;
constexpr double RMI_PARKED = 90;  // the 3 o'clock position: no signal

// The HDG flags of the HSI, the gyro and the RMI.
double KI_CALL heading_flag(ElementHeader* element) {
    // The source is read as an integer, which suits the three icons using this callback: each has
    // VAR_HEADING_FAIL as its source.
    if (reinterpret_cast<Icon*>(element)->source.value.i32 != 0) return SHOW;
    if (read_var_i32(VAR_ELECTRICAL_FAIL) != 0) return SHOW;
    return HIDE;
}

// ===========================================================================
// Bendix_HSI

// Heading bug and course pointer sit on the card, which turns with the heading.
double KI_CALL hsi_relative_to_card(ElementHeader* element) {
    // The difference is not brought into 0 to 359. A bug at 10 with a heading of 350 gives -340,
    // the same direction as 20.
    return reinterpret_cast<Needle*>(element)->source.value.f64 - read_var_f64(VAR_HEADING);
}

double KI_CALL hsi_to_from_arrow(ElementHeader* element) {
    Needle* arrow = reinterpret_cast<Needle*>(element);
    const double heading = read_var_f64(VAR_HEADING);
    const double course = read_var_f64(VAR_HSI_COURSE);
    const double to_from = arrow->source.value.f64;
    // Set on each call, in both directions, so the arrow comes back by itself once power and a
    // non-zero indication return. The angle below is worked out even while it is hidden.
    set_hidden(element, radio_power.nav1_power == 0 || to_from == 0);
    const double relative = course - heading;
    // The arrow lies along the course pointer and is turned round for -1. With course 90 and
    // heading 30 it stands at 60, or at 240 for -1.
    return to_from == -1 ? relative + 180 : relative;
}

double KI_CALL hsi_deviation_offset(ElementHeader* element) {
    // Returns the raw deviation; the sprite's x_scale turns it into pixels, so scaling it here as
    // well would count twice.
    return reinterpret_cast<Sprite*>(element)->x_source.value.f64;
}

double KI_CALL hsi_deviation_rotation(ElementHeader* element) {
    // The sprite multiplies this by -1, giving heading minus course. That is the card's own
    // rotation, heading times 1, less the course, so the bar keeps its place on the card as the
    // aircraft turns.
    return reinterpret_cast<Sprite*>(element)->rotation_source.value.f64 - read_var_f64(VAR_HEADING);
}

// A valid state returns the variable's non-zero value, which the one-image
// icon shows as nothing.
double KI_CALL hsi_nav_flag(ElementHeader* element) {
    // Zero is the value that brings the flag up, so each check below can only force v to 0 and
    // none can clear a flag.
    double v = reinterpret_cast<Icon*>(element)->source.value.f64;
    if (read_var_i32(VAR_ELECTRICAL_FAIL) != 0) v = 0;
    // The receiver checks apply only while the source variable is 0. With another source, a failed
    // or weak NAV receiver leaves the flag alone, and only the electrical failure and the validity
    // variable count.
    if (read_var_f64(VAR_NAV_SOURCE) == 0) {
        if (read_var_i32(VAR_NAV_RECEIVER_FAIL) != 0) v = 0;
        if (read_var_f64(VAR_NAV_LEVEL) < NAV_LEVEL_MIN) v = 0;
    }
    return v;
}

double KI_CALL hsi_gs_pointer(ElementHeader* element) {
    Slider* pointer = reinterpret_cast<Slider*>(element);
    // Hiding is decided inside the position callback, so it is renewed whenever the pointer is
    // evaluated. Either cause alone is enough.
    set_hidden(element, radio_power.nav1_power == 0 || read_var_i32(VAR_GS_RECEIVED) == 0);
    return pointer->y_source.value.f64;
}

// With the GPS source the glideslope flag always shows.
double KI_CALL hsi_gs_flag(ElementHeader* element) {
    // Each test returns at once, so the order does not change the result. The received variable is
    // consulted only after all four have passed.
    if (read_var_i32(VAR_ELECTRICAL_FAIL) != 0) return SHOW;
    if (read_var_f64(VAR_NAV_SOURCE) != 0) return SHOW;
    if (read_var_i32(VAR_NAV_RECEIVER_FAIL) != 0) return SHOW;
    if (read_var_f64(VAR_NAV_LEVEL) < GS_LEVEL_MIN) return SHOW;
    // Negated to suit a one-image icon: 0, nothing received, selects the flag image, while 1
    // becomes -1, which selects none.
    return -static_cast<double>(reinterpret_cast<Icon*>(element)->source.value.i32);
}

// Knob halves: whole degrees 0 to 359; a left click steps 1, a right click 10.
void knob_decrease(uint32_t var, uint32_t key, uint32_t flags) {
    // The start value is read from the host at each click and no copy is kept here, so changes
    // made elsewhere are picked up.
    const int32_t h = to_i32(read_var_f64(var));
    // Left wins if both bits are set, and with neither bit no event is sent. Both branches wrap
    // within 0 to 359: a left click takes 0 to 359, and a right click takes 10 to 0 and 5 to 355.
    if (flags & MOUSE_LEFT)
        host_key_event(key, static_cast<uint32_t>(h <= 0 ? 359 : h - 1));
    else if (flags & MOUSE_RIGHT)
        host_key_event(key, static_cast<uint32_t>(h < 10 ? h + 350 : h - 10));
}

void knob_increase(uint32_t var, uint32_t key, uint32_t flags) {
    // The host variable is again the starting point, so the event carries an absolute heading and
    // not a step.
    const int32_t h = to_i32(read_var_f64(var));
    // The limits differ because the steps do. A left click takes 359 to 0; a right click takes 349
    // to 359, 350 to 0 and 355 to 5. Changing a step size means changing its limit and its wrap
    // amount together.
    if (flags & MOUSE_LEFT)
        host_key_event(key, static_cast<uint32_t>(h >= 359 ? 0 : h + 1));
    else if (flags & MOUSE_RIGHT)
        host_key_event(key, static_cast<uint32_t>(h > 349 ? h - 350 : h + 10));
}

// The flags are passed on untouched, since knob_decrease needs them to tell a step of 1 from a
// step of 10.
int32_t KI_CALL hsi_heading_knob_left(MouseEvent*, uint32_t flags) {
    knob_decrease(VAR_HEADING_BUG, KEY_HEADING_BUG_SET, flags);
    return 0;
}

int32_t KI_CALL hsi_heading_knob_right(MouseEvent*, uint32_t flags) {
    knob_increase(VAR_HEADING_BUG, KEY_HEADING_BUG_SET, flags);
    return 0;
}

// The course knob's left half steps from the HSI course, its right half from
// the course knob's own variable.
int32_t KI_CALL hsi_course_knob_left(MouseEvent*, uint32_t flags) {
    knob_decrease(VAR_HSI_COURSE, KEY_COURSE_SET, flags);
    return 0;
}

int32_t KI_CALL hsi_course_knob_right(MouseEvent*, uint32_t flags) {
    knob_increase(VAR_COURSE_KNOB, KEY_COURSE_SET, flags);
    return 0;
}

// Shared by the HSI card, the heading bug and the gyro card. Card and bug must freeze on the same
// failures, or the bug would drift across a stopped card.
constinit FailureEntry card_failures[] = {{20, FAILURE_FREEZE, 0}, {11, FAILURE_FREEZE, 0}, {0, 0, 0}};
// Shared by the course pointer, the to-from arrow and the deviation bar, which turn as one
// assembly and so must fail alike.
constinit FailureEntry hsi_course_failures[] = {
    {20, FAILURE_FREEZE, 0}, {21, FAILURE_FREEZE, 0}, {11, FAILURE_FREEZE, 0}, {14, FAILURE_ZERO, 0}, {0, 0, 0}};
// Unlike the needles above, the pointer is taken off the dial on these failures and not frozen at
// a stale deviation.
constinit FailureEntry hsi_gs_pointer_failures[] = {{21, FAILURE_NOT_DRAWN, 0}, {14, FAILURE_NOT_DRAWN, 0}, {0, 0, 0}};

// The knob picture turns with the bug value itself. Its pivot at (277, 246) less 24 each way gives
// (253, 222), the corner of its 48-pixel mouse group, so the two must be moved together.
constinit Needle hsi_heading_knob = needle(
    {.resource_id = 3100, .x = 277, .y = 246, .pivot_x = 24, .pivot_y = 24, .gauge = &gauge_Bendix_HSI,
     .image_flags = IMAGE_DIAL_NEEDLE, .special_flags = 0x2},
    {.source = VAR_HEADING_BUG});

// The same tie holds here: (51, 248) less 24 gives the course knob's mouse group at (27, 224).
constinit Needle hsi_course_knob = needle(
    {.resource_id = 3110, .x = 51, .y = 248, .pivot_x = 24, .pivot_y = 24, .gauge = &gauge_Bendix_HSI,
     .children = element_list<&hsi_heading_knob>, .image_flags = IMAGE_DIAL_NEEDLE},
    {.source = VAR_COURSE_KNOB});

constinit StaticImage hsi_overlay = static_image(
    {.resource_id = 3120, .gauge = &gauge_Bendix_HSI, .children = element_list<&hsi_course_knob>});

constinit Icon hsi_gs_off_flag = icon(
    {.resource_id = 3070, .x = 35, .y = 96, .gauge = &gauge_Bendix_HSI, .children = element_list<&hsi_overlay>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS},
    {.source = VAR_GS_RECEIVED, .callback = hsi_gs_flag});

// The y callback returns the unscaled deviation and y_scale is applied afterwards, so a deviation
// of 0.5 shifts the pointer by 22.5 pixels.
constinit Slider hsi_glideslope_pointer = slider(
    {.resource_id = 3060, .x = 35, .y = 148, .gauge = &gauge_Bendix_HSI, .children = element_list<&hsi_gs_off_flag>,
     .failures = hsi_gs_pointer_failures, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.x_source = VAR_GS_RECEIVED, .x_scale = 1, .y_source = VAR_GS_DEVIATION, .y_scale = 45,
     .y_callback = hsi_gs_pointer});

constinit Icon hsi_hdg_flag = icon(
    {.resource_id = 3090, .x = 205, .y = 50, .gauge = &gauge_Bendix_HSI,
     .children = element_list<&hsi_glideslope_pointer>, .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS},
    {.source = VAR_HEADING_FAIL, .callback = heading_flag});

constinit Icon hsi_nav_flag_icon = icon(
    {.resource_id = 3080, .x = 51, .y = 53, .gauge = &gauge_Bendix_HSI, .children = element_list<&hsi_hdg_flag>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS},
    {.source = VAR_NAV_VALID, .callback = hsi_nav_flag});

// Turns with the course pointer and moves across it, -49 pixels per unit.
constinit Sprite hsi_deviation_bar = sprite(
    {.resource_id = 3050, .x = 54, .y = 34, .pivot_x = 157, .pivot_y = 153, .gauge = &gauge_Bendix_HSI,
     .children = element_list<&hsi_nav_flag_icon>, .failures = hsi_course_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.x_source = VAR_DEVIATION, .x_scale = -49, .y_scale = 1, .rotation_source = VAR_HSI_COURSE, .rotation_scale = -1,
     .x_callback = hsi_deviation_offset, .rotation_callback = hsi_deviation_rotation});

// Drawn over the course pointer and under the deviation bar. It turns about (157, 153), the centre
// shared by all the turning parts of this dial: needles give it as x and y, sprites as their
// pivot.
constinit Needle hsi_to_from = needle(
    {.resource_id = 3020, .x = 157, .y = 153, .pivot_x = 11, .pivot_y = 32, .gauge = &gauge_Bendix_HSI,
     .children = element_list<&hsi_deviation_bar>, .failures = hsi_course_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_TO_FROM, .callback = hsi_to_from_arrow});

// Having no table, the needle takes the callback's result as an angle in degrees, so values below
// 0 or above 359 need no wrapping.
constinit Needle hsi_course_pointer = needle(
    {.resource_id = 3040, .x = 157, .y = 153, .pivot_x = 103, .pivot_y = 103, .gauge = &gauge_Bendix_HSI,
     .children = element_list<&hsi_to_from>, .failures = hsi_course_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_HSI_COURSE, .callback = hsi_relative_to_card});

constinit Needle hsi_heading_bug = needle(
    {.resource_id = 3030, .x = 157, .y = 153, .pivot_x = 10, .pivot_y = 103, .gauge = &gauge_Bendix_HSI,
     .children = element_list<&hsi_course_pointer>, .failures = card_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_HEADING_BUG, .callback = hsi_relative_to_card});

// No callback is needed, as the card turns by the heading itself. The needles and the bar do not
// inherit this rotation; each callback subtracts the heading again.
constinit Sprite hsi_card = sprite(
    {.resource_id = 3010, .x = 54, .y = 50, .pivot_x = 157, .pivot_y = 153, .gauge = &gauge_Bendix_HSI,
     .children = element_list<&hsi_heading_bug>, .failures = card_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.x_scale = 1, .y_scale = 1, .rotation_source = VAR_HEADING, .rotation_scale = 1});

constinit StaticImage hsi_bezel = static_image(
    {.resource_id = 3000, .gauge = &gauge_Bendix_HSI, .children = element_list<&hsi_card>});

// Click positions count from the corner of the enclosing group: the halves at x = 0 and 24 split
// each 48-pixel knob into decrease and increase. Both mouse buttons must be enabled, since the
// right one gives the steps of 10.
constinit MouseArea hsi_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_host_tooltip(12436),
        mouse_group(253, 222, 48, 48, 43827),  // heading knob
            mouse_click(0, 0, 24, 48, CURSOR_DOWN, MOUSE_LEFT | MOUSE_RIGHT | MOUSE_STEP, hsi_heading_knob_left),
            mouse_click(24, 0, 24, 48, CURSOR_UP, MOUSE_LEFT | MOUSE_RIGHT | MOUSE_STEP, hsi_heading_knob_right),
        mouse_group_end(),
        mouse_group(27, 224, 48, 48, 43832),  // course knob
            mouse_click(0, 0, 24, 48, CURSOR_DOWN, MOUSE_LEFT | MOUSE_RIGHT | MOUSE_STEP, hsi_course_knob_left),
            mouse_click(24, 0, 24, 48, CURSOR_UP, MOUSE_LEFT | MOUSE_RIGHT | MOUSE_STEP, hsi_course_knob_right),
        mouse_group_end(),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// King_RMI: each needle shows its VOR or the ADF, as its knob selects.

int32_t rmi_single_needle_adf = 1;
// The switches start differently, the single needle on ADF and this one on VOR2. Their values
// double as image numbers for the knobs, so they must stay 0 or 1.
int32_t rmi_double_needle_adf = 0;
// One sound serves both knobs; rmi_gauge_service forwards the gauge's service calls to it.
ClickSound rmi_sound;

// Chooses the needle's variable for the next evaluation; the value shown now
// is the one the host read for the variable in force before.
double rmi_needle(Needle* needle, int32_t shows_adf, uint32_t vor_var, int32_t nav_power, uint32_t status_var) {
    if (shows_adf != 0) {
        // The id is set before the power test, so the right variable is already selected when
        // power comes back.
        needle->source.id = VAR_ADF_BEARING;
        // An unpowered ADF parks the needle. Unlike the VOR branch, this one has no signal test.
        if (radio_power.adf_power == 0) return RMI_PARKED;
        return needle->source.value.f64;
    }
    // Written on each evaluation and not only after a click, which makes the switch variable the
    // single record of the selection.
    needle->source.id = vor_var;
    if (nav_power == 0) return RMI_PARKED;
    // The status is read only with the receiver powered, and it belongs to the same receiver as
    // vor_var, so callers must pass matching ids.
    if (read_var_i32(status_var) & NO_VOR_SIGNAL) return RMI_PARKED;
    return needle->source.value.f64;
}

// Binds the double needle to the second NAV receiver: bearing, power and status all come from that
// set, with the right knob's switch choosing between it and the ADF.
double KI_CALL rmi_double_needle(ElementHeader* element) {
    return rmi_needle(reinterpret_cast<Needle*>(element), rmi_double_needle_adf, VAR_VOR2_BEARING,
                      radio_power.nav2_power, VAR_NAV2_STATUS);
}

double KI_CALL rmi_single_needle(ElementHeader* element) {
    return rmi_needle(reinterpret_cast<Needle*>(element), rmi_single_needle_adf, VAR_VOR1_BEARING,
                      radio_power.nav1_power, VAR_NAV1_STATUS);
}

// The left knob controls the single needle and the right knob the double one, in these image
// functions as in the click functions below.
double KI_CALL rmi_left_knob_image(ElementHeader*) { return static_cast<double>(rmi_single_needle_adf); }
double KI_CALL rmi_right_knob_image(ElementHeader*) { return static_cast<double>(rmi_double_needle_adf); }

// Only flips the switch; the needle picks up the new variable at its next evaluation, through
// rmi_needle.
int32_t KI_CALL rmi_left_knob_click(MouseEvent*, uint32_t) {
    rmi_single_needle_adf = rmi_single_needle_adf == 0 ? 1 : 0;
    sound_play(&rmi_sound);
    return 0;
}

int32_t KI_CALL rmi_right_knob_click(MouseEvent*, uint32_t) {
    rmi_double_needle_adf = rmi_double_needle_adf == 0 ? 1 : 0;
    sound_play(&rmi_sound);
    return 0;
}

void KI_CALL rmi_gauge_service(GaugeHeader*, int32_t service, uint32_t extra) {
    click_sound_service(&rmi_sound, service, extra, WAVE_RADIO);
}

constinit FailureEntry rmi_card_failures[] = {{20, FAILURE_FREEZE, 0}, {11, FAILURE_NONE, 0}, {0, 0, 0}};
// Differs from the single needle's list only in having 15 where that one has 14. The single needle
// uses the first receiver, as does the HSI, whose lists also name 14.
constinit FailureEntry rmi_double_failures[] = {
    {20, FAILURE_FREEZE, 0}, {5, FAILURE_NONE, 0}, {15, FAILURE_NONE, 0}, {21, FAILURE_NONE, 0}, {0, 0, 0}};
constinit FailureEntry rmi_single_failures[] = {
    {20, FAILURE_FREEZE, 0}, {5, FAILURE_NONE, 0}, {14, FAILURE_NONE, 0}, {21, FAILURE_NONE, 0}, {0, 0, 0}};

// Last link of the RMI chain. Two images are needed because the callback returns 0 or 1.
constinit Icon rmi_right_knob = icon(
    {.resource_id = 3180, .x = 217, .y = 211, .gauge = &gauge_King_RMI},
    {.image_count = 2, .callback = rmi_right_knob_image});  // VOR2, ADF

constinit Icon rmi_left_knob = icon(
    {.resource_id = 3170, .x = 41, .y = 211, .gauge = &gauge_King_RMI, .children = element_list<&rmi_right_knob>},
    {.image_count = 2, .callback = rmi_left_knob_image});  // VOR1, ADF

constinit StaticImage rmi_overlay = static_image(
    {.resource_id = 3210, .gauge = &gauge_King_RMI, .children = element_list<&rmi_left_knob>});

constinit Icon rmi_hdg_flag = icon(
    {.resource_id = 3220, .x = 41, .y = 52, .gauge = &gauge_King_RMI, .children = element_list<&rmi_overlay>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS},
    {.source = VAR_HEADING_FAIL, .callback = heading_flag});

// Relative bearing: 0 straight up, 180 straight down, on past 180 at the same rate.
constinit CalibrationPoint rmi_needle_table[] = {{157, 52, 0, 0}, {157, 252, 180, 0}};

// The source given here is only a starting value: the switch begins on ADF, so the first
// evaluation replaces it. The parked value of 90 passes through the same table as a real bearing.
constinit Needle rmi_single = needle(
    {.resource_id = 3200, .x = 157, .y = 152, .pivot_x = 102, .pivot_y = 9, .gauge = &gauge_King_RMI,
     .children = element_list<&rmi_hdg_flag>, .failures = rmi_single_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_VOR1_BEARING, .table = calibration(rmi_needle_table), .callback = rmi_single_needle});

// Uses the same table and centre as the single needle, which is its child and is therefore drawn
// on top when the two bearings agree.
constinit Needle rmi_double = needle(
    {.resource_id = 3190, .x = 157, .y = 152, .pivot_x = 105, .pivot_y = 17, .gauge = &gauge_King_RMI,
     .children = element_list<&rmi_single>, .failures = rmi_double_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_VOR2_BEARING, .table = calibration(rmi_needle_table), .callback = rmi_double_needle});

// The pivot must match the needles' x and y of (157, 152), or their readings would no longer line
// up with the card.
constinit Sprite rmi_card = sprite(
    {.resource_id = 3160, .x = 42, .y = 29, .pivot_x = 157, .pivot_y = 152, .gauge = &gauge_King_RMI,
     .children = element_list<&rmi_double>, .failures = rmi_card_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.rotation_source = VAR_HEADING, .rotation_scale = 1});

constinit StaticImage rmi_face = static_image(
    {.resource_id = 3150, .gauge = &gauge_King_RMI, .children = element_list<&rmi_card>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

// Each switch rectangle appears twice, once for its tooltip and once for its click, so both copies
// must be changed together. The first group ends at y = 247, where the switches begin, and so does
// not overlap them.
constinit MouseArea rmi_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_group(0, 0, 314, 247, 43866), mouse_group_end(),
        mouse_group(13, 247, 56, 56), mouse_tooltip("Single needle switch VOR1<->ADF"), mouse_group_end(),
        mouse_group(239, 247, 56, 56), mouse_tooltip("Double needle switch VOR2<->ADF"), mouse_group_end(),
        mouse_click(13, 247, 56, 56, CURSOR_HAND, MOUSE_LEFT, rmi_left_knob_click),
        mouse_click(239, 247, 56, 56, CURSOR_HAND, MOUSE_LEFT, rmi_right_knob_click),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Directionnal_Gyro

constinit Icon gyro_hdg_flag = icon(
    {.resource_id = 3340, .x = 187, .y = 39, .gauge = &gauge_Directionnal_Gyro},
    {.source = VAR_HEADING_FAIL, .callback = heading_flag});

// Turns exactly as the HSI card does, straight from the heading, and shares its failure list.
constinit Sprite gyro_card = sprite(
    {.resource_id = 3330, .x = 32, .y = 29, .pivot_x = 160, .pivot_y = 157, .gauge = &gauge_Directionnal_Gyro,
     .children = element_list<&gyro_hdg_flag>, .failures = card_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.x_scale = 1, .y_scale = 1, .rotation_source = VAR_HEADING, .rotation_scale = 1});

constinit StaticImage gyro_bezel = static_image(
    {.resource_id = 3320, .gauge = &gauge_Directionnal_Gyro, .children = element_list<&gyro_card>});

// The two keys sit side by side, 9 + 27 = 36, so there is no dead strip between decrease and
// increase.
constinit MouseArea gyro_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_host_tooltip(12808),
        mouse_key(9, 256, 27, 54, CURSOR_DOWN, MOUSE_LEFT | MOUSE_STEP, KEY_GYRO_DRIFT_DEC),
        mouse_key(36, 256, 27, 54, CURSOR_UP, MOUSE_LEFT | MOUSE_STEP, KEY_GYRO_DRIFT_INC),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Whiskey_Compass: the card strip moves across the window as the heading
// goes from 360 to 0.

constinit FailureEntry compass_failures[] = {{12, FAILURE_NONE, 0}, {0, 0, 0}};

// No callback is attached: the strip's position follows directly from VAR_COMPASS and the limits
// given here, with the housing drawn beneath it as its parent.
constinit MovingImage compass_strip = moving_image(
    {.resource_id = 380, .x = 20, .y = 50, .gauge = &gauge_Whiskey_Compass, .failures = compass_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.x_source = VAR_COMPASS, .x_min = 360, .y_min = 360, .y_max = 360});

constinit StaticImage compass_housing = static_image(
    {.resource_id = 370, .gauge = &gauge_Whiskey_Compass, .children = element_list<&compass_strip>});

constinit MouseArea compass_mouse[] = {
    mouse_group(0, 0, 0, 0, 43895),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

// Of the four gauges only King_RMI passes a service callback, because it is the only one here that
// owns a sound.
GAUGE_HEADER(Bendix_HSI, element_list<&hsi_bezel>, hsi_mouse, nullptr);
GAUGE_HEADER(King_RMI, element_list<&rmi_face>, rmi_mouse, rmi_gauge_service);
GAUGE_HEADER(Directionnal_Gyro, element_list<&gyro_bezel>, gyro_mouse, nullptr);
GAUGE_HEADER(Whiskey_Compass, element_list<&compass_housing>, compass_mouse, nullptr);
