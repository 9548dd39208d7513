// A loaded 3-D object: its textures, geometry pool, lights, animations,
// manipulators and the command lists of its levels of detail.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "obj/obj_geo_pool.h"
#include "obj/obj_lights.h"
#include "ogl/REN_graphstate_terrain.h"

class TEX_obj;

// Load flags (low half, from the caller) and object flags (high half).
enum obj_flags : uint32_t {
    load_force_reload = 0x1,
    load_slow_bounding_sphere = 0x2,
    load_cockpit_ok = 0x4,
    load_geo_only = 0x8,
    load_defer_build_vbos = 0x10,
    obj_load_dynamic_hard_tris = 0x20,
    no_faded_lod = 0x40,
    obj_load_no_reload = 0x80,
    obj_load_missing_ok = 0x100,
    obj_load_no_light_bounds = 0x200,
    full_panel = 0x10000,
    hard_dynamic = 0x20000,
    need_geo_in_sysmem = 0x40000,
    complex = 0x80000,
    additive_lod = 0x100000,
    tilted = 0x200000,
    has_spill = 0x400000,
    slope_limited = 0x800000,
    no_wet = 0x1000000,
    no_dry = 0x2000000,
    no_shadow = 0x4000000,
    day_lights = 0x8000000,
    lit_cockpit = 0x10000000
};

enum obj_cmd_type {
    cmd_nop = 0,
    cmd_smoke_black, cmd_smoke_white,
    cmd_shade_flat, cmd_shade_smooth,
    cmd_diffuse, cmd_emission, cmd_shiny,
    cmd_two_sided, cmd_one_sided,
    cmd_blend_off, cmd_blend_shadow, cmd_blend_on,
    cmd_poly_offset,
    cmd_bind_cockpit, cmd_unbind_cockpit, cmd_bind_region, cmd_bind_object, cmd_bind_lines, cmd_bind_movie,
    cmd_setup_tris, cmd_draw_tris, cmd_setup_lines, cmd_draw_lines,
    cmd_draw_lights, cmd_draw_custom_lights,
    cmd_translate, cmd_rotate, cmd_hide, cmd_show, cmd_push, cmd_pop,
    cmd_init_camera, cmd_invalidate_camera,
    cmd_set_surface, cmd_draw_enable, cmd_set_manip, cmd_wall_solid,
    cmd_lit_levels, cmd_lit_reset, cmd_lit_levels_deferred, cmd_lit_reset_deferred,
    cmd_shadow_off, cmd_shadow_on,
    obj_cmd_type_count
};
// The display name of each command type, indexed by type.
extern const char* const obj_cmd_names[obj_cmd_type_count];

// One command: a type and four 32-bit arguments (ints or float bits).
struct obj_cmd {
    int32_t type = 0;
    uint32_t arg[4] = {0, 0, 0, 0};

    int32_t i(int k) const { int32_t v; std::memcpy(&v, &arg[k], 4); return v; }
    float f(int k) const { float v; std::memcpy(&v, &arg[k], 4); return v; }
    void set_i(int k, int32_t v) { std::memcpy(&arg[k], &v, 4); }
    void set_f(int k, float v) { std::memcpy(&arg[k], &v, 4); }
};

struct obj_lod {
    obj_lod* next = nullptr;
    float near_sq = 0.0f;
    float far_sq = -1.0f;
    std::vector<obj_cmd> cmds;
};

struct obj_anim {
    float axis[3] = {0, 0, 0};
    float loop = 0.0f;
    std::vector<std::pair<double, double>> keys[3];
    double range_lo = 0.0, range_hi = 0.0;
};
// Adds (input, output) to a key table kept sorted by input; an existing
// input gets the new output.
void obj_anim_add_key(std::vector<std::pair<double, double>>& table, double input, double output);

struct obj_manip {
    int32_t kind = 0;
    int32_t command = -1;
    int32_t second_command = -1;
    float values[7] = {0, 0, 0, 0, 0, 0, 0};
    int32_t region = -1;
    int32_t cursor = 0;
    std::string tooltip;
};
bool obj_manip_equal(const obj_manip& a, const obj_manip& b);
// A hash that gives manipulators obj_manip_equal calls the same the same value.
size_t obj_manip_hash(const obj_manip& m);

struct panel_region {
    int32_t left = 0, bottom = 0, right = 0, top = 0;
    int32_t utilized = 0;
};

struct OBJ_obj {
    std::string path;
    int32_t ref_count = 0;
    std::string tex_day_name, tex_lit_name, tex_normal_name;
    TEX_obj* tex_day = nullptr;
    TEX_obj* tex_lit = nullptr;
    TEX_obj* tex_normal = nullptr;
    texture_set draped_tex;
    float slung_weight = 0.0f;
    float slope_min_pitch = -1.0f, slope_min_roll = -1.0f;
    float slope_max_pitch = 1.0f, slope_max_roll = 1.0f;
    int32_t max_poly_os = 0;
    int32_t layer_group = 0;
    int32_t draped_layer_group = 0;
    float draped_lod_dist = 0.0f;
    uint32_t flags = 0;
    int32_t tex_flags = 0;
    int32_t base_blend_mode = 1;
    float base_blend_cutoff = 0.0f;
    float base_specular = 0.0f;
    float tint[2] = {0, 0};
    float cull_sphere[4] = {0, 0, 0, 0};
    geo_pool geo;
    std::vector<light_rec> lights;
    std::vector<obj_anim> anims;
    std::vector<obj_manip> manips;
    std::vector<int32_t> static_light_idx;
    obj_lod* lods = nullptr;
    std::vector<panel_region> panel_regions;
    std::vector<float> hard_tris;       // nine floats a triangle
    std::vector<int32_t> hard_surfaces; // one code a triangle
    std::vector<float> draped_tris;     // x, y, z, s, t of three vertices a triangle

    OBJ_obj();
    ~OBJ_obj();
    OBJ_obj(const OBJ_obj&) = delete;
    OBJ_obj& operator=(const OBJ_obj&) = delete;
};

// The number of LODs of an object.
int obj_lod_count(const OBJ_obj* obj);
// Empties an object for a reload in place; the texture names stay.
void obj_free_draw_data(OBJ_obj* obj);
bool obj_is_complex(const OBJ_obj* obj);
bool obj_lod_is_tiny(const OBJ_obj* obj, const obj_lod* lod);
// Folds each "<folder>/.." in place: "a/b/../c" gives "a/c".
void fold_dotdot(std::string& path);
void obj_bind_textures(OBJ_obj* obj, const std::string& folder, int tex_flags, int tex_arg, int tex_missing_policy);
