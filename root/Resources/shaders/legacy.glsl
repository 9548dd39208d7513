// The legacy shader: what the fixed-function pipeline would draw for
// untextured or lightly textured geometry.  Both stages are in this file;
// VSHADER and FSHADER pick the one being compiled.
//
// Options (always defined by the program's prefix):
//   FOG           1: linear fog from gl_Fog, on the eye distance
//   NUM_TU        0..2 textures modulating the colour (units 0 and 1)
//   GAMMA         1: the colour is raised to u_gamma
//   LIT           1: lighting from gl_LightSource[0] and the material;
//                 0: the vertex colour
//   TONE_MAPPING  1: a simple tone curve on the colour

#if VSHADER

#if LIT
// Light 0 as the fixed-function pipeline computes it per vertex, with an
// infinite viewer and one-sided lighting.
vec4 legacy_light(vec3 ec_pos, vec3 n)
{
	vec3 L;
	float atten = 1.0;
	if (gl_LightSource[0].position.w == 0.0) {
		L = normalize(gl_LightSource[0].position.xyz);
	} else {
		vec3 d = gl_LightSource[0].position.xyz - ec_pos;
		float dist = length(d);
		L = d / max(dist, 1.0e-6);
		atten = 1.0 / (gl_LightSource[0].constantAttenuation +
		               gl_LightSource[0].linearAttenuation * dist +
		               gl_LightSource[0].quadraticAttenuation * dist * dist);
	}
	if (gl_LightSource[0].spotCutoff != 180.0) {
		float spot = dot(-L, normalize(gl_LightSource[0].spotDirection));
		if (spot < gl_LightSource[0].spotCosCutoff)
			atten = 0.0;
		else
			atten *= pow(spot, gl_LightSource[0].spotExponent);
	}
	vec4 lit = gl_FrontLightProduct[0].ambient;
	float ndotl = dot(n, L);
	if (ndotl > 0.0) {
		lit += gl_FrontLightProduct[0].diffuse * ndotl;
		vec3 H = normalize(L + vec3(0.0, 0.0, 1.0));
		float ndoth = max(dot(n, H), 0.0);
		float s = 1.0;
		if (gl_FrontMaterial.shininess > 0.0)
			s = pow(ndoth, gl_FrontMaterial.shininess);
		lit += gl_FrontLightProduct[0].specular * s;
	}
	vec4 c = gl_FrontLightModelProduct.sceneColor + lit * atten;
	c.a = gl_FrontMaterial.diffuse.a;
	return clamp(c, 0.0, 1.0);
}
#endif

void main()
{
	vec4 ec_pos = gl_ModelViewMatrix * gl_Vertex;
	gl_Position = ftransform();
#if LIT
	gl_FrontColor = legacy_light(ec_pos.xyz, normalize(gl_NormalMatrix * gl_Normal));
#else
	gl_FrontColor = gl_Color;
#endif
#if NUM_TU > 0
	gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
#endif
#if NUM_TU > 1
	gl_TexCoord[1] = gl_TextureMatrix[1] * gl_MultiTexCoord1;
#endif
#if FOG
	gl_FogFragCoord = abs(ec_pos.z);
#endif
}

#endif

#if FSHADER

uniform sampler2D u_tex0;
uniform sampler2D u_tex1;
uniform float u_gamma;

void main()
{
	vec4 c = gl_Color;
#if NUM_TU > 0
	c *= texture2DProj(u_tex0, gl_TexCoord[0]);
#endif
#if NUM_TU > 1
	c *= texture2DProj(u_tex1, gl_TexCoord[1]);
#endif
#if FOG
	float f = clamp((gl_Fog.end - gl_FogFragCoord) * gl_Fog.scale, 0.0, 1.0);
	c.rgb = mix(gl_Fog.color.rgb, c.rgb, f);
#endif
#if TONE_MAPPING
	c.rgb = c.rgb / (c.rgb + vec3(1.0)) * 2.0;
#endif
#if GAMMA
	c.rgb = pow(max(c.rgb, vec3(0.0)), vec3(u_gamma));
#endif
	gl_FragColor = c;
}

#endif
