// Services of the aircraft layer that are not built yet: each logs once
// that it is not available.
#include "acf/acf_angles.h"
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
void wepn_place(int, int) { placeholder_note("Weapon drawing"); }
void wepn_draw(int, int, int, int, int) { placeholder_note("Weapon drawing"); }
