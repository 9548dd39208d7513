// The pages of the Systems window (606), one routine per tab, and what they
// share.  draw_systems_window (design_pages.h) picks the page from
// window_tab; each page draws a fixed layout of controls bound to the
// aircraft's fields and keeps no state of its own.
#pragma once

#include <string>

struct acf_struct;

constexpr int systems_window_id = 606;

void systems_general1_page(acf_struct& acf);    // tab 0
void systems_general2_page(acf_struct& acf);    // tab 1
void systems_warnings_page(acf_struct& acf);    // tab 2
void systems_electrical_page(acf_struct& acf);  // tab 3
// Tabs 4 and 5: the loads of failure indices first to end - 1.
void systems_bus_page(acf_struct& acf, int first, int end);
void systems_limits1_page(acf_struct& acf);     // tab 6
void systems_limits2_page(acf_struct& acf);     // tab 7
void systems_bouncers_page(acf_struct& acf);    // tab 8
void systems_sliders_page(acf_struct& acf);     // tab 9
void systems_arc_colors_page(acf_struct& acf);  // tab 10

// Text of a page in the proportional font (align 0 left, 1 centred on x,
// 2 right-aligned to x; wrap 0 for one line), recorded in the control
// trace as a "label" row with the colour as its digits and the alignment
// as its decimals.
void systems_text(int colour, float x, float y, const std::string& text, float wrap, int align);

// A page's titled frame of style 16 below the window's tab row; negative x,
// y, w and h take the defaults of BTN_panel.  right and top (may be null)
// receive the frame's right edge + 10 and top edge + 10.
void systems_panel(float x, float y, float w, float h, const std::string& title, float* right, float* top);
