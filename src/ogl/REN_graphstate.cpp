/*
 * Shadows part of OpenGL's per-unit texture state so that a bind, environment mode or
 * texture-coordinate generation type already in force is normally not sent again. REN_bind_texture
 * compares the request with the cached name and mode, sends what differs, and expands the modes
 * listed in a preset table into combiner settings. REN_set_texunit_mode keeps a separate record of
 * generation types and derives the S and T planes for each. Both caches hold only while other code
 * leaves that state alone; the reset functions discard what was recorded. Calls for a unit above 0
 * select it and then go back to unit 0, which the rest of the code takes as active.
 */
#include "ogl/REN_graphstate.h"

#include <cmath>
#include <cstring>

#include "base/sys_services.h"
#include "ogl/OGL_camera.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_matrix.h"

// While nonzero, REN_bind_texture puts texture 3 in place of every name but 1021.
float perf_kill_tex = 0;
// Divisor of the type 5 plane in REN_set_texunit_mode, so it must not be zero.
float powerlines_fade_distance = 5000;
int texproj_cache_hit = 0;
int texproj_cache_miss = 0;

namespace {
stat_var s_kill_tex(&perf_kill_tex, "perf/kill_tex", 5);
stat_var s_fade_distance(&powerlines_fade_distance, "powerlines/fade_distance", 5);
stat_var s_cache_hit(&texproj_cache_hit, "texproj/cache_hit", 0);
stat_var s_cache_miss(&texproj_cache_miss, "texproj/cache_miss", 0);
}  // namespace

namespace {

// Per texture unit: the GL name last bound and the environment mode last
// set; -1 is unknown.
int g_bound_name[REN_cache_units];
// A mode is recorded as the caller gave it after 0 became GL_MODULATE, so a preset number is
// stored here and not the GL_COMBINE that it turns into.
int g_env_mode[REN_cache_units];
// The two arrays start zeroed, which would read as texture 0 already bound; until this is set,
// ensure_cache first fills them with -1.
bool g_cache_ready = false;

// Per unit 0..7: the texture-coordinate generation type last set.
int g_texgen_type[8] = {-1, -1, -1, -1, -1, -1, -1, -1};

// The texture-projection state.  Nothing sets it in this program, so it
// stays all zero: a point, a direction, a value, a count and the plane pair
// of eye-linear generation.
struct texproj_state {
    float point[3];
    float direction[3];
    float value;
    int count;
    float planes[2][4];
};
texproj_state g_texproj = {};

// The origin of the object-linear planes of types 0 and 4, and the floored
// world coordinate of type 4; both 0 here.
const float g_texgen_origin = 0;
const float g_texgen_floor = 0;

void ensure_cache()
{
    if (g_cache_ready) return;
    REN_reset_texture_cache();
}

// Without the multitexture entry point this does nothing and the active unit stays as it was.
void active_unit(int unit)
{
    if (OGL_multitex_procs.glActiveTextureARB) OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE0 + unit);
}

// One side (colour or alpha) of a combiner set-up.
struct combine_side {
    // Only the first count entries of src and op are sent; the rest are zero padding.
    GLenum func;
    int count;
    GLenum src[3];
    GLenum op[3];
};

// One environment mode spelled out as combiner settings. A zero scale can mean 1 because
// REN_bind_texture sets both scales to 1 before it applies a preset.
struct combiner_preset {
    int mode;
    combine_side rgb;
    combine_side alpha;
    float rgb_scale;    // 0: left at 1
    float alpha_scale;  // 0: left at 1
    bool set_color;
    float color[4];
    bool float_form;    // enumerants passed through glTexEnvf
};

constexpr GLenum P = GL_PREVIOUS, T = GL_TEXTURE, C = GL_CONSTANT, Q = GL_PRIMARY_COLOR;
constexpr GLenum SC = GL_SRC_COLOR, SA = GL_SRC_ALPHA, OMA = GL_ONE_MINUS_SRC_ALPHA;

