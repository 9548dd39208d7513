// The Instrument Limits window drawn through the design-window frame in a
// real context: the kinds each tab shows at their anchors, the round and
// digital rows of a kind whose override is on, and the rows a click on an
// override box shows or hides in the same frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "app/window_switch.h"
#include "design/design_frame.h"
#include "design/page_viewpoint.h"
#include "gui/butn_test_frame.h"

namespace {
// Fixture that draws window 601 through the shared frame code and reads back the controls recorded
// in BTN_trace. The aircraft, tab choices, trace and layout_top are globals, so each test starts
// from fresh slots and leaves them cleared for the next.
class instrument_limits_page : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        fresh_aircraft_slots();
        for (int& t : window_tab) t = 0;
        BTN_trace.on = true;
    }
    void TearDown() override
    {
        BTN_trace.on = false;
        BTN_trace.rows.clear();
        for (int& t : window_tab) t = 0;
        layout_top = 0;
        acf_slots.clear();
        flt_slots.clear();
        control_canvas::TearDown();
    }
    acf_struct& acf() { return acf_slots[0]; }
    // The default mouse lies at -500, -500, outside the window, so a plain frame(tab) draws
    // without clicking anything.
    void frame(int tab, const test_mouse& m = test_mouse{-500, -500})
    {
        window_layout l = window_layout_of(601, 1024, 768);
        window_record.win_enum = 601;
        window_record.content_w = l.width;
        window_record.content_h = l.height;
        // The tab has to be stored before the draw, which picks its rows from it.
        window_tab[601] = tab;
        begin_test_frame(m);
        draw_design_window(acf());
    }
    // Finds a control by the address of the field it edits, not by its value or caption. The tests
    // take null to mean "not drawn", which holds only while the trace carries the latest frame
    // alone. Don't keep the pointer across another frame.
    const BTN_trace_row* bound_to(const void* value) const
    {
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.value == value) return &r;
        return nullptr;
    }
    size_t count(const std::string& kind) const
    {
        size_t n = 0;
        for (const BTN_trace_row& r : BTN_trace.rows) n += r.kind == kind;
        return n;
    }
    // Covers 50 entries, past the highest kind drawn (36). It also sets the halve-over flag, which
    // brings in the extra _cus_doub_val field.
    void all_overrides(int on)
    {
        for (int k = 0; k < 50; ++k) {
            acf()._cus_rnd_use[k] = acf()._cus_dig_use[k] = on;
            acf()._cus_non_lin[k] = on;
        }
    }
};

// Drops the help text that follows '{' in a caption. Without a '{', find gives npos and the whole
// caption is returned.
std::string label_of(const BTN_trace_row& r) { return r.caption.substr(0, r.caption.find('{')); }
}  // namespace

TEST_F(instrument_limits_page, kinds_per_tab_at_their_anchors)
{
    // Tabs 0 and 2 show the kinds 0 to 29, tabs 1 and 3 the kinds 30 to 36.
    for (int tab = 0; tab < 4; ++tab) {
        SCOPED_TRACE(tab);
        frame(tab);
        EXPECT_EQ(layout_top, 32.0f);
        for (int k = 0; k < custom_limit_kind_count; ++k) {
            // Tabs 0 and 1 edit the round overrides, tabs 2 and 3 the digital ones.
            const int* use = tab <= 1 ? &acf()._cus_rnd_use[k] : &acf()._cus_dig_use[k];
            const BTN_trace_row* r = bound_to(use);
            // Even tabs pair with kinds up to 29 and odd tabs with the rest. Kind 33 on tab 3
            // gives false == false, so it is shown; on tab 2 it gives true == false, so it is not.
            const bool shown = (tab % 2 == 0) == (k <= 29);
            ASSERT_EQ(r != nullptr, shown) << k;
            if (!r) continue;
            float x = 0, y = 0;
            custom_limit_anchor(k, &x, &y);
            EXPECT_EQ(r->kind, "check");
            EXPECT_EQ(r->x, x + 5) << k;
            EXPECT_EQ(r->y, y) << k;
            EXPECT_EQ(label_of(*r), custom_limit_kinds[k].label);
            EXPECT_NE(r->caption.find("adaptive airspeed"), std::string::npos) << "the shared help";
        }
        EXPECT_EQ(count("check"), tab % 2 == 0 ? 30u : 7u) << "overrides off: only the boxes";
    }
    // Fixed points of the table.
    struct anchor_case {
        int k;
        float x, y;
    };
    // Kinds run down a column in steps of 45: kind 14 is at 670 - 14 * 45 = 40. Kind 15 starts the
    // second column at 566, and kind 30 starts again at the top left, so kind 36 is at 670 - 6 *
    // 45 = 400.
    for (const anchor_case& c : {anchor_case{0, 54, 670}, anchor_case{14, 54, 40}, anchor_case{15, 566, 670},
                                 anchor_case{29, 566, 40}, anchor_case{30, 54, 670}, anchor_case{36, 54, 400}}) {
        float x = 0, y = 0;
        custom_limit_anchor(c.k, &x, &y);
        EXPECT_EQ(x, c.x) << c.k;
        EXPECT_EQ(y, c.y) << c.k;
    }
    frame(1);
    const BTN_trace_row* oat = bound_to(&acf()._cus_rnd_use[30]);
    ASSERT_NE(oat, nullptr);
    EXPECT_EQ(oat->x, 59.0f);
    EXPECT_EQ(oat->y, 670.0f);
    EXPECT_EQ(label_of(*oat), "-OAT");
}

