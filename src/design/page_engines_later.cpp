// Window 605, "Engines", tabs 3 to 6: spool-up, boost and starter; fuel
// consumption, solar power, sounds and exhaust; the propeller blade tables;
// the jet thrust curves.
#include <algorithm>
#include <cstdio>
#include <string>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/hl_math.h"
#include "base/hl_string.h"
#include "base/localisation.h"
#include "base/app_state.h"
#include "base/pref.h"
#include "design/design_frame.h"
#include "design/page_engines.h"
#include "design/prop_elements.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "gui/command_registry.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_view.h"
#include "ogl/ui_palette.h"
#include "plane/preview.h"
#include "platform/plat_numbers.h"

// Draws four tabs of the engine window and lets the user edit the aircraft through them: the field
// calls take pointers into acf, or to the globals here, and work on those values directly. The
// order of calls therefore matters. Panels hand back edges from which later panels start, and a
// readout placed after its fields uses the values they have just left. The propeller tab also
// writes data without a field of its own, copying the first blade to propellers of the same type.
// The jet tab draws its curves, check number and cross from one thrust function, so they agree.
int exhaust_engine_number = 1;
// Starting values for the two check fields. Mach 0.75 lies inside the plot for every aircraft,
// since the Mach range drawn never ends below 1.0.
float jet_check_alt_ft = 30000.0f;
float jet_check_mach = 0.75f;

namespace {
std::string tr(const char* text) { return translate(text); }

// The format must hold exactly one conversion for a double. Even the largest float needs about 41
// characters with "%.1f", so the buffer of 64 is enough for the figures passed here.
std::string printed(const char* format, double value)
{
    char text[64];
    plat::snprintf_c(text, sizeof text, format, value);
    return text;
}
// A 32-bit int takes at most 11 characters and the closing zero, so the text is never cut.
std::string printed_int(int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}
}  // namespace

// ------------------------------------------------------------------ "Spoolup/Boost"
std::string starter_readout(const acf_struct& acf)
{
    // The first engine's type alone picks the branch. Types 0, 1 and 8 get a steady output, types
    // 2, 4 and 5 a simulated run-up, and other types fall through to the empty string, which the
    // tab takes as nothing to draw.
    const int type = acf._engn[0]._type;
    if (type == 0 || type == 1 || type == 8) {
        const float k = (float)(6.0 / 57.2957763671875);  // rpm to radians per second
        // Design speed of the starter in radians per second. A redline of 2700 rpm and a speed
        // ratio of 0.2 give 540 rpm, or about 56.5 rad/s.
        const float w = (float)((double)acf._RSC_redline_ENGN * acf._starter_max_rpm_rat * k);
        // Power is torque times speed, so both ratios scale it. A limit of 200 hp with a torque
        // ratio of 0.5 and a speed ratio of 0.2 leaves 20 hp, or 14914 W; over the 56.5 rad/s
        // above that is about 264 newton metres.
        const float power =
            (float)((double)acf._power_max_limit * 745.7 * acf._starter_torque_rat * acf._starter_max_rpm_rat);
        // Torque is power over speed; a starter with no design speed (ratio
        // 0, or no redline) turns nothing and gives no torque, where the
        // quotient alone would print "nan" or "inf".
        const float torque = w > 0 ? power / w : 0.0f;
        // Newton metres are divided by newtons per pound times metres per foot, about 1.355, so
        // the 264 of the example show as about 195 ft-lbs. Watts go back to horsepower, and the
        // cast drops the fraction of the rpm.
        return fill_params3(tr("Starter will output %1:torque% ft-lbs at %2:rpm% rpm for %3:hp% hp."),
                            printed("%.1f", torque / (4.444426536560059 * 0.3048)), printed_int((int)(w / k)),
                            printed("%.1f", power * 0.001341021852567792));
    }
    if (type == 2 || type == 4 || type == 5) {
        // The simulation's step in seconds, and so also the resolution of the time shown.
        const float dt = 0.1f;
        // The spool-up field above keeps the time at 0.1 s or more; a record
        // that holds less (read from a file, before the field's first frame)
        // is taken as that field would leave it.
        const float spool = acf._spool_time_jet >= 0.1f ? acf._spool_time_jet : 0.1f;
        float n = 0, n_max = 0, t_at_max = 0, time = 0;
        do {
            // The speed n gains from the starter torque and loses to a drag that grows with its
            // square, so it levels off near the root of the torque ratio: 0.09 leads towards 0.3.
            // With a ratio of 0.25 and a spool time of 5 s the first step adds 0.25 / 5 * 0.75 *
            // 0.1 = 0.00375. The floor on spool keeps the divisor off zero and the step's factor
            // at 0.75 or less.
            n = n + (acf._starter_torque_rat - n * n) / spool * 0.75f * dt;
            // The time is noted only when n sets a new high, so a run that levels off reports the
            // last step that still gained speed, not the 100 s limit. With a torque ratio of 0 n
            // never rises, and the result is 0 percent in 0.0 seconds.
            if (n > n_max) {
                t_at_max = time;
                n_max = n;
            }
            // Tested after the high is noted, so the step that passes the design speed still
            // counts. A starter too weak to get there runs on until the time limit ends the loop.
            if (n > acf._starter_max_rpm_rat) break;
            time = time + dt;
        } while (time < 100);
        // The three types share the same simulation; only the name of the speed differs, N1 for
        // type 2 and N2 for types 4 and 5.
        const char* text = type == 2 ? "Starter will reach %1:N1%% N1 in approximately %2:seconds% seconds."
                                     : "Starter will reach %1:N2%% N2 in approximately %2:seconds% seconds.";
        // The percentage is cut, not rounded: a high of 0.238 shows as 23.
        return fill_params2(tr(text), printed_int((int)(n_max * 100)), printed("%.1f", t_at_max));
    }
    return "";
}

