// Wing motion in the motion step: variable geometry, element incidence,
// control-surface and flap deflections, flex arcs, rib points and grids.
#include <array>
#include <cmath>
#include <string>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_veh.h"
#include "base/alert.h"
#include "base/hl_math.h"
#include "base/log.h"
#include "base/program_run.h"
#include "plane/fm_fcon.h"
#include "plane/fm_fcon_stages.h"
#include "plane/part.h"

namespace {
bool wing_part_exists(const acf_struct& a, int i) { return a._part[i]._part_specs_eq != 0; }

// The speed ratio of one kind of surface at the current airspeed.
float speed_ratio(float v1, float rat1, float v2, float rat2) { return interp_clamped(v1, rat1, v2, rat2, ias_kts); }

// A wing speed brake (or a spoiler's speed-brake share): 0 to the flight
// setting over the handle's flight range, then on to the ground setting.
float sbrk_share(float b, float flight, float ground)
{
    // With a flight setting of 30 and a ground setting of 60, a handle at 0.5 gives 15, at 1 gives
    // 30 and at 1.25 gives 45. Both branches meet at 1, so there is no jump.
    if (b <= 1.0f) return interp_clamped(0.0f, 0.0f, 1.0f, flight, b);
    return interp_clamped(1.0f, flight, 1.5f, ground, b);
}

// The flap detent in use: a damaged count is bounded to the 10 stored detents
// and reported once per aircraft and count in a run, in place of ending the program.
int flap_detent(const acf_struct& a)
{
    const int n = a._flap_detents;
    if (n >= 0 && n <= 9) return n;
    // Per slot, for the run; the last for a record outside the slots.
    static per_run<std::array<std::string, acf_num_slots + 1>> last_warned;
    // The extra last entry is shared by all records whose slot number is out of range, which keeps
    // the index inside the array.
    std::string& said = last_warned.get()[a.acf_slot >= 0 && a.acf_slot < acf_num_slots ? a.acf_slot : acf_num_slots];
    const std::string key = a.acf_path + "|" + std::to_string(n);
    // This runs for each wing in each step, so an unchanged key has to stay silent or the log
    // would fill. A new path or a new count in the slot is reported again.
    if (key != said) {
        said = key;
        const size_t slash = a.acf_path.find_last_of('/');
        const std::string name = slash == std::string::npos ? a.acf_path : a.acf_path.substr(slash + 1);
        log_stream << "WARNING: the aircraft \"" << (name.empty() ? std::string("Untitled") : name) << "\" has " << n
                   << " flap detents; only 0 to 9 exist, so detent " << (n < 0 ? 0 : 9) << " is used.\n";
        log_stream.flush();
    }
    return n < 0 ? 0 : 9;
}

// Surface commands and roll-spoiler shares, worked out once per step.
struct surface_inputs {
    // The digit tells the two sets of each surface apart. E, R and A are elevator, rudder and
    // aileron commands, Y is the yaw brake's; L holds the spoiler shares for negative roll and G
    // those for positive roll.
    float E1, E2, R1, R2, A1, A2, Y;
    float L1, L2, G1, G2;
};

surface_inputs compute_inputs(const acf_struct& a, const flt_struct& f)
{
    surface_inputs in;
    const float ailn1 = speed_ratio(a._ailn1_v1, a._ailn1_rat1, a._ailn1_v2, a._ailn1_rat2);
    const float ailn2 = speed_ratio(a._ailn2_v1, a._ailn2_rat1, a._ailn2_v2, a._ailn2_rat2);
    const float elev1 = speed_ratio(a._elev1_v1, a._elev1_rat1, a._elev1_v2, a._elev1_rat2);
    const float elev2 = speed_ratio(a._elev2_v1, a._elev2_rat1, a._elev2_v2, a._elev2_rat2);
    const float rudd1 = speed_ratio(a._rudd1_v1, a._rudd1_rat1, a._rudd1_v2, a._rudd1_rat2);
    const float rudd2 = speed_ratio(a._rudd2_v1, a._rudd2_rat1, a._rudd2_v2, a._rudd2_rat2);
    const float spoi1 = speed_ratio(a._spoi1_v1, a._spoi1_rat1, a._spoi1_v2, a._spoi1_rat2);
    const float spoi2 = speed_ratio(a._spoi2_v1, a._spoi2_rat1, a._spoi2_v2, a._spoi2_rat2);
    const float yawbr = speed_ratio(a._yawbr_v1, a._yawbr_rat1, a._yawbr_v2, a._yawbr_rat2);

    // The flap handle is mixed in before the speed ratio, so it is scaled down with the yoke. The
    // sum is not bounded here: a mix of 0.2 at full flaps plus a yoke of 0.9 gives 1.1.
    const float P = a._elev_with_flap_rat * f.flap_handle_ratio + f.yoke_pitch_ratio;
    in.E1 = elev1 * P;
    in.E2 = elev2 * P;
    const float Q = a._rudd_with_ailn_rat * f.yoke_roll_ratio + f.yoke_heading_ratio;
    in.R1 = rudd1 * Q;
    in.R2 = rudd2 * Q;
    in.A1 = ailn1 * f.yoke_roll_ratio;
    in.A2 = ailn2 * f.yoke_roll_ratio;
    in.Y = yawbr * f.yoke_heading_ratio;

    const float roll = f.yoke_roll_ratio;
    // The roll is negated for L and not for G, so each pair answers to its own direction once past
    // the dead band.
    in.L1 = deadband_ratio(-roll, a._roll_to_eng_spo1) * spoi1;
    in.L2 = deadband_ratio(-roll, a._roll_to_eng_spo2) * spoi2;
    in.G1 = deadband_ratio(roll, a._roll_to_eng_spo1) * spoi1;
    in.G2 = deadband_ratio(roll, a._roll_to_eng_spo2) * spoi2;
    return in;
}

// Travel limit by the sign of a command: `neg` for a negative one, else `pos`.
float by_sign(float v, float neg, float pos) { return v < 0.0f ? neg : pos; }
}  // namespace

