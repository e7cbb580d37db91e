// Small text helpers of the panel host's file readers.
#include "panelhost/text.h"

#include "panelhost/limits.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace ph {

// Cleans and parses the raw text that file readers take in. The number parsers share one pattern:
// trim, reject empty text, convert, then accept only if the conversion stopped at the end of the
// string. On failure they return false and leave *out untouched, so a caller's default survives.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

bool parse_int(const std::string& text, int* out) {
    std::string t = trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(t.c_str(), &end, 10);
    // The range is tested while the value is still a long, before it is narrowed to int. "12x"
    // fails because end stops at the x.
    if (errno || *end || v < -FILE_NUMBER_MAX || v > FILE_NUMBER_MAX) return false;
    *out = static_cast<int>(v);
    return true;
}

bool parse_double(const std::string& text, double* out) {
    std::string t = trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (*end) return false;
    *out = v;
    return true;
}

bool parse_u32(const std::string& text, uint32_t* out) {
    std::string t = trim(text);
    // strtoull accepts a minus sign and wraps the result, so "-18446744073709551615" would
    // otherwise be read as 1.
    if (t.empty() || t[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(t.c_str(), &end, 0);
    if (errno || *end || v > 0xFFFFFFFFull) return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    // Splits at \n only, so a \r stays on its line. "a\n\nb\n" gives "a", "" and "b".
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

}  // namespace ph
