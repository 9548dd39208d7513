// The Control Geometry window (618) with its Speedbrakes tab, and the Misc
// Objects window (614): what their bodies keep between frames and the
// pieces tests and other pages reach.
#pragma once

#include <string>

struct acf_obja;
struct acf_struct;
struct OBJ_obj;

// BTN_panel, recorded in the control trace as kind "panel" with its
// resolved place and size and its title.
void design_panel(float reserve, int style, float x, float y, float w, float h, const std::string& title,
                  float* right, float* top);

// BTN_popup with '-' between the items: the int is written only when the
// user picks an entry; a stored value outside the list shows as the nearest
// entry, held, and stays stored.
int design_popup(float x, float y, int* value, const std::string& items, const std::string& caption);

// ---------------------------------------------------------------- Control Geometry
// The coefficient increments of a flap type at full deflection for a chord
// ratio of 0.35 or more (index = the flap pop-up's entry).
struct flap_type_factors {
    float cl, cd, cm;
};
constexpr int flap_type_count = 6;
extern const flap_type_factors flap_type_coefficients[flap_type_count];

// What the hint box of tab 0 describes: the flap type or slat type chosen
// last.  All start at 0 and live as long as the program.
extern int flap_hint_type;
extern int slat_hint_type;
extern int hint_shows_slat;

// The hint text for a flap type (slat 0) or slat type (slat 1), untranslated;
// empty for a type without a text.
std::string control_geometry_hint(int shows_slat, int type);

// ---------------------------------------------------------------- Speedbrakes tab
// The corner being dragged: speed-brake index, row and column of _geo, each
// -1 while no corner is held.
struct speedbrake_drag_t {
    int index = -1, row = -1, column = -1;
};
extern speedbrake_drag_t speedbrake_drag;

// One speed-brake panel of the tab: index 0..3 picks its place in the 2 x 2
// grid, record is the _sbrk entry it edits.
void edit_speedbrakes(acf_struct& acf, int index, int record);

// A printf format that takes exactly one double (one %f, %e or %g
// conversion, with flags, width and precision) and no other conversion
// but "%%"; used before a translated format is handed to snprintf.
bool single_float_format(const std::string& format);

// ---------------------------------------------------------------- Misc Objects
// The object calls of the window; tests put counting stand-ins here.  By
// default they are the object registry's obj_load, obj_add_ref and
// obj_release.
struct misc_object_calls_t {
    OBJ_obj* (*load)(std::string path, int tex_flags, int tex_arg, int tex_missing_policy, int flags);
    void (*add_ref)(OBJ_obj* obj);
    void (*release)(OBJ_obj* obj);
};
extern misc_object_calls_t misc_object_calls;
void misc_object_calls_reset();

// What a row's browse button does once its dialog has closed: the entry's
// file, in the folder "objects/" beside the aircraft, is loaded again (a
// reload when it is loaded already); the entry then holds one reference to
// the result (none when it cannot be loaded) and has given up its old one.
void misc_object_reload(acf_struct& acf, acf_obja& entry);

// Exchanges two attached objects of slot 0's list: file names, attachment
// fields, flags and loaded objects trade places; no reference count moves.
void swap_attached_objects(acf_struct& acf, int a, int b);

// Opens a page of the maker's web site in the system's browser (the name
// after the site's address); set by the application at start-up.  The
// default opens nothing and logs once.
extern void (*design_open_maker_page_hook)(const std::string& page);
