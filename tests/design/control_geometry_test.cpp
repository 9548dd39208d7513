// The Control Geometry window drawn in a real context: where each tab's
// controls stand and what they edit (from the control trace), the rules of
// the flap specifications, the clamps of the trim tab, and the Speedbrakes
// tab's plan view driven with the mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "design/page_control_geometry.h"
#include "base/pref.h"
#include "gui/butn_test_frame.h"

namespace {
// Runs the window without a user. Each test sets fields of the aircraft in slot 0, calls show() to
// draw one frame of a tab, then reads the controls back from the rows that the frame left in
// BTN_trace. Aircraft, tab, hints and drag are all globals, so SetUp and TearDown must put them
// into a known state for each test.
class control_geometry : public control_canvas {
protected:
    // The window is 1020 by 768 with a layout_top of 32, and expected positions in the tests come
    // from these numbers: panels end at 1010 (1020 - 10), and the upper panels of tabs 2 and 4 end
    // at 708 (768 - 28 - 32). A change here moves those expectations.
    void SetUp() override
    {
        control_canvas::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would go on with a half-made context.
        if (HasFatalFailure()) return;
        fresh_aircraft_slots();
        window_record.win_enum = 618;
        window_record.content_w = 1020;
        window_record.content_h = 768;
        layout_top = 32;
        // These outlive a frame and would outlive a test: a slat type picked in one test would
        // otherwise decide the hint shown in the next.
        flap_hint_type = slat_hint_type = hint_shows_slat = 0;
        speedbrake_drag = speedbrake_drag_t();
        BTN_trace.on = true;
    }
    // GoogleTest calls this even when SetUp failed. The aircraft slots are emptied, so a reference
    // from acf() must not be kept past the test, and the base class takes its context down last.
    void TearDown() override
    {
        BTN_trace.on = false;
        BTN_trace.rows.clear();
        window_tab[618] = 0;
        layout_top = 0;
        acf_slots.clear();
        flt_slots.clear();
        control_canvas::TearDown();
    }
    acf_struct& acf() { return acf_slots[0]; }

    // Draws one frame of the tab. The default mouse lies at (-500, -500), outside the window, so
    // nothing is hovered or pressed. The trace is emptied first, so the rows describe this frame
    // alone, and pointers from bound() are dead after the next show().
    void show(int tab, const test_mouse& m = test_mouse{-500, -500})
    {
        window_tab[618] = tab;
        BTN_trace.rows.clear();
        begin_test_frame(m);
        draw_control_geometry_window(acf());
    }
    // The trace row bound to a value (the first one), or null.
    const BTN_trace_row* bound(const void* value) const
    {
        // Matching is by address, so a field drawn twice gives only its first row. The pointer
        // goes into BTN_trace.rows itself and must be used before the next frame.
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.value == value) return &r;
        return nullptr;
    }
    // Returns copies in drawing order, which stay valid when a later show() clears the trace.
    // Tests use the position in the result as the panel or label number.
    std::vector<BTN_trace_row> rows_of(const std::string& kind) const
    {
        std::vector<BTN_trace_row> out;
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind == kind) out.push_back(r);
        return out;
    }
    // Plants the result of a pop-up choice, to be picked up by the pop-up drawn at exactly (x, y)
    // in the next frame. The owner is one number made from the position: (665, 565) gives 565 *
    // 1024 + 665 = 579225. With x below 1024 and whole coordinates, no two positions share a
    // number.
    static void pick(float x, float y, int index)
    {
        menu_bar::popup_result_owner = static_cast<int>(y * 1024 + x);
        menu_bar::popup_result_index = index;
    }
    static bool starts_with(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }
};

// One expected control, found by the address of the value it edits. For pop-ups and check boxes
// the cases expect 0 digits and 0 decimals, and lo and hi are the lowest and highest value they
// can be set to.
struct field_case {
    const void* value;
    const char* kind;
    float x, y;
    int digits, decimals;
    float lo, hi;
    const char* caption;  // the caption's start ("" for none)
};

// Looks up each case in the rows and compares everything but the help text past the caption's
// start. It takes the rows as an argument, so it works on a saved copy as well as on the live
// trace.
void expect_fields(const control_geometry& t, const std::vector<BTN_trace_row>& rows,
                   const std::vector<field_case>& cases)
{
    (void)t;
    for (const field_case& c : cases) {
        SCOPED_TRACE(c.caption);
        const BTN_trace_row* r = nullptr;
        for (const BTN_trace_row& row : rows)
            if (row.value == c.value) {
                r = &row;
                break;
            }
        // A missing control ends this helper, not the calling test: the cases after it go
        // unchecked while the test itself runs on.
        ASSERT_NE(r, nullptr) << "no control bound to the field at " << c.x << ", " << c.y;
        EXPECT_EQ(r->kind, c.kind);
        EXPECT_EQ(r->x, c.x);
        EXPECT_EQ(r->y, c.y);
        EXPECT_EQ(r->digits, c.digits);
        EXPECT_EQ(r->decimals, c.decimals);
        // Limits such as 99.9 have no exact float form, so they are compared within a few units in
        // the last place. Positions are whole numbers and are compared exactly above.
        EXPECT_FLOAT_EQ(r->lo, c.lo);
        EXPECT_FLOAT_EQ(r->hi, c.hi);
        // Only as many characters as the case gives are compared, so a short start such as "arms"
        // is enough and an empty one matches any caption.
        EXPECT_EQ(r->caption.compare(0, std::strlen(c.caption), c.caption), 0) << r->caption;
    }
}
}  // namespace

