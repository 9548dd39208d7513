// The Systems window (606) drawn in a real context: every page's controls
// as the control trace records them (kind, place, digits, range, caption,
// bound field), and the values the pages hold or rewrite as they are shown.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/fail.h"
#include "acf/flt_struct.h"
#include "base/panel_strings.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "gui/butn_test_frame.h"
#include "ogl/OGL_view.h"

namespace {
// One expected control.  text is the caption's left and right texts joined
// by "|" (the help text is left out); value null means "a temporary".
struct want {
    std::string kind;
    float x, y;
    int digits, decimals;
    float lo, hi;
    std::string text;
    const void* value;
};

// Check and radio rows are traced with zero digits and a range of 0 to 1, so the helpers fill
// these in and a table line gives just place, text and field.
want chk(float x, float y, const std::string& text, const void* v) { return {"check", x, y, 0, 0, 0, 1, text, v}; }
want rad(float x, float y, const std::string& text, const void* v) { return {"radio", x, y, 0, 0, 0, 1, text, v}; }
want flt(float x, float y, int d, int dec, float lo, float hi, const std::string& text, const void* v)
{
    return {"float", x, y, d, dec, lo, hi, text, v};
}
// An integer field is traced with 0 decimals; its digits and range still matter, as the range is
// where a count limits another field.
want num(float x, float y, int d, float lo, float hi, const std::string& text, const void* v)
{
    return {"int", x, y, d, 0, lo, hi, text, v};
}

std::string shown_text(const std::string& caption)
{
    std::string left, right;
    // The null third argument leaves the help text out, so a change of help wording does not break
    // the tables.
    BTN_parse_label(caption, &left, &right, nullptr);
    return left + "|" + right;
}

// The rows a limit_row at x 160 draws for one range.
void range_rows(std::vector<want>& out, float y, int d, int dec, const std::string& left, const std::string& right,
                float* red_lo, float* green_lo, float* green_hi, float* red_hi, int* yel_lo, int* yel_hi,
                int* unit = nullptr, const std::string& unit_1 = "", const std::string& unit_0 = "")
{
    // Wider fields start further left so that the columns keep clear of each other: a five-digit
    // row begins at x 350, a four-digit one at 360 and a three-digit one at 370. Only the float
    // fields move; the yellow boxes and the unit radios stay put.
    const float s = d >= 5 ? -20.0f : d >= 4 ? -10.0f : 0.0f;
    out.push_back(flt(370 + s, y, d, dec, 0, 9999, left + "|", red_lo));
    // The lower limit of each field is the value of the one before it, read here through the
    // pointer. Call this after the page has been drawn, so that values the page has pulled up are
    // the ones compared.
    out.push_back(flt(470 + s, y, d, dec, *red_lo, 9999, "|", green_lo));
    out.push_back(flt(540 + s, y, d, dec, *green_lo, 9999, "|", green_hi));
    out.push_back(flt(640 + s, y, d, dec, *green_hi, 9999, right, red_hi));
    out.push_back(chk(425, y, "|", yel_lo));
    out.push_back(chk(595, y, "|", yel_hi));
    // Both radios are bound to the same int, one 8 above and one 8 below the row. Rows without a
    // unit choice pass null and get neither.
    if (unit) {
        out.push_back(rad(220, y + 8, unit_1, unit));
        out.push_back(rad(220, y - 8, unit_0, unit));
    }
}

// Draws one page of the window per call to show and lets tests look at that frame's controls and
// labels. The current tab and layout_top are globals, so TearDown sets them back to 0 for the
// tests that follow.
class systems_window : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        if (HasFatalFailure()) return;
        acf = &fresh_aircraft_slots();
        window_record.win_enum = 606;
        window_record.content_w = 1024;
        window_record.content_h = 768;
        // Pages are drawn with this top margin set; TearDown returns it to 0.
        layout_top = 32;
        BTN_trace = BTN_trace_t();
        BTN_trace.on = true;
    }
    void TearDown() override
    {
        BTN_trace = BTN_trace_t();
        window_tab[606] = 0;
        layout_top = 0;
        acf_slots.clear();
        flt_slots.clear();
        control_canvas::TearDown();
    }
    // Rows are cleared before each frame, so the trace describes exactly the last one drawn. That
    // also ends the life of any row pointer taken from row_of earlier.
    void show(int tab, const test_mouse& m = test_mouse{-500, -500})
    {
        window_tab[606] = tab;
        BTN_trace.rows.clear();
        begin_test_frame(m);
        draw_systems_window(*acf);
    }
    // One frame both takes the click and draws the page, so tests can check the field and what the
    // page shows right after it.
    void click(int tab, float x, float y) { show(tab, test_mouse{x, y, 1, 1}); }

    // Leaves out labels and plain text, so that counts and order cover just the controls a user
    // can operate or read values from, display rows included.
    std::vector<BTN_trace_row> controls() const
    {
        std::vector<BTN_trace_row> out;
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind != "label" && r.kind != "text") out.push_back(r);
        return out;
    }
    std::vector<BTN_trace_row> labels() const
    {
        std::vector<BTN_trace_row> out;
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind == "label") out.push_back(r);
        return out;
    }
    // Finds a control by the address of the field it edits and returns null if the page did not
    // draw it, which tests use to check for hidden fields. Radios of a group share one field, so
    // the first match is returned. The pointer leads into BTN_trace.rows and is good until the
    // next show.
    const BTN_trace_row* row_of(const void* value, const char* kind = nullptr) const
    {
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.value == value && (!kind || r.kind == kind)) return &r;
        return nullptr;
    }
    void expect_controls(const std::vector<want>& table) const
    {
        const std::vector<BTN_trace_row> got = controls();
        // The count is checked first, as the loop reads got[i] for each table entry. Order matters
        // too: rows are compared by position, not searched for.
        ASSERT_EQ(got.size(), table.size());
        for (size_t i = 0; i < table.size(); ++i) {
            const want& w = table[i];
            const BTN_trace_row& r = got[i];
            SCOPED_TRACE("row " + std::to_string(i) + " " + w.text);
            EXPECT_EQ(r.kind, w.kind);
            EXPECT_EQ(r.x, w.x);
            EXPECT_EQ(r.y, w.y);
            EXPECT_EQ(r.digits, w.digits);
            EXPECT_EQ(r.decimals, w.decimals);
            // Limits such as 9.99 are not exact in binary, so they are compared with a small
            // tolerance, while places and digits must match exactly.
            EXPECT_NEAR(r.lo, w.lo, 1e-3);
            EXPECT_NEAR(r.hi, w.hi, 1e-3);
            EXPECT_EQ(shown_text(r.caption), w.text);
            // A null entry in the table means the bound address is not compared; the kind, place,
            // range and text still are.
            if (w.value) {
                EXPECT_EQ(r.value, w.value);
            }
        }
    }

    acf_struct* acf = nullptr;
};
}  // namespace

// ------------------------------------------------------------------ the tabs

TEST_F(systems_window, each_tab_draws_its_own_page_and_no_other)
{
    // The first control of each page, and nothing for a tab value outside
    // the window's eleven.
    acf->_num_buses = 1;
    const struct {
        int tab;
        float x, y;
    } firsts[] = {{0, 415, 670}, {1, 200, 600}, {2, 30, 653},  {3, 300, 650}, {4, 190, 675}, {5, 146, 682},
                  {6, 370, 660}, {7, 170, 660}, {8, 80, 680},  {9, 75, 665},  {10, 400, 615}};
    for (const auto& f : firsts) {
        show(f.tab);
        // Checking just the first control is enough to tell the pages apart, since no two of the
        // eleven start at the same place.
        const std::vector<BTN_trace_row> got = controls();
        ASSERT_FALSE(got.empty()) << f.tab;
        EXPECT_EQ(got[0].x, f.x) << f.tab;
        EXPECT_EQ(got[0].y, f.y) << f.tab;
    }
    // The values just below and just above the valid tabs, and one far beyond, must draw nothing
    // at all, not even a label.
    for (int tab : {-1, 11, 40}) {
        show(tab);
        EXPECT_TRUE(BTN_trace.rows.empty()) << tab;
    }
    // With another window's id in the record, a valid tab must not be drawn either.
    window_record.win_enum = 605;
    show(0);
    EXPECT_TRUE(BTN_trace.rows.empty());
}

