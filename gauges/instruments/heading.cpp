// Heading instruments: Bendix_HSI, King_RMI, Directionnal_Gyro and Whiskey_Compass.
//
// Element trees are written from the top of the drawing down to the face,
// since each child list must exist before the element that points to it.
#include <cstdint>

#include "common/click_sound.h"
#include "common/convert.h"
#include "gauges/frame/catalogue.h"
#include "gauges/systems/systems_state.h"

namespace {

constexpr uint32_t VAR_ADF_BEARING = 39;
constexpr uint32_t VAR_COURSE_KNOB = 45;
constexpr uint32_t VAR_NAV1_STATUS = 46;  // integer; bit 0x80: no usable VOR
constexpr uint32_t VAR_NAV2_STATUS = 55;
constexpr uint32_t VAR_VOR2_BEARING = 59;
constexpr uint32_t VAR_COMPASS = 83;
constexpr uint32_t VAR_HEADING = 84;
constexpr uint32_t VAR_ELECTRICAL_FAIL = 279;
constexpr uint32_t VAR_HEADING_FAIL = 282;
constexpr uint32_t VAR_NAV_RECEIVER_FAIL = 285;
constexpr uint32_t VAR_VOR1_BEARING = 550;
constexpr uint32_t VAR_NAV_LEVEL = 755;
constexpr uint32_t VAR_NAV_SOURCE = 848;  // 0 NAV, 1 GPS
constexpr uint32_t VAR_DEVIATION = 849;
constexpr uint32_t VAR_GS_DEVIATION = 850;
constexpr uint32_t VAR_NAV_VALID = 851;
constexpr uint32_t VAR_GS_RECEIVED = 852;  // integer
constexpr uint32_t VAR_TO_FROM = 853;      // 0 none, -1 FROM, else TO
constexpr uint32_t VAR_HSI_COURSE = 854;
constexpr uint32_t VAR_HEADING_BUG = 855;

constexpr uint32_t KEY_HEADING_BUG_SET = 0x101FA;
constexpr uint32_t KEY_COURSE_SET = 0x100B4;
constexpr uint32_t KEY_GYRO_DRIFT_INC = 0x10155;
constexpr uint32_t KEY_GYRO_DRIFT_DEC = 0x10156;

constexpr double NAV_LEVEL_MIN = 10;
constexpr double GS_LEVEL_MIN = 20;
constexpr int32_t NO_VOR_SIGNAL = 0x80;
constexpr double RMI_PARKED = 90;  // the 3 o'clock position: no signal

constexpr double SHOW = 0;
constexpr double HIDE = -1;

void set_hidden(ElementHeader* element, bool hidden) {
    if (hidden)
        element->image_flags |= IMAGE_HIDDEN;
    else
        element->image_flags &= ~IMAGE_HIDDEN;
}

// The HDG flags of the HSI, the gyro and the RMI.
double KI_CALL heading_flag(ElementHeader* element) {
    if (reinterpret_cast<Icon*>(element)->source.value.i32 != 0) return SHOW;
    if (read_var_i32(VAR_ELECTRICAL_FAIL) != 0) return SHOW;
    return HIDE;
}

// ===========================================================================
// Bendix_HSI

// Heading bug and course pointer sit on the card, which turns with the heading.
double KI_CALL hsi_relative_to_card(ElementHeader* element) {
    return reinterpret_cast<Needle*>(element)->source.value.f64 - read_var_f64(VAR_HEADING);
}

double KI_CALL hsi_to_from_arrow(ElementHeader* element) {
    Needle* arrow = reinterpret_cast<Needle*>(element);
    const double heading = read_var_f64(VAR_HEADING);
    const double course = read_var_f64(VAR_HSI_COURSE);
    const double to_from = arrow->source.value.f64;
    set_hidden(element, radio_power.nav1_power == 0 || to_from == 0);
    const double relative = course - heading;
    return to_from == -1 ? relative + 180 : relative;
}

double KI_CALL hsi_deviation_offset(ElementHeader* element) {
    return reinterpret_cast<Sprite*>(element)->x_source.value.f64;
}

double KI_CALL hsi_deviation_rotation(ElementHeader* element) {
    return reinterpret_cast<Sprite*>(element)->rotation_source.value.f64 - read_var_f64(VAR_HEADING);
}

// A valid state returns the variable's non-zero value, which the one-image
// icon shows as nothing.
double KI_CALL hsi_nav_flag(ElementHeader* element) {
    double v = reinterpret_cast<Icon*>(element)->source.value.f64;
    if (read_var_i32(VAR_ELECTRICAL_FAIL) != 0) v = 0;
    if (read_var_f64(VAR_NAV_SOURCE) == 0) {
        if (read_var_i32(VAR_NAV_RECEIVER_FAIL) != 0) v = 0;
        if (read_var_f64(VAR_NAV_LEVEL) < NAV_LEVEL_MIN) v = 0;
    }
    return v;
}

double KI_CALL hsi_gs_pointer(ElementHeader* element) {
    Slider* pointer = reinterpret_cast<Slider*>(element);
    set_hidden(element, radio_power.nav1_power == 0 || read_var_i32(VAR_GS_RECEIVED) == 0);
    return pointer->y_source.value.f64;
}

// With the GPS source the glideslope flag always shows.
double KI_CALL hsi_gs_flag(ElementHeader* element) {
    if (read_var_i32(VAR_ELECTRICAL_FAIL) != 0) return SHOW;
    if (read_var_f64(VAR_NAV_SOURCE) != 0) return SHOW;
    if (read_var_i32(VAR_NAV_RECEIVER_FAIL) != 0) return SHOW;
    if (read_var_f64(VAR_NAV_LEVEL) < GS_LEVEL_MIN) return SHOW;
    return -static_cast<double>(reinterpret_cast<Icon*>(element)->source.value.i32);
}

// Knob halves: whole degrees 0 to 359; a left click steps 1, a right click 10.
void knob_decrease(uint32_t var, uint32_t key, uint32_t flags) {
    const int32_t h = to_i32(read_var_f64(var));
    if (flags & MOUSE_LEFT)
        host_key_event(key, static_cast<uint32_t>(h <= 0 ? 359 : h - 1));
    else if (flags & MOUSE_RIGHT)
        host_key_event(key, static_cast<uint32_t>(h < 10 ? h + 350 : h - 10));
}

void knob_increase(uint32_t var, uint32_t key, uint32_t flags) {
    const int32_t h = to_i32(read_var_f64(var));
    if (flags & MOUSE_LEFT)
        host_key_event(key, static_cast<uint32_t>(h >= 359 ? 0 : h + 1));
    else if (flags & MOUSE_RIGHT)
        host_key_event(key, static_cast<uint32_t>(h > 349 ? h - 350 : h + 10));
}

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

FailureEntry card_failures[] = {{20, 1, 0}, {11, 1, 0}, {0, 0, 0}};
FailureEntry hsi_course_failures[] = {{20, 1, 0}, {21, 1, 0}, {11, 1, 0}, {14, 2, 0}, {0, 0, 0}};
FailureEntry hsi_gs_pointer_failures[] = {{21, 3, 0}, {14, 3, 0}, {0, 0, 0}};

Needle hsi_heading_knob = {
    .h = {.kind = ELEMENT_NEEDLE, .resource_id = 3100, .x = 277, .y = 246, .pivot_x = 24, .pivot_y = 24,
          .gauge = &gauge_Bendix_HSI, .image_flags = 0x83, .special_flags = 0x2},
    .source = {.id = VAR_HEADING_BUG},
};
ElementHeader* hsi_course_knob_children[] = {&hsi_heading_knob.h, nullptr};

Needle hsi_course_knob = {
    .h = {.kind = ELEMENT_NEEDLE, .resource_id = 3110, .x = 51, .y = 248, .pivot_x = 24, .pivot_y = 24,
          .gauge = &gauge_Bendix_HSI, .children = hsi_course_knob_children, .image_flags = 0x83},
    .source = {.id = VAR_COURSE_KNOB},
};
ElementHeader* hsi_overlay_children[] = {&hsi_course_knob.h, nullptr};

StaticImage hsi_overlay = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 3120, .gauge = &gauge_Bendix_HSI,
                                 .children = hsi_overlay_children, .image_flags = 0x3}};
