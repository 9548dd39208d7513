// Drawing objects and lights on a real context: the object-file fixture
// (root folder, small lights table) with the program's shader files copied
// in, a perspective camera looking down -z, and every light stream, shader
// program and queue dropped again at the end (they belong to the context).
#pragma once

#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/frame_clock.h"
#include "base/pref.h"
#include "obj/light_queue.h"
#include "obj/light_shader.h"
#include "obj/obj_draw.h"
#include "obj/obj_file_fixture.h"
#include "ogl/OGL_camera.h"
#include "ogl/OGL_shader.h"
#include "ogl/OGL_state.h"
#include "ogl/TEX_png.h"
#include "ogl/terrain_state.h"
#include "platform/plat.h"

class light_draw_test : public obj_file_test {
protected:
    void SetUp() override
    {
        obj_file_test::SetUp();
        if (HasFatalFailure()) return;
        plat::set_message_box_silent(true);
        for (const char* name : {"legacy.glsl", "terrain_vert.glsl", "terrain_frag.glsl", "terrain_geom.glsl",
                                 "terrain_uniforms.glsl", "terrain_light.glsl", "light_vert.glsl",
                                 "light_frag.glsl"})
            root.write(std::string("Resources/shaders/") + name,
                       read_file(std::string(FRAMBECK_SOURCE_DIR) + "/root/Resources/shaders/" + name));
        OGL_shader_forget_all();
        light_queues_free();
        render_settings = render_settings_t();
        obj_state_template_init();
        pref_values.move_cons = 0;
        frame_clock.time_of_day = 0.0f;
        frame_clock.seconds_since_start = 0.0f;
        glsl = OGL_caps.glsl_avail;
        look_down_minus_z();
    }
    void TearDown() override
    {
        light_queues_free();
        OGL_shader_unbind();
        OGL_shader_forget_all();
        OGL_caps.glsl_avail = glsl;
        pref_values.move_cons = 0;
        obj_file_test::TearDown();
    }

    // A 90-degree perspective from the origin down -z, near 1, far 5000; the
    // view camera mirrors it.
    void look_down_minus_z()
    {
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-1, 1, -1, 1, 1, 5000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        OGL_camera_init(&camera);
        OGL_camera_frustum(&camera, -1, 1, -1, 1, 1, 5000);
        OGL_camera_load_identity(&camera);
        camera.modelview_stale = 0;
        OGL_camera_assign(&OGL_view_camera, camera);
        OGL_core.glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glClearColor(0.1f, 0.1f, 0.1f, 1);
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_FALSE);
        // Texturing off on every unit, so that the forgotten switch cache
        // learns the truth again.
        for (int unit = 7; unit >= 0; --unit) {
            OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE0 + unit);
            glDisable(GL_TEXTURE_2D);
        }
        gl_state_cache_forget();
    }

    std::vector<unsigned char> read_rgba()
    {
        glFinish();
        std::vector<unsigned char> p(static_cast<size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }
    std::vector<float> read_depth()
    {
        glFinish();
        std::vector<float> d(static_cast<size_t>(width) * height);
        glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, d.data());
        return d;
    }
    static const unsigned char* at(const std::vector<unsigned char>& p, int x, int y)
    {
        return &p[(static_cast<size_t>(y) * width + x) * 4];
    }
    // Keeps a picture for a person to look at when FRAMBECK_TEST_SHOTS names
    // a folder.
    void keep_shot(const std::string& name)
    {
        const char* dir = std::getenv("FRAMBECK_TEST_SHOTS");
        if (!dir || !*dir) return;
        std::vector<unsigned char> p = read_rgba(), rgb(static_cast<size_t>(width) * height * 3);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int k = 0; k < 3; ++k)
                    rgb[(static_cast<size_t>(y) * width + x) * 3 + k] = at(p, x, y)[k];
        TEX_png_save(std::string(dir) + "/" + name + ".png", width, height, 3, rgb.data());
    }

    OGL_camera camera;
    int glsl = 0;
};
