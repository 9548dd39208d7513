// Windows 608 "Wings", 609 "Misc Wings" and 610 "Engine Pylons": one wing
// part per tab on the shared wing page, and the wing-flex page of 608.
#pragma once

#include <string>
#include <vector>

struct acf_struct;

// Shared by the three windows and all their tabs for the whole run.
extern int wing_customize_chords;
extern int wing_snap_choice;

// The part a tab of window 608, 609 or 610 edits; -1 for the flex tab and
// for any other window or tab.
int wing_part_of_tab(int window, int tab);

// The parts "snap to" offers for part p: 8 to 55 without the mirrored left
// parts 8, 10, 12, 14, 16 and without p, those that exist, in order.
std::vector<int> wing_snap_candidates(const acf_struct& acf, int p);

// The rib entry "snap to" reads as the tip of wing q: its element count
// bounded to the 11 entries of the rib tables (no elements gives the root).
int wing_tip_rib(const acf_struct& acf, int q);
