// Derived data: the members of the aircraft record that follow from others.
// acf_update_derived runs after every read or write of an aircraft file and,
// on the edited aircraft, every frame, so it stays cheap (fixed-size loops
// over the record) and reaches its result in one pass: running it again on
// its own output changes nothing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "acf/acf_struct.h"
#include "acf/veh_planes_veh.h"

namespace {

// A wing-like part is big enough to exist.
bool wing_has_size(const acf_wing& w)
{
    return w._semilen_SEG > 0.05f && (w._Croot > 0.05f || w._Ctip > 0.05f);
}

// Propellers and pylons are placed by side: 0 counts as the right side.
bool right_side(float x) { return x >= 0; }

int clamp_count(int n, int max_n) { return std::min(std::max(n, 0), max_n); }

template <class T>
void at_least(T& v, T lo)
{
    if (v < lo) v = lo;
}

void keep_within(float& v, float lo, float hi) { v = std::min(std::max(v, lo), hi); }

void below_becomes(float& v, float limit, float value)
{
    if (v < limit) v = value;
}

// A derived value as a float holds it: reckoned in double, where no sum or
// product of floats overflows, and held at the largest float of its sign
// beyond that, so that no derived value becomes infinite (a file keeps no
// infinity) from members that are each a float; what is no number at all
// (an infinity times 0 on the way) is 0, as a file would keep it.
float held(double v)
{
    const double most = std::numeric_limits<float>::max();
    return std::isnan(v) ? 0.0f : static_cast<float>(std::clamp(v, -most, most));
}

// The value reckoned in float, as it always was, when that is finite, else
// the same reckoned in double and held (held): an aircraft of ordinary
// values keeps its derived values to the last bit.
template <class F>
float finite_or_held(F reckon)
{
    const float in_float = static_cast<float>(reckon(float()));
    return std::isfinite(in_float) ? in_float : held(reckon(double()));
}

// The thirteen control surfaces of a wing.
#define ACF_SURFACES(X) X(_ailn1) X(_ailn2) X(_elev1) X(_elev2) X(_rudd1) X(_rudd2) X(_spoi1) X(_spoi2) \
    X(_yawbr) X(_sbrk1) X(_sbrk2) X(_flap1) X(_flap2)

void surface_span(const int32_t flags[10], int els, float& first, float& end)
{
    first = 10;
    end = 0;
    for (int e = 0; e < els; ++e)
        if (flags[e]) {
            first = std::min(first, (float)e);
            end = std::max(end, (float)(e + 1));
        }
}

}  // namespace

void acf_struct::acf_copy_part(int src, int dst, int mirror)
{
    const int n_wing = std::min((int)_wing.size(), (int)_part.size());
    if (src < 0 || dst < 0 || src >= n_wing || dst >= n_wing || src > 55 || dst > 55 || src == dst) return;
    const acf_wing& ws = _wing[src];
    acf_wing& wd = _wing[dst];
    const acf_part& ps = _part[src];
    acf_part& pd = _part[dst];

    for (int k = 0; k < 4; ++k) wd.afl_slot(k).name = _wing[src].afl_slot(k).name;

    pd._part_x = mirror ? -ps._part_x : ps._part_x;
    pd._part_y = ps._part_y;
    pd._part_z = ps._part_z;
    pd._part_tex = ps._part_tex;
    if (dst < 40 || dst > 55) {  // pylons keep their own paint coordinates
        pd._top_s1 = ps._top_s1;
        pd._bot_s1 = ps._bot_s1;
        pd._top_t1 = ps._top_t1;
        pd._bot_t1 = ps._bot_t1;
        pd._top_s2 = ps._top_s2;
        pd._bot_s2 = ps._bot_s2;
        pd._top_t2 = ps._top_t2;
        pd._bot_t2 = ps._bot_t2;
    }

    wd._els = ws._els;
    wd._Croot = ws._Croot;
    wd._Ctip = ws._Ctip;
    wd._semilen_SEG = ws._semilen_SEG;
    wd._dihed_design = ws._dihed_design;
    wd._dihed_full_up = ws._dihed_full_up;
    wd._var_dihed = ws._var_dihed;
    wd._sweep_design = ws._sweep_design;
    wd._sweep_full_aft = ws._sweep_full_aft;
    wd._var_sweep = ws._var_sweep;
    wd._incid_full_up = ws._incid_full_up;
    wd._var_incid = ws._var_incid;
    wd._retract_max = ws._retract_max;
    wd._var_retract = ws._var_retract;

    const int els = clamp_count(ws._els, 10);
    for (int e = 0; e < els; ++e) {
        wd._incidence[e] = ws._incidence[e];
#define ACF_COPY_FLAG(s) wd.s[e] = ws.s[e];
        ACF_SURFACES(ACF_COPY_FLAG)
        ACF_COPY_FLAG(_slat1)
        ACF_COPY_FLAG(_slat2)
        ACF_COPY_FLAG(_inc_ailn1)
        ACF_COPY_FLAG(_inc_ailn2)
        ACF_COPY_FLAG(_inc_elev1)
        ACF_COPY_FLAG(_inc_elev2)
        ACF_COPY_FLAG(_inc_rudd1)
        ACF_COPY_FLAG(_inc_rudd2)
        ACF_COPY_FLAG(_inc_vect)
        ACF_COPY_FLAG(_inc_trim)
#undef ACF_COPY_FLAG
    }
    for (int r = 0; r <= els; ++r) {
        wd._c_rat_for_RIB[r] = ws._c_rat_for_RIB[r];
        wd._c_off_for_RIB[r] = ws._c_off_for_RIB[r];
    }
}