void engines_spoolup_tab(acf_struct& acf)
{
    // These two carry edges from panel to panel, so the order of the panel calls is part of the
    // layout. STARTER begins at the right edge and JET TIMES at the top edge that the boost panel
    // leaves. The fields below stand at fixed places and do not follow when a panel's size
    // changes.
    float right = 0, top = 0;
    BTN_panel(layout_top, 16, 10, 10, 500, 160, "ELECTRIC RE-GEN", &right, &top);
    BTN_panel(layout_top, 16, 10, top, 500, 140, "PROP AND JET BOOST", &right, &top);
    BTN_panel(layout_top, 16, right, 10, -1, 310, "STARTER", nullptr, nullptr);
    BTN_panel(layout_top, 16, 10, top, -1, 190, "JET TIMES", nullptr, &top);
    BTN_panel(layout_top, 16, 10, top, -1, -1, "PROP/TURBOPROP TIMES", nullptr, nullptr);

    BTN_float_digits(200, 665, &acf._min_n1, 3, 0, 0,
                     tr("minimum N1|(for fuel intro) { Turboprops only: fuel is introduced above this N1 to avoid a "
                        "hot start."));
    // The floor of 0.1 s, shared by the other time fields, means that an edit cannot leave a zero
    // time behind.
    BTN_float_field(400, 665, &acf._fuel_intro_time_prop, 3, 1, 0.1f, 99.9f,
                    tr("engine-start fuel intro time|(sec) { The fuel ramps from none to idle in this time."), nullptr);
    BTN_float_field(650, 665, &acf._throt_time_prop, 3, 1, 0.1f, 99.9f,
                    tr("throttle advance time from idle to maximum|(sec) { The travel time of the throttle when "
                       "slammed; the turbine spools up after it."),
                    nullptr);
    BTN_float_field(650, 615, &acf._spool_time_jet, 3, 1, 0.1f, 99.9f,
                    tr("free-turboprop spoolup time|(sec) { Free-turbine turboprops only: how long N1 takes to reach "
                       "its maximum."),
                    nullptr);
    BTN_float_field(650, 565, &acf._time_for_prop_to_go_flat_to_beta, 3, 1, 0.1f, 99.9f,
                    tr("propeller time from idle to beta|(sec) { This propeller speed serves for all pitch changes."),
                    nullptr);
    BTN_float_digits(200, 465, &acf._min_n2, 3, 0, 0, tr("minimum N2|(for fuel intro)"));
    BTN_float_field(400, 465, &acf._fuel_intro_time_jet, 3, 1, 0.1f, 99.9f,
                    tr("engine-start fuel intro time|(sec) { The fuel ramps from none to idle in this time."), nullptr);
    BTN_float_field(650, 465, &acf._throt_time_jet, 3, 1, 0.1f, 99.9f,
                    tr("throttle advance time from idle to maximum|(sec) { The travel time of the throttle when "
                       "slammed; the engine spools up after it."),
                    nullptr);
    // Edits the same value as the free-turboprop spoolup field above, so a change in one shows in
    // the other. starter_readout divides by it too.
    BTN_float_field(650, 415, &acf._spool_time_jet, 3, 1, 0.1f, 99.9f,
                    tr("jet spoolup time|(sec) { How long N1 takes to reach its maximum."), nullptr);
    BTN_float_field(650, 365, &acf._thrust_rev_dep_time, 3, 1, 0.1f, 99.9f,
                    tr("thrust-reverser deployment time|(sec) { The time to deploy or retract."), nullptr);
    BTN_float_digits(110, 265, &acf._boost_ratio, 3, 2, 0,
                     tr("boost amount|(throttle) { Throttle added while the boost lasts, for all engine types."));
    BTN_float_digits(300, 265, &acf._boost_max_seconds, 4, 0, 0,
                     tr("boost capacity|(sec) { How long the boost lasts."));
    BTN_float_digits(110, 115, &acf._elec_drive_eta, 3, 2, 0,
                     tr("electric engine drive efficiency|(ratio) { The share of the battery power that reaches the "
                        "propeller."));
    BTN_float_digits(300, 115, &acf._elec_regen_eta, 3, 2, 0,
                     tr("electric engine re-gen efficiency|(ratio) { The share of the propeller power loaded into "
                        "the battery when braking."));
    // Zero is a legal entry for both starter ratios; starter_readout handles a design speed of
    // zero itself.
    BTN_float_field(650, 265, &acf._starter_torque_rat, 3, 2, 0, 1,
                    tr("|starter torque as a ratio of max engine torque. { Up to the design RPM the starter gives at "
                       "least this torque."),
                    nullptr);
    BTN_float_field(650, 215, &acf._starter_max_rpm_rat, 3, 2, 0, 1,
                    tr("|starter design rpm as a ratio of max engine rpm. { The starter loses torque above it."),
                    nullptr);
    // Worked out after the fields above, so the line follows an edit within the same frame.
    const std::string readout = starter_readout(acf);
    if (!readout.empty()) OGL_draw_string(52, 650, 175, readout, 0, 0, 0, 1);
    // Both radio buttons write one value, 0 for electric and 1 for air-driven, so choosing one
    // clears the other.
    BTN_radio(650, 155, &acf._starter_is_air_driven, 0, tr("|-starter is electric"));
    BTN_radio(650, 135, &acf._starter_is_air_driven, 1, tr("|-starter is air-driven"));
    // This box and the three below are separate flags and do not exclude one another; arming and
    // engaging the igniters can both be set.
    BTN_check(650, 110, &acf._starter_engages_fuel,
              tr("|-hitting starter engages fuel to engine { As in some jets."), 0);
    BTN_check(650, 90, &acf._starter_engages_ignition,
              tr("|-hitting starter engages ignition { The magnetos, for piston engines only."), 0);
    BTN_check(650, 70, &acf._starter_engages_igniter_arm,
              tr("|-hitting starter arms igniters { An armed igniter engages by itself below 40% N1 for jets and "
                 "20% torque for turboprops."),
              0);
    BTN_check(650, 50, &acf._starter_engages_igniter_on, tr("|-hitting starter engages igniters"), 0);
}

