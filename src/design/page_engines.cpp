// Window 605, "Engines", tabs 0 to 2: the engine-wide specifications, the
// engine and propeller columns and the transmissions.
#include <algorithm>
#include <climits>
#include <string>

#include "acf/acf_struct.h"
#include "acf/veh_planes_veh.h"
#include "base/localisation.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "design/design_rows.h"
#include "design/page_engines.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"

namespace {
// The same 8 is the upper limit of the engine, propeller and transmission count fields below.
// Raising it means checking those field ranges, the lists in acf_struct and the column spacing on
// the Location tab together.
constexpr int max_engines = 8;  // entries of the engine, propeller and transmission lists

std::string tr(const char* text) { return translate(text); }

// Counts read from the file bounded to the lists they index.
int bounded_count(int n) { return std::max(0, std::min(n, max_engines)); }

// Puts the engine speeds in order by raising the upper one of a pair, never by lowering anything.
// The green arc is settled first, then the redline against its top, then the redline against idle,
// so a raised value carries upwards. Example: bottom of green 2000, top 1990, redline 1995 and
// idle 600 become top 2001 and redline 2001. The governor minimum takes no part, and idle is not
// compared with the green arc.
void rpm_order_rules(acf_struct& acf)
{
    // The sum is formed in double, so the comparison itself is not rounded to float; the gap kept
    // is at least 1 RPM.
    if ((double)acf._RSC_mingreen_ENGN + 1.0 > acf._RSC_maxgreen_ENGN)
        acf._RSC_maxgreen_ENGN = (float)((double)acf._RSC_mingreen_ENGN + 1.0);
    // Must follow the step above, as it has to see the top of green already raised. Equality is
    // allowed here: the redline may sit exactly on the top of the arc.
    if (acf._RSC_maxgreen_ENGN > acf._RSC_redline_ENGN) acf._RSC_redline_ENGN = acf._RSC_maxgreen_ENGN;
    // Comes last and can only raise the redline, so it cannot undo the two rules before it.
    if ((double)acf._RSC_idlespeed_ENGN + 1.0 > acf._RSC_redline_ENGN)
        acf._RSC_redline_ENGN = (float)((double)acf._RSC_idlespeed_ENGN + 1.0);
}

// Makes the caption for one cell of a row that repeats across columns. The text is translated
// whole, with its separators and help part, and only then does rebuild_label get it with the two
// flags. Translations must therefore keep the same marks as the English text.
std::string column(const char* caption, bool keep_left, bool keep_right)
{
    std::string out;
    rebuild_label(tr(caption), &out, keep_left ? 1 : 0, keep_right ? 1 : 0);
    return out;
}
}  // namespace

// Draws the body of the tab selected in window_tab[605]; an index outside 0..6 draws nothing. Work
// that a tab does besides drawing, such as the RPM ordering or the propeller type clamp, happens
// only while that tab is shown.
void draw_engines_window(acf_struct& acf)
{
    switch (window_tab[605]) {
    case 0: engines_description_tab(acf); break;
    case 1: engines_location_tab(acf); break;
    case 2: engines_transmission_tab(acf); break;
    case 3: engines_spoolup_tab(acf); break;
    case 4: engines_sfc_sound_tab(acf); break;
    case 5: engines_prop_geo_tab(acf); break;
    case 6: engines_jet_curves_tab(acf); break;
    default: break;
    }
}

