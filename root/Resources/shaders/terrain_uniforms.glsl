// The uniforms of the terrain shaders, included by every stage.  Samplers
// sit on fixed texture units (set by the program): 0 base, 1 composite,
// 2 second composite, 3 noise, 4 border, 5 shadow, 6 and 7 decals (7 also
// the frustum grid), 8 night, 9 normal map, 10 planet, 11 fog, 12..15 the
// shadow splits.

uniform vec4 water_camera;
uniform vec4 back_plane;
uniform vec4 reflect_plane_x;
uniform vec4 reflect_plane_y;
uniform vec4 reflect_plane_z;
uniform float water_time;
uniform vec3 water_deep1;
uniform vec3 water_deep2;
uniform vec4 water_waves1;
uniform vec4 water_waves2;
uniform vec4 water_waves3;
uniform vec4 water_waves4;
uniform vec4 water_amp;
uniform vec4 water_amp3d;

uniform sampler2D tex_base;
uniform sampler2D tex_comp;
uniform sampler2D tex_comp2;
uniform sampler2D tex_noise;
uniform sampler2D tex_pgrd;
uniform sampler2D tex_bord;
uniform sampler2D tex_shad;
uniform sampler2D tex_deca;
uniform sampler2D tex_dec2;
uniform sampler2DShadow tex_smap;
uniform sampler2D tex_nite;
uniform sampler2D tex_bump;
uniform sampler2D tex_plan;
uniform sampler2D tex_tfog;
uniform sampler2D tex_3fog;

uniform vec2 u_alpha_width;
uniform vec2 screen_dims_inv;
uniform sampler2D tex_waves1;
uniform sampler2D tex_waves2;
uniform sampler2D tex_waves3;
uniform sampler2D tex_waves4;
uniform vec4 fade_dist;
uniform vec4 water_fade_dist;

uniform vec3 decal1_scale;
uniform vec4 decal1_rgb_key;
uniform vec4 decal1_a_key;
uniform vec4 decal1_km_key;
uniform vec3 decal2_scale;
uniform vec4 decal2_rgb_key;
uniform vec4 decal2_a_key;
uniform vec4 decal2_km_key;

uniform float night_level;
uniform vec4 billboard;
uniform vec3 u_alpha_cut;
uniform vec3 lanlite_xyz;
uniform vec4 lanlite_vec;

struct shadow_splits {
	vec4 shadow_s0;
	vec4 shadow_s1;
	vec4 shadow_s2;
	vec4 shadow_s3;
	vec4 shadow_t0;
	vec4 shadow_t1;
	vec4 shadow_t2;
	vec4 shadow_t3;
	vec4 shadow_r0;
	vec4 shadow_r1;
	vec4 shadow_r2;
	vec4 shadow_r3;
	vec4 shadow_d0;
	vec4 shadow_d1;
	vec4 shadow_d2;
	vec4 shadow_d3;
};
uniform shadow_splits shadow;
uniform sampler2DShadow tex_smap0;
uniform sampler2DShadow tex_smap1;
uniform sampler2DShadow tex_smap2;
uniform sampler2DShadow tex_smap3;
uniform float shadow_fade;
uniform vec4 shadow_master;

uniform vec3 corner_eye_tl;
uniform vec3 corner_eye_tr;
uniform vec3 corner_eye_br;
uniform vec3 corner_eye_bl;
uniform vec2 far_plane;

uniform vec4 tex_params;
uniform vec4 tex_params2;
uniform float tex_params3;
uniform vec3 basis_S;
uniform vec3 basis_T;
uniform vec2 u_bump_scale;
uniform vec2 u_gamma;
uniform vec4 u_od_scale;
uniform vec4 u_scatter_gain;
uniform sampler2D u_tex_tone;
uniform vec4 u_tonemap_gain;
uniform mat4 u_eye_to_world;
