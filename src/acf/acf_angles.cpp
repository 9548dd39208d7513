/*
 * Composes two orientations by turning each into a rotation matrix, multiplying them and reading
 * heading, pitch and roll back from the product, since the angles themselves cannot simply be
 * added.
 */
#include "acf/acf_angles.h"

#include <cmath>

namespace {

using mat3 = double[3][3];

// The orientation (heading, pitch, roll) as the rotation R(heading) R(pitch)
// R(roll): heading about the vertical axis, pitch about the lateral one and
// roll, applied first, about the longitudinal one.
void orientation(double psi, double the, double phi, mat3 out)
{
    const double k = M_PI / 180.0;
    const double cp = std::cos(psi * k), sp = std::sin(psi * k);
    const double ct = std::cos(the * k), st = std::sin(the * k);
    const double cf = std::cos(phi * k), sf = std::sin(phi * k);
    out[0][0] = cp * ct;
    out[0][1] = cp * st * sf - sp * cf;
    out[0][2] = cp * st * cf + sp * sf;
    out[1][0] = sp * ct;
    out[1][1] = sp * st * sf + cp * cf;
    out[1][2] = sp * st * cf - cp * sf;
    out[2][0] = -st;
    out[2][1] = ct * sf;
    out[2][2] = ct * cf;
}

}  // namespace

void combine_euler_angles(float heading1, float heading2, float* heading, float pitch1, float pitch2, float* pitch,
                          float roll1, float roll2, float* roll)
{
    mat3 inner, outer, m;
    orientation(heading1, pitch1, roll1, inner);
    orientation(heading2, pitch2, roll2, outer);
    // The outer matrix stands on the left, so the first orientation is applied first; swapping
    // them gives another result.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = outer[i][0] * inner[0][j] + outer[i][1] * inner[1][j] + outer[i][2] * inner[2][j];
    const double r = 180.0 / M_PI;
    // Rounding can carry this element just past 1 or -1, where asin has no value.
    const double s = m[2][0] < -1 ? -1 : (m[2][0] > 1 ? 1 : m[2][0]);
    double psi = std::atan2(m[1][0], m[0][0]) * r;
    // An infinite or NaN angle can end up here as NaN. The loops below then bring atan2's -180 to
    // 180 into range: -90 becomes 270.
    if (!std::isfinite(psi)) psi = 0;
    while (psi < 0) psi += 360;
    while (psi > 360) psi -= 360;
    double the = -std::asin(s) * r, phi = std::atan2(m[2][1], m[2][2]) * r;
    *heading = static_cast<float>(psi);
    *pitch = std::isfinite(the) ? static_cast<float>(the) : 0.0f;
    *roll = std::isfinite(phi) ? static_cast<float>(phi) : 0.0f;
}
