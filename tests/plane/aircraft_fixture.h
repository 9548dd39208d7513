// A small fixture aircraft built from the records' own layout: a right and
// a left wing of three elements, a fuselage of round stations, gear legs of
// chosen types, a door and, on request, the grids built.
#pragma once

#include <cmath>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "plane/part.h"
#include "support/test_support.h"

namespace fixture {

// Every part, gear leg, door, brake and attached object gone.
inline acf_struct& empty_aircraft()
{
    acf_struct& a = fresh_aircraft_slots();
    for (acf_part& p : a._part) p._part_specs_eq = 0;
    a._num_prop = 0;
    for (acf_gear& g : a._gear) g._gear_type = 0;
    for (acf_door& d : a._door) d._type = 0;
    for (acf_door& d : a._sbrk) d._type = 0;
    a._obja.clear();
    a._skid_EQ = 0;
    return a;
}

// A straight wing of `els` elements of chord 5 along x from the root at
// (root_x, 0, 0), mirrored by side (+1 right, -1 left).
inline void wing(acf_struct& a, int part, float side, int els = 3)
{
    acf_wing& w = a._wing[part];
    acf_part& p = a._part[part];
    p._part_specs_eq = 1;
    p._s_dim = 2 * els;
    p._r_dim = 14;
    p._top_s1 = p._bot_s1 = 0;
    p._top_s2 = p._bot_s2 = 1;
    p._top_t1 = p._bot_t1 = 0;
    p._top_t2 = p._bot_t2 = 1;
    w._is_right_mult = side;
    w._els = els;
    w._Croot = w._Ctip = 5;
    w._semilen_SEG = 15;
    w._sweep_root_inc = w._sweep_design = w._dihed_root_inc = w._dihed_design = 0;
    for (int i = 0; i <= 10; ++i) {
        w._c_rat_for_RIB[i] = 1;
        w._crib_x_arm[i] = side * (2 + 5.0f * i);
        w._crib_y_arm[i] = 0;
        w._crib_z_arm[i] = 0;
    }
    for (int e = 0; e < 10; ++e) {
        w._incidence[e] = w._inc_incid[e] = w._dihed_el[e] = 0;
        w._ailn1[e] = w._ailn2[e] = w._elev1[e] = w._elev2[e] = w._rudd1[e] = w._rudd2[e] = 0;
        w._flap1[e] = w._flap2[e] = w._spoi1[e] = w._spoi2[e] = w._sbrk1[e] = w._sbrk2[e] = w._yawbr[e] = 0;
        w._slat1[e] = w._slat2[e] = 0;
    }
}

// A body of `stations` round stations of radius r along z from -20 to 20,
// each ring drawn from the top down one side and up the other.
inline void body(acf_part& p, int stations = 10, float r = 3, int points = 18)
{
    p._part_specs_eq = 1;
    p._s_dim = stations;
    p._r_dim = points;
    p._part_x = p._part_y = p._part_z = 0;
    p._part_psi = p._part_the = p._part_phi = 0;
    p._top_s1 = p._bot_s1 = 0;
    p._top_s2 = p._bot_s2 = 1;
    p._top_t1 = p._bot_t1 = 0;
    p._top_t2 = p._bot_t2 = 1;
    const int H = points / 2;
    for (int i = 0; i < stations; ++i)
        for (int j = 0; j < points; ++j) {
            const float k = j < H ? static_cast<float>(j) / (H - 1) : 1 - static_cast<float>(j - H) / (H - 1);
            const float a = static_cast<float>(M_PI) * k;
            const float side = j < H ? 1.0f : -1.0f;
            p._geo_xyz[i][j][0] = side * r * std::sin(a);
            p._geo_xyz[i][j][1] = r * std::cos(a);
            p._geo_xyz[i][j][2] = -20 + 40.0f * i / (stations > 1 ? stations - 1 : 1);
        }
}

inline void gear(acf_struct& a, int g, int type, float x, float z)
{
    acf_gear& l = a._gear[g];
    l._gear_type = type;
    l._gear_x = x;
    l._gear_y = -3;
    l._gear_z = z;
    l._leg_len = 3;
    l._dep_rat = 1;
    l._strut_comp = 0;
    l._tire_radius = 1;
    l._tire_swidth = 0.4f;
    l._latE = l._lonE = l._axiE = l._latN = l._lonN = l._axiN = 0;
}

// The fixture of the drawing tests: wings 8 (left) and 9 (right), the
// fuselage, gear 0 of type 1, 1 of type 2, 2 of type 6, one door; grids
// built with texture coordinates.
inline acf_struct& drawn_aircraft()
{
    acf_struct& a = empty_aircraft();
    wing(a, 8, -1);
    wing(a, 9, 1);
    body(a._part[56]);
    gear(a, 0, 1, 0, -15);
    gear(a, 1, 2, -5, 2);
    gear(a, 2, 6, 5, 2);
    a._truck_lat_sep = 3;
    a._truck_lon_sep = 3;
    acf_door& d = a._door[0];
    d._type = 1;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            d._geo[r][c][0] = static_cast<float>(c);
            d._geo[r][c][1] = static_cast<float>(r);
            d._geo[r][c][2] = 0;
        }
    for (int part = 0; part < 95; ++part)
        if (a._part[part]._part_specs_eq) part_build_geometry(a._part[part], &a, part, 1);
    return a;
}

}  // namespace fixture
