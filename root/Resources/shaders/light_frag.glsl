// Light billboards, fragment stage: the light's atlas cell, tinted by the
// display adjustment, added to what is drawn.  DECODE_MODE 2 writes into an
// sRGB framebuffer: the colour is taken to linear light first.

uniform sampler2D u_lights_tex0;
uniform vec4 u_rgba_tinting;
uniform vec2 u_gamma;

varying vec2 v_tex;
varying vec3 v_colour;

void main()
{
	vec4 texel = texture2D(u_lights_tex0, v_tex);
	vec3 colour = texel.rgb * v_colour * u_rgba_tinting.rgb;
#if DECODE_MODE == 2
	colour = pow(max(colour, vec3(0.0)), vec3(u_gamma.x));
#endif
	gl_FragColor = vec4(colour, texel.a * u_rgba_tinting.a);
}
