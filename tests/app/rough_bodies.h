// An aircraft whose bodies each smoothing changes, for the tests of the
// smoothing commands.
#pragma once

#include <cstddef>

#include "acf/acf_struct.h"

// Every body of the aircraft (its parts 56 to 94 and the weapon body of its
// weapon slot 24) an uneven ring, off its ellipse.
inline void rough_bodies(acf_struct& a)
{
    auto rough = [](acf_part& p, int seed) {
        p._part_specs_eq = 1;
        p._s_dim = 4;
        p._r_dim = 18;
        p._part_rad = 20;
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 18; ++k) {
                p._geo_xyz[i][k][0] = static_cast<float>((k * 3 + seed) % 7) - 3;
                p._geo_xyz[i][k][1] = static_cast<float>((k * 5 + i + seed) % 9) - 4;
                p._geo_xyz[i][k][2] = 5.0f * i + 0.1f * (k % 4);
            }
    };
    for (int p = 56; p <= 94; ++p) rough(a._part[static_cast<size_t>(p)], p);
    rough(a.wpn_slots[24].weapon_body, 24);
}
