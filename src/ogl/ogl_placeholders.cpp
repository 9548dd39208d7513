// Services of the OpenGL layer that are not built yet: each logs once that
// it is not available.
#include "base/log.h"
#include "base/sys_services.h"
#include "ogl/OGL_shader.h"
#include "ogl/REN_conditions.h"

void OGL_shader_reload_cmd() { placeholder_note("Shader reloading"); }
namespace {
dev_action reload_shaders_action("Reload Pixel Shaders...", OGL_shader_reload_cmd);
}

void REN_condition_vars_init(std::vector<condition_var_t>&) { placeholder_note("REN_condition_vars_init"); }
