// Services of the panel editor that are not built yet: each logs once that
// it is not available.
#include "base/log.h"
#include "paneledit/pnl_cmnd.h"
#include "paneledit/pnl_document.h"
#include "paneledit/pnl_lists.h"

void load_datarefs_txt() { placeholder_note("load_datarefs_txt"); }
void load_commands_txt() { placeholder_note("load_commands_txt"); }
std::vector<std::string> list_dataref_children(const std::string&)
{
    placeholder_note("The dataref list");
    return {};
}

void reload_panel_textures() { placeholder_note("reload_panel_textures"); }
void pnl_compact_slots() { placeholder_note("pnl_compact_slots"); }
void load_panel_background() { placeholder_note("load_panel_background"); }
void draw_panel_editor() { placeholder_note("The panel editor"); }

void pnl_cmnd_press_hook(int) { placeholder_note("pnl_cmnd_press_hook"); }
void pnl_cmnd_held_hook(int) { placeholder_note("pnl_cmnd_held_hook"); }
void pnl_cmnd_release_hook(int) { placeholder_note("pnl_cmnd_release_hook"); }
void undo_capture_hook(undo_entry&) { placeholder_note("undo_capture_hook"); }
void undo_restore_hook(const undo_entry&) { placeholder_note("undo_restore_hook"); }
