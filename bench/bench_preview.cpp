// The time of one whole frame of window 0 (the window background, the main
// view with its frame, buttons, status bar and aircraft, the menu bar, and
// the swap) in a 1024 x 768 window on the current display, for the new
// aircraft and for a fixture with wings, fuselage, gear and lights, against
// a bare frame of the same window (clear and swap): medians of N frames,
// each ended with glFinish.  The main view alone is given as well.
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/app_state.h"
#include "base/frame_clock.h"
#include "base/constants.h"
#include "base/localisation.h"
#include "design/design_frame.h"
#include "design/design_update.h"
#include "gui/mbar.h"
#include "gui/butn.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_view.h"
#include "ogl/tman.h"
#include "platform/plat.h"
#include "plane/plane_display.h"

namespace {

enum class frame_kind { bare, main_view, whole };

double median_frame_ms(acf_struct& a, int frames, frame_kind kind)
{
    std::vector<double> ms;
    for (int f = 0; f < frames; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (kind != frame_kind::bare) BTN_begin_frame();
        if (kind == frame_kind::main_view) draw_main_view(a);
        if (kind == frame_kind::whole) {
            design_frame();
            menu_bar::draw_bar();
        }
        if (kind != frame_kind::main_view) OGL_swap_buffers();
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void report(const char* what, acf_struct& a, int frames)
{
    median_frame_ms(a, 10, frame_kind::whole);
    const double whole = median_frame_ms(a, frames, frame_kind::whole);
    const double bare = median_frame_ms(a, frames, frame_kind::bare);
    const double view = median_frame_ms(a, frames, frame_kind::main_view);
    std::printf("%s: whole frame %.2f ms (target at most 16 ms), bare frame %.2f ms, ratio %.1f; "
                "main view alone %.2f ms\n",
                what, whole, bare, bare > 0 ? whole / bare : 0.0, view);
}

// Wings 8 and 9, a fuselage, three legs of gear and lights.
void make_fixture(acf_struct& a)
{
    for (int p : {8, 9}) {
        a._part[p]._part_specs_eq = 1;
        a._wing[p]._is_right_mult = p == 8 ? -1.0f : 1.0f;
        a._wing[p]._semilen_SEG = 18;
        a._wing[p]._Croot = 6;
        a._wing[p]._Ctip = 3;
        a._wing[p]._els = 6;
        a._wing[p]._ailn1[4] = a._wing[p]._ailn1[5] = 1;
        a._wing[p]._flap1[0] = a._wing[p]._flap1[1] = 1;
    }
    a._part[56]._part_specs_eq = 1;
    for (int g = 0; g < 3; ++g) a._gear[g]._gear_type = 2;
    a._lite.emplace_back(lite_landing, 0, -1, -10, 0, 1000, 20);
    a._lite.emplace_back(lite_nav_left, -18, 0, 0, 0, 0, 0);
    a._lite.emplace_back(lite_strobe, 18, 0, 0, 0, 0, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    if (!plat::video_init()) {
        std::fprintf(stderr, "no video driver\n");
        return 1;
    }
    plat::window_params p;
    p.title = "bench preview";
    p.width = 1024;
    p.height = 768;
    plat::window_id window = plat::window_create(p);
    plat::gl_context context = window ? plat::gl_create_context(window, nullptr) : nullptr;
    if (!context || !plat::gl_make_current(window, context)) {
        std::fprintf(stderr, "no OpenGL context\n");
        return 1;
    }
    root_folder = std::string(FRAMBECK_ROOT_DIR) + "/";
    plat::set_current_dir(FRAMBECK_ROOT_DIR);
    OGL_caps_init();
    OGL_font_reload(2);
    window_record.win_enum = 0;
    window_record.client_w = window_record.windowed_w = 1024;
    window_record.client_h = window_record.windowed_h = 768;
    window_record.content_w = 1024;
    window_record.content_h = 768;
    OGL_set_ui_view();
    std::printf("renderer: %s\n", OGL_caps.gl_renderer ? OGL_caps.gl_renderer : "?");
    std::printf("Yardstick: the bare frame, a clear and a swap of the same window, timed the same way\n");
    // The interface atlas and the menus, as start-up loads them, so that the
    // window background and the menu bar are drawn as in the program.
    tman_make_blank_gray();
    tman_load(0, 1021, 0x200242, 2, bitmaps_folder + "interface.png");
    current_language = 0;  // English
    menu_bar::load("Resources/", "Frambeck.txt");

    acf_slots.resize(acf_num_slots);
    flt_slots.resize(acf_num_slots);
    for (int s = 0; s < acf_num_slots; ++s) {
        acf_slots[s].acf_reset_new(s);
        flt_slots[s].flt_reset(s);
    }
    acf_struct& a = acf_slots[0];
    a.acf_update_derived();
    rebuild_aircraft_display(a, 1, 0, 0);
    report("new aircraft", a, frames);

    make_fixture(a);
    a.acf_update_derived();
    rebuild_aircraft_display(a, 0, 0, 0);
    report("fixture aircraft", a, frames);
    plat::gl_delete_context(context);
    plat::window_destroy(window);
    return 0;
}
