// A stand-in for the program in end-to-end tests of the controls: it starts
// like the program (hl_init), then draws one of each control kind every
// frame over the main window until the window is closed, and prints the
// values the controls edit, one "name value" per line, before it shuts
// down.  Weights are shown in metric.
// Usage: controls_probe [options]
#include <cstdio>
#include <string>

#include "base/app_state.h"
#include "app/main_loop.h"
#include "app/window_switch.h"
#include "base/pref.h"
#include "app/startup.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_view.h"

int main(int argc, char** argv)
{
    std::string options;
    for (int i = 1; i < argc; ++i) options += std::string(options.empty() ? "" : " ") + argv[i];
    const char* args[1] = {options.c_str()};
    hl_init(1, args);
    main_loop_step();
    pref_values.is_metric = 1;
    // The probe draws its own screen as the program's modal screens do: under
    // a window id of the modal range, so the frame draws no design window
    // over it.
    switch_window(991);

    float length = 12.3f, weight_lb = 100.0f, arm_ft = 10.0f;
    int count = 42, check = 1, round_box = 0, radio = 1, tab = 0, popup = 1, slider = 30, scroll = 10;
    int presses = 0;
    BTN_list list;
    list.init(0, 15, 560, 200, 760, 330);
    while (!app_flags[flag_quit]) {
        OGL_clear_window();
        BTN_panel(0, 16, 20, 20, 900, 560, "Controls", nullptr, nullptr);
        BTN_tab(0, 0, &tab, 0, "First");
        BTN_tab(1, 0, &tab, 1, "Second");

        BTN_float_field(140, 500, &length, 4, 1, 0, 500, "length|(ft) { a length", nullptr);
        BTN_weight_field(140, 450, &weight_lb, 4, 1, "weight|(--) { a weight in (--)");
        BTN_arm_digits(140, 400, &arm_ft, 1, "arm|(--) { the tank", 'z', 4, 2, nullptr);
        BTN_int_digits(140, 350, &count, 3, 0, "count|");
        BTN_number_display(140, 300, 3.75f, 5, 2, "shown|(kt)", 3);

        if (BTN_button(360, 500, 0, 0, 0, "Press me { counts presses", "a push button")) ++presses;
        BTN_button(360, 450, 120, 1, 0, "Latched", "-");
        BTN_check(320, 400, &check, "check|box", 0);
        BTN_check(320, 370, &round_box, "round|box", 1);
        for (int i = 0; i < 3; ++i)
            BTN_radio(320 + 70.0f * i, 330, &radio, i, "|" + std::to_string(i + 1));
        BTN_popup(380, 290, &popup, "Outside-Inside-Glass", "view|(pop-up)", '-');

        BTN_slider(0, 600, 400, 520, 0, 100, &slider);
        BTN_scroll_v(660, 400, 520, 100, 20, &scroll);
        BTN_scroll_h(380, 700, 880, 100, 20, &scroll);
        list.begin(15);
        while (list.next_row())
            OGL_draw_string(54, static_cast<float>(list.x + 6), static_cast<float>(list.y - 11),
                            "row " + std::to_string(list.row), 0, 0, 0, 1);
        main_loop_step();
    }
    std::printf("length %.4f\nweight_lb %.4f\narm_ft %.4f\ncount %d\ncheck %d\nround %d\nradio %d\npopup %d\n"
                "slider %d\nscroll %d\npresses %d\n",
                length, weight_lb, arm_ft, count, check, round_box, radio, popup, slider, scroll, presses);
    std::fflush(stdout);
    hl_exit(1);
    return 0;
}
