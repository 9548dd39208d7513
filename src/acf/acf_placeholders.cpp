// Services of the aircraft layer that are not built yet: each logs once
// that it is not available.
#include "acf/acf_angles.h"
#include "acf/airfoil.h"
#include "acf/wepn.h"
#include "base/log.h"

void combine_euler_angles(float heading1, float, float* heading, float pitch1, float, float* pitch, float roll1, float,
                          float* roll)
{
    placeholder_note("combine_euler_angles");
    *heading = heading1;
    *pitch = pitch1;
    *roll = roll1;
}

void reload_part_airfoils(acf_struct&, int) { placeholder_note("reload_part_airfoils"); }

int wepn_read_write(wpn_struct&, int, int, int, const std::string&, int)
{
    placeholder_note("wepn_read_write");
    return 0;
}
void wepn_mark_absent(wpn_struct&) { placeholder_note("wepn_mark_absent"); }
void reload_weapon_attachments(const std::string&) { placeholder_note("wepn_read_write"); }
