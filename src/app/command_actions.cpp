// What the built-in commands do: the command registry calls these when a
// command begins, holds once a frame, and ends.  While a panel editor
// (window 602 or 603) is current the events go to the panel editor instead.
#include "app/command_actions.h"
#include "app/fbk_main.h"

#include <cstdint>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_read.h"
#include "base/app_state.h"
#include "base/pref.h"
#include "design/design_frame.h"
#include "gui/command_registry.h"
#include "ogl/qtim.h"
#include "panel/undo.h"
#include "paneledit/pnl_cmnd.h"
#include "plane/body_smooth.h"
#include "plane/plane_display.h"

namespace {
bool in_panel_editor()
{
    int w = window_record.win_enum;
    return w == 602 || w == 603;
}

// Brings an angle into 0..360 (360 itself stays).
float wrap_360(float a)
{
    while (a < 0.0f) a += 360.0f;
    while (a > 360.0f) a -= 360.0f;
    return a;
}

template <typename T>
void clamp_to(T& v, T lo, T hi)
{
    if (v < lo) v = lo;
    if (v > hi) v = hi;
}

// Smooths the parts first..last of a body group: every one in window 0, the
// one the tab selects in the group's own window, none elsewhere.  True when
// a part was smoothed.
bool smooth_group(acf_struct& acf, int first, int last, int own_window, int flag)
{
    int w = window_record.win_enum;
    if (w == 0) {
        for (int p = first; p <= last; ++p) smooth_part(acf._part[p], flag, p);
        return true;
    }
    if (w == own_window) {
        int p = first + window_tab[own_window];
        if (p >= first && p <= last) {
            smooth_part(acf._part[p], flag, p);
            return true;
        }
    }
    return false;
}

// Undo and redo put back what the step at the top of their stack holds: a
// body's grid or the panel's instruments change the aircraft again, the
// weapon's body the weapon.
void mark_what_a_step_puts_back(acf_struct& acf, const std::vector<undo_entry>& stack)
{
    if (stack.empty()) return;
    const undo_entry& e = stack.back();
    if (e.body == undo_weapon_body || e.body >= 0 || e.has_panel) acf.mark_changed(e.body == undo_weapon_body);
}

// The smoothing commands: what each smooths and what that changes.  The
// fuselage is smoothed from every window; a group of bodies from window 0
// (all of them) or its own window (the body of the tab shown).
struct smoothing {
    int ellipse, total;
    int first, last, own_window;  // own_window -1: every window
};
const smoothing smoothings[] = {
    {cmnd_esmooth_fuse, cmnd_tsmooth_fuse, 56, 56, -1},
    {cmnd_esmooth_body, cmnd_tsmooth_body, 57, 76, 613},
    {cmnd_esmooth_nace, cmnd_tsmooth_nace, 77, 84, 615},
    {cmnd_esmooth_fair, cmnd_tsmooth_fair, 85, 94, 616},
};

// Runs a smoothing command: the bodies it smooths are edits of the
// aircraft, the weapon's body an edit of the weapon, each marked changed so
// that Quit, New and Open ask before they are lost.
void smooth_command(acf_struct& acf, int index)
{
    if (index == cmnd_esmooth_wepn || index == cmnd_tsmooth_wepn) {
        wpn_struct* w = acf.edited_weapon();
        if (!w) return;
        smooth_part(w->weapon_body, index == cmnd_esmooth_wepn ? 0 : 1, undo_weapon_body);
        acf.mark_changed(true);
        return;
    }
    for (const smoothing& s : smoothings) {
        if (index != s.ellipse && index != s.total) continue;
        const int total = index == s.total ? 1 : 0;
        bool smoothed = true;
        if (s.own_window < 0)
            smooth_part(acf._part[static_cast<size_t>(s.first)], total, s.first);
        else
            smoothed = smooth_group(acf, s.first, s.last, s.own_window, total);
        if (smoothed) acf.is_modified = 1;
    }
}
}  // namespace

void command_act_begin(int index)
{
    // Undo, redo, save and screenshot act in every window.
    switch (index) {
    case cmnd_undo:
        if (!acf_slots.empty()) mark_what_a_step_puts_back(acf_slots[0], undo_history.undo_stack);
        undo_step();
        break;
    case cmnd_redo:
        if (!acf_slots.empty()) mark_what_a_step_puts_back(acf_slots[0], undo_history.redo_stack);
        redo_step();
        break;
    case cmnd_save:
        // As File > Save: an aircraft without a file of its own is named first.
        if (!acf_slots.empty()) save_edited_aircraft();
        break;
    case cmnd_scrshot: qtim_movie.screenshot_requested = 1; break;
    default: break;
    }

    if (in_panel_editor()) {
        pnl_cmnd_press_hook(index);
    } else if (!acf_slots.empty()) {
        acf_struct& acf = acf_slots[0];
        if (index >= cmnd_hide_obj0 && index <= cmnd_hide_obj23) {
            size_t k = static_cast<size_t>(index - cmnd_hide_obj0);
            if (acf._obja.size() > k) {
                int32_t& hidden = acf._obja[k].preview_hidden;
                hidden = hidden == 0 ? 1 : 0;
            }
        }
        int& draw_type = pref_values.draw_type;
        switch (index) {
        case cmnd_draw_wire: draw_type = draw_type == 39 ? 7 : 39; break;
        case cmnd_draw_nite: draw_type = draw_type == 71 ? 7 : 71; break;
        case cmnd_loadtex:
            rebuild_aircraft_display(1, 0, 0);
            draw_type = 7;
            break;
        case cmnd_loadcoc: acf.acf_cockpit_obj_names(); break;
        case cmnd_esmooth_fuse:
        case cmnd_tsmooth_fuse:
        case cmnd_esmooth_nace:
        case cmnd_tsmooth_nace:
        case cmnd_esmooth_body:
        case cmnd_tsmooth_body:
        case cmnd_esmooth_fair:
        case cmnd_tsmooth_fair:
        case cmnd_esmooth_wepn:
        case cmnd_tsmooth_wepn: smooth_command(acf, index); break;
        default: break;
        }
    }

    if (index == cmnd_quit) app_flags[flag_quit] = 1;
}

