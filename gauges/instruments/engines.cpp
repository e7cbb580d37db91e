// Engine instruments: the five single-engine gauges (defined for engine 1,
// moved to another engine at install by the engine number in their parameter
// text), the synchroscope and the blade-angle dial of both propellers.
//
// Element trees are written from the top of the drawing down to the face,
// since each child list must exist before the element that points to it.
#include <cstdint>
#include <numbers>
#include <cstdio>

#include "common/engine_remap.h"
#include "gauges/frame/catalogue.h"

namespace {

// Most engine needles drop on failures 2 and 20 alike.
constinit FailureEntry engine_failures[] = {{2, FAILURE_NONE, 0}, {20, FAILURE_ZERO, 0}, {0, 0, 0}};

// ===========================================================================
// Torque: 0 to 120 %.

constinit CalibrationPoint torque_table[] = {
    {33, 180, -0.1, 0}, {33, 180, 0, 0}, {160, 39, 0.6, 0}, {257, 129, 1, 0}, {249, 199, 1.2, 0}, {249, 199, 1.5, 0},
};
// The all-zero entry closes the list, which is handed over without a count. Failure 20 freezes
// this needle where it stands, whereas the shared engine_failures list has FAILURE_ZERO for it, so
// the two lists are not interchangeable.
constinit FailureEntry torque_failures[] = {{20, FAILURE_FREEZE, 0}, {2, FAILURE_NONE, 0}, {0, 0, 0}};

// Leaf of the torque tree: having no children it ends the chain of face, needle and overlay, and
// as the last link it is drawn over the needle.
constinit StaticImage torque_overlay = static_image({.resource_id = 1290, .gauge = &gauge_Torque});

// With no callback, the value of VAR_TORQUE goes straight through torque_table, which pairs dial
// pixels with values. A torque of 0.6 turns the needle about its pivot at (147, 152) towards pixel
// (160, 39). The points for 1.2 and 1.5 share one pixel, so the needle stops at the 120 % mark.
constinit Needle torque_needle = needle(
    {.resource_id = 1280, .x = 147, .y = 152, .pivot_y = 8, .gauge = &gauge_Torque,
     .children = element_list<&torque_overlay>, .failures = torque_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_TORQUE, .table = calibration(torque_table)});

// Root of the tree. GAUGE_HEADER is given the face alone, so the needle and overlay are reached
// only through this chain of children.
constinit StaticImage torque_face = static_image(
    {.resource_id = 1270, .gauge = &gauge_Torque, .children = element_list<&torque_needle>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

// Areas nest inside a flat array: each mouse_group needs its own mouse_group_end, and
// mouse_list_end must come last because GAUGE_HEADER is given no length.
constinit MouseArea torque_mouse[] = {
    mouse_group(0, 0, 0, 0),
    mouse_host_tooltip(12742),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Exhaust_Temp: degrees Rankine on a dial of degrees Celsius x 100.

constinit CalibrationPoint egt_table[] = {
    {214, 66, 489.87, 0},   // -1 C
    {214, 66, 491.67, 0},   // 0
    {237, 87, 671.67, 0},   // 100
    {242, 198, 1031.67, 0}, // 300
    {139, 255, 1391.67, 0}, // 500
    {80, 235, 1571.67, 0},  // 600
    {55, 95, 2039.67, 0},   // 860
    {55, 95, 2291.67, 0},   // 1000
};

constinit StaticImage egt_overlay = static_image({.resource_id = 1320, .gauge = &gauge_Exhaust_Temp});

constinit Needle egt_needle = needle(
    {.resource_id = 1310, .x = 148, .y = 146, .pivot_y = 8, .gauge = &gauge_Exhaust_Temp,
     .children = element_list<&egt_overlay>, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_EGT, .table = calibration(egt_table)});

constinit StaticImage egt_face = static_image(
    {.resource_id = 1300, .gauge = &gauge_Exhaust_Temp, .children = element_list<&egt_needle>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

constinit MouseArea egt_mouse[] = {
    mouse_group(0, 0, 0, 0),
    mouse_host_tooltip(12512),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Fuel_Flow: 0 to 500 lbs/hr.

constinit CalibrationPoint fuel_flow_table[] = {
    {53, 211, -1, 0}, {53, 211, 0, 0}, {195, 46, 300, 0}, {237, 211, 500, 0}, {237, 211, 600, 0},
};

constinit StaticImage fuel_flow_overlay = static_image({.resource_id = 1400, .gauge = &gauge_Fuel_Flow});

// Both ends of the table are doubled: -1 shares its pixel with 0, and 600 shares its pixel with
// 500. A reading a little outside the scale therefore holds the needle at its stop.
constinit Needle fuel_flow_needle = needle(
    {.resource_id = 1390, .x = 146, .y = 147, .pivot_y = 7, .gauge = &gauge_Fuel_Flow,
     .children = element_list<&fuel_flow_overlay>, .failures = engine_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_FUEL_FLOW_LEFT, .table = calibration(fuel_flow_table)});

constinit StaticImage fuel_flow_face = static_image(
    {.resource_id = 1380, .gauge = &gauge_Fuel_Flow, .children = element_list<&fuel_flow_needle>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

constinit MouseArea fuel_flow_mouse[] = {
    mouse_group(0, 0, 0, 0),
    mouse_host_tooltip(12491),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Propeller_RPM: percent of rated speed, on the dial and in digits.

// Percent with one decimal. The text never exceeds the element's character
// count, whatever the host delivers: what does not fit is cut.
double KI_CALL prop_rpm_readout(ElementHeader* element) {
    // The cast holds only because this callback is attached to a TextString; on another kind of
    // element it would read the wrong fields.
    TextString* readout = reinterpret_cast<TextString*>(element);
    // The host value is a fraction of rated speed, the same one the needle's table uses, so only
    // the digits are scaled: 0.873 becomes 87.3.
    const double percent = readout->source[0].value.f64 * 100;
    // The size passed includes the terminating zero, so the buffer must hold char_count + 1 bytes.
    // With a char_count of 5, "100.0" just fits and 1000 is cut to "1000.". A null buffer skips
    // the formatting, but the value is still returned.
    if (readout->text) std::snprintf(readout->text, readout->char_count + 1, "%3.1f", percent);
    return percent;
}

// Keyed by fraction, not percent: 0.7 points at (181, 39). The points for 1.1 and 1.5 share a
// pixel, which stops the needle at 110 % while the digits go on counting.
constinit CalibrationPoint prop_rpm_table[] = {
    {53, 173, 0, 0},    {49, 112, 0.2, 0}, {80, 60, 0.4, 0},    {181, 39, 0.7, 0},
    {257, 132, 1, 0},   {249, 174, 1.1, 0}, {249, 174, 1.5, 0},
};

constinit StaticImage prop_rpm_overlay = static_image({.resource_id = 1430, .gauge = &gauge_Propeller_RPM});

// The digits hang below the needle in the chain and are drawn over it. Raising char_count
// lengthens what prop_rpm_readout may write, so it must stay in step with the text buffer.
constinit TextString prop_rpm_digits = text_string(
    {.x = 79, .y = 186, .gauge = &gauge_Propeller_RPM, .children = element_list<&prop_rpm_overlay>,
     .failures = engine_failures, .image_flags = IMAGE_LAMP},
    {.sources = {VAR_PROP_RPM}, .box_width = 145, .box_height = 56, .text_colour = 0x378FED,
     .highlight_colour = 0x328CF0, .char_count = 5, .callback = prop_rpm_readout});

constinit Needle prop_rpm_needle = needle(
    {.resource_id = 1420, .x = 148, .y = 129, .pivot_y = 8, .gauge = &gauge_Propeller_RPM,
     .children = element_list<&prop_rpm_digits>, .failures = engine_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_PROP_RPM, .table = calibration(prop_rpm_table)});

constinit StaticImage prop_rpm_face = static_image(
    {.resource_id = 1410, .gauge = &gauge_Propeller_RPM, .children = element_list<&prop_rpm_needle>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

constinit MouseArea prop_rpm_mouse[] = {
    mouse_group(0, 0, 0, 0),
    mouse_host_tooltip(12464),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Oil_Temp_Pressure: pressure on the left scale, temperature on the right.

// -70 C (365.67 R) at the bottom to 150 C (761.67 R) at the top, pegged beyond.
constinit CalibrationPoint oil_temperature_table[] = {
    {173, 206, 311.67, 0}, {173, 206, 365.67, 0}, {173, 95, 761.67, 0}, {173, 95, 851.67, 0},
};
// 0 psi at the bottom to 150 psi (21600 psf) at the top; stored descending.
constinit CalibrationPoint oil_pressure_table[] = {
    {122, 91, 28800, 0}, {122, 91, 21600, 0}, {125, 210, 0, 0}, {125, 210, -1440, 0},
};

constinit StaticImage oil_overlay = static_image({.resource_id = 1460, .gauge = &gauge_Oil_Temp_Pressure});

// Pivots near the left edge and points inwards, at x = 122 to 125. The source is in pounds per
// square foot, so 21600 / 144 = 150 psi lands on the top mark at (122, 91).
constinit Needle oil_pressure_needle = needle(
    {.resource_id = 1450, .x = 20, .y = 150, .pivot_y = 5, .gauge = &gauge_Oil_Temp_Pressure,
     .children = element_list<&oil_overlay>, .failures = engine_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_OIL_PRESSURE, .table = calibration(oil_pressure_table)});

// Mirror of the pressure needle: the same image, with its pivot 20 pixels from the right edge of
// the 300-pixel dial. Only the table makes it point left, to x = 173.
constinit Needle oil_temperature_needle = needle(
    {.resource_id = 1450, .x = 280, .y = 150, .pivot_y = 5, .gauge = &gauge_Oil_Temp_Pressure,
     .children = element_list<&oil_pressure_needle>, .failures = engine_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_OIL_TEMPERATURE, .table = calibration(oil_temperature_table)});

constinit StaticImage oil_face = static_image(
    {.resource_id = 1440, .gauge = &gauge_Oil_Temp_Pressure, .children = element_list<&oil_temperature_needle>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

// The two inner groups split the dial at x = 150, between the needles, so each tooltip matches the
// scale under the cursor. Moving a needle to the other side means swapping the tooltip numbers
// too.
constinit MouseArea oil_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_group(0, 0, 150, 300), mouse_host_tooltip(12545), mouse_group_end(),    // pressure
        mouse_group(150, 0, 150, 300), mouse_host_tooltip(12529), mouse_group_end(),  // temperature
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Synchroscope: the left propeller's speed excess as a fraction of its speed.

// A stopped left propeller sends the needle to the right stop rather than
// dividing by zero.
double KI_CALL synchroscope_needle(ElementHeader*) {
    // Two variables are needed for one needle, so they are read here directly and the needle has
    // no source of its own.
    const double left = read_var_f64(VAR_LEFT_PROP_SPEED);
    const double right = read_var_f64(VAR_RIGHT_PROP_SPEED);
    // This test must come before the division. The value 0.5 is the last table point, which shares
    // its pixel with 0.1, the right stop.
    if (left == 0) return 0.5;
    // Positive means the left propeller is faster and swings the needle right. With left 100 and
    // right 95 the result is 0.05, between the centre and the right stop; with right at 110 it is
    // -0.1, the left stop.
    return (left - right) / left;
}

// OFF covers the dial while either propeller is stopped or the electrical
// system has failed.
double KI_CALL synchroscope_off_flag(ElementHeader*) {
    const double left = read_var_f64(VAR_LEFT_PROP_SPEED);
    const double right = read_var_f64(VAR_RIGHT_PROP_SPEED);
    const int32_t failed = read_var_i32(VAR_ELECTRICAL_FAIL);
    // One condition is enough to show the flag. The zero tests are exact, so a propeller that
    // still turns slowly does not bring it up.
    if (failed != 0 || left == 0 || right == 0) return SHOW;
    return HIDE;
}

// Pegged at +-0.1.
constinit CalibrationPoint synchroscope_table[] = {
    {56, 115, -0.5, 0}, {56, 115, -0.1, 0}, {149, 71, 0, 0}, {244, 115, 0.1, 0}, {244, 115, 0.5, 0},
};
// Both failures freeze the needle, so it keeps its last reading instead of falling back to the
// centre, which would look like matched speeds.
constinit FailureEntry synchroscope_failures[] = {{20, FAILURE_FREEZE, 0}, {2, FAILURE_FREEZE, 0}, {0, 0, 0}};

ElementHeader* synchroscope_overlay_children[] = {nullptr};  // an empty list of its own, not none
// Takes the array above directly instead of an element_list; its single null pointer is the end
// marker, so there is no child to draw.
constinit StaticImage synchroscope_overlay = static_image(
    {.resource_id = 3250, .gauge = &gauge_Synchroscope, .children = synchroscope_overlay_children});

// The table is applied to what synchroscope_needle returns, so the callback must stay in the
// table's units, a fraction and not a percentage.
constinit Needle synchroscope_dial_needle = needle(
    {.resource_id = 3240, .x = 150, .y = 216, .pivot_y = 7, .gauge = &gauge_Synchroscope,
     .children = element_list<&synchroscope_overlay>, .failures = synchroscope_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.table = calibration(synchroscope_table), .callback = synchroscope_needle});

// Sits between face and needle in the chain, so it is drawn over the face and under the needle.
constinit Icon synchroscope_flag = icon(
    {.resource_id = 3260, .x = 123, .y = 122, .gauge = &gauge_Synchroscope,
     .children = element_list<&synchroscope_dial_needle>, .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS},
    {.callback = synchroscope_off_flag});

constinit StaticImage synchroscope_face = static_image(
    {.resource_id = 3230, .gauge = &gauge_Synchroscope, .children = element_list<&synchroscope_flag>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

constinit MouseArea synchroscope_mouse[] = {
    mouse_group(0, 0, 0, 0),
    mouse_tooltip("Synchroscope"),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Prop_Blades_Angles: both propellers on one dial, 0 to 90 degrees.

// The angles last drawn, radians: only the tooltips read them.
double left_blade_angle = 0;
// Both angles stay at 0 until the needle callbacks first run, and a tooltip shown before that
// reads 0 degrees.
double right_blade_angle = 0;

// The value passes through unchanged; the callback exists to keep a copy, because the tooltip
// functions are not handed the needle element.
double KI_CALL blade_angle_left_needle(ElementHeader* element) {
    left_blade_angle = reinterpret_cast<Needle*>(element)->source.value.f64;
    return left_blade_angle;
}

double KI_CALL blade_angle_right_needle(ElementHeader* element) {
    right_blade_angle = reinterpret_cast<Needle*>(element)->source.value.f64;
    return right_blade_angle;
}

// Converts the stored radians for display: 1.570796 gives 90 degrees. It reads no host variable,
// so it is only as fresh as the last call of the needle callback.
double KI_CALL blade_angle_left_degrees(TooltipArgBlock) { return left_blade_angle * 180 / std::numbers::pi; }
double KI_CALL blade_angle_right_degrees(TooltipArgBlock) { return right_blade_angle * 180 / std::numbers::pi; }

// The left needle turns up from 9 o'clock, the right one up from 3 o'clock.
constinit CalibrationPoint blade_left_table[] = {{40, 150, 0, 0}, {150, 40, 1.570796, 0}};
// Values descend because the points run clockwise round the pivot, from 12 o'clock to 3 o'clock,
// as they do in the other tables of this file. Keep that order when adding points.
constinit CalibrationPoint blade_right_table[] = {{150, 40, 1.570796, 0}, {260, 150, 0, 0}};

constinit StaticImage blades_overlay = static_image({.resource_id = 4190, .gauge = &gauge_Prop_Blades_Angles});

constinit Needle blade_left_needle = needle(
    {.resource_id = 4180, .x = 150, .y = 150, .pivot_x = 10, .pivot_y = 10, .gauge = &gauge_Prop_Blades_Angles,
     .children = element_list<&blades_overlay>, .failures = engine_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_LEFT_BLADE_ANGLE, .table = calibration(blade_left_table), .callback = blade_angle_left_needle});

// Shares image and pivot with the left needle, which is its child and so is drawn over it. At 90
// degrees both point at (150, 40) and the left one lies on top.
constinit Needle blade_right_needle = needle(
    {.resource_id = 4180, .x = 150, .y = 150, .pivot_x = 10, .pivot_y = 10, .gauge = &gauge_Prop_Blades_Angles,
     .children = element_list<&blade_left_needle>, .failures = engine_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_RIGHT_BLADE_ANGLE, .table = calibration(blade_right_table), .callback = blade_angle_right_needle});

constinit StaticImage blades_face = static_image(
    {.resource_id = 4170, .gauge = &gauge_Prop_Blades_Angles, .children = element_list<&blade_right_needle>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

// The order matters: the tooltip texts pick an entry by its position, %1 for the left angle and %2
// for the right.
constinit TooltipArg blade_angle_args[] = {
    {.number = blade_angle_left_degrees},
    {.number = blade_angle_right_degrees},
};

// Both tooltips get the whole two-entry array and differ only in the insert number they print. The
// count of 2 must follow the size of blade_angle_args.
constinit MouseArea blades_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_group(0, 0, 150, 300),
            mouse_tooltip("Left propeller blades angle (%1!d!)", blade_angle_args, 2),
        mouse_group_end(),
        mouse_group(150, 0, 150, 300),
            mouse_tooltip("Rightt propeller blades angle (%2!d!)", blade_angle_args, 2),
        mouse_group_end(),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

// The names passed here form the gauge_ symbols that the elements above point back to. These five
// headers take engine_gauge_callback, which ties them to the engine number in the parameter text.
GAUGE_HEADER(Torque, element_list<&torque_face>, torque_mouse, engine_gauge_callback);
GAUGE_HEADER(Exhaust_Temp, element_list<&egt_face>, egt_mouse, engine_gauge_callback);
GAUGE_HEADER(Fuel_Flow, element_list<&fuel_flow_face>, fuel_flow_mouse, engine_gauge_callback);
GAUGE_HEADER(Propeller_RPM, element_list<&prop_rpm_face>, prop_rpm_mouse, engine_gauge_callback);
GAUGE_HEADER(Oil_Temp_Pressure, element_list<&oil_face>, oil_mouse, engine_gauge_callback);
// No callback for this gauge and the next: they show the left and right propellers through fixed
// variables, so there is no engine to choose.
GAUGE_HEADER(Synchroscope, element_list<&synchroscope_face>, synchroscope_mouse, nullptr);
GAUGE_HEADER(Prop_Blades_Angles, element_list<&blades_face>, blades_mouse, nullptr);
