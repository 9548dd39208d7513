// The cached fixed-function switches: all drawing code changes fog, texture
// units, lighting, blending and alpha test, depth test and depth writes
// through set_gl_state, which only talks to the driver when a switch really
// changes.  Beside it: the scissor stack of the 2-D interface, a single
// scissor rectangle, the two blend functions and a reset of the graph state.
#pragma once

#include <GL/gl.h>

#include <vector>

// The cached switches; -1 means not yet learned from the driver.
struct gl_state_cache_t {
    int blend_on = -1;
    int alpha_test_on = -1;
    int depth_test_off = -1;
    int depth_write_off = 1;  // the window set-up leaves the depth mask false
    int fog_off = -1;
    int tex_units = -1;       // units from 0 up with GL_TEXTURE_2D enabled
    int lighting_off = -1;
};
extern gl_state_cache_t gl_state_cache;

// A scissor rectangle in window points, before the window origin is added.
struct OGL_scissor_rect {
    int left, bottom, right, top;
};
extern std::vector<OGL_scissor_rect> OGL_scissor_stack;

// Written by the terrain state when it turns polygon offset on or face
// culling off; cleared by OGL_reset_state.
extern int poly_offset_level;
extern int cull_off;

// The GLSL program in use, or 0.
extern GLhandleARB OGL_current_program;

// The most common call is (1, 1, 1, 1, 1, 1): no fog, one texture unit, no
// lighting, blending, no depth test, no depth write.
void set_gl_state(int fog_off, int tex_units, int lighting_off, int blend_mode, int depth_test_off,
                  int depth_write_off);
// 0 no blending and no alpha test, 1 blending, 2 alpha test, 3 both.
void set_gl_blend_mode(int mode);
void set_gl_depth_mode(int depth_test_off, int depth_write_off);
// Forgets every cached switch (the next call learns them again).
void gl_state_cache_forget();

// One scissor rectangle in window points (floats); does not touch the stack.
void OGL_scissor_on(float x, float y, float w, float h);
void OGL_scissor_off();
// Nested clipping: each push clips to the rectangle below it.
void OGL_scissor_push(int left, int bottom, int right, int top);
void OGL_scissor_pop();
// For a modal screen that runs frames of its own inside a frame: takes the
// clipping of the frame drawn so far away (the stack emptied, clipping off)
// and later gives it back as it was.
std::vector<OGL_scissor_rect> OGL_scissor_set_aside();
void OGL_scissor_restore(std::vector<OGL_scissor_rect> stack);

void OGL_blend_additive();
void OGL_blend_normal();
// Whether the blending in force writes an opaque source (alpha 1) as it
// is, colour and alpha: the normal blend (or a plain copy) over added
// equations.  Drawing such a source unblended gives the same pixels, and a
// drawing of it hides what lay beneath.
bool OGL_blend_keeps_opaque_source();
void OGL_shader_unbind();
// Back to the neutral state that 2-D drawing expects.
void OGL_reset_state();
// Face culling belongs to the 3-D views.  The 2-D view set-ups turn it off,
// so that the interface draws every quad whichever way round its corners
// go; a 3-D view set-up turns it back on (back faces, clockwise in front).
// Either way the terrain state's own record of having turned it off starts
// clear.
void OGL_face_culling(int on);
