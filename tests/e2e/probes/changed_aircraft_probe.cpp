// A stand-in for the program in end-to-end tests of the question asked
// before New, Open and Quit.  It starts as the program does and reopens the
// aircraft of "_acf_path_rel" (a new one when that fails); then it marks the
// aircraft changed, as a click in a design window does, and runs the frame
// loop until the quit flag, ending as the program ends.
// Usage: changed_aircraft_probe [program options]
#include <string>

#include "acf/acf_struct.h"
#include "base/app_state.h"
#include "app/fbk_main.h"
#include "app/main_loop.h"
#include "design/design_frame.h"
#include "base/pref.h"
#include "app/startup.h"

int main(int argc, char** argv)
{
    std::string options;
    for (int i = 1; i < argc; ++i) options += std::string(options.empty() ? "" : " ") + argv[i];
    const char* args[1] = {options.c_str()};
    hl_init(1, args);
    design_view_state_reset();
    prefs_read_program_file(window_record.client_w, window_record.client_h);

    acf_slots[0].acf_path = pref_values.acf_path_rel;
    open_aircraft(0);
    acf_slots[0].is_modified = 1;

    while (!app_flags[flag_quit]) main_loop_step();
    hl_exit(1);
    return 0;
}
