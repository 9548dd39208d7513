// Windows 608, 609 and 610 drawn in a real context: every control of a wing
// tab, a misc-wing tab and a pylon tab from the control trace, the tab to
// part mapping, the flex page, "snap to", the pylon boxes, the relative
// pylon location, the exclusive trailing-edge flags and the side radios.
#include <cmath>

#include "acf/part_name.h"
#include "design/design_pages.h"
#include "design/design_rows.h"
#include "design/page_wings.h"
#include "design_page_fixture.h"
#include "ogl/OGL_draw_record.h"
#include "gui/butn_fields.h"

namespace {
// The unit goes in before the axis, so the expected arm captions come out of the caption functions
// themselves instead of being spelled out here. The axis letter has to match the coordinate the
// field edits: 'z' for "long arm", 'x' for "lat arm", 'y' for "vert arm".
std::string arm(const std::string& caption, char axis) { return BTN_arm_caption(BTN_unit_caption(caption, "ft"), axis); }
// Expected caption of a table cell. A nonzero keep_left keeps the row name left of the bar, zero
// drops it and leaves the help text. The element table passes i == 0, so the name is expected in
// column 0 alone.
std::string col(const std::string& caption, int keep_left)
{
    std::string out;
    rebuild_label(caption, &out, keep_left, 0);
    return out;
}

// Shared ground for the wing windows. A test calls open() to choose window and tab, marks parts
// present with exists(), draws with drawer(), then checks the control trace or the aircraft data
// that the frame changed. Tabs, the snap choice and the chord switch are globals, so they are put
// back around each test.
class wing_windows : public design_page {
protected:
    void SetUp() override
    {
        design_page::SetUp();
        if (HasFatalFailure()) return;
        // Start with no part present. The "snap to" list and the element table both depend on
        // presence, so a part left over from the loaded aircraft would add pop-up entries or rows
        // that a test does not expect.
        for (acf_part& p : acf()._part) p._part_specs_eq = 0;
        wing_customize_chords = 0;
        wing_snap_choice = 0;
        acf()._num_engn = 1;
    }
    void TearDown() override
    {
        // The tab numbers outlive the fixture, so a test that ends on, say, tab 19 of window 609
        // would otherwise hand that tab to the next user of the window.
        window_tab[608] = window_tab[609] = window_tab[610] = 0;
        wing_customize_chords = 0;
        wing_snap_choice = 0;
        design_page::TearDown();
    }
    // Window id, tab and content size as the design frame leaves them.
    void open(int window, int tab, float w, float h)
    {
        // Nothing is drawn here, so this must run before the frame. The height matters to the
        // expected places: the "snap to" bar stands 36 points under the content top in windows 608
        // and 610, which gives 724 for a height of 760 and 688 for 724.
        window_record.win_enum = window;
        window_tab[window] = tab;
        window_record.content_w = w;
        window_record.content_h = h;
        // Window 609 has two rows of tabs and needs twice the top margin of the other two.
        layout_top = window == 609 ? 64 : 32;
    }
    // The same field is what a pylon box in window 610 edits, so a tap there can change what this
    // set.
    void exists(int p, int on = 1) { acf()._part[p]._part_specs_eq = static_cast<uint8_t>(on); }
    acf_wing& wing(int p) { return acf()._wing[p]; }
    acf_part& part(int p) { return acf()._part[p]; }
    std::function<void()> drawer()
    {
        // The aircraft is looked up again at each draw, so one drawer sees the edits a test makes
        // between frames.
        return [this] { draw_wing_window(acf()); };
    }

