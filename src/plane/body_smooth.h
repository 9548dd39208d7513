// Smoothing of body grids.
#pragma once

struct acf_part;

// Smooths the body's unlocked grid points as one undoable step "Smooth
// part." (total 0: towards the ellipse of each station; 1: also along the
// length, keeping the mean radius).  body names the grid for the undo
// capture (the part index, or 24 for the edited weapon's body); -1 leaves
// the choice to the current window.
void smooth_part(acf_part& part, int total, int body = -1);
