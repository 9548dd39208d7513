/*
 * Times a run of frames and writes the average cost to a file, on request from the environment.
 * frame_bench_start fills g_bench and opens the requested window; from then on the per-frame hooks
 * go by g_bench.done, the count of finished frames, to tell warm-up from timed frames.
 * frame_bench_before_swap must run ahead of frame_bench_frame_end in the same frame, since the
 * latter advances that count and on the last frame switches the benchmark off.
 */
#include "app/frame_bench.h"

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <locale>
#include <string>
#include <vector>

#include "app/fbk_main.h"
#include "base/app_state.h"
#include "base/cmdline.h"
#include "design/design_frame.h"
#include "ogl/OGL_draw_counts.h"
#include "platform/plat_numbers.h"

namespace {
struct frame_bench_t {
    bool on = false, counting = false;
    int window = 0, warm = 0, frames = 0, done = 0;
    std::string path, shot, counts;
    std::clock_t cpu0 = 0;
    std::chrono::steady_clock::time_point wall0;
};
frame_bench_t g_bench;
}  // namespace

void frame_bench_start()
{
    if (!is_test_mode()) return;
    const char* setting = std::getenv("FRAMBECK_FRAME_BENCH");
    if (!setting || !*setting) return;
    char window[32] = {}, path[1024] = {};
    // Each width is one below its buffer's size to leave room for the terminating zero. The last
    // field runs to the end of the line, so the file name may hold spaces.
    if (std::sscanf(setting, "%31s %d %d %1023[^\n]", window, &g_bench.warm, &g_bench.frames, path) != 4 ||
        g_bench.frames < 1)
        return;
    // Stays -1 when the setting names no tab: "12/3" gives window 12 and tab 3, "12" gives window
    // 12 alone.
    int tab = -1;
    if (std::sscanf(window, "%d/%d", &g_bench.window, &tab) < 1) return;
    g_bench.on = true;
    g_bench.path = path;
    const char* shot = std::getenv("FRAMBECK_FRAME_SHOT");
    if (shot) g_bench.shot = shot;
    const char* counts = std::getenv("FRAMBECK_FRAME_COUNTS");
    if (counts) g_bench.counts = counts;
    if (g_bench.window != 0) menu_command(g_bench.window);
    const int tabs = static_cast<int>(sizeof window_tab / sizeof window_tab[0]);
    if (tab >= 0 && g_bench.window >= 0 && g_bench.window < tabs) window_tab[g_bench.window] = tab;
}

namespace {
// The frame about to be swapped to the screen, as a binary PPM picture.
void write_frame_shot(const std::string& path)
{
    const int w = window_record.client_w, h = window_record.client_h;
    if (w <= 0 || h <= 0) return;
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    // The header's numbers are plain digits whatever locale the process
    // took (a German one would group 1024 as "1.024").
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.imbue(std::locale::classic());
    out << "P6\n" << w << " " << h << "\n255\n";
    // OpenGL returns the bottom row first and PPM wants the top one first, so the rows go out
    // backwards.
    for (int y = h - 1; y >= 0; --y)
        out.write(reinterpret_cast<const char*>(rgb.data()) + static_cast<size_t>(y) * w * 3, w * 3);
}
}  // namespace

bool frame_bench_fixed_clock() { return g_bench.on && !g_bench.shot.empty(); }

void frame_bench_before_swap()
{
    if (frame_bench_fixed_clock() && g_bench.done == g_bench.warm + g_bench.frames) write_frame_shot(g_bench.shot);
}

void frame_bench_frame_end()
{
    if (!g_bench.on) return;
    const int n = g_bench.done++;
    // The clocks start at the end of frame number warm, counted from 0. With 2 warm-up and 3 timed
    // frames, frames 0 to 2 go untimed, frames 3 to 5 are timed, and the figures are written when
    // n is 5.
    if (n == g_bench.warm) {
        g_bench.cpu0 = std::clock();
        g_bench.wall0 = std::chrono::steady_clock::now();
        if (!g_bench.counts.empty()) g_bench.counting = OGL_draw_counts_begin();
        return;
    }
    if (n < g_bench.warm + g_bench.frames) return;
    const double cpu_ms = 1000.0 * static_cast<double>(std::clock() - g_bench.cpu0) / CLOCKS_PER_SEC;
    const double wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_bench.wall0).count();
    // The counts after the clocks: reading them waits for the driver.
    OGL_draw_counts counts;
    if (g_bench.counting && OGL_draw_counts_end(&counts)) {
        std::ofstream out(g_bench.counts, std::ios::binary | std::ios::trunc);
        const double f = g_bench.frames;
        char line[160];
        plat::snprintf_c(line, sizeof line, "%.0f %.0f %.0f %.0f\n", counts.vertices / f, counts.primitives / f,
                         counts.fragments / f, counts.samples / f);
        out << line;
    }
    std::ofstream out(g_bench.path, std::ios::binary | std::ios::trunc);
    char line[128];
    // 500 ms of processor time and 2 s of wall time over 100 frames give "5.000 50.000".
    plat::snprintf_c(line, sizeof line, "%.3f %.3f\n", cpu_ms / g_bench.frames, g_bench.frames / wall_s);
    out << line;
    out.close();
    g_bench.on = false;
    app_flags[flag_quit] = 1;
}