// Checks tab 0 from a single frame: the chord ratio pairs in full, then a sample of the other
// fields, then the panels and the drawing order.
TEST_F(control_geometry, controls_tab_sizes_and_flap_specs)
{
    acf_struct& a = acf();
    show(0);
    const std::vector<BTN_trace_row> rows = BTN_trace.rows;
    // Chord ratios: the root with the row's caption, the tip with its help only.
    struct chord {
        float y;
        float *root, *tip;
        const char* caption;
    };
    // Rows step down by 50 points from 665, but none stands at 265: roll spoiler 2 at 315 is
    // followed by the drag rudder at 215.
    const chord chords[] = {
        {665, &a._ailn1_cratR, &a._ailn1_cratT, "aileron 1 chord ratio|"},
        {615, &a._ailn2_cratR, &a._ailn2_cratT, "aileron 2 chord ratio|"},
        {565, &a._elev1_cratR, &a._elev1_cratT, "elevator 1 chord ratio|"},
        {515, &a._elev2_cratR, &a._elev2_cratT, "elevator 2 chord ratio|"},
        {465, &a._rudd1_cratR, &a._rudd1_cratT, "rudder 1 chord ratio|"},
        {415, &a._rudd2_cratR, &a._rudd2_cratT, "rudder 2 chord ratio|"},
        {365, &a._spoi1_cratR, &a._spoi1_cratT, "roll spoiler 1 chord ratio|"},
        {315, &a._spoi2_cratR, &a._spoi2_cratT, "roll spoiler 2 chord ratio|"},
        {215, &a._yawbr_cratR, &a._yawbr_cratT, "drag rudder chord ratio|"},
        {165, &a._sbrk1_cratR, &a._sbrk1_cratT, "speedbrake 1 chord ratio|"},
        {115, &a._sbrk2_cratR, &a._sbrk2_cratT, "speedbrake 2 chord ratio|"},
    };
    const std::string chord_end = "THIS IS THE CHORD RATIO AT THE ROOT THEN TIP OF THE CONTROL.";
    for (const chord& c : chords) {
        SCOPED_TRACE(c.caption);
        const BTN_trace_row* root = bound(c.root);
        const BTN_trace_row* tip = bound(c.tip);
        ASSERT_TRUE(root && tip);
        EXPECT_EQ(root->kind, "float");
        EXPECT_EQ(root->x, 110.0f);
        EXPECT_EQ(tip->x, 160.0f);
        // Root and tip differ only in x and in the start of the caption, so the shared layout, the
        // 0 to 0.5 range and the closing help sentence are checked in one loop.
        for (const BTN_trace_row* r : {root, tip}) {
            EXPECT_EQ(r->y, c.y);
            EXPECT_EQ(r->digits, 3);
            EXPECT_EQ(r->decimals, 2);
            EXPECT_EQ(r->lo, 0.0f);
            EXPECT_EQ(r->hi, 0.5f);
            EXPECT_EQ(r->caption.substr(r->caption.size() - chord_end.size()), chord_end);
        }
        EXPECT_TRUE(starts_with(root->caption, c.caption)) << root->caption;
        EXPECT_TRUE(starts_with(tip->caption, "| { ")) << "help only: " << tip->caption;
    }

    // In a pair of deflection fields the left one, at x 230, carries only help ("| { "), and the
    // right one, at x 280, carries the caption for both.
    const char* down_up = "|control surface down then up { ";
    const char* left_right = "|control surface left then right { ";
    // Many upper limits are the largest number the digit cells can show: 3 digits with 1 decimal
    // give 99.9, 3 with 2 give 9.99, 4 with 3 give 9.999. The chord ratios are the exception,
    // stopping at 0.5 whatever their cells could hold.
    expect_fields(*this, rows,
                  {
                      {&a._ailn1_dn, "float", 230, 665, 3, 1, 0, 99.9f, "| { "},
                      {&a._ailn1_up, "float", 280, 665, 3, 1, 0, 99.9f, down_up},
                      {&a._elev2_up, "float", 280, 515, 3, 1, 0, 99.9f, down_up},
                      {&a._rudd1_lf, "float", 230, 465, 3, 1, 0, 99.9f, "| { "},
                      {&a._rudd2_rt, "float", 280, 415, 3, 1, 0, 99.9f, left_right},
                      {&a._spoi1_up, "float", 230, 365, 3, 1, 0, 99.9f, "|roll spoiler up"},
                      {&a._roll_to_eng_spo1, "float", 400, 365, 3, 2, 0, 9.99f, "roll input to engage|(ratio)"},
                      {&a._roll_to_eng_spo2, "float", 400, 315, 3, 2, 0, 9.99f, "roll input to engage|(ratio)"},
                      {&a._yawbr_ud, "float", 230, 215, 3, 1, 0, 99.9f, "|drag rudder def"},
                      {&a._sbrk1_up_flit, "float", 230, 165, 3, 1, 0, 99.9f, "|speedbrake FLIGHT def"},
                      {&a._sbrk2_up_grnd, "float", 400, 115, 3, 1, 0, 99.9f, "|speedbrake GROUND def"},
                      {&a._con_smooth, "popup", 150, 65, 0, 0, 0, 3, "control surface type"},
                      {&a._slat1_type, "popup", 675, 665, 0, 0, 0, 1, "slat type"},
                      {&a._slat2_type, "popup", 675, 615, 0, 0, 0, 1, "slat type"},
                      {&a._flap1_type, "popup", 665, 565, 0, 0, 0, 5, "flap 1 {"},
                      {&a._flap2_type, "popup", 665, 515, 0, 0, 0, 5, "flap 2 {"},
                      {&a._slat1_inc, "float", 880, 665, 2, 0, 0, 99, "increase in stall angle"},
                      {&a._slat2_inc, "float", 880, 615, 2, 0, 0, 99, "increase in stall angle"},
                      {&a._flap1_cratR, "float", 820, 565, 3, 2, 0, 0.5f, "flap root chord ratio|"},
                      {&a._flap2_cratT, "float", 940, 515, 3, 2, 0, 0.5f, "flap tip chord ratio|"},
                      {&a._flap1_cl, "float", 690, 465, 4, 3, 0, 9.999f, "flap Cl|"},
                      {&a._flap2_cd, "float", 810, 415, 4, 3, 0, 9.999f, "flap Cd|"},
                      {&a._flap1_cm, "float", 930, 465, 4, 3, -9.999f, 9.999f, "flap Cm|"},
                      {&a._flaps_are_infinite, "check", 625, 365, 0, 0, 0, 1, "|flaps are infinitely-adjustable"},
                      {&a._flap_deftime, "float", 625, 315, 3, 1, 0.1f, 99.9f, "flap def time|(sec)"},
                      {&a._flap_detents, "int", 645, 265, 1, 0, 0, 9, "flap detents|"},
                  });
    // The help texts the window states, and the one caption without help.
    EXPECT_NE(bound(&a._sbrk1_up_flit)->caption.find("to dump all lift off the wings."), std::string::npos);
    EXPECT_NE(bound(&a._flap1_cl)->caption.find("FOR THE INFINITE-WING CASE, Finite-wing effects will be applied."),
              std::string::npos);
    // Compared as a whole, since a match of the start alone would not notice help text added
    // behind it.
    EXPECT_EQ(bound(&a._roll_to_eng_spo1)->caption, "roll input to engage|(ratio)");
    // The panels and the last control of the tab.
    const std::vector<BTN_trace_row> panels = rows_of("panel");
    // The first panel spans 10 to 550 and the second starts at 560, which leaves a gap of 10 and a
    // width of 450 up to the right margin.
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0].caption, "CONTROL SIZES");
    EXPECT_EQ(panels[0].x, 10.0f);
    EXPECT_EQ(panels[0].width, 540.0f);
    EXPECT_EQ(panels[1].caption, "FLAP SPECS");
    EXPECT_EQ(panels[1].x, 560.0f);
    EXPECT_EQ(panels[1].x + panels[1].width, 1010.0f);
    // The trace keeps drawing order, so the last row is the control drawn last.
    EXPECT_EQ(rows.back().value, &a._con_smooth) << "the surface type is drawn last";
}

