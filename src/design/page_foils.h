// Window 900, "Foils" (its body is draw_foils_window).
#pragma once

struct acf_struct;

// Which maximum field the rows show, shared by all rows and tabs: 0 sweep,
// 1 dihedral, 2 incidence, 3 retraction; the kind of the variable-geometry
// box last switched on.
extern int foil_max_kind;

// The part of row j of a tab (-1 for a row the tab does not have).
int foil_row_part(int tab, int row);

// After an airfoil path of part p changed: a right wing or the horizontal
// stabiliser (9, 11, 13, 15, 17) is copied mirrored onto its left twin,
// then the airfoils of every part are reloaded.
void foil_path_changed(acf_struct& acf, int part);