    // The controls every wing tab shows for part p, whatever its kind.
    std::vector<expected> common_rows(int p)
    {
        // The rows hold addresses inside the live aircraft, so a control is matched by the field
        // it edits. That is how a test tells part 9's fields from part 25's although both stand at
        // the same places.
        acf_struct& a = acf();
        acf_wing& w = a._wing[p];
        acf_part& q = a._part[p];
        const char* chord = "25% chord of the wing root";
        return {
            {&w._semilen_SEG, "arm", 100, 615, 5, 2, 0, 999.99f,
             BTN_unit_caption("semi-length|(wing semi-length, root to tip, ALONG THE 25% CHORD, not span (--) { The "
                              "length of each wing along the line through the 25% chord points, from root to tip.",
                              "ft")},
            {&w._Croot, "arm", 100, 565, 5, 2, 0, 999.99f, ""},
            {&w._Ctip, "arm", 100, 515, 5, 2, 0, 999.99f, ""},
            {&w._sweep_design, "float", 270, 565, 3, 1, -90, 90, "sweep|(deg) { The angle the wing is swept back."},
            {&w._dihed_design, "float", 260, 515, 4, 1, -90, 90, "dihedral| { The angle the wing is raised."},
            {&q._part_z, "arm", 470, 615, 5, 2, -999.99f, 999.99f, arm(std::string("long arm|(--) { ") + chord, 'z')},
            {&q._part_x, "arm", 470, 565, 5, 2, -999.99f, 999.99f, arm(std::string("lat arm|(--) { ") + chord, 'x')},
            {&q._part_y, "arm", 470, 515, 5, 2, -999.99f, 999.99f, arm(std::string("vert arm|(--) { ") + chord, 'y')},
            {&q._part_tex, "check", 790, 650, 0, 0, 0, 1, "use second aircraft texture|for this part"},
            {&q._top_t2, "float", 650, 615, 4, 3, 0, 1, "texture top|(ratio, top of wing)"},
            {&q._top_s1, "float", 620, 565, 4, 3, 0, 1, "left"},
            {&q._top_s2, "float", 680, 565, 4, 3, 0, 1, "|right (ratio)"},
            {&q._top_t1, "float", 650, 515, 4, 3, 0, 1, "texture bot|(ratio, top of wing)"},
            {&q._bot_t2, "float", 880, 615, 4, 3, 0, 1, "texture top|(ratio, bottom of wing)"},
            {&q._bot_s1, "float", 850, 565, 4, 3, 0, 1, "left"},
            {&q._bot_s2, "float", 910, 565, 4, 3, 0, 1, "|right (ratio)"},
            {&q._bot_t1, "float", 880, 515, 4, 3, 0, 1, "texture bot|(ratio, bottom of wing)"},
            {&wing_customize_chords, "check", 500, 463, 0, 0, 0, 1, "|customize chords"},
        };
    }

    // The element table of wing w with n columns: the count, then per column
    // the incidence and the 23 flag boxes, the row names only in column 0.
    void expect_element_table(acf_wing& w, int n)
    {
        std::vector<expected> rows = {{&w._els, "int", 40, 428, 2, 0, 1, 10, ""}};
        // The order here is the order of the rows from top to bottom, because row r is expected at
        // y = 394 - 17 r. Flap 1 has index 9 and so stands at 241; the last row, index 22, stands
        // at 20. Inserting a flag shifts the expected place of those after it.
        int32_t* const flags[23] = {w._ailn1,     w._ailn2,     w._spoi1,     w._spoi2,     w._yawbr,     w._elev1,
                                    w._elev2,     w._rudd1,     w._rudd2,     w._flap1,     w._flap2,     w._slat1,
                                    w._slat2,     w._sbrk1,     w._sbrk2,     w._inc_ailn1, w._inc_ailn2, w._inc_elev1,
                                    w._inc_elev2, w._inc_rudd1, w._inc_rudd2, w._inc_vect,  w._inc_trim};
        for (int i = 0; i < n; ++i) {
            // Columns are 46 points apart and the boxes sit 16 right of the incidence field:
            // column 2 has its field at x 228 and its boxes at 244.
            const float x = 136.0f + 46.0f * i;
            rows.push_back({&w._incidence[i], "float", x, 428, 3, 1, -99.9f, 99.9f,
                            col("-incidence { How much the element is aimed up at the front, in degrees.", i == 0)});
            for (int r = 0; r < 23; ++r) rows.push_back({&flags[r][i], "check", x + 16, 394.0f - 17.0f * r, 0, 0, 0, 1, ""});
        }
        expect_controls(rows);
    }
};

}  // namespace

