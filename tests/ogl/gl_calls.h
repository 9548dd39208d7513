// Counts the OpenGL calls that the drawing code makes through its entry-point
// tables.  While a gl_call_log lives, every entry of OGL_core, the
// multitexture entry points and the shader-program switch are wrapped: the
// call is recorded by name and passed on to the real driver.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ogl/OGL_extensions.h"

inline std::vector<std::string>& gl_calls()
{
    static std::vector<std::string> calls;
    return calls;
}

template <int I, typename F>
struct counted_proc;

template <int I, typename R, typename... A>
struct counted_proc<I, R (*)(A...)> {
    static inline R (*real)(A...) = nullptr;
    static inline const char* name = "";
    static R call(A... a)
    {
        gl_calls().push_back(name);
        return real(a...);
    }
};

template <int I, typename F>
void count_proc(F& slot, const char* name)
{
    if (!slot) return;
    using C = counted_proc<I, F>;
    C::real = slot;
    C::name = name;
    slot = &C::call;
}

class gl_call_log {
public:
    gl_call_log() : core_(OGL_core), multitex_(OGL_multitex_procs), use_program_(OGL_caps.glUseProgramObjectARB)
    {
#define COUNT_CORE(name) count_proc<__COUNTER__>(OGL_core.name, #name);
        OGL_CORE_PROCS(COUNT_CORE)
#undef COUNT_CORE
        count_proc<__COUNTER__>(OGL_multitex_procs.glActiveTextureARB, "glActiveTextureARB");
        count_proc<__COUNTER__>(OGL_caps.glUseProgramObjectARB, "glUseProgramObjectARB");
        gl_calls().clear();
    }
    ~gl_call_log()
    {
        OGL_core = core_;
        OGL_multitex_procs = multitex_;
        OGL_caps.glUseProgramObjectARB = use_program_;
    }
    void clear() { gl_calls().clear(); }
    size_t total() const { return gl_calls().size(); }
    int count(const std::string& name) const
    {
        return static_cast<int>(std::count(gl_calls().begin(), gl_calls().end(), name));
    }
    const std::vector<std::string>& calls() const { return gl_calls(); }

private:
    OGL_core_procs_t core_;
    OGL_multitex_procs_t multitex_;
    PFNGLUSEPROGRAMOBJECTARBPROC use_program_;
};
