// The per-frame design step of every window outside the modal range.
#pragma once

// Draws the current design window, then keeps the edited aircraft's derived
// data current.
void design_frame();
// The second half of the design step: derived data of slot 0 after the
// frame's edits.
void update_aircraft_and_main_view();
