// The built-in commands.  Every shortcut, menu entry and command button acts
// through this one registry of 96 commands, known inside the program by
// index and in files by path ("fbk/operation/undo").  A command begins (key
// or button pressed), holds once a frame while it stays pressed, and ends
// (released); while a panel editor (window 602 or 603) is current the three
// events go to the panel editor's hooks instead of the built-in actions.
#pragma once

#include <string>
#include <vector>

constexpr int cmnd_count = 96;

enum cmnd_enum {
    cmnd_nothing, cmnd_scrshot, cmnd_qtim, cmnd_quit,
    cmnd_gen_lft, cmnd_gen_rgt, cmnd_gen_up, cmnd_gen_dn, cmnd_gen_for, cmnd_gen_aft,
    cmnd_gen_zoom_in, cmnd_gen_zoom_out,
    cmnd_gen_LFT, cmnd_gen_RGT, cmnd_gen_UP, cmnd_gen_DN, cmnd_gen_FOR, cmnd_gen_AFT,
    cmnd_gen_ZOOM_IN, cmnd_gen_ZOOM_OUT,
    cmnd_psi1, cmnd_psi2, cmnd_phi1, cmnd_phi2,
    cmnd_fbk_top, cmnd_fbk_bot, cmnd_fbk_left, cmnd_fbk_right, cmnd_fbk_front, cmnd_fbk_back,
    cmnd_undo, cmnd_redo, cmnd_save, cmnd_draw_wire, cmnd_draw_nite, cmnd_loadtex, cmnd_loadcoc,
    cmnd_esmooth_fuse, cmnd_esmooth_nace, cmnd_esmooth_body, cmnd_esmooth_fair, cmnd_esmooth_wepn,
    cmnd_tsmooth_fuse, cmnd_tsmooth_nace, cmnd_tsmooth_body, cmnd_tsmooth_fair, cmnd_tsmooth_wepn,
    cmnd_hide_obj0,
    cmnd_hide_obj23 = cmnd_hide_obj0 + 23,
    cmnd_pan_delete, cmnd_pan_selall, cmnd_pan_selnone, cmnd_pan_move_bck, cmnd_pan_move_fwd,
    cmnd_copy_inst_png, cmnd_drag_mouse, cmnd_cut, cmnd_copy, cmnd_paste, cmnd_duplicate,
    cmnd_import_panel, cmnd_toggle_bkgnd, cmnd_toggle_anim, cmnd_group, cmnd_ungroup,
    cmnd_prev_props, cmnd_next_props, cmnd_prev_error, cmnd_next_error, cmnd_reset_skew,
    cmnd_select_dref, cmnd_reveal, cmnd_export_panel, cmnd_panel_flatten
};
static_assert(cmnd_panel_flatten == cmnd_count - 1, "one enumerator per command");

// One row of the command table.
struct cmnd_row {
    const char* enum_name;    // the enumerator's name, "cmnd_undo"
    const char* path;         // "fbk/operation/undo"
    const char* description;  // English; translated when shown
    int key;                  // default key code, 0 = none
    int mods;                 // default modifiers: 1 SHIFT, 2 ALT, 4 CTRL
};
extern const cmnd_row cmnd_table[cmnd_count];

// The registry: one program-wide object, filled from cmnd_table during
// static initialisation.  Every index passed in must lie in 0..95.
struct command_registry {
    static float hold_time;  // how long the current command has been held (s)
    static float hold_step;  // the step that the current hold action applies
    static std::vector<std::string> names;         // enumerator names
    static std::vector<std::string> paths;
    static std::vector<std::string> descriptions;
    static std::vector<int> hold_counts;  // begun and not yet ended, per command

    static std::string name(int index);  // the path
    // The first command whose path equals the text exactly; 0 when none.
    static int find(const std::string& path);
    // Translated description; "" when the description is empty.
    static std::string description(int index);
    // The names one level below a path prefix, in table order, each once:
    // folders end in "/".
    static void list_children(const std::string& prefix, std::vector<std::string>& out);

    // Whether a command may run now: not while a modal screen runs
    // (modal_screen_running), whatever asks for it.  Every way to a command
    // asks here: begin and hold (the keys, and the menu items that run a
    // command once) and menu_command (every menu item, whoever hands it
    // over).  Ending is never held: a command begun before the screen came
    // still ends when its key is let go.
    static bool may_run();
    // begin says whether the command began.  An edit in progress is
    // written back before it begins (gui_commit_pending_edits).
    static bool begin(int index);
    static void hold(int index);
    static void end(int index);
    // Begin, one hold step and end in one call.
    static void once(int index);

    // What a command does when it begins, holds and ends: hooks set by the
    // application at start-up (app_install_hooks); while null a command
    // does nothing.
    static void (*act_begin)(int index);
    static void (*act_hold)(int index);
    static void (*act_end)(int index);
};

// 1 when needle occurs in text ignoring ASCII case (an empty needle always does).
int text_contains_nocase(const std::string& needle, const std::string& text);
// Shortens a in place to the longest common prefix of a and b.
void text_common_prefix(std::string& a, const std::string& b);

// Pan and zoom of the views that the hold commands move.
extern float part_view_pan_x, part_view_pan_y, part_view_zoom;          // 2-D body views
extern float texture_view_pan_x, texture_view_pan_y, texture_view_zoom;  // texture view of window 911
extern double preview_zoom;                                              // 3-D preview, 0.5..100
