// Window 605 drawn in a real context: the controls of its seven tabs from
// the control trace, the rules the tabs apply every frame (rpm order, the
// inverted FADEC box, propeller type and direction, chord units, the
// transmission reset and indices, the exhaust engine, the shared blades,
// the thrust-curve check point) and the starter read-out.
#include <climits>
#include <cmath>

#include "acf/veh_planes_veh.h"
#include "design/design_pages.h"
#include "design/design_rows.h"
#include "design/page_engines.h"
#include "design/prop_elements.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_view.h"
#include "ogl/ui_palette.h"
#include "design_page_fixture.h"
#include "gui/butn_fields.h"

namespace {
// Fixture for drawing window 605. It resets what the tabs keep outside the aircraft record, since
// the selected tab, exhaust engine and thrust check point are globals that would otherwise carry
// over from one test to the next.
class engines : public design_page {
protected:
    void SetUp() override
    {
        design_page::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this one has to
        // stop by itself before it goes on with a half-built fixture.
        if (HasFatalFailure()) return;
        window_record.win_enum = 605;
        // The exhaust engine number counts from 1, while the engine list it selects from counts
        // from 0.
        exhaust_engine_number = 1;
        jet_check_alt_ft = 30000;
        jet_check_mach = 0.75f;
    }
    void TearDown() override
    {
        // The selected tab and the panel tracing are put back here because tests change both, and
        // other pages read the same trace switch.
        window_tab[605] = 0;
        BTN_trace.panels = false;
        design_page::TearDown();
    }
    // Returns a callable instead of drawing at once, so that the input helpers can run the same
    // tab for as many frames as they need. The tab is selected on each call, which lets one test
    // mix calls for different tabs.
    std::function<void()> tab(int t)
    {
        return [this, t] {
            window_tab[605] = t;
            draw_engines_window(acf());
        };
    }
    // The left and right texts of a traced caption, without its help.
    static std::string texts(const BTN_trace_row* r)
    {
        // A missing row becomes a readable marker, so a failed comparison says that the control
        // was not drawn instead of dereferencing null.
        if (!r) return "<not drawn>";
        // When a caption has no brace, find returns npos and substr keeps the whole string. Spaces
        // before the help are trimmed afterwards, so "idle|(engine RPM)  { ..." becomes
        // "idle|(engine RPM)".
        std::string t = r->caption.substr(0, r->caption.find('{'));
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    }
};

// Pairs a field's address with its expected texts. The address identifies the control in the
// trace, so the check does not depend on drawing order.
struct caption_of {
    const void* value;
    const char* texts;
};
}  // namespace

TEST_F(engines, description_rows_stand_where_they_belong)
{
    acf_struct& a = acf();
    idle(tab(0));
    // Each entry gives the edited value, the control's kind, x, y, total digits, decimals, lowest
    // and highest value, and the caption. Where no tighter limit applies, the highest value
    // follows from the digits: 3 digits with 2 decimals give 9.99, and 7 with 2 give 99999.99.
    expect_controls({
        {&a._throt_max_rev, "float", 100, 665, 3, 2, 0, 9.99f, ""},
        {&a._throt_max_fwd_nrm, "float", 250, 665, 3, 2, 0, 9.99f, ""},
        {&a._throt_max_fwd_emr, "float", 250, 615, 3, 2, 0, 9.99f, ""},
        {&a._idle_rat[1], "float", 150, 515, 3, 2, 0, 9.99f, ""},
        {&a._idle_rat[0], "float", 150, 465, 3, 2, 0, 9.99f, ""},
        {&a._tip_mach_des_100, "float", 150, 365, 3, 2, 0, 9.99f, ""},
        {&a._tip_mach_des_50, "float", 150, 315, 3, 2, 0, 9.99f, ""},
        {&a._go_to_beta_below_thro, "float", 150, 215, 3, 2, 0, 9.99f, ""},
        {&a._go_to_revr_below_thro, "float", 150, 165, 3, 2, 0, 9.99f, ""},
        {&a._crit_alt_mtr, "float", 390, 665, 5, 0, 0, 99999, ""},
        {&a._power_max_limit, "float", 430, 565, 7, 2, 0, 99999.99f, ""},
        {&a._prop_inlet_recovery, "float", 470, 515, 3, 2, 0, 1, ""},
        {&a._feathered_pitch, "float", 650, 565, 3, 1, -99.9f, 99.9f, ""},
        {&a._beta_pitch, "float", 650, 515, 3, 1, -99.9f, 99.9f, ""},
        {&a._reversed_pitch, "float", 650, 465, 3, 1, -99.9f, 99.9f, ""},
        {&a._rotor_mi_rat, "float", 650, 415, 3, 2, 0.01f, 9.99f, ""},
        {&a._tip_weight, "float", 640, 365, 4, 0, 0, 9999, ""},
        {&a._RSC_redline_ENGN, "float", 870, 565, 5, 0, 0, 99999, ""},
        {&a._RSC_maxgreen_ENGN, "float", 870, 515, 5, 0, 0, 99999, ""},
        {&a._RSC_mingreen_ENGN, "float", 870, 465, 5, 0, 0, 99999, ""},
        {&a._RSC_mingov_ENGN, "float", 870, 415, 5, 0, 0, 99999, ""},
        {&a._RSC_idlespeed_ENGN, "float", 870, 365, 5, 0, 0, 99999, ""},
        {&a._thrust_max_limit, "float", 430, 265, 6, 0, 0, 999999, ""},
        {&a._burner_inc, "float", 430, 215, 6, 0, 0, 999999, ""},
        {&a._face_jet, "float", 630, 265, 5, 2, 0, 999.99f, ""},
        {&a._fan_rpm_for_n1_100, "float", 860, 265, 6, 0, 0, 999999, ""},
        {&a._rock_max_sl, "float", 400, 115, 8, 1, 0, 9999999.9f, ""},
        {&a._rock_max_opt, "float", 510, 115, 8, 1, 0, 9999999.9f, ""},
        {&a._rock_max_vac, "float", 620, 115, 8, 1, 0, 9999999.9f, ""},
        {&a._rock_h_opt, "float", 520, 65, 6, 0, 0, 999999, ""},
        {&a._face_rocket, "float", 860, 115, 4, 1, 0, 999.9f, ""},
        {&a._SFC_ROC, "float", 860, 65, 4, 2, 0, 99.99f, ""},
        {&a._fadec_EQ_mixture, "check", 775, 680, 0, 0, 0, 1, ""},
        {&a._fadec_EQ_rpm_limit, "check", 775, 655, 0, 0, 0, 1, ""},
        {&a._fadec_allows_overboost, "check", 775, 630, 0, 0, 0, 1, ""},
    });
    // The three rocket thrust fields stand side by side and share one caption: the first carries
    // the left text, the middle one nothing and the last the unit. A field added to that row must
    // keep the texts at its ends.
    for (const caption_of& c : std::vector<caption_of>{
             {&a._power_max_limit, "maximum allowable power|(hp)"},
             {&a._rock_max_sl, "thrust"},
             {&a._rock_max_opt, ""},
             {&a._rock_max_vac, "|(lb)"},
             {&a._crit_alt_mtr, "critical altitude|(max altitude at which the engine can put out it's maximum "
                                "allowable power or thrust, feet)"},
             {&a._RSC_idlespeed_ENGN, "idle|(engine RPM)"},
             {&a._fadec_EQ_rpm_limit,
              "FADEC|(automatically keep within RPM limits on any propeller-driving engine)"},
         })
        EXPECT_EQ(texts(row_of(c.value)), c.texts);
}

