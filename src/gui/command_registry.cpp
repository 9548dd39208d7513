#include "gui/command_registry.h"

#include <algorithm>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_read.h"
#include "app/app_state.h"
#include "app/frame_clock.h"
#include "app/localisation.h"
#include "app/placeholders.h"
#include "app/pref.h"
#include "ogl/qtim.h"
#include "app/undo.h"

// Key codes of the defaults (see key_bindings.h).
namespace {
enum : int {
    k_back = 8, k_space = 32, k_pgup = 33, k_pgdn = 34, k_left = 37, k_up = 38, k_right = 39, k_down = 40,
    k_f1 = 112, k_equal = 176, k_minus = 177, k_rbrace = 178, k_lbrace = 179
};
constexpr int S = 1, A = 2, C = 4;
}  // namespace

const cmnd_row cmnd_table[cmnd_count] = {
    {"cmnd_nothing", "sim/none/none", "Do nothing at all!", 0, 0},
    {"cmnd_scrshot", "sim/operation/screenshot", "Take a screenshot.", k_space, S},
    {"cmnd_qtim", "sim/operation/quicktime_record_toggle", "Toggle recording of QuickTime movie.", k_space, C},
    {"cmnd_quit", "sim/operation/quit", "Quit the simulation.", 0, 0},
    {"cmnd_gen_lft", "fbk/general/left", "General command: left.", k_left, 0},
    {"cmnd_gen_rgt", "fbk/general/right", "General command: right.", k_right, 0},
    {"cmnd_gen_up", "fbk/general/up", "General command: up.", k_up, 0},
    {"cmnd_gen_dn", "fbk/general/down", "General command: down.", k_down, 0},
    {"cmnd_gen_for", "fbk/general/forward", "General command: forward.", k_pgup, 0},
    {"cmnd_gen_aft", "fbk/general/backward", "General command: backward.", k_pgdn, 0},
    {"cmnd_gen_zoom_in", "fbk/general/zoom_in", "General command: zoom in.", k_equal, 0},
    {"cmnd_gen_zoom_out", "fbk/general/zoom_out", "General command: zoom out.", k_minus, 0},
    {"cmnd_gen_LFT", "fbk/general/left_fast", "General command: left fast.", k_left, S},
    {"cmnd_gen_RGT", "fbk/general/right_fast", "General command: right fast.", k_right, S},
    {"cmnd_gen_UP", "fbk/general/up_fast", "General command: up fast.", k_up, S},
    {"cmnd_gen_DN", "fbk/general/down_fast", "General command: down fast.", k_down, S},
    {"cmnd_gen_FOR", "fbk/general/forward_fast", "General command: forward fast.", k_pgup, S},
    {"cmnd_gen_AFT", "fbk/general/backward_fast", "General command: backward fast.", k_pgdn, S},
    {"cmnd_gen_ZOOM_IN", "fbk/general/zoom_in_fast", "General command: zoom in fast.", k_equal, S},
    {"cmnd_gen_ZOOM_OUT", "fbk/general/zoom_out_fast", "General command: zoom out fast.", k_minus, S},
    {"cmnd_psi1", "fbk/operation/heading_down", "Rotate plane ot the left.", 'A', 0},
    {"cmnd_psi2", "fbk/operation/heading_up", "Rotate plane to the right.", 'D', 0},
    {"cmnd_phi1", "fbk/operation/roll_down", "Roll plane to the left.", 'W', 0},
    {"cmnd_phi2", "fbk/operation/roll_up", "Roll plane to the right.", 'S', 0},
    {"cmnd_fbk_top", "fbk/rotate/top", "General command: top.", 0, 0},
    {"cmnd_fbk_bot", "fbk/rotate/bot", "General command: bot.", 0, 0},
    {"cmnd_fbk_left", "fbk/rotate/left", "General command: left.", 0, 0},
    {"cmnd_fbk_right", "fbk/rotate/right", "General command: right.", 0, 0},
    {"cmnd_fbk_front", "fbk/rotate/front", "General command: front.", 0, 0},
    {"cmnd_fbk_back", "fbk/rotate/back", "General command: back.", 0, 0},
    {"cmnd_undo", "fbk/operation/undo", "Undo last change to panel.", 'Z', 0},
    {"cmnd_redo", "fbk/operation/redo", "Redo last change to panel.", 'Y', 0},
    {"cmnd_save", "fbk/operation/save", "Save current airplane.", 'S', C},
    {"cmnd_draw_wire", "fbk/operation/draw_wireframe_toggle", "Toggle wire-frame/solid view.", k_space, 0},
    {"cmnd_draw_nite", "fbk/operation/draw_night_toggle", "Toggle night/day view.", 0, 0},
    {"cmnd_loadtex", "fbk/operation/reload_textures", "Reload aircraft textures.", 'T', 0},
    {"cmnd_loadcoc", "fbk/operation/reload_cockpit_object", "Reload cockpit OBJ file.", 'C', 0},
    {"cmnd_esmooth_fuse", "fbk/operation/elipse_smooth_fuselage", "Elipse smooth fuselage.", k_f1, 0},
    {"cmnd_esmooth_nace", "fbk/operation/elipse_smooth_nacelles", "Elipse smooth nacelles.", k_f1 + 1, 0},
    {"cmnd_esmooth_body", "fbk/operation/elipse_smooth_misc_bodies", "Elipse smooth misc bodies.", k_f1 + 2, 0},
    {"cmnd_esmooth_fair", "fbk/operation/elipse_smooth_fairings", "Elipse smooth fairings.", k_f1 + 3, 0},
    {"cmnd_esmooth_wepn", "fbk/operation/elipse_smooth_weapons", "Elipse smooth weapons.", k_f1 + 4, 0},
    {"cmnd_tsmooth_fuse", "fbk/operation/total_smooth_fuselage", "Total smooth fuselage ", k_f1 + 5, 0},
    {"cmnd_tsmooth_nace", "fbk/operation/total_smooth_nacelles", "Total smooth nacelles.", k_f1 + 6, 0},
    {"cmnd_tsmooth_body", "fbk/operation/total_smooth_misc_bodies", "Total smooth misc bodies.", k_f1 + 7, 0},
    {"cmnd_tsmooth_fair", "fbk/operation/total_smooth_fairings", "Total smooth fairings.", k_f1 + 8, 0},
    {"cmnd_tsmooth_wepn", "fbk/operation/total_smooth_weapons", "Total smooth weapons.", k_f1 + 9, 0},
    // Objects 1..10 on CTRL with the digits 1..9, 0; 11..20 on SHIFT+CTRL;
    // 21..24 on ALT+CTRL with 1..4.
    {"cmnd_hide_obj0", "fbk/operation/hide_object1", "Hide Object 1", '1', C},
    {"cmnd_hide_obj1", "fbk/operation/hide_object2", "Hide Object 2", '2', C},
    {"cmnd_hide_obj2", "fbk/operation/hide_object3", "Hide Object 3", '3', C},
    {"cmnd_hide_obj3", "fbk/operation/hide_object4", "Hide Object 4", '4', C},
    {"cmnd_hide_obj4", "fbk/operation/hide_object5", "Hide Object 5", '5', C},
    {"cmnd_hide_obj5", "fbk/operation/hide_object6", "Hide Object 6", '6', C},
    {"cmnd_hide_obj6", "fbk/operation/hide_object7", "Hide Object 7", '7', C},
    {"cmnd_hide_obj7", "fbk/operation/hide_object8", "Hide Object 8", '8', C},
    {"cmnd_hide_obj8", "fbk/operation/hide_object9", "Hide Object 9", '9', C},
    {"cmnd_hide_obj9", "fbk/operation/hide_object10", "Hide Object 10", '0', C},
    {"cmnd_hide_obj10", "fbk/operation/hide_object11", "Hide Object 11", '1', S + C},
    {"cmnd_hide_obj11", "fbk/operation/hide_object12", "Hide Object 12", '2', S + C},
    {"cmnd_hide_obj12", "fbk/operation/hide_object13", "Hide Object 13", '3', S + C},
    {"cmnd_hide_obj13", "fbk/operation/hide_object14", "Hide Object 14", '4', S + C},
    {"cmnd_hide_obj14", "fbk/operation/hide_object15", "Hide Object 15", '5', S + C},
    {"cmnd_hide_obj15", "fbk/operation/hide_object16", "Hide Object 16", '6', S + C},
    {"cmnd_hide_obj16", "fbk/operation/hide_object17", "Hide Object 17", '7', S + C},
    {"cmnd_hide_obj17", "fbk/operation/hide_object18", "Hide Object 18", '8', S + C},
    {"cmnd_hide_obj18", "fbk/operation/hide_object19", "Hide Object 19", '9', S + C},
    {"cmnd_hide_obj19", "fbk/operation/hide_object20", "Hide Object 20", '0', S + C},
    {"cmnd_hide_obj20", "fbk/operation/hide_object21", "Hide Object 21", '1', A + C},
    {"cmnd_hide_obj21", "fbk/operation/hide_object22", "Hide Object 22", '2', A + C},
    {"cmnd_hide_obj22", "fbk/operation/hide_object23", "Hide Object 23", '3', A + C},
    {"cmnd_hide_obj23", "fbk/operation/hide_object24", "Hide Object 24", '4', A + C},
    {"cmnd_pan_delete", "fbk/panel/delete", "Delete selected instruments.", k_back, 0},
    {"cmnd_pan_selall", "fbk/panel/select_all", "Select all instruments.", 'A', 0},
    {"cmnd_pan_selnone", "fbk/panel/deselect_all", "Deselect all instruments.", 'D', 0},
    {"cmnd_pan_move_bck", "fbk/panel/select_back", "Move selected instruments toward top.", k_lbrace, 0},
    {"cmnd_pan_move_fwd", "fbk/panel/select_forward", "Move selected instruments toward bottom.", k_rbrace, 0},
    {"cmnd_copy_inst_png", "fbk/panel/copy_instrument_png",
     "Copy selected instrument image files to custom folder cockpit.", 'P', C},
    {"cmnd_drag_mouse", "fbk/panel/drag_with_mouse", "Drag panel with mouse.", k_space, 0},
    {"cmnd_cut", "fbk/panel/cut", "Cut selection.", 'X', C},
    {"cmnd_copy", "fbk/panel/copy", "Copy selection.", 'C', C},
    {"cmnd_paste", "fbk/panel/paste", "Paste selectoin.", 'V', C},
    {"cmnd_duplicate", "fbk/panel/duplicate", "Duplicate selection.", 0, 0},
    {"cmnd_import_panel", "fbk/panel/import", "Import panel from another aircraft.", 'I', C},
    {"cmnd_toggle_bkgnd", "fbk/panel/toggle_background", "Toggle background panel.", 'T', C},
    {"cmnd_toggle_anim", "fbk/panel/toggle_aimation", "Toggle generic instrument animation preview.", 0, 0},
    {"cmnd_group", "fbk/panel/group", "Group selected instruments.", 'G', 0},
    {"cmnd_ungroup", "fbk/panel/ungroup", "Ungroup selected instrument.", 'G', S},
    {"cmnd_prev_props", "fbk/panel/previous_instrument", "Edit previous instrument in selection.", k_lbrace, C},
    {"cmnd_next_props", "fbk/panel/next_instrument", "Edit next instrument in selection.", k_rbrace, C},
    {"cmnd_prev_error", "fbk/panel/previous_error", "Edit previous instrument with a problem.", k_lbrace, S + C},
    {"cmnd_next_error", "fbk/panel/next_error", "Edit next instrument with a problem.", k_rbrace, S + C},
    {"cmnd_reset_skew", "fbk/panel/reset_skew", "Reset skewed instrument.", 'R', C},
    {"cmnd_select_dref", "fbk/panel/select_dataref", "Select all instruments with current dataref.", 'A', S + C},
    {"cmnd_reveal", "fbk/panel/reveal_selected", "Open the hierarchy to show all selected instruments.", 'R', S + C},
    {"cmnd_export_panel", "fbk/panel/export_selected", "Export selected instrumnts.", 'E', C},
    {"cmnd_panel_flatten", "fbk/panel/flatten", "Flatten the panel, ungrouping all instrumetns.", 'F', S + C},
};

