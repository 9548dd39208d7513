// The undo history with capture and restore hooks over a small state.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "panel/undo.h"

namespace {
// The state the hooks save and restore: a body grid and an instrument list.
std::vector<float> state_points;
std::vector<std::string> state_insts;
std::set<int> state_selection;
// The counts tell a restore that took place from a state that merely looks the same.
int captures = 0, restores = 0;

// Every field is overwritten and the instrument list emptied first, so an entry used before would
// not keep old rows. One point per station keeps stations * points equal to the size of body_x.
void capture(undo_entry& e)
{
    ++captures;
    e.body_x = state_points;
    e.stations = static_cast<int>(state_points.size());
    e.points = 1;
    e.instruments.clear();
    for (const std::string& name : state_insts) {
        pnl_inst i;
        // strncpy may fill all but the last byte without a terminator; the text then ends only
        // because a new pnl_inst starts with zeros.
        std::strncpy(i.image, name.c_str(), sizeof i.image - 1);
        e.instruments.push_back(i);
    }
    e.selection = state_selection;
    e.panel_2d_count = static_cast<int>(state_insts.size());
}

void restore(const undo_entry& e)
{
    ++restores;
    state_points = e.body_x;
    state_insts.clear();
    for (const pnl_inst& i : e.instruments) state_insts.push_back(i.image);
    state_selection = e.selection;
}

class undo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The history is global, so each test starts from a new one. The hooks are set after this
        // assignment, which would otherwise wipe them.
        undo_history = undo_history_t();
        undo_history.capture = capture;
        undo_history.restore = restore;
        state_points = {1, 2, 3};
        state_insts = {"a"};
        state_selection = {0};
        captures = restores = 0;
    }
    void TearDown() override { undo_history = undo_history_t(); }

    // One edit: record, change, commit.
    void edit(const char* name, float value)
    {
        // The record has to come before the change, because the snapshot it takes is the state
        // that undo returns to.
        undo_record(name);
        state_points.push_back(value);
        undo_commit();
    }
    std::string top_undo()
    {
        char buf[64] = "";
        return undo_top_name(buf) ? buf : "<empty>";
    }
    std::string top_redo()
    {
        char buf[64] = "";
        return redo_top_name(buf) ? buf : "<empty>";
    }
};
}  // namespace

TEST_F(undo, commits_keep_the_newest_forty)
{
    for (int i = 0; i < 41; ++i) edit(("edit " + std::to_string(i)).c_str(), static_cast<float>(i));
    ASSERT_EQ(undo_history.undo_stack.size(), 40u);
    // The limit drops the oldest entry, "edit 0". The next snapshot holds the 3 starting points
    // and the one that edit 0 added.
    EXPECT_EQ(undo_history.undo_stack.front().description, "edit 1");
    EXPECT_EQ(top_undo(), "edit 40");
    EXPECT_EQ(undo_history.undo_stack.front().body_x.size(), 4u);  // captured before edit 1
    // Undoing all 40 and redoing them keeps the limit.
    for (int i = 0; i < 45; ++i) undo_step();
    // The last five of the 45 steps find nothing to undo and change nothing. Edit 0 stays applied,
    // since its snapshot is gone.
    EXPECT_TRUE(undo_history.undo_stack.empty());
    EXPECT_EQ(undo_history.redo_stack.size(), 40u);
    for (int i = 0; i < 45; ++i) redo_step();
    EXPECT_EQ(undo_history.undo_stack.size(), 40u);
    EXPECT_EQ(state_points.size(), 3u + 41u);
}

