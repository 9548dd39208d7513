// A stand-in for the program in end-to-end tests of the body editor: it
// starts like the program (hl_init), gives the new aircraft a fuselage of
// ten round stations, loads the image named by FRAMBECK_BODY_BG (when set)
// as the TOP background, and shows the Fuselage window until the window is
// closed.
// Usage: body_editor_probe [options]
#include <cmath>
#include <cstdlib>
#include <string>

#include "acf/acf_struct.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "app/window_switch.h"
#include "base/app_state.h"
#include "design/body_editor.h"
#include "ogl/tman.h"

int main(int argc, char** argv)
{
    std::string options;
    for (int i = 1; i < argc; ++i) options += std::string(options.empty() ? "" : " ") + argv[i];
    const char* args[1] = {options.c_str()};
    hl_init(1, args);
    main_loop_step();

    acf_part& body = acf_slots[0]._part[56];
    body._part_specs_eq = 1;
    body._part_rad = 5;
    body._s_dim = 10;
    body._r_dim = 16;
    for (int s = 0; s < 10; ++s) {
        const float r = 4.0f * std::sin(3.14159265f * (s + 0.5f) / 10.0f);
        for (int k = 0; k < 8; ++k) {
            const float a = 3.14159265f * k / 7.0f;
            float* p = body._geo_xyz[s][k];
            p[0] = r * std::sin(a);
            p[1] = r * std::cos(a);
            p[2] = 3.0f * s;
        }
    }
    if (const char* bg = std::getenv("FRAMBECK_BODY_BG"))
        body_top_bg.texture = tman_load(0, body_top_bg_slot, 2, 2, bg);

    switch_window(612);
    while (!app_flags[flag_quit]) main_loop_step();
    hl_exit(1);
    return 0;
}
