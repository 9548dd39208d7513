// What the OpenGL driver can do, probed once after the main context exists.
// Every piece of drawing code reads OGL_caps instead of asking the driver:
// which extension entry points exist, which features may be used, the
// hardware limits and a graphics tier.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

// The core OpenGL 1.x entry points that the drawing code calls.  They start
// as the library's own functions; everything goes through this table so
// that a test can count the calls or stand in for the driver (the probe
// reads its strings, integers and entry points through it too).
#define OGL_CORE_PROCS(X) \
    X(glGetString)        \
    X(glGetIntegerv)      \
    X(glGetFloatv)        \
    X(glEnable)           \
    X(glDisable)          \
    X(glIsEnabled)        \
    X(glDepthMask)        \
    X(glBlendFunc)        \
    X(glScissor)          \
    X(glFlush)            \
    X(glBindTexture)      \
    X(glTexEnvi)          \
    X(glTexEnvf)          \
    X(glTexEnvfv)         \
    X(glTexGeni)          \
    X(glTexGenfv)         \
    X(glMateriali)        \
    X(glMaterialfv)       \
    X(glDrawArrays)       \
    X(glVertexPointer)    \
    X(glNormalPointer)    \
    X(glColorPointer)     \
    X(glTexCoordPointer)  \
    X(glEnableClientState) \
    X(glDisableClientState)

struct OGL_core_procs_t {
#define OGL_CORE_MEMBER(name) decltype(&::name) name = &::name;
    OGL_CORE_PROCS(OGL_CORE_MEMBER)
#undef OGL_CORE_MEMBER
    // The platform's lookup of an entry point by name (null when unknown).
    void* (*get_proc_address)(const char* name);
    OGL_core_procs_t();
};
extern OGL_core_procs_t OGL_core;

