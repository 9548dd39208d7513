// The element table drawn in a real context (its controls from the control
// trace, typed offsets, values kept over many frames) and the altitude
// look-ups on a small fixture table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/sys_services.h"
#include "design/prop_elements.h"
#include "gui/butn_test_frame.h"
#include "plane/std_atmosphere.h"

namespace {
// The look-ups on a table whose rows are easy to tell apart: row i holds
// density 1000 + i and temperature -i.
class atmosphere_lookup : public ::testing::Test {
protected:
    // The shared std_atmosphere table is overwritten in place, so it has to be copied to saved
    // first. With density rising by 1 and temperature falling by 1 per row, an expected value
    // tells directly which row, and what fraction of it, was read.
    void SetUp() override
    {
        std::copy(std::begin(std_atmosphere), std::end(std_atmosphere), saved);
        for (int i = 0; i < std_atmosphere_rows_count; ++i)
            std_atmosphere[i] = std_atmosphere_row{1000.0f + i, -static_cast<float>(i)};
        saved_planet = geoid.planet;
        // Planet 0 is the one whose look-ups read the table; the tests for other planets change
        // this field themselves.
        geoid.planet = 0;
    }
    // The real table and planet go back even after a failed test, since gtest still calls
    // TearDown. The slots are cleared because the compressibility test fills them.
    void TearDown() override
    {
        std::copy(std::begin(saved), std::end(saved), std_atmosphere);
        geoid.planet = saved_planet;
        acf_slots.clear();
        flt_slots.clear();
    }
    std_atmosphere_row saved[std_atmosphere_rows_count];
    int saved_planet = 0;
};
}  // namespace

TEST_F(atmosphere_lookup, the_table_is_read_between_rows_and_clamped_at_its_ends)
{
    struct row { float metres, density, temperature; };
    // Rows lie 100 m apart starting at -5000 m, so 0 m is row 50 and 150 m is row 51.5, giving
    // 1051.5. The last row, 2050, is reached at 200000 m. Altitudes beyond either end take the end
    // row, with no extrapolation.
    const row rows[] = {
        {-6000, 1000, 0},      {-5000, 1000, 0},      {0, 1050, -50},         {150, 1051.5f, -51.5f},
        {199950, 3049.5f, -2049.5f}, {200000, 3050, -2050}, {1e7f, 3050, -2050}, {-1e7f, 1000, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.metres);
        EXPECT_FLOAT_EQ(atmosphere_at_altitude(r.metres), r.density);
        EXPECT_FLOAT_EQ(temperature_at_altitude(r.metres), r.temperature);
    }
    // The real last row is 0: the density falls to it linearly.
    std_atmosphere[2049].density = 2e-10f;
    std_atmosphere[2050].density = 0.0f;
    // 199950 m is halfway between the last two rows, so the result is (2e-10 + 0) / 2. Above the
    // table the clamp returns the last row's plain 0.
    EXPECT_FLOAT_EQ(atmosphere_at_altitude(199950), 1e-10f);
    EXPECT_EQ(atmosphere_at_altitude(250000), 0.0f);
}

TEST_F(atmosphere_lookup, the_second_planet_has_its_own_profile)
{
    // Planet 1 does not use the fixture's rows, so its expected figures are real densities and
    // temperatures and not 1000 + i.
    geoid.planet = 1;
    struct row { float metres, density, temperature; };
    // Several points sit midway between others to test the interpolation. For instance -95.65 at
    // 22500 m is the mean of -60.15 at 5000 m and -131.15 at 40000 m. At 55000 m the density is 0
    // while the temperature stays at its last value.
    const row rows[] = {
        {-30000, 0.074f, -60.15f},  {-25000, 0.074f, -60.15f},   {-12500, 0.044525f, -60.15f},
        {2500, 0.0124555f, -60.15f}, {5000, 0.009861f, -60.15f},  {22500, 0.0020955f, -95.65f},
        {40000, 0.0002699f, -131.15f}, {55000, 0, -131.15f},    {60000, 0, -131.15f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.metres);
        EXPECT_NEAR(atmosphere_at_altitude(r.metres), r.density, 1e-7);
        EXPECT_NEAR(temperature_at_altitude(r.metres), r.temperature, 1e-4);
    }
    // A planet number without a profile yields 0 for both look-ups, which the compressibility code
    // has to cope with as a divisor.
    geoid.planet = 2;
    EXPECT_EQ(atmosphere_at_altitude(0), 0.0f);
    EXPECT_EQ(temperature_at_altitude(0), 0.0f);
}

