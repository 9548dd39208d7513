#include "design/design_frame.h"

#include "acf/acf_struct.h"
#include "acf/airfoil.h"
#include "acf/flt_struct.h"
#include "plane/fm_fcon.h"

void design_frame()
{
    if (!acf_slots.empty()) draw_design_window(acf_slots[0]);
    update_aircraft_and_main_view();
}