ElementHeader* hsi_gs_flag_children[] = {&hsi_overlay.h, nullptr};

Icon hsi_gs_off_flag = {
    .h = {.kind = ELEMENT_ICON, .resource_id = 3070, .x = 35, .y = 96, .gauge = &gauge_Bendix_HSI,
          .children = hsi_gs_flag_children, .image_flags = 0x4003},
    .source = {.id = VAR_GS_RECEIVED},
    .scale = 1.0,
    .image_count = 1,
    .callback = hsi_gs_flag,
};
ElementHeader* hsi_gs_pointer_children[] = {&hsi_gs_off_flag.h, nullptr};

Slider hsi_glideslope_pointer = {
    .h = {.kind = ELEMENT_SLIDER, .resource_id = 3060, .x = 35, .y = 148, .gauge = &gauge_Bendix_HSI,
          .children = hsi_gs_pointer_children, .failures = hsi_gs_pointer_failures, .image_flags = 0x4083},
    .x_source = {.id = VAR_GS_RECEIVED},
    .x_scale = 1,
    .y_source = {.id = VAR_GS_DEVIATION},
    .y_scale = 45,
    .y_callback = hsi_gs_pointer,
};
ElementHeader* hsi_hdg_flag_children[] = {&hsi_glideslope_pointer.h, nullptr};