// ------------------------------------------------------------------ General 1

TEST_F(systems_window, general1_controls)
{
    acf_struct& a = *acf;
    show(0);
    // The source radios are drawn row by row, attitude and heading in turn. The three on the left
    // share one field and the three on the right another, so the same address is expected three
    // times in each group.
    expect_controls({
        rad(415, 670, "-AP attitude|-AHRS", &a._otto_ah_source_type),
        rad(595, 670, "-AP heading|-AHRS", &a._otto_dg_source_type),
        rad(415, 650, "-AP attitude|-electric gyro", &a._otto_ah_source_type),
        rad(595, 650, "-AP heading|-electric gyro", &a._otto_dg_source_type),
        rad(415, 630, "-AP attitude|-vacuum gyro", &a._otto_ah_source_type),
        rad(595, 630, "-AP heading|-vacuum gyro", &a._otto_dg_source_type),
        chk(250, 570, "|flight director needed to engage servos", &a._fdir_needed_to_engage_servo),
        chk(250, 540, "|TOGA activation disconnects servos", &a._TOGA_discos_servos),
        chk(450, 570, "|altitude pre-select is always armed", &a._alt_always_armed),
        chk(450, 540, "|go to pitch mode on altitude arm", &a._go_to_pitch_mode_on_alt_arm),
        chk(450, 510, "|CWS button adjusts altitude hold", &a._alt_hard_locked_on_cws),
        chk(450, 480, "|nose-up/dn buttons adjust altitude hold", &a._ptch_but_adjusts_alt_hold),
        chk(650, 570, "|auto-load speed into pre-sel when ASI mode engaged", &a._load_presel_on_asi_hit),
        chk(650, 540, "|auto-load VVI into pre-sel when VVI mode engaged", &a._load_presel_on_vvi_hit),
        chk(650, 510, "|auto-load altitude into pre-sel when ALT mode engaged", &a._load_alt_presel_on_alt_hit),
        chk(505, 430, "-has altitude alert approaching 1000 feet from pre-select|", &a._warn_alt_app_1000),
        chk(525, 430, "|-has altitude alert departing 1000 feet from select", &a._warn_alt_dep_1000),
        chk(505, 410, "-has altitude alert approaching 300 feet from pre-select|", &a._warn_alt_app_300),
        chk(525, 410, "|-has altitude alert departing 300 feet from select", &a._warn_alt_dep_300),
        chk(505, 390, "-has altitude alert approaching 200 feet from pre-select|", &a._warn_alt_app_200),
        chk(525, 390, "|-has altitude alert departing 200 feet from select", &a._warn_alt_dep_200),
        chk(505, 370, "-has altitude alert approaching 100 feet from pre-select|", &a._warn_alt_app_100),
        chk(525, 370, "|-has altitude alert departing 100 feet from select", &a._warn_alt_dep_100),
        chk(505, 350, "-has altitude alert if autopilot engages altitude-hold mode|", &a._warn_alt_app_mode),
        chk(525, 350, "|-has altitude alert if autopilot dis-engages altitude-hold mode", &a._warn_alt_dep_mode),
        flt(400, 300, 3, 0, 0, 180, "heading-select delta to reverse turn direction|(deg)",
            &a._auto_psi_for_dir_change),
        flt(650, 300, 3, 0, 0, 180, "localizer intercept to auto-engage BC|(deg, 0 for no auto-engage)",
            &a._auto_engage_BC_deg),
        chk(440, 200, "has radio-alt decision-height callout|", &a._has_radio_alt_callout),
        flt(650, 200, 3, 0, 0, 999, "has radio-alt callout advance|(ft)", &a._radio_alt_callout_advance),
        flt(500, 100, 3, 0, 0, 999, "can activate if speed below|(kias)", &a._gear_warn_below_kias),
        flt(420, 50, 3, 0, 0, 999, "activate if throttle below|(percent)", &a._gear_warn_below_thro_pct),
        flt(600, 50, 3, 2, 0, 9.99f, "activate if flaps beyond|(ratio)", &a._gear_warn_above_flap_rat),
    });
    // The help texts reach the hover box.
    EXPECT_NE(row_of(&a._alt_hard_locked_on_cws)->caption.find('{'), std::string::npos);
}

TEST_F(systems_window, general1_cws_box_shows_the_field_negated)
{
    // A stored 0 shows as a checked box, so a click on the checked box has to store 1. Merely
    // drawing must leave the 0 alone.
    acf->_alt_hard_locked_on_cws = 0;
    show(0);
    EXPECT_EQ(acf->_alt_hard_locked_on_cws, 0) << "merely shown";
    click(0, 450, 513);  // checked (0) -> unchecked
    EXPECT_EQ(acf->_alt_hard_locked_on_cws, 1);
    click(0, 450, 513);
    EXPECT_EQ(acf->_alt_hard_locked_on_cws, 0);

    acf->_alt_hard_locked_on_cws = 5;  // not 0: unchecked, and 1 after one frame
    show(0);
    // The negation has just two results, so drawing turns any nonzero value into 1. A test or file
    // that relied on keeping 5 would lose it after one frame.
    EXPECT_EQ(acf->_alt_hard_locked_on_cws, 1);
}

TEST_F(systems_window, general1_source_radios)
{
    // 3 matches none of the radios, so none is lit. Drawing must leave such a value alone until a
    // radio is pressed.
    acf->_otto_ah_source_type = 3;  // none of the three
    acf->_otto_dg_source_type = 3;
    show(0);
    EXPECT_EQ(acf->_otto_ah_source_type, 3) << "merely shown";
    const struct {
        float y;
        int stored;
    } radios[] = {{630, 12}, {670, 10}, {650, 11}};
    for (const auto& r : radios) {
        // The radio at y 670 stores 10, the one at 650 stores 11 and the one at 630 stores 12.
        // They are pressed out of order so that a result cannot come from simple counting.
        click(0, 415, r.y + 3);
        EXPECT_EQ(acf->_otto_ah_source_type, r.stored);
    }
    EXPECT_EQ(acf->_otto_dg_source_type, 3) << "the heading source is its own";
    click(0, 595, 633);
    EXPECT_EQ(acf->_otto_dg_source_type, 12);
}

// ------------------------------------------------------------------ General 2