// The top of the green range must be at least one rpm above its bottom, and the redline at least
// one above idle and not below the top of the green. The limits are corrected upward; idle and the
// bottom of the green are the values that push.
TEST_F(engines, rpm_limits_keep_their_order_in_the_frame_they_are_drawn)
{
    struct rpm_case {
        float idle, mingreen, maxgreen, redline;
        float want_maxgreen, want_redline;
    };
    // In the first case the green top rises from 2400 to 2500 + 1 = 2501, and the redline of 2450
    // then follows to 2501. The redline therefore has to be settled after the green top, or it
    // would be compared with the old 2400 and stay at 2450.
    for (const rpm_case& c : std::vector<rpm_case>{
             {500, 2500, 2400, 2450, 2501, 2501},  // green bottom pushes top and redline
             {3000, 1000, 2000, 2700, 2000, 3001}, // idle above redline
             {600, 1000, 2000, 2700, 2000, 2700},  // in order: untouched
             {600, 1000, 2800, 2700, 2800, 2800},  // top of green above redline
         }) {
        SCOPED_TRACE(c.mingreen);
        acf()._RSC_idlespeed_ENGN = c.idle;
        acf()._RSC_mingreen_ENGN = c.mingreen;
        acf()._RSC_maxgreen_ENGN = c.maxgreen;
        acf()._RSC_redline_ENGN = c.redline;
        // One frame must be enough: the values are read right after it, so a correction that
        // arrived a frame late would fail.
        idle(tab(0));
        EXPECT_EQ(acf()._RSC_maxgreen_ENGN, c.want_maxgreen);
        EXPECT_EQ(acf()._RSC_redline_ENGN, c.want_redline);
    }
}

// The box stands for "keep within limits" while the field stores "overboost allowed", so the tick
// and the flag are opposites. Drawing must convert there and back without changing a stored 0.
TEST_F(engines, the_overboost_box_shows_the_flag_inverted)
{
    int* flag = &acf()._fadec_allows_overboost;
    acf()._fadec_allows_overboost = 0;
    idle(tab(0));
    EXPECT_EQ(*flag, 0) << "showing the page leaves the flag";
    // The press lands on the box's own position in tab 0, x 775 and y 630, so moving that control
    // means changing this line too.
    tap(tab(0), 775, 630);
    EXPECT_EQ(*flag, 1) << "a press on the ticked box lets the engines overboost";
    // A nonzero flag other than 1 is normalized by the double inversion: 7 shows as unticked and
    // is written back as 1.
    acf()._fadec_allows_overboost = 7;
    idle(tab(0));
    EXPECT_EQ(*flag, 1);
}