namespace {
std::vector<std::string> column(const char* cmnd_row::*field)
{
    std::vector<std::string> out;
    out.reserve(cmnd_count);
    for (const cmnd_row& r : cmnd_table) out.push_back(r.*field);
    return out;
}

bool in_panel_editor()
{
    int w = window_record.win_enum;
    return w == 602 || w == 603;
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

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
// one the tab selects in the group's own window, none elsewhere.
void smooth_group(int first, int last, int own_window, int flag)
{
    if (acf_slots.empty()) return;
    acf_struct& acf = acf_slots[0];
    int w = window_record.win_enum;
    if (w == 0) {
        for (int p = first; p <= last; ++p) smooth_part(acf._part[p], flag);
    } else if (w == own_window) {
        int p = first + window_tab[own_window];
        if (p >= first && p <= last) smooth_part(acf._part[p], flag);
    }
}
}  // namespace

float command_registry::hold_time = 0.0f;
float command_registry::hold_step = 0.0f;
std::vector<std::string> command_registry::names = column(&cmnd_row::enum_name);
std::vector<std::string> command_registry::paths = column(&cmnd_row::path);
std::vector<std::string> command_registry::descriptions = column(&cmnd_row::description);
std::vector<int> command_registry::hold_counts(cmnd_count, 0);

float part_view_pan_x = 0.0f, part_view_pan_y = 0.0f, part_view_zoom = 1.0f;
float texture_view_pan_x = 0.0f, texture_view_pan_y = 0.0f, texture_view_zoom = 1.0f;
double preview_zoom = 1.0;

std::string command_registry::name(int index) { return paths[index]; }

int command_registry::find(const std::string& path)
{
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i] == path) return static_cast<int>(i);
    return 0;
}

