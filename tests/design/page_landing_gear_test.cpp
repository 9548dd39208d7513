// Window 620 drawn in a real context: the controls of its three tabs from
// the control trace, which columns carry which caption texts, the skid flag
// and the default skids, and the manual deflections.
#include <cmath>

#include "acf/veh_planes_veh.h"
#include "base/pref.h"
#include "design/design_pages.h"
#include "design/design_rows.h"
#include "design/page_landing_gear.h"
#include "design_page_fixture.h"
#include "gui/butn_fields.h"

namespace {
// Base of the tests on window 620. A test fills gear slots of the aircraft record, draws a frame
// through idle(drawer()), then reads the traced rows and the record itself, since drawing the
// window can also write to it (skid flag, deflection at max weight, spring constant).
class landing_gear : public design_page {
protected:
    // The gear types are zeroed so that a test starts with no legs and adds just the slots it
    // names. The leg controls and the captions' right texts depend on which slots are in use.
    void SetUp() override
    {
        design_page::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // test the lines below would run on a fixture that is not set up.
        if (HasFatalFailure()) return;
        window_record.win_enum = 620;
        for (acf_gear& g : acf()._gear) g._gear_type = 0;
        window_tab[620] = 0;
    }
    void TearDown() override
    {
        // window_tab is global state; tests here leave it at 1 or 2, which would open the wrong
        // tab in a later test. It is reset before the base class tears down.
        window_tab[620] = 0;
        design_page::TearDown();
    }
    void draw() { draw_landing_gear_window(acf()); }
    // The returned callable holds the fixture's this pointer, so it must not outlive the test. It
    // reads window_tab and the record when it is called, not when it is made.
    std::function<void()> drawer()
    {
        return [this] { draw(); };
    }
};

// Caption texts as the trace shows them: a column caption keeps its left
// text, its right text, or both, and always its help.
std::string col(const std::string& caption, int keep_left, int keep_right)
{
    std::string out;
    // The two flags are passed on as 0 or 1. With both 0 the result still holds the help text,
    // which is what the middle columns are expected to show.
    rebuild_label(caption, &out, keep_left, keep_right);
    return out;
}
// The unit goes in first and the axis is applied to that result. Lengths that have no axis, such
// as the leg length and the deflections, pass '-' here.
std::string arm(const std::string& caption, char axis) { return BTN_arm_caption(BTN_unit_caption(caption, "ft"), axis); }

const char* const gear_type_caption =
    "gear type { This is the type of landing gear used on this particular strut. It will affect the frontal area of "
    "the gear, which will determine drag when the gear is down!";
// The position in this dash-separated list is the stored gear type: none is 0, skids 1, single 2,
// and so on up to 3 lateral at 9. Reordering the entries would change the meaning of the numbers
// the tests store.
const char* const gear_types = "none-skids-single-2 lateral-2 long-4 truck-6 truck-4 lateral-2/4 truck-3 lateral";
}  // namespace

TEST_F(landing_gear, without_gear_only_the_type_pop_ups_are_drawn)
{
    idle(drawer());
    std::vector<BTN_trace_row> pops = rows_of("popup");
    ASSERT_EQ(pops.size(), 10u);
    for (int c = 0; c < 10; ++c) {
        SCOPED_TRACE(c);
        // Slot 0 is at 122 and slot 9 at 122 + 88 * 9 = 914. A pop-up stands 8 to the right of its
        // leg column, which starts at 114 + 88 * c.
        EXPECT_EQ(pops[c].x, 122.0f + 88 * c);
        EXPECT_EQ(pops[c].y, 665.0f);
        EXPECT_EQ(pops[c].value, &acf()._gear[c]._gear_type);
        // Without any gear the pop-ups still span all ten slots, so the left text belongs to slot
        // 0 and the right text to slot 9.
        EXPECT_EQ(pops[c].caption, col(gear_type_caption, c == 0, c == 9) + " " + gear_types);
    }
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(pops[0].caption.rfind("gear type|", 0), 0u) << "column 0 carries the text";
    EXPECT_EQ(pops[1].caption.find("gear type|"), std::string::npos);
    EXPECT_NE(pops[1].caption.find("This is the type of landing gear"), std::string::npos) << "help in every column";
    // Besides the pop-ups only the skid button.
    ASSERT_EQ(BTN_trace.rows.size(), 11u);
    EXPECT_EQ(rows_of("button").at(0).caption, "set to default skids");
    EXPECT_EQ(rows_of("button").at(0).x, 955.0f);
    EXPECT_EQ(rows_of("button").at(0).y, 732.0f);
}