// The table shows one column more than the number of detents, because detent 0 counts as a column.
// Each column's minimum is the value of the column to its left, which keeps a row from ever
// falling from left to right.
TEST_F(control_geometry, detent_table_columns_and_their_minimums)
{
    acf_struct& a = acf();
    for (int detents : {0, 4, 9, 15}) {
        SCOPED_TRACE(detents);
        a._flap_detents = detents;
        // Rising values, 0 to 45 for the flaps and 0 to 0.9 for the slats, keep the minimums from
        // changing anything in this part of the test.
        for (int i = 0; i < 10; ++i) {
            a._flap1_dn[i] = a._flap2_dn[i] = 5.0f * i;
            a._slat1_dn[i] = a._slat2_dn[i] = 0.1f * i;
        }
        show(0);
        // Ten columns is the limit: 0 detents give 1 column, 4 give 5, 9 give 10, and 15, which is
        // more than the field allows, also gives 10.
        const int columns = std::min(detents, 9) + 1;
        float* const lists[4] = {a._flap1_dn, a._flap2_dn, a._slat1_dn, a._slat2_dn};
        const float ys[4] = {215, 165, 115, 65};
        const char* first[4] = {"flap 1 {", "flap 2 {", "slat 1 {", "slat 2 {"};
        for (int k = 0; k < 4; ++k) {
            for (int i = 0; i < 10; ++i) {
                const BTN_trace_row* r = bound(&lists[k][i]);
                // Columns past the count must not be drawn at all, so no row may be bound to their
                // array elements.
                if (i >= columns) {
                    EXPECT_EQ(r, nullptr) << "column " << i;
                    continue;
                }
                ASSERT_NE(r, nullptr) << "column " << i;
                EXPECT_EQ(r->x, 615.0f + 38.0f * i);
                EXPECT_EQ(r->y, ys[k]);
                EXPECT_EQ(r->digits, 2);
                EXPECT_EQ(r->decimals, k < 2 ? 0 : 1);
                EXPECT_FLOAT_EQ(r->hi, k < 2 ? 90.0f : 1.0f);
                // Column 0 has a fixed minimum, -90 for flaps and 0 for slats. With the values
                // above, flap column 4 gets the value of column 3, which is 15.
                EXPECT_FLOAT_EQ(r->lo, i == 0 ? (k < 2 ? -90.0f : 0.0f) : lists[k][i - 1]);
                EXPECT_TRUE(starts_with(r->caption, i == 0 ? first[k] : "{ ")) << r->caption;
            }
        }
        if (detents == 9) {
            // The last column of a full table stands at 615 + 38 * 9 = 957, inside the panel's
            // right edge at 1010.
            EXPECT_EQ(bound(&a._flap1_dn[9])->x, 957.0f);
        }
    }
    // A detent below the one before it is raised to it on the next frame;
    // detent 0 of a flap goes down to -90.
    a._flap_detents = 3;
    // Flap 1 holds -80, 20, 10 and must come out as -80, 20, 20. Slat 1 holds 0.5 then 0.2 and
    // must come out as 0.5 twice.
    a._flap1_dn[0] = -80;
    a._flap1_dn[1] = 20;
    a._flap1_dn[2] = 10;
    a._slat1_dn[1] = 0.5f;
    a._slat1_dn[2] = 0.2f;
    show(0);
    EXPECT_EQ(a._flap1_dn[0], -80.0f);
    EXPECT_EQ(a._flap1_dn[2], 20.0f);
    EXPECT_FLOAT_EQ(a._slat1_dn[2], 0.5f);
}

// Picking a type overwrites the coefficients of that flap, scaled by the mean of its root and tip
// chord ratios over 0.35, with the factor held at 1. Picking a slat type sets the stall-angle
// increase instead. Both also choose which hint the tab shows.
TEST_F(control_geometry, flap_and_slat_types_fill_in_their_values)
{
    acf_struct& a = acf();
    a._flap1_cratR = a._flap1_cratT = 0.25f;
    a._flap1_type = 0;
    struct flap_case {
        float root, tip;
        int type;
        float cl, cd, cm;
    };
    // A mean of 0.25 gives a factor of 0.25 / 0.35 = 0.714, so type 1's lift of 1.23 becomes
    // 0.879. A chord of 0 gives a factor of 0 and clears all three values. In the last row (0.4 +
    // 0.3) / 2 is 0.35, so the factor is 1.
    const flap_case cases[] = {
        {0.25f, 0.25f, 1, 0.879f, 0.057f, -0.271f},  // scaled by 0.25 / 0.35
        {0.0f, 0.0f, 1, 0, 0, 0},
        {0.4f, 0.3f, 5, 1.0f, 0.14f, -0.29f},  // mean 0.35 and more: unscaled
    };
    for (const flap_case& c : cases) {
        SCOPED_TRACE(c.type);
        a._flap1_cratR = c.root;
        a._flap1_cratT = c.tip;
        // The stored type is first set to something other than the one picked, so each pick is a
        // real change: 0 before type 1, and 1 before type 5.
        a._flap1_type = c.type == 1 ? 0 : 1;
        // Values that no case expects, so a coefficient left unwritten cannot pass.
        a._flap1_cl = a._flap1_cd = 7;
        a._flap1_cm = -7;
        pick(665, 565, c.type);
        show(0);
        // The tolerance is half of the third decimal, so both the exact product 0.87857 and its
        // rounded form 0.879 are accepted.
        EXPECT_NEAR(a._flap1_cl, c.cl, 0.0005f);
        EXPECT_NEAR(a._flap1_cd, c.cd, 0.0005f);
        EXPECT_NEAR(a._flap1_cm, c.cm, 0.0005f);
        EXPECT_EQ(flap_hint_type, c.type);
        EXPECT_EQ(hint_shows_slat, 0);
        // Shown again, the fields show them on their decimals and keep them.
        const float cl = a._flap1_cl, cd = a._flap1_cd, cm = a._flap1_cm;
        // No pick goes before this frame. The comparison is exact, to prove that merely showing
        // the fields does not alter the stored values.
        show(0);
        EXPECT_EQ(a._flap1_cl, cl);
        EXPECT_EQ(a._flap1_cd, cd);
        EXPECT_EQ(a._flap1_cm, cm);
    }
    // Flap 2 is left alone by flap 1's change; a type without a row leaves
    // the hand-entered values.
    a._flap2_cl = 1.5f;
    // The pop-up's list ends at 5. A stored 9 must survive being drawn, and the change to flap 1
    // must not touch flap 2's lift of 1.5.
    a._flap2_type = 9;
    pick(665, 565, 2);
    show(0);
    EXPECT_FLOAT_EQ(a._flap2_cl, 1.5f);
    EXPECT_EQ(a._flap2_type, 9) << "a type outside the list stays stored while only shown";

    // Slat types set the stall-angle increase and switch the hint to slats.
    a._slat1_inc = 3;
    // Slat 1 gets type 0, which sets 6, and slat 2 below gets type 1, which sets 8. The 3 stored
    // before shows that the 6 was written by the pick.
    pick(675, 665, 0);
    show(0);
    EXPECT_EQ(a._slat1_inc, 6.0f);
    EXPECT_EQ(hint_shows_slat, 1);
    std::vector<BTN_trace_row> labels = rows_of("label");
    // The hint is the only label on this tab, so index 0 can be used safely in the checks below.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_TRUE(starts_with(labels[0].caption, "A Krueger flap")) << labels[0].caption;
    EXPECT_EQ(labels[0].x, 720.0f);
    EXPECT_EQ(labels[0].y, 320.0f);
    EXPECT_EQ(labels[0].width, 240.0f);
    pick(675, 615, 1);
    show(0);
    EXPECT_EQ(a._slat2_inc, 8.0f);
    // A frame without a pick shows that the choice of hint lasts between frames. The pick at y
    // 515, flap 2's type, then brings the flap hint back.
    show(0);
    EXPECT_TRUE(starts_with(rows_of("label")[0].caption, "A slat extends")) << "until a flap type is chosen";
    pick(665, 515, 3);
    show(0);
    EXPECT_TRUE(starts_with(rows_of("label")[0].caption, "Slotted Double-Fowler"));
}

