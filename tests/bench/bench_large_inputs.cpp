// Times inputs whose cost once grew with the square of their size, each
// beside a plain input of about the same size:
// - a panel TOOLTIP of 1,000,000 "\n" escapes (read and written again)
//   against one of the same length without escapes;
// - a property value of 1,000,000 "\n" escapes (read, bound and written
//   again) against one without;
// - a version-700 object of 50,000 lines then 50,000 triangles (obj_load in
//   full) against one of 100,000 triangles;
// - a version-800 object of 100,000 ATTR_LOD lines, each starting a level of
//   detail, against one of 100,000 TRIS lines in one level;
// - a version-700 object of 80,000 lights against one of triangles of about
//   the same size, and a version-800 object of 80,000 LIGHT_NAMED lines
//   against one of vertices, indices and a TRIS line of about the same size
//   (the shipped lights table);
// - an aircraft file of 40,000 property sections against one of a single
//   section of lines of about the same size (acf_read_write in full);
// - a version-800 object of 80,000 draws each under a manipulator of its
//   own against one of draws under alternating states of the same size.
// Runs each pair alternately N times (argument 1, default 3) and prints the
// medians of wall and processor time, the sizes and the ratios of the
// medians.  Further arguments choose
// cases by name ("tooltip", "property", "object", "lods", "lights7",
// "lights8", "sections", "manips"); without them all run.
//
// "--list-aircraft <root> <path> <count>" instead writes a new aircraft
// with <count> attached objects and <count> exterior lights to <path> in
// the root folder <root> (for the per-frame figures of
// scripts/bench_large_inputs) and ends.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/prop_set.h"
#include "acf/veh_planes_read.h"
#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/file_ops.h"
#include "base/log.h"
#include "base/xmap.h"
#include "obj/OBJ_obj.h"
#include "obj/obj_lights.h"
#include "obj/obj_registry.h"
#include "ogl/OGL_extensions.h"
#include "ogl/tman.h"
#include "panel/panel_text.h"
#include "platform/plat.h"

