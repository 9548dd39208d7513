#include "design/design_frame.h"

#include "acf/acf_struct.h"
#include "acf/airfoil.h"
#include "acf/flt_struct.h"
#include "design/body_editor.h"
#include "design/main_view.h"
#include "design/page_texture_region.h"
#include "ogl/OGL_cover.h"
#include "plane/fm_fcon.h"

bool (*design_cover_hook)(std::vector<OGL_cover_rect>*) = nullptr;
bool design_cover_on = true;

void design_frame()
{
    // The main view, drawn last, paints its rectangle opaque (or the panel
    // editor's widgets theirs): what the window draws wholly under it before
    // then is left out.  The drawer closes the promise just before it paints
    // (draw_main_view, draw_panel_editor); a window switched or opened in
    // the middle of the frame closes it before that window draws.
    OGL_cover_promise cover;
    float left, bottom, right, top;
    std::vector<OGL_cover_rect> body;
    if (!design_cover_on) {
    } else if (!acf_slots.empty() && !flt_slots.empty() && main_view_rect(&left, &bottom, &right, &top)) {
        cover.add(left, bottom, right, top);
    } else if (!acf_slots.empty() && design_cover_hook && design_cover_hook(&body)) {
        for (const OGL_cover_rect& r : body) cover.add(r);
    }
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
