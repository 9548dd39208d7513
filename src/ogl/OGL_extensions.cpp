/*
 * Finds out what the current OpenGL driver can do and keeps the answer in globals. OGL_caps_init
 * reads the driver's strings, turns the version and the extension names into flags and fetches the
 * entry points. Failed fetches, dependencies, limits and command-line switches then change those
 * flags before the tier is chosen and the log written. That order matters, since each step reads
 * flags the earlier ones settled. The alerts come last and can still change a flag. A context must
 * be current and the core calls in OGL_core loaded before it runs.
 */
#include "ogl/OGL_extensions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>
#include <string>

#include "base/alert.h"
#include "base/cmdline.h"
#include "base/localisation.h"
#include "base/log.h"
#include "platform/plat.h"

// OGL_get_proc reads this pointer at each lookup, so a different one put here takes effect from
// the next lookup on.
OGL_core_procs_t::OGL_core_procs_t() : get_proc_address(&plat::gl_proc_address) {}

OGL_core_procs_t OGL_core;
OGL_caps_t OGL_caps;
OGL_multitex_procs_t OGL_multitex_procs;

// Major times 100 plus minor times 10, so 2.1 is 210. It is 0 until OGL_caps_init has run and
// again after OGL_caps_clear.
int gl_version = 0;
// The third number of the version string, or 0 when there is none.
int gl_release = 0;

// Indexed by gpu_tier, 0 to 3, so the order must match the tier choice in OGL_caps_init.
const char* const OGL_tier_names[4] = {"First-generation DX9", "Later-generation DX9", "DX10 - No instancing",
                                       "DX10 or 11 - With instancing"};

