/*
 * Keeps the table of commands with their default keys, splits it into parallel lists of names,
 * paths and descriptions, and passes a command's begin, hold and end on to the application's
 * hooks. The row number ties the parts together: it is the enumerator's value, the index into the
 * lists and the one argument a hook receives. A path becomes an index through find; that index
 * then goes to begin, to hold once a frame, and to end. Because a hook gets only the index, hold
 * leaves the size of the step in hold_step before it calls. The clock, counts and hooks are shared
 * by all commands and have no lock, so calls belong on one thread.
 */
#include "gui/command_registry.h"

#include <algorithm>

#include "base/app_state.h"
#include "base/frame_clock.h"
#include "base/localisation.h"
#include "gui/gui_pending_edit.h"

// Key codes of the defaults (see key_bindings.h).
namespace {
// Letters and digits need no entry here: the table writes them as character constants, upper case
// for letters. The function keys count up from k_f1, so k_f1 + 9 is 121.
enum : int {
    k_back = 8, k_space = 32, k_pgup = 33, k_pgdn = 34, k_left = 37, k_up = 38, k_right = 39, k_down = 40,
    k_f1 = 112, k_equal = 176, k_minus = 177, k_rbrace = 178, k_lbrace = 179
};
// Modifier bits, added up in the table to ask for several at once: S + C is 5 and A + C is 6.
constexpr int S = 1, A = 2, C = 4;
}  // namespace

// Rows must stand in the order of cmnd_enum, since nothing but position joins them: cmnd_undo is
// 30, and row 30 must be its row. A row too many does not compile, but a missing one leaves null
// strings at the end, which column cannot turn into std::string. Paths are what files store, so
// changing one makes find miss the old spelling. A default key may occur in more than one row, as
// plain 'A' does for cmnd_psi1 and cmnd_pan_selall, so a key alone does not identify a command.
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
// Copies one text field of each row, chosen by member pointer, into a list in table order, so that
// an index into the table is also an index into the list. The field must not be null in any row.
std::vector<std::string> column(const char* cmnd_row::*field)
{
    std::vector<std::string> out;
    out.reserve(cmnd_count);
    for (const cmnd_row& r : cmnd_table) out.push_back(r.*field);
    return out;
}

// Maps only A to Z, whatever the locale; other bytes, including those of multi-byte UTF-8
// characters, pass unchanged.
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Value and limits must have the same type, or T cannot be deduced; lo must not exceed hi.
template <typename T>
void clamp_to(T& v, T lo, T hi)
{
    if (v < lo) v = lo;
    if (v > hi) v = hi;
}

}  // namespace

// One clock and one step serve all commands. Beginning or ending any command sets the clock back
// to zero, so another one still held returns to the slow step.
float command_registry::hold_time = 0.0f;
float command_registry::hold_step = 0.0f;
// cmnd_table holds only constants and is ready before any constructor runs, so these lists can be
// filled from it during static initialisation. A static initialiser in another source file may run
// before them and find them still empty.
std::vector<std::string> command_registry::names = column(&cmnd_row::enum_name);
std::vector<std::string> command_registry::paths = column(&cmnd_row::path);
std::vector<std::string> command_registry::descriptions = column(&cmnd_row::description);
// Sized by cmnd_count, not by the lists, so that every valid index has a counter from the start.
std::vector<int> command_registry::hold_counts(cmnd_count, 0);
void (*command_registry::act_begin)(int index) = nullptr;
void (*command_registry::act_hold)(int index) = nullptr;
void (*command_registry::act_end)(int index) = nullptr;

float part_view_pan_x = 0.0f, part_view_pan_y = 0.0f, part_view_zoom = 1.0f;
float texture_view_pan_x = 0.0f, texture_view_pan_y = 0.0f, texture_view_zoom = 1.0f;
double preview_zoom = 1.0;

// Gives the path, the form used in files, and not the enumerator's name. The index is not checked.
std::string command_registry::name(int index) { return paths[index]; }

// The comparison is exact, case included. The 0 for an unknown path is also the index of
// cmnd_nothing, so a caller that must tell the two apart has to compare the path with
// "sim/none/none" itself.
int command_registry::find(const std::string& path)
{
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i] == path) return static_cast<int>(i);
    return 0;
}