std::string command_registry::description(int index)
{
    const std::string& d = descriptions[index];
    return d.empty() ? std::string() : translate(d, 0);
}

void command_registry::list_children(const std::string& prefix, std::vector<std::string>& out)
{
    out.clear();
    for (const std::string& p : paths) {
        if (p.size() <= prefix.size() || p.compare(0, prefix.size(), prefix) != 0) continue;
        size_t slash = p.find('/', prefix.size());
        std::string child = slash == std::string::npos ? p.substr(prefix.size())
                                                       : p.substr(prefix.size(), slash + 1 - prefix.size());
        if (std::find(out.begin(), out.end(), child) == out.end()) out.push_back(child);
    }
}

void command_registry::begin(int index)
{
    hold_time = 0.0f;
    ++hold_counts[index];
    act_begin(index);
}

void command_registry::hold(int index)
{
    float dt = frame_clock.smoothed_dt;
    hold_time += dt;
    float f = 1.0f + 3.0f * (hold_time - 1.0f);
    clamp_to(f, 1.0f, 4.0f);
    hold_step = dt * f;
    act_hold(index);
}

void command_registry::end(int index)
{
    hold_time = 0.0f;
    if (hold_counts[index] > 0) --hold_counts[index];
    act_end(index);
}

void command_registry::once(int index)
{
    begin(index);
    hold(index);
    end(index);
}