Icon hsi_hdg_flag = {
    .h = {.kind = ELEMENT_ICON, .resource_id = 3090, .x = 205, .y = 50, .gauge = &gauge_Bendix_HSI,
          .children = hsi_hdg_flag_children, .image_flags = 0x4003},
    .source = {.id = VAR_HEADING_FAIL},
    .scale = 1.0,
    .image_count = 1,
    .callback = heading_flag,
};
ElementHeader* hsi_nav_flag_children[] = {&hsi_hdg_flag.h, nullptr};

Icon hsi_nav_flag_icon = {
    .h = {.kind = ELEMENT_ICON, .resource_id = 3080, .x = 51, .y = 53, .gauge = &gauge_Bendix_HSI,
          .children = hsi_nav_flag_children, .image_flags = 0x4003},
    .source = {.id = VAR_NAV_VALID},
    .scale = 1.0,
    .image_count = 1,
    .callback = hsi_nav_flag,
};
ElementHeader* hsi_deviation_children[] = {&hsi_nav_flag_icon.h, nullptr};

// Turns with the course pointer and moves across it, -49 pixels per unit.
Sprite hsi_deviation_bar = {
    .h = {.kind = ELEMENT_SPRITE, .resource_id = 3050, .x = 54, .y = 34, .pivot_x = 157, .pivot_y = 153,
          .gauge = &gauge_Bendix_HSI, .children = hsi_deviation_children, .failures = hsi_course_failures,
          .image_flags = 0x4083},
    .x_source = {.id = VAR_DEVIATION},
    .x_scale = -49,
    .y_scale = 1,
    .rotation_source = {.id = VAR_HSI_COURSE},
    .rotation_scale = -1,
    .texture_scale_x = 1,
    .texture_scale_y = 1,
    .x_callback = hsi_deviation_offset,
    .rotation_callback = hsi_deviation_rotation,
};
ElementHeader* hsi_to_from_children[] = {&hsi_deviation_bar.h, nullptr};

Needle hsi_to_from = {
    .h = {.kind = ELEMENT_NEEDLE, .resource_id = 3020, .x = 157, .y = 153, .pivot_x = 11, .pivot_y = 32,
          .gauge = &gauge_Bendix_HSI, .children = hsi_to_from_children, .failures = hsi_course_failures,
          .image_flags = 0x4083},
    .source = {.id = VAR_TO_FROM},
    .callback = hsi_to_from_arrow,
};
ElementHeader* hsi_course_pointer_children[] = {&hsi_to_from.h, nullptr};

Needle hsi_course_pointer = {
    .h = {.kind = ELEMENT_NEEDLE, .resource_id = 3040, .x = 157, .y = 153, .pivot_x = 103, .pivot_y = 103,
          .gauge = &gauge_Bendix_HSI, .children = hsi_course_pointer_children, .failures = hsi_course_failures,
          .image_flags = 0x4083},
    .source = {.id = VAR_HSI_COURSE},
    .callback = hsi_relative_to_card,
};
ElementHeader* hsi_heading_bug_children[] = {&hsi_course_pointer.h, nullptr};

Needle hsi_heading_bug = {
    .h = {.kind = ELEMENT_NEEDLE, .resource_id = 3030, .x = 157, .y = 153, .pivot_x = 10, .pivot_y = 103,
          .gauge = &gauge_Bendix_HSI, .children = hsi_heading_bug_children, .failures = card_failures,
          .image_flags = 0x4083},
    .source = {.id = VAR_HEADING_BUG},
    .callback = hsi_relative_to_card,
};
ElementHeader* hsi_card_children[] = {&hsi_heading_bug.h, nullptr};

Sprite hsi_card = {
    .h = {.kind = ELEMENT_SPRITE, .resource_id = 3010, .x = 54, .y = 50, .pivot_x = 157, .pivot_y = 153,
          .gauge = &gauge_Bendix_HSI, .children = hsi_card_children, .failures = card_failures,
          .image_flags = 0x4083},
    .x_scale = 1,
    .y_scale = 1,
    .rotation_source = {.id = VAR_HEADING},
    .rotation_scale = 1,
    .texture_scale_x = 1,
    .texture_scale_y = 1,
};
ElementHeader* hsi_bezel_children[] = {&hsi_card.h, nullptr};

