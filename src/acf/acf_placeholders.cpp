// Services of the aircraft layer that are not built yet: each logs once
// that it is not available.
#include "acf/acf_angles.h"
#include "acf/acf_v9.h"
#include "base/log.h"

void combine_euler_angles(float heading1, float, float* heading, float pitch1, float, float* pitch, float roll1, float,
                          float* roll)
{
    placeholder_note("combine_euler_angles");
    *heading = heading1;
    *pitch = pitch1;
    *roll = roll1;
}

// No old file can be read yet, so it is refused.
int acf_import_legacy(acf_struct&, text_reader&, int)
{
    placeholder_note("acf_import_legacy");
    return 0;
}

