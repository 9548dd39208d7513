// Light billboards, vertex stage.  Each light arrives as four vertices at
// the same eye-space point; the corner code moves each to its corner of a
// camera-facing quad whose size follows the distance.
//
// Vertex inputs (eye space; the model-view is identity):
//   gl_Vertex            light position
//   gl_Normal            red, green, blue
//   gl_Color             direction x, y, z and direction bias
//   gl_MultiTexCoord0    flash frequency (Hz), flash word
//   gl_MultiTexCoord1    size (negative: a cone), atlas cell code + corner
// The flash word: integer part the flash depth, fraction the phase in
// cycles, sign the day flag (negative: shines only at night).
// The cell code: size in cells x 1024 + corner (0, 256, 512, 768) + index
// of the first atlas cell.

uniform vec2 u_fog;
uniform float u_percent_night;
uniform float u_time;
uniform vec2 u_light_exp;
uniform vec2 u_light_scale;
uniform vec2 u_light_range;
uniform vec2 u_weather;
uniform vec3 u_scale;

varying vec2 v_tex;
varying vec3 v_colour;

void main()
{
	vec3 eye_pos = (gl_ModelViewMatrix * gl_Vertex).xyz;

	// The code: size, corner and cell.
	float code = max(gl_MultiTexCoord1.y, 0.0);
	float cells = floor(code / 1024.0);
	float rest = code - cells * 1024.0;
	float corner = floor(rest / 256.0);
	float cell = rest - corner * 256.0;
	vec2 side = vec2(mod(corner, 2.0) * 2.0 - 1.0, floor(corner / 2.0) * 2.0 - 1.0);

	// Cones shine along their direction only.
	float size = gl_MultiTexCoord1.x;
	float is_cone = size < 0.0 ? 1.0 : 0.0;
	size = abs(size);

	float dist = length(eye_pos);
	vec3 to_eye = dist > 0.0 ? -eye_pos / dist : vec3(0.0, 0.0, 1.0);
	float weight = min(1.0, dot(gl_Color.xyz, to_eye) + gl_Color.w);
	weight = max(weight, 0.0);
	weight = mix(weight, weight * weight, is_cone);

	// Flashing, and day or night.
	float word = gl_MultiTexCoord0.y;
	float depth = floor(abs(word));
	float phase = (abs(word) - depth) + gl_MultiTexCoord0.x * u_time;
	float tri = abs(2.0 * fract(phase) - 1.0);
	float flash = min(1.0, tri * depth + (1.0 - depth));
	float night = word < 0.0 ? clamp(u_percent_night, 0.0, 1.0) : 1.0;

	// Size with distance, the rule of the custom lights: a light of size S
	// at distance d has the half side S * K * d^e, K = 6000^0.56 / 0.56 /
	// 3000 (about 0.0777), in eye units.  The exponent e and the scale s
	// are mixed between their near and far values; s is taken relative to
	// its far default 0.6, so that the default far values (0.44, 0.6) give
	// exactly the custom lights' size.
	float r = clamp(dist * u_light_range.x + u_light_range.y, 0.0, 1.0);
	float e = mix(u_light_exp.x, u_light_exp.y, r);
	float s = mix(u_light_scale.x, u_light_scale.y, r);
	const float K = 0.077706;
	float half_size = size * K * (s / 0.6) * pow(max(dist, 1.0), e);

	float fog = clamp(dist * u_fog.x + u_fog.y, 0.0, 1.0);
	float weather = 1.0 - 0.5 * clamp(u_weather.x + u_weather.y, 0.0, 1.0);
	v_colour = gl_Normal * (weight * flash * night * fog * weather);

	// The atlas rectangle of the light's cells.
	float span = max(cells, 1.0);
	float row = floor((cell + 0.5) / u_scale.z);
	float col = cell - row * u_scale.z;
	vec2 origin = vec2(col * u_scale.x, row * u_scale.y);
	v_tex = origin + (side * 0.5 + 0.5) * span * u_scale.xy;

	vec3 corner_pos = eye_pos + vec3(side * half_size, 0.0);
	gl_Position = gl_ProjectionMatrix * vec4(corner_pos, 1.0);
}