// Editing a chord ratio rescales the coefficients as a type change does, and so replaces values
// typed by hand. Drawing without an edit must leave them alone.
TEST_F(control_geometry, editing_a_flap_chord_ratio_replaces_its_coefficients)
{
    acf_struct& a = acf();
    a._flap2_type = 1;
    a._flap2_cratR = 0.24f;
    a._flap2_cratT = 0.25f;
    a._flap2_cl = 3;
    show(0);
    EXPECT_EQ(a._flap2_cl, 3.0f) << "showing changes nothing";
    // A press above the last digit cell of the root field steps it up by 0.01.
    show(0, test_mouse{820 + 25, 565 + 15, 1, 1, 0});
    EXPECT_FLOAT_EQ(a._flap2_cratR, 0.24f) << "flap 1's field is the one at y 565";
    show(0, test_mouse{820 + 25, 515 + 15, 1, 1, 0});
    EXPECT_FLOAT_EQ(a._flap2_cratR, 0.25f);
    // The click takes the root from 0.24 to 0.25, so the mean is 0.25 and the lift 1.23 * 0.25 /
    // 0.35 = 0.87857. The narrow tolerance requires the unrounded product here; 0.879 would fail.
    EXPECT_NEAR(a._flap2_cl, 1.23f * 0.25f / 0.35f, 1e-5f);
}

TEST_F(control_geometry, phase_out_tab_rows)
{
    acf_struct& a = acf();
    // The only row with speeds set, so it alone shows that the low-end speed is the minimum of the
    // high-end field.
    a._rudd1_v1 = 120;
    a._rudd1_v2 = 80;  // typed below the low-end speed
    show(1);
    struct row {
        float* v1;
        float *rat1, *v2, *rat2;
        const char* caption;
    };
    const row rows[] = {
        {&a._ailn1_v1, &a._ailn1_rat1, &a._ailn1_v2, &a._ailn1_rat2, "AILERON 1: low-end speed (kias)"},
        {&a._ailn2_v1, &a._ailn2_rat1, &a._ailn2_v2, &a._ailn2_rat2, "AILERON 2: low-end speed (kias)"},
        {&a._elev1_v1, &a._elev1_rat1, &a._elev1_v2, &a._elev1_rat2, "ELEVATOR 1: low-end speed (kias)"},
        {&a._elev2_v1, &a._elev2_rat1, &a._elev2_v2, &a._elev2_rat2, "ELEVATOR 2: low-end speed (kias)"},
        {&a._rudd1_v1, &a._rudd1_rat1, &a._rudd1_v2, &a._rudd1_rat2, "RUDDER 1: low-end speed (kias)"},
        {&a._rudd2_v1, &a._rudd2_rat1, &a._rudd2_v2, &a._rudd2_rat2, "RUDDER 2: low-end speed (kias)"},
        {&a._spoi1_v1, &a._spoi1_rat1, &a._spoi1_v2, &a._spoi1_rat2, "SPOILER 1: low-end speed (kias)"},
        {&a._spoi2_v1, &a._spoi2_rat1, &a._spoi2_v2, &a._spoi2_rat2, "SPOILER 2: low-end speed (kias)"},
        {&a._yawbr_v1, &a._yawbr_rat1, &a._yawbr_v2, &a._yawbr_rat2, "YAW-BRAKE: low-end speed (kias)"},
    };
    // Row i stands at 665 - 50 * i, from 665 down to 265. Row 4 is rudder 1, where the minimum of
    // the high-end speed is 120; the other rows keep 0 because their low-end speeds are 0.
    for (int i = 0; i < 9; ++i) {
        const float y = 665.0f - 50.0f * i;
        const float lo = i == 4 ? 120.0f : 0.0f;
        expect_fields(*this, BTN_trace.rows,
                      {
                          {rows[i].v1, "float", 150, y, 3, 0, 0, 999, rows[i].caption},
                          {rows[i].rat1, "float", 200, y, 3, 2, 0, 1, "|low-end control travel (ratio)"},
                          {rows[i].v2, "float", 410, y, 3, 0, lo, 999, "hi-end speed (kias)"},
                          {rows[i].rat2, "float", 460, y, 3, 2, 0, 1, "|hi-end control travel (ratio)"},
                      });
    }
    EXPECT_EQ(a._rudd1_v2, 120.0f) << "the high-end speed is raised to the low-end speed";
    for (const BTN_trace_row& r : BTN_trace.rows) EXPECT_EQ(r.caption.find(" { "), std::string::npos) << r.caption;
}