TEST_F(systems_window, general2_controls_with_pumps)
{
    acf_struct& a = *acf;
    a._num_engn = 2;
    a._num_prop = 1;
    // Each pump group needs at least one system assigned, otherwise its max pressure field is not
    // drawn and the table below would be short. Bit 1 is system A and bit 2 is system B, so 3
    // feeds both.
    a._hyd_ele_pump_0123 = 1;
    a._hyd_rat_pump_0123 = 2;
    a._hyd_engn_pump_0123[1] = 3;
    a._hyd_prop_pump_0123[0] = 1;
    show(1);
    // n = 2 engines, m = 1 rotor.
    expect_controls({
        chk(200, 600, "-electric hydraulic pump|", nullptr),
        chk(215, 600, "|system A/B", nullptr),
        flt(100, 570, 4, 0, 1, 9999, "|-max pressure", &a._hyd_max_p_ele),
        chk(200, 520, "-ram air turbine hydraulic pump|", nullptr),
        chk(215, 520, "|system A/B", nullptr),
        flt(100, 490, 4, 0, 1, 9999, "|-max pressure", &a._hyd_max_p_RAT),
        chk(200, 440, "-engine-driven hydraulic pump|", nullptr),
        chk(215, 440, "|system A/B", nullptr),
        chk(200, 420, "-engine-driven hydraulic pump|", nullptr),
        chk(215, 420, "|system A/B", nullptr),
        flt(100, 390, 4, 0, 1, 9999, "|-max pressure", &a._hyd_max_p_eng),
        chk(200, 340, "-rotor-driven hydraulic pump|", nullptr),
        chk(215, 340, "|system A/B", nullptr),
        flt(100, 310, 4, 0, 1, 9999, "|-max pressure", &a._hyd_max_p_rot),
        chk(340, 600, "|-hydraulic flight controls", &a._hyd_flightcons),
        chk(340, 580, "|-hydraulic nosewheel steering", &a._hyd_nw_steer),
        chk(340, 560, "|-hydraulic flaps", &a._hyd_flaps),
        chk(340, 540, "|-hydraulic landing gear", &a._hyd_gear),
        chk(340, 520, "|-hydraulic brakes", &a._hyd_brakes),
        flt(440, 470, 3, 2, 0, 9.99f, "manual reversion|(ratio, if hydraulics lost)", &a._manual_reversion_rat),
        rad(340, 400, "|-hydraulic landing gear failure:fail up", &a._hyd_gear_fail_mode),
        rad(340, 380, "|-hydraulic landing gear failure:fail down", &a._hyd_gear_fail_mode),
        rad(340, 360, "|-hydraulic landing gear failure:fail down below:", &a._hyd_gear_fail_mode),
        flt(440, 310, 3, 0, 0, 999, "|(kias)", &a._hyd_gear_fail_speed),
        flt(450, 210, 2, 0, 1, 99, "manual gear pumps|# to extend", &a._gear_pumps),
        flt(450, 160, 2, 0, 1, 99, "manual flap pumps|# to extend", &a._flap_pumps),
        flt(810, 650, 4, 2, 0, 99.99f, "maximum allowable pressurization|(psi)", &a._max_press_diff),
        flt(800, 600, 5, 0, 0, 99999, "emergency pressurization altitude|(ft, cabin)", &a._dump_altitude),
        chk(800, 550, "auto-manage pressurization|(automatically hold 7,500 ft to max allowable pressurization)",
            &a._auto_pressurization),
        chk(800, 500, "dump pressure below 1000 ft|(automatically, radio-altitude)", &a._dump_press_below_1k),
    });
    const std::vector<BTN_trace_row> notes = labels();
    // The single label is asserted before its first entry is read.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].caption,
              "Check boxes here for any systems that depend on the hydraulic sources declared at left.");
    EXPECT_EQ(notes[0].x, 460);
    EXPECT_EQ(notes[0].y, 670);
    EXPECT_EQ(notes[0].width, 260);
    EXPECT_EQ(notes[0].digits, 54);
    EXPECT_EQ(notes[0].decimals, 1) << "centred";
}

TEST_F(systems_window, general2_pump_boxes_and_pressure_fields)
{
    acf_struct& a = *acf;
    // Both boxes of 3; clearing the first leaves B.
    a._hyd_ele_pump_0123 = 3;
    show(1);
    // The A box stands at x 200 and the B box at 215. Clearing A takes bit 1 from 3 and leaves 2;
    // clearing B then leaves 0.
    click(1, 200, 603);
    EXPECT_EQ(a._hyd_ele_pump_0123, 2);
    click(1, 215, 603);
    EXPECT_EQ(a._hyd_ele_pump_0123, 0);
    EXPECT_EQ(row_of(&a._hyd_max_p_ele), nullptr) << "no pump feeds a system: no pressure field";

    // A value out of 0 to 3 shows as the nearest (7 as both, -1 as
    // neither) and is kept until a box is checked or cleared; clearing A
    // on 7 then leaves B.
    for (const int stored : {7, -1}) {
        // The page is drawn twice because a value rewritten by the first frame would still be
        // seen, and could be altered again, by the second.
        a._hyd_rat_pump_0123 = stored;
        show(1);
        show(1);
        EXPECT_EQ(a._hyd_rat_pump_0123, stored);
    }
    a._hyd_rat_pump_0123 = 7;
    const BTN_trace_row* rat = row_of(&a._hyd_rat_pump_0123);
    ASSERT_NE(rat, nullptr);
    click(1, rat->x, rat->y + 3);
    // 7 is shown as 3, both boxes checked. Clearing A works on that shown value, so 3 becomes 2,
    // and the bits above are gone.
    EXPECT_EQ(a._hyd_rat_pump_0123, 2);

    // 4 engines, only engine 3 on system B: the pressure at (100, 350).
    a._num_engn = 4;
    a._num_prop = 0;
    // Index 2 is the third engine row: 440, 420, then 400. With four engines the pressure field
    // moves down to 430 - 20 * 4 = 350.
    a._hyd_engn_pump_0123[2] = 2;
    a._hyd_max_p_eng = 0.2f;
    show(1);
    const BTN_trace_row* p = row_of(&a._hyd_max_p_eng);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, 100);
    EXPECT_EQ(p->y, 350);
    EXPECT_EQ(a._hyd_max_p_eng, 1) << "a shown pressure is at least 1";
    click(1, 215, 403);  // engine 3's B box
    EXPECT_EQ(a._hyd_engn_pump_0123[2], 0);
    // The boxes are handled before the page decides on the pressure field, so clearing the last
    // one removes the field without waiting for another frame.
    EXPECT_EQ(row_of(&a._hyd_max_p_eng), nullptr) << "hidden in the same frame";
}

TEST_F(systems_window, general2_pump_rows_follow_the_counts)
{
    acf_struct& a = *acf;
    // With all eight entries of both arrays set, the number of rows and the presence of a pressure
    // field depend on the counts alone.
    for (int k = 0; k < 8; ++k) a._hyd_engn_pump_0123[k] = a._hyd_prop_pump_0123[k] = 1;
    const struct {
        int engines, rotors;
        int engine_rows, rotor_rows;
    } cases[] = {{0, 0, 0, 0}, {3, 2, 3, 2}, {8, 8, 8, 8}, {12, -4, 8, 0}};
    // The arrays have eight entries, so 12 engines must draw eight rows and a count of -4 none;
    // reading further would leave the array.
    for (const auto& c : cases) {
        a._num_engn = c.engines;
        a._num_prop = c.rotors;
        show(1);
        int engine_rows = 0, rotor_rows = 0;
        for (const BTN_trace_row& r : controls()) {
            if (r.caption == "-engine-driven hydraulic pump") ++engine_rows;
            if (r.caption == "-rotor-driven hydraulic pump") ++rotor_rows;
        }
        EXPECT_EQ(engine_rows, c.engine_rows) << c.engines;
        EXPECT_EQ(rotor_rows, c.rotor_rows) << c.rotors;
        EXPECT_EQ(row_of(&a._hyd_max_p_eng) != nullptr, c.engine_rows > 0) << c.engines;
        EXPECT_EQ(row_of(&a._hyd_max_p_rot) != nullptr, c.rotor_rows > 0) << c.rotors;
        // Without rotor rows there is no field and row_of gives null, so the place is checked just
        // when rows exist.
        if (c.rotor_rows > 0) {
            const int n = c.engine_rows, m = c.rotor_rows;
            // The field sits below both pump groups and moves down 20 for each engine and each
            // rotor row: 3 engines and 2 rotors give 370 - 60 - 40 = 270, and 8 of each give 50.
            EXPECT_EQ(row_of(&a._hyd_max_p_rot)->y, 370 - 20 * n - 20 * m);
        }
    }
}

TEST_F(systems_window, general2_clamps_shown_fields)
{
    // Drawing enforces the lower limit of these fields but not the upper one: 0 pumps become 1,
    // while 150 stays although the field's range ends at 99.
    acf->_gear_pumps = 0;
    acf->_flap_pumps = 150;
    acf->_manual_reversion_rat = 0.456f;
    show(1);
    EXPECT_EQ(acf->_gear_pumps, 1);
    EXPECT_EQ(acf->_flap_pumps, 150);  // past its two cells: kept
    EXPECT_EQ(acf->_manual_reversion_rat, 0.456f);  // shown as 0.46, kept until edited
}

// ------------------------------------------------------------------ Warnings

