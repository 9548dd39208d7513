// The Keys window (1528): the key bindings listed and edited.
#pragma once

// Draws the window's page for this frame; layout 0 is the design-window
// layout.
void draw_keys_window(int layout);