// Works out how far each wing stands from its designed shape. It stores increments, which the
// incidence and rib stages add to the design later in the step.
void fm_wing_geometry(fm_step& s)
{
    acf_struct& a = s.acf;
    flt_struct& f = s.flt;
    // The Mach number drives the sweep only when both limits are set; otherwise sweep_ratio keeps
    // the value it came with.
    if (std::fabs(a._sweep_m1) > 0.01f && std::fabs(a._sweep_m2) > 0.01f) {
        // Equal limits would divide by zero. With limits of 0.6 and 0.8, Mach 0.65 gives 0.25.
        if (a._sweep_m1 == a._sweep_m2)
            f.sweep_ratio = 0.5f;
        else
            f.sweep_ratio = fm_clamp((f.mach - a._sweep_m1) / (a._sweep_m2 - a._sweep_m1), 0.0f, 1.0f);
    }

    // Indices 8 to 55 are wings; 0 to 7 are propeller blades, which get their shape in
    // fm_ribs_and_grids.
    for (int i = 8; i <= 55; ++i) {
        if (!wing_part_exists(a, i)) continue;
        acf_wing& w = a._wing[i];
        // A design sweep of 20 and a full aft of 60 give an increment of 20 at ratio 0.5. A wing
        // without the feature gets 0, which also clears an old increment.
        w._sweep_root_inc = w._var_sweep ? (w._sweep_full_aft - w._sweep_design) * f.sweep_ratio : 0.0f;
        w._dihed_root_inc = w._var_dihed ? (w._dihed_full_up - w._dihed_design) * f.dihed_ratio : 0.0f;
        // Subtracts from the value assigned just above, so the roll tilt starts afresh each step.
        // _is_right_mult makes the two sides tilt opposite ways.
        if (i <= 15) w._dihed_root_inc -= w._is_right_mult * (a._wing_tilt_roll * f.yoke_roll_ratio);
        w._incid_chrd_inc = w._var_incid ? w._incid_full_up * f.incid_ratio : 0.0f;
        w._retract_now = w._var_retract ? w._retract_max * f.retract_ratio : 0.0f;
    }
}

