// The main window "Skyroot" and its OpenGL context.
#pragma once

#include "platform/plat.h"

struct gl_windows_t {
    int pixel_format = 0;
    int swap_window = 0;
    plat::window_id windows[2] = {nullptr, nullptr};
    plat::gl_context contexts[2] = {nullptr, nullptr};
    int second_monitor = 0;
};
extern gl_windows_t gl_windows;

int create_gl_window(int n);
void destroy_gl_window(int n);
plat::gl_context main_gl_context();

// On a worker thread: makes a hidden "Skyroot_worker" window and a loader
// context that shares objects with the main context, current on this
// thread.  1 on success, 0 on failure (logged).
int make_worker_context();
// On the same worker thread as it ends: releases that window and context.
void destroy_worker_context();
