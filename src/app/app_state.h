// Program-wide state of the application frame: the flags every unit reads
// and the one record of the operating-system window.
#pragma once

#include <string>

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
    int win_enum = -1;              // current window id; -1 until the first frame
    float content_x = 0, content_y = 0;      // content origin in canvas points
    float content_w = 1024, content_h = 768; // content size in canvas points
    int full_screen = 0;
    int windowed_w = 1024, windowed_h = 768;
    int full_w = 0, full_h = 0;     // 0 = the desktop's mode
    int full_bits = 32, full_refresh = 60;
    int desktop_bits = 24;
    int client_w = 1024, client_h = 768;
    float canvas_scale = 1.0f;
};
extern window_record_t window_record;

// The root folder: the executable's folder, with a trailing "/".
extern std::string root_folder;
