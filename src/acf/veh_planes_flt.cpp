/*
 * Tells whether the aircraft has a part or a powered bus; both answers are 0 while flt_acf is
 * null.
 */
#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/alert.h"

int flt_struct::has_this_part(int part) const
{
    if (part > 94) {
        alert_box(0, "Bad has_this_part search type!", "", "", "", 3, "veh_planes_flt", 1293);
        return 0;
    }
    if (!flt_acf) return 0;
    // With _num_prop 2, part 1 gives 1 and part 2 gives 0.
    if (part < 8) return part < flt_acf->_num_prop;
    return part < (int)flt_acf->_part.size() ? flt_acf->_part[part]._part_specs_eq : 0;
}

int flt_struct::flt_bus_powered(int bus_mask) const
{
    if (!flt_acf) return 0;
    // Bit b selects bus b: mask 5 tests bus 2, then bus 0.
    for (int b = 5; b >= 0; --b)
        if ((bus_mask >> b & 1) && b < flt_acf->_num_buses && flt_bus_volts[b] > flt_acf->_red_lo_bat_volt) return 1;
    return 0;
}