// The 189 extension entry points of the capability record, in record order.
#define OGL_CAPS_PROCS(X) \
    /* buffer objects */ \
    X(PFNGLBINDBUFFERARBPROC, glBindBufferARB) \
    X(PFNGLDELETEBUFFERSARBPROC, glDeleteBuffersARB) \
    X(PFNGLGENBUFFERSARBPROC, glGenBuffersARB) \
    X(PFNGLISBUFFERARBPROC, glIsBufferARB) \
    X(PFNGLBUFFERDATAARBPROC, glBufferDataARB) \
    X(PFNGLBUFFERSUBDATAARBPROC, glBufferSubDataARB) \
    X(PFNGLGETBUFFERSUBDATAARBPROC, glGetBufferSubDataARB) \
    X(PFNGLMAPBUFFERARBPROC, glMapBufferARB) \
    X(PFNGLUNMAPBUFFERARBPROC, glUnmapBufferARB) \
    X(PFNGLGETBUFFERPARAMETERIVARBPROC, glGetBufferParameterivARB) \
    X(PFNGLGETBUFFERPOINTERVARBPROC, glGetBufferPointervARB) \
    /* vertex programs */ \
    X(PFNGLVERTEXATTRIB1DARBPROC, glVertexAttrib1dARB) \
    X(PFNGLVERTEXATTRIB1DVARBPROC, glVertexAttrib1dvARB) \
    X(PFNGLVERTEXATTRIB1FARBPROC, glVertexAttrib1fARB) \
    X(PFNGLVERTEXATTRIB1FVARBPROC, glVertexAttrib1fvARB) \
    X(PFNGLVERTEXATTRIB1SARBPROC, glVertexAttrib1sARB) \
    X(PFNGLVERTEXATTRIB1SVARBPROC, glVertexAttrib1svARB) \
    X(PFNGLVERTEXATTRIB2DARBPROC, glVertexAttrib2dARB) \
    X(PFNGLVERTEXATTRIB2DVARBPROC, glVertexAttrib2dvARB) \
    X(PFNGLVERTEXATTRIB2FARBPROC, glVertexAttrib2fARB) \
    X(PFNGLVERTEXATTRIB2FVARBPROC, glVertexAttrib2fvARB) \
    X(PFNGLVERTEXATTRIB2SARBPROC, glVertexAttrib2sARB) \
    X(PFNGLVERTEXATTRIB2SVARBPROC, glVertexAttrib2svARB) \
    X(PFNGLVERTEXATTRIB3DARBPROC, glVertexAttrib3dARB) \
    X(PFNGLVERTEXATTRIB3DVARBPROC, glVertexAttrib3dvARB) \
    X(PFNGLVERTEXATTRIB3FARBPROC, glVertexAttrib3fARB) \
    X(PFNGLVERTEXATTRIB3FVARBPROC, glVertexAttrib3fvARB) \
    X(PFNGLVERTEXATTRIB3SARBPROC, glVertexAttrib3sARB) \
    X(PFNGLVERTEXATTRIB3SVARBPROC, glVertexAttrib3svARB) \
    X(PFNGLVERTEXATTRIB4NBVARBPROC, glVertexAttrib4NbvARB) \
    X(PFNGLVERTEXATTRIB4NIVARBPROC, glVertexAttrib4NivARB) \
    X(PFNGLVERTEXATTRIB4NSVARBPROC, glVertexAttrib4NsvARB) \
    X(PFNGLVERTEXATTRIB4NUBARBPROC, glVertexAttrib4NubARB) \
    X(PFNGLVERTEXATTRIB4NUBVARBPROC, glVertexAttrib4NubvARB) \
    X(PFNGLVERTEXATTRIB4NUIVARBPROC, glVertexAttrib4NuivARB) \
    X(PFNGLVERTEXATTRIB4NUSVARBPROC, glVertexAttrib4NusvARB) \
    X(PFNGLVERTEXATTRIB4BVARBPROC, glVertexAttrib4bvARB) \
    X(PFNGLVERTEXATTRIB4DARBPROC, glVertexAttrib4dARB) \
    X(PFNGLVERTEXATTRIB4DVARBPROC, glVertexAttrib4dvARB) \
    X(PFNGLVERTEXATTRIB4FARBPROC, glVertexAttrib4fARB) \
    X(PFNGLVERTEXATTRIB4FVARBPROC, glVertexAttrib4fvARB) \
    X(PFNGLVERTEXATTRIB4IVARBPROC, glVertexAttrib4ivARB) \
    X(PFNGLVERTEXATTRIB4SARBPROC, glVertexAttrib4sARB) \
    X(PFNGLVERTEXATTRIB4SVARBPROC, glVertexAttrib4svARB) \
    X(PFNGLVERTEXATTRIB4UBVARBPROC, glVertexAttrib4ubvARB) \
    X(PFNGLVERTEXATTRIB4UIVARBPROC, glVertexAttrib4uivARB) \
    X(PFNGLVERTEXATTRIB4USVARBPROC, glVertexAttrib4usvARB) \
    X(PFNGLVERTEXATTRIBPOINTERARBPROC, glVertexAttribPointerARB) \
    X(PFNGLENABLEVERTEXATTRIBARRAYARBPROC, glEnableVertexAttribArrayARB) \
    X(PFNGLDISABLEVERTEXATTRIBARRAYARBPROC, glDisableVertexAttribArrayARB) \
    X(PFNGLPROGRAMSTRINGARBPROC, glProgramStringARB) \
    X(PFNGLBINDPROGRAMARBPROC, glBindProgramARB) \
    X(PFNGLDELETEPROGRAMSARBPROC, glDeleteProgramsARB) \
    X(PFNGLGENPROGRAMSARBPROC, glGenProgramsARB) \
    X(PFNGLPROGRAMENVPARAMETER4DARBPROC, glProgramEnvParameter4dARB) \
    X(PFNGLPROGRAMENVPARAMETER4DVARBPROC, glProgramEnvParameter4dvARB) \
    X(PFNGLPROGRAMENVPARAMETER4FARBPROC, glProgramEnvParameter4fARB) \
    X(PFNGLPROGRAMENVPARAMETER4FVARBPROC, glProgramEnvParameter4fvARB) \
    X(PFNGLPROGRAMLOCALPARAMETER4DARBPROC, glProgramLocalParameter4dARB) \
    X(PFNGLPROGRAMLOCALPARAMETER4DVARBPROC, glProgramLocalParameter4dvARB) \
    X(PFNGLPROGRAMLOCALPARAMETER4FARBPROC, glProgramLocalParameter4fARB) \
    X(PFNGLPROGRAMLOCALPARAMETER4FVARBPROC, glProgramLocalParameter4fvARB) \
    X(PFNGLGETPROGRAMENVPARAMETERDVARBPROC, glGetProgramEnvParameterdvARB) \
    X(PFNGLGETPROGRAMENVPARAMETERFVARBPROC, glGetProgramEnvParameterfvARB) \
    X(PFNGLGETPROGRAMLOCALPARAMETERDVARBPROC, glGetProgramLocalParameterdvARB) \
    X(PFNGLGETPROGRAMLOCALPARAMETERFVARBPROC, glGetProgramLocalParameterfvARB) \
    X(PFNGLGETPROGRAMIVARBPROC, glGetProgramivARB) \
    X(PFNGLGETPROGRAMSTRINGARBPROC, glGetProgramStringARB) \
    X(PFNGLGETVERTEXATTRIBDVARBPROC, glGetVertexAttribdvARB) \
    X(PFNGLGETVERTEXATTRIBFVARBPROC, glGetVertexAttribfvARB) \
    X(PFNGLGETVERTEXATTRIBIVARBPROC, glGetVertexAttribivARB) \
    X(PFNGLGETVERTEXATTRIBPOINTERVARBPROC, glGetVertexAttribPointervARB) \
    X(PFNGLISPROGRAMARBPROC, glIsProgramARB) \
    /* occlusion queries */ \
    X(PFNGLGENQUERIESARBPROC, glGenQueriesARB) \
    X(PFNGLDELETEQUERIESARBPROC, glDeleteQueriesARB) \
    X(PFNGLISQUERYARBPROC, glIsQueryARB) \
    X(PFNGLBEGINQUERYARBPROC, glBeginQueryARB) \
    X(PFNGLENDQUERYARBPROC, glEndQueryARB) \
    X(PFNGLGETQUERYIVARBPROC, glGetQueryivARB) \
    X(PFNGLGETQUERYOBJECTIVARBPROC, glGetQueryObjectivARB) \
    X(PFNGLGETQUERYOBJECTUIVARBPROC, glGetQueryObjectuivARB) \
    /* shader objects */ \
    X(PFNGLDELETEOBJECTARBPROC, glDeleteObjectARB) \
    X(PFNGLGETHANDLEARBPROC, glGetHandleARB) \
    X(PFNGLDETACHOBJECTARBPROC, glDetachObjectARB) \
    X(PFNGLCREATESHADEROBJECTARBPROC, glCreateShaderObjectARB) \
    X(PFNGLSHADERSOURCEARBPROC, glShaderSourceARB) \
    X(PFNGLCOMPILESHADERARBPROC, glCompileShaderARB) \
    X(PFNGLCREATEPROGRAMOBJECTARBPROC, glCreateProgramObjectARB) \
    X(PFNGLATTACHOBJECTARBPROC, glAttachObjectARB) \
    X(PFNGLLINKPROGRAMARBPROC, glLinkProgramARB) \
    X(PFNGLUSEPROGRAMOBJECTARBPROC, glUseProgramObjectARB) \
    X(PFNGLVALIDATEPROGRAMARBPROC, glValidateProgramARB) \
    X(PFNGLUNIFORM1FARBPROC, glUniform1fARB) \
    X(PFNGLUNIFORM2FARBPROC, glUniform2fARB) \
    X(PFNGLUNIFORM3FARBPROC, glUniform3fARB) \
    X(PFNGLUNIFORM4FARBPROC, glUniform4fARB) \
    X(PFNGLUNIFORM1IARBPROC, glUniform1iARB) \
    X(PFNGLUNIFORM2IARBPROC, glUniform2iARB) \
    X(PFNGLUNIFORM3IARBPROC, glUniform3iARB) \
    X(PFNGLUNIFORM4IARBPROC, glUniform4iARB) \
    X(PFNGLUNIFORM1FVARBPROC, glUniform1fvARB) \
    X(PFNGLUNIFORM2FVARBPROC, glUniform2fvARB) \
    X(PFNGLUNIFORM3FVARBPROC, glUniform3fvARB) \
    X(PFNGLUNIFORM4FVARBPROC, glUniform4fvARB) \
    X(PFNGLUNIFORM1IVARBPROC, glUniform1ivARB) \
    X(PFNGLUNIFORM2IVARBPROC, glUniform2ivARB) \
    X(PFNGLUNIFORM3IVARBPROC, glUniform3ivARB) \
    X(PFNGLUNIFORM4IVARBPROC, glUniform4ivARB) \
    X(PFNGLUNIFORMMATRIX2FVARBPROC, glUniformMatrix2fvARB) \
    X(PFNGLUNIFORMMATRIX3FVARBPROC, glUniformMatrix3fvARB) \
    X(PFNGLUNIFORMMATRIX4FVARBPROC, glUniformMatrix4fvARB) \
    X(PFNGLGETOBJECTPARAMETERFVARBPROC, glGetObjectParameterfvARB) \
    X(PFNGLGETOBJECTPARAMETERIVARBPROC, glGetObjectParameterivARB) \
    X(PFNGLGETINFOLOGARBPROC, glGetInfoLogARB) \
    X(PFNGLGETATTACHEDOBJECTSARBPROC, glGetAttachedObjectsARB) \
    X(PFNGLGETUNIFORMLOCATIONARBPROC, glGetUniformLocationARB) \
    X(PFNGLGETACTIVEUNIFORMARBPROC, glGetActiveUniformARB) \
    X(PFNGLGETUNIFORMFVARBPROC, glGetUniformfvARB) \
    X(PFNGLGETUNIFORMIVARBPROC, glGetUniformivARB) \
    X(PFNGLGETSHADERSOURCEARBPROC, glGetShaderSourceARB) \
    /* vertex shader attributes */ \
    X(PFNGLBINDATTRIBLOCATIONARBPROC, glBindAttribLocationARB) \
    X(PFNGLGETACTIVEATTRIBARBPROC, glGetActiveAttribARB) \
    X(PFNGLGETATTRIBLOCATIONARBPROC, glGetAttribLocationARB) \
    /* geometry shader */ \
    X(PFNGLPROGRAMPARAMETERIEXTPROC, glProgramParameteriEXT) \
    /* bindable uniforms */ \
    X(PFNGLUNIFORMBUFFEREXTPROC, glUniformBufferEXT) \
    X(PFNGLGETUNIFORMBUFFERSIZEEXTPROC, glGetUniformBufferSizeEXT) \
    X(PFNGLGETUNIFORMOFFSETEXTPROC, glGetUniformOffsetEXT) \
    /* framebuffer objects */ \
    X(PFNGLISRENDERBUFFEREXTPROC, glIsRenderbufferEXT) \
    X(PFNGLBINDRENDERBUFFEREXTPROC, glBindRenderbufferEXT) \
    X(PFNGLDELETERENDERBUFFERSEXTPROC, glDeleteRenderbuffersEXT) \
    X(PFNGLGENRENDERBUFFERSEXTPROC, glGenRenderbuffersEXT) \
    X(PFNGLRENDERBUFFERSTORAGEEXTPROC, glRenderbufferStorageEXT) \
    X(PFNGLGETRENDERBUFFERPARAMETERIVEXTPROC, glGetRenderbufferParameterivEXT) \
    X(PFNGLISFRAMEBUFFEREXTPROC, glIsFramebufferEXT) \
    X(PFNGLBINDFRAMEBUFFEREXTPROC, glBindFramebufferEXT) \
    X(PFNGLDELETEFRAMEBUFFERSEXTPROC, glDeleteFramebuffersEXT) \
    X(PFNGLGENFRAMEBUFFERSEXTPROC, glGenFramebuffersEXT) \
    X(PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC, glCheckFramebufferStatusEXT) \
    X(PFNGLFRAMEBUFFERTEXTURE1DEXTPROC, glFramebufferTexture1DEXT) \
    X(PFNGLFRAMEBUFFERTEXTURE2DEXTPROC, glFramebufferTexture2DEXT) \
    X(PFNGLFRAMEBUFFERTEXTURE3DEXTPROC, glFramebufferTexture3DEXT) \
    X(PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC, glFramebufferRenderbufferEXT) \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVEXTPROC, glGetFramebufferAttachmentParameterivEXT) \
    X(PFNGLGENERATEMIPMAPEXTPROC, glGenerateMipmapEXT) \
    /* framebuffer blit */ \
    X(PFNGLBLITFRAMEBUFFEREXTPROC, glBlitFramebufferEXT) \
    /* compressed textures */ \
    X(PFNGLCOMPRESSEDTEXIMAGE3DARBPROC, glCompressedTexImage3DARB) \
    X(PFNGLCOMPRESSEDTEXIMAGE2DARBPROC, glCompressedTexImage2DARB) \
    X(PFNGLCOMPRESSEDTEXIMAGE1DARBPROC, glCompressedTexImage1DARB) \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE3DARBPROC, glCompressedTexSubImage3DARB) \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE2DARBPROC, glCompressedTexSubImage2DARB) \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE1DARBPROC, glCompressedTexSubImage1DARB) \
    X(PFNGLGETCOMPRESSEDTEXIMAGEARBPROC, glGetCompressedTexImageARB) \
    /* separate blending */ \
    X(PFNGLBLENDFUNCSEPARATEEXTPROC, glBlendFuncSeparateEXT) \
    X(PFNGLBLENDEQUATIONSEPARATEEXTPROC, glBlendEquationSeparateEXT) \
    /* draw buffers */ \
    X(PFNGLDRAWBUFFERSARBPROC, glDrawBuffersARB) \
    /* indexed draw buffers */ \
    X(PFNGLCOLORMASKINDEXEDEXTPROC, glColorMaskIndexedEXT) \
    X(PFNGLGETBOOLEANINDEXEDVEXTPROC, glGetBooleanIndexedvEXT) \
    X(PFNGLGETINTEGERINDEXEDVEXTPROC, glGetIntegerIndexedvEXT) \
    X(PFNGLENABLEINDEXEDEXTPROC, glEnableIndexedEXT) \
    X(PFNGLDISABLEINDEXEDEXTPROC, glDisableIndexedEXT) \
    X(PFNGLISENABLEDINDEXEDEXTPROC, glIsEnabledIndexedEXT) \
    /* instancing */ \
    X(PFNGLVERTEXATTRIBDIVISORARBPROC, glVertexAttribDivisorARB) \
    X(PFNGLDRAWARRAYSINSTANCEDARBPROC, glDrawArraysInstancedARB) \
    X(PFNGLDRAWELEMENTSINSTANCEDARBPROC, glDrawElementsInstancedARB) \
    /* stencil */ \
    X(PFNGLACTIVESTENCILFACEEXTPROC, glActiveStencilFaceEXT) \
    X(PFNGLSTENCILFUNCSEPARATEPROC, glStencilFuncSeparate) \
    X(PFNGLSTENCILOPSEPARATEPROC, glStencilOpSeparate) \
    X(PFNGLSTENCILMASKSEPARATEPROC, glStencilMaskSeparate) \
    /* GPU shader 4 */ \
    X(PFNGLGETUNIFORMUIVEXTPROC, glGetUniformuivEXT) \
    X(PFNGLBINDFRAGDATALOCATIONEXTPROC, glBindFragDataLocationEXT) \
    X(PFNGLGETFRAGDATALOCATIONEXTPROC, glGetFragDataLocationEXT) \
    X(PFNGLUNIFORM1UIEXTPROC, glUniform1uiEXT) \
    X(PFNGLUNIFORM2UIEXTPROC, glUniform2uiEXT) \
    X(PFNGLUNIFORM3UIEXTPROC, glUniform3uiEXT) \
    X(PFNGLUNIFORM4UIEXTPROC, glUniform4uiEXT) \
    X(PFNGLUNIFORM1UIVEXTPROC, glUniform1uivEXT) \
    X(PFNGLUNIFORM2UIVEXTPROC, glUniform2uivEXT) \
    X(PFNGLUNIFORM3UIVEXTPROC, glUniform3uivEXT) \
    X(PFNGLUNIFORM4UIVEXTPROC, glUniform4uivEXT) \
    /* sync objects */ \
    X(PFNGLFENCESYNCPROC, glFenceSync) \
    X(PFNGLISSYNCPROC, glIsSync) \
    X(PFNGLDELETESYNCPROC, glDeleteSync) \
    X(PFNGLCLIENTWAITSYNCPROC, glClientWaitSync) \
    X(PFNGLWAITSYNCPROC, glWaitSync) \
    X(PFNGLGETINTEGER64VPROC, glGetInteger64v) \
    X(PFNGLGETSYNCIVPROC, glGetSynciv) \
    /* buffer copy */ \
    X(PFNGLCOPYBUFFERSUBDATAPROC, glCopyBufferSubData) \
    /* mapped ranges */ \
    X(PFNGLMAPBUFFERRANGEPROC, glMapBufferRange) \
    X(PFNGLFLUSHMAPPEDBUFFERRANGEPROC, glFlushMappedBufferRange) \