// ------------------------------------------------------------------ "Description"
void engines_description_tab(acf_struct& acf)
{
    // The panels report their right edge and top, and the next ones are placed from these: the
    // first gives the x of the right-hand stack, and each panel of that stack gives the y for the
    // one above. The fields further down use fixed coordinates, so resizing a panel does not move
    // its fields along.
    float right = 0, top = 0;
    BTN_panel(layout_top, 16, 10, 10, 290, -1, tr("GENERAL ENGINE SPECS"), &right, nullptr);
    const float px = right;
    BTN_panel(layout_top, 16, px, 10, -1, 156, tr("ROCKET ENGINE SPECS at sea level, optimum altitude, and vacuum"),
              nullptr, &top);
    BTN_panel(layout_top, 16, px, top, -1, 150, tr("JET ENGINE SPECS"), nullptr, &top);
    BTN_panel(layout_top, 16, px, top, -1, 270, tr("PROP ENGINE SPECS"), nullptr, &top);
    BTN_panel(layout_top, 16, px, top, -1, -1, tr("CRITICAL ALTITUDE"), nullptr, nullptr);

    BTN_float_digits(100, 665, &acf._throt_max_rev, 3, 2, 0,
                     tr("max reverse throttle { The most throttle available in reverse. Above 1.00 leaves a reserve "
                        "beyond the engine limits."));
    BTN_float_digits(250, 665, &acf._throt_max_fwd_nrm, 3, 2, 0,
                     tr("max forwards throttle { All engine limits are set for a throttle of 1.00; more throttle "
                        "than that exceeds them."));
    BTN_float_digits(250, 615, &acf._throt_max_fwd_emr, 3, 2, 0,
                     tr("max emergency throttle { The throttle available after an engine failure."));
    // Index 1 is the high idle and index 0 the low idle, although high is drawn first.
    BTN_float_digits(150, 515, &acf._idle_rat[1], 3, 2, 0,
                     tr("hi idle adjust { Adjusts the idle speed up or down from 1.00."));
    BTN_float_digits(150, 465, &acf._idle_rat[0], 3, 2, 0,
                     tr("lo idle adjust { Adjusts the idle speed up or down from 1.00."));
    BTN_float_digits(150, 365, &acf._tip_mach_des_100, 3, 2, 0,
                     tr("tip mach at 100% power|(for constant-mach props) { The governor holds this tip Mach at 100% "
                        "power, interpolating over the throttle."));
    BTN_float_digits(150, 315, &acf._tip_mach_des_50, 3, 2, 0,
                     tr("tip mach at 50% power|(for constant-mach props) { The governor holds this tip Mach at 50% "
                        "power, interpolating over the throttle."));
    BTN_float_digits(150, 215, &acf._go_to_beta_below_thro, 3, 2, 0,
                     tr("go to BETA below this throttle setting|(ratio) { A throttle axis below this ratio puts the "
                        "propeller into beta."));
    BTN_float_digits(150, 165, &acf._go_to_revr_below_thro, 3, 2, 0,
                     tr("go to REVERSE below this throttle setting|(ratio) { Below this ratio the propeller goes into "
                        "reverse."));
    // Stored as entered: the caption names feet.
    BTN_float_digits(390, 665, &acf._crit_alt_mtr, 5, 0, 0,
                     tr("critical altitude|(max altitude at which the engine can put out it's maximum allowable power "
                        "or thrust, feet) { Enter 0 for an engine that is neither turbocharged nor down-rated."));
    BTN_check(775, 680, &acf._fadec_EQ_mixture, tr("FADEC|(automatically keep perfect fuel-air ratio on recips)"), 0);
    BTN_check(775, 655, &acf._fadec_EQ_rpm_limit,
              tr("FADEC|(automatically keep within RPM limits on any propeller-driving engine)"), 0);
    // The box shows the engines held back: the stored flag says they may
    // overboost.
    acf._fadec_allows_overboost = acf._fadec_allows_overboost == 0 ? 1 : 0;
    // The box edits the inverted flag in place, so the line before it and the line after it belong
    // together. Leaving the function between them would store the flag reversed.
    BTN_check(775, 630, &acf._fadec_allows_overboost,
              tr("FADEC or automatic waste-gate|(automatically keep engines from exceeding max allowable power or "
                 "thrust) { Ticked, the engines never exceed their maximum allowable power or thrust."),
              0);
    // Turns the flag back to its stored sense. A stored value other than 0 or 1 comes out as 1
    // when the box is left alone: 5 becomes 0 for display and then 1.
    acf._fadec_allows_overboost = acf._fadec_allows_overboost == 0 ? 1 : 0;

    BTN_float_digits(430, 565, &acf._power_max_limit, 7, 2, 0,
                     tr("maximum allowable power|(hp) { At sea level, standard temperature and density."));
    BTN_float_field(470, 515, &acf._prop_inlet_recovery, 3, 2, 0, 1, tr("RAM-inlet pressure recovery|(fraction)"),
                    nullptr);
    BTN_float_digits(650, 565, &acf._feathered_pitch, 3, 1, 1, tr("feathered pitch of prop|(deg)"));
    BTN_float_digits(650, 515, &acf._beta_pitch, 3, 1, 1, tr("beta pitch of prop|(deg)"));
    BTN_float_digits(650, 465, &acf._reversed_pitch, 3, 1, 1,
                     tr("reverse pitch of prop|(deg) { Usually a negative angle."));
    BTN_float_field(650, 415, &acf._rotor_mi_rat, 3, 2, 0.01f, 9.99f,
                    tr("prop mass ratio|(to solid aluminum) { Heavier propellers change speed more slowly."), nullptr);
    BTN_float_digits(640, 365, &acf._tip_weight, 4, 0, 0,
                     tr("tip weights on ROTORS|(pounds, each) { The weight in each rotor tip."));
    // The speeds can be edited in any order and may be inconsistent for the moment; the ordering
    // is applied once, after the last field of the tab.
    BTN_float_digits(870, 565, &acf._RSC_redline_ENGN, 5, 0, 0,
                     tr("redline|(engine RPM) { The maximum allowable engine RPM."));
    BTN_float_digits(870, 515, &acf._RSC_maxgreen_ENGN, 5, 0, 0,
                     tr("top of green arc|(engine RPM) { The highest RPM the propeller control reaches."));
    BTN_float_digits(870, 465, &acf._RSC_mingreen_ENGN, 5, 0, 0,
                     tr("bottom of green arc|(engine RPM) { The lowest RPM the propeller control reaches."));
    BTN_float_digits(870, 415, &acf._RSC_mingov_ENGN, 5, 0, 0,
                     tr("minimum prop governor RPM|(engine RPM) { Excluding reverse, beta and feather."));
    BTN_float_digits(870, 365, &acf._RSC_idlespeed_ENGN, 5, 0, 0, tr("idle|(engine RPM)"));
    BTN_float_digits(430, 265, &acf._thrust_max_limit, 6, 0, 0,
                     tr("maximum allowable thrust|(lb) { At 100% N1, sea level, standard atmosphere."));
    BTN_float_digits(430, 215, &acf._burner_inc, 6, 0, 0, tr("afterburner thrust inc|(lb)"));
    BTN_float_digits(630, 265, &acf._face_jet, 5, 2, 0,
                     tr("compressor area|(square feet) { 3.14 times the compressor radius squared; gives the drag at "
                        "low throttle."));
    BTN_float_digits(860, 265, &acf._fan_rpm_for_n1_100, 6, 0, 0, tr("fan RPM at 100% N1|(rpm)"));
    // The three thrust fields form one row with a shared caption: the first carries the name, the
    // last the unit, and the middle one only its hint.
    BTN_float_digits(400, 115, &acf._rock_max_sl, 8, 1, 0, tr("thrust { At sea level."));
    BTN_float_digits(510, 115, &acf._rock_max_opt, 8, 1, 0, tr("{ At the optimum altitude."));
    BTN_float_digits(620, 115, &acf._rock_max_vac, 8, 1, 0, tr("|(lb) { In vacuum."));
    BTN_float_digits(520, 65, &acf._rock_h_opt, 6, 0, 0, tr("optimum altitude|(feet)"));
    BTN_float_digits(860, 115, &acf._face_rocket, 4, 1, 0,
                     tr("nozzle exit area|(square feet) { Used only for the visible flame."));
    BTN_float_digits(860, 65, &acf._SFC_ROC, 4, 2, 0,
                     tr("SFC|(/hr) { Pounds of fuel per hour per pound of thrust."));

    // Runs on every draw and not just after an edit, so speeds loaded out of order are corrected
    // too. A redline typed below the top of the green arc is lifted back to it. The fields above
    // have been drawn by then, so the corrected numbers appear with the next draw.
    rpm_order_rules(acf);
}

