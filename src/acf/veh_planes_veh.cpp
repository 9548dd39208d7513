/*
 * Answers questions about an aircraft record (engine and light kinds, slots in use, missing fuel
 * figures) and works out geometry on it, such as rib arms, tire positions, surface chords, panel
 * grids and attachment positions. The queries only read the record, while acf_bezier_patch fills a
 * panel and acf_attach_place writes the placed_ fields of its attachment. Placement ties the
 * helpers together: it finds the parent in acf_slots, uses acf_wing_point for a wing, or the
 * gear_tire functions and the live state in flt_slots for a gear leg. Indices are compared with
 * the vector sizes before a sub-record is read.
 */
#include "acf/veh_planes_veh.h"

#include <algorithm>
#include <cmath>

#include "acf/flt_struct.h"
#include "base/alert.h"
#include "base/constants.h"
#include "acf/acf_angles.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_graphstate.h"
#include "ogl/OGL_matrix.h"

// ---------------------------------------------------------------------------
// Engine and light kinds

int engn_is_recip(const acf_engn& engn) { return engn._type == RCP_CRB || engn._type == RCP_INJ; }

int engn_is_jet(const acf_engn& engn) { return engn._type == JET_LOB || engn._type == JET_HIB; }

// TIP counts as a rocket here and also passes engn_drives_prop, so the two answers do not exclude
// each other.
int engn_is_rocket(const acf_engn& engn) { return engn._type == ROC || engn._type == TIP; }

int engn_drives_prop(const acf_engn& engn)
{
    // Kinds not listed give 0. A new kind that turns a propeller must be added here, because
    // has_this_thru type 3 relies on this list.
    switch (engn._type) {
    case RCP_CRB:
    case RCP_INJ:
    case TRB_FRE:
    case ELE:
    case TIP:
    case TRB_FIX: return 1;
    default: return 0;
    }
}

int acf_light_index_count(const acf_lite& lite)
{
    switch (lite._lite_type) {
    case lite_landing: return 16;
    case lite_generic: return 64;
    case lite_strobe:
    case lite_beacon_rotate:
    case lite_beacon_strobe: return 4;
    default: return 0;
    }
}

// Compares enum values, so the answer depends on the declared order: each kind from lite_landing
// through lite_generic counts, including one inserted between them later.
int acf_light_has_range(const acf_lite& lite) { return lite._lite_type >= lite_landing && lite._lite_type <= lite_generic; }

int acf_light_beam_or_strobe(const acf_lite& lite) { return acf_light_has_range(lite) || lite._lite_type == lite_strobe; }

// ---------------------------------------------------------------------------
// Wing ribs and gear legs

namespace {

// Linear interpolation between two neighbouring ribs. With els 8 and r 2.25 it takes ribs 2 and 3
// and returns the first plus a quarter of the difference. The cap of 9 keeps i + 1 at 10 or less,
// the last entry of the table.
float rib_interp(const float table[11], int els, float r)
{
    // The lower rib of the span between two ribs: 0 below the root, the last
    // span beyond the tip.  The bounds keep a damaged element count inside
    // the table.
    const int last = std::min(std::max(els - 1, 0), 9);
    // The test is written as !(r > 0) so that a NaN also picks span 0 and never reaches the
    // conversion to int.
    int i;
    if (!(r > 0))
        i = 0;
    else if (r >= (float)last)
        i = last;
    else
        i = (int)r;
    const float a = table[i], b = table[i + 1];
    const float v = a + (b - a) * (r - (float)i);
    // Beyond either end the formula extrapolates, and this clamp brings it back to the end rib.
    // With els 8 and r 9.5, i is 7 and the fraction 2.5, so the result is held at table[8].
    return std::min(std::max(v, std::min(a, b)), std::max(a, b));
}

}  // namespace

float wing_table_interp(const acf_wing& wing, float r) { return rib_interp(wing._crib_x_arm, wing._els, r); }
float wing_table_interp2(const acf_wing& wing, float r) { return rib_interp(wing._crib_y_arm, wing._els, r); }
float wing_table_interp3(const acf_wing& wing, float r) { return rib_interp(wing._crib_z_arm, wing._els, r); }