// Entry points that the fixed-function drawing code calls directly.
#define OGL_MULTITEX_PROCS(X) \
    X(PFNGLACTIVETEXTUREARBPROC, glActiveTextureARB) \
    X(PFNGLCLIENTACTIVETEXTUREARBPROC, glClientActiveTextureARB) \
    X(PFNGLMULTITEXCOORD1DARBPROC, glMultiTexCoord1dARB) \
    X(PFNGLMULTITEXCOORD1DVARBPROC, glMultiTexCoord1dvARB) \
    X(PFNGLMULTITEXCOORD1FARBPROC, glMultiTexCoord1fARB) \
    X(PFNGLMULTITEXCOORD1FVARBPROC, glMultiTexCoord1fvARB) \
    X(PFNGLMULTITEXCOORD1IARBPROC, glMultiTexCoord1iARB) \
    X(PFNGLMULTITEXCOORD1IVARBPROC, glMultiTexCoord1ivARB) \
    X(PFNGLMULTITEXCOORD1SARBPROC, glMultiTexCoord1sARB) \
    X(PFNGLMULTITEXCOORD1SVARBPROC, glMultiTexCoord1svARB) \
    X(PFNGLMULTITEXCOORD2DARBPROC, glMultiTexCoord2dARB) \
    X(PFNGLMULTITEXCOORD2DVARBPROC, glMultiTexCoord2dvARB) \
    X(PFNGLMULTITEXCOORD2FARBPROC, glMultiTexCoord2fARB) \
    X(PFNGLMULTITEXCOORD2FVARBPROC, glMultiTexCoord2fvARB) \
    X(PFNGLMULTITEXCOORD2IARBPROC, glMultiTexCoord2iARB) \
    X(PFNGLMULTITEXCOORD2IVARBPROC, glMultiTexCoord2ivARB) \
    X(PFNGLMULTITEXCOORD2SARBPROC, glMultiTexCoord2sARB) \
    X(PFNGLMULTITEXCOORD2SVARBPROC, glMultiTexCoord2svARB) \
    X(PFNGLMULTITEXCOORD3DARBPROC, glMultiTexCoord3dARB) \
    X(PFNGLMULTITEXCOORD3DVARBPROC, glMultiTexCoord3dvARB) \
    X(PFNGLMULTITEXCOORD3FARBPROC, glMultiTexCoord3fARB) \
    X(PFNGLMULTITEXCOORD3FVARBPROC, glMultiTexCoord3fvARB) \
    X(PFNGLMULTITEXCOORD3IARBPROC, glMultiTexCoord3iARB) \
    X(PFNGLMULTITEXCOORD3IVARBPROC, glMultiTexCoord3ivARB) \
    X(PFNGLMULTITEXCOORD3SARBPROC, glMultiTexCoord3sARB) \
    X(PFNGLMULTITEXCOORD3SVARBPROC, glMultiTexCoord3svARB) \
    X(PFNGLMULTITEXCOORD4DARBPROC, glMultiTexCoord4dARB) \
    X(PFNGLMULTITEXCOORD4DVARBPROC, glMultiTexCoord4dvARB) \
    X(PFNGLMULTITEXCOORD4FARBPROC, glMultiTexCoord4fARB) \
    X(PFNGLMULTITEXCOORD4FVARBPROC, glMultiTexCoord4fvARB) \
    X(PFNGLMULTITEXCOORD4IARBPROC, glMultiTexCoord4iARB) \
    X(PFNGLMULTITEXCOORD4IVARBPROC, glMultiTexCoord4ivARB) \
    X(PFNGLMULTITEXCOORD4SARBPROC, glMultiTexCoord4sARB) \
    X(PFNGLMULTITEXCOORD4SVARBPROC, glMultiTexCoord4svARB) \
    X(PFNGLTEXIMAGE3DPROC, glTexImage3D) \
    X(PFNGLTEXSUBIMAGE3DPROC, glTexSubImage3D) \
    X(PFNGLCOPYTEXSUBIMAGE3DPROC, glCopyTexSubImage3D) \
    X(PFNGLBLENDCOLORPROC, glBlendColor) \