namespace {
// The annunciators the page lists, in order.
const struct {
    // Gaps in the indices are deliberate. After a group head such as 29 the list jumps to 37,
    // because entries 30 to 36 copy the head and have no row of their own. Indices 0, 1, 2 and 176
    // have no row either.
    int index;
    const char* name;
} listed_annunciators[52] = {
    {3, "autopilot discon"},    {4, "low vacuum"},          {5, "low voltage"},         {6, "fuel qty"},
    {7, "hydraulic press"},     {8, "speedbrake"},          {9, "GPWS"},                {10, "ice detect"},
    {11, "lo rotor rpm"},       {12, "hi rotor rpm"},       {13, "pitot heat off"},     {14, "transonic speed"},
    {15, "slats deployed"},     {16, "flight director on"}, {17, "autopilot on"},       {18, "yaw damper on"},
    {19, "inverter #1 off"},    {20, "inverter #2 off"},    {21, "fuel press lo"},      {29, "oil press lo"},
    {37, "oil temp hi"},        {45, "generator off"},      {53, "chip detect"},        {61, "engine fire"},
    {69, "igniter on"},         {77, "reverser deployed"},  {85, "afterburner on"},     {93, "N1 lo"},
    {101, "N1 hi"},             {109, "reverser not ready"}, {117, "ice vane extended"}, {125, "ice vane fail"},
    {133, "bleed air off"},     {141, "bleed air fail"},    {149, "auto-feather arm"},  {157, "fuel tank xfr"},
    {166, "HVAC fail"},         {167, "batt charge hi"},    {168, "cabin alt hi"},      {169, "autopilot trim fail"},
    {170, "elec trim off"},     {171, "crossfeed on"},      {172, "taxi lite on"},      {173, "cabin door open"},
    {174, "external power on"}, {175, "pass oxy on"},       {177, "gear unsafe"},       {178, "autopilot trim dn"},
    {179, "autopilot trim up"}, {180, "autopilot bank limit"}, {181, "autopilot soft ride"}, {182, "inverters fail"},
};
}  // namespace

TEST_F(systems_window, warnings_rows_fill_four_columns)
{
    acf_struct& a = *acf;
    show(2);
    std::vector<want> table;
    int per_column[4] = {};
    for (int n = 0; n < 52; ++n) {
        const int i = listed_annunciators[n].index;
        // Rows fill downwards, 14 to a column. Entry 19, "oil press lo", has 19 / 14 = 1 and 19 %
        // 14 = 5, so it stands at (276, 420). The integer division has to happen before the
        // product is made a float.
        const float x = 30 + 246.0f * (n / 14), y = 645 - 45.0f * (n % 14);
        per_column[n / 14] += 1;
        table.push_back(chk(x, y + 8, "|", &a._ann_triggers_caution[i]));
        table.push_back(chk(x, y - 8, "|", &a._ann_triggers_warning[i]));
        // Each annunciator adds its caution box, warning box and sound path in that order, which
        // is why the paths are at every third index further down.
        table.push_back({"path", x + 36, y, 40, 6, 999, 0, "|", &a._ann_wav_file[i]});
    }
    EXPECT_EQ(per_column[0], 14);
    // 52 entries fill three columns of 14 and leave 10 for the fourth.
    EXPECT_EQ(per_column[3], 10);
    expect_controls(table);
    const std::vector<BTN_trace_row> got = controls();
    for (size_t k = 2; k < got.size(); k += 3) EXPECT_EQ(got[k].width, 190) << k;
    EXPECT_EQ(got[0].caption, "{ TOP check to trigger MASTER CAUTION");
    EXPECT_EQ(got[1].caption, "{ BOTTOM check to trigger MASTER WARNING");

    const std::vector<BTN_trace_row> names = labels();
    // The number of names is asserted because the loop below reads one for each listed
    // annunciator.
    ASSERT_EQ(names.size(), 52u);
    for (int n = 0; n < 52; ++n) {
        EXPECT_EQ(names[n].caption, listed_annunciators[n].name);
        EXPECT_EQ(names[n].x, 30 + 246.0f * (n / 14) + 28);
        EXPECT_EQ(names[n].y, 645 - 45.0f * (n % 14) + 14);
        EXPECT_EQ(names[n].digits, 54);
        EXPECT_EQ(names[n].decimals, 0);
    }
}

TEST_F(systems_window, warnings_group_heads_set_their_groups)
{
    acf_struct& a = *acf;
    // Entry 30 belongs to the group headed by 29, whose own warning flag is 0, so the stray 1 must
    // be overwritten when the page is drawn.
    a._ann_triggers_warning[30] = 1;  // a file's stray flag inside a group
    // These four have no row and belong to no group. They get recognisable values here so that the
    // end of the test can show that the copying passes them by.
    for (int i : {0, 1, 2, 176}) {
        a._ann_triggers_caution[i] = 1;
        a._ann_triggers_warning[i] = 1;
        a._ann_wav_file[i] = "keep" + std::to_string(i) + ".wav";
    }
    show(2);
    EXPECT_EQ(a._ann_triggers_warning[30], 0) << "the head's value wins as soon as the tab is shown";

    // "oil press lo" (29): column 1, row 5 -> (276, 420), caution box at y 428.
    click(2, 276, 431);
    // Group 29 covers 29 to 36. The entries next to it, 28 in the group before and 37, the head of
    // the next, must stay 0, which catches a copy that runs one too far.
    for (int i = 29; i <= 36; ++i) EXPECT_EQ(a._ann_triggers_caution[i], 1) << i;
    EXPECT_EQ(a._ann_triggers_caution[37], 0);
    EXPECT_EQ(a._ann_triggers_caution[28], 0);

    // The sound of "fuel tank xfr" (157) goes to the nine tanks.
    a._ann_wav_file[157] = "pump.wav";
    show(2);
    // This group has nine entries, 157 to 165, one more than the others checked here, so a fixed
    // length of eight would miss the last.
    for (int i = 158; i <= 165; ++i) EXPECT_EQ(a._ann_wav_file[i], "pump.wav") << i;
    EXPECT_EQ(a._ann_wav_file[166], "");

    for (int i : {0, 1, 2, 176}) {
        EXPECT_EQ(a._ann_triggers_caution[i], 1) << i;
        EXPECT_EQ(a._ann_triggers_warning[i], 1) << i;
        EXPECT_EQ(a._ann_wav_file[i], "keep" + std::to_string(i) + ".wav") << i;
    }
}

// ------------------------------------------------------------------ Electrical

TEST_F(systems_window, electrical_controls)
{
    acf_struct& a = *acf;
    // Two batteries and one generator give three "goes to bus" rows. The batteries run down from y
    // 380 in steps of 50, the generator starts its own column at x 400, and each row's upper limit
    // is the number of buses.
    a._num_buses = 2;
    a._num_batteries = 2;
    a._num_generators = 1;
    show(3);
    expect_controls({
        flt(300, 650, 6, 0, 0, 999999, "battery|watt-hours", &a._battery_watt_hr_max),
        chk(600, 650, "air-driven generator|can power the electrical system", &a._has_ADG),
        chk(350, 480, "buses always cross-tied|any generator and battery can feed both buses",
            &a._buses_always_tied),
        num(200, 480, 1, 1, 6, "number of buses|", &a._num_buses),
        num(200, 430, 1, 0, 8, "number of batteries|", &a._num_batteries),
        num(400, 430, 1, 0, 8, "number of generators|", &a._num_generators),
        num(200, 380, 1, 1, 2, "-battery #1 goes to bus #|", &a._bus_bat_is_on[0]),
        num(200, 330, 1, 1, 2, "-battery #2 goes to bus #|", &a._bus_bat_is_on[1]),
        num(400, 380, 1, 1, 2, "-generator #1 goes to bus #|", &a._bus_gen_is_on[0]),
        num(700, 530, 1, 0, 2, "number of inverters|", &a._num_inverters),
        chk(850, 530, "-inverter drives|-radar", &a._inverter_for_radar),
        chk(850, 510, "-inverter drives|-autopilot", &a._inverter_for_otto),
        chk(850, 490, "-inverter drives|-electric gyros (HSI, RMI, ADF)", &a._inverter_for_elec_gyros),
        chk(850, 470, "-inverter drives|-torque indicators", &a._inverter_for_ind_trq),
    });
    const std::vector<BTN_trace_row> texts = labels();
    // The two texts are asserted to be there before they are read, and they stay on the page when
    // the bus rows are gone.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].caption, "Each bus may be driven by any number of generators and batteries.");
    EXPECT_EQ(texts[0].y, 560);
    EXPECT_EQ(texts[1].caption,
              "If you have more buses than generators or batteries, then you will need the cross-tie always on!");
    EXPECT_EQ(texts[1].y, 545);
    for (const BTN_trace_row& t : texts) {
        EXPECT_EQ(t.x, 300);
        EXPECT_EQ(t.width, 800);
        EXPECT_EQ(t.decimals, 1);
    }

    // No batteries and no generators: no bus rows, the texts all the same.
    a._num_batteries = 0;
    a._num_generators = 0;
    show(3);
    for (const BTN_trace_row& r : controls()) EXPECT_EQ(r.caption.find("goes to bus"), std::string::npos);
    EXPECT_EQ(labels().size(), 2u);
}