TEST_F(wing_windows, wing_1_shows_every_control_at_its_place)
{
    open(608, 0, 1020, 760);
    exists(9);
    exists(11);
    exists(18);
    exists(8);  // a left part: never a candidate
    // Three elements give a middle and a last column to check, while index 3 of each flag array
    // must stay without a control.
    wing(9)._els = 3;
    idle(drawer());
    expect_controls(common_rows(9));
    expect_element_table(wing(9), 3);

    const std::vector<BTN_trace_row> pops = rows_of("popup");
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].x, 872.0f);
    EXPECT_EQ(pops[0].y, 724.0f);
    EXPECT_EQ(pops[0].value, &wing_snap_choice);
    // The listed names run in ascending part order, joined by a dash. Part 9 is missing because a
    // wing cannot snap to itself.
    EXPECT_EQ(pops[0].caption, "snap to " + part_name(11) + "-" + part_name(18));
    EXPECT_TRUE(rows_of("radio").empty()) << "a right-hand master has no side";

    // Row names stand once, left of column 0; the help stays in every column.
    const BTN_trace_row* flap0 = row_of(&wing(9)._flap1[0]);
    const BTN_trace_row* flap2 = row_of(&wing(9)._flap1[2]);
    ASSERT_TRUE(flap0 && flap2);
    EXPECT_EQ(flap0->caption, "-flap 1| { Flap set 1: more lift and more drag when deployed.");
    EXPECT_EQ(flap2->caption, "| { Flap set 1: more lift and more drag when deployed.");
    EXPECT_EQ(row_of(&wing(9)._flap1[3]), nullptr) << "only three columns";
    // 18 common rows, the pop-up, the count and 3 x 24 element controls.
    EXPECT_EQ(BTN_trace.rows.size(), 18u + 1u + 1u + 3u * 24u);
}

TEST_F(wing_windows, misc_wing_6_has_side_radios_and_its_snap_to_pop_up)
{
    open(609, 5, 1020, 756);
    // Tab 5 of window 609 edits part 20 + 5.
    exists(25);
    exists(9);
    wing(25)._els = 1;
    // The left side is stored as -1. It is already a whole side, so the frame has to leave it as
    // it is, which the last check confirms.
    wing(25)._is_right_mult = -1;
    idle(drawer());
    expect_controls(common_rows(25));
    expect_element_table(wing(25), 1);
    const std::vector<BTN_trace_row> pops = rows_of("popup");
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].caption, "snap to " + part_name(9));
    const std::vector<BTN_trace_row> radios = rows_of("radio");
    ASSERT_EQ(radios.size(), 2u);
    EXPECT_EQ(radios[0].x, 325.0f);
    EXPECT_EQ(radios[0].y, 525.0f);
    EXPECT_EQ(radios[0].caption, "|(RIGHT wing)");
    EXPECT_EQ(radios[1].x, 325.0f);
    EXPECT_EQ(radios[1].y, 505.0f);
    EXPECT_EQ(radios[1].caption, "|(LEFT wing)");
    EXPECT_EQ(wing(25)._is_right_mult, -1.0f);
}

