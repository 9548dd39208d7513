/*
 * Builds GLSL programs from text files and generated #define lines, one program for each
 * combination of a family's options, and binds them and sets their uniforms. A combination is
 * packed into one index; the program behind it is built when first asked for and then kept by its
 * family. Sets of the live programs and families let a reload or a forget reach them all, while
 * OGL_current_program remembers what is bound so that repeated binds cost nothing. The uniform
 * setters neither build nor bind: the same family and index must be bound before them. Everything
 * that creates, compiles or deletes a program needs a current OpenGL context.
 */
#include "ogl/OGL_shader.h"

#include <cstdio>
#include <cstring>
#include <set>

#include "base/alert.h"
#include "base/cmdline.h"
#include "base/localisation.h"
#include "base/log.h"
#include "base/sys_services.h"
#include "base/xmap.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"

// Stage files and the names inside #include directives are both appended directly to this, so it
// must keep its final slash.
const char* const OGL_shader_folder = "Resources/shaders/";

namespace {

// Every live program, so that a reload reaches all of them.
std::set<OGL_shader_program*>& live_programs()
{
    // Constructed on first use, so a program or family made during static initialisation elsewhere
    // finds the set ready.
    static std::set<OGL_shader_program*> programs;
    return programs;
}

std::set<OGL_shader_family*>& live_families()
{
    static std::set<OGL_shader_family*> families;
    return families;
}

// Raised when a program is created and lowered when it is destroyed or forgotten, in step with
// live_programs().
stat_var total_shaders("shader/total_shaders", 0, 0.0f);
stat_var flush_per_frame("fbo/flush_per_frame", 2, 0.0f);

// Passing 1 marks a reload: after a failed build the alert is shown and the files are read again,
// so a shader can be mended while the program runs.
void reload_shaders_action() { OGL_shader_reload_all(1); }
dev_action reload_shaders("Reload Pixel Shaders...", reload_shaders_action);

std::vector<std::string> copy_names(const char* const* names)
{
    std::vector<std::string> out;
    // The list ends with a null pointer; a null list gives no names.
    for (; names && *names; ++names) out.emplace_back(*names);
    return out;
}

// Reads one stage's file with its includes expanded; false (after the fatal
// alert, which ends the program) when the file cannot be opened.
bool load_stage_file(const std::string& path, std::string& text)
{
    text_reader reader(path);
    if (!reader.is_open()) {
        std::string l1 = translate("We were unable to load the shader file:");
        std::string l4 = translate("Re-run the Aviona installer/updater to correct this problem.");
        alert_box(0, l1.c_str(), path.c_str(), "", l4.c_str(), 2, "OGL_shader", __LINE__);
        return false;
    }
    // 10 is how many levels deep includes may nest before directives are left unexpanded.
    OGL_shader_load_text(reader, text, 10);
    return true;
}

// Replaces a stage's shader object with a newly compiled one.  False when
// the file is missing or the compile failed (the info log is then written).
bool compile_stage(GLhandleARB program, GLhandleARB& object, GLenum type, const std::string& path,
                   const std::string& stage_prefix, const std::string& common_prefix,
                   const std::string& program_prefix)
{
    // OpenGL only marks a shader for deletion while it is attached to a program, so it is detached
    // first to be freed at once.
    if (object) {
        OGL_caps.glDetachObjectARB(program, object);
        OGL_caps.glDeleteObjectARB(object);
    }
    object = OGL_caps.glCreateShaderObjectARB(type);
    std::string text;
    bool ok = load_stage_file(path, text);
    // The order matters: the stage prefix may begin with #version, which GLSL accepts only ahead
    // of all other code. The shared and option defines follow, and the file's text comes last so
    // that it can test them. If the file could not be read the text is empty and the prefixes are
    // compiled alone.
    const GLcharARB* sources[4] = {stage_prefix.c_str(), common_prefix.c_str(), program_prefix.c_str(), text.c_str()};
    OGL_caps.glShaderSourceARB(object, 4, sources, nullptr);
    OGL_caps.glCompileShaderARB(object);
    GLint compiled = 0;
    OGL_caps.glGetObjectParameterivARB(object, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
    if (!compiled) {
        OGL_shader_log_info(object, path, common_prefix + program_prefix);
        ok = false;
    }
    // Attached even after a failed compile, so that the detach at the next reload finds the object
    // where it expects it.
    OGL_caps.glAttachObjectARB(program, object);
    return ok;
}

// Looks up only and never builds, unlike OGL_shader_family_get; null when the combination has not
// been asked for yet.
OGL_shader_program* program_of(OGL_shader_family* family, uint64_t index)
{
    auto it = family->programs.find(index);
    return it == family->programs.end() ? nullptr : it->second.get();
}

// Stores a uniform value in the cache; false when the cache already held it.
bool cache_store(OGL_shader_program* p, int i, int kind, const uint32_t* v, int n)
{
    uniform_cache_entry& e = p->cache[static_cast<size_t>(i)];
    // Values are compared as raw bits together with the kind of the call that set them. A float
    // 1.0 and the integer 0x3f800000 share their bits but differ in kind, so the second is still
    // sent. n may not exceed the room in the entry; the setters here use at most 4.
    if (e.kind == kind && std::memcmp(e.v, v, sizeof(uint32_t) * static_cast<size_t>(n)) == 0) return false;
    e.kind = kind;
    std::memcpy(e.v, v, sizeof(uint32_t) * static_cast<size_t>(n));
    return true;
}

// The location of uniform i of a current, built program; -1 when it has none.
int settable_location(OGL_shader_family* family, uint64_t index, int i, OGL_shader_program** out)
{
    // A combination not built yet, an index outside the family's uniforms and a uniform without a
    // location all end as -1, which the setters take as nothing to do.
    OGL_shader_program* p = program_of(family, index);
    if (!p || i < 0 || static_cast<size_t>(i) >= p->uniform_locations.size()) return -1;
    *out = p;
    return p->uniform_locations[static_cast<size_t>(i)];
}

// Copies the bits, since reading a float through an integer pointer is undefined in C++.
uint32_t bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

// All strings are copied, so the description and its arrays may go away afterwards. No program is
// compiled here, so a family can be made before there is an OpenGL context.
OGL_shader_family::OGL_shader_family(const shader_family_desc& desc)
    : prefix(desc.prefix ? desc.prefix : ""),
      vertex(desc.vertex ? desc.vertex : ""),
      geometry(desc.geometry ? desc.geometry : ""),
      fragment(desc.fragment ? desc.fragment : ""),
      uniforms(copy_names(desc.uniforms)),
      attributes(copy_names(desc.attributes))
{
    // The list ends at a null name. options and counts grow together: entry i of both describes
    // the same option.
    for (const shader_option* o = desc.options; o && o->name; ++o) {
        options.emplace_back(o->name);
        counts.push_back(o->count);
    }
    live_families().insert(this);
}

OGL_shader_family::~OGL_shader_family()
{
    // Deletes OpenGL objects if any program was built, so the context must still be current then.
    OGL_shader_family_destroy(this);
    live_families().erase(this);
}

// Drops the records of all family programs without a single OpenGL call, so it fits the case where
// the context has already taken the objects with it. The families stay, and each program is built
// again when next asked for.
void OGL_shader_forget_all()
{
    for (OGL_shader_family* f : live_families()) {
        for (auto& entry : f->programs) {
            // The pointer has to leave the set before clear() frees the program, or a later reload
            // would follow a dangling pointer.
            live_programs().erase(entry.second.get());
            total_shaders.value -= 1.0f;
        }
        f->programs.clear();
    }
    // A new context may hand out the same handle again; with the old value kept, the next bind
    // would wrongly be skipped.
    OGL_current_program = 0;
}

// Packs the option values as digits of a mixed-radix number, the first option being the lowest
// digit. With counts 2, 3, 2, 2, 2 the values 1, 2, 0, 1, 0 give 1 + 2 x 2 + 1 x 12 = 17. Each
// value must lie from 0 to its count - 1, or two combinations could share an index, and the
// product of the counts must fit in 64 bits.
uint64_t OGL_shader_combo_index(const OGL_shader_family* family, const int* values)
{
    uint64_t index = 0, scale = 1;
    for (size_t i = 0; i < family->counts.size(); ++i) {
        index += static_cast<uint64_t>(values[i]) * scale;
        scale *= static_cast<uint64_t>(family->counts[i]);
    }
    return index;
}

// Undoes OGL_shader_combo_index by taking the remainder and dividing, lowest digit first: 17 gives
// 1, then 8 % 3 = 2, 2 % 2 = 0, 1 % 2 = 1 and 0. A count of 0 would divide by zero.
void OGL_shader_combo_decode(const OGL_shader_family* family, uint64_t index, int* values)
{
    for (size_t i = 0; i < family->counts.size(); ++i) {
        uint64_t count = static_cast<uint64_t>(family->counts[i]);
        values[i] = static_cast<int>(index % count);
        index /= count;
    }
}

// Turns the index back into option values and puts one #define line for each after the family's
// own prefix. The result is stored even if its build failed, so a broken combination is not
// compiled again at every bind.
OGL_shader_program* OGL_shader_family_get(OGL_shader_family* family, uint64_t index)
{
    if (OGL_shader_program* p = program_of(family, index)) return p;
    std::vector<int> values(family->counts.size());
    OGL_shader_combo_decode(family, index, values.data());
    std::string prefix = family->prefix;
    char line[2048];
    for (size_t i = 0; i < values.size(); ++i) {
        // A line longer than the buffer is cut, which would also lose its newline.
        std::snprintf(line, sizeof line, "#define %s %d\n", family->options[i].c_str(), values[i]);
        prefix += line;
    }
    OGL_shader_program* p = OGL_shader_program_create(family->vertex, family->geometry, family->fragment, prefix,
                                                      family->uniforms, family->attributes);
    // The family owns the program from here on; callers only borrow the pointer.
    family->programs[index].reset(p);
    return p;
}

void OGL_shader_family_bind(OGL_shader_family* family, uint64_t index)
{
    OGL_shader_program* p = OGL_shader_family_get(family, index);
    // Relies on OGL_current_program matching the real state: code that binds a program by another
    // path must update it too, or this skips a bind that is needed.
    if (p->program == OGL_current_program) return;
    OGL_caps.glUseProgramObjectARB(p->program);
    OGL_current_program = p->program;
}

GLhandleARB OGL_shader_family_program(OGL_shader_family* family, uint64_t index)
{
    return OGL_shader_family_get(family, index)->program;
}

int OGL_shader_family_uniform(OGL_shader_family* family, uint64_t index, int i)
{
    // Builds the program if need be, so the first call can be slow. An i out of range throws from
    // at(), whereas the setters ignore it; -1 means the linked program has no such active uniform.
    return OGL_shader_family_get(family, index)->uniform_locations.at(static_cast<size_t>(i));
}

int OGL_shader_family_attrib(OGL_shader_family* family, uint64_t index, int i)
{
    return OGL_shader_family_get(family, index)->attribute_locations.at(static_cast<size_t>(i));
}

// OpenGL sets uniforms on the program in use, while the cache belongs to the program of this
// index. Calling this with another program bound would send the value to the wrong one and record
// it here as set, so later calls with the same value would be dropped.
void OGL_shader_family_set_1i(OGL_shader_family* family, uint64_t index, int i, int v)
{
    OGL_shader_program* p = nullptr;
    int loc = settable_location(family, index, i, &p);
    if (loc == -1) return;
    uint32_t val[1] = {static_cast<uint32_t>(v)};
    if (cache_store(p, i, 1, val, 1)) OGL_caps.glUniform1iARB(loc, v);
}

void OGL_shader_family_set_1f(OGL_shader_family* family, uint64_t index, int i, float x)
{
    OGL_shader_program* p = nullptr;
    int loc = settable_location(family, index, i, &p);
    if (loc == -1) return;
    uint32_t val[1] = {bits(x)};
    // Each setter has its own kind number, so a value stored by one is never taken for a value
    // stored by another.
    if (cache_store(p, i, 5, val, 1)) OGL_caps.glUniform1fARB(loc, x);
}

void OGL_shader_family_set_2f(OGL_shader_family* family, uint64_t index, int i, float x, float y)
{
    OGL_shader_program* p = nullptr;
    int loc = settable_location(family, index, i, &p);
    if (loc == -1) return;
    uint32_t val[2] = {bits(x), bits(y)};
    if (cache_store(p, i, 6, val, 2)) OGL_caps.glUniform2fARB(loc, x, y);
}

void OGL_shader_family_set_3f(OGL_shader_family* family, uint64_t index, int i, float x, float y, float z)
{
    OGL_shader_program* p = nullptr;
    int loc = settable_location(family, index, i, &p);
    if (loc == -1) return;
    uint32_t val[3] = {bits(x), bits(y), bits(z)};
    if (cache_store(p, i, 7, val, 3)) OGL_caps.glUniform3fARB(loc, x, y, z);
}

void OGL_shader_family_set_4f(OGL_shader_family* family, uint64_t index, int i, float x, float y, float z, float w)
{
    OGL_shader_program* p = nullptr;
    int loc = settable_location(family, index, i, &p);
    if (loc == -1) return;
    uint32_t val[4] = {bits(x), bits(y), bits(z), bits(w)};
    if (cache_store(p, i, 8, val, 4)) OGL_caps.glUniform4fARB(loc, x, y, z, w);
}

void OGL_shader_family_destroy(OGL_shader_family* family)
{
    for (auto& entry : family->programs) {
        // Ownership is released first because OGL_shader_program_destroy deletes the record
        // itself; leaving it with the map would free it twice.
        OGL_shader_program* p = entry.second.release();
        // OpenGL keeps a program alive while it is in use, and a stale OGL_current_program could
        // match a handle given out later, so it is unbound before the delete.
        if (p->program && p->program == OGL_current_program) OGL_shader_unbind();
        OGL_shader_program_destroy(p);
    }
    family->programs.clear();
}

OGL_shader_program* OGL_shader_program_create(const std::string& vertex, const std::string& geometry,
                                              const std::string& fragment, const std::string& prefix,
                                              const std::vector<std::string>& uniforms,
                                              const std::vector<std::string>& attributes)
{
    auto* p = new OGL_shader_program;
    total_shaders.value += 1.0f;
    // Registered before the compile, so a program whose first build fails still gets its chance at
    // the next reload.
    live_programs().insert(p);
    p->vertex_path = std::string(OGL_shader_folder) + vertex;
    if (!geometry.empty()) p->geometry_path = std::string(OGL_shader_folder) + geometry;
    p->fragment_path = std::string(OGL_shader_folder) + fragment;
    p->prefix = prefix.empty() ? "// no prefix\n" : prefix;
    p->program = OGL_caps.glCreateProgramObjectARB();
    p->uniform_names = uniforms;
    p->attribute_names = attributes;
    // Locations and cache entries are sized to the name lists here and filled by position later,
    // so index i means the same uniform in all of them.
    p->uniform_locations.assign(uniforms.size(), -1);
    p->attribute_locations.assign(attributes.size(), -1);
    p->cache.assign(uniforms.size(), uniform_cache_entry());
    OGL_shader_program_compile(p, 0);
    return p;
}

// Compiles the stages, links them and looks up the locations again, keeping the same program
// handle, so a reload needs no change in the code that holds it. A first build makes one attempt;
// a reload repeats until all succeeds, except in test mode.
void OGL_shader_program_compile(OGL_shader_program* p, int reloading)
{
    std::string common = "#define APL 0\n#define IBM 1\n#define LIN 0\n";
    common += OGL_caps.first_gen_shaders ? "#define LIMITED 1\n" : "#define LIMITED 0\n";
    common += p->geometry_path.empty() ? "#define HAS_GSHADER 0\n" : "#define HAS_GSHADER 1\n";
    common += OGL_caps.framebuffer_srgb ? "#define HAS_SRGB 1\n" : "#define HAS_SRGB 0\n";
    // Without a #version line GLSL takes the source as version 1.10.
    const std::string version = OGL_caps.glsl_version >= 120 ? "#version 120\n" : "";

    for (;;) {
        // Linking sets all uniforms back to zero, so the remembered values no longer hold and must
        // be sent anew.
        for (auto& e : p->cache) e = uniform_cache_entry();
        bool ok = true;

        // The &= still runs the call when ok is already false, so the errors of all stages reach
        // the log in one pass.
        ok &= compile_stage(p->program, p->vertex, GL_VERTEX_SHADER_ARB, p->vertex_path,
                            version + "#define VSHADER 1\n#define GSHADER 0\n#define FSHADER 0\n", common, p->prefix);
        if (!p->geometry_path.empty()) {
            ok &= compile_stage(p->program, p->geometry, GL_GEOMETRY_SHADER_EXT, p->geometry_path,
                                "#version 120\n#extension GL_EXT_geometry_shader4 : enable\n"
                                "#extension GL_EXT_bindable_uniform : enable\n"
                                "#define VSHADER 0\n#define GSHADER 1\n#define FSHADER 0\n",
                                common, p->prefix);
        }
        // Shader files can use the texture2DGradARB and shadow2DGradARB names throughout. With
        // GL_EXT_gpu_shader4 they are mapped to its functions, with GL_ARB_shader_texture_lod they
        // exist already, and otherwise they become plain lookups that ignore the two derivatives.
        std::string fragment_prefix = version;
        if (OGL_caps.gpu_shad4_avail)
            fragment_prefix +=
                "#extension GL_EXT_gpu_shader4 : enable\n"
                "#define texture2DGradARB(a,b,c,d) texture2DGrad(a,b,c,d)\n"
                "#define shadow2DGradARB(a,b,c,d) shadow2DGrad(a,b,c,d)\n";
        else if (OGL_caps.shad_lod_avail)
            fragment_prefix += "#extension GL_ARB_shader_texture_lod : enable\n";
        else
            fragment_prefix +=
                "#define texture2DGradARB(a,b,c,d) texture2D(a,b)\n"
                "#define shadow2DGradARB(a,b,c,d) shadow2D(a,b)\n";
        fragment_prefix += "#define VSHADER 0\n#define GSHADER 0\n#define FSHADER 1\n";
        ok &= compile_stage(p->program, p->fragment, GL_FRAGMENT_SHADER_ARB, p->fragment_path, fragment_prefix,
                            common, p->prefix);

        // The geometry stage takes triangles and gives out one triangle strip
        // of three vertices: what "terrain_geom.glsl" is written for.
        if (!p->geometry_path.empty() && OGL_caps.glProgramParameteriEXT) {
            // These parameters take effect at the next link, so they have to be set before it.
            OGL_caps.glProgramParameteriEXT(p->program, GL_GEOMETRY_INPUT_TYPE_EXT, GL_TRIANGLES);
            OGL_caps.glProgramParameteriEXT(p->program, GL_GEOMETRY_OUTPUT_TYPE_EXT, GL_TRIANGLE_STRIP);
            OGL_caps.glProgramParameteriEXT(p->program, GL_GEOMETRY_VERTICES_OUT_EXT, 3);
        }

        OGL_caps.glLinkProgramARB(p->program);
        GLint linked = 0;
        OGL_caps.glGetObjectParameterivARB(p->program, GL_OBJECT_LINK_STATUS_ARB, &linked);
        if (!linked) {
            OGL_shader_log_info(p->program, p->vertex_path + "+" + p->fragment_path, common + p->prefix);
            ok = false;
        }

        // Locations may change with every link, so they are asked for again each time. After a
        // failed link they are all -1, which makes the setters skip them.
        for (size_t i = 0; i < p->uniform_names.size(); ++i)
            p->uniform_locations[i] =
                linked ? OGL_caps.glGetUniformLocationARB(p->program, p->uniform_names[i].c_str()) : -1;
        for (size_t i = 0; i < p->attribute_names.size(); ++i)
            p->attribute_locations[i] =
                linked ? OGL_caps.glGetAttribLocationARB(p->program, p->attribute_names[i].c_str()) : -1;

        if (ok) return;
        // A first build raises the alert with 2, the fatal kind that load_stage_file also uses; a
        // reload raises it with 1 and then goes round the loop, reading the files afresh.
        alert_box(0, "There was a problem processing a GLSL pixel shader.",
                  "You may need to rerun the installer or update your graphics drivers.", p->vertex_path.c_str(),
                  p->fragment_path.c_str(), reloading ? 1 : 2, "OGL_shader", __LINE__);
        // In test mode alerts are only logged and nobody can mend the file
        // in between: one try is all.
        if (!reloading || is_test_mode()) return;
    }
}

// Accepts null. It does not look at OGL_current_program, so a caller destroying the bound program
// must unbind it first, as OGL_shader_family_destroy does.
void OGL_shader_program_destroy(OGL_shader_program* p)
{
    if (!p) return;
    total_shaders.value -= 1.0f;
    live_programs().erase(p);
    if (p->fragment) OGL_caps.glDeleteObjectARB(p->fragment);
    if (p->geometry) OGL_caps.glDeleteObjectARB(p->geometry);
    if (p->vertex) OGL_caps.glDeleteObjectARB(p->vertex);
    if (p->program) OGL_caps.glDeleteObjectARB(p->program);
    delete p;
}

// Replaces text with the reader's content and expands each include in place, recursively, with
// depth counting down. This is a plain text search: the directive must be written with exactly one
// space before the quote, and one inside a comment is expanded as well.
void OGL_shader_load_text(text_reader& reader, std::string& text, int depth)
{
    text.assign(reader.start ? reader.start : "", reader.start ? static_cast<size_t>(reader.end - reader.start) : 0);
    static const char directive[] = "#include \"";
    const size_t directive_len = sizeof directive - 1;
    size_t p = text.find(directive);
    while (p != std::string::npos) {
        size_t close = text.find('"', p + directive_len);
        if (close == std::string::npos) {
            log_stream << "Aborted #include directive because there was no closign quote.\n";
            break;
        }
        std::string name = text.substr(p + directive_len, close - p - directive_len);
        // A file that includes itself ends here rather than recursing for ever. The directive
        // stays in the text and the search moves on past it.
        if (depth <= 0) {
            log_stream << "Aborted #include directive because " << name
                       << " is part of an include-infinite loop, or at least too many includes.\n";
            p = text.find(directive, close + 1);
            continue;
        }
        text_reader inner(std::string(OGL_shader_folder) + name);
        if (!inner.is_open()) {
            log_stream << "Aborted #include because the file " << name
                       << " does not exist or could not be opened.\n";
            p = text.find(directive, close + 1);
            continue;
        }
        std::string expanded;
        OGL_shader_load_text(inner, expanded, depth - 1);
        text.replace(p, close + 1 - p, expanded);
        // The inner call has already dealt with the inserted text, so the search resumes behind
        // it; starting at p again could meet a directive left there and never finish. A
        // 17-character directive at 20 replaced by 100 characters resumes at 120.
        p = text.find(directive, p + expanded.size());
    }
    log_stream.flush();
}

void OGL_shader_log_info(GLhandleARB object, const std::string& name, const std::string& prefix)
{
    GLint length = 0;
    OGL_caps.glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    // The length OpenGL reports includes the closing zero but got does not, so the buffer is made
    // large enough first and cut to got afterwards. An empty log gives an empty string.
    std::string info(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    GLsizei got = 0;
    if (length > 0) OGL_caps.glGetInfoLogARB(object, length, &got, &info[0]);
    info.resize(static_cast<size_t>(got > 0 ? got : 0));
    log_stream << "=====" << name << "=====\n"
               << "   (prefix:\n"
               << prefix << "end prefix)\n"
               << info << "\n";
    log_stream.flush();
    std::printf("%s: %s\n", name.c_str(), info.c_str());
    std::fflush(stdout);
}

void OGL_shader_reload_all(int reloading)
{
    // A copy: a program's alert may run frames, but never creates or
    // destroys programs of another family.
    std::vector<OGL_shader_program*> programs(live_programs().begin(), live_programs().end());
    // A program destroyed since the copy was taken is skipped; its pointer is looked up but not
    // followed.
    for (OGL_shader_program* p : programs)
        if (live_programs().count(p)) OGL_shader_program_compile(p, reloading);
}

int OGL_shader_live_programs() { return static_cast<int>(live_programs().size()); }

OGL_shader_family* OGL_legacy_shader_family()
{
    // The positions are what OGL_legacy_shader_bind passes as uniform indices: 0 is u_tex0 and 1
    // is u_tex1.
    static const char* const uniforms[] = {"u_tex0", "u_tex1", "u_gamma", nullptr};
    static const char* const attributes[] = {nullptr};
    // OGL_legacy_shader_bind lists its values in this same order, so a change here must be made
    // there too. One file serves both stages and can tell them apart by VSHADER and FSHADER.
    static const shader_option options[] = {
        {"FOG", 2}, {"NUM_TU", 3}, {"GAMMA", 2}, {"LIT", 2}, {"TONE_MAPPING", 2}, {nullptr, 0}};
    static OGL_shader_family* family = nullptr;
    if (!family) {
        shader_family_desc desc = {"legacy.glsl", nullptr, "legacy.glsl", uniforms, attributes, options, nullptr};
        // Kept for the whole run: the programs go with the context at exit.
        family = new OGL_shader_family(desc);
    }
    return family;
}

void OGL_legacy_shader_bind(int fog_off, int tex_units, int lighting_off, int blend_mode, int depth_test_off,
                            int depth_write_off)
{
    set_gl_state(1, tex_units, lighting_off, blend_mode, depth_test_off, depth_write_off);
    // Without GLSL the state set above is all there is, and drawing goes through the fixed
    // pipeline.
    if (!OGL_caps.glsl_avail) return;
    OGL_shader_family* family = OGL_legacy_shader_family();
    // NUM_TU has three values, 0 to 2; a larger count such as 5 would spill into the next digit of
    // the index, so it is limited to 2.
    int units = tex_units < 0 ? 0 : (tex_units > 2 ? 2 : tex_units);
    // The arguments say what is off and the options what is on, hence the reversal. Fog on, two
    // units and lighting on give 1, 2, 0, 1, 0, which is index 17.
    const int values[5] = {fog_off == 0 ? 1 : 0, units, 0, lighting_off == 0 ? 1 : 0, 0};
    uint64_t index = OGL_shader_combo_index(family, values);
    OGL_shader_family_bind(family, index);
    // Done after the bind, which the setters depend on; each sampler is pointed at the texture
    // unit of its own number.
    if (tex_units > 0) OGL_shader_family_set_1i(family, index, 0, 0);
    if (tex_units > 1) OGL_shader_family_set_1i(family, index, 1, 1);
}
