// A stand-in for the program in end-to-end tests of the Viewpoint and
// Instrument Limits windows: it starts like the program (hl_init) and gives
// the new aircraft two engines, retractable gear, three exterior lights and
// a few instrument overrides; then it runs the frame loop, with no window
// open, until the program is told to quit.
// Usage: viewpoint_probe [options]
#include <string>

#include "acf/acf_struct.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "base/app_state.h"

int main(int argc, char** argv)
{
    std::string options;
    for (int i = 1; i < argc; ++i) options += std::string(options.empty() ? "" : " ") + argv[i];
    const char* args[1] = {options.c_str()};
    hl_init(1, args);
    main_loop_step();

    acf_struct& a = acf_slots[0];
    a._num_engn = 2;
    a._gear_retract = 1;
    a._lite.clear();
    const float dist[3] = {300, 0, 0};
    const int types[3] = {lite_landing, lite_nav_left, lite_beacon_rotate};
    for (int i = 0; i < 3; ++i) {
        acf_lite l;
        l.attach.acf_attach_init();
        l.attach._v10_att_z_acf_prt_ref = 5.0f * static_cast<float>(i);
        l._lite_type = types[i];
        l._dist = dist[i];
        l._width = 20;
        l._rgb[0] = l._rgb[1] = l._rgb[2] = 1;
        a._lite.push_back(l);
    }
    // Round overrides of ASI, MACH and HYD Q (halved above 200), RADALT;
    // digital overrides of ASI and MACH.
    for (int k : {0, 1, 16, 29}) a._cus_rnd_use[k] = 1;
    a._cus_non_lin[0] = 1;
    a._cus_doub_val[0] = 200;
    for (int k : {0, 1}) a._cus_dig_use[k] = 1;

    while (!app_flags[flag_quit]) main_loop_step();
    hl_exit(1);
    return 0;
}