// ------------------------------------------------------------------ "SFC/Sound"
void engines_sfc_sound_tab(acf_struct& acf)
{
    // The untitled bottom panel goes first: its top edge is the base of the three panels above it,
    // which then pass right along from one to the next.
    float right = 0, top = 0;
    BTN_panel(layout_top, 16, 10, 10, -1, 256, "", &right, &top);
    BTN_panel(layout_top, 16, 10, top, 390, -1, tr("RECIPROCATING OR TURBOPROP SPECIFIC FUEL CONSUMPTION"), &right,
              nullptr);
    BTN_panel(layout_top, 16, right, top, 390, -1, tr("JET ENGINE SPECIFIC FUEL CONSUMPTION"), &right, nullptr);
    BTN_panel(layout_top, 16, right, top, -1, -1, tr("SOLAR-POWER"), nullptr, nullptr);

    // Fuel consumption is given by four points for each engine kind, half and full output at a low
    // and a high altitude, plus an idle fuel flow as a ratio to the maximum. Propeller engines use
    // the left panel, jets the middle one.
    BTN_float_digits(100, 590, &acf._SFC_alt_lo_PRP, 5, 0, 0, tr("lo altitude for prop engines|(ft)"));
    BTN_float_digits(300, 615, &acf._SFC_half_lo_PRP, 5, 3, 0,
                     tr("lo altitude half power SFC|(/hr) { Pounds of fuel per hour per horsepower."));
    BTN_float_digits(300, 565, &acf._SFC_full_lo_PRP, 5, 3, 0,
                     tr("lo altitude max power SFC|(/hr)  { Pounds of fuel per hour per horsepower."));
    BTN_float_digits(100, 440, &acf._SFC_alt_hi_PRP, 5, 0, 0, tr("hi altitude for prop engines|(ft)"));
    BTN_float_digits(300, 465, &acf._SFC_half_hi_PRP, 5, 3, 0,
                     tr("hi altitude half power SFC|(/hr) { Pounds of fuel per hour per horsepower."));
    BTN_float_digits(300, 415, &acf._SFC_full_hi_PRP, 5, 3, 0,
                     tr("hi altitude max power SFC|(/hr)  { Pounds of fuel per hour per horsepower."));
    BTN_float_digits(300, 315, &acf._ff_rat_idle_PRP, 3, 2, 0, tr("idle FF|(ratio to max)"));
    BTN_float_digits(500, 590, &acf._SFC_alt_lo_JET, 5, 0, 0, tr("lo altitude for jet engines|(ft)"));
    BTN_float_digits(700, 615, &acf._SFC_half_lo_JET, 5, 3, 0,
                     tr("lo altitude half thrust SFC|(/hr) { Pounds of fuel per hour per pound of thrust."));
    BTN_float_digits(700, 565, &acf._SFC_full_lo_JET, 5, 3, 0,
                     tr("lo altitude max thrust SFC|(/hr)  { Pounds of fuel per hour per pound of thrust."));
    BTN_float_digits(500, 440, &acf._SFC_alt_hi_JET, 5, 0, 0, tr("hi altitude for jet engines|(ft)"));
    BTN_float_digits(700, 465, &acf._SFC_half_hi_JET, 5, 3, 0,
                     tr("hi altitude half thrust SFC|(/hr) { Pounds of fuel per hour per pound of thrust."));
    BTN_float_digits(700, 415, &acf._SFC_full_hi_JET, 5, 3, 0,
                     tr("hi altitude max thrust SFC|(/hr)  { Pounds of fuel per hour per pound of thrust."));
    BTN_float_digits(700, 315, &acf._ff_rat_idle_JET, 3, 2, 0, tr("idle FF|(ratio to max)"));
    BTN_float_digits(905, 615, &acf._solar_cover_part, 3, 2, 0,
                     tr("solar cell wing coverage|(fraction of total) { Of the upper surfaces of the wings with less "
                        "than 45 degrees of dihedral."));
    BTN_float_digits(905, 565, &acf._solar_eta, 3, 2, 0,
                     tr("solar cell efficiency|(fraction of perfect) { 0.05 to 0.20 for most cells; wing area times "
                        "coverage times 1100 W times efficiency gives the watts."));
    // Joined to four captions before they are translated, so the sentence is part of each text
    // that is looked up. Changing it here changes four translation texts.
    const char* const sound_help = " { Leave the defaults unless you use sounds of your own.";
    // The joined string is a temporary that lives until the whole call ends, so its c_str() stays
    // valid while tr reads it, and tr returns a string of its own.
    BTN_float_digits(220, 215, &acf._snd_kias, 3, 0, 0,
                     tr((std::string("speed that wind sound was recorded at|(KIAS, used for setting the sounds in "
                                     "Aviona)") + sound_help).c_str()));
    BTN_float_digits(200, 165, &acf._snd_rpm_prp, 5, 0, 0,
                     tr((std::string("rpm that the propeller sound was recorded at|(rpm, used for setting the sounds "
                                     "in Aviona)") + sound_help).c_str()));
    BTN_float_digits(200, 115, &acf._snd_rpm_eng, 5, 0, 0,
                     tr((std::string("rpm that the recip-engine sound was recorded at|(rpm, used for setting the "
                                     "sounds in Aviona)") + sound_help).c_str()));
    BTN_float_digits(200, 65, &acf._snd_N1, 5, 2, 0,
                     tr((std::string("N1 that the jet or turboprop engine sound was recorded at|(N1, used for "
                                     "setting the sounds in Aviona)") + sound_help).c_str()));

    // With no engines the range is empty and the number goes to 0; the
    // exhaust rows stand only while it names an engine of the list.
    const int engines = acf._num_engn;
    BTN_int_field(650, 215, &exhaust_engine_number, 1, 1, static_cast<float>(engines), tr("engine number to set|#"));
    const int n = exhaust_engine_number;
    // Guards the index n - 1: for n = 0 the cast to size_t would turn -1 into a huge index. The
    // cap of 8 holds even if the record claims more engines, so number 9 of 10 shows no offsets.
    if (n >= 1 && n <= std::min(engines, 8)) {
        // The array is ordered lateral, vertical, longitudinal, while the fields run from top to
        // bottom as longitudinal, lateral, vertical; hence the indices 2, 0, 1.
        float* os = acf._engn[static_cast<size_t>(n - 1)]._exhaust_os_xyz;
        BTN_float_digits(800, 215, &os[2], 5, 2, 1,
                         tr("exhaust offset long arm|(ft, relative to the engine location) { Where the exhaust "
                            "leaves the engine."));
        BTN_float_digits(800, 165, &os[0], 5, 2, 1,
                         tr("exhaust offset lat arm|(ft, relative to the engine location) { Where the exhaust "
                            "leaves the engine."));
        BTN_float_digits(800, 115, &os[1], 5, 2, 1,
                         tr("exhaust offset vert arm|(ft, relative to the engine location) { Where the exhaust "
                            "leaves the engine."));
    }
    // One value for the whole aircraft, so it stands outside the test above and shows even with no
    // engines.
    BTN_float_field(800, 65, &acf._exhaust_rat, 3, 2, 0.01f, 9.99f, tr("exhaust dirtiness|(ratio to default)"),
                    nullptr);
}

