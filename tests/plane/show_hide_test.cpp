// The preview's show/hide tree: the rows built from the group state and the
// aircraft, the cells the table is handed, the eyes of groups and members,
// and what an aircraft read resets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "plane/preview.h"
#include "plane/show_hide.h"
#include "support/test_support.h"

namespace {

// Drives the show/hide tree without a window: build_show_hide_rows turns the group flags and
// aircraft slot 0 into rows, and the tree's cell, set_cell and toggle_row work on those rows by
// column and row number. Row numbers shift whenever a group opens or closes, so the rows must be
// rebuilt before they are addressed again. The hidden flags are spread over the aircraft's objects
// and lights and several globals, which outlive a test and are therefore reset on both sides of
// it.
class show_hide_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        acf_struct& a = fresh_aircraft_slots();
        a._obja.assign(2, acf_obja());
        a._obja[0]._v10_att_file_stl = "objects/gun pod.obj";
        a._obja[1]._v10_att_file_stl = "objects/Tank.obj";
        a._lite.assign(1, acf_lite());
        a._lite[0]._lite_type = 7;
        reset_state();
    }
    void TearDown() override
    {
        reset_state();
        acf_slots.clear();
        flt_slots.clear();
    }
    static void reset_state()
    {
        // These flags are globals outside the aircraft slots, so clearing the slots would not
        // reset them. The flags of objects and exterior lights start afresh with the records made
        // in SetUp.
        for (int g = 0; g < 4; ++g) preview_group_open[g] = preview_group_hidden[g] = 0;
        cockpit_obj_hidden = 0;
        for (int32_t& f : int_light_hidden) f = 0;
    }
    // Every member flag, in tree order.
    static std::vector<int> members()
    {
        // Positions in the expected vectors: 0 the cockpit object, 1 and 2 the attached objects, 3
        // the exterior light, 4 to 6 the interior lights. The fixed indices need the two objects
        // and the light from SetUp, so this can't be called after those lists are cleared.
        const acf_struct& a = acf_slots[0];
        return {cockpit_obj_hidden,          a._obja[0].preview_hidden, a._obja[1].preview_hidden,
                a._lite[0].attach.preview_hidden, int_light_hidden[0], int_light_hidden[1], int_light_hidden[2]};
    }
};

TEST_F(show_hide_test, at_start_only_the_closed_root_with_its_eye_open)
{
    show_hide_stuff tree;
    build_show_hide_rows(tree.rows);
    ASSERT_EQ(tree.row_count(), 1);
    EXPECT_EQ(tree.rows[0].label, "Visualization");
    EXPECT_EQ(tree.rows[0].open, 0);
    EXPECT_EQ(tree.rows[0].hidden, 0);
    // Even the root's label would have to be measured with the font, which this fixture does not
    // load; with no rows the width is 0 without it.
    tree.rows.clear();
    EXPECT_EQ(tree.label_width(), 0.0f);
}

