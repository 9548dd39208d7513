// The rows the design pages share, drawn in a real context: where their
// controls stand (from the control trace), what a pick, a tap or a typed
// value does to the record, and what merely showing a row leaves alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "design/design_rows.h"
#include "gui/butn_test_frame.h"

namespace {
// Gives each test a fresh aircraft in slot 0 that offers no parent for an attachment, with the
// control trace switched on. A test begins a frame, draws one row, then reads the traced controls
// or the changed record, so parents a test needs in the pop-up must be switched on in that test
// first.
class design_rows : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so without this
        // check the lines below would run on without a usable canvas.
        if (HasFatalFailure()) return;
        fresh_aircraft_slots();
        // No part from 8 up and no gear.
        for (acf_part& p : acf()._part) p._part_specs_eq = 0;
        for (acf_gear& g : acf()._gear) g._gear_type = 0;
        window_record.win_enum = 614;
        window_record.content_w = 1024;
        window_record.content_h = 768;
        BTN_trace.on = true;
    }
    void TearDown() override
    {
        BTN_trace.on = false;
        // The trace is global and outlives the fixture object; rows left here would still be in it
        // when the next test starts.
        BTN_trace.rows.clear();
        acf_slots.clear();
        flt_slots.clear();
        control_canvas::TearDown();
    }
    // The reference is good only between SetUp and TearDown, which empties the slots.
    acf_struct& acf() { return acf_slots[0]; }

    // Returns copies in the order the controls were drawn, so tests can tell fields apart by index
    // and keep the rows while later frames are drawn.
    std::vector<BTN_trace_row> rows_of(const std::string& kind) const
    {
        std::vector<BTN_trace_row> out;
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind == kind) out.push_back(r);
        return out;
    }
    // The pop-up at (x, y) hands over entry index this frame, as the open
    // list does when the user picks it.
    static void pick(float x, float y, int index)
    {
        // A pop-up is identified by its own position, not the row's: the parent pop-up of a row at
        // x 100 stands at (380, 400), which gives 400 * 1024 + 380 = 409980. Call this after the
        // frame begins and before the row is drawn; a position that is off by one pixel names
        // another owner.
        menu_bar::popup_result_owner = static_cast<int>(y * 1024 + x);
        menu_bar::popup_result_index = index;
    }
};
}  // namespace

// The row is drawn at x 100, so the offsets under test are 0 for the button, 40, 105 and 170 for
// the arms, 280 for the pop-up and 360, 405 and 450 for the angles. The button alone sits 4 above
// the row's y.
TEST_F(design_rows, attachment_row_places_its_controls)
{
    acf_attach a;
    for (int no_roll : {0, 1}) {
        SCOPED_TRACE(no_roll);
        begin_idle_frame();
        attach_to_row(100, 400, a, no_roll);
        std::vector<BTN_trace_row> b = rows_of("button"), arms = rows_of("arm"), angles = rows_of("float"),
                                   pop = rows_of("popup");
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(b[0].x, 100.0f);
        EXPECT_EQ(b[0].y, 404.0f);
        EXPECT_EQ(b[0].caption, "clear");
        ASSERT_EQ(arms.size(), 3u);
        const float arm_x[] = {140, 205, 270};
        // Fields are matched by address, so two arms swapped on the page fail here even when their
        // positions are right. The order drawn is z, x, y.
        const void* arm_v[] = {&a._v10_att_z_acf_prt_ref, &a._v10_att_x_acf_prt_ref, &a._v10_att_y_acf_prt_ref};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(arms[i].x, arm_x[i]);
            EXPECT_EQ(arms[i].y, 400.0f);
            EXPECT_EQ(arms[i].digits, 5);
            EXPECT_EQ(arms[i].decimals, 2);
            EXPECT_LT(arms[i].lo, 0.0f) << "negatives allowed";
            EXPECT_EQ(arms[i].value, arm_v[i]);
        }
        ASSERT_EQ(pop.size(), 1u);
        EXPECT_EQ(pop[0].x, 380.0f);
        EXPECT_EQ(pop[0].caption, " aircraft reference") << "no part from 8 up and no gear";
        const float angle_x[] = {460, 505, 550};
        const void* angle_v[] = {&a._v10_att_psi_ref, &a._v10_att_the_ref, &a._v10_att_phi_ref};
        // With no_roll set the phi field is left out and the psi and theta fields keep their
        // places.
        ASSERT_EQ(angles.size(), no_roll ? 2u : 3u);
        for (size_t i = 0; i < angles.size(); ++i) {
            EXPECT_EQ(angles[i].x, angle_x[i]);
            EXPECT_EQ(angles[i].digits, 3);
            EXPECT_EQ(angles[i].decimals, 0);
            EXPECT_LT(angles[i].lo, 0.0f);
            EXPECT_EQ(angles[i].value, angle_v[i]);
        }
        EXPECT_TRUE(rows_of("check").empty()) << "no steering box without a gear parent";
    }
}