void command_registry::act_begin(int index)
{
    // Undo, redo, save and screenshot act in every window.
    switch (index) {
    case cmnd_undo: undo_step(); break;
    case cmnd_redo: redo_step(); break;
    case cmnd_save:
        if (!acf_slots.empty()) acf_read_write(acf_slots[0], 1);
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
        case cmnd_esmooth_fuse: smooth_part(acf._part[56], 0); break;
        case cmnd_tsmooth_fuse: smooth_part(acf._part[56], 1); break;
        case cmnd_esmooth_nace: smooth_group(77, 84, 615, 0); break;
        case cmnd_tsmooth_nace: smooth_group(77, 84, 615, 1); break;
        case cmnd_esmooth_body: smooth_group(57, 76, 613, 0); break;
        case cmnd_tsmooth_body: smooth_group(57, 76, 613, 1); break;
        case cmnd_esmooth_fair: smooth_group(85, 94, 616, 0); break;
        case cmnd_tsmooth_fair: smooth_group(85, 94, 616, 1); break;
        case cmnd_esmooth_wepn:
        case cmnd_tsmooth_wepn:
            if (acf.wpn_slots.size() > 24)
                smooth_part(acf.wpn_slots[24].weapon_body, index == cmnd_esmooth_wepn ? 0 : 1);
            break;
        default: break;
        }
    }

    if (index == cmnd_quit) app_flags[flag_quit] = 1;
}

void command_registry::act_hold(int index)
{
    if (in_panel_editor()) {
        pnl_cmnd_held_hook(index);
        return;
    }
    const float s = hold_step;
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

void command_registry::act_end(int index)
{
    if (in_panel_editor()) pnl_cmnd_release_hook(index);
}

int text_contains_nocase(const std::string& needle, const std::string& text)
{
    if (needle.size() > text.size()) return 0;
    for (size_t start = 0; start + needle.size() <= text.size(); ++start) {
        size_t i = 0;
        while (i < needle.size() && ascii_lower(needle[i]) == ascii_lower(text[start + i])) ++i;
        if (i == needle.size()) return 1;
    }
    return 0;
}

void text_common_prefix(std::string& a, const std::string& b)
{
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    a.resize(n);
}
