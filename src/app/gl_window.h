// The main window "Skyroot" with its OpenGL context, a second mirrored
// window, full-screen switching, resizing, and the hidden "Skyroot_worker"
// windows whose loader contexts share objects with the main context.
#pragma once

#include "platform/plat.h"

struct gl_windows_t {
    int pixel_format = 0;   // window 0's format: its sample count (0 = the basic format)
    int depth_bits = 32;    // depth bits of window 0's format
    int swap_window = 0;    // the window whose buffers the frame swaps (always 0)
    plat::window_id windows[2] = {nullptr, nullptr};
    plat::gl_context contexts[2] = {nullptr, nullptr};
    int second_monitor = 0; // "_sec_mon_inuse"
};
extern gl_windows_t gl_windows;

// Set when the main window exists; create_gl_window waits for it.
extern int main_window_created;
// Raised around every display change the program makes itself; resizes are
// ignored while it is not 0.
extern int display_change_depth;

int create_gl_window(int n);   // 1 on success
void destroy_gl_window(int n);
// s < 0 returns the state (1 one window, 2 two windows); s >= 0 makes it the state.
int gl_window_state(int s);
plat::gl_context main_gl_context();
void set_full_screen(int mode);  // 0 windowed, 1 full screen, 2 full screen even when the flag is already set
void set_window_style(int n, int framed);
// rect: left, top, right, bottom of the client area.
void move_window_rect(const int rect[4], int n);
void on_window_resize(int width, int height);
bool get_monitor_mode(int* width, int* height, int* bits, int* refresh);
bool set_display_mode(int width, int height, int bits, int refresh);
// Holds the screen values of window_record that the preferences gave (sizes,
// colour depth, refresh rate) to what the monitors can show, before any
// arithmetic on them: the full-screen size to the largest mode of monitor 0,
// colour depth and refresh rate to plain ranges; the windowed size keeps the
// range the preferences allow (the window is fitted to the desktop when it
// is made).
void clamp_screen_to_monitors();

// On a worker thread: a hidden window and a loader context that shares
// objects with the main context, made current.  1 on success.
int make_worker_context();
// Releases the calling thread's worker window and loader context.
void destroy_worker_context();

// The sample counts the multisample levels 1 to 4 ask for.
int samples_of_level(int level);
