/*
 * Turns spill-light records into triangles by fitting a unit template to each light. For each
 * record spill_mesh reads the cone value in word 9, picks the cube, the half box or the pyramid,
 * and builds a 3x3 frame that scales the template and, for directional lights, turns it. Each
 * template corner then goes to a vertex writer. The writers share common_vertex, which fills
 * floats 0 to 2 and 6 to 13 of the vertex, and add floats 3 to 5 themselves.
 */
#include "obj/light_spill.h"

#include <algorithm>
#include <cmath>

#include "obj/light_shader.h"

namespace {

// The cube from -1 to 1, twelve triangles.
const float box_points[36][3] = {
    {-1, -1, 1}, {-1, 1, 1},   {1, 1, 1},    {-1, -1, 1}, {1, 1, 1},    {1, -1, 1},
    {1, -1, -1}, {1, 1, -1},   {-1, 1, -1},  {1, -1, -1}, {-1, 1, -1},  {-1, -1, -1},
    {-1, 1, 1},  {-1, 1, -1},  {1, 1, -1},   {-1, 1, 1},  {1, 1, -1},   {1, 1, 1},
    {1, -1, 1},  {1, -1, -1},  {-1, -1, -1}, {1, -1, 1},  {-1, -1, -1}, {-1, -1, 1},
    {1, -1, 1},  {1, 1, 1},    {1, 1, -1},   {1, -1, 1},  {1, 1, -1},   {1, -1, -1},
    {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1},   {-1, -1, -1}, {-1, 1, 1},  {-1, -1, 1}};

// The apex at the light, the base square at z = 1.
const float pyramid_points[18][3] = {{-1, -1, 1}, {0, 0, 0}, {-1, 1, 1}, {-1, 1, 1}, {0, 0, 0}, {1, 1, 1},
                                     {1, 1, 1},   {0, 0, 0}, {1, -1, 1}, {1, -1, 1}, {0, 0, 0}, {-1, -1, 1},
                                     {-1, 1, 1},  {1, 1, 1}, {-1, -1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}};

// The box from the light's plane (z = 0) forward to z = 1.
struct half_box_t {
    float p[36][3];
    half_box_t()
    {
        // Corners behind the light are moved onto its plane: (1, -1, -1) becomes (1, -1, 0), while
        // those at z = 1 stay.
        for (int i = 0; i < 36; ++i)
            for (int k = 0; k < 3; ++k) p[i][k] = (k == 2 && box_points[i][k] < 0) ? 0.0f : box_points[i][k];
    }
};
const half_box_t half_box;

// m is column-major with the translation in elements 12 to 14. No w is computed, so m must be
// affine.
void transform_point(const float* m, const float* p, float* out)
{
    for (int r = 0; r < 3; ++r) out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
}

// Leaves out the translation, so a direction turns with the camera but does not shift with its
// position.
void transform_vector(const float* m, const float* v, float* out)
{
    for (int r = 0; r < 3; ++r) out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2];
}

// Writes the fields every spill vertex shares: the corner, the colour and
// the light's centre, size and cone.
float* common_vertex(vbo_stream* stream, const light_rec& r, const float* m, const float* frame, const float* t)
{
    float* v = vbo_stream_append(stream);
    const float* p = &r.word[1];
    float corner[3];
    // The frame's columns are the template's axes: with a z column of length 10, the template
    // point (0, 0, 1) lands 10 units from the light along its direction.
    for (int k = 0; k < 3; ++k) corner[k] = frame[k] * t[0] + frame[3 + k] * t[1] + frame[6 + k] * t[2] + p[k];
    transform_point(m, corner, v);
    float centre[3];
    transform_point(m, p, centre);
    // The colour is multiplied by alpha here: red 0.8 with alpha 0.5 is stored as 0.4.
    const float alpha = r.word[7];
    v[6] = r.word[4] * alpha;
    v[7] = r.word[5] * alpha;
    v[8] = r.word[6] * alpha;
    v[9] = centre[2];
    v[10] = r.word[8];
    v[11] = r.word[9];
    v[12] = centre[0];
    v[13] = centre[1];
    return v;
}

