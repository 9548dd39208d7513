// Window 902, VTOL Controls: thrust vectoring, rotor, puffer, manoeuvring
// rocket and blown-flap constants of aircraft slot 0, in five titled panels.
// Every control points straight into the record; the page keeps nothing.
#include "acf/acf_struct.h"
#include "base/localisation.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "gui/butn.h"
#include "gui/butn_fields.h"

namespace {
// Lays out one fixed page of number fields and check boxes for craft that hover or carry rotors.
// The panels are drawn first, because their sizes depend on edges reported by earlier panels, and
// the controls then go to fixed window coordinates inside them, group by group. All groups are
// drawn whatever the craft's equipment, so values that do not apply remain visible and editable.
// Captions pass through the small translation helper, including the few that are joined from two
// pieces at run time.
std::string tr(const char* text) { return translate(text); }
}  // namespace

// Has to run on each frame in which the window shows, since drawing and editing happen in the same
// calls. Where two fields share a line, the left one usually carries the description and the right
// one the unit, so their captions should be changed as a pair.
void draw_vtol_window(acf_struct& acf)
{
    const float reserve = layout_top;
    // Edges reported by the panels and used by later ones. The jets panel gives the right edge for
    // the second column and the top on which the props panel stands; the props panel gives the top
    // for the vectored-thrust panel. Moving a call ahead of the one that fills its edge would
    // place it at 0.
    float jets_right = 0, jets_top = 0, props_top = 0, gyros_top = 0;
    BTN_panel(reserve, 16, -1, -1, 420, 300, tr("EXTRA INPUTS FOR JETS"), &jets_right, &jets_top);
    BTN_panel(reserve, 16, -1, jets_top, 420, 190, tr("EXTRA INPUTS FOR PROPS"), nullptr, &props_top);
    BTN_panel(reserve, 16, -1, props_top, -1, -1, tr("VECTORED-THRUST STATS FOR ALL CRAFT"), nullptr, nullptr);
    BTN_panel(reserve, 16, jets_right, -1, -1, 150, tr("EXTRA INPUTS FOR AUTO-GYROS"), nullptr, &gyros_top);
    // The height is worked out so that this panel ends level with the props panel on its left,
    // less a gap of 10. With props_top at 520 and gyros_top at 170 it would be 340. Both edges
    // must be known by now; at their starting zeros the height would come to -10.
    BTN_panel(reserve, 16, jets_right, gyros_top, -1, props_top - gyros_top - 10,
              tr("EXTRA INPUTS FOR TILT-ROTORS AND HELOS"), nullptr, nullptr);

    // Vectored thrust.
    BTN_check(30, 665, &acf._vect_EQ,
              tr("|vectored-thrust equipped { The craft can vector its thrust, for vertical take-off and landing."),
              0);
    // The two RPM values are not entered here: as the caption says, they come from the green arc
    // and the governor minimum set elsewhere. This box just turns the coupling on.
    BTN_check(30, 615, &acf._auto_rpm_with_tvec,
              tr("|auto-set the RPM from the top of the green to the minimum prop governor RPM as the vector changes "
                 "{ High RPM in the hover and low RPM in cruise: the RPMs come from the green arc of the engines "
                 "screen and are phased in with the vector."),
              0);
    BTN_check(30, 565, &acf._hide_prop_at_90_vect,
              tr("|hide the prop from the airstream at vectors above 90 degrees (used to stow props) { Motor-gliders "
                 "use this to stow their propellers."),
              0);
    BTN_float_digits(650, 665, &acf._vect_min_nace, 3, 1, 1,
                     tr("vector minimum and maximum angles that the nacelle (vector arm) tilts"));
    BTN_float_digits(700, 665, &acf._vect_max_nace, 4, 1, 1, tr("|(deg)"));
    // A second pair of limits, separate from the nacelle pair above: the thrust vector may tilt
    // through another range than the arm that carries it.
    BTN_float_digits(650, 615, &acf._vect_min_disc, 3, 1, 1,
                     tr("vector minimum and maximum angles that the thrust vector itself tilts"));
    BTN_float_digits(700, 615, &acf._vect_max_disc, 4, 1, 1, tr("|(deg)"));
    // The axis letter given to the control agrees with the member: 'z' with the longitudinal arm
    // here, 'y' with the vertical arm in the next call. Change them together.
    BTN_arm_digits(650, 565, &acf._vectarmZ, 1,
                   tr("LONG and VERT distance from engine-2 screen location to thrust center { thrust centre, "
                      "measured from the pivot point entered on the second engines screen (the driveshaft length),"),
                   'z', 5, 2, nullptr);
    BTN_arm_digits(710, 565, &acf._vectarmY, 1,
                   tr("|(--) { thrust centre, measured vertically from that pivot point (the chain length),"), 'y', 5,
                   2, nullptr);
    BTN_float_digits(900, 665, &acf._vect_rate, 2, 0, 0,
                     tr("tilt rate|(deg/sec) { How many degrees per second the thrust vector rotates."));
    BTN_float_digits(900, 565, &acf._min_vec_on_ground, 2, 0, 0,
                     tr("min ground vector|(deg) { The smallest thrust vector allowed on the ground."));

    // Props.
    BTN_float_digits(180, 465, &acf._cyclic_def_elev, 3, 1, 0,
                     tr("PITCH then ROLL cyclic change in blade pitch { Blade pitch change at full pitch input; it is "
                        "washed out as a VTOL's disc tilts forward."));
    // Roll half of the cyclic pair. The caption on the left field promises pitch and then roll, so
    // the elevator value must stay at x 180 and the aileron value at x 230.
    BTN_float_digits(230, 465, &acf._cyclic_def_ailn, 3, 1, 0,
                     tr("|(deg) { Blade pitch change at full roll input, washed out in the same way."));
    BTN_arm_digits(200, 415, &acf._flap_arm, 0,
                   tr("flapping hinge arm from axis|(--) { Distance of the blades' flapping hinge from the rotor "
                      "axis. A larger arm gives stronger control."),
                   '-', 5, 2, nullptr);
    BTN_float_digits(200, 365, &acf._delta3, 4, 2, 0,
                     tr("delta-3 for cyclic response|(degrees hinge offset, recommend zero) { Phase offset of the "
                        "cyclic correction."));

    // Jets.
    BTN_float_digits(100, 265, &acf._puff_LMN[1], 8, 0, 0,
                     tr("puffer PITCH|(ft-lb) { Moment of the hover air jets at the craft's extremities."));
    // The fields run pitch, roll, yaw down the page, but the array is in the usual L, M, N order
    // of moments: roll is 0, pitch 1 and yaw 2. The index therefore does not follow the row.
    BTN_float_digits(100, 215, &acf._puff_LMN[0], 8, 0, 0,
                     tr("puffer ROLL|(ft-lb) { Moment of the hover air jets at the craft's extremities."));
    BTN_float_digits(100, 165, &acf._puff_LMN[2], 8, 0, 0,
                     tr("puffer YAW|(ft-lb) { Moment of the hover air jets at the craft's extremities."));
    // These are forces in pounds, unlike the puffer moments in foot-pounds beside them. The array
    // is in x, y, z order, so longitudinal is entry 2, lateral 0 and vertical 1.
    BTN_float_digits(320, 265, &acf._puff_xyz[2], 6, 0, 0,
                     tr("rocket LONGITUDINAL|(lb) { Thrust of the manoeuvring rockets, fired by buttons of the "
                        "instrument list."));
    BTN_float_digits(320, 215, &acf._puff_xyz[0], 6, 0, 0,
                     tr("rocket LATERAL|(lb) { Thrust of the manoeuvring rockets, fired by buttons of the instrument "
                        "list."));
    BTN_float_digits(320, 165, &acf._puff_xyz[1], 6, 0, 0,
                     tr("rocket VERTICAL|(lb) { Thrust of the manoeuvring rockets, fired by buttons of the "
                        "instrument list."));
    BTN_float_digits(150, 115, &acf._blown_flap_min_engag, 3, 2, 0,
                     tr("min flap to engage flap blowing|(ratio) { Flap deflection, as a ratio of full, from which "
                        "engine air is blown over the flapped wing."));
    // Uses the field with limits, because the value is a part of the throttle and has to lie
    // between 0 and 1; 0.25 stands for a quarter diverted to the flaps.
    BTN_float_field(150, 65, &acf._blown_flap_throt_red, 3, 2, 0, 1,
                    tr("thrust diversion|(part) { How much the effective throttle is reduced while air is bled to "
                       "the flaps."),
                    nullptr);
    BTN_float_digits(350, 115, &acf._blown_flap_cl_inc, 3, 2, 0,
                     tr("blown flap Cl increase|(Cl) { Lift coefficient added to the flaps at full flap and full "
                        "throttle."));

    // Tilt-rotors and helicopters.
    BTN_float_digits(570, 465, &acf._diff_coll_with_roll, 3, 1, 0,
                     tr("differential collective with roll input|(deg, when in vertical thrust vector) { Side-to-side "
                        "collective change that rolls the craft in the hover."));
    // Yaw needs two mechanisms. With the rotors tilted forward, more thrust on one side swings the
    // nose; with them upright the same difference would roll the craft, so yaw in the hover is set
    // by the two differential cyclic fields below.
    BTN_float_digits(570, 415, &acf._diff_coll_with_hdng, 3, 1, 0,
                     tr("differential collective with yaw input|(deg, when in horizontal thrust vector) { "
                        "Side-to-side collective change that yaws the craft in forward flight."));
    BTN_float_digits(570, 365, &acf._diff_coll_with_ptch, 3, 1, 0,
                     tr("differential collective with pitch input|(deg, when in vertical thrust vector) { "
                        "Fore-and-aft collective change that pitches the craft in the hover."));
    BTN_float_digits(590, 265, &acf._diff_cycl_with_hdng_lon, 3, 1, 0,
                     tr("differential longitudinal cyclic with yaw input|(deg, when in vertical thrust vector) { "
                        "Opposite fore-and-aft rotor tilt that yaws the craft in the hover."));
    BTN_float_digits(590, 215, &acf._diff_cycl_with_hdng_lat, 3, 1, 0,
                     tr("differential lateral cyclic with yaw input|(deg, when in vertical thrust vector) { Opposite "
                        "sideways rotor tilt that yaws the craft in the hover."));
    // Shared by the six captions that follow. It begins with " {", so whatever is put before it
    // remains the visible label and this text becomes its explanation. A caption that already had
    // a "{" could not take it.
    const char* speed_help =
        " { The speed range over which pitch cyclic and tail rotor are fed in as the craft accelerates, and how "
        "many degrees of each.";
    // These six fields form a grid: pitch cyclic at x 880 and tail rotor at x 930, with rows for
    // the start speed, the stop speed and the degrees. The joined string is a temporary that lives
    // until the call ends, and tr returns a string of its own, so passing c_str() is sound.
    BTN_float_digits(880, 465, &acf._pitch_cyc_with_v1_kts, 3, 0, 0,
                     tr((std::string("auto pitch cyclic & tail rotor with speed start") + speed_help).c_str()));
    BTN_float_digits(930, 465, &acf._tail_rot_with_v1_kts, 3, 0, 0,
                     tr((std::string("|(kts)") + speed_help).c_str()));
    BTN_float_digits(880, 415, &acf._pitch_cyc_with_v2_kts, 3, 0, 0,
                     tr((std::string("auto pitch cyclic & tail rotor with speed stop") + speed_help).c_str()));
    BTN_float_digits(930, 415, &acf._tail_rot_with_v2_kts, 3, 0, 0,
                     tr((std::string("|(kts)") + speed_help).c_str()));
    // The amounts are stored under the stop speed, v2. The page has no degrees for the start
    // speed, just the speed itself.
    BTN_float_digits(880, 365, &acf._pitch_cyc_with_v2_deg, 3, 1, 1,
                     tr((std::string("auto pitch cyclic & tail rotor with speed") + speed_help).c_str()));
    BTN_float_digits(930, 365, &acf._tail_rot_with_v2_deg, 3, 1, 1,
                     tr((std::string("|(deg)") + speed_help).c_str()));
    BTN_float_digits(930, 265, &acf._tail_with_coll, 3, 1, 0,
                     tr("tail-rotor increase with full collective|(deg) { Couples the tail rotor to the collective; "
                        "artificial stability adds to it."));
    BTN_float_digits(930, 215, &acf._diff_collective, 3, 1, 0, tr("co-axial rotor differential collective|(deg)"));

    // Auto-gyros.
    BTN_float_digits(700, 115, &acf._rotor_trim_max_fwd, 3, 1, 1,
                     tr("max rotor trim aft when stick fully forward|(deg, from trim input only, not cyclic or "
                        "elevator) { Rotor trim range of autogyros that deflect the rotor and a stabiliser."));
    // This pair belongs to the two ends of the stick travel, not to a smallest and a largest trim.
    // Both values count trim aft, one with the stick fully forward and this one with it fully aft.
    BTN_float_digits(700, 65, &acf._rotor_trim_max_aft, 3, 1, 1,
                     tr("max rotor trim aft when stick fully aft|(deg, from trim input only, not cyclic or elevator) "
                        "{ Rotor trim range of autogyros that deflect the rotor and a stabiliser."));
}
