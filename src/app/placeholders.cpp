#include "app/placeholders.h"

#include <cmath>
#include <mutex>
#include <set>

#include "app/localisation.h"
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

void TEX_obj_add_ref(TEX_obj*) { placeholder_note("TEX_obj_add_ref"); }
void TEX_obj_release(TEX_obj*) { placeholder_note("TEX_obj_release"); }
void obj_add_ref(OBJ_obj*) { placeholder_note("obj_add_ref"); }
void obj_release(OBJ_obj*) { placeholder_note("obj_release"); }

// Object library.
OBJ_obj* obj_load(const std::string&, int, int, int, int)
{
    placeholder_note("obj_load");
    return nullptr;
}

// Old binary aircraft import: no old file can be read yet, so it is refused.
int acf_import_legacy(acf_struct&, text_reader&, int)
{
    placeholder_note("acf_import_legacy");
    return 0;
}

// Design windows: airfoils.
void reload_part_airfoils(acf_struct&, int) { placeholder_note("reload_part_airfoils"); }

// Weapon files.
int wepn_read_write(wpn_struct&, int, int, int, const std::string&, int)
{
    placeholder_note("wepn_read_write");
    return 0;
}
void wepn_mark_absent(wpn_struct&) { placeholder_note("wepn_mark_absent"); }

// Panel editor: panel background.
void load_panel_background() { placeholder_note("load_panel_background"); }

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

void rebuild_aircraft_display(int, int, int) { placeholder_note("rebuild_aircraft_display"); }

void combine_euler_angles(float heading1, float, float* heading, float pitch1, float, float* pitch, float roll1, float,
                          float* roll)
{
    placeholder_note("combine_euler_angles");
    *heading = heading1;
    *pitch = pitch1;
    *roll = roll1;
}

void mat_identity(float* m)
{
    for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
}

void mat_translate(float* m, float x, float y, float z)
{
    for (int row = 0; row < 4; ++row) m[12 + row] += m[row] * x + m[4 + row] * y + m[8 + row] * z;
}

void mat_rotate(float* m, float angle, float x, float y, float z)
{
    const float len = std::sqrt(x * x + y * y + z * z);
    if (len <= 0.0001f) return;
    x /= len;
    y /= len;
    z /= len;
    const float rad = angle * 0.017453292519943295f;
    const float s = std::sin(rad), c = std::cos(rad), k = 1 - c;
    float r[16];
    mat_identity(r);
    r[0] = x * x * k + c;
    r[4] = x * y * k - z * s;
    r[8] = x * z * k + y * s;
    r[1] = y * x * k + z * s;
    r[5] = y * y * k + c;
    r[9] = y * z * k - x * s;
    r[2] = x * z * k - y * s;
    r[6] = y * z * k + x * s;
    r[10] = z * z * k + c;
    float out[16];
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            out[4 * col + row] = m[row] * r[4 * col] + m[4 + row] * r[4 * col + 1] + m[8 + row] * r[4 * col + 2] +
                                 m[12 + row] * r[4 * col + 3];
    for (int i = 0; i < 16; ++i) m[i] = out[i];
}

void mat_to_angles(const float* m, float* heading, float* pitch, float* roll)
{
    const float to_deg = 57.29577951308232f;
    const float a = -m[9];
    float q = 1 - a * a;
    if (q < 0) q = 0;
    if (q > 1) q = 1;
    const float c = std::sqrt(q);
    *pitch = std::atan2(a, c) * to_deg;
    if (c != 0) {
        *heading = std::atan2(-m[8] / c, m[10] / c) * to_deg;
        *roll = std::atan2(-m[1] / c, m[5] / c) * to_deg;
    } else {
        *heading = std::atan2(m[2], m[0]) * to_deg;
        *roll = 0;
    }
}