// Looked up by mode, so the row order is free but a mode may appear only once. Mode 5, for
// example, gives previous times constant times 4: 0.5 and 0.5 come out as 1. Rows that read C
// without set_color use whatever constant the unit holds, which REN_set_env_color can supply. Rows
// 17, 19, 20 and 22 set a constant of ones so that replacing alpha by it yields 1.
const combiner_preset k_presets[] = {
    {1, {GL_ADD, 2, {P, T}, {SC, SC}}, {GL_REPLACE, 1, {P}, {SA}}, 0, 0, false, {}, false},
    {2, {GL_ADD, 2, {P, T}, {SC, SC}}, {GL_ADD, 2, {P, T}, {SA, SA}}, 0, 0, false, {}, false},
    {3, {GL_INTERPOLATE, 3, {P, T, C}, {SC, SC, SC}}, {GL_REPLACE, 1, {P}, {SA}}, 0, 0, false, {}, false},
    {4, {GL_INTERPOLATE, 3, {P, T, C}, {SC, SC, SC}}, {GL_INTERPOLATE, 3, {P, T, C}, {SA, SA, SA}}, 0, 0, false, {},
     false},
    {5, {GL_MODULATE, 2, {P, C}, {SC, SC}}, {GL_REPLACE, 1, {P}, {SA}}, 4, 0, false, {}, false},
    {6, {GL_MODULATE, 2, {P, C}, {SC, SC}}, {GL_MODULATE, 2, {P, C}, {SA, SA}}, 4, 4, false, {}, false},
    {14, {GL_MODULATE, 2, {P, T}, {SC, SC}}, {GL_REPLACE, 1, {T}, {SA}}, 0, 1, false, {}, false},
    {15, {GL_REPLACE, 1, {P}, {SC}}, {GL_SUBTRACT, 2, {T, P}, {SA, SA}}, 0, 4, false, {}, false},
    {16, {GL_REPLACE, 1, {P}, {SC}}, {GL_MODULATE, 2, {P, T}, {OMA, SA}}, 0, 0, false, {}, false},
    {17, {GL_MODULATE, 2, {P, P}, {SC, OMA}}, {GL_REPLACE, 1, {C}, {SA}}, 0, 0, true, {1, 1, 1, 1}, false},
    {18, {GL_REPLACE, 1, {P}, {SC}}, {GL_REPLACE, 1, {P}, {SA}}, 0, 0, false, {}, false},
    {19, {GL_REPLACE, 1, {P}, {SC}}, {GL_REPLACE, 1, {C}, {SA}}, 0, 0, true, {1, 1, 1, 1}, false},
    {20, {GL_MODULATE, 2, {P, T}, {SC, SC}}, {GL_REPLACE, 1, {C}, {SA}}, 0, 0, true, {1, 1, 1, 1}, false},
    {21, {GL_MODULATE, 2, {P, T}, {SC, SC}}, {GL_REPLACE, 1, {P}, {SA}}, 0, 1, false, {}, false},
    {22, {GL_REPLACE, 1, {T}, {SA}}, {GL_REPLACE, 1, {C}, {SA}}, 0, 0, true, {1, 1, 1, 1}, false},
    {23, {GL_REPLACE, 1, {P}, {SC}}, {GL_REPLACE, 1, {T}, {SA}}, 0, 0, false, {}, false},
    {24, {GL_INTERPOLATE, 3, {T, P, T}, {SC, SC, SA}}, {GL_REPLACE, 1, {P}, {SA}}, 0, 0, false, {}, false},
    {25, {GL_INTERPOLATE, 3, {T, P, P}, {SC, SC, SA}}, {GL_REPLACE, 1, {P}, {SA}}, 0, 0, false, {}, false},
    {26, {GL_MODULATE, 2, {P, T}, {SC, SA}}, {GL_REPLACE, 1, {P}, {SA}}, 0, 0, false, {}, false},
    {27, {GL_INTERPOLATE, 3, {T, P, C}, {SC, SC, SC}}, {GL_INTERPOLATE, 3, {T, P, C}, {SA, SA, SA}}, 0, 0, false,
     {}, false},
    {28, {GL_INTERPOLATE, 3, {T, C, T}, {SC, SC, SA}}, {GL_REPLACE, 1, {P}, {SA}}, 0, 0, false, {}, false},
    {29, {GL_MODULATE, 2, {P, Q}, {SC, SC}}, {GL_REPLACE, 1, {P}, {SA}}, 0, 0, false, {}, false},
    {30, {GL_MODULATE, 2, {P, C}, {SC, SC}}, {GL_MODULATE, 2, {P, C}, {SA, SA}}, 0, 0, false, {}, false},
    {31, {GL_INTERPOLATE, 3, {P, C, T}, {SC, SC, SC}}, {GL_REPLACE, 1, {P}, {SA}}, 0, 0, true, {0, 0, 0, 0}, true},
    {32, {GL_INTERPOLATE, 3, {Q, C, T}, {SC, SC, SC}}, {GL_REPLACE, 1, {T}, {SA}}, 0, 0, true, {0, 0, 0, 0}, true},
};