namespace {

const char* const k_source = "OGL_extensions";
// The maker's addresses named in the hardware alerts.
const char* const k_support_email = "support@corvel.example";
const char* const k_web_site = "www.corvel.example";

bool has_ext(const char* name)
{
    // Without a stored extension string every name reads as absent, so this is of use only once
    // OGL_caps_init has read the strings.
    return OGL_caps.gl_extensions && std::strstr(OGL_caps.gl_extensions, name) != nullptr;
}

// A string the driver did not give equals nothing, so the vendor and renderer tests need no null
// check of their own.
bool is(const char* s, const char* text) { return s && std::strcmp(s, text) == 0; }

// Streaming a null char pointer is undefined, so the report passes the driver's strings through
// here.
const char* text_or_empty(const char* s) { return s ? s : ""; }

// A float as the default stream formatting writes it ("16", "255", "1.5"),
// whatever flags the log stream carries.
std::string plain_float(float f)
{
    // A stream of its own, so that a precision or format set on the log stream does not reach the
    // number.
    std::ostringstream o;
    o.imbue(std::locale::classic());  // a point, whatever locale the process is in
    o << f;
    return o.str();
}

// Fetches one entry point into its slot; a missing one is reported and
// marks the group as incomplete.
template <typename F>
void fetch(F& slot, const char* name, bool& group_ok)
{
    // The slot is written even when the lookup fails, so it is then null. group_ok is only ever
    // cleared here: the caller sets it true before a group, and one failure holds for the whole
    // group.
    slot = reinterpret_cast<F>(OGL_get_proc(name));
    if (!slot) {
        log_stream << "WARNING: extension missing proc " << name << ".  This is a problem with your video driver.\n";
        group_ok = false;
    }
}

// The limits of the program interfaces, for the report.
struct program_limits {
    // A limit that is not asked for, because its feature is off, stays 0 and is printed as 0.
    int vp_native_instructions = 0;
    int fp_native_instructions = 0, fp_native_alu = 0, fp_native_tex = 0, fp_native_indirections = 0;
    int vs_attribs = 0, vs_uniforms = 0, varying_floats = 0, combined_image_units = 0, vs_image_units = 0;
    int fs_uniforms = 0;
};

const char* string_of(GLenum name) { return reinterpret_cast<const char*>(OGL_core.glGetString(name)); }

int integer_of(GLenum name)
{
    // Room for four values, as some names answer with more than one; the first is returned. The
    // zeros matter too: OpenGL leaves the array untouched when it rejects a name, so an unknown
    // limit reads as 0.
    GLint v[4] = {0, 0, 0, 0};
    OGL_core.glGetIntegerv(name, v);
    return v[0];
}

int program_limit(GLenum target, GLenum name)
{
    GLint v = 0;
    // Vertex and fragment programs share this one call, which is fetched with the vertex program
    // group. While it is null every limit reads as 0.
    if (OGL_caps.glGetProgramivARB) OGL_caps.glGetProgramivARB(target, name, &v);
    return v;
}

// A feature is on when the version has it built in or when an extension offers it. At 1.4 (140),
// for example, automatic mipmaps are on by version alone, while vertex buffers, built in from 150,
// still need their extension. These flags are only a first answer: fetch_groups and the steps
// after it can take them back.
void set_version_flags()
{
    OGL_caps_t& c = OGL_caps;
    const int v = gl_version;
    c.buniform_avail = has_ext("GL_EXT_bindable_uniform");
    c.aniso_avail = has_ext("GL_EXT_texture_filter_anisotropic");
    c.dis_fog_avail = has_ext("GL_NV_fog_distance");
    c.tex_clamp_avail = v >= 120 || has_ext("GL_EXT_texture_edge_clamp") || has_ext("GL_SGIS_texture_edge_clamp");
    c.multitexture_avail = v >= 130 || has_ext("GL_ARB_multitexture");
    c.add_env_avail = v >= 130 || has_ext("GL_ARB_texture_env_add") || has_ext("GL_EXT_texture_env_add");
    c.combine_avail = v >= 130 || has_ext("GL_ARB_texture_env_combine") || has_ext("GL_EXT_texture_env_combine");
    c.tex_comp_avail = v >= 130 || has_ext("GL_ARB_texture_compression");
    c.fsaa_avail = v >= 130 || has_ext("GL_ARB_multisample");
    c.automini_avail = v >= 140 || has_ext("GL_SGIS_generate_mipmap");
    // Before 1.4 both extensions are needed, one for the depth formats and one for the comparison
    // when sampling them.
    c.depth_tex_avail = v >= 140 || (has_ext("GL_ARB_depth_texture") && has_ext("GL_ARB_shadow"));
    c.sblendf_avail = v >= 140 || has_ext("GL_EXT_blend_func_separate");
    c.vbo_avail = v >= 150 || has_ext("GL_ARB_vertex_buffer_object");
    c.occlude_avail = v >= 150 || has_ext("GL_ARB_occlusion_query");
    c.two_side_stencil_avail = has_ext("GL_EXT_stencil_two_side");
    // The separate stencil calls are taken from version 2.0 on only. The flag above is for a
    // different interface, with its own entry point, so the two are kept apart.
    c.sep_stencil_avail = v >= 200;
    c.vprog_avail = has_ext("GL_ARB_vertex_program");
    c.fprog_avail = has_ext("GL_ARB_fragment_program");
    c.sprites_avail = v >= 200 || has_ext("GL_ARB_point_sprite");
    c.shad_objs_avail = v >= 200 || has_ext("GL_ARB_shader_objects");
    c.vshader_avail = v >= 200 || has_ext("GL_ARB_vertex_shader");
    c.fshader_avail = v >= 200 || has_ext("GL_ARB_fragment_shader");
    c.glsl_avail = v >= 200 || has_ext("GL_ARB_shading_language_100");
    c.sblende_avail = v >= 200 || has_ext("GL_EXT_blend_equation_separate");
    c.drawbuf_avail = v >= 200 || has_ext("GL_ARB_draw_buffers");
    c.non_pots_avail = v >= 200 || has_ext("GL_ARB_texture_non_power_of_two");
    c.pbo_avail = v >= 210 || has_ext("GL_ARB_pixel_buffer_object");
    c.shad_lod_avail = has_ext("GL_ARB_shader_texture_lod");
    c.gpu_shad4_avail = has_ext("GL_EXT_gpu_shader4");
    c.sync_avail = v >= 320 || has_ext("GL_ARB_sync");
    c.copy_buf_avail = v >= 310 || has_ext("GL_ARB_copy_buffer");
    c.apple_fence_avail = has_ext("GL_APPLE_fence");
    c.pinned_avail = has_ext("GL_AMD_pinned_memory");
    // The ARB framebuffer extension includes blitting, so it turns on this flag and the next. The
    // entry points are fetched under their EXT names, and OGL_get_proc falls back to the names
    // without a suffix.
    c.framebuf_avail = v >= 300 || has_ext("GL_EXT_framebuffer_object") || has_ext("GL_ARB_framebuffer_object");
    c.frameblit_avail = v >= 300 || has_ext("GL_EXT_framebuffer_blit") || has_ext("GL_ARB_framebuffer_object");
    c.drawbuf2_avail = v >= 300 || has_ext("GL_EXT_draw_buffers2");
    c.packed_stencil = v >= 300 || has_ext("GL_EXT_packed_depth_stencil");
    c.tex_float_avail = v >= 300 || has_ext("GL_ARB_texture_float");
    c.texture_rg = v >= 300 || has_ext("GL_ARB_texture_rg");
    c.framebuffer_srgb = v >= 300 || has_ext("GL_ARB_framebuffer_sRGB") || has_ext("GL_EXT_framebuffer_sRGB");
    c.gshader_avail = v >= 320 || has_ext("GL_ARB_geometry_shader4") || has_ext("GL_EXT_geometry_shader4");
    c.instance_avail = v >= 400 || has_ext("GL_ARB_instanced_arrays");
}

// Works only where c and ok are in scope. The one name serves as the field and as the text looked
// up, so a field must be spelled exactly like its OpenGL function.
#define FETCH(name) fetch(c.name, #name, ok)

// The entry-point groups, each fetched while its flag is on; a missing
// entry point switches the feature off.
void fetch_groups()
{
    OGL_caps_t& c = OGL_caps;
    // Set true again before each group, so a failure in one does not spread to the next. A group
    // that fails keeps the pointers it did find, so callers must test the flag and not just a
    // pointer.
    bool ok;
    if (c.vbo_avail) {
        ok = true;
        FETCH(glBindBufferARB), FETCH(glDeleteBuffersARB), FETCH(glGenBuffersARB), FETCH(glIsBufferARB);
        FETCH(glBufferDataARB), FETCH(glBufferSubDataARB), FETCH(glGetBufferSubDataARB), FETCH(glMapBufferARB);
        FETCH(glUnmapBufferARB), FETCH(glGetBufferParameterivARB), FETCH(glGetBufferPointervARB);
        if (!ok) c.vbo_avail = 0;
    }
    // Pixel buffers have no entry points of their own and go through the vertex buffer calls. This
    // test must therefore follow the vertex buffer group, which may just have switched itself off.
    if (c.pbo_avail && !c.vbo_avail) {
        c.pbo_avail = 0;
        log_stream << "Disabling PBOs because VBOs are not available.  This probably means that VBOs are disabled "
                      "for compatibility reasons.\n";
    }
    // Besides the vertex attributes this group holds the calls that load, bind and set up programs
    // of either kind, which is why fragment programs are switched off later when it fails.
    if (c.vprog_avail) {
        ok = true;
        FETCH(glVertexAttrib1dARB), FETCH(glVertexAttrib1dvARB), FETCH(glVertexAttrib1fARB);
        FETCH(glVertexAttrib1fvARB), FETCH(glVertexAttrib1sARB), FETCH(glVertexAttrib1svARB);
        FETCH(glVertexAttrib2dARB), FETCH(glVertexAttrib2dvARB), FETCH(glVertexAttrib2fARB);
        FETCH(glVertexAttrib2fvARB), FETCH(glVertexAttrib2sARB), FETCH(glVertexAttrib2svARB);
        FETCH(glVertexAttrib3dARB), FETCH(glVertexAttrib3dvARB), FETCH(glVertexAttrib3fARB);
        FETCH(glVertexAttrib3fvARB), FETCH(glVertexAttrib3sARB), FETCH(glVertexAttrib3svARB);
        FETCH(glVertexAttrib4NbvARB), FETCH(glVertexAttrib4NivARB), FETCH(glVertexAttrib4NsvARB);
        FETCH(glVertexAttrib4NubARB), FETCH(glVertexAttrib4NubvARB), FETCH(glVertexAttrib4NuivARB);
        FETCH(glVertexAttrib4NusvARB), FETCH(glVertexAttrib4bvARB), FETCH(glVertexAttrib4dARB);
        FETCH(glVertexAttrib4dvARB), FETCH(glVertexAttrib4fARB), FETCH(glVertexAttrib4fvARB);
        FETCH(glVertexAttrib4ivARB), FETCH(glVertexAttrib4sARB), FETCH(glVertexAttrib4svARB);
        FETCH(glVertexAttrib4ubvARB), FETCH(glVertexAttrib4uivARB), FETCH(glVertexAttrib4usvARB);
        FETCH(glVertexAttribPointerARB), FETCH(glEnableVertexAttribArrayARB), FETCH(glDisableVertexAttribArrayARB);
        FETCH(glProgramStringARB), FETCH(glBindProgramARB), FETCH(glDeleteProgramsARB), FETCH(glGenProgramsARB);
        FETCH(glProgramEnvParameter4dARB), FETCH(glProgramEnvParameter4dvARB);
        FETCH(glProgramEnvParameter4fARB), FETCH(glProgramEnvParameter4fvARB);
        FETCH(glProgramLocalParameter4dARB), FETCH(glProgramLocalParameter4dvARB);
        FETCH(glProgramLocalParameter4fARB), FETCH(glProgramLocalParameter4fvARB);
        FETCH(glGetProgramEnvParameterdvARB), FETCH(glGetProgramEnvParameterfvARB);
        FETCH(glGetProgramLocalParameterdvARB), FETCH(glGetProgramLocalParameterfvARB);
        FETCH(glGetProgramivARB), FETCH(glGetProgramStringARB), FETCH(glGetVertexAttribdvARB);
        FETCH(glGetVertexAttribfvARB), FETCH(glGetVertexAttribivARB), FETCH(glGetVertexAttribPointervARB);
        FETCH(glIsProgramARB);
        if (!ok) c.vprog_avail = 0;
    }
    {
        // Always fetched; a missing one is only reported.
        ok = true;
// The name looked up is made from the slot's own name, so the two cannot differ. The type is not
// needed, as fetch takes it from the slot.
#define FETCH_MT(type, name) fetch(OGL_multitex_procs.name, #name, ok);
        OGL_MULTITEX_PROCS(FETCH_MT)
#undef FETCH_MT
    }
    // The pixel counters need all eight calls; one missing name turns occlude_avail off.
    if (c.occlude_avail) {
        ok = true;
        FETCH(glGenQueriesARB), FETCH(glDeleteQueriesARB), FETCH(glIsQueryARB), FETCH(glBeginQueryARB);
        FETCH(glEndQueryARB), FETCH(glGetQueryivARB), FETCH(glGetQueryObjectivARB), FETCH(glGetQueryObjectuivARB);
        if (!ok) c.occlude_avail = 0;
    }
    // Both kinds of shader are built on these calls. A gap here ends, through the dependencies in
    // OGL_caps_init, with GLSL switched off as well.
    if (c.shad_objs_avail) {
        ok = true;
        FETCH(glDeleteObjectARB), FETCH(glGetHandleARB), FETCH(glDetachObjectARB), FETCH(glCreateShaderObjectARB);
        FETCH(glShaderSourceARB), FETCH(glCompileShaderARB), FETCH(glCreateProgramObjectARB);
        FETCH(glAttachObjectARB), FETCH(glLinkProgramARB), FETCH(glUseProgramObjectARB);
        FETCH(glValidateProgramARB);
        FETCH(glUniform1fARB), FETCH(glUniform2fARB), FETCH(glUniform3fARB), FETCH(glUniform4fARB);
        FETCH(glUniform1iARB), FETCH(glUniform2iARB), FETCH(glUniform3iARB), FETCH(glUniform4iARB);
        FETCH(glUniform1fvARB), FETCH(glUniform2fvARB), FETCH(glUniform3fvARB), FETCH(glUniform4fvARB);
        FETCH(glUniform1ivARB), FETCH(glUniform2ivARB), FETCH(glUniform3ivARB), FETCH(glUniform4ivARB);
        FETCH(glUniformMatrix2fvARB), FETCH(glUniformMatrix3fvARB), FETCH(glUniformMatrix4fvARB);
        FETCH(glGetObjectParameterfvARB), FETCH(glGetObjectParameterivARB), FETCH(glGetInfoLogARB);
        FETCH(glGetAttachedObjectsARB), FETCH(glGetUniformLocationARB), FETCH(glGetActiveUniformARB);
        FETCH(glGetUniformfvARB), FETCH(glGetUniformivARB), FETCH(glGetShaderSourceARB);
        if (!ok) c.shad_objs_avail = 0;
    }
    if (c.gshader_avail) {
        ok = true;
        FETCH(glProgramParameteriEXT);
        if (!ok) c.gshader_avail = 0;
    }
    if (c.buniform_avail) {
        ok = true;
        FETCH(glUniformBufferEXT), FETCH(glGetUniformBufferSizeEXT), FETCH(glGetUniformOffsetEXT);
        if (!ok) c.buniform_avail = 0;
    }
    // Only the calls that deal with vertex attributes are here; creating, compiling and linking a
    // vertex shader belong to the shader object group above.
    if (c.vshader_avail) {
        ok = true;
        FETCH(glBindAttribLocationARB), FETCH(glGetActiveAttribARB), FETCH(glGetAttribLocationARB);
        if (!ok) c.vshader_avail = 0;
    }
    // Mipmap generation counts as part of this group, so a driver without it gets no framebuffer
    // objects either.
    if (c.framebuf_avail) {
        ok = true;
        FETCH(glIsRenderbufferEXT), FETCH(glBindRenderbufferEXT), FETCH(glDeleteRenderbuffersEXT);
        FETCH(glGenRenderbuffersEXT), FETCH(glRenderbufferStorageEXT), FETCH(glGetRenderbufferParameterivEXT);
        FETCH(glIsFramebufferEXT), FETCH(glBindFramebufferEXT), FETCH(glDeleteFramebuffersEXT);
        FETCH(glGenFramebuffersEXT), FETCH(glCheckFramebufferStatusEXT), FETCH(glFramebufferTexture1DEXT);
        FETCH(glFramebufferTexture2DEXT), FETCH(glFramebufferTexture3DEXT), FETCH(glFramebufferRenderbufferEXT);
        FETCH(glGetFramebufferAttachmentParameterivEXT), FETCH(glGenerateMipmapEXT);
        if (!ok) c.framebuf_avail = 0;
    }
    // Kept apart from the group above, so that framebuffer objects stay usable when only the blit
    // is missing.
    if (c.frameblit_avail) {
        ok = true;
        FETCH(glBlitFramebufferEXT);
        if (!ok) c.frameblit_avail = 0;
    }
    if (c.tex_comp_avail) {
        ok = true;
        FETCH(glCompressedTexImage3DARB), FETCH(glCompressedTexImage2DARB), FETCH(glCompressedTexImage1DARB);
        FETCH(glCompressedTexSubImage3DARB), FETCH(glCompressedTexSubImage2DARB);
        FETCH(glCompressedTexSubImage1DARB), FETCH(glGetCompressedTexImageARB);
        if (!ok) c.tex_comp_avail = 0;
    }
    if (c.sblende_avail) {
        ok = true;
        FETCH(glBlendEquationSeparateEXT);
        if (!ok) c.sblende_avail = 0;
    }
    if (c.drawbuf_avail) {
        ok = true;
        FETCH(glDrawBuffersARB);
        if (!ok) c.drawbuf_avail = 0;
    }
    if (c.drawbuf2_avail) {
        ok = true;
        FETCH(glColorMaskIndexedEXT), FETCH(glGetBooleanIndexedvEXT), FETCH(glGetIntegerIndexedvEXT);
        FETCH(glEnableIndexedEXT), FETCH(glDisableIndexedEXT), FETCH(glIsEnabledIndexedEXT);
        if (!ok) c.drawbuf2_avail = 0;
    }
    if (c.sblendf_avail) {
        ok = true;
        FETCH(glBlendFuncSeparateEXT);
        if (!ok) c.sblendf_avail = 0;
    }
    if (c.gpu_shad4_avail) {
        ok = true;
        FETCH(glGetUniformuivEXT), FETCH(glBindFragDataLocationEXT), FETCH(glGetFragDataLocationEXT);
        FETCH(glUniform1uiEXT), FETCH(glUniform2uiEXT), FETCH(glUniform3uiEXT), FETCH(glUniform4uiEXT);
        FETCH(glUniform1uivEXT), FETCH(glUniform2uivEXT), FETCH(glUniform3uivEXT), FETCH(glUniform4uivEXT);
        if (!ok) c.gpu_shad4_avail = 0;
    }
    // These names carry no suffix, so OGL_get_proc tries each just once, as written. OGL_finish
    // depends on three of them.
    if (c.sync_avail) {
        ok = true;
        FETCH(glFenceSync), FETCH(glIsSync), FETCH(glDeleteSync), FETCH(glClientWaitSync), FETCH(glWaitSync);
        FETCH(glGetInteger64v), FETCH(glGetSynciv);
        if (!ok) c.sync_avail = 0;
    }
    if (c.copy_buf_avail) {
        ok = true;
        FETCH(glCopyBufferSubData);
        if (!ok) c.copy_buf_avail = 0;
    }
    // Passing here is not enough: OGL_caps_init also clears the flag when GPU shader 4 is absent.
    if (c.instance_avail) {
        ok = true;
        FETCH(glDrawArraysInstancedARB), FETCH(glDrawElementsInstancedARB), FETCH(glVertexAttribDivisorARB);
        if (!ok) c.instance_avail = 0;
    }
    if (c.two_side_stencil_avail) {
        ok = true;
        FETCH(glActiveStencilFaceEXT);
        if (!ok) c.two_side_stencil_avail = 0;
    }
    if (c.sep_stencil_avail) {
        ok = true;
        FETCH(glStencilFuncSeparate), FETCH(glStencilOpSeparate), FETCH(glStencilMaskSeparate);
        if (!ok) c.sep_stencil_avail = 0;
    }
}

#undef FETCH

// Runs after the dependencies are settled, so a switch changes only what its own line names:
// --no_vshaders, for example, leaves fprog_avail as it was. Where two switches set the same flag
// the later line wins. With both --limited_glsl and --unlimited_glsl, first_gen_shaders ends as 0.
void apply_switches()
{
    OGL_caps_t& c = OGL_caps;
    if (cmdline_has("--limited_glsl")) c.first_gen_shaders = 1;
    if (cmdline_has("--unlimited_glsl")) c.first_gen_shaders = 0;
    // Pixel buffers are cleared here too, because the test in fetch_groups that ties them to
    // vertex buffers has already run.
    if (cmdline_has("--no_vbos")) c.vbo_avail = c.pbo_avail = 0;
    if (cmdline_has("--no_pbos")) c.pbo_avail = 0;
    if (cmdline_has("--no_sprites")) c.sprites_avail = 0;
    if (cmdline_has("--no_pixel_counters")) c.occlude_avail = 0;
    if (cmdline_has("--no_idx_vram")) c.idx_in_vram = 0;
    if (cmdline_has("--no_subtex")) c.subtex_avail = 0;
    if (cmdline_has("--no_aniso_filtering")) {
        c.aniso_avail = 0;
        // The limit drops to 1 along with the flag, so code that reads only max_aniso also gets no
        // anisotropic filtering.
        c.max_aniso = 1;
    }
    if (cmdline_has("--no_hw_mipmap")) c.automini_avail = 0;
    if (cmdline_has("--no_vshaders")) c.vprog_avail = 0;
    if (cmdline_has("--no_fshaders")) c.fprog_avail = 0;
    if (cmdline_has("--no_glsl")) c.glsl_avail = 0;
    if (cmdline_has("--no_shader_lod")) c.shad_lod_avail = 0;
    if (cmdline_has("--no_gpu_shader4")) c.gpu_shad4_avail = 0;
    // This one turns a feature on without asking the driver, and it wins over --no_shader_lod
    // because it comes later.
    if (cmdline_has("--use_shader_lod")) c.shad_lod_avail = 1;
    if (cmdline_has("--no_fbos")) c.framebuf_avail = 0;
    if (cmdline_has("--no_fbo_blit")) c.frameblit_avail = 0;
    if (cmdline_has("--no_threaded_ogl")) c.threaded_avail = 0;
    if (cmdline_has("--no_sblendf")) c.sblendf_avail = 0;
    if (cmdline_has("--no_sblende")) c.sblende_avail = 0;
    if (cmdline_has("--no_instancing")) c.instance_avail = 0;
    if (cmdline_has("--no_tex_rg")) c.texture_rg = 0;
    if (cmdline_has("--no_srgb")) c.framebuffer_srgb = 0;
    // Clearing sync_avail also sends OGL_finish down its flush branch, though the sync pointers
    // stay set.
    if (cmdline_has("--no_fence")) c.apple_fence_avail = c.sync_avail = 0;
    if (cmdline_has("--no_pinned")) c.pinned_avail = 0;
}

// Prints the flags as they stand after the switches. It runs before the image units are folded
// into max_tex_units, so the log shows the count as queried or as forced with --num_units.
void write_report(const program_limits& lim, const std::string& glsl_text, float max_point_size)
{
    const OGL_caps_t& c = OGL_caps;
    std::ostream& o = log_stream;
    o << "\n";
    o << "OpenGL Vendor    : " << text_or_empty(c.gl_vendor) << "\n";
    o << "OpenGL Render    : " << text_or_empty(c.gl_renderer) << "\n";
    o << "OpenGL Version   : " << text_or_empty(c.gl_version_string) << " (" << gl_version << "/" << gl_release
      << ")\n";
    o << "OpenGL Extensions: " << text_or_empty(c.gl_extensions) << "\n";
    o << "\n";
    o << "threaded_avail   : " << c.threaded_avail << "\ttex_clamp_avail  : " << c.tex_clamp_avail
      << "\tadd_env_avail    : " << c.add_env_avail << "\n";
    o << "combine_avail    : " << c.combine_avail << "\tdis_fog_avail    : " << c.dis_fog_avail
      << "\tinstance_avail   : " << c.instance_avail << "\n";
    o << "two-sided stencil: " << c.two_side_stencil_avail << "\tseparate stencil : " << c.sep_stencil_avail
      << "\ttex_comp_avail   : " << c.tex_comp_avail << "\n";
    o << "vbo_avail        : " << c.vbo_avail << "\tpbo_avail        : " << c.pbo_avail
      << "\tautomini_avail   : " << c.automini_avail << "\n";
    o << "aniso_avail      : " << c.aniso_avail << "\tfsaa_avail       : " << c.fsaa_avail
      << "\tocclude_avail    : " << c.occlude_avail << "\n";
    o << "sprites_avail    : " << c.sprites_avail << "\n";
    o << "sblend_avail     : " << c.sblendf_avail << "/" << c.sblende_avail << "\n";
    // The number in brackets is the native instruction limit. A 0 there means either that the
    // driver said 0 or that the limit was not asked for.
    o << "vprog_avail      : " << c.vprog_avail << " (" << lim.vp_native_instructions << ")\n";
    o << "fprog_avail      : " << c.fprog_avail << " (" << lim.fp_native_instructions << "/" << lim.fp_native_alu
      << "/" << lim.fp_native_tex << "/" << lim.fp_native_indirections << ")\n";
    o << "depth_tex_avail  : " << c.depth_tex_avail << "\n";
    o << "shad_objs_avail  : " << c.shad_objs_avail << "\n";
    // In brackets: attributes, vertex uniforms, varying floats, combined image units, vertex image
    // units and fragment uniforms. The last is printed again on the next line.
    o << "vshader_avail    : " << c.vshader_avail << " (" << lim.vs_attribs << "/" << lim.vs_uniforms << "/"
      << lim.varying_floats << "/" << lim.combined_image_units << "/" << lim.vs_image_units << "/"
      << lim.fs_uniforms << ")\n";
    o << "fshader_avail    : " << c.fshader_avail << " (" << lim.fs_uniforms << ")\n";
    o << "glsl_avail       : " << c.glsl_avail << " (" << glsl_text << "/" << c.glsl_version << ")\n";
    o << "first-gen shaders: " << c.first_gen_shaders << "\n";
    o << "gshader_avail    : " << c.gshader_avail << "\tbuniform_avail   : " << c.buniform_avail
      << "\tshad_lod_avail   : " << c.shad_lod_avail << "\n";
    o << "gpu_shad4_avail  : " << c.gpu_shad4_avail << "\tframebuf_avail   : " << c.framebuf_avail
      << "\tframeblit_avail  : " << c.frameblit_avail << "\n";
    o << "drawbuf_avail    : " << c.drawbuf_avail << "\tdrawbuf2_avail   : " << c.drawbuf2_avail
      << "\ttex_float_avail  : " << c.tex_float_avail << "\n";
    o << "non_pots_avail   : " << c.non_pots_avail << "\tpacked_stencil   : " << c.packed_stencil
      << "\ttexture_rg       : " << c.texture_rg << "\n";
    // The last column prefers sync objects: 1 when they are on, apple when only the Apple fence
    // is, and 0 with neither.
    o << "framebuffer_srgb : " << c.framebuffer_srgb << "\tcopy_buf_avail   : " << c.copy_buf_avail
      << "\tpinned_avail     : " << c.pinned_avail << "\tsync/fence       : "
      << (c.sync_avail ? "1" : c.apple_fence_avail ? "apple" : "0") << "\n";
    o << "max tex units    : " << c.max_tex_units << " (" << c.max_image_units << "/" << c.max_tex_coords << ")\n";
    o << "max iso filtering: " << plain_float(c.max_aniso) << "\n";
    o << "max texture size : " << c.max_tex_size << " (hardware limit)\n";
    o << "max point size   : " << plain_float(max_point_size) << "\n";
    o << "idx in vram      : " << c.idx_in_vram << "\n";
}

void write_tier_line()
{
    const OGL_caps_t& c = OGL_caps;
    log_stream << "This video card is: " << OGL_tier_names[c.gpu_tier];
    // Flushing part of a mapped range takes both calls, so the note is written only when both were
    // found.
    if (c.glMapBufferRange && c.glFlushMappedBufferRange) log_stream << " (found glMapBufferRange)";
    log_stream << "\n";
}

// The tests run in turn and the last one that fails decides the message. Nothing here ends the
// program itself: whatever follows from a failure is left to alert_box, which gets 2 as its sixth
// argument normally and 1 under --force_run.
void requirement_test()
{
    const OGL_caps_t& c = OGL_caps;
    const char* failure = nullptr;
    // The switches have been applied by now, so --no_vbos or --no_glsl fails this test even on
    // hardware that would pass it. Multitexture is built in from 1.3, so only older versions can
    // fail on that part.
    if ((!c.multitexture_avail && gl_version < 121) || !c.glsl_avail || !c.vbo_avail)
        failure = "Your graphics hardware cannot support Aviona. Aviona requires a graphics card with 128 MB of VRAM "
                  "and pixel shaders.";
    if (is(c.gl_renderer, "GDI Generic")) failure = "You do not have OpenGL drivers installed!";
    // From 1.4 on the separate blend function is built in, so --no_sblendf alone does not trip
    // this test on such a driver.
    if (!c.sblendf_avail && gl_version < 140)
        failure = "Your graphics hardware cannot support Aviona. Your card must at least support OpenGL 1.4 or higher.";
    if (!failure) return;
    std::string l1 = translate(failure);
    if (!cmdline_has("--force_run")) {
        std::string l2 = translate("First, try updating or re-installing your graphics drivers.");
        std::string l3 = translate("If this does not help, check your graphics card specifications.");
        // The address is joined on before translation, so translate is given the whole sentence as
        // its text.
        std::string l4 = translate(std::string("For tech support, email ") + k_support_email);
        alert_box(0, l1.c_str(), l2.c_str(), l3.c_str(), l4.c_str(), 2, k_source, __LINE__);
    } else {
        std::string l2 = translate("Your system does not meet Aviona's hardware requirements.");
        std::string l3 =
            translate("You have used the force-run command inline option to run Aviona anyway, but it may crash.");
        std::string l4 = translate(std::string("Go to ") + k_web_site +
                                   " for system requirements and tech support information.");
        alert_box(0, l1.c_str(), l2.c_str(), l3.c_str(), l4.c_str(), 1, k_source, __LINE__);
    }
}

void software_renderer_test()
{
    const char* r = OGL_caps.gl_renderer;
    // These are whole-string matches, so a longer renderer name that merely contains one of them
    // does not count. The renderers that OGL_renderer_is_software looks for are not tested here
    // and bring up no alert.
    if (!(is(r, "GENERIC") || is(r, "Generic") || is(r, "generic") || is(r, "Mesa GLX Indirect"))) return;
    std::string l1 = translate(
        "I can not find a 3-D accelerator card that can handle OpenGL that has correctly installed drivers.");
    std::string l2 =
        translate("I will still let you run the simulator, but the frame rate will NOT allow for a good simulation.");
    std::string l3 = translate("For realistic flight, you need a 3-D accelerator card that can handle OpenGL.");
    std::string l4 = translate(std::string("Go to ") + k_web_site + " for a list of compatible video cards.");
    alert_box(0, l1.c_str(), l2.c_str(), l3.c_str(), l4.c_str(), 1, k_source, __LINE__);
}

void outdated_driver_test()
{
    OGL_caps_t& c = OGL_caps;
    // Below 2.0 glsl_avail can come only from extensions, so exactly 150 with GLSL means shader
    // hardware whose driver still reports 1.5. With --no_glsl the flag is already 0 and no alert
    // appears.
    if (gl_version != 150 || !c.glsl_avail) return;
    const char* first = nullptr;
    const char* vendor_site = nullptr;
    if (is(c.gl_vendor, "ATI Technologies Inc.")) {
        first = "You have a newer ATI graphics card with pixel shaders, but you do not have new drivers.";
        vendor_site = "Please download the latest drivers for your graphics card from ATI's web site.";
    } else if (is(c.gl_vendor, "NVIDIA Corporation")) {
        first = "You have a newer nVidia graphics card with pixel shaders, but you do not have new drivers.";
        vendor_site = "Please download the latest drivers for your graphics card from nVidia's web site.";
    } else {
        // Other makers' drivers at 1.5 keep GLSL and get no alert.
        return;
    }
    std::string l1 = translate(first);
    std::string l2 = translate("Aviona may run slower, crash, or show artifacts if you do not update your drivers.");
    std::string l4 = translate(vendor_site);
    alert_box(0, l1.c_str(), l2.c_str(), "", l4.c_str(), 1, k_source, __LINE__);
    // This comes after the report and the tier choice, so the log still shows GLSL as available
    // and gpu_tier does not change. Code that runs later must go by this flag.
    c.glsl_avail = 0;
}

// Brings fsaa_level into line with the sample count the driver really gives, and only where one
// says on and the other off. When both are on, a level of 3 with 4 samples is left alone.
void reconcile_fsaa()
{
    OGL_caps_t& c = OGL_caps;
    if (!c.fsaa_avail) return;
    int samples = integer_of(GL_SAMPLES);
    if (samples < 2 && c.fsaa_level > 0) {
        c.fsaa_level = 0;
        log_stream << "Note: Aviona preferences are set to enable FSAA, but it is disabled by the driver control "
                      "panel.\n";
    } else if (samples > 1 && c.fsaa_level == 0) {
        // Levels 2, 3 and 4 stand for 4, 8 and 16 samples. Any other count above 1 becomes level
        // 1, so both 2 and 6 samples give 1.
        c.fsaa_level = samples == 4 ? 2 : samples == 8 ? 3 : samples == 16 ? 4 : 1;
        log_stream << "Note: Aviona preferences are set to disable FSAA, but it is enabled by the driver control "
                      "panel.\n";
    }
}

}  // namespace