// ------------------------------------------------------------------ "Prop Geo"
void engines_prop_geo_tab(acf_struct& acf)
{
    // Height of the next blade table, lowered by 230 for each one drawn. With types A, A, B the
    // first table stands at 685, the second propeller copies it, and the third gets a table at
    // 455, which leaves y at 225.
    float y = 685;
    const int props = std::max(0, std::min(acf._num_prop, 8));
    for (int p = 0; p < props; ++p) {
        // Types are compared with the first propeller only. Two later propellers that match each
        // other but not the first still get a table each.
        const bool own_table = p == 0 || acf._prop[static_cast<size_t>(p)]._prop_type != acf._prop[0]._prop_type;
        if (own_table) {
            edit_prop_elements(acf, 80, y, p);
            y -= 230;
            continue;
        }
        // A propeller of the first one's type shares its blade.
        acf_wing& blade = acf._wing[static_cast<size_t>(p)];
        // The first propeller's table has already run in this pass, so the copy takes up its edits
        // at once. Propeller p keeps its blade in the wing record of the same index.
        const acf_wing& first = acf._wing[0];
        // The blade's own element count decides how much is copied; the count itself is not. A
        // blade of els elements has els + 1 ribs, hence the loop up to and including els.
        const int els = std::max(0, std::min(blade._els, 10));
        for (int k = 0; k <= els; ++k) {
            blade._c_off_for_RIB[k] = first._c_off_for_RIB[k];
            blade._c_rat_for_RIB[k] = first._c_rat_for_RIB[k];
            // With 10 elements the ribs run from 0 to 10 but the incidences only from 0 to 9, so
            // the last pass must skip them.
            if (k < 10) blade._incidence[k] = first._incidence[k];
        }
    }
    // Matters only without propellers, when y is still 685; one table already brings it down to
    // 455.
    y = std::min(y, 675.0f);
    // The preview takes what height the tables leave. After two tables y is 225 and it is drawn;
    // after three y is -5 and it is left out.
    if (y > 100) {
        float right = 0;
        BTN_panel(layout_top, 18, 10, 10, -1, y + 25, "", &right, nullptr);
        // The current pose is passed unchanged.
        double pos[3] = {0, 0, 0};
        float psi = 0, the = 0, phi = 0;
        // Without a flight slot the zeros above serve as the pose, and slot 0 is not touched.
        if (!flt_slots.empty()) {
            const flt_struct& flt = flt_slots[0];
            for (int k = 0; k < 3; ++k) pos[k] = flt.view_pos[k];
            psi = flt.view_psi;
            the = flt.view_the;
            phi = flt.view_phi;
        }
        // The panel starts at 10 and is y + 25 high, so its upper edge, and the view's, is y + 35.
        draw_aircraft_view(acf, pref_values.draw_type, 10, 10, right - 10, y + 35, pos[0], pos[1], pos[2], psi, the,
                           phi, preview_zoom);
    }
}

