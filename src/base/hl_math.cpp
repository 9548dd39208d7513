/*
 * Supplies plain numeric helpers: interpolation, dead bands, a random generator and bounding
 * spheres over xyz triples. hl_rand, and through it rand_range, shuffle_points and
 * bounding_sphere_of_points, advance one shared generator state, so an added or dropped draw
 * changes the results that follow. grow_sphere takes points one at a time, which makes a sphere's
 * size depend on their order; bounding_sphere_of_points uses this by trying several orders.
 */
#include "base/hl_math.h"

#include <cmath>
#include <cstdio>

#include "base/alert.h"
#include "base/frame_clock.h"
#include "platform/plat_numbers.h"

float fsign(float x) { return x < 0.0f ? -1.0f : 1.0f; }

float fhypot(float a, float b) { return std::sqrt(a * a + b * b); }

bool int_in_range(int v, int lo, int hi) { return lo <= v && v <= hi; }

float interp_linear(float x1, float y1, float x2, float y2, float x)
{
    // Equal x values would divide by zero, so the midpoint of the two y values is returned.
    if (x1 == x2) return (y1 + y2) * 0.5f;
    return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}

float interp_clamped(float x1, float y1, float x2, float y2, float x)
{
    if (x1 == x2) return (y1 + y2) * 0.5f;
    float y = y1 + (y2 - y1) / (x2 - x1) * (x - x1);
    float lo = y1 < y2 ? y1 : y2, hi = y1 < y2 ? y2 : y1;
    return y < lo ? lo : (y > hi ? hi : y);
}

float step_toward(float a, float b, float rate)
{
    float d = b - a;
    if (d > rate) d = rate;
    if (d < -rate) d = -rate;
    return a + d;
}

float signed_pow(float a, float x)
{
    // The sign is taken out before the power, since std::pow gives NaN for a negative base with a
    // fractional exponent: -4 with 0.5 gives -2.
    if (a > 0.0f) return std::pow(a, x);
    if (a < 0.0f) return -std::pow(-a, x);
    return 0.0f;
}

float deadband_ratio(float v, float w)
{
    if (v >= -w && v <= w) return 0.0f;
    if (w == 1.0f) return v > 0.0f ? 0.5f : -0.5f;
    if (v > w) {
        // With v = 0.6 and w = 0.2 this is 0.4 / 0.8 = 0.5, so the output starts from 0 at the
        // edge of the band.
        float r = (v - w) / (1.0f - w);
        return r < 0.0f ? 0.0f : (r > 1.0f ? 1.0f : r);
    }
    float r = (v + w) / (1.0f - w);
    return r < -1.0f ? -1.0f : (r > 0.0f ? 0.0f : r);
}

float* deadband_half(float* v)
{
    // Works in place: -0.75 becomes -0.5, and anything from -0.5 to 0.5 becomes 0. A result of 0
    // also enters the second test, which leaves it 0.
    if (*v <= 0.0f) {
        float r = (*v + 0.5f) * 2.0f;
        *v = r < -1.0f ? -1.0f : (r > 0.0f ? 0.0f : r);
    }
    if (*v >= 0.0f) {
        float r = (*v - 0.5f) * 2.0f;
        *v = r < 0.0f ? 0.0f : (r > 1.0f ? 1.0f : r);
    }
    return v;
}

float pulse_sine(float x)
{
    return 0.5f + 0.5f * std::sin(4.0f * (frame_clock.scaled_time + x));
}

float point_cos_term(const xyz_term& p, float a)
{
    if (std::fabs(p.x) < 0.001f) return 0.0f;
    return (1.0f - std::cos(p.x * a / p.z)) * p.y;
}

float point_sin_term(const xyz_term& p, float a)
{
    if (std::fabs(p.x) < 0.001f) return 0.0f;
    return std::sin(p.x * a / p.z) * p.y - a;
}

int wrap_int(int v, int lo, int hi)
{
    // Both ends belong to the range: 12 in 0 to 9 has a span of 10 and becomes 2.
    int span = hi - lo + 1;
    if (span <= 0) return lo;
    while (v < lo) v += span;
    while (v > hi) v -= span;
    return v;
}

namespace {
// The classic linear congruential generator with 15-bit results, so that
// sequences and ranges are the same on every platform.
unsigned g_rand_state = 1;
}  // namespace

void hl_srand(unsigned seed) { g_rand_state = seed; }

int hl_rand()
{
    // Unsigned arithmetic wraps, which the sequence relies on; state 1 becomes 2745024, whose bits
    // from 16 up make 41.
    g_rand_state = g_rand_state * 214013u + 2531011u;
    return static_cast<int>((g_rand_state >> 16) & 0x7FFF);
}

