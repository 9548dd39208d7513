// The start-screen picture and the program's microsecond clock.  The
// picture "intro.png" is cut into 512 x 512 tiles held in fixed texture
// slots from 1026 on and drawn from them while no window is current.
#pragma once

#include <cstdint>
#include <mutex>

#include "base/sys_services.h"

// Microseconds since the first call (0 at the first call).  The first call
// happens on the main thread at start-up; afterwards any thread may call it.
int64_t usec_clock();

struct back_tex_state_t {
    std::mutex lock;          // the loader may run while worker threads exist
    int tile_columns = 4;     // 4 x 4 before the first load, 2 x 2 after it
    int tile_rows = 4;
    int image_width = 0;      // the intro picture as loaded
    int image_height = 0;
    int colour = 0;           // palette entry the tiles are drawn with
    stopwatch upload_watch;   // started when the tiles were uploaded
};
extern back_tex_state_t back_tex_state;

constexpr int back_tex_first_ref = 1026;
constexpr int back_tex_tile = 512;
constexpr int back_tex_grid = 2048;

// Loads "intro.png" into the tiles; only on the start screen (window -1).
void OGL_back_tex_load();
// Draws the picture; with depth_only its opaque parts write the nearest
// depth and no colour.
void OGL_back_tex_draw(int depth_only);
