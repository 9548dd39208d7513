// String helpers with the program's 500-character limit on names and paths.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t hl_max_string = 500;

size_t check_str_len(const char* s);
int strip_extension(char* s);
void strcpy_checked(const char* source, char* destination);

// An integer as decimal text: "-" when negative or when force_minus is set,
// "+" before a non-negative number in pad mode 3, then the digits of the
// magnitude with a minimum width of `width` places (at most 8), filled with
// zeros in modes 1 and 3, with blanks in mode 2 and not at all in mode 0.
void int_to_text(long long value, std::string& out, int width, int mode, int force_minus);