// The label width needs the interface font.
class show_hide_font_test : public root_folder_test {
protected:
    void SetUp() override
    {
        fresh_aircraft_slots();
        root_folder_test::SetUp();
        for (const char* font : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSansMono.ttf"})
            dir.write(font, read_file(std::string(FRAMBECK_ROOT_DIR) + "/" + font));
        gl = new frame_gl_context;
    }
    void TearDown() override
    {
        // The context is owned by the fixture and goes before the root folder that holds the
        // copied fonts.
        delete gl;
        root_folder_test::TearDown();
        for (int g = 0; g < 4; ++g) preview_group_open[g] = 0;
        acf_slots.clear();
        flt_slots.clear();
    }
    frame_gl_context* gl = nullptr;
};

TEST_F(show_hide_font_test, label_width_is_the_widest_label_plus_its_indent)
{
    ASSERT_TRUE(gl->ok());
    acf_slots[0]._obja.assign(1, acf_obja());
    acf_slots[0]._obja[0]._v10_att_file_stl = "objects/a rather long object path.obj";
    show_hide_stuff tree;
    build_show_hide_rows(tree.rows);
    EXPECT_FLOAT_EQ(tree.label_width(), OGL_string_width("Visualization"));
    // Opening the root and "Objects" brings in the long label at depth 2, whose indent adds 20.
    // The width is taken from the rows, so it changes only once they are rebuilt.
    preview_group_open[0] = preview_group_open[1] = 1;
    build_show_hide_rows(tree.rows);
    EXPECT_FLOAT_EQ(tree.label_width(), OGL_string_width("objects/a rather long object path.obj") + 20);
}

TEST_F(show_hide_test, every_group_open_gives_eleven_rows_root_last)
{
    for (int g = 0; g < 4; ++g) preview_group_open[g] = 1;
    int_light_hidden[1] = 1;
    show_hide_stuff tree;
    build_show_hide_rows(tree.rows);
    // Rows run from the bottom up: members come before their header, and higher indices before
    // lower ones. Index -1 marks a header. In group 1 index 0 is the cockpit object, so attached
    // object n has index n + 1: "objects/Tank.obj", object 1, is index 2.
    struct {
        const char* label;
        int depth, group, index, hidden;
    } want[] = {
        {"Light 3", 2, 3, 2, 0},
        {"Light 2", 2, 3, 1, 1},
        {"Light 1", 2, 3, 0, 0},
        {"Int Lights", 1, 3, -1, 0},
        {"Anti Collision Strobe", 2, 2, 0, 0},
        {"Ext Lights", 1, 2, -1, 0},
        {"objects/Tank.obj", 2, 1, 2, 0},
        {"objects/gun pod.obj", 2, 1, 1, 0},
        {"Cockpit Object", 2, 1, 0, 0},
        {"Objects", 1, 1, -1, 0},
        {"Visualization", 0, 0, -1, 0},
    };
    ASSERT_EQ(tree.rows.size(), 11u);
    for (size_t i = 0; i < 11; ++i) {
        const show_hide_row& r = tree.rows[i];
        EXPECT_EQ(r.label, want[i].label) << i;
        EXPECT_EQ(r.depth, want[i].depth) << i;
        EXPECT_EQ(r.group, want[i].group) << i;
        EXPECT_EQ(r.index, want[i].index) << i;
        EXPECT_EQ(r.hidden, want[i].hidden) << i;
        EXPECT_EQ(r.open, r.index == -1 ? 1 : 0) << i;
    }
    // The cells: an editable eye, and a label with a triangle for headers.
    pnl_table_cell eye, label;
    // Column 0 is the eye and column 1 the label. Row 1 is "Light 2", hidden above, so an eye
    // value of 1 means hidden.
    tree.cell(0, 1, eye);
    tree.cell(1, 10, label);
    EXPECT_EQ(eye.kind, pnl_cell_eye);
    EXPECT_EQ(eye.int_value, 1);
    EXPECT_EQ(eye.editable, 1);
    EXPECT_EQ(eye.disclosure, 0);
    EXPECT_EQ(label.kind, pnl_cell_text);
    EXPECT_EQ(label.text, "Visualization");
    EXPECT_EQ(label.disclosure, 1);
    EXPECT_EQ(label.can_toggle, 1);
    EXPECT_EQ(label.open, 1);
    EXPECT_EQ(label.indent, 0);
    EXPECT_EQ(label.editable, 0);
    pnl_table_cell member;
    tree.cell(1, 4, member);
    EXPECT_EQ(member.disclosure, 0);
    EXPECT_EQ(member.can_toggle, 0);
    // The cell's indent is the depth in the tree, not a width.
    EXPECT_EQ(member.indent, 2);

    // A closed group gives only its header; an aircraft without attached
    // objects still lists the cockpit object.
    preview_group_open[3] = 0;
    acf_slots[0]._obja.clear();
    build_show_hide_rows(tree.rows);
    // Six rows remain: the "Int Lights" header, the strobe and its header, the cockpit object and
    // its header, and the root.
    ASSERT_EQ(tree.rows.size(), 6u);
    EXPECT_EQ(tree.rows[0].label, "Int Lights");
    EXPECT_EQ(tree.rows[3].label, "Cockpit Object");
}

TEST_F(show_hide_test, eyes_of_the_root_groups_and_members)
{
    show_hide_stuff tree;
    for (int g = 0; g < 4; ++g) preview_group_open[g] = 1;
    build_show_hide_rows(tree.rows);
    pnl_table_cell on;
    on.int_value = 1;
    pnl_table_cell off;

    // Hiding the root passes down to every group flag and every member flag, and showing it clears
    // the members again. No rebuild is needed between these calls, since eyes change no row's
    // place.
    tree.set_cell(0, 10, on);  // the root
    EXPECT_EQ(members(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1}));
    for (int g = 0; g < 4; ++g) EXPECT_EQ(preview_group_hidden[g], 1) << g;
    EXPECT_TRUE(preview_cockpit_hidden());
    EXPECT_TRUE(show_hide_spot_hidden(2));
    tree.set_cell(0, 10, off);
    EXPECT_EQ(members(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));

