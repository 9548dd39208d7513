/*
 * Turns a terrain_state into the OpenGL state for drawing terrain. terrain_state_setup copies the
 * caller's state, simplifies the copy and applies it, through a shader combination where GLSL is
 * available and through fixed-function texture units otherwise; terrain_state_end puts the alpha
 * function back after the draw. Both paths read the global render_settings, which callers can save
 * and restore as a stack, and report in terrain_units which texture units need coordinates. Option
 * values, option table, uniform enum and name table are tied together by position alone.
 */
#include "ogl/terrain_state.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "base/app_state.h"
#include "base/log.h"
#include "base/program_run.h"
#include "base/sys_services.h"
#include "ogl/OGL_camera.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_shader.h"
#include "ogl/OGL_state.h"
#include "ogl/TEX_obj.h"
#include "ogl/tman.h"
#include "ogl/ui_palette.h"

render_settings_t render_settings;

float shaders_faded_lod = 0;
float shader_bypass_optimizer = 0;
float decal_override = 0;
float shadow_bias_slope = 10;
float shadow_bias_const = 1;

namespace {

// Built on first use, so a push works even while other files' static objects are still being
// initialised.
std::vector<render_settings_t>& settings_stack()
{
    static std::vector<render_settings_t> stack;
    return stack;
}

// The decal, atmosphere, water and shadow tunables.
struct decal_tunables {
    // The two instances below are initialised by position, so a field added or moved here shifts
    // their starting values.
    float override_ = 0, scale = 1, dither = 0;
    float rgb_r = 0, rgb_g = 0, rgb_b = 0, rgb_a = 0, rgb_m = 0, rgb_k = 0;
    float a_r = 0, a_g = 0, a_b = 0, a_a = 0, a_m = 0, a_k = 0;
};
// Starts with scale, rgb_a, rgb_m and rgb_k at 1 and the rest at 0; the second decal starts with
// scale alone at 1.
decal_tunables decal1_tun{0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
decal_tunables decal2_tun{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
float atmo_scale_raleigh = 13, scatter_r = 5.602f, scatter_g = 9.4732f, scatter_b = 19.6438f;
float inscatter_gain_raleigh = 1, inscatter_gain_mie = 1;
float cloud_shadow_lighten_ratio = 0.5f;
float water_color_start = 30000, water_color_end = 40233;
float water_deep[6] = {0.02f, 0.04f, 0.01f, 0.09f, 0.113f, 0.05f};

// Entries point at the variables themselves, so those must have static storage. A changed
// decal_override, for instance, counts from the next apply on.
stat_var tunables[] = {
    {&shaders_faded_lod, "shaders/faded_lod", 5},
    {&decal_override, "decal/override", 5},
    {&decal1_tun.scale, "decal1/scale", 5},
    {&decal1_tun.dither, "decal1/dither", 5},
    {&decal1_tun.rgb_r, "decal1/rgb_r", 5},
    {&decal1_tun.rgb_g, "decal1/rgb_g", 5},
    {&decal1_tun.rgb_b, "decal1/rgb_b", 5},
    {&decal1_tun.rgb_a, "decal1/rgb_a", 5},
    {&decal1_tun.rgb_m, "decal1/rgb_m", 5},
    {&decal1_tun.rgb_k, "decal1/rgb_k", 5},
    {&decal1_tun.a_r, "decal1/a_r", 5},
    {&decal1_tun.a_g, "decal1/a_g", 5},
    {&decal1_tun.a_b, "decal1/a_b", 5},
    {&decal1_tun.a_a, "decal1/a_a", 5},
    {&decal1_tun.a_m, "decal1/a_m", 5},
    {&decal1_tun.a_k, "decal1/a_k", 5},
    {&decal2_tun.override_, "decal2/override", 5},
    {&decal2_tun.scale, "decal2/scale", 5},
    {&decal2_tun.dither, "decal2/dither", 5},
    {&decal2_tun.rgb_r, "decal2/rgb_r", 5},
    {&decal2_tun.rgb_g, "decal2/rgb_g", 5},
    {&decal2_tun.rgb_b, "decal2/rgb_b", 5},
    {&decal2_tun.rgb_a, "decal2/rgb_a", 5},
    {&decal2_tun.rgb_m, "decal2/rgb_m", 5},
    {&decal2_tun.rgb_k, "decal2/rgb_k", 5},
    {&decal2_tun.a_r, "decal2/a_r", 5},
    {&decal2_tun.a_g, "decal2/a_g", 5},
    {&decal2_tun.a_b, "decal2/a_b", 5},
    {&decal2_tun.a_a, "decal2/a_a", 5},
    {&decal2_tun.a_m, "decal2/a_m", 5},
    {&decal2_tun.a_k, "decal2/a_k", 5},
    {&atmo_scale_raleigh, "atmo/atmo_scale_raleigh", 5},
    {&scatter_r, "atmo/scatter_raleigh_r", 5},
    {&scatter_g, "atmo/scatter_raleigh_g", 5},
    {&scatter_b, "atmo/scatter_raleigh_b", 5},
    {&inscatter_gain_raleigh, "atmo/inscatter_gain_raleigh", 5},
    {&inscatter_gain_mie, "atmo/inscatter_gain_mie", 5},
    {&cloud_shadow_lighten_ratio, "clouds/cloud_shadow_lighten_ratio", 5},
    {&water_color_start, "water/color_start", 5},
    {&water_color_end, "water/color_end", 5},
    {&water_deep[0], "water/deep1_r", 5},
    {&water_deep[1], "water/deep1_g", 5},
    {&water_deep[2], "water/deep1_b", 5},
    {&water_deep[3], "water/deep2_r", 5},
    {&water_deep[4], "water/deep2_g", 5},
    {&water_deep[5], "water/deep2_b", 5},
    {&shader_bypass_optimizer, "shader/bypass_optimizer", 5},
    {&shadow_bias_slope, "shadow/bias_slope", 5},
    {&shadow_bias_const, "shadow/bias_const", 5}};

// Uniform indices of the terrain families.
enum {
    // The position in this enum is the index into uniform_names, so a uniform is added at the same
    // place in both. The sixteen shadow rows and the four tex_smap entries have just their first
    // index named here; the arithmetic after u_shadow_first reserves room for the others.
    u_water_camera, u_back_plane, u_reflect_plane_x, u_reflect_plane_y, u_reflect_plane_z, u_water_time,
    u_water_deep1, u_water_deep2, u_water_waves1, u_water_waves2, u_water_waves3, u_water_waves4, u_water_amp,
    u_water_amp3d, u_tex_base, u_tex_comp, u_tex_comp2, u_tex_noise, u_tex_pgrd, u_tex_bord, u_tex_shad,
    u_tex_deca, u_tex_dec2, u_tex_smap, u_tex_nite, u_tex_bump, u_tex_plan, u_tex_tfog, u_tex_3fog,
    u_alpha_width, u_screen_dims_inv, u_tex_waves1, u_tex_waves2, u_tex_waves3, u_tex_waves4, u_fade_dist,
    u_water_fade_dist, u_decal1_scale, u_decal1_rgb_key, u_decal1_a_key, u_decal1_km_key, u_decal2_scale,
    u_decal2_rgb_key, u_decal2_a_key, u_decal2_km_key, u_night_level, u_billboard, u_alpha_cut, u_lanlite_xyz,
    u_lanlite_vec, u_shadow_first, u_tex_smap0 = u_shadow_first + 16, u_shadow_fade = u_tex_smap0 + 4,
    u_shadow_master, u_corner_eye_tl, u_corner_eye_tr, u_corner_eye_br, u_corner_eye_bl, u_far_plane,
    u_tex_params, u_tex_params2, u_tex_params3, u_basis_S, u_basis_T, u_bump_scale, u_gamma, u_od_scale,
    u_scatter_gain, u_tex_tone, u_tonemap_gain, u_eye_to_world, u_count
};
// Checks the gaps: 50 entries up to u_lanlite_vec, 16 shadow rows, 4 shadow maps and 19 more make
// 89. It covers the enum, not the order of the names below.
static_assert(u_count == 89, "the terrain families have 89 uniforms");

// The closing nullptr marks the end of the list, so no count is passed along with it.
const char* const uniform_names[] = {
    "water_camera", "back_plane", "reflect_plane_x", "reflect_plane_y", "reflect_plane_z", "water_time",
    "water_deep1", "water_deep2", "water_waves1", "water_waves2", "water_waves3", "water_waves4", "water_amp",
    "water_amp3d", "tex_base", "tex_comp", "tex_comp2", "tex_noise", "tex_pgrd", "tex_bord", "tex_shad",
    "tex_deca", "tex_dec2", "tex_smap", "tex_nite", "tex_bump", "tex_plan", "tex_tfog", "tex_3fog",
    "u_alpha_width", "screen_dims_inv", "tex_waves1", "tex_waves2", "tex_waves3", "tex_waves4", "fade_dist",
    "water_fade_dist", "decal1_scale", "decal1_rgb_key", "decal1_a_key", "decal1_km_key", "decal2_scale",
    "decal2_rgb_key", "decal2_a_key", "decal2_km_key", "night_level", "billboard", "u_alpha_cut", "lanlite_xyz",
    "lanlite_vec", "shadow.shadow_s0", "shadow.shadow_s1", "shadow.shadow_s2", "shadow.shadow_s3",
    "shadow.shadow_t0", "shadow.shadow_t1", "shadow.shadow_t2", "shadow.shadow_t3", "shadow.shadow_r0",
    "shadow.shadow_r1", "shadow.shadow_r2", "shadow.shadow_r3", "shadow.shadow_d0", "shadow.shadow_d1",
    "shadow.shadow_d2", "shadow.shadow_d3", "tex_smap0", "tex_smap1", "tex_smap2", "tex_smap3", "shadow_fade",
    "shadow_master", "corner_eye_tl", "corner_eye_tr", "corner_eye_br", "corner_eye_bl", "far_plane",
    "tex_params", "tex_params2", "tex_params3", "basis_S", "basis_T", "u_bump_scale", "u_gamma", "u_od_scale",
    "u_scatter_gain", "u_tex_tone", "u_tonemap_gain", "u_eye_to_world", nullptr};

// The index 0 to 2 is what apply_glsl passes to OGL_shader_family_attrib to fill units->transform.
const char* const attribute_names[] = {"transform_x", "transform_y", "transform_z", nullptr};

// Entry i describes v[i] of terrain_state_options, and the number is how many values it can take,
// from 0 to count - 1. The counts multiply to 18,139,852,800 combinations, more than 32 bits hold,
// which is why the combination index is a uint64_t.
const shader_option options[] = {
    {"GEOM_MODE", 6},     {"TEXTURE_MODE", 15}, {"PROJ_BASE", 2},    {"TEX_SCALE", 2},     {"DECAL1", 3},
    {"DECAL2", 3},        {"ALPHA_MODE", 3},    {"LIGHTING_MODE", 3}, {"NUM_LITES", 4},    {"HAS_SPEC", 2},
    {"NORMAL_MODE", 6},   {"USE_SHAD", 2},      {"USE_LITE", 2},     {"USE_SCAT", 2},      {"USE_TONE", 2},
    {"CSM_COUNT", 5},     {"BORDER_MODE", 3},   {"NITE_MODE", 3},    {"FOG_MODE", 3},      {"OUTPUT_MODE", 3},
    {"USE_CRAZY_ALPHA", 2}, {nullptr, 0}};

// Forces a value into its option's range: with a count of 3, a 7 becomes 2 and a -1 becomes 0.
int clamp_option(int v, int count) { return v < 0 ? 0 : (v >= count ? count - 1 : v); }

// 0 means no decal, 1 a decal without its own projection, 2 a projected one; a decal without a
// texture counts as absent whatever its other fields say.
int decal_option(const REN_decal& d) { return d.texture ? (d.projected ? 2 : 1) : 0; }

// Shadow splits in use: no shadow module feeds them in this program.
int shadow_splits() { return 0; }

// Binds a texture of the state, or the grey placeholder in its place.
void bind_state_texture(const TEX_obj* t, int unit, int env_mode)
{
    // A missing texture still binds something, so the unit does not go on showing what the
    // previous draw left there.
    if (t)
        t->TEX_obj_bind(unit, env_mode);
    else
        REN_bind_texture(tman_slot_blank_gray, unit, env_mode);
}

void set_material_specular(float s, float alpha)
{
    const GLfloat specular[4] = {s, s, s, alpha};
    OGL_core.glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    // 128 is the largest shininess OpenGL accepts; without specular the exponent goes back to 0.
    OGL_core.glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, s != 0 ? 128 : 0);
}

void set_colour_and_normal()
{
    // Starts from white and lets the palette change it in place. Colour and normal are current
    // values in OpenGL, so they hold for vertices that bring none of their own.
    float r = 1, g = 1, b = 1, a = 1;
    ui_palette.adjust(&r, &g, &b, &a, 1);
    glColor4f(r, g, b, a);
    glNormal3f(0, 1, 0);
}

// Polygon offset and face culling, through the cached switches.
void apply_offset_and_culling(const terrain_state* s)
{
    // Output mode 1 forces the offset on, whatever the state asks for.
    int level = render_settings.output_mode == 1 ? 1 : s->poly_offset;
    if (level != 0) {
        // The switch is touched on a change between off and on, but the factors below are set
        // again on every call, because the level or the output mode may differ from the last draw.
        // Code elsewhere that toggles the offset must keep poly_offset_level in step.
        if (poly_offset_level == 0) OGL_core.glEnable(GL_POLYGON_OFFSET_FILL);
        poly_offset_level = level;
        // The signs are opposed: with its starting values output mode 1 pushes surfaces away by
        // factor 10 and 1 unit, while a state's level pulls them nearer, level 2 giving factor
        // -20.
        if (render_settings.output_mode == 1)
            glPolygonOffset(shadow_bias_slope, shadow_bias_const);
        else
            glPolygonOffset(-10.0f * static_cast<float>(level), -1.0f);
    } else if (poly_offset_level != 0) {
        poly_offset_level = 0;
        OGL_core.glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Output mode 1 draws both faces of everything. cull_off mirrors the OpenGL switch, so a
    // repeated request costs no call.
    int no_cull = (s->two_sided || render_settings.output_mode == 1) ? 1 : 0;
    if (no_cull && !cull_off) {
        cull_off = 1;
        OGL_core.glDisable(GL_CULL_FACE);
    } else if (!no_cull && cull_off) {
        cull_off = 0;
        OGL_core.glEnable(GL_CULL_FACE);
    }
}

// The corners of the far plane in eye space from the current projection.
void frustum_corner(const float* P, float far_z, float x_ndc, float y_ndc, float out[3])
{
    // Inverts the projection at depth -far_z. P is column-major: P[0] and P[5] scale x and y, P[8]
    // and P[9] shift an off-centre frustum. With P[0] = 2, P[8] = 0 and far_z = 1000, x_ndc = -1
    // gives x = -500. A zero scale gives 0 instead of a division by zero.
    out[0] = P[0] != 0 ? far_z * (x_ndc + P[8]) / P[0] : 0;
    out[1] = P[5] != 0 ? far_z * (y_ndc + P[9]) / P[5] : 0;
    out[2] = -far_z;
}

// The shader path: picks the combination, binds it, then fills in its uniforms and textures.
// Returns 1, where apply_fixed returns 0, so the caller can tell which path ran.
int apply_glsl(const terrain_state* s, terrain_units* units)
{
    const render_settings_t& rs = render_settings;
    int values[21];
    terrain_state_options(s, values);
    // Geometry mode 2 falls back to the family without a geometry stage when the driver cannot run
    // one. The index is worked out for the chosen family and goes with that family in every later
    // call.
    bool geometry = s->geom_mode == 2 && terrain_geometry_stage_usable();
    OGL_shader_family* f = terrain_shader_family(geometry ? 1 : 0);
    uint64_t index = OGL_shader_combo_index(f, values);
    // Has to come before the uniforms: glUniform calls, such as the direct one for the geometry
    // stage below, act on the program in use.
    OGL_shader_family_bind(f, index);

    // Specular.
    if (rs.lighting_mode == 1 || rs.lighting_mode == 2 || rs.output_mode == 2) set_material_specular(s->specular, 0);

    // Cut-off and blending.
    float cut_off = 0, cut_factor = 1.0f, cut_value = 0;
    int blend = 0;
    // The cut mode decides both the numbers for the alpha cut and the blend code for set_gl_state;
    // mode 0 leaves the cut at 0 and the blend code at 0.
    switch (s->cut_mode) {
        case 1:
            cut_off = s->cut_off;
            cut_value = s->cut_value;
            blend = 3;
            break;
        case 2:
            cut_off = s->cut_off;
            cut_factor = s->cut_factor;
            cut_value = s->cut_value;
            blend = 2;
            break;
        case 3:
            cut_off = s->cut_off;
            cut_value = s->cut_value;
            // In output mode 1 cut mode 3 is treated like cut mode 2, with its factor and blend
            // code 2.
            if (rs.output_mode == 1) {
                cut_factor = s->cut_factor;
                blend = 2;
            } else {
                blend = 1;
            }
            break;
        default:
            break;
    }
    // A faded level of detail moves the blend code on: 0 becomes 1 and 2 becomes 3, while 1 and 3
    // stay. Output mode 1 is left out and keeps the code chosen above.
    const bool faded = shaders_faded_lod > 0 && rs.output_mode != 1;
    if (faded) {
        if (blend == 2) blend = 3;
        if (blend == 0) blend = 1;
    }
    set_gl_state(rs.fog_mode == 1 ? 0 : 1, 16, (rs.output_mode != 2 && rs.lighting_mode == 0) ? 1 : 0, blend, 0,
                 s->poly_offset != 0 ? 1 : 0);
    set_colour_and_normal();
    // When output mode 2 or fading is on, the shader receives the cut-off in u_alpha_cut further
    // down, so the alpha function compares with 0 here. Otherwise the cut-off goes to the alpha
    // function.
    if (rs.output_mode == 1 || !(rs.output_mode == 2 || faded))
        glAlphaFunc(GL_GREATER, cut_off);
    else
        glAlphaFunc(GL_GREATER, 0);

    // The setters capture family and index, so a uniform cannot land in another combination by
    // mistake.
    auto set1i = [&](int u, int v) { OGL_shader_family_set_1i(f, index, u, v); };
    auto set2f = [&](int u, float x, float y) { OGL_shader_family_set_2f(f, index, u, x, y); };
    auto set3f = [&](int u, float x, float y, float z) { OGL_shader_family_set_3f(f, index, u, x, y, z); };
    auto set4f = [&](int u, float x, float y, float z, float w) {
        OGL_shader_family_set_4f(f, index, u, x, y, z, w);
    };

    // Bit n stands for texture unit n. coord_units are units whose coordinates the caller must
    // supply, texgen_units those whose coordinates OpenGL generates.
    unsigned coord_units = 0, texgen_units = 0;
    // Billboards.
    if (s->geom_mode == 1) {
        // The y part is sent as 0, so the vector stays horizontal even when the camera rolls,
        // though it then becomes shorter than 1.
        OGL_vec3 right = OGL_camera_right(&OGL_view_camera);
        set4f(u_billboard, right.x, 0, right.z, 0);
        coord_units |= 2u;
        OGL_multitex_procs.glMultiTexCoord2fARB(GL_TEXTURE1, 0, 0);
    }

    // Textures on their fixed units.
    const int tm = s->texture_mode;
    // Sampler uniform and texture unit have to agree, so both are set together. The environment
    // mode stays as it is, because a fragment shader ignores it.
    auto bind = [&](int u, int unit, const TEX_obj* t) {
        set1i(u, unit);
        bind_state_texture(t, unit, REN_env_keep);
    };
    auto bind_slot = [&](int u, int unit, int slot) {
        set1i(u, unit);
        tman_bind(slot, unit, REN_env_keep);
    };
    // Mode 12 is the one texture mode without a base texture. In the lines below each uniform has
    // a fixed unit, so leaving one texture out does not move the others.
    if (tm != 12) bind(u_tex_base, 0, s->base);
    if (tm >= 4 && tm <= 11) bind(u_tex_comp, 1, s->comp);
    if (tm == 7 || tm == 8 || tm == 9 || tm == 14) bind(u_tex_comp2, 2, s->comp2);
    if (tm == 2 || tm == 4 || tm == 5 || tm == 8 || tm == 9) bind(u_tex_noise, 3, s->noise);
    if (s->border_mode != 0) bind(u_tex_bord, 4, s->border);
    if (rs.use_shad) bind_slot(u_tex_shad, 5, 993);
    if (s->decal[0].texture) bind(u_tex_deca, 6, s->decal[0].texture);
    if (s->decal[1].texture) bind(u_tex_dec2, 7, s->decal[1].texture);
    // Unit 7 also serves the second decal; being bound later, this texture is the one that stays
    // when a state has both.
    if (s->geom_mode == 3) bind_slot(u_tex_pgrd, 7, 306);
    if (s->nite_mode != 0) bind(u_tex_nite, 8, s->nite);
    if (s->normal_map) bind(u_tex_bump, 9, s->normal_map);
    if (rs.fog_mode == 2) bind(u_tex_tfog, 11, rs.fog_texture);
    if (rs.use_scat) bind_slot(u_tex_plan, 10, 1011);
    // The option count of 5 limits this to 4, so the loop could take units 12 to 15 at most. With
    // shadow_splits at 0 it does not run.
    const int splits = values[15];
    for (int i = 0; i < splits; ++i) bind_slot(u_tex_smap0 + i, 12 + i, 286 + i);

    // Projection of the base texture.
    REN_set_texunit_mode(s->projection_type, 0, &s->projection);
    const int normal_kind = values[10];
    if (s->projection_type != -1) {
        texgen_units |= 1u;
        // A normal map needs the directions in which S and T grow, in eye space. They are the
        // object planes without their fourth number, turned by the upper 3x3 of the column-major
        // modelview and brought to length 1. With an identity modelview the plane (0.001, 0, 0, 5)
        // gives (1, 0, 0).
        if (s->normal_map) {
            GLfloat planes[2][4], mv[16];
            glGetTexGenfv(GL_S, GL_OBJECT_PLANE, planes[0]);
            glGetTexGenfv(GL_T, GL_OBJECT_PLANE, planes[1]);
            glGetFloatv(GL_MODELVIEW_MATRIX, mv);
            for (int k = 0; k < 2; ++k) {
                float d[3];
                for (int r = 0; r < 3; ++r)
                    d[r] = mv[r] * planes[k][0] + mv[4 + r] * planes[k][1] + mv[8 + r] * planes[k][2];
                float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
                // A plane of zero length stays zero instead of being divided by zero.
                if (len > 0)
                    for (float& x : d) x /= len;
                set3f(k == 0 ? u_basis_S : u_basis_T, d[0], d[1], d[2]);
            }
        }
    } else if (tm != 12) {
        // Without a projection the vertices must carry the base coordinates themselves; mode 12
        // has no base to need them.
        coord_units |= 1u;
    }
    if (normal_kind != 0) set2f(u_bump_scale, s->bump_scale[0], s->bump_scale[1]);

    // Texture parameters.
    const float* p = s->tex_params;
    const float* p2 = s->tex_params2;
    if (tm == 2 || tm == 5 || tm == 7 || tm == 8 || tm == 9) set4f(u_tex_params, p[0], p[1], p[2], p[3]);
    // Mode 4 negates the second number: (2, 3, 4, 5) is sent as (2, -3, 4, 5), while the modes
    // above send it unchanged. In tex_params2 it is negated for every mode that uses the uniform.
    if (tm == 4) set4f(u_tex_params, p[0], -p[1], p[2], p[3]);
    if (tm == 2 || tm == 4 || tm == 5 || tm == 8 || tm == 9) set4f(u_tex_params2, p2[0], -p2[1], p2[2], p2[3]);
    if (tm == 4) OGL_shader_family_set_1f(f, index, u_tex_params3, s->tex_params3);
    if (tm == 10 || tm == 11) coord_units |= 2u;
    // Water: no water module runs in this program; its uniforms stay at rest.
    if (tm == 13) set4f(u_water_camera, 0, 0, 0, 0);
    if (tm == 14) {
        // Unit 1 gets generated coordinates here, so its bit goes into texgen_units and not into
        // coord_units.
        REN_set_texunit_mode(6, 1);
        texgen_units |= 2u;
        set4f(u_back_plane, 0, 0, 0, 0);
        OGL_shader_family_set_1f(f, index, u_water_time, 0);
        set4f(u_reflect_plane_x, 0, 0, 0, 0);
        set4f(u_reflect_plane_y, 0, 0, 0, 0);
        set4f(u_reflect_plane_z, 0, 0, 0, 0);
    }

    // Frustum corners and the geometry stage's rows.
    if (s->geom_mode == 3) {
        GLfloat P[16];
        glGetFloatv(GL_PROJECTION_MATRIX, P);
        // For a perspective matrix this quotient is the far distance. Near 1 and far 1001 give
        // P[10] = -1.002 and P[14] = -2.002, so -2.002 / -0.002 = 1001. An infinite projection has
        // P[10] = -1 and yields 0, which the reciprocal below checks for as well.
        float far_z = (P[10] + 1.0f) != 0 ? P[14] / (P[10] + 1.0f) : 0;
        float c[3];
        frustum_corner(P, far_z, -1, 1, c);
        set3f(u_corner_eye_tl, c[0], c[1], c[2]);
        frustum_corner(P, far_z, 1, 1, c);
        set3f(u_corner_eye_tr, c[0], c[1], c[2]);
        frustum_corner(P, far_z, 1, -1, c);
        set3f(u_corner_eye_br, c[0], c[1], c[2]);
        frustum_corner(P, far_z, -1, -1, c);
        set3f(u_corner_eye_bl, c[0], c[1], c[2]);
        set2f(u_far_plane, far_z, far_z != 0 ? 1.0f / far_z : 0);
    }
    if (s->geom_mode == 2 && geometry) {
        // This uniform is not in uniform_names, so it is looked up in the linked program on each
        // apply. The location is -1 when the program has no such active uniform.
        GLint loc = OGL_caps.glGetUniformLocationARB(OGL_shader_family_program(f, index), "bath");
        // Three rows of four numbers: a transform that changes nothing, with no rotation, scale or
        // shift.
        static const GLfloat rows[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
        if (loc != -1) OGL_caps.glUniform4fvARB(loc, 3, rows);
    }

    // 16 is bit 4, the unit on which the border texture was bound above.
    if (s->border_mode != 0) coord_units |= 16u;
    if (s->alpha.mode == 2) set2f(u_alpha_width, s->alpha.width[0], s->alpha.width[1]);

    // Decals.
    for (int k = 0; k < 2; ++k) {
        const REN_decal& d = s->decal[k];
        // The second decal counts only on top of a first one: without a first texture its
        // parameters are not sent.
        if (!d.texture || (k == 1 && !s->decal[0].texture)) continue;
        // base_u + 1 to base_u + 3 below reach the rgb, a and km keys, so these four uniforms must
        // stay next to each other in the enum, in the same order for both decals.
        const int base_u = k == 0 ? u_decal1_scale : u_decal2_scale;
        // A nonzero decal_override replaces the parameters of both decals with the tunables, but
        // not their textures.
        if (decal_override == 0) {
            // A projected decal has its own scale on each axis. Otherwise T follows from S and the
            // aspect: scale_s = 4 and an aspect of 0.5 give a T scale of 2.
            if (d.projected)
                set3f(base_u, d.scale_s, d.scale_t, d.dither);
            else
                set3f(base_u, d.scale_s, d.scale_s * TEX_aspect(s->base, d.texture), d.dither);
            set4f(base_u + 1, d.rgb_r, d.rgb_g, d.rgb_b, d.rgb_a);
            set4f(base_u + 2, d.a_r, d.a_g, d.a_b, d.a_a);
            set4f(base_u + 3, d.rgb_m, d.rgb_k, d.a_m, d.a_k);
        } else {
            const decal_tunables& t = k == 0 ? decal1_tun : decal2_tun;
            set3f(base_u, t.scale, t.scale, t.dither);
            set4f(base_u + 1, t.rgb_r, t.rgb_g, t.rgb_b, t.rgb_a);
            set4f(base_u + 2, t.a_r, t.a_g, t.a_b, t.a_a);
            set4f(base_u + 3, t.rgb_m, t.rgb_k, t.a_m, t.a_k);
        }
    }

    OGL_shader_family_set_1f(f, index, u_night_level, s->nite_level * rs.night_scale);
    // Sent under the same condition that set the alpha function to 0 above, so the two have to
    // change together.
    if (rs.output_mode == 2 || faded) set3f(u_alpha_cut, cut_off, cut_factor, cut_value);

    if (rs.use_shad || splits > 0) {
        OGL_shader_family_set_1f(f, index, u_shadow_fade, rs.shadow_fade);
        // Two pairs that each add up to 1: a fade of 0.75 and a ratio of 0.5 send (0.75, 0.25,
        // 0.5, 0.5). The lit case without shadows below sends what a fade and a ratio of 0 would
        // give.
        set4f(u_shadow_master, rs.shadow_fade, 1 - rs.shadow_fade, cloud_shadow_lighten_ratio,
              1 - cloud_shadow_lighten_ratio);
    } else if (rs.lighting_mode != 0) {
        set4f(u_shadow_master, 0, 1, 0, 1);
    }

    float point[3], direction[3], value = 0;
    int count = 0;
    REN_texproj_get(point, direction, &value, &count);
    set3f(u_lanlite_xyz, point[0], point[1], point[2]);
    set4f(u_lanlite_vec, direction[0], direction[1], direction[2], value);

    set4f(u_od_scale, 0, 0, 0, 0);
    set4f(u_scatter_gain, inscatter_gain_raleigh, inscatter_gain_mie, atmo_scale_raleigh, 13.0f);
    set2f(u_gamma, ui_palette.gamma, 1.0f);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Width and height fall back to the viewport separately while the window record has no size. A
    // width of 1920 sends 1/1920; if both sources are 0, the result is 0 and nothing is divided by
    // zero.
    float w = window_record.client_w > 0 ? static_cast<float>(window_record.client_w) : static_cast<float>(viewport[2]);
    float h = window_record.client_h > 0 ? static_cast<float>(window_record.client_h) : static_cast<float>(viewport[3]);
    set2f(u_screen_dims_inv, w > 0 ? 1.0f / w : 0, h > 0 ? 1.0f / h : 0);
    if (rs.use_scat) {
        int loc = OGL_shader_family_uniform(f, index, u_eye_to_world);
        GLfloat mv[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, mv);
        if (loc != -1) OGL_caps.glUniformMatrix4fvARB(loc, 1, GL_FALSE, mv);
    }

    // units may be null when the caller has no use for the report.
    if (units) {
        units->reserved = nullptr;
        // Fixed numbers, unlike the counted ones in apply_fixed, because the shader path gives
        // every texture a unit of its own.
        units->base_units = 4;
        units->next_unit = 8;
        units->texgen_units = texgen_units;
        units->coord_units = coord_units;
        // Geometry modes 4 and 5 report the attribute locations of the three transform rows; -1
        // tells the caller that there is nothing to feed.
        for (int k = 0; k < 3; ++k)
            units->transform[k] = (s->geom_mode == 4 || s->geom_mode == 5) ? OGL_shader_family_attrib(f, index, k) : -1;
        // The fragment stage samples the base and the night texture with the
        // same coordinates, those of unit 0.
        units->day_coord_unit = 0;
        units->lit_coord_unit = s->nite_mode != 0 ? 0 : -1;
    }
    return 1;
}

// The path without shaders. Units are first handed out until max_tex_units is reached, then filled
// one after another. What finds no unit is left out: with 4 units, mode 11 takes 3, a border the
// last, and night and shadow are dropped.
int apply_fixed(const terrain_state* s, terrain_units* units)
{
    const render_settings_t& rs = render_settings;
    const int tm = s->texture_mode;
    // Units the base layers need: two for mode 10, three for mode 11, none for modes 12 and 14,
    // one for the rest.
    int used = (tm == 10) ? 2 : (tm == 11) ? 3 : (tm == 12 || tm == 14) ? 0 : 1;
    const int base_units = used;
    const int max_units = OGL_caps.max_tex_units;
    bool border_unit = false, nite_unit = false, shadow_unit = false, nite2_unit = false;
    if (s->border_mode != 0 && used < max_units) {
        border_unit = true;
        ++used;
    }
    if (s->nite_mode != 0 && s->nite_level > 0 && used < max_units) {
        nite_unit = true;
        ++used;
    }
    if (rs.use_shad && used < max_units) {
        shadow_unit = true;
        ++used;
    }
    // Asked for last, because it just refines the night texture for levels between 0 and 1.
    // Without it the night texture is drawn in a single stage that ignores the level.
    if (nite_unit && s->nite_level > 0 && s->nite_level < 1 && used < max_units) {
        nite2_unit = true;
        ++used;
    }

    // Cut mode 1 gets blend code 0 here and relies on the alpha function alone.
    const int blend = s->cut_mode == 2 ? 2 : (s->cut_mode == 3 ? 1 : 0);
    set_gl_state(rs.fog_mode == 1 ? 0 : 1, used, rs.lighting_mode == 0 ? 1 : 0, blend, 0,
                 s->poly_offset != 0 ? 1 : 0);
    set_colour_and_normal();
    for (int k = 0; k < 3; ++k) {
        // num_lights_plus_one = 3 turns on GL_LIGHT3 and GL_LIGHT4. The others are switched off
        // explicitly, so none stays lit from an earlier draw.
        bool on = rs.lighting_mode == 1 && rs.num_lights_plus_one >= 2 + k;
        if (on)
            OGL_core.glEnable(GL_LIGHT3 + k);
        else
            OGL_core.glDisable(GL_LIGHT3 + k);
    }
    // The sign of specular is dropped here, while the shader path hands it on unchanged.
    set_material_specular(std::fabs(s->specular), 1);
    // Not reset for a cut-off of 0: terrain_state_setup has already put the reference value at 0,
    // and a direct caller of terrain_state_apply must do the same.
    if (s->cut_off != 0) glAlphaFunc(GL_GREATER, s->cut_off);

    unsigned coord_units = 0, texgen_units = 0;
    const int base_mode = s->border_mode == 2 ? 14 : (s->alpha.mode != 0 ? GL_MODULATE : 20);
    if (tm == 11) {
        bind_state_texture(s->base, 0, GL_REPLACE);
        bind_state_texture(s->comp, 1, 24);
        // A fixed-function stage does nothing without an enabled texture, so the placeholder is
        // bound to make unit 2 take part.
        tman_bind(tman_slot_blank_gray, 2, 29);
        coord_units |= 2u;
    } else if (tm == 10) {
        bind_state_texture(s->base, 0, base_mode);
        bind_state_texture(s->comp, 1, GL_MODULATE);
        coord_units |= 2u;
    } else if (tm != 12 && tm != 14) {
        bind_state_texture(s->base, 0, base_mode);
    }
    if (tm != 12 && tm != 14) {
        REN_set_texunit_mode(s->projection_type, 0, &s->projection);
        if (s->projection_type != -1)
            texgen_units |= 1u;
        else
            coord_units |= 1u;
    }
    // Units are filled without gaps from here on, in the order border, shadow, night. The final
    // value equals used, the count already given to set_gl_state, so a new layer has to be added
    // in both places.
    int unit = base_units;
    int lit_coord_unit = -1;
    if (border_unit) {
        bind_state_texture(s->border, unit, s->border_mode == 2 ? 15 : GL_REPLACE);
        coord_units |= 1u << unit;
        ++unit;
    }
    if (shadow_unit) {
        tman_bind(993, unit, GL_MODULATE);
        // Coordinates of the shadow unit are generated, so the caller supplies none for it.
        REN_set_texunit_mode(2, unit);
        texgen_units |= 1u << unit;
        ++unit;
    }
    if (nite_unit) {
        // Stays -1 when no night texture is bound; otherwise it names the unit that takes the
        // night coordinates.
        lit_coord_unit = unit;
        if (nite2_unit) {
            // With a nite_level of 0.5 and a night_scale of 1, level is 1 / 1.5 = 0.667 and k
            // below is 0.25 / 0.667 = 0.375. The two constants multiply to 0.25 at any level.
            float level = 1.0f / (s->nite_level * rs.night_scale + 1.0f);
            bind_state_texture(s->nite, unit, s->nite_mode == 2 ? 4 : 3);
            REN_set_env_color(unit, level, level, level, level);
            coord_units |= 1u << unit;
            ++unit;
            float k = 0.25f / level;
            // The second stage works with its constant colour and the placeholder, so it needs no
            // coordinates and sets no bit.
            tman_bind(tman_slot_blank_gray, unit, s->nite_mode == 2 ? 6 : 5);
            REN_set_env_color(unit, k, k, k, k);
            ++unit;
        } else {
            bind_state_texture(s->nite, unit, s->nite_mode == 2 ? 2 : 1);
            coord_units |= 1u << unit;
            ++unit;
        }
    }
    if (units) {
        units->reserved = nullptr;
        units->base_units = base_units;
        units->next_unit = unit;
        units->texgen_units = texgen_units;
        units->coord_units = coord_units;
        units->transform[0] = units->transform[1] = units->transform[2] = -1;
        units->day_coord_unit = 0;
        units->lit_coord_unit = lit_coord_unit;
    }
    return 0;
}

void release_texture(TEX_obj*& t)
{
    // The grey placeholder belongs to the texture manager and is shared, so a set that holds it
    // must not release it. Clearing the pointer makes a second release of the same field do
    // nothing.
    if (t && t != tman_get(tman_slot_blank_gray)) TEX_obj_release(t);
    t = nullptr;
}

void describe_name(std::string& out, const TEX_obj* t) { out += t ? t->TEX_obj_get_name() : std::string("null"); }

}  // namespace

void render_settings_push() { settings_stack().push_back(render_settings); }

void render_settings_pop()
{
    // A pop without a matching push leaves the current settings as they are.
    if (settings_stack().empty()) return;
    render_settings = settings_stack().back();
    settings_stack().pop_back();
}

OGL_shader_family* terrain_shader_family(int with_geometry)
{
    static OGL_shader_family* families[2] = {nullptr, nullptr};
    // One family for each kind, created on first request, so a run that does not use the geometry
    // stage never builds that family.
    OGL_shader_family*& f = families[with_geometry ? 1 : 0];
    if (!f) {
        shader_family_desc desc = {"terrain_vert.glsl", with_geometry ? "terrain_geom.glsl" : nullptr,
                                   "terrain_frag.glsl", uniform_names, attribute_names, options, nullptr};
        f = new OGL_shader_family(desc);  // kept for the whole run
    }
    return f;
}

bool terrain_geometry_stage_usable()
{
    // Asked of the driver, and the fallback logged, once a run.
    static per_run<int> usable_in_run(-1);
    int& usable = usable_in_run.get();
    // -1 means not asked yet in this run; after that the answer is 0 or 1.
    if (usable < 0) {
        // strstr must not be given a null pointer, so a missing extension string is searched as an
        // empty one.
        const char* ext = OGL_caps.gl_extensions ? OGL_caps.gl_extensions : "";
        // Needs one of the two extension names and also the entry point, since a driver may
        // announce an extension whose function was not found.
        usable = (std::strstr(ext, "GL_EXT_geometry_shader4") || std::strstr(ext, "GL_ARB_geometry_shader4")) &&
                         OGL_caps.glProgramParameteriEXT
                     ? 1
                     : 0;
        if (!usable)
            log_printf(log_warning, "OGL",
                       "The driver has no geometry-shader extension; geometry mode 2 draws with the plain terrain "
                       "shader.");
    }
    return usable == 1;
}

// Translates state and settings into one value for each entry of the options table, in its order.
// Both families use the same values.
void terrain_state_options(const terrain_state* s, int v[21])
{
    const render_settings_t& rs = render_settings;
    v[0] = s->geom_mode;
    v[1] = s->texture_mode;
    v[2] = s->projection_type != -1 ? 1 : 0;
    v[3] = s->tex_scale;
    v[4] = decal_option(s->decal[0]);
    v[5] = decal_option(s->decal[1]);
    v[6] = s->alpha.mode;
    v[7] = rs.lighting_mode;
    // The setting is stored one too high: 3 means two lights, and 0 gives -1, which the clamp at
    // the end turns into 0.
    v[8] = rs.num_lights_plus_one - 1;
    // Specular counts under the same lighting and output modes in which apply_glsl sets the
    // material, so the shader variant and the material agree.
    v[9] = (s->specular != 0 && (rs.lighting_mode == 1 || rs.lighting_mode == 2 || rs.output_mode == 2)) ? 1 : 0;
    v[10] = s->normal_map ? s->normal_map->normal_kind : 0;
    v[11] = rs.use_shad;
    v[12] = rs.use_lite;
    v[13] = rs.use_scat;
    v[14] = rs.use_tone;
    v[15] = (rs.shadow_fade > 0 && rs.lighting_mode != 0) ? shadow_splits() : 0;
    v[16] = s->border_mode;
    v[17] = s->nite_mode;
    v[18] = rs.fog_mode;
    v[19] = rs.output_mode;
    v[20] = shaders_faded_lod > 0 ? 1 : 0;
    // An out-of-range value would otherwise spill into the neighbouring options of the combination
    // index and select an unrelated shader.
    for (int i = 0; i < 21; ++i) v[i] = clamp_option(v[i], options[i].count);
}

// Zero is not neutral for every field: projection_type 0 counts as a projection, and -1 is what
// means none, so a caller without one has to set it afterwards.
void terrain_state_clear(terrain_state* s) { std::memset(static_cast<void*>(s), 0, sizeof *s); }

// Removes what cannot show, so that equal-looking states end up with the same, simpler shader.
// Changes the state in place, which is why terrain_state_setup passes its copy.
void terrain_state_normalize(terrain_state* s, int check_alpha)
{
    if (shader_bypass_optimizer != 0) return;
    // Texture modes 0 to 11 take their alpha mode from the base texture; a missing base counts as
    // one without alpha.
    if (check_alpha && s->texture_mode >= 0 && s->texture_mode <= 11 && !(s->base && s->base->TEX_obj_has_alpha()))
        s->alpha.mode = 0;
    if (s->nite_level == 0) s->nite_mode = 0;
    // Needs the alpha and night modes as corrected above. An opaque base with nite_level 0 and no
    // border ends with cut_mode 0, even if the state asked for a cut.
    if (s->alpha.mode == 0 && s->nite_mode != 2 && s->border_mode == 0) s->cut_mode = 0;
    if (render_settings.output_mode == 1) {
        s->normal_map = nullptr;
        if (s->cut_mode == 1) s->cut_mode = 2;
        // With no cut left, no texture decides which fragments are kept, so output mode 1 drops
        // them all and uses mode 12, which binds no base.
        if (s->cut_mode == 0) {
            s->texture_mode = 12;
            s->border_mode = 0;
            s->nite_mode = 0;
            s->decal[0].texture = nullptr;
            s->decal[1].texture = nullptr;
        }
    }
}

// Expects a state that has already been normalized and does not change it. Returns 1 for the
// shader path and 0 for the fixed one.
int terrain_state_apply(const terrain_state* s, terrain_units* units)
{
    int r = OGL_caps.glsl_avail ? apply_glsl(s, units) : apply_fixed(s, units);
    // Common to both paths, and done after them, so it has the last word on polygon offset and
    // culling.
    apply_offset_and_culling(s);
    return r;
}

// The usual entry before a draw. source stays untouched; work receives the simplified copy, which
// is the state really in force.
int terrain_state_setup(const terrain_state* source, terrain_state* work, terrain_units* units)
{
    // Starts output mode 1 with the offset off and the cached level at 0, so that
    // apply_offset_and_culling switches it on afresh.
    if (render_settings.output_mode == 1 && poly_offset_level != 0) {
        poly_offset_level = 0;
        OGL_core.glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Has to precede the apply, since the fixed path leaves the reference value alone when the
    // cut-off is 0.
    glAlphaFunc(GL_GREATER, 0);
    *work = *source;
    terrain_state_normalize(work, 1);
    return terrain_state_apply(work, units);
}

void terrain_state_end(const terrain_state*, int reset)
{
    // The offset of output mode 1 ends with the draw. In other modes it stays on, recorded in
    // poly_offset_level, until a later apply changes it.
    if (render_settings.output_mode == 1 && poly_offset_level != 0) {
        poly_offset_level = 0;
        OGL_core.glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glAlphaFunc(GL_GREATER, 0);
    if (reset) OGL_reset_state();
}

// Every field is null afterwards, so the set can be released again or refilled.
void terrain_state_release_base(texture_set* set)
{
    release_texture(set->albedo);
    release_texture(set->lit);
    release_texture(set->normal.texture);
    release_texture(set->decal[0].texture);
    release_texture(set->decal[1].texture);
}

// Releases the tile and control textures first, then the base ones, so a caller needs just one of
// the two functions.
void terrain_state_release_all(texture_set* set)
{
    release_texture(set->tile.texture);
    release_texture(set->control.unused);
    release_texture(set->control.control);
    release_texture(set->control.terrain);
    terrain_state_release_base(set);
}

// Appends to out without clearing it. A set with only an albedo named X adds X/null/null.
void terrain_state_describe(std::string& out, const texture_set* set)
{
    describe_name(out, set->albedo);
    out += "/";
    describe_name(out, set->lit);
    out += "/";
    describe_name(out, set->normal.texture);
}

void terrain_state_describe_copy(std::string& out, texture_set set) { terrain_state_describe(out, &set); }
