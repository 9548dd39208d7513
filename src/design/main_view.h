// The main 3-D view: the edited aircraft beside the design window, or alone
// in window 0 with its status bar and background-image buttons.
#pragma once

struct acf_struct;

// The background image of the main view (texture slot 1072 while loaded).
extern int main_bg_texture;  // 0 none
extern int main_bg_lock_zoom;
extern float main_bg_zoom;
// The image's start state: none shown, fitted at zoom 1 (start-up puts it
// back; the zoom lock is the user's and stays).
void main_view_background_reset();

// The view's rectangle in window coordinates for the current window; false
// when the current window shows no main view.
bool main_view_rect(float* left, float* bottom, float* right, float* top);
// One frame of the preview spin on flight-model record 0's pose: advances
// the spin angle by dt at 60 degrees per second while it is below its
// target.
void main_view_spin(float dt);
// The show/hide tree at the view's left edge (left + 10 up to the width of
// its labels, bottom to top - 10).
void main_view_show_hide_tree(float left, float bottom, float top);