TEST_F(atmosphere_lookup, compressibility_at_sea_level_passes_a_density_ratio_of_one)
{
    acf_struct& acf = fresh_aircraft_slots();
    for (float mach : {0.0f, 0.5f, 0.9f}) {
        SCOPED_TRACE(mach);
        // At 0 ft the density is divided by itself, so the ratio is exactly 1 and the two results
        // can be compared for equality.
        EXPECT_EQ(compressible_factor_at_alt_ft(0, mach), acf.acf_compress_factor(1.0f, mach));
        // 1000 ft up lies between rows 53 and 54 of the fixture.
        const float sigma = (1000.0f + 53.048f) / 1050.0f;
        // 1000 ft is 304.8 m, and (304.8 + 5000) / 100 = 53.048 rows, so the density is 1053.048
        // against 1050 at sea level. The tolerance covers rounding in the conversion and the
        // interpolation.
        EXPECT_NEAR(compressible_factor_at_alt_ft(1000, mach), acf.acf_compress_factor(sigma, mach), 1e-5);
    }
    // No sea-level density (an unknown planet): the ratio is 0, not a
    // division by zero.
    geoid.planet = 7;
    EXPECT_EQ(compressible_factor_at_alt_ft(0, 0.5f), acf.acf_compress_factor(0.0f, 0.5f));
    // A 0 / 0 would give NaN, and it would also slip into results at altitude, so a second height
    // is checked for a finite value.
    EXPECT_TRUE(std::isfinite(compressible_factor_at_alt_ft(30000, 0.5f)));
}

namespace {
// Draws the element table for one part of a fresh aircraft. Tests set the part's ribs, draw with
// frame or type, then compare the trace rows or the rib values. The table's position is passed in
// each time, so expected coordinates follow from the x and y given to frame.
class element_table : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        if (HasFatalFailure()) return;
        fresh_aircraft_slots();
        window_record.win_enum = 605;
        window_record.content_w = 1024;
        window_record.content_h = 768;
        // The test speed, rpm and altitude are global and one test changes them, so each test
        // begins from their defaults.
        element_test_conditions = element_test_conditions_t();
        saved_planet = geoid.planet;
        geoid.planet = 0;
        BTN_trace.on = true;
    }
    void TearDown() override
    {
        BTN_trace.on = false;
        BTN_trace.rows.clear();
        geoid.planet = saved_planet;
        acf_slots.clear();
        flt_slots.clear();
        control_canvas::TearDown();
    }
    acf_struct& acf() { return acf_slots[0]; }
    acf_wing& wing(int part) { return acf()._wing[static_cast<size_t>(part)]; }
    // Rows of successive frames can pile up in the trace, so a test that counts rows after an
    // earlier frame clears them first.
    void frame(float x, float y, int part)
    {
        begin_idle_frame();
        edit_prop_elements(acf(), x, y, part);
    }
    // Focuses the field at (fx, fy) on its first cell, then types keys.
    void type(float x, float y, int part, float fx, float fy, const std::string& keys)
    {
        // Typing takes three frames: a press 5 right of and 3 above the field's corner to give it
        // the focus, an idle frame with the mouse away, and one more frame after the last key
        // before the ribs are read.
        begin_test_frame(test_mouse{fx + 5, fy + 3, 1});
        edit_prop_elements(acf(), x, y, part);
        begin_idle_frame();
        edit_prop_elements(acf(), x, y, part);
        // Keys go to whichever field has the focus, so they must come after the press above.
        // Digits fill a fixed format: "050" in a 3-digit, 2-decimal field is 0.50, and a trailing
        // "-" makes the value negative.
        for (char c : keys) BTN_key_to_focus(c, c, 8);
        frame(x, y, part);
    }
    struct expected {
        const char* kind;
        float x, y;
        int digits, decimals;
        float lo, hi;
        std::string caption;
    };
    void expect_rows(const std::vector<expected>& want)
    {
        // Stops on a wrong count, because the loop indexes both lists together. The whole trace is
        // printed, as one extra row would shift all that follow.
        ASSERT_EQ(BTN_trace.rows.size(), want.size()) << BTN_trace_text();
        for (size_t i = 0; i < want.size(); ++i) {
            const BTN_trace_row& r = BTN_trace.rows[i];
            const expected& e = want[i];
            SCOPED_TRACE(std::to_string(i) + " " + e.caption);
            EXPECT_EQ(r.kind, e.kind);
            EXPECT_EQ(r.x, e.x);
            EXPECT_EQ(r.y, e.y);
            EXPECT_EQ(r.digits, e.digits);
            EXPECT_EQ(r.decimals, e.decimals);
            // A display row carries its shown value in lo, not a limit, so the range is compared
            // just for editable rows and tests read lo themselves.
            if (r.kind != "display") {
                EXPECT_FLOAT_EQ(r.lo, e.lo);
                EXPECT_FLOAT_EQ(r.hi, e.hi);
            }
            EXPECT_EQ(r.caption, e.caption);
        }
    }
    int saved_planet = 0;
};
}  // namespace

