// Engines, propellers and rotors in the motion step.
#include <cmath>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_veh.h"
#include "base/hl_math.h"
#include "base/sys_services.h"
#include "plane/fm_fcon.h"
#include "plane/fm_fcon_stages.h"

namespace {
// The disc-rotation curve (turning rate in radians per second to the rate at
// which the disc picture turns) and the disc-opacity curve.
stat_var tacrad_for_rot_lo("prop/tacrad_for_rot_lo", 5, 15.0f);
// The three points are joined by straight lines, so lo, md and hi must stay in rising order. With
// these values the picture's rate falls from 15000 at 15 to 3120 at 100 and 80 at 250.
stat_var tacrad_for_rot_md("prop/tacrad_for_rot_md", 5, 100.0f);
stat_var tacrad_for_rot_hi("prop/tacrad_for_rot_hi", 5, 250.0f);
stat_var disc_rot_lo("prop/disc_rot_lo", 5, 15000.0f);
stat_var disc_rot_md("prop/disc_rot_md", 5, 3120.0f);
stat_var disc_rot_hi("prop/disc_rot_hi", 5, 80.0f);
stat_var tacrad_for_alpha_lo("prop/tacrad_for_alpha_lo", 5, 15.0f);
stat_var tacrad_for_alpha_hi("prop/tacrad_for_alpha_hi", 5, 250.0f);
stat_var alpha_lo("prop/alpha_lo", 5, 1.0f);
stat_var alpha_hi("prop/alpha_hi", 5, 0.5f);
stat_var atten("prop/atten", 5, 0.5f);

// Propeller kinds that the thrust vectoring, the disc and the pitch treat apart.
enum { prop_main_rotor = 3, prop_tail_rotor = 5, prop_lift_fan = 6, prop_vtol_cyclic = 7 };

// The engine's kind is asked only for slots within num_engn; a slot with a propeller counts
// whatever its engine is.
bool drives_prop(const fm_step& s, int i)
{
    return (i < s.num_engn && engn_drives_prop(s.acf._engn[i])) || i < s.num_prop;
}
}  // namespace

void fm_engine_angles(fm_step& s)
{
    for (int i = 0; i < s.slots; ++i) {
        flt_prop_state& p = s.flt.flt_eng_state[i];
        const float dir = s.acf._prop[i]._prop_dir;
        // Rates are in radians per second and angles in degrees. A positive rate with direction 1
        // lowers the angle: 10 rad/s for 0.01 s takes off 5.73 degrees, so 2 becomes 356.27.
        p.engine_angle = fm_wrap_360(p.engine_angle - p.engine_rate * fm_deg_per_rad * s.dt * dir);
        if (drives_prop(s, i)) p.prop_angle = fm_wrap_360(p.prop_angle - p.prop_rate * fm_deg_per_rad * s.dt * dir);
    }
}