// Null means the mode has no preset; the caller then passes the number to OpenGL as an environment
// mode of its own.
const combiner_preset* find_preset(int mode)
{
    for (const auto& p : k_presets)
        if (p.mode == mode) return &p;
    return nullptr;
}

void env_enum(const combiner_preset& p, GLenum pname, GLenum value)
{
    if (p.float_form)
        OGL_core.glTexEnvf(GL_TEXTURE_ENV, pname, static_cast<GLfloat>(value));
    else
        OGL_core.glTexEnvi(GL_TEXTURE_ENV, pname, static_cast<GLint>(value));
}

// Works on the active unit, so the caller selects it first. Scales and colour are sent only where
// the preset states them; a constant colour set earlier otherwise stays in force.
void apply_preset(const combiner_preset& p)
{
    static const GLenum rgb_src[3] = {GL_SOURCE0_RGB, GL_SOURCE1_RGB, GL_SOURCE2_RGB};
    static const GLenum rgb_op[3] = {GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB};
    static const GLenum alpha_src[3] = {GL_SOURCE0_ALPHA, GL_SOURCE1_ALPHA, GL_SOURCE2_ALPHA};
    static const GLenum alpha_op[3] = {GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA};
    env_enum(p, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    env_enum(p, GL_COMBINE_RGB, p.rgb.func);
    for (int i = 0; i < p.rgb.count; ++i) {
        env_enum(p, rgb_src[i], p.rgb.src[i]);
        env_enum(p, rgb_op[i], p.rgb.op[i]);
    }
    env_enum(p, GL_COMBINE_ALPHA, p.alpha.func);
    for (int i = 0; i < p.alpha.count; ++i) {
        env_enum(p, alpha_src[i], p.alpha.src[i]);
        env_enum(p, alpha_op[i], p.alpha.op[i]);
    }
    if (p.rgb_scale != 0) OGL_core.glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, p.rgb_scale);
    if (p.alpha_scale != 0) OGL_core.glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, p.alpha_scale);
    if (p.set_color) OGL_core.glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, p.color);
}

// Object-linear generation on S and T with the given planes.
void object_linear(const float s[4], const float t[4])
{
    // Each coordinate becomes the dot product of its plane with the untransformed vertex (x, y, z,
    // w), so the fourth plane element is a constant offset.
    OGL_core.glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    OGL_core.glTexGenfv(GL_S, GL_OBJECT_PLANE, s);
    OGL_core.glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    OGL_core.glTexGenfv(GL_T, GL_OBJECT_PLANE, t);
    OGL_core.glEnable(GL_TEXTURE_GEN_S);
    OGL_core.glEnable(GL_TEXTURE_GEN_T);
}

// Nearest multiple of 25, halves away from zero.
float round_to_25(float v) { return std::round(v / 25.0f) * 25.0f; }