namespace {

std::string folder;

void write_file(const std::string& name, const std::string& text)
{
    if (FILE* f = std::fopen((folder + name).c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

// Wall and processor seconds of one run.  On a busy machine the processor
// time shows what the work itself costs.
struct timing {
    double wall, cpu;
};
timing seconds_of(const std::function<void()>& work)
{
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    work();
    const std::clock_t c1 = std::clock();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
            static_cast<double>(c1 - c0) / CLOCKS_PER_SEC};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string repeated(const char* piece, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

// The tooltip's panel text: read, then written again.
void panel_case(const std::string& name)
{
    std::vector<pnl_inst> records;
    {
        text_reader reader(folder + name);
        read_panel_instruments(reader, "PANEL_2D_END", records);
    }
    std::ostringstream out;
    write_panel_instruments(out, records);
    if (records.size() != 1 || out.str().size() < 2000000) std::printf("  (%s: unexpected result)\n", name.c_str());
}

// The property section: read, the value bound, then written again.
void property_case(const std::string& name)
{
    prop_set set(prop_set_read);
    {
        text_reader reader(folder + name);
        prop_set_read_lines(set, reader, "PROPERTIES_END");
    }
    std::string value;
    prop_set_bind_string(set, value, "acf/_descrip");
    prop_set back(prop_set_write);
    prop_set_bind_string(back, value, "acf/_descrip");
    std::ostringstream out;
    prop_set_write_lines(back, out);
    if (out.str().size() < 2000000) std::printf("  (%s: unexpected result)\n", name.c_str());
}

void object_case(const std::string& name)
{
    OBJ_obj* obj = obj_load(name, 0x40000, 2, 0, 0);
    if (!obj || obj->geo.tri_vert_count == 0) std::printf("  (%s: the load failed)\n", name.c_str());
    if (obj) obj_release(obj);
}

std::string object_text(int lines, int tris)
{
    std::string text = "I\n700\nOBJ\n\nnone\n";  // no texture
    char line[200];
    for (int i = 0; i < lines; ++i) {
        const float x = static_cast<float>(i % 1000) * 0.01f, z = static_cast<float>(i / 1000) * 0.01f;
        std::snprintf(line, sizeof line, "line \n%.4f 0.5000 %.4f 10 0 0 %.4f 1.5000 %.4f 0 10 0\n", x, z, x, z);
        text += line;
    }
    for (int i = 0; i < tris; ++i) {
        const float x = static_cast<float>(i % 1000) * 0.01f, z = static_cast<float>(i / 1000) * 0.01f;
        std::snprintf(line, sizeof line,
                      "tri \n%.4f 0.0000 %.4f 0.0 0.0\n%.4f 0.0000 %.4f 1.0 0.0\n%.4f 1.0000 %.4f 0.0 1.0\n", x, z,
                      x + 0.01f, z, x, z + 0.01f);
        text += line;
    }
    return text + "end \n";  // every keyword has a blank behind it
}

// A version-800 object of three vertices and one triangle drawn by `draws`
// TRIS lines, each behind an ATTR_LOD line of its own or all in one level.
std::string lod_text(int draws, bool lod_each)
{
    std::string text = "I\n800\nOBJ\n\nPOINT_COUNTS 3 0 0 3\n"
                       "VT 0 0 0 0 1 0 0 0\nVT 1 0 0 0 1 0 0 0\nVT 0 0 1 0 1 0 0 0\nIDX 0\nIDX 1\nIDX 2\n";
    if (!lod_each) text += "ATTR_LOD 0 100\n";
    for (int i = 0; i < draws; ++i) text += lod_each ? "ATTR_LOD 0 100\nTRIS 0 3\n" : "ATTR_hard\nTRIS 0 3\n";
    return text;
}

void lod_case(const std::string& name)
{
    OBJ_obj* obj = obj_load(name, 0x40000, 2, 0, 0);
    if (!obj || !obj->lods) std::printf("  (%s: the load failed)\n", name.c_str());
    if (obj) obj_release(obj);
}

// A version-800 object of three vertices drawn `draws` times, each draw
// under a manipulator of its own, or under hard and soft states in turn
// padded to about the same size.
std::string manip_text(int draws, bool manips)
{
    std::string text = "I\n800\nOBJ\n\nPOINT_COUNTS 3 0 0 3\n"
                       "VT 0 0 0 0 1 0 0 0\nVT 1 0 0 0 1 0 0 0\nVT 0 0 1 0 1 0 0 0\nIDX 0\nIDX 1\nIDX 2\n";
    for (int i = 0; i < draws; ++i)
        text += manips ? "ATTR_manip_drag_axis hand 1 0 0 0 1 ref tip " + std::to_string(100000 + i) + "\nTRIS 0 3\n"
                       : std::string(i % 2 ? "ATTR_hard\nTRIS 0 3\n" : "ATTR_no_hard\nTRIS 0 3\n") +
                             std::string(37, ' ') + "\n";
    return text;
}

// A version-700 object of `lights` lights, each at a position of its own,
// or (lights 0) of `tris` triangles.
std::string v7_lights_text(int lights, int tris)
{
    if (lights == 0) return object_text(0, tris);
    std::string text = "I\n700\nOBJ\n\nnone\n";
    char line[200];
    for (int i = 0; i < lights; ++i) {
        std::snprintf(line, sizeof line, "light \n%.3f %.3f %.3f 1 1 1\n", static_cast<float>(i % 100) * 0.1f,
                      static_cast<float>(i / 100 % 100) * 0.1f, static_cast<float>(i / 10000) * 0.1f);
        text += line;
    }
    return text + "end \n";
}

// A version-800 object of `lights` LIGHT_NAMED lines at positions of their
// own, or of about `bytes` bytes of vertices, indices and one TRIS line.
std::string v8_lights_text(int lights, size_t bytes)
{
    std::string text = "I\n800\nOBJ\n\n";
    char line[200];
    if (lights > 0) {
        for (int i = 0; i < lights; ++i) {
            std::snprintf(line, sizeof line, "LIGHT_NAMED airplane_nav_left %.3f %.3f %.3f\n",
                          static_cast<float>(i % 100) * 0.1f, static_cast<float>(i / 100 % 100) * 0.1f,
                          static_cast<float>(i / 10000) * 0.1f);
            text += line;
        }
        return text;
    }
    // A vertex line and an index line are about 45 bytes together.
    const int n = static_cast<int>(bytes / 45) / 3 * 3;
    text += "POINT_COUNTS " + std::to_string(n) + " 0 0 " + std::to_string(n) + "\n";
    for (int i = 0; i < n; ++i) {
        std::snprintf(line, sizeof line, "VT %.2f %.2f %.2f 0 1 0 0 0\n", static_cast<float>(i % 100) * 0.1f,
                      static_cast<float>(i % 3), static_cast<float>(i / 100) * 0.1f);
        text += line;
    }
    for (int i = 0; i < n; ++i) text += "IDX " + std::to_string(i) + "\n";
    return text + "TRIS 0 " + std::to_string(n) + "\n";
}

void lights_case(const std::string& name)
{
    OBJ_obj* obj = obj_load(name, 0x40000, 2, 0, 0);
    if (!obj || (obj->lights.empty() && obj->geo.tri_vert_count == 0))
        std::printf("  (%s: the load failed)\n", name.c_str());
    if (obj) obj_release(obj);
}

// An aircraft file: the header, then `sections` property sections of one
// line each, or (sections 0) one section of `lines` lines of keys the
// aircraft does not have.
std::string sections_text(int sections, int lines)
{
    std::string text = "I\n1004 version\nACF\n\n";
    for (int i = 0; i < sections; ++i) text += "PROPERTIES_BEGIN\nP acf/_size_x 10.0\nPROPERTIES_END\n";
    if (sections == 0) {
        text += "PROPERTIES_BEGIN\n";
        for (int i = 0; i < lines; ++i) text += "P _none/" + std::to_string(100000 + i) + " 1.00000\n";
        text += "PROPERTIES_END\n";
    }
    return text + "PANEL_2D_BEGIN\nPANEL_2D_END\nPANEL_3D_BEGIN\nPANEL_3D_END\n";
}

void sections_case(const std::string& name)
{
    acf_struct& acf = acf_slots[0];
    acf.acf_path = name;
    if (!acf_read_write(acf, 0)) std::printf("  (%s: the read failed)\n", name.c_str());
}

// A new aircraft with `count` attached objects and exterior lights.
int write_list_aircraft(const std::string& path, int count)
{
    acf_struct& acf = acf_slots[0];
    acf._obja.resize(static_cast<size_t>(count));
    acf._lite.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        acf_lite& lite = acf._lite[static_cast<size_t>(i)];
        lite.attach.acf_attach_init();
        lite.attach._v10_att_x_acf_prt_ref = static_cast<float>(i % 100) * 0.1f;
        acf._obja[static_cast<size_t>(i)].acf_attach_init();
    }
    acf.acf_path = path;
    if (!acf_read_write(acf, 1)) {
        std::fprintf(stderr, "the aircraft could not be written to %s\n", path.c_str());
        return 1;
    }
    return 0;
}

struct pair_case {
    const char* name;
    const char* what;
    const char* plain_what;
    std::string file, plain_file;
    std::function<void(const std::string&)> run;
};

}  // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    cmdline_parse("--fps_test=1");  // test mode: alerts are logged, never shown
    acf_slots.resize(acf_num_slots);
    flt_slots.resize(acf_num_slots);
    for (int i = 0; i < acf_num_slots; ++i) {
        acf_slots[static_cast<size_t>(i)].acf_reset_new(i);
        flt_slots[static_cast<size_t>(i)].flt_reset(i);
    }
    if (argc == 5 && std::string(argv[1]) == "--list-aircraft") {
        root_folder = std::string(argv[2]) + "/";
        return write_list_aircraft(argv[3], std::atoi(argv[4]));
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const fs::path dir = fs::temp_directory_path() / ("frambeck_bench_large_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    folder = dir.string() + "/";
    root_folder = folder;
    log_stream.open(folder + "Log.txt");

    bool gl = false;
    if (plat::video_init()) {
        plat::window_params p;
        p.title = "large inputs bench";
        p.width = 64;
        p.height = 64;
        plat::window_id window = plat::window_create(p);
        plat::gl_context context = window ? plat::gl_create_context(window, nullptr) : nullptr;
        gl = context && plat::gl_make_current(window, context);
        if (gl) {
            OGL_caps_init();
            tman_make_blank_gray();
        }
    }
    std::printf("OpenGL context: %s\n", gl ? "yes (the objects are uploaded)" : "no (the objects are not uploaded)");

    const int pairs = 1000000;
    write_file("escapes.pnl", "gen_needle a\n  TOOLTIP " + repeated("\\n", pairs) + "\nPANEL_2D_END\n");
    write_file("plain.pnl", "gen_needle a\n  TOOLTIP " + repeated("xy", pairs) + "\nPANEL_2D_END\n");
    write_file("escapes.prp", "P acf/_descrip " + repeated("\\n", pairs) + "\nPROPERTIES_END\n");
    write_file("plain.prp", "P acf/_descrip " + repeated("xy", pairs) + "\nPROPERTIES_END\n");
    const std::string mixed = object_text(50000, 50000), tris = object_text(0, 100000);
    write_file("mixed.obj", mixed);
    write_file("tris.obj", tris);
    write_file("lods.obj", lod_text(100000, true));
    write_file("onelod.obj", lod_text(100000, false));
    load_lights_txt(std::string(FRAMBECK_ROOT_DIR) + "/Resources/bitmaps/world/lites/lights.txt");
    const std::string lights7 = v7_lights_text(80000, 0);
    write_file("lights7.obj", lights7);
    // A triangle is about 75 bytes.
    write_file("tris7.obj", v7_lights_text(0, static_cast<int>(lights7.size() / 75)));
    const std::string lights8 = v8_lights_text(80000, 0);
    write_file("lights8.obj", lights8);
    write_file("tris8.obj", v8_lights_text(0, lights8.size()));
    const std::string sections = sections_text(40000, 0);
    write_file("sections.acf", sections);
    // A line of the plain section is 24 bytes.
    write_file("onesection.acf", sections_text(0, static_cast<int>(sections.size() / 24)));
    write_file("manips.obj", manip_text(80000, true));
    write_file("nomanips.obj", manip_text(80000, false));

    pair_case cases[] = {
        {"tooltip", "TOOLTIP, 1M escapes", "TOOLTIP, no escapes", "escapes.pnl", "plain.pnl", panel_case},
        {"property", "property, 1M escapes", "property, no escapes", "escapes.prp", "plain.prp", property_case},
        {"object", "50k lines + 50k tris", "100k tris", "mixed.obj", "tris.obj", object_case},
        {"lods", "100k LODs", "100k draws, one LOD", "lods.obj", "onelod.obj", lod_case},
        {"lights7", "80k v7 lights", "v7 tris, same size", "lights7.obj", "tris7.obj", lights_case},
        {"lights8", "80k LIGHT_NAMED", "v8 tris, same size", "lights8.obj", "tris8.obj", lights_case},
        {"sections", "40k property sections", "1 section, same size", "sections.acf", "onesection.acf",
         sections_case},
        {"manips", "80k manipulators", "80k draws, same size", "manips.obj", "nomanips.obj", lod_case},
    };
    for (const pair_case& c : cases) {
        bool chosen = argc <= 2;
        for (int i = 2; i < argc; ++i) chosen = chosen || c.name == std::string(argv[i]);
        if (!chosen) continue;
        std::vector<double> a, b, ca, cb;
        for (int r = 0; r < runs; ++r) {
            const timing ta = seconds_of([&] { c.run(c.file); });
            const timing tb = seconds_of([&] { c.run(c.plain_file); });
            a.push_back(ta.wall);
            ca.push_back(ta.cpu);
            b.push_back(tb.wall);
            cb.push_back(tb.cpu);
        }
        const auto size = [](const std::string& f) { return static_cast<long>(fs::file_size(folder + f)); };
        std::printf("%-22s %9ld bytes: median %8.3f s (min %.3f, max %.3f), processor %8.3f s\n", c.what,
                    size(c.file), median(a), *std::min_element(a.begin(), a.end()),
                    *std::max_element(a.begin(), a.end()), median(ca));
        std::printf("%-22s %9ld bytes: median %8.3f s (min %.3f, max %.3f), processor %8.3f s\n", c.plain_what,
                    size(c.plain_file), median(b), *std::min_element(b.begin(), b.end()),
                    *std::max_element(b.begin(), b.end()), median(cb));
        std::printf("%-22s ratio of medians %.2f, of processor medians %.2f\n\n", "", median(a) / median(b),
                    median(ca) / std::max(median(cb), 1e-6));
        std::fflush(stdout);
    }

    light_table_free();
    log_stream.close();
    fs::remove_all(dir);
    return 0;
}
