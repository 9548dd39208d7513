/*
 * Edits the rib offsets of a wing or propeller blade and shows figures worked out for each element
 * between two ribs. Parts below 8 are treated as propellers: the shared test conditions and the
 * temperature at the test altitude give each element's Mach number and angle of attack. Other
 * parts get chord ratio, offset, mean chord and area instead. The atmosphere functions choose
 * their model by geoid.planet, and the density one also feeds the compressibility factor.
 */
#include "design/prop_elements.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "acf/acf_struct.h"
#include "base/localisation.h"
#include "base/sys_services.h"
#include "design/design_rows.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "plane/std_atmosphere.h"

// Shared by all propeller parts and kept outside the aircraft. Speed is in knots and altitude in
// feet; both are converted to metric units where they are used.
element_test_conditions_t element_test_conditions;

namespace {
constexpr float deg_to_rad = 3.14159265358979f / 180.0f;

// Linear between a and b at fraction f, never leaving the two values.
float lerp_clamped(float a, float b, float f)
{
    // A fraction outside 0 to 1 ends on the nearer value: from 10 to 20 at 1.5 the line gives 25,
    // and 20 is returned. table_lookup relies on this beyond both ends of its table.
    const float v = a + (b - a) * f;
    return std::min(std::max(v, std::min(a, b)), std::max(a, b));
}

// Column 0 reads the density, any other column the temperature.
float table_lookup(float alt_m, int column)
{
    const float row = (alt_m - std_atmosphere_first_m) / std_atmosphere_step_m;
    if (row != row) return column ? std_atmosphere[0].temperature : std_atmosphere[0].density;  // not a number
    int i = 0;
    // The limit of rows_count - 2 keeps row i + 1 inside the table, and comparing before the cast
    // keeps a huge altitude from overflowing the int. Row 3.25 is a quarter of the way from row 3
    // to row 4.
    if (row > 0) i = row >= std_atmosphere_rows_count - 2 ? std_atmosphere_rows_count - 2 : static_cast<int>(row);
    const std_atmosphere_row& a = std_atmosphere[i];
    const std_atmosphere_row& b = std_atmosphere[i + 1];
    return column ? lerp_clamped(a.temperature, b.temperature, row - i)
                  : lerp_clamped(a.density, b.density, row - i);
}

// The second planet's density profile (altitude m, density kg/m^3).
const float planet1_density[13][2] = {
    {-25000, 0.074f},     {0, 0.01505f},       {5000, 0.009861f},   {10000, 0.006319f}, {15000, 0.004034f},
    {20000, 0.002588f},   {25000, 0.001603f},  {30000, 0.0009217f}, {35000, 0.0005215f}, {40000, 0.0002699f},
    {45000, 0.0001001f},  {50000, 0.0000402f}, {55000, 0.0f}};

// The mean aerodynamic chord of an element between ribs of chords a and b.
float element_mac(float a, float b)
{
    // Two chords of 4 give 2/3 * (8 - 16/8) = 4, as they should for an untapered element. Chords
    // that sum to 0 give 0 instead of a division by zero.
    const float s = a + b;
    return s != 0.0f ? (2.0f / 3.0f) * (s - a * b / s) : 0.0f;
}

std::string column_caption(const char* text, int column)
{
    std::string out;
    rebuild_label(translate(text), &out, column == 0 ? 1 : 0, 0);
    return out;
}
}  // namespace

float atmosphere_at_altitude(float alt_m)
{
    if (geoid.planet == 0) return table_lookup(alt_m, 0);
    if (geoid.planet != 1) return 0.0f;
    if (alt_m < planet1_density[0][0]) return planet1_density[0][1];
    // Where two segments meet, the lower one is taken, and both give the same value there. At 2500
    // m the result is halfway between 0.01505 and 0.009861, about 0.01246.
    for (int k = 0; k < 12; ++k) {
        const float a0 = planet1_density[k][0], a1 = planet1_density[k + 1][0];
        if (alt_m >= a0 && alt_m <= a1)
            return lerp_clamped(planet1_density[k][1], planet1_density[k + 1][1], (alt_m - a0) / (a1 - a0));
    }
    return 0.0f;  // above 55000 m (or not a number)
}

