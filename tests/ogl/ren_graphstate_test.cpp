/*
 * Checks the fixed-function texture state layer against a live GL context: the texture and
 * environment a unit holds after a bind, the colour each combiner preset draws, and the planes
 * each coordinate generation type loads. Results are read back with glGet calls or from drawn
 * pixels, while a gl_call_log counts GL calls to show that repeated requests are skipped. Preset
 * colours are worked out on the CPU from three byte colours and compared with the pixels. Helpers
 * and tests that select another unit go back to unit 0 afterwards.
 */
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "gl_calls.h"
#include "ogl/OGL_camera.h"
#include "ogl_fixture.h"

namespace {

// Values may lie outside 0 to 1 here; they are clamped just before the comparison.
struct rgba {
    float r, g, b, a;
};

// GL clamps a combiner result the same way: preset 1 adds blue 1.0 and 0.2, and the 1.2 shows as
// 1.
float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Texture, primary and constant colours as exact bytes.
const unsigned char k_tex[4] = {204, 102, 51, 153};
const unsigned char k_primary[4] = {128, 64, 255, 128};
const unsigned char k_const[4] = {64, 128, 191, 102};

rgba colour(const unsigned char* b) { return {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f}; }

// Applies f to the colour channels alone; alpha is passed in because many presets combine it by a
// different rule.
rgba each(const rgba& x, const rgba& y, const std::function<float(float, float)>& f, float alpha)
{
    return {f(x.r, y.r), f(x.g, y.g), f(x.b, y.b), alpha};
}

rgba interp(const rgba& a0, const rgba& a1, const rgba& a2, float alpha)
{
    return {a0.r * a2.r + a1.r * (1 - a2.r), a0.g * a2.g + a1.g * (1 - a2.g), a0.b * a2.b + a1.b * (1 - a2.b), alpha};
}

// The same blend with one weight for all three channels, for presets that weight by an alpha.
rgba interp_by(const rgba& a0, const rgba& a1, float t, float alpha)
{
    return {a0.r * t + a1.r * (1 - t), a0.g * t + a1.g * (1 - t), a0.b * t + a1.b * (1 - t), alpha};
}

rgba scaled(const rgba& x, float k, float alpha) { return {x.r * k, x.g * k, x.b * k, alpha}; }

using GL = GLenum;

}  // namespace

// The TexgenModes tests use this fixture too, through an alias. The unit helpers ask GL itself and
// not the layer's cache, so a cache that disagrees with GL shows up.
class TextureBinding : public ogl_test {
protected:
    // One texel with nearest filtering gives the combiner the exact bytes at any coordinate. The
    // caller owns the returned name and has to delete it.
    GLuint make_texture(const unsigned char* rgba_bytes)
    {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba_bytes);
        // The bind above went straight to GL, so the unit is not left holding a name that
        // REN_bind_texture was never told of.
        glBindTexture(GL_TEXTURE_2D, 0);
        return t;
    }
    // The query answers for the active unit, so that unit is selected first. Afterwards unit 0 is
    // selected, whatever was active before. The -1 start value cannot pass for a real name.
    static GLint binding_on_unit(int unit)
    {
        OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE0 + unit);
        GLint name = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE0);
        return name;
    }
    static GLint env_mode_on_unit(int unit)
    {
        OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE0 + unit);
        GLint mode = -1;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE0);
        return mode;
    }
    // Needs a projection of one unit to a pixel, set by the caller; the quad then covers the pixel
    // at (8, 8) that is read back.
    void draw_quad()
    {
        glColor4ubv(k_primary);
        glBegin(GL_QUADS);
        glTexCoord2f(0.5f, 0.5f);
        glVertex2f(0, 0);
        glVertex2f(16, 0);
        glVertex2f(16, 16);
        glVertex2f(0, 16);
        glEnd();
        glFinish();
    }
};

