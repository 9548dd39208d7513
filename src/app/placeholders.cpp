#include "app/placeholders.h"

#include <mutex>
#include <set>

#include "app/localisation.h"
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

void TEX_obj_add_ref(TEX_obj*) { placeholder_note("TEX_obj_add_ref"); }
void TEX_obj_release(TEX_obj*) { placeholder_note("TEX_obj_release"); }
void obj_add_ref(OBJ_obj*) { placeholder_note("obj_add_ref"); }
void obj_release(OBJ_obj*) { placeholder_note("obj_release"); }

// The part names are a fixed table, so this stand-in already gives the real
// names; the aircraft geometry unit takes it over with the rest of its
// services.
std::string part_name(int index)
{
    if (index < 0 || index > 94) return "";
    std::string name;
    if (index < 8)
        name = "PROPELLER " + std::to_string(index + 1);
    else if (index < 16)
        name = std::string(index % 2 == 0 ? "LEFT WING " : "RIGT WING ") + std::to_string((index - 8) / 2 + 1);
    else if (index < 20) {
        static const char* const stabs[4] = {"LEFT H STAB", "RIGT H STAB", "VERT STAB 1", "VERT STAB 2"};
        name = stabs[index - 16];
    } else if (index < 40)
        name = "MISC WING " + std::to_string(index - 19);
    else if (index < 48)
        name = "ENG PYLN " + std::to_string(index - 39) + "a";
    else if (index < 56)
        name = "ENG PYLN " + std::to_string(index - 47) + "b";
    else if (index == 56)
        name = "FUSELAGE";
    else if (index < 77)
        name = "MISC BODY " + std::to_string(index - 56);
    else if (index < 85)
        name = "NACELLE " + std::to_string(index - 76);
    else
        name = "W-FAIRING " + std::to_string(index - 84);
    return translate(name, 0);
}

// Only the one main window exists so far.
int gl_window_state(int s)
{
    placeholder_note("gl_window_state");
    return s < 0 ? 1 : 0;
}

std::vector<std::string> list_dataref_children(const std::string&)
{
    placeholder_note("The dataref list");
    return {};
}
void splash_progress(const std::string&, float) { placeholder_note("The start-up splash"); }
