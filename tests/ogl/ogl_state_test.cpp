/*
 * Checks the cached GL state setters, the scissor stack and the blend and reset helpers against a
 * live driver. Effects are read back with glIsEnabled and glGet queries, while gl_call_log shows
 * which driver calls a setter made, so the cache is tested both for being right and for saving
 * work. The setters share global state (gl_state_cache, OGL_caps, OGL_scissor_stack,
 * window_record), which the tests write or read directly. Where a cost is measured after other
 * calls, the log is cleared just before the measured one.
 */
#include <GL/gl.h>

#include "gl_calls.h"
#include "ogl/OGL_matrix.h"
#include "ogl_fixture.h"

namespace {

// Fields stand in the argument order of set_gl_state. The four "off" fields are inverted, 1
// meaning disabled; tex_units is a count and blend_mode a choice from 0 to 3.
struct switches {
    int fog_off, tex_units, lighting_off, blend_mode, depth_test_off, depth_write_off;
};

}  // namespace

using GlState = ogl_test;

TEST_F(GlState, SwitchesReachTheDriverAndRepeatsCostNothing)
{
    // The first two rows differ in all six values, so that step has to change every switch at
    // once. All four blend modes occur.
    const switches steps[] = {
        {1, 1, 1, 1, 1, 1}, {0, 0, 0, 2, 0, 0}, {1, 0, 1, 3, 1, 1},
        {0, 1, 1, 0, 0, 1}, {1, 1, 0, 1, 1, 0}, {1, 0, 1, 0, 1, 1},
    };
    gl_call_log log;
    for (const switches& s : steps) {
        set_gl_state(s.fog_off, s.tex_units, s.lighting_off, s.blend_mode, s.depth_test_off, s.depth_write_off);
        EXPECT_EQ(glIsEnabled(GL_FOG), !s.fog_off);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), s.tex_units > 0);
        EXPECT_EQ(glIsEnabled(GL_LIGHTING), !s.lighting_off);
        EXPECT_EQ(glIsEnabled(GL_LIGHT0), !s.lighting_off);
        // The blend mode acts as two bits: 1 is blending, 2 is the alpha test, 3 is both and 0
        // neither.
        EXPECT_EQ(glIsEnabled(GL_BLEND), s.blend_mode == 1 || s.blend_mode == 3);
        EXPECT_EQ(glIsEnabled(GL_ALPHA_TEST), s.blend_mode == 2 || s.blend_mode == 3);
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), !s.depth_test_off);
        GLboolean mask = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        EXPECT_EQ(mask, s.depth_write_off ? GL_FALSE : GL_TRUE);

        log.clear();
        set_gl_state(s.fog_off, s.tex_units, s.lighting_off, s.blend_mode, s.depth_test_off, s.depth_write_off);
        EXPECT_EQ(log.total(), 0u) << "a repeated call talked to the driver";
    }
    // GL holds an error until it is read, so one check at the end covers the whole loop.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlState, DriverIsAskedOnlyTheFirstTime)
{
    gl_call_log log;
    set_gl_state(1, 1, 1, 1, 1, 1);
    // Blend, alpha test, depth test, fog, texturing and lighting are learned.
    EXPECT_EQ(log.count("glIsEnabled"), 6);
    log.clear();
    set_gl_state(0, 0, 0, 0, 0, 0);
    set_gl_blend_mode(3);
    set_gl_depth_mode(1, 1);
    EXPECT_EQ(log.count("glIsEnabled"), 0);
    // Shows that the calls above did reach the driver, so the zero count of queries does not come
    // from nothing having been done.
    EXPECT_GT(log.total(), 0u);
}

