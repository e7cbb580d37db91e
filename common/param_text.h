// Reading a gauge's parameter text, the free text the panel configuration
// hands each placed gauge. The text is outside input: every reader stops at
// its terminating NUL and none reads past it.
#pragma once

#include <cstdint>

// "/", "#" and "'" start a comment: the rest of the text is not read.
bool is_param_comment(char c);

// The first occurrence of `search` in `text` that stands before the first
// comment character ("/", "#" or "'"), or null. Occurrences inside words and
// other commands' arguments count too. Null or empty texts find nothing.
const char* find_param_command(const char* text, const char* search);

// A decimal integer as the panel writes it: leading blanks skipped, an
// optional sign, then digits up to the first non-digit; 0 when there are
// none. Numbers beyond the 32-bit range saturate at its ends.
int32_t param_integer(const char* argument);

// The panel window named or numbered by a window command's argument (the
// text right after its letter): a window name at the start of the argument,
// else the argument read as an integer; -1 for an empty argument.
int32_t param_window_ident(const char* argument);

// The host help id of an h command's argument: a help name at the start of
// the argument, else the integer if it is 40960 or more, else 0 (no help).
uint32_t param_help_id(const char* argument);
