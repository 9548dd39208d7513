#include "design/design_frame.h"

#include "acf/acf_struct.h"
#include "acf/airfoil.h"
#include "acf/flt_struct.h"
#include "design/body_editor.h"
#include "design/main_view.h"
#include "design/page_texture_region.h"
#include "ogl/OGL_view.h"
#include "plane/fm_fcon.h"

bool (*design_cover_hook)(std::vector<OGL_cover_rect>*) = nullptr;

void design_frame()
{
    // The main view, drawn last, paints its rectangle opaque: what the
    // window draws wholly under it before then is left out (the cover).
    float left, bottom, right, top;
    std::vector<OGL_cover_rect> body;
    OGL_cover_end();
    if (!acf_slots.empty() && !flt_slots.empty() && main_view_rect(&left, &bottom, &right, &top)) {
        OGL_cover_begin(left, bottom, right, top);
    } else if (!acf_slots.empty() && design_cover_hook && design_cover_hook(&body)) {
        for (const OGL_cover_rect& r : body) OGL_cover_add(r.x0, r.y0, r.x1, r.y1);
    }
    if (!acf_slots.empty()) draw_design_window(acf_slots[0]);
    update_aircraft_and_main_view();
    // A cover nobody took up (another window came up during the frame) gets
    // the window's flat fill, as it had before the window drew.
    if (OGL_cover_active()) {
        const std::vector<OGL_cover_rect> left_over = OGL_cover_rects();
        OGL_cover_end();
        for (const OGL_cover_rect& r : left_over) OGL_draw_rect(43, 1, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    }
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
