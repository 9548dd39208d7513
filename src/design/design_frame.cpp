#include "design/design_frame.h"

#include "acf/acf_struct.h"
#include "acf/airfoil.h"
#include "acf/flt_struct.h"
#include "design/body_editor.h"
#include "design/main_view.h"
#include "design/page_texture_region.h"
#include "plane/fm_fcon.h"

void design_frame()
{
    if (!acf_slots.empty()) draw_design_window(acf_slots[0]);
    update_aircraft_and_main_view();
}

// Each view puts back its own share: the body editor its zoom and both its
// background images, the texture region view its zoom, the main view its
// background image.
void design_view_state_reset()
{
    body_editor_view_reset();
    texture_view_reset();
    main_view_background_reset();
}