void command_act_hold(int index)
{
    if (in_panel_editor()) {
        pnl_cmnd_held_hook(index);
        return;
    }
    const float s = command_registry::hold_step;
    int w = window_record.win_enum;
    bool part_view = (w >= 612 && w <= 616) || w == 909;
    bool texture_view = w == 911;
    float T = acf_slots.empty() ? 0.0f : acf_slots[0]._size_tot;
    flt_struct* flt = flt_slots.empty() ? nullptr : &flt_slots[0];

    // Moves: the step of the part view, the texture view and the preview.
    struct move {
        int index;
        int axis;  // 0 x, 1 y
        float part, texture, preview;
    };
    static const move moves[] = {
        {cmnd_gen_lft, 0, 0.1f, 100.0f, 0.01f},  {cmnd_gen_rgt, 0, -0.1f, -100.0f, -0.01f},
        {cmnd_gen_up, 1, -0.1f, -100.0f, -0.01f}, {cmnd_gen_dn, 1, 0.1f, 100.0f, 0.01f},
        {cmnd_gen_LFT, 0, 1.0f, 1000.0f, 0.2f},   {cmnd_gen_RGT, 0, -1.0f, -1000.0f, -0.2f},
        {cmnd_gen_UP, 1, -1.0f, -1000.0f, -0.2f}, {cmnd_gen_DN, 1, 1.0f, 1000.0f, 0.2f},
    };
    for (const move& m : moves) {
        if (m.index != index) continue;
        if (part_view)
            (m.axis == 0 ? part_view_pan_x : part_view_pan_y) += m.part * T * s;
        else if (texture_view)
            (m.axis == 0 ? texture_view_pan_x : texture_view_pan_y) += m.texture * s;
        else if (flt)
            flt->view_pos[m.axis] += m.preview * T * s;
    }

    // Zooms: a factor per step, multiplied in or divided out.
    float factor = 0.0f;
    bool zoom_in = false;
    switch (index) {
    case cmnd_gen_zoom_in: factor = 1.0f + 0.1f * s; zoom_in = true; break;
    case cmnd_gen_zoom_out: factor = 1.0f + 0.1f * s; break;
    case cmnd_gen_ZOOM_IN: factor = 1.0f + s; zoom_in = true; break;
    case cmnd_gen_ZOOM_OUT: factor = 1.0f + s; break;
    default: break;
    }
    if (factor != 0.0f) {
        if (part_view)
            part_view_zoom = zoom_in ? part_view_zoom * factor : part_view_zoom / factor;
        else if (texture_view)
            texture_view_zoom = zoom_in ? texture_view_zoom * factor : texture_view_zoom / factor;
        else
            preview_zoom = zoom_in ? preview_zoom * factor : preview_zoom / factor;
    }

    // The preview attitude, whatever the view.
    if (flt) {
        switch (index) {
        case cmnd_psi1: flt->view_psi = wrap_360(flt->view_psi + 45.0f * s); break;
        case cmnd_psi2: flt->view_psi = wrap_360(flt->view_psi - 45.0f * s); break;
        case cmnd_phi1: flt->view_phi = wrap_360(flt->view_phi + 45.0f * s); break;
        case cmnd_phi2: flt->view_phi = wrap_360(flt->view_phi - 45.0f * s); break;
        default: break;
        }
        // Fixed attitudes: heading and roll, pitch 0, position x and y back to 0.
        static const float attitudes[6][2] = {{270, -90}, {270, 90}, {270, 0}, {90, 0}, {180, 0}, {0, 0}};
        if (index >= cmnd_fbk_top && index <= cmnd_fbk_back) {
            const float* a = attitudes[index - cmnd_fbk_top];
            flt->view_the = 0.0f;
            flt->view_psi = a[0];
            flt->view_phi = a[1];
            flt->view_pos[0] = flt->view_pos[1] = 0.0;
        }
    }

    clamp_to(part_view_zoom, 1.0f, 100.0f);
    clamp_to(texture_view_zoom, 1.0f, 100.0f);
    clamp_to(preview_zoom, 0.5, 100.0);
}

void command_act_end(int index)
{
    if (in_panel_editor()) pnl_cmnd_release_hook(index);
}