// Columns are 112 points apart with the first centred on 126, so the four centres are 126, 238,
// 350 and 462. Each control sits at a fixed offset from its column's centre.
TEST_F(engines, four_engines_give_four_columns_with_texts_at_the_ends)
{
    acf_struct& a = acf();
    a._num_engn = 4;
    a._num_prop = 4;
    // Type 2 keeps the propeller rows in view; a jet type would hide them and most of the expected
    // controls would be missing.
    for (int i = 0; i < 4; ++i) a._engn[i]._type = 2;
    idle(tab(1));
    expect_controls({{&a._num_engn, "int", 65, 675, 1, 0, 0, 8, ""}, {&a._num_prop, "int", 65, 625, 1, 0, 0, 8, ""}});
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const float c = 126.0f + 112.0f * i;
        // The engine pop-ups alternate between y 675 in even columns and 651 in odd ones, because
        // they are wider than a column and neighbours on one line would overlap.
        expect_controls({
            {&a._engn[i]._type, "popup", c + 6, i % 2 ? 651.0f : 675.0f, 0, 0, 0, 8, ""},
            {&a._prop[i]._prop_type, "popup", c + 6, 625, 0, 0, 0, 7, ""},
            {&a._prop[i]._num_blades, "float", c - 64, 575, 2, 0, 2, 99, ""},
            {&a._engn[i]._engn_clutch_EQ, "check", c + 28, 590, 0, 0, 0, 1, ""},
            {&a._prop[i]._prop_clutch_EQ, "check", c + 28, 575, 0, 0, 0, 1, ""},
            {&a._prop[i]._prop_ducted, "check", c + 28, 560, 0, 0, 0, 1, ""},
            {&a._part[i]._part_z, "arm", c - 10, 525, 5, 2, -999.99f, 999.99f, ""},
            {&a._part[i]._part_x, "arm", c - 10, 475, 5, 2, -999.99f, 999.99f, ""},
            {&a._part[i]._part_y, "arm", c - 10, 425, 5, 2, -999.99f, 999.99f, ""},
            {&a._part[i]._part_the, "float", c, 375, 4, 1, -999.9f, 999.9f, ""},
            {&a._part[i]._part_psi, "float", c + 10, 325, 3, 1, -99.9f, 99.9f, ""},
            {&a._wing[i]._semilen_SEG, "arm", c - 20, 275, 5, 2, 0.1f, 999.9f, ""},
            {&a._wing[i]._inc_vect[0], "check", c + 45, 275, 0, 0, 0, 1, ""},
            {&a._prop[i]._min_pitch, "float", c - 30, 175, 3, 1, -90, 90, ""},
            {&a._prop[i]._max_pitch, "float", c + 10, 175, 3, 1, 0, 90, ""},
            {&a._prop[i]._des_rpm_prp, "float", c - 10, 125, 5, 0, 1, 99999, ""},
            {&a._prop[i]._des_kts_acf, "float", c + 10, 75, 3, 0, -999, 999, ""},
            {&a._prop[i]._prop_gear_rat, "float", c - 10, 25, 5, 3, 0.01f, 99.99f, ""},
        });
        // Arm labels stand only left of column 0, units only right of column 3.
        const std::string arm = texts(row_of(&a._part[i]._part_z));
        // rfind with position 0 matches only at the start of the string, so this is a prefix test.
        // Comparing it with i == 0 checks both directions at once: the label is present in the
        // first column and absent from the others.
        EXPECT_EQ(arm.rfind("long arm|", 0) == 0, i == 0) << arm;
        EXPECT_EQ(arm.find("(") != std::string::npos, i == 3) << arm;
        const std::string radius = texts(row_of(&a._wing[i]._semilen_SEG));
        EXPECT_EQ(radius.find("prop radius") != std::string::npos, i == 0) << radius;
        // The separator stays even when both texts are empty, so the columns read "engine|", "|",
        // "|" and "|gear ratio".
        EXPECT_EQ(texts(row_of(&a._prop[i]._prop_gear_rat)),
                  std::string(i == 0 ? "engine" : "") + "|" + (i == 3 ? "gear ratio" : ""));
    }
    EXPECT_EQ(rows_of("popup").size(), 12u) << "engine, propeller and direction pop-ups of four columns";
}

// The number of columns follows the larger of the two counts here: one engine and two propellers
// give two columns. Column 1 still edits engine record 1 for its clutch, although that record is
// not among the counted engines.
TEST_F(engines, a_second_propeller_without_engine_edits_record_one)
{
    acf_struct& a = acf();
    a._num_engn = 1;
    a._num_prop = 2;
    a._engn[0]._type = 2;
    // The jet type must not hide this column's propeller, since only a counted engine has that
    // effect. The x positions below come from column centre 238: 238 + 28 = 266 for the clutch box
    // and 238 - 10 = 228 for the gear ratio.
    a._engn[1]._type = 4;  // a jet record behind a propeller without an engine of its own
    idle(tab(1));
    EXPECT_EQ(row_of(&a._engn[1]._type), nullptr) << "column 1 has no engine pop-up";
    ASSERT_NE(row_of(&a._prop[1]._prop_type), nullptr);
    expect_controls({
        {&a._engn[1]._engn_clutch_EQ, "check", 266, 590, 0, 0, 0, 1, ""},
        {&a._prop[1]._prop_gear_rat, "float", 228, 25, 5, 3, 0.01f, 99.99f, ""},
        {&a._part[1]._part_z, "arm", 228, 525, 5, 2, -999.99f, 999.99f, ""},
    });
    EXPECT_NE(row_of(&a._prop[1]._num_blades), nullptr) << "all propeller rows";
    EXPECT_NE(row_of(&a._wing[1]._semilen_SEG), nullptr);
}

// A jet engine forces its column's propeller to type 8 and removes the propeller rows. Changing
// the engine back to a propeller-driving type sets 7, not the type 1 held before, so the earlier
// choice is lost once the jet column has been drawn.
TEST_F(engines, a_jet_column_hides_its_propeller_and_a_turboprop_brings_it_back)
{
    acf_struct& a = acf();
    a._num_engn = 2;
    a._num_prop = 2;
    a._engn[0]._type = 2;
    a._engn[1]._type = 5;
    a._prop[1]._prop_type = 1;
    idle(tab(1));
    EXPECT_EQ(a._prop[1]._prop_type, 8);
    EXPECT_EQ(row_of(&a._prop[1]._num_blades), nullptr);
    EXPECT_EQ(row_of(&a._wing[1]._semilen_SEG), nullptr);
    EXPECT_NE(row_of(&a._part[1]._part_z), nullptr) << "position rows stay";
    a._engn[1]._type = 2;
    idle(tab(1));
    EXPECT_EQ(a._prop[1]._prop_type, 7);
    EXPECT_NE(row_of(&a._prop[1]._num_blades), nullptr);
}

