// Smoothing of body grids.
#pragma once

struct acf_part;

// Smooths the body's unlocked grid points as one undoable step (0 ellipse,
// 1 total).
void smooth_part(acf_part& part, int flag);
