// The instrument property sheet: which rows an instrument shows, empty
// value cells, edits with Apply To All as one undo step, text storage,
// key-frame insertion and deletion, completion and suggestions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "paneledit/pnl_fixture.h"
#include "paneledit/pnl_inst_props.h"
#include "paneledit/pnl_lists.h"
#include "paneledit/pnl_picker.h"
#include "support/script_names.h"

namespace {
// Checks instrument properties on two levels. Some tests go through pnl_inst_props, which shows
// the instrument set by pnl_set_edited_inst() and records edits for undo; others call
// property_value_cell() and apply_property() directly with a slot and a property id. Both work on
// the records in panel(), which the tests also write and read themselves. The shared dataref_db
// and command_db are emptied for the test and restored afterwards, so lookups and completion see
// just the names a test adds.
class pnl_props_test : public panel_test {
protected:
    void SetUp() override
    {
        panel_test::SetUp();
        // Both maps must be copied before they are cleared, or TearDown would restore empty ones.
        saved_datarefs = dataref_db;
        saved_commands = command_db;
        dataref_db.clear();
        command_db.clear();
        pnl_apply_to_all = 0;
    }
    void TearDown() override
    {
        dataref_db = saved_datarefs;
        command_db = saved_commands;
        pnl_apply_to_all = 0;
        panel_test::TearDown();
    }
    // The property sheet's names from the top down.
    std::vector<std::string> sheet_names()
    {
        pnl_inst_props sheet(1, 0);
        // The result is not used. The other tests here also ask a sheet for its columns before its
        // rows or cells.
        sheet.column_count();
        std::vector<std::string> names;
        // Row 0 is the bottom row, so counting down gives the names in reading order.
        for (int row = sheet.row_count() - 1; row >= 0; --row) {
            pnl_table_cell c;
            sheet.cell(0, row, c);
            names.push_back(c.text);
        }
        return names;
    }
    // Asks for a property by id, whichever instrument is being edited. Kind 0 is an empty cell,
    // and a cell of kind 3 carries its number in float_value.
    pnl_table_cell value(int slot, int id)
    {
        pnl_table_cell c;
        property_value_cell(slot, id, c);
        return c;
    }
    std::map<std::string, dataref_info> saved_datarefs;
    std::map<std::string, std::string> saved_commands;
};

TEST_F(pnl_props_test, rows_of_a_picture_instrument_a_hud_and_a_group)
{
    set_panel({{1, 0}, {inst_type_group, 0}, {802, 0}}, 3);
    acf_slots[0]._num_buses = 2;
    pnl_set_edited_inst(0);
    EXPECT_EQ(sheet_names(), (std::vector<std::string>{"Name", "Lighting", "  Knob Number", "Bus 1", "Bus 2",
                                                       "Tool Tip", "Comment"}));
    EXPECT_EQ(value(0, 18).kind, 4);
    EXPECT_EQ(value(0, 18).text, "Default (Swapped)-Additive");

    pnl_set_edited_inst(1);
    EXPECT_EQ(sheet_names(), (std::vector<std::string>{"Name", "Show If", "  Index", "  Less or Equal to", "Show If",
                                                       "  Index", "  Equal To", "Show If", "  Index",
                                                       "  More or Equal to", "Tool Tip", "Comment"}));
    EXPECT_EQ(value(1, 28).kind, 0) << "no dataref: no value";
    // This name is not in dataref_db, which is empty here: a dataref text is enough to make the
    // value appear.
    std::strcpy(panel()[1].show_less_dataref, "sim/x");
    EXPECT_EQ(value(1, 28).kind, 3);

    // A head-up display type shows its lighting rows empty.
    for (int t = 0; t < 912; ++t)
        if (is_hud_type(t) && !is_generic_inst_type(t)) {
            // Slot 0 showed a lighting value above as type 1, so the empty cells come from the new
            // type alone. The first matching type is enough.
            panel()[0].type = t;
            EXPECT_EQ(value(0, 18).kind, 0) << t;
            EXPECT_EQ(value(0, 19).kind, 0) << t;
            break;
        }
}

TEST_F(pnl_props_test, conditional_value_cells)
{
    set_panel({{796, 0}, {798, 0}, {802, 0}}, 3);
    dataref_db["sim/array"].dimension = 8;
    dataref_db["sim/scalar"].dimension = 0;
    struct {
        int slot, id;
        std::function<void(pnl_inst&)> set;
        int kind;
    } cases[] = {
        {0, 39, [](pnl_inst& r) { r.rotary_type = 0; }, 0},
        {0, 39, [](pnl_inst& r) { r.rotary_type = 6; }, 3},
        {1, 47, [](pnl_inst& r) { r.radio_type = 0; }, 0},
        {1, 47, [](pnl_inst& r) { r.radio_type = 2; }, 2},
        {1, 47, [](pnl_inst& r) { r.radio_type = 3; }, 2},
        {2, 15, [](pnl_inst& r) { std::strcpy(r.dataref, "sim/scalar"); }, 0},
        {2, 15, [](pnl_inst& r) { std::strcpy(r.dataref, "sim/unknown"); }, 0},
        {2, 15, [](pnl_inst& r) { std::strcpy(r.dataref, "sim/array"); }, 2},
        {2, 53, [](pnl_inst& r) { r.is_draggable = 0; }, 0},
        {2, 53, [](pnl_inst& r) { r.is_draggable = 1; }, 3},
        {2, 61, [](pnl_inst& r) { r.deflect_src = 0; }, 0},
        {2, 61, [](pnl_inst& r) { r.deflect_src = 2; }, 3},
        {2, 19, [](pnl_inst& r) { r.light_mode = 0; }, 0},
        {2, 19, [](pnl_inst& r) { r.light_mode = 1; }, 2},
        {2, 46, [](pnl_inst&) {}, 0},  // not a property of a needle
    };
    // The cases share three records, and what one sets stays set for the later ones: slot 2 keeps
    // "sim/array" as its dataref while ids 53, 61 and 19 are checked.
    for (const auto& c : cases) {
        c.set(panel()[static_cast<size_t>(c.slot)]);
        EXPECT_EQ(value(c.slot, c.id).kind, c.kind) << "slot " << c.slot << " id " << c.id;
    }
}

TEST_F(pnl_props_test, apply_to_all_moves_every_selected_instrument_in_one_step)
{
    set_panel({{1, 0}, {1, 0}, {1, 0}}, 3);
    pnl_select_add(0);
    pnl_select_add(2);
    pnl_set_edited_inst(0);
    pnl_apply_to_all = 1;
    pnl_inst_props row(0, 0);
    ASSERT_EQ(row.column_count(), 10);
    ASSERT_EQ(row.row_count(), 1);
    pnl_table_cell x;
    row.cell(2, 0, x);
    EXPECT_EQ(x.text, "X");
    row.cell(3, 0, x);
    ASSERT_EQ(x.kind, 3);
    x.float_value = 321;
    // The edit goes through the row of slot 0, and with Apply To All on it also reaches slot 2.
    // Slot 1 is not selected and keeps 0.
    row.set_cell(3, 0, x);
    EXPECT_FLOAT_EQ(panel()[0].pos_x, 321);
    EXPECT_FLOAT_EQ(panel()[1].pos_x, 0);
    EXPECT_FLOAT_EQ(panel()[2].pos_x, 321);
    char top[64] = {};
    ASSERT_TRUE(undo_top_name(top));
    EXPECT_STREQ(top, "Edit Instrument");
    undo_step();
    EXPECT_FLOAT_EQ(panel()[0].pos_x, 0);
    EXPECT_FLOAT_EQ(panel()[2].pos_x, 0);
    // The history is empty after one undo, so both instruments shared a step, and pnl_select_add()
    // recorded none.
    EXPECT_EQ(undo_top_name(nullptr), 0) << "one step";
}

TEST_F(pnl_props_test, texts_are_cut_terminated_and_image_names_take_slashes)
{
    set_panel({{802, 0}}, 1);
    pnl_table_cell c;
    c.text = "panels\\my_gauge";
    apply_property(0, 13, c);
    EXPECT_STREQ(panel()[0].image, "panels/my_gauge");
    c.text = std::string(40, 'n');
    apply_property(0, 0, c);
    EXPECT_EQ(std::string(panel()[0].name), std::string(19, 'n'));
    c.text = std::string(300, 'd');
    apply_property(0, 14, c);
    EXPECT_EQ(std::strlen(panel()[0].dataref), 149u);
    c.text = std::string(300, 't');
    apply_property(0, 67, c);
    // Unlike the fixed fields above, the tooltip is a string that grows, so the 300 letters stay.
    EXPECT_EQ(panel()[0].tooltip.size(), 300u);
    // X Offset shows the integer and stores the value truncated.
    c.float_value = -3.7f;
    // Truncation goes toward zero: -3.7 gives -3, where rounding down would give -4.
    apply_property(0, 58, c);
    EXPECT_EQ(panel()[0].digits, -3);
    // Check boxes set and clear one bit.
    c.int_value = 1;
    apply_property(0, 22, c);
    apply_property(0, 4, c);
    // The check box value 1 becomes a bit in a mask: both properties here own bit 1, hence 2.
    // Clearing the box takes that bit out again.
    EXPECT_EQ(panel()[0].bus_src, 2);
    EXPECT_EQ(panel()[0].side_flags, 2);
    c.int_value = 0;
    apply_property(0, 22, c);
    EXPECT_EQ(panel()[0].bus_src, 0);
}

// Every text property stops at its field's bytes, and stores a longer text
// (a paste, a suggestion picked, a completion) cut between two characters a
// user sees: Thai, Devanagari, Hangul and joined emoji names, the cut falling
// at every place of their characters.  Undo and redo put the name back as
// it was stored.
TEST_F(pnl_props_test, text_properties_stop_at_their_field_and_keep_whole_characters)
{
    set_panel({{802, 0}, {795, 0}}, 2);
    // The lambdas return the array inside the record they are given, so one loop can check fields
    // of different sizes. The command property is tested on slot 1, which has another type.
    const struct {
        int id, slot;
        char* (*field)(pnl_inst&);
        size_t size;
    } fields[] = {
        {0, 0, [](pnl_inst& r) { return r.name; }, sizeof(pnl_inst::name)},
        {13, 0, [](pnl_inst& r) { return r.image; }, sizeof(pnl_inst::image)},
        {14, 0, [](pnl_inst& r) { return r.dataref; }, sizeof(pnl_inst::dataref)},
        {16, 1, [](pnl_inst& r) { return r.command; }, sizeof(pnl_inst::command)},
        {26, 0, [](pnl_inst& r) { return r.show_less_dataref; }, sizeof(pnl_inst::show_less_dataref)},
        {29, 0, [](pnl_inst& r) { return r.show_equal_dataref; }, sizeof(pnl_inst::show_equal_dataref)},
        {32, 0, [](pnl_inst& r) { return r.show_greater_dataref; }, sizeof(pnl_inst::show_greater_dataref)},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE("property " + std::to_string(f.id));
        const size_t limit = f.size - 1;
        EXPECT_EQ(value(f.slot, f.id).max_bytes, static_cast<int>(limit)) << "the editor stops at the field";
        for (const script_name& name : script_names())
            for (size_t pad = 0; pad < 18; ++pad) {
                // The letters in front shift the name byte by byte, so that the limit falls at
                // different places inside its characters.
                SCOPED_TRACE(std::string(name.script) + ", " + std::to_string(pad) + " letters before");
                pnl_table_cell c;
                c.text = name_within(name, pad, limit + 40);
                apply_property(f.slot, f.id, c);
                char* stored = f.field(panel()[static_cast<size_t>(f.slot)]);
                EXPECT_EQ(std::string(stored), name_within(name, pad, limit));
                // A cut before a wide character can leave the text shorter than the limit, but the
                // last byte of the field must be zero even then.
                EXPECT_EQ(stored[limit], 0);
            }
    }
    // The property row's name, as one undo step, undone and redone.
    pnl_set_edited_inst(0);
    pnl_inst_props row(0, 0);
    ASSERT_EQ(row.column_count(), 10);
    pnl_table_cell name_cell;
    row.cell(1, 0, name_cell);
    EXPECT_EQ(name_cell.max_bytes, 19);
    // Written straight into the record, this is no undo step; it replaces the loop's last name
    // with a known text for undo to bring back.
    std::strcpy(panel()[0].name, "old");
    const std::string thai = name_within(script_names()[0], 5, 60);
    name_cell.text = thai;
    row.set_cell(1, 0, name_cell);
    const std::string kept = name_within(script_names()[0], 5, 19);
    EXPECT_EQ(std::string(panel()[0].name), kept);
    undo_step();
    EXPECT_STREQ(panel()[0].name, "old");
    redo_step();
    // Redo must give the cut text, not the longer one that was typed.
    EXPECT_EQ(std::string(panel()[0].name), kept);
}

TEST_F(pnl_props_test, key_frames_insert_halfway_copy_the_last_and_stop_at_ten)
{
    set_panel({{802, 0}}, 1);
    // The reference stays valid because key frames live in arrays inside the record, and the panel
    // vector does not change size here.
    pnl_inst& r = panel()[0];
    r.key_frame_count = 3;
    const float in[3] = {0, 10, 20}, out[3] = {100, 200, 300}, curve[3] = {0, 2, 3};
    for (int k = 0; k < 3; ++k) r.key_frame_input[k] = in[k], r.key_frame_output[k] = out[k], r.key_frame_curve[k] = curve[k];
    insert_key_frame(0, 2);  // after the last: a copy of it
    ASSERT_EQ(r.key_frame_count, 4);
    EXPECT_FLOAT_EQ(r.key_frame_input[3], 20);
    EXPECT_FLOAT_EQ(r.key_frame_output[3], 300);
    // Input becomes (0 + 10) / 2 = 5 and output (100 + 200) / 2 = 150. The curve is not averaged:
    // the first frame's 0 is raised to 1, and the new frame has 1 too, not a value between 1 and
    // 2.
    insert_key_frame(0, 0);  // after the first: halfway to the second
    ASSERT_EQ(r.key_frame_count, 5);
    EXPECT_FLOAT_EQ(r.key_frame_input[1], 5);
    EXPECT_FLOAT_EQ(r.key_frame_output[1], 150);
    EXPECT_FLOAT_EQ(r.key_frame_curve[0], 1) << "a curve of 0 or less becomes 1";
    EXPECT_FLOAT_EQ(r.key_frame_curve[1], 1);
    EXPECT_FLOAT_EQ(r.key_frame_input[2], 10);
    // Removes the frame just inserted, so the later ones move down and input 10 is back at index
    // 1.
    delete_key_frame(0, 1);
    EXPECT_EQ(r.key_frame_count, 4);
    EXPECT_FLOAT_EQ(r.key_frame_input[1], 10);
    // A full instrument takes no eleventh key frame.
    r.key_frame_count = 10;
    insert_key_frame(0, 3);
    EXPECT_EQ(r.key_frame_count, 10);
    // The key-frame table: bottom row is the last key frame without a curve.
    pnl_set_edited_inst(0);
    r.key_frame_count = 3;
    pnl_inst_props keys(1, 1);
    ASSERT_EQ(keys.column_count(), 7);
    ASSERT_EQ(keys.row_count(), 3);
    pnl_table_cell c;
    // Frames are numbered from 1 in the table, so the bottom row reads 3 and row 2, at the top, is
    // the first frame with input 0.
    keys.cell(0, 0, c);
    EXPECT_EQ(c.text, "3");
    keys.cell(3, 0, c);
    EXPECT_EQ(c.kind, 0);
    keys.cell(1, 2, c);
    EXPECT_EQ(c.kind, 3);
    EXPECT_FLOAT_EQ(c.float_value, 0);
    keys.cell(5, 0, c);
    EXPECT_EQ(c.text, "add_keyframe.png");
    EXPECT_EQ(c.editable, 1);
}

TEST_F(pnl_props_test, completion_and_suggestions)
{
    // Indexing the map is enough to add an entry; completion needs just the name.
    dataref_db["sim/cockpit/radios/nav1"];
    dataref_db["sim/cockpit/radios/nav2"];
    dataref_db["sim/cockpit/switches/x"];
    std::string t = "sim/cockpit/ra";
    // The text grows to the longest start shared by the names that match it. Here nav1 and nav2
    // match and part at the digit; with "sim/c" the third name matches too, and the shared start
    // ends at the slash.
    EXPECT_EQ(complete_dataref(t), 1);
    EXPECT_EQ(t, "sim/cockpit/radios/nav");
    t = "sim/c";
    EXPECT_EQ(complete_dataref(t), 1);
    EXPECT_EQ(t, "sim/cockpit/");
    t = "zzz";
    EXPECT_EQ(complete_dataref(t), 0);
    EXPECT_EQ(t, "zzz");
    // Two names that part inside a character (Thai letters share their
    // first two bytes) complete to the whole characters they share.
    dataref_db["th/\u0e1c\u0e39\u0e49\u0e01"];
    dataref_db["th/\u0e1c\u0e39\u0e49\u0e02"];
    t = "th/";
    EXPECT_EQ(complete_dataref(t), 1);
    // A comparison by bytes would share 3 + 9 + 2 = 14 bytes and end inside the last letter, so
    // the result goes back to 12.
    EXPECT_EQ(t, "th/\u0e1c\u0e39\u0e49");

    std::vector<std::string> items;
    // The return value counts the lines in the list, and the placeholder is one of them, so no
    // match gives 1 and not 0.
    EXPECT_EQ(match_datarefs("nothing-like-this", items), 1);
    EXPECT_EQ(items, std::vector<std::string>{"<no matches>"});
    // The text may stand in the middle of a name. The placeholder from the call before is gone, so
    // the list is replaced and not added to.
    EXPECT_EQ(match_datarefs("radios", items), 2);
    EXPECT_EQ(items, (std::vector<std::string>{"sim/cockpit/radios/nav2", "sim/cockpit/radios/nav1"}))
        << "reversed: lists are drawn from the bottom up";
}
}  // namespace