TEST_F(engines, direction_and_chords_are_stored_in_their_own_units)
{
    acf_struct& a = acf();
    a._num_engn = 1;
    a._num_prop = 1;
    a._engn[0]._type = 0;
    struct dir_case {
        float stored, kept;
    };
    // Only the sign of the stored direction counts, and zero goes to the positive side: -0.5
    // becomes -1, while 0 and 0.5 become 1. The field thus ends up holding exactly one of two
    // values.
    for (const dir_case& c : std::vector<dir_case>{{0, 1}, {0.5f, 1}, {-0.5f, -1}, {-3, -1}, {7, 1}}) {
        SCOPED_TRACE(c.stored);
        a._prop[0]._prop_dir = c.stored;
        idle(tab(1));
        EXPECT_EQ(a._prop[0]._prop_dir, c.kept);
    }
    // Picking "CCW" in the direction pop-up stores -1, "CW" +1.
    pick(126 - 22, 575, 1);
    // The pick takes effect when the page is next drawn, so a frame has to run before the stored
    // direction is checked.
    idle(tab(1));
    EXPECT_EQ(a._prop[0]._prop_dir, -1);
    pick(126 - 22, 575, 0);
    idle(tab(1));
    EXPECT_EQ(a._prop[0]._prop_dir, 1);
    a._wing[0]._Croot = 0.5f;
    idle(tab(1));
    EXPECT_FLOAT_EQ(a._wing[0]._Croot, 0.5f);
    // Chords whose inches do not divide back to the same float stay as
    // stored while the column is shown.
    for (const float chord : {0.105000004f, 0.107000008f, 0.119000003f}) {
        // These values are compared exactly, after two frames. If the page wrote the inches it
        // shows back into the field without an edit, rounding would alter the chord slightly just
        // by displaying it.
        a._wing[0]._Croot = chord;
        a._wing[0]._Ctip = chord;
        idle(tab(1));
        idle(tab(1));
        EXPECT_EQ(a._wing[0]._Croot, chord);
        EXPECT_EQ(a._wing[0]._Ctip, chord);
    }
    a._wing[0]._Croot = 0.5f;
    // The field at x 96 is the root chord of column 0, 30 points left of its centre at 126. The
    // expected 8.325 is 99.9 / 12: the three typed nines count as 99.9 inches, and the chord is
    // stored in feet.
    type(tab(1), 96, 225, 0, "999");
    EXPECT_NEAR(a._wing[0]._Croot, 8.325f, 1e-5);
}

// Editing the engine count rebuilds the drive layout: one transmission per engine, each engine on
// its own, and freewheeling off. The starting values all differ from that result somewhere, so a
// skipped reset shows up.
TEST_F(engines, changing_the_counts_resets_the_transmissions)
{
    acf_struct& a = acf();
    a._num_engn = 2;
    a._num_prop = 4;
    a._num_xmsn = 1;
    for (int i = 0; i < 8; ++i) {
        a._xmsn_of_engn[i] = 0;
        a._xmsn_of_prop[i] = 0;
        a._engn[i]._engn_freewheels = 1;
    }
    type(tab(1), 65, 675, 0, "3");
    ASSERT_EQ(a._num_engn, 3);
    EXPECT_EQ(a._num_xmsn, 3);
    for (int e = 0; e < 3; ++e) {
        EXPECT_EQ(a._xmsn_of_engn[e], e);
        EXPECT_EQ(a._engn[e]._engn_freewheels, 0);
    }
    // Propellers are assigned in order, and any beyond the last transmission share it: propellers
    // 0, 1, 2 and 3 get transmissions 0, 1, 2 and 2.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(a._xmsn_of_prop[p], std::min(p, 2));
    // These two values differ from what a reset would write. They must survive the change to zero
    // engines, which leaves the transmission count and the links as they were.
    a._engn[0]._engn_freewheels = 1;
    a._xmsn_of_engn[1] = 0;
    type(tab(1), 65, 675, 0, "0");
    ASSERT_EQ(a._num_engn, 0);
    EXPECT_EQ(a._num_xmsn, 3);
    EXPECT_EQ(a._engn[0]._engn_freewheels, 1);
    EXPECT_EQ(a._xmsn_of_engn[1], 0);
}

// Transmissions are stored from 0 and shown from 1, so with two of them the field runs from 1 to
// 2. A stored 5 is pulled back to 1, the last valid index, just by drawing the tab.
TEST_F(engines, transmission_indices_show_one_based_and_stay_in_range)
{
    acf_struct& a = acf();
    a._num_engn = 2;
    a._num_prop = 2;
    a._num_xmsn = 2;
    // A jet has no propeller row on this tab, which is why only propeller 1 has a field to check.
    a._engn[0]._type = 4;
    a._engn[1]._type = 2;
    a._xmsn_of_engn[0] = 5;
    idle(tab(2));
    EXPECT_EQ(a._xmsn_of_engn[0], 1);
    expect_controls({
        {&a._trans_loss, "float", 100, 675, 4, 3, 0, 0.999f, ""},
        {&a._num_xmsn, "int", 300, 675, 1, 0, 1, 8, ""},
        {&a._xmsn_of_engn[0], "int", 500, 675, 1, 0, 1, 2, "transmission that this engine feeds|(#)"},
        {&a._xmsn_of_engn[1], "int", 500, 625, 1, 0, 1, 2, ""},
        {&a._engn[1]._engn_freewheels, "check", 550, 625, 0, 0, 0, 1, ""},
        {&a._xmsn_of_prop[1], "int", 800, 625, 1, 0, 1, 2, "transmission that feeds this prop|(#)"},
    });
    EXPECT_EQ(row_of(&a._xmsn_of_prop[0]), nullptr) << "the jet's propeller row is hidden";
}

// Indices a damaged file gives are shown within the transmissions and
// stored back within them, the largest and smallest ints included.
TEST_F(engines, transmission_indices_from_a_damaged_file_come_back_in_range)
{
    acf_struct& a = acf();
    a._num_engn = 1;
    a._num_prop = 1;
    a._num_xmsn = 3;
    a._engn[0]._type = 0;
    struct row {
        int held, stored;
    };
    // With three transmissions the valid indices are 0 to 2. The limit has to be applied before
    // one is added for display, because INT_MAX + 1 overflows a signed int, which is undefined in
    // C++.
    const row rows[] = {{INT_MAX, 2}, {INT_MAX - 1, 2}, {INT_MIN, 0}, {INT_MIN + 1, 0}, {-4, 0}, {1, 1}};
    for (const row& r : rows) {
        a._xmsn_of_engn[0] = a._xmsn_of_prop[0] = r.held;
        idle(tab(2));
        EXPECT_EQ(a._xmsn_of_engn[0], r.stored) << r.held;
        EXPECT_EQ(a._xmsn_of_prop[0], r.stored) << r.held;
    }
}

// The engine and propeller lists have eight entries, so a count of 40 read from a file must be cut
// down before a tab loops over them.
TEST_F(engines, counts_from_a_damaged_file_never_index_past_the_lists)
{
    acf_struct& a = acf();
    a._num_engn = 40;
    a._num_prop = 40;
    // These are the tabs that go through the engine or propeller lists: locations, transmissions,
    // exhaust and blades.
    for (int t : {1, 2, 4, 5}) {
        idle(tab(t));
        SUCCEED();
    }
    window_tab[605] = 1;
    idle(tab(2));
    // Each engine row of the transmission tab has one freewheel box, so eight boxes show that the
    // loop stopped at the end of the list.
    EXPECT_EQ(rows_of("check").size(), 8u);
}

