// Services of the aircraft geometry and preview that are not built yet:
// each logs once that it is not available.
#include "base/log.h"
#include "plane/body_smooth.h"
#include "plane/obj8_export.h"
#include "plane/part.h"
#include "plane/preview.h"
#include "plane/aircraft_draw.h"
#include "plane/show_hide.h"

void preview_show_cockpit_and_lights() { placeholder_note("preview_hidden_flags"); }
void obj8_export_request(const std::string&, int) { placeholder_note("The object export"); }
// Nothing can ask for an export yet, so none is ever pending.
bool obj8_export_requested()
{
    placeholder_note("The object export");
    return false;
}
void export_obj7(acf_struct&, int) { placeholder_note("export_obj7"); }
void smooth_part(acf_part&, int) { placeholder_note("smooth_part"); }
void part_build_geometry(acf_part&, acf_struct*, int, int) { placeholder_note("part_build_geometry"); }
// The drawing pass is built with the part grids.
void draw_aircraft_model(acf_struct&, const char*, int, int) { placeholder_note("draw_aircraft_model"); }
void set_preview_attitude(flt_struct&, float, float, float, int) { placeholder_note("set_preview_attitude"); }
// Until the tree exists nothing is hidden in it.
bool show_hide_spot_hidden(int)
{
    placeholder_note("The preview's show/hide tree");
    return false;
}
void capture_named_light(gl_capture*, float, float, float, const char*) { placeholder_note("The object recorder"); }