// Window 609: "snap to" and its pop-up stand under the two tab rows (whose
// lower band reaches down to 94 points under the top) and inside the window,
// clear of every other control and text, in every tab and with the widest
// part names listed.
TEST_F(wing_windows, misc_wing_snap_to_stands_under_the_tab_rows_inside_the_window)
{
    for (int p : {9, 39, 55}) exists(p);
    for (const int tab : {0, 19}) {
        SCOPED_TRACE(tab);
        open(609, tab, 1020, 756);
        exists(20 + tab);
        // The record is emptied first and switched on for one frame only. Items from the other
        // tab's frame would otherwise be compared with this one and show up as false overlaps.
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        idle(drawer());
        OGL_draw_record.on = false;
        ASSERT_EQ(rows_of("popup").size(), 1u);
        std::vector<OGL_draw_item> mine, others;
        for (const OGL_draw_item& it : OGL_draw_record.items) {
            // A panel that controls stand on would count as overlapping them, and the caret is not
            // part of the layout, so neither is compared.
            if (it.what == draw_panel || it.what == draw_caret) continue;
            // An item stores its owner as an index into the record's owner list. Kind and caption
            // together pick out the "snap to" control; whatever else was drawn goes to the other
            // list.
            const OGL_draw_owner& o = OGL_draw_record.owners[static_cast<size_t>(it.owner)];
            (o.kind == "popup" && o.caption == "snap to" ? mine : others).push_back(it);
        }
        OGL_draw_record_clear();
        // Without this the loops below would pass on an empty list and prove nothing.
        ASSERT_GE(mine.size(), 2u);  // the bar and the caption
        for (const OGL_draw_item& a : mine) {
            EXPECT_GE(a.x0, 0);
            EXPECT_LE(a.x1, 1020);
            // The limit is 756 - 94 = 662, the lower edge of the tab band.
            EXPECT_LE(a.y1, 756 - 94) << a.text;
            // Two boxes overlap only if they do so on both axes. The comparisons are strict, so
            // boxes that merely share an edge are accepted.
            for (const OGL_draw_item& b : others)
                EXPECT_FALSE(a.x1 > b.x0 && a.x0 < b.x1 && a.y1 > b.y0 && a.y0 < b.y1)
                    << a.text << " [" << a.x0 << " " << a.y0 << " " << a.x1 << " " << a.y1 << "] and " << b.text << " ["
                    << b.x0 << " " << b.y0 << " " << b.x1 << " " << b.y1 << "]";
        }
        // Removes the edited part again, so that part 20 does not become one more "snap to"
        // candidate when tab 19 is drawn.
        exists(20 + tab, 0);
    }
}

TEST_F(wing_windows, pylon_1_with_four_engines_shows_one_box_per_engine)
{
    open(610, 0, 1020, 724);
    acf()._num_engn = 4;
    exists(40);
    exists(9);
    wing(40)._els = 1;
    idle(drawer());
    expect_controls(common_rows(40));
    const std::vector<BTN_trace_row> pops = rows_of("popup");
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].x, 872.0f);
    EXPECT_EQ(pops[0].y, 688.0f);
    // Engine e's box edits the presence flag of part 40 + e and stands at x = 300 + 20 e. Parts 41
    // to 43 are absent here and still have a box, since the box is the way to switch them on.
    for (int e = 0; e < 4; ++e) {
        SCOPED_TRACE(e);
        const BTN_trace_row* r = row_of(&part(40 + e)._part_specs_eq);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->kind, "check");
        EXPECT_EQ(r->x, 300.0f + 20 * e);
        EXPECT_EQ(r->y, 687.0f);
        EXPECT_EQ(r->caption, e == 0 ? "-Engine Has Pylon { Whether this engine has a pylon." : "");
    }
    // Part 44 would belong to a fifth engine, and there are four.
    EXPECT_EQ(row_of(&part(44)._part_specs_eq), nullptr);
    EXPECT_EQ(rows_of("radio").size(), 2u);

    // An engine count past the eight slots stops at the last pylon part.
    acf()._num_engn = 50;
    // Tab 1 edits part 48, and the boxes for it end at part 55. Part 56 would be the next address
    // if the engine count alone set the limit.
    window_tab[610] = 1;
    idle(drawer());
    EXPECT_NE(row_of(&part(55)._part_specs_eq), nullptr);
    EXPECT_EQ(row_of(&part(56)._part_specs_eq), nullptr);
}

TEST_F(wing_windows, each_tab_edits_its_part)
{
    struct tab_case { int window, tab, part; };
    // In window 608 tabs 0 to 4 step by two parts, 9 + 2 x tab, so tab 3 is part 15; tabs 5 and 6
    // are the neighbours 18 and 19. Window 609 is 20 + tab, and window 610 jumps by eight, from 40
    // to 48.
    const tab_case cases[] = {{608, 0, 9},   {608, 1, 11},  {608, 3, 15},  {608, 4, 17}, {608, 5, 18},
                              {608, 6, 19},  {609, 0, 20},  {609, 4, 24},  {609, 19, 39}, {610, 0, 40},
                              {610, 1, 48}};
    for (const tab_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window) + " tab " + std::to_string(c.tab));
        EXPECT_EQ(wing_part_of_tab(c.window, c.tab), c.part);
        open(c.window, c.tab, 1024, 768);
        idle(drawer());
        const BTN_trace_row* r = row_of(&wing(c.part)._semilen_SEG);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->x, 100.0f);
        // Length, root chord, tip chord and three location arms make six; a second part drawn on
        // the same tab would make twelve.
        EXPECT_EQ(rows_of("arm").size(), 6u) << "one part only";
    }
    // Tab 7 of window 608 is the flex page and belongs to no wing. The other two cases are a tab
    // past the end and a window that is not a wing window.
    EXPECT_EQ(wing_part_of_tab(608, 7), -1);
    EXPECT_EQ(wing_part_of_tab(610, 2), -1);
    EXPECT_EQ(wing_part_of_tab(611, 0), -1);
}