// Entries are joined with "-" and position 0 is the aircraft reference; parts follow in index
// order, then the gear legs. A leg's part number is 85 plus its index, so _gear[2] becomes 87
// while its caption counts from one and reads #3.
TEST_F(design_rows, attachment_pop_up_lists_existing_parts_and_legs)
{
    acf()._part[30]._part_specs_eq = 1;  // MISC WING 11
    acf()._part[56]._part_specs_eq = 1;  // FUSELAGE
    acf()._gear[2]._gear_type = 2;
    attach_part_choice c;
    attach_part_choice_build(acf(), c);
    EXPECT_EQ(c.items, "aircraft reference-MISC WING 11-FUSELAGE-landing gear #3");
    EXPECT_EQ(c.position_to_part[1], 30);
    EXPECT_EQ(c.position_to_part[2], 56);
    EXPECT_EQ(c.position_to_part[3], 87);
    EXPECT_EQ(c.part_to_position[87], 3);
    // A part that is not listed maps to position 0, the same as the aircraft reference. The
    // position alone therefore cannot tell the two apart, and writing it back would lose the
    // stored parent.
    EXPECT_EQ(c.part_to_position[57], 0);
}

TEST_F(design_rows, showing_the_row_never_moves_the_parent)
{
    // A parent the list does not hold stays stored however often the row
    // is drawn: a part switched off, a propeller, a leg without gear, and a
    // value only a damaged file holds.
    for (int parent : {30, 3, 90, 200, -7}) {
        SCOPED_TRACE(parent);
        acf_attach a;
        a._v10_att_part = parent;
        for (int f = 0; f < 100; ++f) {
            begin_idle_frame();
            attach_to_row(100, 400, a, 0);
        }
        EXPECT_EQ(a._v10_att_part, parent);
        // Its pop-up says it keeps a parent it has no entry for.
        const std::vector<BTN_trace_row> pops = rows_of("popup");
        // One pop-up after a hundred draws: the trace holds the last frame only.
        ASSERT_EQ(pops.size(), 1u);
        // The mouse rests inside the pop-up without a press, which brings up its help text but
        // changes nothing.
        begin_test_frame(test_mouse{pops[0].x + 10, pops[0].y + 3});
        attach_to_row(100, 400, a, 0);
        EXPECT_NE(ui_tooltip_text.find("The value kept is " + std::to_string(parent) + ","), std::string::npos)
            << ui_tooltip_text;
        begin_idle_frame();
        attach_to_row(100, 400, a, 0);
        // The steering box follows the stored value.
        EXPECT_EQ(rows_of("check").size(), parent >= 85 && parent <= 94 ? 1u : 0u);
    }
}

