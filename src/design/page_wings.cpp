// The wing page: geometry, side, location, texture and "snap to" of one
// wing part, its element table (incidence and control-surface flags per
// element) or chord table, and the aircraft preview; and the wing-flex page.
#include "design/page_wings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/part_name.h"
#include "base/localisation.h"
#include "base/pref.h"
#include "plane/preview.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "design/design_rows.h"
#include "design/prop_elements.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "gui/command_registry.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"

// Ticked by the "customize chords" box of wing_page. While it is nonzero, the page shows
// edit_prop_elements in place of element_table, for whichever part is open.
int wing_customize_chords = 0;
// An index into the list that wing_snap_candidates returns, not a part number. The list changes
// with the part and the aircraft, so the same value can mean another wing on another tab, and
// wing_page clamps it before use.
int wing_snap_choice = 0;

// Window 608 maps tabs 0 to 3 to the odd parts 9, 11, 13 and 15, whose even neighbours get no tab,
// and tabs 4 to 6 to parts 17, 18 and 19. Window 609 runs straight through parts 20 to 39. Window
// 610 has two tabs, parts 40 and 48, each the first of a run of eight pylons.
int wing_part_of_tab(int window, int tab)
{
    if (window == 608) {
        if (tab >= 0 && tab <= 3) return 9 + 2 * tab;
        if (tab >= 4 && tab <= 6) return 13 + tab;
        return -1;
    }
    if (window == 609) return tab >= 0 && tab < 20 ? 20 + tab : -1;
    if (window == 610) return tab == 0 || tab == 1 ? 40 + 8 * tab : -1;
    return -1;
}

// The order matters to the caller: wing_page builds the pop-up items from this list and uses the
// chosen item number as an index back into it.
std::vector<int> wing_snap_candidates(const acf_struct& acf, int p)
{
    std::vector<int> out;
    for (int q = 8; q <= 55; ++q) {
        if (q == 8 || q == 10 || q == 12 || q == 14 || q == 16 || q == p) continue;
        if (acf.acf_part_present(q)) out.push_back(q);
    }
    return out;
}

// Ribs bound the elements, so n elements end at rib n: a wing of 4 elements has its tip at rib 4,
// and one of 10 at rib 10, the last entry. A q outside the wing table gives 0.
int wing_tip_rib(const acf_struct& acf, int q)
{
    if (q < 0 || static_cast<size_t>(q) >= acf._wing.size()) return 0;
    return std::clamp<int>(acf._wing[static_cast<size_t>(q)]._els, 0, 10);
}