TEST_F(wing_windows, wing_flex_shows_only_its_three_fields)
{
    open(608, 7, 1020, 760);
    // Part 9 is present, yet none of its rows may appear: the three flex values belong to the
    // whole aircraft.
    exists(9);
    idle(drawer());
    expect_controls({
        {&acf()._wing_frac_mass, "float", 450, 515, 3, 2, 0.01f, 0.99f, ""},
        {&acf()._wing_mid_dihed_per_g, "float", 450, 565, 3, 2, 0, 9.99f, ""},
        {&acf()._wing_damp_rat, "float", 450, 465, 3, 2, 0.01f, 9.99f, ""},
    });
    EXPECT_EQ(BTN_trace.rows.size(), 3u);
    // A search limited to position 0 is a prefix test, so the caption is checked up to the brace
    // and the help text after it is left open.
    EXPECT_EQ(row_of(&acf()._wing_frac_mass)->caption.rfind("wing mass|(fraction of total aircraft mass) { ", 0), 0u);
}

TEST_F(wing_windows, a_pylon_location_is_relative_to_propeller_1)
{
    open(610, 0, 1020, 724);
    exists(40);
    // During the frame the fields hold the distance to part 0: 12 - 10 = 2 across and 20.25 + 4.5
    // = 24.75 along. Both are exact in single precision, so adding the offset back returns the
    // stored values.
    part(0)._part_x = 10;
    part(40)._part_x = 12;
    part(0)._part_z = -4.5f;
    part(40)._part_z = 20.25f;
    idle(drawer());
    EXPECT_FLOAT_EQ(part(40)._part_x, 12) << "added back after the rows";
    EXPECT_FLOAT_EQ(part(40)._part_z, 20.25f);
    // The ones cell of "lat arm" shows 2; typing 3 there stores 3 + 10.
    type(drawer(), 470, 565, 2, "3");
    EXPECT_FLOAT_EQ(part(40)._part_x, 13);
    EXPECT_FLOAT_EQ(part(0)._part_x, 10);
    // Outside window 610 the location is the part's own.
    open(608, 0, 1020, 760);
    exists(9);
    part(9)._part_x = 12;
    type(drawer(), 470, 565, 2, "3");
    EXPECT_FLOAT_EQ(part(9)._part_x, 13);
}

TEST_F(wing_windows, a_pylon_box_switches_the_pylon_and_gives_it_a_length)
{
    open(610, 0, 1020, 724);
    acf()._num_engn = 4;
    exists(40);
    // One length below the 0.1 minimum and one above it, to show that the minimum only raises a
    // value.
    wing(41)._semilen_SEG = 0;
    wing(42)._semilen_SEG = 5;
    // x 320 is the box of engine 1, so part 41; x 340 below is engine 2, part 42.
    tap(drawer(), 320, 690);
    EXPECT_EQ(part(41)._part_specs_eq, 1);
    EXPECT_FLOAT_EQ(wing(41)._semilen_SEG, 0.1f);
    tap(drawer(), 340, 690);
    EXPECT_EQ(part(42)._part_specs_eq, 1);
    EXPECT_FLOAT_EQ(wing(42)._semilen_SEG, 5) << "a longer pylon keeps its length";
    // Back to zero, so that a raise by the second tap can be told from the one the first tap made.
    wing(41)._semilen_SEG = 0;
    tap(drawer(), 320, 690);
    EXPECT_EQ(part(41)._part_specs_eq, 0);
    EXPECT_FLOAT_EQ(wing(41)._semilen_SEG, 0.1f) << "switching off raises it too";
    idle(drawer());
    EXPECT_EQ(part(43)._part_specs_eq, 0) << "merely shown, a box writes nothing";
}

