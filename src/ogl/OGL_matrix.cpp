/*
 * Builds, combines and inverts 4 x 4 float matrices in OpenGL's column-major order, and fits a
 * projective map in double precision with TNT and JAMA's LU solver. Almost everything is
 * arithmetic on the caller's arrays; OGL_frustum_corners alone asks OpenGL for state, so it needs
 * a current context. The in-place functions multiply on the right, so the newest step acts on a
 * point first. Results that could overlap their input are gathered in a local array and copied out
 * at the end.
 */
#include "ogl/OGL_matrix.h"

#include <jama/jama_lu.h>
#include <tnt/tnt.h>

#include <cmath>
#include <cstring>

#include "ogl/OGL_extensions.h"

namespace {
const float k_deg_to_rad = 0.017453292519943295f;
const float k_rad_to_deg = 57.29577951308232f;

const float k_identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}  // namespace

const float* OGL_identity_matrix() { return k_identity; }

void mat_identity(float* m) { std::memcpy(m, k_identity, sizeof k_identity); }

// r and l, t and b, f and n must differ, or the divisions give infinities. With n = 1 and f = 3,
// m[10] is -2 and m[14] is -3: eye z = -1 gives clip z -1 and w 1, so depth -1, and z = -3 gives 3
// over 3, so depth 1.
void mat_frustum(float* m, float l, float r, float b, float t, float n, float f)
{
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = 2 * n / (r - l);
    m[5] = 2 * n / (t - b);
    m[8] = (r + l) / (r - l);
    m[9] = (t + b) / (t - b);
    m[10] = -(f + n) / (f - n);
    m[11] = -1;
    m[14] = -2 * f * n / (f - n);
}

void mat_ortho(float* m, float l, float r, float b, float t, float n, float f)
{
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = 2 / (r - l);
    m[5] = 2 / (t - b);
    m[10] = -2 / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
    m[15] = 1;
}

void mat_rotation(float* m, float angle, float x, float y, float z)
{
    mat_identity(m);
    const float rad = angle * k_deg_to_rad;
    const float s = std::sin(rad), c = std::cos(rad);
    // An axis along x, y or z needs no normalising: only its sign counts, and the untouched
    // elements stay exactly 0 or 1. A turn of 90 degrees about (0, 0, -2) gives ss = -1, so m[1] =
    // -1.
    const bool on_x = x != 0 && y == 0 && z == 0;
    const bool on_y = x == 0 && y != 0 && z == 0;
    const bool on_z = x == 0 && y == 0 && z != 0;
    if (on_x) {
        const float ss = x > 0 ? s : -s;
        m[5] = m[10] = c;
        m[9] = -ss;
        m[6] = ss;
        return;
    }
    if (on_y) {
        const float ss = y > 0 ? s : -s;
        m[0] = m[10] = c;
        m[8] = ss;
        m[2] = -ss;
        return;
    }
    if (on_z) {
        const float ss = z > 0 ? s : -s;
        m[0] = m[5] = c;
        m[4] = -ss;
        m[1] = ss;
        return;
    }
    const float len = std::sqrt(x * x + y * y + z * z);
    // An axis too short to normalise, the zero vector included, leaves the identity.
    if (len <= 0.0001f) return;
    x /= len;
    y /= len;
    z /= len;
    const float k = 1 - c;
    m[0] = x * x * k + c;
    m[4] = x * y * k - z * s;
    m[8] = x * z * k + y * s;
    m[1] = y * x * k + z * s;
    m[5] = y * y * k + c;
    m[9] = y * z * k - x * s;
    m[2] = x * z * k - y * s;
    m[6] = y * z * k + x * s;
    m[10] = z * z * k + c;
}

void mat_multiply(float* out, const float* a, const float* b)
{
    float r[16];
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r[4 * c + row] = a[row] * b[4 * c] + a[4 + row] * b[4 * c + 1] + a[8 + row] * b[4 * c + 2] +
                             a[12 + row] * b[4 * c + 3];
    std::memcpy(out, r, sizeof r);
}

void mat_translate(float* m, float x, float y, float z)
{
    // A translation changes the last column alone, so no full product is needed. If m scales by 2,
    // translating by x = 3 adds 6 to m[12].
    for (int row = 0; row < 4; ++row) m[12 + row] += m[row] * x + m[4 + row] * y + m[8 + row] * z;
}

void mat_rotate(float* m, float angle, float x, float y, float z)
{
    float r[16];
    mat_rotation(r, angle, x, y, z);
    mat_multiply(m, m, r);
}

bool mat_invert(float* out, const float* in)
{
    // Gauss-Jordan elimination on the rows of [in | identity].
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = in[4 * c + r];
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        // The largest remaining element of the column becomes the pivot, which limits rounding
        // error and avoids a zero on the diagonal when a row below can supply another value.
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // Only an exactly zero pivot counts as singular. out has not been written yet, so the
        // caller's values survive.
        if (a[pivot][col] == 0) return false;
        if (pivot != col)
            for (int j = 0; j < 8; ++j) std::swap(a[pivot][j], a[col][j]);
        const float inv = 1.0f / a[col][col];
        for (int j = 0; j < 8; ++j)
            if (a[col][j] != 0) a[col][j] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            const float f = a[r][col];
            if (f == 0) continue;
            for (int j = 0; j < 8; ++j)
                if (a[col][j] != 0) a[r][j] -= f * a[col][j];
        }
    }
    // The left half is the identity by now and the right half holds the inverse, turned back to
    // column-major order here.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[4 * c + r] = a[r][c + 4];
    return true;
}

