#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "ogl/OGL_camera.h"
#include "ogl/OGL_matrix.h"
#include "support/test_support.h"

namespace {

void expect_matrix_near(const float* got, const float* want, float tolerance, const std::string& what)
{
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << what << " element " << i;
}

void gl_matrix(GLenum which, float* out) { glGetFloatv(which, out); }

// (x, y) through a column-major double matrix, divided by w.
void project(const double* m, double x, double y, double* u, double* v, double* w)
{
    double X = m[0] * x + m[4] * y + m[12];
    double Y = m[1] * x + m[5] * y + m[13];
    double W = m[3] * x + m[7] * y + m[15];
    *u = X / W;
    *v = Y / W;
    *w = W;
}

}  // namespace

class Matrices : public gl_test {
protected:
    void SetUp() override
    {
        gl_test::SetUp();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
};

TEST_F(Matrices, RotationsEqualGlRotate)
{
    struct {
        float angle, x, y, z;
    } cases[] = {
        {90, 0, 0, 1},   {30, 1, 0, 0},    {-45, 0, 1, 0}, {60, -1, 0, 0}, {120, 0, -3, 0},
        {17, 0, 0, -2},  {33, 1, 2, 3},    {-150, -1, 0.5f, 0.25f},        {200, 0, 1, 1},
    };
    for (auto& c : cases) {
        float mine[16], theirs[16];
        mat_rotation(mine, c.angle, c.x, c.y, c.z);
        glLoadIdentity();
        glRotatef(c.angle, c.x, c.y, c.z);
        gl_matrix(GL_MODELVIEW_MATRIX, theirs);
        expect_matrix_near(mine, theirs, 2e-6f,
                           "rotation " + std::to_string(c.angle) + " about " + std::to_string(c.x) + "," +
                               std::to_string(c.y) + "," + std::to_string(c.z));
    }
    // Along one axis only the sign counts; a vanishing axis is no rotation.
    float a[16], b[16], id[16];
    mat_identity(id);
    mat_rotation(a, 90, 0, 0, 2);
    mat_rotation(b, 90, 0, 0, 1);
    expect_matrix_near(a, b, 0, "axis length");
    mat_rotation(a, 90, 0, 0, 0);
    expect_matrix_near(a, id, 0, "zero axis");
    mat_rotation(a, 90, 0.00001f, 0, 0.00001f);
    expect_matrix_near(a, id, 0, "tiny axis");
}

TEST_F(Matrices, ProjectionsAndProductsEqualGl)
{
    float mine[16], theirs[16];
    mat_frustum(mine, -2, 3, -1.5f, 1, 0.5f, 1000);
    glLoadIdentity();
    glFrustum(-2, 3, -1.5, 1, 0.5, 1000);
    gl_matrix(GL_MODELVIEW_MATRIX, theirs);
    expect_matrix_near(mine, theirs, 1e-6f, "frustum");

    mat_ortho(mine, 0, 1024, 0, 768, -1, 1);
    glLoadIdentity();
    glOrtho(0, 1024, 0, 768, -1, 1);
    gl_matrix(GL_MODELVIEW_MATRIX, theirs);
    expect_matrix_near(mine, theirs, 1e-6f, "ortho");

    mat_ortho(mine, -5, 7, 2, 9, 3, 40);
    glLoadIdentity();
    glOrtho(-5, 7, 2, 9, 3, 40);
    gl_matrix(GL_MODELVIEW_MATRIX, theirs);
    expect_matrix_near(mine, theirs, 1e-6f, "ortho off centre");

    // Translations and rotations post-multiply as glTranslatef and glRotatef.
    mat_frustum(mine, -1, 1, -1, 1, 1, 100);
    mat_translate(mine, 1, -2, 3);
    mat_rotate(mine, 35, 0, 1, 0);
    mat_rotate(mine, -20, 1, 1, 0);
    mat_translate(mine, -4, 0.5f, 2);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 100);
    glTranslatef(1, -2, 3);
    glRotatef(35, 0, 1, 0);
    glRotatef(-20, 1, 1, 0);
    glTranslatef(-4, 0.5f, 2);
    gl_matrix(GL_MODELVIEW_MATRIX, theirs);
    expect_matrix_near(mine, theirs, 1e-5f, "product");
}

