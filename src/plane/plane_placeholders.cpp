// Services of the aircraft geometry and preview that are not built yet:
// each logs once that it is not available.
#include "base/log.h"
#include "plane/body_smooth.h"
#include "plane/obj8_export.h"
#include "plane/part.h"
#include "plane/plane_display.h"
#include "plane/plane_paint.h"
#include "plane/preview.h"

void rebuild_aircraft_display(int, int, int) { placeholder_note("rebuild_aircraft_display"); }
void preview_show_cockpit_and_lights() { placeholder_note("preview_hidden_flags"); }
void preview_spin_start(float) { placeholder_note("The preview turn"); }
void obj8_export_request(const std::string&, int) { placeholder_note("The object export"); }
// Nothing can ask for an export yet, so none is ever pending.
bool obj8_export_requested()
{
    placeholder_note("The object export");
    return false;
}
void load_aircraft_paint(acf_struct&) { placeholder_note("load_aircraft_paint"); }
void export_obj7(acf_struct&, int) { placeholder_note("export_obj7"); }
void smooth_part(acf_part&, int) { placeholder_note("smooth_part"); }
void part_build_geometry(acf_part&, acf_struct*, int, int) { placeholder_note("part_build_geometry"); }
void draw_aircraft_view(acf_struct&, int, float, float, float, float, double, double, double, float, float, float,
                        double)
{
    placeholder_note("The aircraft view");
}