// The two rotor speeds are held to ranges narrower than the limits of their fields: slow to
// -100..0 and fast to 0..100.
TEST_F(control_geometry, trim_tab_fields_and_rotor_clamps)
{
    acf_struct& a = acf();
    struct clamp_case {
        float slow, fast, slow_after, fast_after;
    };
    // The first case breaks the upper limit of both values, the second the lower limit of both,
    // and the third lies inside and must pass unchanged. It comes last so the field checks below
    // see a frame without a correction.
    for (const clamp_case& c : {clamp_case{50, 150, 0, 100}, clamp_case{-150, -20, -100, 0},
                                clamp_case{-40, 60, -40, 60}}) {
        a._rrpm_trim_rpm_slow = c.slow;
        a._rrpm_trim_rpm_fast = c.fast;
        show(2);
        EXPECT_EQ(a._rrpm_trim_rpm_slow, c.slow_after);
        EXPECT_EQ(a._rrpm_trim_rpm_fast, c.fast_after);
    }
    // The slow field itself still reports -999 to 999 and the fast one 0 to 999, so the tighter
    // limits do not come from the digit fields.
    expect_fields(*this, BTN_trace.rows,
                  {
                      {&a._stab_trim_dn, "float", 180, 665, 3, 1, 0, 99.9f, "all-moving stabilizer trim"},
                      {&a._cyclic_up_trim_rat, "float", 230, 365, 3, 2, 0, 9.99f, "|(fraction of total cyclic"},
                      {&a._rrpm_trim_rpm_slow, "float", 180, 265, 3, 0, -999, 999, "helicopter rotor RPM trim"},
                      {&a._rrpm_trim_rpm_fast, "float", 230, 265, 3, 0, 0, 999, "|(rpm difference"},
                      {&a._rrpm_trim_time, "float", 525, 265, 3, 1, 0.01f, 99.99f, "rotor trim full-deflection"},
                      {&a._elev_tab, "float", 700, 515, 4, 3, -9.999f, 9.999f, "|elevator trim tab adjust { 0 is"},
                      {&a._takeoff_trim_11, "float", 905, 515, 3, 2, -1, 1, "takeoff trim|(ratio to max trim) {"},
                      {&a._ailn_def_time, "float", 350, 115, 3, 2, 0, 9.99f, " minimum aileron deflection time|"},
                      {&a._rudd_def_time, "float", 350, 65, 3, 2, 0, 9.99f, "  minimum rudder deflection time|"},
                      {&a._speedbrake_ret_time, "float", 650, 115, 3, 1, 1, 99, "speedbrake time to retract|(sec)"},
                  });
    EXPECT_EQ(bound(&a._stab_trim_dn)->caption.find(" { "), std::string::npos) << "no help";
    const std::vector<BTN_trace_row> panels = rows_of("panel");
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0].height, 200.0f);
    // The lower panel is 200 high, and the upper one fills the rest, from 220 to 708.
    EXPECT_EQ(panels[1].y, 220.0f) << "the trim panel stands on the first one";
    EXPECT_EQ(panels[1].y + panels[1].height, 768.0f - 28 - 32);
}

// Six panels in three rows with gaps of 10: the rows start at 10, 270 and 480. The rightmost panel
// of each row is as wide as the window allows, so its width is worked out from 1020 and the last
// height from 768.
TEST_F(control_geometry, forces_tab_panels_and_fields)
{
    acf_struct& a = acf();
    show(4);
    const std::vector<BTN_trace_row> p = rows_of("panel");
    ASSERT_EQ(p.size(), 6u);
    struct panel_case {
        const char* title;
        float x, y, w, h;
    };
    const panel_case panels[] = {
        {"Hydraulic Force Increase", 10, 10, 512, 250}, {"Force Maximums", 532, 10, 1020 - 10 - 532, 250},
        {"Turbulence", 10, 270, 280, 200},              {"Ground", 300, 270, 280, 200},
        {"Stall and Shaker", 590, 270, 1020 - 10 - 590, 200},
        {"Spring and Damping", 10, 480, 1000, 768 - 28 - 480 - 32},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p[i].caption, panels[i].title);
        EXPECT_EQ(p[i].x, panels[i].x) << panels[i].title;
        EXPECT_EQ(p[i].y, panels[i].y) << panels[i].title;
        EXPECT_EQ(p[i].width, panels[i].w) << panels[i].title;
        EXPECT_EQ(p[i].height, panels[i].h) << panels[i].title;
    }
    expect_fields(*this, BTN_trace.rows,
                  {
                      {&a._frc_ptch_ias, "float", 150, 665, 3, 0, 0, 999, "reference speed for pitch force|"},
                      {&a._frc_damp_brak_lb, "float", 750, 515, 3, 1, 0, 99.9f, "brake damping|"},
                      {&a._frc_ground_hdng_lb, "float", 450, 315, 3, 1, 0, 99.9f, "ground-feedback yaw force|"},
                      {&a._stickshaker, "check", 700, 415, 0, 0, 0, 1, "|stick-shaker"},
                      {&a._frc_stickshaker_freq, "float", 900, 365, 3, 0, 0, 999, "stick-shaker force frequency|"},
                      {&a._no_hydro_force_mult_brakes, "float", 250, 165, 4, 1, 1, 999.9f, "force multiplier for"},
                      {&a._frc_max_brak_lb, "float", 800, 65, 3, 1, 0, 99.9f, "max allowable braking force|(lb)"},
                  });
    int with_help = 0;
    // Each row adds 1 when its caption holds the " { " that starts the help, so the sum is the
    // number of controls with help.
    for (const BTN_trace_row& r : BTN_trace.rows) with_help += r.caption.find(" { ") != std::string::npos;
    EXPECT_EQ(with_help, 1) << "only the stick-shaker box has help";
}