// Sums for each wing element all that turns the whole section: variable incidence, tilt, trim,
// vectoring and the surfaces that move the complete element.
void fm_element_incidence(fm_step& s)
{
    acf_struct& a = s.acf;
    flt_struct& f = s.flt;
    for (int i = 8; i <= 55; ++i) {
        if (!wing_part_exists(a, i)) continue;
        acf_wing& w = a._wing[i];
        // The sums below only add, so the whole array starts from 0; elements past the wing's
        // count stay there.
        for (float& v : w._inc_incid) v = 0.0f;
        const float tilt = a._wing_tilt_ptch * f.yoke_pitch_ratio;
        const float sc = w._rev_con ? -1.0f : 1.0f;
        // The sign of the trim picks the limit. With sc 1 and an upward limit of 4, a trim of 0.5
        // gives -2; with a downward limit of 3, -0.5 gives 1.5. A wing with _rev_con set gets the
        // opposite sense.
        const float T = -f.pitch_trim * sc * by_sign(f.pitch_trim * sc, a._stab_trim_dn, a._stab_trim_up);
        const bool stab = i == 16 || i == 17;
        if (stab) f.stab_trim_incid = T;
        // The stabiliser's speed term needs a never-exceed speed to divide by.
        const float speed_term = a._Vne_kts > 0.0f ? fm_clamp(ias_kts / a._Vne_kts, 0.0f, 1.0f) : 0.0f;

        // The deflections are those of the previous step's stage 11.
        const flt_wing_rec& d = f.flt_wing_state[i];
        const int els = fm_elements(w._els);
        for (int k = 0; k < els; ++k) {
            float& inc = w._inc_incid[k];
            inc += w._incid_chrd_inc;
            if (tilt != 0.0f) inc += tilt;
            // Each flag makes its element turn as one piece by that surface's deflection. Several
            // flags on one element add up.
            if (w._inc_ailn1[k]) inc += d.defl_ailn1;
            if (w._inc_ailn2[k]) inc += d.defl_ailn2;
            if (w._inc_elev1[k]) inc += d.defl_elev1;
            if (w._inc_elev2[k]) inc += d.defl_elev2;
            if (w._inc_rudd1[k]) inc += d.defl_rudd1;
            if (w._inc_rudd2[k]) inc += d.defl_rudd2;
            // Adds the same angle that fm_prop_pose gave the nacelles in this step, so flagged
            // elements tilt together with them.
            if (w._inc_vect[k]) inc += s.nace_vect;
            if (w._inc_trim[k]) inc += T;
            if (stab) {
                // These two terms go to all elements of parts 16 and 17 without asking a flag.
                inc += a._stab_with_Vind * speed_term;
                inc += a._stab_with_flap * f.flap_handle_ratio;
            }
        }
    }
}

