// PLACEHOLDER until the OpenGL capability record and the texture binding
// cache are merged: the few capability flags, limits and calls the texture
// code reads, answered by asking the driver directly.  Replace these bodies
// with reads of OGL_caps and calls of REN_bind_texture /
// REN_reset_texture_cache / OGL_finish, then delete this file.
#pragma once

#include <GL/gl.h>

#include <cstring>

namespace tex_caps {

inline bool has_extension(const char* name)
{
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return ext && std::strstr(ext, name);
}
inline int gl_version()
{
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v ? (v[0] - '0') * 100 + (v[2] - '0') * 10 : 0;
}
inline int max_tex_size()
{
    GLint n = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &n);
    return n > 0 ? n : 2048;
}
inline bool tex_comp_avail() { return gl_version() >= 130 || has_extension("GL_ARB_texture_compression"); }
inline bool automini_avail() { return gl_version() >= 140 || has_extension("GL_SGIS_generate_mipmap"); }
inline bool aniso_avail() { return has_extension("GL_EXT_texture_filter_anisotropic"); }
inline bool tex_clamp_avail() { return gl_version() >= 120 || has_extension("GL_EXT_texture_edge_clamp"); }
inline bool subtex_avail() { return true; }
inline bool framebuffer_srgb() { return false; }
inline bool glsl_avail() { return gl_version() >= 200; }
inline bool first_gen_shaders() { return false; }
inline float max_aniso()
{
    if (!aniso_avail()) return 1.0f;
    float a = 1.0f;
    glGetFloatv(0x84FF /* GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT */, &a);
    return a;
}

// Binding without the cache: the target's name on a unit, mode 0 = GL_MODULATE.
void bind_texture(unsigned name, int unit, int mode, unsigned target);
inline void reset_texture_cache() {}
inline void finish() { glFinish(); }

}  // namespace tex_caps