namespace {

std::string tr(const char* text) { return translate(text); }

// These three values belong to the whole aircraft rather than to one part, which is why
// draw_wing_window comes here without working out a part number. The fields write straight into
// acf.
void wing_flex_page(acf_struct& acf)
{
    BTN_panel(layout_top, 16, -1, -1, -1, -1,
              tr("Wing flex specs. Remember to enter all wing geometry to match in-flight at gross weight at 1 G."),
              nullptr, nullptr);
    BTN_float_field(450, 515, &acf._wing_frac_mass, 3, 2, 0.01f, 0.99f,
                    tr("wing mass|(fraction of total aircraft mass) { How much the wing bounces in turbulence and "
                       "hard landings depends on its share of the aircraft's mass. 0.25 is a good first guess."),
                    nullptr);
    BTN_float_field(450, 565, &acf._wing_mid_dihed_per_g, 3, 2, 0.0f, 9.99f,
                    tr("wing midpoint dihedral increase|(midpoint dihedral increase in degrees per G of lift above "
                       "1-G) { How much the dihedral from the centreline to the middle of the wing grows for each G "
                       "of lift above 1, at gross weight."),
                    nullptr);
    BTN_float_field(450, 465, &acf._wing_damp_rat, 3, 2, 0.01f, 9.99f,
                    tr("wing flex damping|(ratio to default) { The structural damping of the wing: a lower value "
                       "lets the wing oscillate longer."),
                    nullptr);
}

// One flag row of the element table: its caption and the field of element i.
struct flag_row {
    // Passed through tr and rebuild_label again for each element on every drawing, so the table
    // holds the untranslated text.
    const char* caption;
    // Returns the start of the flag array in the given wing, to be indexed by element: field(w)[i]
    // is the flag of element i.
    int32_t* (*field)(acf_wing&);
};
// A lambda without captures converts to the plain function pointer that flag_row holds, and the
// member array decays to a pointer to its first entry.
#define WING_FLAG(name) [](acf_wing& w) -> int32_t* { return w.name; }
// The position in this table is the row number on the page, and trailing_edge_row and the clearing
// loop in element_table name rows by that number. Inserting or moving a row at or before 10 means
// changing both, and the count 23 is repeated in the drawing loop.
const flag_row flag_rows[23] = {
    {"-aileron 1 { Ailerons move differently on each side of the aircraft for roll. There are two sets, for "
     "inboard and outboard ailerons.",
     WING_FLAG(_ailn1)},
    {"-aileron 2 { Ailerons move differently on each side of the aircraft for roll. There are two sets, for "
     "inboard and outboard ailerons.",
     WING_FLAG(_ailn2)},
    {"-roll spoiler 1 { Roll spoilers spoil the lift on one side of the aircraft for roll.", WING_FLAG(_spoi1)},
    {"-roll spoiler 2 { Roll spoilers spoil the lift on one side of the aircraft for roll.", WING_FLAG(_spoi2)},
    {"-drag rudder { Drag rudders split open at the wing tips for yaw, as on flying wings.", WING_FLAG(_yawbr)},
    {"-elevator 1 { Elevators sit on the canard or the horizontal stabiliser, for pitch.", WING_FLAG(_elev1)},
    {"-elevator 2 { Elevators sit on the canard or the horizontal stabiliser, for pitch.", WING_FLAG(_elev2)},
    {"-rudder 1 { Rudders sit on the vertical stabiliser, for yaw.", WING_FLAG(_rudd1)},
    {"-rudder 2 { Rudders sit on the vertical stabiliser, for yaw.", WING_FLAG(_rudd2)},
    {"-flap 1 { Flap set 1: more lift and more drag when deployed.", WING_FLAG(_flap1)},
    {"-flap 2 { Flap set 2: more lift and more drag when deployed.", WING_FLAG(_flap2)},
    {"-slat 1 { Slats let the wing reach a higher angle of attack before it stalls.", WING_FLAG(_slat1)},
    {"-slat 2 { Slats let the wing reach a higher angle of attack before it stalls.", WING_FLAG(_slat2)},
    {"-speed brake 1 { Speed brakes give less lift and more drag.", WING_FLAG(_sbrk1)},
    {"-speed brake 2 { Speed brakes give less lift and more drag.", WING_FLAG(_sbrk2)},
    {"-incidence with ail 1 { The element's incidence changes with aileron input.", WING_FLAG(_inc_ailn1)},
    {"-incidence with ail 2 { The element's incidence changes with aileron input.", WING_FLAG(_inc_ailn2)},
    {"-incidence with elevtr 1 { The element's incidence changes with elevator input.", WING_FLAG(_inc_elev1)},
    {"-incidence with elevtr 2 { The element's incidence changes with elevator input.", WING_FLAG(_inc_elev2)},
    {"-incidence with rudder 1 { The element's incidence changes with rudder input.", WING_FLAG(_inc_rudd1)},
    {"-incidence with rudder 2 { The element's incidence changes with rudder input.", WING_FLAG(_inc_rudd2)},
    {"-incidence with vector { The element's incidence changes with the thrust vector.", WING_FLAG(_inc_vect)},
    {"-incidence with trim { The element's incidence changes with trim, as on flying stabilisers.",
     WING_FLAG(_inc_trim)},
};
#undef WING_FLAG
// Rows 0, 1, 9 and 10 (aileron 1, aileron 2, flap 1, flap 2) share the
// trailing edge of an element: one of them changing clears the other three.
bool trailing_edge_row(int r) { return r == 0 || r == 1 || r == 9 || r == 10; }

// Draws one column per element, with the incidence on top and the 23 flags below it. The element
// count is edited first, so a new count already sets the number of columns in the same drawing.
void element_table(acf_wing& w)
{
    BTN_int_field(40, 428, &w._els, 2, 1, 10,
                  tr("# { The number of pieces the wing is cut into, evenly spaced from root to tip. Each element "
                     "gets its own force computation."));
    // The stored count may lie outside the field's range, for instance in loaded data. Bounding a
    // local copy keeps the loops inside the ten entries of the element tables and leaves the
    // stored value as it is.
    const int els = std::clamp<int>(w._els, 1, 10);
    for (int i = 0; i < els; ++i) {
        // The columns stand 46 apart, so element 0 is at 136 and element 9 at 550, within the 580
        // wide panel that wing_page draws.
        const float x = 136.0f + 46.0f * static_cast<float>(i);
        std::string caption;
        rebuild_label(tr("-incidence { How much the element is aimed up at the front, in degrees."), &caption,
                      i == 0 ? 1 : 0, 0);
        BTN_float_digits(x, 428, &w._incidence[i], 3, 1, 1, caption);
        // Rows go down by 17 from 394, which puts the last one, row 22, at 20.
        for (int r = 0; r < 23; ++r) {
            rebuild_label(tr(flag_rows[r].caption), &caption, i == 0 ? 1 : 0, 0);
            const int changed = BTN_check(x + 16, 394.0f - 17.0f * static_cast<float>(r),
                                          &flag_rows[r].field(w)[i], caption, 0);
            // The exclusion works per element: a change of flap 1 (row 9) on element 3 clears rows
            // 0, 1 and 10 of element 3 and leaves the other elements alone. Boxes of lower rows
            // were already passed in this drawing, so their cleared state shows in the next one.
            if (changed && trailing_edge_row(r))
                for (int o : {0, 1, 9, 10})
                    if (o != r) flag_rows[o].field(w)[i] = 0;
        }
    }
}

// _is_right_mult truncated toward zero, kept inside int range.
int side_of(float mult)
{
    // Converting a float that is not finite or does not fit an int is undefined, so both cases are
    // dealt with before the cast. For example 0.7 gives 0 and -1.0 gives -1.
    if (!std::isfinite(mult)) return 0;
    return static_cast<int>(std::clamp(mult, -1000.0f, 1000.0f));
}

// Called in pairs by wing_page, with sign -1 to make the location relative to origin and +1 to
// make it absolute again. The sum is formed in double and rounded once, when it is stored as a
// float.
void shift_location(acf_part& part, const acf_part& origin, double sign)
{
    part._part_x = static_cast<float>(static_cast<double>(part._part_x) + sign * origin._part_x);
    part._part_y = static_cast<float>(static_cast<double>(part._part_y) + sign * origin._part_y);
    part._part_z = static_cast<float>(static_cast<double>(part._part_z) + sign * origin._part_z);
}

// Draws the page and applies its edits in one pass. The part p must be a valid index into both
// _wing and _part, which draw_wing_window checks. The snap comes before the location fields, so
// they show the new place at once.
void wing_page(acf_struct& acf, int window, int p)
{
    const float W = window_record.content_w, H = window_record.content_h;
    acf_wing& w = acf._wing[static_cast<size_t>(p)];
    acf_part& part = acf._part[static_cast<size_t>(p)];

    // 1. Panels: elements, preview, foil specs, texture.
    float right = 0, top = 0;
    // The panels are laid out from each other's edges: this call fills right and top, the second
    // panel starts at right, the third at top. The third then overwrites right for the fourth, so
    // their order can't change.
    BTN_panel(layout_top, 16, -1, -1, 580, 470, tr("ELEMENT SPECS (ROOT AT LEFT, TIP AT RIGHT)"), &right, &top);
    BTN_panel(layout_top, 18, right, 10, -1, 470, "", nullptr, nullptr);
    BTN_panel(layout_top, 16, 10, top, 550, -1, tr("FOIL SPECS"), &right, nullptr);
    BTN_panel(layout_top, 16, right, top, -1, -1, "", nullptr, nullptr);

    // 2. Snap the root to the tip of another wing.
    const std::vector<int> candidates = wing_snap_candidates(acf, p);
    // With no other wing to snap to, the pop-up is left out altogether, which also means the clamp
    // below never gets an empty range.
    if (!candidates.empty()) {
        std::string items;
        // The names are joined with the separator that BTN_popup is given, so item k of the pop-up
        // is candidates[k].
        for (size_t k = 0; k < candidates.size(); ++k) {
            if (k) items += "-";
            items += part_name(candidates[k]);
        }
        // In 608 and 610 the pop-up stands next to the tab row.  The two full
        // tab rows of 609 leave no room beside them: there it stands under
        // the rows, in the free top-right corner of the texture panel, moved
        // left as far as keeps its bar inside the window.
        float x = 872.0f, y = H - 36.0f;
        if (window == 609) {
            float widest = 0;
            for (int q : candidates) widest = std::max(widest, OGL_string_width(part_name(q)));
            // This w is the width of the pop-up and hides the wing w of the enclosing scope. It is
            // taken from the widest name, with 20 as the least text width.
            const float w = BTN_popup_shown_width(std::max(20.0f, std::trunc(widest)), current_language);
            // Half of w + 28 lies to the right of x, and 22 more stay free up to the window edge.
            // With W = 1024 and w = 100 that gives 938; a narrow pop-up of w = 40 would give 968
            // and is held at 965.
            x = std::min(965.0f, std::floor(W - 22 - (w + 28) / 2));
            y = H - 114.0f;
        }
        if (BTN_popup(x, y, &wing_snap_choice, items, tr("snap to"), '-')) {
            // The shared choice may come from a tab with a longer list, so it is bounded to the
            // present one.
            const int k = std::clamp<int>(wing_snap_choice, 0, static_cast<int>(candidates.size()) - 1);
            const int q = candidates[static_cast<size_t>(k)];
            const acf_wing& tip = acf._wing[static_cast<size_t>(q)];
            const int n = wing_tip_rib(acf, q);
            // The location is copied once and no link is kept: moving the other wing later leaves
            // this part where it is. The copy is an absolute location, so it has to be made before
            // window 610 shifts the part to relative values.
            part._part_x = tip._crib_x_arm[n];
            part._part_y = tip._crib_y_arm[n];
            part._part_z = tip._crib_z_arm[n];
        }
    }

    // 3. Geometry.
    BTN_arm_digits(100, 615, &w._semilen_SEG, 0,
                   tr("semi-length|(wing semi-length, root to tip, ALONG THE 25% CHORD, not span (--) { The length "
                      "of each wing along the line through the 25% chord points, from root to tip."),
                   '-', 5, 2, nullptr);
    BTN_arm_digits(100, 565, &w._Croot, 0,
                   tr("root chord|(--) { The chord from leading to trailing edge at the root."), '-', 5, 2, nullptr);
    BTN_arm_digits(100, 515, &w._Ctip, 0, tr("tip chord|(--) { The chord from leading to trailing edge at the tip."),
                   '-', 5, 2, nullptr);
    // In degrees. The element areas in edit_prop_elements shrink with its cosine, so 60 degrees of
    // sweep halves them.
    BTN_float_field(270, 565, &w._sweep_design, 3, 1, -90, 90, tr("sweep|(deg) { The angle the wing is swept back."),
                    nullptr);
    BTN_float_field(260, 515, &w._dihed_design, 4, 1, -90, 90, tr("dihedral| { The angle the wing is raised."),
                    nullptr);

    // 4. Side, for the parts that are not right-hand masters.
    if (p >= 18) {
        // The radio buttons need an int, so the multiplier is converted for them and stored back
        // on every drawing, clicked or not. A value that truncates to 0 matches neither button.
        int s = side_of(w._is_right_mult);
        BTN_radio(325, 525, &s, 1, tr("|(RIGHT wing)"));
        BTN_radio(325, 505, &s, -1, tr("|(LEFT wing)"));
        w._is_right_mult = static_cast<float>(s);
    }

    // 5. Location; a pylon's relative to the propeller of engine 1.
    const acf_part& origin = acf._part[0];
    // The fields below then show and edit the offset from part 0: with the propeller at 4 and the
    // pylon at 10 they show 6, and typing 7 stores 11. The shift back must be reached on every
    // path, or the part would keep the relative location. In this window p is 40 or 48, so part
    // and origin are never the same.
    if (window == 610) shift_location(part, origin, -1.0);
    BTN_arm_digits(470, 615, &part._part_z, 1, tr("long arm|(--) { 25% chord of the wing root"), 'z', 5, 2,
                   nullptr);
    BTN_arm_digits(470, 565, &part._part_x, 1, tr("lat arm|(--) { 25% chord of the wing root"), 'x', 5, 2,
                   nullptr);
    BTN_arm_digits(470, 515, &part._part_y, 1, tr("vert arm|(--) { 25% chord of the wing root"), 'y', 5, 2,
                   nullptr);
    if (window == 610) shift_location(part, origin, 1.0);

    // 6. Texture rectangles.
    BTN_check(790, 650, &part._part_tex, tr("use second aircraft texture|for this part"), 0);
    struct texture_row {
        float x, y;
        float* field;
        const char* caption;
    };
    // The t2 fields are the upper edges of the rectangles and t1 the lower ones, s1 the left and
    // s2 the right. The four fields for the bottom of the wing repeat the layout of the top ones,
    // 230 further right.
    const texture_row textures[] = {
        {650, 615, &part._top_t2, "texture top|(ratio, top of wing)"},
        {620, 565, &part._top_s1, "left"},
        {680, 565, &part._top_s2, "|right (ratio)"},
        {650, 515, &part._top_t1, "texture bot|(ratio, top of wing)"},
        {880, 615, &part._bot_t2, "texture top|(ratio, bottom of wing)"},
        {850, 565, &part._bot_s1, "left"},
        {910, 565, &part._bot_s2, "|right (ratio)"},
        {880, 515, &part._bot_t1, "texture bot|(ratio, bottom of wing)"},
    };
    for (const texture_row& t : textures) BTN_float_field(t.x, t.y, t.field, 4, 3, 0, 1, tr(t.caption), nullptr);

    // 7. Which engines carry this pylon (engine e's pylon is part p + e).
    if (p == 40 || p == 48) {
        // Eight is the length of a pylon run: from 40 it ends at 47, and a ninth engine would
        // reach part 48, the start of the second run.
        const int engines = std::clamp<int>(acf._num_engn, 0, 8);
        for (int e = 0; e < engines; ++e) {
            const std::string caption =
                e == 0 ? tr("-Engine Has Pylon { Whether this engine has a pylon.") : std::string();
            char* exists = reinterpret_cast<char*>(&acf._part[static_cast<size_t>(p + e)]._part_specs_eq);
            if (BTN_check_char(300.0f + 20.0f * static_cast<float>(e), 687, exists, caption)) {
                // A pylon whose box has just changed gets a semi-length of at least 0.1, so a 0
                // becomes 0.1 while 3.5 stays. Writing the test as a negation also catches a value
                // that is not a number.
                float& semilen = acf._wing[static_cast<size_t>(p + e)]._semilen_SEG;
                if (!(semilen > 0.1f)) semilen = 0.1f;
            }
        }
    }

    // 8, 9. The chord table or the element table.
    BTN_check(500, 463, &wing_customize_chords, tr("|customize chords"), 0);
    // Neither table is drawn for a part that does not exist. The parts of these windows start at
    // 9, so edit_prop_elements takes its wing layout here, not the propeller one.
    if (acf.acf_part_present(p)) {
        if (wing_customize_chords)
            edit_prop_elements(acf, 90, 425, p);
        else
            element_table(w);
    }

    // 10. The aircraft preview in the pose of its flight-model record, the
    // one the view keys turn and move (as in the main view), passed unchanged.
    if (const flt_struct* flt = acf.acf_flt)
        draw_aircraft_view(acf, pref_values.draw_type, 600, 10, W - 10, 480, flt->view_pos[0], flt->view_pos[1],
                           flt->view_pos[2], flt->view_psi, flt->view_the, flt->view_phi, preview_zoom);
}

}  // namespace

// The window is checked before it is used as an index into window_tab. The flex tab has to be
// taken out before wing_part_of_tab, which returns -1 for it and would end the drawing.
void draw_wing_window(acf_struct& acf)
{
    const int window = window_record.win_enum;
    if (window < 608 || window > 610) return;
    const int tab = window_tab[window];
    if (window == 608 && tab == 7) {
        wing_flex_page(acf);
        return;
    }
    const int p = wing_part_of_tab(window, tab);
    // wing_page indexes both tables without checks of its own, so a part beyond either of them
    // stops here and nothing is drawn.
    if (p < 0 || static_cast<size_t>(p) >= acf._wing.size() || static_cast<size_t>(p) >= acf._part.size()) return;
    wing_page(acf, window, p);
}