// Drawing must not edit. Values are stored in one unit and shown in another, so a rounding step
// written back while drawing would change the aircraft simply by leaving the window open.
TEST_F(control_geometry, showing_every_tab_keeps_the_aircraft_in_both_units)
{
    acf_struct& a = acf();
    a._speedbrake_size = 12;
    for (int i = 0; i < 4; ++i) {
        acf_door& d = a._sbrk[static_cast<size_t>(i)];
        d._type = i % 2;
        const float x0 = -1.5f - i, y0 = -0.5f, x1 = 2.25f, y1 = -3.75f - i;
        const float c[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        // Places of the four corners in the 4 by 4 grid of points, in the same order round the
        // outline as c: row 0 columns 0 and 3, then row 3 columns 3 and 0.
        const int at[4][2] = {{0, 0}, {0, 3}, {3, 3}, {3, 0}};
        for (int k = 0; k < 4; ++k) {
            d._geo[at[k][0]][at[k][1]][0] = c[k][0];
            d._geo[at[k][0]][at[k][1]][1] = c[k][1];
        }
        d._xyz[0] = 1.25f * i;
        d._xyz[2] = -3.5f;
    }
    a._flap_detents = 3;
    a._flap1_dn[1] = 10;
    a._flap1_dn[2] = 20;
    a._flap1_dn[3] = 30;
    a._flap1_type = 2;
    a._con_smooth = 7;  // a value outside the pop-up's list
    a._ailn1_v1 = 100;
    a._ailn1_v2 = 160;
    a._rrpm_trim_rpm_slow = -20;
    // Values as saved: already on their fields' decimals and in range.
    for (int tab = 0; tab < 5; ++tab) show(tab);
    std::vector<unsigned char> fixed(sizeof(acf_fixed));
    // Only the acf_fixed base part can be compared as plain bytes. The speedbrakes are held in a
    // vector, so they are copied and compared door by door.
    std::memcpy(fixed.data(), static_cast<const acf_fixed*>(&a), sizeof(acf_fixed));
    const std::vector<acf_door> brakes = a._sbrk;
    const int saved_metric = pref_values.is_metric;
    for (int metric : {0, 1}) {
        pref_values.is_metric = metric;
        // A hundred frames per tab let a tiny error in each conversion add up, and the byte
        // comparison below catches even the smallest change.
        for (int tab = 0; tab < 5; ++tab)
            for (int i = 0; i < 100; ++i) show(tab);
        SCOPED_TRACE(metric);
        EXPECT_EQ(std::memcmp(fixed.data(), static_cast<const acf_fixed*>(&a), sizeof(acf_fixed)), 0);
        for (size_t i = 0; i < brakes.size(); ++i)
            EXPECT_EQ(std::memcmp(&brakes[i], &a._sbrk[i], sizeof(acf_door)), 0) << i;
    }
    // The unit preference is global and would otherwise carry over to later tests.
    pref_values.is_metric = saved_metric;
    EXPECT_EQ(a._con_smooth, 7);
}

// Tabs 0 to 4 exist. The values cover the first number past the end, a negative one and one far
// outside.
TEST_F(control_geometry, a_tab_outside_the_window_draws_no_body)
{
    for (int tab : {5, -1, 1000}) {
        show(tab);
        EXPECT_TRUE(BTN_trace.rows.empty()) << tab;
    }
}

// ------------------------------------------------------------------ speedbrakes
// The longest trim time the trim fields show, 99.9 s (what an old
// aircraft's trim rate of 0 converts to), is shown as it is, not held; a
// time of 99.99 s is held, and its note names it as stored, not rounded to
// the field's one decimal.
TEST_F(control_geometry, the_longest_trim_time_shown_is_not_held_and_a_held_one_is_named_as_stored)
{
    struct row {
        float time;
        const char* note;  // empty: no note
    };
    // With one decimal 99.99 would read 100.0, so the note has to give the stored number. 99.9
    // fits the field exactly and must not bring up a note.
    for (const row& r : {row{99.9f, ""}, row{99.99f, "The value kept is 99.99,"}}) {
        SCOPED_TRACE(r.time);
        acf()._ailn_trim_time = r.time;
        show(2);
        // The second frame puts the mouse on the aileron trim time field, which fills
        // ui_tooltip_text. The value must also come through both frames unchanged.
        show(2, test_mouse{530, 568});
        EXPECT_EQ(acf()._ailn_trim_time, r.time);
        if (*r.note)
            EXPECT_NE(ui_tooltip_text.find(r.note), std::string::npos) << ui_tooltip_text;
        else
            EXPECT_EQ(ui_tooltip_text.find("kept"), std::string::npos) << ui_tooltip_text;
        EXPECT_NE(ui_tooltip_text.find("centre to either end"), std::string::npos) << "the field's own help";
    }
}

namespace {
class speedbrakes : public control_geometry {
protected:
    void SetUp() override
    {
        control_geometry::SetUp();
        if (HasFatalFailure()) return;
        acf()._speedbrake_size = 10;
        for (acf_door& d : acf()._sbrk) {
            d._type = 1;
            set_corners(d, -2, -1, 2, -4);
        }
    }
    // An axis-aligned outline between (x0, y0) and (x1, y1), rebuilt.
    static void set_corners(acf_door& d, float x0, float y0, float x1, float y1)
    {
        // The two digits are row and column in the grid of points, so c03 is row 0, column 3. Only
        // corners are set; the points between them and the area stay old until the tab is next
        // drawn.
        const float c00[3] = {x0, y0, 0}, c03[3] = {x1, y0, 0}, c33[3] = {x1, y1, 0}, c30[3] = {x0, y1, 0};
        acf_bezier_patch_for_test(d, c00, c03, c33, c30);
    }
    static void acf_bezier_patch_for_test(acf_door& d, const float* c00, const float* c03, const float* c33,
                                          const float* c30)
    {
        for (int k = 0; k < 3; ++k) {
            d._geo[0][0][k] = c00[k];
            d._geo[0][3][k] = c03[k];
            d._geo[3][3][k] = c33[k];
            d._geo[3][0][k] = c30[k];
        }
    }
    // Speed brake 2's plan view: left 20, bottom 20, top 158, centre x 140.
    static constexpr float left = 20, right = 260, bottom = 20, top = 158, cx = 140;
    // Turns feet into window points for the brake in panel 2, so tests can aim the mouse at a
    // corner: x = 2 gives 167.6 and y = -1 gives 144.2. It holds only while the speedbrake size is
    // 10.
    static float sx(float x) { return x * 13.8f + cx; }
    static float sy(float y) { return y * 13.8f + top; }
};
}  // namespace

TEST_F(speedbrakes, four_panels_and_their_fields)
{
    show(3);  // the area read-out shows the outline of the frame before
    show(3);
    const std::vector<BTN_trace_row> p = rows_of("panel");
    ASSERT_EQ(p.size(), 4u);
    // Brakes 0 and 1 are in the upper row, 2 and 3 below. The steps are panel size plus a gap of
    // 10: 10 + 495 + 10 = 515 and 10 + 342 + 10 = 362.
    const float at[4][2] = {{10, 362}, {515, 362}, {10, 10}, {515, 10}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p[i].x, at[i][0]);
        EXPECT_EQ(p[i].y, at[i][1]);
        EXPECT_EQ(p[i].width, 495.0f);
        EXPECT_EQ(p[i].height, 342.0f);
    }
    acf_door& d = acf()._sbrk[1];
    // Corner of brake 1's panel. Field positions are given as offsets from it.
    const float X = 515, Y = 362;
    expect_fields(*this, BTN_trace.rows,
                  {
                      {&d._type, "popup", X + 50, Y + 315, 0, 0, 0, 1, "{ This is the speedbrake type."},
                      {&d._xyz[2], "arm", X + 50, Y + 275, 5, 2, -999.99f, 999.99f, "arms"},
                      {&d._xyz[0], "arm", X + 120, Y + 275, 5, 2, -999.99f, 999.99f, "| { This is how far to the side"},
                      {&d._xyz[1], "arm", X + 190, Y + 275, 5, 2, -999.99f, 999.99f, "|(ft) { This is how far above"},
                      {&d._axi_rot, "float", X + 160, Y + 225, 3, 0, -999, 999, "axis of rotation|"},
                      {&d._ext_ang, "float", X + 170, Y + 175, 2, 0, 0, 99, "|(max extension, degrees)"},
                      {&d._out_t2, "float", X + 365, Y + 300, 4, 3, 0, 1, "texture top|(ratio, outside of door)"},
                      {&d._out_s1, "float", X + 335, Y + 250, 4, 3, 0, 1, "left"},
                      {&d._inn_s2, "float", X + 395, Y + 75, 4, 3, 0, 1, "|right (ratio)"},
                      {&d._inn_t1, "float", X + 365, Y + 25, 4, 3, 0, 1, "texture bot|(ratio, inside of door)"},
                  });
    // All four panels edit the same _speedbrake_size, so bound() would find only the first field.
    // The rows are counted instead.
    int size_fields = 0;
    for (const BTN_trace_row& r : BTN_trace.rows)
        if (r.value == &acf()._speedbrake_size) {
            ++size_fields;
            EXPECT_EQ(r.digits, 4);
            EXPECT_EQ(r.decimals, 1);
            EXPECT_LT(r.lo, 0.0f);
        }
    EXPECT_EQ(size_fields, 4) << "one size field per panel";
    std::vector<BTN_trace_row> labels = rows_of("label");
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[2].x, 25.0f);
    EXPECT_EQ(labels[2].y, 25.0f);
    EXPECT_EQ(labels[2].caption, "area=12.0 square feet") << "4 x 3 feet";

    // A type-0 brake shows only its pop-up, and its outline still follows
    // its corners.
    acf_door& off = acf()._sbrk[3];
    // Brake 3 is switched off and given new corners, a square of 2 by 2 feet, to show that its
    // outline is still worked out while its fields are hidden.
    off._type = 0;
    set_corners(off, -1, -1, 1, -3);
    show(3);
    for (const BTN_trace_row& r : BTN_trace.rows) {
        // Panel 3 starts at x 515 and ends at y 352, which is 10 + 342.
        const bool in_panel_3 = r.x >= 515 && r.y < 352;
        if (in_panel_3) {
            EXPECT_TRUE(r.kind == "popup" || r.kind == "panel") << r.kind << " " << r.caption;
        }
    }
    EXPECT_FLOAT_EQ(off._area, 4.0f);
    // The inner point lies a third of the way from -1 to 1, which is -1 + 2 / 3 = -1/3. It proves
    // that the points between the corners were rebuilt.
    EXPECT_FLOAT_EQ(off._geo[1][1][0], -1.0f / 3.0f);
    EXPECT_EQ(rows_of("label").size(), 3u);
}