int OGL_parse_version(const char* text, int* release)
{
    int major = 0, minor = 0, rel = 0;
    const char* s = text ? text : "";
    // n is how many numbers were read from the start of the string. For "2.1.8304 Release" it is
    // 3, giving 210 and release 8304; for "1.5" it is 2, giving 150 and release 0. Text after the
    // numbers is ignored.
    int n = std::sscanf(s, "%d.%d.%d", &major, &minor, &rel);
    if (n < 3) rel = 0;
    // release may be null when the caller wants only the version.
    if (release) *release = rel;
    if (n >= 2) return major * 100 + minor * 10;
    static const char* const prefixes[] = {"1.1", "1.2", "1.3", "1.4", "1.5", "2.0", "2.1"};
    static const int values[] = {110, 120, 130, 140, 150, 200, 210};
    for (int i = 0; i < 7; ++i)
        if (std::strncmp(s, prefixes[i], 3) == 0) return values[i];
    // A null string, an empty one or one that starts with words ends here. At 100 no feature is on
    // by version alone, so the extensions decide everything.
    return 100;
}

void* OGL_get_proc(const char* name)
{
    auto lookup = OGL_core.get_proc_address;
    if (!name || !lookup) return nullptr;
    std::string n = name;
    size_t len = n.size();
    // The length is tested first because len - 3 is unsigned: for a shorter name it would wrap to
    // a huge position and compare would throw.
    bool ext = len > 3 && n.compare(len - 3, 3, "EXT") == 0;
    bool arb = len > 3 && n.compare(len - 3, 3, "ARB") == 0;
    void* p = nullptr;
    if (ext) {
        // An EXT name is tried with ARB first, then as given, then bare. For glBlitFramebufferEXT
        // that means glBlitFramebufferARB, glBlitFramebufferEXT, glBlitFramebuffer. The first one
        // found is used, so the slot may hold a function whose suffix differs from its name.
        p = lookup((n.substr(0, len - 3) + "ARB").c_str());
        if (!p) p = lookup(name);
        if (!p) p = lookup(n.substr(0, len - 3).c_str());
    } else if (arb) {
        // An ARB name falls back only to the bare one; its EXT form is not tried.
        p = lookup(name);
        if (!p) p = lookup(n.substr(0, len - 3).c_str());
    } else {
        p = lookup(name);
    }
    return p;
}

