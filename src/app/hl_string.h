// String helpers with the program's 500-character limit on names and paths.
#pragma once

#include <cstddef>

constexpr size_t hl_max_string = 500;

size_t check_str_len(const char* s);
int strip_extension(char* s);
void strcpy_checked(const char* source, char* destination);
