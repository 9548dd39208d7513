// The Systems window: the page of the selected tab, and its first three
// pages: autopilot and alerts ("General 1"), hydraulics and pressurization
// ("General 2") and the annunciators' alarms and sounds ("Warnings").
#include "design/page_systems.h"

#include <algorithm>

#include "acf/acf_struct.h"
#include "acf/fail.h"
#include "base/app_state.h"
#include "base/localisation.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "design/design_rows.h"
#include "gui/butn.h"
#include "gui/butn_fields.h"
#include "gui/butn_text.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"

// Routes a window's drawing through a table indexed by its tab and lays out the first three of
// those pages from fixed coordinates. A page first draws its frames, placing the next one from the
// edges the last returned, then hands the addresses of aircraft fields to the controls, which edit
// them in place. The order of calls matters: a value edited by one control already decides whether
// a later row in the same pass is shown. The warnings page also writes fields without a control,
// copying the first entry of a group over the others.
void systems_text(int colour, float x, float y, const std::string& text, float wrap, int align)
{
    // The row is skipped while tracing is off. The text is recorded and drawn as given, so a
    // caller that wants it translated must pass it translated.
    if (BTN_trace.on) BTN_trace_add("label", x, y, wrap, 0, colour, align, 0, 0, text, nullptr);
    OGL_draw_string(colour, x, y, text, wrap, 0, align, 1);
}

// Coordinates run up from the bottom of the window, and the two results serve to place the next
// frame: one at y 10 with height 150 has its top edge at 160 and gives 170 in top.
void systems_panel(float x, float y, float w, float h, const std::string& title, float* right, float* top)
{
    BTN_panel(layout_top, 16, x, y, w, h, title, right, top);
}

// Walks the table instead of indexing it with the tab, so a tab number outside 0 to 10 draws
// nothing rather than reading past the end. If a page raises the tab number while it draws, the
// new tab's page is drawn in the same pass, since the later entries are still tested.
void draw_systems_window(acf_struct& acf)
{
    using page = void (*)(acf_struct&);
    // The position in the table is the tab number, so the order must stay that of the tabs and the
    // 11 must agree with the loop below. The bus page also takes a range, so tabs 4 and 5 wrap it
    // in lambdas; these capture nothing, which lets them convert to a plain function pointer.
    // Their ranges meet at 132, so indices 0 to 532 are covered without overlap.
    static const page pages[11] = {
        systems_general1_page,
        systems_general2_page,
        systems_warnings_page,
        systems_electrical_page,
        [](acf_struct& a) { systems_bus_page(a, 0, 132); },
        [](acf_struct& a) { systems_bus_page(a, 132, 533); },
        systems_limits1_page,
        systems_limits2_page,
        systems_bouncers_page,
        systems_sliders_page,
        systems_arc_colors_page,
    };
    // The window and the tab are read again before each test: a page that
    // makes another window current ends the window's drawing.
    for (int t = 0; t < 11; ++t)
        if (window_record.win_enum == systems_window_id && window_tab[systems_window_id] == t) pages[t](acf);
}

namespace {
// 1 for 0, 0 for anything else.
void negate_flag(int32_t& v) { v = v == 0 ? 1 : 0; }

// A pump count used as an index into the 8-entry pump arrays.
int pump_rows(int count) { return std::min(std::max(count, 0), 8); }

// Shared by the four pump kinds. The range starts at 1, so 0 is not a pressure that can be set
// here; a kind whose field is not drawn keeps the value it had.
void pressure_field(float y, float* field)
{
    BTN_float_field(100, y, field, 4, 0, 1, 9999, translate("|-max pressure"), nullptr);
}
}  // namespace

