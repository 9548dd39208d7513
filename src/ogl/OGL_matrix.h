// 4 x 4 matrices in single precision, column-major as OpenGL loads them:
// element (row r, column c) is m[4 * c + r].  Functions that take one matrix
// change it in place.
#pragma once

void mat_identity(float* m);
// The matrices that glFrustum and glOrtho build.
void mat_frustum(float* m, float left, float right, float bottom, float top, float near_z, float far_z);
void mat_ortho(float* m, float left, float right, float bottom, float top, float near_z, float far_z);
// The matrix of glRotatef (degrees).
void mat_rotation(float* m, float angle, float x, float y, float z);
// m = m x translation and m = m x rotation, as glTranslatef and glRotatef do.
void mat_translate(float* m, float x, float y, float z);
void mat_rotate(float* m, float angle, float x, float y, float z);
// out = a x b (out may be a or b).
void mat_multiply(float* out, const float* a, const float* b);
// General inverse; false, and out unchanged, for a singular matrix.
bool mat_invert(float* out, const float* in);
// Heading, pitch and roll in degrees of a rotation matrix.
void mat_to_angles(const float* m, float* heading, float* pitch, float* roll);
// (x, y, z, w) transformed by m.
void mat_transform(const float* m, const float in[4], float out[4]);

// The current projection's far-plane corners in eye space, and optionally
// (either pointer may be null) the eye-space z of the near and far planes.
void OGL_frustum_corners(float bottom_left[3], float bottom_right[3], float top_left[3], float top_right[3],
                         float* near_z, float* far_z);

// The projective map that takes the rectangle corners (x0, y0), (x0, y1),
// (x1, y1), (x1, y0) onto the four points (u, v) given as 8 floats.  out is
// 16 doubles, column-major, acting on x and y and passing z through; the
// identity when the rectangle is empty or the fit has no solution.
void mat_homography(const float* points, float x0, float y0, float x1, float y1, double* out);

// A pointer to a constant identity matrix, for matrix uniforms.
const float* OGL_identity_matrix();