// Builds the pose from the part's own angles outwards: tilt of nacelle and disc, hub position,
// then the thrust direction with control and cyclic terms. Later stages reuse disc_the and
// thrust_sin_the, so a slot skipped here keeps the values of an earlier step.
void fm_prop_pose(fm_step& s)
{
    const acf_struct& a = s.acf;
    const flt_struct& f = s.flt;
    // The nacelle and the disc have separate ranges for the same ratio, so the disc can tilt
    // further than the nacelle that carries it. nace_vect is kept in the step for the wing
    // elements that tilt along.
    s.nace_vect = interp_clamped(0.0f, a._vect_min_nace, 1.0f, a._vect_max_nace, f.vect_ratio);
    s.disc_vect = interp_clamped(0.0f, a._vect_min_disc, 1.0f, a._vect_max_disc, f.vect_ratio);
    const acf_flex_arc& wing_arc = a.flex_arcs[8];

    for (int i = 0; i < s.slots; ++i) {
        if (!(i < s.num_prop || a.has_this_thru(i, 2))) continue;
        flt_prop_state& p = s.flt.flt_eng_state[i];
        const acf_part& part = a._part[i];
        // The first element's flag in the wing record of the same index decides for the whole
        // propeller; without it the part's fixed angle stands.
        const float f_vect = a._wing[i]._inc_vect[0] != 0 ? 1.0f : 0.0f;
        p.nacelle_the = part._part_the + f_vect * s.nace_vect;
        p.disc_the = part._part_the + f_vect * s.disc_vect;

        // The hub sits on the vector arm, which tilts with the nacelle.
        const float th = p.nacelle_the * fm_rad_per_deg;
        p.hub_x = part._part_x;
        // Turns the arm about the part's position. At 0 degrees the hub lies at (armY, armZ) from
        // it in y and z; at 90 degrees at (-armZ, armY).
        p.hub_y = part._part_y - std::sin(th) * a._vectarmZ + std::cos(th) * a._vectarmY;
        p.hub_z = part._part_z + std::cos(th) * a._vectarmZ + std::sin(th) * a._vectarmY;
        // ... and rides on the wing's flex arc of the previous step.
        p.hub_x += fm_flex_along(wing_arc, p.hub_x);
        // Uses the hub_x already moved by the line above, so the order of the two lines affects
        // the height.
        p.hub_y += fm_flex_across(wing_arc, p.hub_x);

        // Thrust vectoring by the controls: each term phased in at a disc
        // angle of 0 (the cosine) or 90 degrees (the sine).
        float t = 0.0f, w = 0.0f;
        // Lift fans keep t and w at 0, so the controls don't tilt their thrust.
        if (a._prop[i]._prop_type != prop_lift_fan) {
            const float phi = p.disc_the * fm_rad_per_deg;
            const float c = std::cos(phi), n = std::sin(phi);
            // fm_sgn gives hubs on opposite sides of the origin opposite tilts, and counts 0 as
            // positive. With _tvec_ptch 10, half yoke, a hub at positive z and a disc angle of 0,
            // t is -5; at 90 degrees this term has faded out and the sine terms have taken over.
            if (a._phase_ptch_tvect_in_at_00) t = -a._tvec_ptch * f.yoke_pitch_ratio * fm_sgn(p.hub_z) * c;
            if (a._phase_roll_tvect_in_at_00) t -= a._tvec_roll * f.yoke_roll_ratio * fm_sgn(p.hub_x) * c;
            if (a._phase_hdng_tvect_in_at_00) w = -a._tvec_hdng * f.yoke_heading_ratio * fm_sgn(p.hub_z) * c;
            if (a._phase_ptch_tvect_in_at_90) t += a._tvec_ptch * f.yoke_pitch_ratio * fm_sgn(p.hub_y) * n;
            if (a._phase_roll_tvect_in_at_90) w += a._tvec_roll * f.yoke_roll_ratio * fm_sgn(p.hub_y) * n;
            if (a._phase_hdng_tvect_in_at_90) t += a._tvec_hdng * f.yoke_heading_ratio * fm_sgn(p.hub_x) * n;
        }
        p.thrust_the = p.disc_the + t;
        p.thrust_psi = part._part_psi + w;
        if (engn_drives_prop(a._engn[i])) {
            p.thrust_the += p.cyclic_the;
            p.thrust_psi += p.cyclic_psi;
        }
        p.thrust_sin_the = std::sin(p.thrust_the * fm_rad_per_deg);
        p.thrust_cos_the = std::cos(p.thrust_the * fm_rad_per_deg);
        p.thrust_sin_psi = std::sin(p.thrust_psi * fm_rad_per_deg);
        p.thrust_cos_psi = std::cos(p.thrust_psi * fm_rad_per_deg);
    }
}

// Decides between blades and a blurred disc, advances the drawn blade angle and fills the disc's
// draw record. blade_angle is for the picture alone; prop_angle keeps the true rotation.
void fm_prop_disc(fm_step& s)
{
    const acf_struct& a = s.acf;
    for (int i = 0; i < s.slots; ++i) {
        flt_prop_state& p = s.flt.flt_eng_state[i];
        // While disc_keep is set, the disc flag, blade angle and record all stay as they are.
        if (!a.has_this_thru(i, 1) || p.disc_keep != 0) continue;
        const int type = a._prop[i]._prop_type;
        const float rate = p.prop_rate;

        // A fast propeller shows a disc, unless a stopped engine shares its
        // transmission (rotors are driven whatever the engines do).
        p.show_disc = rate > 15.0f ? 1 : 0;
        // One engine with a drive of exactly 0 on the same transmission is enough to hide the
        // disc, even when others on it are running.
        if (type != prop_main_rotor && type != prop_tail_rotor && type != prop_vtol_cyclic)
            for (int j = 0; j < s.num_engn; ++j)
                if (s.flt.flt_eng_state[j].engine_drive == 0.0f && a._xmsn_of_engn[j] == a._xmsn_of_prop[i])
                    p.show_disc = 0;

        // The rate at which the blades are drawn turning: the true rate while
        // slow, then a rate that falls with speed so the picture strobes.
        float q;
        if (std::fabs(rate) < 15.0f)
            q = rate;
        else if (rate < tacrad_for_rot_md.value)
            q = interp_clamped(tacrad_for_rot_lo.value, disc_rot_lo.value, tacrad_for_rot_md.value, disc_rot_md.value,
                               rate);
        else
            q = interp_clamped(tacrad_for_rot_md.value, disc_rot_md.value, tacrad_for_rot_hi.value, disc_rot_hi.value,
                               rate);
        // With the curve's starting values, a rate of 57.5 lies midway between 15 and 100 and
        // gives q 9060; 175 gives 1600.
        p.blade_angle = fm_wrap_360(p.blade_angle - q * fm_deg_per_rad * s.dt * a._prop[i]._prop_dir);
        // Fast blades without a disc are shown at a fresh angle every frame.
        if (p.show_disc == 0 && rate > 15.0f) p.blade_angle = (float)hl_rand() / 32767.0f * 360.0f;

        // Opacity falls as the propeller speeds up: with the starting values it is 1 at a rate of
        // 15, 0.75 at 132.5 and 0.5 from 250 on.
        const float disc_alpha =
            interp_clamped(tacrad_for_alpha_lo.value, alpha_lo.value, tacrad_for_alpha_hi.value, alpha_hi.value, rate);
        flt_disc_record& d = p.disc_record;
        d.origin = 0.0f;
        d.mode = 0;
        d.blend_a = 1;
        d.blend_b = 1;
        d.alpha_near = disc_alpha;
        d.alpha_far = disc_alpha;
        d.shade = 0.5f;
        d.offset = 0.0f;
        d.layer = 0;
        d.count_a = 1;
        d.count_b = 1;
        for (float& c : d.tint) c = 0.0f;
        // Read after the random angle may have replaced blade_angle, so the record and the blades
        // agree.
        d.angle = p.blade_angle;
        d.flags = 0;
        d.kind = 2;
        d.scale = 0.1f;
        d.opacity = 1.0f;
    }
}

