/*
 * Computes projection matrices and inward side planes for a camera, and answers questions about
 * the eye and the screen axes from a cached model-view matrix. Translate, rotate and load-identity
 * change only that cache, while the queries first replace it with OpenGL's matrix if
 * modelview_stale is set. Here only OGL_camera_init sets that flag, so code that changes OpenGL's
 * matrix afterwards must set it itself, and changes made to the cache while it is set are lost at
 * the next query.
 */
#include "ogl/OGL_camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/sys_services.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_matrix.h"

float perf_kill_cull = 0;
float perf_kill_clip = 0;
float shadow_csm_pad_near_const = 5.0f;
float shadow_csm_pad_near_ratio = 1.0f;

namespace {
stat_var s_kill_cull(&perf_kill_cull, "perf/kill_cull", 5);
stat_var s_kill_clip(&perf_kill_clip, "perf/kill_clip", 5);
stat_var s_pad_near_const(&shadow_csm_pad_near_const, "shadow/csm/pad_near_const", 5);
stat_var s_pad_near_ratio(&shadow_csm_pad_near_ratio, "shadow/csm/pad_near_ratio", 5);
}  // namespace

namespace {

// Runs during static initialisation, before an OpenGL context can be counted on; the init only
// marks the model-view stale and leaves reading it for later.
OGL_camera make_view_camera()
{
    OGL_camera c = {};
    OGL_camera_init(&c);
    return c;
}

void normalise(float v[3])
{
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector is left as it is, which avoids dividing by zero.
    if (len > 0) {
        v[0] /= len;
        v[1] /= len;
        v[2] /= len;
    }
}

void cross(const float a[3], const float b[3], float out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// The middle 10% of an interval, kept inside it.
void narrow(float& lo, float& hi)
{
    // Copies, since lo is overwritten before hi is computed. An interval of -1 to 1 becomes -0.1
    // to 0.1, and a reversed one stays reversed.
    const float a = lo, b = hi;
    const float mn = std::min(a, b), mx = std::max(a, b);
    lo = std::clamp(a + 0.45f * (b - a), mn, mx);
    hi = std::clamp(a + 0.55f * (b - a), mn, mx);
}

void refresh_modelview(OGL_camera* cam)
{
    if (!cam->modelview_stale) return;
    OGL_core.glGetFloatv(GL_MODELVIEW_MATRIX, cam->modelview);
    cam->modelview_stale = 0;
}

}  // namespace

OGL_camera OGL_view_camera = make_view_camera();

void OGL_camera_init(OGL_camera* cam)
{
    mat_identity(cam->projection);
    mat_identity(cam->modelview);
    cam->orthographic = 1;
    cam->modelview_stale = 1;
}

void OGL_camera_assign(OGL_camera* dst, const OGL_camera& src) { *dst = src; }

void OGL_camera_copy(OGL_camera* dst, const OGL_camera* src)
{
    if (src) *dst = *src;
}

void OGL_camera_ortho(OGL_camera* cam, float left, float right, float bottom, float top, float near_z, float far_z)
{
    cam->orthographic = 1;
    mat_ortho(cam->projection, left, right, bottom, top, near_z, far_z);
    cam->box[0] = top;
    cam->box[1] = left;
    cam->box[2] = right;
    cam->box[3] = bottom;
    // Negated because the eye looks down -z: near 1 and far 100 are kept as -1, -100, -100. The
    // side planes are not touched, so they mean nothing while orthographic is 1.
    cam->near_far[0] = -near_z;
    cam->near_far[1] = -far_z;
    cam->near_far[2] = -far_z;
}

void OGL_camera_frustum(OGL_camera* cam, float left, float right, float bottom, float top, float near_z,
                        float far_z)
{
    cam->orthographic = 0;

    // Projection and planes narrow separate copies of the box, so each tunable works without the
    // other.
    float pl = left, pr = right, pb = bottom, pt = top;
    if (perf_kill_clip != 0) {
        narrow(pl, pr);
        narrow(pb, pt);
    }
    mat_frustum(cam->projection, pl, pr, pb, pt, near_z, far_z);

    float l = left, r = right, b = bottom, t = top;
    if (perf_kill_cull != 0) {
        narrow(l, r);
        narrow(b, t);
    }
    const float n = near_z;
    float TL[3] = {l, t, -n}, TR[3] = {r, t, -n}, BL[3] = {l, b, -n}, BR[3] = {r, b, -n};
    normalise(TL);
    normalise(TR);
    normalise(BL);
    normalise(BR);
    float top_n[3], right_n[3], bottom_n[3], left_n[3];
    // The order of the corners makes the normals point inwards. For a box of -1 to 1 at near 1, TL
    // x TR points along (0, -1, -1), down and forward into the view.
    cross(TL, TR, top_n);
    cross(TR, BR, right_n);
    cross(BR, BL, bottom_n);
    cross(BL, TL, left_n);
    normalise(top_n);
    normalise(right_n);
    normalise(bottom_n);
    normalise(left_n);
    std::memcpy(cam->normals[0], top_n, sizeof top_n);
    std::memcpy(cam->normals[1], left_n, sizeof left_n);
    std::memcpy(cam->normals[2], right_n, sizeof right_n);
    std::memcpy(cam->normals[3], bottom_n, sizeof bottom_n);

    cam->near_far[0] = -near_z;
    cam->near_far[1] = -far_z;
    cam->near_far[2] = -far_z;
}

void OGL_camera_load_identity(OGL_camera* cam) { mat_identity(cam->modelview); }

void OGL_camera_translate(OGL_camera* cam, float x, float y, float z) { mat_translate(cam->modelview, x, y, z); }

void OGL_camera_rotate(OGL_camera* cam, float angle, float x, float y, float z)
{
    mat_rotate(cam->modelview, angle, x, y, z);
}

OGL_vec3 OGL_camera_right(OGL_camera* cam)
{
    refresh_modelview(cam);
    const float* m = cam->modelview;
    // The matrix is stored by columns, so elements 0, 4 and 8 are its first row: the eye's x axis
    // in world coordinates, of unit length only if the matrix does not scale.
    return {m[0], m[4], m[8]};
}

void OGL_camera_axes(OGL_camera* cam, OGL_vec3* right, OGL_vec3* up)
{
    refresh_modelview(cam);
    const float* m = cam->modelview;
    if (right) *right = {m[0], m[4], m[8]};
    if (up) *up = {m[1], m[5], m[9]};
}

OGL_vec3 OGL_camera_eye(OGL_camera* cam)
{
    refresh_modelview(cam);
    const float* m = cam->modelview;
    // Undoes the translation through the transposed rotation, which is right only for a matrix
    // without scale or shear. A plain translation of (0, 0, -10) gives an eye at (0, 0, 10).
    return {-(m[0] * m[12] + m[1] * m[13] + m[2] * m[14]), -(m[4] * m[12] + m[5] * m[13] + m[6] * m[14]),
            -(m[8] * m[12] + m[9] * m[13] + m[10] * m[14])};
}