TEST_F(wing_windows, snap_to_lists_other_present_wings_and_moves_the_root_to_a_tip)
{
    open(608, 0, 1020, 760);
    for (int p : {8, 9, 10, 12, 14, 16, 19, 30, 55}) exists(p);
    // Of the present parts, 8, 10, 12, 14 and 16 are left sides and are never offered, and part 9
    // is the wing being edited. The order counts, because the pop-up's choice is an index into
    // this list.
    EXPECT_EQ(wing_snap_candidates(acf(), 9), (std::vector<int>{19, 30, 55}));
    EXPECT_EQ(wing_snap_candidates(acf(), 30), (std::vector<int>{9, 19, 55}));

    // The tip entry of wings with 3, 0 and 14 elements (the last bounded).
    struct snap_case { int candidate, els, entry; };
    // The candidate is an index into the list of part 9 above, and the entry is the element count
    // held within 0 to 10, as the arm arrays have eleven entries. A count of 14 therefore reads
    // entry 10.
    const snap_case cases[] = {{0, 3, 3}, {1, 0, 0}, {2, 14, 10}};
    const int parts[] = {19, 30, 55};
    for (const snap_case& c : cases) {
        SCOPED_TRACE(c.els);
        acf_wing& q = wing(parts[c.candidate]);
        q._els = c.els;
        // Each value names its axis and its entry. With 3 elements the root must land on 103, 203,
        // 303, so a swapped axis or a wrong entry shows in the number.
        for (int n = 0; n < 11; ++n) {
            q._crib_x_arm[n] = 100.0f + n;
            q._crib_y_arm[n] = 200.0f + n;
            q._crib_z_arm[n] = 300.0f + n;
        }
        // The draw after the pick gives the page a frame to act on the choice before the location
        // is read.
        pick(872, 724, c.candidate);
        idle(drawer());
        EXPECT_FLOAT_EQ(part(9)._part_x, 100.0f + c.entry);
        EXPECT_FLOAT_EQ(part(9)._part_y, 200.0f + c.entry);
        EXPECT_FLOAT_EQ(part(9)._part_z, 300.0f + c.entry);
    }
    // Without a candidate there is no pop-up.
    for (int p : {19, 30, 55}) exists(p, 0);
    idle(drawer());
    EXPECT_TRUE(rows_of("popup").empty());
}

TEST_F(wing_windows, a_trailing_edge_flag_clears_the_other_three_of_its_element)
{
    open(608, 0, 1020, 760);
    exists(9);
    acf_wing& w = wing(9);
    w._els = 3;
    // Sets the three trailing-edge flags other than flap 1, which is the one the test taps.
    auto set_all = [&w](int i) { w._ailn1[i] = w._ailn2[i] = w._flap2[i] = 1; };
    // Element 1 and the spoiler of element 2 serve as controls: they share a row or a column with
    // the tapped box and must not change.
    set_all(1);
    set_all(2);
    w._spoi1[2] = 1;
    // This works out to x = 136 + 92 + 16 = 244 and y = 394 - 153 = 241; the tap goes 3 points
    // higher, inside the box.
    const float x = 136 + 46 * 2 + 16, y = 394 - 17 * 9;  // flap 1 of element 2
    tap(drawer(), x, y + 3);
    EXPECT_EQ(w._flap1[2], 1);
    EXPECT_EQ(w._ailn1[2] + w._ailn2[2] + w._flap2[2], 0);
    EXPECT_EQ(w._spoi1[2], 1) << "other flags stay";
    EXPECT_EQ(w._ailn1[1] + w._ailn2[1] + w._flap2[1], 3) << "other elements stay";
    // The first tap cleared these, so they are set again to see what unchecking does to them.
    set_all(2);
    tap(drawer(), x, y + 3);
    EXPECT_EQ(w._flap1[2], 0);
    EXPECT_EQ(w._ailn1[2] + w._ailn2[2] + w._flap2[2], 0) << "unchecking clears them too";
    // Aileron 2 of element 1 clears the flaps and aileron 1 of element 1.
    w._flap1[1] = 1;
    // Column 1, row 1: x = 198, y = 380. Aileron 2 has been on since set_all(1), so this tap
    // switches it off, and the other three are cleared all the same.
    tap(drawer(), 136 + 46 + 16, 394 - 17 + 3);
    EXPECT_EQ(w._ailn2[1], 0) << "it was on";
    EXPECT_EQ(w._ailn1[1] + w._flap1[1] + w._flap2[1], 0);
}

