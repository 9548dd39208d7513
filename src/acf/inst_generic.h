// Draws the generic instrument named by inst_draw_ctx with its preview
// value, and lets the mouse work its click zones as the simulator would.
// Only the value drawn this frame changes: nothing is written back to the
// instrument, the preview values or the aircraft.  The canvas calls
// inst_draw_begin(slot) first, moves the drawing origin to the instrument
// and calls inst_draw_begin(-1) afterwards.
#pragma once

void draw_generic_instrument();

// The preview value of an instrument before key-frame mapping, and the
// blink flag of an annunciator (the animation's second half).
float generic_preview_value(int slot, int* blink);
