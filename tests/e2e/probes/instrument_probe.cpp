// A stand-in for the panel canvas in end-to-end tests of the generic
// instruments: it starts like the program (hl_init), puts one gen_needle
// (inputs 0 and 1, outputs 30 and 290, the default pictures) on the edited
// aircraft's 2-D panel and loads its pictures as opening an aircraft does.
// The first frame draws it with animation off (its dataref enters the
// preview values); every later frame draws it in the middle of the window,
// animated, at t = 1 s, until the window is closed.  Then it prints
// "dataref <entries after the first frame> <value>" and "tip <x> <y>", the
// window pixel (from the bottom left) where the needle's red tip lies.
// Usage: instrument_probe [options]
#include <cmath>
#include <cstdio>
#include <string>

#include "acf/acf_struct.h"
#include "acf/inst_draw_ctx.h"
#include "acf/inst_generic.h"
#include "acf/inst_images.h"
#include "app/main_loop.h"
#include "app/window_switch.h"
#include "app/startup.h"
#include "base/app_state.h"
#include "base/frame_clock.h"
#include "base/pref.h"
#include "ogl/OGL_view.h"
#include "ogl/ui_palette.h"

namespace {
void draw_needle(float x, float y, float t)
{
    const float saved_x = window_record.content_x, saved_y = window_record.content_y;
    const float saved_t = frame_clock.seconds_since_start;
    window_record.content_x = x;
    window_record.content_y = y;
    frame_clock.seconds_since_start = t;
    ui_palette.set_rgb(57, 1, 1, 1);
    inst_draw_begin(0);
    draw_generic_instrument();
    inst_draw_begin(-1);
    window_record.content_x = saved_x;
    window_record.content_y = saved_y;
    frame_clock.seconds_since_start = saved_t;
}
}  // namespace

int main(int argc, char** argv)
{
    std::string options;
    for (int i = 1; i < argc; ++i) options += std::string(options.empty() ? "" : " ") + argv[i];
    const char* args[1] = {options.c_str()};
    hl_init(1, args);
    main_loop_step();
    // The probe draws its own screen as the program's modal screens do: under
    // a window id of the modal range, so the frame draws no design window
    // over it.
    switch_window(991);

    acf_struct& acf = acf_slots[0];
    pnl_inst needle;
    pnl_inst_init(needle);
    needle.type = 802;
    needle.key_frame_count = 2;
    needle.key_frame_input[1] = 1;
    needle.key_frame_output[0] = 30;
    needle.key_frame_output[1] = 290;
    needle.key_frame_curve[0] = needle.key_frame_curve[1] = 1;
    std::snprintf(needle.dataref, sizeof needle.dataref, "sim/probe/needle");
    acf.panel_insts.assign(1, needle);
    acf.panel_2d_count = 1;
    reload_panel_textures();

    const float x = std::floor(window_record.client_w / 2.0f), y = std::floor(window_record.client_h / 2.0f - 40);
    pref_values.animate_insts = 0;
    OGL_clear_window();
    draw_needle(x, y, 1);
    const size_t entries = preview_dataref_values.size();
    const float value = preview_dataref_get("sim/probe/needle");
    main_loop_step();
    pref_values.animate_insts = 1;
    while (!app_flags[flag_quit]) {
        OGL_clear_window();
        draw_needle(x, y, 1);
        main_loop_step();
    }
    // The tip's red band lies 20 to 32 points out from the centre, turned
    // 160 degrees to the right of straight up.
    const double a = 160 * 3.14159265358979 / 180, s = window_record.canvas_scale > 0 ? window_record.canvas_scale : 1;
    std::printf("dataref %zu %g\n", entries, value);
    std::printf("tip %d %d\n", static_cast<int>(std::lround((x + 26 * std::sin(a)) / s)),
                static_cast<int>(std::lround((y + 26 * std::cos(a)) / s)));
    std::printf("up %d %d\n", static_cast<int>(std::lround(x / s)), static_cast<int>(std::lround((y + 26) / s)));
    std::fflush(stdout);
    hl_exit(1);
    return 0;
}
