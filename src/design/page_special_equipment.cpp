// Window 904, Special Equipment: defensive stores, water-drop timing,
// parachutes, jet-assisted take-off and the automatic-system and equipment
// switches of aircraft slot 0.  Every control points straight into the
// record, except the slat box, whose state is read from the slat speed.
#include "acf/acf_struct.h"
#include "base/panel_strings.h"
#include "base/localisation.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "gui/butn.h"
#include "gui/butn_fields.h"

namespace {
// Draws the equipment page: panels first, then take-off rockets, switches, parachutes, defensive
// stores and water drop. The switches come from a table that pairs a position and caption with a
// small function returning the address of the int to edit, so one loop serves them all. The single
// entry without such a function goes to slat_speed_pair, which derives its box from a speed.
// Besides what the user enters, the slat speed is corrected on each draw, and so are the
// power-lever RPMs while their switch is on.
std::string tr(const char* text) { return translate(text); }

struct equipment_box {
    float x, y;
    // A function is stored instead of a pointer because the table is built once, while the record
    // is passed in anew on each draw.
    int* (*field)(acf_struct&);  // null: the slat box
    const char* caption;
};

// Makes a lambda without captures, which converts to the plain function pointer the table wants.
// The argument is pasted after "a.", so nested members such as
// _lite_equip._taxi_lite_off_on_retract_EQ work too, and a member that is not an int fails to
// compile.
#define BOX_FIELD(name) [](acf_struct& a) { return &a.name; }

// The four columns of switches, in drawing order.
const equipment_box equipment_boxes[] = {
    {305, 675, BOX_FIELD(_sbrk_on_td_EQ),
     "|auto speedbrake deploy on touchdown if switch is armed { Set automatically for panels that have an armed "
     "speed-brake switch."},
    {305, 650, BOX_FIELD(_fbrk_on_td_EQ),
     "|auto wheelbrake on touchdown if switch is armed { Set automatically for panels that have an auto-brake "
     "switch."},
    {305, 625, BOX_FIELD(_revt_on_td_EQ), "|auto reverse on touchdown { Reverse thrust comes on at touchdown."},
    {305, 575, BOX_FIELD(_gear_extend_protect),
     "|gear extend protect { The gear will not extend above its extension speed."},
    {305, 550, BOX_FIELD(_flap_extend_protect),
     "|flap extend protect { The flaps will not extend above their extension speeds."},
    {305, 525, BOX_FIELD(_flap_retract_protect),
     "|flap retract protect { The flaps retract when their speeds are exceeded."},
    {305, 475, BOX_FIELD(_lock_with_elev_EQ),
     "|auto-lock tailwheel elevator aft { The tailwheel is locked while the stick is held aft."},
    {305, 450, BOX_FIELD(_folding_prop_EQ), "|auto-fold prop at low RPM { The propeller folds aft near zero RPM."},
    {305, 425, BOX_FIELD(_auto_rpm_EQ),
     "|auto-set RPM and throttle based on power lever { A single power lever commands the RPMs of the three fields "
     "below."},
    {500, 675, BOX_FIELD(_sweep_with_flaps_EQ),
     "|auto wing-sweep with flaps { The wings sweep as the flaps deploy."},
    {500, 650, BOX_FIELD(_sweep_with_vect_EQ),
     "|auto wing-sweep with vector { The wings sweep as the thrust vector comes forward."},
    {500, 600, BOX_FIELD(_flaps_with_gear_EQ), "|auto flaps with gear { The flaps deploy with the landing gear."},
    {500, 575, BOX_FIELD(_flaps_with_vec_EQ),
     "|auto flaps with vector { The flaps come in as the thrust vector is lowered."},
    {500, 525, BOX_FIELD(_auto_cowl_flaps_EQ),
     "|auto-cowl flaps { The cowl flaps hold the cylinder-head temperature in the middle of the green."},
    {500, 500, BOX_FIELD(_flap_with_stall_EQ), "|auto flaps near stall AOA { The flaps deploy near the stall."},
    {500, 475, BOX_FIELD(_slat_with_stall_EQ), "|auto slats near stall AOA { The slats deploy near the stall."},
    {500, 450, nullptr, "|auto slats below this indicated airspeed { The slats deploy below a speed."},
    {500, 400, BOX_FIELD(_lite_equip._land_lite_off_on_retract_EQ),
     "|auto turn-off landing lites on gear retract { The landing lights switch off when the gear retracts."},
    {500, 375, BOX_FIELD(_lite_equip._taxi_lite_off_on_retract_EQ),
     "|auto turn-off taxi lites on gear retract { The taxi lights switch off when the gear retracts."},
    {670, 675, BOX_FIELD(_auto_trim_EQ), "|auto-trim pitch loads { Automatic pitch trim, as with fly-by-wire."},
    {670, 625, BOX_FIELD(_anti_ice_EQ), "|anti-ice equipped { The craft has anti-ice equipment."},
    {670, 600, BOX_FIELD(_arresting_EQ),
     "|arresting gear equipped { An arresting hook for carrier operations."},
    {670, 550, BOX_FIELD(_warn_transonic_EQ), "|transonic warning-horn equipped"},
    {670, 525, BOX_FIELD(_warn_lorot_EQ),
     "|lo-rotor RPM horn equipped { A horn sounds when any rotor RPM drops below nominal."},
    {670, 500, BOX_FIELD(_warn_hirot_EQ),
     "|hi-rotor RPM horn equipped { A horn sounds when any rotor RPM rises above nominal."},
    {840, 675, BOX_FIELD(_govnr_EQ),
     "|all engines: have throttle-governor { For helicopters: the throttle holds the rotor RPM."},
    {840, 650, BOX_FIELD(_auto_sync_EQ),
     "|all engines: auto-sync if the throttles are close { Throttles set close together are synchronised."},
    {840, 625, BOX_FIELD(_inverted_fuel_oil_EQ),
     "|all engines: inverted fuel and oil systems { Fuel and oil keep flowing under negative G."},
    {840, 575, BOX_FIELD(_rev_thrust_EQ),
     "|all engines: reverse-thrust available { The propellers or engines can reverse their thrust."},
    {840, 550, BOX_FIELD(_shut_off_fuel_at_min_prop),
     "|all engines: shut off fuel when prop control at min { The fuel is cut off with the prop control at its "
     "minimum."},
    {840, 500, BOX_FIELD(_beta_prop_EQ),
     "|all propellers: beta-range available { A zero-pitch beta range at idle."},
    {840, 475, BOX_FIELD(_feather_on_mixt_pull_EQ),
     "|all propellers: feather when mixture control at min { The propellers feather with the mixture at its "
     "minimum."},
    {840, 450, BOX_FIELD(_feather_on_prop_pull_EQ),
     "|all propellers: feather when prop control at min { The propellers feather with the prop control at its "
     "minimum."},
    {840, 425, BOX_FIELD(_feather_on_engn_fail_EQ),
     "|all propellers: feather after engine failure { A propeller feathers by itself after its engine fails."},
};
#undef BOX_FIELD

// The slat box and its speed: the box shows whether a speed is set; ticking
// it gives at least 1 knot, clearing it drops the speed.
void slat_speed_pair(acf_struct& acf, const char* caption)
{
    // The box has no flag of its own: anything above half a knot counts as on. With no click, 0.3
    // reads as off and is set to 0 below, 0.7 reads as on and is raised to 1, and 120 is left
    // alone.
    int on = acf._slat_with_Vind > 0.5f ? 1 : 0;
    BTN_check(500, 450, &on, tr(caption), 0);
    if (on) {
        // The negated test also turns a NaN speed into 1 when the box is ticked. Without this
        // lower limit a fresh tick would leave the speed at 0, and the box would show as off again
        // on the next draw.
        if (!(acf._slat_with_Vind > 1.0f)) acf._slat_with_Vind = 1.0f;
    } else {
        // Runs on each draw with the box off, not just on the click. The earlier speed is not
        // remembered, so ticking again starts from 1.
        acf._slat_with_Vind = 0.0f;
    }
    BTN_float_digits(630, 450, &acf._slat_with_Vind, 3, 0, 0,
                     tr("|(kias) { The indicated airspeed below which the slats deploy."));
}
}  // namespace

