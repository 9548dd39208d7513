// The time of one main-view frame (the frame, the buttons and status bar,
// and the aircraft view) in window 0 of a 1024 x 768 window on the current
// display, for the new aircraft and for a fixture with wings, fuselage,
// gear and lights: the median of N frames, each ended with glFinish.
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/app_state.h"
#include "base/frame_clock.h"
#include "design/design_update.h"
#include "gui/butn.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_view.h"
#include "platform/plat.h"
#include "plane/plane_display.h"

namespace {

double median_frame_ms(acf_struct& a, int frames)
{
    std::vector<double> ms;
    for (int f = 0; f < frames; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        BTN_begin_frame();
        draw_main_view(a);
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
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

    acf_slots.resize(acf_num_slots);
    flt_slots.resize(acf_num_slots);
    for (int s = 0; s < acf_num_slots; ++s) {
        acf_slots[s].acf_reset_new(s);
        flt_slots[s].flt_reset(s);
    }
    acf_struct& a = acf_slots[0];
    a.acf_update_derived();
    rebuild_aircraft_display(a, 1, 0, 0);
    median_frame_ms(a, 10);
    std::printf("new aircraft: median main-view frame %.2f ms over %d frames (target at most 16 ms)\n",
                median_frame_ms(a, frames), frames);

    make_fixture(a);
    a.acf_update_derived();
    rebuild_aircraft_display(a, 0, 0, 0);
    median_frame_ms(a, 10);
    std::printf("fixture aircraft: median main-view frame %.2f ms over %d frames\n", median_frame_ms(a, frames),
                frames);
    plat::gl_delete_context(context);
    plat::window_destroy(window);
    return 0;
}