// ------------------------------------------------------------------ "Jet Curves"
void jet_curve_label_rows(std::vector<jet_curve_label>* labels, float lowest, float highest, float gap)
{
    // Example with lowest 140, gap 12 and a high upper limit: starts at 160, 155 and 150 become
    // 156, 144 and 132 on the way down, then 164, 152 and 140 on the way up. The second pass does
    // not look at highest again, so the range must have room for all the gaps; 15 labels need 14 *
    // 12 = 168.
    std::vector<jet_curve_label>& l = *labels;
    // Top down (the curves of higher altitudes start lower): each baseline
    // just under its curve's start, at least a gap below the one above.
    for (size_t i = 0; i < l.size(); ++i) {
        l[i].baseline = std::min(l[i].baseline - 4, highest);
        if (i > 0) l[i].baseline = std::min(l[i].baseline, l[i - 1].baseline - gap);
    }
    // Bottom up: lifted off the plot's bottom, pushing the ones above.
    for (size_t i = l.size(); i-- > 0;) {
        l[i].baseline = std::max(l[i].baseline, lowest);
        // Running from the last label to the first, the loop finds the one below already in its
        // final place.
        if (i + 1 < l.size()) l[i].baseline = std::max(l[i].baseline, l[i + 1].baseline + gap);
    }
}

