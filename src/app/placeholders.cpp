#include "app/placeholders.h"

#include <mutex>
#include <set>

#include "app/log.h"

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

void splash_progress(const std::string&, float) { placeholder_note("The start-up splash"); }
