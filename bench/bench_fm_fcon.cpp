// How many motion steps per second one fully populated aircraft takes: 8
// engines turning propellers, wing parts 8 to 55 with 10 elements each, 10
// gears, 20 doors, 4 speed brakes, 14 bouncers, 24 sliders, 24 weapon
// attachments and 40 lights, with every control moving.
#include <chrono>
#include <cmath>
#include <cstdio>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/frame_clock.h"
#include "plane/fm_fcon.h"

namespace {

// Fills one aircraft and its flight state with fixed values, then steps fm_fcon_step under
// sine-wave controls and times it; nothing is drawn. populate sets only chosen fields and leaves
// the others as acf_reset_new and flt_reset made them, so the resets in main have to come first.
// The warm-up and the timed run share one lambda, one flight state and one continuous time line.
void populate(acf_struct& a, flt_struct& f)
{
    a._num_engn = a._num_prop = 8;
    for (int i = 0; i < 8; ++i) {
        a._engn[i]._type = RCP_INJ;
        // Mixes the propeller types: engines 0 and 1 get type 3, engine 2 gets type 5 and the
        // other five get type 1.
        a._prop[i]._prop_type = i < 2 ? 3 : (i == 2 ? 5 : 1);
        a._prop[i]._prop_dir = i % 2 ? 1.0f : -1.0f;
        a._prop[i]._prop_gear_rat = 1;
        a._prop[i]._min_pitch = 5, a._prop[i]._max_pitch = 30;
        // Spaces the engines 6 apart and symmetric about x = 0, from -21 for engine 0 to 21 for
        // engine 7.
        a._part[i]._part_x = (i - 3.5f) * 6;
        a._wing[i]._semilen_SEG = 4;
        a._wing[i]._inc_vect[0] = 1;
        flt_prop_state& p = f.flt_eng_state[i];
        // A different rate for each engine, 20 up to 230, which stays under the redline of 250 set
        // below.
        p.engine_rate = p.prop_rate = 20 + 30 * i;
        p.engine_drive = 1;
        p.blade_flex = 0.05f;
        p.burner_lit = 1;
    }
    a._RSC_redline_PROP = 250;
    for (int w = 8; w <= 55; ++w) {
        a._part[w]._part_specs_eq = 1;
        acf_wing& wing = a._wing[w];
        wing._els = 10;
        wing._is_right_mult = w % 2 ? 1.0f : -1.0f;
        wing._semilen_SEG = 20;
        wing._Croot = 6, wing._Ctip = 3;
        wing._sweep_design = 15, wing._dihed_design = 5;
        wing._var_sweep = wing._var_dihed = wing._var_incid = 1;
        // Odd elements get 1 and even ones 0, so every wing has five elements of each case.
        for (int k = 0; k < 10; ++k) wing._inc_ailn1[k] = wing._inc_trim[k] = k % 2;
        // Ten elements have eleven ribs. The chord runs from 6 at rib 0 to 3 at rib 10, in step
        // with _Croot and _Ctip above; change them together.
        for (int r = 0; r < 11; ++r) wing._chord_for_RIB[r] = 6 - 0.3f * r;
    }
    a._ailn1_up = 20, a._ailn1_dn = 15, a._elev1_up = 25, a._elev1_dn = 20, a._rudd1_lf = a._rudd1_rt = 30;
    a._spoi1_up = 40, a._roll_to_eng_spo1 = 0.2f, a._sbrk1_up_flit = 30, a._sbrk1_up_grnd = 60;
    a._flap_detents = 4;
    for (int k = 0; k < 10; ++k) a._flap1_dn[k] = a._flap2_dn[k] = 10.0f * k;
    a._ball_ang_def_deg = 3, a._size_x = 60;
    for (acf_gear& g : a._gear) {
        g._gear_type = 1;
        g._dep_rat = 0.7f;
        g._leg_len = 5, g._strut_comp = 1, g._latE = 5, g._lonR = 80;
    }
    for (int d = 0; d < (int)a._door.size(); ++d) {
        a._door[d]._type = 1 + d % 3;
        a._door[d]._xyz[0] = d, a._door[d]._xyz[2] = -d;
        a._door[d]._ext_ang = 90;
    }
    for (acf_door& b : a._sbrk) b._type = 1, b._ext_ang = 60;
    for (int k = 0; k < 14; ++k) {
        a._bouncer_exists[k] = 1;
        a._bouncer_can_float[k] = k % 2;
        a._bouncer_rotor_acc[k] = 0.1f;
        a._bouncer_pos_limit[k] = 0.3f;
        for (int x = 0; x < 3; ++x) a._bouncer_spring_k[k][x] = 40, a._bouncer_damp_k[k][x] = 2;
    }
    for (int s = 0; s < (int)a._slid.size(); ++s) {
        a._slid[s]._slider_time = 2;
        a._slid[s]._slider_power = s % 3;
        f.slider_request[s] = 1;
    }
    for (int w = 0; w < (int)a._wpna.size(); ++w) {
        // Attachment w hangs on part 8 + w, so 24 attachments use parts 8 to 31, which are among
        // the wings filled above.
        a._wpna[w]._v10_att_part = 8 + w;
        a._wpna[w]._v10_att_x_acf_prt_ref = 3;
    }
    a._lite.clear();
    for (int l = 0; l < 40; ++l) {
        a._lite.push_back(acf_lite(l % 10, l * 0.5f, 1, -l * 0.25f, l % 4, 100, 10));
        // Odd lights all attach to part 56. Even ones have an even l % 10, so they use only parts
        // 85, 87, 89, 91 and 93.
        a._lite.back().attach._v10_att_part = l % 2 ? 56 : 85 + l % 10;
    }
    a._wiper_max_cycles_second = 1;
    f.wiper_switch = 2;
    f.nav_switch = f.beacon_switch = f.strobe_switch = f.taxi_switch = f.spot_switch = 1;
    for (float& s : f.landing_switch) s = 1;
    for (float& s : f.generic_switch) s = 1;
}

}  // namespace

