// A stand-in for the program in end-to-end tests of the Speedbrakes tab: it
// starts like the program (hl_init), gives the new aircraft four body-mounted
// speed brakes of 4 x 3 feet in a plan view 10 feet wide, and shows the
// Control Geometry window on its Speedbrakes tab until the window is closed.
// Usage: speedbrake_probe [options]
#include <string>

#include "acf/acf_struct.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "app/window_switch.h"
#include "base/app_state.h"
#include "design/design_frame.h"

int main(int argc, char** argv)
{
    std::string options;
    for (int i = 1; i < argc; ++i) options += std::string(options.empty() ? "" : " ") + argv[i];
    const char* args[1] = {options.c_str()};
    hl_init(1, args);
    main_loop_step();

    acf_struct& acf = acf_slots[0];
    acf._speedbrake_size = 10;
    for (acf_door& d : acf._sbrk) {
        d._type = 1;
        const float corner[4][2] = {{-2, -1}, {2, -1}, {2, -4}, {-2, -4}};
        const int at[4][2] = {{0, 0}, {0, 3}, {3, 3}, {3, 0}};
        for (int k = 0; k < 4; ++k) {
            d._geo[at[k][0]][at[k][1]][0] = corner[k][0];
            d._geo[at[k][0]][at[k][1]][1] = corner[k][1];
        }
    }
    window_tab[618] = 3;
    switch_window(618);
    while (!app_flags[flag_quit]) main_loop_step();
    hl_exit(1);
    return 0;
}
