// Window 906, Artificial Stability: page 0 the stability system (low- and
// high-speed halves and a read-out that says in words what they do), page 1
// the autopilot response constants, page 2 the throttle governor gains.
// Every control points into aircraft slot 0.
#include <cmath>
#include <string>

#include "acf/acf_struct.h"
#include "base/app_state.h"
#include "base/hl_string.h"
#include "base/localisation.h"
#include "design/design_pages.h"
#include "gui/butn.h"
#include "gui/butn_fields.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"

namespace {
// The string passed in doubles as the lookup text, so changing a caption anywhere on these pages
// also changes what is asked of the translation.
std::string tr(const char* text) { return translate(text); }

// The custom-values box of every page stands in the strip between the tab
// band (down to y 622) and the top of the highest panel (598, its edge 602):
// 7 points lower than its place of old, so that it clears the band, with its
// caption kept on one line ('-' after the '|') so that the caption stays in
// the strip too.
constexpr float custom_box_y = 608;

// Works on an already translated caption and looks at the first '|' only. "|use custom autopilot
// constants" becomes "|-use custom autopilot constants"; a caption with no '|', or one that
// already has '-' after it, comes back unchanged, so a second pass does no harm. A '|' at the very
// end also gets its '-', since comparing at the end of the string is allowed.
std::string one_line(std::string caption)
{
    // The position must be tested against npos before use, because npos + 1 wraps round to 0 and
    // the '-' would land at the front of a caption that has no '|'.
    const size_t bar = caption.find('|');
    if (bar != std::string::npos && caption.compare(bar + 1, 1, "-") != 0) caption.insert(bar + 1, "-");
    return caption;
}

// v truncated toward zero, as plain decimal text; values no int holds (or
// not a number) read 0.
std::string whole(float v)
{
    // n stays 0 unless the value passes both tests. Converting a float that the integer type
    // cannot hold is undefined in C++, so the size check has to come before the cast and not after
    // it.
    long long n = 0;
    if (std::isfinite(v) && std::fabs(v) < 1e15f) n = static_cast<long long>(v);
    std::string out;
    int_to_text(n, out, 0, 0, 0);
    // The trailing blank belongs to the result: the read-out sentences join this straight to their
    // next word, so 12.9 gives "12 " and the text runs on as "12 knots" or the like.
    return out + " ";
}
// The product is cut, not rounded: a gain of 0.0258 reads as 2, and anything under 0.01 reads as 0
// although the gain is still at work in its field.
std::string percent(float v) { return whole(100.0f * v); }

// Draws one paragraph from x 20 in a width of 750, and gives the trace the same text, place and
// width when tracing is on. The text goes out as passed, so a caller that wants it translated does
// that first. Keep the numbers in the two calls the same, or the trace no longer tells where the
// text is drawn.
void read_out_line(float y, const std::string& text)
{
    if (BTN_trace.on) BTN_trace_add("label", 20, y, 750, 0, 0, 0, 0, 0, text, nullptr);
    OGL_draw_string(56, 20, y, text, 750, 0, 0, 1.0f);
}

// Both help texts begin with " {", the mark that parts a caption from its help, so they can be
// added to the end of any caption that has no help of its own.
const char* const target_help =
    " { At full control deflection in this mode the system tries to give this value.";
const char* const gain_help =
    " { How hard the system moves the controls, on top of the pilot, to reach the target: larger is more "
    "aggressive.";

// The caption and the shared help are joined before translating, so the translation is asked for
// the whole string and not for its two halves. The same holds for gain below.
std::string target(const char* caption) { return translate(std::string(caption) + target_help); }
std::string gain(const char* caption) { return translate(std::string(caption) + gain_help); }

// Draws the read-out frame and the two panels, then the fields over them, then repairs the speed
// thresholds, and last writes the read-out from the repaired values. The low-speed rows stand at y
// 555, 505 and 455 for pitch, heading and roll; the high-speed ones at 375 for G-load, then 325,
// 275 and 225 in the same axis order.
void stability_page(acf_struct& acf, float reserve)
{
    BTN_frame2(18, 10, 10, window_record.content_w - 20, 180, "", 1);
    float top = 0;
    // This panel hands back its upper edge in top, and the low-speed panel starts from it, so the
    // two must be drawn in this order. Changing the height of 220 moves the panel above it but not
    // the fields, whose y values are fixed numbers.
    BTN_panel(reserve, 16, -1, 200, -1, 220,
              tr("HIGH-SPEED SYSTEM (for airplanes... tries to give constant angle of attack, sideslip, and "
                 "roll-rate)"),
              nullptr, &top);
    BTN_panel(reserve, 16, -1, top, -1, 168,
              tr("LOW-SPEED SYSTEM (for helos and VTOLS... tries to give constant pitch, yaw, and roll-rates)"),
              nullptr, nullptr);

    // Drawn before the rows because this flag decides which fields the pitch and roll rows show
    // further down.
    BTN_check(40, custom_box_y, &acf._lo_speed_is_position,
              one_line(tr("|low-speed artificial stability tracks pitch and roll, not pitch and roll rates { With this set "
                 "the stick commands an attitude, so centring the stick levels the craft.")),
              0);

    // One caption serves the six ratio fields in the left column, three for each system, and each
    // of them gets the range 0 to 1.
    const std::string raw = tr("raw stick input|(part) { 1.0 adds all of the pilot's stick input to the system's "
                               "output, 0.0 adds none of it.");
    BTN_float_field(80, 555, &acf._ASlo_ptch_rat, 3, 2, 0, 1, raw, nullptr);
    BTN_float_field(80, 505, &acf._ASlo_hdng_rat, 3, 2, 0, 1, raw, nullptr);
    BTN_float_field(80, 455, &acf._ASlo_roll_rat, 3, 2, 0, 1, raw, nullptr);
    BTN_float_field(80, 325, &acf._AShi_ptch_rat, 3, 2, 0, 1, raw, nullptr);
    BTN_float_field(80, 275, &acf._AShi_hdng_rat, 3, 2, 0, 1, raw, nullptr);
    BTN_float_field(80, 225, &acf._AShi_roll_rat, 3, 2, 0, 1, raw, nullptr);

    // Low-speed rows: attitude targets with an angle gain, or rate targets.
    const std::string lo_speed = tr("|THIS LOW-SPEED SYSTEM is in use below this speed { Knots indicated. The "
                                    "system phases smoothly between the low and the high speeds.");
    // These are the middles of captions: each starts with '|' and leaves its help to gain(), so
    // they must not carry a '{' part themselves.
    const char* per_degree = "|fraction deflection per degree difference";
    const char* per_rate = "|fraction deflection per degree per second difference";
    // With attitude targets the pitch row has a target angle and an angle gain; otherwise it has a
    // target rate in the first place and nothing in the second. The two targets are separate
    // fields of the aircraft, so ticking the box and clearing it again does not overwrite the one
    // that is out of sight.
    if (acf._lo_speed_is_position) {
        BTN_float_digits(220, 555, &acf._ASlo_max_the, 3, 0, 0, target("pitch|target with fully-deflected stick"));
        BTN_float_digits(370, 555, &acf._ASlo_the_k, 5, 4, 1, gain(per_degree));
    } else {
        BTN_float_digits(220, 555, &acf._ASlo_max_thedot, 3, 0, 0, target("pitch|target deg/sec pitch rate"));
    }
    // Stands outside the branch: the gain on the rate is offered in both modes, next to the angle
    // gain in the one and alone in the other.
    BTN_float_digits(570, 555, &acf._ASlo_thedot_k, 5, 4, 1, gain(per_rate));
    BTN_float_field(810, 555, &acf._ASlo_the_V, 4, 0, -1, 9999, lo_speed, nullptr);

    // Heading has no attitude form, so this row does not look at the flag and its target is a yaw
    // rate in either mode.
    BTN_float_digits(220, 505, &acf._ASlo_max_psidot, 3, 0, 0, target("heading|target deg/sec yaw rate"));
    BTN_float_digits(570, 505, &acf._ASlo_psidot_k, 5, 4, 1, gain(per_rate));
    BTN_float_field(810, 505, &acf._ASlo_psi_V, 4, 0, -1, 9999, lo_speed, nullptr);

    // Same choice as in the pitch row, made from the same flag, so pitch and roll switch between
    // angle and rate together.
    if (acf._lo_speed_is_position) {
        BTN_float_digits(220, 455, &acf._ASlo_max_phi, 3, 0, 0, target("roll|target with fully-deflected stick"));
        BTN_float_digits(370, 455, &acf._ASlo_phi_k, 5, 4, 1, gain(per_degree));
    } else {
        BTN_float_digits(220, 455, &acf._ASlo_max_phidot, 3, 0, 0, target("roll|target deg/sec roll rate"));
    }
    BTN_float_digits(570, 455, &acf._ASlo_phidot_k, 5, 4, 1, gain(per_rate));
    BTN_float_field(810, 455, &acf._ASlo_phi_V, 4, 0, -1, 9999, lo_speed, nullptr);

    // High-speed rows.
    const std::string hi_speed = tr("|THIS HIGH-SPEED SYSTEM is in use above this speed { Knots indicated. The "
                                    "system phases smoothly between the low and the high speeds.");
    // The G-load row has no stick ratio and no speed of its own. The read-out pairs it with the
    // pitch threshold from the row below, the same one it uses for angle of attack.
    BTN_float_digits(220, 375, &acf._AShi_max_G, 3, 1, 0, target("pitch|target G-load"));
    BTN_float_digits(370, 375, &acf._AShi_G_k, 5, 4, 1, gain("|fraction deflection per G-unit difference"));
    BTN_float_digits(570, 375, &acf._AShi_Gdot_k, 5, 4, 1, gain("|fraction deflection per G per second"));

    BTN_float_digits(220, 325, &acf._AShi_max_alpha, 3, 0, 0, target("pitch|target deg angle of attack"));
    BTN_float_digits(370, 325, &acf._AShi_alpha_k, 5, 4, 1, gain(per_degree));
    BTN_float_digits(570, 325, &acf._AShi_alphadot_k, 5, 4, 1, gain("|fraction deflection per degree per second"));
    BTN_float_field(810, 325, &acf._AShi_the_V, 4, 0, -1, 9999, hi_speed, nullptr);

    BTN_float_digits(220, 275, &acf._AShi_max_beta, 3, 0, 0, target("heading|target deg sideslip"));
    BTN_float_digits(370, 275, &acf._AShi_beta_k, 5, 4, 1, gain(per_degree));
    BTN_float_digits(570, 275, &acf._AShi_betadot_k, 5, 4, 1, gain("|fraction deflection per degree per second"));
    BTN_float_field(810, 275, &acf._AShi_psi_V, 4, 0, -1, 9999, hi_speed, nullptr);

    // High-speed roll aims at a rate, so it has one gain and leaves the angle-gain place at x 370
    // empty.
    BTN_float_digits(220, 225, &acf._AShi_max_phidot, 3, 0, 0, target("roll|target deg/sec roll rate"));
    BTN_float_digits(570, 225, &acf._AShi_phidot_k, 5, 4, 1, gain(per_rate));
    BTN_float_field(810, 225, &acf._AShi_phi_V, 4, 0, -1, 9999, hi_speed, nullptr);

    // Each high-speed threshold at least a knot above its low-speed one.
    if (acf._ASlo_the_V + 1 > acf._AShi_the_V) acf._AShi_the_V = acf._ASlo_the_V + 1;
    // The low-speed value wins and the high-speed one gives way: with 120 below and 100 or 120
    // above, the upper becomes 121, while 121 or more is left alone. This runs on each drawing of
    // the page, after all six threshold fields, so an edit to either side is put right in the same
    // frame.
    if (acf._ASlo_psi_V + 1 > acf._AShi_psi_V) acf._AShi_psi_V = acf._ASlo_psi_V + 1;
    if (acf._ASlo_phi_V + 1 > acf._AShi_phi_V) acf._AShi_phi_V = acf._ASlo_phi_V + 1;

    // The read-out, built after the thresholds are repaired.
    read_out_line(170,
                  "The stability system will INTERPOALTE between the lo and hi speed systems specified below when "
                  "flying BETWEEN the speeds specified below and right! Aviona will use ONLY lo-speed system BELOW "
                  "the lo speed, and ONLY hi-speed system ABOVE the hi-speed.");
    // Shared by the three sentences below. It ends in "a " and the number follows at once, so the
    // blank at its end has to stay.
    const std::string commands = tr("knots indicated airspeed, we will let full JOYSTICK pitch deflection command a ");
    // Each paragraph is put together from translated pieces and live numbers: a threshold of 60
    // and a rate of 10 give "Below 60 knots indicated airspeed" and, further on, "command a 10
    // degrees per second pitch rate". The pieces have no blank at the start because whole and
    // percent supply it.
    read_out_line(140, tr("Below ") + whole(acf._ASlo_the_V) + commands + whole(acf._ASlo_max_thedot) +
                           tr("degrees per second pitch rate... NO MATTER THE ANGLE OF ATTACK! We will try to give "
                              "you this pitch rate by moving the pitch controls ") +
                           percent(acf._ASlo_thedot_k) +
                           tr("percent for each degree per second of pitch rate we are away from this target."));
    read_out_line(100, tr("Above ") + whole(acf._AShi_the_V) + commands + whole(acf._AShi_max_alpha) +
                           tr("degrees of angle of attack. We will try to give you this pitch rate by moving the "
                              "pitch controls ") +
                           percent(acf._AShi_alpha_k) +
                           tr("percent per degree error in the actual angle of attack from the target angle of "
                              "attack. To try to avoid overshoots, we will move the pitch controls ") +
                           percent(acf._AShi_alphadot_k) +
                           tr("percent for each degree per second of pitch rate."));
    read_out_line(50, tr("Above ") + whole(acf._AShi_the_V) + commands + whole(acf._AShi_max_G) +
                          tr("G-units. We will try to give you this G-load by moving the pitch controls ") +
                          percent(acf._AShi_G_k) +
                          tr("percent per G-unit error in the actual G from the target G. To try to avoid "
                             "overshoots, we will move the pitch controls ") +
                          percent(acf._AShi_Gdot_k) + tr("percent for each G per second of G-rate."));
}

// Three stacked panels, each starting at the top edge the one before handed back, hold the speed,
// roll and pitch constants. The check box comes before the early return, so it is still there to
// be ticked when the fields are not drawn.
void autopilot_page(acf_struct& acf, float reserve)
{
    float top = 0;
    BTN_panel(reserve, 16, -1, 110, -1, 208, "", nullptr, &top);
    BTN_panel(reserve, 16, -1, top, -1, 155, "", nullptr, &top);
    BTN_panel(reserve, 16, -1, top, -1, 105, "", nullptr, nullptr);
    BTN_check(40, custom_box_y, &acf._custom_autopilot, one_line(tr("|use custom autopilot constants")), 0);
    // While the box is clear the aircraft's own default routine runs on every drawing of this
    // page, and the return keeps the fields away. Moving the check box below this block would
    // leave no way to turn custom values on.
    if (!acf._custom_autopilot) {
        // The defaults derived from the aircraft, kept current.
        acf.acf_default_autopilot();
        return;
    }
    BTN_float_digits(120, 565, &acf._ott_asi_thro_per_sec, 3, 2, 0,
                     tr("throttle control per second|(fraction of throttle to allow per second)"));
    BTN_float_digits(440, 565, &acf._ott_asi_sec_into_future, 3, 0, 0,
                     tr("speed prediction|(how far in advance to predict the speed, seconds)"));
    // The ranges of the "error for full deflection" fields start at 1 and not at 0, so a full
    // command is tied to some real amount of error.
    BTN_float_field(440, 515, &acf._ott_asi_kts_off_for_full_def, 3, 0, 1, 999,
                    tr("speed error for full throttle|(how many knots off for full throttle, knots)"), nullptr);
    BTN_float_digits(120, 450, &acf._ott_phi_sec_into_future, 3, 1, 0,
                     tr("roll prediction|(how far into the future to look to anticipate reaction, seconds)"));
    BTN_float_field(440, 450, &acf._ott_phi_deg_off_for_full_def, 3, 0, 1, 999,
                    tr("roll error for full aileron|(how much error will result in full deflection, degrees)"),
                    nullptr);
    BTN_float_field(760, 450, &acf._ott_phi_sec_to_tune, 3, 0, 1, 999,
                    tr("roll tune-time|(how long to take to apply fine-tuning, seconds)"), nullptr);
    // Response times and rates are passed a lower limit of 0.1, which is also the smallest step a
    // field with one decimal can show above zero.
    BTN_float_field(120, 400, &acf._ott_roll_response, 3, 1, 0.1f, 999,
                    tr("roll response time|(how long the aircraft takes to respond to roll commands, seconds)"),
                    nullptr);
    BTN_float_field(440, 400, &acf._ott_roll_rate, 3, 1, 0.1f, 999,
                    tr("roll rate|(how fast the aircraft rolls, degrees/second)"), nullptr);
    BTN_float_digits(120, 350, &acf._ott_loc_sec_into_future, 3, 0, 0,
                     tr("localizer CDI prediction|(how far into the future to look to anticipate reaction, "
                        "seconds)"));
    BTN_float_field(440, 350, &acf._deg_psi_per_deg_def, 3, 0, 1, 999,
                    tr("localizer CDI gain|(degrees heading change per degree deflection)"), nullptr);
    BTN_float_digits(120, 285, &acf._ott_the_sec_into_future, 3, 1, 0,
                     tr("pitch prediction|(how far into the future to look to anticipate reaction, seconds)"));
    BTN_float_field(440, 285, &acf._ott_the_deg_off_for_full_def, 3, 0, 1, 999,
                    tr("pitch error for full elevator|(how much error will result in full deflection, degrees)"),
                    nullptr);
    BTN_float_field(760, 285, &acf._ott_the_sec_to_tune, 3, 0, 1, 999,
                    tr("pitch tune-time|(how long to take to apply fine-tuning, seconds)"), nullptr);
    BTN_float_field(120, 235, &acf._ott_pitch_response, 3, 1, 0.1f, 999,
                    tr("pitch response time|(how long the aircraft takes to respond to pitch commands, seconds)"),
                    nullptr);
    BTN_float_field(440, 235, &acf._ott_pitch_rate, 3, 1, 0.1f, 999,
                    tr("pitch rate|(how fast the aircraft pitches, degrees/second)"), nullptr);
    BTN_float_digits(120, 185, &acf._ott_gls_sec_into_future, 3, 0, 0,
                     tr("glideslope CDI prediction|(how far into the future to look to anticipate reaction, "
                        "seconds)"));
    BTN_float_field(440, 185, &acf._deg_the_per_deg_def, 3, 0, 1, 999,
                    tr("glideslope CDI gain|(degrees pitch change per degree deflection)"), nullptr);
    BTN_float_digits(120, 135, &acf._ott_the_deg_per_kt, 3, 2, 0,
                     tr("pitch degrees per knot|(how many degrees to change pitch per knot offset for "
                        "speed-hold-with-pitch operations)"));
}

// Works as the autopilot page does: the box first, then either the default routine and out, or the
// three gains that act on the RPM error, its rate and its acceleration.
void governor_page(acf_struct& acf, float reserve)
{
    BTN_panel(reserve, 16, -1, 440, -1, 158, "", nullptr, nullptr);
    BTN_check(40, custom_box_y, &acf._custom_govnr, one_line(tr("|use custom throttle governor constants")), 0);
    if (!acf._custom_govnr) {
        acf.acf_default_governor();
        return;
    }
    BTN_float_digits(100, 565, &acf._govnr_del, 4, 3, 0,
                     tr("displacement term|throttle increment per RPM difference from redline"));
    BTN_float_digits(100, 515, &acf._govnr_dot, 4, 3, 0,
                     tr("rate term|throttle increment per RPM rate of change from redline"));
    BTN_float_digits(100, 465, &acf._govnr_jrk, 4, 3, 0,
                     tr("acceleration term|throttle increment per RPM acceleration of rate from redline"));
}
}  // namespace

