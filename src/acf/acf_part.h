// One part of an aircraft by part index (0-94), with its surface grid.  Its
// memory layout is also the body block of a weapon file, so it is plain data
// of exactly 12004 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

struct acf_part {
    uint8_t _part_specs_eq;     // the part exists
    uint8_t _part_specs_invis;  // hidden
    uint8_t _part_specs_unused1;
    uint8_t _part_specs_unused2;
    float _part_x, _part_psi, _aero_x_os, _area_frnt;
    int32_t _patt_prt;
    float _part_y, _part_the, _aero_y_os, _area_side;
    int32_t _patt_con;
    float _part_z, _part_phi, _aero_z_os, _area_vert;
    float _patt_rat;
    float _part_cd;
    float _scon, _damp;
    int32_t _part_tex;  // paint image 0 or 1
    // Paint coordinates, fractions of the paint image.
    float _top_s1, _bot_s1, _top_t1, _bot_t1, _top_s2, _bot_s2, _top_t2, _bot_t2;
    float _part_rad;
    int32_t _s_dim, _r_dim;  // stations, and points per station, in use
    float _geo_xyz[20][18][3];
    float _nrm_xyz[20][18][3];
    float _st[20][18][2];
    uint8_t _locked[20][18];
};

static_assert(sizeof(float) == 4 && sizeof(int32_t) == 4, "32-bit words");
static_assert(sizeof(acf_part) == 12004, "acf_part is stored raw in weapon files");
static_assert(offsetof(acf_part, _part_x) == 4, "acf_part layout");
static_assert(offsetof(acf_part, _patt_prt) == 20, "acf_part layout");
static_assert(offsetof(acf_part, _patt_con) == 40, "acf_part layout");
static_assert(offsetof(acf_part, _part_tex) == 76, "acf_part layout");
static_assert(offsetof(acf_part, _top_s1) == 80, "acf_part layout");
static_assert(offsetof(acf_part, _part_rad) == 112, "acf_part layout");
static_assert(offsetof(acf_part, _s_dim) == 116, "acf_part layout");
static_assert(offsetof(acf_part, _r_dim) == 120, "acf_part layout");
static_assert(offsetof(acf_part, _geo_xyz) == 124, "acf_part layout");
static_assert(offsetof(acf_part, _nrm_xyz) == 4444, "acf_part layout");
static_assert(offsetof(acf_part, _st) == 8764, "acf_part layout");
static_assert(offsetof(acf_part, _locked) == 11644, "acf_part layout");
