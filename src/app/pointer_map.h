// The mouse position in the current window's content, from where the pointer
// is in one of the program's windows, and where the pointer was last seen:
// a window switch moves the content origin under a pointer at rest.
#pragma once

// Where the pointer is: client pixels, y downwards, of the main window or,
// with two windows in use, of the second one, whose content continues the
// first's to the right.
struct pointer_place {
    int x = 0, y = 0;
    bool second_window = false;
};

// Sets the mouse position (ui_mouse.x, y: content points of the current
// window) for a pointer at p.
void mouse_map_pointer(const pointer_place& p);
// Remembers p as where the pointer was last seen, then maps it.
void mouse_pointer_seen(const pointer_place& p);
// The mouse position again from where the pointer was last seen, in the
// current window's content (a window switch moved the content origin under
// it); nothing before the pointer was seen.
void mouse_follow_content_origin();
// Forgets where the pointer was seen (for tests that place the mouse).
void mouse_forget_pointer();