// A drag takes three kinds of frame: press near a corner, held with the mouse moved, and release.
// The mouse may go up to 10 points outside the view; the corner follows and ends on the edge.
TEST_F(speedbrakes, dragging_corners_stays_inside_the_view)
{
    acf_door& d = acf()._sbrk[2];
    show(3);
    // Press on corner [0][3] (2, -1), drag it past the right edge and above
    // the top, then release.
    show(3, test_mouse{sx(2), sy(-1), 1, 0, 1});
    EXPECT_EQ(speedbrake_drag.index, 2);
    EXPECT_EQ(speedbrake_drag.row, 0);
    EXPECT_EQ(speedbrake_drag.column, 3);
    // Eight points past the right edge and six above the top are within the margin, so the corner
    // still follows, to 128 / 13.8 = 9.28 feet, beyond the edge of the view.
    show(3, test_mouse{right + 8, top + 6, 0, 0, 1});
    EXPECT_FLOAT_EQ(d._geo[0][3][0], (right + 8 - cx) / 13.8f) << "during the drag's frame";
    show(3, test_mouse{right + 8, top + 6, 0, 1, 0});
    EXPECT_EQ(speedbrake_drag.index, -1) << "the release ends the drag";
    // By the release frame the corner is back on the edge: (260 - 140) / 13.8 = 8.6957 feet
    // across, and 0 at the top.
    EXPECT_FLOAT_EQ(d._geo[0][3][0], 120.0f / 13.8f);
    EXPECT_NEAR(d._geo[0][3][0], 8.6957f, 1e-4f);
    EXPECT_EQ(d._geo[0][3][1], 0.0f);
    // The edge points follow the corner.
    EXPECT_FLOAT_EQ(d._geo[0][1][0], -2.0f + (120.0f / 13.8f + 2.0f) / 3.0f);

    // More than 10 points outside the view the corner stays where it is.
    show(3, test_mouse{sx(-2), sy(-4), 1, 0, 1});
    ASSERT_EQ(speedbrake_drag.row, 3);
    ASSERT_EQ(speedbrake_drag.column, 0);
    // Eleven points past the left edge is over the margin, so the corner keeps its place even
    // though the button is held and y is inside the view.
    show(3, test_mouse{left - 11, bottom + 50, 0, 0, 1});
    EXPECT_NEAR(d._geo[3][0][0], -2.0f, 1e-5f);
    EXPECT_NEAR(d._geo[3][0][1], -4.0f, 1e-5f);
    // Other panels never move it.
    EXPECT_EQ(acf()._sbrk[0]._geo[3][0][0], -2.0f);
}

