// Window 618, "Control Geometry": control surface sizes and deflections,
// flap and slat specifications with the detent table, speed-dependent
// travel, trim and deflection rates, the speed brakes and control forces.
// Every control edits a field of aircraft slot 0 directly.
#include "design/page_control_geometry.h"

#include <algorithm>
#include <string>

#include "acf/acf_struct.h"
#include "base/localisation.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "design/design_rows.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"

// Lift, drag and moment increments for each flap type at full scale, which is a mean chord ratio
// of 0.35 or more; draw_controls_tab scales them down for narrower flaps. The row order must match
// the flap popup's items and the texts in control_geometry_hint, because one type number indexes
// all three.
const flap_type_factors flap_type_coefficients[flap_type_count] = {
    {0.83f, 0.14f, -0.25f},  // plain flap
    {1.23f, 0.08f, -0.38f},  // slotted flap
    {1.45f, 0.06f, -0.42f},  // slotted fowler
    {1.6f, 0.10f, -0.46f},   // double slotted fowler
    {1.9f, 0.14f, -0.5f},    // triple slotted fowler
    {1.0f, 0.14f, -0.29f},   // split flap
};

// Draws a panel and passes its right and top edges back so that the next panel can start there.
// Either pointer may be null when the caller has no neighbour to place.
void design_panel(float reserve, int style, float x, float y, float w, float h, const std::string& title,
                  float* right, float* top)
{
    // Locals take the edges even if the caller wants neither, because the trace needs both to work
    // out the panel's size.
    float r = 0, t = 0;
    BTN_panel(reserve, style, x, y, w, h, title, &r, &t);
    if (right) *right = r;
    if (top) *top = t;
    if (BTN_trace.on) {
        // A negative x or y is traced as 10, the margin. The edges handed back lie 10 beyond the
        // panel, so the gap is taken off again: from x 10 with an edge of 560, the width recorded
        // is 560 - 10 - 10 = 540.
        const float x0 = x < 0 ? 10 : x, y0 = y < 0 ? 10 : y;
        BTN_trace_add("panel", x0, y0, r - 10 - x0, t - 10 - y0, style, 0, 0, 0, title, nullptr);
    }
}

// The items come as one string split at '-', so an item name must not contain a hyphen. The result
// is passed on as it is; callers take nonzero to mean that the user has just picked something.
int design_popup(float x, float y, int* value, const std::string& items, const std::string& caption)
{
    return BTN_popup(x, y, value, items, caption, '-');
}

// What the hint box on the first tab explains. The popups there write these three and the box
// reads them in the same call, and they keep their values between frames, so the text stays until
// another type is picked. They start out on the plain flap, and they are not part of the aircraft.
int flap_hint_type = 0;
int slat_hint_type = 0;
// Tells which of the two type numbers counts. Flap and slat types both start at 0, so the number
// alone could not say which text is meant.
int hint_shows_slat = 0;

// Picks the text for a type and returns it untranslated; the caller translates it. A type outside
// its table gives an empty string, which the hint box takes as nothing to draw, so an odd value in
// an aircraft does not index past the texts.
std::string control_geometry_hint(int shows_slat, int type)
{
    // Indexed by flap type, in the order of the flap popup's items. The array size is tied to
    // flap_type_count, but a text left out would only leave a null entry at the end and not stop
    // the build, so add one with each new type.
    static const char* const flap_hints[flap_type_count] = {
        "Plain flaps are the simplest type of flap. It is simply a control surface that pivots down, producing "
        "some extra lift and bit of drag.",
        "Slotted flaps are a more effective type of flap. A 'slot' (or gap) between the flap and the wing SPEEDS "
        "THE AIR UP AS IT PASSES OVER THE FLAP, producing more lift. The wing pitches down more, though.",
        "Slotted Fowler flaps move BACK AND DOWN when deployed. A 'slot' along the flap SPEEDS THE AIR UP OVER THE "
        "TOP OF THE FLAP, and keeps it from stalling as well, producing lots of extra lift.",
        "Slotted Double-Fowler flaps moves BACK AND DOWN when deployed. Multiple 'slots' along the flap SPEED THE "
        "AIR UP OVER THE TOP OF THE FLAP, and keep it from stalling as well, producing lots of extra lift.",
        "Slotted Triple-Fowler flaps moves BACK AND DOWN when deployed. Multiple 'slots' along the flap SPEED THE "
        "AIR UP OVER THE TOP OF THE FLAP, and keep it from stalling as well, producing lots of extra lift.",
        "Split flaps lower the bottom surface of the wing, but the top surface of the wing remains stationary! This "
        "produces a high-drag 'wedge'. You get lots of lift, but tons of drag!",
    };
    // Indexed by slat type: 0 is the Krueger flap, 1 the slat, as in the slat popup.
    static const char* const slat_hints[2] = {
        "A Krueger flap extends out of the LEADING EDGE of the wing to manage the airflow to delay the onset of a "
        "stall, allowing slower flight at higher angles of attack without stalling.",
        "A slat extends forwards out of the LEADING EDGE of the wing to manage the airflow and form a slot to allow "
        "hi-energy air to flow through it to delay the onset of a stall, allowing slower flight at higher angles of "
        "attack without stalling.",
    };
    // The same number is checked against a different limit on each side: type 3 has a text as a
    // flap but gives an empty string as a slat.
    if (shows_slat) return type >= 0 && type < 2 ? slat_hints[type] : "";
    return type >= 0 && type < flap_type_count ? flap_hints[type] : "";
}

