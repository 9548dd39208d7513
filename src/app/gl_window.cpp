#include "app/gl_window.h"

#include <GL/gl.h>

#include <cstdlib>
#include <mutex>

#include "app/app_state.h"
#include "app/cmdline.h"
#include "app/log.h"

gl_windows_t gl_windows;

int create_gl_window(int n)
{
    if (n < 0 || n > 1) return 0;
    if (!plat::video_init()) return 0;
    plat::window_params p;
    p.title = "Skyroot";
    p.x = cmdline_has("--monitor_offset_x") ? std::atoi(cmdline_get("--monitor_offset_x").c_str()) : 0;
    p.y = cmdline_has("--monitor_offset_y") ? std::atoi(cmdline_get("--monitor_offset_y").c_str()) : 0;
    plat::display_mode mode;
    if (plat::monitor_mode(0, &mode)) {
        if (window_record.windowed_w > mode.width || window_record.windowed_h > mode.height) {
            log_stream << "The window was last: " << window_record.windowed_w << "," << window_record.windowed_h
                       << " and my monitor is " << mode.width << "," << mode.height
                       << ".  Setting window to 1024x768 it fits on screen.\n";
            window_record.windowed_w = 1024;
            window_record.windowed_h = 768;
        }
    }
    p.width = window_record.windowed_w;
    p.height = window_record.windowed_h;
    p.depth_bits = 24;
    plat::window_id w = plat::window_create(p);
    if (!w) return 0;
    plat::gl_context c = plat::gl_create_context(w, n == 1 ? gl_windows.contexts[0] : nullptr);
    if (!c || !plat::gl_make_current(w, c)) {
        plat::gl_delete_context(c);
        plat::window_destroy(w);
        return 0;
    }
    gl_windows.windows[n] = w;
    gl_windows.contexts[n] = c;
    window_record.client_w = p.width;
    window_record.client_h = p.height;
    log_stream.flush();
    return 1;
}

void destroy_gl_window(int n)
{
    if (n < 0 || n > 1 || !gl_windows.windows[n]) return;
    plat::gl_make_current(gl_windows.windows[n], nullptr);
    plat::gl_delete_context(gl_windows.contexts[n]);
    plat::window_destroy(gl_windows.windows[n]);
    gl_windows.windows[n] = nullptr;
    gl_windows.contexts[n] = nullptr;
    if (n == 1 && gl_windows.windows[0]) plat::gl_make_current(gl_windows.windows[0], gl_windows.contexts[0]);
}

plat::gl_context main_gl_context() { return gl_windows.contexts[0]; }

namespace {
// Window and context calls of the worker threads are made one at a time.
std::mutex g_worker_window_lock;
thread_local plat::window_id t_worker_window = nullptr;
thread_local plat::gl_context t_worker_context = nullptr;
}  // namespace

int make_worker_context()
{
    std::lock_guard<std::mutex> l(g_worker_window_lock);
    plat::window_params p;
    p.title = "Skyroot_worker";
    p.x = 128;
    p.y = 128;
    p.width = 128;
    p.height = 128;
    p.framed = false;
    p.hidden = true;
    p.depth_bits = 24;
    plat::window_id w = plat::window_create(p);
    if (!w) {
        log_stream << "Failed to make worker window: " << plat::last_error_code() << "\n";
        return 0;
    }
    log_stream.flush();
    t_worker_window = w;
    plat::gl_context c = plat::gl_create_context(w, main_gl_context());
    if (!c) {
        log_stream << "Could not make loader gl context: " << plat::last_error_code() << "\n";
        log_stream.flush();
        return 0;
    }
    t_worker_context = c;
    if (!plat::gl_make_current(w, c)) {
        log_stream << "Could not set loader ctx: " << plat::last_error_code() << "\n";
        log_stream.flush();
        return 0;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return 1;
}

void destroy_worker_context()
{
    std::lock_guard<std::mutex> l(g_worker_window_lock);
    if (t_worker_window) plat::gl_make_current(t_worker_window, nullptr);
    plat::gl_delete_context(t_worker_context);
    plat::window_destroy(t_worker_window);
    t_worker_context = nullptr;
    t_worker_window = nullptr;
}