// ------------------------------------------------------------------ "Location"
void engines_location_tab(acf_struct& acf)
{
    BTN_panel(layout_top, 16, 10, 10, -1, -1, tr("GENERAL ENGINE SPECS"), nullptr, nullptr);
    int changed = BTN_int_field(65, 675, &acf._num_engn, 1, 0, 8, tr("# engn { The total number of engines."));
    // The |= makes sure that this field is drawn even when the one before it reported a change; a
    // short-circuiting || would skip it for that frame.
    changed |= BTN_int_field(65, 625, &acf._num_prop, 1, 0, 8,
                             tr("# prop { The total number of propellers: usually the number of engines, but "
                                "different for helicopters and autogyros."));
    // Taken after the two fields, so a new count already decides the columns drawn in this pass.
    const int engines = bounded_count(acf._num_engn), props = bounded_count(acf._num_prop);
    // A new engine or propeller count resets the drive train to one transmission per engine and
    // clears the free-wheel flags, which discards what was set on the Transmission tab. With no
    // engines the old assignment stays, since there would be no transmission to point at.
    if (engines > 0 && changed) {
        acf._num_xmsn = engines;
        for (int e = 0; e < engines; ++e) acf._engn[static_cast<size_t>(e)]._engn_freewheels = 0;
        for (int e = 0; e < engines; ++e) acf._xmsn_of_engn[e] = e;
        // Propellers beyond the last engine share that engine's transmission: 2 engines and 4
        // propellers give 0, 1, 1, 1.
        for (int p = 0; p < props; ++p) acf._xmsn_of_prop[p] = std::min(p, engines - 1);
    }

    // The position in the list is the number stored in _type, counted from 0, so entries must not
    // be reordered, in translations either. The hyphen separates entries and cannot appear inside
    // a name.
    const std::string engine_types = tr("carb recip-injected recip-turboprop (free)-electric-low bypass jet-high "
                                        "bypass jet-rocket-tip rocket-turboprop (fixed)");
    // Eight entries, numbered 0 to 7. The value 8, set below for an engine that drives no
    // propeller, lies outside the list on purpose of that test, so the clamp and the list must
    // change together.
    const std::string prop_types =
        tr("fixed-constant RPM-manual pitch-main rotor-const tip mach-tail rotor-lift fan-VTOL cyclic");
    // Enough columns for the longer list: one engine with two propellers gives two columns, the
    // second without an engine pop-up.
    const int columns = std::max(engines, props);
    bool first_column = true, first_prop_column = true;
    for (int i = 0; i < columns; ++i) {
        // One index picks the entry in all four lists: the wing entry holds the blade's radius and
        // chords, the part entry its position and cant.
        const size_t u = static_cast<size_t>(i);
        acf_engn& engn = acf._engn[u];
        acf_prop& prop = acf._prop[u];
        acf_wing& wing = acf._wing[u];
        acf_part& part = acf._part[u];
        // Columns start at 126 and stand 112 points apart, so the eighth is at 910.
        const float c = 126.0f + 112.0f * static_cast<float>(i);
        const bool has_engine = i < engines;
        // A propeller past the last engine has no engine of its own in this column, so its rows
        // appear without asking the engine type. With 1 engine and 2 propellers, column 1 shows
        // them regardless.
        const bool show_prop = i < props && (i >= engines || engn_drives_prop(engn));
        const bool last_prop_column = i == props - 1;
        const bool last_column = i == columns - 1;

        if (engn_drives_prop(engn))
            prop._prop_type = std::max(0, std::min(prop._prop_type, 7));
        else
            prop._prop_type = 8;

        // Propeller rows, clutch and duct rows, and position rows each keep
        // their texts in their own first and last columns.
        auto prop_row = [&](const char* caption) { return column(caption, first_prop_column, last_prop_column); };
        auto check_row = [&](const char* caption) { return column(caption, first_prop_column, last_column); };
        auto place_row = [&](const char* caption) { return column(caption, first_column, last_column); };

        // The engine-type pop-up is wider than the 112-point column (its
        // widest entry is "turboprop (fixed)"): every second column's stands
        // 24 points lower, so that neighbours never cover each other.
        if (has_engine)
            BTN_popup(c + 6, i % 2 ? 651 : 675, &engn._type, engine_types,
                      place_row("{ The engine type affects the sounds and the fuel flow."), '-');
        if (show_prop)
            BTN_popup(c + 6, 625, &prop._prop_type, prop_types,
                      prop_row("{ Constant RPM is what is usually called constant-speed; const tip mach keeps the "
                               "tip Mach number constant."),
                      '-');

        // The chords are shown in inches.  The fields edit copies, and a
        // chord is stored back only when its field changed the copy (an edit,
        // or the range pulled in): twelve times a float divided by twelve is
        // not always that float, and showing the column must not move it.
        float root_in = wing._Croot * 12, tip_in = wing._Ctip * 12;
        const float root_was = root_in, tip_was = tip_in;
        // The sign of _prop_dir picks the entry: negative is CCW (1), anything else CW (0), zero
        // included.
        int prop_dir_choice = prop._prop_dir < 0 ? 1 : 0;

        // The blade count is a float shown without decimals, and the field's range starts at 2.
        if (show_prop)
            BTN_float_field(c - 64, 575, &prop._num_blades, 2, 0, 2, 99,
                            prop_row("number blades| { The number of blades on each propeller."), nullptr);
        // Drawn for jets as well, since the direction then stands for the compressor's.
        BTN_popup(c - 22, 575, &prop_dir_choice, tr("CW-CCW"),
                  prop_row("{ Which way the engine torques the aircraft; for jets the direction of the "
                           "compressor."),
                  '-');
        // The clutch and duct boxes 8 points right of where they would
        // stand under the direction pop-up's end.
        if (show_prop) {
            BTN_check(c + 28, 590, &engn._engn_clutch_EQ,
                      check_row("|-ENGINE clutched { A helicopter engine with a clutch to the rotor system."), 0);
            BTN_check(c + 28, 575, &prop._prop_clutch_EQ,
                      check_row("|-PROP clutched { An autogyro rotor with a clutch to the drive train."), 0);
            BTN_check(c + 28, 560, &prop._prop_ducted,
                      check_row("|-PROP ducted { A ducted fan, fenestron or lift fan, without tip losses."), 0);
        }
        // The rows run long, lat, vert, which is z, x, y in the data; the axis letter passed must
        // stay matched to the field.
        BTN_arm_digits(c - 10, 525, &part._part_z, 1, place_row("long arm|(--)"), 'z', 5, 2, nullptr);
        BTN_arm_digits(c - 10, 475, &part._part_x, 1, place_row("lat arm|(--)"), 'x', 5, 2, nullptr);
        BTN_arm_digits(c - 10, 425, &part._part_y, 1, place_row("vert arm|(--)"), 'y', 5, 2, nullptr);
        BTN_float_digits(c, 375, &part._part_the, 4, 1, 1,
                         place_row("vert cant|(deg) { The degrees the thrust aims up."));
        BTN_float_digits(c + 10, 325, &part._part_psi, 3, 1, 1,
                         place_row("side cant|(deg) { The degrees the thrust aims to the right."));
        // The propeller radius is the length of the wing entry that stands for the blade.
        if (show_prop)
            BTN_arm_field(c - 20, 275, &wing._semilen_SEG, 0.1f, 999.9f,
                          prop_row("prop radius (--) { From the hub centre to the tips."), '-', 5, 2, nullptr);
        BTN_check(c + 45, 275, &wing._inc_vect[0],
                  place_row("|vectors { The engine moves with the thrust vector when vectored thrust is chosen."),
                  0);
        if (show_prop) {
            BTN_float_field(c - 30, 225, &root_in, 3, 1, 0.1f, 99.9f,
                            prop_row("root and tip chord { About 5 or 6 inches for light aeroplanes."), nullptr);
            BTN_float_field(c + 10, 225, &tip_in, 3, 1, 0.1f, 99.9f,
                            prop_row("-|(inches) { The tip chord."), nullptr);
            // The minimum may go down to -90 for reverse angles, while the maximum starts at flat
            // pitch, 0.
            BTN_float_field(c - 30, 175, &prop._min_pitch, 3, 1, -90, 90,
                            prop_row("min and max pitch { Zero is flat pitch; all angles at the propeller tip."),
                            nullptr);
            BTN_float_field(c + 10, 175, &prop._max_pitch, 3, 1, 0, 90,
                            prop_row("-|(deg) { The maximum pitch."), nullptr);
            BTN_float_field(c - 10, 125, &prop._des_rpm_prp, 5, 0, 1, 99999,
                            prop_row("design propeller RPM|(RPM) { The propeller RPM to optimise for."), nullptr);
            BTN_float_digits(c + 10, 75, &prop._des_kts_acf, 3, 0, 1,
                             prop_row("design airspeed thru prop disc|(kt) { For aeroplanes about the forward speed "
                                      "plus half the propwash, for helicopters half the propwash."));
            // With a ratio of 2.000 an engine at 2700 RPM turns the propeller at 1350. The lower
            // limit of 0.01 keeps zero out of a value that is a ratio of speeds.
            BTN_float_field(c - 10, 25, &prop._prop_gear_rat, 5, 3, 0.01f, 99.99f,
                            prop_row("engine|gear ratio { Engine turns per propeller turn; below 1.00 for a tail "
                                     "rotor."),
                            nullptr);
        }

        // Cleared only at the end of the pass, so that all rows of one column get the same answer.
        first_column = false;
        // Stays set until a column has shown its propeller rows, so with a jet in column 0 their
        // left-hand texts appear in the first column that has them.
        if (show_prop) first_prop_column = false;
        // Converts back to the stored unit, a twelfth of the shown one: 7 typed over 6 stores
        // about 0.583. Where the chord fields were not drawn the copy still equals its start value
        // and nothing is written.
        if (!(root_in == root_was)) wing._Croot = root_in / 12;
        if (!(tip_in == tip_was)) wing._Ctip = tip_in / 12;
        // Written on every pass, touched or not, so the stored direction becomes exactly 1 or -1
        // once the tab is shown; a stored 0 turns into 1.
        prop._prop_dir = prop_dir_choice == 0 ? 1.0f : -1.0f;
    }
}