// With these two switched on the list is aircraft reference, FUSELAGE, landing gear #1, at
// positions 0, 1 and 2. The picks walk it from the end, starting from a stored parent that has no
// entry.
TEST_F(design_rows, picking_an_entry_sets_the_parent)
{
    acf()._part[56]._part_specs_eq = 1;
    acf()._gear[0]._gear_type = 1;
    acf_attach a;
    a._v10_att_part = 30;  // absent
    a._v10_steers_with_gear = 1;

    begin_idle_frame();
    pick(380, 400, 2);  // "landing gear #1"
    attach_to_row(100, 400, a, 1);
    EXPECT_EQ(a._v10_att_part, 85);
    std::vector<BTN_trace_row> box = rows_of("check");
    // The pick has to be applied before the row decides on the box; decided from the old parent
    // 30, the box would come one frame late.
    ASSERT_EQ(box.size(), 1u) << "the steering box in the frame of the pick";
    EXPECT_EQ(box[0].x, 438.0f);
    EXPECT_EQ(box[0].y, 385.0f);

    begin_idle_frame();
    pick(380, 400, 1);  // "FUSELAGE"
    attach_to_row(100, 400, a, 1);
    EXPECT_EQ(a._v10_att_part, 56);
    EXPECT_TRUE(rows_of("check").empty());
    EXPECT_EQ(a._v10_steers_with_gear, 1) << "kept while hidden";

    begin_idle_frame();
    pick(380, 400, 0);
    attach_to_row(100, 400, a, 1);
    // The aircraft reference is stored as -1, not as its list position 0, which is a part index.
    EXPECT_EQ(a._v10_att_part, -1);
}

// The return value is 1 only in the frame of the tap, and the path is already empty when the call
// returns, so a caller can react to it at once.
TEST_F(design_rows, clear_empties_the_path_and_reports_it)
{
    acf_attach a;
    a._v10_att_file_stl = "objects/lamp.obj";
    begin_idle_frame();
    EXPECT_EQ(attach_to_row(100, 400, a, 0), 0);
    EXPECT_EQ(a._v10_att_file_stl, "objects/lamp.obj");
    begin_test_frame(test_mouse{100, 404, 1, 1});  // a tap on "clear"
    EXPECT_EQ(attach_to_row(100, 400, a, 0), 1);
    EXPECT_EQ(a._v10_att_file_stl, "");
}

// A caption reads left|right{help. The flags choose which of the two texts survive; the bar and
// the brace are written in every case, even for an empty caption, and the help is kept whatever
// the flags are.
TEST(rebuild_label, keeps_the_help_and_the_texts_asked_for)
{
    struct label_case {
        const char* caption;
        int keep_left, keep_right;
        const char* out;
    };
    const label_case cases[] = {
        {"arms|{where it is", 0, 0, "| { where it is"},
        {"arms|{where it is", 1, 0, "arms| { where it is"},
        {"length|ft{how long", 0, 1, "|ft { how long"},
        {"length|ft{how long", 1, 1, "length|ft { how long"},
        {"length|ft", 1, 1, "length|ft { "},
        {"", 0, 0, "| { "},
    };
    for (const label_case& c : cases) {
        std::string out;
        rebuild_label(c.caption, &out, c.keep_left, c.keep_right);
        EXPECT_EQ(out, c.out) << c.caption;
    }
}

