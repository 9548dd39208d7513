// A camera kept on the program's side: the projection and model-view
// matrices and the side planes of the view volume, so that drawing code can
// ask for the eye position or the screen axes without asking the driver.
#pragma once

struct OGL_vec3 {
    float x, y, z;
};

struct OGL_camera {
    int orthographic;
    float near_far[3];     // -near, -far, -far
    float normals[4][3];   // side planes through the eye, pointing inwards: top, left, right, bottom
    float box[4];          // orthographic box: top, left, right, bottom
    int modelview_stale;   // the cached model-view must be re-read from OpenGL before use
    float projection[16];
    float modelview[16];
};

// The camera of the window and view set-ups.
extern OGL_camera OGL_view_camera;

void OGL_camera_init(OGL_camera* cam);
void OGL_camera_assign(OGL_camera* dst, const OGL_camera& src);
// Copies src into dst; nothing when src is null.
void OGL_camera_copy(OGL_camera* dst, const OGL_camera* src);
void OGL_camera_ortho(OGL_camera* cam, float left, float right, float bottom, float top, float near_z, float far_z);
void OGL_camera_frustum(OGL_camera* cam, float left, float right, float bottom, float top, float near_z,
                        float far_z);
void OGL_camera_load_identity(OGL_camera* cam);
void OGL_camera_translate(OGL_camera* cam, float x, float y, float z);
void OGL_camera_rotate(OGL_camera* cam, float angle, float x, float y, float z);
// These re-read GL_MODELVIEW_MATRIX first when the cached one is stale.
OGL_vec3 OGL_camera_right(OGL_camera* cam);
void OGL_camera_axes(OGL_camera* cam, OGL_vec3* right, OGL_vec3* up);
OGL_vec3 OGL_camera_eye(OGL_camera* cam);

// Tunables: with "perf/kill_cull" not 0 the side planes of a perspective
// camera come from the middle 10% of its box, with "perf/kill_clip" not 0
// its projection does.  The two shadow pads are kept for the shadow code.
extern float perf_kill_cull;
extern float perf_kill_clip;
extern float shadow_csm_pad_near_const;
extern float shadow_csm_pad_near_ratio;
