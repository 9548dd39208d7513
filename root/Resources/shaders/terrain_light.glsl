// Lighting of the terrain shaders, per fragment, as the fixed-function
// pipeline lights per vertex: the material, light 0 and, in lighting mode 1,
// NUM_LITES further lights from light 3 on; an infinite viewer.

#if LIGHTING_MODE != 0

// One light's diffuse and ambient share, with its specular into specular_sum.
vec4 terrain_one_light(gl_LightSourceParameters light, vec3 n, vec3 ec_pos, inout vec4 specular_sum)
{
	vec3 L;
	float atten = 1.0;
	if (light.position.w == 0.0) {
		L = normalize(light.position.xyz);
	} else {
		vec3 d = light.position.xyz - ec_pos;
		float dist = length(d);
		L = d / max(dist, 1.0e-6);
		atten = 1.0 / (light.constantAttenuation + light.linearAttenuation * dist +
		               light.quadraticAttenuation * dist * dist);
	}
	if (light.spotCutoff != 180.0) {
		float spot = dot(-L, normalize(light.spotDirection));
		atten = spot < light.spotCosCutoff ? 0.0 : atten * pow(spot, light.spotExponent);
	}
	vec4 c = light.ambient * gl_FrontMaterial.ambient;
	float ndotl = dot(n, L);
	if (ndotl > 0.0) {
		c += light.diffuse * gl_FrontMaterial.diffuse * ndotl;
#if HAS_SPEC
		float ndoth = max(dot(n, normalize(L + vec3(0.0, 0.0, 1.0))), 0.0);
		specular_sum += light.specular * gl_FrontMaterial.specular * pow(ndoth, max(gl_FrontMaterial.shininess, 1.0)) * atten;
#endif
	}
	return c * atten;
}

vec4 terrain_lighting(vec3 n, vec3 ec_pos, inout vec4 specular_sum)
{
	vec4 c = gl_FrontLightModelProduct.sceneColor;
	c += terrain_one_light(gl_LightSource[0], n, ec_pos, specular_sum);
#if LIGHTING_MODE == 1 && NUM_LITES >= 1
	c += terrain_one_light(gl_LightSource[3], n, ec_pos, specular_sum);
#endif
#if LIGHTING_MODE == 1 && NUM_LITES >= 2
	c += terrain_one_light(gl_LightSource[4], n, ec_pos, specular_sum);
#endif
#if LIGHTING_MODE == 1 && NUM_LITES >= 3
	c += terrain_one_light(gl_LightSource[5], n, ec_pos, specular_sum);
#endif
	c.a = gl_FrontMaterial.diffuse.a;
	return clamp(c, 0.0, 1.0);
}

#if USE_SHAD || CSM_COUNT > 0
// The share of light that reaches a point: the shadow texture, or the
// shadow splits' depth maps.
float terrain_shadow(vec3 ec_pos)
{
	vec4 p = vec4(ec_pos, 1.0);
	float lit = 1.0;
#if CSM_COUNT > 0
	lit = shadow2D(tex_smap0, vec3(dot(shadow.shadow_s0, p), dot(shadow.shadow_t0, p), dot(shadow.shadow_r0, p))).r;
#endif
#if CSM_COUNT > 1
	if (-ec_pos.z > shadow.shadow_d0.x)
		lit = shadow2D(tex_smap1, vec3(dot(shadow.shadow_s1, p), dot(shadow.shadow_t1, p), dot(shadow.shadow_r1, p))).r;
#endif
#if CSM_COUNT > 2
	if (-ec_pos.z > shadow.shadow_d1.x)
		lit = shadow2D(tex_smap2, vec3(dot(shadow.shadow_s2, p), dot(shadow.shadow_t2, p), dot(shadow.shadow_r2, p))).r;
#endif
#if CSM_COUNT > 3
	if (-ec_pos.z > shadow.shadow_d2.x)
		lit = shadow2D(tex_smap3, vec3(dot(shadow.shadow_s3, p), dot(shadow.shadow_t3, p), dot(shadow.shadow_r3, p))).r;
#endif
#if USE_SHAD && CSM_COUNT == 0
	lit = texture2D(tex_shad, gl_FragCoord.xy * screen_dims_inv).r;
#endif
	return lit;
}
#endif

#endif
