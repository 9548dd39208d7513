// Numbers read as the C library reads them in the C locale, whatever
// locale the process is in: a library may set the user's, whose decimal
// point can be a comma, and the program's texts always write a point.
#pragma once

namespace plat {

double strtod_c(const char* text, char** end);
long strtol_c(const char* text, char** end, int base);

}  // namespace plat