TEST_F(systems_window, electrical_bus_indices_run_from_zero)
{
    acf_struct& a = *acf;
    a._num_buses = 3;
    a._num_batteries = 1;
    a._num_generators = 2;
    // Buses are stored from 0 but shown from 1. A stored 5 is shown as 6, limited to the 3 buses
    // there are, and stored back as 2; a stored -4 is raised to 1 and stored as 0.
    a._bus_bat_is_on[0] = 5;   // shown as 3, stored as 2
    a._bus_gen_is_on[0] = 1;   // bus 2: kept
    a._bus_gen_is_on[1] = -4;  // shown as 1, stored as 0
    a._bus_bat_is_on[5] = 7;   // a battery without a row keeps its value
    show(3);
    EXPECT_EQ(a._bus_bat_is_on[0], 2);
    EXPECT_EQ(a._bus_gen_is_on[0], 1);
    EXPECT_EQ(a._bus_gen_is_on[1], 0);
    // Battery 6 has no row while the count is 1, so its out-of-range value is not touched. It will
    // be once the count is raised further down.
    EXPECT_EQ(a._bus_bat_is_on[5], 7);
    EXPECT_EQ(row_of(&a._bus_bat_is_on[0])->hi, 3) << "shown from 1 to the bus count";

    // Counts out of range are pulled in before the rows are drawn: the rows
    // follow the count of the same frame.
    a._num_batteries = 11;
    a._num_buses = 0;
    // One frame has to be enough: the counts are corrected to 8 and 1 first, and the rows are then
    // drawn from the corrected counts.
    show(3);
    EXPECT_EQ(a._num_batteries, 8);
    EXPECT_EQ(a._num_buses, 1);
    int battery_rows = 0;
    for (const BTN_trace_row& r : controls())
        if (r.caption.find("-battery #") == 0) ++battery_rows;
    EXPECT_EQ(battery_rows, 8);
    // With a single bus left, each of the eight batteries can be on bus index 0 only, including
    // the two whose values were out of range or nonzero before.
    for (int b = 0; b < 8; ++b) EXPECT_EQ(a._bus_bat_is_on[b], 0) << b;
}

// ------------------------------------------------------------------ Bus 1 and Bus 2

namespace {
// One row of a bus page: the index into the _esys arrays and the row's own origin. Boxes, amperage
// field and labels are all placed relative to x and y.
struct bus_row {
    int index;
    float x, y;
};
// Spells out the page's layout by hand instead of calling the page's own placing code, so an error
// there cannot hide. Rows inside a group are 40 apart and a new group starts 80 below the last
// row, or at the top of the next column.
std::vector<bus_row> bus1_rows()
{
    std::vector<bus_row> out;
    // Adds consecutive indices downwards, 40 apart. For example 30 to 35 from y 675 ends at 475,
    // and the next group begins at 395.
    auto run = [&](int first, int last, float x, float y) {
        for (int i = first; i <= last; ++i, y -= 40) out.push_back({i, x, y});
    };
    run(30, 35, 140, 675);
    out.push_back({36, 140, 395});
    out.push_back({37, 140, 355});
    out.push_back({38, 140, 275});
    out.push_back({51, 140, 195});
    run(52, 54, 140, 155);
    run(56, 62, 390, 675);
    out.push_back({66, 390, 395});
    out.push_back({67, 390, 355});
    run(74, 76, 390, 275);
    out.push_back({80, 390, 115});
    out.push_back({81, 390, 75});
    out.push_back({88, 640, 675});
    out.push_back({110, 890, 675});
    run(112, 112, 890, 635);
    run(115, 117, 890, 595);
    out.push_back({120, 890, 475});
    run(124, 131, 890, 395);
    return out;
}
}  // namespace

TEST_F(systems_window, bus1_places_42_rows_in_four_columns)
{
    acf_struct& a = *acf;
    // With six buses each load gets the full set of six boxes, which the counts below rely on.
    a._num_buses = 6;
    show(4);
    const std::vector<bus_row> rows = bus1_rows();
    ASSERT_EQ(rows.size(), 42u);
    int amp_fields = 0;
    for (const BTN_trace_row& r : controls())
        if (r.kind == "float") ++amp_fields;
    EXPECT_EQ(amp_fields, 42);
    for (const bus_row& b : rows) {
        SCOPED_TRACE(b.index);
        const BTN_trace_row* amp = row_of(&a._esys_amperage[b.index]);
        ASSERT_NE(amp, nullptr);
        // The amperage field stands 50 to the right of the row's origin, leaving room for three
        // boxes across.
        EXPECT_EQ(amp->x, b.x + 50);
        EXPECT_EQ(amp->y, b.y);
        EXPECT_EQ(amp->digits, 3);
        EXPECT_EQ(amp->decimals, 1);
        EXPECT_NEAR(amp->hi, 99.9f, 1e-4);
        EXPECT_EQ(amp->caption, "|amp");
    }
    // Labels: the buses' base loads on the row, other loads' names above.
    const std::vector<BTN_trace_row> texts = labels();
    // A label counts as found only if text, place, alignment and colour number all match; here 2
    // in decimals stands for right-aligned text.
    auto has_label = [&](const std::string& text, float x, float y) {
        for (const BTN_trace_row& t : texts)
            if (t.caption == text && t.x == x && t.y == y && t.decimals == 2 && t.digits == 52) return true;
        return false;
    };
    // Labels end 10 left of the row's origin. A base load has one text on the row itself, while
    // another load has two, 5 above and 5 below the row's y, as with 680 and 670 for the row at
    // 675.
    EXPECT_TRUE(has_label("base load on bus 1:", 130, 675));
    EXPECT_TRUE(has_label("base load on bus 6:", 130, 475));
    EXPECT_TRUE(has_label("gear actuator system:", 630, 680));
    EXPECT_TRUE(has_label("bus 1-2-3, 4-5-6", 630, 670));
    EXPECT_TRUE(has_label("inverter #1:", 130, 400));
    EXPECT_TRUE(has_label("lites: HUD:", 880, 120));
    // The six base loads have one text each and the other 42 - 6 = 36 loads have two, so 78 in
    // all.
    EXPECT_EQ(texts.size(), 6u + 36u * 2u);

    // Six boxes for each of the 36 loads, two rows of three.
    int boxes = 0;
    for (const BTN_trace_row& r : controls())
        if (r.kind == "check") ++boxes;
    EXPECT_EQ(boxes, 36 * 6);
    // For the row at (640, 675) the boxes are 6, 20 and 34 to the right, buses 1 to 3 at y + 7 and
    // buses 4 to 6 at y - 7.
    const float bx[6] = {646, 660, 674, 646, 660, 674}, by[6] = {682, 682, 682, 668, 668, 668};
    std::vector<BTN_trace_row> gear_boxes;
    // The column from x 640 to 890 holds a single row, number 88, so all boxes found there belong
    // to it.
    for (const BTN_trace_row& r : controls())
        if (r.kind == "check" && r.x >= 640 && r.x < 890) gear_boxes.push_back(r);
    ASSERT_EQ(gear_boxes.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(gear_boxes[k].x, bx[k]) << k;
        EXPECT_EQ(gear_boxes[k].y, by[k]) << k;
        EXPECT_EQ(gear_boxes[k].caption, "") << k;
    }
}