// Translates at each call instead of keeping the result, so the list itself stays English.
std::string command_registry::description(int index)
{
    const std::string& d = descriptions[index];
    return d.empty() ? std::string() : translate(d, 0);
}

// The prefix should be empty or end in "/": "fbk/" gives "general/", "operation/", "rotate/" and
// "panel/", while "fbk" would give just "/". It must not refer to an element of out, which is
// emptied before the prefix is read.
void command_registry::list_children(const std::string& prefix, std::vector<std::string>& out)
{
    out.clear();
    for (const std::string& p : paths) {
        // A path equal to the prefix is skipped too, as nothing would be left of it to list.
        if (p.size() <= prefix.size() || p.compare(0, prefix.size(), prefix) != 0) continue;
        size_t slash = p.find('/', prefix.size());
        // The slash is kept to mark a folder. For "fbk/general/left" under "fbk/" the slash is at
        // 11, so 11 + 1 - 4 = 8 characters are taken: "general/". Without a further slash the rest
        // is a command's own name.
        std::string child = slash == std::string::npos ? p.substr(prefix.size())
                                                       : p.substr(prefix.size(), slash + 1 - prefix.size());
        // Many paths share a folder, so a name already listed is dropped; searching out, not
        // sorting it, keeps the table's order.
        if (std::find(out.begin(), out.end(), child) == out.end()) out.push_back(child);
    }
}

bool command_registry::may_run() { return !modal_screen_running(); }

// A refused command leaves clock, count and hook untouched, and pending edits are not written back
// either. The caller must look at the result before it goes on to hold.
bool command_registry::begin(int index)
{
    if (!may_run()) return false;
    // A command may read, write or leave the document: an edit in progress
    // is written back first, as losing the focus writes it.
    gui_commit_pending_edits();
    // Clock and count are set before the hook runs, so the hook already sees its own command as
    // begun and freshly timed.
    hold_time = 0.0f;
    ++hold_counts[index];
    if (act_begin) act_begin(index);
    return true;
}

// Called once a frame while the command is held. During a modal screen the clock stands still as
// well, so the time spent there does not speed up the command afterwards.
void command_registry::hold(int index)
{
    if (!may_run()) return;
    float dt = frame_clock.smoothed_dt;
    hold_time += dt;
    // The speed factor stays at 1 for the first second, then climbs to 4 at two seconds and
    // remains there. At 1.5 s it is 1 + 3 * 0.5 = 2.5, so a frame of 0.02 s gives a step of 0.05.
    // Scaling by the frame time keeps the movement independent of the frame rate.
    float f = 1.0f + 3.0f * (hold_time - 1.0f);
    clamp_to(f, 1.0f, 4.0f);
    hold_step = dt * f;
    if (act_hold) act_hold(index);
}

// Does not ask may_run, so a command begun before a modal screen can still finish.
void command_registry::end(int index)
{
    hold_time = 0.0f;
    // An end can arrive for a command whose begin was refused; the test keeps the count from going
    // below zero. The end hook is called either way.
    if (hold_counts[index] > 0) --hold_counts[index];
    if (act_end) act_end(index);
}

// For callers with no key to let go, such as a menu item. The hold step covers a single frame at
// factor 1, unless that frame itself lasts more than a second.
void command_registry::once(int index)
{
    // hold asks may_run again: if the begin hook leaves a modal screen running, the step is left
    // out but the command still ends.
    if (!begin(index)) return;
    hold(index);
    end(index);
}

// Tries each start position in turn: "UND" is found in "fbk/undo" at position 4. Only ASCII
// letters match across case; other bytes must be equal.
int text_contains_nocase(const std::string& needle, const std::string& text)
{
    if (needle.size() > text.size()) return 0;
    // The bound keeps text[start + i] inside the text. With an empty needle the loop still runs
    // once, even on an empty text, and reports a match.
    for (size_t start = 0; start + needle.size() <= text.size(); ++start) {
        size_t i = 0;
        while (i < needle.size() && ascii_lower(needle[i]) == ascii_lower(text[start + i])) ++i;
        if (i == needle.size()) return 1;
    }
    return 0;
}

// "fbk/panel/cut" and "fbk/panel/copy" leave "fbk/panel/c". Calling it with the same a for one
// candidate after another narrows a to what all of them share; with nothing in common a ends up
// empty.
void text_common_prefix(std::string& a, const std::string& b)
{
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    a.resize(n);
}
