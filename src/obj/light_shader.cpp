/*
 * Prepares OpenGL for drawing lights, either with a shader family or with fixed-function state.
 * light_shader_setup is the entry point: with GLSL it binds the atlas textures and a shader
 * variant, has light_uniforms_compute turn the tunables into uniform values, and uploads them.
 * Without GLSL it records the camera's eye and axes in light_sw_view for the software billboards.
 * It leaves additive blending and possibly sRGB writes on, and the caller must undo both after
 * drawing, asking light_shader_srgb_enabled about the latter.
 */
#include "obj/light_shader.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "base/frame_clock.h"
#include "obj/obj_lights.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_shader.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_graphstate.h"
#include "ogl/TEX_obj.h"
#include "ogl/tman.h"
#include "ogl/ui_palette.h"
#include "ogl/vbo_stream.h"

// The tunables used by light_uniforms_compute are read afresh at each setup, so a changed value
// shows at the next draw.
stat_var lights_srgb_gamma("lights/srgb_gamma", 5, 2.2f);
stat_var lights_use_srgb("lights/use_srgb", 5, 1.0f);
stat_var lights_fat_omni_cutoff("lights/fat_omni_cutoff", 5, 0.707f);
stat_var lights_dynamic_dir_count("lights/dynamic_dir_count", 2, 0.0f);
stat_var lights_dynamic_spill_count("lights/dynamic_spill_count", 2, 0.0f);
stat_var lights_bloom_for_zoom("lights/bloom_for_zoom", 5, 0.5f);
stat_var lights_bloom_near("lights/bloom_near", 5, 100.0f);
stat_var lights_bloom_far("lights/bloom_far", 5, 3000.0f);
stat_var lights_dist_near("lights/dist_near", 5, 200.0f);
stat_var lights_dist_far("lights/dist_far", 5, 4000.0f);
stat_var lights_exponent_near("lights/exponent_near", 5, 0.38f);
stat_var lights_exponent_far("lights/exponent_far", 5, 0.44f);
stat_var lights_scale_near("lights/scale_near", 5, 0.41f);
stat_var lights_scale_far("lights/scale_far", 5, 0.6f);
stat_var lights_mix_big("lights/mix_big", 5, 64.0f);
stat_var lights_mix_small("lights/mix_small", 5, 16.0f);
stat_var lights_mix_weather_rain("lights/mix_weather_rain", 5, 0.0f);
stat_var lights_mix_weather_fog("lights/mix_weather_fog", 5, 0.0f);
stat_var lights_hdr_mix("lights/hdr_mix", 5, 0.7f);
stat_var lights_kill_dynamic_billboards("lights/kill_dynamic_billboards", 5, 0.0f);
stat_var lights_kill_dynamic_spill("lights/kill_dynamic_spill", 5, 0.0f);

// Written by light_shader_setup when GLSL is missing; until then it describes an eye at the origin
// looking with x to the right and y up.
light_sw_view_t light_sw_view = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

