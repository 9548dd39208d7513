// The frame time of the panel editor screen (window 602) with 500 generic
// and picture instruments on the 2-D panel, drawn by the OpenGL driver of
// this machine (llvmpipe on the test machines) in a hidden 1024 x 768
// window, and the texture requests the canvas makes in a second, unchanged
// frame (there should be none).
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "acf/acf_struct.h"
#include "acf/inst_images.h"
#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/log.h"
#include "base/pref.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/REN_graphstate.h"
#include "ogl/tman.h"
#include "paneledit/pnl_canvas.h"
#include "paneledit/pnl_document.h"
#include "platform/plat.h"

namespace {
using clock_type = std::chrono::steady_clock;
}

// Prepares a hidden window, the drawing caches and a panel of 500 instruments in slot 0, then
// measures draw_panel_editor in two ways. The first two draws are neither counted nor timed, so
// that loading is over before measuring starts. The third is used only to count texture requests,
// and the loop after it gives the mean frame time. The order matters, because both figures are
// meant for a screen that is already built.
int main(int argc, char** argv)
{
    // atoi gives 0 for text that is not a number; the lower bound of 1 keeps the mean below from
    // dividing by zero.
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    root_folder = std::string(FRAMBECK_ROOT_DIR) + "/";
    plat::set_current_dir(root_folder);
    // The clock count in the name keeps runs from writing to one another's log.
    const std::string log_path =
        (std::filesystem::temp_directory_path() /
         ("frambeck_bench_panel_editor_" + std::to_string(clock_type::now().time_since_epoch().count()) + ".txt"))
            .string();
    log_stream.open(log_path, std::ios::binary | std::ios::trunc);
    cmdline_parse("--fps_test=1");
    if (!plat::video_init()) {
        std::printf("no video\n");
        return 1;
    }
    plat::window_params p;
    p.title = "bench";
    p.width = 1024;
    p.height = 768;
    p.hidden = true;
    plat::window_id window = plat::window_create(p);
    plat::gl_context context = window ? plat::gl_create_context(window, nullptr) : nullptr;
    if (!context || !plat::gl_make_current(window, context)) {
        std::printf("no OpenGL context\n");
        return 1;
    }
    OGL_caps_init();
    gl_state_cache_forget();
    REN_reset_texture_cache();
    tman_make_blank_gray();
    window_record.client_w = 1024;
    window_record.client_h = 768;
    window_record.win_enum = 602;
    OGL_set_ui_view();
    // The left and right widths add up to the client width of 1024, so a change to one needs a
    // change to the others.
    pref_values.split_left = 768;
    pref_values.split_right = 256;
    pref_values.split_rv = 384;
    pref_values.split_lv = 192;

    acf_slots.resize(acf_num_slots);
    for (int i = 0; i < acf_num_slots; ++i) acf_slots[static_cast<size_t>(i)].acf_reset_new(i);
    acf_struct& acf = acf_slots[0];
    acf.panel_insts.clear();
    const int types[5] = {802, 803, 799, 1, 2};
    for (int i = 0; i < 500; ++i) {
        pnl_inst r;
        pnl_inst_init(r);
        // Cycles through the five types, which gives 100 instruments of each.
        r.type = types[i % 5];
        // Lays out 25 columns 40 apart and 20 rows 35 apart. The last instrument, 499, is in
        // column 24 and row 19, at 1000.5, 705.5.
        r.pos_x = 40.5f + (i % 25) * 40;
        r.pos_y = 40.5f + (i / 25) * 35;
        r.key_frame_count = 2;
        r.key_frame_input[1] = 1;
        r.key_frame_output[1] = 90;
        acf.panel_insts.push_back(r);
    }
    // Has to agree with the number of instruments pushed by the loop above.
    acf.panel_2d_count = 500;
    load_panel_background();

    draw_panel_editor();  // builds the screen, loads every picture
    draw_panel_editor();
    glFinish();
    // Zeroed only after the loading draws, and copied right after the next one, before the timed
    // loop can add to it.
    pnl_canvas_texture_requests = 0;
    draw_panel_editor();
    const long unchanged_requests = pnl_canvas_texture_requests;

    const auto t0 = clock_type::now();
    for (int i = 0; i < frames; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        draw_panel_editor();
        // Finishing inside the loop charges each frame with its own drawing, so frames cannot
        // overlap in the queue.
        glFinish();
    }
    const double ms = std::chrono::duration<double, std::milli>(clock_type::now() - t0).count() / frames;
    std::printf("panel editor, window 602, 500 instruments, %s:\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("  frame time, mean of %d frames:      %8.2f ms\n", frames, ms);
    std::printf("  texture requests of an unchanged frame: %ld\n", unchanged_requests);
    // The log is closed first because some systems refuse to delete an open file.
    log_stream.close();
    std::filesystem::remove(log_path);
    return 0;
}
