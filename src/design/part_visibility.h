// The Part Visibility window (912): one box per part of the edited aircraft;
// a ticked box hides that part.  Two buttons show or hide all parts at once.
#pragma once

constexpr int part_visibility_window_id = 912;

// The column and row of part index i in the window's grid of boxes: the
// propellers, wings and stabilisers, misc wings, pylons, fuselage and misc
// bodies, nacelles and wheel fairings each take a column.  Any index outside
// the part enumeration raises the program-wide alert and gives column 0.
void part_visibility_cell(int index, int* column, int* row);

// The window's body (draw_part_visibility_window) is declared with the
// other bodies in design/design_pages.h.