TEST_F(element_table, a_propeller_shows_its_test_fields_and_element_read_outs)
{
    acf_wing& w = wing(2);
    w._els = 2;
    // Two elements are bounded by three ribs, so the rib arrays need _els + 1 entries.
    for (int i = 0; i < 3; ++i) {
        w._c_rat_for_RIB[i] = 1;
        w._c_off_for_RIB[i] = 0;
        w._chord_for_RIB[i] = 0.5f;
    }
    frame(80, 300, 2);
    const std::string help = " { ";
    // Four aircraft-wide controls come first. Then each rib adds two edge offsets and each element
    // four rows, 20 to the right of its rib: 4 + 3 * 2 + 2 * 4 = 18. Ribs are 46 apart and the
    // last has no element after it. Only the first column carries the row names.
    expect_rows({
        {"check", 600, 200, 0, 0, 0, 1,
         "|check here to set prop element incidence manually { If you check this box, then you will set the "
         "incidence of each prop manually."},
        {"float", 920, 300, 3, 0, 0, 999, "test speed through disc|(kt)"},
        {"float", 910, 250, 4, 0, 0, 9999, "test speed of prop|(rpm)"},
        {"float", 900, 200, 5, 0, 0, 99999, "test alt of airplane|(ft)"},
        {"float", 80, 300, 3, 2, -9.99f, 9.99f, "-L.E. offset|" + help},
        {"float", 80, 250, 3, 2, -9.99f, 9.99f, "-T.E. offset|" + help},
        {"float", 100, 200, 3, 1, -99.9f, 99.9f, "-incidence|" + help},
        {"display", 100, 160, 3, 1, 0, 0, "-chord|" + help},
        {"display", 100, 140, 3, 2, 0, 0, "-Mach|" + help},
        {"display", 100, 120, 3, 1, 0, 0, "-aoa|" + help},
        {"float", 126, 300, 3, 2, -9.99f, 9.99f, "|" + help},
        {"float", 126, 250, 3, 2, -9.99f, 9.99f, "|" + help},
        {"float", 146, 200, 3, 1, -99.9f, 99.9f, "|" + help},
        {"display", 146, 160, 3, 1, 0, 0, "|" + help},
        {"display", 146, 140, 3, 2, 0, 0, "|" + help},
        {"display", 146, 120, 3, 1, 0, 0, "|" + help},
        {"float", 172, 300, 3, 2, -9.99f, 9.99f, "|" + help},
        {"float", 172, 250, 3, 2, -9.99f, 9.99f, "|" + help},
    });
    EXPECT_EQ(BTN_trace.rows[0].value, &acf()._use_manual_prop_inc);
    EXPECT_EQ(BTN_trace.rows[6].value, &w._incidence[0]);
    EXPECT_FLOAT_EQ(BTN_trace.rows[7].lo, 0.5f * 12.0f) << "equal ribs: the MAC is the chord, in inches";
}