TEST_F(wing_windows, the_element_table_bounds_the_count_and_needs_a_present_part)
{
    open(609, 0, 1024, 768);
    exists(20);
    struct els_case { int stored, shown; };
    // The bounded count is written back to the wing just by drawing: 0 and -3 become 1, 14 becomes
    // 10. Ten is also the last column the table has room for in the expected layout.
    for (els_case c : {els_case{0, 1}, els_case{14, 10}, els_case{-3, 1}, els_case{10, 10}}) {
        SCOPED_TRACE(c.stored);
        wing(20)._els = c.stored;
        idle(drawer());
        EXPECT_EQ(wing(20)._els, c.shown);
        // For 10 elements this is 2 + 230 = 232 boxes, so the number of columns drawn is checked
        // along with the stored count.
        EXPECT_EQ(rows_of("check").size(), 2u + 23u * c.shown);  // with the texture and customize boxes
    }
    // An absent misc wing keeps its other rows but shows no table.
    exists(20, 0);
    idle(drawer());
    expect_controls(common_rows(20));
    EXPECT_EQ(row_of(&wing(20)._els), nullptr);
    EXPECT_EQ(row_of(&wing(20)._incidence[0]), nullptr);
    // The part is still absent here, so the chord table must stay away too. Two angles and eight
    // texture fields make the ten float fields counted below.
    wing_customize_chords = 1;
    idle(drawer());
    EXPECT_EQ(rows_of("float").size(), 10u) << "sweep, dihedral and the texture fields only";

    // With "customize chords" the chord table stands at (90, 425).
    exists(20);
    wing(20)._els = 2;
    idle(drawer());
    // The chord table takes the place of the element table, so the element count has no control
    // while the switch is on.
    EXPECT_EQ(row_of(&wing(20)._els), nullptr);
    bool chord_table = false;
    // The row is found by its place and the start of its caption, since no field address is at
    // hand to look it up by.
    for (const BTN_trace_row& r : BTN_trace.rows)
        if (r.x == 90 && r.y == 425 && r.caption.rfind("-L.E. offset|", 0) == 0) chord_table = true;
    EXPECT_TRUE(chord_table);
}

TEST_F(wing_windows, side_radios_store_a_whole_side)
{
    struct side_case { float stored, kept; };
    // Fractions are cut toward zero, so 0.5 gives 0 and -1.7 gives -1. NAN needs its own case
    // because it has no whole part, and it would fail the comparison if it were kept, being
    // unequal to any number.
    const side_case cases[] = {{0.5f, 0}, {-1.7f, -1}, {1, 1}, {-1, -1}, {NAN, 0}};
    open(608, 5, 1020, 760);  // VERT STAB 1, part 18
    for (const side_case& c : cases) {
        SCOPED_TRACE(c.stored);
        wing(18)._is_right_mult = c.stored;
        idle(drawer());
        EXPECT_EQ(wing(18)._is_right_mult, c.kept);
    }
    // Choosing the right side.
    tap(drawer(), 325, 528);
    EXPECT_EQ(wing(18)._is_right_mult, 1.0f);
    tap(drawer(), 325, 508);
    EXPECT_EQ(wing(18)._is_right_mult, -1.0f);
    // A right-hand master below 18 keeps its value.
    open(608, 0, 1020, 760);
    // The same 0.5 that part 18 had cut to 0 must survive here, because the rounding goes with the
    // side radios and part 9 has none.
    wing(9)._is_right_mult = 0.5f;
    idle(drawer());
    EXPECT_EQ(wing(9)._is_right_mult, 0.5f);
}
