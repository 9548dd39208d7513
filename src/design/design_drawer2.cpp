// The second half of the design-window drawer: the bodies of the windows
// from Misc Objects on.  Each test reads the current window id afresh, so a
// body that makes another window current lets a later row draw that one.
#include "acf/acf_struct.h"
#include "base/app_state.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "gui/keys_window.h"

void draw_design_window2(acf_struct& acf)
{
    const window_record_t& wr = window_record;
    if (wr.win_enum == 614) draw_misc_objects_window(acf);
    if (wr.win_enum == 618) draw_control_geometry_window(acf);
    if (wr.win_enum == 620) draw_landing_gear_window(acf);
    if (wr.win_enum == 622) draw_weight_balance_window(acf);
    if (wr.win_enum == 900) draw_foils_window(acf);
    if (wr.win_enum == 902) draw_vtol_window(acf);
    if (wr.win_enum == 903) draw_special_controls_window(acf);
    if (wr.win_enum == 904) draw_special_equipment_window(acf);
    // Artificial stability: the page of the window's tab, the window checked
    // again before each page.
    for (int page = 0; page < 3; ++page)
        if (wr.win_enum == 906 && window_tab[906] == page) edit_art_stab_page(page, layout_top, 0);
    if (wr.win_enum == 908) draw_default_weapons_window(acf);
    if (wr.win_enum == 909) draw_weapon_geo_window(acf);
    if (wr.win_enum == 911) draw_texture_region_window(acf);
    if (wr.win_enum == 912) draw_part_visibility_window(acf);
    if (wr.win_enum == 1528) draw_keys_window(0);
}
