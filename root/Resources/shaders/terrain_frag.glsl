// The terrain shaders' fragment stage.  Options (each a #define from the
// program, in combination order):
//   GEOM_MODE 0..5        1 billboards, 2 geometry stage, 3 frustum corners, 4/5 instanced
//   TEXTURE_MODE 0..14    12 untextured; 13 and 14 water; the others the base texture
//   PROJ_BASE 0/1         base coordinates projected from unit 0's object planes
//   TEX_SCALE 0/1
//   DECAL1, DECAL2 0..2   none, decal, projected decal
//   ALPHA_MODE 0..2       opaque, texture alpha, dithered alpha (u_alpha_width)
//   LIGHTING_MODE 0..2    unlit, lit by gl_LightSource (light 0, then 3..5)
//   NUM_LITES 0..3        further lights in lighting mode 1
//   HAS_SPEC 0/1          specular from the material
//   NORMAL_MODE 0..5      the normal map's kind (unit 9), 0 without one
//   USE_SHAD, USE_LITE, USE_SCAT, USE_TONE 0/1, CSM_COUNT 0..4
//   BORDER_MODE 0..2      a border texture's alpha (unit 4)
//   NITE_MODE 0..2        the lit texture (unit 8) added, times night_level (2: alpha too)
//   FOG_MODE 0..2         1 linear fog from gl_Fog, 2 a fog texture
//   OUTPUT_MODE 0..2      1 depth only, 2 without lighting
//   USE_CRAZY_ALPHA 0/1   faded levels of detail

#include "terrain_uniforms.glsl"
#include "terrain_light.glsl"

#if HAS_GSHADER
varying vec4 g_uv0;
varying vec2 g_uv1;
varying vec3 g_ec_pos;
varying vec3 g_normal;
varying vec3 g_obj_pos;
varying vec3 g_eye_dir;
#define v_uv0 g_uv0
#define v_uv1 g_uv1
#define v_ec_pos g_ec_pos
#define v_normal g_normal
#define v_obj_pos g_obj_pos
#define v_eye_dir g_eye_dir
#else
varying vec4 v_uv0;
varying vec2 v_uv1;
varying vec3 v_ec_pos;
varying vec3 v_normal;
varying vec3 v_obj_pos;
varying vec3 v_eye_dir;
#endif

#if DECAL1 || DECAL2
// Mixes a decal into the colour: the keys weigh the decal by the base's and
// the decal's own channels.
vec4 apply_decal(vec4 c, sampler2D tex, vec2 uv, vec3 scale, vec4 rgb_key, vec4 a_key, vec4 km_key)
{
	vec4 d = texture2D(tex, uv * scale.xy);
	float k_rgb = clamp(dot(d, rgb_key) + km_key.x * d.a + km_key.y * c.a, 0.0, 1.0);
	float k_a = clamp(dot(d, a_key) + km_key.z * d.a + km_key.w, 0.0, 1.0);
	c.rgb = mix(c.rgb, c.rgb * d.rgb * 2.0, k_rgb);
	c.a = mix(c.a, c.a * d.a, k_a * scale.z + k_a * (1.0 - scale.z));
	return c;
}
#endif

