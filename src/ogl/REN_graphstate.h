// The texture side of the cached graph state: per texture unit the texture
// last bound and the texture-environment mode last set (with the combiner
// presets), and per unit the texture-coordinate generation last set.
#pragma once

#include <GL/gl.h>

struct OGL_camera;

// Environment modes: OpenGL enums (GL_MODULATE, GL_REPLACE, ...), 0 for
// GL_MODULATE, the combiner presets 1 to 6 and 14 to 32, or this value,
// which binds and leaves the environment as it is.
constexpr int REN_env_keep = 33;
constexpr int REN_cache_units = 16;

// Binds a GL texture name on a unit (0..15) with an environment mode,
// skipping whatever the cache shows as already set.  Unit 0 is the active
// unit again afterwards.
void REN_bind_texture(GLuint name, int unit, int mode, GLenum target = GL_TEXTURE_2D);
// Forgets every cached binding and mode; after textures were deleted or the
// context changed.
void REN_reset_texture_cache();
// GL_TEXTURE_ENV_COLOR of a unit (not cached).
void REN_set_env_color(int unit, float r, float g, float b, float a);

// The parameters of a projected texture (type 7).
struct REN_texproj_params {
    float width, height;
    float dir[3];
    float rotation;  // degrees about y
    float offset_x, offset_z;
};

// Texture-coordinate generation of a unit (0..7): -1 off; 0, 1, 4, 5, 7
// object-linear planes; 2 eye-linear planes from the plane pair; any other
// type is only recorded.  a and b choose the signs of type 4.
void REN_set_texunit_mode(int type, int unit, const REN_texproj_params* params = nullptr, int a = 0, int b = 0);
// Forgets the generation types of all units (after a context change).
void REN_reset_texunit_mode_cache();
// Eye-linear S and T generation from two planes (4 floats each) and the
// current model-view matrix.
void REN_texgen_object_linear(OGL_camera* camera, const float planes[2][4]);
// The texture-projection state of the module: a point, a direction, a value
// and a count.
void REN_texproj_get(float point[3], float direction[3], float* value, int* count);

// The cached bind of a unit, for inspection: the GL name and the mode, -1
// when unknown.
int REN_cached_texture(int unit);
int REN_cached_env_mode(int unit);

// Tunables: "perf/kill_tex" (binds the grey texture 3 in place of every
// texture but the interface atlas 1021), "powerlines/fade_distance", and the
// counters "texproj/cache_hit" and "texproj/cache_miss".
extern float perf_kill_tex;
extern float powerlines_fade_distance;
extern int texproj_cache_hit;
extern int texproj_cache_miss;
