// The terrain shaders' vertex stage: shades the aircraft, its objects and
// the weapons.  The options come as #define lines from the program (see
// terrain_frag.glsl for the list); this stage positions the vertex, finds
// the texture coordinates (given, or projected from the object planes of
// unit 0) and hands the eye-space position and normal to the fragment stage.

#include "terrain_uniforms.glsl"

attribute vec4 transform_x;
attribute vec4 transform_y;
attribute vec4 transform_z;

varying vec4 v_uv0;
varying vec2 v_uv1;
varying vec3 v_ec_pos;
varying vec3 v_normal;
varying vec3 v_obj_pos;
varying vec3 v_eye_dir;

void main()
{
	vec4 obj = gl_Vertex;
	vec3 normal = gl_Normal;
#if GEOM_MODE == 1
	// Billboards: the second coordinate pair spreads the corners along the
	// camera's right vector.
	obj.xyz += billboard.xyz * gl_MultiTexCoord1.x;
#endif
#if GEOM_MODE == 4 || GEOM_MODE == 5
	// Instances: each carries its own placement as three rows.
	obj = vec4(dot(transform_x, gl_Vertex), dot(transform_y, gl_Vertex), dot(transform_z, gl_Vertex), 1.0);
	normal = vec3(dot(transform_x.xyz, gl_Normal), dot(transform_y.xyz, gl_Normal), dot(transform_z.xyz, gl_Normal));
#endif

	vec4 ec = gl_ModelViewMatrix * obj;
	gl_Position = gl_ModelViewProjectionMatrix * obj;
	v_ec_pos = ec.xyz;
	v_normal = gl_NormalMatrix * normal;
	v_obj_pos = obj.xyz;
	gl_FrontColor = gl_Color;

#if PROJ_BASE
	v_uv0 = vec4(dot(gl_ObjectPlaneS[0], obj), dot(gl_ObjectPlaneT[0], obj), 0.0, 1.0);
#else
	v_uv0 = gl_TextureMatrix[0] * gl_MultiTexCoord0;
#endif
#if TEX_SCALE
	v_uv0.xy *= max(tex_params3, 1.0);
#endif
	v_uv1 = gl_MultiTexCoord1.xy;

#if GEOM_MODE == 3
	// Frustum-corner geometry: the eye ray of each corner of the far plane.
	vec3 top = mix(corner_eye_tl, corner_eye_tr, gl_MultiTexCoord0.x);
	vec3 bottom = mix(corner_eye_bl, corner_eye_br, gl_MultiTexCoord0.x);
	v_eye_dir = mix(bottom, top, gl_MultiTexCoord0.y) * far_plane.y;
#else
	v_eye_dir = ec.xyz;
#endif

#if FOG_MODE != 0
	gl_FogFragCoord = abs(ec.z);
#endif
}