void main()
{
	vec3 n = normalize(v_normal);
	vec2 uv = v_uv0.xy / v_uv0.w;

	// The base colour.
#if TEXTURE_MODE == 12
	vec4 base = vec4(1.0);
#else
	vec4 base = texture2D(tex_base, uv);
#endif
#if TEXTURE_MODE == 13 || TEXTURE_MODE == 14
	// Water: the deep colours under the base, faded by the waves.
	float wave = texture2D(tex_waves1, uv * water_waves1.xy + water_time * water_waves1.zw).r * water_amp.x;
	base.rgb = mix(base.rgb, mix(water_deep1, water_deep2, clamp(wave, 0.0, 1.0)), water_fade_dist.x);
#endif
#if TEXTURE_MODE >= 4 && TEXTURE_MODE <= 11
	base.rgb *= mix(vec3(1.0), texture2D(tex_comp, v_uv1 * tex_params.xy).rgb * 2.0, tex_params.z);
#endif
#if TEXTURE_MODE == 2 || TEXTURE_MODE == 4 || TEXTURE_MODE == 5 || TEXTURE_MODE == 8 || TEXTURE_MODE == 9
	base.rgb *= mix(1.0, texture2D(tex_noise, uv * tex_params2.xy).r * 2.0, tex_params2.z);
#endif
#if DECAL1
	base = apply_decal(base, tex_deca, uv, decal1_scale, decal1_rgb_key, decal1_a_key, decal1_km_key);
#endif
#if DECAL2
	base = apply_decal(base, tex_dec2, uv, decal2_scale, decal2_rgb_key, decal2_a_key, decal2_km_key);
#endif

	// The normal, bent by the normal map.
#if NORMAL_MODE != 0
	vec4 bump = texture2D(tex_bump, uv);
	vec3 t_dir;
	vec3 b_dir;
#if PROJ_BASE
	t_dir = basis_S;
	b_dir = basis_T;
#else
	vec3 dp1 = dFdx(v_ec_pos);
	vec3 dp2 = dFdy(v_ec_pos);
	vec2 duv1 = dFdx(uv);
	vec2 duv2 = dFdy(uv);
	vec3 dp2perp = cross(dp2, n);
	vec3 dp1perp = cross(n, dp1);
	t_dir = dp2perp * duv1.x + dp1perp * duv2.x;
	b_dir = dp2perp * duv1.y + dp1perp * duv2.y;
	float frame_scale = inversesqrt(max(max(dot(t_dir, t_dir), dot(b_dir, b_dir)), 1.0e-12));
	t_dir *= frame_scale;
	b_dir *= frame_scale;
#endif
	vec3 tn = bump.rgb * 2.0 - 1.0;
	tn.xy *= u_bump_scale.x;
	n = normalize(t_dir * tn.x + b_dir * tn.y + n * max(tn.z, 0.0));
	float spec_level = bump.a * u_bump_scale.y + (1.0 - u_bump_scale.y);
#else
	float spec_level = 1.0;
#endif

	// Light.
	vec4 colour;
	vec4 specular_sum = vec4(0.0);
#if LIGHTING_MODE != 0 && OUTPUT_MODE != 2
	colour = terrain_lighting(n, v_ec_pos, specular_sum);
#if USE_SHAD || CSM_COUNT > 0
	colour.rgb *= shadow_master.y + shadow_master.x * terrain_shadow(v_ec_pos);
#endif
#else
	colour = gl_Color;
#endif

	vec4 c = colour * base;
#if ALPHA_MODE == 0
	c.a = colour.a;
#if TEXTURE_MODE != 12
	c.a = 1.0;
#endif
#endif
#if ALPHA_MODE == 2
	c.a = clamp((c.a - 0.5) / max(u_alpha_width.x, 0.0001) + 0.5, 0.0, 1.0) * max(u_alpha_width.y, 1.0);
	c.a = clamp(c.a, 0.0, 1.0);
#endif
#if HAS_SPEC
	c.rgb += specular_sum.rgb * spec_level;
#endif

#if BORDER_MODE == 1
	c.a *= texture2D(tex_bord, v_obj_pos.xz * tex_params.xy).a;
#endif
#if BORDER_MODE == 2
	c.a = clamp(c.a - texture2D(tex_bord, v_obj_pos.xz * tex_params.xy).a * 4.0 + 3.0, 0.0, 1.0);
#endif

#if NITE_MODE == 1
	c.rgb += texture2D(tex_nite, uv).rgb * night_level;
#endif
#if NITE_MODE == 2
	c += texture2D(tex_nite, uv) * night_level;
#endif

#if USE_LITE
	// Landing-light maps: a cone from lanlite_xyz along lanlite_vec.
	vec3 to_frag = normalize(v_ec_pos - lanlite_xyz);
	c.rgb += base.rgb * max(dot(to_frag, lanlite_vec.xyz), 0.0) * lanlite_vec.w;
#endif

#if USE_SCAT
	vec3 world_dir = (u_eye_to_world * vec4(normalize(v_eye_dir), 0.0)).xyz;
	vec3 inscatter = texture2D(tex_plan, world_dir.xz * 0.5 + 0.5).rgb;
	c.rgb = c.rgb * (1.0 - u_od_scale.x) + inscatter * u_scatter_gain.x * u_od_scale.y;
#endif

#if FOG_MODE == 1
	float fog = clamp((gl_Fog.end - gl_FogFragCoord) * gl_Fog.scale, 0.0, 1.0);
	c.rgb = mix(gl_Fog.color.rgb, c.rgb, fog);
#endif
#if FOG_MODE == 2
	vec4 fog_tex = texture2D(tex_tfog, gl_FragCoord.xy * screen_dims_inv);
	fog_tex.a *= texture2D(tex_3fog, vec2(gl_FogFragCoord * fade_dist.x, 0.5)).a;
	c.rgb = mix(c.rgb, fog_tex.rgb, fog_tex.a);
#endif

#if USE_TONE
	c.rgb = texture2D(u_tex_tone, vec2(dot(c.rgb, vec3(0.299, 0.587, 0.114)) * u_tonemap_gain.x, 0.5)).rgb * c.rgb +
	        c.rgb * u_tonemap_gain.y;
#endif

#if USE_CRAZY_ALPHA
	c.a *= clamp(fade_dist.y, 0.0, 1.0);
#endif
#if OUTPUT_MODE == 2 || USE_CRAZY_ALPHA
	if (c.a <= u_alpha_cut.x) discard;
	c.a = clamp(c.a * u_alpha_cut.y + u_alpha_cut.z, 0.0, 1.0);
#endif

#if GEOM_MODE == 3
	c.rgb *= texture2D(tex_pgrd, gl_FragCoord.xy * screen_dims_inv).rgb;
#endif

#if OUTPUT_MODE == 1
	gl_FragColor = vec4(0.0, 0.0, 0.0, c.a);
#else
	gl_FragColor = c;
#endif
}
