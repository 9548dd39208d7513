// Lights, blinkers, attachment placement and the small moving parts in the
// motion step.
#include <algorithm>
#include <cmath>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_veh.h"
#include "base/frame_clock.h"
#include "base/hl_math.h"
#include "plane/fm_fcon_stages.h"

namespace {
constexpr float gravity = 9.79828f;  // metres per second squared

// Moves each brightness towards its target by a bounded amount per step. Navigation lights,
// strobes and beacons get just their on flags here.
void light_fades(fm_step& s)
{
    const acf_struct& a = s.acf;
    flt_struct& f = s.flt;
    f.nav_on = f.nav_switch != 0;
    f.strobe_on = f.strobe_switch != 0;
    f.beacon_on = f.beacon_switch != 0;

    // Lights that go dark with the gear up stay dark unless a gear is down.
    bool gear_down = false;
    // One gear past 0.9 of its travel is enough. An aircraft with no gear of a nonzero type counts
    // as having none down.
    for (const acf_gear& g : a._gear)
        if (g._gear_type != 0 && g._dep_rat > 0.9f) gear_down = true;
    const float landing_gate = a._lite_equip._land_lite_off_on_retract_EQ && !gear_down ? 0.0f : 1.0f;
    const float taxi_gate = a._lite_equip._taxi_lite_off_on_retract_EQ && !gear_down ? 0.0f : 1.0f;

    // Every light fades fully on or off in 0.3 s.
    const float rate = s.dt / 0.3f;
    // Landing and generic lights take a graded switch value, with negatives counted as 0, while
    // taxi and spot lights aim at 0 or 1. At a frame time of 0.03 s a brightness moves by at most
    // 0.1.
    for (int k = 0; k < 16; ++k)
        f.landing_brightness[k] =
            step_toward(f.landing_brightness[k], landing_gate * std::max(f.landing_switch[k], 0.0f), rate);
    f.taxi_brightness = step_toward(f.taxi_brightness, taxi_gate != 0.0f && f.taxi_switch != 0 ? 1.0f : 0.0f, rate);
    f.spot_brightness = step_toward(f.spot_brightness, f.spot_switch != 0 ? 1.0f : 0.0f, rate);
    for (int k = 0; k < 64; ++k)
        f.generic_brightness[k] = step_toward(f.generic_brightness[k], std::max(f.generic_switch[k], 0.0f), rate);
}

void place_attachments(fm_step& s)
{
    const int slot = s.flt.flt_slot;
    for (acf_attach& w : s.acf._wpna) w.acf_attach_place(slot);
    for (acf_obja& o : s.acf._obja) o.acf_attach_place(slot);
    for (acf_lite& l : s.acf._lite) l.attach.acf_attach_place(slot);
}

// Works from the time of day, not from an accumulated phase, so the rhythm doesn't depend on the
// frame rate. While blink_hold is set, the last flash and beacon values stay.
void blinkers(fm_step& s)
{
    flt_struct& f = s.flt;
    if (f.blink_hold) return;
    const float T = frame_clock.time_of_day;
    const int slot = f.flt_slot;

    // Strobes flash once a second, phased by the slot.
    const long strobe = std::lround(T * 15.0f + (float)slot);
    // A tick is 1/15 s and the flash lasts one tick. At 14/15 s slot 1 reaches 15 and flashes, one
    // tick before slot 0.
    const int flash = f.strobe_on && strobe % 15 == 0 ? 1 : 0;
    for (int& v : f.strobe_flash) v = flash;

    for (int k = 0; k < 4; ++k) {
        float b = 0.0f;
        if (f.beacon_on) {
            if (s.acf._beacon_is_strobe) {
                // Here a tick is 1/17 s and each beacon runs 3 ticks ahead of the one before: in
                // slot 0, beacon 0 lights at tick 7 and beacon 1 at tick 4.
                const long n = std::lround(T * 17.0f + (float)slot + 3.0f * k);
                b = n % 17 == 7 ? 1.0f : 0.0f;
            } else {
                b = pulse_sine(3.0f * k + 1.5f * slot);
            }
        }
        f.beacon_brightness[k] = b;
    }
}

// Integrates a damped spring on three axes for each existing part. The velocity is advanced first
// and the position then uses the new velocity.
void bouncers(fm_step& s)
{
    const acf_struct& a = s.acf;
    flt_struct& f = s.flt;
    for (int k = 0; k < 14; ++k) {
        if (!a._bouncer_exists[k]) continue;
        const bool floats = a._bouncer_can_float[k] != 0;
        // In level flight at a normal load of 1 an ordinary part has no vertical drive, while a
        // floating one is pulled down by a full gravity that its spring must carry.
        float drive[3] = {-f.load_lateral_g * gravity,
                          floats ? -f.load_normal_g * gravity : (1.0f - f.load_normal_g) * gravity,
                          -f.load_longitudinal_g * gravity};
        // Turning propellers shake it sideways; without a redline there is
        // no rotor term (it would divide by zero).
        for (int j = 0; j < s.num_prop; ++j) {
            if (!engn_drives_prop(a._engn[j]) || !(a._RSC_redline_PROP > 0.0f)) continue;
            const flt_prop_state& p = f.flt_eng_state[j];
            // The shake grows with the square of the speed's share of the redline, so half the
            // redline gives a quarter of it.
            const float r = a._prop[j]._prop_gear_rat * p.prop_rate / a._RSC_redline_PROP;
            drive[0] += std::sin(p.prop_angle * fm_rad_per_deg) * a._bouncer_rotor_acc[k] * r * r * gravity;
        }

        // The absolute value keeps the range below in order when the stored limit is negative.
        const float limit = std::fabs(a._bouncer_pos_limit[k]);
        for (int axis = 0; axis < 3; ++axis) {
            float& v = f.bouncer_vel[k][axis];
            float& p = f.bouncer_pos[k][axis];
            // Multiplying p by its own size makes the spring grow with the square of the
            // displacement yet keep its sign: 2 pulls back with four times the force of 1, and -2
            // pushes the other way.
            float spring = -a._bouncer_damp_k[k][axis] * v - a._bouncer_spring_k[k][axis] * p * std::fabs(p);
            // A floating part is only pushed up by its spring, never held down.
            if (axis == 1 && floats && !(spring > 0.0f)) spring = 0.0f;
            // A NaN slips through fm_clamp, since both comparisons fail; the finite test below
            // then puts this axis back at rest in the centre.
            const float acc = fm_clamp(drive[axis] + spring, -10.0f, 10.0f);
            v += acc * s.dt;
            p += v * s.dt;
            p = fm_clamp(p, -limit, limit);
            if (!std::isfinite(acc) || !std::isfinite(v) || !std::isfinite(p)) v = p = 0.0f;
        }
    }
}

void water(fm_step& s)
{
    flt_struct& f = s.flt;
    // The floor of 0.1 s avoids a division by zero. With a time of 1 s and a dt of 0.05, a tenth
    // of the gap closes each step.
    const float qs = 2.0f * s.dt / std::max(s.acf._water_scoop_dep_time, 0.1f);
    f.water_scoop_ratio = f.water_scoop_switch * qs + (1.0f - qs) * f.water_scoop_ratio;
    const float qd = 2.0f * s.dt / std::max(s.acf._water_drop_dep_time, 0.1f);
    f.water_drop_ratio = f.water_drop_switch * qd + (1.0f - qd) * f.water_drop_ratio;
}

void sliders(fm_step& s)
{
    flt_struct& f = s.flt;
    const int n = std::min((int)s.acf._slid.size(), 24);
    for (int k = 0; k < n; ++k) {
        const acf_slid& sl = s.acf._slid[k];
        // Clearing the request makes the slider run back to 0 here, whatever was asked for.
        if (sl._slider_has_dataref) f.slider_request[k] = 0;
        const float t = std::max(sl._slider_time, 0.1f);
        // Power 0 means a soft approach that slows near the request. Other powers move a ramp at
        // constant speed, one unit in t seconds, and bend it afterwards: a ramp of 0.5 with power
        // 2 gives 0.25.
        if (sl._slider_power == 0.0f) {
            const float q = 2.0f * s.dt / t;
            f.slider_value[k] = (1.0f - q) * f.slider_value[k] + q * f.slider_request[k];
        } else {
            f.slider_ramp[k] = step_toward(f.slider_ramp[k], (float)f.slider_request[k], s.dt / t);
            f.slider_value[k] = signed_pow(f.slider_ramp[k], sl._slider_power);
        }
    }
}

void wipers(fm_step& s)
{
    flt_struct& f = s.flt;
    const float dt = s.dt;
    float target = 0.0f;
    // Switch 0 shares the slow target of 1, because the blades must still travel to the parking
    // range, where their speed fades to 0.
    switch (f.wiper_switch) {
    case 0:
    case 1: target = 0.25f; break;
    case 2: target = 0.5f; break;
    case 3: target = 1.0f; break;
    default: break;
    }
    f.wiper_speed = (1.0f - 4.0f * dt) * f.wiper_speed + 4.0f * dt * target;
    // Switched off, the blades run on to their parking place near 0.74.
    if (f.wiper_switch == 0 && f.wiper_pos >= 0.7f && f.wiper_pos <= 0.75f)
        f.wiper_speed = interp_clamped(0.7f, f.wiper_speed, 0.74f, 0.0f, f.wiper_pos);

    // The position counts in wiper cycles, so its whole part can be dropped; a value far outside
    // is cut by fmod first, as in fm_wrap_360.
    float pos = f.wiper_pos + s.acf._wiper_max_cycles_second * f.wiper_speed * dt;
    if (!std::isfinite(pos)) pos = 0.0f;
    if (std::fabs(pos) > 1.0e6f) pos = std::fmod(pos, 1.0f);
    while (pos < 0.0f) pos += 1.0f;
    while (pos > 1.0f) pos -= 1.0f;
    f.wiper_pos = pos;
    // A position of 0.25 gives a sweep of 1 and 0.75 gives 0, so parking near 0.74 leaves the
    // blades almost at _wiper_ang1.
    f.wiper_sweep = 0.5f + 0.5f * std::sin(6.2831855f * pos);
    for (int w = 0; w < 4; ++w)
        f.wiper_angle[w] = interp_linear(0.0f, s.acf._wiper_ang1[w], 1.0f, s.acf._wiper_ang2[w], f.wiper_sweep);
}
}  // namespace

void fm_lights_and_small_parts(fm_step& s)
{
    // Must run before blinkers, which reads the strobe_on and beacon_on flags set here.
    light_fades(s);
    place_attachments(s);
    blinkers(s);
    bouncers(s);
    water(s);
    sliders(s);
    wipers(s);
}