TEST_F(systems_window, bus_boxes_edit_the_bits_of_existing_buses)
{
    acf_struct& a = *acf;
    a._num_buses = 2;
    // Bit 0 is bus 1, bit 1 is bus 2 and so on. With two buses just bits 0 and 1 may stay, so 0xC9
    // becomes 0x01.
    a._esys_bus_bit_add[88] = 0x08 | 0x01 | 0xC0;  // bus 4, bus 1, bits 6 and 7
    a._esys_bus_bit_add[32] = 0;                   // bus 3's base load
    a._esys_bus_bit_add[40] = 3;                   // not a load
    a._esys_amperage[40] = 7;
    show(4);
    EXPECT_EQ(a._esys_bus_bit_add[88], 0x01);
    // Base loads run from index 30 for bus 1, so 32 belongs to bus 3 and gets bit 2. This holds
    // although the aircraft has two buses, and the base load has no boxes to change it.
    EXPECT_EQ(a._esys_bus_bit_add[32], 0x04) << "a bus carries its own base load";
    EXPECT_EQ(a._esys_bus_bit_add[40], 0);
    EXPECT_EQ(a._esys_amperage[40], 0);
    // Only the upper row's first two boxes: buses 1 and 2.
    int boxes = 0;
    for (const BTN_trace_row& r : controls())
        if (r.kind == "check") {
            ++boxes;
            // Columns are 250 apart and the first box is 6 right of x 140, so subtracting 146 and
            // taking the remainder puts all columns on the same scale: 0 is bus 1 and 14 is bus 2.
            // A 28 would be a box for a bus that does not exist.
            const int offset = (static_cast<int>(r.x) - 146) % 250;
            EXPECT_TRUE(offset == 0 || offset == 14) << r.x;
        }
    EXPECT_EQ(boxes, 36 * 2);
    // The text for bus 3 must still appear, since base-load rows are listed whatever the number of
    // buses.
    bool listed = false;
    for (const BTN_trace_row& t : labels()) listed = listed || t.caption == "base load on bus 3:";
    EXPECT_TRUE(listed);

    // Bus 2 of "gear actuator system" (88) at (660, 682).
    click(4, 660, 685);
    // Checking bus 2 adds bit 1 to 0x01 and gives 0x03; the next click clears bus 1 and leaves
    // 0x02.
    EXPECT_EQ(a._esys_bus_bit_add[88], 0x03);
    click(4, 646, 685);
    EXPECT_EQ(a._esys_bus_bit_add[88], 0x02);
}

TEST_F(systems_window, bus2_lists_the_engines_the_aircraft_has)
{
    acf_struct& a = *acf;
    a._num_buses = 6;
    // Indices 287 to 294 are the fuel pumps of engines 1 to 8 and 327 to 334 their starters. The
    // comma joins two assignments into one loop body, so both arrays are filled for each index.
    for (int i = 287; i <= 294; ++i) a._esys_bus_bit_add[i] = 0x3F, a._esys_amperage[i] = 5;
    for (int i = 327; i <= 334; ++i) a._esys_bus_bit_add[i] = 0x3F, a._esys_amperage[i] = 5;
    a._num_engn = 2;
    show(5);
    // The loads of the two engines that exist must keep their buses and their amperage when the
    // page is drawn.
    for (int i : {287, 288, 327, 328}) {
        EXPECT_NE(row_of(&a._esys_amperage[i]), nullptr) << i;
        EXPECT_EQ(a._esys_bus_bit_add[i], 0x3F) << i;
        EXPECT_EQ(a._esys_amperage[i], 5) << i;
    }
    // Engines 3 to 8 lose their rows, and drawing also zeroes their buses and amperage, so a load
    // that nobody can see does not go on drawing current.
    for (int e = 2; e < 8; ++e)
        for (int i : {287 + e, 327 + e}) {
            EXPECT_EQ(row_of(&a._esys_amperage[i]), nullptr) << i;
            EXPECT_EQ(a._esys_bus_bit_add[i], 0) << i;
            EXPECT_EQ(a._esys_amperage[i], 0) << i;
        }
    // The first starter 80 below the last fuel pump; 525 starts the column
    // at x 890.
    EXPECT_EQ(row_of(&a._esys_amperage[287])->x, 690);
    EXPECT_EQ(row_of(&a._esys_amperage[287])->y, 675);
    // The second pump is 40 below the first and a new group starts 80 below that, so the first
    // starter is at 675 - 40 - 80 = 555.
    EXPECT_EQ(row_of(&a._esys_amperage[327])->y, 675 - 40 - 80);
    EXPECT_EQ(row_of(&a._esys_amperage[525])->x, 940);
    EXPECT_EQ(row_of(&a._esys_amperage[525])->y, 675);
    EXPECT_EQ(row_of(&a._esys_amperage[151])->x, 190);
    EXPECT_EQ(row_of(&a._esys_amperage[166])->y, 75);
    EXPECT_EQ(row_of(&a._esys_amperage[205])->x, 440);
    EXPECT_EQ(row_of(&a._esys_amperage[205])->y, 435);
    bool named = false;
    for (const BTN_trace_row& t : labels()) named = named || t.caption == "electric fuel pump #2:";
    EXPECT_TRUE(named);

    // Raising the count brings the rows back as unassigned loads.
    a._num_engn = 4;
    show(5);
    EXPECT_NE(row_of(&a._esys_amperage[290]), nullptr);
    // Lowering the count had zeroed this load, and that is final: the row returns empty and does
    // not recover the earlier 0x3F.
    EXPECT_EQ(a._esys_bus_bit_add[290], 0);
}

TEST_F(systems_window, bus2_keeps_every_row_on_the_canvas)
{
    acf_struct& a = *acf;
    a._num_buses = 6;
    const struct {
        int engines;
        // Where load 525 goes depends on how much the engine rows fill. Without engines it tops
        // the column at x 640; with 1 or 7 it tops the one at 890; with 8 the last starter takes
        // that top place and 525 moves down to 635.
        float x525, y525;
    } cases[] = {{0, 640, 675}, {1, 890, 675}, {7, 890, 675}, {8, 890, 635}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engines);
        a._num_engn = c.engines;
        show(5);
        for (const BTN_trace_row& r : controls()) {
            // A field's right edge is estimated at 10 units per digit, so a three-digit field at x
            // 940 ends at 970. Boxes have no digits and are checked by their x alone.
            EXPECT_LE(r.x + 10.0f * r.digits, 1014) << r.caption;
            EXPECT_GE(r.y, 20) << r.caption;
        }
        EXPECT_EQ(row_of(&a._esys_amperage[525])->x, c.x525 + 50);
        EXPECT_EQ(row_of(&a._esys_amperage[525])->y, c.y525);
    }
    // 8 engines: 334 tops the last column, 525 to 527 go on below it.
    EXPECT_EQ(row_of(&a._esys_amperage[334])->x, 940);
    EXPECT_EQ(row_of(&a._esys_amperage[334])->y, 675);
    EXPECT_EQ(row_of(&a._esys_amperage[526])->y, 595);
    EXPECT_EQ(row_of(&a._esys_amperage[527])->y, 555);
}

// ------------------------------------------------------------------ Limits

