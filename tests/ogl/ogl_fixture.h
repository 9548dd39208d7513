// A real OpenGL context with the capability record probed and every cache
// of the graph state forgotten, as after start-up.
#pragma once

#include "base/app_state.h"
#include "base/cmdline.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_graphstate.h"
#include "support/test_support.h"

class ogl_test : public gl_test {
protected:
    void SetUp() override
    {
        gl_test::SetUp();
        cmdline_map.clear();
        OGL_caps_clear();
        OGL_caps_init();
        gl_state_cache_forget();
        REN_reset_texture_cache();
        REN_reset_texunit_mode_cache();
        OGL_scissor_stack.clear();
        window_record.content_x = 0;
        window_record.content_y = 0;
        // The window set-up leaves depth writes off.
        glDepthMask(GL_FALSE);
    }
    void TearDown() override
    {
        OGL_caps_clear();
        gl_test::TearDown();
    }
    // Whether a capability is on for one texture unit; unit 0 is active
    // again afterwards.
    static bool enabled_on_unit(int unit, GLenum cap)
    {
        OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE0 + unit);
        bool on = glIsEnabled(cap);
        OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE0);
        return on;
    }
    static int active_unit()
    {
        GLint unit = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
        return unit - GL_TEXTURE0;
    }
};