TEST_F(TextureBinding, CacheSkipsWhatIsAlreadySet)
{
    gl_call_log log;
    REN_bind_texture(11, 2, GL_REPLACE);
    EXPECT_EQ(binding_on_unit(2), 11);
    EXPECT_EQ(env_mode_on_unit(2), GL_REPLACE);
    EXPECT_EQ(active_unit(), 0);

    log.clear();
    REN_bind_texture(11, 2, GL_REPLACE);
    EXPECT_EQ(log.total(), 0u);

    // Another name, same mode: bound without touching the environment.
    log.clear();
    REN_bind_texture(12, 2, GL_REPLACE);
    EXPECT_EQ(log.calls(), (std::vector<std::string>{"glActiveTextureARB", "glBindTexture", "glActiveTextureARB"}));
    EXPECT_EQ(binding_on_unit(2), 12);

    // Mode 33 binds and leaves the environment as it was.
    log.clear();
    REN_bind_texture(13, 2, REN_env_keep);
    EXPECT_EQ(log.count("glBindTexture"), 1);
    EXPECT_EQ(log.count("glTexEnvi") + log.count("glTexEnvf") + log.count("glTexEnvfv"), 0);
    EXPECT_EQ(env_mode_on_unit(2), GL_REPLACE);
    // The cache keeps the mode really in force and not the keep value.
    EXPECT_EQ(REN_cached_env_mode(2), GL_REPLACE);
    log.clear();
    REN_bind_texture(13, 2, REN_env_keep);
    EXPECT_EQ(log.total(), 0u);

    // Mode 0 is GL_MODULATE; unit 0 needs no unit switch.
    log.clear();
    REN_bind_texture(13, 0, 0);
    EXPECT_EQ(log.count("glActiveTextureARB"), 0);
    EXPECT_EQ(env_mode_on_unit(0), GL_MODULATE);
    log.clear();
    REN_bind_texture(13, 0, GL_MODULATE);
    EXPECT_EQ(log.total(), 0u);

    // After a reset the next bind is issued again.
    REN_reset_texture_cache();
    EXPECT_EQ(REN_cached_texture(2), -1);
    log.clear();
    // GL still has 13 bound on unit 2; the call is issued because the cache, not GL, decides what
    // to skip.
    REN_bind_texture(13, 2, REN_env_keep);
    EXPECT_EQ(log.count("glBindTexture"), 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// While the switch is on, name 57 is replaced by texture 3 but 1021 is bound as itself. Turning it
// off takes effect at the next bind, without a cache reset.
TEST_F(TextureBinding, KillTexBindsTheGreyTextureExceptTheInterface)
{
    perf_kill_tex = 1;
    REN_bind_texture(57, 0, 0);
    EXPECT_EQ(binding_on_unit(0), 3);
    REN_bind_texture(1021, 0, 0);
    EXPECT_EQ(binding_on_unit(0), 1021);
    perf_kill_tex = 0;
    REN_bind_texture(57, 0, 0);
    EXPECT_EQ(binding_on_unit(0), 57);
}

// The scales are unit state that lasts until changed. If leaving preset 6 kept them at 4, a later
// preset that sets no scale of its own would come out too bright.
TEST_F(TextureBinding, PresetsResetTheScalesWhenTheModeChanges)
{
    REN_bind_texture(5, 1, 6);
    OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE1);
    GLfloat rgb_scale = 0, alpha_scale = 0;
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_RGB_SCALE, &rgb_scale);
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_ALPHA_SCALE, &alpha_scale);
    EXPECT_EQ(rgb_scale, 4.0f);
    EXPECT_EQ(alpha_scale, 4.0f);
    OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE0);

    gl_call_log log;
    REN_bind_texture(6, 1, 6);  // same preset: no environment call
    EXPECT_EQ(log.count("glTexEnvi") + log.count("glTexEnvf") + log.count("glTexEnvfv"), 0);

    REN_bind_texture(6, 1, GL_MODULATE);
    OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE1);
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_RGB_SCALE, &rgb_scale);
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_ALPHA_SCALE, &alpha_scale);
    OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE0);
    EXPECT_EQ(rgb_scale, 1.0f);
    EXPECT_EQ(alpha_scale, 1.0f);
    EXPECT_EQ(env_mode_on_unit(1), GL_MODULATE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Draws each preset twice on unit 0, first for its colour and then for its alpha, which the second
// pass turns into a visible grey.
TEST_F(TextureBinding, EveryCombinerPresetGivesItsColour)
{
    const rgba P = colour(k_primary), T = colour(k_tex), K = colour(k_const);
    const rgba white = {1, 1, 1, 1}, zero = {0, 0, 0, 0};
    auto add = [](float a, float b) { return a + b; };
    auto mul = [](float a, float b) { return a * b; };
    // Unit 0: "previous" is the primary colour.
    struct {
        int mode;
        rgba want;
    } cases[] = {
        {1, each(P, T, add, P.a)},
        {2, each(P, T, add, P.a + T.a)},
        {3, interp(P, T, K, P.a)},
        {4, interp(P, T, K, P.a * K.a + T.a * (1 - K.a))},
        {5, scaled(each(P, K, mul, 0), 4, P.a)},
        {6, scaled(each(P, K, mul, 0), 4, 4 * P.a * K.a)},
        {14, each(P, T, mul, T.a)},
        {15, {P.r, P.g, P.b, 4 * (T.a - P.a)}},
        {16, {P.r, P.g, P.b, (1 - P.a) * T.a}},
        {17, scaled(P, 1 - P.a, white.a)},
        {18, {P.r, P.g, P.b, P.a}},
        {19, {P.r, P.g, P.b, white.a}},
        {20, each(P, T, mul, white.a)},
        {21, each(P, T, mul, P.a)},
        {22, {T.a, T.a, T.a, white.a}},
        {23, {P.r, P.g, P.b, T.a}},
        {24, interp_by(T, P, T.a, P.a)},
        {25, interp_by(T, P, P.a, P.a)},
        {26, scaled(P, T.a, P.a)},
        {27, interp(T, P, K, T.a * K.a + P.a * (1 - K.a))},
        {28, interp_by(T, K, T.a, P.a)},
        {29, each(P, P, mul, P.a)},
        {30, each(P, K, mul, P.a * K.a)},
        {31, interp(P, zero, T, P.a)},
        {32, interp(P, zero, T, T.a)},
    };
    ASSERT_EQ(OGL_caps.combine_avail, 1);
    GLuint tex = make_texture(k_tex);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel, with the origin at the lower left of the client area.
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    for (auto& c : cases) {
        // The constant colour; the presets that need another one set it.
        REN_set_env_color(0, K.r, K.g, K.b, K.a);
        REN_bind_texture(tex, 0, c.mode);

        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        set_gl_state(1, 1, 1, 0, 1, 1);
        draw_quad();
        unsigned char colour_px[4];
        read_pixel(8, 8, colour_px);

        // The alpha shows as grey: white background times source alpha.
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        set_gl_state(1, 1, 1, 1, 1, 1);
        // The result is background times source alpha. For preset 15 the alpha is 4 * (153 - 128)
        // = 100 of 255, so the white pixel comes back as about 100.
        glBlendFunc(GL_ZERO, GL_SRC_ALPHA);
        draw_quad();
        unsigned char alpha_px[4];
        read_pixel(8, 8, alpha_px);

        const float want[4] = {clamp01(c.want.r), clamp01(c.want.g), clamp01(c.want.b), clamp01(c.want.a)};
        // Alpha is taken from the red byte of the second pass, since the blend writes the same
        // grey to red, green and blue.
        const int got[4] = {colour_px[0], colour_px[1], colour_px[2], alpha_px[0]};
        // Three steps of 255 leave room for rounding in the combiner, the blend and the 8-bit
        // colour buffer.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], want[i] * 255.0f, 3.0f) << "mode " << c.mode << " channel " << "rgba"[i];
    }
    glDeleteTextures(1, &tex);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureBinding, EnvironmentColourOfAUnit)
{
    REN_set_env_color(1, 0.25f, 0.5f, 0.75f, 1.0f);
    OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE1);
    GLfloat c[4];
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, c);
    OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE0);
    EXPECT_EQ(c[0], 0.25f);
    EXPECT_EQ(c[2], 0.75f);
    EXPECT_EQ(active_unit(), 0);
    gl_call_log log;
    // Units run from 0 to max_tex_units - 1, so this is the first index out of range and must
    // cause no GL call.
    REN_set_env_color(OGL_caps.max_tex_units, 1, 1, 1, 1);
    EXPECT_EQ(log.total(), 0u);
}

