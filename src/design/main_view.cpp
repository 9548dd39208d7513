// The main 3-D view of the edited aircraft.
#include "design/main_view.h"

#include <algorithm>
#include <string>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/app_state.h"
#include "base/frame_clock.h"
#include "base/hl_math.h"
#include "base/localisation.h"
#include "base/pref.h"
#include "design/design_update.h"
#include "gui/butn.h"
#include "gui/command_registry.h"
#include "gui/opensave.h"
#include "ogl/OGL_cover.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_view.h"
#include "ogl/tman.h"
#include "plane/fm_fcon_stages.h"
#include "plane/preview.h"

int main_bg_texture = 0;
int main_bg_lock_zoom = 0;
float main_bg_zoom = 1.0f;

void main_view_background_reset()
{
    main_bg_texture = 0;
    main_bg_zoom = 1.0f;
}

namespace {

// One line in a box of the bar, `width` points for the text: a longer text
// shows its end after "..." and whole under the mouse.
void label(int colour, float x, float y, const std::string& text, float width)
{
    BTN_draw_fitted_text(colour, x, y, text, width, 0);
    if (BTN_trace.on) BTN_trace_add("label", x, y, width, 0, 0, 0, 0, 0, text, nullptr);
}

void status_bar(const acf_struct& acf)
{
    // The three background buttons stand side by side from the left; each
    // moves right only as far as keeps it clear of the one before, and the
    // path box starts after the last of them.
    const std::string bitmap = translate("BACKGROUND BITMAP"), clear = translate("CLEAR"),
                      lock = translate("LOCK ZOOM");
    const float x_bitmap = 77;
    const float x_clear = BTN_button_after(167, x_bitmap + BTN_button_auto_width(bitmap) / 2, clear);
    const float x_lock = BTN_button_after(230, x_clear + BTN_button_auto_width(clear) / 2, lock);
    const float path_left = std::max(277.0f, x_lock + BTN_button_auto_width(lock) / 2 + 4), path_right = 777;
    BTN_frame1(9, (path_left + path_right) / 2, 14, path_right - path_left, 0);
    BTN_frame1(9, 899, 14, 230, 0);
    // Each text keeps as far from its box's right end as from its left one
    // (the box reaches 2 points past the width it is given on each side).
    label(54, path_left + 5, 11, acf.acf_path, path_right - path_left - 10);
    label(54, 792, 11,
          format_two_floats(translate("ground attitude: %1.2f deg, %1.2f ft.").c_str(), acf._the_eqlbm, acf._h_eqlbm),
          899 + 115 - 5 - 792);
    if (BTN_button(x_bitmap, 15, 0, main_bg_texture != 0, 1, bitmap, "-")) {
        std::string path;
        if (opensave_modal(999, 12, path, 0)) main_bg_texture = tman_load(0, tman_slot_main_bg, 2, 2, path);
    }
    if (BTN_button(x_clear, 15, 0, 0, 1, clear, "-")) main_bg_texture = 0;
    if (BTN_button(x_lock, 15, 0, main_bg_lock_zoom != 0, 1, lock, "-")) main_bg_lock_zoom = !main_bg_lock_zoom;
}

void background(float left, float bottom, float right, float top)
{
    if (!main_bg_texture) return;
    if (!main_bg_lock_zoom) main_bg_zoom = (float)preview_zoom;
    const float iw = tman_image_width(tman_slot_main_bg), ih = tman_image_height(tman_slot_main_bg);
    const float tw = tman_tex_width(tman_slot_main_bg), th = tman_tex_height(tman_slot_main_bg);
    const float W = right - left, H = top - bottom;
    if (iw <= 0 || ih <= 0 || tw <= 0 || th <= 0 || W <= 0 || H <= 0 || main_bg_zoom <= 0) return;
    const float fit = std::max(iw / W, ih / H);
    const float s = (1.0f / fit) * (float)preview_zoom / main_bg_zoom;
    const float cx = 0.5f * (left + right), cy = 0.5f * (bottom + top);
    const float hw = 0.5f * iw * s, hh = 0.5f * ih * s;
    const float s2 = iw / tw, t2 = ih / th;
    OGL_draw_tex_quad(tman_slot_main_bg, 61, 0.5f, cx - hw, cy - hh, 0, 0, cx - hw, cy + hh, 0, t2, cx + hw, cy + hh,
                      s2, t2, cx + hw, cy - hh, s2, 0, 1, 1, 0);
}

}  // namespace

bool main_view_rect(float* left, float* bottom, float* right, float* top)
{
    const window_record_t& w = window_record;
    const int id = w.win_enum;
    if (id != 0 && (id == 602 || id == 603 || !(w.client_w - w.content_w > 100))) return false;
    if (id == 0) {
        // The frame drawn round the view reaches 14 points below it: from 39
        // it clears the status bar's buttons.
        *left = 10;
        *bottom = 39;
        *right = w.content_w - 10;
        *top = w.content_h - 30;
    } else {
        *left = w.content_w + 10;
        *right = w.client_w - w.content_x - 10;
        *bottom = 10 - w.content_y;
        *top = w.client_h - w.content_y - 10;
    }
    return true;
}

void main_view_spin(float dt)
{
    if (preview_spin_angle >= preview_spin_target || flt_slots.empty()) return;
    preview_spin_angle += dt * 60.0f;
    flt_struct& flt = flt_slots[0];
    flt.view_the = 0.0f;
    flt.view_psi = fm_wrap_360(270.0f - preview_spin_angle);
    flt.view_phi = fm_wrap_360(-preview_spin_angle);
}

void draw_main_view(acf_struct& acf)
{
    float left, bottom, right, top;
    if (!main_view_rect(&left, &bottom, &right, &top)) return;
    BTN_frame2(18, left, bottom, right - left, top - bottom, "", 1.0f);
    // The flat rectangle paints the view opaque: the frame's promise ends
    // here (what it promised elsewhere gets the window's flat fill).
    OGL_cover_close({{left, bottom, right, top}});
    OGL_draw_rect(3, 1.0f, left, bottom, right - left, top - bottom);
    if (window_record.win_enum == 0) status_bar(acf);
    main_view_spin(frame_clock.scaled_dt);
    background(left, bottom, right, top);
    if (!flt_slots.empty()) {
        const flt_struct& flt = flt_slots[0];
        draw_aircraft_view(acf, pref_values.draw_type, left, bottom, right, top, (float)flt.view_pos[0],
                           (float)flt.view_pos[1], (float)flt.view_pos[2], flt.view_psi, flt.view_the, flt.view_phi,
                           (float)preview_zoom);
    }
    // The tree over the view, so that the aircraft never covers it.
    main_view_show_hide_tree(left, bottom, top);
}