TEST_F(instrument_limits_page, round_rows_with_every_override_on)
{
    all_overrides(1);
    acf_struct& a = acf();
    frame(0);
    // dx and dy are offsets from the kind's anchor. The digits, decimals and limits are compared
    // for "float" rows only, so check rows carry fillers there.
    struct row_case {
        int k;
        const void* value;
        const char* kind;
        float dx, dy;
        int digits, decimals;
        float lo, hi;
        const char* caption;
    };
    // Value fields shift left 10 points per digit: the low value sits at 90 - 10 * digits, so 4
    // digits give 50 and 3 give 60. The halve-over value follows the same rule from 440. Limits
    // are all nines in the given format: 4 digits with 2 decimals end at 99.99.
    const row_case rows[] = {
        // "MACH": 4 digits, 2 decimals, low value at 54 + 90 - 40.
        {1, &a._cus_rnd_lo_val[1], "float", 50, 0, 4, 2, -99.99f, 99.99f, "val"},
        {1, &a._cus_rnd_hi_val[1], "float", 120, 0, 4, 2, -99.99f, 99.99f, ""},
        {1, &a._cus_rnd_lo_ang[1], "float", 205, 0, 3, 0, -999, 999, "ang"},
        {1, &a._cus_rnd_hi_ang[1], "float", 255, 0, 4, 0, -9999, 9999, ""},
        {1, &a._cus_rnd_mirror[1], "check", 315, 15, 0, 0, 0, 1, "|mirror"},
        {1, &a._cus_non_lin[1], "check", 315, 0, 0, 0, 0, 1, "|-halve over"},
        {1, &a._cus_rnd_label[1], "check", 315, -15, 0, 0, 0, 1, "|label"},
        {1, &a._cus_doub_val[1], "float", 400, 0, 4, 2, -99.99f, 99.99f, ""},
        // "HYD Q": 3 digits, 2 decimals.
        {16, &a._cus_rnd_lo_val[16], "float", 60, 0, 3, 2, -9.99f, 9.99f, "val"},
        {16, &a._cus_doub_val[16], "float", 410, 0, 3, 2, -9.99f, 9.99f, ""},
        // "VVI": 5 digits move the value fields 50 points left of 90.
        {2, &a._cus_rnd_lo_val[2], "float", 40, 0, 5, 0, -99999, 99999, "val"},
        {29, &a._cus_rnd_label[29], "check", 315, -15, 0, 0, 0, 1, "|label"},
    };
    for (const row_case& c : rows) {
        SCOPED_TRACE(std::to_string(c.k) + " " + c.caption);
        float x = 0, y = 0;
        custom_limit_anchor(c.k, &x, &y);
        const BTN_trace_row* r = bound_to(c.value);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->kind, c.kind);
        EXPECT_EQ(r->x, x + c.dx);
        EXPECT_EQ(r->y, y + c.dy);
        EXPECT_EQ(label_of(*r), c.caption);
        if (std::string(c.kind) != "float") continue;
        EXPECT_EQ(r->digits, c.digits);
        EXPECT_EQ(r->decimals, c.decimals);
        EXPECT_FLOAT_EQ(r->lo, c.lo);
        EXPECT_FLOAT_EQ(r->hi, c.hi);
    }
    // "RADALT" has no mirror and no halve-over box.
    EXPECT_EQ(bound_to(&a._cus_rnd_mirror[29]), nullptr);
    EXPECT_EQ(bound_to(&a._cus_non_lin[29]), nullptr);
    // Thirty kinds, 4 fields and up to 4 boxes each; nothing digital.
    EXPECT_EQ(count("float"), 30u * 5);
    // The four boxes are override, mirror, halve-over and label. Kind 29 lacks two of them, which
    // leaves 118. The fifth float per kind above is the halve-over value, drawn for kind 29 too
    // because its flag is set.
    EXPECT_EQ(count("check"), 30u * 4 - 2);
    EXPECT_EQ(bound_to(&a._cus_dig_offset[0]), nullptr);
    EXPECT_EQ(count("int"), 0u);
}

