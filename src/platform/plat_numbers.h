// Numbers read as the C library reads them in the C locale, whatever
// locale the process is in: a library may set the user's, whose decimal
// point can be a comma, and the program's texts always write a point.
//
// The same for printf-style formatting: the program's files, captions and
// log write numbers with a point.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace plat {

double strtod_c(const char* text, char** end);
long strtol_c(const char* text, char** end, int base);

// vsnprintf and snprintf in the C locale.
int vsnprintf_c(char* out, size_t size, const char* format, va_list args);
int snprintf_c(char* out, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

}  // namespace plat
