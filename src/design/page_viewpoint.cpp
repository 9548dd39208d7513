// Window 600 "Viewpoint", tab "Default": identity texts, airspeed markings
// and load limits, reference points and hooks, cockpit type and warning
// equipment.  Every control is bound straight to aircraft slot 0 and
// redrawn from it each frame.
#include "design/page_viewpoint.h"

#include "acf/acf_struct.h"
#include "acf/inst_images.h"
#include "base/localisation.h"
#include "base/pref.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "gui/butn_text.h"

// Draws the chosen tab of the window and fills the default one. That tab lays out four panels
// first, then places the texts, the airspeed column, the reference points and the equipment over
// them. Controls take the address of a field, so an edit lands there at once and no later step
// copies values back. Two edits reach further: a new cockpit type calls the pointer below, which
// must hold a function whenever the tab is drawn, and the two aural warning boxes clear each
// other.
void (*viewpoint_reload_panel_background)() = load_panel_background;

void draw_viewpoint_window(acf_struct& acf)
{
    switch (window_tab[600]) {
    case 0: viewpoint_default_tab(acf); break;
    case 1: viewpoint_view_tab(acf); break;
    case 2: viewpoint_ext_lights_tab(acf); break;
    case 3: viewpoint_int_lights_tab(acf); break;
    default: break;  // no such tab: no body
    }
}

