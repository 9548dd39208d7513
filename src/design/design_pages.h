// The bodies of the design windows: one routine per window, drawn every
// frame while its window is current, below the frame and tab rows that
// draw_design_window has drawn.  Each takes aircraft slot 0, reads its tab
// from window_tab and lays its panels out below layout_top.
#pragma once

struct acf_struct;

// Drawn by draw_design_window.
void draw_viewpoint_window(acf_struct& acf);          // 600
void draw_instrument_limits_window(acf_struct& acf);  // 601
void draw_engines_window(acf_struct& acf);            // 605
void draw_systems_window(acf_struct& acf);            // 606
void draw_wing_window(acf_struct& acf);               // 608, 609 and 610 (reads the window id)

// Drawn by draw_design_window2.
void draw_misc_objects_window(acf_struct& acf);       // 614
void draw_control_geometry_window(acf_struct& acf);   // 618
void draw_landing_gear_window(acf_struct& acf);       // 620
void draw_weight_balance_window(acf_struct& acf);     // 622
void draw_foils_window(acf_struct& acf);              // 900
void draw_vtol_window(acf_struct& acf);               // 902
void draw_special_controls_window(acf_struct& acf);   // 903
void draw_special_equipment_window(acf_struct& acf);  // 904
void draw_default_weapons_window(acf_struct& acf);    // 908
void draw_weapon_geo_window(acf_struct& acf);         // 909, tabs 0 and 1
void draw_texture_region_window(acf_struct& acf);     // 911
void draw_part_visibility_window(acf_struct& acf);    // 912
// Window 906: page 0 "Art Stab", 1 "Autopilot", 2 "Governor"; reserve is
// the tab-row height given to every panel, dy shifts the whole page.  Any
// other page draws nothing.
void edit_art_stab_page(int page, float reserve, float dy);
