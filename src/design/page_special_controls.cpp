// Window 903, Special Controls: the control couplings of aircraft slot 0
// (differential thrust and thrust vectoring, additive deflections, dynamic
// flaps, automatic deflections, wing tilt and Mach-scheduled sweep).  Every
// control points straight into the record; the page keeps nothing.
#include "acf/acf_struct.h"
#include "base/localisation.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "gui/butn.h"
#include "gui/butn_fields.h"

namespace {
// Lays out six framed panels and fills them with numeric fields and check boxes for the control
// couplings. The panels come first, most of them placed by an edge that an earlier one reported;
// the controls then stand at fixed coordinates on top. Each control is handed the address of an
// acf field, so an edit lands in the record with no apply step. Captions are translated on every
// draw and can carry three parts: text on the left, text after the bar and help after the brace.
std::string tr(const char* text) { return translate(text); }
}  // namespace

void draw_special_controls_window(acf_struct& acf)
{
    const float reserve = layout_top;
    // These receive panel edges. They start at 0 and hold a usable value only after the call that
    // writes them, so the panel calls cannot be reordered freely.
    float left_right = 0, left_top = 0, top = 0;
    // The right column starts from left_right and the panel above from left_top, so the width of
    // 640 and the height of 360 given here steer the other frames.
    BTN_panel(reserve, 16, -1, -1, 640, 360, tr("DIFFERENTIAL THRUST FOR MANEUVERING"), &left_right, &left_top);
    // Repeats the width of the panel below it; the two have to change together to keep a straight
    // edge against the right column.
    BTN_panel(reserve, 16, -1, left_top, 640, -1, tr("SPECIAL CONTROL DEFLECTIONS"), nullptr, nullptr);
    BTN_panel(reserve, 16, left_right, -1, -1, 120, tr("AUTO-SWEEP"), nullptr, &top);
    // top goes in by value and also receives the new edge, so each call starts where the last one
    // ended: the right column is stacked upward from AUTO-SWEEP with heights 120, 230 and 185.
    BTN_panel(reserve, 16, left_right, top, -1, 230, tr("DYNAMIC FLAP ACTUATION"), nullptr, &top);
    BTN_panel(reserve, 16, left_right, top, -1, 185, tr("AUTO-DEFLECTIONS"), nullptr, &top);
    // Uses the last value of top and reports no edge, so it has to stay at the end of the column.
    BTN_panel(reserve, 16, left_right, top, -1, -1, tr("WING-TILT FOR MANEUVERING"), nullptr, nullptr);

    // Additive control deflections.
    BTN_check(220, 700, &acf._add_def_exceeds_base_def,
              tr("|-additive control deflections can go BEYOND the basic deflections"), 0);
    // Coordinates from here on are fixed numbers, not taken from the panel edges: resizing a panel
    // moves its frame but leaves its fields where they are, and both have to be adjusted by hand.
    // The rows are 50 points apart, from 665 down to 415.
    BTN_float_digits(180, 665, &acf._stab_roll, 3, 1, 1,
                     tr("differential elevator with roll|(max degrees, as in F-14) { The stabilators deflect "
                        "differentially to help the roll."));
    BTN_float_digits(490, 665, &acf._rudd_with_ailn_rat, 3, 2, 1,
                     tr("rudder with aileron|(ratio) { Links the rudder to the ailerons."));
    BTN_float_digits(180, 615, &acf._stab_hdng, 3, 1, 1,
                     tr("differential elevator with yaw|(max degrees, as in Bonanza) { Differential elevators give "
                        "yaw control on a steep V-tail."));
    BTN_float_digits(490, 615, &acf._elev_with_flap_rat, 3, 2, 1,
                     tr("elevator with flaps|(ratio) { Pitch control added at full flap."));
    BTN_float_digits(180, 565, &acf._ailn1_pitch, 3, 1, 1,
                     tr("ailerons 1 with pitch|(degrees, positive move with elevator) { The ailerons droop as the "
                        "stick is pulled."));
    BTN_float_digits(490, 565, &acf._spoi1_with_flit_sbrk, 3, 1, 0,
                     tr("spoiler-1 with FLIGHT speedbrakes|(degrees increment) { Extra roll-spoiler deflection with "
                        "the flight speed brakes out, never beyond this total."));
    BTN_float_digits(180, 515, &acf._ailn1_flaps, 3, 1, 1,
                     tr("ailerons 1 with flaps|(degrees, positive droop down with flaps) { The ailerons droop with "
                        "the flaps."));
    BTN_float_digits(490, 515, &acf._spoi1_with_grnd_sbrk, 3, 1, 0,
                     tr("spoiler-1 with GROUND speedbrakes|(degrees increment) { Extra roll-spoiler deflection with "
                        "the ground speed brakes out, never beyond this total."));
    BTN_float_digits(180, 465, &acf._ailn2_pitch, 3, 1, 1,
                     tr("ailerons 2 with pitch|(degrees, positive move with elevator) { As for ailerons 1: the "
                        "inboard and outboard sets each have their own."));
    BTN_float_digits(490, 465, &acf._spoi2_with_flit_sbrk, 3, 1, 0,
                     tr("spoiler-2 with FLIGHT speedbrakes|(degrees increment) { As for spoiler 1."));
    BTN_float_digits(180, 415, &acf._ailn2_flaps, 3, 1, 1,
                     tr("ailerons 2 with flaps|(degrees, positive droop down with flaps) { As for ailerons 1."));
    BTN_float_digits(490, 415, &acf._spoi2_with_grnd_sbrk, 3, 1, 0,
                     tr("spoiler-2 with GROUND speedbrakes|(degrees increment) { As for spoiler 1."));

    // Differential thrust and thrust vectoring.
    const char* at_00 = "|-full on at 0 deg thrust vector selection { The vectoring is active in forward flight.";
    // Both captions are shared by the pitch, roll and yaw boxes, so a change of wording here
    // reaches all three axes.
    const char* at_90 =
        "|-full on at 90 deg thrust vector selection { The vectoring is active with the thrust vector at 90 "
        "degrees and is locked out as the vector goes to 0.";
    BTN_float_digits(300, 315, &acf._tvec_ptch, 3, 1, 0,
                     tr("thrust vector with pitch input|(deg) { The thrust vectors up or down with the pitch "
                        "control."));
    // The two boxes stand 10 points above and below the row of their angle field (325 and 305
    // around 315) and set separate flags. Ticking one leaves the other alone, so both or neither
    // can be on. The roll and yaw rows repeat this around 265 and 215.
    BTN_check(380, 325, &acf._phase_ptch_tvect_in_at_00, tr(at_00), 0);
    BTN_check(380, 305, &acf._phase_ptch_tvect_in_at_90, tr(at_90), 0);
    BTN_float_digits(300, 265, &acf._tvec_roll, 3, 1, 0,
                     tr("thrust vector with roll input|(deg) { The same for roll; this needs more than one "
                        "engine."));
    BTN_check(380, 275, &acf._phase_roll_tvect_in_at_00, tr(at_00), 0);
    BTN_check(380, 255, &acf._phase_roll_tvect_in_at_90, tr(at_90), 0);
    BTN_float_digits(300, 215, &acf._tvec_hdng, 3, 1, 0,
                     tr("thrust vector with yaw input|(deg) { The thrust vectors left or right with the yaw "
                        "control."));
    BTN_check(380, 225, &acf._phase_hdng_tvect_in_at_00, tr(at_00), 0);
    BTN_check(380, 205, &acf._phase_hdng_tvect_in_at_90, tr(at_90), 0);
    // This and the next two fields hold a part of the throttle, not an angle, hence two decimals
    // where the degree fields above have one.
    BTN_float_digits(300, 165, &acf._diff_thro_ptch, 3, 2, 0,
                     tr("throttle with pitch input|(part) { The fore and aft throttles move apart with pitch input, "
                        "for the hover."));
    BTN_float_digits(300, 115, &acf._diff_thro_roll, 3, 2, 0,
                     tr("throttle with roll input|(part) { The left and right throttles move apart with roll input, "
                        "for the hover."));
    BTN_float_digits(300, 65, &acf._diff_thro_hdng, 3, 2, 0,
                     tr("throttle with yaw input|(part) { The left and right throttles move apart with yaw input, "
                        "for flying wings."));

    // Wing tilt.
    BTN_float_digits(850, 665, &acf._wing_tilt_roll, 3, 1, 1,
                     tr("wing-tilt each direction lateral|(deg) { The wing tilts left and right with roll input."));
    BTN_float_digits(850, 615, &acf._wing_tilt_ptch, 3, 1, 1,
                     tr("wing-tilt each dir longitudinal|(deg) { The wing tilts up and down with pitch input."));

    // Automatic deflections.
    BTN_float_digits(850, 515, &acf._stab_with_flap, 3, 1, 1,
                     tr("stabilizer with flaps|(deg) { Stabiliser deflection with full flaps; a negative value moves "
                        "the leading edge down."));
    BTN_float_digits(850, 465, &acf._rudd_with_fail, 3, 1, 0,
                     tr("rudder with engine failure|(deg) { Rudder deflection after an engine failure."));
    // Only the end value is stored. By the caption's linear rule, a value of 2 degrees means 1
    // degree at half the redline speed.
    BTN_float_digits(850, 415, &acf._stab_with_Vind, 3, 1, 1,
                     tr("stab incidence change with speed|(deg) { Incidence change: 0 at zero speed, this value at "
                        "the redline, linear in between."));

    // Dynamic flap actuation.
    const char* hi_dep =
        "|hi-dep { When set, the flaps move only above 50 % control deflection; else they move smoothly with the "
        "control.";
    BTN_float_digits(800, 315, &acf._flap1_ptch, 3, 1, 1,
                     tr("flaps-1 with pitch input|(deg) { Flap travel at full pitch input, added to the flap "
                        "setting, downward only."));
    // Each flap field at x 800 has its own threshold box on the same row at x 880. The four boxes
    // share one caption but write four separate flags, one for each flap set and input axis.
    BTN_check(880, 315, &acf._flap1_ptch_above_50, tr(hi_dep), 0);
    BTN_float_digits(800, 265, &acf._flap2_ptch, 3, 1, 1,
                     tr("flaps-2 with pitch input|(deg) { Flap travel at full pitch input, added to the flap "
                        "setting, downward only."));
    BTN_check(880, 265, &acf._flap2_ptch_above_50, tr(hi_dep), 0);
    BTN_float_digits(800, 215, &acf._flap1_roll, 3, 1, 1,
                     tr("flaps-1 with roll input|(deg) { Flap travel at full roll input."));
    BTN_check(880, 215, &acf._flap1_roll_above_50, tr(hi_dep), 0);
    BTN_float_digits(800, 165, &acf._flap2_roll, 3, 1, 1,
                     tr("flaps-2 with roll input|(deg) { Flap travel at full roll input."));
    BTN_check(880, 165, &acf._flap2_roll_above_50, tr(hi_dep), 0);

    // Automatic sweep.
    BTN_float_digits(750, 65, &acf._sweep_m1, 3, 2, 1,
                     tr("{ If you enter non-zero value for these values, the wings will automatically sweep and "
                        "retract on these Mach numbers."));
    // The two Mach fields stand side by side and share the text to the right of this one; the
    // first carries help only.
    BTN_float_digits(800, 65, &acf._sweep_m2, 3, 2, 1,
                     tr("|extend below and retract above (Mach) { The second Mach number of the pair: the wings "
                        "extend below it and retract above it."));
}