// The light's axes: z along the direction, x and y across it.
void spill_axes(const float direction[3], float x[3], float y[3], float z[3])
{
    for (int k = 0; k < 3; ++k) z[k] = direction[k];
    float len = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
    // A zero direction stays zero instead of being divided by zero. x and y then come out zero
    // too, and the volume shrinks to a point.
    if (len > 0.0f)
        for (int k = 0; k < 3; ++k) z[k] /= len;
    // The helper axis must not be parallel to z, or the cross product below would vanish. For z =
    // (0, 1, 0) the second test picks (0, 0, 1), which gives x = (1, 0, 0).
    float a[3] = {1, 0, 0};
    if (std::fabs(z[0]) > 0.5f) {
        a[0] = 0;
        a[1] = 1;
    } else if (std::fabs(z[1]) > 0.5f) {
        a[0] = 0;
        a[2] = 1;
    }
    x[0] = z[1] * a[2] - z[2] * a[1];
    x[1] = z[2] * a[0] - z[0] * a[2];
    x[2] = z[0] * a[1] - z[1] * a[0];
    len = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    if (len > 0.0f)
        for (int k = 0; k < 3; ++k) x[k] /= len;
    // Needs no normalising, since z and x are already perpendicular unit vectors.
    y[0] = z[1] * x[2] - z[2] * x[1];
    y[1] = z[2] * x[0] - z[0] * x[2];
    y[2] = z[0] * x[1] - z[1] * x[0];
}

float cone_tangent(float c)
{
    // c is the cosine of the cone's half angle: 0.8 gives sine 0.6 and tangent 0.75. The clamp
    // keeps a c slightly above 1 from giving the root of a negative number.
    const float sine = std::sqrt(std::min(1.0f, std::max(0.0f, 1.0f - c * c)));
    // A cone of 90 degrees or more has no finite tangent; its volume is
    // bounded by the half box, as wide as it is long.
    return c > 0.0f ? sine / c : 1.0f;
}

void set_frame(const float* x, const float* y, const float* z, float sx, float sz, float frame[9])
{
    for (int k = 0; k < 3; ++k) {
        frame[k] = x[k] * sx;
        frame[3 + k] = y[k] * sx;
        frame[6 + k] = z[k] * sz;
    }
}

void scaled_identity(float s, float frame[9])
{
    for (int k = 0; k < 9; ++k) frame[k] = (k % 4 == 0) ? s : 0.0f;
}

}  // namespace

void spill_frame_cone(const float direction[3], float size, float c, float frame[9])
{
    float x[3], y[3], z[3];
    spill_axes(direction, x, y, z);
    const float t = cone_tangent(c);
    set_frame(x, y, z, size * t, size, frame);
}

void spill_frame_clamped(const float direction[3], float size, float c, float frame[9])
{
    if (c == 1.0f) {
        scaled_identity(size, frame);
        return;
    }
    float x[3], y[3], z[3];
    spill_axes(direction, x, y, z);
    // A cosine of 0.5 has tangent 1.73 and is cut to 1, so the half box is never wider to a side
    // than it is long.
    const float n = std::min(cone_tangent(c), 1.0f);
    set_frame(x, y, z, size * n, size, frame);
}

void spill_vertex_xform(vbo_stream* stream, const light_rec& r, const float m[16], const float frame[9], const float* t)
{
    float* v = common_vertex(stream, r, m, frame, t);
    v[3] = r.word[10];
    v[4] = r.word[11];
    v[5] = r.word[12];
}

void spill_vertex_xform_flash(vbo_stream* stream, const light_rec& r, const float m[16], const float frame[9],
                              const float* t, float time)
{
    float* v = common_vertex(stream, r, m, frame, t);
    // Word 11 packs three things: for -2.25 and a time of 0.5 the depth is 2, the phase 0.25 + 0.5
    // = 0.75 and the sign flag 0.
    const float w = r.word[11];
    const float a = std::fabs(w);
    const float depth = std::floor(a);
    v[3] = r.word[10];
    v[4] = light_flash_pack(a - depth + time, depth, w < 0.0f ? 0.0f : 1.0f);
    v[5] = r.word[12];
}

void spill_vertex_xform_dir(vbo_stream* stream, const light_rec& r, const float m[16], const float frame[9],
                            const float* t)
{
    float* v = common_vertex(stream, r, m, frame, t);
    transform_vector(m, &r.word[10], v + 3);
}

void spill_mesh(const light_rec* first, const light_rec* last, vbo_stream* stream, const float m[16], float time)
{
    if (!stream) return;
    for (const light_rec* r = first; r != last; ++r) {
        const float s = std::fabs(r->word[8]);
        const float c = r->word[9];
        float frame[9];
        // Must be tested before the cone cases: a cosine of 1 has tangent 0 and would give a
        // pyramid without width.
        if (c == 1.0f) {
            scaled_identity(s, frame);
            for (const auto& t : box_points) {
                if (time != 0.0f)
                    spill_vertex_xform_flash(stream, *r, m, frame, t, time);
                else
                    spill_vertex_xform(stream, *r, m, frame, t);
            }
        } else if (c < lights_fat_omni_cutoff.value) {
            spill_frame_clamped(&r->word[10], s, c, frame);
            for (const auto& t : half_box.p) spill_vertex_xform_dir(stream, *r, m, frame, t);
        } else {
            spill_frame_cone(&r->word[10], s, c, frame);
            for (const auto& t : pyramid_points) spill_vertex_xform_dir(stream, *r, m, frame, t);
        }
    }
}