void OGL_caps_clear()
{
    // Everything goes back to its default, including fields OGL_caps_init does not set itself,
    // such as fsaa_level and threaded_avail. OGL_core is left alone, so the core calls stay
    // loaded.
    OGL_caps = OGL_caps_t();
    OGL_multitex_procs = OGL_multitex_procs_t();
    gl_version = 0;
    gl_release = 0;
}

void OGL_caps_init()
{
    // The flags are written straight into the shared record, which is not cleared first.
    // first_gen_shaders is only raised by the steps below, apart from the --unlimited_glsl switch,
    // so a second run without OGL_caps_clear keeps a 1 from the first.
    OGL_caps_t& c = OGL_caps;

    // 1. The driver's strings.
    c.gl_vendor = string_of(GL_VENDOR);
    // These are pointers to text the driver owns, not copies, and each can be null.
    c.gl_renderer = string_of(GL_RENDERER);
    c.gl_version_string = string_of(GL_VERSION);
    c.gl_extensions = string_of(GL_EXTENSIONS);

    // 2. The version number.
    gl_version = OGL_parse_version(c.gl_version_string, &gl_release);

    // 3. Flags from the version and the extensions.
    set_version_flags();

    // 4. Old ATI drivers render sRGB wrongly.
    if (is(c.gl_vendor, "ATI Technologies Inc.") && !cmdline_has("--use_srgb") && gl_release != 0 &&
        gl_release <= 11931 && c.framebuffer_srgb) {
        // Reached only for releases 1 to 11931: 11931 loses sRGB and 11932 keeps it. A release of
        // 0 means the string had no third number, so nothing is known about the driver's age and
        // sRGB stays on.
        c.framebuffer_srgb = 0;
        log_stream << "Disabling sRGB for ATI Catalyst 12-10 and older drivers.\n";
    }

    // 5. Limited NVIDIA shaders.
    if (c.glsl_avail && c.gl_vendor && std::strstr(c.gl_vendor, "NVIDIA") && !has_ext("GL_NV_fragment_program2"))
        c.first_gen_shaders = 1;

    // 6. Mapped buffer ranges, without a message when missing.
    c.glMapBufferRange = reinterpret_cast<PFNGLMAPBUFFERRANGEPROC>(OGL_get_proc("glMapBufferRange"));
    // Both pointers are simply null when the driver lacks them; no flag records it, so users must
    // test the pointers.
    c.glFlushMappedBufferRange =
        reinterpret_cast<PFNGLFLUSHMAPPEDBUFFERRANGEPROC>(OGL_get_proc("glFlushMappedBufferRange"));

    // 7. The entry-point groups.
    fetch_groups();

    // 8. Dependencies.
    if (!c.vprog_avail) c.fprog_avail = 0;
    // The losses pass down the chain: without shader objects the vertex, fragment and geometry
    // shaders go, and the next line then drops GLSL. These lines must stay after fetch_groups,
    // which may have cleared the first flag, and before the limits, which are asked only for
    // features still on.
    if (!c.shad_objs_avail) c.fshader_avail = c.vshader_avail = c.gshader_avail = 0;
    if (!c.vshader_avail || !c.fshader_avail) c.glsl_avail = 0;

    // 9. Program limits.
    program_limits lim;
    if (c.fprog_avail) {
        lim.fp_native_instructions = program_limit(GL_FRAGMENT_PROGRAM_ARB, GL_MAX_PROGRAM_NATIVE_INSTRUCTIONS_ARB);
        lim.fp_native_alu = program_limit(GL_FRAGMENT_PROGRAM_ARB, GL_MAX_PROGRAM_NATIVE_ALU_INSTRUCTIONS_ARB);
        lim.fp_native_tex = program_limit(GL_FRAGMENT_PROGRAM_ARB, GL_MAX_PROGRAM_NATIVE_TEX_INSTRUCTIONS_ARB);
        lim.fp_native_indirections =
            program_limit(GL_FRAGMENT_PROGRAM_ARB, GL_MAX_PROGRAM_NATIVE_TEX_INDIRECTIONS_ARB);
        // A driver that allows 0 native instructions would not run the programs in hardware, so
        // they are switched off unless --use_fprogs insists. The next line treats anything under
        // 100 as limited shaders, so 96 sets first_gen_shaders and 100 does not.
        if (lim.fp_native_instructions == 0 && !cmdline_has("--use_fprogs")) c.fprog_avail = 0;
        if (lim.fp_native_instructions < 100) c.first_gen_shaders = 1;
    }
    if (c.vprog_avail) {
        lim.vp_native_instructions = program_limit(GL_VERTEX_PROGRAM_ARB, GL_MAX_PROGRAM_NATIVE_INSTRUCTIONS_ARB);
        // The fragment program dependency was settled above, so clearing vprog_avail here does not
        // clear fprog_avail too. It does decide how max_tex_coords is found further down.
        if (lim.vp_native_instructions == 0 && !cmdline_has("--use_vprogs")) c.vprog_avail = 0;
    }
    if (c.vshader_avail) {
        // Asked only while vertex shaders are on, because a driver without them would reject these
        // names.
        lim.vs_attribs = integer_of(GL_MAX_VERTEX_ATTRIBS_ARB);
        lim.vs_uniforms = integer_of(GL_MAX_VERTEX_UNIFORM_COMPONENTS_ARB);
        lim.varying_floats = integer_of(GL_MAX_VARYING_FLOATS_ARB);
        lim.combined_image_units = integer_of(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS_ARB);
        lim.vs_image_units = integer_of(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS_ARB);
    }
    if (c.fshader_avail) lim.fs_uniforms = integer_of(GL_MAX_FRAGMENT_UNIFORM_COMPONENTS_ARB);

    // 10. The GLSL version.
    std::string glsl_text = "n/a";
    // Stays 0 without GLSL. With it the value is 110 or 120 when the driver's text begins with
    // 1.10 or 1.20, and 100 for any other text or none.
    c.glsl_version = 0;
    if (c.glsl_avail) {
        c.glsl_version = 100;
        const char* s = string_of(GL_SHADING_LANGUAGE_VERSION_ARB);
        glsl_text = s ? s : "<null string>";
        // Only the first four characters count, because drivers often add their own text after the
        // number.
        if (s && std::strncmp(s, "1.10", 4) == 0) c.glsl_version = 110;
        if (s && std::strncmp(s, "1.20", 4) == 0) c.glsl_version = 120;
    }

    // 11. Limits.
    c.max_aniso = 1;
    c.max_tex_units = integer_of(GL_MAX_TEXTURE_UNITS_ARB);
    // The separate image unit count comes with fragment programs, and the coordinate count below
    // is tied to vertex programs in the same way. Without them both fall back to the fixed
    // pipeline's unit count.
    c.max_image_units = c.fprog_avail ? integer_of(GL_MAX_TEXTURE_IMAGE_UNITS_ARB) : c.max_tex_units;
    c.max_tex_coords = c.vprog_avail ? integer_of(GL_MAX_TEXTURE_COORDS_ARB) : c.max_tex_units;
    if (c.aniso_avail) {
        // The leading 1 stands if the driver leaves the array unwritten, so max_aniso then means
        // no anisotropic filtering.
        GLfloat a[4] = {1, 0, 0, 0};
        OGL_core.glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, a);
        c.max_aniso = a[0];
    }
    c.max_tex_size = integer_of(GL_MAX_TEXTURE_SIZE);
    GLfloat point_range[4] = {0, 0, 0, 0};
    // The driver answers with the smallest and the largest size; the report prints the second.
    OGL_core.glGetFloatv(GL_POINT_SIZE_RANGE, point_range);

    // 12. A forced number of texture units.
    if (cmdline_has("--num_units") && !cmdline_get("--num_units").empty())
        c.max_tex_units = static_cast<int>(std::strtol(cmdline_get("--num_units").c_str(), nullptr, 10));

    // 13. Instancing is used only with GPU shader 4.
    if (!c.gpu_shad4_avail) c.instance_avail = 0;

    // 14. Switches from the command line.
    apply_switches();

    // 15. The tier.
    if (c.gpu_shad4_avail && c.texture_rg && c.instance_avail)
        c.gpu_tier = 3;
    else if (c.gpu_shad4_avail && c.texture_rg)
        c.gpu_tier = 2;
    else
        c.gpu_tier = c.first_gen_shaders ? 0 : 1;

    // 16 and 17. The report; with GLSL the image units count as texture
    // units from here on.
    write_report(lim, glsl_text, point_range[1]);
    // Shaders can sample from more units than the fixed pipeline has: 4 texture units and 16 image
    // units give 16 from here on. This can also raise a count forced with --num_units. It waits
    // until after write_report so that the log keeps the lower number.
    if (c.glsl_avail && c.max_image_units > c.max_tex_units) c.max_tex_units = c.max_image_units;
    write_tier_line();
    // Flushed before the alerts, so the full report is already written out if the program ends
    // during one of them.
    log_stream.flush();

    // 18 to 20. Hardware that cannot draw the interface, software
    // renderers and outdated drivers.
    requirement_test();
    software_renderer_test();
    outdated_driver_test();

    // 21. Anti-aliasing as the driver really delivers it.
    reconcile_fsaa();
    log_stream.flush();
}