int main()
{
    acf_slots.resize(acf_num_slots);
    flt_slots.resize(acf_num_slots);
    for (int i = 0; i < acf_num_slots; ++i) {
        acf_slots[i].acf_reset_new(i);
        flt_slots[i].flt_reset(i);
    }
    acf_struct& a = acf_slots[0];
    flt_struct& f = flt_slots[0];
    populate(a, f);
    // The fixed step must match the 60 that run divides by, or the clocks and the control curves
    // would advance at different speeds.
    frame_clock.scaled_dt = 1.0f / 60;

    // The controls move as in the animated preview.
    auto run = [&](int steps, int offset) {
        for (int i = 0; i < steps; ++i) {
            // offset carries the curves on from the warm-up: after 200 steps the timed run starts
            // at t = 200 / 60, about 3.33 s, with no jump in the controls.
            const float t = (offset + i) / 60.0f;
            // Each group of controls has its own frequency, so they drift out of phase and the
            // steps see many combinations. The yoke ratios swing from -1 to 1; the 0.5 + 0.5 * sin
            // form keeps the others within 0 to 1.
            f.yoke_roll_ratio = std::sin(2 * t);
            f.yoke_heading_ratio = std::sin(2.1f * t);
            f.yoke_pitch_ratio = std::sin(2.2f * t);
            f.flap1_ratio = f.flap2_ratio = 0.5f + 0.5f * std::sin(2.3f * t);
            f.sbrk_ratio = 0.5f + 0.5f * std::sin(2.6f * t);
            f.sweep_ratio = f.dihed_ratio = f.incid_ratio = f.vect_ratio = 0.5f + 0.5f * std::sin(2.7f * t);
            frame_clock.time_of_day += frame_clock.scaled_dt;
            frame_clock.scaled_time += frame_clock.scaled_dt;
            fm_fcon_step(f);
        }
    };
    run(200, 0);  // warm up

    const int steps = 20000;
    const auto start = std::chrono::steady_clock::now();
    run(steps, 200);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("fm_fcon_step, fully populated aircraft: %d steps in %.3f s, %.0f steps per second, %.2f us per step\n",
                steps, seconds, steps / seconds, seconds / steps * 1e6);
    return 0;
}
