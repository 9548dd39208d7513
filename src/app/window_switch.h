// Window switching: which of the program's windows (design windows, panel
// editors, modal screens) fills the one OS window, with its title, content
// size and origin; the hover help box and the mouse cursor.
#pragma once

#include <string>
#include <vector>

#include "base/app_state.h"
#include "ogl/OGL_text_layout.h"

// Makes window id current.  Leaving the current window for another first
// writes back an edit in progress (gui_commit_pending_edits): what it edits
// is shown there, and the window left no longer draws its editor.
void switch_window(int id);
// The current window made anew (for a redraw, or for a new size of the
// client) as switch_window makes it, but the control that holds the
// keyboard focus keeps it: a redraw or a resize between keys typed into a
// field moves no focus.
void remake_window();
void hover_help(int id);

// The title (untranslated, "" = keep the current one) and content size of a
// window id for a client area; the content is the client where the window
// has no fixed size.
struct window_layout {
    const char* title;
    float width, height;
};
window_layout window_layout_of(int id, int client_w, int client_h);
// True for the ids of the program's windows (design windows, panel
// editors, modal screens), each of which draws something.
bool window_is_known(int id);

// The content origin of a content size on a client area (canvas scale s).
void content_origin(int id, int client_w, int client_h, float content_w, float content_h, float s, float* x,
                    float* y);

// Makes the current window (a modal screen, whose size the table fixes) at
// least h points high, never higher than window_height_most, and centres it on the
// client again; a window already that high stays as it is.  The height it
// has comes back.  switch_window, also on a resize, sets the table's height
// again, so a screen whose text needs more room asks each pass.
float grow_window_height(float h);
// The highest a window can be: the client's height in canvas points, less
// what its frame needs above and below.
float window_height_most();

// The hover help box: left and bottom edges of the text area and its height,
// for a text of n bytes at the mouse position (content coordinates).
struct help_box {
    float x, y, h;
};
help_box hover_help_box(size_t text_bytes, float mouse_x, float mouse_y, float origin_x, float origin_y,
                        int client_w, int client_h);
// The help box b moved off a line it would cover (left, bottom, right, top,
// content points): under it, or over it where the client has no room
// below; the drawn box (24 points below the text area, 14 above) keeps a
// point between it and the line and the 10-point margin of the client.
// The rows of the hover help's text, broken at its 394-point width, and
// the step from one row's baseline to the next: 10 points, or more where
// the ink of the rows needs it (Chinese fills a row's whole height), so that
// a point stays clear between the ink of one row and the next.
struct hover_help_rows_t {
    std::vector<std::string> rows;
    std::vector<OGL_text_direction> direction;  // of the paragraph each row belongs to
    float step = 10;
};
hover_help_rows_t hover_help_rows(const std::string& text);
help_box help_box_clear_of(help_box b, const text_line_box& line, float origin_y, int client_h);

// The help box of the panel editor screens, whose tool bar runs along the
// top: the text area fitted to the text (its widest line's width and its
// line count; 394 points wide at most) and put just below and right of the
// pointer, above it where the client has no room below; the box (drawn 19
// points beyond the text area at the sides, 24 below and 14 above, and at
// least 70 x 60) never leaves the client by the 10-point margins.
struct help_box_fitted {
    float x, y, w, h;
};
help_box_fitted hover_help_box_near(float text_width, int lines, float mouse_x, float mouse_y, float origin_x,
                                    float origin_y, int client_w, int client_h);

// A cursor sprite: its rectangle in the interface image (pixels) and its
// offset from the pointer.
struct cursor_sprite {
    int left, right, bottom, top;
    int dx, dy;
};
cursor_sprite cursor_sprite_of(int shape, bool left_held);