TEST_F(element_table, a_wing_shows_its_chord_columns)
{
    acf_wing& w = wing(9);
    w._els = 1;
    w._chord_for_RIB[0] = 6;
    w._chord_for_RIB[1] = 3;
    w._semilen_SEG = 10;
    w._sweep_design = 60;
    for (int i = 0; i < 2; ++i) {
        w._c_rat_for_RIB[i] = 1;
        w._c_off_for_RIB[i] = 0;
    }
    frame(90, 425, 9);
    const std::string help = " { ";
    // A wing has no aircraft-wide test controls. Each rib has five rows and each element two, so
    // one element gives 2 * 5 + 2 = 12.
    expect_rows({
        {"float", 90, 425, 3, 2, -9.99f, 9.99f, "-L.E. offset|" + help},
        {"float", 90, 375, 3, 2, -9.99f, 9.99f, "-T.E. offset|" + help},
        {"float", 90, 325, 3, 2, 0.1f, 9.99f, "-chord ratio|" + help},
        {"float", 90, 275, 3, 2, -9.99f, 9.99f, "-chord offset|" + help},
        {"display", 90, 225, 3, 2, 0, 0, "-rib chord|" + help},
        {"display", 110, 175, 3, 2, 0, 0, "-elem MAC|" + help},
        {"display", 110, 125, 3, 1, 0, 0, "-element S|" + help},
        {"float", 136, 425, 3, 2, -9.99f, 9.99f, "|" + help},
        {"float", 136, 375, 3, 2, -9.99f, 9.99f, "|" + help},
        {"float", 136, 325, 3, 2, 0.1f, 9.99f, "|" + help},
        {"float", 136, 275, 3, 2, -9.99f, 9.99f, "|" + help},
        {"display", 136, 225, 3, 2, 0, 0, "|" + help},
    });
    EXPECT_EQ(BTN_trace.rows[2].value, &w._c_rat_for_RIB[0]);
    EXPECT_EQ(BTN_trace.rows[10].value, &w._c_off_for_RIB[1]);
    // The mean aerodynamic chord of a tapered element is 2/3 * (a + b - ab / (a + b)). With chords
    // 6 and 3 that is 2/3 * (9 - 2), about 4.67, and not the plain mean of 4.5.
    EXPECT_FLOAT_EQ(BTN_trace.rows[5].lo, (2.0f / 3.0f) * (9.0f - 18.0f / 9.0f));
    // Area is the mean chord 4.5 times the segment length 10 times cos 60 = 0.5, so 22.5: the
    // sweep shortens the span that the segment covers.
    EXPECT_NEAR(BTN_trace.rows[6].lo, 4.5f * 10.0f * 0.5f, 1e-4);
    // No elements: no columns; more than ten: only the eleven ribs there are.
    for (int els : {-1, 14}) {
        w._els = els;
        // Without this the rows of the frame before would be counted as well.
        BTN_trace.rows.clear();
        frame(90, 425, 9);
        // A count of 14 is held to ten elements, so the table stops at 11 ribs: 11 * 5 + 10 * 2 =
        // 75 rows.
        EXPECT_EQ(BTN_trace.rows.size(), els < 0 ? 0u : 11u * 5u + 10u * 2u) << els;
    }
}