// Reads m as Y(-heading) x X(pitch) x Z(-roll), each factor as mat_rotation builds it. A turn of
// 30 degrees about y has m[8] = 0.5 and m[10] = 0.866, so the heading comes out as -30.
void mat_to_angles(const float* m, float* heading, float* pitch, float* roll)
{
    const float a = -m[9];
    float q = 1 - a * a;
    // Rounding can push a just past 1 in size; without the clamp the square root would be NaN.
    if (q < 0) q = 0;
    if (q > 1) q = 1;
    const float c = std::sqrt(q);
    *pitch = std::atan2(a, c) * k_rad_to_deg;
    // With the pitch at 90 degrees up or down, heading and roll turn about the same axis and
    // cannot be told apart, so the heading takes the whole turn.
    if (c != 0) {
        *heading = std::atan2(-m[8] / c, m[10] / c) * k_rad_to_deg;
        *roll = std::atan2(-m[1] / c, m[5] / c) * k_rad_to_deg;
    } else {
        *heading = std::atan2(m[2], m[0]) * k_rad_to_deg;
        *roll = 0;
    }
}

void mat_transform(const float* m, const float in[4], float out[4])
{
    float r[4];
    for (int row = 0; row < 4; ++row)
        r[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
    std::memcpy(out, r, sizeof r);
}

void OGL_frustum_corners(float bottom_left[3], float bottom_right[3], float top_left[3], float top_right[3],
                         float* near_z, float* far_z)
{
    float proj[16], inv[16];
    OGL_core.glGetFloatv(GL_PROJECTION_MATRIX, proj);
    // mat_invert leaves inv alone for a singular projection, so inv must hold something defined
    // beforehand.
    mat_identity(inv);
    mat_invert(inv, proj);
    auto unproject = [&](float x, float y, float z, float out[3]) {
        const float p[4] = {x, y, z, 1};
        float e[4];
        mat_transform(inv, p, e);
        // The inverse of a perspective projection gives a w other than 1, so the divide is needed
        // to get eye coordinates.
        out[0] = e[0] / e[3];
        out[1] = e[1] / e[3];
        out[2] = e[2] / e[3];
    };
    unproject(-1, -1, 1, bottom_left);
    unproject(1, -1, 1, bottom_right);
    unproject(-1, 1, 1, top_left);
    unproject(1, 1, 1, top_right);
    float e[3];
    if (near_z) {
        unproject(0, 0, -1, e);
        *near_z = e[2];
    }
    if (far_z) {
        unproject(0, 0, 1, e);
        *far_z = e[2];
    }
}

void mat_homography(const float* points, float x0, float y0, float x1, float y1, double* out)
{
    for (int i = 0; i < 16; ++i) out[i] = (i % 5 == 0) ? 1.0 : 0.0;
    if (x0 == x1 || y0 == y1) return;

    const double src[4][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    TNT::Array2D<double> A(8, 8, 0.0);
    TNT::Array1D<double> rhs(8, 0.0);
    // With the ninth coefficient fixed at 1, u = (h0 x + h1 y + h2) / (h6 x + h7 y + 1);
    // multiplied out, each corner gives one linear equation for u and one for v. Corner (2, 3)
    // going to u = 5 gives 2 h0 + 3 h1 + h2 - 10 h6 - 15 h7 = 5.
    for (int k = 0; k < 4; ++k) {
        const double x = src[k][0], y = src[k][1];
        const double u = points[2 * k], v = points[2 * k + 1];
        const int ru = 2 * k, rv = 2 * k + 1;
        A[ru][0] = x;
        A[ru][1] = y;
        A[ru][2] = 1;
        A[ru][6] = -x * u;
        A[ru][7] = -y * u;
        rhs[ru] = u;
        A[rv][3] = x;
        A[rv][4] = y;
        A[rv][5] = 1;
        A[rv][6] = -x * v;
        A[rv][7] = -y * v;
        rhs[rv] = v;
    }
    JAMA::LU<double> lu(A);
    if (!lu.isNonsingular()) return;
    TNT::Array1D<double> h = lu.solve(rhs);
    if (h.dim1() != 8) return;

    for (int i = 0; i < 16; ++i) out[i] = 0;
    // Rows (h0, h1, 0, h2), (h3, h4, 0, h5), (0, 0, 1, 0), (h6, h7, 0, 1).
    out[0] = h[0];
    out[4] = h[1];
    out[12] = h[2];
    out[1] = h[3];
    out[5] = h[4];
    out[13] = h[5];
    out[10] = 1;
    out[3] = h[6];
    out[7] = h[7];
    out[15] = 1;
    // Negating every element keeps the mapped points the same after the divide by w, but makes w
    // positive at the corner (x0, y0), as OpenGL's clipping requires.
    if (h[6] * x0 + h[7] * y0 + 1 < 0)
        for (int i = 0; i < 16; ++i) out[i] = -out[i];
}