TEST_F(landing_gear, gear_columns_split_their_captions_between_first_and_last_leg)
{
    acf()._gear[0]._gear_type = 2;
    acf()._gear[1]._gear_type = 2;
    idle(drawer());
    // Slots 0 and 1 hold gear, so the last index in use is 1. That column carries the right texts
    // of the leg controls, while the pop-ups above keep theirs in column 9.
    EXPECT_EQ(gear_last_used, 1);
    // Every control of a leg column, column 0 with its left texts; column 1
    // (the last leg) shows the right texts.
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        acf_gear& g = acf()._gear[c];
        const float x = 114.0f + 88 * c;
        // With two legs, column 0 passes (1, 0) to col() and column 1 passes (0, 1), so neither
        // shows both texts. A single leg would be first and last at once.
        const int L = c == 0, R = c == 1;
        expect_controls({
            {&g._gear_z, "arm", x, 615, 5, 2, -999.99f, 999.99f,
             arm(col("long arm|(--) { attach point of the strut to the fuselage", L, R), 'z')},
            {&g._gear_x, "arm", x, 565, 5, 2, -999.99f, 999.99f,
             arm(col("lat arm|(--) { attach point of the strut to the fuselage", L, R), 'x')},
            {&g._gear_y, "arm", x, 515, 5, 2, -999.99f, 999.99f,
             arm(col("vert arm|(--) { attach point of the strut to the fuselage", L, R), 'y')},
            {&g._lonE, "float", x + 20, 465, 3, 0, -999, 999,
             col("lon angle extended|(deg) { This is the angle in degrees FORWARD from vertical of the gear when "
                 "extended.",
                 L, R)},
            {&g._latE, "float", x + 20, 415, 3, 0, -999, 999, ""},
            {&g._lonR, "float", x + 20, 365, 3, 0, -999, 999, ""},
            {&g._latR, "float", x + 20, 315, 3, 0, -999, 999, ""},
            {&g._eagle_claw_deg, "float", x - 20, 265, 2, 0, -99, 99,
             col("eagle-claw, leg length | { This is the eagle-claw gear angle.", L, R)},
            {&g._leg_len, "arm", x + 20, 265, 3, 1, 0, 99.9f,
             arm(col("|(deg, ft) { This is the length of the gear leg when extended.", L, R), '-')},
            {&g._tire_swidth, "arm", x + 20, 215, 3, 2, 0.01f, 99.99f, ""},
            {&g._tire_radius, "arm", x - 20, 215, 3, 2, 0.01f, 99.99f, ""},
            {&g._steerdeg_hispeed, "float", x + 20, 165, 3, 1, 0, 99.9f, ""},
            {&g._steerdeg_lospeed, "float", x - 20, 165, 3, 1, 0, 99.9f, ""},
            {&g._strut_comp, "arm", x + 20, 115, 3, 1, -99.9f, 99.9f, ""},
            {&g._axiR, "float", x - 20, 115, 3, 0, -999, 999, ""},
            {&g._cyc_time, "float", x + 20, 65, 3, 1, 0.1f, 99.9f,
             col("cycle time|(sec) { This is the time it takes to raise or lower the gear, if retractable.", L, R)},
            {&g._gear_brakes, "check", x, 45, 0, 0, 1, 0, ""},
            {&g._gear_castors, "check", x, 30, 0, 0, 1, 0, ""},
            {&acf()._part[85 + c]._part_specs_eq, "check", x, 15, 0, 0, 1, 0, ""},
        }, /*captions*/ false);
        // The row is found by the address of the field it edits, not by position. The two checks
        // after it compare truth values, so they also fail when a text turns up in the wrong
        // column.
        const BTN_trace_row* cyc = row_of(&g._cyc_time);
        ASSERT_NE(cyc, nullptr);
        EXPECT_EQ(cyc->caption.rfind("cycle time|", 0) == 0, c == 0);
        EXPECT_EQ(cyc->caption.find("|(sec)") != std::string::npos, c == 1);
    }
    // 2 legs x 19 controls, 10 pop-ups and the button.
    EXPECT_EQ(BTN_trace.rows.size(), 2u * 19u + 11u);
}

