/*
 * Keeps a copy of the driver's fixed-function switches and issues a GL call only where a request
 * differs from that copy. Switches start unknown, are asked from the driver on first use and are
 * then trusted, so code that flips one directly must have the cache forgotten, or a later needed
 * call is skipped. Scissoring has two users of one GL rectangle: a direct one, mirrored in the
 * draw record, and a stack of nested ones, which clears that mirror whenever it applies its top.
 * Blend functions, culling, polygon offset and the bound program lie outside the cache.
 */
#include "ogl/OGL_state.h"

#include <algorithm>
#include <utility>

#include "base/app_state.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_extensions.h"
#include "ogl/REN_graphstate.h"

gl_state_cache_t gl_state_cache;
std::vector<OGL_scissor_rect> OGL_scissor_stack;
int poly_offset_level = 0;
int cull_off = 0;
GLhandleARB OGL_current_program = 0;

namespace {

int is_on(GLenum cap) { return OGL_core.glIsEnabled(cap) ? 1 : 0; }

void switch_cap(GLenum cap, bool on)
{
    if (on)
        OGL_core.glEnable(cap);
    else
        OGL_core.glDisable(cap);
}

void active_unit(int unit)
{
    if (OGL_multitex_procs.glActiveTextureARB) OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE0 + unit);
}

// The window origin that 2-D positions are relative to, and the pixel scale
// of the canvas.
float origin_x() { return window_record.content_x; }
float origin_y() { return window_record.content_y; }
float pixel_scale() { return window_record.canvas_scale; }

// The stack's rectangle replaces a scissor set directly.
void forget_direct_scissor()
{
    // Right edge -1 lies left of left edge 0, a state OGL_scissor_on cannot produce because it
    // clamps widths to 0 or more.
    OGL_draw_record.scissor[0] = 0;
    OGL_draw_record.scissor[2] = -1;
}

void apply_scissor(const OGL_scissor_rect& r)
{
    forget_direct_scissor();
    // Disjoint nested rectangles arrive with right below left. A negative size would make
    // glScissor fail and keep the previous rectangle, so it becomes 0, which clips everything.
    OGL_core.glScissor(static_cast<GLint>(static_cast<float>(r.left) + origin_x()),
                       static_cast<GLint>(static_cast<float>(r.bottom) + origin_y()), std::max(0, r.right - r.left),
                       std::max(0, r.top - r.bottom));
}

}  // namespace

// Most switches return to -1 and are queried again, but depth_write_off returns to 1 without a
// query, so the driver's depth mask is taken to be false at this point.
void gl_state_cache_forget() { gl_state_cache = gl_state_cache_t(); }

void set_gl_blend_mode(int mode)
{
    gl_state_cache_t& c = gl_state_cache;
    if (c.blend_on < 0) c.blend_on = is_on(GL_BLEND);
    if (c.alpha_test_on < 0) c.alpha_test_on = is_on(GL_ALPHA_TEST);
    // Going from mode 1 to mode 3 leaves blending alone and only enables the alpha test; a mode
    // outside 1 to 3 turns both off.
    int blend = (mode == 1 || mode == 3) ? 1 : 0;
    int alpha = (mode == 2 || mode == 3) ? 1 : 0;
    if (blend != c.blend_on) switch_cap(GL_BLEND, blend);
    if (alpha != c.alpha_test_on) switch_cap(GL_ALPHA_TEST, alpha);
    c.blend_on = blend;
    c.alpha_test_on = alpha;
}

void set_gl_depth_mode(int depth_test_off, int depth_write_off)
{
    gl_state_cache_t& c = gl_state_cache;
    if (c.depth_test_off < 0) c.depth_test_off = 1 - is_on(GL_DEPTH_TEST);
    // The flags are compared as plain integers with the cached 0 or 1, so callers should pass
    // exactly 0 or 1 to avoid redundant calls.
    if (depth_test_off != c.depth_test_off) switch_cap(GL_DEPTH_TEST, !depth_test_off);
    if (depth_write_off != c.depth_write_off) OGL_core.glDepthMask(depth_write_off ? GL_FALSE : GL_TRUE);
    c.depth_test_off = depth_test_off;
    c.depth_write_off = depth_write_off;
}

