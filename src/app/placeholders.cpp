/*
 * Answers calls to services of other units with a log line and a neutral result, so that their
 * callers can run to the end. The functions hand a name to placeholder_note, which logs it the
 * first time; those with a result then return failure, cancel or nothing found, and leave the
 * arguments unread. Two differ: combine_euler_angles passes its first rotation through, and
 * part_name works out real names and logs nothing. The functions need no order of calls and share
 * only the set of names already logged, kept under a lock.
 */
#include "app/placeholders.h"

#include <mutex>
#include <set>

#include "app/localisation.h"
#include "app/log.h"
#include "app/sys_services.h"
#include "app/constants.h"
#include "gui/mbar.h"

// Names are compared by their text, so callers that pass equal strings share one line. The name
// must not be null, since a std::string is made from it.
void placeholder_note(const char* what)
{
    static std::mutex m;
    static std::set<std::string> said;
    // Held until the function returns, through log_printf too. The mutex is not recursive, so
    // nothing that log_printf runs on this thread may call placeholder_note.
    std::lock_guard<std::mutex> l(m);
    if (said.insert(what).second) log_printf(2, "APP", "%s is not available yet.", what);
}


void OGL_shader_reload_cmd() { placeholder_note("Shader reloading"); }
namespace {
dev_action reload_shaders_action("Reload Pixel Shaders...", OGL_shader_reload_cmd);
}

// ---------------------------------------------------------------- object-file conditions, lights, registry
void REN_condition_vars_init(std::vector<condition_var_t>&) { placeholder_note("REN_condition_vars_init"); }
void set_obj_conditions(const std::vector<condition_var_t>&, int) { placeholder_note("set_obj_conditions"); }
void load_lights_txt(const std::string&) { placeholder_note("load_lights_txt"); }
void obj_registry_lock_init() { placeholder_note("obj_registry_lock_init"); }
void obj_registry_lock_free() { placeholder_note("obj_registry_lock_free"); }

// ---------------------------------------------------------------- widgets, palette, menu bar, keys

// ---------------------------------------------------------------- design windows and preview
void draw_design_window() { placeholder_note("The design windows"); }
void design_view_state_reset() { placeholder_note("design_view_state"); }
void rebuild_aircraft_display(int, int, int) { placeholder_note("rebuild_aircraft_display"); }

void combine_euler_angles(float heading1, float, float* heading, float pitch1, float, float* pitch, float roll1, float,
                          float* roll)
{
    // The second rotation is dropped: headings of 90 and 10 give 90. All three outputs are written
    // unconditionally, so each must point to a float.
    placeholder_note("combine_euler_angles");
    *heading = heading1;
    *pitch = pitch1;
    *roll = roll1;
}

void preview_show_cockpit_and_lights() { placeholder_note("preview_hidden_flags"); }

// ---------------------------------------------------------------- panel editor
void load_datarefs_txt() { placeholder_note("load_datarefs_txt"); }
void load_commands_txt() { placeholder_note("load_commands_txt"); }
void reload_panel_textures() { placeholder_note("reload_panel_textures"); }
void pnl_compact_slots() { placeholder_note("pnl_compact_slots"); }


// ---------------------------------------------------------------- aircraft
void reload_weapon_attachments(const std::string&) { placeholder_note("wepn_read_write"); }

// ---------------------------------------------------------------- others

std::vector<std::string> list_dataref_children(const std::string&)
{
    placeholder_note("The dataref list");
    return {};
}

// Neither this nor obj_release looks at the pointer, so the null that obj_load returns may be
// passed to both.
void obj_add_ref(OBJ_obj*) { placeholder_note("obj_add_ref"); }
void obj_release(OBJ_obj*) { placeholder_note("obj_release"); }

// Object library.
OBJ_obj* obj_load(const std::string&, int, int, int, int)
{
    placeholder_note("obj_load");
    // The same answer as for an unreadable file; the caller holds no reference and has none to
    // release.
    return nullptr;
}

