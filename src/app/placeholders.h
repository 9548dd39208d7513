// Services of parts of the program that are not built yet.  Each one does
// nothing visible and logs once that it is not available; the unit that
// provides the real service replaces its placeholder here.
#pragma once

#include <string>
#include <vector>

// The built-in command registry.
int command_registry_count();
std::string command_registry_name(int index);
std::string command_registry_description(int index);
std::vector<std::string> command_registry_list_children(const std::string& prefix);

// The OpenGL capability record: its threaded-OpenGL flag (preset to 1, only
// ever cleared) and the two operations that clear it.
struct OGL_caps_t {
    int threaded_avail = 1;
};
extern OGL_caps_t OGL_caps;
void OGL_caps_no_threads();
void OGL_report_thread_failure();

// Reloads every shader (the developer action "Reload Pixel Shaders...").
void OGL_shader_reload_cmd();

// Texture objects: reference counts of a TEX_obj.
class TEX_obj;
void TEX_obj_add_ref(TEX_obj* tex);
void TEX_obj_release(TEX_obj* tex);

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

// The window and context state of the main window: s < 0 returns it (1 one
// window, 2 two windows); s >= 0 would make s the state.
int gl_window_state(int s);

// Logs "<what> is not available yet." once per name.
void placeholder_note(const char* what);

// The dataref name list: the names one level below a dataref path, folders
// ending in "/".
std::vector<std::string> list_dataref_children(const std::string& path);

// Aircraft geometry: rebuilds the motion state, part grids and display
// textures of the edited aircraft.
void rebuild_aircraft_display(int reload, int outline, int touch_up);

// Aircraft geometry: composes two heading-pitch-roll rotations (degrees).
// Until the geometry unit exists the first rotation comes back unchanged.
void combine_euler_angles(float heading1, float heading2, float* heading, float pitch1, float pitch2, float* pitch,
                          float roll1, float roll2, float* roll);

// Matrix operations of the OpenGL support unit: 4 x 4 float matrices,
// column-major.  These stand-ins already compute the real results (the
// aircraft geometry helpers rely on them); the OpenGL support unit replaces
// them with its own.
void mat_identity(float* m);
// m = m x translation, as glTranslatef does.
void mat_translate(float* m, float x, float y, float z);
// m = m x rotation of angle degrees about (x, y, z), as glRotatef does.
void mat_rotate(float* m, float angle, float x, float y, float z);
// Heading, pitch and roll in degrees of a rotation matrix.
void mat_to_angles(const float* m, float* heading, float* pitch, float* roll);