TEST_F(landing_gear, four_skids_make_the_skid_flag_and_a_wheel_clears_it_at_once)
{
    // Skids in slots 0 to 3 are what raises the flag; the other six slots stay at none.
    for (int c = 0; c < 4; ++c) acf()._gear[c]._gear_type = 1;
    idle(drawer());
    EXPECT_EQ(acf()._skid_EQ, 1);
    // The x is 114 + 264 + 8 = 386, the place of the pop-up of slot 3, and 2 is the list position
    // of the entry to choose.
    pick(114 + 88 * 3 + 8, 665, 2);  // "single" in slot 3
    // This one frame has to both store the picked type and bring the flag up to date. A flag
    // worked out from the types before the pick would still read 1 here.
    idle(drawer());
    EXPECT_EQ(acf()._gear[3]._gear_type, 2);
    EXPECT_EQ(acf()._skid_EQ, 0) << "in the frame of the pick";
    acf()._gear[3]._gear_type = 1;
    // Slots 1 to 3 are skids again but slot 0 is empty, so three skids are not enough to raise the
    // flag.
    acf()._gear[0]._gear_type = 0;
    idle(drawer());
    EXPECT_EQ(acf()._skid_EQ, 0);
}

TEST_F(landing_gear, default_skids_replace_the_gear_with_two_tubes)
{
    // All ten slots and their parts start occupied, so the checks can tell slots that were cleared
    // from slots that were empty anyway.
    for (int c = 0; c < 10; ++c) {
        acf()._gear[c]._gear_type = 3;
        acf()._part[85 + c]._part_specs_eq = 1;
    }
    // Slots 0 and 1 ahead of slots 2 and 3 (d = 8 and 10 ft), vertical legs.
    const float z[4] = {2, 3, 10, 13}, radius[2] = {0.5f, 0.25f};
    for (int c = 0; c < 4; ++c) {
        acf()._gear[c]._gear_z = z[c];
        acf()._gear[c]._lonN = 0;
    }
    acf()._gear[0]._tire_radius = radius[0];
    acf()._gear[1]._tire_radius = radius[1];
    acf()._part[85]._geo_xyz[3][12][0] = 7.5f;  // a point the builder leaves alone

    BTN_trace.rows.clear();
    // The frame is begun by hand because it needs a press. The point (960, 734) lies just inside
    // the button drawn from (955, 732).
    begin_test_frame(test_mouse{960, 734, 1, 1});
    draw();
    for (int c = 0; c < 10; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(acf()._gear[c]._gear_type, c < 4 ? 1 : 0);
        // Four skid legs need two tubes, so parts 85 and 86 stay present and parts 87 to 94 are
        // switched off.
        EXPECT_EQ(acf()._part[85 + c]._part_specs_eq, c < 2 ? 1 : 0);
    }
    EXPECT_EQ(acf()._skid_EQ, 1);

    // Stations along the tube as fractions of d. With d = 8 the first lies at z = -4.8 and the
    // last at 9.6. The matching ys raise the first stations, by 0.048 * 8 = 0.384 at the tip.
    const float zs[8] = {-0.60f, -0.58f, -0.55f, -0.52f, -0.48f, 0.50f, 1.18f, 1.20f};
    const float ys[8] = {0.048f, 0.030f, 0.013f, 0.005f, 0, 0, 0, 0};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const acf_part& p = acf()._part[85 + i];
        const float d = z[i + 2] - z[i], r = radius[i];
        // The part radius is the tube radius plus the greatest rise: 0.5 + 0.384 = 0.884 for the
        // first tube and 0.25 + 0.48 = 0.73 for the second.
        EXPECT_FLOAT_EQ(p._part_rad, r + 0.048f * d);
        EXPECT_EQ(p._s_dim, 8);
        EXPECT_EQ(p._r_dim, 10);
        for (int s = 0; s < 8; ++s) {
            // The first and last station have radius 0, which closes the tube to a point at both
            // ends.
            const float rs = s == 0 || s == 7 ? 0 : r;
            // Points 0 to 4 run down one side in steps of 45 degrees, from the top (k = 0) to the
            // bottom (k = 4). Points 9 to 5 mirror them, so the top and bottom points occur twice
            // and a ring has ten points.
            for (int k = 0; k <= 4; ++k) {
                const float a = 45.0f * k * 3.14159265f / 180.0f;
                const float* pt = p._geo_xyz[s][k];
                const float* mirror = p._geo_xyz[s][9 - k];
                EXPECT_NEAR(pt[0], std::sin(a) * rs, 1e-5) << s << " " << k;
                EXPECT_NEAR(pt[1], std::cos(a) * rs + ys[s] * d, 1e-5) << s << " " << k;
                EXPECT_NEAR(pt[2], zs[s] * d, 1e-5) << s << " " << k;
                // The mirrored side is compared exactly, while the first side has a tolerance for
                // the sine and cosine used here.
                EXPECT_EQ(mirror[0], -pt[0]);
                EXPECT_EQ(mirror[1], pt[1]);
                EXPECT_EQ(mirror[2], pt[2]);
            }
        }
    }
    // Point 12 lies past the ten points of a ring, so the builder must write just the range it
    // declares in _r_dim and leave the rest of the array as it was.
    EXPECT_EQ(acf()._part[85]._geo_xyz[3][12][0], 7.5f);
}