// Each digit beyond three moves the four fields 10 to the left: with five digits the first stands
// at 310 - 20 = 290. The two check boxes stay at 365 and 535.
TEST_F(design_rows, limit_row_fields_shift_with_their_digits)
{
    float rl = 10, gl = 20, gh = 30, rh = 40;
    int yl = 0, yh = 0;
    struct shift_case {
        int digits;
        float shift;
    };
    for (const shift_case& c : {shift_case{3, 0}, shift_case{4, -10}, shift_case{5, -20}}) {
        SCOPED_TRACE(c.digits);
        begin_idle_frame();
        limit_row(100, 300, &rl, &gl, &gh, &rh, &yl, &yh, c.digits, 0, "N1", "%", nullptr, "", "");
        std::vector<BTN_trace_row> f = rows_of("float"), box = rows_of("check");
        ASSERT_EQ(f.size(), 4u);
        const float xs[] = {310, 410, 480, 580};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(f[i].x, xs[i] + c.shift);
            EXPECT_EQ(f[i].digits, c.digits);
            EXPECT_EQ(f[i].hi, 9999.0f);
        }
        EXPECT_EQ(f[0].caption, "N1");
        EXPECT_EQ(f[3].caption, "%");
        ASSERT_EQ(box.size(), 2u);
        EXPECT_EQ(box[0].x, 365.0f);
        EXPECT_EQ(box[1].x, 535.0f);
        // Four fields and two boxes make six rows. With a unit selector passed, as below, two more
        // controls join them and the count is eight.
        EXPECT_TRUE(rows_of("round").empty() && BTN_trace.rows.size() == 6u) << "no radios without a selector";
    }
    int unit = 0;
    begin_idle_frame();
    limit_row(100, 300, &rl, &gl, &gh, &rh, &yl, &yh, 3, 0, "", "", &unit, "rpm", "%");
    EXPECT_EQ(BTN_trace.rows.size(), 8u);
}

// Drawing the row is enough to put the values in order, with no input. Each is raised to the one
// before it: 50 becomes 80, then 60 is compared with the new 80 and becomes 80 too, and 200
// stands. The red low is taken as given.
TEST_F(design_rows, limit_row_keeps_the_four_values_ascending)
{
    float rl = 80, gl = 50, gh = 60, rh = 200;  // red low typed above green low
    int yl = 0, yh = 0;
    begin_idle_frame();
    limit_row(100, 300, &rl, &gl, &gh, &rh, &yl, &yh, 4, 0, "", "", nullptr, "", "");
    EXPECT_EQ(rl, 80.0f);
    EXPECT_EQ(gl, 80.0f);
    EXPECT_EQ(gh, 80.0f);
    EXPECT_EQ(rh, 200.0f);
    std::vector<BTN_trace_row> f = rows_of("float");
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[1].lo, 80.0f);
    // The lower bound is the green high after it was raised, not the 60 passed in.
    EXPECT_EQ(f[3].lo, 80.0f);
}

// System A is worth 1 and system B 2, so 3 shows both boxes ticked; clearing B leaves 1 and
// clearing A then leaves 0.
TEST_F(design_rows, system_ab_checks_hold_both_systems_in_one_int)
{
    for (int v = 0; v < 4; ++v) {
        int value = v;
        begin_idle_frame();
        system_ab_checks(200, 100, &value, "pump");
        EXPECT_EQ(value, v) << "shown unchanged";
        std::vector<BTN_trace_row> box = rows_of("check");
        ASSERT_EQ(box.size(), 2u);
        EXPECT_EQ(box[1].x, 215.0f);
        // The second box drops the row's own caption, so "pump" is not written twice.
        EXPECT_EQ(box[1].caption, "|system A/B");
    }
    int value = 3;
    begin_idle_frame();
    begin_test_frame(test_mouse{215, 104, 1});  // untick system B
    system_ab_checks(200, 100, &value, "pump");
    EXPECT_EQ(value, 1);
    begin_test_frame(test_mouse{200, 104, 1});  // untick system A
    system_ab_checks(200, 100, &value, "pump");
    EXPECT_EQ(value, 0);
}

