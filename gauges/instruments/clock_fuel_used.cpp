// Indicators that keep or show values of their own: Clock, OAT_Indicator,
// Total_Fuel_Consumption and Hydr_Press_Indicator.
//
// Element trees are written from the top of the drawing down to the face,
// since each child list must exist before the element that points to it.
#include <cmath>
#include <cstdint>

#include "common/click_sound.h"
#include "host/convert.h"
#include "gauges/frame/catalogue.h"
#include "gauges/instruments/drum_counter.h"

namespace {

// Hours and minutes are two separate events, each with the plain number as its value.
constexpr uint32_t KEY_CLOCK_HOURS_SET = 0x101FC;
constexpr uint32_t KEY_CLOCK_MINUTES_SET = 0x101FD;

// The time being set is kept from 0 up to, but not including, this value.
constexpr double SECONDS_PER_DAY = 86400;
constexpr double CLOCK_STEP_SECONDS = 60;
// 72 clicks turn the picture once, while the same clicks move the time by 72 minutes.
constexpr double CLOCK_KNOB_STEP_DEGREES = 5;
constexpr double POWERED_VOLTS = 20.0;
constexpr double SECONDS_PER_HOUR = 3600;
// Matches hydraulic_table, where 200 bar is written as 200 * 2087.91 = 417582. Change both
// together, or the tooltip and the needle will disagree.
constexpr double PSF_PER_BAR = 2087.91;
// Counts evaluations of the button picture and not time, so how long it looks pressed depends on
// the drawing rate.
constexpr int32_t RESET_PRESSED_EVALUATIONS = 10;

// ===========================================================================
// Clock: in setting mode the hands stand at the time being set; leaving the
// mode sends the hours and minutes to the simulator's clock.

int32_t clock_setting = 0;
// The source time from the latest evaluation of a hand. It is kept because the click handlers get
// no element to read it from.
double clock_seen_time = 0;
// Seconds since midnight; it has meaning only while clock_setting is 1.
double clock_set_time = 0;
double clock_knob_angle = 0;  // counts steps, never wraps

// Shared by the three hands, which differ just in their tables. The source time is stored even in
// setting mode, so a later entry starts from the current time. During setting the second hand
// stands still.
double KI_CALL clock_hand(ElementHeader* element) {
    clock_seen_time = reinterpret_cast<Needle*>(element)->source.value.f64;
    return clock_setting ? clock_set_time : clock_seen_time;
}

// The result picks one of the lamp's two pictures; it is not SHOW or HIDE.
double KI_CALL clock_setting_lamp(ElementHeader*) { return clock_setting ? 1 : 0; }

double KI_CALL clock_knob_position(ElementHeader*) { return clock_knob_angle; }

// Sends the time being set: the hours, then the minutes; not the seconds.
void clock_send_time() {
    // The time is whole by now, as it was truncated on entry and changed in steps of 60 and 86400,
    // so the conversion loses nothing.
    const int64_t t = to_i32(clock_set_time);
    const int64_t hours = t / 3600;
    // Takes the full hours off and divides the rest by 60. 13:45:30 is 49530: the hours are 13,
    // 49530 - 46800 leaves 2730, and that gives 45 minutes. The 30 seconds are dropped.
    const int64_t minutes = (t - 3600 * static_cast<int64_t>(std::floor(static_cast<double>(t) / 3600))) / 60;
    host_key_event(KEY_CLOCK_HOURS_SET, static_cast<uint32_t>(hours));
    host_key_event(KEY_CLOCK_MINUTES_SET, static_cast<uint32_t>(minutes));
}

// direction -1 for the left half, +1 for the right half.
void clock_knob(int direction, uint32_t flags) {
    // Outside setting mode a left click does nothing, so the clock cannot be changed by accident.
    if (!clock_setting) {
        if (flags & MOUSE_RIGHT) {
            clock_setting = 1;
            // The fraction is cut off so that the time stays a whole number of seconds through all
            // later steps.
            clock_set_time = std::trunc(clock_seen_time);
        }
        // Without this return the right click that opened the mode would go on to the lower branch
        // and close it at once.
        return;
    }
    // Left is tested first, so a call with both flags set counts as a step and does not leave the
    // mode.
    if (flags & MOUSE_LEFT) {
        // The angle has no limit and no wrap, so the picture turns on smoothly when the time jumps
        // across midnight.
        clock_knob_angle += direction * CLOCK_KNOB_STEP_DEGREES;
        clock_set_time += direction * CLOCK_STEP_SECONDS;
        if (direction < 0) {
            // One step back from 00:00:30 gives -30, which becomes 86370, or 23:59:30. A step is
            // far shorter than a day, so adding one day is enough.
            if (clock_set_time < 0) clock_set_time += SECONDS_PER_DAY;
        } else if (clock_set_time >= SECONDS_PER_DAY) {
            // One step on from 23:59:30 gives 86430; one whole day comes off and 30 is left. The
            // floor would remove several days as well.
            clock_set_time -= SECONDS_PER_DAY * std::floor(clock_set_time / SECONDS_PER_DAY);
        }
    } else if (flags & MOUSE_RIGHT) {
        // The hands return to the simulator's time from their next evaluation. Sending uses
        // clock_set_time, which this line leaves alone.
        clock_setting = 0;
        clock_send_time();
    }
}

int32_t KI_CALL clock_knob_left(MouseEvent*, uint32_t flags) {
    clock_knob(-1, flags);
    return 0;
}

int32_t KI_CALL clock_knob_right(MouseEvent*, uint32_t flags) {
    clock_knob(+1, flags);
    return 0;
}

// The hands turn once per 60 s, 3600 s and 43200 s, on past their tables.
constinit CalibrationPoint second_hand_table[] = {{146, 94, 0, 0}, {146, 194, 30, 0}};
constinit CalibrationPoint minute_hand_table[] = {{146, 94, 0, 0}, {146, 194, 1800, 0}};
constinit CalibrationPoint hour_hand_table[] = {{146, 94, 0, 0}, {146, 194, 21600, 0}};
constinit CalibrationPoint clock_knob_table[] = {{31, 229, 0, 0}, {31, 289, 180, 0}};

// The source is named but its value is not used, because the callback returns the knob angle
// instead.
constinit Needle clock_knob_picture = needle(
    {.resource_id = 2190, .x = 31, .y = 259, .pivot_x = 28, .pivot_y = 28, .gauge = &gauge_Clock,
     .image_flags = IMAGE_DIAL_NEEDLE},
    {.source = VAR_LOCAL_TIME, .table = calibration(clock_knob_table), .callback = clock_knob_position});

constinit StaticImage clock_overlay = static_image(
    {.resource_id = 2170, .gauge = &gauge_Clock, .children = element_list<&clock_knob_picture>});

constinit Needle clock_minute_hand = needle(
    {.resource_id = 2150, .x = 146, .y = 144, .pivot_x = 12, .pivot_y = 11, .gauge = &gauge_Clock,
     .children = element_list<&clock_overlay>, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_LOCAL_TIME, .table = calibration(minute_hand_table), .callback = clock_hand});

constinit Needle clock_hour_hand = needle(
    {.resource_id = 2160, .x = 146, .y = 144, .pivot_x = 12, .pivot_y = 11, .gauge = &gauge_Clock,
     .children = element_list<&clock_minute_hand>, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_LOCAL_TIME, .table = calibration(hour_hand_table), .callback = clock_hand});

// The child order puts this hand at the bottom, then the hour hand, and the minute hand over both.
constinit Needle clock_second_hand = needle(
    {.resource_id = 2140, .x = 146, .y = 144, .pivot_x = 53, .pivot_y = 7, .gauge = &gauge_Clock,
     .children = element_list<&clock_hour_hand>, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_LOCAL_TIME, .table = calibration(second_hand_table), .callback = clock_hand});

constinit Icon clock_lamp = icon(
    {.resource_id = 2180, .x = 142, .y = 188, .gauge = &gauge_Clock, .children = element_list<&clock_second_hand>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS},
    {.image_count = 2, .callback = clock_setting_lamp});

constinit StaticImage clock_face = static_image(
    {.resource_id = 2130, .gauge = &gauge_Clock, .children = element_list<&clock_lamp>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

// Both halves accept both buttons, since clock_knob itself decides by mode and button. They meet
// at x = 31, the knob's pivot.
constinit MouseArea clock_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_group(0, 0, 290, 230), mouse_host_tooltip(12312), mouse_group_end(),
        mouse_group(0, 230, 60, 60),
            mouse_tooltip("Right click to enter setting mode, left click to set time, right click to exit"),
        mouse_group_end(),
        mouse_click(31, 231, 28, 56, CURSOR_UP, MOUSE_LEFT | MOUSE_RIGHT | MOUSE_STEP, clock_knob_right),
        mouse_click(3, 231, 28, 56, CURSOR_DOWN, MOUSE_LEFT | MOUSE_RIGHT | MOUSE_STEP, clock_knob_left),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// OAT_Indicator

double KI_CALL oat_degrees(TooltipArgBlock) { return read_var_f64(VAR_OUTSIDE_AIR_TEMP); }

// The tooltip calls this for its number. The count given beside it in the mouse list must match
// the length of the array.
constinit TooltipArg oat_args[] = {{.number = oat_degrees}};

// Pegged below -50 and above 50 degrees C.
constinit CalibrationPoint oat_table[] = {
    {46, 150, -70, 0}, {46, 150, -50, 0}, {60, 130, -40, 0}, {108, 104, -20, 0}, {145, 95, 0, 0},
    {184, 103, 20, 0}, {230, 131, 40, 0}, {244, 151, 50, 0}, {244, 151, 70, 0},
};

constinit StaticImage oat_overlay = static_image({.resource_id = 3390, .gauge = &gauge_OAT_Indicator});

constinit Needle oat_needle = needle(
    {.resource_id = 3380, .x = 149, .y = 217, .pivot_y = 6, .gauge = &gauge_OAT_Indicator,
     .children = element_list<&oat_overlay>, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_OUTSIDE_AIR_TEMP, .table = calibration(oat_table)});

constinit StaticImage oat_face = static_image(
    {.resource_id = 3370, .gauge = &gauge_OAT_Indicator, .children = element_list<&oat_needle>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

// The string is split after \xB0 because a hex escape takes in every hex digit that follows, and
// the C would become part of it.
constinit MouseArea oat_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_tooltip("Outside air temperature (%1!d!\xB0" "C)", oat_args, 1),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Total_Fuel_Consumption: pounds burnt by both engines since the last reset,
// integrated here from the fuel flows and the simulation time.

double fuel_used_left = 0;
double fuel_used_right = 0;
// Derived from the two sums in fuel_used_integrate and nowhere else; the drums and the tooltip
// read this value.
double fuel_used_total = 0;
// Simulation time up to which fuel has been counted.
double fuel_used_last_time = 0;
// Evaluations for which the button is still to be drawn pressed; 0 means released.
int32_t fuel_reset_frames = 0;
ClickSound fuel_used_sound;

// Only the left engine's sum depends on the supply.
void fuel_used_integrate() {
    // Adds flow times elapsed time for each engine. At 3600 lb per hour, half a second adds 0.5
    // lb.
    const double t = read_var_f64(VAR_SIM_TIME);
    const double flow_left = read_var_f64(VAR_FUEL_FLOW_LEFT);
    const double flow_right = read_var_f64(VAR_FUEL_FLOW_RIGHT);
    const double volts = read_var_f64(VAR_SUPPLY_VOLTS);
    const double dt = t - fuel_used_last_time;
    if (volts > POWERED_VOLTS) fuel_used_left += dt * flow_left / SECONDS_PER_HOUR;
    fuel_used_right += dt * flow_right / SECONDS_PER_HOUR;
    fuel_used_total = fuel_used_left + fuel_used_right;
    // Moved on even when the supply is off. Otherwise the left sum would take in the whole outage
    // in one jump when power returns.
    fuel_used_last_time = t;
}

void KI_CALL fuel_used_service(GaugeHeader*, int32_t service, uint32_t extra) {
    // The sound helper sees every service call, including those the switch below ignores.
    click_sound_service(&fuel_used_sound, service, extra, WAVE_SWITCH);
    switch (service) {
        case SERVICE_INSTALL:
            // Without this starting point the first update would count from time 0 and add fuel
            // for the whole simulation time so far.
            fuel_used_last_time = read_var_f64(VAR_SIM_TIME);
            break;
        case SERVICE_UPDATE:
            fuel_used_integrate();
            break;
        default:
            break;
    }
}

// The drum computation on the module's total instead of a variable.
double KI_CALL fuel_used_drum(ElementHeader* element) {
    // Works on a copy, so the total can be put in place of the source value without altering the
    // real element. The copy ends with this call.
    MovingImage drum = *reinterpret_cast<MovingImage*>(element);
    drum.y_source.value.f64 = fuel_used_total;
    return drum_counter_value(&drum.h);
}

double KI_CALL fuel_reset_button(ElementHeader*) {
    // Evaluating the button is what runs the countdown, so a second element with this callback
    // would shorten the press.
    if (fuel_reset_frames > 0) {
        --fuel_reset_frames;
        return 1;  // pressed
    }
    return 0;
}

double KI_CALL fuel_used_pounds(TooltipArgBlock) { return fuel_used_total; }

// The sums restart; the counter shows the new total from the next update.
int32_t KI_CALL fuel_used_reset(MouseEvent*, uint32_t) {
    // Only the two sums are cleared. fuel_used_last_time stays, so the next update adds just the
    // time since the previous one.
    fuel_used_left = 0;
    fuel_used_right = 0;
    sound_play(&fuel_used_sound);
    // Starts the count afresh, so a second click during the press prolongs it.
    fuel_reset_frames = RESET_PRESSED_EVALUATIONS;
    return 0;
}

constinit TooltipArg fuel_used_args[] = {{.number = fuel_used_pounds}};

constinit Icon fuel_reset_picture = icon(
    {.resource_id = 4320, .y = 78, .gauge = &gauge_Total_Fuel_Consumption},
    {.scale = 0, .image_count = 2, .callback = fuel_reset_button});  // released, pressed

// One drum: place value a, roll width b (every drum rolls over the last
// 0.1 lb of its step), period P.
constexpr MovingImage fuel_drum(int32_t x, double a, double period, ElementHeader** children) {
    // No source is given, because fuel_used_drum puts the total in. At 1234.95 lb the units drum
    // is halfway from 4 to 5, while the tens drum rests on 3 until 1239.9.
    return moving_image({.resource_id = 4310, .x = x, .y = 76, .gauge = &gauge_Total_Fuel_Consumption,
                         .children = children, .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
                        {.x_min = a, .x_max = 0.1, .y_min = period, .y_max = 0, .y_callback = fuel_used_drum});
}

// The highest drum repeats after 10000 lb, so the counter then starts again from zero while the
// tooltip shows the full total.
constinit MovingImage fuel_drum_thousands = fuel_drum(45, 1000, 10000, element_list<&fuel_reset_picture>);
constinit MovingImage fuel_drum_hundreds = fuel_drum(67, 100, 1000, element_list<&fuel_drum_thousands>);
constinit MovingImage fuel_drum_tens = fuel_drum(89, 10, 100, element_list<&fuel_drum_hundreds>);
constinit MovingImage fuel_drum_units = fuel_drum(111, 1, 10, element_list<&fuel_drum_tens>);

constinit StaticImage fuel_used_face = static_image(
    {.resource_id = 4300, .gauge = &gauge_Total_Fuel_Consumption, .children = element_list<&fuel_drum_units>});

// The click area starts at the same y as the button picture, 78, and must follow it if it moves.
constinit MouseArea fuel_used_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_tooltip("Total fuel used (%1!d! lbs)", fuel_used_args, 1),
        mouse_click(0, 78, 45, 90, CURSOR_HAND, MOUSE_LEFT, fuel_used_reset),
    mouse_group_end(),
    mouse_list_end(),
};

// ===========================================================================
// Hydr_Press_Indicator

double hydraulic_pressure = 0;  // psf, as last drawn

// Passes the pressure through unchanged and keeps a copy, because a tooltip callback gets no
// element to read it from.
double KI_CALL hydraulic_needle(ElementHeader* element) {
    hydraulic_pressure = reinterpret_cast<Needle*>(element)->source.value.f64;
    return hydraulic_pressure;
}

// 730768.5 psf gives 350 bar. Before the first evaluation of the needle the result is 0.
double KI_CALL hydraulic_bar(TooltipArgBlock) { return hydraulic_pressure / PSF_PER_BAR; }

constinit TooltipArg hydraulic_args[] = {{.number = hydraulic_bar}};

constinit FailureEntry hydraulic_failures[] = {{2, FAILURE_NONE, 0}, {20, FAILURE_ZERO, 0}, {0, 0, 0}};

// psf to dial points (0, 200, 350 and 500 bar); pegged at 350 bar.
constinit CalibrationPoint hydraulic_table[] = {
    {80, 242, -1, 0}, {80, 242, 0, 0}, {189, 54, 417582, 0}, {221, 238, 730768.5, 0}, {221, 238, 1043955, 0},
};

constinit StaticImage hydraulic_overlay = static_image({.resource_id = 4110, .gauge = &gauge_Hydr_Press_Indicator});

// Above 350 bar the needle rests at its last mark, because the table repeats that point, while the
// tooltip goes on counting.
constinit Needle hydraulic_needle_element = needle(
    {.resource_id = 4100, .x = 151, .y = 156, .pivot_x = 50, .pivot_y = 10, .gauge = &gauge_Hydr_Press_Indicator,
     .children = element_list<&hydraulic_overlay>, .failures = hydraulic_failures,
     .image_flags = IMAGE_DIAL_NEEDLE | IMAGE_LUMINOUS},
    {.source = VAR_HYDRAULIC_PRESSURE, .table = calibration(hydraulic_table), .callback = hydraulic_needle});

constinit StaticImage hydraulic_face = static_image(
    {.resource_id = 4090, .gauge = &gauge_Hydr_Press_Indicator, .children = element_list<&hydraulic_needle_element>,
     .image_flags = IMAGE_PLAIN | IMAGE_LUMINOUS});

constinit MouseArea hydraulic_mouse[] = {
    mouse_group(0, 0, 0, 0),
        mouse_tooltip("Hydraulic pressure (%1!1.2f! bar)", hydraulic_args, 1),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

GAUGE_HEADER(Clock, element_list<&clock_face>, clock_mouse, nullptr);
GAUGE_HEADER(OAT_Indicator, element_list<&oat_face>, oat_mouse, nullptr);
// The only one of the four with a service function: fuel has to be summed on each update, while
// the others take their values when their elements are evaluated or clicked.
GAUGE_HEADER(Total_Fuel_Consumption, element_list<&fuel_used_face>, fuel_used_mouse, fuel_used_service);
GAUGE_HEADER(Hydr_Press_Indicator, element_list<&hydraulic_face>, hydraulic_mouse, nullptr);