#define OGL_PROC_MEMBER(type, name) type name = nullptr;
struct OGL_multitex_procs_t {
    OGL_MULTITEX_PROCS(OGL_PROC_MEMBER)
};
extern OGL_multitex_procs_t OGL_multitex_procs;

struct OGL_caps_t {
    OGL_CAPS_PROCS(OGL_PROC_MEMBER)

    float max_aniso = 0;    // largest anisotropy of texture filtering; 1 without
    int max_tex_units = 0;  // texture units that all drawing code uses
    int max_image_units = 0;
    int max_tex_coords = 0;
    // The driver's own strings (pointers into the driver).
    const char* gl_vendor = nullptr;
    const char* gl_renderer = nullptr;
    const char* gl_version_string = nullptr;
    const char* gl_extensions = nullptr;
    // Anti-aliasing level of the main window's pixel format, 0 to 4 (0 none,
    // 1 to 4 for 2, 4, 8 and 16 samples): written by the window set-up,
    // reconciled by the probe with what the driver delivers.  The window
    // code knows it as multisample_level.
    union {
        int fsaa_level = 0;
        int multisample_level;
    };
    int multitexture_avail = 0;
    int tex_clamp_avail = 0;
    int add_env_avail = 0;
    int combine_avail = 0;
    int dis_fog_avail = 0;
    int instance_avail = 0;
    int two_side_stencil_avail = 0;
    int sep_stencil_avail = 0;
    int tex_comp_avail = 0;
    int vbo_avail = 0;
    int pbo_avail = 0;
    int vprog_avail = 0;
    int fprog_avail = 0;
    int automini_avail = 0;
    int aniso_avail = 0;
    int fsaa_avail = 0;
    int sprites_avail = 0;
    int depth_tex_avail = 0;
    int occlude_avail = 0;
    int shad_objs_avail = 0;
    int vshader_avail = 0;
    int fshader_avail = 0;
    int gshader_avail = 0;
    int buniform_avail = 0;
    int glsl_avail = 0;
    int first_gen_shaders = 0;
    int glsl_version = 0;  // 0, 100, 110 or 120
    int shad_lod_avail = 0;
    int gpu_shad4_avail = 0;
    int framebuf_avail = 0;
    int frameblit_avail = 0;
    int sblendf_avail = 0;
    int sblende_avail = 0;
    int drawbuf_avail = 0;
    int drawbuf2_avail = 0;
    int packed_stencil = 0;
    int texture_rg = 0;
    int framebuffer_srgb = 0;
    int tex_float_avail = 0;
    int threaded_avail = 1;
    int sync_avail = 0;
    int apple_fence_avail = 0;
    int non_pots_avail = 0;
    int copy_buf_avail = 0;
    int pinned_avail = 0;
    int idx_in_vram = 1;
    int subtex_avail = 1;
    int max_tex_size = 0;
    int gpu_tier = 0;  // index into OGL_tier_names
};
#undef OGL_PROC_MEMBER
extern OGL_caps_t OGL_caps;

