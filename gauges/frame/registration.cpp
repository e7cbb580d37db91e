// Registration: the aircraft's registration plate. It shows the simulator's
// registration, read every frame, unless the parameter text gives a fixed
// one. Parameter commands:
//
//   t<text>  a fixed registration (only when the t is the text's first character)
//   r<n> g<n> b<n>  the components of the text colour, 0 to 255
//   f<face>  the font face; the rest of the text is the name, so f comes last
//
// Underscores are shown as blanks; the text ends at its first blank.
#include <cstdint>
#include <cstring>

#include "common/param_text.h"
#include "gauges/frame/catalogue.h"

namespace {

constexpr char REGISTRATION_EXPRESSION[] = "(A:ATC ID,string)";

// The simulator's registration as of the last frame; null until the first.
const char* registration_text = nullptr;

// A colour component: taken as an unsigned number and limited to 255, so a
// negative number gives full intensity.
uint32_t colour_component(const char* parameters, const char* letter, uint32_t current) {
    const char* found = find_param_command(parameters, letter);
    if (!found) return current;
    const uint32_t value = static_cast<uint32_t>(param_integer(found + 1));
    return value > 255 ? 255 : value;
}

void apply_install_commands(GaugeHeader* gauge) {
    char* parameters = gauge->parameters;
    if (!parameters || !*parameters) return;
    ElementHeader* background = gauge->elements ? gauge->elements[0] : nullptr;
    if (!background || !background->children || !background->children[0]) return;
    TextString* text = reinterpret_cast<TextString*>(background->children[0]);

    if (const char* f = find_param_command(parameters, "f")) {
        std::strncpy(text->font, f + 1, sizeof text->font - 1);
        text->font[sizeof text->font - 1] = '\0';
        // The face name is not a command: later reads end at the f.
        parameters[f - parameters] = '\0';
    }
    const uint32_t colour = text->text_colour;
    const uint32_t red = colour_component(parameters, "r", colour & 0xFF);
    const uint32_t green = colour_component(parameters, "g", (colour >> 8) & 0xFF);
    const uint32_t blue = colour_component(parameters, "b", (colour >> 16) & 0xFF);
    text->text_colour = red + green * 256 + blue * 65536;
}

void KI_CALL registration_callback(GaugeHeader* gauge, int32_t service, uint32_t) {
    if (service == SERVICE_INSTALL && gauge) {
        apply_install_commands(gauge);
    } else if (service == SERVICE_UPDATE) {
        host_calc_code(REGISTRATION_EXPRESSION, nullptr, nullptr, &registration_text);
    }
}

double KI_CALL registration_plate_text(ElementHeader* element) {
    TextString* plate = reinterpret_cast<TextString*>(element);
    if (!plate->text) return plate->source[0].value.f64;
    const char* parameters = element->gauge ? element->gauge->parameters : nullptr;
    const char* shown = parameters && parameters[0] == 't' ? parameters + 1 : registration_text;
    char* out = plate->text;
    out[0] = '\0';
    if (shown) {
        std::strncpy(out, shown, plate->char_count);
        out[plate->char_count] = '\0';
    }
    // Cut at the first blank and turn underscores into blanks, up to a comment.
    bool comment = false;
    for (char* p = out; *p; ++p) {
        if (is_param_comment(*p)) comment = true;
        if (comment) continue;
        if (*p == ' ') {
            *p = '\0';
            break;
        }
        if (*p == '_') *p = ' ';
    }
    return plate->source[0].value.f64;
}

constinit TextString registration_plate = text_string(
    {.gauge = &gauge_Registration},
    {.box_width = 150, .box_height = 25, .text_colour = 0xFFFFFF, .highlight_colour = 0x5C5C5C, .font = "Arial",
     .char_count = 7, .callback = registration_plate_text});

constinit StaticImage registration_background = static_image(
    {.resource_id = 50, .gauge = &gauge_Registration, .children = element_list<&registration_plate>});

constinit MouseArea registration_mouse[] = {
    mouse_group(0, 0, 0, 0),
    mouse_tooltip("Registration number"),
    mouse_group_end(),
    mouse_list_end(),
};

}  // namespace

GAUGE_HEADER(Registration, element_list<&registration_background>, registration_mouse, registration_callback);