TEST_F(speedbrakes, equal_distances_grab_the_first_corner)
{
    // Corners (-1, -2) [0][0] and (1, -2) [0][3]: a press at x = centre is
    // as far from both.
    acf_door& d = acf()._sbrk[2];
    d._geo[0][0][0] = -1;
    d._geo[0][3][0] = 1;
    d._geo[0][0][1] = d._geo[0][3][1] = -2;
    // Both corners are 13.8 points from the centre line. The one that comes first by row and
    // column wins, so column 0 is grabbed and not column 3.
    show(3, test_mouse{cx, sy(-2), 1, 0, 1});
    EXPECT_EQ(speedbrake_drag.index, 2);
    EXPECT_EQ(speedbrake_drag.row, 0);
    EXPECT_EQ(speedbrake_drag.column, 0);
    // A press outside the view grabs nothing and keeps the drag as it was.
    speedbrake_drag = speedbrake_drag_t();
    // Five points above the top would do for a drag under way, but a grab has to start inside the
    // view.
    show(3, test_mouse{cx, top + 5, 1, 0, 1});
    EXPECT_EQ(speedbrake_drag.index, -1);
}

TEST_F(speedbrakes, a_size_of_zero_or_below_shows_only_the_grid)
{
    // NAN is in the list because it fails every ordinary comparison, so a plain test for "zero or
    // below" would let it through.
    for (float size : {0.0f, -5.0f, NAN}) {
        SCOPED_TRACE(size);
        acf()._speedbrake_size = size;
        acf_door& d = acf()._sbrk[2];
        set_corners(d, -2, -1, 2, -4);
        show(3);  // the first frame rebuilds the outline from its corners
        acf_door before = d;
        // The press lands where the corner would be at a size of 10. The frames after it hold the
        // button and move the mouse, and the door must stay the same byte for byte.
        show(3, test_mouse{sx(2), sy(-1), 1, 0, 1});
        EXPECT_EQ(speedbrake_drag.index, -1) << "no grab";
        for (int i = 0; i < 100; ++i) show(3, test_mouse{right + 8, top + 6, 0, 0, 1});
        EXPECT_EQ(std::memcmp(&before, &d, sizeof d), 0);
        // The byte comparison cannot see a NaN that was already there when the copy was taken
        // after the first frame, so the points and the area are checked on their own.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                for (int k = 0; k < 3; ++k) EXPECT_FALSE(std::isnan(d._geo[r][c][k]));
        EXPECT_FALSE(std::isnan(d._area));
        // Releases the button, so the next size does not begin with it held.
        show(3, test_mouse{-500, -500, 0, 1, 0});
    }
}

TEST_F(speedbrakes, the_moved_outline_is_drawn)
{
    ui_palette.set_rgb(56, 1, 0, 1);
    acf_door& d = acf()._sbrk[2];
    show(3);
    // Clears the picture so that the pixels read back come from a single frame.
    glClear(GL_COLOR_BUFFER_BIT);
    show(3);
    std::vector<unsigned char> f = frame();
    // Any fully drawn outline pixel within 4 points of (x, y).
    auto magenta_near = [&](float x, float y) {
        for (int j = static_cast<int>(y) - 4; j <= static_cast<int>(y) + 4; ++j)
            for (int i = static_cast<int>(x) - 4; i <= static_cast<int>(x) + 4; ++i) {
                // The frame has four bytes per pixel in rows of width pixels, so pixel (i, j)
                // starts at (j * width + i) * 4. The search goes 4 points past (x, y) on each side
                // without a bounds check, so callers must stay that far inside the picture.
                const unsigned char* p = &f[(static_cast<size_t>(j) * width + static_cast<size_t>(i)) * 4];
                if (p[0] > 200 && p[1] < 60 && p[2] > 200) return true;
            }
        return false;
    };
    EXPECT_TRUE(magenta_near(sx(-2), sy(-4))) << "corner [3][0]";
    // The place must be empty before the drag, or the magenta found there afterwards would prove
    // nothing.
    EXPECT_FALSE(magenta_near(sx(-4), sy(-6)));
    // Drag [3][0] to (-4, -6).
    show(3, test_mouse{sx(-2), sy(-4), 1, 0, 1});
    show(3, test_mouse{sx(-4), sy(-6), 0, 0, 1});
    show(3, test_mouse{sx(-4), sy(-6), 0, 1, 0});
    EXPECT_NEAR(d._geo[3][0][0], -4.0f, 1e-4f);
    // Without this the old outline would stay in the picture and the last check would fail.
    glClear(GL_COLOR_BUFFER_BIT);
    show(3);
    f = frame();
    EXPECT_TRUE(magenta_near(sx(-4), sy(-6))) << "the corner's new place";
    EXPECT_FALSE(magenta_near(sx(-2), sy(-4))) << "nothing left at the old place";
}

// The area read-out stands on a box of its own: the grid lines of the
// drawing (drawn in the outline's colour) never run through its text.
TEST_F(speedbrakes, the_area_read_out_stands_clear_of_the_grid)
{
    // The word struct is needed because the variable ui_palette hides the type of the same name.
    // The copy lets the test put the global colours back at its end.
    const struct ui_palette saved = ui_palette;
    ui_palette.set_rgb(56, 1, 0, 1);   // outline and grid: magenta
    ui_palette.set_rgb('6', 0, 0, 1);  // the read-out's box: blue
    ui_palette.set_rgb(61, 1, 0, 0);   // its text: red
    show(3);
    glClear(GL_COLOR_BUFFER_BIT);
    show(3);
    const std::vector<BTN_trace_row> labels = rows_of("label");
    ASSERT_EQ(labels.size(), 4u);
    const int x0 = static_cast<int>(labels[2].x), y0 = static_cast<int>(labels[2].y);
    const std::vector<unsigned char> f = frame();
    int magenta = 0, red = 0;
    // The box covers 63 by 11 pixels round the start of brake 2's read-out, with 2 pixels to spare
    // at the left and below, so a grid line passing close by is caught as well.
    for (int j = y0 - 2; j <= y0 + 8; ++j)
        for (int i = x0 - 2; i <= x0 + 60; ++i) {
            const unsigned char* p = &f[(static_cast<size_t>(j) * width + static_cast<size_t>(i)) * 4];
            if (p[0] > 200 && p[1] < 60 && p[2] > 200) ++magenta;
            if (p[0] > 200 && p[1] < 60 && p[2] < 60) ++red;
        }
    EXPECT_EQ(magenta, 0) << "a grid line through the read-out";
    // Guards the check above: an area with no text at all would also be free of magenta.
    EXPECT_GT(red, 20) << "the read-out's text";
    ui_palette = saved;
}