StaticImage hsi_bezel = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 3000, .gauge = &gauge_Bendix_HSI,
                               .children = hsi_bezel_children, .image_flags = 0x3}};
ElementHeader* hsi_elements[] = {&hsi_bezel.h, nullptr};

MouseArea hsi_mouse[] = {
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
int32_t rmi_double_needle_adf = 0;
ClickSound rmi_sound;

// Chooses the needle's variable for the next evaluation; the value shown now
// is the one the host read for the variable in force before.
double rmi_needle(Needle* needle, int32_t shows_adf, uint32_t vor_var, int32_t nav_power, uint32_t status_var) {
    if (shows_adf != 0) {
        needle->source.id = VAR_ADF_BEARING;
        if (radio_power.adf_power == 0) return RMI_PARKED;
        return needle->source.value.f64;
    }
    needle->source.id = vor_var;
    if (nav_power == 0) return RMI_PARKED;
    if (read_var_i32(status_var) & NO_VOR_SIGNAL) return RMI_PARKED;
    return needle->source.value.f64;
}

double KI_CALL rmi_double_needle(ElementHeader* element) {
    return rmi_needle(reinterpret_cast<Needle*>(element), rmi_double_needle_adf, VAR_VOR2_BEARING,
                      radio_power.nav2_power, VAR_NAV2_STATUS);
}

double KI_CALL rmi_single_needle(ElementHeader* element) {
    return rmi_needle(reinterpret_cast<Needle*>(element), rmi_single_needle_adf, VAR_VOR1_BEARING,
                      radio_power.nav1_power, VAR_NAV1_STATUS);
}

double KI_CALL rmi_left_knob_image(ElementHeader*) { return static_cast<double>(rmi_single_needle_adf); }
double KI_CALL rmi_right_knob_image(ElementHeader*) { return static_cast<double>(rmi_double_needle_adf); }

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

FailureEntry rmi_card_failures[] = {{20, 1, 0}, {11, 0, 0}, {0, 0, 0}};
FailureEntry rmi_double_failures[] = {{20, 1, 0}, {5, 0, 0}, {15, 0, 0}, {21, 0, 0}, {0, 0, 0}};
FailureEntry rmi_single_failures[] = {{20, 1, 0}, {5, 0, 0}, {14, 0, 0}, {21, 0, 0}, {0, 0, 0}};

Icon rmi_right_knob = {
    .h = {.kind = ELEMENT_ICON, .resource_id = 3180, .x = 217, .y = 211, .gauge = &gauge_King_RMI,
          .image_flags = 0x3},
    .scale = 1.0,
    .image_count = 2,  // VOR2, ADF
    .callback = rmi_right_knob_image,
};
ElementHeader* rmi_left_knob_children[] = {&rmi_right_knob.h, nullptr};

Icon rmi_left_knob = {
    .h = {.kind = ELEMENT_ICON, .resource_id = 3170, .x = 41, .y = 211, .gauge = &gauge_King_RMI,
          .children = rmi_left_knob_children, .image_flags = 0x3},
    .scale = 1.0,
    .image_count = 2,  // VOR1, ADF
    .callback = rmi_left_knob_image,
};
ElementHeader* rmi_overlay_children[] = {&rmi_left_knob.h, nullptr};

StaticImage rmi_overlay = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 3210, .gauge = &gauge_King_RMI,
                                 .children = rmi_overlay_children, .image_flags = 0x3}};
ElementHeader* rmi_hdg_flag_children[] = {&rmi_overlay.h, nullptr};

Icon rmi_hdg_flag = {
    .h = {.kind = ELEMENT_ICON, .resource_id = 3220, .x = 41, .y = 52, .gauge = &gauge_King_RMI,
          .children = rmi_hdg_flag_children, .image_flags = 0x4003},
    .source = {.id = VAR_HEADING_FAIL},
    .scale = 1.0,
    .image_count = 1,
    .callback = heading_flag,
};
ElementHeader* rmi_single_children[] = {&rmi_hdg_flag.h, nullptr};

// Relative bearing: 0 straight up, 180 straight down, on past 180 at the same rate.
CalibrationPoint rmi_needle_table[] = {{157, 52, 0, 0}, {157, 252, 180, 0}};