// In degrees Celsius. On planet 1 it is constant below 5000 m and from 40000 m up, and linear
// between: 22500 m gives -95.65.
float temperature_at_altitude(float alt_m)
{
    if (geoid.planet == 0) return table_lookup(alt_m, 1);
    if (geoid.planet != 1) return 0.0f;
    if (alt_m < 5000.0f) return -60.15f;
    if (alt_m >= 40000.0f) return -131.15f;
    return -60.15f + (alt_m - 5000.0f) / 35000.0f * (-131.15f + 60.15f);
}

// Uses the aircraft in the first slot, whichever one is being edited. The density ratio is taken
// against altitude 0 on the same planet, and is 0 where that density is 0.
float compressible_factor_at_alt_ft(float alt_ft, float mach)
{
    if (acf_slots.empty()) return 0.0f;
    const float rho0 = atmosphere_at_altitude(0.0f);
    const float sigma = rho0 != 0.0f ? atmosphere_at_altitude(alt_ft * 0.3048f) / rho0 : 0.0f;
    return acf_slots[0].acf_compress_factor(sigma, mach);
}

void edit_prop_elements(acf_struct& acf, float x, float y, int part)
{
    if (part < 0 || part >= static_cast<int>(acf._wing.size())) return;
    acf_wing& w = acf._wing[static_cast<size_t>(part)];
    const bool prop = part < 8;

    if (prop) {
        BTN_check(x + 520, y - 100, &acf._use_manual_prop_inc,
                  translate("|check here to set prop element incidence manually { If you check this box, then you "
                            "will set the incidence of each prop manually."),
                  0);
        BTN_float_digits(920, y, &element_test_conditions.speed_kt, 3, 0, 0, "test speed through disc|(kt)");
        BTN_float_digits(910, y - 50, &element_test_conditions.prop_rpm, 4, 0, 0, "test speed of prop|(rpm)");
        BTN_float_digits(900, y - 100, &element_test_conditions.altitude_ft, 5, 0, 0, "test alt of airplane|(ft)");
    }

    // The rib tables hold 11 entries, the element tables 10.
    const int els = std::min(w._els, 10);
    // There is one rib more than elements, so the loop includes els. Everything that reads rib i +
    // 1 or divides by els is kept to i < els, which also covers a count of 0.
    for (int i = 0; i <= els; ++i) {
        const float xi = x + 46.0f * static_cast<float>(i);
        float& rat = w._c_rat_for_RIB[i];
        float& off = w._c_off_for_RIB[i];
        // Both offsets are measured against a chord of ratio 1 and offset 0, where they are 0.
        // Ratio 2 with offset 0 gives -0.25 and 0.75: the quarter-chord point stays put while both
        // edges move outwards.
        float le = (off - 0.25f) * rat + 0.25f;
        float te = (off + 0.75f) * rat - 0.75f;
        int edited = BTN_float_digits(xi, y, &le, 3, 2, 1, column_caption("-L.E. offset|", i));
        // Keeps the trailing edge behind the leading edge after an edit of the latter. Below, the
        // leading edge gives way in turn, so the edge edited last keeps its value.
        te = std::max(te, le - 0.99f);
        edited |= BTN_float_digits(xi, y - 50, &te, 3, 2, 1, column_caption("-T.E. offset|", i));
        le = std::min(le, te + 0.99f);
        // The ratio and offset are written back only from an edit (or to
        // bring the ratio into range): written every frame, the round trip
        // through offsets cut to hundredths would drift the stored values.
        if (edited || !(rat >= 0.1f && rat <= 10.0f)) {
            // The inverse of the two formulas above: edges of -0.25 and 0.75 give back ratio 2 and
            // offset 0. The lower bound also keeps the division for off away from zero.
            rat = std::min(std::max(te + 1.0f - le, 0.1f), 10.0f);
            off = (0.25f * te + 0.75f * le) / rat;
        }

        if (!prop) {
            BTN_float_field(xi, y - 100, &rat, 3, 2, 0.1f, 9.99f, column_caption("-chord ratio|", i), nullptr);
            BTN_float_digits(xi, y - 150, &off, 3, 2, 1, column_caption("-chord offset|", i));
            // The rib chords are only read in this function, not recomputed from an edited ratio.
            BTN_number_display(xi, y - 200, w._chord_for_RIB[i], 3, 2, column_caption("-rib chord|", i), 3);
            if (i < els) {
                const float a = w._chord_for_RIB[i], b = w._chord_for_RIB[i + 1];
                BTN_number_display(xi + 20, y - 250, element_mac(a, b), 3, 2, column_caption("-elem MAC|", i), 3);
                // Mean chord times the element's share of the length, reduced by the sweep. Chords
                // of 5 and 3, length 20, 60 degrees and 10 elements give 4 * 20 * 0.5 / 10 = 4.
                const float area =
                    (a + b) / 2.0f * w._semilen_SEG * std::cos(w._sweep_design * deg_to_rad) / static_cast<float>(els);
                BTN_number_display(xi + 20, y - 300, area, 3, 1, column_caption("-element S|", i), 3);
            }
            continue;
        }
        if (i >= els) continue;

        const float t = temperature_at_altitude(element_test_conditions.altitude_ft * 0.3048f);
        // The speed of sound in m/s from the absolute temperature: 15 degrees gives about 340. The
        // bound at 0 keeps the root defined below absolute zero.
        const float c = std::sqrt(std::max((t + 273.15f) * 401.8f, 0.0f));
        const float xe = lerp_clamped(w._crib_x_arm[i], w._crib_x_arm[i + 1], 0.5f) * 0.3048f;
        const float ze = lerp_clamped(w._crib_z_arm[i], w._crib_z_arm[i + 1], 0.5f) * 0.3048f;
        const float dx = w._crib_x_arm[i + 1] - w._crib_x_arm[i];
        const float dy = w._crib_y_arm[i + 1] - w._crib_y_arm[i];
        const float dz = w._crib_z_arm[i + 1] - w._crib_z_arm[i];
        const float cone = std::atan2(dz, std::sqrt(dx * dx + dy * dy));
        const float position = std::atan2(ze, xe);
        // Radius in metres times the angular speed: 1 m at 2400 rpm is about 251 m/s.
        const float vt = std::sqrt(xe * xe + ze * ze) * element_test_conditions.prop_rpm * 2.0f * 3.14159265f / 60.0f;
        const float va = element_test_conditions.speed_kt * 0.5144445f;
        const float v = std::sqrt(va * va + vt * vt);
        const float mach = c > 0.0f ? std::cos(cone - position) * v / c : 0.0f;
        // The incidence less the angle at which the air meets the disc. With equal forward and
        // rotational speeds that angle is 45 degrees, so an incidence of 50 leaves 5.
        const float aoa = w._incidence[i] - std::atan2(va, vt) / deg_to_rad;

        // The angle of attack was worked out before this field, so an edit reaches it in the next
        // drawing.
        BTN_float_digits(xi + 20, y - 100, &w._incidence[i], 3, 1, 1, column_caption("-incidence|", i));
        BTN_number_display(xi + 20, y - 140, element_mac(w._chord_for_RIB[i], w._chord_for_RIB[i + 1]) * 12.0f, 3,
                           1, column_caption("-chord|", i), 3);
        BTN_number_display(xi + 20, y - 160, mach, 3, 2, column_caption("-Mach|", i), 3);
        BTN_number_display(xi + 20, y - 180, aoa, 3, 1, column_caption("-aoa|", i), 3);
    }
}
