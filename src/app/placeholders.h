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

// Texture objects: reference counts of a TEX_obj.
class TEX_obj;
void TEX_obj_add_ref(TEX_obj* tex);
void TEX_obj_release(TEX_obj* tex);

// Object library: reference counts of a loaded OBJ_obj.
struct OBJ_obj;
void obj_add_ref(OBJ_obj* obj);
void obj_release(OBJ_obj* obj);

// Aircraft geometry: the translated display name of a part index 0 to 94
// ("" for any other index).  The names are the fixed table of part names.
std::string part_name(int index);

// The window and context state of the main window: s < 0 returns it (1 one
// window, 2 two windows); s >= 0 would make s the state.
int gl_window_state(int s);
// The start-up splash with a message and a progress bar.
void splash_progress(const std::string& text, float value);

// Logs "<what> is not available yet." once per name.
void placeholder_note(const char* what);

// The dataref name list: the names one level below a dataref path, folders
// ending in "/".
std::vector<std::string> list_dataref_children(const std::string& path);
