// Spring constants and the ground attitude of the edited aircraft.  The
// attitude is relaxed one bounded step per frame rather than solved, so the
// cost per frame is fixed and the preview settles visibly after an edit.
#include <algorithm>
#include <cmath>
#include <vector>

#include "acf/acf_struct.h"
#include "base/program_run.h"
#include "design/design_update.h"

namespace {

constexpr float deg_per_rad = 57.29578f;
constexpr float far_away = 9.9e9f;

float clampf(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float rad(float deg) { return deg / deg_per_rad; }

// The length of a leg at its current deployment.
float effective_leg(const acf_gear& g) { return g._leg_len - (1.0f - g._dep_rat) * g._strut_comp; }

// Longitudinal position of a leg's tire.
float tire_z(const acf_gear& g) { return g._gear_z - effective_leg(g) * (float)std::sin((double)rad(g._lonN)); }

// Multiplies a leg's spring and damping, each only where the designer has
// not set it by hand.
void shape(acf_gear& g, float f, bool own_springs, bool own_damping)
{
    if (!own_springs) g._scon *= f;
    if (!own_damping) g._damp *= f;
}

// The aircraft at rest as design_settle_aircraft left it (in this run): the frames keep
// that attitude until something it is computed from changes.  (Some layouts
// never come to rest one step at a time: they circle, or creep for longer
// than the settle looks; without this each frame would move them on, and a
// save would write what the time of the save made of them.)
struct kept_rest {
    const acf_struct* acf = nullptr;
    std::vector<double> inputs;
    float h = 0, the = 0;
};
per_run<kept_rest> kept_in_run;

// Everything the attitude on gear is computed from, besides the attitude.
std::vector<double> rest_inputs(const acf_struct& a)
{
    const bool own_springs = a._use_cus_gear_defs != 0;
    std::vector<double> v = {double(a._gear_EQ),  double(a._use_cus_gear_defs), double(a._use_cus_gear_damping),
                             a._m_empty,          a._m_max,
                             a._size_z,           a._size_tot,
                             a._cgY,              a._cgZ};
    for (const acf_gear& g : a._gear) {
        v.insert(v.end(), {double(g._gear_type), g._latE, g._lonE, g._tire_radius, g._leg_len, g._strut_comp,
                           g._gear_x, g._gear_y, g._gear_z});
        // Springs set by hand are used as they stand when there is no size
        // to derive them from.
        if (own_springs && !(a._size_tot > 0.0f)) v.push_back(g._scon);
    }
    return v;
}

bool at_kept_rest(const acf_struct& a)
{
    const kept_rest& kept = kept_in_run.get();
    return kept.acf == &a && a._h_eqlbm == kept.h && a._the_eqlbm == kept.the && rest_inputs(a) == kept.inputs;
}

void settle_on_gear(acf_struct& a, bool step)
{
    const bool own_springs = a._use_cus_gear_defs != 0;
    const bool own_damping = a._use_cus_gear_damping != 0;

    // Heavier aircraft get relatively softer springs: the weight factor runs
    // from 0.05 (no weight) to 1 (100000 lb mean of empty and maximum).
    const float mass_sum = std::max(a._m_empty + a._m_max, 0.0f);
    const float x = (float)std::sqrt((double)mass_sum * 0.5);
    const float k = clampf(0.05f + 0.95f * x / (float)std::sqrt(100000.0), 0.05f, 1.0f);

    for (acf_part& p : a._part) {
        p._scon = a._m_max / k / 5.0f * 0.1f;
        p._damp = p._scon * 0.05f;
    }

    int count = 0;
    float radius_sum = 0.0f;
    for (acf_gear& g : a._gear) {
        if (g._gear_type == 0) continue;
        if (!own_springs) g._scon = a._m_max / k / 3.0f;
        if (!own_damping) g._damp = a._m_max / k / 3.0f * 0.05f;
        g._latN = g._latE;
        g._lonN = g._lonE;
        g._axiN = g._axiE;
        g._dep_rat = 1.0f;
        ++count;
        radius_sum += g._tire_radius;
    }
    const float mean_radius = count > 0 ? radius_sum / count : 0.0f;

    float z_min = far_away, z_max = -far_away, y_min = far_away, y_max = -far_away;
    for (const acf_gear& g : a._gear) {
        if (g._gear_type == 0) continue;
        const float zt = tire_z(g);
        z_min = std::min(z_min, zt);
        z_max = std::max(z_max, zt);
        y_min = std::min(y_min, g._gear_y);
        y_max = std::max(y_max, g._gear_y);
    }

    // Legs spread more up and down than fore and aft: the aircraft stands on
    // its tail, its centre of gravity above the aftmost tire.
    if (z_max - z_min < y_max - y_min) {
        a._h_eqlbm = z_max - a._cgZ;
        a._the_eqlbm = 90.0f;
        return;
    }

    float biggest_radius = 0.0f, distance_sum = 0.0f;
    for (const acf_gear& g : a._gear) {
        if (g._gear_type == 0) continue;
        biggest_radius = std::max(biggest_radius, g._tire_radius);
        distance_sum += std::fabs(tire_z(g) - a._cgZ);
    }
    const float mean_distance = count > 0 ? distance_sum / count : 0.0f;

    for (acf_gear& g : a._gear) {
        if (g._gear_type == 0) continue;
        if (g._gear_type == 1) {  // skids
            shape(g, 0.5f, own_springs, own_damping);
            continue;
        }
        const float zt = tire_z(g);
        // Small outboard wheels (wing-tip outriggers) carry little.
        if (std::fabs(g._gear_x) > 0.1f && g._tire_radius < 0.99f * mean_radius)
            shape(g, 0.25f, own_springs, own_damping);
        // A centreline wheel aft of the average, a tail wheel for example.
        if (std::fabs(g._gear_x) < 0.1f && zt - a._cgZ > mean_distance) shape(g, 0.5f, own_springs, own_damping);
        // Smaller tires are softer; with no tire size at all nothing is scaled.
        if (biggest_radius > 0.0f) shape(g, clampf(g._tire_radius / biggest_radius, 0.0f, 1.0f), own_springs, own_damping);
    }

    // Deflections set by hand: the springs carry the maximum weight at one
    // percent of the aircraft's size.  Without a size there is nothing to
    // scale by, and the springs stay as they are.
    if (own_springs && a._size_tot > 0.0f)
        for (acf_gear& g : a._gear)
            if (g._gear_type != 0) g._scon = a._m_max / (a._size_tot * 0.01f);

    const double the = (double)rad(a._the_eqlbm);
    const float sin_the = (float)std::sin(the), cos_the = (float)std::cos(the);
    float force_sum = 0.0f, moment_sum = 0.0f;
    for (acf_gear& g : a._gear) {
        if (g._gear_type == 0) continue;
        const float L = effective_leg(g);
        const double lat = (double)rad(g._latN), lon = (double)rad(g._lonN);
        const float yt = g._gear_y - L * (float)(std::cos(lat) * std::cos(lon));
        const float zt = g._gear_z - L * (float)std::sin(lon);
        const float above =
            a._h_eqlbm + (yt - a._cgY) * cos_the - (zt - a._cgZ) * sin_the - g._tire_radius;
        const float c = clampf(-above, 0.0f, far_away);
        const float f = g._scon * c;
        const float arm = (yt - a._cgY) * sin_the + (zt - a._cgZ) * cos_the;
        g._stat_def = c;
        g._gear_load_fraction = f;
        force_sum += f;
        moment_sum += arm * f;
    }
    if (force_sum > 0.0f)
        for (acf_gear& g : a._gear)
            if (g._gear_type != 0) g._gear_load_fraction /= force_sum;
    if (!step) return;

    a._h_eqlbm += clampf((force_sum - a._m_max) / std::max(a._m_max, 1.0f) * 0.01f, -0.1f, 0.1f);

    float d = a._size_z * a._m_max;
    if (!(d > 1.0f)) d = 1.0f;
    a._the_eqlbm -= clampf(moment_sum / d * 0.05f, -0.1f, 0.1f);
    a._the_eqlbm = clampf(a._the_eqlbm, -15.0f, 15.0f);
    if (std::fabs(a._the_eqlbm) > 14.9f) a._the_eqlbm = 0.0f;

    // A degenerate layout must not leave the attitude undefined or far off.
    if (!std::isfinite(a._the_eqlbm)) a._the_eqlbm = 0.0f;
    if (!std::isfinite(a._h_eqlbm)) a._h_eqlbm = 2.0f;
    if (a._h_eqlbm < -100.0f || a._h_eqlbm > 100.0f) a._h_eqlbm = 0.0f;
    if (a._the_eqlbm < -100.0f || a._the_eqlbm > 100.0f) a._the_eqlbm = 0.0f;
}

// No gear: the aircraft rests on the lowest point of its fuselage, misc
// bodies and nacelles (parts 56..84), whatever their station counts.
void settle_on_bodies(acf_struct& a)
{
    const double the = (double)rad(a._the_eqlbm);
    const float sin_the = (float)std::sin(the), cos_the = (float)std::cos(the);
    float h = 0.0f;
    for (int i = 56; i <= 84; ++i) {
        const acf_part& p = a._part[i];
        if (!p._part_specs_eq) continue;
        for (const auto& station : p._geo_xyz)
            for (const auto& pt : station) h = std::max(h, sin_the * pt[2] - cos_the * pt[1]);
    }
    a._h_eqlbm = h + a._cgY * cos_the - a._cgZ * sin_the;
}

}  // namespace

void design_ground_attitude(acf_struct& acf)
{
    if ((int)acf._gear.size() < acf_num_gear || (int)acf._part.size() < acf_num_part) return;
    if (acf._gear_EQ != 0)
        settle_on_gear(acf, !at_kept_rest(acf));
    else
        settle_on_bodies(acf);
}

void design_keep_rest(const acf_struct& acf)
{
    kept_rest& kept = kept_in_run.get();
    kept.acf = &acf;
    kept.inputs = rest_inputs(acf);
    kept.h = acf._h_eqlbm;
    kept.the = acf._the_eqlbm;
}