namespace {

const char* const uniform_names[] = {"u_fog",          "u_percent_night", "u_time",         "u_light_exp",
                                     "u_light_scale",  "u_mix_scale",     "u_light_range",  "u_bloom_range",
                                     "u_rgba_tinting", "u_weather",       "u_scale",        "u_lights_tex0",
                                     "u_lights_tex1",  "u_lights_tex2",   "u_lights_tex3",  "u_gamma",
                                     nullptr};
const char* const no_attributes[] = {nullptr};
const shader_option options[] = {{"DECODE_MODE", 3}, {nullptr, 0}};

OGL_shader_family* family = nullptr;
// Whether the last setup turned sRGB writes on; the code ending the draw relies on it to turn them
// off again.
bool srgb_enabled = false;

// a / b, or 0 when b is 0 (equal near and far tunables).
float ratio(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

void bind_atlas(int slot, int unit)
{
    // An empty slot gets the blank gray texture, so the unit does not keep whatever was bound to
    // it before.
    TEX_obj* t = light_table.textures[slot];
    if (t)
        t->TEX_obj_bind(unit, GL_MODULATE);
    else
        tman_bind(tman_slot_blank_gray, unit, GL_MODULATE);
}

}  // namespace

void light_uniforms_compute(float tint_alpha, float night, float scale, bool srgb, light_uniform_values* u)
{
    u->fog[0] = 0.0f;
    u->fog[1] = 1.0f;
    // A night of zero or below is sent as -1, not 0, which keeps it distinct from a small positive
    // night; values above 1 are cut to 1.
    u->percent_night = night > 0.0f ? std::min(night, 1.0f) : -1.0f;

    const float bloom_span = lights_bloom_far.value - lights_bloom_near.value;
    // A slope and an offset: slope * distance + offset is 1 at the near distance and 0 at the far
    // one. With 100 and 3000 they are -1/2900 and 3000/2900. If near equals far, both become 0.
    u->bloom_range[0] = ratio(-1.0f, bloom_span);
    u->bloom_range[1] = ratio(lights_bloom_far.value, bloom_span);

    u->light_exp[0] = lights_exponent_near.value;
    u->light_exp[1] = lights_exponent_far.value;

    // Moves from 1 towards scale by the mix factor: scale 2 with mix 0.7 gives 1.7. The next line
    // keeps the result between 1 and scale, so a mix of 1.5 gives 2, not 2.5.
    float s = 1.0f + (scale - 1.0f) * lights_hdr_mix.value;
    s = std::max(std::min(s, std::max(1.0f, scale)), std::min(1.0f, scale));
    u->light_scale[0] = lights_scale_near.value * s;
    u->light_scale[1] = lights_scale_far.value * s;

    const float dist_span = lights_dist_far.value - lights_dist_near.value;
    // Slope and offset again, but rising: 0 at the near distance and 1 at the far one.
    u->light_range[0] = ratio(1.0f, dist_span);
    u->light_range[1] = ratio(-lights_dist_near.value, dist_span);

    const float mix_span = lights_mix_big.value - lights_mix_small.value;
    // Rises from 0 at the small size to 1 at the big one; with 16 and 64 the pair is 1/48 and
    // -1/3.
    u->mix_scale[0] = ratio(1.0f, mix_span);
    u->mix_scale[1] = ratio(-lights_mix_small.value, mix_span);

    const float gamma = lights_srgb_gamma.value;
    // One of the two exponents carries the gamma and the other is 1, depending on whether the
    // framebuffer does the sRGB encoding.
    u->gamma[0] = srgb ? gamma : 1.0f;
    u->gamma[1] = srgb ? 1.0f : gamma;

    u->scale[0] = light_table.columns_recip;
    u->scale[1] = light_table.rows_recip;
    u->scale[2] = light_table.columns;

    const float rain = lights_mix_weather_rain.value, fog = lights_mix_weather_fog.value;
    // Keeps rain and fog from adding up to more than 1 while preserving their proportion: 0.9 and
    // 0.6 become 0.6 and 0.4.
    const float k = rain + fog > 1.0f ? 1.0f / (rain + fog) : 1.0f;
    u->weather[0] = rain * k;
    u->weather[1] = fog * k;

    float r = 1.0f, g = 1.0f, b = 1.0f;
    if (ui_palette.desaturation > 0.0f) {
        // Desaturation takes precedence over monochrome. Green and blue fade together: 0.25 leaves
        // them at 0.5, and from 0.5 upwards only red remains. Monochrome keeps green alone.
        g = b = std::min(1.0f, std::max(0.0f, 1.0f - 2.0f * ui_palette.desaturation));
    } else if (ui_palette.monochrome) {
        r = 0.0f;
        b = 0.0f;
    }
    u->rgba_tinting[0] = r;
    u->rgba_tinting[1] = g;
    u->rgba_tinting[2] = b;
    u->rgba_tinting[3] = tint_alpha;
}

bool srgb_framebuffer_active() { return OGL_caps.framebuffer_srgb != 0; }

bool light_shader_srgb_enabled() { return srgb_enabled; }

OGL_shader_family* light_shader_family()
{
    // Built on first use and again after light_shader_free, which clears the pointer.
    if (!family) {
        shader_family_desc desc = {"light_vert.glsl", nullptr,  "light_frag.glsl", uniform_names,
                                   no_attributes,     options, nullptr};
        family = new OGL_shader_family(desc);
    }
    return family;
}

uint64_t light_shader_combo(int decode_mode)
{
    // One value per entry of options; the only option is DECODE_MODE, so decode_mode should be 0,
    // 1 or 2.
    int values[1] = {decode_mode};
    return OGL_shader_combo_index(light_shader_family(), values);
}

void light_shader_free()
{
    if (!family) return;
    // The family's contents are destroyed before the object that holds them is deleted.
    OGL_shader_family_destroy(family);
    delete family;
    family = nullptr;
}

void light_shader_setup(float tint_alpha, float night, float scale, OGL_camera* camera)
{
    if (!OGL_caps.glsl_avail) {
        light_sw_view.eye = OGL_camera_eye(camera);
        OGL_camera_axes(camera, &light_sw_view.right, &light_sw_view.up);
        OGL_blend_additive();
        set_gl_state(1, 1, 1, 1, 0, 1);
        bind_atlas(0, 0);
        // The software quads are drawn from client memory. With a buffer still bound, OpenGL would
        // take their pointers as offsets into it.
        if (OGL_caps.vbo_avail) xdl_bind_array_buffer(0);
        // Resets the flag an earlier setup may have left set.
        srgb_enabled = false;
        return;
    }

    OGL_blend_additive();
    set_gl_state(1, 4, 1, 1, 0, 1);
    for (int unit = 0; unit < 4; ++unit) bind_atlas(unit, unit);

    OGL_shader_family* f = light_shader_family();
    const bool srgb = srgb_framebuffer_active() && lights_use_srgb.value != 0.0f;
    // Decode mode 2 goes with sRGB writes and 0 with none, matching the gamma pair computed for
    // the same flag.
    const uint64_t index = light_shader_combo(srgb ? 2 : 0);
    // Bound before the uniforms, which belong to the variant chosen by index and must be set on
    // that same one.
    OGL_shader_family_bind(f, index);

    light_uniform_values u;
    light_uniforms_compute(tint_alpha, night, scale, srgb, &u);
    // The software billboards use the same clock value for their flash.
    OGL_shader_family_set_1f(f, index, lu_time, frame_clock.time_of_day);
    OGL_shader_family_set_1f(f, index, lu_percent_night, u.percent_night);
    OGL_shader_family_set_2f(f, index, lu_bloom_range, u.bloom_range[0], u.bloom_range[1]);
    OGL_shader_family_set_2f(f, index, lu_fog, u.fog[0], u.fog[1]);
    OGL_shader_family_set_2f(f, index, lu_light_exp, u.light_exp[0], u.light_exp[1]);
    OGL_shader_family_set_2f(f, index, lu_light_scale, u.light_scale[0], u.light_scale[1]);
    OGL_shader_family_set_2f(f, index, lu_light_range, u.light_range[0], u.light_range[1]);
    OGL_shader_family_set_2f(f, index, lu_mix_scale, u.mix_scale[0], u.mix_scale[1]);
    if (srgb) OGL_core.glEnable(GL_FRAMEBUFFER_SRGB);
    srgb_enabled = srgb;
    OGL_shader_family_set_2f(f, index, lu_gamma, u.gamma[0], u.gamma[1]);
    OGL_shader_family_set_3f(f, index, lu_scale, u.scale[0], u.scale[1], u.scale[2]);
    OGL_shader_family_set_2f(f, index, lu_weather, u.weather[0], u.weather[1]);
    OGL_shader_family_set_4f(f, index, lu_rgba_tinting, u.rgba_tinting[0], u.rgba_tinting[1], u.rgba_tinting[2],
                             u.rgba_tinting[3]);
    // Ties each sampler to the unit its atlas was bound to above; this needs the four
    // lu_lights_tex constants to be consecutive.
    for (int unit = 0; unit < 4; ++unit) OGL_shader_family_set_1i(f, index, lu_lights_tex0 + unit, unit);
}