void set_gl_state(int fog_off, int tex_units, int lighting_off, int blend_mode, int depth_test_off,
                  int depth_write_off)
{
    gl_state_cache_t& c = gl_state_cache;
    set_gl_blend_mode(blend_mode);
    set_gl_depth_mode(depth_test_off, depth_write_off);
    if (c.fog_off < 0) c.fog_off = 1 - is_on(GL_FOG);
    // The query covers only the active unit and yields 0 or 1, so this first count relies on unit
    // 0 being active and the higher units being off.
    if (c.tex_units < 0) c.tex_units = is_on(GL_TEXTURE_2D);
    if (c.lighting_off < 0) c.lighting_off = 1 - is_on(GL_LIGHTING);

    if (fog_off != c.fog_off) switch_cap(GL_FOG, !fog_off);

    // The count is clamped before it is compared, so that asking again for
    // more units than there are changes nothing.
    int units = std::max(0, std::min(tex_units, OGL_caps.max_tex_units));
    int old = c.tex_units;
    // From 1 to 3 units, the first loop enables units 1 and 2; from 3 to 1, the second disables
    // them. Between 0 and 1 the active unit is never changed, so unit 0 must already be active.
    if (units != old) {
        switch_cap(GL_TEXTURE_2D, units > 0);
        if (units > 1 || old > 1) {
            for (int i = 0; i < 8; ++i)
                if (old <= i && i < units) {
                    active_unit(i);
                    OGL_core.glEnable(GL_TEXTURE_2D);
                }
            for (int i = 0; i < 8; ++i)
                if (units <= i && i < old) {
                    active_unit(i);
                    OGL_core.glDisable(GL_TEXTURE_2D);
                }
            // Later texture calls, and the plain switch above on the next change, act on the
            // active unit, so unit 0 is selected again.
            active_unit(0);
        }
    }

    if (lighting_off != c.lighting_off) {
        switch_cap(GL_LIGHTING, !lighting_off);
        // Light 0 follows the lighting switch and has no cache entry of its own.
        switch_cap(GL_LIGHT0, !lighting_off);
    }

    c.fog_off = fog_off;
    c.tex_units = units;
    c.lighting_off = lighting_off;
}

void OGL_scissor_on(float x, float y, float w, float h)
{
    const float s = pixel_scale(), ox = origin_x(), oy = origin_y();
    float X = s * (x + ox);
    float Y = s * (y + oy);
    // With scale 2, origin 10, x 5 and w 20, X is 30 and W is 70 - 30 = 40 pixels.
    float W = s * (x + ox + w) - X;
    float H = s * (y + oy + h) - Y;
    if (W < 0) W = 0;
    if (H < 0) H = 0;
    OGL_core.glEnable(GL_SCISSOR_TEST);
    OGL_core.glScissor(static_cast<GLint>(X), static_cast<GLint>(Y), static_cast<GLsizei>(W),
                       static_cast<GLsizei>(H));
    // The draw record clips what follows to it, as the scissor does.
    float* r = OGL_draw_record.scissor;
    // Recorded as edges in unscaled points without the window origin: x 5 and w 20 give 5 and 25.
    r[0] = x, r[1] = y, r[2] = x + std::max(0.0f, w), r[3] = y + std::max(0.0f, h);
}

void OGL_scissor_off()
{
    OGL_core.glDisable(GL_SCISSOR_TEST);
    forget_direct_scissor();
}

void OGL_scissor_push(int left, int bottom, int right, int top)
{
    OGL_scissor_rect r{left, bottom, right, top};
    if (OGL_scissor_stack.empty()) {
        OGL_scissor_stack.push_back(r);
        OGL_core.glEnable(GL_SCISSOR_TEST);
    } else {
        const OGL_scissor_rect& below = OGL_scissor_stack.back();
        // Pushing left 50, right 200 onto 0 to 100 keeps 50 to 100. An empty intersection stays
        // empty under further pushes. The reference below points into the vector, so it is read
        // before push_back can move the storage.
        r = {std::max(left, below.left), std::max(bottom, below.bottom), std::min(right, below.right),
             std::min(top, below.top)};
        OGL_scissor_stack.push_back(r);
    }
    apply_scissor(r);
}

