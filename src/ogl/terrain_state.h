// How one batch of geometry is shaded: its textures (base, composite,
// noise, border, night, normal map, two decals), texture mode, alpha and
// blending, specular, polygon offset, two-sidedness and texture-coordinate
// projection.  terrain_state_apply turns it into OpenGL state: with GLSL the
// program of the terrain shader family whose options match the state and
// the render settings, its textures on fixed units and its uniforms; without
// GLSL an equivalent fixed-function set-up with the combiner presets.
//
// The same unit keeps the render settings (one global record with a
// push/pop stack) and releases and describes texture sets.  Main thread only.
#pragma once

#include <string>

#include "ogl/REN_graphstate.h"
#include "ogl/REN_graphstate_terrain.h"

class TEX_obj;
struct OGL_shader_family;

// Plain data, copied as a whole.  It points to textures but holds no
// references: the texture set that filled it does.
struct terrain_state {
    int geom_mode;     // 0..5; 2 with the geometry stage, 1 billboards, 3 frustum corners, 4 and 5 instanced
    int texture_mode;  // 0..14; 12 untextured
    TEX_obj* base;
    TEX_obj* comp;
    TEX_obj* comp2;
    TEX_obj* noise;
    REN_decal decal[2];
    REN_alpha_record alpha;  // mode 0..2 and the alpha width pair of mode 2
    TEX_obj* normal_map;
    float bump_scale[2];
    float specular;  // 0 none
    REN_texproj_params projection;
    int projection_type;  // -1 no projection
    int tex_scale;        // 0 or 1
    float tex_params[4];
    float tex_params2[4];
    float tex_params3;
    int border_mode;  // 0..2
    TEX_obj* border;
    int nite_mode;  // 0..2
    TEX_obj* nite;
    float nite_level;
    int cut_mode;       // 0..3: alpha testing and blending
    float cut_off;      // the alpha-test reference
    float cut_factor;   // the alpha-cut factor and value of modes 1 and 2
    float cut_value;
    int two_sided;      // cull face off
    int poly_offset;    // polygon-offset level, 0 off
};

// The render settings: one global record, saved and restored as a whole.
struct render_settings_t {
    int lighting_mode = 0;        // LIGHTING_MODE 0..2
    int num_lights_plus_one = 1;  // 1..4
    int use_shad = 0, use_lite = 0, use_scat = 0, use_tone = 0;
    float shadow_fade = 0;
    float night_scale = 1;
    int fog_mode = 0;  // 0..2
    TEX_obj* fog_texture = nullptr;  // fog mode 2
    int spare[2] = {0, 0};
    int output_mode = 0;  // 1 depth only (fixed polygon offset), 2 without lighting
};
extern render_settings_t render_settings;
void render_settings_push();
// Back to the last pushed copy; nothing with an empty stack.
void render_settings_pop();

// What terrain_state_apply tells the caller about feeding the geometry.
struct terrain_units {
    void* reserved = nullptr;
    int base_units = 0;  // 4 with GLSL; fixed function: the units the base textures use
    int next_unit = 0;   // 8 with GLSL; fixed function: the next free unit
    unsigned texgen_units = 0;  // units whose coordinates are generated
    unsigned coord_units = 0;   // units that need their own coordinate array
    int transform[3] = {-1, -1, -1};  // "transform_x/y/z" of geometry modes 4 and 5
    // Where a caller feeding one coordinate per vertex sends it: the base
    // (day) texture always samples with unit 0's coordinates; the night
    // (lit) texture with those of lit_coord_unit (the shaders take unit 0's
    // for it as well; fixed function gives it a unit of its own; -1 when no
    // night texture is bound).
    int day_coord_unit = 0;
    int lit_coord_unit = -1;
};

void terrain_state_clear(terrain_state* state);
// Adjusts a state to what it really uses (check_alpha: drop the alpha mode
// of a base texture without alpha).
void terrain_state_normalize(terrain_state* state, int check_alpha);
// 1 when GLSL drove the state, 0 for fixed function.
int terrain_state_apply(const terrain_state* state, terrain_units* units);
// Copies source into work, normalises it with the alpha check and applies it.
int terrain_state_setup(const terrain_state* source, terrain_state* work, terrain_units* units);
void terrain_state_end(const terrain_state* state, int reset);

// Gives back the albedo, lit, normal and decal textures of a set.
void terrain_state_release_base(texture_set* set);
// The tile and control textures first, then the same five.
void terrain_state_release_all(texture_set* set);
// Appends "albedo/lit/normal" texture names ("null" for missing ones).
void terrain_state_describe(std::string& out, const texture_set* set);
void terrain_state_describe_copy(std::string& out, texture_set set);

// The two terrain families (built on first use): plain, and with the
// geometry stage.
OGL_shader_family* terrain_shader_family(int with_geometry);
// Whether the driver names a geometry-shader extension that the geometry
// stage's prefix asks for.
bool terrain_geometry_stage_usable();
// The family's option values for a state under the current render settings
// (21 values, in combination order).
void terrain_state_options(const terrain_state* state, int values[21]);

// Tunables of the unit.
extern float shaders_faded_lod;
extern float shader_bypass_optimizer;
extern float decal_override;
extern float shadow_bias_slope;
extern float shadow_bias_const;
