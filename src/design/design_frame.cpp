#include "design/design_frame.h"

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "plane/fm_fcon.h"

void design_frame()
{
    draw_design_window();
    update_aircraft_and_main_view();
}

void update_aircraft_and_main_view()
{
    // Derived members follow the edited ones every frame, so what is saved
    // is what the frame showed.
    if (!acf_slots.empty()) acf_slots[0].acf_update_derived();
    // The moving parts of the edited aircraft follow its controls.
    if (!flt_slots.empty()) fm_fcon_step(flt_slots[0]);
}