bool OGL_renderer_is_software(const char* renderer)
{
    if (!renderer) return false;
    // Searched for inside the string, because renderer names usually carry more text, such as the
    // processor features in use, after the name.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(renderer, name)) return true;
    return false;
}

// Goes by the stored renderer string, so it answers false until OGL_caps_init has run.
bool OGL_mipmaps_cost_a_compile() { return OGL_renderer_is_software(OGL_caps.gl_renderer); }

// This also silences OGL_report_thread_failure, which does nothing once the flag is 0.
void OGL_caps_no_threads() { OGL_caps.threaded_avail = 0; }

void OGL_report_thread_failure()
{
    if (!OGL_caps.threaded_avail) return;
    // Cleared before the alert goes up, so a second failure, even one reported while the alert is
    // on screen, shows nothing more.
    OGL_caps.threaded_avail = 0;
    std::string l1 = translate("There was a problem setting up OpenGL.");
    std::string l2 = translate("You can still fly, but you may experience pauses during flight while scenery loads.");
    std::string l4 = translate("(Please send your log.txt file to Corvel for debugging purposes.)");
    alert_box(0, l1.c_str(), l2.c_str(), "", l4.c_str(), 1, k_source, __LINE__);
}

void OGL_finish()
{
    const OGL_caps_t& c = OGL_caps;
    // The flag is tested as well as the pointers, because --no_fence clears only the flag.
    if (c.sync_avail && c.glFenceSync && c.glClientWaitSync && c.glDeleteSync) {
        GLsync fence = c.glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        // The flush bit makes sure the fence itself is sent to the driver; without it the wait
        // could run to its full length for a fence never submitted. The limit is in nanoseconds,
        // so this is 20 seconds. The result is not looked at, and after a timeout the program
        // simply goes on.
        c.glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 20000000000ull);
        c.glDeleteSync(fence);
    } else {
        // Sends the commands off but does not wait for them, so on this branch drawing may still
        // be under way when the function returns.
        OGL_core.glFlush();
    }
}