// Builds a matrix that maps a position to texture space and takes the S and T planes from it. With
// no offset or rotation and a direction of (0, 1, 0), width 200 and height 100 turn x = 100, z =
// 50 into S = 0.5, T = -0.5. Width and height are divisors and must not be zero.
void projected_planes(const REN_texproj_params& p, float s[4], float t[4])
{
    float m[16] = {};
    m[0] = 1.0f / p.width;
    m[5] = 0;
    m[10] = -1.0f / p.height;
    m[15] = 1;
    if (p.offset_x != 0 || p.offset_z != 0) mat_translate(m, p.offset_x, 0, p.offset_z);
    if (p.rotation != 0) mat_rotate(m, p.rotation, 0, 1, 0);
    if (p.dir[1] != 1.0f) {
        // Turn (0, 1, 0) onto the direction: about their cross product.
        float dot = p.dir[1];
        // Rounding in a unit vector can carry the value just past 1, where acos returns NaN.
        if (dot > 1) dot = 1;
        if (dot < -1) dot = -1;
        float angle = std::acos(dot) * 57.295776f;
        float ax = p.dir[2], ay = 0, az = -p.dir[0];
        float len = std::sqrt(ax * ax + ay * ay + az * az);
        // A direction along the y axis has a zero cross product, so normalizing it would divide by
        // zero.
        if (len > 0) {
            ax /= len;
            az /= len;
        }
        if (angle != 0) mat_rotate(m, -angle, ax, ay, az);
    }
    // The matrix is stored by columns: elements 0, 4, 8, 12 form the row that yields S, and 2, 6,
    // 10, 14 the row that yields T.
    for (int c = 0; c < 4; ++c) {
        s[c] = m[4 * c + 0];
        t[c] = m[4 * c + 2];
    }
}

}  // namespace

// Marks every cached unit unknown, so the next bind on each sends both name and mode. Needed
// whenever names or modes were changed without REN_bind_texture, as with a new context.
void REN_reset_texture_cache()
{
    for (int i = 0; i < REN_cache_units; ++i) {
        g_bound_name[i] = -1;
        g_env_mode[i] = -1;
    }
    g_cache_ready = true;
}

// Returns -1 both for a unit out of range and for one whose binding is unknown.
int REN_cached_texture(int unit)
{
    ensure_cache();
    return unit >= 0 && unit < REN_cache_units ? g_bound_name[unit] : -1;
}

int REN_cached_env_mode(int unit)
{
    ensure_cache();
    return unit >= 0 && unit < REN_cache_units ? g_env_mode[unit] : -1;
}

void REN_bind_texture(GLuint name, int unit, int mode, GLenum target)
{
    ensure_cache();
    if (unit < 0 || unit >= REN_cache_units) return;
    if (mode == 0) mode = GL_MODULATE;
    // The swap comes before the comparison, so the cache holds the name really bound and a change
    // of the switch takes effect at the next bind.
    if (perf_kill_tex != 0 && name != 1021) name = 3;
    int want = static_cast<int>(name);
    // Mode 33 leaves the environment alone, so it matches whatever mode
    // the unit has.
    if (g_bound_name[unit] == want && (g_env_mode[unit] == mode || mode == REN_env_keep)) return;
    if (unit > 0) active_unit(unit);
    if (g_bound_name[unit] != want) {
        OGL_core.glBindTexture(target, name);
        g_bound_name[unit] = want;
    }
    if (mode != REN_env_keep && mode != g_env_mode[unit]) {
        g_env_mode[unit] = mode;
        // Scales outlive a change of mode: without this, the factor 4 of mode 5 would still
        // brighten a later preset that states no scale.
        OGL_core.glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, 1.0f);
        OGL_core.glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1.0f);
        const combiner_preset* preset = OGL_caps.combine_avail ? find_preset(mode) : nullptr;
        if (preset)
            apply_preset(*preset);
        else
            OGL_core.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
    }
    if (unit > 0) active_unit(0);
}

// Bypasses the mode cache. The colour lasts until another call here or until a newly applied
// preset with set_color overwrites it, so set it after the bind that selects the mode.
void REN_set_env_color(int unit, float r, float g, float b, float a)
{
    if (unit < 0 || unit >= OGL_caps.max_tex_units) return;
    const float color[4] = {r, g, b, a};
    if (unit > 0) active_unit(unit);
    OGL_core.glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, color);
    if (unit > 0) active_unit(0);
}

// The -1 stored here is also the type that turns generation off, so a following request for type
// -1 returns early and sends nothing. Generation should therefore already be off on the units when
// this is called.
void REN_reset_texunit_mode_cache()
{
    for (int& t : g_texgen_type) t = -1;
}

