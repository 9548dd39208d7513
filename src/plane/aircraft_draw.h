// The aircraft drawing pass: every part with its paint, doors and speed
// brakes, the cockpit and attached objects, the lights, all through one
// drawing recorder that either draws (the preview) or records the export.
#pragma once

class gl_capture;
struct acf_struct;
struct acf_door;
struct flt_struct;
struct OGL_camera;
struct TEX_obj;
struct terrain_state;
struct terrain_units;

// Draw flags.
enum {
    draw_flag_solid = 0x1,
    draw_flag_second_pass = 0x2,
    draw_flag_lights = 0x4,
    draw_flag_spill = 0x8,
    draw_flag_wire = 0x20,
    draw_flag_night = 0x40,
    draw_flag_tagged_only = 0x100
};

// Draws the aircraft once (view kind, view index 0 to 4, draw flags).  When
// an export was asked for (obj8_export_request) this pass records instead
// and writes "aircraft.obj"; a failed write is logged and alerted after the
// pass.
void draw_aircraft_model(acf_struct& acf, int view_kind, int view_index, int draw_flags);

void set_part_material(acf_struct& acf, int part, int paint_file, int night, int draw_flags);
void bind_paint_textures(TEX_obj* day, TEX_obj* lit, int flag);
void paint_tex_coord(gl_capture& capture, float s, float t);
bool object_drawn_in_view(int view_index, int draw_flags, int view_kind, const acf_struct& acf, int is_cockpit,
                          int object_flags);
void draw_cockpit_object(acf_struct& acf, int view_index, int view_kind, int night, int draw_flags);
void draw_attached_object(acf_struct& acf, int index, int night, int draw_flags, OGL_camera* camera);
void draw_door_panel(const acf_door& door, int is_door, gl_capture& capture);
void draw_door_quad(const float* c0, float s1, const float* c1, float t1, const float* c2, float s2, const float* c3,
                    float t2, int is_door, gl_capture& capture);
void set_preview_attitude(flt_struct& flt, float heading, float pitch, float roll, int store);
void quat_from_euler(float a, float b, float c, float out[4]);

// The paint state through which every part's paint is applied, and the
// texture units it was last applied to.
extern terrain_state aircraft_paint_state;
extern terrain_units aircraft_paint_units;

// The selected tab of a design window (set by the application); the wing
// windows 608 to 610 pulse the part their tab shows.  Null: tab 0.
extern int (*aircraft_window_tab_hook)(int window);

// Watches the parts the pass draws, in order (tests); null by default.
extern void (*draw_part_observer)(int part);
