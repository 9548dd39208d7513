// One frame of input for the control tests, as the frame loop prepares it:
// the mouse record, the frame count, the focus dropped on a press, and an
// empty focus list.
#pragma once

#include "app/app_state.h"
#include "app/frame_clock.h"
#include "app/placeholders.h"
#include "gui/butn_standin.h"

struct test_mouse {
    float x = 0, y = 0;
    int press = 0;    // left button went down this frame
    int release = 0;  // left button went up this frame
    int held = 0;     // left button is down
};

inline void begin_test_frame(const test_mouse& m)
{
    frame_clock.frame_count += 1;
    for (int i = 0; i < tick_count; ++i) frame_clock.real_ticks[i] = 0;
    ui_mouse.x = m.x;
    ui_mouse.y = m.y;
    ui_mouse.pressed[0] = m.press;
    ui_mouse.released[0] = m.release;
    ui_mouse.held[0] = m.held || m.press;
    ui_mouse.held_quarter[0] = 0;
    if (m.press) BTN_focused = 0;
    requested_cursor = 0;
    hover_help_text.clear();
    butn_standin_begin_frame();
}

// The mouse far away from every control.
inline void begin_idle_frame() { begin_test_frame(test_mouse{-500, -500}); }
