// The table acts on its input as it was made: a click reads the modifier
// keys held when it was made, however much later it is handled, and an edit
// in progress is written back whole when a command asks for it or another
// click ends it, whatever modifier that click holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/sys_services.h"
#include "gui/gui_pending_edit.h"
#include "gui/pnl_table.h"
#include "pnl_table_canvas.h"
#include "pnl_table_fake.h"
#include "support/test_support.h"

namespace {

class table_input_test : public table_canvas_test {
protected:
    table_input_test() : table_canvas_test(ident_images, -1) {}
    // A press at x in row `row`, made with the modifiers `mods`: the frame
    // loop sets ui_mouse.mods from the press as it gives it.
    int press(pnl_table& t, int x, int row, int mods)
    {
        ui_mouse.mods = mods;
        const int taken = t.mouse_down(rect, x, row * 18 + 9, 0);
        ui_mouse.mods = 0;
        return taken;
    }
};

// As the panel hierarchy: a row's name is not for editing while Ctrl is
// held (a Ctrl-click toggles the row's selection instead), and each click
// on a row records the modifiers it read.
class modifier_content : public fake_content {
public:
    using fake_content::fake_content;
    void cell(int column, int row, pnl_table_cell& out) override
    {
        fake_content::cell(column, row, out);
        if (table_modifiers() & BTN_key_ctrl) out.editable = 0;
    }
    void click_row(int column, int row) override
    {
        fake_content::click_row(column, row);
        seen.push_back(table_modifiers());
    }
    std::vector<int> seen;
};

pnl_table_cell name_cell(const std::string& text)
{
    pnl_table_cell c = text_cell(text);
    c.editable = 1;
    return c;
}

}  // namespace

// A click that waited behind keys is handled after its modifier keys went
// up (Shift+click, then Shift let go, all before the frame took the click):
// the row's click reads the modifiers the press was made with, never the
// keyboard as it stands then (here: nothing held).
TEST_F(table_input_test, a_click_reads_the_modifiers_it_was_made_with)
{
    for (int mods : {0, BTN_key_shift, BTN_key_ctrl, BTN_key_alt, BTN_key_shift | BTN_key_ctrl}) {
        SCOPED_TRACE(mods);
        modifier_content c(1, 3);
        c.at(0, 1) = name_cell("knob");
        c.at(0, 1).selects_row = 1;
        pnl_table t(&c, 18, nullptr);
        t.set_column(0, 200, 0);
        frame_with(t, {});
        EXPECT_EQ(press(t, 60, 1, mods), 1);
        EXPECT_EQ(c.seen, std::vector<int>{mods});
        EXPECT_EQ(table_modifiers(), 0) << "the click's modifiers outlived it";
    }
}

// An edit in progress of a name that a Ctrl-click makes no longer
// editable (a selected row's), ended by a Ctrl-click on a group's triangle:
// what was typed is written back, the cell read as under no modifier.
TEST_F(table_input_test, a_ctrl_click_that_ends_an_edit_writes_it_back)
{
    modifier_content c(1, 3);
    c.at(0, 0) = name_cell("knob");
    c.at(0, 1) = name_cell("Group");
    c.at(0, 1).disclosure = c.at(0, 1).can_toggle = 1;
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 200, 0);
    frame_with(t, {});
    ASSERT_EQ(press(t, 60, 0, 0), 1);
    ASSERT_EQ(t.editing, 1);
    frame_with(t, typed("dial"));
    ASSERT_EQ(t.edit.text(), "dial");
    EXPECT_EQ(press(t, 3, 1, BTN_key_ctrl), 1);
    EXPECT_EQ(c.calls, (std::vector<std::string>{"set 0 0 text dial", "toggle 0 1"}));
    EXPECT_EQ(c.at(0, 0).text, "dial");
    EXPECT_EQ(t.editing, 0);
}

// What a command runs through first: every table editing a cell writes
// its edit back and ends it, also under the Ctrl of the command's key
// (Ctrl+S); a table not editing writes nothing; a table gone is not asked.
TEST_F(table_input_test, a_command_writes_back_every_edit_in_progress)
{
    modifier_content a(1, 3), b(1, 3);
    a.at(0, 0) = name_cell("knob");
    b.at(0, 0) = name_cell("dial");
    pnl_table ta(&a, 18, nullptr), tb(&b, 18, nullptr);
    for (pnl_table* t : {&ta, &tb}) {
        t->set_column(0, 200, 0);
        frame_with(*t, {});
    }
    ASSERT_EQ(press(ta, 60, 0, 0), 1);
    frame_with(ta, typed("Abc"));
    {
        modifier_content gone(1, 3);
        gone.at(0, 0) = name_cell("x");
        pnl_table tg(&gone, 18, nullptr);
        tg.set_column(0, 200, 0);
        frame_with(tg, {});
        ASSERT_EQ(press(tg, 60, 0, 0), 1);
    }
    ui_mouse.mods = BTN_key_ctrl;  // Ctrl+S was the input given last
    gui_commit_pending_edits();
    EXPECT_EQ(a.calls, std::vector<std::string>{"set 0 0 text Abc"});
    EXPECT_EQ(a.at(0, 0).text, "Abc");
    EXPECT_EQ(ta.editing, 0);
    EXPECT_TRUE(b.calls.empty());
    // Nothing is left to write back.
    gui_commit_pending_edits();
    EXPECT_EQ(a.calls.size(), 1u);
}
