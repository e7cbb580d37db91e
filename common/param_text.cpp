// Parameter-text readers shared by the engine gauges, the window buttons and
// the registration plate.
#include "common/param_text.h"

#include <cstring>

#include "host/window_names.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool starts_with(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

struct NamedIdent {
    const char* name;
    int32_t ident;
};

constexpr NamedIdent help_names[] = {
    {"TOGGLE_RADIO_WINDOW", 43910},
    {"TOGGLE_GPS_WINDOW", 43911},
    {"TOGGLE_THROTTLE_WINDOW", 43912},
    {"TOGGLE_COMPASS_WINDOW", 43913},
    {"TOGGLE_FUEL_WINDOW", 43914},
    {"TOGGLE_COLLECTIVE_WINDOW", 43915},
};

// Help ids below this are not the host's help ids.
constexpr int32_t FIRST_HELP_ID = 40960;

}  // namespace

bool is_param_comment(char c) { return c == '/' || c == '#' || c == '\''; }

const char* find_param_command(const char* text, const char* search) {
    if (!text || !search || !*search) return nullptr;
    const char* found = std::strstr(text, search);
    if (!found) return nullptr;
    for (const char* p = text; p < found; ++p)
        if (is_param_comment(*p)) return nullptr;
    return found;
}

int32_t param_integer(const char* argument) {
    if (!argument) return 0;
    const char* p = argument;
    while (is_blank(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // Accumulated as a magnitude in 64 bits, held just past the 32-bit
    // range so that any run of digits saturates instead of overflowing.
    constexpr int64_t limit = int64_t{INT32_MAX} + 1;
    int64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > limit) magnitude = limit;
    }
    if (negative) return static_cast<int32_t>(-magnitude);  // -2^31 fits
    return magnitude > INT32_MAX ? INT32_MAX : static_cast<int32_t>(magnitude);
}

int32_t param_window_ident(const char* argument) {
    if (!argument || !*argument) return -1;
    for (const WindowName& n : WINDOW_NAMES)
        if (starts_with(argument, n.name)) return n.ident;
    return param_integer(argument);
}

uint32_t param_help_id(const char* argument) {
    if (!argument) return 0;
    for (const NamedIdent& n : help_names)
        if (starts_with(argument, n.name)) return static_cast<uint32_t>(n.ident);
    int32_t id = param_integer(argument);
    return id >= FIRST_HELP_ID ? static_cast<uint32_t>(id) : 0;
}