namespace {

// The leg length with the strut compressed by the part of the travel that
// the leg is not deployed.
float effective_leg_len(const acf_gear& g) { return g._leg_len - (1.0f - g._dep_rat) * g._strut_comp; }

}  // namespace

// The three tire functions share one leg direction: straight down when both angles are 0, tilted
// sideways by _latN and lengthwise by _lonN. The length comes from effective_leg_len: a 5 ft leg
// with 1 ft of travel, half deployed, counts as 4.5 ft. A change to the direction in one function
// must be made in all three.
float gear_tire_x(const acf_gear& g)
{
    return g._gear_x + std::cos(deg_to_rad * g._lonN) * std::sin(deg_to_rad * g._latN) * effective_leg_len(g);
}

float gear_tire_z(const acf_gear& g) { return g._gear_z - std::sin(deg_to_rad * g._lonN) * effective_leg_len(g); }

float gear_tire_y(const acf_gear& g)
{
    return g._gear_y - std::cos(deg_to_rad * g._lonN) * std::cos(deg_to_rad * g._latN) * effective_leg_len(g);
}

// ---------------------------------------------------------------------------
// Slot queries

int acf_struct::has_this_thru(int index, int search_type) const
{
    // Engine lookups need a real engine record behind the index.
    const bool engine = index >= 0 && index < _num_engn && index < (int)_engn.size();
    // Types 0 to 2 compare the index with the counts alone. With two propellers and one engine,
    // index 1 gives 1 for types 0 and 1 but 0 for type 2. Types 3 to 6 look into the engine record
    // and so need the guard above.
    switch (search_type) {
    case 0: return index < _num_prop || index < _num_engn;
    case 1: return index < _num_prop;
    case 2: return index < _num_engn;
    case 3: return engine && engn_drives_prop(_engn[index]);
    case 4: return engine && engn_is_recip(_engn[index]);
    case 5: return engine && engn_is_jet(_engn[index]);
    case 6: return engine && engn_is_rocket(_engn[index]);
    default: break;
    }
    alert_box(0, "Bad has_this_thru search type!", "", "", "", 3, "veh_planes_veh", 1342);
    return 0;
}

// Parts 0 to 7 are the propellers, present by count and not by their own flag. Unlike
// has_this_part, a number past the end of _part gives 0 without an alert.
int acf_struct::acf_part_present(int part) const
{
    if (part < 8) return part >= 0 && part < _num_prop;
    if (part >= (int)_part.size()) return 0;
    return _part[part]._part_specs_eq;
}

// A part number above 94 is taken as a caller's mistake and raises an alert, while a number up to
// 94 that _part is too short for just gives 0.
int acf_struct::has_this_part(int part) const
{
    if (part < 8) return part < _num_prop;
    if (part > 94) {
        alert_box(0, "Bad has_this_part search type!", "", "", "", 3, "veh_planes_veh", 1370);
        return 0;
    }
    return part < (int)_part.size() ? _part[part]._part_specs_eq : 0;
}

void acf_struct::acf_landing_lights(std::set<int>& set) const
{
    // The caller's earlier contents are dropped. Because the result is a set, two landing lights
    // with the same _index give one entry.
    set.clear();
    for (const acf_lite& l : _lite)
        if (l._lite_type == lite_landing) set.insert(l._index);
}

