// Times inputs whose cost once grew with the square of their size, each
// beside a plain input of about the same size:
// - a panel TOOLTIP of 1,000,000 "\n" escapes (read and written again)
//   against one of the same length without escapes;
// - a property value of 1,000,000 "\n" escapes (read, bound and written
//   again) against one without;
// - a version-700 object of 50,000 lines then 50,000 triangles (obj_load in
//   full) against one of 100,000 triangles;
// - a version-800 object of 100,000 ATTR_LOD lines, each starting a level of
//   detail, against one of 100,000 TRIS lines in one level.
// Runs each pair alternately N times (argument 1, default 3) and prints the
// medians of wall and processor time, the sizes and the ratios of the
// medians.  Further arguments choose
// cases by name ("tooltip", "property", "object", "lods"); without them all
// run.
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

#include "acf/prop_set.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/log.h"
#include "base/xmap.h"
#include "obj/OBJ_obj.h"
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
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    namespace fs = std::filesystem;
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

    pair_case cases[] = {
        {"tooltip", "TOOLTIP, 1M escapes", "TOOLTIP, no escapes", "escapes.pnl", "plain.pnl", panel_case},
        {"property", "property, 1M escapes", "property, no escapes", "escapes.prp", "plain.prp", property_case},
        {"object", "50k lines + 50k tris", "100k tris", "mixed.obj", "tris.obj", object_case},
        {"lods", "100k LODs", "100k draws, one LOD", "lods.obj", "onelod.obj", lod_case},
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

    log_stream.close();
    fs::remove_all(dir);
    return 0;
}
