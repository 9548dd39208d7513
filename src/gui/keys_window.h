// The Keys window (1528): the list of key bindings with add and delete; a
// binding is selected by its row and takes the next key pressed (with the
// modifiers held); its command is chosen by group and command boxes or
// through the open dialog's command tree.  An immediate-mode screen drawn
// every frame while the window is current; the bindings are written at
// shut-down.
#pragma once

#include <string>

constexpr int keys_window_id = 1528;
constexpr int keys_window_rows = 34;  // rows the list shows at once

// The selected binding, -1 when none.  Kept between frames and visits.
extern int keys_window_selected;
// The first binding the list shows.
extern int keys_window_scroll;

// Draws the window's page for this frame; layout 0 is the design-window
// layout (no tab rows above the page).
void draw_keys_window(int layout);

// The caption of a binding's row: "-", the modifier words and a blank when
// there are modifiers, and the key name.
std::string keys_window_row_caption(int code, int mods);
// The folder part of a command path with its trailing "/" ("fbk/operation/"
// of "fbk/operation/undo", "fbk/" of "fbk/operation/"); "" when there is none.
std::string keys_window_group_of(const std::string& path);