// A value past 0..3 is shown as the nearest (both boxes above 3, neither
// below 0), kept frame after frame, and named in the boxes' help; a box
// checked or cleared makes what the boxes then show the value.
TEST_F(design_rows, system_ab_checks_keep_a_value_they_cannot_show)
{
    struct row {
        int stored;
        test_mouse press;  // on box A or B
        // The press acts on the value as shown, not as stored: 4 shows as 3 and loses A's 1,
        // giving 2; -1 shows as 0 and gains B's 2; 7 shows as 3 and loses B's 2, giving 1.
        int after;
    };
    const row rows[] = {
        {4, {200, 104, 1}, 2},   // shown as both: clearing A leaves B
        {-1, {215, 104, 1}, 2},  // shown as neither: checking B
        {7, {215, 104, 1}, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.stored);
        int value = r.stored;
        for (int f = 0; f < 3; ++f) {
            begin_idle_frame();
            system_ab_checks(200, 100, &value, "pump{ which system");
        }
        EXPECT_EQ(value, r.stored);
        for (const float x : {200.0f, 215.0f}) {
            begin_test_frame(test_mouse{x, 104});
            system_ab_checks(200, 100, &value, "pump{ which system");
            EXPECT_NE(ui_tooltip_text.find("The value kept is " + std::to_string(r.stored) + ","), std::string::npos)
                << ui_tooltip_text;
        }
        EXPECT_EQ(value, r.stored);
        begin_test_frame(r.press);
        system_ab_checks(200, 100, &value, "pump{ which system");
        EXPECT_EQ(value, r.after);
        begin_test_frame(test_mouse{200, 104});
        system_ab_checks(200, 100, &value, "pump{ which system");
        // After the press the value lies within 0..3, so the boxes show it exactly and the help no
        // longer names a kept value.
        EXPECT_EQ(ui_tooltip_text.find("kept"), std::string::npos) << ui_tooltip_text;
    }
}

// Only a whole match counts. The path with "[0]" added and the one cut short both give 22,
// "Custom", and so does an empty text, while "none" is an entry of its own at 0.
TEST(dataref_choice, the_pop_up_follows_the_typed_dataref)
{
    struct index_case {
        const char* dataref;
        int index;
    };
    const index_case cases[] = {
        {"sim/cockpit2/electrical/HUD_brightness_ratio", 21},
        {"sim/cockpit2/electrical/panel_brightness_ratio[0]", 1},
        {"none", 0},
        {"sim/cockpit2/electrical/HUD_brightness_ratio[0]", 22},  // longer than a path
        {"sim/cockpit2/electrical/HUD_brightness", 22},            // shorter
        {"", 22},
    };
    for (const index_case& c : cases) EXPECT_EQ(dataref_choice_index(c.dataref, spotlight_dataref_paths), c.index);
    EXPECT_STREQ(spotlight_dataref_names[21], "HUD brightness");
    EXPECT_STREQ(spotlight_dataref_names[22], "Custom");
    // The path list ends with a null at the index where the names say "Custom", so the two lists
    // must grow together.
    EXPECT_EQ(spotlight_dataref_paths[22], nullptr);
}

TEST_F(design_rows, dataref_choice_row_stores_a_picked_path_only)
{
    std::string d = "my/own/dataref";
    begin_idle_frame();
    dataref_choice_row(470, 300, &d, "light", "", 300, spotlight_dataref_names, spotlight_dataref_paths);
    EXPECT_EQ(d, "my/own/dataref");
    std::vector<BTN_trace_row> pop = rows_of("popup"), text = rows_of("text");
    ASSERT_EQ(pop.size(), 1u);
    EXPECT_EQ(pop[0].x, 530.0f);
    // The traced upper bound is the last index, one less than the number of entries.
    EXPECT_EQ(pop[0].hi, 22.0f) << "23 entries";
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].x, 633.0f);
    EXPECT_EQ(text[0].width, 300.0f);
    EXPECT_EQ(text[0].digits, 9999) << "at most 9999 characters";

    begin_idle_frame();
    pick(530, 300, 1);  // "Flood"
    dataref_choice_row(470, 300, &d, "light", "", 300, spotlight_dataref_names, spotlight_dataref_paths);
    EXPECT_EQ(d, "sim/cockpit2/electrical/panel_brightness_ratio[0]");

    begin_idle_frame();
    // "Custom" has no path to store, so the text picked in the frame before stays.
    pick(530, 300, 22);  // "Custom" leaves the text alone
    dataref_choice_row(470, 300, &d, "light", "", 300, spotlight_dataref_names, spotlight_dataref_paths);
    EXPECT_EQ(d, "sim/cockpit2/electrical/panel_brightness_ratio[0]");
}
