// Services of the design windows that are not built yet: each draws nothing
// and logs once that it is not available.
#include "base/log.h"
#include "design/aircraft_view.h"
#include "design/body_editor.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "design/design_update.h"

// The body editor's share is built; the other views' shares are not.
void design_view_state_reset()
{
    body_editor_view_reset();
    placeholder_note("design_view_state");
}
void draw_main_view(acf_struct&) { placeholder_note("The main view"); }

void draw_engines_window(acf_struct&) { placeholder_note("The Engines window"); }
void draw_aircraft_view(int, float, float, float, float, double, double, double, float, float, float, double)
{
    placeholder_note("The aircraft view");
}