// The engine type selects the sentence: types 0, 1 and 8 report torque, speed and power, type 2 a
// percentage of N1, types 4 and 5 of N2, and types 3 and 6 give an empty string.
TEST_F(engines, the_starter_readout_says_what_the_starter_achieves)
{
    struct starter_case {
        int type;
        float redline, rpm_rat, power, torque_rat, spool;
        const char* want;
    };
    // In the first row the starter turns at 2000 * 0.3 = 600 rpm. Full torque is 150 * 5252 / 2000
    // = 393.9 ft-lbs, of which 0.2 is 78.8, and the power is 150 * 0.2 * 0.3 = 9.0 hp. The rows
    // with a weak starter end at 100.0 seconds and name the lower speed reached by then, 16%
    // instead of the wanted 30%.
    for (const starter_case& c : std::vector<starter_case>{
             {0, 2000, 0.3f, 150, 0.2f, 4, "Starter will output 78.8 ft-lbs at 600 rpm for 9.0 hp."},
             {1, 2700, 0.25f, 180, 0.1f, 4, "Starter will output 35.0 ft-lbs at 675 rpm for 4.5 hp."},
             {2, 2000, 0.3f, 150, 0.6f, 4, "Starter will reach 30% N1 in approximately 2.8 seconds."},
             {5, 2000, 0.3f, 150, 0.6f, 4, "Starter will reach 30% N2 in approximately 2.8 seconds."},
             {2, 2000, 0.25f, 150, 0.5f, 5, "Starter will reach 25% N1 in approximately 3.4 seconds."},
             {2, 2000, 0.3f, 150, 0.03f, 6, "Starter will reach 16% N1 in approximately 100.0 seconds."},
             {2, 2000, 0.25f, 150, 0.02f, 5, "Starter will reach 13% N1 in approximately 100.0 seconds."},
             {3, 2000, 0.3f, 150, 0.2f, 4, ""},
             {6, 2000, 0.3f, 150, 0.2f, 4, ""},
         }) {
        SCOPED_TRACE(c.want);
        acf_struct& a = acf();
        a._engn[0]._type = c.type;
        a._RSC_redline_ENGN = c.redline;
        a._starter_max_rpm_rat = c.rpm_rat;
        a._power_max_limit = c.power;
        a._starter_torque_rat = c.torque_rat;
        a._spool_time_jet = c.spool;
        EXPECT_EQ(starter_readout(a), c.want);
    }
}

TEST_F(engines, a_starter_with_no_speed_reads_finite_numbers)
{
    // A design rpm ratio of 0 (or an engine without a redline) gives the
    // starter no speed: it gives no torque, and the line never shows "nan"
    // or "inf". A spool-up time below the field's 0.1 s reads as 0.1 s.
    struct starter_case {
        int type;
        float redline, rpm_rat, power, torque_rat, spool;
        const char* want;
    };
    // Torque is power divided by speed, so a speed of zero needs its own case. The type 8 row
    // still reads 4.5 hp, because power comes from the ratios alone: 180 * 0.1 * 0.25.
    for (const starter_case& c : std::vector<starter_case>{
             {0, 2700, 0.0f, 180, 0.1f, 4, "Starter will output 0.0 ft-lbs at 0 rpm for 0.0 hp."},
             {1, 2700, 0.0f, 180, 0.0f, 4, "Starter will output 0.0 ft-lbs at 0 rpm for 0.0 hp."},
             {8, 0, 0.25f, 180, 0.1f, 4, "Starter will output 0.0 ft-lbs at 0 rpm for 4.5 hp."},
             {2, 2000, 0.0f, 150, 0.6f, 4, "Starter will reach 1% N1 in approximately 0.0 seconds."},
             {2, 2000, 0.3f, 150, 0.6f, 0, "Starter will reach 45% N1 in approximately 0.0 seconds."},
             {2, 2000, 0.3f, 150, 0.6f, 0.1f, "Starter will reach 45% N1 in approximately 0.0 seconds."},
             {4, 2000, 0.3f, 150, 0.0f, 0, "Starter will reach 0% N2 in approximately 0.0 seconds."},
         }) {
        SCOPED_TRACE(c.want);
        acf_struct& a = acf();
        a._engn[0]._type = c.type;
        a._RSC_redline_ENGN = c.redline;
        a._starter_max_rpm_rat = c.rpm_rat;
        a._power_max_limit = c.power;
        a._starter_torque_rat = c.torque_rat;
        a._spool_time_jet = c.spool;
        const std::string text = starter_readout(a);
        EXPECT_EQ(text, c.want);
        // A plain substring search is enough because none of the sentences contains "nan" or "inf"
        // inside a word. New wording has to keep it that way.
        EXPECT_EQ(text.find("nan"), std::string::npos);
        EXPECT_EQ(text.find("inf"), std::string::npos);
    }
}

TEST_F(engines, spoolup_rows_and_the_two_spool_fields)
{
    acf_struct& a = acf();
    a._spool_time_jet = 0;
    idle(tab(3));
    EXPECT_FLOAT_EQ(a._spool_time_jet, 0.1f) << "clamped before the read-out divides by it";
    expect_controls({
        {&a._min_n1, "float", 200, 665, 3, 0, 0, 999, ""},
        {&a._boost_max_seconds, "float", 300, 265, 4, 0, 0, 9999, ""},
        {&a._starter_torque_rat, "float", 650, 265, 3, 2, 0, 1, ""},
        {&a._starter_is_air_driven, "radio", 650, 155, 0, 0, 0, 1, "|-starter is electric"},
        {&a._starter_engages_igniter_on, "check", 650, 50, 0, 0, 0, 1, "|-hitting starter engages igniters"},
    });
    // Two fields on this tab edit the same spool time, so a lookup by address could return only
    // one of them. The loop goes through the whole trace and counts both, at y 615 and 415.
    int spool_rows = 0;
    for (const BTN_trace_row& r : BTN_trace.rows)
        if (r.value == &a._spool_time_jet) {
            ++spool_rows;
            EXPECT_EQ(r.x, 650);
            EXPECT_TRUE(r.y == 615 || r.y == 415);
        }
    EXPECT_EQ(spool_rows, 2);
}