void acf_struct::acf_update_derived()
{
    // The loops below index fixed tables; a record whose vectors were never
    // sized (no reset yet) has nothing to derive.
    if ((int)_wing.size() < acf_num_wing || (int)_part.size() < acf_num_part || (int)_engn.size() < acf_num_engn ||
        (int)_prop.size() < acf_num_prop || (int)_gear.size() < acf_num_gear || (int)_sbrk.size() < acf_num_sbrk)
        return;

    if (_tailnum[0] == 0) std::strcpy(_tailnum, "1");

    // Number of propellers, from the engines that are in use.  Counted first:
    // the helicopter flag and the part existence below depend on it.
    const int n_engn = clamp_count(_num_engn, acf_num_engn);
    bool any_turns = false, any_jet = false;
    for (int e = 0; e < n_engn; ++e) {
        any_turns = any_turns || engn_drives_prop(_engn[e]);
        any_jet = any_jet || engn_is_jet(_engn[e]);
    }
    if (any_turns)
        at_least(_num_prop, 1);
    else if (!any_jet)
        _num_prop = 0;
    else {
        // A jet aircraft keeps only the lift fans at the head of its propellers.
        const int n = clamp_count(_num_prop, acf_num_prop);
        int fans = 0;
        while (fans < n && _prop[fans]._prop_type == 6) ++fans;
        _num_prop = std::min(_num_prop, fans);
    }
    const int n_prop = clamp_count(_num_prop, acf_num_prop);

    _fly_like_a_helo = 0;
    for (int p = 0; p < n_prop; ++p)
        if (_prop[p]._prop_type == 3) _fly_like_a_helo = 1;

    if (_fly_like_a_helo)
        _autoland_dis_req_mtr = 2 * 1852;
    else
        _autoland_dis_req_mtr = std::min(std::max(75 * _Vs_kts, 1852.0f), 1852.0f * 4.9f);

    for (int w = 0; w < 18; ++w) _wing[w]._is_right_mult = (w >= 8 && w % 2 == 0) ? -1.0f : 1.0f;
    for (int w = 18; w < acf_num_wing; ++w)
        if (_wing[w]._is_right_mult == 0) _wing[w]._is_right_mult = 1;

    // The right wings and stabiliser are the masters; the left ones follow.
    // Mirrored and replicated before existence is decided and the grids are
    // sized, so that a part exists and is sized by the shape it is given in
    // this same pass.
    acf_copy_part(9, 8, 1);
    acf_copy_part(11, 10, 1);
    acf_copy_part(13, 12, 1);
    acf_copy_part(15, 14, 1);
    acf_copy_part(17, 16, 1);

    // Every engine's pylons are copies of engine 1's, mirrored for engines on
    // the other side.
    const bool prop1_right = right_side(_part[0]._part_x);
    for (int k = 1; k < 8; ++k) {
        const int m = right_side(_part[k]._part_x) != prop1_right ? 1 : 0;
        acf_copy_part(40, 40 + k, m);
        acf_copy_part(48, 48 + k, m);
    }

    // Grid size, element count (1 to 10) and airfoil names of every wing,
    // the copies included: the element count is settled before the grid
    // size, so that the grid matches the wing this pass leaves behind.
    for (int w = 0; w < acf_num_wing; ++w) {
        acf_wing& wing = _wing[w];
        wing._els = std::min(std::max(wing._els, 1), 10);
        _part[w]._s_dim = 2 * wing._els;
        _part[w]._r_dim = 14;
        for (int k = 0; k < 4; ++k) {
            std::string& name = wing.afl_slot(k).name;
            if (!name.empty() && (name[0] == '/' || name[0] == '\\')) name = acf_strip_lead_slash(name);
        }
    }

    // Which parts exist.
    for (int i = 0; i < 8; ++i) _part[i]._part_specs_eq = 0;
    for (int i = 8; i < 40; ++i) _part[i]._part_specs_eq = wing_has_size(_wing[i]) ? 1 : 0;
    for (int i = 40; i < 56; ++i) {
        const int k = i < 48 ? i - 40 : i - 48;
        _part[i]._part_specs_eq = (_part[i]._part_specs_eq == 1 && k < _num_engn && wing_has_size(_wing[i])) ? 1 : 0;
    }
    for (int i = 77; i < 85; ++i) {
        const int k = i - 77;
        _part[i]._part_specs_eq = (_part[i]._part_specs_eq == 1 && (k < _num_engn || k < _num_prop)) ? 1 : 0;
    }
    for (int i = 85; i < 95; ++i)
        _part[i]._part_specs_eq = (_part[i]._part_specs_eq == 1 && _gear[i - 85]._gear_type != 0) ? 1 : 0;

    // Bodies without a drag coefficient take the fuselage's; jet nacelles
    // have none of their own.
    for (int i = 56; i < 95; ++i) {
        if (!acf_part_present(i) || _part[i]._part_cd >= 0.001f) continue;
        if (i >= 77 && i < 85 && engn_is_jet(_engn[i - 77])) continue;
        _part[i]._part_cd = _part[56]._part_cd;
    }

    // Control-surface spans and rib chords of the wings that exist.
    for (int w = 0; w < acf_num_wing; ++w) {
        if (!acf_part_present(w)) continue;
        acf_wing& wing = _wing[w];
#define ACF_SPAN(s) surface_span(wing.s, wing._els, wing.s##_first, wing.s##_end);
        ACF_SURFACES(ACF_SPAN)
#undef ACF_SPAN
    }
    for (int w = 0; w < acf_num_wing; ++w) {
        if (!acf_part_present(w)) continue;
        acf_wing& wing = _wing[w];
        at_least(wing._Croot, 0.01f);
        for (int r = 0; r <= wing._els; ++r)
            wing._chord_for_RIB[r] = finite_or_held([&](auto t) {
                using T = decltype(t);
                const T root = wing._Croot, tip = wing._Ctip;
                const T c = wing._els == 0 ? (root + tip) * T(0.5) : root + (tip - root) * T(r) / T(wing._els);
                return T(wing._c_rat_for_RIB[r]) * c;
            });
    }

    // Pylons sit at their engine's propeller, offset like engine 1's pylons.
    for (int base : {40, 48}) {
        for (int k = 1; k < 8; ++k) {
            if (!acf_part_present(base + k)) continue;
            const acf_part& prop = _part[k];
            acf_part& pylon = _part[base + k];
            const bool mirrored = right_side(prop._part_x) != prop1_right;
            // Each coordinate is the propeller's plus engine 1's offset.
            const auto placed = [&](float acf_part::*at, bool mirror) {
                return finite_or_held([&](auto t) {
                    using T = decltype(t);
                    const T d = T(_part[base].*at) - T(_part[0].*at);
                    return T(prop.*at) + (mirror ? -d : d);
                });
            };
            pylon._part_x = placed(&acf_part::_part_x, mirrored);
            pylon._part_y = placed(&acf_part::_part_y, false);
            pylon._part_z = placed(&acf_part::_part_z, false);
        }
    }

    // Nacelles sit at their propellers.
    for (int k = 0; k < 8; ++k) {
        _part[77 + k]._part_x = _part[k]._part_x;
        _part[77 + k]._part_y = _part[k]._part_y;
        _part[77 + k]._part_z = _part[k]._part_z;
    }

    // The gear is shown extended, each fairing at its extended tire.
    for (int leg = 0; leg < acf_num_gear; ++leg) {
        acf_gear& g = _gear[leg];
        g._latN = g._latE;
        g._lonN = g._lonE;
        g._dep_rat = 1;
        acf_part& fairing = _part[85 + leg];
        fairing._part_x = held(gear_tire_x(g));
        fairing._part_y = finite_or_held([&](auto t) {
            using T = decltype(t);
            return T(held(gear_tire_y(g))) + T(g._stat_def);
        });
        fairing._part_z = held(gear_tire_z(g));
    }

    // Equipment flags from the wings.
    _sbrk_EQ = 0;
    for (int i = 0; i < acf_num_sbrk; ++i)
        if (_sbrk[i]._type != 0) _sbrk_EQ = 1;
    _flap_EQ = 0;
    _slat_EQ = 0;
    for (int w = 8; w < acf_num_wing; ++w) {
        acf_wing& wing = _wing[w];
        if (!acf_part_present(w) || wing._els < 1) continue;
        for (int e = 0; e < wing._els; ++e) {
            if (wing._flap1[e] || wing._flap2[e] || (wing._ailn1[e] && _ailn1_flaps > 0.01f) ||
                (wing._ailn2[e] && _ailn2_flaps > 0.01f))
                _flap_EQ = 1;
            if (wing._slat1[e] || wing._slat2[e]) _slat_EQ = 1;
            if (wing._sbrk1[e] || wing._sbrk2[e]) _sbrk_EQ = 1;
        }
        wing._rev_con = _cgZ > _part[w]._part_z + wing._Croot * (0.25f + 0.25f * wing._delta_fac) ? 1 : 0;
    }

    // Rotors.
    _tailrotor_EQ = 0;
    _collective_EQ = 0;
    _collective_en = 0;
    for (int p = 0; p < n_prop; ++p) {
        if (_prop[p]._prop_type == 5) _tailrotor_EQ = 1;
        if (_prop[p]._prop_type == 3) {
            _collective_EQ = 1;
            _collective_en = p;
        }
    }

    // Gear: any leg at all, and the steering leg farthest fore or aft.
    _gear_EQ = 0;
    int steer_leg = -1;
    float steer_z = 0;
    for (int leg = 0; leg < acf_num_gear; ++leg) {
        const acf_gear& g = _gear[leg];
        if (g._gear_type != 0) _gear_EQ = 1;
        if (g._gear_type == 0 || g._gear_type == 1) continue;
        if (!(g._steerdeg_lospeed > 0.01f || g._steerdeg_hispeed > 0.01f)) continue;
        if (std::fabs(g._gear_z) > steer_z) {
            steer_z = std::fabs(g._gear_z);
            steer_leg = leg;
        }
    }
    _gear_steer_EN = steer_leg < 0 ? 0 : steer_leg;

    // Panel instruments: slots of no size are freed; the rest tell which
    // switches and displays the aircraft has.
    for (pnl_inst& inst : panel_insts) {
        if (inst.type == -1) continue;
        if (!std::isfinite(inst.size) || (inst.size == 0 && inst.type != inst_type_group)) inst.type = -1;
    }
    _has_hsi = _has_SC_fd = _has_DC_fd = 0;
    _vario_type = -1;
    _has_clutch_switch = _has_pre_rotate = _has_yawdamp_but = _has_crossfeed_but = _has_APU_switch = 0;
    _has_full_bleed_air = _has_elec_hyd_switch = _has_a_fuel_sel = _has_a_fuel_any = _avionics_EQ = 0;
    float handle_sum[6] = {0, 0, 0, 0, 0, 0};
    double handle_sum_wide[6] = {0, 0, 0, 0, 0, 0};  // the same where a float's sum overflows
    int handle_count[6] = {0, 0, 0, 0, 0, 0};
    for (const pnl_inst& inst : panel_insts) {
        const int t = inst.type;
        if (t == -1) continue;
        if (t == 270 || (t >= 673 && t <= 681)) _has_hsi = 1;
        if (t == 278 || t == 279 || t == 280 || t == 592 || t == 593 || (t >= 682 && t <= 685))
            _has_hsi = _has_GLASS_hsi = 1;
        switch (t) {
        case 16: _has_SC_fd = 1; break;
        case 17: _has_DC_fd = 1; break;
        case 735:
        case 736: _vario_type = t; break;
        case 66: _has_clutch_switch = 1; break;
        case 68: _has_pre_rotate = 1; break;
        case 42: _has_yawdamp_but = 1; break;
        case 884: _has_crossfeed_but = 1; break;
        case 39: _has_APU_switch = 1; break;
        case 486: _has_full_bleed_air = 1; break;
        case 31: _has_elec_hyd_switch = 1; break;
        case 75:
        case 77:
        case 79: _has_a_fuel_sel = _has_a_fuel_any = 1; break;
        case 76:
        case 78: _has_a_fuel_sel = 1; break;
        case 26: _avionics_EQ = 1; break;
        case 175: _sbrk_on_td_EQ = 1; break;
        case 28: _fbrk_on_td_EQ = 1; break;
        default: break;
        }
        // Handles: throttle 163-164, propeller 165-166, mixture 167-168,
        // carburettor heat 169-170, cowl flaps 171, alternate air 172.
        if (t >= 163 && t <= 172) {
            const int kind = std::min((t - 163) / 2, 5);
            handle_sum[kind] += inst.pos_x;
            handle_sum_wide[kind] += inst.pos_x;
            ++handle_count[kind];
        }
    }
    float* const centres[6] = {&_thro_x_ctr, &_prop_x_ctr, &_mixt_x_ctr, &_heat_x_ctr, &_cowl_x_ctr, &_alta_x_ctr};
    for (int k = 0; k < 6; ++k)
        *centres[k] = !handle_count[k]               ? 0.0f
                      : std::isfinite(handle_sum[k]) ? handle_sum[k] / (float)handle_count[k]
                                                     : held(handle_sum_wide[k] / handle_count[k]);

    // Minimums and defaults.
    below_becomes(_battery_watt_hr_max, 0.01f, 1000);
    if (_truck_lat_sep == 0) _truck_lat_sep = 3;
    if (_truck_lon_sep == 0) _truck_lon_sep = 3;
    at_least(_flap_deftime, 0.01f);
    at_least(_flap_detents, 1);
    keep_within(_roll_co, 0, 1);
    keep_within(_brake_co, 0, 1);
    at_least(_rudd_trim_time, 0.01f);
    at_least(_ailn_trim_time, 0.01f);
    at_least(_elev_trim_time, 0.01f);
    for (float* t : {&_fuel_intro_time_jet, &_fuel_intro_time_prop, &_throt_time_jet, &_throt_time_prop,
                     &_thrust_rev_dep_time, &_water_scoop_dep_time, &_water_drop_dep_time})
        keep_within(*t, 0.1f, 99.9f);
    for (float* s : {&_spoi1_with_flit_sbrk, &_spoi2_with_flit_sbrk, &_spoi1_with_grnd_sbrk, &_spoi2_with_grnd_sbrk})
        if (*s > 99.9f) *s = 0;
    below_becomes(_speedbrake_ext_time, 1, 1);
    below_becomes(_speedbrake_ret_time, 1, 1);
    below_becomes(_wiper_max_cycles_second, 0.1f, 2);
    for (int k = 0; k < 8; ++k)
        if (engn_is_jet(_engn[k])) _part[77 + k]._part_cd = 0;
    at_least(_gear_pumps, 1.0f);
    at_least(_flap_pumps, 1.0f);
    below_becomes(_Gpos, 1, 99999);
    below_becomes(_Vle_kts, 1, 99999);
    below_becomes(_Vfe1_kts, 1, 99999);
    below_becomes(_max_oilT, 1, 1);
    below_becomes(_nom_oilP, 1, 1);
    below_becomes(_nom_fuelP, 1, 1);
    below_becomes(_trq_max_eng_nm_limit, 0.1f, 0.1f);

    // Hydraulic services need a pump.
    bool any_pump = _hyd_ele_pump_0123 != 0 || _hyd_rat_pump_0123 != 0;
    for (int i = 0; i < n_engn; ++i) any_pump = any_pump || _hyd_engn_pump_0123[i] != 0;
    for (int p = 0; p < n_prop; ++p) any_pump = any_pump || _hyd_prop_pump_0123[p] != 0;
    if (!any_pump) _hyd_flightcons = _hyd_nw_steer = _hyd_flaps = _hyd_gear = _hyd_brakes = 0;

    if (_custom_autopilot == 0) acf_default_autopilot();
    if (_custom_govnr == 0) acf_default_governor();

    // The highest pressure a pump gives, a quarter above its own: reckoned
    // in double (exact for a float's 1.25 times) and held at the largest
    // float, so that a pump of 3e38 makes no infinite pressure.
    double max_p = 1;
    if (_hyd_ele_pump_0123) max_p = std::max(max_p, 1.25 * _hyd_max_p_ele);
    if (_hyd_rat_pump_0123) max_p = std::max(max_p, 1.25 * _hyd_max_p_RAT);
    if (_hyd_engn_pump_0123[0]) max_p = std::max(max_p, 1.25 * _hyd_max_p_eng);
    if (_hyd_prop_pump_0123[0]) max_p = std::max(max_p, 1.25 * _hyd_max_p_rot);
    _hyd_max_p = held(max_p);

    // Fuel consumption of engines whose figures are missing.
    for (int e = 0; e < n_engn; ++e) {
        if (!acf_sfc_missing(e)) continue;
        const int kind = _engn[e]._type;
        acf_default_sfc(kind);
        if (kind == JET_LOB || kind == JET_HIB) {
            _SFC_alt_lo_JET = 0;
            _SFC_alt_hi_JET = 35000;
        } else if (kind == RCP_CRB || kind == RCP_INJ || kind == TRB_FRE || kind == TRB_FIX) {
            _SFC_alt_lo_PRP = 0;
            _SFC_alt_hi_PRP = 10000;
        }
    }

    if (_elec_fuelP < 0.01f) _elec_fuelP = _nom_fuelP;
    at_least(_nom_gen_volt, _nom_bat_volt + 0.5f);

    // Custom dials reach at least the red line of their quantity.
    const struct {
        int k;
        float red;
    } dials[] = {{7, _red_hi_MP},   {11, _red_hi_ITT},          {12, _red_hi_EGT},      {13, _red_hi_CHT},
                 {14, _red_hi_oilP}, {15, _red_hi_oilT},        {24, _red_hi_gen_amp},  {24, _red_hi_bat_amp},
                 {25, _red_hi_bat_volt}, {26, _red_hi_vac},     {27, _red_hi_fuelP}};
    for (const auto& d : dials)
        if (_cus_rnd_use[d.k]) at_least(_cus_rnd_hi_val[d.k], d.red);

    for (float* rgb : {_rgb_lite_front, _rgb_lite_side})
        if (std::sqrt(rgb[0] * rgb[0] + rgb[1] * rgb[1] + rgb[2] * rgb[2]) < 0.01f) {
            rgb[0] = 0.8f;
            rgb[1] = 0.2f;
            rgb[2] = 0.2f;
        }

    at_least(_sbrk1_up_grnd, _sbrk1_up_flit);
    at_least(_sbrk2_up_grnd, _sbrk2_up_flit);
    at_least(_spoi1_with_grnd_sbrk, _spoi1_with_flit_sbrk);
    at_least(_spoi2_with_grnd_sbrk, _spoi2_with_flit_sbrk);

    const int n_gen = clamp_count(_num_generators, 8);
    for (int g = 0; g < n_gen; ++g)
        if (_max_gen_amp_per_gen[g] == 0) _max_gen_amp_per_gen[g] = _max_gen_amp0;

    if (std::fabs(_auto_psi_for_dir_change) < 0.5f) _auto_psi_for_dir_change = 180;
    below_becomes(_ott_roll_rate, 0.01f, 6);
    below_becomes(_ott_roll_response, 0.01f, 10);
    below_becomes(_ott_pitch_rate, 0.01f, 2);
    below_becomes(_ott_pitch_response, 0.01f, 3);

    _new_plot_AV3D_cock[1] = 1;
    _new_plot_outer_acf[4] = 1;

    if (acf_rebuild_display_hook) acf_rebuild_display_hook(0, 0, 0);
}
