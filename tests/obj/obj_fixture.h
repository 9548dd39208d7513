// A real OpenGL context, a fresh root folder with its own log, and the
// texture manager's grey texture: what loading objects and lights needs.
// The tunables a lights table read sets are put back after the test.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "base/log.h"
#include "obj/light_shader.h"
#include "obj/obj_lights.h"
#include "ogl/ogl_fixture.h"
#include "ogl/tman.h"
#include "ogl/vbo_stream.h"

class obj_gl_test : public ogl_test {
protected:
    void SetUp() override
    {
        ogl_test::SetUp();
        saved_root = root_folder;
        root_folder = root.path();
        log_stream.open(root.path() + "Log.txt", std::ios::binary | std::ios::trunc);
        tman_make_blank_gray();
        xdl_reset_binding_caches();
        saved_tunables.clear();
        for (stat_var* v : light_tunables()) saved_tunables.push_back(v->value);
    }
    void TearDown() override
    {
        // A lights table a test read lets go of its atlas.
        light_table_free();
        for (size_t i = 0; i < saved_tunables.size(); ++i) light_tunables()[i]->value = saved_tunables[i];
        tman_purge();
        tman_unload(3);
        log_stream.close();
        root_folder = saved_root;
        ogl_test::TearDown();
    }
    std::string log_text()
    {
        log_stream.flush();
        return root.read("Log.txt");
    }
    // Empties the log file so that a test can look at what follows.
    void clear_log()
    {
        log_stream.close();
        log_stream.open(root.path() + "Log.txt", std::ios::binary | std::ios::trunc);
    }

    // The tunables a loaded lights table changes.
    static std::vector<stat_var*> light_tunables()
    {
        return {&lights_exponent_near, &lights_exponent_far, &lights_scale_near,
                &lights_scale_far,     &lights_dist_near,    &lights_dist_far};
    }

    temp_folder root;
    std::string saved_root;
    std::vector<float> saved_tunables;
};