using TexgenModes = TextureBinding;

namespace {
// Reads from the active unit, so a caller testing another unit has to select it first.
std::vector<float> plane(GLenum coord, GLenum which)
{
    GLfloat p[4];
    glGetTexGenfv(coord, which, p);
    return {p[0], p[1], p[2], p[3]};
}

// The slack is one part in 100000 plus 1e-7, so 0.5 may be off by about 5.1e-6, and an expected
// zero still has some room.
void expect_planes(const std::vector<float>& got, const std::vector<float>& want, const char* what)
{
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], std::fabs(want[i]) * 1e-5f + 1e-7f) << what << " " << i;
}
}  // namespace

TEST_F(TexgenModes, ObjectLinearPlanesOfEachType)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    struct {
        int type;
        // For type 7 the first two numbers are sizes that the planes divide by, and the last two
        // are offsets divided by the same sizes. Sizes 2 and 4 with offsets 6 and 8 give S = x / 2
        // + 3 and T = -z / 4 - 2.
        REN_texproj_params params;
        // In the type 4 rows, going from 0, 0 to 2, 1 flips the signs of the x and z terms and
        // leaves the y term alone.
        int a, b;
        std::vector<float> s, t;
    } cases[] = {
        {0, {}, 0, 0, {0.005f, 0, 0, 0}, {0, 0, -0.005f, 0}},
        {4, {}, 0, 0, {-1.9138233e-6f, 0, 0, 0}, {0, 0.00010936133f, 9.569117e-7f, 0}},
        {4, {}, 2, 1, {1.9138233e-6f, 0, 0, 0}, {0, 0.00010936133f, -9.569117e-7f, 0}},
        {5, {}, 0, 0, {0, 0, -1.0f / 5000, 0}, {0, 0, 0, 0}},
        {7, {2, 4, {0, 1, 0}, 0, 0, 0}, 0, 0, {0.5f, 0, 0, 0}, {0, 0, -0.25f, 0}},
        {7, {2, 4, {0, 1, 0}, 0, 6, 8}, 0, 0, {0.5f, 0, 0, 3}, {0, 0, -0.25f, -2}},
        {7, {1, 1, {1, 0, 0}, 0, 0, 0}, 0, 0, {0, -1, 0, 0}, {0, 0, -1, 0}},
        {7, {1, 1, {0, 1, 0}, 90, 0, 0}, 0, 0, {0, 0, 1, 0}, {1, 0, 0, 0}},
    };
    for (auto& c : cases) {
        // Rows of type 4 and 7 follow rows of the same type with other arguments, so skipping by
        // type alone would leave old planes and fail.
        REN_set_texunit_mode(c.type, 0, &c.params, c.a, c.b);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S)) << c.type;
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_T)) << c.type;
        GLint mode = 0;
        glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &mode);
        EXPECT_EQ(mode, GL_OBJECT_LINEAR);
        expect_planes(plane(GL_S, GL_OBJECT_PLANE), c.s, "S");
        expect_planes(plane(GL_T, GL_OBJECT_PLANE), c.t, "T");
    }
    REN_set_texunit_mode(-1, 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_R));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_Q));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TexgenModes, CameraGridAndEyePlanes)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(-30, 0, -37.5f);
    // The matrix was changed directly in GL, so the flag makes the layer take the camera position
    // from the new one, here x 30 and z 37.5.
    OGL_view_camera.modelview_stale = 1;
    REN_set_texunit_mode(1, 2);
    OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE2);
    // 30 rounds to 25, 37.5 to 50 (halves away from zero).
    expect_planes(plane(GL_S, GL_OBJECT_PLANE), {0.04f, 0, 0, 1.0f}, "S");
    // The plane scale is 1 / 25, so an offset that is a multiple of 25 becomes a whole number: 25
    // * 0.04 = 1 and 50 * 0.04 = 2. Whole steps do not shift a repeating texture.
    expect_planes(plane(GL_T, GL_OBJECT_PLANE), {0, 0, 0.04f, 2.0f}, "T");
    OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE0);
    EXPECT_EQ(active_unit(), 0);

    // Eye-linear from the (empty) plane pair.
    REN_set_texunit_mode(2, 0);
    GLint mode = 0;
    glGetTexGeniv(GL_T, GL_TEXTURE_GEN_MODE, &mode);
    EXPECT_EQ(mode, GL_EYE_LINEAR);
    expect_planes(plane(GL_S, GL_EYE_PLANE), {0, 0, 0, 0}, "eye S");
    // All outputs start at 1, so the zeros below prove that the call wrote them.
    float point[3] = {1, 1, 1}, dir[3] = {1, 1, 1}, value = 1;
    int count = 1;
    REN_texproj_get(point, dir, &value, &count);
    EXPECT_EQ(point[0], 0.0f);
    EXPECT_EQ(dir[2], 0.0f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(count, 0);
    // The camera record outlives this test, so its next user must read the matrix again.
    OGL_view_camera.modelview_stale = 1;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TexgenModes, RepeatsAreCountedAndSkipped)
{
    gl_call_log log;
    // The counters are global and keep running, so the checks are relative to their values here.
    int hits = texproj_cache_hit, misses = texproj_cache_miss;
    REN_set_texunit_mode(0, 1);
    // The hit counter goes up for each accepted request, the miss counter only for those that set
    // state. The first call therefore raises both, and the repeat below raises hits alone.
    EXPECT_EQ(texproj_cache_hit, hits + 1);
    EXPECT_EQ(texproj_cache_miss, misses + 1);
    log.clear();
    REN_set_texunit_mode(0, 1);
    EXPECT_EQ(log.total(), 0u);
    EXPECT_EQ(texproj_cache_hit, hits + 2);
    EXPECT_EQ(texproj_cache_miss, misses + 1);

    // Projected and type-4 planes depend on their arguments: always set.
    REN_texproj_params p = {1, 1, {0, 1, 0}, 0, 0, 0};
    REN_set_texunit_mode(7, 1, &p);
    log.clear();
    REN_set_texunit_mode(7, 1, &p);
    EXPECT_GT(log.count("glTexGenfv"), 0);
    EXPECT_EQ(texproj_cache_miss, misses + 3);

    // Units the hardware does not have are ignored, uncounted.
    OGL_caps.max_tex_units = 2;
    log.clear();
    REN_set_texunit_mode(0, 3);
    EXPECT_EQ(log.total(), 0u);
    EXPECT_EQ(texproj_cache_hit, hits + 4);
}