// The number is limited to the engine count before it is used as an index: 3 with two engines
// becomes 2, and the rows then edit record 1. From top to bottom they show components 2, 0 and 1,
// the same order as the z, x and y arms of the location tab.
TEST_F(engines, the_exhaust_rows_follow_the_chosen_engine_inside_the_list)
{
    acf_struct& a = acf();
    a._num_engn = 2;
    exhaust_engine_number = 3;
    idle(tab(4));
    EXPECT_EQ(exhaust_engine_number, 2);
    expect_controls({
        {&exhaust_engine_number, "int", 650, 215, 1, 0, 1, 2, "engine number to set|#"},
        {&a._engn[1]._exhaust_os_xyz[2], "float", 800, 215, 5, 2, -999.99f, 999.99f, ""},
        {&a._engn[1]._exhaust_os_xyz[0], "float", 800, 165, 5, 2, -999.99f, 999.99f, ""},
        {&a._engn[1]._exhaust_os_xyz[1], "float", 800, 115, 5, 2, -999.99f, 999.99f, ""},
        {&a._SFC_full_lo_PRP, "float", 300, 565, 5, 3, 0, 99.999f, ""},
        {&a._snd_N1, "float", 200, 65, 5, 2, 0, 999.99f, ""},
        {&a._exhaust_rat, "float", 800, 65, 3, 2, 0.01f, 9.99f, ""},
    });
    // Both searches must find the same position, which means that the unit is followed by exactly
    // two spaces and then the help text.
    EXPECT_EQ(row_of(&a._SFC_full_lo_PRP)->caption.find("(/hr)  {"), row_of(&a._SFC_full_lo_PRP)->caption.find("(/hr)"));
    // Without engines the number falls to 0, which is outside its usual range from 1. The field
    // itself stays, but no position row may appear, since there is no record for it to edit.
    a._num_engn = 0;
    idle(tab(4));
    EXPECT_EQ(exhaust_engine_number, 0);
    EXPECT_NE(row_of(&exhaust_engine_number), nullptr);
    for (int e = 0; e < 8; ++e)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(row_of(&a._engn[e]._exhaust_os_xyz[k]), nullptr);
}

// Propellers with the same type as an earlier one take over its blade shape when the tab is drawn.
// The -7 values in wing 1 are markers that show which entries were overwritten and which were left
// alone.
TEST_F(engines, propellers_of_the_first_type_share_its_blade)
{
    acf_struct& a = acf();
    a._num_prop = 2;
    a._prop[0]._prop_type = 1;
    a._prop[1]._prop_type = 1;
    a._wing[0]._els = 4;
    a._wing[1]._els = 4;
    for (int k = 0; k < 11; ++k) {
        a._wing[0]._c_off_for_RIB[k] = 0.1f * k;
        a._wing[0]._c_rat_for_RIB[k] = 1 + 0.01f * k;
        a._wing[1]._c_off_for_RIB[k] = -7;
        a._wing[1]._c_rat_for_RIB[k] = -7;
    }
    for (int k = 0; k < 10; ++k) {
        a._wing[0]._incidence[k] = 20.0f - k;
        a._wing[1]._incidence[k] = -7;
    }
    // Panels are traced only on request; without this the later search for the preview panel would
    // find nothing.
    BTN_trace.panels = true;
    idle(tab(5));
    // Four elements are bounded by five ribs, so the loop includes index 4.
    for (int k = 0; k <= 4; ++k) {
        EXPECT_EQ(a._wing[1]._c_off_for_RIB[k], a._wing[0]._c_off_for_RIB[k]);
        EXPECT_EQ(a._wing[1]._c_rat_for_RIB[k], a._wing[0]._c_rat_for_RIB[k]);
        EXPECT_EQ(a._wing[1]._incidence[k], a._wing[0]._incidence[k]);
    }
    EXPECT_EQ(a._wing[1]._c_off_for_RIB[5], -7) << "ribs past the blade's elements stay";
    // One preview panel from y 10, 480 high: the view spans 10 to 490.
    const std::vector<BTN_trace_row> panels = rows_of("panel");
    // The two propellers share one type and hence one table, which leaves room for a preview below
    // it.
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].x, 10);
    EXPECT_EQ(panels[0].y, 10);
    EXPECT_EQ(panels[0].height, 480);
    EXPECT_EQ(panels[0].digits, 18) << "the panel style";

    // A damaged element count copies no rib past the arrays.
    a._wing[1]._els = 500;
    idle(tab(5));
    // Rib 10 is the last of the eleven. It held the marker until now, so finding the copied value
    // shows that the copy is limited to the end of the array and not dropped altogether.
    EXPECT_EQ(a._wing[1]._c_off_for_RIB[10], a._wing[0]._c_off_for_RIB[10]);
}

TEST_F(engines, four_propeller_types_give_four_tables_and_no_preview)
{
    acf_struct& a = acf();
    a._num_prop = 4;
    for (int p = 0; p < 4; ++p) {
        a._prop[p]._prop_type = p;
        a._wing[p]._els = 2;
    }
    BTN_trace.panels = true;
    idle(tab(5));
    // The tables are 230 points apart: 685, 455, 225 and -5. The fourth starts below the window's
    // lower edge, but its controls are still drawn and traced.
    for (float y : {685.0f, 455.0f, 225.0f, -5.0f}) {
        bool found = false;
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.x == 80 && r.y == y) found = true;
        EXPECT_TRUE(found) << y;
    }
    EXPECT_TRUE(rows_of("panel").empty()) << "no preview panel below three or more tables";
}