TEST_F(element_table, showing_the_table_keeps_the_ribs)
{
    acf_wing& w = wing(11);
    w._els = 2;
    const float rat[3] = {1.0f, 0.70f, 2.35f}, off[3] = {0.0f, 0.20f, -0.13f};
    for (int i = 0; i < 3; ++i) {
        w._c_rat_for_RIB[i] = rat[i];
        w._c_off_for_RIB[i] = off[i];
    }
    // The edge offsets on show are worked out from ratio and offset. If each frame wrote them
    // back, rounding would creep into the ribs, and a hundred frames make such a drift visible to
    // the exact comparison below.
    for (int f = 0; f < 100; ++f) frame(90, 425, 11);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w._c_rat_for_RIB[i], rat[i]) << i;
        EXPECT_EQ(w._c_off_for_RIB[i], off[i]) << i;
    }
    // A ratio out of range is brought back in.
    w._c_rat_for_RIB[1] = 50;
    frame(90, 425, 11);
    EXPECT_LE(w._c_rat_for_RIB[1], 10.0f);
}

TEST_F(element_table, typed_edge_offsets_set_ratio_and_offset)
{
    acf_wing& w = wing(3);
    w._els = 1;
    for (int i = 0; i < 2; ++i) {
        w._c_rat_for_RIB[i] = 1;
        w._c_off_for_RIB[i] = 0;
    }
    // Leading edge 0.50 on rib 0: ratio 0.5, offset 0.75 (which gives back
    // leading edge 0.50 and trailing edge 0).
    type(80, 300, 3, 80, 300, "050");
    // The chord ratio is 1 + trailing - leading = 1 + 0 - 0.5 = 0.5. The offset is (0.25 *
    // trailing + 0.75 * leading) / ratio = 0.375 / 0.5 = 0.75.
    EXPECT_FLOAT_EQ(w._c_rat_for_RIB[0], 0.5f);
    EXPECT_FLOAT_EQ(w._c_off_for_RIB[0], 0.75f);
    EXPECT_FLOAT_EQ((w._c_off_for_RIB[0] - 0.25f) * w._c_rat_for_RIB[0] + 0.25f, 0.5f);
    // Trailing edge -1.50 on rib 1 (leading edge 0): the leading edge is
    // dragged to -0.51 and the ratio stops at its minimum.
    type(80, 300, 3, 126, 250, "150-");
    // With the leading edge at -0.51 the ratio would be 1 - 1.5 + 0.51 = 0.01, so it is raised to
    // 0.1. The offset is then divided by that raised ratio: (-0.375 - 0.3825) / 0.1 = -7.575.
    EXPECT_FLOAT_EQ(w._c_rat_for_RIB[1], 0.1f);
    EXPECT_NEAR(w._c_off_for_RIB[1], (0.25f * -1.5f + 0.75f * -0.51f) / 0.1f, 1e-4);
    EXPECT_EQ(w._c_rat_for_RIB[0], 0.5f) << "rib 0 untouched";
}

TEST_F(element_table, at_rest_the_angle_of_attack_is_the_incidence)
{
    acf_wing& w = wing(0);
    w._els = 1;
    // The element's centre lies midway between its two rib arms, (1 + 5) / 2 = 3 ft, the radius
    // used for the Mach number below.
    w._crib_x_arm[0] = 1;
    w._crib_x_arm[1] = 5;
    w._incidence[0] = 12.5f;
    element_test_conditions.altitude_ft = 0;
    // With no speed through the disc there is no inflow angle to take off the incidence, even
    // though the propeller turns.
    element_test_conditions.speed_kt = 0;
    element_test_conditions.prop_rpm = 2000;
    frame(80, 300, 0);
    std::vector<BTN_trace_row> shown;
    for (const BTN_trace_row& r : BTN_trace.rows)
        if (r.kind == "display") shown.push_back(r);
    // One element shows three read-outs in the order chord, Mach and angle of attack, which fixes
    // the indices used below.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FLOAT_EQ(shown[2].lo, 12.5f) << "aoa";
    // Mach: tip speed of the element centre 3 ft out at 2000 rpm over the
    // speed of sound at 15 degrees.
    const float v = 3 * 0.3048f * 2000 * 2 * 3.14159265f / 60, c = std::sqrt(288.15f * 401.8f);
    // The tip-path speed is about 191.5 m/s and the speed of sound about 340.3 m/s, so roughly
    // Mach 0.56.
    EXPECT_NEAR(shown[1].lo, v / c, 1e-4);
}