TEST_F(systems_window, limits1_controls)
{
    acf_struct& a = *acf;
    // The page is drawn before the table is built, because range_rows reads the current values as
    // the limits of the neighbouring fields.
    show(6);
    std::vector<want> t;
// Expands a name into the addresses of its four range limits and two yellow boxes, in the order
// range_rows takes them. It needs a local variable called a, and serves both limits tests before
// it is undefined.
#define R(name) &a._red_lo_##name, &a._green_lo_##name, &a._green_hi_##name, &a._red_hi_##name, \
                &a._yel_lo_##name, &a._yel_hi_##name
    range_rows(t, 660, 3, 0, "N1", "|(%)", R(N1));
    range_rows(t, 612, 3, 0, "N2", "|(%)", R(N2));
    range_rows(t, 564, 3, 2, "EPR", "|(ratio to ambient pressure)", R(EPR));
    range_rows(t, 516, 5, 0, "fuel flow ", "|(pounds per hours in turbines, gallons per hour in recips)", R(FF));
    range_rows(t, 420, 5, 0, "", "|(percent or ft-lb)", R(TRQ), &a._TRQ_is_pcnt, "torque|percent", "torque|ft-lb");
    range_rows(t, 372, 5, 0, "", "|(percent or horsepower)", R(pwr), &a._pwr_is_pcnt, "power|percent",
               "power|horsepower");
    // Where a row also has a maximum or nominal field, the page draws that field at the left
    // before the range, so it has to be pushed first.
    t.push_back(flt(150, 276, 5, 2, 1, 999.99f, "max MP|(max POWER, redline RPM, sea level, ISA)", &a._max_MP_limit));
    range_rows(t, 276, 5, 2, "", "|(inches)", R(MP));
    t.push_back(flt(160, 228, 4, 0, 1, 9999, "max ITT or TIT based on engine type|", &a._max_ITT));
    range_rows(t, 228, 4, 0, "", "|(degrees C or F)", R(ITT), &a._ITT_is_C, "|degrees C", "|degrees F");
    t.push_back(flt(160, 180, 4, 0, 1, 9999, "max EGT|", &a._max_EGT));
    range_rows(t, 180, 4, 0, "", "|(degrees C or F)", R(EGT), &a._EGT_is_C, "|degrees C", "|degrees F");
    t.push_back(flt(160, 132, 4, 0, 1, 9999, "max CHT|", &a._max_CHT));
    range_rows(t, 132, 4, 0, "", "|(degrees C or F)", R(CHT), &a._CHT_is_C, "|degrees C", "|degrees F");
    expect_controls(t);
    // The first fields of a five-, four- and three-digit row.
    EXPECT_EQ(row_of(&a._red_lo_FF)->x, 350);
    EXPECT_EQ(row_of(&a._red_lo_ITT)->x, 360);
    EXPECT_EQ(row_of(&a._red_lo_N1)->x, 370);
}

TEST_F(systems_window, limits1_ranges_rise_and_torque_radios_store)
{
    acf_struct& a = *acf;
    a._red_lo_N1 = 50;
    a._green_lo_N1 = 60;
    a._green_hi_N1 = 90;
    a._red_hi_N1 = 100;
    show(6);
    a._red_lo_N1 = 95;  // raised above the green low end
    show(6);
    // Each field takes the one before it as its minimum and they are drawn in rising order, so a
    // single frame carries the change along: 60 and 90 become 95, while 100 is already high enough
    // and stays.
    EXPECT_EQ(a._green_lo_N1, 95);
    EXPECT_EQ(a._green_hi_N1, 95);
    EXPECT_EQ(a._red_hi_N1, 100);
    a._red_lo_N1 = 120;
    show(6);
    EXPECT_EQ(a._green_lo_N1, 120);
    EXPECT_EQ(a._green_hi_N1, 120);
    // 120 is above all the others, so it runs through to the last. Raising a low end can therefore
    // overwrite the three values after it.
    EXPECT_EQ(a._red_hi_N1, 120);

    a._TRQ_is_pcnt = 0;
    // The radios of the torque row at y 420 stand at 428 and 412, so 431 and 415 hit the percent
    // and the ft-lb one.
    click(6, 220, 431);
    EXPECT_EQ(a._TRQ_is_pcnt, 1);
    click(6, 220, 415);
    EXPECT_EQ(a._TRQ_is_pcnt, 0);
    a._max_MP_limit = 0.25f;
    show(6);
    EXPECT_EQ(a._max_MP_limit, 1) << "a maximum below 1 becomes 1";
}

TEST_F(systems_window, limits2_controls)
{
    acf_struct& a = *acf;
    // With no generators the page leaves out the per-generator fields and their heading, which
    // keeps this table to the fixed controls.
    a._num_generators = 0;
    show(7);
    std::vector<want> t;
    t.push_back(flt(170, 660, 3, 0, 1, 999, "max oil temp|", &a._max_oilT));
    range_rows(t, 660, 3, 0, "", "|(degrees C or F)", R(oilT), &a._oilT_is_C, "|degrees C", "|degrees F");
    t.push_back(flt(170, 612, 3, 0, 1, 999, "nominal oil pressure|(any units)", &a._nom_oilP));
    range_rows(t, 612, 3, 0, "", "|(any units)", R(oilP));
    t.push_back(flt(160, 564, 4, 1, 1, 999.9f, "nominal fuel pressure|(any units)", &a._nom_fuelP));
    range_rows(t, 564, 4, 1, "", "|(any units)", R(fuelP));
    t.push_back(flt(840, 564, 3, 0, 1, 999, "electric fuel pump press|", &a._elec_fuelP));
    t.push_back(flt(890, 564, 3, 0, 1, 999, "|low fuel press warning", &a._warn_fuelP));
    t.push_back(flt(170, 468, 3, 1, 1, 99.9f, "nominal battery voltage|(volts)", &a._nom_bat_volt));
    range_rows(t, 468, 3, 1, "", "|(volts)", R(bat_volt));
    t.push_back(flt(170, 420, 3, 0, 1, 999, "max battery amperage|(amps)", &a._max_bat_amp));
    range_rows(t, 420, 3, 0, "", "|(amps)", R(bat_amp));
    t.push_back(flt(170, 372, 3, 1, 1, 99.9f, "nominal generator voltage|(volts)", &a._nom_gen_volt));
    range_rows(t, 372, 3, 1, "", "|(volts)", R(gen_volt));
    t.push_back(flt(170, 324, 3, 0, 1, 999, "max generator amperage|(amps)", &a._max_gen_amp0));
    range_rows(t, 324, 3, 0, "", "|(amps)", R(gen_amp));
    t.push_back(flt(180, 228, 4, 1, 1, 999.9f, "nominal xmsn pressure|(any units)", &a._max_xmsn_P));
    range_rows(t, 228, 4, 1, "", "|(any units)", R(xmsn_P));
    t.push_back(flt(180, 180, 4, 1, 1, 999.9f, "nominal xmsn temperature|(any units)", &a._max_xmsn_T));
    range_rows(t, 180, 4, 1, "", "|(any units)", R(xmsn_T));
    t.push_back(flt(180, 84, 3, 1, 1, 99.9f, "max instrument suction|(any units)", &a._max_vac));
    range_rows(t, 84, 3, 1, "", "|(any units)", R(vac));
    // A fixed 100 is shown here and cannot be edited. There is no bound field, and both lo and hi
    // are expected to hold the value.
    t.push_back({"display", 180, 36, 3, 0, 100, 100, "APU N1|", nullptr});
    range_rows(t, 36, 3, 0, "", "|(any units)", R(N1_apu));
#undef R
    expect_controls(t);
    EXPECT_TRUE(labels().empty()) << "no generators: no \"max output each generator\"";
}

TEST_F(systems_window, limits2_generator_fields_follow_the_count)
{
    acf_struct& a = *acf;
    a._num_generators = 5;
    // All eight entries start below the minimum of 1, so the entries that drawing has touched can
    // be told from the rest.
    for (float& m : a._max_gen_amp_per_gen) m = 0.5f;
    show(7);
    const float xs[5] = {760, 810, 860, 910, 760}, ys[5] = {324, 324, 324, 324, 274};
    for (int k = 0; k < 5; ++k) {
        const BTN_trace_row* r = row_of(&a._max_gen_amp_per_gen[k]);
        ASSERT_NE(r, nullptr) << k;
        EXPECT_EQ(r->x, xs[k]) << k;
        EXPECT_EQ(r->y, ys[k]) << k;
        EXPECT_EQ(r->caption, "|(amps)") << k;
        EXPECT_EQ(a._max_gen_amp_per_gen[k], 1) << k;
    }
    for (int k = 5; k < 8; ++k) {
        EXPECT_EQ(row_of(&a._max_gen_amp_per_gen[k]), nullptr) << k;
        // A generator beyond the count has no field, so its value is neither raised to 1 nor
        // cleared.
        EXPECT_EQ(a._max_gen_amp_per_gen[k], 0.5f) << k;
    }
    const std::vector<BTN_trace_row> texts = labels();
    // The heading appears once, centred over the four columns at x 835, however many generators
    // there are.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].caption, "max output each generator");
    EXPECT_EQ(texts[0].x, 835);
    EXPECT_EQ(texts[0].y, 354);
    EXPECT_EQ(texts[0].decimals, 1);
}

