// A real offscreen context set up as the interface draws: the 2-D view of
// the whole client area, fresh switch and binding caches, the capability
// record of this context, and a few plain palette colours to look for.
#pragma once

#include <GL/gl.h>

#include <string>
#include <vector>

#include "base/app_state.h"
#include "base/log.h"
#include "ogl/ui_palette.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/REN_graphstate.h"
#include "ogl/tman.h"
#include "platform/plat.h"
#include "support/test_support.h"

// Palette entries of the tests: pure red, green, blue; 43 is the clear colour.
constexpr int test_red = 60, test_green = 61, test_blue = 62;

class canvas_test : public gl_test {
protected:
    void SetUp() override
    {
        gl_test::SetUp();
        if (HasFatalFailure()) return;
        plat::set_message_box_silent(true);
        saved_dir = plat::current_dir();
        OGL_caps_clear();
        OGL_caps_init();
        gl_state_cache_forget();
        REN_reset_texture_cache();
        // The draw record as at the program's start: off, and no clip or
        // scissor an earlier test's drawing left set, which would clip away
        // what this test records.
        OGL_draw_record = OGL_draw_record_t();
        tman_make_blank_gray();
        saved_palette = ui_palette;
        ui_palette.set_rgb(test_red, 1, 0, 0);
        ui_palette.set_rgb(test_green, 0, 1, 0);
        ui_palette.set_rgb(test_blue, 0, 0, 1);
        ui_palette.set_rgb(43, 0.2f, 0.4f, 0.6f);
        ui_palette.set_rgb(12, 1, 1, 0);
        saved_window = window_record;
        use_client(width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void TearDown() override
    {
        for (int ref : used_refs) tman_unload(ref);
        tman_unload(3);
        ui_palette = saved_palette;
        window_record = saved_window;
        OGL_draw_record = OGL_draw_record_t();
        plat::set_current_dir(saved_dir);
        gl_test::TearDown();
    }
    // A design window (id 0) filling a client area of w x h at content origin (0, 0).
    void use_client(int w, int h)
    {
        window_record.win_enum = 0;
        window_record.client_w = w;
        window_record.client_h = h;
        window_record.content_x = 0;
        window_record.content_y = 0;
        OGL_set_ui_view();
    }
    // The interface's fonts read from the root folder FOLDER, with fresh
    // glyph pages in this context (a page another test uploaded went with
    // its context); the pages are let go when the test ends.
    void use_fonts(const std::string& folder)
    {
        plat::set_current_dir(folder);
        OGL_font_reload(2);
        used_refs.push_back(tman_slot_fonts);
        used_refs.push_back(tman_slot_fonts + 1);
    }
    // The whole back buffer, RGBA rows from the bottom.
    std::vector<unsigned char> frame()
    {
        std::vector<unsigned char> p(static_cast<size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }
    static bool lit(const std::vector<unsigned char>& f, int x, int y)
    {
        const unsigned char* p = &f[(static_cast<size_t>(y) * width + x) * 4];
        return p[0] > 40 || p[1] > 40 || p[2] > 40;
    }
    void clear_black()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    std::string saved_dir;
    struct ui_palette saved_palette;
    window_record_t saved_window;
    std::vector<int> used_refs;
};
