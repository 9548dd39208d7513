/*
 * Counts what the driver does between a begin and an end with four queries that run side by side,
 * one for each target, and adds their results to the caller's totals. The counting flag lets one
 * stretch run at a time and makes an end without a begin return false. The entry points are looked
 * up again on each call, so no pointer taken in one context is used in another.
 */
#include "ogl/OGL_draw_counts.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "ogl/OGL_extensions.h"

namespace {

// The query objects of the stretch being counted: made when it begins and
// deleted when it ends, so that none outlives its context.
GLuint queries[4] = {0, 0, 0, 0};
bool counting = false;

// The query targets, in the order of the fields of OGL_draw_counts.
const GLenum targets[4] = {GL_VERTICES_SUBMITTED_ARB, GL_PRIMITIVES_SUBMITTED_ARB, GL_FRAGMENT_SHADER_INVOCATIONS_ARB,
                           GL_SAMPLES_PASSED_ARB};

struct query_procs {
    PFNGLGENQUERIESARBPROC gen = nullptr;
    PFNGLBEGINQUERYARBPROC begin = nullptr;
    PFNGLENDQUERYARBPROC end = nullptr;
    PFNGLGETQUERYOBJECTUI64VPROC result = nullptr;
    PFNGLDELETEQUERIESARBPROC remove = nullptr;
};

bool has_extension(const char* name)
{
    // Null when no context is current, which then reads as no extension at all.
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return all && std::strstr(all, name) != nullptr;
}

bool fetch(query_procs& p)
{
    p.gen = reinterpret_cast<PFNGLGENQUERIESARBPROC>(OGL_get_proc("glGenQueriesARB"));
    p.begin = reinterpret_cast<PFNGLBEGINQUERYARBPROC>(OGL_get_proc("glBeginQueryARB"));
    p.end = reinterpret_cast<PFNGLENDQUERYARBPROC>(OGL_get_proc("glEndQueryARB"));
    p.result = reinterpret_cast<PFNGLGETQUERYOBJECTUI64VPROC>(OGL_get_proc("glGetQueryObjectui64v"));
    p.remove = reinterpret_cast<PFNGLDELETEQUERIESARBPROC>(OGL_get_proc("glDeleteQueriesARB"));
    return p.gen && p.begin && p.end && p.result && p.remove;
}

}  // namespace

bool OGL_draw_counts_available()
{
    query_procs p;
    return has_extension("GL_ARB_pipeline_statistics_query") && has_extension("GL_ARB_occlusion_query") && fetch(p);
}

bool OGL_draw_counts_begin()
{
    query_procs p;
    if (counting || !OGL_draw_counts_available() || !fetch(p)) return false;
    p.gen(4, queries);
    for (int i = 0; i < 4; ++i) p.begin(targets[i], queries[i]);
    counting = true;
    return true;
}

bool OGL_draw_counts_end(OGL_draw_counts* sum)
{
    query_procs p;
    if (!counting || !fetch(p)) return false;
    counting = false;
    uint64_t* fields[4] = {&sum->vertices, &sum->primitives, &sum->fragments, &sum->samples};
    // All four are ended before the first result is asked for, so they cover the same stretch.
    for (int i = 0; i < 4; ++i) p.end(targets[i]);
    for (int i = 0; i < 4; ++i) {
        GLuint64 v = 0;
        // GL_QUERY_RESULT blocks until the driver has the number. It is added, not stored:
        // stretches of 100 and 50 vertices leave 150 in a sum that began at 0.
        p.result(queries[i], GL_QUERY_RESULT, &v);
        *fields[i] += v;
    }
    p.remove(4, queries);
    return true;
}
