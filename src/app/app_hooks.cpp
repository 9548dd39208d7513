/*
 * Connects the lower layers (base, ogl, panel, gui, acf, paneledit, design) to functions of the
 * application. Those layers call through hook variables, and app_install_hooks fills them in one
 * place. The small functions before it adapt application or platform calls to the form a hook
 * needs. It only assigns, so it has to run before the first use of a hook whose effect is wanted.
 */
#include "app/app_hooks.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/wepn.h"
#include "acf/flt_struct.h"
#include "app/alert_screen.h"
#include "app/command_actions.h"
#include "app/fbk_main.h"
#include "app/gl_window.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "app/window_switch.h"
#include "base/alert.h"
#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/file_ops.h"
#include "base/frame_clock.h"
#include "base/localisation.h"
#include "base/threads.h"
#include "design/design_frame.h"
#include "design/page_control_geometry.h"
#include "design/page_weapon_geo.h"
#include "gui/butn.h"
#include "gui/command_registry.h"
#include "gui/key_bindings.h"
#include "gui/mbar.h"
#include "gui/opensave.h"
#include "ogl/OGL_extensions.h"
#include "ogl/tman.h"
#include "ogl/ui_palette.h"
#include "panel/undo.h"
#include "paneledit/pnl_cmnd.h"
#include "paneledit/pnl_document.h"
#include "paneledit/pnl_lists.h"
#include "plane/aircraft_draw.h"
#include "plane/part.h"
#include "plane/plane_display.h"
#include "platform/plat.h"

namespace {
// "--cmnds=all" lists every command with its description; any other value
// the names one level below that path, sorted.
void list_commands(const std::string& value)
{
    // Only the exact word "all" gives the full listing, in registry order with names padded to 50
    // columns; other values print bare names.
    if (value == "all") {
        for (int i = 0; i < cmnd_count; ++i)
            std::printf("%-50s %s\n", command_registry::name(i).c_str(), command_registry::description(i).c_str());
        return;
    }
    std::vector<std::string> names;
    command_registry::list_children(value, names);
    std::sort(names.begin(), names.end());
    for (auto& s : names) std::printf("%s\n", s.c_str());
}

// A dataref listing replaces names, while a command listing hands names to the registry to fill.
// Any other file type leaves it as it came.
void list_children(int file_type, const std::string& folder, std::vector<std::string>& names)
{
    if (file_type == ftype_dataref)
        names = list_dataref_children(folder);
    else if (file_type == ftype_command)
        command_registry::list_children(folder, names);
}

void show_loading_step(const char* status) { splash_progress(status, nullptr); }

// Installed as a function rather than a value, so OGL_caps is read when asked and not when the
// hooks are set.
int threads_can_share_objects() { return OGL_caps.threaded_avail; }
int* slot_livery(int slot)
{
    // With 20 slots, 0 to 19 are accepted, and -1 or 20 gives null, which the caller must expect.
    // The pointer leads into the slot itself, so writing through it changes that slot's livery.
    if (slot < 0 || slot >= static_cast<int>(flt_slots.size())) return nullptr;
    return &flt_slots[static_cast<size_t>(slot)].livery_index;
}

// The page is appended as it is, so it must bring any separator it needs.
void open_maker_page(const std::string& page) { shell_open(std::string(maker_web_address) + page); }

bool main_context_exists() { return main_gl_context() != nullptr; }
bool main_context_current(bool make_current)
{
    // False passes a null context, which releases the main context from the calling thread. A
    // context can be current in only one thread at a time, so it must be released before another
    // thread can take it.
    return plat::gl_make_current(gl_windows.windows[0], make_current ? main_gl_context() : nullptr);
}
}  // namespace

void app_install_hooks()
{
    // base
    alert_screen_hook = alert_screen;
    changed_file_replace_hook = [](const std::string& path) {
        // Turns the answer into the numbers the hook returns: 1 to replace, 2 to choose another
        // name, and 0 for anything else.
        switch (changed_file_question(path)) {
        case replace_answer_replace: return 1;
        case replace_answer_choose_name: return 2;
        default: return 0;
        }
    };
    // hl_exit is also what alert_box calls before it ends the process.
    alert_shutdown_hook = hl_exit;
    gl_window_state_hook = gl_window_state;
    cmdline_list_commands_hook = list_commands;
    list_children_hook = list_children;
    edited_aircraft_path_hook = acf_edited_path;
    frame_clock_press_hook = BTN_clear_focus;
    frame_clock_pulse_hook = ui_palette_set_pulse;
    thread_gl_hooks.make_worker_context = make_worker_context;
    thread_gl_hooks.destroy_worker_context = destroy_worker_context;
    thread_gl_hooks.main_context_exists = main_context_exists;
    thread_gl_hooks.main_context_current = main_context_current;
    thread_gl_hooks.report_failure = OGL_report_thread_failure;
    thread_gl_hooks.threaded_avail = threads_can_share_objects;
    // ogl
    tman_progress_hook = show_loading_step;
    // panel
    undo_history.capture = undo_capture_hook;
    // Capture and restore belong together: restore has to understand the state capture saved, so
    // change them as a pair.
    undo_history.restore = undo_restore_hook;
    // gui
    key_close_window_hook = close_window;
    menu_command_hook = menu_command;
    menu_command_known_hook = menu_command_known;
    command_registry::act_begin = command_act_begin;
    command_registry::act_hold = command_act_hold;
    command_registry::act_end = command_act_end;
    opensave_switch_window_hook = switch_window;
    // Lets the file dialog run application frames without the gui layer depending on the main
    // loop.
    opensave_frame_hook = main_loop_step;
    opensave_livery_hook = slot_livery;
    opensave_hover_help_hook = hover_help;
    // acf
    acf_rebuild_display_hook = rebuild_aircraft_display;
    acf_panel_background_hook = load_panel_background;
    draw_panel_editor_hook = draw_panel_editor;
    BTN_value_edited_hook = design_value_edited;
    design_cover_hook = pnl_screen_cover;
    design_open_maker_page_hook = open_maker_page;
    // paneledit
    pnl_switch_window_hook = switch_window;
    // Weapon reads skip rebuilding the body while this is null, so a weapon read before this point
    // keeps the grid from its file.
    wepn_build_body_hook = part_build_geometry;
    // Window numbers 0 to 1599 are looked up in window_tab; -1 or 1600 gives 0 instead of reading
    // outside it.
    aircraft_window_tab_hook = [](int window) { return window >= 0 && window < 1600 ? window_tab[window] : 0; };
    // design
    weapon_slot_reset_hook = reset_weapon_slot;
    weapon_save_question_hook = ask_save_weapon;
    // Unlike changed_file_replace_hook, this has only two results: choosing another name counts as
    // 0, the same as declining.
    opensave_replace_question_hook = [](const std::string& path) {
        return replace_file_question(path) == replace_answer_replace ? 1 : 0;
    };
}