int rand_range(int lo, int hi)
{
    // Equal bounds return without a draw, so the generator does not advance.
    if (lo == hi) return lo;
    if (hi < lo) {
        alert_box(0, "int rand range negative!", format_two_floats("lo=%1.0f hi=%1.0f", (float)lo, (float)hi).c_str(),
                  "", "", 3, "c:\\code\\design\\ravidid\\genh\\hl_math", 712);
        return lo;
    }
    return lo + hl_rand() % (hi - lo + 1);
}

std::string format_two_floats(const char* format, float a, float b)
{
    char buf[501];
    plat::snprintf_c(buf, sizeof buf, format, static_cast<double>(a), static_cast<double>(b));
    return buf;
}

void shuffle_points(std::vector<float>& list)
{
    int n = static_cast<int>(list.size() / 3);
    if (n < 2) return;
    for (int k = 0; k < n / 2; ++k) {
        int i = hl_rand() % n;
        int j = rand_range(0, n - 1);
        for (int c = 0; c < 3; ++c) std::swap(list[i * 3 + c], list[j * 3 + c]);
    }
}

namespace {
void grow_sphere(float* s, const float* p)
{
    float dx = p[0] - s[0], dy = p[1] - s[1], dz = p[2] - s[2];
    float d2 = dx * dx + dy * dy + dz * dz;
    if (d2 > s[3] * s[3]) {
        float d = std::sqrt(d2);
        // A sphere of radius 1 at 0 and a point at distance 3 give r = 2 and f = 1/3: the centre
        // moves by 1 and the far side stays at -1.
        float r = (s[3] + d) * 0.5f;
        float f = (d - r) / d;
        s[0] += dx * f;
        s[1] += dy * f;
        s[2] += dz * f;
        s[3] = r;
    }
}
}  // namespace

void bounds_of_points(const float* points, int count, int stride, float* min, float* max, float* sphere)
{
    if (count <= 0) {
        if (sphere) sphere[0] = sphere[1] = sphere[2] = 0.0f, sphere[3] = -1.0f;
        return;
    }
    for (int c = 0; c < 3; ++c) {
        if (min) min[c] = points[c];
        if (max) max[c] = points[c];
    }
    float s[4] = {points[0], points[1], points[2], 0.0f};
    for (int i = 0; i < count; ++i) {
        const float* p = points + static_cast<size_t>(i) * stride;
        for (int c = 0; c < 3; ++c) {
            if (min && p[c] < min[c]) min[c] = p[c];
            if (max && p[c] > max[c]) max[c] = p[c];
        }
        grow_sphere(s, p);
    }
    if (sphere)
        for (int c = 0; c < 4; ++c) sphere[c] = s[c];
}

void merge_bounding_sphere(float* dst, const float* src, float margin)
{
    if (src[3] < 0.0f) return;
    if (dst[3] < 0.0f) {
        for (int c = 0; c < 4; ++c) dst[c] = src[c];
        return;
    }
    float dx = src[0] - dst[0], dy = src[1] - dst[1], dz = src[2] - dst[2];
    float d2 = dx * dx + dy * dy + dz * dz;
    float dr = dst[3] - src[3];
    // One sphere lies inside the other when the centres are no further apart than the radii
    // differ. This also catches equal centres, so d below is never 0.
    if (dr * dr >= d2) {
        if (dst[3] < src[3])
            for (int c = 0; c < 4; ++c) dst[c] = src[c];
        return;
    }
    float d = std::sqrt(d2);
    float u[3] = {dx / d, dy / d, dz / d};
    float a[3], b[3];
    for (int c = 0; c < 3; ++c) {
        // a and b are the outer ends on the line through both centres: radius 1 at 0 and radius 1
        // at 4 give -1 and 5, so centre 2 and radius 3. Only this path adds the margin.
        a[c] = dst[c] - dst[3] * u[c];
        b[c] = src[c] + src[3] * u[c];
    }
    float ex = b[0] - a[0], ey = b[1] - a[1], ez = b[2] - a[2];
    for (int c = 0; c < 3; ++c) dst[c] = (a[c] + b[c]) * 0.5f;
    dst[3] = std::sqrt(ex * ex + ey * ey + ez * ez) * 0.5f + margin;
}

void bounding_sphere_of_points(const std::vector<float>& points, int tries, float* sphere)
{
    int n = static_cast<int>(points.size() / 3);
    if (n == 0) {
        // Here no points give radius 0, not the -1 that bounds_of_points uses.
        sphere[0] = sphere[1] = sphere[2] = sphere[3] = 0.0f;
        return;
    }
    bounds_of_points(points.data(), n, 3, nullptr, nullptr, sphere);
    std::vector<float> copy = points;
    for (int t = 0; t < tries; ++t) {
        shuffle_points(copy);
        float s[4];
        bounds_of_points(copy.data(), n, 3, nullptr, nullptr, s);
        if (s[3] < sphere[3])
            for (int c = 0; c < 4; ++c) sphere[c] = s[c];
    }
}

float sin_deg_table[361];
float cos_deg_table[361];