// Sets eye-linear planes on the active unit and leaves g_texgen_type untouched. OpenGL multiplies
// an eye plane by the inverse of the model-view in force when it is specified, so the intended
// matrix must be loaded before the call.
void REN_texgen_object_linear(OGL_camera*, const float planes[2][4])
{
    float mv[16];
    OGL_core.glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    float s[4], t[4];
    mat_transform(mv, planes[0], s);
    mat_transform(mv, planes[1], t);
    OGL_core.glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    OGL_core.glTexGenfv(GL_S, GL_EYE_PLANE, s);
    OGL_core.glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    OGL_core.glTexGenfv(GL_T, GL_EYE_PLANE, t);
    OGL_core.glEnable(GL_TEXTURE_GEN_S);
    OGL_core.glEnable(GL_TEXTURE_GEN_T);
}

void REN_set_texunit_mode(int type, int unit, const REN_texproj_params* params, int a, int b)
{
    if (unit < 0 || unit >= 8 || unit >= OGL_caps.max_tex_units) return;
    ++texproj_cache_hit;
    // Types 4 and 7 are sent every time because a, b and params, which shape their planes, are not
    // part of the record.
    if (type == g_texgen_type[unit] && type != 7 && type != 4) return;
    g_texgen_type[unit] = type;
    ++texproj_cache_miss;
    if (unit > 0) active_unit(unit);

    float s[4] = {0, 0, 0, 0}, t[4] = {0, 0, 0, 0};
    switch (type) {
    case -1:
        OGL_core.glDisable(GL_TEXTURE_GEN_S);
        OGL_core.glDisable(GL_TEXTURE_GEN_T);
        OGL_core.glDisable(GL_TEXTURE_GEN_R);
        OGL_core.glDisable(GL_TEXTURE_GEN_Q);
        break;
    case 0:
        // One texture repeat per 200 units: x = 200 gives S = 1 and z = 200 gives T = -1.
        s[0] = 0.005f;
        s[3] = -0.005f * g_texgen_origin;
        t[2] = -0.005f;
        t[3] = 0.005f * g_texgen_origin;
        object_linear(s, t);
        break;
    case 1: {
        OGL_vec3 eye = OGL_camera_eye(&OGL_view_camera);
        s[0] = 0.04f;
        // Steps of 25 units times 0.04 are whole texture repeats, so under a repeating wrap the
        // pattern stays put as the eye moves. An eye x of 40 rounds to 50 and shifts S by exactly
        // 2.
        s[3] = 0.04f * round_to_25(std::fabs(eye.x));
        t[2] = 0.04f;
        t[3] = 0.04f * round_to_25(std::fabs(eye.z));
        object_linear(s, t);
        break;
    }
    case 2:
        REN_texgen_object_linear(&OGL_view_camera, g_texproj.planes);
        break;
    case 4:
        // T follows height, reaching about 1 at y = 9144, while a and b only choose the sign of
        // the slight slopes along x and z.
        t[1] = 0.00010936133f;
        t[2] = b == 0 ? 9.569117e-7f : -9.569117e-7f;
        s[0] = a == 0 ? -1.9138233e-6f : 1.9138233e-6f;
        s[3] = -1.9138233e-6f * 0.5f * g_texgen_floor;
        object_linear(s, t);
        break;
    case 5: {
        float mv[16];
        OGL_core.glGetFloatv(GL_MODELVIEW_MATRIX, mv);
        float k = -1.0f / powerlines_fade_distance;
        // Takes the model-view row that yields eye-space z, negative in front of the eye, and
        // scales it so that S is 0 at the eye and 1 at the fade distance: 0.5 at 2500 for the
        // initial 5000. T stays 0.
        for (int c = 0; c < 4; ++c) s[c] = mv[4 * c + 2] * k;
        object_linear(s, t);
        break;
    }
    case 7:
        // With null params both planes stay zero, so every vertex gets S = T = 0.
        if (params) projected_planes(*params, s, t);
        object_linear(s, t);
        break;
    // An unlisted type is still recorded, but the unit's generation state stays as it was.
    default:
        break;
    }
    if (unit > 0) active_unit(0);
}

// Copies out only what is asked for; a null pointer skips that item.
void REN_texproj_get(float point[3], float direction[3], float* value, int* count)
{
    if (point) std::memcpy(point, g_texproj.point, sizeof g_texproj.point);
    if (direction) std::memcpy(direction, g_texproj.direction, sizeof g_texproj.direction);
    if (value) *value = g_texproj.value;
    if (count) *count = g_texproj.count;
}