// ------------------------------------------------------------------ General 1
void systems_general1_page(acf_struct& acf)
{
    float cx = 0, cy = 0;
    // The frames stack upward: this one ends at 160, the second runs from 170 to 250 and the
    // autopilot frame starts at 260. The controls use literal positions, so a changed height means
    // moving them by hand.
    systems_panel(10, 10, -1, 150, translate("GEAR WARNING"), &cx, &cy);
    systems_panel(10, cy, -1, 80, translate("RADIO ALTIMETER"), &cx, &cy);
    systems_panel(10, cy, -1, -1, translate("AUTOPILOT"), &cx, &cy);

    // The three buttons of a column share one field and differ in the value they stand for, 10, 11
    // or 12, so a column is a single choice. Attitude and heading have separate fields and may use
    // different sources.
    BTN_radio(415, 670, &acf._otto_ah_source_type, 10, translate("-AP attitude|-AHRS"));
    BTN_radio(595, 670, &acf._otto_dg_source_type, 10, translate("-AP heading|-AHRS"));
    BTN_radio(415, 650, &acf._otto_ah_source_type, 11, translate("-AP attitude|-electric gyro"));
    BTN_radio(595, 650, &acf._otto_dg_source_type, 11, translate("-AP heading|-electric gyro"));
    BTN_radio(415, 630, &acf._otto_ah_source_type, 12, translate("-AP attitude|-vacuum gyro"));
    BTN_radio(595, 630, &acf._otto_dg_source_type, 12, translate("-AP heading|-vacuum gyro"));

    BTN_check(250, 570, &acf._fdir_needed_to_engage_servo,
              translate("|flight director needed to engage servos { With this on, the servos cannot engage "
                        "unless the flight director is already running."),
              0);
    BTN_check(250, 540, &acf._TOGA_discos_servos,
              translate("|TOGA activation disconnects servos { With this on, pressing TOGA disconnects the servos."),
              0);
    BTN_check(450, 570, &acf._alt_always_armed,
              translate("|altitude pre-select is always armed { With this on, the aircraft levels off at the "
                        "selected altitude in vertical-speed, pitch or level-change mode."),
              0);
    BTN_check(450, 540, &acf._go_to_pitch_mode_on_alt_arm,
              translate("|go to pitch mode on altitude arm { With this on, arming the altitude switches to pitch "
                        "mode."),
              0);
    // The field holds 1 when CWS does NOT adjust the altitude hold; the box
    // shows the opposite.  Any value other than 0 or 1 ends up as 1.
    negate_flag(acf._alt_hard_locked_on_cws);
    // The box edits the flipped value: a stored 1 is shown as 0, a tick makes it 1, and the second
    // flip stores 0.
    BTN_check(450, 510, &acf._alt_hard_locked_on_cws,
              translate("|CWS button adjusts altitude hold { With this on, holding CWS while climbing or "
                        "descending in altitude mode changes the selected altitude."),
              0);
    // Must follow the box on every pass. Without it the stored meaning would swap with each frame
    // drawn, even when nothing is clicked.
    negate_flag(acf._alt_hard_locked_on_cws);
    BTN_check(450, 480, &acf._ptch_but_adjusts_alt_hold, translate("|nose-up/dn buttons adjust altitude hold"), 0);
    BTN_check(650, 570, &acf._load_presel_on_asi_hit,
              translate("|auto-load speed into pre-sel when ASI mode engaged"), 0);
    BTN_check(650, 540, &acf._load_presel_on_vvi_hit, translate("|auto-load VVI into pre-sel when VVI mode engaged"),
              0);
    BTN_check(650, 510, &acf._load_alt_presel_on_alt_hit,
              translate("|auto-load altitude into pre-sel when ALT mode engaged"), 0);

    struct alert_row {
        float y;
        // Pointers to members rather than addresses, so that one static table serves whichever
        // aircraft is passed in.
        int32_t acf_struct::*approaching;
        int32_t acf_struct::*departing;
        // Kept untranslated in the table and translated when drawn, so the table does not hold on
        // to the wording of its first use.
        const char* approaching_caption;
        const char* departing_caption;
    };
    static const alert_row alerts[] = {
        {430, &acf_struct::_warn_alt_app_1000, &acf_struct::_warn_alt_dep_1000,
         "-has altitude alert approaching 1000 feet from pre-select",
         "|-has altitude alert departing 1000 feet from select"},
        {410, &acf_struct::_warn_alt_app_300, &acf_struct::_warn_alt_dep_300,
         "-has altitude alert approaching 300 feet from pre-select",
         "|-has altitude alert departing 300 feet from select"},
        {390, &acf_struct::_warn_alt_app_200, &acf_struct::_warn_alt_dep_200,
         "-has altitude alert approaching 200 feet from pre-select",
         "|-has altitude alert departing 200 feet from select"},
        {370, &acf_struct::_warn_alt_app_100, &acf_struct::_warn_alt_dep_100,
         "-has altitude alert approaching 100 feet from pre-select",
         "|-has altitude alert departing 100 feet from select"},
        {350, &acf_struct::_warn_alt_app_mode, &acf_struct::_warn_alt_dep_mode,
         "-has altitude alert if autopilot engages altitude-hold mode",
         "|-has altitude alert if autopilot dis-engages altitude-hold mode"},
    };
    for (const alert_row& r : alerts) {
        // The parentheses are needed: & binds tighter than .*, so without them it would apply to
        // acf alone. The inner dot binds first, so r.approaching is read from the row and then
        // applied to acf.
        BTN_check(505, r.y, &(acf.*r.approaching), translate(r.approaching_caption), 0);
        BTN_check(525, r.y, &(acf.*r.departing), translate(r.departing_caption), 0);
    }

    BTN_float_field(400, 300, &acf._auto_psi_for_dir_change, 3, 0, 0, 180,
                    translate("heading-select delta to reverse turn direction|(deg) { 180 gives the shortest turn "
                              "to the commanded heading; 20 means the commanded heading must lie within 20 "
                              "degrees of the current one for the turn direction to switch."),
                    nullptr);
    // The range starts at 0 because 0 has a meaning of its own here, no automatic engagement.
    BTN_float_field(650, 300, &acf._auto_engage_BC_deg, 3, 0, 0, 180,
                    translate("localizer intercept to auto-engage BC|(deg, 0 for no auto-engage) { 0 gives the "
                              "back course only by the BC button; 90 and 105 are typical values."),
                    nullptr);

    BTN_check(440, 200, &acf._has_radio_alt_callout,
              translate("has radio-alt decision-height callout| { The radio altimeter calls out the decision "
                        "height."),
              0);
    BTN_float_digits(650, 200, &acf._radio_alt_callout_advance, 3, 0, 0,
                     translate("has radio-alt callout advance|(ft) { The callout comes this many feet before the "
                               "decision height."));

    BTN_float_digits(500, 100, &acf._gear_warn_below_kias, 3, 0, 0, translate("can activate if speed below|(kias)"));
    BTN_float_digits(420, 50, &acf._gear_warn_below_thro_pct, 3, 0, 0,
                     translate("activate if throttle below|(percent)"));
    // Flaps are given as a ratio with two decimals, such as 0.25, while the throttle limit beside
    // it is a whole percentage.
    BTN_float_digits(600, 50, &acf._gear_warn_above_flap_rat, 3, 2, 0, translate("activate if flaps beyond|(ratio)"));
}