TEST_F(landing_gear, gear_data_tab_places_its_fields)
{
    window_tab[620] = 1;
    idle(drawer());
    acf_struct& a = acf();
    // No slot holds gear in this test, so these fields have to appear without any legs. The two
    // texture groups edit index 0 (wheel) and index 1 (tire tread) of the same arrays, the second
    // group 330 further right.
    expect_controls({
        {&a._gear_retract, "check", 200, 665, 0, 0, 1, 0, ""},
        {&a._gear_can_ret_on_ground, "check", 200, 615, 0, 0, 1, 0, "-gear can retract on ground"},
        {&a._start_on_water, "check", 200, 565, 0, 0, 1, 0, ""},
        {&a._nw_side_k, "float", 800, 665, 3, 0, 0, 999, ""},
        {&a._nw_transition_omega, "float", 800, 615, 3, 0, 0, 999, ""},
        {&a._additonal_gear_flatplate, "float", 800, 565, 5, 2, -999.99f, 999.99f, ""},
        {&a._truck_lat_sep, "float", 170, 465, 3, 2, 0, 9.99f,
         "wheel lateral separation|(for multi-wheel trucks, in tire widths)"},
        {&a._truck_lon_sep, "float", 170, 415, 3, 2, 0, 9.99f,
         "wheel longitudinal separation|(for multi-wheel trucks, in tire radii)"},
        {&a._wheel_tire_t2[0], "float", 500, 465, 4, 3, 0, 1, "texture top|(ratio, WHEEL)"},
        {&a._wheel_tire_s1[0], "float", 470, 415, 4, 3, 0, 1, "left"},
        {&a._wheel_tire_s2[0], "float", 530, 415, 4, 3, 0, 1, "|right (ratio, WHEEL)"},
        {&a._wheel_tire_t1[0], "float", 500, 365, 4, 3, 0, 1, "texture bot|(ratio, WHEEL)"},
        {&a._wheel_tire_t2[1], "float", 830, 465, 4, 3, 0, 1, "texture top|(ratio, TIRE TREAD)"},
        {&a._wheel_tire_s1[1], "float", 800, 415, 4, 3, 0, 1, "left"},
        {&a._wheel_tire_s2[1], "float", 860, 415, 4, 3, 0, 1, "|right (ratio, TIRE TREAD)"},
        {&a._wheel_tire_t1[1], "float", 830, 365, 4, 3, 0, 1, "texture bot|(ratio, TIRE TREAD)"},
        {&a._water_rud_Z, "arm", 340, 265, 5, 2, -999.99f, 999.99f,
         arm("long water rudder attach location|(--) { water rudder attach location", 'z')},
        {&a._water_rud_area, "float", 350, 215, 4, 1, 0, 999.9f, ""},
        {&a._water_rud_maxdef, "float", 360, 165, 3, 1, 0, 99.9f, ""},
        {&a._anchor_xyz_acf[2], "arm", 650, 265, 5, 2, -999.99f, 999.99f,
         arm("long anchor attach location|(--) { anchor attach location", 'z')},
        {&a._anchor_xyz_acf[0], "arm", 650, 215, 5, 2, -999.99f, 999.99f,
         arm("lat anchor attach location|(--) { anchor attach location", 'x')},
        {&a._anchor_xyz_acf[1], "arm", 650, 165, 5, 2, -999.99f, 999.99f,
         arm("vert anchor attach location|(--) { anchor attach location", 'y')},
        {&a._roll_co, "float", 450, 65, 4, 3, 0, 1, ""},
        {&a._brake_co, "float", 510, 65, 4, 3, 0, 1, ""},
    }, false);
    // The list above has 24 entries, so this total rules out extra controls, including pop-ups
    // left over from tab 0.
    EXPECT_EQ(BTN_trace.rows.size(), 24u);
}