extern const char* const OGL_tier_names[4];

// The driver's version as a number (major * 100 + minor * 10) and the
// release number that some drivers append ("2.1.2" gives 210 and 2).
extern int gl_version;
extern int gl_release;

// Puts the record and the multitexture entry points back to their state
// before the probe: everything 0 except threaded_avail, idx_in_vram and
// subtex_avail, which start at 1.
void OGL_caps_clear();
// The probe; once, on the main thread, with the main context current.
void OGL_caps_init();
// The entry point for a GL function name, or null.  A name ending in "EXT"
// is tried as "ARB", as given, then without the suffix; one ending in "ARB"
// as given, then without the suffix; any other name as given.
void* OGL_get_proc(const char* name);
void OGL_caps_no_threads();
void OGL_report_thread_failure();
// Waits until the GPU has executed everything issued so far.
void OGL_finish();
// True when the driver's own mipmap generation (GL_GENERATE_MIPMAP) would
// run on the processor and compile code for it in every context: the
// software rasterizers, told by the renderer string of the probe ("llvmpipe",
// "softpipe", "swrast", "Software Rasterizer").  Textures then get their
// mipmap levels made by our own box filter at load, the same pictures
// without the compile; a graphics card keeps making them itself.
bool OGL_mipmaps_cost_a_compile();
// The same test for a renderer string.
bool OGL_renderer_is_software(const char* renderer);
// Parses a GL_VERSION string into gl_version form; *release gets the third
// number (0 when absent).
int OGL_parse_version(const char* text, int* release);
