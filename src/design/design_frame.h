// The per-frame design step of every window outside the modal range.
#pragma once

// Draws the current design window, then keeps the edited aircraft's derived
// data current.
void design_frame();
// The second half of the design step (design_update.h): slot 0 brought into
// a consistent state after the frame's edits, and its preview posed.
void update_aircraft_and_main_view();

// Draws the current design window and its tab bar.
void draw_design_window();
// Puts the views of the design windows back to their start state.
void design_view_state_reset();
// The selected tab of each design window, indexed by window id.
extern int window_tab[1600];
