// Shader families: one set of GLSL files (vertex, optional geometry,
// fragment) compiled in many variants, one per combination of a few integer
// options.  Each option reaches the source as a "#define NAME value" line.
// A variant is built the first time it is bound and kept for the run.
//
// Shader files live in "Resources/shaders/" and may pull in other files of
// that folder with #include "name".  Every stage gets a prefix: the stage's
// own ("#version 120" where the driver speaks GLSL 1.20, extensions, the
// VSHADER / GSHADER / FSHADER switches), the common one (platform and
// capability switches) and the program's option lines.
//
// Uniforms are set through a per-program value cache: setting a uniform to
// the value it already holds costs no GL call.  A reload recompiles every
// live program in place (its program object stays) and empties the caches.
//
// Everything here runs on the main thread, and only when glsl_avail is set;
// callers check it.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class text_reader;

// One option of a family: its name and how many values it takes (0..count-1).
struct shader_option {
    const char* name;
    int count;
};

// What a family is made of.  Name lists end with a null entry, the option
// list with a null name.  The geometry file may be null or "" (none); the
// prefix may be null.
struct shader_family_desc {
    const char* vertex;
    const char* geometry;
    const char* fragment;
    const char* const* uniforms;
    const char* const* attributes;
    const shader_option* options;
    const char* prefix;
};

// The cached value of one uniform: kind 0 nothing cached, 1 int, 5 float,
// 6 vec2, 7 vec3, 8 vec4; the values as 32-bit patterns.
struct uniform_cache_entry {
    int kind = 0;
    uint32_t v[4] = {0, 0, 0, 0};
};

struct OGL_shader_program {
    GLhandleARB program = 0;
    GLhandleARB vertex = 0;
    GLhandleARB geometry = 0;  // 0 without a geometry stage
    GLhandleARB fragment = 0;
    std::string vertex_path, geometry_path, fragment_path;  // geometry "" when none
    std::string prefix;  // the family prefix and the option lines
    std::vector<std::string> uniform_names, attribute_names;
    std::vector<int> uniform_locations, attribute_locations;  // -1 when absent
    std::vector<uniform_cache_entry> cache;
};

struct OGL_shader_family {
    std::string prefix;
    std::string vertex, geometry, fragment;  // file names without folder
    std::vector<std::string> uniforms, attributes;
    std::vector<std::string> options;
    std::vector<int> counts;
    std::unordered_map<uint64_t, std::unique_ptr<OGL_shader_program>> programs;

    explicit OGL_shader_family(const shader_family_desc& desc);
    ~OGL_shader_family();
    OGL_shader_family(const OGL_shader_family&) = delete;
    OGL_shader_family& operator=(const OGL_shader_family&) = delete;
};

// The folder of the shader files, relative to the root folder.
extern const char* const OGL_shader_folder;  // "Resources/shaders/"

// Mixed radix over the options in declared order, the first option least
// significant.
uint64_t OGL_shader_combo_index(const OGL_shader_family* family, const int* values);
void OGL_shader_combo_decode(const OGL_shader_family* family, uint64_t index, int* values);

// Makes the combination's program current, building it first when needed.
void OGL_shader_family_bind(OGL_shader_family* family, uint64_t index);
// The program of a combination (built when needed), its program object and
// the locations of uniform i and attribute i (-1 when the program lacks it).
OGL_shader_program* OGL_shader_family_get(OGL_shader_family* family, uint64_t index);
GLhandleARB OGL_shader_family_program(OGL_shader_family* family, uint64_t index);
int OGL_shader_family_uniform(OGL_shader_family* family, uint64_t index, int i);
int OGL_shader_family_attrib(OGL_shader_family* family, uint64_t index, int i);
// Set uniform i of the combination's program, which must be current.
void OGL_shader_family_set_1i(OGL_shader_family* family, uint64_t index, int i, int v);
void OGL_shader_family_set_1f(OGL_shader_family* family, uint64_t index, int i, float x);
void OGL_shader_family_set_2f(OGL_shader_family* family, uint64_t index, int i, float x, float y);
void OGL_shader_family_set_3f(OGL_shader_family* family, uint64_t index, int i, float x, float y, float z);
void OGL_shader_family_set_4f(OGL_shader_family* family, uint64_t index, int i, float x, float y, float z, float w);
// Destroys every program of the family (unbinding the current one first).
void OGL_shader_family_destroy(OGL_shader_family* family);

OGL_shader_program* OGL_shader_program_create(const std::string& vertex, const std::string& geometry,
                                              const std::string& fragment, const std::string& prefix,
                                              const std::vector<std::string>& uniforms,
                                              const std::vector<std::string>& attributes);
// Compiles and links all stages from the files.  On failure: a fatal alert
// when not reloading; when reloading an error alert, after which everything
// is compiled again from the files (so a developer can mend a shader and
// retry) -- except in test mode, where alerts are only logged and the
// program goes on with the failed program.
void OGL_shader_program_compile(OGL_shader_program* program, int reloading);
// Unbinding is the caller's business.
void OGL_shader_program_destroy(OGL_shader_program* program);
// The reader's whole text with its #include directives expanded, at most
// depth levels deep.
void OGL_shader_load_text(text_reader& reader, std::string& text, int depth);
// Writes an object's info log to the log (with the prefix it was compiled
// with) and to standard output.
void OGL_shader_log_info(GLhandleARB object, const std::string& name, const std::string& prefix);

// Forgets every program of every family without any GL call: after the
// context that owned them went away (a new context builds them anew).
void OGL_shader_forget_all();

// Recompiles every live program.
void OGL_shader_reload_all(int reloading);
// The number of live programs ("shader/total_shaders").
int OGL_shader_live_programs();

// Sets the cached graph state for drawing without terrain shading and, with
// GLSL, binds the legacy shader that stands in for the fixed-function
// pipeline: vertex colour, lighting from light 0, up to two modulating
// texture units and linear fog.  Fixed-function fog stays off; fog_off only
// picks the shader's FOG option.
void OGL_legacy_shader_bind(int fog_off, int tex_units, int lighting_off, int blend_mode, int depth_test_off,
                            int depth_write_off);
// The family behind it (made on first use).
OGL_shader_family* OGL_legacy_shader_family();
