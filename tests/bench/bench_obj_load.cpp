// Times obj_load on a version-800 object of 1,000,000 triangles (500,000
// vertices, 3,000,000 indices on IDX10 lines, one TRIS), written to a
// temporary folder: once with load_geo_only (the reading alone) and once in
// full (bounds, automatic LOD and, with an OpenGL context, the upload).
// Prints the file size, the time and the throughput of each.
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "base/app_state.h"
#include "base/log.h"
#include "obj/OBJ_obj.h"
#include "obj/obj_registry.h"
#include "ogl/OGL_extensions.h"
#include "ogl/tman.h"
#include "platform/plat.h"

namespace {

// Builds the whole object text in memory, so its size is known before the file is written. Pass a
// multiple of 10 for indices: the IDX10 loop writes ten per line, so 25 would declare 25 in
// POINT_COUNTS yet write 30.
std::string make_object(int vertices, int indices)
{
    std::string text = "I\r\n800\r\nOBJ\r\n\r\nPOINT_COUNTS " + std::to_string(vertices) + " 0 0 " +
                       std::to_string(indices) + "\r\n";
    text.reserve(static_cast<size_t>(vertices) * 64 + static_cast<size_t>(indices) * 8);
    char line[160];
    for (int i = 0; i < vertices; ++i) {
        // Vertices form rows of 1000 spaced 0.01 apart: vertex 2345 gets x 3.45 and z 0.02, and
        // its height is 0 because 2345 % 7 is 0.
        float x = static_cast<float>(i % 1000) * 0.01f, z = static_cast<float>(i / 1000) * 0.01f;
        std::snprintf(line, sizeof line, "VT %.5f %.5f %.5f 0.00000 1.00000 0.00000 %.5f %.5f\r\n", x,
                      0.25f * static_cast<float>(i % 7), z, x * 0.1f, z * 0.1f);
        text += line;
    }
    for (int i = 0; i < indices; i += 10) {
        text += "IDX10";
        for (int k = 0; k < 10; ++k) {
            text += ' ';
            // The base grows by one every six indices while k % 3 picks the corner, so
            // neighbouring triangles share vertices. The first line reads 0 1 2 0 1 2 1 2 3 1.
            text += std::to_string((i + k) / 6 + (k % 3));
        }
        text += "\r\n";
    }
    return text + "TRIS 0 " + std::to_string(indices) + "\r\n";
}

// Times one load and prints its figures. A null result is still timed and is marked only by the
// suffix on the printed line.
void run(const char* what, const std::string& path, size_t bytes, int flags)
{
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    OBJ_obj* obj = obj_load(path, 0x40000, 2, 0, flags);
    // Both clocks stop before the printing and the release, which keeps those out of the figures.
    const std::clock_t c1 = std::clock();
    const auto t1 = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    // The cast keeps fractions of a second: 250,000 ticks at 1,000,000 per second give 0.25, where
    // integer division would give 0.
    const double cpu = static_cast<double>(c1 - c0) / CLOCKS_PER_SEC;
    // On a busy machine the processor time shows what the load itself costs.
    std::printf("%-24s %10zu bytes in %7.3f s: %7.1f MB/s (processor time %.3f s: %.1f MB/s)%s\n", what, bytes,
                seconds, static_cast<double>(bytes) / 1.0e6 / seconds, cpu, static_cast<double>(bytes) / 1.0e6 / cpu,
                obj ? "" : " (the load failed)");
    if (obj) obj_release(obj);
}

}  // namespace

int main()
{
    namespace fs = std::filesystem;
    // The process id keeps simultaneous runs apart, since each deletes its whole folder at the
    // end.
    const fs::path dir = fs::temp_directory_path() / ("frambeck_bench_obj_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string folder = dir.string() + "/";
    // Set before the loads, which name the file only as big.obj. The trailing slash matters
    // because file names are appended directly.
    root_folder = folder;
    log_stream.open(folder + "Log.txt");

    bool gl = false;
    plat::window_id window = nullptr;
    if (plat::video_init()) {
        plat::window_params p;
        p.title = "obj_load bench";
        p.width = 64;
        p.height = 64;
        window = plat::window_create(p);
        plat::gl_context context = window ? plat::gl_create_context(window, nullptr) : nullptr;
        // Stays false if the window or context is missing, and the benchmark then goes on without
        // OpenGL.
        gl = context && plat::gl_make_current(window, context);
        if (gl) {
            OGL_caps_init();
            tman_make_blank_gray();
        }
    }
    std::printf("OpenGL context: %s\n", gl ? "yes (the full load uploads)" : "no (the full load does not upload)");

    const std::string text = make_object(500000, 3000000);
    const std::string path = folder + "big.obj";
    // Binary mode keeps the line endings as built, so text.size() is also the file size.
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    run("obj_load load_geo_only", "big.obj", text.size(), load_geo_only);
    run("obj_load full", "big.obj", text.size(), 0);

    // The log file lies in the folder about to be deleted, so it is closed first.
    log_stream.close();
    fs::remove_all(dir);
    return 0;
}
