// Services of the aircraft geometry and preview that are not built yet:
// each logs once that it is not available.
#include "base/log.h"
#include "plane/aircraft_lights.h"
#include "plane/obj8_export.h"
#include "plane/part.h"
#include "plane/plane_display.h"
#include "plane/plane_paint.h"
#include "plane/preview.h"

void rebuild_aircraft_display(int, int, int) { placeholder_note("rebuild_aircraft_display"); }
void preview_show_cockpit_and_lights() { placeholder_note("preview_hidden_flags"); }
void preview_spin_start(float) { placeholder_note("The preview turn"); }
void load_aircraft_paint(acf_struct&) { placeholder_note("load_aircraft_paint"); }
void draw_aircraft_view(acf_struct&, int, float, float, float, float, double, double, double, float, float, float,
                        double)
{
    placeholder_note("The aircraft view");
}
void aircraft_lights(acf_struct&, gl_capture&, int) { placeholder_note("aircraft_lights"); }
void draw_overlay_markers(acf_struct&) { placeholder_note("draw_overlay_markers"); }
// Nothing can hide the cockpit object until the show/hide tree exists.
bool preview_cockpit_hidden()
{
    placeholder_note("preview_hidden_flags");
    return false;
}
