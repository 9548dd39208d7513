/*
 * Turns client pixels into content points in ui_mouse and keeps the last place seen, so that it
 * can be mapped again after the window record changes.
 */
#include "app/pointer_map.h"

#include "base/app_state.h"

namespace {
// Where the pointer was last seen in one of the program's windows.
struct pointer_seen {
    bool known = false;
    pointer_place place;
} g_pointer;
}  // namespace

void mouse_map_pointer(const pointer_place& p)
{
    const window_record_t& wr = window_record;
    float s = wr.canvas_scale;
    ui_mouse.x = p.x / s;
    // Flips y to run upwards: client_h 800, p.y 200 and scale 2 give 300.
    ui_mouse.y = (wr.client_h - p.y) / s;
    if (p.second_window) {
        ui_mouse.x += wr.client_w / s;
    } else {
        ui_mouse.x -= wr.content_x;
        ui_mouse.y -= wr.content_y;
    }
}

void mouse_pointer_seen(const pointer_place& p)
{
    g_pointer = {true, p};
    mouse_map_pointer(p);
}

void mouse_follow_content_origin()
{
    if (g_pointer.known) mouse_map_pointer(g_pointer.place);
}

void mouse_forget_pointer() { g_pointer = pointer_seen(); }
