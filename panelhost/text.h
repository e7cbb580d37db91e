// Small text helpers of the panel host's file readers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ph {

std::string trim(const std::string& s);
std::string lower(std::string s);
// "file:line: ", the prefix of every reader message.
std::string where(const std::string& file, int line);
bool parse_int(const std::string& text, int* out);  // within +-FILE_NUMBER_MAX
bool parse_double(const std::string& text, double* out);
bool parse_u32(const std::string& text, uint32_t* out);  // decimal or 0x hexadecimal
std::vector<std::string> split_lines(const std::string& text);

}  // namespace ph