// ------------------------------------------------------------------ General 2
void systems_general2_page(acf_struct& acf)
{
    float cx = 0, cy = 0;
    // The three frames stand side by side: 300 wide from x 10 gives 320 for the second, which in
    // turn gives 630 for the third.
    systems_panel(10, 10, 300, -1, translate("HYDRAULIC SOURCES"), &cx, &cy);
    systems_panel(cx, 10, 300, -1, translate("HYDRAULIC SYSTEMS"), &cx, &cy);
    systems_panel(cx, 10, -1, -1, translate("PRESSURIZATION"), nullptr, nullptr);

    // Centred on 460 and wrapped at 260, the text spans x 330 to 590 and so stays inside the
    // middle frame.
    systems_text(54, 460, 670, "Check boxes here for any systems that depend on the hydraulic sources declared at left.",
                 260, 1);

    // Sources: each pump kind has one pressure, shown while a pump of that
    // kind feeds a system.
    system_ab_checks(200, 600, &acf._hyd_ele_pump_0123, translate("-electric hydraulic pump"));
    // Tested after the boxes are drawn, so ticking the first one brings up the pressure field in
    // the same pass. 0 means that the pump feeds no system.
    if (acf._hyd_ele_pump_0123 != 0) pressure_field(570, &acf._hyd_max_p_ele);
    system_ab_checks(200, 520, &acf._hyd_rat_pump_0123, translate("-ram air turbine hydraulic pump"));
    if (acf._hyd_rat_pump_0123 != 0) pressure_field(490, &acf._hyd_max_p_RAT);

    // Lowered before each row, so the first engine row is at 440. With two engines and two rotors
    // the engine rows are at 440 and 420, their pressure at 390, the rotor rows at 340 and 320 and
    // their pressure at 290. With eight of each the last field is at 50, still above the frame's
    // lower edge at 10.
    float y = 460;
    bool any = false;
    const int engines = pump_rows(acf._num_engn);
    for (int e = 0; e < engines; ++e) {
        y -= 20;
        system_ab_checks(200, y, &acf._hyd_engn_pump_0123[e], translate("-engine-driven hydraulic pump"));
        any = any || acf._hyd_engn_pump_0123[e] != 0;
    }
    // The space is taken even when no pressure is shown, so the rotor rows do not jump when an
    // engine pump is ticked or cleared.
    y -= 30;
    if (any) pressure_field(y, &acf._hyd_max_p_eng);

    y -= 30;
    // Cleared so that an engine pump does not bring up the rotor pumps' pressure field.
    any = false;
    const int rotors = pump_rows(acf._num_prop);
    for (int p = 0; p < rotors; ++p) {
        y -= 20;
        system_ab_checks(200, y, &acf._hyd_prop_pump_0123[p], translate("-rotor-driven hydraulic pump"));
        any = any || acf._hyd_prop_pump_0123[p] != 0;
    }
    y -= 30;
    if (any) pressure_field(y, &acf._hyd_max_p_rot);

    // Users.
    BTN_check(340, 600, &acf._hyd_flightcons, translate("|-hydraulic flight controls"), 0);
    BTN_check(340, 580, &acf._hyd_nw_steer, translate("|-hydraulic nosewheel steering"), 0);
    BTN_check(340, 560, &acf._hyd_flaps, translate("|-hydraulic flaps"), 0);
    BTN_check(340, 540, &acf._hyd_gear, translate("|-hydraulic landing gear"), 0);
    BTN_check(340, 520, &acf._hyd_brakes, translate("|-hydraulic brakes"), 0);
    BTN_float_digits(440, 470, &acf._manual_reversion_rat, 3, 2, 0,
                     translate("manual reversion|(ratio, if hydraulics lost) { The ratio of the normal maximum "
                               "control deflection that the yoke still gives through the trim tabs; 0 when there "
                               "is no manual reversion."));
    BTN_radio(340, 400, &acf._hyd_gear_fail_mode, 0, translate("|-hydraulic landing gear failure:fail up"));
    BTN_radio(340, 380, &acf._hyd_gear_fail_mode, 1, translate("|-hydraulic landing gear failure:fail down"));
    BTN_radio(340, 360, &acf._hyd_gear_fail_mode, 2, translate("|-hydraulic landing gear failure:fail down below:"));
    // Belongs to the third button, whose caption ends where this speed begins, but it is drawn
    // whichever failure mode is chosen.
    BTN_float_digits(440, 310, &acf._hyd_gear_fail_speed, 3, 0, 0, translate("|(kias)"));
    // The least count is 1, so the gear cannot be set to move without a press of the pump button.
    BTN_float_field(450, 210, &acf._gear_pumps, 2, 0, 1, 99,
                    translate("manual gear pumps|# to extend { Presses of the emergency gear pump button needed to "
                              "extend or retract the gear when its actuation fails."),
                    nullptr);
    BTN_float_field(450, 160, &acf._flap_pumps, 2, 0, 1, 99,
                    translate("manual flap pumps|# to extend { Presses of the emergency flap pump button needed to "
                              "move the flaps when their actuation fails."),
                    nullptr);

    // Pressurization.
    BTN_float_digits(810, 650, &acf._max_press_diff, 4, 2, 0,
                     translate("maximum allowable pressurization|(psi) { The most pressure difference the system can "
                               "hold, in psi; the standard atmosphere is 14.7 at sea level."));
    BTN_float_digits(800, 600, &acf._dump_altitude, 5, 0, 0,
                     translate("emergency pressurization altitude|(ft, cabin) { The cabin altitude that the \"dump to "
                               "emer alt\" button drives the cabin to."));
    // Sets a flag and nothing more; the 7,500 ft in the caption is wording, not a value this page
    // stores.
    BTN_check(800, 550, &acf._auto_pressurization,
              translate("auto-manage pressurization|(automatically hold 7,500 ft to max allowable pressurization)"), 0);
    BTN_check(800, 500, &acf._dump_press_below_1k,
              translate("dump pressure below 1000 ft|(automatically, radio-altitude)"), 0);
}

