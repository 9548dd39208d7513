// Program-wide state of the application frame: the flags every unit reads,
// the one record of the operating-system window and the per-frame mouse.
#pragma once

#include <string>

#include "base/file_ops.h"

// app_flags entries: 1 quit, 2 the interface can draw, 4 the file system is
// case sensitive (always 0), 5 accept this frame, 6 cancel this frame,
// 7 delete this frame, 8 a window switch has happened.
enum {
    flag_quit = 1,
    flag_ui_ready = 2,
    flag_case_sensitive = 4,
    flag_accept = 5,
    flag_cancel = 6,
    flag_delete = 7,
    flag_switched = 8
};
extern int app_flags[16];

struct window_record_t {
    int win_enum = -1;                       // current window id; -1 until the first frame
    int last_switch = -1;                    // the id made current by the last switch_window
    float content_x = 0, content_y = 0;      // content origin in canvas points
    float content_w = 1024, content_h = 768; // content size in canvas points
    int full_screen = 0;
    int windowed_w = 1024, windowed_h = 768;
    int full_w = 0, full_h = 0;              // 0 = the desktop's mode
    int full_bits = 0, full_refresh = 0;
    int desktop_bits = 24;                   // colour depth of every pixel format
    int client_w = 1024, client_h = 768;
    float canvas_scale = 1.0f;               // canvas points per pixel
};
extern window_record_t window_record;

// Hook set by the application at start-up (app_install_hooks): the state of
// the main window pair, gl_window_state(-1); 2 while the second window is
// open.  While it is null the state counts as 0.
extern int (*gl_window_state_hook)(int s);
inline int main_window_state() { return gl_window_state_hook ? gl_window_state_hook(-1) : 0; }

// The translated title of the current window.
extern std::string window_title;
// The weapon file edited in window 909: the path it goes by (empty for a
// weapon without a file) with its stamp as it stood on the disk when it
// was read or last written.  The one record of the weapon's file.
extern own_file_record edited_weapon_file;

// The mouse as every control sees it in one frame.  Index 0 is the left
// button, 1 the right.
struct ui_mouse_t {
    float x = 0, y = 0;                  // canvas points from the content origin, y up
    float menu_open_x = 0, menu_open_y = 0;
    int pressed[2] = {0, 0};             // went down this frame
    int released[2] = {0, 0};            // went up this frame
    int click[2] = {0, 0};
    int double_click[2] = {0, 0};
    int held[2] = {0, 0};
    int held_quarter[2] = {0, 0};        // held longer than 0.25 s
    int held_second[2] = {0, 0};         // held longer than 1 s
    float press_time[2] = {0, 0};        // seconds since start
    float last_activity = 0;
    int wheel = 0;                       // whole notches not yet used
    int key_went_down = 0;
    // The modifiers (1 Shift, 2 Alt, 4 Ctrl, as key flags) held when the
    // latest input given was made: a press, release or move handled this
    // frame reads those it was made with, whenever it is handled (input
    // waits its turn), not the keyboard as it is by then.
    int mods = 0;
};
extern ui_mouse_t ui_mouse;

// The cursor wanted this frame: 0 the arrow, 1 leave the shape alone,
// 2 hidden, 3 to 24 a sprite drawn from the interface image.
extern int requested_cursor;

// The help text of the control under the mouse, for this frame only.
extern std::string hover_help_text;
// A line of text on the window, in content points; right < left: none.
struct text_line_box {
    float left = 0, bottom = 0, right = -1, top = -1;
    bool none() const { return right < left; }
    bool holds(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};
// The line the help text shows whole, for this frame only: the help box
// stands clear of it, so that the line stays in sight beside the whole text.
extern text_line_box hover_help_line;

// The instance and start-up show command handed to the program entry.
extern int app_show_command;

// The root folder: the executable's folder, with a trailing "/".
extern std::string root_folder;

inline bool is_modal_window(int id) { return id >= 991 && id <= 1004; }

// The modal screens running frames of their own now: the alert screen, the
// questions, the open and save dialogs, the about box, and work that runs
// frames while it holds the program (the walk that saves every aircraft
// again).  While one runs, nothing starts beneath it: the menu bar and the
// command keys do nothing until it has ended.  Each such loop holds a
// modal_screen_scope while it runs.
extern int modal_screens_running;
inline bool modal_screen_running() { return modal_screens_running > 0; }
struct modal_screen_scope {
    modal_screen_scope() { ++modal_screens_running; }
    ~modal_screen_scope() { --modal_screens_running; }
    modal_screen_scope(const modal_screen_scope&) = delete;
    modal_screen_scope& operator=(const modal_screen_scope&) = delete;
};

// A close request of the main window (its close box) that waits: the
// modal screens up end as their Cancel would, and once none is left the
// frame loop quits as File > Quit does, asking about unsaved work.
extern bool close_request_waiting;
// A modal screen ends now, as cancelled: a close request waits for it, or
// the program is quitting.
inline bool modal_screen_must_end() { return app_flags[flag_quit] != 0 || close_request_waiting; }

// 1 when Enter or Escape closes window id: every window but the start
// screen, the alert and question screens and the file dialogs.
inline int window_closes_on_key(int id)
{
    switch (id) {
    case 0: case 994: case 995: case 996: case 997: case 999: case 1000: case 1001: case 1002: case 1003:
        return 0;
    default:
        return 1;
    }
}
