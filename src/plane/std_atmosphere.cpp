#include "plane/std_atmosphere.h"

// The rows are computed when the program is built
// (tools/make_std_atmosphere.cpp) and compiled in as constants.
extern const float std_atmosphere_rows[std_atmosphere_rows_count][2];

std_atmosphere_row std_atmosphere[std_atmosphere_rows_count];

void std_atmosphere_init()
{
    for (int i = 0; i < std_atmosphere_rows_count; ++i)
        std_atmosphere[i] = std_atmosphere_row{std_atmosphere_rows[i][0], std_atmosphere_rows[i][1]};
}

namespace {
// The generated constants are constant-initialised, so they are in place
// before this dynamic initialiser runs.
[[maybe_unused]] const int std_atmosphere_filled = (std_atmosphere_init(), 1);
}  // namespace