// ------------------------------------------------------------------ Warnings
void systems_warnings_page(acf_struct& acf)
{
    systems_panel(10, 10, -1, -1,
                  translate("TOP check to trigger MASTER CAUTION. BOTTOM check to trigger MASTER WARNING. SELECTOR "
                            "for WAV FILE to play in the your aircraft's SOUNDS/CUSTOM folder."),
                  nullptr, nullptr);
    // The three help texts are the same for all rows, so they are translated once before the loop.
    const std::string caution_help = translate("{ TOP check to trigger MASTER CAUTION");
    const std::string warning_help = translate("{ BOTTOM check to trigger MASTER WARNING");
    const std::string sound_help =
        translate("{ WAV FILE to play in the your aircraft's SOUNDS/CUSTOM folder, which you can make and put right "
                  "in your aircraft folder, with any WAV files in there you can make!");
    float x = 30, y = 645;
    for (int i = 3; i <= 182; ++i) {
        const std::string name = annun_name(i);
        // Skipping before y is lowered leaves no gap in the column. It also passes over the later
        // members of a group, which must have no name of their own: a named index 22 would copy
        // itself over 23 to 29 and spill into the next group.
        if (name.size() <= 1) continue;
        systems_text(54, x + 28, y + 14, name, 0, 0);
        BTN_check(x, y + 8, &acf._ann_triggers_caution[i], caution_help, 0);
        BTN_check(x, y - 8, &acf._ann_triggers_warning[i], warning_help, 0);
        BTN_path_field_chr(x + 36, y, 999, 6, &acf._ann_wav_file[i], 40, sound_help, 190);

        // Only the head of a group is listed: it sets the whole group (the
        // eight engines, the nine tanks).
        const int members = i >= 21 && i <= 156 ? 7 : i >= 157 && i <= 165 ? 8 : 0;
        // Index 21 is copied to 22 through 28, and 157 to 158 through 165. The copy runs on each
        // pass whether or not anything was edited, so members that differed from their head are
        // levelled as soon as the page is drawn. It comes after the controls so that an edit
        // reaches the whole group at once.
        for (int k = i + 1; k <= i + members && k < 183; ++k) {
            acf._ann_triggers_caution[k] = acf._ann_triggers_caution[i];
            acf._ann_triggers_warning[k] = acf._ann_triggers_warning[i];
            acf._ann_wav_file[k] = acf._ann_wav_file[i];
        }

        y -= 45;
        // A column holds 14 rows, from 645 down to 60, since the next would be at 15. With one row
        // per group there are at most 53 rows, which fit in four columns, the last at x 768.
        if (y < 25) {
            x += 246;
            y = 645;
        }
    }
}