    // A member's eye leaves its group's eye as it was; twice is no change.
    tree.set_cell(0, 7, on);  // "objects/gun pod.obj"
    EXPECT_EQ(members(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(get_preview_hidden(1, -1), 0);
    tree.set_cell(0, 7, off);
    EXPECT_EQ(members(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));

    // A group's eye sets its own members only; the light's own _hide stays.
    tree.set_cell(0, 5, on);  // "Ext Lights"
    EXPECT_EQ(members(), (std::vector<int>{0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(acf_slots[0]._lite[0]._hide, 0);
    tree.set_cell(0, 9, on);  // "Objects"
    // The first three flags come from "Objects", which includes the cockpit object; the fourth is
    // still set from the "Ext Lights" step before.
    EXPECT_EQ(members(), (std::vector<int>{1, 1, 1, 1, 0, 0, 0}));

    // The label column and indices out of range write nothing.
    tree.set_cell(1, 0, on);
    // Each index is the first one past its group: group 1 has members 0 to 2, group 2 only 0,
    // group 3 has 0 to 2. The root has no members, and there is no group 4.
    set_preview_hidden(1, 3, 1);
    set_preview_hidden(2, 1, 1);
    set_preview_hidden(3, 3, 1);
    set_preview_hidden(0, 0, 1);
    set_preview_hidden(4, -1, 1);
    EXPECT_EQ(members(), (std::vector<int>{1, 1, 1, 1, 0, 0, 0}));
    // An index out of range reads as shown, even though all real members of group 1 are hidden at
    // this point.
    EXPECT_EQ(get_preview_hidden(1, 3), 0);
    EXPECT_EQ(get_preview_hidden(7, 0), 0);
}

TEST_F(show_hide_test, toggling_headers_and_what_a_read_resets)
{
    show_hide_stuff tree;
    build_show_hide_rows(tree.rows);
    tree.toggle_row(1, 0);  // open the root
    EXPECT_EQ(preview_group_open[0], 1);
    build_show_hide_rows(tree.rows);
    ASSERT_EQ(tree.rows.size(), 4u);
    tree.toggle_row(1, 2);  // "Objects"
    build_show_hide_rows(tree.rows);
    ASSERT_EQ(tree.rows.size(), 7u);
    // The same row number now means something else: opening "Objects" put its three members before
    // its header, which moved from row 2 to row 5, and row 2 is "objects/Tank.obj".
    tree.toggle_row(1, 2);  // a member row: nothing
    EXPECT_EQ(preview_group_open[2], 0);
    EXPECT_EQ(preview_group_open[3], 0);

    set_preview_hidden(0, -1, 1);
    preview_show_cockpit_and_lights();
    // Only the cockpit object and the three interior lights are shown again. The attached objects
    // and the exterior light keep their flags, and the open groups stay open.
    EXPECT_EQ(members(), (std::vector<int>{0, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(preview_group_open[0], 1);
    EXPECT_EQ(preview_group_open[1], 1);
}

}  // namespace
