// A real OpenGL context whose root folder is a fresh temporary folder with
// the program's shader files copied in, the log written there, and every
// shader family's programs forgotten (they belonged to an earlier context).
#pragma once

#include <GL/gl.h>

#include <string>

#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/log.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_shader.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_graphstate.h"
#include "ogl/tman.h"
#include "platform/plat.h"
#include "support/test_support.h"

class shader_test : public gl_test {
protected:
    void SetUp() override
    {
        gl_test::SetUp();
        if (HasFatalFailure()) return;
        plat::set_message_box_silent(true);
        saved_root = root_folder;
        root_folder = dir.path();
        log_stream.open(dir.path() + "Log.txt", std::ios::binary | std::ios::trunc);
        for (const char* name : {"legacy.glsl", "terrain_vert.glsl", "terrain_frag.glsl", "terrain_geom.glsl",
                                 "terrain_uniforms.glsl", "terrain_light.glsl"})
            dir.write(std::string("Resources/shaders/") + name,
                      read_file(std::string(FRAMBECK_SOURCE_DIR) + "/root/Resources/shaders/" + name));
        cmdline_map.clear();
        OGL_caps_clear();
        OGL_caps_init();
        OGL_shader_forget_all();
        gl_state_cache_forget();
        REN_reset_texture_cache();
        REN_reset_texunit_mode_cache();
        tman_make_blank_gray();
        glDepthMask(GL_FALSE);
    }
    void TearDown() override
    {
        OGL_shader_unbind();
        OGL_shader_forget_all();
        tman_unload(3);
        cmdline_map.clear();
        log_stream.close();
        root_folder = saved_root;
        OGL_caps_clear();
        gl_test::TearDown();
    }
    std::string log_text()
    {
        log_stream.flush();
        return dir.read("Log.txt");
    }
    // Whether a program object linked.
    static bool linked(GLhandleARB program)
    {
        GLint ok = 0;
        OGL_caps.glGetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &ok);
        return ok != 0;
    }

    temp_folder dir;
    std::string saved_root;
};
