// Services of parts of the program that are not built yet.  Each one does
// nothing visible and logs once that it is not available; the unit that
// provides the real service replaces its placeholder here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Logs "<what> is not available yet." once per name.
void placeholder_note(const char* what);

// The OpenGL capability record (OGL_caps, OGL_caps_no_threads,
// OGL_report_thread_failure) is built; its header stays reachable from here
// for the units that took it from this file.
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_graphstate.h"

// Reloads every shader (the developer action "Reload Pixel Shaders...").
void OGL_shader_reload_cmd();


// ---------------------------------------------------------------- object-file conditions, lights, registry
struct condition_var_t {
    const char* name;
    int value;
};
void REN_condition_vars_init(std::vector<condition_var_t>& table);
void set_obj_conditions(const std::vector<condition_var_t>& table, int flag);
void load_lights_txt(const std::string& path);
void obj_registry_lock_init();
void obj_registry_lock_free();

// ---------------------------------------------------------------- widgets, palette, menu bar, keys
// The BTN_ control frame, captions, frames and panels are built.
#include "gui/butn.h"

// ---------------------------------------------------------------- design windows and preview
// The drawer of the current design window and its tab.
void draw_design_window();
void design_view_state_reset();
void rebuild_aircraft_display(int reload, int outline, int touch_up);
// Aircraft geometry: composes two heading-pitch-roll rotations (degrees).
// Until the geometry unit exists the first rotation comes back unchanged.
void combine_euler_angles(float heading1, float heading2, float* heading, float pitch1, float pitch2, float* pitch,
                          float roll1, float roll2, float* roll);
void preview_show_cockpit_and_lights();

// ---------------------------------------------------------------- panel editor
void load_datarefs_txt();
void load_commands_txt();
void reload_panel_textures();
void pnl_compact_slots();

// ---------------------------------------------------------------- aircraft
// Reads the weapon of every attachment of aircraft slot 0 whose path equals
// the file name again (after the weapon editor, window 909, is left).
void reload_weapon_attachments(const std::string& file_name);

// ---------------------------------------------------------------- others
// Object library: reference counts of a loaded OBJ_obj.
struct OBJ_obj;
void obj_add_ref(OBJ_obj* obj);
void obj_release(OBJ_obj* obj);

// Object library: loads a 3-D object file (shared by path) and returns it
// holding one reference for the caller, or null when it cannot be read.
OBJ_obj* obj_load(const std::string& path, int flags1, int i1, int i2, int flags2);

// Old binary aircraft import: converts an old binary aircraft file (the
// reader just behind its header) into the record; 1 on success, 0 when the
// file could not be read.
struct acf_struct;
class text_reader;
int acf_import_legacy(acf_struct& acf, text_reader& reader, int version);

// Design windows: reloads the airfoils of every existing wing slot of the
// record (forced, or when its path changed since the last call).
void reload_part_airfoils(acf_struct& acf, int force);

// Weapon files: reads (mode 0) or writes (mode 1) a weapon record; 1 when
// the file was read or written.  And the mark of a hard-point without a
// weapon file.
struct wpn_struct;
int wepn_read_write(wpn_struct& record, int mode, int acf_slot, int wpn_slot, const std::string& name,
                    int name_is_path);
void wepn_mark_absent(wpn_struct& record);

// Panel editor: loads the panel background image of the edited aircraft.
void load_panel_background();

// Aircraft geometry: the translated display name of a part index 0 to 94
// ("" for any other index).  The names are the fixed table of part names.
std::string part_name(int index);

// Logs "<what> is not available yet." once per name.
void placeholder_note(const char* what);

// The dataref name list: the names one level below a dataref path, folders
// ending in "/".
std::vector<std::string> list_dataref_children(const std::string& path);

// ---------------------------------------------------------------- services of the File and other menus
// The open (window 999) and save (window 1000) dialog: edits the path in
// place; 0 when the user cancelled.
int opensave_modal(int window, int file_type, std::string& path, int flags);
// Design windows: starts a turn of the preview up to end degrees.
void preview_spin_start(float end);
// Aircraft geometry: asks the next drawing of the aircraft to write it as a
// version-800 object file at path; writes it as version-700 objects.
void obj8_export_request(const std::string& path, int mode);
void export_obj7(acf_struct& acf, int flag);

// ---------------------------------------------------------------- design windows: selected tabs
// The selected tab of each design window, indexed by window id.
extern int window_tab[1600];

// ---------------------------------------------------------------- aircraft geometry: body smoothing
struct acf_part;
// Smooths the body's unlocked grid points as one undoable step (0 ellipse, 1 total).
void smooth_part(acf_part& part, int flag);

// ---------------------------------------------------------------- panel editor: command and undo hooks
void pnl_cmnd_press_hook(int command);
void pnl_cmnd_held_hook(int command);
void pnl_cmnd_release_hook(int command);
struct undo_entry;
// Fills the snapshot members of an entry from the current state / puts that state back.
void undo_capture_hook(undo_entry& entry);
void undo_restore_hook(const undo_entry& entry);