void draw_special_equipment_window(acf_struct& acf)
{
    const float reserve = layout_top;
    // These start at 0 and are filled by the panel calls below, so a panel has to come after the
    // one whose edge it uses.
    float defensive_right = 0, defensive_top = 0, chute_top = 0, jato_right = 0;
    BTN_panel(reserve, 16, -1, -1, 600, 140, tr("DEFENSIVE"), &defensive_right, &defensive_top);
    // DEFENSIVE and WATER-DROP stand side by side with the same height of 140. PARACHUTE starts
    // from the top of the first only, so the two heights have to change together.
    BTN_panel(reserve, 16, defensive_right, -1, -1, 140, tr("WATER-DROP"), nullptr, nullptr);
    BTN_panel(reserve, 16, -1, defensive_top, -1, 190, tr("PARACHUTE"), nullptr, &chute_top);
    // chute_top is the base of both upper panels, and the width of 260 fixes where EQUIPMENT
    // OPTIONS begins. The controls use fixed coordinates and do not follow when these sizes
    // change.
    BTN_panel(reserve, 16, -1, chute_top, 260, -1, tr("JET ASSISTED TAKE-OFF"), &jato_right, nullptr);
    BTN_panel(reserve, 16, jato_right, chute_top, -1, -1, tr("EQUIPMENT OPTIONS"), nullptr, nullptr);

    // Jet-assisted take-off.
    BTN_arm_digits(110, 665, &acf._jato_Z, 1, tr("JATO long arm| { JATO exhaust nozzle"), 'z', 5, 2, nullptr);
    BTN_arm_digits(110, 615, &acf._jato_Y, 1, tr("JATO vert arm| { JATO exhaust nozzle"), 'y', 5, 2, nullptr);
    BTN_float_digits(110, 565, &acf._jato_theta, 3, 0, 0,
                     tr("JATO angle|(deg, 0 is aft, 90 is down) { The angle of the thrust from the horizontal."));
    BTN_float_digits(110, 515, &acf._jato_thrust, 7, 0, 0, tr("JATO thrust|(lb) { The thrust during the burn."));
    BTN_float_digits(110, 465, &acf._jato_dur, 3, 0, 0,
                     tr("JATO duration|(sec, will determine JATO weight) { How long the rockets burn."));
    BTN_float_digits(110, 415, &acf._jato_sfc, 4, 2, 0,
                     tr("JATO specific weight|(will determine JATO weight) { Pounds of rocket fuel burnt per "
                        "pound-hour of thrust."));

    // The switches.
    for (const equipment_box& b : equipment_boxes) {
        if (b.field) {
            BTN_check(b.x, b.y, b.field(acf), tr(b.caption), 0);
        } else {
            // The table's x and y are not passed on: the pair draws at its own fixed (500, 450)
            // and (630, 450), so a move has to be made in slat_speed_pair as well.
            slat_speed_pair(acf, b.caption);
        }
    }

    // Power-lever RPMs, kept in order.
    if (acf._auto_rpm_EQ) {
        // The idle field's unit would run under the landing-light switch at
        // (500, 375): it stands under the field, centred on its frame.
        std::string idle_left, idle_right, idle_help;
        // The caption is split after translation, so its parts can be placed separately in
        // whatever language is shown. The switches are drawn before this block, so ticking the
        // power-lever box brings the three fields up in the same frame.
        BTN_parse_label(tr("rpm auto-sel with power lever at idle|(prop RPM) { The RPM commanded with the throttle "
                           "at idle."),
                        &idle_left, &idle_right, &idle_help);
        BTN_float_digits(400, 385, &acf._auto_omega_idle, 5, 0, 0, idle_left + "| { " + idle_help);
        BTN_draw_caption(424, 365, 1, idle_right, 0);
        // The middle field stands between the two light switches' captions,
        // so its left label goes above it, left-aligned with its frame and
        // clear of its step marks; the unit and help stay with the field.
        std::string open_left, open_right, open_help;
        BTN_parse_label(tr("rpm auto-sel with power lever partway|(prop RPM) { The RPM commanded with the throttle "
                           "partway open."),
                        &open_left, &open_right, &open_help);
        BTN_float_digits(640, 385, &acf._auto_omega_open, 5, 0, 0, "|" + open_right + " { " + open_help);
        BTN_draw_caption(634, 414, 2, open_left, 0);
        BTN_float_digits(880, 385, &acf._auto_omega_fire, 5, 0, 0,
                         tr("rpm auto-sel with power lever at max|(prop RPM) { The RPM commanded with the throttle "
                            "wide open."));
        // Runs after the three fields so that it corrects what was just entered, keeping each RPM
        // at least 1 above the one before. Idle itself is not touched: raising it pushes the
        // others up, and a middle value entered below it snaps back.
        if (acf._auto_omega_open < acf._auto_omega_idle + 1) acf._auto_omega_open = acf._auto_omega_idle + 1;
        // Has to follow the line above, because it compares with the raised middle value. Idle
        // 2000, partway 1500 and max 1800 become 2000, 2001 and 2002; in the other order max would
        // still be 1800 after this draw.
        if (acf._auto_omega_fire < acf._auto_omega_open + 1) acf._auto_omega_fire = acf._auto_omega_open + 1;
    }

    // Parachutes, one row each.
    for (int i = 0; i < 3; ++i) {
        // Gives rows at 300, 250 and 200 for indices 0, 1 and 2; each row edits the same index in
        // all six parachute arrays.
        const float y = 300.0f - 50.0f * static_cast<float>(i);
        BTN_arm_digits(130, y, &acf._chute_z[i], 1, tr("parachute long, lat, vert arm { chute"), 'z', 5, 2, nullptr);
        // The arm fields run longitudinal, lateral, vertical, so x stands between z and y. One
        // label serves all three: the first field has the left text, this one just help, and the
        // third the unit mark.
        BTN_arm_digits(200, y, &acf._chute_x[i], 1, tr("{ chute"), 'x', 5, 2, nullptr);
        BTN_arm_digits(270, y, &acf._chute_y[i], 1, tr("|(--) { chute"), 'y', 5, 2, nullptr);
        BTN_float_digits(440, y, &acf._chute_s[i], 5, 1, 0,
                         tr("parachute front area|(square feet) { The frontal area of the parachute."));
        BTN_float_digits(700, y, &acf._chute_psi[i], 2, 0, 1, tr("lateral offset from flight path|(deg)"));
        BTN_float_digits(900, y, &acf._chute_the[i], 2, 0, 1, tr("vertical offset from flight path|(deg)"));
    }

    // Defensive stores.
    BTN_int_digits(100, 50, &acf._paraf_max, 3, 0,
                   tr("parachute-flares|deployments { Flares under parachutes that light up the ground."));
    BTN_float_digits(300, 50, &acf._paraf_vvi, 3, 0, 0,
                     tr("parachute-flares|descent rate (fpm) { A typical flare comes down at about 180 feet per "
                        "minute."));
    BTN_float_digits(500, 50, &acf._paraf_dur, 3, 0, 0,
                     tr("parachute-flares|burn-time (sec) { How long a flare burns."));
    BTN_int_digits(200, 100, &acf._chaff_max, 3, 0,
                   tr("chaff|deployments { Chaff against radar-guided missiles, fired by a button or a joystick "
                      "button."));
    // The three deployment counts go through the integer control, while the descent rate and burn
    // time are floats; the control has to match the type of the field.
    BTN_int_digits(400, 100, &acf._flare_max, 3, 0, tr("flare|deployments { Flares against heat-seeking missiles."));

    // Water drop.
    BTN_float_digits(730, 100, &acf._water_scoop_dep_time, 3, 1, 0,
                     tr("water scoop deploy time|(sec) { How long the scoop takes to extend or retract."));
    BTN_float_digits(900, 100, &acf._water_drop_dep_time, 3, 1, 0,
                     tr("water drop deploy time|(sec) { How long the drop doors take to open or close."));
}
