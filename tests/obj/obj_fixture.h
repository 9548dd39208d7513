// A real OpenGL context, a fresh root folder with its own log, and the
// texture manager's grey texture: what loading objects and lights needs.
#pragma once

#include <fstream>
#include <string>

#include "base/app_state.h"
#include "base/log.h"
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
    }
    void TearDown() override
    {
        // A lights table a test read lets go of its atlas.
        light_table_free();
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

    temp_folder root;
    std::string saved_root;
};