TEST_F(GlState, TextureUnitsAreClampedAndSwitchedFromUnitZeroUp)
{
    OGL_caps.max_tex_units = 8;
    gl_call_log log;

    set_gl_state(1, 20, 1, 0, 1, 1);
    for (int unit = 0; unit < 8; ++unit) EXPECT_TRUE(enabled_on_unit(unit, GL_TEXTURE_2D)) << unit;
    EXPECT_EQ(gl_state_cache.tex_units, 8);
    EXPECT_EQ(active_unit(), 0);
    log.clear();
    // The request is clamped before it is compared: 20 becomes 8, which equals the cached 8.
    // Comparing the raw 20 would switch the units again on each call.
    set_gl_state(1, 20, 1, 0, 1, 1);
    EXPECT_EQ(log.total(), 0u);

    set_gl_state(1, 3, 1, 0, 1, 1);
    for (int unit = 0; unit < 8; ++unit) EXPECT_EQ(enabled_on_unit(unit, GL_TEXTURE_2D), unit < 3) << unit;
    set_gl_state(1, 1, 1, 0, 1, 1);
    for (int unit = 0; unit < 8; ++unit) EXPECT_EQ(enabled_on_unit(unit, GL_TEXTURE_2D), unit < 1) << unit;
    // Unit 0 has to be active again, because later plain glEnable, glDisable and glIsEnabled calls
    // on GL_TEXTURE_2D act on the active unit.
    EXPECT_EQ(active_unit(), 0);

    // From 1 to 0 only the active unit is switched.
    log.clear();
    set_gl_state(1, 0, 1, 0, 1, 1);
    EXPECT_EQ(log.calls(), std::vector<std::string>{"glDisable"});
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    // A negative count is no units.
    log.clear();
    set_gl_state(1, -4, 1, 0, 1, 1);
    EXPECT_EQ(log.total(), 0u);
    EXPECT_EQ(gl_state_cache.tex_units, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlState, ScissorStackIntersectsOnPushAndRestoresOnPop)
{
    window_record.content_x = 5;
    window_record.content_y = 7;
    // GL reports x, y, width and height, whereas OGL_scissor_push takes two corners.
    auto box = [] {
        GLint b[4];
        glGetIntegerv(GL_SCISSOR_BOX, b);
        return std::vector<int>{b[0], b[1], b[2], b[3]};
    };
    OGL_scissor_push(10, 20, 110, 120);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    // The content origin is added to the corner only: 10 + 5 = 15 and 20 + 7 = 27, with a size of
    // 110 - 10 by 120 - 20.
    EXPECT_EQ(box(), (std::vector<int>{15, 27, 100, 100}));
    OGL_scissor_push(50, 60, 200, 90);
    // The larger of the low edges and the smaller of the high ones: 50 to 110 and 60 to 90, so 60
    // x 30 before the origin moves it to (55, 67).
    EXPECT_EQ(box(), (std::vector<int>{55, 67, 60, 30}));
    // No overlap: an empty rectangle, kept as it came out.
    OGL_scissor_push(300, 300, 400, 400);
    EXPECT_EQ(box(), (std::vector<int>{305, 307, 0, 0}));
    ASSERT_EQ(OGL_scissor_stack.size(), 3u);
    // The stack keeps the inverted edges, left 300 and right 110. Only the size given to GL is
    // raised from -190 to 0, since glScissor rejects a negative size with an error.
    EXPECT_EQ(OGL_scissor_stack[2].left, 300);
    EXPECT_EQ(OGL_scissor_stack[2].right, 110);
    OGL_scissor_pop();
    EXPECT_EQ(box(), (std::vector<int>{55, 67, 60, 30}));
    OGL_scissor_pop();
    EXPECT_EQ(box(), (std::vector<int>{15, 27, 100, 100}));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    OGL_scissor_pop();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // One pop too many changes nothing.
    OGL_scissor_pop();
    EXPECT_TRUE(OGL_scissor_stack.empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlState, ScissorClipsRealPixels)
{
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    OGL_scissor_push(10, 10, 100, 100);
    OGL_scissor_push(50, 50, 200, 200);
    glClearColor(1, 0, 0, 1);
    // glClear obeys the scissor, so red lands only where both rectangles overlap, from 50 to 100.
    // Pixel 75 lies in both, 20 only in the first and 150 only in the second.
    glClear(GL_COLOR_BUFFER_BIT);
    OGL_scissor_pop();
    OGL_scissor_pop();
    glFinish();
    unsigned char inside[4], outer_only[4], outside[4];
    read_pixel(75, 75, inside);
    read_pixel(20, 20, outer_only);
    read_pixel(150, 150, outside);
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(outer_only[2], 255);
    EXPECT_EQ(outer_only[0], 0);
    EXPECT_EQ(outside[2], 255);
    EXPECT_EQ(outside[0], 0);
}

TEST_F(GlState, SingleScissorTruncatesAndLeavesTheStackAlone)
{
    window_record.content_x = 0.5f;
    window_record.content_y = 0.25f;
    OGL_scissor_on(10.7f, 20.2f, 30.6f, 40.5f);
    GLint b[4];
    glGetIntegerv(GL_SCISSOR_BOX, b);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    // The origin is added before the cut to whole pixels: 10.7 + 0.5 = 11.2 gives 11, where
    // cutting first would give 10. The last two arguments are a size, not a corner.
    EXPECT_EQ(b[0], 11);
    EXPECT_EQ(b[1], 20);
    EXPECT_EQ(b[2], 30);
    EXPECT_EQ(b[3], 40);
    OGL_scissor_on(10, 10, -5, -1);
    glGetIntegerv(GL_SCISSOR_BOX, b);
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(b[3], 0);
    EXPECT_TRUE(OGL_scissor_stack.empty());

    // Popping the last pushed rectangle turns scissoring off altogether,
    // also when the single scissor had turned it on before.
    OGL_scissor_push(0, 0, 50, 50);
    OGL_scissor_pop();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    OGL_scissor_on(1, 1, 2, 2);
    OGL_scissor_off();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlState, BlendFunctions)
{
    GLint src = 0, dst = 0;
    OGL_blend_additive();
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE);
    OGL_blend_normal();
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    const float* m = OGL_identity_matrix();
    // In a 4 x 4 matrix stored flat the diagonal sits at 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f);
}

TEST_F(GlState, ResetStateRestoresTheNeutralState)
{
    // A program is current, culling is off, polygon offset on, a unit
    // generates texture coordinates, the material glows.
    GLhandleARB program = OGL_caps.glCreateProgramObjectARB();
    OGL_caps.glLinkProgramARB(program);
    OGL_caps.glUseProgramObjectARB(program);
    OGL_current_program = program;
    // The cached variables are set by hand together with the driver's state, so that the reset
    // starts from a cache that agrees with GL.
    cull_off = 1;
    glDisable(GL_CULL_FACE);
    poly_offset_level = 2;
    glEnable(GL_POLYGON_OFFSET_FILL);
    REN_set_texunit_mode(0, 3);
    ASSERT_TRUE(enabled_on_unit(3, GL_TEXTURE_GEN_S));
    const GLfloat glow[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, glow);
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 50);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    gl_call_log log;
    OGL_reset_state();
    EXPECT_EQ(log.count("glUseProgramObjectARB"), 1);
    EXPECT_EQ(OGL_current_program, 0u);
    // Starts at a value the query cannot return for "no program", so a query that wrote nothing
    // would fail the check.
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    EXPECT_EQ(cull_off, 0);
    EXPECT_EQ(poly_offset_level, 0);
    EXPECT_FALSE(enabled_on_unit(3, GL_TEXTURE_GEN_S));
    EXPECT_FALSE(enabled_on_unit(3, GL_TEXTURE_GEN_T));
    GLfloat emission[4], shininess = -1;
    glGetMaterialfv(GL_FRONT, GL_EMISSION, emission);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_EQ(emission[0], 0.0f);
    // GL's own default emission has alpha 1, so the reset sets all zeros rather than that default.
    EXPECT_EQ(emission[3], 0.0f);
    EXPECT_EQ(shininess, 0.0f);

    // With no program current there is nothing to unbind.
    log.clear();
    OGL_shader_unbind();
    EXPECT_EQ(log.total(), 0u);
    // Deleted only after the unbind: GL merely marks a program for deletion while it is current.
    OGL_caps.glDeleteObjectARB(program);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
