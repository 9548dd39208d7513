// One pass of the frame loop, and the main window procedure that turns the
// window system's events into per-frame input.
#pragma once

#include "platform/plat.h"

void main_loop_step();
// Whether a frame that finds a rule of the frame loop broken (a cover
// promise of an earlier frame still standing) stops the program, as it
// does in test mode.  The test programs set it; the program a user runs
// leaves it false and, outside test mode, logs the fault and recovers.
extern bool frame_rule_checks_stop;
// The next main_loop_step is the program's first frame again: it switches
// to its window and takes the frame settings of the environment (for a
// test that starts the loop afresh), and logs a broken rule again.
void main_loop_restart();

// One event of the window system, as the frame's pump hands it on: the
// user's input (keys, characters, the mouse, the close button) and the
// redraws that cannot be given now (main_loop.cpp says when) wait, in the
// order they came, for main_loop_dispatch_waiting, which begins each
// frame's input before the frame takes new events.  After an input that
// acts beside the focused field (Return, Escape, a command's key, a click,
// the close button) the rest of the frame's input waits for the next
// frame, which comes after the screen it opened or closed is up or gone.
void main_loop_dispatch(const plat::event& e);
void main_loop_dispatch_waiting();

// The procedure of the main ("Skyroot") windows: one event.
void main_wnd_proc(const plat::event& e);
// The procedure of the hidden worker windows: events go nowhere.
void worker_wnd_proc(const plat::event& e);

void on_mouse_press(int button);
void on_mouse_release(int button);
// x, y in client pixels of the window the event came from, y downwards;
// the pointer seen there is remembered (app/pointer_map.h).
void on_mouse_move(plat::window_id window, int x, int y);

// 1 when Enter or Escape closes the current window.
int window_closes_on_key();
int window_closes_on_key(int id);
void close_window();

int alt_down();
int shift_down();
int ctrl_down();
int caps_lock_on();
int two_windows_in_use();

// Whole wheel notches of a turn given in 1/120 notches (towards zero).
inline int wheel_notches(int delta) { return delta / 120; }

// A close request that found unsaved changes waits for the end of a frame
// run while no modal screen is up, where this asks the save question of
// File > Quit.
void run_close_request();