void fm_burners(fm_step& s)
{
    const float r = 0.5f * s.dt;
    for (int j = 0; j < s.num_engn; ++j) {
        flt_prop_state& p = s.flt.flt_eng_state[j];
        // Unlit aims at 0, lit at 0.5, or at 1 with burner_full. At half a unit per second the
        // whole range takes 2 s.
        const float target = p.burner_lit == 0 ? 0.0f : (s.flt.burner_full ? 1.0f : 0.5f);
        // The two tests are not alternatives. A level less than r above its target is lowered and
        // then raised again, so it rests there: with r 0.01 and a target of 0.5, 0.505 goes to
        // 0.495 and back.
        if (p.burner_level >= target) p.burner_level -= r;
        if (target >= p.burner_level) p.burner_level += r;
        p.burner_level = fm_clamp(p.burner_level, 0.0f, 1.0f);
    }
}

void fm_blade_pitch(fm_step& s)
{
    const acf_struct& a = s.acf;
    const flt_struct& f = s.flt;
    // The collective share and turning direction of the (last) main rotor.
    float m = 0.0f, g = 1.0f;
    // A loop of its own, because a tail rotor may have a lower index than the main rotor whose
    // values it needs. Without a main rotor m stays 0 and g stays 1.
    for (int i = 0; i < s.num_prop; ++i) {
        const acf_prop& pr = a._prop[i];
        if (pr._prop_type != prop_main_rotor) continue;
        // Equal limits would divide by zero, so half collective is assumed. Otherwise a pitch of 5
        // between 2 and 14 gives 0.25.
        if (pr._max_pitch == pr._min_pitch)
            m = 0.5f;
        else
            m = fm_clamp((f.flt_eng_state[i].blade_pitch - pr._min_pitch) / (pr._max_pitch - pr._min_pitch), 0.0f,
                         1.0f);
        g = pr._prop_dir;
    }

    for (int i = 0; i < s.num_prop; ++i) {
        const acf_prop& pr = a._prop[i];
        flt_prop_state& p = s.flt.flt_eng_state[i];
        if (pr._prop_type == prop_tail_rotor) {
            const float k = (f.yaw_trim + f.yoke_heading_ratio) * g;
            // The limits are given in reverse: full negative input gives the maximum pitch, full
            // positive the minimum, and 0 the middle. g turns the sense round with the main
            // rotor's direction.
            const float pedal = interp_clamped(-1.0f, pr._max_pitch, 1.0f, pr._min_pitch, k);
            const float speed =
                interp_clamped(a._tail_rot_with_v1_kts, 0.0f, a._tail_rot_with_v2_kts, a._tail_rot_with_v2_deg, ias_kts);
            // A tail rotor's pitch follows from the controls alone, so both fields are
            // overwritten. The other kinds leave blade_pitch as the base and put their differences
            // into blade_pitch_now, where they can't pile up from step to step.
            p.blade_pitch = p.blade_pitch_now = a._tail_with_coll * m + pedal + speed;
        } else {
            // At a disc angle of 0 the sine terms vanish and just the heading difference between
            // the sides remains; at 90 degrees roll and pitch act and heading drops out.
            const float phi = p.disc_the * fm_rad_per_deg;
            const float sx = fm_sgn(a._part[i]._part_x), sz = fm_sgn(a._part[i]._part_z);
            p.blade_pitch_now = p.blade_pitch - a._diff_coll_with_roll * f.yoke_roll_ratio * std::sin(phi) * sx -
                                a._diff_coll_with_hdng * f.yoke_heading_ratio * std::cos(phi) * sx -
                                a._diff_coll_with_ptch * f.yoke_pitch_ratio * std::sin(phi) * sz;
            // Depends on turning direction instead of position, so propellers turning opposite
            // ways get opposite changes at the same thrust angle.
            p.blade_pitch_now += a._diff_collective * f.yoke_heading_ratio * pr._prop_dir * p.thrust_sin_the;
        }
    }
}