Needle rmi_single = {
    .h = {.kind = ELEMENT_NEEDLE, .resource_id = 3200, .x = 157, .y = 152, .pivot_x = 102, .pivot_y = 9,
          .gauge = &gauge_King_RMI, .children = rmi_single_children, .failures = rmi_single_failures,
          .image_flags = 0x4083},
    .source = {.id = VAR_VOR1_BEARING},
    .table = rmi_needle_table,
    .table_count = 2,
    .callback = rmi_single_needle,
};
ElementHeader* rmi_double_children[] = {&rmi_single.h, nullptr};

Needle rmi_double = {
    .h = {.kind = ELEMENT_NEEDLE, .resource_id = 3190, .x = 157, .y = 152, .pivot_x = 105, .pivot_y = 17,
          .gauge = &gauge_King_RMI, .children = rmi_double_children, .failures = rmi_double_failures,
          .image_flags = 0x4083},
    .source = {.id = VAR_VOR2_BEARING},
    .table = rmi_needle_table,
    .table_count = 2,
    .callback = rmi_double_needle,
};
ElementHeader* rmi_card_children[] = {&rmi_double.h, nullptr};

Sprite rmi_card = {
    .h = {.kind = ELEMENT_SPRITE, .resource_id = 3160, .x = 42, .y = 29, .pivot_x = 157, .pivot_y = 152,
          .gauge = &gauge_King_RMI, .children = rmi_card_children, .failures = rmi_card_failures,
          .image_flags = 0x4083},
    .x_scale = 0,
    .y_scale = 0,
    .rotation_source = {.id = VAR_HEADING},
    .rotation_scale = 1,
    .texture_scale_x = 1,
    .texture_scale_y = 1,
};
ElementHeader* rmi_face_children[] = {&rmi_card.h, nullptr};

StaticImage rmi_face = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 3150, .gauge = &gauge_King_RMI,
                              .children = rmi_face_children, .image_flags = 0x4003}};
ElementHeader* rmi_elements[] = {&rmi_face.h, nullptr};

MouseArea rmi_mouse[] = {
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

Icon gyro_hdg_flag = {
    .h = {.kind = ELEMENT_ICON, .resource_id = 3340, .x = 187, .y = 39, .gauge = &gauge_Directionnal_Gyro,
          .image_flags = 0x3},
    .source = {.id = VAR_HEADING_FAIL},
    .scale = 1.0,
    .image_count = 1,
    .callback = heading_flag,
};
ElementHeader* gyro_card_children[] = {&gyro_hdg_flag.h, nullptr};

Sprite gyro_card = {
    .h = {.kind = ELEMENT_SPRITE, .resource_id = 3330, .x = 32, .y = 29, .pivot_x = 160, .pivot_y = 157,
          .gauge = &gauge_Directionnal_Gyro, .children = gyro_card_children, .failures = card_failures,
          .image_flags = 0x4083},
    .x_scale = 1,
    .y_scale = 1,
    .rotation_source = {.id = VAR_HEADING},
    .rotation_scale = 1,
    .texture_scale_x = 1,
    .texture_scale_y = 1,
};
ElementHeader* gyro_bezel_children[] = {&gyro_card.h, nullptr};

StaticImage gyro_bezel = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 3320, .gauge = &gauge_Directionnal_Gyro,
                                .children = gyro_bezel_children, .image_flags = 0x3}};
ElementHeader* gyro_elements[] = {&gyro_bezel.h, nullptr};

MouseArea gyro_mouse[] = {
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

FailureEntry compass_failures[] = {{12, 0, 0}, {0, 0, 0}};

MovingImage compass_strip = {
    .h = {.kind = ELEMENT_MOVING_IMAGE, .resource_id = 380, .x = 20, .y = 50, .gauge = &gauge_Whiskey_Compass,
          .failures = compass_failures, .image_flags = 0x4083},
    .x_source = {.id = VAR_COMPASS},
    .x_min = 360,
    .x_max = 0,
    .y_min = 360,
    .y_max = 360,
};
ElementHeader* compass_housing_children[] = {&compass_strip.h, nullptr};

StaticImage compass_housing = {.h = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 370, .gauge = &gauge_Whiskey_Compass,
                                     .children = compass_housing_children, .image_flags = 0x3}};
ElementHeader* compass_elements[] = {&compass_housing.h, nullptr};

MouseArea compass_mouse[] = {
    mouse_group(0, 0, 0, 0, 43895),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

GAUGE_HEADER(Bendix_HSI, hsi_elements, hsi_mouse, nullptr);
GAUGE_HEADER(King_RMI, rmi_elements, rmi_mouse, rmi_gauge_service);
GAUGE_HEADER(Directionnal_Gyro, gyro_elements, gyro_mouse, nullptr);
GAUGE_HEADER(Whiskey_Compass, compass_elements, compass_mouse, nullptr);