// Turns the commands into deflections for each wing: the base from yoke and travel, then trim and
// mixing, then brakes, spoilers and flaps. Positive means trailing edge down for ailerons and
// elevators, which is why their bounds run from -up to dn.
void fm_control_surfaces(fm_step& s)
{
    acf_struct& a = s.acf;
    flt_struct& f = s.flt;
    const surface_inputs in = compute_inputs(a, f);
    const bool unclamped = a._add_def_exceeds_base_def != 0;

    for (int i = 8; i <= 55; ++i) {
        if (!wing_part_exists(a, i)) continue;
        if (i >= (int)f.flt_wing_state.size()) {
            alert_box(0, "too many wings!", "", "", "", 3, "fm_fcon", 950);
            return;
        }
        const acf_wing& w = a._wing[i];
        flt_wing_rec& d = f.flt_wing_state[i];
        // Opposite in sign on the two sides and 0 on a centre-line surface, where the terms
        // multiplied by it vanish.
        const float r = w._is_right_mult;
        const float sc = w._rev_con ? -1.0f : 1.0f;
        const float h = w._dihed_design < 0.0f ? -1.0f : 1.0f;
        // Joins side, hanging and reversed control into one sign for the rudder and yaw-trim
        // terms, so a fin that hangs down or has _rev_con set deflects the other way.
        const float e = h * r * sc;

        // Rudder travel to each side, swapped on a surface that hangs down.
        const float l1 = h > 0 ? a._rudd1_lf : a._rudd1_rt, t1 = h > 0 ? a._rudd1_rt : a._rudd1_lf;
        const float l2 = h > 0 ? a._rudd2_lf : a._rudd2_rt, t2 = h > 0 ? a._rudd2_rt : a._rudd2_lf;
        const float yl = h > 0 ? a._rudd_lf_trim : a._rudd_rt_trim, yr = h > 0 ? a._rudd_rt_trim : a._rudd_lf_trim;

        // Trim terms.
        const float RT = -f.roll_trim * r * by_sign(f.roll_trim * r, a._ailn_dn_trim, a._ailn_up_trim);
        // As with the stabiliser, the trim's sign picks the travel: positive trim with sc 1 gives
        // a negative elevator term scaled by _elev_up_trim.
        const float PT = -f.pitch_trim * sc * by_sign(f.pitch_trim * sc, a._elev_dn_trim, a._elev_up_trim);
        const float y = f.yaw_trim * e;
        const float YT = y * by_sign(y, yl, yr);

        // Base deflections.
        d.defl_ailn1 = -in.A1 * r * by_sign(r * in.A1, a._ailn1_dn, a._ailn1_up);
        // by_sign makes the travel differ between the sides: with up 20 and dn 15, a command of
        // 0.5 gives -10 where r is 1 and +7.5 where r is -1.
        d.defl_ailn2 = -in.A2 * r * by_sign(r * in.A2, a._ailn2_dn, a._ailn2_up);
        d.defl_elev1 = -in.E1 * sc * by_sign(sc * in.E1, a._elev1_dn, a._elev1_up);
        d.defl_elev2 = -in.E2 * sc * by_sign(sc * in.E2, a._elev2_dn, a._elev2_up);
        // Positive deflection uses the travel t1 and negative l1, the same pair that bounds the
        // result after trim.
        d.defl_rudd1 = (e * in.R1) * by_sign(e * in.R1, l1, t1);
        d.defl_rudd2 = (e * in.R2) * by_sign(e * in.R2, l2, t2);

        // Mixing, each term bounded by the surface's travel unless the
        // aircraft lets the added deflection exceed the base travel.
        auto limit = [unclamped](float& v, float lo, float hi) {
            if (!unclamped) v = fm_clamp(v, lo, hi);
        };
        // The pitch and flap mixes carry no r, so both sides move together, while the roll trim in
        // RT already has opposite signs. That lets one surface serve as aileron, elevator and flap
        // at once.
        d.defl_ailn1 += RT - a._ailn1_pitch * in.E1 + a._ailn1_flaps * f.flap_handle_ratio;
        limit(d.defl_ailn1, -a._ailn1_up, a._ailn1_dn);
        d.defl_ailn2 += RT - a._ailn2_pitch * in.E2 + a._ailn2_flaps * f.flap_handle_ratio;
        limit(d.defl_ailn2, -a._ailn2_up, a._ailn2_dn);
        // Here the roll and heading mixes carry r and move the two sides apart. Both elevator sets
        // take roll from A1 and heading from R2.
        d.defl_elev1 += PT - a._stab_roll * in.A1 * r + a._stab_hdng * r * in.R2;
        limit(d.defl_elev1, -a._elev1_up, a._elev1_dn);
        d.defl_elev2 += PT - a._stab_roll * in.A1 * r + a._stab_hdng * r * in.R2;
        limit(d.defl_elev2, -a._elev2_up, a._elev2_dn);
        d.defl_rudd1 += YT;
        limit(d.defl_rudd1, -l1, t1);
        d.defl_rudd2 += YT;
        limit(d.defl_rudd2, -l2, t2);

        // Speed brakes on the wing.
        const float b = f.sbrk_ratio;
        // The handle value may run past 1 towards 1.5, where the ground setting is reached.
        d.defl_sbrk1 = sbrk_share(b, a._sbrk1_up_flit, a._sbrk1_up_grnd);
        d.defl_sbrk2 = sbrk_share(b, a._sbrk2_up_flit, a._sbrk2_up_grnd);

        // Spoilers: a roll share on the side that goes down plus the
        // speed-brake share; a centre-line surface keeps its values.
        const float c1 = sbrk_share(b, a._spoi1_with_flit_sbrk, a._spoi1_with_grnd_sbrk);
        const float c2 = sbrk_share(b, a._spoi2_with_flit_sbrk, a._spoi2_with_grnd_sbrk);
        // The bound follows on_ground, but the share follows the handle. With shares of 10 in
        // flight and 60 on the ground and a travel of 40, a handle at 1.5 asks for 60 and gets 40
        // in the air, 60 on the ground.
        const float m1 =
            std::max(f.on_ground ? a._spoi1_with_grnd_sbrk : a._spoi1_with_flit_sbrk, a._spoi1_up);
        const float m2 =
            std::max(f.on_ground ? a._spoi2_with_grnd_sbrk : a._spoi2_with_flit_sbrk, a._spoi2_up);
        if (r < 0.0f) {
            // A roll share of 0.5, a travel of 40 and a speed-brake share of 10 give 30.
            d.defl_spoi1 = fm_clamp(in.L1 * a._spoi1_up + c1, 0.0f, m1);
            d.defl_spoi2 = fm_clamp(in.L2 * a._spoi2_up + c2, 0.0f, m2);
        } else if (r > 0.0f) {
            d.defl_spoi1 = fm_clamp(in.G1 * a._spoi1_up + c1, 0.0f, m1);
            d.defl_spoi2 = fm_clamp(in.G2 * a._spoi2_up + c2, 0.0f, m2);
        }

        // Yaw brake.
        if (r != 0.0f) {
            // Heading input opens one side and closes the other. With a travel of 50, a handle at
            // 0.5 and Y at 0.2, before trim the side with negative r gets 15 and the other 35. The
            // bounds below keep the result from 0 to the full travel.
            float v = (r < 0.0f ? f.sbrk_ratio - in.Y : f.sbrk_ratio + in.Y) * a._yawbr_ud + YT;
            if (v < 0.0f) v = 0.0f;
            if (v > a._yawbr_ud) v = a._yawbr_ud;
            d.defl_yawbr = v;
        }

        // Flaps, with their roll and pitch mixings.
        float p1 = f.yoke_pitch_ratio, p2 = f.yoke_pitch_ratio, q1 = f.yoke_roll_ratio, q2 = f.yoke_roll_ratio;
        // deadband_half works through the pointer on local copies, so the yoke values stay
        // untouched for the surfaces and wings that follow.
        if (a._flap1_ptch_above_50) deadband_half(&p1);
        if (a._flap2_ptch_above_50) deadband_half(&p2);
        if (a._flap1_roll_above_50) deadband_half(&q1);
        if (a._flap2_roll_above_50) deadband_half(&q2);
        // Wings at negative z get the opposite pitch mix from the others.
        const float z = a._part[i]._part_z < 0.0f ? -1.0f : 1.0f;
        const float M1 = -a._flap1_roll * q1 * r - a._flap1_ptch * p1 * z;
        const float M2 = -a._flap2_roll * q2 * r - a._flap2_ptch * p2 * z;
        const int det = flap_detent(a);
        auto flap = [det](float ratio, const float dn[10], float mix) {
            // Interpolates straight from the first detent to the last one in use; those between
            // are not read. From 0 to 40 a ratio of 0.5 gives 20, and a mix of -25 is then held at
            // 0, so mixing can't leave the range. It relies on dn[0] being the smaller end.
            float v = interp_linear(0.0f, dn[0], 1.0f, dn[det], ratio) + mix;
            if (v < dn[0])
                v = dn[0];
            else if (v > dn[det])
                v = dn[det];
            return v;
        };
        d.defl_flap1 = flap(f.flap1_ratio, a._flap1_dn, M1);
        d.defl_flap2 = flap(f.flap2_ratio, a._flap2_dn, M2);
    }
}