TEST_F(landing_gear, manual_deflections_and_damping_per_leg)
{
    window_tab[620] = 2;
    acf_struct& a = acf();
    a._gear[0]._gear_type = 2;
    // Slot 1 stays empty between the two legs. A column's x follows the slot number, 120 + 85 * 2
    // = 290 for slot 2, not the count of legs.
    a._gear[2]._gear_type = 2;
    a._m_max = 3000;
    idle(drawer());
    EXPECT_EQ(BTN_trace.rows.size(), 2u) << "only the two boxes while both are off";
    a._use_cus_gear_defs = 1;
    a._use_cus_gear_damping = 1;
    a._gear[2]._gear_def_empty = 0.5f;
    // The lowest value allowed is 0.5 + 0.01 = 0.51, so drawing the page has to raise the stored
    // 0.2.
    a._gear[2]._gear_def_gross = 0.2f;  // below the empty deflection
    idle(drawer());
    for (int c : {0, 2}) {
        SCOPED_TRACE(c);
        acf_gear& g = a._gear[c];
        const float x = 120.0f + 85 * c;
        expect_controls({
            {&g._gear_def_empty, "arm", x, 600, 5, 2, 0.01f, 9.99f,
             arm(col("deflection when at empty weight|(--)", c == 0, c == 2), '-')},
            {&g._gear_def_gross, "arm", x, 550, 5, 2, g._gear_def_empty + 0.01f, 9.99f,
             arm(col("deflection when at max weight|(--)", c == 0, c == 2), '-')},
            {&g._damp, "float", x, 425, 5, 0, 0, 99999, col("damping constant|(lb/(ft/s))", c == 0, c == 2)},
        }, true);
    }
    EXPECT_EQ(rows_of("display").size(), 2u);
    EXPECT_FLOAT_EQ(a._gear[2]._gear_def_gross, 0.51f) << "held above the empty deflection";
    // The spring constant is the maximum mass over the deflection already raised, 3000 / 0.51 or
    // about 5882; the 0.2 stored before would have given 15000.
    EXPECT_FLOAT_EQ(a._gear[2]._scon, 3000 / 0.51f);
    // The test sets no deflections for slot 0. A division by a zero deflection would give
    // infinity, which this check would catch.
    EXPECT_TRUE(std::isfinite(a._gear[0]._scon));
}

