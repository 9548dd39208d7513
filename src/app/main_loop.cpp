#include "app/main_loop.h"

#include <GL/gl.h>

#include "app/app_state.h"
#include "app/frame_clock.h"
#include "app/gl_window.h"
#include "app/threads.h"
#include "platform/plat.h"

namespace {
void on_event(const plat::event& e, void*)
{
    switch (e.type) {
    case plat::ev_quit:
    case plat::ev_close:
        app_flags[flag_quit] = 1;
        break;
    case plat::ev_resize:
        if (e.width > 0 && e.height > 0) {
            window_record.client_w = e.width;
            window_record.client_h = e.height;
        }
        break;
    default:
        break;
    }
}
}  // namespace

void main_loop_step()
{
    // Take every waiting message, or wait at most 16 ms for one.
    plat::pump_events(16, on_event, nullptr);
    frame_clock_update();
    if (window_record.win_enum < 0) window_record.win_enum = 0;
    if (gl_windows.windows[0]) {
        glViewport(0, 0, window_record.client_w, window_record.client_h);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        plat::gl_swap(gl_windows.windows[0]);
    }
    drain_thread_alerts();
}