TEST(MatrixMath, InvertAndAngles)
{
    float m[16], inv[16], product[16], id[16];
    mat_identity(id);
    mat_rotation(m, 40, 1, 2, 0.5f);
    mat_translate(m, 3, -7, 11);
    m[0] *= 2;  // not a pure rotation any more
    ASSERT_TRUE(mat_invert(inv, m));
    mat_multiply(product, m, inv);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], id[i], 1e-5f) << i;

    // A zero column cannot be inverted; the output stays as it was.
    float singular[16];
    mat_identity(singular);
    singular[4] = singular[5] = singular[6] = singular[7] = 0;
    float out[16];
    for (int i = 0; i < 16; ++i) out[i] = 42;
    EXPECT_FALSE(mat_invert(out, singular));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], 42.0f);

    // Angles: pitch from x, heading and roll against y and z.
    struct {
        float angle, x, y, z, heading, pitch, roll;
    } cases[] = {
        {30, 1, 0, 0, 0, 30, 0},
        {40, 0, 1, 0, -40, 0, 0},
        {20, 0, 0, 1, 0, 0, -20},
        {-60, 1, 0, 0, 0, -60, 0},
    };
    for (auto& c : cases) {
        float r[16], h, p, ro;
        mat_rotation(r, c.angle, c.x, c.y, c.z);
        mat_to_angles(r, &h, &p, &ro);
        EXPECT_NEAR(h, c.heading, 1e-3f);
        EXPECT_NEAR(p, c.pitch, 1e-3f);
        EXPECT_NEAR(ro, c.roll, 1e-3f);
    }
    // Pitch 90: roll 0, the heading from m2 and m0.
    float r[16] = {};
    r[9] = -1;
    r[0] = 0.5f;
    r[2] = 0.5f;
    float h, p, ro = 7;
    mat_to_angles(r, &h, &p, &ro);
    EXPECT_NEAR(p, 90, 1e-4f);
    EXPECT_EQ(ro, 0.0f);
    EXPECT_NEAR(h, 45, 1e-4f);
}

TEST_F(Matrices, FrustumCornersOfTheCurrentProjection)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-2, 4, -1, 3, 2, 50);
    float bl[3], br[3], tl[3], tr[3], near_z = 0, far_z = 0;
    OGL_frustum_corners(bl, br, tl, tr, &near_z, &far_z);
    const float k = 50.0f / 2.0f;  // far / near
    const float want[4][3] = {{-2 * k, -1 * k, -50}, {4 * k, -1 * k, -50}, {-2 * k, 3 * k, -50}, {4 * k, 3 * k, -50}};
    const float* got[4] = {bl, br, tl, tr};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[c][i], want[c][i], 1e-2f) << "corner " << c << " axis " << i;
    EXPECT_NEAR(near_z, -2, 1e-4f);
    EXPECT_NEAR(far_z, -50, 1e-2f);
    OGL_frustum_corners(bl, br, tl, tr, nullptr, nullptr);  // either z may be left out
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