// Turns the increments of stage 9 into rib points, element dihedrals and finally the part's grid.
// The wing arc built first is read by fm_prop_pose in the next step.
void fm_ribs_and_grids(fm_step& s)
{
    acf_struct& a = s.acf;
    flt_struct& f = s.flt;

    // The wing flex arc from the designed wing deflection.
    acf_flex_arc& arc = a.flex_arcs[8];
    arc.angle = 0.0f;
    arc.radius = 0.0f;
    if (std::fabs(a._ball_ang_def_deg) > 0.001f) {
        const float ang = a._ball_ang_def_deg * fm_rad_per_deg;
        // The two sums add unit vectors at one and two times the deflection, so for small angles
        // atan2 gives 1.5 times it and the arc three times: 2 degrees make 6.
        arc.angle = 2.0f * std::atan2(std::sin(2.0f * ang) + std::sin(ang), std::cos(2.0f * ang) + std::cos(ang));
        arc.span = a._size_x;
        // Radius is arc length over angle in radians: a span of 10 bent by 6 degrees gives about
        // 95.5.
        arc.radius = arc.span / arc.angle;
    }
    // An arc without a length or a bend bends nothing (and divides by nothing).
    if (std::fabs(arc.angle) < 0.001f || arc.span == 0.0f) arc.angle = arc.radius = 0.0f;

    for (int i = 0; i <= 55; ++i) {
        if (i < 8 ? !a.has_this_thru(i, 1) : !wing_part_exists(a, i)) continue;
        acf_wing& w = a._wing[i];
        const int els = fm_elements(w._els);
        // The length of one element; a count of 0 is treated as 1 to avoid dividing by zero. A
        // wing 5 long with 10 elements has ribs 0.5 apart.
        const float u = w._semilen_SEG / (float)std::max(els, 1);

        if (i < 8) {
            // A blade bent along its own flex arc.
            acf_flex_arc& blade = a.flex_arcs[i];
            blade.angle = 0.0f;
            blade.radius = 0.0f;
            const float flex = f.flt_eng_state[i].blade_flex;
            if (std::fabs(flex) > 0.001f && w._semilen_SEG != 0.0f) {
                // The arc's angle is twice the flex and its length the blade's own: a flex of 0.05
                // on a length of 4 gives 0.1 and a radius of 40. An unbent blade keeps the zeros
                // set above.
                blade.angle = 2.0f * flex;
                blade.span = w._semilen_SEG;
                blade.radius = blade.span / blade.angle;
            }
            // Blades fill all 11 rib points whatever their element count; the wings below stop at
            // els.
            for (int j = 0; j <= 10; ++j) {
                float x = j * u, y = 0.0f, z = 0.0f;
                // x is moved first and the line below reads the moved x, the same order as for the
                // propeller hub.
                x += fm_flex_along(blade, x);
                y += fm_flex_across(blade, x);
                z += w._chord_for_RIB[j] * w._c_off_for_RIB[j];
                w._crib_x_arm[j] = x;
                w._crib_y_arm[j] = y;
                w._crib_z_arm[j] = z;
            }
        } else {
            const float sweep = w._sweep_design * fm_rad_per_deg, dihed = w._dihed_design * fm_rad_per_deg;
            // Only the increments go to acf_wing_point as sines and cosines; the design angles are
            // already worked into the point passed to it.
            const float sw_inc = w._sweep_root_inc * fm_rad_per_deg, dh_inc = w._dihed_root_inc * fm_rad_per_deg;
            for (int j = 0; j <= els; ++j) {
                // Distance along the swept line, not sideways: with 30 degrees of sweep and no
                // dihedral, 4 gives x 3.46 and adds 2 to z.
                const float span = j * u;
                a.acf_wing_point(i, std::cos(dihed) * std::cos(sweep) * span, std::cos(sweep) * std::sin(dihed) * span,
                                 w._c_off_for_RIB[j] * w._chord_for_RIB[j] + std::sin(sweep) * span, 0.0f, 1.0f,
                                 std::sin(sw_inc), std::cos(sw_inc), std::sin(dh_inc), std::cos(dh_inc), 0.0f,
                                 w._crib_x_arm[j], w._crib_y_arm[j], w._crib_z_arm[j]);
            }
            for (int k = 0; k < els; ++k) {
                const float x0 = wing_table_interp(w, (float)k), x1 = wing_table_interp(w, (float)(k + 1));
                const float y0 = wing_table_interp2(w, (float)k), y1 = wing_table_interp2(w, (float)(k + 1));
                // The absolute value gives both sides the same sign of dihedral though x runs
                // outwards in opposite directions. A rise of 0.1 over a width of 1 gives 5.71
                // degrees.
                w._dihed_el[k] = std::atan2(y1 - y0, std::fabs(x1 - x0)) * fm_deg_per_rad;
                w._sin_dihed_el[k] = std::sin(w._dihed_el[k] * fm_rad_per_deg);
                w._cos_dihed_el[k] = std::cos(w._dihed_el[k] * fm_rad_per_deg);
            }
        }
        // Comes after the ribs and dihedrals of this part are in place, so the rebuilt grid can
        // follow the current pose.
        part_build_geometry(a._part[i], &a, i, 0);
    }
}