// A fuel consumption figure of exactly 0 means it was not filled in. One zero among the four
// figures of the engine's family is enough to give 1; kinds without such figures, such as ELE, and
// engines out of range give 0.
int acf_struct::acf_sfc_missing(int engine) const
{
    if (engine < 0 || engine >= (int)_engn.size()) return 0;
    switch (_engn[engine]._type) {
    case RCP_CRB:
    case RCP_INJ:
    case TRB_FRE:
    case TRB_FIX:
        return _SFC_half_lo_PRP == 0 || _SFC_full_lo_PRP == 0 || _SFC_half_hi_PRP == 0 || _SFC_full_hi_PRP == 0;
    case JET_LOB:
    case JET_HIB:
        return _SFC_half_lo_JET == 0 || _SFC_full_lo_JET == 0 || _SFC_half_hi_JET == 0 || _SFC_full_hi_JET == 0;
    case ROC:
    case TIP: return _SFC_ROC == 0;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Control surfaces and wing geometry

float acf_struct::acf_control_deflection(int wing, float r, int surface) const
{
    // The result is the surface's share of the wing chord at r, not an angle. Example: _Croot 6,
    // _Ctip 4, 10 elements, a surface from 5 to 10 with ratios 0.2 and 0.3. Its chord is 5 * 0.2 =
    // 1 at the start and 4 * 0.3 = 1.2 at the end, so 1.1 at r = 7.5, where the wing chord is 4.5;
    // the result is about 0.244.
    float root_rat, tip_rat, first, end;
    const bool valid_wing = wing >= 0 && wing < (int)_wing.size();
    // A bad wing index does not return yet, so that the switch below can still report an unknown
    // surface number.
    const acf_wing* w = valid_wing ? &_wing[wing] : nullptr;
    auto pick = [&](float wing_first, float wing_end, float rat_r, float rat_t) {
        first = wing_first;
        end = wing_end;
        root_rat = rat_r;
        tip_rat = rat_t;
    };
// Pastes the surface's prefix onto four member names: the span limits come from the wing, the
// chord ratios from the aircraft. A new surface needs all four members under one prefix.
#define ACF_SURFACE_CASE(kind, s) \
    case kind: pick(w ? w->s##_first : 0, w ? w->s##_end : 0, s##_cratR, s##_cratT); break;
    switch (surface) {
        ACF_SURFACE_CASE(11, _ailn1)
        ACF_SURFACE_CASE(12, _ailn2)
        ACF_SURFACE_CASE(13, _spoi1)
        ACF_SURFACE_CASE(14, _spoi2)
        ACF_SURFACE_CASE(15, _yawbr)
        ACF_SURFACE_CASE(16, _elev1)
        ACF_SURFACE_CASE(17, _elev2)
        ACF_SURFACE_CASE(18, _rudd1)
        ACF_SURFACE_CASE(19, _rudd2)
        ACF_SURFACE_CASE(20, _flap1)
        ACF_SURFACE_CASE(21, _flap2)
        ACF_SURFACE_CASE(22, _sbrk1)
        ACF_SURFACE_CASE(23, _sbrk2)
    default:
        alert_box(0, "Bad control surface type!", "", "", "", 3, "veh_planes_veh", 1440);
        return 0;
    }
#undef ACF_SURFACE_CASE
    if (!w) return 0;

    auto chord = [w](float p) {
        // A wing without elements has no span scale, so the mean chord is used instead of dividing
        // by 0.
        if (w->_els == 0) return (w->_Croot + w->_Ctip) * 0.5f;
        return w->_Croot + (w->_Ctip - w->_Croot) * p / (float)w->_els;
    };
    const float c_first = chord(first) * root_rat;
    const float c_end = chord(end) * tip_rat;
    // A surface whose start and end coincide takes the mean of its two chords, which avoids a
    // division by 0. The line is not clamped: r outside first to end extrapolates.
    const float surface_chord =
        first == end ? (c_first + c_end) * 0.5f : c_first + (c_end - c_first) * (r - first) / (end - first);
    const float wing_chord = chord(r);
    // A wing without chord has no surface to deflect.
    if (wing_chord == 0) return 0;
    return surface_chord / wing_chord;
}

void acf_struct::acf_wing_point(int wing, float x, float y, float z, float /*a1*/, float /*a2*/, float s_sw,
                                float c_sw, float s_dh, float c_dh, float incidence, float& out_x, float& out_y,
                                float& out_z) const
{
    // _wing and _part share one index for a wing, so both vectors must hold it. The outputs are
    // set to 0 first, so the caller never sees stale values.
    if (wing < 0 || wing >= (int)_wing.size() || wing >= (int)_part.size()) {
        out_x = out_y = out_z = 0;
        return;
    }
    const acf_wing& w = _wing[wing];
    const acf_part& p = _part[wing];
    const float dihed = deg_to_rad * w._dihed_design;
    const float sweep = deg_to_rad * w._sweep_design;

    // A retracting surface slides inboard along its span.
    if (w._var_retract && w._retract_now > 0) {
        // The distance is a share of _semilen_SEG: _retract_now 0.5 on a 10 ft segment moves the
        // point 5 ft. Its direction comes from the design angles, whereas the turns below use the
        // sines and cosines the caller passed.
        const float R = w._retract_now * w._semilen_SEG;
        x -= std::cos(dihed) * std::cos(sweep) * R;
        y -= std::sin(dihed) * std::cos(sweep) * R;
        z -= std::sin(sweep) * R;
    }

    // Sweep, then dihedral.
    const float sp = x * c_sw - z * s_sw;
    const float q = x * s_sw + z * c_sw;
    // Sweep and dihedral are worked out for a span that runs outward along positive x, and only
    // the finished lateral value is multiplied by _is_right_mult. Height does not take the
    // multiplier, so positive dihedral raises the tip on either side.
    const float u = (sp * c_dh - y * s_dh) * w._is_right_mult;
    const float v = sp * s_dh + y * c_dh;

    // Incidence turns the point about the quarter-chord line.
    float m[16];
    // The two translations move the pivot at a quarter of _Croot to the origin for the turn and
    // back again, so a point on that line stays where it is. Their order matters.
    mat_identity(m);
    mat_translate(m, 0, 0, 0.25f * w._Croot);
    mat_rotate(m, w._is_right_mult * incidence, w._is_right_mult * std::cos(dihed), std::sin(dihed), 0);
    mat_translate(m, 0, 0, -0.25f * w._Croot);

    // The matrix is column-major, so one output row uses every fourth element and m[12] to m[14]
    // hold the shift. The part's own position is added last.
    out_x = p._part_x + m[0] * u + m[4] * v + m[8] * q + m[12];
    out_y = p._part_y + m[1] * u + m[5] * v + m[9] * q + m[13];
    out_z = p._part_z + m[2] * u + m[6] * v + m[10] * q + m[14];
}

// Angles of 0 give the identity. A heading of 90 sends the x axis to +z and the z axis to -x. The
// end of acf_attach_place writes out the same turn by hand, so the sign conventions must stay
// equal in both places.
void acf_rotation_matrix(float out[16], float psi, float theta, float phi)
{
    const float sp = std::sin(deg_to_rad * psi), cp = std::cos(deg_to_rad * psi);
    const float st = std::sin(deg_to_rad * theta), ct = std::cos(deg_to_rad * theta);
    const float sf = std::sin(deg_to_rad * phi), cf = std::cos(deg_to_rad * phi);
    out[0] = cf * cp + sp * sf * st;
    out[1] = -sf * ct;
    out[2] = cf * sp - cp * sf * st;
    out[3] = 0;
    out[4] = sf * cp - sp * cf * st;
    out[5] = cf * ct;
    out[6] = sf * sp + cp * cf * st;
    out[7] = 0;
    out[8] = -ct * sp;
    out[9] = -st;
    out[10] = ct * cp;
    out[11] = 0;
    out[12] = out[13] = out[14] = 0;
    out[15] = 1;
}

// ---------------------------------------------------------------------------
// Jet thrust by density and Mach

float acf_struct::acf_compress_factor(float sigma, float mach) const
{
    const float m2 = mach * mach;
    if (_max_mach_eff > 1) {
        // Ram recovery: the stagnation pressure ratio, or the pressure ratio
        // across a normal shock, whichever the Mach number calls for.
        const float P = std::max(1.0f, std::pow(1.0f + 0.2f * m2, 3.5f));
        const float N = std::max(1.0f, 2.4f * m2 / (0.4f * m2 + 2.0f));
        // B runs in a straight line from P at Mach 0 to N at Mach _max_mach_eff. With
        // _max_mach_eff 2 and Mach 1, P is about 1.893 and N is 1, so B is about 1.446. The clamp
        // on the next line stops the line from running on past that Mach number.
        float B = P + (N - P) * mach / _max_mach_eff;
        B = std::min(std::max(B, std::min(P, N)), std::max(P, N));
        sigma = B * sigma;
    }
    // Scales the density ratio so that 1 gives 1 and 0.193 gives 0; thinner air goes negative but
    // no lower than -0.14.
    const float g = std::max((sigma - 0.193f) / (1.0f - 0.193f), -0.14f);
    // At Mach 0 and density ratio 1 this is 1.25 * (0.66 + 0.14) = 1, full thrust. A bypass ratio
    // of 5 leaves the Mach term alone; a ratio of 8 at Mach 0.5 multiplies it by 0.85. The cap
    // below keeps gains from speed from exceeding 1.
    const float T =
        1.25f * ((0.4097f * m2 - 0.8492f * mach + 0.66f) * (1.0f - (_bypass_ratio - 5.0f) * 0.1f * mach) * g + 0.14f);
    return std::min(T, 1.0f);
}

// ---------------------------------------------------------------------------
// Door and speed-brake panels

void acf_bezier_patch(acf_door& panel, const float c00[3], const float c03[3], const float c33[3],
                      const float c30[3])
{
    // Index i runs from c00 towards c30 and j from c00 towards c03, so the corners land on
    // _geo[0][0], [3][0], [3][3] and [0][3]. Swapping two corner arguments twists the grid.
    for (int i = 0; i < 4; ++i) {
        const float a = (float)i / 3.0f;
        for (int j = 0; j < 4; ++j) {
            const float b = (float)j / 3.0f;
            for (int k = 0; k < 3; ++k) {
                const float lo = c00[k] + (c30[k] - c00[k]) * a;
                const float hi = c03[k] + (c33[k] - c03[k]) * a;
                panel._geo[i][j][k] = lo + (hi - lo) * b;
            }
        }
    }
    // Each cell is split along its diagonal; a triangle's area is half the
    // diagonal times the edge times the sine between them, which in the plane
    // is half the magnitude of their cross product.
    float area = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const float* o = panel._geo[i][j];
            const float dx = panel._geo[i + 1][j + 1][0] - o[0], dy = panel._geo[i + 1][j + 1][1] - o[1];
            const float ex = panel._geo[i + 1][j][0] - o[0], ey = panel._geo[i + 1][j][1] - o[1];
            const float fx = panel._geo[i][j + 1][0] - o[0], fy = panel._geo[i][j + 1][1] - o[1];
            // Each triangle's absolute value is taken, so the winding of the corners does not
            // matter. A flat 3 by 3 square in the x-y plane gives nine cells of 1 and an area of
            // 9; a panel seen edge-on gives 0.
            area += 0.5f * std::fabs(dx * ey - dy * ex) + 0.5f * std::fabs(dx * fy - dy * fx);
        }
    panel._area = area;
}

std::string acf_strip_lead_slash(const std::string& path)
{
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return path.substr(1);
    return path;
}

// ---------------------------------------------------------------------------
// Attachments

void acf_attach::acf_attach_place(int slot)
{
    // The reference angles and a zero position are set first, so each early return below leaves
    // defined values.
    placed_psi = _v10_att_psi_ref;
    placed_the = _v10_att_the_ref;
    placed_phi = _v10_att_phi_ref;
    placed_x = placed_y = placed_z = 0;

    const int parent = _v10_att_part;
    if (parent == -1) {
        placed_x = _v10_att_x_acf_prt_ref;
        placed_y = _v10_att_y_acf_prt_ref;
        placed_z = _v10_att_z_acf_prt_ref;
        return;
    }
    // A parent outside the part index (a damaged file) places nothing.
    if (slot < 0 || slot >= (int)acf_slots.size() || parent < 0 || parent > 94) return;
    const acf_struct& acf = acf_slots[slot];
    if (parent >= (int)acf._part.size()) return;

    // Part numbers choose the kind of parent: up to 55 a wing, 56 to 84 a body at its own
    // position, 85 to 94 a gear leg, so that 87 is leg 2.
    if (parent <= 55) {
        if (parent >= (int)acf._wing.size()) return;
        const acf_wing& w = acf._wing[parent];
        const float inc = deg_to_rad * w._incid_chrd_inc;
        const float sw = deg_to_rad * w._sweep_root_inc;
        const float dh = deg_to_rad * w._dihed_root_inc;
        // x is multiplied by _is_right_mult because acf_wing_point applies it again at its end.
        // That call already places the offset, so the wing branch returns before the shared turn
        // at the bottom.
        acf.acf_wing_point(parent, _v10_att_x_acf_prt_ref * w._is_right_mult, _v10_att_y_acf_prt_ref,
                           _v10_att_z_acf_prt_ref, std::sin(inc), std::cos(inc), std::sin(sw), std::cos(sw),
                           std::sin(dh), std::cos(dh), w._incid_chrd_inc, placed_x, placed_y, placed_z);
        placed_phi += w._dihed_root_inc;
        placed_the += w._incid_chrd_inc;
        return;
    }

    if (parent <= 84) {
        const acf_part& p = acf._part[parent];
        placed_x = p._part_x;
        placed_y = p._part_y;
        placed_z = p._part_z;
    } else {
        const int leg = parent - 85;
        if (leg >= (int)acf._gear.size()) return;
        const acf_gear& g = acf._gear[leg];
        // Without a matching flight record this stays null, and strut angles, steering and tire
        // lift count as 0: the attachment then sits on the leg as designed.
        const flt_gear_rec* state = nullptr;
        if (slot < (int)flt_slots.size() && leg < (int)flt_slots[slot].flt_gear_state.size())
            state = &flt_slots[slot].flt_gear_state[leg];
        const float s0 = state ? state->strut_psi : 0, s1 = state ? state->strut_the : 0,
                    s2 = state ? state->strut_phi : 0;
        switch (_gear_attach_mode) {
        case attach_strut: {
            placed_x = g._gear_x;
            placed_y = g._gear_y;
            placed_z = g._gear_z;
            const float steer = _v10_steers_with_gear && state ? state->steer_deg : 0;
            float m[16], r[16];
            // Builds the leg's attitude, with steering taken off its axis angle, then applies the
            // reference angles inside it and reads the combined angles back. Adding the angles one
            // by one would not give the same attitude.
            mat_identity(m);
            mat_rotate(m, g._lonN, 1, 0, 0);
            mat_rotate(m, g._latN, 0, 0, 1);
            mat_rotate(m, g._axiN - steer, 0, 1, 0);
            acf_rotation_matrix(r, _v10_att_psi_ref, _v10_att_the_ref, _v10_att_phi_ref);
            mat_multiply(m, m, r);
            mat_to_angles(m, &placed_psi, &placed_the, &placed_phi);
            break;
        }
        case attach_strut_v9:
            placed_x = g._gear_x;
            placed_y = g._gear_y;
            placed_z = g._gear_z;
            combine_euler_angles(_v10_att_psi_ref, s0, &placed_psi, _v10_att_the_ref, s1, &placed_the,
                                 _v10_att_phi_ref, s2, &placed_phi);
            break;
        case attach_wheel_v9:
            placed_x = gear_tire_x(g);
            placed_y = gear_tire_y(g) + (state ? state->tire_lift : 0);
            placed_z = gear_tire_z(g);
            combine_euler_angles(_v10_att_psi_ref, s0, &placed_psi, _v10_att_the_ref, s1, &placed_the,
                                 _v10_att_phi_ref, s2, &placed_phi);
            break;
        default: break;
        }
    }

    // The reference offset turns with the placed roll, pitch and heading.
    const float X = _v10_att_x_acf_prt_ref, Y = _v10_att_y_acf_prt_ref, Z = _v10_att_z_acf_prt_ref;
    // Turns the offset by roll, then pitch, then heading. An offset of 2 along x at heading 90
    // with no pitch or roll adds 2 to placed_z. The placed angles must be final before this point.
    const float f = deg_to_rad * placed_phi, t = deg_to_rad * placed_the, h = deg_to_rad * placed_psi;
    const float a = Y * std::cos(f) - X * std::sin(f);
    const float b = Y * std::sin(f) + X * std::cos(f);
    const float c = a * std::sin(t) + Z * std::cos(t);
    placed_x += b * std::cos(h) - c * std::sin(h);
    placed_y += a * std::cos(t) - Z * std::sin(t);
    placed_z += b * std::sin(h) + c * std::cos(h);
}
