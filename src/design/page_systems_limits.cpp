// The Systems window's instrument ranges ("Limits 1", "Limits 2"), the
// cockpit bouncers, the 24 sliders and the instruments' arc colours.
#include <string>

#include "acf/acf_struct.h"
#include "base/hl_string.h"
#include "base/localisation.h"
#include "design/design_rows.h"
#include "design/page_systems.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "gui/butn_text.h"

namespace {
// Lays out tabs 6 to 10 as rows of controls that edit the aircraft's fields through pointers. On
// the two limits pages a macro gathers the six addresses of an instrument's range by name, one
// helper passes them to the shared row control, and another puts a single maximum or nominal
// figure on the same height to its left. The other three pages compute positions from a row index
// or take them from a small table. Heights and columns are literal numbers, so rows that belong
// together must be moved together.
const char* const limits_title = "REDLINE   YELLOW   GREEN-ARC-RANGE   YELLOW   REDLINE";

// The six fields of one range, by the name that ends them.
struct range_fields {
    // Addresses inside the aircraft, valid as long as it is. RANGE fills the members by position,
    // so their order here must match its list; two floats swapped would still compile and would
    // exchange their limits.
    float *red_lo, *green_lo, *green_hi, *red_hi;
    int32_t *yel_lo, *yel_hi;
};
// The name is pasted onto each prefix, so RANGE(acf, N1) takes the addresses of _red_lo_N1,
// _green_lo_N1 and so on. It must be the bare ending of the field names, not an expression; an
// ending without all six fields does not compile.
#define RANGE(acf, name)                                                                                           \
    range_fields{&(acf)._red_lo_##name, &(acf)._green_lo_##name, &(acf)._green_hi_##name, &(acf)._red_hi_##name, \
                 &(acf)._yel_lo_##name, &(acf)._yel_hi_##name}

// One range at x 160; left is the left caption as given, right the right
// caption, unit the selector (or null) with the captions of its values.
void range_row(float y, const range_fields& r, int digits, int decimals, const std::string& left,
               const std::string& right, int32_t* unit = nullptr, const std::string& unit_1 = "",
               const std::string& unit_0 = "")
{
    // The captions go on as received, so callers translate them where needed, unlike those of
    // max_field. The fixed x keeps the rows in line under the page title.
    limit_row(160, y, r.red_lo, r.green_lo, r.green_hi, r.red_hi, r.yel_lo, r.yel_hi, digits, decimals, left, right,
              unit, unit_1, unit_0);
}

// Takes the untranslated caption and translates it itself. The lower limit is 1 for all users, so
// 0 cannot be entered as "no maximum"; max should be the largest number that fits the digits, as
// 99.9 for three digits with one decimal.
void max_field(float x, float y, float* value, int digits, int decimals, float max, const char* caption)
{
    BTN_float_field(x, y, value, digits, decimals, 1, max, translate(caption), nullptr);
}
}  // namespace

// ------------------------------------------------------------------ Limits 1
void systems_limits1_page(acf_struct& acf)
{
    systems_panel(10, 10, -1, -1, translate(limits_title), nullptr, nullptr);
    const std::string degrees_c = translate("|degrees C"), degrees_f = translate("|degrees F");
    const std::string c_or_f = translate("|(degrees C or F)");

    // Rows are 48 apart, and a step of 96, as from 516 to 420, sets groups off from each other.
    range_row(660, RANGE(acf, N1), 3, 0, "N1", "|(%)");
    range_row(612, RANGE(acf, N2), 3, 0, "N2", "|(%)");
    range_row(564, RANGE(acf, EPR), 3, 2, "EPR", translate("|(ratio to ambient pressure)"));
    range_row(516, RANGE(acf, FF), 5, 0, translate("fuel flow "),
              translate("|(pounds per hours in turbines, gallons per hour in recips)"));
    // The left caption is empty because the unit selector brings its own, percent for 1 and ft-lb
    // for 0.
    range_row(420, RANGE(acf, TRQ), 5, 0, "", translate("|(percent or ft-lb)"), &acf._TRQ_is_pcnt,
              translate("torque|percent"), translate("torque|ft-lb"));
    range_row(372, RANGE(acf, pwr), 5, 0, "", translate("|(percent or horsepower)"), &acf._pwr_is_pcnt,
              translate("power|percent"), translate("power|horsepower"));
    // Must share its height with the range row after it, since nothing else ties the two together.
    // It starts 10 further left than the other maximums on this page and has room for five digits.
    max_field(150, 276, &acf._max_MP_limit, 5, 2, 999.99f, "max MP|(max POWER, redline RPM, sea level, ISA)");
    range_row(276, RANGE(acf, MP), 5, 2, "", translate("|(inches)"));
    max_field(160, 228, &acf._max_ITT, 4, 0, 9999, "max ITT or TIT based on engine type");
    range_row(228, RANGE(acf, ITT), 4, 0, "", c_or_f, &acf._ITT_is_C, degrees_c, degrees_f);
    max_field(160, 180, &acf._max_EGT, 4, 0, 9999, "max EGT");
    range_row(180, RANGE(acf, EGT), 4, 0, "", c_or_f, &acf._EGT_is_C, degrees_c, degrees_f);
    max_field(160, 132, &acf._max_CHT, 4, 0, 9999, "max CHT");
    range_row(132, RANGE(acf, CHT), 4, 0, "", c_or_f, &acf._CHT_is_C, degrees_c, degrees_f);
}

// ------------------------------------------------------------------ Limits 2
void systems_limits2_page(acf_struct& acf)
{
    systems_panel(10, 10, -1, -1, translate(limits_title), nullptr, nullptr);
    const std::string any_units = translate("|(any units)");
    const std::string volts = translate("|(volts)"), amps = translate("|(amps)");

    // One step above the first row, because y is lowered before a row is drawn: the first lands on
    // 660, as on the other limits page, and the last on 36.
    float y = 708;
    y -= 48;
    max_field(170, y, &acf._max_oilT, 3, 0, 999, "max oil temp");
    range_row(y, RANGE(acf, oilT), 3, 0, "", translate("|(degrees C or F)"), &acf._oilT_is_C,
              translate("|degrees C"), translate("|degrees F"));
    y -= 48;
    max_field(170, y, &acf._nom_oilP, 3, 0, 999, "nominal oil pressure|(any units)");
    range_row(y, RANGE(acf, oilP), 3, 0, "", any_units);
    y -= 48;
    max_field(160, y, &acf._nom_fuelP, 4, 1, 999.9f, "nominal fuel pressure|(any units)");
    range_row(y, RANGE(acf, fuelP), 4, 1, "", any_units);
    // This field and the next stand at the right end of the fuel pressure row, so they must be
    // drawn before y is lowered again.
    max_field(840, y, &acf._elec_fuelP, 3, 0, 999, "electric fuel pump press|");
    max_field(890, y, &acf._warn_fuelP, 3, 0, 999, "|low fuel press warning");
    y -= 96;
    max_field(170, y, &acf._nom_bat_volt, 3, 1, 99.9f, "nominal battery voltage|(volts)");
    range_row(y, RANGE(acf, bat_volt), 3, 1, "", volts);
    y -= 48;
    max_field(170, y, &acf._max_bat_amp, 3, 0, 999, "max battery amperage|(amps)");
    range_row(y, RANGE(acf, bat_amp), 3, 0, "", amps);
    y -= 48;
    max_field(170, y, &acf._nom_gen_volt, 3, 1, 99.9f, "nominal generator voltage|(volts)");
    range_row(y, RANGE(acf, gen_volt), 3, 1, "", volts);
    y -= 48;
    // A field apart from the per-generator maximums drawn below; neither is worked out from the
    // other here.
    max_field(170, y, &acf._max_gen_amp0, 3, 0, 999, "max generator amperage|(amps)");
    range_row(y, RANGE(acf, gen_amp), 3, 0, "", amps);
    // Each generator's own maximum, four to a row; only the fields of
    // generators the aircraft has are shown (and so clamped).
    const int generators = acf._num_generators < 8 ? acf._num_generators : 8;
    // The heading is centred over the four columns, halfway between 760 and 910. A count of zero
    // or less draws neither heading nor fields.
    if (generators > 0) systems_text(52, 835, 354, "max output each generator", 0, 1);
    // The first row is at 324, the height y has reached for the generator current, but it is
    // written as a number and does not follow a change to the steps above. Index 5 goes to x 810,
    // y 274; k / 4 must remain an integer division for the rows to come out whole.
    for (int k = 0; k < generators; ++k)
        BTN_float_field(760 + 50.0f * (k % 4), 324 - 50.0f * (k / 4), &acf._max_gen_amp_per_gen[k], 3, 0, 1, 999,
                        amps, nullptr);
    y -= 96;
    max_field(180, y, &acf._max_xmsn_P, 4, 1, 999.9f, "nominal xmsn pressure|(any units)");
    range_row(y, RANGE(acf, xmsn_P), 4, 1, "", any_units);
    y -= 48;
    max_field(180, y, &acf._max_xmsn_T, 4, 1, 999.9f, "nominal xmsn temperature|(any units)");
    range_row(y, RANGE(acf, xmsn_T), 4, 1, "", any_units);
    y -= 96;
    max_field(180, y, &acf._max_vac, 3, 1, 99.9f, "max instrument suction|(any units)");
    range_row(y, RANGE(acf, vac), 3, 1, "", any_units);
    y -= 48;
    // Shows the constant 100 and is bound to no field, so the APU has an editable range but no
    // editable maximum.
    BTN_number_display(180, y, 100, 3, 0, translate("APU N1"), 3);
    range_row(y, RANGE(acf, N1_apu), 3, 0, "", any_units);
}

// ------------------------------------------------------------------ Bouncers
void systems_bouncers_page(acf_struct& acf)
{
    systems_panel(10, 10, -1, -1, "", nullptr, nullptr);
    // The captions are translated once here because all 14 rows share them.
    const std::string exists =
        translate("has this bouncer| { A bouncer is anything loose in the cockpit: maps, people, loose radios, "
                  "yokes, drinks. Its motion drives datarefs that can move parts of the cockpit object.");
    const std::string floats =
        translate("|bouncer can float freely { At 0 G or less the object is free in the vertical axis.");
    const std::string rotor = translate("redline rotor acceleration|(G) { The acceleration put on the object at "
                                        "red-line prop or rotor rpm, in G.");
    const std::string spring = translate("spring k per unit mass lon, lat, vert| { ");
    const std::string damp = translate("damp k per unit mass lon, lat, vert|");
    const std::string travel =
        translate("max travel { The metres the object can move from centre before its motion is stopped.");
    // The triples are stored lateral, vertical, longitudinal and shown
    // longitudinal, lateral, vertical.
    for (int b = 0; b < 14; ++b) {
        // The rows run from 680 down to 30, just above the frame's lower edge, so a fifteenth
        // would not fit at this spacing.
        const float y = 680 - 50.0f * b;
        BTN_check(80, y, &acf._bouncer_exists[b], exists, 0);
        // Drawn for all bouncers, as are the numbers after it, whether or not the first box is
        // ticked, so values can be set before a bouncer is switched on.
        BTN_check(95, y, &acf._bouncer_can_float[b], floats, 0);
        BTN_float_digits(265, y, &acf._bouncer_rotor_acc[b], 4, 2, 0, rotor);
        // The first caption names all three axes, so the next two fields have none. The indices 2,
        // 0, 1 follow that caption; changing the order of the fields without the indices would put
        // a number on the wrong axis.
        BTN_float_digits(445, y, &acf._bouncer_spring_k[b][2], 4, 0, 0, spring);
        BTN_float_digits(505, y, &acf._bouncer_spring_k[b][0], 4, 0, 0, "");
        BTN_float_digits(565, y, &acf._bouncer_spring_k[b][1], 4, 0, 0, "");
        BTN_float_digits(735, y, &acf._bouncer_damp_k[b][2], 3, 1, 0, damp);
        BTN_float_digits(785, y, &acf._bouncer_damp_k[b][0], 3, 1, 0, "");
        BTN_float_digits(835, y, &acf._bouncer_damp_k[b][1], 3, 1, 0, "");
        // One distance per bouncer, not one per axis like the spring and damping.
        BTN_float_digits(960, y, &acf._bouncer_pos_limit[b], 4, 2, 0, travel);
    }
}

// ------------------------------------------------------------------ Sliders
void systems_sliders_page(acf_struct& acf)
{
    float cx = 0, cy = 0;
    systems_panel(10, 10, 498, -1, "", &cx, &cy);
    systems_panel(cx, 10, -1, -1, "", &cx, &cy);
    const std::string time_caption =
        translate(" time|(sec) { The seconds the slider value takes to run from 0 (fully retracted) to 1 (fully "
                  "extended) when one of the panel's slider switches is flipped. The 24 slider values can drive "
                  "doors, canopies, booms and other moving parts of the aircraft object, slider n following the "
                  "n-th slider switch of the panel.");
    const std::string power = translate("|(power)");
    const std::string dataref =
        translate("|dataref { With this on, the slider follows the dataref set below instead of the panel's "
                  "slider switches. Assign datarefs from slider 24 downward: the panel's slider switches take the "
                  "sliders from 1 upward.");
    const std::string dataref_help =
        translate(" { You may, optionally, assign a dataref for a switch in the sim to drive the slider.");
    // Held to the number of entries that exist, so a shorter list gives fewer rows instead of
    // reading past its end.
    const int sliders = acf._slid.size() < 24 ? static_cast<int>(acf._slid.size()) : 24;
    for (int s = 0; s < sliders; ++s) {
        // A reference, because the controls write through it; edits to a copy would be lost at the
        // end of the pass. The list must not change size while the row is being drawn.
        acf_slid& slider = acf._slid[static_cast<size_t>(s)];
        // Twelve sliders to a column: index 13 has s / 12 = 1 and s % 12 = 1, which gives X 611
        // and Y 615. Both divisions are on integers.
        const float X = 105 + 506.0f * (s / 12), Y = 665 - 50.0f * (s % 12);
        std::string number;
        // Sliders are numbered from 1 on screen and from 0 in the list, so index 13 is captioned
        // #14.
        int_to_text(s + 1, number, 0, 0, 0);
        BTN_float_digits(X - 30, Y, &slider._slider_time, 4, 1, 0, translate("#") + number + time_caption);
        BTN_float_digits(X + 60, Y, &slider._slider_power, 2, 1, 0, power);
        BTN_check(X + 147, Y + 20, &slider._slider_has_dataref, dataref, 0);
        // The dataref boxes take the focus from a click only: a box that took
        // it by itself would show a caret unasked and take the typed keys.
        select_path_stl(X + 165, Y, 999, 16, &slider._dataref_str, 150, dataref_help, 225, 0, 0);
    }
}

// ------------------------------------------------------------------ Arc Colors
void systems_arc_colors_page(acf_struct& acf)
{
    systems_panel(10, 10, -1, -1, "", nullptr, nullptr);
    struct colour_row {
        float y;
        // Points at the first of three floats in the order red, green, blue.
        float* rgb;
        const char* caption;
    };
    // Not static, since it holds addresses inside the aircraft of this call; a static table would
    // go on editing the first aircraft it was built for.
    const colour_row rows[] = {{615, acf._rgb_green_arc, "green-arc color"},
                               {565, acf._rgb_yellow_arc, "yellow-arc color"},
                               {515, acf._rgb_red_arc, "red-line color"}};
    const std::string components = translate("|-(red, green, blue)");
    for (const colour_row& r : rows) {
        // A component runs from 0 to 1 and is shown to two decimals. The row's name goes with the
        // first box and the order of the components with the last, so the middle box has no
        // caption.
        BTN_float_field(400, r.y, &r.rgb[0], 3, 2, 0, 1, translate(r.caption), nullptr);
        BTN_float_field(450, r.y, &r.rgb[1], 3, 2, 0, 1, "", nullptr);
        BTN_float_field(500, r.y, &r.rgb[2], 3, 2, 0, 1, components, nullptr);
    }
}
