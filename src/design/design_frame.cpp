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

void update_aircraft_and_main_view()
{
    if (acf_slots.empty()) return;
    acf_struct& acf = acf_slots[0];
    // A wing switched on this frame, or another aircraft, gets its airfoils.
    reload_part_airfoils(acf, 0);
    // Derived members follow the edited ones every frame, so what is saved
    // is what the frame showed.
    acf.acf_update_derived();
    // The moving parts of the edited aircraft follow its controls.
    if (!flt_slots.empty()) fm_fcon_step(flt_slots[0]);
}