namespace {
std::string tr(const std::string& s) { return translate(s); }

// The caption of a repeated column: no texts, the help of `caption`.
std::string help_only(const std::string& translated_caption)
{
    std::string out;
    // Wants the caption after translation, as the parameter says, so one translated string can
    // serve the labelled field and its unlabelled neighbour.
    rebuild_label(translated_caption, &out, 0, 0);
    return out;
}

// One chord ratio with the range 0 to 0.5. The size rows ignore the result, but the flap chords
// use it to tell that the lift, drag and moment figures have to be worked out again.
int chord_field(float x, float y, float* value, const std::string& caption)
{
    return BTN_float_field(x, y, value, 3, 2, 0, 0.5f, caption, nullptr);
}

// ---------------------------------------------------------------- tab 0
const char* const chord_help_end = " THIS IS THE CHORD RATIO AT THE ROOT THEN TIP OF THE CONTROL.";

// Describes one line of the size list. The chords are member pointers and not addresses, so the
// table can be static and constant and still serve whichever aircraft is passed in.
struct size_row {
    float y;
    float acf_fixed::*root;
    float acf_fixed::*tip;
    const char* caption;  // up to its help text
    const char* help;     // the surface's sentence, before the common ending
};

// Rows whose deflections are a down (left) field and an up (right) field.
struct deflection_pair {
    // These pairs carry no row position: the n-th pair belongs to the n-th size row, and the loop
    // in draw_controls_tab relies on that.
    float acf_fixed::*first;
    float acf_fixed::*second;
};

// Draws the root and tip chord fields of one surface side by side. The root field carries the full
// caption and the tip field only its help, so the label does not appear twice while both fields
// still explain themselves.
void draw_sizes_row(acf_struct& acf, const size_row& row)
{
    // Caption, help and the common ending are joined first and translated as one string, so a
    // change to the ending changes the lookup text of all the rows.
    const std::string caption = tr(std::string(row.caption) + " { " + row.help + chord_help_end);
    // The parentheses are needed: unary & binds tighter than .*, so without them the expression
    // would take the address of the aircraft first.
    chord_field(110, row.y, &(acf.*row.root), caption);
    chord_field(160, row.y, &(acf.*row.tip), help_only(caption));
}

// Draws the size list on the left and the flap specifications on the right. Popups and chord
// fields only raise change flags while drawing; the figures that follow from them are filled in
// near the end, after their own fields have been drawn, so new values show up in the next frame.
void draw_controls_tab(acf_struct& acf)
{
    float right = 0, top = 0;
    // The right edge that comes back here is where the flap panel begins, so this panel has to be
    // drawn first.
    design_panel(layout_top, 16, 10, 10, 540, -1, tr("CONTROL SIZES"), &right, &top);
    design_panel(layout_top, 16, right, 10, -1, -1, tr("FLAP SPECS"), nullptr, nullptr);

    // The order matters: rows 0 to 5 are matched by index with the deflection pairs, and rows 6 to
    // 10 are named one by one after the loop. Insert a surface in the middle and both places have
    // to follow.
    static const size_row rows[] = {
        {665, &acf_fixed::_ailn1_cratR, &acf_fixed::_ailn1_cratT, "aileron 1 chord ratio|",
         "The inboard ailerons: the fraction of the wing chord the aileron takes, typically 0.20 to 0.30."},
        {615, &acf_fixed::_ailn2_cratR, &acf_fixed::_ailn2_cratT, "aileron 2 chord ratio|",
         "The outboard ailerons: the fraction of the wing chord the aileron takes, typically 0.20 to 0.30."},
        {565, &acf_fixed::_elev1_cratR, &acf_fixed::_elev1_cratT, "elevator 1 chord ratio|",
         "The main elevator: the fraction of the stabilizer chord it takes, typically 0.25 to 0.45."},
        {515, &acf_fixed::_elev2_cratR, &acf_fixed::_elev2_cratT, "elevator 2 chord ratio|",
         "A second elevator, for example on a canard: the fraction of the chord it takes, typically 0.25 to 0.45."},
        {465, &acf_fixed::_rudd1_cratR, &acf_fixed::_rudd1_cratT, "rudder 1 chord ratio|",
         "The main rudder: the fraction of the fin chord it takes, typically 0.25 to 0.45."},
        {415, &acf_fixed::_rudd2_cratR, &acf_fixed::_rudd2_cratT, "rudder 2 chord ratio|",
         "A second rudder, for example on a twin fin: the fraction of the fin chord it takes, typically 0.25 to "
         "0.45."},
        {365, &acf_fixed::_spoi1_cratR, &acf_fixed::_spoi1_cratT, "roll spoiler 1 chord ratio|",
         "Roll spoilers raised on the wing going down to help roll: typically 0.10 to 0.20 of the chord."},
        {315, &acf_fixed::_spoi2_cratR, &acf_fixed::_spoi2_cratT, "roll spoiler 2 chord ratio|",
         "A second set of roll spoilers: typically 0.10 to 0.20 of the chord."},
        {215, &acf_fixed::_yawbr_cratR, &acf_fixed::_yawbr_cratT, "drag rudder chord ratio|",
         "Split surfaces at the wing tips that open to yaw the plane by drag, as on flying wings: typically 0.20 "
         "of the chord."},
        {165, &acf_fixed::_sbrk1_cratR, &acf_fixed::_sbrk1_cratT, "speedbrake 1 chord ratio|",
         "Wing speedbrakes (lift dumpers) raised to add drag and dump lift: typically 0.10 to 0.20 of the chord."},
        {115, &acf_fixed::_sbrk2_cratR, &acf_fixed::_sbrk2_cratT, "speedbrake 2 chord ratio|",
         "A second set of wing speedbrakes: typically 0.10 to 0.20 of the chord."},
    };

    // Each of these captions names both directions and is written beside the second field of a
    // pair; the first field gets the help alone.
    const std::string down_up = tr(
        "|control surface down then up { The travel of the surface in degrees from neutral: first down, then "
        "up. Typically 15 to 30 degrees each way.");
    const std::string left_right = tr(
        "|control surface left then right { The travel of the rudder in degrees from neutral: first left, then "
        "right. Typically 20 to 30 degrees each way.");
    const std::string spoiler_up = tr(
        "|roll spoiler up { How far the roll spoiler rises at full roll input, in degrees. Typically 30 to 60 "
        "degrees.");
    const std::string roll_to_engage = tr("roll input to engage|(ratio)");
    const std::string drag_rudder = tr(
        "|drag rudder def { How far each half of the drag rudder opens at full rudder, in degrees. Typically 60 "
        "degrees.");
    const std::string flight_def = tr(
        "|speedbrake FLIGHT def { How far the speedbrakes rise in flight with the handle fully back, in degrees. "
        "If you put the speedbrake handle in the upper 'arm' position, then they can go all the way to GROUND "
        "deployment, which could be more than flight deployment, to dump all lift off the wings.");
    const std::string ground_def = tr(
        "|speedbrake GROUND def { How far the speedbrakes rise on the ground (armed handle), in degrees. "
        "Typically 45 to 60 degrees.");

    // Runs parallel to the first six size rows: ailerons, elevators, rudders, two of each. The
    // loop's bound of 6 is the length of this list and not of the row table, which is longer.
    static const deflection_pair pairs[] = {
        {&acf_fixed::_ailn1_dn, &acf_fixed::_ailn1_up}, {&acf_fixed::_ailn2_dn, &acf_fixed::_ailn2_up},
        {&acf_fixed::_elev1_dn, &acf_fixed::_elev1_up}, {&acf_fixed::_elev2_dn, &acf_fixed::_elev2_up},
        {&acf_fixed::_rudd1_lf, &acf_fixed::_rudd1_rt}, {&acf_fixed::_rudd2_lf, &acf_fixed::_rudd2_rt},
    };
    for (int i = 0; i < 6; ++i) {
        const size_row& row = rows[i];
        draw_sizes_row(acf, row);
        // Indices 0 to 3 are ailerons and elevators, which move down and up; 4 and 5 are the
        // rudders, which move left and right.
        const std::string& cap = i < 4 ? down_up : left_right;
        BTN_float_digits(230, row.y, &(acf.*pairs[i].first), 3, 1, 0, help_only(cap));
        BTN_float_digits(280, row.y, &(acf.*pairs[i].second), 3, 1, 0, cap);
    }
    // From here on the surfaces differ in what stands beside their chords, so they are written
    // out. The y values repeat those in the row table (365 is the y of rows[6]) and have to be
    // changed together with them.
    draw_sizes_row(acf, rows[6]);
    BTN_float_digits(230, 365, &acf._spoi1_up, 3, 1, 0, spoiler_up);
    BTN_float_digits(400, 365, &acf._roll_to_eng_spo1, 3, 2, 0, roll_to_engage);
    draw_sizes_row(acf, rows[7]);
    BTN_float_digits(230, 315, &acf._spoi2_up, 3, 1, 0, spoiler_up);
    BTN_float_digits(400, 315, &acf._roll_to_eng_spo2, 3, 2, 0, roll_to_engage);
    draw_sizes_row(acf, rows[8]);
    BTN_float_digits(230, 215, &acf._yawbr_ud, 3, 1, 0, drag_rudder);
    draw_sizes_row(acf, rows[9]);
    // The two speedbrake sets have separate deflections for flight, at x 230, and for the ground,
    // at x 400. Nothing here ties one to the other, so either may be the larger.
    BTN_float_digits(230, 165, &acf._sbrk1_up_flit, 3, 1, 0, flight_def);
    BTN_float_digits(400, 165, &acf._sbrk1_up_grnd, 3, 1, 0, ground_def);
    draw_sizes_row(acf, rows[10]);
    BTN_float_digits(230, 115, &acf._sbrk2_up_flit, 3, 1, 0, flight_def);
    BTN_float_digits(400, 115, &acf._sbrk2_up_grnd, 3, 1, 0, ground_def);

    // FLAP SPECS.
    int slat_changed[2] = {0, 0}, flap_changed[2] = {0, 0};
    // Item 0 is the Krueger flap and item 1 the slat. The hint texts and the stall-angle presets
    // further down depend on these positions.
    const std::string slat_items = tr("krueger flap-slat");
    const std::string slat_caption =
        tr("slat type { The kind of leading-edge device: a Krueger flap folds out from under the leading edge, "
           "a slat moves forward and opens a slot.");
    int* const slat_type[2] = {&acf._slat1_type, &acf._slat2_type};
    // Set 1 is the upper row and set 2 the lower one. Each pass draws one popup and, on a pick,
    // notes the new type for the hint box and raises that set's own flag, so the other set's
    // figures are not touched.
    for (int k = 0; k < 2; ++k) {
        if (design_popup(675, k ? 615 : 665, slat_type[k], slat_items, slat_caption)) {
            // Read after the popup call, which has by then stored the new choice; reading it
            // before would show the hint for the old type.
            slat_hint_type = *slat_type[k];
            hint_shows_slat = 1;
            slat_changed[k] = 1;
        }
    }
    // The six names stand in the order of flap_type_coefficients. Splitting is at '-', which is
    // why "double slotted fowler" is written with blanks.
    const std::string flap_items =
        tr("plain flap-slotted flap-slotted fowler-double slotted fowler-triple slotted fowler-split flap");
    int* const flap_type[2] = {&acf._flap1_type, &acf._flap2_type};
    const std::string flap_caption[2] = {
        tr("flap 1 { The kind of trailing-edge flap of flap set 1. Choosing a type fills in its Cl, Cd and Cm "
           "below from the flap chord ratios."),
        tr("flap 2 { The kind of trailing-edge flap of flap set 2. Choosing a type fills in its Cl, Cd and Cm "
           "below from the flap chord ratios."),
    };
    for (int k = 0; k < 2; ++k) {
        // Works like the slat popups, but turns the hint box over to flaps. If the user picks a
        // slat and then a flap, the box explains the flap, as the last choice decides.
        if (design_popup(665, k ? 515 : 565, flap_type[k], flap_items, flap_caption[k])) {
            flap_hint_type = *flap_type[k];
            hint_shows_slat = 0;
            flap_changed[k] = 1;
        }
    }
    const std::string stall_inc = tr(
        "increase in stall angle from L.E.D. deployment|(deg) { How many degrees later the wing stalls with the "
        "leading-edge device fully out. Typically 6 for a Krueger flap and 8 for a slat.");
    // Open to editing after a type has been picked: the preset is written only in the frame of the
    // pick, so a figure typed here stays until the type is chosen again.
    BTN_float_digits(880, 665, &acf._slat1_inc, 2, 0, 0, stall_inc);
    BTN_float_digits(880, 615, &acf._slat2_inc, 2, 0, 0, stall_inc);

    const std::string flap_root = tr(
        "flap root chord ratio| { The fraction of the wing chord the flap takes at its root, typically 0.20 to "
        "0.35. Changing it fills in the flap's Cl, Cd and Cm from its type.");
    const std::string flap_tip = tr(
        "flap tip chord ratio| { The fraction of the wing chord the flap takes at its tip, typically 0.20 to "
        "0.35. Changing it fills in the flap's Cl, Cd and Cm from its type.");
    // A change of either chord raises the same flag as a change of type, since the three
    // coefficients depend on both. Editing a chord therefore replaces any coefficients typed in by
    // hand for that flap set.
    if (chord_field(820, 565, &acf._flap1_cratR, flap_root)) flap_changed[0] = 1;
    if (chord_field(820, 515, &acf._flap2_cratR, flap_root)) flap_changed[1] = 1;
    if (chord_field(940, 565, &acf._flap1_cratT, flap_tip)) flap_changed[0] = 1;
    if (chord_field(940, 515, &acf._flap2_cratT, flap_tip)) flap_changed[1] = 1;

    // Common ending of the three coefficient helps, which say that the figures are for an infinite
    // wing and not for the finished aircraft.
    const char* const infinite_end =
        " at max flap deflection FOR THE INFINITE-WING CASE, Finite-wing effects will be applied.";
    const std::string cl = tr(std::string("flap Cl| { The lift coefficient the flap adds") + infinite_end);
    const std::string cd = tr(std::string("flap Cd| { The drag coefficient the flap adds") + infinite_end);
    const std::string cm = tr(std::string("flap Cm| { The pitching moment coefficient the flap adds") + infinite_end);
    BTN_float_digits(690, 465, &acf._flap1_cl, 4, 3, 0, cl);
    BTN_float_digits(690, 415, &acf._flap2_cl, 4, 3, 0, cl);
    BTN_float_digits(810, 465, &acf._flap1_cd, 4, 3, 0, cd);
    BTN_float_digits(810, 415, &acf._flap2_cd, 4, 3, 0, cd);
    // The moment fields pass 1 where lift and drag pass 0, and so take a minus sign: the moments
    // in the coefficient table are all negative.
    BTN_float_digits(930, 465, &acf._flap1_cm, 4, 3, 1, cm);
    BTN_float_digits(930, 415, &acf._flap2_cm, 4, 3, 1, cm);

    BTN_check(625, 365, &acf._flaps_are_infinite,
              tr("|flaps are infinitely-adjustable between detents { Add all the detents you like to trigger slat "
                 "deflections and overspeed warnings (Remember that the first detent has a different "
                 "max-allowable flap-deployment speed as set in the VIEWPOINTS screen!), but you will HOLD the "
                 "flaps up/down button to run the flaps up and down smoothly as long as the button is held. This "
                 "allows you to select any flap setting, without being constrained to flap detents."),
              0);
    BTN_float_field(625, 315, &acf._flap_deftime, 3, 1, 0.1f, 99.9f,
                    tr("flap def time|(sec) { The time the flaps take to run from fully up to fully down. "
                       "Typically 10 to 20 seconds."),
                    nullptr);
    // Counts the settings after the first, so the table below has one column more than this
    // number: 3 detents give four columns, 0 still gives one.
    BTN_int_field(645, 265, &acf._flap_detents, 1, 0, 9,
                  tr("flap detents| { The number of flap settings after the first (up), 0 to 9. Each detent gets "
                     "a column in the table below."));

    // Detent table: each element is at least the one before it.
    const std::string flap_help = tr("{ This is the flap deflection in degrees at this flap detent.");
    const std::string slat_help = tr("{ This is the slat deflection in ratio at this flap detent.");
    // The count indexes arrays, so it is held to 0 to 9 here for the loop even though the field
    // has that range already: a value from elsewhere, say 12, draws ten columns. The aircraft's
    // own number is not changed by this.
    const int last = std::clamp(acf._flap_detents, 0, 9);
    for (int i = 0; i <= last; ++i) {
        // Columns are 38 apart, so the last possible one, i = 9, starts at x 957.
        const float x = 615.0f + 38.0f * static_cast<float>(i);
        // The lower limit is the detent to the left, or -90 in the first column, which has none.
        // With 0 and 10 in the first two columns the third gets the range 10 to 90. Columns are
        // drawn from left to right, so each limit is read after the field it comes from.
        const float flap_lo1 = i == 0 ? -90.0f : acf._flap1_dn[i - 1];
        // Only the first column names the row; the others pass a caption that starts at the '{'
        // and so has help but no label, which would not fit in 38 points.
        BTN_float_field(x, 215, &acf._flap1_dn[i], 2, 0, flap_lo1, 90,
                        i == 0 ? tr("flap 1 { This is the flap deflection in degrees at this flap detent.")
                               : flap_help,
                        nullptr);
        const float flap_lo2 = i == 0 ? -90.0f : acf._flap2_dn[i - 1];
        BTN_float_field(x, 165, &acf._flap2_dn[i], 2, 0, flap_lo2, 90,
                        i == 0 ? tr("flap 2 { This is the flap deflection in degrees at this flap detent.")
                               : flap_help,
                        nullptr);
        // Slats are held as a ratio of full travel, so the first column starts from 0 and the
        // upper limit is 1, where the flaps have degrees.
        const float slat_lo1 = i == 0 ? 0.0f : acf._slat1_dn[i - 1];
        BTN_float_field(x, 115, &acf._slat1_dn[i], 2, 1, slat_lo1, 1,
                        i == 0 ? tr("slat 1 { This is the slat deflection in ratio at this flap detent.")
                               : slat_help,
                        nullptr);
        const float slat_lo2 = i == 0 ? 0.0f : acf._slat2_dn[i - 1];
        BTN_float_field(x, 65, &acf._slat2_dn[i], 2, 1, slat_lo2, 1,
                        i == 0 ? tr("slat 2 { This is the slat deflection in ratio at this flap detent.")
                               : slat_help,
                        nullptr);
    }

    // Hint box.
    BTN_frame2(18, 710, 250, 260, 90, "", 1);
    // The slat flag also selects which of the two remembered types is handed over, so a type is
    // never looked up in the other kind's texts.
    const std::string hint = control_geometry_hint(hint_shows_slat, hint_shows_slat ? slat_hint_type : flap_hint_type);
    // An empty hint skips the translation, the trace and the drawing, and leaves just the empty
    // frame.
    if (!hint.empty()) {
        const std::string text = tr(hint);
        if (BTN_trace.on) BTN_trace_add("label", 720, 320, 240, 0, 0, 0, 0, 0, text, nullptr);
        OGL_draw_string(56, 720, 320, text, 240, 0, 0, 1);
    }

    // What a changed type or chord ratio implies.
    float* const slat_inc[2] = {&acf._slat1_inc, &acf._slat2_inc};
    // Runs only for a slat set whose popup was used in this frame. Doing it on every frame would
    // overwrite whatever the user types in the stall-angle field.
    for (int k = 0; k < 2; ++k) {
        if (!slat_changed[k]) continue;
        // Type 0 presets 6 degrees and type 1 presets 8, the typical figures given in the field's
        // help. Another type number leaves the angle as it is.
        if (*slat_type[k] == 0) *slat_inc[k] = 6;
        if (*slat_type[k] == 1) *slat_inc[k] = 8;
    }
    // Gathers the addresses of one flap set's inputs and results, so the same calculation can
    // serve both sets although the aircraft keeps them as separately named fields.
    struct flap_fields {
        float *root, *tip, *cl, *cd, *cm;
    };
    const flap_fields flaps[2] = {
        {&acf._flap1_cratR, &acf._flap1_cratT, &acf._flap1_cl, &acf._flap1_cd, &acf._flap1_cm},
        {&acf._flap2_cratR, &acf._flap2_cratT, &acf._flap2_cl, &acf._flap2_cd, &acf._flap2_cm},
    };
    for (int k = 0; k < 2; ++k) {
        if (!flap_changed[k]) continue;
        const int type = *flap_type[k];
        // The type indexes the coefficient table, so a number outside it is skipped here and the
        // coefficients keep their values.
        if (type < 0 || type >= flap_type_count) continue;
        // The mean of root and tip chord as a share of 0.35, held to 0 to 1. Chords of 0.30 and
        // 0.20 average 0.25 and give 0.714, so a slotted flap gets a Cl of 1.23 x 0.714 = 0.879
        // and a Cm of about -0.271. At a mean above 0.35 the table values apply in full and a
        // wider flap adds nothing more.
        const float s = std::clamp((*flaps[k].root + *flaps[k].tip) * 0.5f / 0.35f, 0.0f, 1.0f);
        *flaps[k].cl = s * flap_type_coefficients[type].cl;
        *flaps[k].cd = s * flap_type_coefficients[type].cd;
        *flaps[k].cm = s * flap_type_coefficients[type].cm;
    }

    // The result is ignored because no other field on this tab is worked out from the surface
    // type.
    design_popup(150, 65, &acf._con_smooth,
              tr("corrugated with gaps-smooth with gaps-smooth with no gaps-high energy slots"),
              tr("control surface type { How clean the hinge line of the control surfaces is: gaps and "
                 "corrugation cost effectiveness, high energy slots add some."));
}

// ---------------------------------------------------------------- tab 1
void draw_phase_out_tab(acf_struct& acf)
{
    // One panel fills the tab. Each row gives a surface two speeds and the share of its travel
    // allowed at each.
    design_panel(layout_top, 16, -1, -1, -1, -1, "", nullptr, nullptr);
    // One surface's four fields as member pointers, so the table does not depend on a particular
    // aircraft. Only the first speed has a caption of its own, as it has to name the surface; the
    // other three captions are the same in all rows.
    struct phase_row {
        const char* caption;
        float acf_fixed::*v1;
        float acf_fixed::*rat1;
        float acf_fixed::*v2;
        float acf_fixed::*rat2;
    };
    static const phase_row rows[] = {
        {"AILERON 1: low-end speed (kias)", &acf_fixed::_ailn1_v1, &acf_fixed::_ailn1_rat1, &acf_fixed::_ailn1_v2,
         &acf_fixed::_ailn1_rat2},
        {"AILERON 2: low-end speed (kias)", &acf_fixed::_ailn2_v1, &acf_fixed::_ailn2_rat1, &acf_fixed::_ailn2_v2,
         &acf_fixed::_ailn2_rat2},
        {"ELEVATOR 1: low-end speed (kias)", &acf_fixed::_elev1_v1, &acf_fixed::_elev1_rat1, &acf_fixed::_elev1_v2,
         &acf_fixed::_elev1_rat2},
        {"ELEVATOR 2: low-end speed (kias)", &acf_fixed::_elev2_v1, &acf_fixed::_elev2_rat1, &acf_fixed::_elev2_v2,
         &acf_fixed::_elev2_rat2},
        {"RUDDER 1: low-end speed (kias)", &acf_fixed::_rudd1_v1, &acf_fixed::_rudd1_rat1, &acf_fixed::_rudd1_v2,
         &acf_fixed::_rudd1_rat2},
        {"RUDDER 2: low-end speed (kias)", &acf_fixed::_rudd2_v1, &acf_fixed::_rudd2_rat1, &acf_fixed::_rudd2_v2,
         &acf_fixed::_rudd2_rat2},
        {"SPOILER 1: low-end speed (kias)", &acf_fixed::_spoi1_v1, &acf_fixed::_spoi1_rat1, &acf_fixed::_spoi1_v2,
         &acf_fixed::_spoi1_rat2},
        {"SPOILER 2: low-end speed (kias)", &acf_fixed::_spoi2_v1, &acf_fixed::_spoi2_rat1, &acf_fixed::_spoi2_v2,
         &acf_fixed::_spoi2_rat2},
        {"YAW-BRAKE: low-end speed (kias)", &acf_fixed::_yawbr_v1, &acf_fixed::_yawbr_rat1, &acf_fixed::_yawbr_v2,
         &acf_fixed::_yawbr_rat2},
    };
    const std::string low_travel = tr("|low-end control travel (ratio)");
    const std::string high_speed = tr("hi-end speed (kias)");
    const std::string high_travel = tr("|hi-end control travel (ratio)");
    // The row number gives the height: 665 for the first row, 50 less for each one after it, down
    // to 265 for the yaw brake. The bound is written as a number, so a row added to the table
    // needs it raised.
    for (int i = 0; i < 9; ++i) {
        const phase_row& r = rows[i];
        const float y = 665.0f - 50.0f * static_cast<float>(i);
        BTN_float_digits(150, y, &(acf.*r.v1), 3, 0, 0, tr(r.caption));
        BTN_float_field(200, y, &(acf.*r.rat1), 3, 2, 0, 1, low_travel, nullptr);
        // The low-end speed is the lower limit for the high-end one: with 120 in the first field
        // this one gets the range 120 to 999. It is read after the low-end field has been drawn,
        // so an edit there counts at once.
        BTN_float_field(410, y, &(acf.*r.v2), 3, 0, acf.*r.v1, 999, high_speed, nullptr);
        BTN_float_field(460, y, &(acf.*r.rat2), 3, 2, 0, 1, high_travel, nullptr);
    }
}

// ---------------------------------------------------------------- tab 2
void draw_trim_tab(acf_struct& acf)
{
    // The lower panel is drawn first because its top edge is where the trim panel starts. The
    // fields come afterwards, trim above and deflection times below.
    float top = 0;
    design_panel(layout_top, 16, 10, 10, -1, 200, tr("Control Deflection Speeds and Limits"), nullptr, &top);
    design_panel(layout_top, 16, 10, top, -1, -1, tr("Trim Limits, Speeds, and Tabs"), nullptr, nullptr);

    // Translates the caption for its caller, so the plain texts below must not be passed through
    // tr beforehand.
    auto digits = [](float x, float y, float* v, int d, int e, int neg, const char* caption) {
        BTN_float_digits(x, y, v, d, e, neg, tr(caption));
    };
    // Trim limits come in pairs at x 180 and 230. The first caption names both directions and the
    // second, starting with '|', adds the unit, so the two read as one label.
    digits(180, 665, &acf._stab_trim_dn, 3, 1, 0, "all-moving stabilizer trim trailing-edge down then up");
    digits(230, 665, &acf._stab_trim_up, 3, 1, 0,
           "|(degrees surface deflection elevator or stabilator or stabilizer)");
    digits(180, 565, &acf._ailn_dn_trim, 3, 1, 0, "aileron trim surface down then up");
    digits(230, 565, &acf._ailn_up_trim, 3, 1, 0, "|(degrees surface deflection)");
    digits(180, 515, &acf._elev_dn_trim, 3, 1, 0, "elevator trim surface down then up");
    digits(230, 515, &acf._elev_up_trim, 3, 1, 0, "|(degrees surface deflection elevator)");
    digits(180, 465, &acf._rudd_lf_trim, 3, 1, 0, "rudder trim surface left then right");
    digits(230, 465, &acf._rudd_rt_trim, 3, 1, 0, "|(degrees surface deflection)");
    digits(180, 415, &acf._cyclic_lf_trim_rat, 3, 2, 0, "cyclic trim left then right");
    digits(230, 415, &acf._cyclic_rt_trim_rat, 3, 2, 0,
           "|(fraction of total cyclic travel, following trim deflection times shown above for roll)");
    digits(180, 365, &acf._cyclic_dn_trim_rat, 3, 2, 0, "cyclic trim down then up");
    digits(230, 365, &acf._cyclic_up_trim_rat, 3, 2, 0,
           "|(fraction of total cyclic travel, following trim deflection times shown above for pitch)");
    // The slow limit is a difference below the redline, so this field passes 1 to accept a minus
    // sign, while the fast limit two lines down passes 0.
    digits(180, 265, &acf._rrpm_trim_rpm_slow, 3, 0, 1, "helicopter rotor RPM trim slow then fast");
    // The digits field has no range arguments, so the limits are applied after it: 20 becomes 0
    // and -150 becomes -100. This happens on each drawing of the tab, also to a value that came in
    // with the aircraft.
    acf._rrpm_trim_rpm_slow = std::clamp(acf._rrpm_trim_rpm_slow, -100.0f, 0.0f);
    digits(230, 265, &acf._rrpm_trim_rpm_fast, 3, 0, 0, "|(rpm difference from nominal redline in engine window)");
    // The mirror of the slow limit, 0 to 100, so slow can never end up above fast; both may be 0.
    acf._rrpm_trim_rpm_fast = std::clamp(acf._rrpm_trim_rpm_fast, 0.0f, 100.0f);

    const char* const trim_time_help =
        " { The time the trim takes to run from centre to either end of its travel. Typically 10 to 20 seconds.";
    // Times share one column at x 525 and stand at the height of the trim they belong to. The
    // range starts at 0.01, so a travel time of zero is not offered here, unlike the deflection
    // times further down, where 0 has a meaning.
    auto time_field = [&](float y, float* v, const char* caption) {
        BTN_float_field(525, y, v, 3, 1, 0.01f, 99.99f, tr(std::string(caption) + trim_time_help), nullptr);
    };
    time_field(565, &acf._ailn_trim_time, "aileron trim full-deflection time|(sec, from center to either extreme)");
    time_field(515, &acf._elev_trim_time, "elevator trim full-deflection time|(sec, from center to either extreme)");
    time_field(465, &acf._rudd_trim_time, "rudder trim full-deflection time|(sec, from center to either extreme)");
    time_field(265, &acf._rrpm_trim_time, "rotor trim full-deflection time|(sec, from center to either extreme)");

    // The trim tabs are signed, with 0 as centre; the sign gives left or right, or down or up for
    // the elevator, as each help says.
    digits(700, 565, &acf._ailn_tab, 4, 3, 1,
           "|aileron trim tab adjust { 0 is centered, -1.0 is for full left aileron, +1.0 is for right aileron.");
    digits(700, 515, &acf._elev_tab, 4, 3, 1,
           "|elevator trim tab adjust { 0 is centered, -1.0 is for full down elevator, +1.0 is for full up "
           "elvator.");
    digits(700, 465, &acf._rudd_tab, 4, 3, 1,
           "|rudder trim tab adjust { 0 is centered, -1.0 is for full left rudder, +1.0 is for right rudder.");
    BTN_float_field(905, 515, &acf._takeoff_trim_11, 3, 2, -1, 1,
                    tr("takeoff trim|(ratio to max trim) { This is the fraction of the total trim travel available "
                       "that the trim will go to when the 'takeoff trim' joystick button is hit, if you have a "
                       "joystick button assigned to set to takeoff trim."),
                    nullptr);

    // Joined to the end of three captions whose '|' comes just before it, so "seconds" becomes the
    // second part of the label and the rest is help.
    const char* const def_time_help =
        "seconds { Enter 0.0 to be able to deflect the controls as fast as the pilot can move the stick or the art "
        "stab system can command a deflection, as is the case with all manual control systems. If the plane has a "
        "hydraulic system and a max rate of control deflection, though, enter how long it takes to go from center "
        "to fully-deflected here.";
    // The joined string is a temporary, which lives until the end of the whole statement; digits
    // has made its own translated string and returned by then, so passing the c_str() pointer is
    // sound. Keeping that pointer for a later statement would not be.
    digits(350, 165, &acf._elev_def_time, 3, 2, 0,
           (std::string("minimum elevator deflection time|") + def_time_help).c_str());
    digits(350, 115, &acf._ailn_def_time, 3, 2, 0,
           (std::string(" minimum aileron deflection time|") + def_time_help).c_str());
    digits(350, 65, &acf._rudd_def_time, 3, 2, 0,
           (std::string("  minimum rudder deflection time|") + def_time_help).c_str());

    // Extending and retracting have separate times, each with a range from 1 to 99 seconds.
    BTN_float_field(650, 165, &acf._speedbrake_ext_time, 3, 1, 1, 99, tr("speedbrake time to extend|(sec)"),
                    nullptr);
    BTN_float_field(650, 115, &acf._speedbrake_ret_time, 3, 1, 1, 99, tr("speedbrake time to retract|(sec)"),
                    nullptr);
}

// ---------------------------------------------------------------- tab 4
void draw_forces_tab(acf_struct& acf)
{
    // Two pairs of edges are needed: the first serves the bottom row and the start of the row
    // above it, the second runs along that middle row and then up to the spring panel.
    float right = 0, top = 0, right2 = 0, top2 = 0;
    design_panel(layout_top, 16, 10, 10, 512, 250, tr("Hydraulic Force Increase"), &right, &top);
    design_panel(layout_top, 16, right, 10, -1, 250, tr("Force Maximums"), nullptr, nullptr);
    // Its top edge sets where the spring panel begins, so the three panels of this row share the
    // height of 200; making another one taller would let it run into the panel above.
    design_panel(layout_top, 16, 10, top, 280, 200, tr("Turbulence"), &right2, &top2);
    // right2 goes in by value as the left edge and comes back as this panel's right edge. The old
    // value is copied before the call writes the new one, so using it for both is fine.
    design_panel(layout_top, 16, right2, top, 280, 200, tr("Ground"), &right2, nullptr);
    design_panel(layout_top, 16, right2, top, -1, 200, tr("Stall and Shaker"), nullptr, nullptr);
    design_panel(layout_top, 16, 10, top2, -1, -1, tr("Spring and Damping"), nullptr, nullptr);

    // The two helpers differ only in decimals: speeds and frequencies are whole numbers, forces
    // and dampings have one decimal. Both translate the caption themselves.
    auto speed = [](float x, float y, float* v, const char* c) { BTN_float_digits(x, y, v, 3, 0, 0, tr(c)); };
    auto force = [](float x, float y, float* v, const char* c) { BTN_float_digits(x, y, v, 3, 1, 0, tr(c)); };
    // Each axis has a row with its reference speed, full-deflection force and damping, in the
    // order pitch, roll, yaw. Brakes follow at 515 with force and damping but no reference speed.
    speed(150, 665, &acf._frc_ptch_ias, "reference speed for pitch force|(kias)");
    force(500, 665, &acf._frc_spring_ptch_lb, "force for full-up-elevator|(lb)");
    force(750, 665, &acf._frc_damp_ptch_lb, "pitch damping|(lb/(deflections/sec))");
    speed(150, 615, &acf._frc_roll_ias, "reference speed for roll force|(kias)");
    force(500, 615, &acf._frc_spring_roll_lb, "force for full-right aileron|(lb)");
    force(750, 615, &acf._frc_damp_roll_lb, "roll damping|(lb/(deflections/sec))");
    speed(150, 565, &acf._frc_hdng_ias, "reference speed for yaw force|(kias)");
    force(500, 565, &acf._frc_spring_hdng_lb, "force for full-right rudder|(lb)");
    force(750, 565, &acf._frc_damp_hdng_lb, "yaw damping|(lb/(deflections/sec))");
    force(500, 515, &acf._frc_spring_brak_lb, "force for maxmimum brakes|(lb)");
    force(750, 515, &acf._frc_damp_brak_lb, "brake damping|(lb/(deflections/sec))");
    force(200, 415, &acf._frc_turb_ptch_lb, "pitch force in max turbulence at reference speed|(lb)");
    force(200, 365, &acf._frc_turb_roll_lb, "roll force in max turbulence at reference speed|(lb)");
    force(200, 315, &acf._frc_turb_hdng_lb, "yaw force in max turbulence at reference speed|(lb)");
    force(450, 415, &acf._frc_ground_ptch_lb, "ground-feedback pitch force|(lb)");
    force(450, 365, &acf._frc_ground_roll_lb, "ground-feedback roll force|(lb)");
    force(450, 315, &acf._frc_ground_hdng_lb, "ground-feedback yaw force|(lb)");
    // The shaker's frequency and force below are drawn whether or not this is ticked, so they can
    // be set up beforehand.
    BTN_check(700, 415, &acf._stickshaker,
              tr("|stick-shaker (this is to shake the stick before the stall, and does not matter for helos) { "
                 "Check this if the plane has a stick shaker: the stick shakes with the force and frequency "
                 "set below as the stall nears."),
              0);
    speed(700, 365, &acf._frc_stall_freq, "aero stall force frequency|(/sec)");
    speed(900, 365, &acf._frc_stickshaker_freq, "stick-shaker force frequency|(/sec)");
    force(700, 315, &acf._frc_stall_lb, "aero stall force|(lb)");
    force(900, 315, &acf._frc_stickshaker_lb, "stick-shaker force|(lb)");
    // The factor has a lower limit of 1, so losing the hydraulics can leave the force as it was or
    // raise it, but not make the controls lighter.
    BTN_float_field(250, 215, &acf._no_hydro_force_mult_flcons, 4, 1, 1, 999.9f,
                    tr("force multiplier for flight controls on hydraulic failure|(ratio)"), nullptr);
    BTN_float_field(250, 165, &acf._no_hydro_force_mult_brakes, 4, 1, 1, 999.9f,
                    tr("force multiplier for brakes on hydraulic failure|(ratio)"), nullptr);
    // Upper limits for the same four controls as the spring forces, in the same order. Nothing
    // here compares the two, so a spring force may be entered that is larger than its maximum.
    force(800, 215, &acf._frc_max_ptch_lb, "max allowable pitch force|(lb)");
    force(800, 165, &acf._frc_max_roll_lb, "max allowable roll force|(lb)");
    force(800, 115, &acf._frc_max_hdng_lb, "max allowable yaw force|(lb)");
    force(800, 65, &acf._frc_max_brak_lb, "max allowable braking force|(lb)");
}
}  // namespace

// Draws the tab that window 618 has selected, for the aircraft passed in. One tab runs per call,
// so the presets and clamps inside the other tabs do not act while they are hidden; the controls
// tab, for instance, fills in flap figures only when it is itself on screen.
void draw_control_geometry_window(acf_struct& acf)
{
    switch (window_tab[618]) {
    case 0: draw_controls_tab(acf); break;
    case 1: draw_phase_out_tab(acf); break;
    case 2: draw_trim_tab(acf); break;
    case 3:
        // The speedbrake tab is the one drawn by a routine shared from outside: it runs for
        // indices 0 to 3, with the index passed for both arguments.
        for (int i = 0; i < 4; ++i) edit_speedbrakes(acf, i, i);
        break;
    case 4: draw_forces_tab(acf); break;
    // A tab number outside 0 to 4 draws nothing and changes nothing.
    default: break;
    }
}