void OGL_scissor_pop()
{
    // An unbalanced pop has nothing to undo.
    if (OGL_scissor_stack.empty()) return;
    OGL_scissor_stack.pop_back();
    if (OGL_scissor_stack.empty())
        OGL_scissor_off();
    else
        apply_scissor(OGL_scissor_stack.back());
}

std::vector<OGL_scissor_rect> OGL_scissor_set_aside()
{
    std::vector<OGL_scissor_rect> stack;
    // Swapping with an empty local leaves the global stack empty, so pushes made meanwhile start
    // unclipped by the old frame.
    stack.swap(OGL_scissor_stack);
    OGL_scissor_off();
    return stack;
}

void OGL_scissor_restore(std::vector<OGL_scissor_rect> stack)
{
    // Replaces the whole stack, dropping whatever was pushed since it was set aside.
    OGL_scissor_stack = std::move(stack);
    if (OGL_scissor_stack.empty()) {
        OGL_scissor_off();
        return;
    }
    OGL_core.glEnable(GL_SCISSOR_TEST);
    apply_scissor(OGL_scissor_stack.back());
}

// Sets only the factors; whether blending is on stays with set_gl_blend_mode.
void OGL_blend_additive() { OGL_core.glBlendFunc(GL_SRC_ALPHA, GL_ONE); }

void OGL_blend_normal() { OGL_core.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); }

bool OGL_blend_keeps_opaque_source()
{
    GLint src = 0, dst = 0, src_a = 0, dst_a = 0, eq = 0, eq_a = 0;
    OGL_core.glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    OGL_core.glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    OGL_core.glGetIntegerv(GL_BLEND_SRC_ALPHA, &src_a);
    OGL_core.glGetIntegerv(GL_BLEND_DST_ALPHA, &dst_a);
    OGL_core.glGetIntegerv(GL_BLEND_EQUATION_RGB, &eq);
    OGL_core.glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &eq_a);
    // With a source alpha of 1 each of these source factors is 1 and each
    // of these destination factors 0: the sum is the source.
    auto src_ok = [](GLint f) { return f == GL_SRC_ALPHA || f == GL_ONE; };
    auto dst_ok = [](GLint f) { return f == GL_ONE_MINUS_SRC_ALPHA || f == GL_ZERO; };
    // The additive blend fails here because its destination factor is GL_ONE. Whether GL_BLEND is
    // enabled is not considered.
    return eq == GL_FUNC_ADD && eq_a == GL_FUNC_ADD && src_ok(src) && dst_ok(dst) && src_ok(src_a) && dst_ok(dst_a);
}

void OGL_shader_unbind()
{
    // Relies on whoever binds a program recording it in OGL_current_program; with 0 there, no GL
    // call is made.
    if (!OGL_current_program) return;
    if (OGL_caps.glUseProgramObjectARB) OGL_caps.glUseProgramObjectARB(0);
    OGL_current_program = 0;
}

void OGL_face_culling(int on)
{
    // Were a 1 left here after a 2-D set-up, OGL_reset_state would turn culling back on in that
    // view.
    cull_off = 0;
    if (on)
        OGL_core.glEnable(GL_CULL_FACE);
    else
        OGL_core.glDisable(GL_CULL_FACE);
}

void OGL_reset_state()
{
    if (OGL_current_program) OGL_shader_unbind();
    for (int unit = 0; unit < 8; ++unit) REN_set_texunit_mode(-1, unit);
    // Culling is enabled only if the terrain state recorded turning it off, so a 2-D view keeps it
    // disabled.
    if (cull_off == 1) {
        cull_off = 0;
        OGL_core.glEnable(GL_CULL_FACE);
    }
    if (poly_offset_level != 0) {
        poly_offset_level = 0;
        OGL_core.glDisable(GL_POLYGON_OFFSET_FILL);
    }
    static const GLfloat no_emission[4] = {0, 0, 0, 0};
    OGL_core.glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 0);
    OGL_core.glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, no_emission);
}
