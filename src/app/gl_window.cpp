#include "app/gl_window.h"

#include <GL/gl.h>

#include <cstdlib>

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