namespace {
const char* const marking_help =
    " These numbers only place the markings of the airspeed indicator; the flight model does not use them.";
const char* const no_arc_help = " Enter 0 to draw no arc for this speed.";

// Joins caption, brace and help into one string and translates it whole, so rewording a shared
// sentence changes the text passed to translate for each speed that uses it. Vso gets its own
// sentence, the marking note and the autopilot sentence, but not the one about entering 0.
std::string speed_caption(const char* caption, const char* gist, bool no_arc, bool autopilot)
{
    std::string s = std::string(caption) + "{" + gist + marking_help;
    if (no_arc) s += no_arc_help;
    if (autopilot) s += " The autopilot also takes it as the reference for the lowest speed it will fly.";
    return translate(s);
}

void airspeed_column(acf_struct& acf)
{
    // Each row steps down 50 before it draws, so the first sits at 580. With several engines and
    // retractable gear the twelve rows end at 30; with one engine and fixed gear, nine rows end at
    // 180. A thirteenth row would fall to -20, below the panel.
    float y = 630;
    // y is captured by reference, so the rows written out after the speeds carry on from where the
    // last one stopped.
    auto speed = [&y](float* value, const std::string& caption) {
        y -= 50;
        BTN_float_digits(75, y, value, 3, 0, 0, caption);
    };
    // The row is left out, not blanked: later rows move up and the stored speed stays as it is.
    if (acf._num_engn > 1)
        speed(&acf._Vmca_kts, speed_caption("Vmca", "The minimum control speed with one engine out.", true, false));
    speed(&acf._Vso_kts, speed_caption("Vso", "The stall speed with the flaps deployed.", false, true));
    speed(&acf._Vs_kts, speed_caption("Vs", "The stall speed with the flaps retracted.", false, true));
    if (acf._num_engn > 1)
        speed(&acf._Vyse_kts, speed_caption("Vyse", "The best climb speed with one engine out.", true, false));
    speed(&acf._Vfem_kts, speed_caption("Vfe-m|full dep", "The highest speed with the flaps fully extended.", true,
                                        false));
    speed(&acf._Vfe1_kts, speed_caption("Vfe-1|1st det", "The highest speed with the first notch of flaps.", true,
                                        false));
    if (acf._gear_retract != 0)
        speed(&acf._Vle_kts, speed_caption("Vle", "The highest speed with the gear extended.", true, false));
    speed(&acf._Vno_kts, speed_caption("Vno", "The highest speed in rough air.", false, false));
    speed(&acf._Vne_kts,
          speed_caption("Vne",
                        "The speed never to exceed: the airframe fails beyond about 25% over it. It also sets the "
                        "speed at which the limit loads below apply.",
                        false, false));
    y -= 50;
    // Drawn without the lambda because it needs other digit arguments and a different x, so the
    // step of y has to be repeated by hand.
    BTN_float_digits(65, y, &acf._Mmo, 4, 2, 0,
                     speed_caption("Mmo|(Mach)", "The highest Mach number, for turbine aircraft only.", true, false));
    y -= 50;
    BTN_float_digits(75, y, &acf._Gpos, 3, 1, 0,
                     translate("pos G|(limit){The positive limit load. Normal category aircraft take 3.8, utility "
                               "category 4.4; the structure fails 50% above the limit."));
    y -= 50;
    BTN_float_digits(75, y, &acf._Gneg, 3, 1, 0,
                     translate("neg G|(limit){The negative limit load, entered as a positive number. Normal category "
                               "aircraft take 1.5, utility category 1.8; the structure fails 50% above the limit."));
}

// Gives all the arms the same number settings. The axis letter must match the coordinate passed,
// since nothing here compares them.
void arm(float x, float y, float* value, const char* caption, char axis)
{
    BTN_arm_digits(x, y, value, 1, translate(caption), axis, 5, 2, nullptr);
}

void reference_points(acf_struct& acf)
{
    BTN_check(575, 585, &acf._has_refuel,
              translate("has aerial refueling port{Check this for the refueller's probe or the receiver's "
                        "receptacle."),
              0);
    // Rows run long, lat, vert, so the array indices go 2, 0, 1 with the letters z, x, y. Changing
    // an index without its letter would pair a caption with another axis's number. The arms are
    // shown, and keep their values, even when the matching equipment box is clear.
    arm(300, 545, &acf._pe_xyz[2], "long arm pilot's viewpoint|(--)", 'z');
    arm(300, 495, &acf._pe_xyz[0], "lat arm pilot's viewpoint|(--)", 'x');
    arm(300, 445, &acf._pe_xyz[1], "vert arm pilot's viewpoint|(--)", 'y');
    arm(550, 545, &acf._refuel_xyz[2], "long arm refueling port|(--)", 'z');
    arm(550, 495, &acf._refuel_xyz[0], "lat arm refueling port|(--)", 'x');
    arm(550, 445, &acf._refuel_xyz[1], "vert arm refueling port|(--)", 'y');
    arm(800, 545, &acf._cockpit_xyz[2], "long arm cockpit object|(--)", 'z');
    arm(800, 495, &acf._cockpit_xyz[0], "lat arm cockpit object|(--)", 'x');
    arm(800, 445, &acf._cockpit_xyz[1], "vert arm cockpit object|(--)", 'y');
    BTN_check(325, 385, &acf._has_tow_hook,
              translate("has towing hook to tow other craf{Check this if the aircraft has a hook to tow other "
                        "craft, such as gliders."),
              0);
    BTN_check(575, 385, &acf._has_winch_hook,
              translate("has winching hook to be towed{Check this if the aircraft has a hook by which it is towed "
                        "or winched."),
              0);
    // The hooks have no lateral arm; the row at 295 stays empty in these two columns and only the
    // boarding door uses it.
    arm(300, 345, &acf._tow_hook_Z, "long arm towing-hook|(--)", 'z');
    arm(300, 245, &acf._tow_hook_Y, "vert arm towing-hook|(--)", 'y');
    arm(550, 345, &acf._win_hook_Z, "long arm winching-hook|(--)", 'z');
    arm(550, 245, &acf._win_hook_Y, "vert arm winching-hook|(--)", 'y');
    arm(800, 345, &acf._board_xyz[2], "long arm boarding door|(--)", 'z');
    arm(800, 295, &acf._board_xyz[0], "lat arm boarding door|(--)", 'x');
    arm(800, 245, &acf._board_xyz[1], "vert arm boarding door|(--)", 'y');
}

void equipment(acf_struct& acf)
{
    BTN_text_field_chr(230, 170, acf._notes, 239, translate("notes"), 770, 0);
    // The reload runs only when the popup reports a change, not each frame, and by then the type
    // field holds the new choice. The names are split at the '-' passed last, so a translated name
    // must not contain one.
    if (BTN_popup(280, 130, &acf._cockpit_type,
                  translate("General Aviation-Airliner-Fighter-Glider-Helicopter-Autogyro-General IFR-Gyro "
                            "Twin-Fighter IFR"),
                  translate("cockpit{The type of cockpit, which also picks the default panel background. Custom "
                            "cockpits are possible too."),
                  '-'))
        viewpoint_reload_panel_background();
    BTN_popup(280, 100, &acf._asi_is_kts, translate("MPH-knots"),
              translate("speed units{Whether the airspeed indicator shows miles per hour or knots."), '-');
    BTN_float_digits(270, 40, &acf._stall_warn_aoa, 3, 1, 1,
                     translate("stall warn alpha|(deg){The angle of attack at which the stall warning comes on. It "
                               "serves the warning only; enter 0 if the aircraft has no stall warning."));

    BTN_check(400, 130, &acf._warn_stall,
              translate("|has aural stall warning{Check this if the aircraft has an aural stall warning."), 0);
    BTN_check(400, 100, &acf._warn_gear,
              translate("|has gear warning horn{Check this for a horn that sounds when the power is reduced with "
                        "the gear up."),
              0);
    // The two aural warning systems exclude each other: whichever box changes
    // clears the other (the airliner box first).
    if (BTN_check(400, 70, &acf._warn_airliner,
                  translate("|has airliner aural warning system{Check this for aural warnings of sink rate, gear "
                            "and the like, as on airliners."),
                  0))
        acf._warn_fighter = 0;
    // Ticking the airliner box clears the fighter flag before this box is drawn, so that shows at
    // once; ticking this one clears a box already drawn, which shows on the next call. If a file
    // sets both flags, both stay set until one box changes.
    if (BTN_check(400, 40, &acf._warn_fighter,
                  translate("|has fighter aural warning system{Check this for aural warnings of sink rate, gear "
                            "and the like, as on fighters."),
                  0))
        acf._warn_airliner = 0;

    // The remaining flags stand alone, so the results of their boxes are ignored.
    BTN_check(580, 130, &acf._has_com_radios,
              translate("|aircraft has com radios{Check this if the aircraft has com radios; they are needed to "
                        "receive ATIS."),
              0);
    BTN_check(580, 100, &acf._beacon_EQ,
              translate("|has marker beacon audio{Check this if the aircraft has marker beacon audio."), 0);
    BTN_check(580, 70, &acf._warn_verbal_500_agl, translate("|has verbal 500 AGL callout{"), 0);
    BTN_check(580, 40, &acf._has_TCAS, translate("|aircraft has TCAS{Check this if the aircraft has TCAS."), 0);
    BTN_check(800, 130, &acf._show_ott_asi, translate("|airspeed indicator shows autopilot airspeed setting"), 0);
    BTN_check(800, 70, &acf._apt_req_plane,
              translate("only airports on map|{Check this so that the moving map shows no helipads and "
                        "seaports."),
              0);
    BTN_check(800, 40, &acf._rwy_req_pave,
              translate("only paved runways on map|{Check this so that the moving map shows no airports with "
                        "grass runways."),
              0);
    BTN_float_digits(920, 55, &acf._min_rwy_len, 4, 0, 0,
                     translate("min rway length to show on maps|(ft){Runways shorter than this are not shown on "
                               "the moving map."));
}
}  // namespace

