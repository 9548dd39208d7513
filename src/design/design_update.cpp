#include "design/design_update.h"

#include "acf/acf_struct.h"
#include "acf/airfoil.h"
#include "acf/flt_struct.h"
#include "base/frame_clock.h"
#include "base/pref.h"
#include "plane/fm_fcon.h"
#include "plane/obj8_export.h"
#include "plane/plane_paint.h"

void update_aircraft_and_main_view()
{
    if (acf_slots.empty()) return;
    update_aircraft_and_main_view(acf_slots[0]);
}

void update_aircraft_and_main_view(acf_struct& acf)
{
    // A livery chosen this frame gets its paint.
    if (acf.acf_flt && acf.acf_flt->livery_index != acf.acf_flt->livery_loaded) load_aircraft_paint(acf);
    // A wing switched on this frame, or another aircraft, gets its airfoils.
    reload_part_airfoils(acf, 0);
    // Springs follow the weights; the aircraft sinks onto its gear or bodies.
    design_ground_attitude(acf);
    design_blade_twist(acf);
    // Derived members follow the edited ones every frame, so what is saved
    // is what the frame showed.
    acf.acf_update_derived();

    if (flt_slots.empty()) return;
    flt_struct& flt = flt_slots[0];
    design_preview_inputs(acf, flt, frame_clock.seconds_since_start, frame_clock.scaled_dt, pref_values.move_cons);
    // The moving parts of the edited aircraft follow the inputs.
    fm_fcon_step(flt);
    if (obj8_export_requested()) design_export_pose(acf, flt);
    // Last, the main view shows what the frame made of the aircraft.
    draw_main_view(acf);
}

void design_settle_aircraft(acf_struct& acf)
{
    design_blade_twist(acf);
    acf.acf_update_derived();
    // One relaxation step per pass, as the frames take them, until a pass
    // leaves the attitude exactly as it found it (a float fixed point is
    // reached once the steps fall below the last digit).  Slowly settling
    // heavy aircraft take some ten thousand passes of a few microseconds.
    for (int pass = 0; pass < 200000; ++pass) {
        const float h = acf._h_eqlbm, the = acf._the_eqlbm;
        design_ground_attitude(acf);
        if (acf._h_eqlbm == h && acf._the_eqlbm == the) break;
    }
    // Where the passes ended is where the frames keep the aircraft; one
    // more pass derives the legs' deflections at that attitude, as the
    // frames will.
    design_keep_rest(acf);
    design_ground_attitude(acf);
    acf.acf_update_derived();
    design_keep_rest(acf);
}