void engines_jet_curves_tab(acf_struct& acf)
{
    const float W = window_record.content_w, H = window_record.content_h;
    // The plot reaches 10 percent past the inlet Mach, so 2.0 gives 2.2, and at least to Mach 1.
    // It is read before the inlet field below runs, so an edit there rescales the plot on the next
    // frame.
    const float mach_max = std::max(1.1f * acf._max_mach_eff, 1.0f);
    const float right = W - 10, top = H - 60;
    // Grid spacing, about a tenth of the range in steps of 0.1. It must not be zero, or the loops
    // that add it would not end; the minimum range of 1.0 provides for that.
    const float s = BTN_round_to_step(mach_max * 0.1f, 0.1f);

    float cursor = 0;
    BTN_panel(layout_top, 18, 10, 120, right - 10, top - 120,
              tr("THRUST FRACTION OF MAX SEA-LEVEL STATIC THRUST, WHICH WILL BE USED IN Aviona."), nullptr, nullptr);
    BTN_panel(layout_top, 16, 10, 10, 500, 100, tr("SET BYPASS AND INLET MACH FOR THIS PLANE, TO BE USED IN Aviona!"),
              &cursor, nullptr);
    BTN_panel(layout_top, 16, cursor, 10, -1, 100, tr("ENTER DATA POINTS HERE TO CHECK THRUST."), nullptr, nullptr);
    BTN_float_field(200, 50, &acf._bypass_ratio, 3, 1, 0, 99, tr("bypass ratio"), nullptr);
    BTN_float_digits(350, 50, &acf._max_mach_eff, 4, 2, 0,
                     tr("max efficient inlet Mach|(Mach) { Above it shock losses at the inlet reduce the efficiency "
                        "of the engine."));
    BTN_float_field(600, 50, &jet_check_alt_ft, 5, 0, 0, 70000, tr("altitude"), nullptr);
    BTN_float_field(775, 50, &jet_check_mach, 3, 2, 0, mach_max, tr("mach number"), nullptr);
    // Follows the two check fields, so it shows the result for this frame's entries, the same
    // value that places the cross below.
    BTN_number_display(950, 50, compressible_factor_at_alt_ft(jet_check_alt_ft, jet_check_mach), 3, 2,
                       "thrust ratio to sea-level static", 3);

    // The clamped pair serves the grid, fraction labels and cross, which must stay inside the
    // plot. With a window 800 high top is 740, and a fraction of 0.5 lands at 120 + 0.5 * 620 =
    // 430.
    auto x_clamped = [&](float m) { return interp_clamped(0, 10, mach_max, right, m); };
    auto y_clamped = [&](float f) { return interp_clamped(0, 120, 1, top, f); };
    // The curves use the pair without the clamp, so that a value beyond the scale is not flattened
    // into a line along the plot's edge.
    auto x_of = [&](float m) { return interp_linear(0, 10, mach_max, right, m); };
    auto y_of = [&](float f) { return interp_linear(0, 120, 1, top, f); };

    std::string label;
    // The Mach grid lines stop under the panel's title.
    for (float m = s; m <= mach_max - s / 2; m += s) {
        // The loop's limit keeps the last line at least half a step from the right edge: with a
        // range of 2.2 and a step of 0.2 the last stands at 2.0.
        OGL_draw_line(73, 1, x_clamped(m), 120, x_clamped(m), top - 20);
        OGL_format_float(m, label, 3, 2, 0);
        OGL_draw_string(61, x_clamped(m), 125, "Mach " + label, 300, 0, 1, 1);
    }
    // The limit of 0.95 lies half a step past 0.9, so the rounding that builds up in f can neither
    // drop the ninth line nor add a tenth.
    for (float f = 0.1f; f <= 0.95f; f += 0.1f) OGL_draw_line(73, 1, 10, y_clamped(f), right, y_clamped(f));
    const float s2 = s * 0.1f;
    const float end = mach_max + s2 * 0.01f;
    std::vector<jet_curve_label> labels;
    // Gives 15 curves, from 0 to 70000 ft; the extra 50 lets the last one in.
    for (float a = 0; a < 70050; a += 5000) {
        // Green falls with altitude, from 1.0 at sea level through 0.75 at 35000 ft to 0.5 at
        // 70000 ft.
        const float g = interp_clamped(0, 1.0f, 70000, 0.5f, a);
        float m = 0;
        // The last step ends at the plot's right edge, not past it.
        for (;;) {
            // The minimum makes the last m1 equal to end, which is what the test at the foot of
            // the loop waits for.
            const float m1 = std::min(m + s2, end);
            // Entry 113 is rewritten for each segment, so it must be set before the line is drawn.
            // Red grows from 0 at the left edge to 1 at the right.
            ui_palette.set_rgb(113, std::max(0.0f, std::min(m / mach_max, 1.0f)), g, 1.0f);
            OGL_draw_line(113, 1, x_of(m), y_of(compressible_factor_at_alt_ft(a, m)), x_of(m1),
                          y_of(compressible_factor_at_alt_ft(a, m1)));
            // True only for a curve's first segment, as the steps are 0.01 or more, so each curve
            // gets one label. They are added from sea level upwards, the order
            // jet_curve_label_rows needs.
            if (m < 0.001f) {
                int_to_text(static_cast<long long>(a), label, 1, 0, 0);
                labels.push_back({label + " ft", y_of(compressible_factor_at_alt_ft(a, 0)), g});
            }
            m = m1;
            if (!(m1 < end)) break;
        }
    }
    // The altitude labels, after the curves so that no curve crosses them:
    // a column right of the "frac" labels, each at its curve's start, pushed
    // apart where the curves start close together and kept inside the plot.
    // Each stands on a dark box in its curve's start colour.
    jet_curve_label_rows(&labels, 140, top - 16, 12);
    // The fraction labels over their grid lines, each on a dark box too:
    // the curves cross them.
    for (float f = 0.1f; f <= 0.95f; f += 0.1f) {
        OGL_format_float(f, label, 3, 2, 0);
        const std::string text = "frac " + label;
        // The box starts 3 to the left of the text and is 6 wider, which leaves the same margin on
        // both sides.
        OGL_draw_rect('6', 1, 12, y_clamped(f) + 2, OGL_string_width(text) + 6, 12);
        OGL_draw_string(61, 15, y_clamped(f) + 5, text, 300, 0, 0, 1);
    }
    const float lx = 80;
    for (const jet_curve_label& l : labels) {
        const float w = OGL_string_width(l.text);
        // The box is 12 high, the same as the gap given to jet_curve_label_rows, so neighbouring
        // boxes can touch but not overlap. Change the two together.
        OGL_draw_rect('6', 1, lx - 3, l.baseline - 3, w + 6, 12);
        // Red is 0 here because the curve's own red is 0 at its start, so label and curve match
        // there. The entry is shared by the labels and must be set before each is drawn.
        ui_palette.set_rgb(jet_label_colour, 0, l.green, 1);
        OGL_draw_string(jet_label_colour, lx, l.baseline, l.text, 300, 0, 0, 1);
    }
    // The clamped mappings keep the cross in the plot even for a thrust fraction above 1.
    const float cx = x_clamped(jet_check_mach);
    const float cy = y_clamped(compressible_factor_at_alt_ft(jet_check_alt_ft, jet_check_mach));
    OGL_draw_line(69, 1, cx - 5, cy - 5, cx + 5, cy + 5);
    OGL_draw_line(69, 1, cx + 5, cy - 5, cx - 5, cy + 5);
}
