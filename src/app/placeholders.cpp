#include "app/placeholders.h"

#include <mutex>
#include <set>

#include "app/log.h"
#include "app/sys_services.h"

void placeholder_note(const char* what)
{
    static std::mutex m;
    static std::set<std::string> said;
    std::lock_guard<std::mutex> l(m);
    if (said.insert(what).second) log_printf(2, "APP", "%s is not available yet.", what);
}

int command_registry_count() { return 0; }
std::string command_registry_name(int) { return ""; }
std::string command_registry_description(int) { return ""; }
std::vector<std::string> command_registry_list_children(const std::string&) { return {}; }

OGL_caps_t OGL_caps;
void OGL_caps_no_threads() { OGL_caps.threaded_avail = 0; }
void OGL_report_thread_failure()
{
    // The flag is cleared so that no further loader contexts are tried.
    if (!OGL_caps.threaded_avail) return;
    OGL_caps.threaded_avail = 0;
    placeholder_note("The OpenGL thread-failure alert");
}

void OGL_shader_reload_cmd() { placeholder_note("Shader reloading"); }
namespace {
dev_action reload_shaders_action("Reload Pixel Shaders...", OGL_shader_reload_cmd);
}

// Only the one main window exists so far.
int gl_window_state(int s)
{
    placeholder_note("gl_window_state");
    return s < 0 ? 1 : 0;
}

std::string acf_edited_path()
{
    placeholder_note("The aircraft record");
    return "";
}

std::vector<std::string> list_dataref_children(const std::string&)
{
    placeholder_note("The dataref list");
    return {};
}
