// The hierarchy list's content over small panels: which rows exist, the
// icon columns, renaming, range selection and moving rows.
#include <gtest/gtest.h>

#include <set>
#include <cstring>
#include <string>
#include <vector>

#include "gui/pnl_table.h"
#include "pnl_fixture.h"
#include "paneledit/pnl_hierarchy.h"

namespace {

// Edits the hierarchy list through its cells: a test reads a cell, changes it, writes it back, and
// then checks the panel records, the selection and the undo history. The tests name slots while
// the list works in rows, so row_of() translates through the shared hierarchy_rows. Rows run
// against slot order, with the highest shown slot in row 0. table_modifiers_override replaces the
// modifier keys, 0 meaning none held, and TearDown sets it to -1 so that no test's keys reach the
// next one.
class hierarchy_test : public panel_test {
protected:
    void SetUp() override
    {
        panel_test::SetUp();
        table_modifiers_override = 0;
    }
    void TearDown() override
    {
        table_modifiers_override = -1;
        panel_test::TearDown();
    }
    // The table row that shows slot s, -1 when it has none.
    int row_of(int s)
    {
        // Called for its effect: it brings hierarchy_rows up to date after a change of panel,
        // window or open groups.
        list.row_count();
        for (size_t r = 0; r < hierarchy_rows.size(); ++r)
            if (hierarchy_rows[r] == s) return static_cast<int>(r);
        return -1;
    }
    // The slot must have a row. For a member of a closed group row_of() gives -1, and that goes
    // straight to the list.
    pnl_table_cell cell(int column, int s)
    {
        pnl_table_cell c;
        list.cell(column, row_of(s), c);
        return c;
    }
    void press_icon(int column, int s, int value)
    {
        pnl_table_cell c = cell(column, s);
        c.int_value = value;
        list.set_cell(column, row_of(s), c);
    }
    std::string undo_name()
    {
        char name[256] = {};
        return undo_top_name(name) ? name : "";
    }
    pnl_instrument_list list;
};

TEST_F(hierarchy_test, rows_leave_out_members_of_closed_groups_and_the_other_panel)
{
    // 2-D: a group (0) with members 1 and 2, a top-level gauge (3);
    // 3-D: two gauges (4, 5).
    set_panel({{889, 0, "G"}, {1, 1, "m1"}, {2, 1, "m2"}, {3, 0, "top"}, {4, 0}, {5, 0}}, 4);
    // Window 602 shows the 2-D panel, slots 0 to 3. The group starts closed, so members 1 and 2
    // have no row.
    EXPECT_EQ(list.row_count(), 2);
    EXPECT_EQ(hierarchy_rows, (std::vector<int>{3, 0}));
    const pnl_table_cell g = cell(3, 0);
    EXPECT_EQ(g.text, "G");
    EXPECT_EQ(g.disclosure, 1);
    EXPECT_EQ(g.can_toggle, 1);
    EXPECT_EQ(g.open, 0);
    EXPECT_EQ(cell(2, 0).kind, pnl_cell_link);
    EXPECT_EQ(cell(2, 3).kind, pnl_cell_none);  // only groups chain
    list.toggle_row(3, row_of(0));
    list.row_count();
    EXPECT_EQ(hierarchy_rows, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(cell(3, 1).indent, 1);
    EXPECT_EQ(cell(3, 0).open, 1);
    EXPECT_EQ(undo_name(), "");  // opening a group is no undo step
    window_record.win_enum = 603;
    EXPECT_EQ(list.row_count(), 2);
    EXPECT_EQ(hierarchy_rows, (std::vector<int>{5, 4}));
    const char* titles[] = {"Visible", "Locked", "Chained", "Instrument", "Instrument"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(list.column_title(c), titles[c]);
}

TEST_F(hierarchy_test, eye_lock_and_chain_change_their_bits_as_undo_steps)
{
    // Slot 3 hangs two levels below slot 0, through the inner group 2, so a press on 0 must reach
    // the whole subtree and not just the direct members.
    set_panel({{889, 0, "G"}, {1, 1}, {889, 1, "inner"}, {2, 3}, {3, 0}}, 5);
    press_icon(0, 0, 1);
    for (int s : {0, 1, 2, 3}) EXPECT_TRUE(inst_has_flag(s, inst_flag_hide)) << s;
    EXPECT_FALSE(inst_has_flag(4, inst_flag_hide));
    EXPECT_EQ(undo_name(), "Hide");
    EXPECT_EQ(cell(0, 0).int_value, 1);
    press_icon(0, 0, 0);
    for (int s : {0, 1, 2, 3}) EXPECT_FALSE(inst_has_flag(s, inst_flag_hide)) << s;
    press_icon(1, 4, 1);
    EXPECT_TRUE(inst_has_flag(4, inst_flag_locked));
    EXPECT_EQ(undo_name(), "Lock");
    press_icon(2, 0, 1);
    EXPECT_TRUE(inst_has_flag(0, inst_flag_chained));
    EXPECT_EQ(undo_name(), "Chain");
    // The first undo_step() below must take back the chain of slot 0, so this ignored press may
    // not leave a step of its own.
    press_icon(2, 4, 1);  // not a group: nothing
    EXPECT_FALSE(inst_has_flag(4, inst_flag_chained));
    // Undoing the chain, then the lock, leaves the hide steps as they were.
    undo_step();
    EXPECT_FALSE(inst_has_flag(0, inst_flag_chained));
    EXPECT_TRUE(inst_has_flag(4, inst_flag_locked));
    undo_step();
    EXPECT_FALSE(inst_has_flag(4, inst_flag_locked));
}

TEST_F(hierarchy_test, alt_on_a_lock_locks_the_siblings_of_its_own_panel)
{
    // 2-D: 0, 1 top-level; 3-D: a group 2 with member 3, a gauge 4, and
    // a group 5 with member 6.
    set_panel({{1, 0}, {2, 0}, {889, 0}, {3, 3}, {4, 0}, {889, 0}, {5, 6}}, 2);
    // Slots 0 and 1 carry the same link 0 as 2, 4 and 5, so siblings must be told apart by
    // panel_2d_count as well as by link.
    window_record.win_enum = 603;
    table_modifiers_override = BTN_key_alt;
    press_icon(1, 4, 1);
    for (int s : {2, 3, 4, 5, 6}) EXPECT_TRUE(inst_has_flag(s, inst_flag_locked)) << s;
    for (int s : {0, 1}) EXPECT_FALSE(inst_has_flag(s, inst_flag_locked)) << s;
    // Inside a group Alt takes the group's members only.
    table_modifiers_override = 0;
    press_icon(1, 4, 0);
    press_icon(1, 2, 0);
    press_icon(1, 5, 0);
    // Slot 3 gets a row once its group is open, and press_icon() needs that row.
    list.toggle_row(3, row_of(2));
    table_modifiers_override = BTN_key_alt;
    // Slot 3 is the one member of group 2, so Alt reaches nothing else: neither the parent nor the
    // top-level slots 4 and 5.
    press_icon(0, 3, 1);
    EXPECT_TRUE(inst_has_flag(3, inst_flag_hide));
    for (int s : {2, 4, 5, 6}) EXPECT_FALSE(inst_has_flag(s, inst_flag_hide)) << s;
}

TEST_F(hierarchy_test, a_long_name_keeps_its_first_nineteen_bytes)
{
    set_panel({{1, 0, "old"}}, 1);
    pnl_table_cell c = cell(3, 0);
    EXPECT_EQ(c.kind, pnl_cell_text);
    c.text = "abcdefghijklmnopqrstuvwxy";  // 25
    list.set_cell(3, row_of(0), c);
    // The field holds 20 bytes with its terminator, so a to s remain of the 25 letters.
    EXPECT_EQ(std::string(panel()[0].name), "abcdefghijklmnopqrs");
    EXPECT_EQ(undo_name(), "Rename");
    undo_step();
    EXPECT_EQ(std::string(panel()[0].name), "old");
}

// A name longer than the cell keeps is cut between the characters a user
// sees, never inside one: the name is saved as it stands.
TEST_F(hierarchy_test, a_long_name_is_cut_between_whole_characters)
{
    const std::string zwj = "\xE2\x80\x8D";
    const std::string man = "\xF0\x9F\x91\xA8", woman = "\xF0\x9F\x91\xA9", girl = "\xF0\x9F\x91\xA7";
    const std::string han = "\xED\x95\x9C", bi = "\xEB\xB9\x84", ja_mo = "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB";
    // ผู้ใหญ่ (an adult): a letter with its vowel and tone mark is one character.
    const std::string adult = "\xE0\xB8\x9C\xE0\xB8\xB9\xE0\xB9\x89\xE0\xB9\x83\xE0\xB8\xAB\xE0\xB8\x8D\xE0\xB9\x88";
    // Byte counts decide the cases. The doubled Thai word has a character in bytes 15 to 20,
    // counted from 0, so 15 bytes stay. The Korean text fills 17 bytes with four bi and would need
    // 20 for the fifth. The jamo syllable would end at 13 + 9 = 22, the family at 2 + 18 = 20 and
    // the flag at 14 + 8 = 22, so these go as a whole, even where some of their code points would
    // fit.
    const struct {
        const char* what;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"Thai whose 19th byte lies inside a tone-marked letter", adult + adult, adult.substr(0, 15)},
        {"Korean syllables with a blank", han + "X " + bi + bi + bi + bi + bi, han + "X " + bi + bi + bi + bi},
        {"a Hangul syllable of jamo across the limit", "abcdefghijklm" + ja_mo, "abcdefghijklm"},
        {"an emoji family across the limit", "XA" + man + zwj + woman + zwj + girl, "XA"},
        {"a flag across the limit", "abcdefghijklmn\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5", "abcdefghijklmn"},
        {"Thai that fits whole", adult.substr(0, 9) + "ab", adult.substr(0, 9) + "ab"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        set_panel({{1, 0, "old"}}, 1);
        pnl_table_cell c = cell(3, 0);
        c.text = k.typed;
        list.set_cell(3, row_of(0), c);
        EXPECT_EQ(std::string(panel()[0].name), k.kept);
        EXPECT_LE(std::strlen(panel()[0].name), 19u);
    }
}

TEST_F(hierarchy_test, shift_moves_the_nearer_end_of_the_selected_span)
{
    std::vector<slot_spec> slots;
    for (int i = 0; i < 8; ++i) slots.push_back({1, 0});
    set_panel(slots, 8);
    // Table row r shows slot 7 - r.
    const struct {
        int modifiers;
        std::vector<int> rows_before;
        int pressed;
        std::vector<int> rows_after;
    } cases[] = {
        {BTN_key_shift, {2, 3, 4, 5, 6}, 3, {3, 4, 5, 6}},  // 3 < mid 4
        {BTN_key_shift, {2, 3, 4, 5, 6}, 5, {2, 3, 4, 5}},
        {BTN_key_shift, {2, 3, 4, 5, 6}, 0, {0, 1, 2, 3, 4, 5, 6}},
        {BTN_key_shift, {}, 4, {4}},
        {BTN_key_ctrl, {2, 3}, 3, {2}},
        {BTN_key_ctrl, {2, 3}, 5, {2, 3, 5}},
        {0, {2, 3}, 6, {6}},
    };
    // With rows 2 to 6 selected the middle is (2 + 6) / 2 = 4. Row 3 lies before it and pulls the
    // start of the span to 3, row 5 lies after it and pulls the end to 5. Ctrl toggles the pressed
    // row and leaves the others, and a plain click replaces the selection.
    for (const auto& k : cases) {
        pnl_select_none();
        for (int r : k.rows_before) pnl_select_add(7 - r);
        table_modifiers_override = k.modifiers;
        list.click_row(3, k.pressed);
        std::set<int> want;
        for (int r : k.rows_after) want.insert(7 - r);
        EXPECT_EQ(pnl_selection, want) << k.modifiers << " row " << k.pressed;
        EXPECT_EQ(undo_name(), "Select instruent");
    }
    // Shift with a selection outside the shown rows selects the row alone.
    set_panel({{1, 0}, {2, 0}, {3, 0}}, 2);
    pnl_select_none();
    // Slot 2 is in the 3-D panel and has no row in window 602, so it offers no span to extend, and
    // the click drops it from the selection.
    pnl_select_add(2);
    table_modifiers_override = BTN_key_shift;
    list.click_row(3, row_of(0));
    EXPECT_EQ(pnl_selection, (std::set<int>{0}));
}

TEST_F(hierarchy_test, rows_move_to_a_gap_outside_their_own_run_only)
{
    const std::vector<slot_spec> start = {{1, 0, "A"}, {1, 0, "B"}, {1, 0, "C"},
                                          {1, 0, "D"}, {1, 0, "E"}, {1, 0, "F"}};
    // Rows: row r shows slot 5 - r; B and C (slots 1, 2) are selected.
    const struct {
        int gap;
        std::vector<std::string> names;
        std::set<int> selected;
        bool moved;
    } cases[] = {
        {3, {"A", "B", "C", "D", "E", "F"}, {1, 2}, false},  // right behind C
        {4, {"A", "B", "C", "D", "E", "F"}, {1, 2}, false},  // between B and C
        {5, {"A", "B", "C", "D", "E", "F"}, {1, 2}, false},  // right behind A
        {1, {"A", "D", "E", "B", "C", "F"}, {3, 4}, true},
        {6, {"B", "C", "A", "D", "E", "F"}, {0, 1}, true},
        {0, {"A", "D", "E", "F", "B", "C"}, {4, 5}, true},
    };
    // Gap g stands for slot position 6 - g. Gap 1 is position 5, before F; taking B and C out from
    // in front of it puts the run at slots 3 and 4. Gaps 3 to 5 are positions 3 to 1, which touch
    // or split the run, so nothing moves.
    for (const auto& k : cases) {
        set_panel(start, 6);
        // A step left from the previous case would hide whether a refused drop records one.
        undo_clear();
        pnl_select_none();
        pnl_select_add(1);
        pnl_select_add(2);
        list.drop_rows(k.gap);
        EXPECT_EQ(slot_names(), k.names) << k.gap;
        EXPECT_EQ(pnl_selection, k.selected) << k.gap;
        EXPECT_EQ(undo_name(), k.moved ? "Move" : "") << k.gap;
        EXPECT_EQ(undo_pending(), 0);
    }
    // A group moves with its members, all of them selected afterwards.
    set_panel({{1, 0, "A"}, {889, 0, "G"}, {1, 2, "g1"}, {1, 2, "g2"}, {1, 0, "Z"}}, 5);
    pnl_select_none();
    pnl_select_add(1);
    // The gap after the last row is the front of the slot order. Just the group is selected, and
    // its members must come along to keep the subtree contiguous.
    list.drop_rows(list.row_count());
    EXPECT_EQ(slot_names(), (std::vector<std::string>{"G", "g1", "g2", "A", "Z"}));
    EXPECT_EQ(pnl_selection, (std::set<int>{0, 1, 2}));
    // The members' links must change from 2 to 1, as the group goes from slot 1 to slot 0.
    EXPECT_EQ(hierarchy_fault(), "");
}

TEST_F(hierarchy_test, cells_mark_the_name_draggable_only_when_selected_without_modifiers)
{
    set_panel({{1, 0, "A"}, {1, 0, "B"}}, 2);
    pnl_select_add(0);
    // Dragging needs a selected slot, the name column and no modifier. Ctrl also stops editing of
    // the name, while Shift does not. A press on the eye icon must not select the row.
    const struct {
        int slot, column, modifiers;
        int draggable, editable, selects_row;
    } cases[] = {
        {0, 3, 0, 1, 1, 1},
        {0, 3, BTN_key_shift, 0, 1, 1},
        {0, 3, BTN_key_ctrl, 0, 0, 1},
        {1, 3, 0, 0, 1, 1},
        {0, 0, 0, 0, 1, 0},
    };
    for (const auto& k : cases) {
        table_modifiers_override = k.modifiers;
        const pnl_table_cell c = cell(k.column, k.slot);
        EXPECT_EQ(c.draggable, k.draggable) << k.slot << " " << k.column << " " << k.modifiers;
        EXPECT_EQ(c.editable, k.editable) << k.slot << " " << k.column << " " << k.modifiers;
        EXPECT_EQ(c.selects_row, k.selects_row) << k.slot << " " << k.column << " " << k.modifiers;
    }
}

}  // namespace
