// A stand-in for the program in end-to-end tests of the question asked
// before New, Open and Quit.  It starts as the program does and reopens the
// aircraft of "_acf_path_rel" (a new one when that fails); then it marks the
// aircraft changed, as a click in a design window does, and runs the frame
// loop until the quit flag, ending as the program ends.
//
// With FRAMBECK_PROBE_WEAPON naming a weapon file (root-relative) both the
// aircraft and the weapon hold real edits: the aircraft gets the tail number
// "N999ZZ" and the speed and weights that pass the design checks (so that a
// save brings up no alert), and the weapon file, written new when it is
// missing, is loaded as the edited weapon and given 777 rounds of ammo.
// Usage: changed_aircraft_probe [program options]
#include <cstdlib>
#include <cstring>
#include <string>

#include "acf/acf_struct.h"
#include "acf/wepn.h"
#include "acf/wpn_struct.h"
#include "base/app_state.h"
#include "base/file_ops.h"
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

    if (const char* weapon = std::getenv("FRAMBECK_PROBE_WEAPON")) {
        acf_struct& a = acf_slots[0];
        std::strncpy(a._tailnum, "N999ZZ", sizeof a._tailnum - 1);
        a._Vne_kts = 200;
        a._m_empty = 1000;
        a._m_max = 2000;
        wpn_struct& w = a.wpn_slots[24];
        if (!file_exists(weapon)) {
            reset_weapon_slot(24);
            wepn_read_write(w, 1, 0, 24, weapon, 1);
        }
        wepn_read_write(w, 0, 0, 24, weapon, 1);
        edited_weapon_file.remember(weapon);
        w.weapon_ammo = 777;
        w.weapon_is_modified = 1;
    }

    while (!app_flags[flag_quit]) main_loop_step();
    hl_exit(1);
    return 0;
}