// Old binary aircraft import: no old file can be read yet, so it is refused.
int acf_import_legacy(acf_struct&, text_reader&, int)
{
    placeholder_note("acf_import_legacy");
    // Reported as a failed read: the record is unchanged and the reader has not moved.
    return 0;
}

// Design windows: airfoils.
void reload_part_airfoils(acf_struct&, int) { placeholder_note("reload_part_airfoils"); }

// Weapon files.
int wepn_read_write(wpn_struct&, int, int, int, const std::string&, int)
{
    // reload_weapon_attachments notes this name too, so whichever runs first logs the one line for
    // both.
    placeholder_note("wepn_read_write");
    return 0;
}
void wepn_mark_absent(wpn_struct&) { placeholder_note("wepn_mark_absent"); }

// Panel editor: panel background.
void load_panel_background() { placeholder_note("load_panel_background"); }

// The part names are a fixed table, so this stand-in already gives the real
// names; the aircraft geometry unit takes it over with the rest of its
// services.
std::string part_name(int index)
{
    if (index < 0 || index > 94) return "";
    std::string name;
    // Each branch relies on the ones before it for its lower bound, so their order matters. Wings
    // alternate sides, two to a number: index 13 is odd and (13 - 8) / 2 + 1 is 3, giving "RIGT
    // WING 3".
    if (index < 8)
        name = "PROPELLER " + std::to_string(index + 1);
    else if (index < 16)
        name = std::string(index % 2 == 0 ? "LEFT WING " : "RIGT WING ") + std::to_string((index - 8) / 2 + 1);
    else if (index < 20) {
        static const char* const stabs[4] = {"LEFT H STAB", "RIGT H STAB", "VERT STAB 1", "VERT STAB 2"};
        // Indexes 16 to 19 only, which keeps the subscript within the four names.
        name = stabs[index - 16];
    } else if (index < 40)
        name = "MISC WING " + std::to_string(index - 19);
    else if (index < 48)
        name = "ENG PYLN " + std::to_string(index - 39) + "a";
    else if (index < 56)
        name = "ENG PYLN " + std::to_string(index - 47) + "b";
    else if (index == 56)
        name = "FUSELAGE";
    else if (index < 77)
        name = "MISC BODY " + std::to_string(index - 56);
    else if (index < 85)
        name = "NACELLE " + std::to_string(index - 76);
    else
        name = "W-FAIRING " + std::to_string(index - 84);
    // The number is already part of the text looked up: index 79 asks for "NACELLE 3".
    return translate(name, 0);
}


// ---------------------------------------------------------------- services of the File and other menus
int opensave_modal(int, int, std::string&, int)
{
    placeholder_note("The open and save dialog");
    // Reads as a cancelled dialog, with the path left as it was.
    return 0;
}
void preview_spin_start(float) { placeholder_note("The preview turn"); }
void obj8_export_request(const std::string&, int) { placeholder_note("The object export"); }
void export_obj7(acf_struct&, int) { placeholder_note("export_obj7"); }

// ---------------------------------------------------------------- design windows: selected tabs
int window_tab[1600] = {};

// ---------------------------------------------------------------- aircraft geometry: body smoothing
void smooth_part(acf_part&, int) { placeholder_note("smooth_part"); }

// ---------------------------------------------------------------- panel editor: command and undo hooks
void pnl_cmnd_press_hook(int) { placeholder_note("pnl_cmnd_press_hook"); }
void pnl_cmnd_held_hook(int) { placeholder_note("pnl_cmnd_held_hook"); }
void pnl_cmnd_release_hook(int) { placeholder_note("pnl_cmnd_release_hook"); }
// The entry gets no snapshot here, and undo_restore_hook likewise changes no state.
void undo_capture_hook(undo_entry&) { placeholder_note("undo_capture_hook"); }
void undo_restore_hook(const undo_entry&) { placeholder_note("undo_restore_hook"); }
