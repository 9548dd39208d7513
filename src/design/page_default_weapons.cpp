// Window 908, "Default Weapons": the 24 hard-points of the aircraft, twelve
// a tab, each with its attachment row, whether the weapon is carried
// inside, and the weapon file it carries at start.
#include <string>

#include "acf/acf_struct.h"
#include "acf/wepn.h"
#include "acf/wpn_struct.h"
#include "base/localisation.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "design/design_rows.h"
#include "gui/butn.h"
#include "gui/butn_text.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"

void draw_default_weapons_window(acf_struct& acf)
{
    // The panel stays below the tab row, so both tabs can be reached.
    BTN_panel(layout_top, 16, -1, -1, -1, -1, "", nullptr, nullptr);
    OGL_draw_string(52, 40, 580, translate("longitudinal, lateral, and vertical object attach arm"), 9999, 0, 0, 1);
    OGL_draw_string(52, 385, 580, translate("heading, pitch, and roll offsets (deg)"), 9999, 0, 0, 1);

    const int tab = window_tab[908];
    const std::string internal = translate("|internal");
    const std::string help = translate(
        "{ This is the default weapon for this hard-point. Create any weapons you like in the 'Create Weapons' "
        "window and apply them to the aircraft here.");
    for (int k = 0; k < 12; ++k) {
        const int i = 12 * tab + k;
        if (i < 0 || i >= static_cast<int>(acf._wpna.size())) continue;
        const float y = 550.0f - 45.0f * static_cast<float>(k);
        acf_attach& a = acf._wpna[static_cast<size_t>(i)];
        wpn_struct* w = i < static_cast<int>(acf.wpn_slots.size()) ? &acf.wpn_slots[static_cast<size_t>(i)] : nullptr;
        if (attach_to_row(40, y, a, 0) && w) {
            w->weapon_kind = 0;
            w->weapon_loaded = 0;
        }
        BTN_check(550, y, &a._v10_is_internal, internal, 0);
        // A dialog that ends without a new choice leaves a loaded slot alone.
        const std::string before = a._v10_att_file_stl;
        if (BTN_path_field_chr(640, y, 999, 4, &a._v10_att_file_stl, 40, help, 350) && w &&
            !a._v10_att_file_stl.empty() && (a._v10_att_file_stl != before || !w->weapon_loaded))
            wepn_read_write(*w, 0, 0, i, a._v10_att_file_stl, 0);
    }
}
