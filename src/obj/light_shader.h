// The light state: what OpenGL needs before the queued lights are drawn.
// With GLSL the light shader family ("light_vert.glsl", "light_frag.glsl",
// one option DECODE_MODE) is bound and its uniforms are computed from the
// "lights/" tunables; without GLSL the fixed-function state and the camera
// vectors of the processor's billboard path are prepared.  Main thread only.
#pragma once

#include <cstdint>

#include "base/sys_services.h"
#include "ogl/OGL_camera.h"

struct OGL_shader_family;

// The unit's tunables, registered with their defaults.  "LIGHT_PARAMS" in
// the lights table sets the exponents, scales and distances.
extern stat_var lights_srgb_gamma;
extern stat_var lights_use_srgb;
extern stat_var lights_fat_omni_cutoff;
extern stat_var lights_dynamic_dir_count;
extern stat_var lights_dynamic_spill_count;
extern stat_var lights_bloom_for_zoom;
extern stat_var lights_bloom_near;
extern stat_var lights_bloom_far;
extern stat_var lights_dist_near;
extern stat_var lights_dist_far;
extern stat_var lights_exponent_near;
extern stat_var lights_exponent_far;
extern stat_var lights_scale_near;
extern stat_var lights_scale_far;
extern stat_var lights_mix_big;
extern stat_var lights_mix_small;
extern stat_var lights_mix_weather_rain;
extern stat_var lights_mix_weather_fog;
extern stat_var lights_hdr_mix;
extern stat_var lights_kill_dynamic_billboards;
extern stat_var lights_kill_dynamic_spill;

// Uniform indices of the light shader, in the family's order.
enum light_uniform {
    lu_fog, lu_percent_night, lu_time, lu_light_exp, lu_light_scale, lu_mix_scale, lu_light_range, lu_bloom_range,
    lu_rgba_tinting, lu_weather, lu_scale, lu_lights_tex0, lu_lights_tex1, lu_lights_tex2, lu_lights_tex3, lu_gamma,
    lu_count
};

// The uniform values one set-up sends (everything except the time and the
// texture units), computed from the tunables, the atlas and the palette.
struct light_uniform_values {
    float fog[2];
    float percent_night;
    float light_exp[2];
    float light_scale[2];
    float mix_scale[2];
    float light_range[2];
    float bloom_range[2];
    float rgba_tinting[4];
    float weather[2];
    float scale[3];
    float gamma[2];
};
void light_uniforms_compute(float tint_alpha, float night, float scale, bool srgb, light_uniform_values* out);

void light_shader_setup(float tint_alpha, float night, float scale, OGL_camera* camera);
// Whether the context offers sRGB framebuffers.
bool srgb_framebuffer_active();
// Whether the last GLSL set-up enabled GL_FRAMEBUFFER_SRGB.
bool light_shader_srgb_enabled();
// The family (built on first use) and the combination index of a DECODE_MODE.
OGL_shader_family* light_shader_family();
uint64_t light_shader_combo(int decode_mode);
// Destroys the family's programs (at exit, with the context current).
void light_shader_free();

// What the processor's billboard path uses: the eye and the camera's right
// and up vectors, stored by the set-up without GLSL.
struct light_sw_view_t {
    OGL_vec3 eye;
    OGL_vec3 right;
    OGL_vec3 up;
};
extern light_sw_view_t light_sw_view;
