// Propeller blade twist: each blade element meets the air at the angle of
// the design advance (design speed against the element's turning speed), so
// the blade is twisted from root to tip.
#include <algorithm>
#include <cmath>

#include "acf/acf_struct.h"
#include "design/design_update.h"

namespace {

constexpr float deg_per_rad = 57.29578f;
constexpr float m_per_ft = 0.3048f;
constexpr float ms_per_kt = 0.5144445f;

// The flow angle atan(V / (w r)) in degrees.  At the hub (w r = 0) it takes
// its limit: straight along the axis for any speed, 0 without one.
float flow_angle(float v, float wr)
{
    if (wr == 0.0f) return v > 0.0f ? 90.0f : (v < 0.0f ? -90.0f : 0.0f);
    return (float)std::atan((double)v / (double)wr) * deg_per_rad;
}

}  // namespace

void design_blade_twist(acf_struct& a)
{
    if ((int)a._prop.size() < acf_num_prop || (int)a._wing.size() < acf_num_prop) return;
    const int n = std::min(a._num_prop, (int)acf_num_prop);
    for (int i = 0; i < n; ++i) {
        acf_prop& p = a._prop[i];
        acf_wing& blade = a._wing[i];
        // Fixed-pitch propellers and lift fans have no pitch range.
        const bool no_pitch = p._prop_type == 0 || p._prop_type == 6;
        if (no_pitch) p._min_pitch = p._max_pitch = 0.0f;

        const float w = p._des_rpm_prp * 6.0f / deg_per_rad;  // rpm to radians per second
        const float v = p._des_kts_acf * ms_per_kt;
        blade._els = 10;
        if (a._use_manual_prop_inc) continue;
        for (int e = 0; e < 10; ++e) {
            const float x = (blade._crib_x_arm[e] + blade._crib_x_arm[e + 1]) * 0.5f * m_per_ft;
            const float z = (blade._crib_z_arm[e] + blade._crib_z_arm[e + 1]) * 0.5f * m_per_ft;
            const float r = (float)std::sqrt((double)x * x + (double)z * z);
            blade._incidence[e] = flow_angle(v, w * r);
        }
        if (!no_pitch)
            for (int e = 0; e < 10; ++e) blade._incidence[e] -= blade._incidence[9];
    }
}