// Entry for the window's three pages. It checks its input, shifts the drawing origin and the mouse
// together, runs one page and shifts both back. The early returns inside the pages only leave the
// page, so they still come back here and the shift is undone.
void edit_art_stab_page(int page, float reserve, float dy)
{
    // Returning here, before anything has moved, leaves the shared origin and mouse as they were.
    // The test for empty slots must also come before the reference to slot 0 is taken.
    if (page < 0 || page > 2 || acf_slots.empty()) return;
    acf_struct& acf = acf_slots[0];
    // The whole page shifted up by dy: the content origin moves, and the
    // mouse moves the other way so the controls see it where it was drawn.
    window_record.content_y += dy;
    // With dy at 30 a control drawn 30 higher is pointed at 30 higher too; taking 30 off the mouse
    // lets the page compare it with the unshifted numbers it uses for its fields.
    ui_mouse.y -= dy;
    if (page == 0) stability_page(acf, reserve);
    if (page == 1) autopilot_page(acf, reserve);
    if (page == 2) governor_page(acf, reserve);
    // Both values are shared with whatever is drawn next, so each shift needs its exact opposite
    // here. A new return between the two pairs would leave later drawing and mouse tests off by
    // dy.
    window_record.content_y -= dy;
    ui_mouse.y += dy;
}