// Shown in metres, the manual deflections keep the feet the record holds:
// a small deflection lies below the fields' 0.01 minimum only in metres, and
// the deflection at max weight is held above the one at empty weight in the
// unit both show (0.5 ft is 0.15 m, not 0.5 m).
TEST_F(landing_gear, manual_deflections_shown_in_metres_keep_the_stored_feet)
{
    window_tab[620] = 2;
    acf_struct& a = acf();
    a._gear[0]._gear_type = 2;
    a._gear[2]._gear_type = 2;
    a._m_max = 3000;
    a._use_cus_gear_defs = 1;
    a._gear[0]._gear_def_empty = 0.5f;
    a._gear[0]._gear_def_gross = 1.0f;
    // 0.01 ft is about 0.003 m and 0.02 ft about 0.006 m, so both shown numbers fall below 0.01
    // although the stored feet do not.
    a._gear[2]._gear_def_empty = 0.01f;
    a._gear[2]._gear_def_gross = 0.02f;
    const int saved = pref_values.is_metric;
    pref_values.is_metric = 1;
    // Several frames are drawn so that a conversion to metres and back which altered the record
    // would have the chance to add up.
    for (int frame = 0; frame < 3; ++frame) idle(drawer());
    // The unit setting is global. It is put back before the assertions, so a fatal one cannot
    // leave metric on for later tests.
    pref_values.is_metric = saved;
    EXPECT_FLOAT_EQ(a._gear[0]._gear_def_empty, 0.5f);
    EXPECT_FLOAT_EQ(a._gear[0]._gear_def_gross, 1.0f);
    EXPECT_FLOAT_EQ(a._gear[2]._gear_def_empty, 0.01f);
    EXPECT_FLOAT_EQ(a._gear[2]._gear_def_gross, 0.02f);
    const BTN_trace_row* gross = row_of(&a._gear[0]._gear_def_gross);
    ASSERT_NE(gross, nullptr);
    // The limit is converted first and the margin added in metres: 0.5 * 0.3048 + 0.01 = 0.1624.
    EXPECT_NEAR(gross->lo, 0.5f * 0.3048f + 0.01f, 1e-5) << "the minimum in metres";
    // The divisor is the stored 1.0 ft, not the 0.3048 shown, so the spring constant does not
    // depend on the display unit.
    EXPECT_FLOAT_EQ(a._gear[0]._scon, 3000 / 1.0f);
}