void viewpoint_default_tab(acf_struct& acf)
{
    // Each panel reports positions for the next ones: the left panel's right edge places both
    // right-hand panels, and its top places the strip above. The order of the calls therefore
    // matters.
    float right = 0, top = 0;
    BTN_panel(layout_top, 16, 10, 10, 160, 600, "", &right, &top);
    BTN_panel(layout_top, 16, 10, top, -1, -1, "", nullptr, nullptr);
    float lower_top = 0;
    BTN_panel(layout_top, 16, right, 10, -1, 182, "", nullptr, &lower_top);
    // The height makes this panel end at lower_top + (top - lower_top - 10) = top - 10, ten below
    // the strip, whatever the heights of the others.
    BTN_panel(layout_top, 16, right, lower_top, -1, top - lower_top - 10, "", nullptr, nullptr);

    // Top strip: identity texts and the unit switch.
    BTN_text_field_chr(35, 660, acf._tailnum, 6, translate("#{The aircraft's tail number."), 85, 0);
    BTN_text_field_chr(180, 685, acf._author, 499, translate("author"), 820, 0);
    BTN_text_field_chr(180, 660, acf._descrip, 259, translate("descrip"), 820, 0);
    BTN_text_field_chr(180, 635, acf._ICAO, 39, translate("ICAO code"), 280, 0);
    BTN_text_field(560, 635, &acf._callsign, 40, translate("call-sign for ATC"), 280, 0);
    // Bound to a program preference, the one control of this tab that does not edit a field of the
    // aircraft.
    BTN_check(900, 635, &pref_values.is_metric,
              translate("|edit in METRIC dimensions{Check this to enter and show dimensions in metres and weights "
                        "in kilograms; the aircraft file keeps feet and pounds."),
              0);

    airspeed_column(acf);
    reference_points(acf);
    equipment(acf);
}
