// The time of one CG CHECK frame of the Weight & Balance window (the loading
// cloud, the frame, the test fields and read-outs) in an offscreen OpenGL
// context, for 3, 6 and 19 loaded stations.
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/app_state.h"
#include "design/design_frame.h"
#include "design/page_weight_balance.h"
#include "gui/butn.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_view.h"
#include "platform/plat.h"

// Builds by hand what a frame needs (a hidden window with its context, the font, the window record
// and slot 0), then times draw_cg_check once for each station count. Each count starts from a
// cleared station table and a new envelope and draws one frame before the clock starts. The result
// is a mean over all timed frames, so a single slow frame is spread out, not shown.
int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 20;
    if (!plat::video_init()) {
        std::fprintf(stderr, "no video driver for an offscreen OpenGL context\n");
        return 1;
    }
    plat::window_params p;
    p.title = "bench cg check";
    p.width = 1024;
    p.height = 768;
    p.hidden = true;
    plat::window_id window = plat::window_create(p);
    plat::gl_context context = window ? plat::gl_create_context(window, nullptr) : nullptr;
    if (!context || !plat::gl_make_current(window, context)) {
        std::fprintf(stderr, "no OpenGL context\n");
        return 1;
    }
    plat::set_current_dir(FRAMBECK_ROOT_DIR);
    OGL_caps_init();
    OGL_font_reload(2);
    window_record.win_enum = 622;
    window_record.client_w = 1024;
    window_record.client_h = 768;
    window_record.content_w = 1024;
    window_record.content_h = 768;
    OGL_set_ui_view();

    acf_slots.resize(acf_num_slots);
    flt_slots.resize(acf_num_slots);
    acf_slots[0].acf_reset_new(0);
    flt_slots[0].flt_reset(0);
    acf_struct& a = acf_slots[0];
    wb_envelope_ready = 1;  // the station table is set up here, not by CG SET

    for (int loaded : {3, 6, 19}) {
        // Clears stations 0 to 19 on each pass, so no weight is left from the count before; each
        // station then sits at its own _z_ref, 0 to 19.
        for (int k = 0; k < 20; ++k) {
            a._cgpt[static_cast<size_t>(k)] = acf_cgpt();
            a._cgpt[static_cast<size_t>(k)]._z_ref = static_cast<float>(k);
        }
        a._cgpt[0]._w_max = 2000;
        // Gives each loaded station a different maximum: 3 stations get 101, 102 and 103. The
        // largest count, 19, ends at the last index cleared above.
        for (int k = 1; k <= loaded; ++k) a._cgpt[static_cast<size_t>(k)]._w_max = 100.0f + k;
        wb_envelope = wb_envelope_t();
        BTN_begin_frame();
        draw_cg_check(a);  // first frame sets the envelope
        glFinish();
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) {
            BTN_begin_frame();
            draw_cg_check(a);
        }
        // OpenGL may return before the drawing is done, so the queue is drained before the clock
        // is read.
        glFinish();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames;
        std::printf("CG CHECK, %2d loaded stations: %8.2f ms per frame (%lld loadings a frame)\n", loaded, ms,
                    cg_check_last_frame_loadings);
    }
    plat::gl_delete_context(context);
    plat::window_destroy(window);
    return 0;
}
