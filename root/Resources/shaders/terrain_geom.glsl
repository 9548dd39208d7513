// The terrain shaders' geometry stage (GEOM_MODE 2, only where the driver
// has a geometry-shader extension): takes triangles and passes each one on
// unchanged as a strip of three vertices.  "bath" carries three placement
// rows that this program always sets to the identity.

#include "terrain_uniforms.glsl"

uniform vec4 bath[3];

varying in vec4 v_uv0[];
varying in vec2 v_uv1[];
varying in vec3 v_ec_pos[];
varying in vec3 v_normal[];
varying in vec3 v_obj_pos[];
varying in vec3 v_eye_dir[];

varying out vec4 g_uv0;
varying out vec2 g_uv1;
varying out vec3 g_ec_pos;
varying out vec3 g_normal;
varying out vec3 g_obj_pos;
varying out vec3 g_eye_dir;

void main()
{
	for (int i = 0; i < 3; ++i) {
		vec4 p = gl_PositionIn[i];
		gl_Position = vec4(dot(bath[0], p), dot(bath[1], p), dot(bath[2], p), p.w);
		gl_FrontColor = gl_FrontColorIn[i];
		gl_FogFragCoord = gl_FogFragCoordIn[i];
		g_uv0 = v_uv0[i];
		g_uv1 = v_uv1[i];
		g_ec_pos = v_ec_pos[i];
		g_normal = v_normal[i];
		g_obj_pos = v_obj_pos[i];
		g_eye_dir = v_eye_dir[i];
		EmitVertex();
	}
	EndPrimitive();
}
