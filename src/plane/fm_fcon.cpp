/*
 * Advances one aircraft by one frame through fourteen stages that share a single fm_step, and
 * holds the stages for gear legs, doors, fuselage speed brakes and lagged values plus the angle
 * and flex helpers. The stage order is part of the result: the propeller pose leaves the nacelle
 * angle that element incidence adds, and blade pitch needs the disc and thrust angles of the same
 * step. Accumulated state lives in the two records, so the pose sees the wing arc, and incidence
 * the deflections, of the step before.
 */
#include "plane/fm_fcon.h"

#include <algorithm>
#include <cmath>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/frame_clock.h"
#include "base/hl_math.h"
#include "plane/fm_fcon_stages.h"

float ias_kts = 0.0f;

float fm_wrap_360(float deg)
{
    // Without this test an infinity would become a NaN in fmod, and a NaN would stay in an
    // accumulated angle for good.
    if (!std::isfinite(deg)) return 0.0f;
    // Far outside one turn the loops below would stop moving the value.
    if (std::fabs(deg) > 1.0e6f) deg = std::fmod(deg, 360.0f);
    while (deg < 0.0f) deg += 360.0f;
    while (deg > 360.0f) deg -= 360.0f;
    // 725 comes back as 5, but 720 as 360 and not 0.
    return deg;
}

int fm_elements(int els) { return std::min(std::max(els, 0), 10); }

float fm_flex_along(const acf_flex_arc& arc, float a)
{
    return point_sin_term(xyz_term{arc.angle, arc.radius, arc.span}, a);
}

float fm_flex_across(const acf_flex_arc& arc, float a)
{
    return point_cos_term(xyz_term{arc.angle, arc.radius, arc.span}, a);
}

void fm_gear_struts(fm_step& s)
{
    const int n = std::min(s.acf._gear.size(), s.flt.flt_gear_state.size());
    for (int g = 0; g < n; ++g) {
        acf_gear& gear = s.acf._gear[g];
        if (gear._gear_type == 0) continue;
        const float d = gear._dep_rat;
        // Ratio 0 gives the R angle and 1 the E angle: from 80 to 0, a ratio of 0.25 gives 60.
        gear._latN = gear._latR + (gear._latE - gear._latR) * d;
        gear._lonN = gear._lonR + (gear._lonE - gear._lonR) * d;
        gear._axiN = gear._axiR + (gear._axiE - gear._axiR) * d;

        // The leg's direction, its length shortened by the strut's travel
        // while the gear is up.
        const float L = gear._leg_len - (1.0f - d) * gear._strut_comp;
        // With both angles at 0 a leg of positive length points straight down: dy is -L, dx and dz
        // are 0, and strut_the becomes -90.
        const float a = gear._latN * fm_rad_per_deg, b = gear._lonN * fm_rad_per_deg;
        const float dx = L * std::sin(a) * std::cos(b);
        const float dy = -L * std::cos(a) * std::cos(b);
        const float dz = L * std::sin(b);
        flt_gear_rec& st = s.flt.flt_gear_state[g];
        st.strut_psi = std::atan2(dx, dz) * fm_deg_per_rad;
        st.strut_the = std::atan2(dy, std::sqrt(dz * dz + dx * dx)) * fm_deg_per_rad;
        st.strut_phi = 0.0f;
    }
}

void fm_doors(fm_step& s)
{
    const std::vector<acf_gear>& gears = s.acf._gear;
    for (acf_door& door : s.acf._door) {
        if (door._type == 0) continue;
        // The gear nearest in plan view moves the door; the first of equal
        // distances wins, and gear 0 stands in when there is no gear.
        float best = 9.9e9f;
        int near = 0;
        for (int g = 0; g < (int)gears.size(); ++g) {
            if (gears[g]._gear_type == 0) continue;
            const float dx = gears[g]._gear_x - door._xyz[0], dz = gears[g]._gear_z - door._xyz[2];
            const float dist = std::sqrt(dx * dx + dz * dz);
            if (dist < best) {
                best = dist;
                near = g;
            }
        }
        // An empty list has no ratio to read, so the door keeps its angle; a list holding just
        // type 0 gears still uses gear 0.
        if (gears.empty()) continue;
        const float d = gears[near]._dep_rat;
        switch (door._type) {
        // From 0 to 90 degrees, a ratio of 0.1 gives 45 for type 1 but 9 for type 2.
        case 1: door._ang_now = interp_clamped(0.0f, door._ret_ang, 0.2f, door._ext_ang, d); break;
        case 2: door._ang_now = interp_clamped(0.0f, door._ret_ang, 1.0f, door._ext_ang, d); break;
        case 3:
            // Open during the first tenth of the travel, shut again during the last.
            if (d <= 0.5f) door._ang_now = interp_clamped(0.0f, door._ret_ang, 0.1f, door._ext_ang, d);
            // At exactly 0.5 both tests run and agree on the extended angle; at 0.95 the door is
            // half shut.
            if (d >= 0.5f) door._ang_now = interp_clamped(1.0f, door._ret_ang, 0.9f, door._ext_ang, d);
            break;
        default: break;
        }
    }
}

void fm_fuse_sbrk(fm_step& s)
{
    for (acf_door& b : s.acf._sbrk)
        if (b._type != 0) b._ang_now = interp_clamped(0.0f, b._ret_ang, 1.0f, b._ext_ang, s.flt.sbrk_ratio);
}

void fm_lagged(fm_step& s)
{
    flt_struct& f = s.flt;
    // Each step closes a fraction dt of the gap: with dt 0.1, a request of 1 takes the value from
    // 0 to 0.1, then 0.19.
    f.lag_value_b = f.lag_switch_b * s.dt + (1.0f - s.dt) * f.lag_value_b;
    f.lag_value_a = f.lag_switch_a * s.dt + (1.0f - s.dt) * f.lag_value_a;
}

void fm_fcon_step(flt_struct& flt)
{
    if (!flt.flt_acf) return;
    acf_struct& acf = *flt.flt_acf;
    // The records of a reset slot have these sizes; anything smaller is not
    // stepped.
    if (acf._engn.size() < 8 || acf._prop.size() < 8 || acf._wing.size() < 56 || acf._part.size() < 95 ||
        flt.flt_eng_state.size() < 8 || flt.flt_wing_state.size() < 56)
        return;

    fm_step s{flt, acf, frame_clock.scaled_dt, 0, 0, 0, 0.0f, 0.0f};
    s.num_engn = std::min(std::max(acf._num_engn, 0), 8);
    s.num_prop = std::min(std::max(acf._num_prop, 0), 8);
    // Engine i and propeller i share one flt_eng_state record, so 2 engines and 4 propellers mean
    // slots 0 to 3.
    s.slots = std::max(s.num_engn, s.num_prop);

    fm_engine_angles(s);
    fm_gear_struts(s);
    fm_doors(s);
    fm_fuse_sbrk(s);
    fm_lagged(s);
    fm_prop_pose(s);
    fm_prop_disc(s);
    fm_burners(s);
    fm_wing_geometry(s);
    fm_element_incidence(s);
    fm_control_surfaces(s);
    fm_blade_pitch(s);
    fm_ribs_and_grids(s);
    fm_lights_and_small_parts(s);
}
