// A real offscreen OpenGL context over a fresh root folder holding one
// aircraft, "Aircraft/Test/test.acf", whose instrument pictures the tests
// put in place; the texture manager and the picture cache start empty.
#pragma once

#include <GL/gl.h>

#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/inst_images.h"
#include "base/app_state.h"
#include "base/log.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/REN_graphstate.h"
#include "ogl/TEX_png.h"
#include "ogl/tman.h"
#include "platform/plat.h"
#include "support/test_support.h"

class inst_pictures_test : public gl_test {
protected:
    void SetUp() override
    {
        gl_test::SetUp();
        if (HasFatalFailure()) return;
        // No panel background: a test that wants one loads its own.
        tman_unload(tman_slot_panel_bg);
        plat::set_message_box_silent(true);
        saved_root = root_folder;
        saved_dir = plat::current_dir();
        saved_window = window_record;
        root_folder = dir.path();
        plat::set_current_dir(dir.path());
        log_stream.open(dir.path() + "Log.txt", std::ios::binary | std::ios::trunc);
        OGL_caps_clear();
        OGL_caps_init();
        gl_state_cache_forget();
        REN_reset_texture_cache();
        render_options.texture_res = 5;
        tman_make_blank_gray();
        acf = &fresh_aircraft_slots();
        acf->acf_path = "Aircraft/Test/test.acf";
        acf->panel_insts.clear();
        acf->panel_2d_count = 0;
        window_record.win_enum = 602;
    }
    void TearDown() override
    {
        inst_tex_cache_clear();
        tman_unload(tman_slot_panel_bg);
        tman_purge();
        tman_unload(3);
        log_stream.close();
        root_folder = saved_root;
        plat::set_current_dir(saved_dir);
        window_record = saved_window;
        gl_test::TearDown();
    }
    std::string log_text()
    {
        log_stream.flush();
        return dir.read("Log.txt");
    }
    // An RGBA picture (rows from the bottom), made with its folders.
    void picture(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba)
    {
        dir.write(path, "");
        ASSERT_EQ(TEX_png_save(dir.path() + path, w, h, 4, rgba.data()), 1) << path;
    }
    void plain_picture(const std::string& path, int w = 8, int h = 8, unsigned char r = 200, unsigned char g = 100,
                       unsigned char b = 50)
    {
        std::vector<unsigned char> p(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < p.size(); i += 4) p[i] = r, p[i + 1] = g, p[i + 2] = b, p[i + 3] = 255;
        picture(path, w, h, p);
    }
    // Adds an instrument; the 2-D panel holds the slots below panel_2d_count.
    pnl_inst& add(int type, const char* image = "", bool panel_3d = false)
    {
        pnl_inst inst;
        pnl_inst_init(inst);
        inst.type = type;
        std::snprintf(inst.image, sizeof inst.image, "%s", image);
        if (panel_3d) {
            acf->panel_insts.push_back(inst);
            return acf->panel_insts.back();
        }
        acf->panel_insts.insert(acf->panel_insts.begin() + acf->panel_2d_count, inst);
        return acf->panel_insts[acf->panel_2d_count++];
    }
    static std::string path_of(const TEX_obj* t) { return t ? t->path : std::string("(none)"); }

    temp_folder dir;
    acf_struct* acf = nullptr;
    std::string saved_root, saved_dir;
    window_record_t saved_window;
};