// The Mach axis ends 0.2 above the maximum efficient Mach number, at 1.0 for 0.8 and at 2.2 for
// 2.0. The check point is limited to that end and to 70000 ft before the thrust ratio is computed.
TEST_F(engines, jet_curves_check_point_and_readout)
{
    acf_struct& a = acf();
    a._max_mach_eff = 0.8f;
    a._bypass_ratio = 4;
    jet_check_mach = 5;
    jet_check_alt_ft = 80000;
    idle(tab(6));
    EXPECT_FLOAT_EQ(jet_check_mach, 1.0f) << "clamped to mach_max in the same frame";
    EXPECT_EQ(jet_check_alt_ft, 70000);
    expect_controls({
        {&a._bypass_ratio, "float", 200, 50, 3, 1, 0, 99, "bypass ratio"},
        {&a._max_mach_eff, "float", 350, 50, 4, 2, 0, 99.99f, ""},
        {&jet_check_alt_ft, "float", 600, 50, 5, 0, 0, 70000, "altitude"},
        {&jet_check_mach, "float", 775, 50, 3, 2, 0, 1, "mach number"},
    });
    const std::vector<BTN_trace_row> shown = rows_of("display");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].x, 950);
    EXPECT_EQ(shown[0].y, 50);
    EXPECT_EQ(shown[0].digits, 3);
    EXPECT_EQ(shown[0].decimals, 2);
    EXPECT_EQ(shown[0].caption, "thrust ratio to sea-level static");
    // For a display row the trace holds the shown number in lo. It must match the limited check
    // point, not the 80000 ft and Mach 5 that were set.
    EXPECT_FLOAT_EQ(shown[0].lo, compressible_factor_at_alt_ft(70000, 1.0f));
    // The last segment drawn is the 70000 ft curve's: green 0.5, red near 1.
    EXPECT_FLOAT_EQ(ui_palette.colours[113][1], 0.5f);
    EXPECT_FLOAT_EQ(ui_palette.colours[113][2], 1.0f);
    EXPECT_GT(ui_palette.colours[113][0], 0.98f);
    // The Mach field's upper limit follows the axis, so a larger design Mach number widens the
    // field in the same frame.
    a._max_mach_eff = 2.0f;
    idle(tab(6));
    expect_controls({{&jet_check_mach, "float", 775, 50, 3, 2, 0, 2.2f, ""}});
}

TEST_F(engines, jet_curves_grid_and_cross_land_on_their_pixels)
{
    acf_struct& a = acf();
    // Grid and cross get pure colours of different channels, so that each can be counted in the
    // frame without picking up the other or the curves.
    ui_palette.set_rgb(73, 0, 1, 0);  // grid green
    ui_palette.set_rgb(69, 1, 0, 0);  // check cross red
    window_tab[605] = 6;
    // Pure-colour pixels in a 9 x 9 square around (px, py), with the
    // content moved so the point is the middle of the canvas.
    auto count_around = [&](float px, float py, int channel) {
        window_record.content_x = 128 - px;
        window_record.content_y = 128 - py;
        // The view is set again after the content offset changes, so that the drawing uses the new
        // offset; clearing follows, so that no pixels of the previous sample remain.
        OGL_set_ui_view();
        clear_black();
        idle(tab(6));
        int n = 0;
        const std::vector<unsigned char> f = frame();
        for (int y = 124; y <= 132; ++y)
            for (int x = 124; x <= 132; ++x) {
                const unsigned char* p = &f[(static_cast<size_t>(y) * width + x) * 4];
                // A pixel counts when its channel is above 200 and both others are at most 60,
                // which leaves out blended edges and mixed colours.
                bool pure = p[channel] > 200;
                for (int k = 0; k < 3; ++k)
                    if (k != channel && p[k] > 60) pure = false;
                if (pure) ++n;
            }
        return n;
    };
    const float right = 1014, top = 708;
    struct grid_case {
        float max_mach_eff, mach_max;
        std::vector<float> lines, gaps;
    };
    // Lines stand every 0.1 Mach on the short axis and every 0.2 on the long one. Mach 0.5 of 1.0
    // lies at 10 + 1004 * 0.5 = 512. The gaps lie about 45 points or more from the nearest line,
    // far outside the 9 x 9 square.
    for (const grid_case& c : std::vector<grid_case>{
             {0.8f, 1.0f, {0.1f, 0.5f, 0.9f}, {0.55f, 0.95f}},
             {2.0f, 2.2f, {0.2f, 1.0f, 2.0f}, {0.1f, 1.1f, 2.1f}},
         }) {
        a._max_mach_eff = c.max_mach_eff;
        // Mach 0 puts the check point on the plot's left edge at x 10, away from the sampled
        // columns.
        jet_check_mach = 0;
        jet_check_alt_ft = 0;
        for (float m : c.lines)
            EXPECT_GT(count_around(10 + (right - 10) * m / c.mach_max, 400, 1), 0) << "grid line at Mach " << m;
        for (float m : c.gaps)
            EXPECT_EQ(count_around(10 + (right - 10) * m / c.mach_max, 400, 1), 0) << "no grid line at Mach " << m;
    }
    // The cross over the check point, at Mach 0.5 and 30000 ft.
    a._max_mach_eff = 0.8f;
    jet_check_mach = 0.5f;
    jet_check_alt_ft = 30000;
    const float cx = 10 + (right - 10) * 0.5f;
    // The plot runs from y 120 for a ratio of 0 to y 708 for a ratio of 1, so the cross is
    // expected 588 points times the ratio above the bottom.
    const float cy = 120 + (top - 120) * compressible_factor_at_alt_ft(30000, 0.5f);
    EXPECT_GE(count_around(cx, cy, 0), 9) << "two crossing strokes";
    EXPECT_EQ(count_around(cx + 40, cy + 40, 0), 0);
    window_record.content_x = 0;
    window_record.content_y = 0;
}

