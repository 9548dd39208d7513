// Window 900, "Foils": the four airfoil files of every lifting part and
// propeller, and the variable-geometry boxes and maxima of the wings.
#include "design/page_foils.h"

#include <string>

#include "acf/acf_struct.h"
#include "acf/airfoil.h"
#include "base/app_state.h"
#include "base/localisation.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "gui/butn.h"
#include "gui/butn_fields.h"
#include "gui/butn_text.h"

// Draws the airfoil window row by row: the tab and row are turned into an index into the
// aircraft's wing records, and the row then edits that record in place. A newly chosen airfoil
// name goes through foil_path_changed, which updates the paired part and reloads the airfoils. The
// variable below is shared by all rows and says which maximum they show: 0 sweep, 1 dihedral, 2
// incidence, 3 retraction. It follows the box ticked last, in whichever row that was.
int foil_max_kind = 0;

// Returns -1 for a row the tab does not have, and callers must test for it before indexing. Tabs 2
// to 5 hold five parts each from 20 on, so tab 3, row 2 gives 20 + 5 + 2 = 27; tabs 6 and 7 go on
// from 40 and 48.
int foil_row_part(int tab, int row)
{
    // The first five entries are the odd halves of pairs, whose even partner is one lower and has
    // no row here. Parts 18 and 19 stand alone. The order must match the names in row_label.
    static const int wings[7] = {9, 11, 13, 15, 17, 18, 19};
    if (row < 0) return -1;
    switch (tab) {
    case 0: return row < 8 ? row : -1;
    case 1: return row < 7 ? wings[row] : -1;
    case 2:
    case 3:
    case 4:
    case 5: return row < 5 ? 20 + 5 * (tab - 2) + row : -1;
    case 6: return row < 8 ? 40 + row : -1;
    case 7: return row < 8 ? 48 + row : -1;
    default: return -1;
    }
}

void foil_path_changed(acf_struct& acf, int part)
{
    // Only paired parts are copied to their partner, for example 9 to 8. The copy comes before the
    // reload so that the new names are in both parts when the airfoils are read.
    if (part == 9 || part == 11 || part == 13 || part == 15 || part == 17) acf.acf_copy_part(part, part - 1, 1);
    reload_part_airfoils(acf, 1);
}

