#include "plane/body_smooth.h"

#include <cmath>

#include "acf/acf_part.h"
#include "panel/undo.h"
#include "plane/part.h"

namespace {
// The weights: 0.2 as a float, its complement formed in double precision.
const double w_new = static_cast<double>(0.2f);
const double w_old = 1.0 - static_cast<double>(0.2f);

// Angle of point k of a ring of R points, from the top: the bottom and the
// top are each held twice, by points (R-2)/2 and R/2 and by 0 and R-1.
double ring_angle(int k, int R)
{
    const int n = k < R / 2 ? k : k - 1;
    return static_cast<double>(n) / static_cast<double>(R - 2) * 2.0 * 3.14159265358979323846;
}

void smooth_along_length(acf_part& g, int S, int R)
{
    for (int i = 1; i <= S - 2; ++i) {
        for (int k = 0; k < R; ++k) {
            if (g._locked[i][k]) continue;
            const float* a = g._geo_xyz[i - 1][k];
            float* p = g._geo_xyz[i][k];
            const float* b = g._geo_xyz[i + 1][k];
            if (!(a[2] < p[2] && p[2] < b[2])) continue;
            double d = static_cast<double>(b[2]) - a[2];
            if (std::fabs(d) < 0.0001) d = d < 0 ? -0.0001 : 0.0001;
            for (int c = 0; c < 2; ++c) {
                const double est =
                    (static_cast<double>(a[c]) * (b[2] - p[2]) + static_cast<double>(b[c]) * (p[2] - a[2])) / d;
                p[c] = static_cast<float>(p[c] + (est - p[c]) * 0.1);
            }
        }
    }
}

void ellipse_pass(acf_part& g, int S, int R)
{
    const int side = (R - 2) / 4, bottom = (R - 2) / 2;
    for (int i = 0; i < S; ++i) {
        const double c = part_station_center(g, i);
        const double w = g._geo_xyz[i][side][0];
        const double t = g._geo_xyz[i][0][1];
        const double b = g._geo_xyz[i][bottom][1];
        for (int k = 0; k < R; ++k) {
            if (g._locked[i][k]) continue;
            float* p = g._geo_xyz[i][k];
            const double a = ring_angle(k, R);
            p[0] = static_cast<float>(w_new * (w * std::sin(a)) + w_old * p[0]);
            p[1] = static_cast<float>(w_new * (c + (t - b) / 2.0 * std::cos(a)) + w_old * p[1]);
        }
    }
}

void restore_radius(acf_part& g, int S, int R, double before, double after)
{
    for (int i = 0; i < S; ++i) {
        const double c = part_station_center(g, i);
        for (int k = 0; k < R; ++k) {
            if (g._locked[i][k]) continue;
            float* p = g._geo_xyz[i][k];
            p[1] = static_cast<float>((p[1] - c) * before / after + c);
            p[0] = static_cast<float>(p[0] * before / after);
        }
    }
}

// Pulls each ring towards the plane through its top and bottom points.
void straighten_stations(acf_part& g, int S, int R)
{
    const int H = R / 2;
    for (int i = 0; i < S; ++i) {
        float(*ring)[3] = g._geo_xyz[i];
        for (int k = 0; k <= H && k < R; ++k) {
            const double top = ring[0][2], bot = ring[H][2];
            const double target = H == 0 ? (top + bot) / 2.0 : top + (bot - top) * k / H;
            if (!g._locked[i][k]) ring[k][2] = static_cast<float>(w_old * ring[k][2] + w_new * target);
        }
        for (int k = H; k < R; ++k) {
            const double top = ring[0][2], bot = ring[H][2];
            const double target = R == H ? (bot + top) / 2.0 : bot + (top - bot) * (k - H) / (R - H);
            if (!g._locked[i][k]) ring[k][2] = static_cast<float>(w_old * ring[k][2] + w_new * target);
        }
    }
}

void clamp_to_radius(acf_part& g, int S, int R)
{
    const float r = g._part_rad;
    for (int i = 0; i < S; ++i)
        for (int k = 0; k < R; ++k) {
            if (g._locked[i][k]) continue;
            for (int c = 0; c < 2; ++c) {
                float& v = g._geo_xyz[i][k][c];
                if (v < -r) v = -r;
                if (v > r) v = r;
            }
        }
}
}  // namespace

void smooth_part(acf_part& g, int total, int body)
{
    if (body >= 0)
        undo_record_body("Smooth part.", body);
    else
        undo_record("Smooth part.");
    const int S = g._s_dim > 20 ? 20 : g._s_dim;
    const int R = g._r_dim > 18 ? 18 : g._r_dim;
    // A grid without three stations and three points per ring has no mean
    // radius and no ring angles: it stays as it is (one empty step).
    if (S >= 3 && R >= 3) {
        const double before = part_mean_radius(g);
        if (total) smooth_along_length(g, S, R);
        ellipse_pass(g, S, R);
        const double after = part_mean_radius(g);
        if (total) restore_radius(g, S, R, before, after);
        straighten_stations(g, S, R);
        // A body without a radius has no limit (the editor shows no points
        // for it); clamping would fold every point onto the axis.
        if (g._part_rad > 0) clamp_to_radius(g, S, R);
    }
    undo_commit();
}