// The altitude labels of the thrust curves stand apart from each other and
// from the "frac" and "Mach" labels, inside the plot (none on the tab band),
// each on a dark box that its curve's colour stands out from at 3:1 or more.
TEST_F(engines, jet_curve_labels_stand_apart_inside_the_plot_and_read)
{
    acf_struct& a = acf();
    for (float mach : {0.8f, 2.0f}) {
        SCOPED_TRACE(mach);
        a._max_mach_eff = mach;
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        idle(tab(6));
        OGL_draw_record.on = false;
        // The items are copied because the contrast checks below redraw the page many times.
        // Recording is already off by then, so those frames add nothing to the lists.
        std::vector<OGL_draw_item> texts, altitudes;
        for (const OGL_draw_item& it : OGL_draw_record.items) {
            if (it.what != draw_text) continue;
            const bool alt = it.text.size() > 3 && it.text.compare(it.text.size() - 3, 3, " ft") == 0;
            if (alt) altitudes.push_back(it);
            if (alt || it.text.rfind("frac ", 0) == 0 || it.text.rfind("Mach ", 0) == 0) texts.push_back(it);
        }
        // One label per curve is required before any is checked; otherwise an empty list would
        // pass the loops below without testing anything.
        ASSERT_EQ(altitudes.size(), 15u);
        const float top = 768 - 60;
        for (const OGL_draw_item& l : altitudes) {
            EXPECT_GE(l.y0, 120) << l.text;
            EXPECT_LE(l.y1, top) << l.text << " stays under the plot's top";
            EXPECT_GE(l.x0, 10) << l.text;
        }
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const OGL_draw_item &p = texts[i], &q = texts[j];
                // Two rectangles are apart when one ends before the other begins on at least one
                // axis. Labels that only touch are accepted.
                const bool apart = p.x1 <= q.x0 || q.x1 <= p.x0 || p.y1 <= q.y0 || q.y1 <= p.y0;
                EXPECT_TRUE(apart) << "\"" << p.text << "\" and \"" << q.text << "\"";
            }
        // The label's colour against the pixels of its box.
        auto lum = [](double r, double g, double b) {
            auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
            return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
        };
        // A pixel of the page at canvas point (x, y): the page drawn with
        // its content moved so that the point is the middle of the small
        // test canvas.
        auto page_pixel = [&](float x, float y, unsigned char* p) {
            window_record.content_x = 128 - x;
            window_record.content_y = 128 - y;
            OGL_set_ui_view();
            // A white background: a label without a box of its own would
            // stand on it (or on the light plot) and fail.
            glClearColor(1, 1, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            idle(tab(6));
            read_pixel(128, 128, p);
            window_record.content_x = window_record.content_y = 0;
            OGL_set_ui_view();
        };
        // The fraction labels (colour 61) against the pixels of their boxes.
        for (const OGL_draw_item& l : texts) {
            if (l.text.rfind("frac ", 0) != 0) continue;
            unsigned char p[4];
            // The sample lies two points left of the text at half its height, so it hits the box's
            // margin and not a letter.
            page_pixel(std::floor(l.x0) - 2, std::floor((l.y0 + l.y1) / 2), p);
            const float* c = ui_palette.colours[61];
            const double text = lum(c[0], c[1], c[2]), under = lum(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0);
            EXPECT_GE((std::max(text, under) + 0.05) / (std::min(text, under) + 0.05), 3.0) << l.text;
        }
        for (size_t k = 0; k < altitudes.size(); ++k) {
            const OGL_draw_item& l = altitudes[k];
            unsigned char p[4];
            page_pixel(std::floor(l.x0) - 2, std::floor((l.y0 + l.y1) / 2), p);
            // The green part falls evenly from 1.0 for the first curve through 0.75 for the eighth
            // to 0.5 for the fifteenth. This relies on the labels being recorded in curve order.
            // Red is taken as 0, which gives the lowest luminance and so the strictest test
            // against a dark box.
            const double green = 1.0 - 0.5 * static_cast<double>(k) / 14.0;
            const double text = lum(0, green, 1), under = lum(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0);
            EXPECT_GE((std::max(text, under) + 0.05) / (std::min(text, under) + 0.05), 3.0) << l.text;
        }
    }
    OGL_draw_record_clear();
}

// Eight engine columns 112 points apart: no pop-up or check box paints over
// another (the engine-type pop-ups are wider than a column, the direction
// pop-up reaches toward the clutch boxes).
TEST_F(engines, location_pop_ups_and_boxes_keep_apart)
{
    acf_struct& a = acf();
    a._num_engn = 8;
    a._num_prop = 8;
    for (int i = 0; i < 8; ++i) a._engn[i]._type = 8;  // "turboprop (fixed)", the widest entry
    OGL_draw_record_clear();
    OGL_draw_record.on = true;
    idle(tab(1));
    OGL_draw_record.on = false;
    struct box {
        int owner;
        float x0, y0, x1, y1;
    };
    std::vector<box> boxes;
    for (const OGL_draw_item& it : OGL_draw_record.items) {
        if (it.what != draw_box) continue;
        const std::string& kind = OGL_draw_record.owners[static_cast<size_t>(it.owner)].kind;
        // A check box paints 14 of its 18-point cell (the atlas test holds
        // the program's atlas to it; this fixture draws without that atlas).
        const float in = kind == "check" ? 2 : 0;
        if (kind == "popup" || kind == "check")
            boxes.push_back({it.owner, it.x0 + in, it.y0 + in, it.x1 - in, it.y1 - in});
    }
    // Eight columns with at least two pop-ups and four check boxes each make 48 boxes. Without
    // this minimum, a page that recorded too little would pass the pair check.
    ASSERT_GE(boxes.size(), 8u * 2 + 8 * 4);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const box &p = boxes[i], &q = boxes[j];
            // One control may paint several boxes over each other, so only boxes of different
            // owners are compared.
            if (p.owner == q.owner) continue;
            // Width and height of the common area; a value of zero or less means no overlap on
            // that axis. Spans 100 to 150 and 140 to 200 share 10 points, and both axes must share
            // some before the boxes collide.
            const float w = std::min(p.x1, q.x1) - std::max(p.x0, q.x0), h = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
            EXPECT_FALSE(w > 0 && h > 0) << "[" << p.x0 << " " << p.y0 << " " << p.x1 << " " << p.y1 << "] and [" << q.x0
                                         << " " << q.y0 << " " << q.x1 << " " << q.y1 << "]";
        }
    OGL_draw_record_clear();
}