namespace {
// Does not check the row, so it may be called only for rows that foil_row_part accepts; row 7 of
// tab 1 would read past the names. Misc wings are numbered across their four tabs: tab 3, row 2 is
// 2 + 1 + 5 = 8.
std::string row_label(int tab, int row)
{
    static const char* const wings[7] = {"WING 1", "WING 2", "WING 3", "WING 4", "HSTAB", "VSTAB 1", "VSTAB 2"};
    switch (tab) {
    case 0: return translate("Prop ") + std::to_string(row + 1);
    case 1: return translate(wings[row]);
    case 6: return translate("Pylons 1");
    case 7: return translate("Pylons 2");
    default: return translate("Misc Wing ") + std::to_string(row + 1 + 5 * (tab - 2));
    }
}

void foil_row(acf_struct& acf, int tab, int row, int p)
{
    // Rows are 75 apart, counted down from the window's top: with a height of 800, row 0 stands at
    // 684 and row 2 at 534.
    const float row_y = window_record.content_h - 116 - 75.0f * static_cast<float>(row);
    BTN_panel(layout_top, 16, -1, row_y - 12, -1, 66, row_label(tab, row), nullptr, nullptr);
    // Tested after the panel is drawn, so an absent part still shows its titled, empty frame.
    if (!acf.acf_part_present(p)) return;
    acf_wing& w = acf._wing[static_cast<size_t>(p)];

    struct path_row { float x, dy; aifl_ref* ref; const char* caption; };
    // Root files stand on the left and tip files on the right, with the lower Reynolds number
    // above the higher. The pointers lead into the wing record, so the fields change the aircraft
    // directly.
    const path_row paths[4] = {
        {75, 25, &w._afl_file_R0,
         "lo Re { This is the airfoil section that the plane will use at this wing's ROOT. The default airfoil "
         "assigned by Frambeck is usually adequate for most purposes if you are not sure about which airfoil to "
         "select. The airfoil you select will decide the cross-section shape of the wing and resulting flight "
         "performance."},
        {75, 0, &w._afl_file_R1,
         "hi Re { This is the airfoil section that the plane will use at this wing's ROOT at a second, higher, "
         "Reynolds number. If you enter a different airfoil file for the second, higher, Reynolds number (optional) "
         "then Aviona will linearly interpolate airfoil results between the two foils depending on the Reynolds "
         "number in flight."},
        {410, 25, &w._afl_file_T0,
         "{ This is the airfoil section that the plane will use at this wing's TIP. If it is different than the foil "
         "you have selected for the ROOT, then Aviona will linearly interpolate airfoil results across the wing from "
         "root to tip. If you want more foil control than this, then you can join multiple wings together to form "
         "one big wing."},
        {410, 0, &w._afl_file_T1,
         "{ This is the airfoil section that the plane will use at this wing's TIP at a second, higher, Reynolds "
         "number. If you enter a different airfoil file for the second, higher, Reynolds number (optional) then "
         "Aviona will linearly interpolate airfoil results between the two foils depending on the Reynolds number in "
         "flight."},
    };
    for (const path_row& r : paths) {
        // A copy, not a reference, since the field overwrites the name it is compared with.
        const std::string before = r.ref->name;
        // The field reports a finished dialog, confirmed or cancelled: only
        // a new name counts as a change.
        if (BTN_path_field_chr(r.x, row_y + r.dy, 999, 3, &r.ref->name, 40, translate(r.caption), 280) &&
            r.ref->name != before) {
            foil_path_changed(acf, p);
            break;  // the rest of the row's paths wait for the next frame
        }
    }
    // Propellers have airfoils but no variable geometry, so their rows end here.
    if (tab == 0) return;

    struct box_row { float dy; int* value; int kind; const char* caption; };
    const box_row boxes[4] = {
        {39, &w._var_sweep, 0,
         "-variable-sweep { Indicate here if this wing is variable sweep. If so, enter the sweep of the wings when "
         "fully swept here. Enter the sweep of the wings when UNswept in the primary wing screens."},
        {24, &w._var_dihed, 1,
         "-variable-dihedral { Indicate here if this wing is variable dihedral. If so, enter the dihedral of the "
         "wings when fully activated here. Enter the dihedral of the wings when UNactivated in the primary wing "
         "screens."},
        {9, &w._var_incid, 2,
         "-variable-incidence { Indicate here if this wing is variable incidence. If so, enter the incidence that can "
         "be added here. There is an incidence control handle that you can add in the Panel window."},
        {-6, &w._var_retract, 3,
         "-retractable { Indicate here if this wing is retractable. If so, enter the fraction of its total span that "
         "can retract. There is a retraction control handle that you can add in the Panel window."},
    };
    // Ticking a box selects its maximum; clearing one leaves the selection as it was.
    for (const box_row& b : boxes)
        if (BTN_check(835, row_y + b.dy, b.value, translate(b.caption), 0) && *b.value) foil_max_kind = b.kind;

    // The four maxima share this one place, and the tests on foil_max_kind let at most one of them
    // appear. A wing with both sweep and retraction set shows only the retraction while the kind
    // is 3, and a row without the selected feature shows none.
    const float my = row_y + 16;
    if (w._var_sweep && foil_max_kind == 0)
        BTN_float_field(920, my, &w._sweep_full_aft, 3, 1, -90, 90,
                        translate("maximum sweep|(deg) { This is the maximum sweep that the wing can go to... Enter the "
                                  "minimum value in the standard wing window if the wing has variable-sweep wings. "
                                  "Variable-sweep wings allow wings-out flying for low-speed performance, and "
                                  "wings-swept flying for flight above Mach 0.7 or so."),
                        nullptr);
    if (w._var_dihed && foil_max_kind == 1)
        BTN_float_field(920, my, &w._dihed_full_up, 4, 1, -180, 180,
                        translate("maximum dihedral|(deg) { This is the maximum dihedral that the wing can go to... "
                                  "Enter the minimum value in the standard wing window if the wing has "
                                  "variable-dihedral wings."),
                        nullptr);
    if (w._var_incid && foil_max_kind == 2)
        BTN_float_field(920, my, &w._incid_full_up, 3, 1, -90, 90,
                        translate("maximum incidence|(deg) { This is the maximum incidence that can be ADDED to the "
                                  "incidence entered in the various Wing windows. This is used for variable-incidence "
                                  "aircraft."),
                        nullptr);
    // Unlike the three angles this is a fraction of the span: 0.25 lets a quarter of it retract.
    if (w._var_retract && foil_max_kind == 3)
        BTN_float_field(920, my, &w._retract_max, 3, 2, 0, 1,
                        translate("maximum retraction|(ratio) { This is the maximum amount that this wing can retract, "
                                  "as a ratio of its span."),
                        nullptr);
}
}  // namespace

void draw_foils_window(acf_struct& acf)
{
    const int tab = window_tab[900];
    // Ten rows are tried whatever the tab; foil_row_part turns down the surplus.
    for (int row = 0; row < 10; ++row) {
        const int p = foil_row_part(tab, row);
        // The size test also guards the unchecked index in foil_row, should the aircraft hold
        // fewer wing records than the tabs can name.
        if (p < 0 || p >= static_cast<int>(acf._wing.size())) continue;
        foil_row(acf, tab, row, p);
    }
}