// ------------------------------------------------------------------ "Transmission"
void engines_transmission_tab(acf_struct& acf)
{
    BTN_panel(layout_top, 16, 10, 10, -1, -1, "", nullptr, nullptr);
    // The limit of 0.999 keeps the loss below the whole of the power.
    BTN_float_field(100, 675, &acf._trans_loss, 4, 3, 0, 0.999f,
                    tr("transmission losses|(part) { About 0.00 to 0.02 for aeroplanes, 0.04 for single-engine and "
                       "0.06 for twin-engine helicopters, generators and belts included."),
                    nullptr);
    BTN_int_field(300, 675, &acf._num_xmsn, 1, 1, 8,
                  tr("number of transmissions|(#) { Independent transmissions: 1 for a single-engine aeroplane, 2 "
                     "for a twin, 1 when all engines and propellers are geared together."));
    const int engines = bounded_count(acf._num_engn), props = bounded_count(acf._num_prop);
    // Read after the count field, so a lowered count binds the assignments in the same pass. Going
    // from 3 transmissions to 2, an engine stored as 2 is shown as 3, pulled to 2 and stored as 1.
    const float top = static_cast<float>(acf._num_xmsn);
    // Shown 1-based, stored 0-based; the field brings the shown number into
    // 1..top, and the ends of int (a damaged file) stay where they are.
    auto transmission = [&](float x, float y, int* index, const std::string& caption) {
        *index = *index < INT_MAX ? *index + 1 : INT_MAX;
        // The field works directly on the shifted number, so the shift back after it has to run
        // whether or not anything was edited.
        BTN_int_field(x, y, index, 1, 1, top, caption);
        *index = *index > INT_MIN ? *index - 1 : INT_MIN;
    };
    // Row e stands at 675 - 50e, the same height as its free-wheel box, so both loops must keep
    // the same spacing.
    for (int e = 0; e < engines; ++e)
        transmission(500, 675.0f - 50.0f * e, &acf._xmsn_of_engn[e], tr("transmission that this engine feeds|(#)"));
    for (int e = 0; e < engines; ++e)
        BTN_check(550, 675.0f - 50.0f * e, &acf._engn[static_cast<size_t>(e)]._engn_freewheels,
                  tr("|this engine free-wheels { A failed engine does not slow the rotor or propeller, as in "
                     "helicopters; aeroplane engines are connected rigidly."),
                  0);
    // The height follows p itself, so a propeller left out leaves a gap and the others stay level
    // with the engine of the same index.
    for (int p = 0; p < props; ++p)
        if (engn_drives_prop(acf._engn[static_cast<size_t>(p)]))
            transmission(800, 675.0f - 50.0f * p, &acf._xmsn_of_prop[p], tr("transmission that feeds this prop|(#)"));
}