// The unit pairs "(deg, ft)" of the eagle-claw / leg length and the retract
// axis / strut compression rows name the length's unit as the fields show
// it: metres in metric.  Both lengths are shown in the user's unit.
TEST_F(landing_gear, deg_length_captions_follow_the_unit_system)
{
    acf()._gear[0]._gear_type = 2;
    acf()._gear[0]._leg_len = 3.0f;
    acf()._gear[0]._strut_comp = 1.0f;
    const int saved = pref_values.is_metric;
    for (int metric : {0, 1}) {
        SCOPED_TRACE(metric);
        pref_values.is_metric = metric;
        idle(drawer());
        // The loop goes over field addresses because row_of() finds a traced row by the value it
        // edits.
        for (float* length : {&acf()._gear[0]._leg_len, &acf()._gear[0]._strut_comp}) {
            const BTN_trace_row* row = row_of(length);
            ASSERT_NE(row, nullptr);
            EXPECT_NE(row->caption.find(metric ? "|(deg, m)" : "|(deg, ft)"), std::string::npos) << row->caption;
            // The other system's unit must be absent too, which would catch a caption that had the
            // new unit added without the old one being replaced.
            EXPECT_EQ(row->caption.find(metric ? "ft" : "(deg, m)"), std::string::npos) << row->caption;
            EXPECT_EQ(row->kind, "arm") << "shown in the unit its caption names";
        }
        // Showing the page never moves the stored feet.
        EXPECT_FLOAT_EQ(acf()._gear[0]._leg_len, 3.0f);
        EXPECT_FLOAT_EQ(acf()._gear[0]._strut_comp, 1.0f);
    }
    pref_values.is_metric = saved;
}

// Shown in feet or in metres, the gear pages store the same: a gear type
// past the list, a tire radius below its field's range and a semi-width
// above it, and a length off its decimals stay as stored in both views;
// the deflection at max weight, kept above the one at empty weight, is
// pulled up to the same stored feet in both.
TEST_F(landing_gear, both_unit_views_keep_what_they_show_and_pull_in_alike)
{
    struct stored {
        int type0, type1;
        float radius, swidth, leg, empty, gross;
    };
    // Types 12 and -1 lie on either side of the list's 0 to 9. Radius 0 is under the minimum of
    // 0.01, 150 is over the maximum of 99.99, and 1.26 has one decimal more than its field shows.
    // The last two make the max weight deflection start below the empty one.
    const stored before{12, -1, 0.0f, 150.0f, 1.26f, 0.5f, 0.2f};
    std::vector<float> after_gross;
    for (const int metric : {0, 1}) {
        SCOPED_TRACE(metric);
        acf_struct& a = acf();
        // The whole starting state is written again on each pass, because the first pass raises
        // the max weight deflection and the second must begin from the same 0.2.
        a._gear[0]._gear_type = before.type0;
        a._gear[1]._gear_type = before.type1;
        acf_gear& g = a._gear[0];
        g._tire_radius = before.radius;
        g._tire_swidth = before.swidth;
        g._leg_len = before.leg;
        g._gear_def_empty = before.empty;
        g._gear_def_gross = before.gross;
        a._use_cus_gear_defs = 1;
        a._m_max = 3000;
        const int saved = pref_values.is_metric;
        pref_values.is_metric = metric;
        // Tab 0 is visited again at the end, so its fields are also drawn after tab 2 has changed
        // the record.
        for (const int tab : {0, 1, 2, 0}) {
            window_tab[620] = tab;
            for (int frame = 0; frame < 2; ++frame) idle(drawer());
        }
        pref_values.is_metric = saved;
        EXPECT_EQ(a._gear[0]._gear_type, before.type0);
        EXPECT_EQ(a._gear[1]._gear_type, before.type1);
        // These comparisons are exact on purpose: a value that went through metres and back could
        // differ in its last bits and still pass a float tolerance.
        EXPECT_EQ(g._tire_radius, before.radius);
        EXPECT_EQ(g._tire_swidth, before.swidth);
        EXPECT_EQ(g._leg_len, before.leg);
        EXPECT_EQ(g._gear_def_empty, before.empty);
        after_gross.push_back(g._gear_def_gross);
    }
    EXPECT_FLOAT_EQ(after_gross[0], 0.51f);
    // Exact equality between the passes means that the raised value is the same stored number in
    // both views, not merely a close one.
    EXPECT_EQ(after_gross[0], after_gross[1]) << "pulled in alike in feet and in metres";
}