TEST_F(instrument_limits_page, digital_rows)
{
    all_overrides(1);
    acf_struct& a = acf();
    frame(3);
    struct row_case {
        const void* value;
        const char* kind;
        float dx;
        int digits, decimals;
        float lo, hi;
        const char* caption;
    };
    // Kind 33 is the fourth row of its tab, so its y is 670 - 3 * 45 = 535.
    const int k = 33;  // "APU", on tab 3
    const row_case rows[] = {
        {&a._cus_dig_offset[k], "float", 70, 6, 3, -999.999f, 999.999f, "offset"},
        {&a._cus_dig_scale[k], "float", 190, 6, 3, -999.999f, 999.999f, "scale"},
        {&a._cus_dig_dig[k], "int", 320, 1, 0, 1, 6, "digits"},
        {&a._cus_dig_dec[k], "int", 345, 1, 0, 0, 6, "|decimals"},
    };
    for (const row_case& c : rows) {
        SCOPED_TRACE(c.caption);
        const BTN_trace_row* r = bound_to(c.value);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->kind, c.kind);
        EXPECT_EQ(r->x, 54 + c.dx);
        EXPECT_EQ(r->y, 535.0f);
        EXPECT_EQ(r->digits, c.digits);
        EXPECT_EQ(r->decimals, c.decimals);
        EXPECT_FLOAT_EQ(r->lo, c.lo);
        EXPECT_FLOAT_EQ(r->hi, c.hi);
        EXPECT_EQ(label_of(*r), c.caption);
    }
    // Offset and scale are floats, digits and decimals are ints: two of each for the seven kinds
    // 30 to 36.
    EXPECT_EQ(count("float"), 7u * 2);
    EXPECT_EQ(count("int"), 7u * 2);
    EXPECT_EQ(bound_to(&a._cus_rnd_lo_val[k]), nullptr) << "round rows stay off the digital tabs";
    // A showing tab normalises what a file held: 9 digits become 6.
    a._cus_dig_dig[k] = 9;
    // The limit is applied while drawing, so the stored value changes only with this second frame,
    // without a click.
    frame(3);
    EXPECT_EQ(a._cus_dig_dig[k], 6);
}

TEST_F(instrument_limits_page, an_override_box_shows_and_hides_its_rows_in_the_same_frame)
{
    acf_struct& a = acf();
    a._cus_rnd_lo_val[0] = 123;
    a._cus_rnd_hi_ang[0] = 270;
    frame(0);
    EXPECT_EQ(bound_to(&a._cus_rnd_lo_val[0]), nullptr);
    // The box is at 59, 670, so the click lands 3 points above its origin. The flag must flip
    // before the rows are drawn for them to appear in this same frame.
    frame(0, test_mouse{59, 673, 1, 0, 1});  // a click on the "ASI" box
    EXPECT_EQ(a._cus_rnd_use[0], 1);
    ASSERT_NE(bound_to(&a._cus_rnd_lo_val[0]), nullptr);
    EXPECT_EQ(bound_to(&a._cus_rnd_lo_val[0])->x, 104.0f);
    EXPECT_EQ(bound_to(&a._cus_doub_val[0]), nullptr) << "halve-over is off";
    frame(0, test_mouse{59, 673, 1, 0, 1});
    EXPECT_EQ(a._cus_rnd_use[0], 0);
    EXPECT_EQ(bound_to(&a._cus_rnd_lo_val[0]), nullptr);
    // Hiding the rows must not clear what they edit, so switching the override on again brings the
    // old limits back.
    EXPECT_EQ(a._cus_rnd_lo_val[0], 123.0f);
    EXPECT_EQ(a._cus_rnd_hi_ang[0], 270.0f);

    // RADALT's halved-scale value shows when a file set it, though the
    // page has no box for it.
    a._cus_rnd_use[29] = 1;
    // The flag alone decides whether the value is drawn. Its x follows the four-digit placement,
    // 566 + 440 - 40 = 966, on the row at y 40.
    a._cus_non_lin[29] = 1;
    frame(0);
    const BTN_trace_row* r = bound_to(&a._cus_doub_val[29]);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->x, 566.0f + 440 - 40);
    EXPECT_EQ(r->y, 40.0f);
}