TEST_F(undo, undo_then_redo_restores_both_snapshots_exactly)
{
    const std::vector<float> before = state_points;
    undo_record("Nudge instruments.");
    state_points = {9, 8};
    state_insts = {"b", "c"};
    state_selection = {1, 2};
    undo_commit();
    const std::vector<float> after = state_points;

    undo_step();
    EXPECT_EQ(state_points, before);
    EXPECT_EQ(state_insts, std::vector<std::string>{"a"});
    EXPECT_EQ(state_selection, std::set<int>{0});
    EXPECT_EQ(top_undo(), "<empty>");
    EXPECT_EQ(top_redo(), "Nudge instruments.");

    redo_step();
    EXPECT_EQ(state_points, after);
    EXPECT_EQ(state_insts, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(state_selection, (std::set<int>{1, 2}));
    EXPECT_EQ(top_undo(), "Nudge instruments.");
    EXPECT_EQ(top_redo(), "<empty>");

    undo_step();
    EXPECT_EQ(state_points, before);
    // The step back captured the current state for redo before restoring the older one, so the
    // entry counts both "b" and "c".
    EXPECT_EQ(undo_history.redo_stack.back().panel_2d_count, 2);
}

TEST_F(undo, a_commit_empties_the_redo_stack_even_with_nothing_pending)
{
    edit("one", 4);
    edit("two", 5);
    undo_step();
    ASSERT_EQ(top_redo(), "two");
    undo_commit();  // nothing pending
    EXPECT_EQ(top_redo(), "<empty>");
    // With nothing pending the commit adds no entry: "one" is still the only step.
    EXPECT_EQ(undo_history.undo_stack.size(), 1u);
}

TEST_F(undo, a_second_record_replaces_the_pending_one)
{
    undo_record("first");
    state_points = {7};
    undo_record("second");
    EXPECT_EQ(undo_pending(), 1);
    state_points = {8};
    undo_commit();
    ASSERT_EQ(undo_history.undo_stack.size(), 1u);
    EXPECT_EQ(undo_history.undo_stack[0].description, "second");
    // The second record captured the state as it was by then, {7}. Undo would lead there and no
    // longer to {1, 2, 3}.
    EXPECT_EQ(undo_history.undo_stack[0].body_x, std::vector<float>{7});
    EXPECT_EQ(restores, 0);  // the first snapshot was dropped, not put back
}

TEST_F(undo, cancel_and_scopes_put_the_snapshot_back)
{
    undo_record("cancelled");
    state_points = {0};
    undo_cancel();
    EXPECT_EQ(state_points, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(undo_pending(), 0);
    undo_cancel();  // nothing pending: nothing restored
    EXPECT_EQ(restores, 1);

    // An exception inside a guarded edit restores the state; nothing is stored.
    try {
        // When the exception leaves the block, the scope's destructor cancels the pending record,
        // which puts the snapshot back.
        undo_scope scope;
        undo_record("throws");
        state_points = {42};
        throw std::runtime_error("edit failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(state_points, (std::vector<float>{1, 2, 3}));
    EXPECT_TRUE(undo_history.undo_stack.empty());

    {
        undo_scope scope;
        undo_record("done");
        state_points = {5};
        // Setting done makes the end of the block commit the record instead of cancelling it.
        scope.done = 1;
    }
    EXPECT_EQ(top_undo(), "done");
}

TEST_F(undo, empty_stacks_and_clear)
{
    undo_step();
    redo_step();
    // An empty stack is noticed before anything is captured, so a step without effect costs no
    // snapshot.
    EXPECT_EQ(captures, 0);
    EXPECT_EQ(restores, 0);
    // A null buffer only asks whether there is an entry; no name is written.
    EXPECT_EQ(undo_top_name(nullptr), 0);
    edit("one", 4);
    edit("two", 5);
    undo_step();
    EXPECT_EQ(undo_top_name(nullptr), 1);
    EXPECT_EQ(redo_top_name(nullptr), 1);
    undo_record("pending");
    undo_clear();
    EXPECT_EQ(undo_top_name(nullptr), 0);
    EXPECT_EQ(redo_top_name(nullptr), 0);
    // An edit under way can therefore still be committed or cancelled after the stacks are
    // emptied.
    EXPECT_EQ(undo_pending(), 1);  // the pending record is left alone
}