TEST(MatrixMath, HomographyMapsCornersOntoTargets)
{
    struct {
        float x0, y0, x1, y1;
        float points[8];
    } cases[] = {
        {0, 0, 100, 50, {10, 5, 0, 60, 120, 70, 90, -10}},
        {-1, -1, 1, 1, {0, 0, 0, 2, 3, 2, 2, 0}},
        // A mirrored target: w stays positive at the first corner.
        {0, 0, 10, 10, {10, 0, 10, 10, 0, 10, 0, 0}},
        {0, 0, 10, 10, {0, 0, 0, 10, 10, 10, 10, 0}},  // the rectangle itself
        // The fit's w is negative over this rectangle: all of it is negated.
        {20, 0, 30, 10, {-20, 0, -20, -10, -15, -5, -15, 0}},
    };
    for (auto& c : cases) {
        double h[16];
        mat_homography(c.points, c.x0, c.y0, c.x1, c.y1, h);
        const double src[4][2] = {{c.x0, c.y0}, {c.x0, c.y1}, {c.x1, c.y1}, {c.x1, c.y0}};
        for (int k = 0; k < 4; ++k) {
            double u, v, w;
            project(h, src[k][0], src[k][1], &u, &v, &w);
            EXPECT_NEAR(u, c.points[2 * k], 1e-4) << "corner " << k;
            EXPECT_NEAR(v, c.points[2 * k + 1], 1e-4) << "corner " << k;
            if (k == 0) {
                EXPECT_GT(w, 0);
            }
        }
        // z passes through.
        EXPECT_EQ(h[8], 0);
        EXPECT_EQ(h[9], 0);
        EXPECT_NEAR(std::fabs(h[10]), 1, 1e-12);
    }
    const float same[8] = {0, 0, 0, 10, 10, 10, 10, 0};
    double h[16];
    mat_homography(same, 0, 0, 10, 10, h);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(h[i], i % 5 == 0 ? 1.0 : 0.0, 1e-9) << i;
    // An empty source rectangle, or targets that make the fit singular,
    // give exactly the identity.
    const float points[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    mat_homography(points, 3, 0, 3, 10, h);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(h[i], i % 5 == 0 ? 1.0 : 0.0) << i;
    const float collapsed[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    mat_homography(collapsed, 0, 0, 10, 10, h);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(h[i], i % 5 == 0 ? 1.0 : 0.0) << i;
}

TEST_F(Matrices, CameraPlanesAndTunables)
{
    OGL_camera cam;
    OGL_camera_init(&cam);
    EXPECT_EQ(cam.orthographic, 1);
    EXPECT_EQ(cam.modelview_stale, 1);

    OGL_camera_frustum(&cam, -1, 1, -1, 1, 1, 100);
    EXPECT_EQ(cam.orthographic, 0);
    EXPECT_EQ(cam.near_far[0], -1.0f);
    EXPECT_EQ(cam.near_far[1], -100.0f);
    EXPECT_EQ(cam.near_far[2], -100.0f);
    const float r = 1.0f / std::sqrt(2.0f);
    const float want[4][3] = {{0, -r, -r}, {r, 0, -r}, {-r, 0, -r}, {0, r, -r}};  // top, left, right, bottom
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(cam.normals[p][i], want[p][i], 1e-6f) << "plane " << p;
    float frustum[16];
    mat_frustum(frustum, -1, 1, -1, 1, 1, 100);
    expect_matrix_near(cam.projection, frustum, 0, "projection");

    // An orthographic set-up keeps the side planes of the perspective one.
    OGL_camera_ortho(&cam, 0, 1024, 0, 768, -1, 1);
    EXPECT_EQ(cam.orthographic, 1);
    EXPECT_NEAR(cam.normals[0][1], -r, 1e-6f);
    EXPECT_EQ(cam.box[0], 768.0f);
    EXPECT_EQ(cam.box[1], 0.0f);
    EXPECT_EQ(cam.box[2], 1024.0f);
    EXPECT_EQ(cam.box[3], 0.0f);

    // Culling from the middle 10%: the planes narrow, the picture stays.
    perf_kill_cull = 1;
    OGL_camera_frustum(&cam, -1, 1, -1, 1, 1, 100);
    perf_kill_cull = 0;
    expect_matrix_near(cam.projection, frustum, 0, "projection with narrowed culling");
    EXPECT_GT(cam.normals[1][0], 0.99f);  // the left plane turns almost side-on
    // Clipping from the middle 10%: the picture narrows, the planes stay.
    perf_kill_clip = 1;
    OGL_camera_frustum(&cam, -1, 1, -1, 1, 1, 100);
    perf_kill_clip = 0;
    float narrow[16];
    mat_frustum(narrow, -0.1f, 0.1f, -0.1f, 0.1f, 1, 100);
    expect_matrix_near(cam.projection, narrow, 1e-4f, "narrowed projection");
    EXPECT_NEAR(cam.normals[1][0], r, 1e-6f);

    OGL_camera copy;
    std::memset(&copy, 0, sizeof copy);
    OGL_camera_copy(&copy, nullptr);
    EXPECT_EQ(copy.orthographic, 0);
    OGL_camera_copy(&copy, &cam);
    EXPECT_EQ(std::memcmp(&copy, &cam, sizeof cam), 0);
}

TEST_F(Matrices, CameraReadsAStaleModelViewOnce)
{
    OGL_camera cam;
    OGL_camera_init(&cam);
    glLoadIdentity();
    glRotatef(90, 0, 1, 0);
    glTranslatef(-3, -4, -5);
    OGL_vec3 eye = OGL_camera_eye(&cam);
    EXPECT_NEAR(eye.x, 3, 1e-5f);
    EXPECT_NEAR(eye.y, 4, 1e-5f);
    EXPECT_NEAR(eye.z, 5, 1e-5f);
    EXPECT_EQ(cam.modelview_stale, 0);
    OGL_vec3 right, up;
    OGL_camera_axes(&cam, &right, &up);
    // Turned 90 degrees about y: the screen's right is world +z.
    EXPECT_NEAR(right.x, 0, 1e-6f);
    EXPECT_NEAR(right.z, 1, 1e-6f);
    EXPECT_NEAR(up.y, 1, 1e-6f);

    // Not stale: the cached matrix is believed, OpenGL is not asked.
    glLoadIdentity();
    eye = OGL_camera_eye(&cam);
    EXPECT_NEAR(eye.x, 3, 1e-5f);
    // The cached model-view moves with the camera's own operations.
    OGL_camera_load_identity(&cam);
    OGL_camera_translate(&cam, -1, -2, -3);
    eye = OGL_camera_eye(&cam);
    EXPECT_NEAR(eye.x, 1, 1e-6f);
    EXPECT_NEAR(eye.z, 3, 1e-6f);
    OGL_camera_rotate(&cam, 90, 0, 0, 1);
    OGL_vec3 r2 = OGL_camera_right(&cam);
    EXPECT_NEAR(r2.y, -1, 1e-6f);

    // The view camera starts as a camera just initialised: identity and
    // stale.  (Checked on a fresh camera: other tests of the program may
    // have set the view camera before this one.)
    OGL_camera start = {};
    start.modelview_stale = 0;
    start.orthographic = 0;
    OGL_camera_init(&start);
    EXPECT_EQ(start.modelview_stale, 1);
    EXPECT_EQ(start.orthographic, 1);
    EXPECT_EQ(start.projection[0], 1.0f);
    EXPECT_EQ(start.modelview[5], 1.0f);
}