// ------------------------------------------------------------------ Bouncers, Sliders, Arc Colors

TEST_F(systems_window, bouncer_rows)
{
    acf_struct& a = *acf;
    show(8);
    std::vector<want> t;
    for (int b = 0; b < 14; ++b) {
        // Fourteen rows, 50 apart, run from y 680 down to 30.
        const float y = 680 - 50.0f * b;
        t.push_back(chk(80, y, "has this bouncer|", &a._bouncer_exists[b]));
        t.push_back(chk(95, y, "|bouncer can float freely", &a._bouncer_can_float[b]));
        t.push_back(flt(265, y, 4, 2, 0, 99.99f, "redline rotor acceleration|(G)", &a._bouncer_rotor_acc[b]));
        // The caption names longitudinal, lateral and vertical, but the array keeps them in
        // another order: the first field edits [2], then come [0] and [1]. The damping fields
        // below follow the same order, and binding them as 0, 1, 2 would silently swap axes.
        t.push_back(flt(445, y, 4, 0, 0, 9999, "spring k per unit mass lon, lat, vert|", &a._bouncer_spring_k[b][2]));
        t.push_back(flt(505, y, 4, 0, 0, 9999, "|", &a._bouncer_spring_k[b][0]));
        t.push_back(flt(565, y, 4, 0, 0, 9999, "|", &a._bouncer_spring_k[b][1]));
        t.push_back(flt(735, y, 3, 1, 0, 99.9f, "damp k per unit mass lon, lat, vert|", &a._bouncer_damp_k[b][2]));
        t.push_back(flt(785, y, 3, 1, 0, 99.9f, "|", &a._bouncer_damp_k[b][0]));
        t.push_back(flt(835, y, 3, 1, 0, 99.9f, "|", &a._bouncer_damp_k[b][1]));
        t.push_back(flt(960, y, 4, 2, 0, 99.99f, "max travel|", &a._bouncer_pos_limit[b]));
    }
    expect_controls(t);
}

TEST_F(systems_window, slider_rows)
{
    acf_struct& a = *acf;
    // The loop builds references into the list by index, so a list of another length must stop the
    // test here.
    ASSERT_EQ(a._slid.size(), 24u);
    show(9);
    std::vector<want> t;
    for (int s = 0; s < 24; ++s) {
        // Twelve sliders fill a column. Slider 13 has s = 12, so it starts the second column at X
        // 611 and Y 665, with its time field at 581.
        const float X = 105 + 506.0f * (s / 12), Y = 665 - 50.0f * (s % 12);
        acf_slid& sl = a._slid[static_cast<size_t>(s)];
        t.push_back(flt(X - 30, Y, 4, 1, 0, 999.9f, "#" + std::to_string(s + 1) + " time|(sec)", &sl._slider_time));
        t.push_back(flt(X + 60, Y, 2, 1, 0, 9.9f, "|(power)", &sl._slider_power));
        t.push_back(chk(X + 147, Y + 20, "|dataref", &sl._slider_has_dataref));
        t.push_back({"path", X + 165, Y, 150, 16, 999, 0, "|", &sl._dataref_str});
    }
    expect_controls(t);
    const BTN_trace_row* thirteen = row_of(&a._slid[12]._slider_time);
    EXPECT_EQ(thirteen->x, 581);
    EXPECT_EQ(thirteen->y, 665);
    // The traced caption goes on with the help text, so only its beginning is compared; rfind with
    // position 0 is a test for a prefix.
    EXPECT_EQ(thirteen->caption.rfind("#13 time|(sec)", 0), 0u);
    EXPECT_EQ(row_of(&a._slid[0]._dataref_str)->width, 225);

    // A damaged list shorter than 24 draws the sliders it has.
    a._slid.resize(3);
    show(9);
    // Three sliders with four controls each. The page must take its row count from the list and
    // not from a fixed 24, or it would read past the end.
    EXPECT_EQ(controls().size(), 12u);
}

TEST_F(systems_window, arc_colours)
{
    acf_struct& a = *acf;
    // One value above 1, one below 0 and one with more decimals than the field shows. The first
    // two are pulled into the range when drawn, and the third must not be rounded.
    a._rgb_yellow_arc[1] = 1.5f;
    a._rgb_red_arc[2] = -0.2f;
    a._rgb_green_arc[0] = 0.333f;
    show(10);
    std::vector<want> t;
    // The pointers lead into the aircraft's own arrays, so the table checks that the three fields
    // of a row edit red, green and blue in that order.
    const struct {
        float y;
        float* rgb;
        const char* caption;
    } rows[] = {{615, a._rgb_green_arc, "green-arc color|"},
                {565, a._rgb_yellow_arc, "yellow-arc color|"},
                {515, a._rgb_red_arc, "red-line color|"}};
    for (const auto& r : rows) {
        t.push_back(flt(400, r.y, 3, 2, 0, 1, r.caption, &r.rgb[0]));
        t.push_back(flt(450, r.y, 3, 2, 0, 1, "|", &r.rgb[1]));
        t.push_back(flt(500, r.y, 3, 2, 0, 1, "|-(red, green, blue)", &r.rgb[2]));
    }
    expect_controls(t);
    EXPECT_EQ(a._rgb_yellow_arc[1], 1.0f);
    EXPECT_EQ(a._rgb_red_arc[2], 0.0f);
    EXPECT_EQ(a._rgb_green_arc[0], 0.333f);  // shown as 0.33, kept until edited
}

// ------------------------------------------------------------------ pixels

// On real pixels a load's name ends at x - 10, just left of its boxes
// (right-aligned text), and a bus's base-load text stands on its own row.
TEST_F(systems_window, bus_labels_end_beside_their_boxes)
{
    acf->_num_buses = 6;
    // Pure green is a colour that can be picked out from the boxes and the black background by its
    // channels.
    ui_palette.set_rgb(52, 0, 1, 0);  // the labels' colour: pure green
    // Window points (500..755, 550..805) in the 256 x 256 context.
    window_record.content_x = -500;
    // The shift puts window point (630, 680) on canvas pixel (130, 130), with room on both sides
    // for the text and the boxes.
    window_record.content_y = -550;
    OGL_set_ui_view();
    // The canvas is cleared before the page is drawn, so what is read back later comes from this
    // one frame.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    show(4);
    // Counts the pixel columns from x0 to x1 that hold at least one green pixel between y0 and y1.
    // Columns are counted, not pixels, because the question is how far the text reaches sideways.
    // The thresholds let partly covered edge pixels count too.
    auto green_columns = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int x = x0; x <= x1; ++x) {
            bool any = false;
            for (int y = y0; y <= y1 && !any; ++y) {
                unsigned char p[4];
                // Turns window coordinates back into canvas pixels with the same offsets that were
                // set for the window above.
                read_pixel(x - 500, y - 550, p);
                any = p[1] > 120 && p[0] < 80 && p[2] < 80;
            }
            n += any ? 1 : 0;
        }
        return n;
    };
    // "gear actuator system:" at (630, 680) and "bus 1-2-3, 4-5-6" at
    // (630, 670), right-aligned; the boxes of row 88 begin at x 638.
    EXPECT_GT(green_columns(624, 630, 664, 690), 0) << "the text reaches x - 10";
    // Of these 41 columns more than 20 must hold green, which a stray mark could not do. Text
    // starting at x 630 instead of ending there would leave them empty.
    EXPECT_GT(green_columns(560, 600, 664, 690), 20) << "and runs to the left";
    // The six columns between the end of the text and the first box have to stay free, which shows
    // that the right alignment holds on real pixels and not just in the trace.
    EXPECT_EQ(green_columns(632, 637, 664, 690), 0) << "nothing between the text and the boxes";
}
