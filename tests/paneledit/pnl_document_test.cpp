/*
 * Tests the model beneath the panel editor: the hierarchy held in slot links, the selection with
 * its edited instrument, the observers told of changes, and the operations that add, copy, move
 * and compact slots. A panel is one vector whose first panel_2d_count slots are 2-D and the rest
 * 3-D, and a link is the parent's index plus one. Every insertion or move therefore has to shift
 * links and sometimes the split, which the tests check against worked results and with
 * hierarchy_fault, empty when the rules hold. A last test makes random edits and checks the same
 * rules after each.
 */
#include <gtest/gtest.h>

#include <random>

#include "pnl_fixture.h"

namespace {
using ints = std::vector<int>;
constexpr int G = inst_type_group;  // 889
constexpr int N = 802;              // a generic needle

// Holds the kinds of all broadcasts since the last clearing, not of kind 2 alone.
std::vector<int> kind2_calls;
// Notes the broadcast only when it arrives with the value 77, the one the fixture registers it
// with.
void count_kinds(int kind, intptr_t value)
{
    if (value == 77) kind2_calls.push_back(kind);
}

// Registers count_kinds around each test so that a test can ask how often a kind was broadcast.
// Removal in TearDown has to name the same function and value as the registration, and it comes
// before the base class takes its own state down.
class Document : public panel_test {
protected:
    void SetUp() override
    {
        panel_test::SetUp();
        pnl_add_callback(count_kinds, 77);
        // The list outlives a single test, so leftovers of the previous one are dropped here.
        kind2_calls.clear();
    }
    void TearDown() override
    {
        pnl_remove_callback(count_kinds, 77);
        panel_test::TearDown();
    }
    // Counts one kind but empties the whole list, the other kinds included. A second question
    // about the same action therefore gets 0, and a call whose result is ignored serves as a
    // reset.
    int broadcasts(int kind)
    {
        int n = 0;
        for (int k : kind2_calls) n += k == kind;
        kind2_calls.clear();
        return n;
    }
};

// The end of a subtree is the index one past its last descendant: slot 1 holds 2 and 3, so its end
// is 4, and a slot without members ends at its own index plus one. An index of -1 or one past the
// vector has no parent and gives -1.
TEST_F(Document, hierarchy_queries_follow_the_links)
{
    // 0 G { 1 G { 2, 3 }, 4 }, 5, 6 G { 7 }   all 2-D
    set_panel({{G, 0}, {G, 1}, {N, 2}, {N, 2}, {N, 1}, {N, 0}, {G, 0}, {N, 7}}, 8);
    struct row {
        int i;
        int parent, depth, end;
    } rows[] = {{0, -1, 0, 5}, {1, 0, 1, 4}, {2, 1, 2, 3}, {3, 1, 2, 4}, {4, 0, 1, 5},
                {5, -1, 0, 6}, {6, -1, 0, 8}, {7, 6, 1, 8}, {-1, -1, -1, 0}};
    for (const row& r : rows) {
        EXPECT_EQ(inst_parent(r.i), r.parent) << r.i;
        EXPECT_EQ(inst_depth(r.i), r.depth) << r.i;
        EXPECT_EQ(inst_subtree_end(r.i), r.end) << r.i;
    }
    EXPECT_EQ(inst_parent(8), -1);

    // Chained groups: the outermost chained ancestor counts.
    panel()[0].flags = inst_flag_chained;
    panel()[1].flags = inst_flag_chained;
    EXPECT_EQ(inst_chain_root(2), 0);
    panel()[0].flags = 0;
    EXPECT_EQ(inst_chain_root(2), 1);
    EXPECT_EQ(inst_chain_root(1), 1);  // its own bit does not count
    EXPECT_EQ(inst_chain_root(5), 5);

    // Locking and hiding reach the subtree, the other bits one slot.
    inst_set_flag(1, inst_flag_hide | inst_flag_locked, true);
    inst_set_flag(1, inst_flag_group_open, true);
    for (int k : {1, 2, 3}) EXPECT_TRUE(inst_has_flag(k, inst_flag_hide)) << k;
    EXPECT_FALSE(inst_has_flag(4, inst_flag_hide));
    EXPECT_FALSE(inst_has_flag(2, inst_flag_group_open));
    inst_set_flag(1, inst_flag_hide, false);
    for (int k : {1, 2, 3}) {
        EXPECT_FALSE(inst_has_flag(k, inst_flag_hide)) << k;
        EXPECT_TRUE(inst_has_flag(k, inst_flag_locked)) << k;
    }
    // Slot 1 is open but slot 0 is not yet, and one closed ancestor is enough to fail. Slot 5 has
    // no ancestors, so it passes below whatever the flags are.
    EXPECT_FALSE(inst_ancestors_open(2));
    panel()[0].flags |= inst_flag_group_open;
    EXPECT_TRUE(inst_ancestors_open(2));
    EXPECT_TRUE(inst_ancestors_open(5));

    pnl_select_add(1);
    EXPECT_TRUE(inst_has_selected_ancestor(3));
    EXPECT_FALSE(inst_has_selected_ancestor(1));
    // The walk visits the selected subtrees once each.
    pnl_select_add(2);
    pnl_select_add(7);
    ints walked;
    for (pnl_selection_walk w; w.valid(); w.next()) walked.push_back(*w);
    EXPECT_EQ(walked, (ints{1, 2, 3, 7}));
}

// Slot 0 has link 2 and slot 1 has link 1, so each is the other's parent. Coming back at all is
// the main check; the depth has no proper value here and is only bounded from below.
TEST_F(Document, damaged_links_in_a_circle_do_not_hang_the_queries)
{
    set_panel({{N, 2}, {N, 1}, {N, 0}}, 3);
    EXPECT_EQ(inst_subtree_end(0), 2);
    EXPECT_GE(inst_depth(0), 1);
    EXPECT_FALSE(inst_has_selected_ancestor(0));
}

// The rows build on each other, so their order matters. An instrument added to an empty selection
// becomes the edited one and a later addition leaves it alone, while setting {3, 7} at once picks
// the highest. Removing the edited one passes the role on to what is left. Kind 2 goes out only
// when the edited instrument really changes, so repeating an action gives 0.
TEST_F(Document, edited_instrument_follows_the_selection_with_one_broadcast_per_change)
{
    set_panel({{N, 0}, {N, 0}, {N, 0}, {N, 0}, {N, 0}, {N, 0}, {N, 0}, {N, 0}}, 8);
    struct row {
        const char* what;
        void (*op)();
        int edited;
        int kind2;
    } rows[] = {
        {"add 3", [] { pnl_select_add(3); }, 3, 1},
        {"add 7", [] { pnl_select_add(7); }, 3, 0},
        {"none", [] { pnl_select_none(); }, -1, 1},
        {"set {3,7}", [] { pnl_select_set({3, 7}); }, 7, 1},
        {"edit 3", [] { pnl_set_edited_inst(3); }, 3, 1},
        {"edit 3 again", [] { pnl_set_edited_inst(3); }, 3, 0},
        {"remove 3", [] { pnl_select_remove(3); }, 7, 1},
        {"remove 5 (absent)", [] { pnl_select_remove(5); }, 7, 0},
        {"remove 7", [] { pnl_select_remove(7); }, -1, 1},
        {"none again", [] { pnl_select_none(); }, -1, 0},
    };
    for (const row& r : rows) {
        r.op();
        EXPECT_EQ(pnl_edited_inst(), r.edited) << r.what;
        EXPECT_EQ(broadcasts(2), r.kind2) << r.what;
    }
}

// An observer that removes another during a broadcast.
int calls_a = 0, calls_b = 0;
void observer_b(int, intptr_t) { ++calls_b; }
// Takes the other observer out while the broadcast is still going through the list, so
// pnl_broadcast has to cope with its list shrinking under it.
void observer_a(int, intptr_t) { ++calls_a; pnl_remove_callback(observer_b, 0); }

// Keeps the kinds it is told in order. The test never registers it: constructing the object is
// enough to receive broadcasts, and destroying it ends that.
struct recording_notify : pnl_notify {
    std::vector<int> kinds;
    void notify(int kind) override { kinds.push_back(kind); }
};

TEST_F(Document, observers_removed_during_a_broadcast_are_not_called)
{
    calls_a = calls_b = 0;
    // Set order: by callback address, then value; make sure a runs first
    // by registering b under both orders and checking either way.
    pnl_add_callback(observer_a, 0);
    pnl_add_callback(observer_b, 0);
    pnl_broadcast(4);
    // std::less gives function pointers a total order, which the plain < operator does not
    // promise. If b comes first it has already been called once when a removes it, hence the
    // expected 1 in that case.
    const bool a_first = std::less<pnl_callback>()(observer_a, observer_b);
    EXPECT_EQ(calls_a, 1);
    EXPECT_EQ(calls_b, a_first ? 0 : 1);
    // Observer a would otherwise stay registered beyond this test, since nothing removes it by
    // itself.
    pnl_remove_callback(observer_a, 0);
    {
        recording_notify n;
        pnl_broadcast(1);
        pnl_broadcast(4);
        EXPECT_EQ(n.kinds, (ints{1, 4}));
    }
    pnl_broadcast(1);  // the destroyed object is no longer registered
}

// set_panel swaps the vector without telling anyone, and pnl_instruments_replaced has to catch up:
// the old indexes mean nothing now, so the selection goes, and the free slot moves behind the used
// one.
TEST_F(Document, replacing_the_vector_empties_the_selection_and_compacts)
{
    set_panel({{N, 0}, {N, 0}, {N, 0}}, 3);
    pnl_select_set({1, 2});
    ASSERT_EQ(pnl_edited_inst(), 2);
    // Drops the broadcast caused by selecting, so that the count below belongs to the replacement
    // alone.
    broadcasts(2);
    set_panel({{-1, 0}, {N, 0}}, 2);
    pnl_instruments_replaced();
    EXPECT_TRUE(pnl_selection.empty());
    EXPECT_EQ(pnl_edited_inst(), -1);
    EXPECT_EQ(broadcasts(2), 1);
    EXPECT_EQ(types(), (ints{N, -1}));
}

// A new instrument takes a free slot of the panel shown, or else is inserted at that panel's end.
// In the 2-D case the end is slot 2, in the middle of the vector, so the split grows to 3, g moves
// to slot 3, and the link of m goes from 3 to 4.
TEST_F(Document, adding_fills_a_free_slot_or_grows_the_current_panel)
{
    // 2-D: 0, 1 | 3-D: 2 G { 3 }
    set_panel({{N, 0, "a"}, {N, 0, "b"}, {G, 0, "g"}, {N, 3, "m"}}, 2);
    window_record.win_enum = 602;
    EXPECT_EQ(pnl_add_instrument(796, "rot"), 2);
    EXPECT_EQ(acf_slots[0].panel_2d_count, 3);
    EXPECT_EQ(slot_names(), (std::vector<std::string>{"a", "b", "rot", "g", "m"}));
    EXPECT_EQ(links(), (ints{0, 0, 0, 0, 4}));  // the 3-D member follows its group
    // This reference is good only until the next addition, which may move the vector's storage, so
    // it is read before that. The starting values depend on the type: 796 gets 7 digits here, and
    // 802 gets 3 further down.
    const pnl_inst& r = panel()[2];
    EXPECT_EQ(r.key_frame_count, 2);
    EXPECT_EQ(r.key_frame_output[1], 6);
    EXPECT_EQ(r.digits, 7);
    EXPECT_EQ(r.key_frame_curve[0], 1.0f);
    EXPECT_GT(broadcasts(1), 0);

    window_record.win_enum = 603;
    EXPECT_EQ(pnl_add_instrument(802, "n"), 5);
    EXPECT_EQ(panel()[5].key_frame_output[0], 30);
    EXPECT_EQ(panel()[5].digits, 3);
    panel()[1].type = -1;  // a free 2-D slot is not used by the 3-D panel
    EXPECT_EQ(pnl_add_instrument(890, "p"), 6);
    EXPECT_EQ(panel()[6].digits, 0);
    window_record.win_enum = 602;
    // The same free slot 1 that the 3-D addition passed over is taken now, so the vector does not
    // grow.
    EXPECT_EQ(pnl_add_instrument(804, "t"), 1);
    EXPECT_EQ(panel()[1].key_frame_output[0], -50);
    EXPECT_EQ(hierarchy_fault(), "");
}

// A copy goes right behind the subtree of its source. In these rows it takes the level of the slot
// that then follows it: in front of b it stays a member, in front of the top-level x it leaves the
// group, and with nothing behind it, it keeps the link of its source. The members of a copied
// group point to the copied group, so with that in slot 3 they get link 4.
TEST_F(Document, duplicate_names_and_places_of_the_copies)
{
    struct row {
        const char* what;
        std::vector<slot_spec> slots;
        std::set<int> selected;
        std::vector<std::string> names;
        ints links;
        std::set<int> copies;
    } rows[] = {
        {"a top-level instrument", {{N, 0, "gauge"}, {N, 0, "x"}}, {0}, {"gauge", "gauge 2", "x"}, {0, 0, 0}, {1}},
        {"18 characters stay", {{N, 0, "abcdefghijklmnopqr"}}, {0}, {"abcdefghijklmnopqr", "abcdefghijklmnopqr"}, {0, 0}, {1}},
        {"a group with its members",
         {{G, 0, "g"}, {N, 1, "a"}, {N, 1, "b"}, {N, 0, "x"}}, {0},
         {"g", "a", "b", "g 2", "a 2", "b 2", "x"}, {0, 1, 1, 0, 4, 4, 0}, {3, 4, 5}},
        {"a middle member stays in the group",
         {{G, 0, "g"}, {N, 1, "a"}, {N, 1, "b"}}, {1}, {"g", "a", "a 2", "b"}, {0, 1, 1, 1}, {2}},
        {"the last member goes behind the group",
         {{G, 0, "g"}, {N, 1, "a"}, {N, 0, "x"}}, {1}, {"g", "a", "a 2", "x"}, {0, 1, 0, 0}, {2}},
        {"the last member of a group that ends the panel",
         {{G, 0, "g"}, {N, 1, "a"}}, {1}, {"g", "a", "a 2"}, {0, 1, 1}, {2}},
    };
    for (const row& r : rows) {
        set_panel(r.slots, static_cast<int>(r.slots.size()));
        pnl_select_set(r.selected);
        std::set<int> copies;
        pnl_duplicate(copies);
        EXPECT_EQ(slot_names(), r.names) << r.what;
        EXPECT_EQ(links(), r.links) << r.what;
        EXPECT_EQ(copies, r.copies) << r.what;
        EXPECT_EQ(hierarchy_fault(), "") << r.what;
    }
    // Duplicating the copy appends " 2" once more.
    set_panel({{N, 0, "gauge 2"}}, 1);
    pnl_select_set({0});
    std::set<int> copies;
    pnl_duplicate(copies);
    EXPECT_EQ(panel()[1].name, std::string("gauge 2 2"));
}

// A duplicate stays in the panel of its source whichever editor is shown:
// the other panel's instruments and the split between the panels stay.
TEST_F(Document, a_duplicate_stays_in_the_panel_of_its_source)
{
    // 2-D: 0 g1 { 1 a, 2 b }, 3 g2 { 4 c, 5 d } | 3-D: 6 z
    const std::vector<slot_spec> two_groups = {{G, 0, "g1"}, {N, 1, "a"}, {N, 1, "b"}, {G, 0, "g2"},
                                               {N, 4, "c"},  {N, 4, "d"}, {N, 0, "z"}};
    set_panel(two_groups, 6);
    window_record.win_enum = 603;
    // Written directly, past pnl_select_set, to leave a 2-D slot selected while the 3-D editor is
    // shown.
    pnl_selection = {0};  // as an older selection left it
    std::set<int> copies;
    pnl_duplicate(copies);
    EXPECT_EQ(slot_names(),
              (std::vector<std::string>{"g1", "a", "b", "g1 2", "a 2", "b 2", "g2", "c", "d", "z"}));
    // Three slots inserted at 3 push g2 from slot 3 to slot 6, so the links of c and d go from 4
    // to 7. The split grows by the same three, from 6 to 9.
    EXPECT_EQ(links(), (ints{0, 1, 1, 0, 4, 4, 0, 7, 7, 0}));
    EXPECT_EQ(acf_slots[0].panel_2d_count, 9);
    EXPECT_EQ(copies, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(hierarchy_fault(), "");

    // A 3-D group duplicated while the 2-D editor is shown: the copies are
    // 3-D slots, the 2-D panel keeps its one instrument.
    set_panel({{N, 0, "x"}, {G, 0, "g"}, {N, 2, "m"}, {N, 0, "y"}}, 1);
    window_record.win_enum = 602;
    pnl_selection = {1};
    pnl_duplicate(copies);
    EXPECT_EQ(slot_names(), (std::vector<std::string>{"x", "g", "m", "g 2", "m 2", "y"}));
    EXPECT_EQ(links(), (ints{0, 0, 2, 0, 4, 0}));
    EXPECT_EQ(acf_slots[0].panel_2d_count, 1);
    // The set still held {3, 4, 5} when it was passed in, so pnl_duplicate has to empty it before
    // adding the new copies.
    EXPECT_EQ(copies, (std::set<int>{3, 4}));
    EXPECT_EQ(hierarchy_fault(), "");
}

// Only the instruments of the panel shown stay selected; the edited one
// follows.
TEST_F(Document, the_selection_keeps_only_the_panel_shown)
{
    // Slots 0 to 2 are 2-D and z alone is 3-D, so dropping the foreign part of {1, 2, 3} takes
    // away the edited slot 3 and the role falls to 2.
    set_panel({{N, 0, "a"}, {G, 0, "g"}, {N, 2, "m"}, {N, 0, "z"}}, 3);
    window_record.win_enum = 602;
    pnl_select_set({1, 2, 3});
    EXPECT_EQ(pnl_edited_inst(), 3);
    broadcasts(2);
    pnl_select_in_current_panel();
    EXPECT_EQ(pnl_selection, (std::set<int>{1, 2}));
    EXPECT_EQ(pnl_edited_inst(), 2);
    EXPECT_EQ(broadcasts(2), 1);
    pnl_select_in_current_panel();  // nothing to drop: no change, no broadcast
    EXPECT_EQ(broadcasts(2), 0);
    window_record.win_enum = 603;
    pnl_select_in_current_panel();
    EXPECT_TRUE(pnl_selection.empty());
    EXPECT_EQ(pnl_edited_inst(), -1);
    // An index beyond the vector (a shorter panel read since) goes as well.
    pnl_selection = {3, 9};
    pnl_select_in_current_panel();
    EXPECT_EQ(pnl_selection, std::set<int>{3});
}

// Links on the clipboard count from its own first record: inner loses its link to G and gets 0,
// and a and b go from 3 to 1. Pasting behind five slots adds 5 to the links that are not 0, so
// they become 6.
TEST_F(Document, clipboard_round_trip_puts_a_pasted_group_at_top_level)
{
    // 0 x, 1 G { 2 G' { 3 a, 4 b } }
    set_panel({{N, 0, "x"}, {G, 0, "G"}, {G, 2, "inner"}, {N, 3, "a"}, {N, 3, "b"}}, 5);
    pnl_select_set({2, 3});  // 3 lies inside 2: copied once
    pnl_copy_to_clipboard();
    ASSERT_EQ(pnl_clipboard_count(), 3);
    EXPECT_EQ(pnl_clipboard[0].parent, 0);
    EXPECT_EQ(pnl_clipboard[1].parent, 1);
    EXPECT_EQ(pnl_clipboard[2].parent, 1);
    std::set<int> added;
    pnl_paste(added);
    EXPECT_EQ(added, (std::set<int>{5, 6, 7}));
    EXPECT_EQ(slot_names(), (std::vector<std::string>{"x", "G", "inner", "a", "b", "inner", "a", "b"}));
    EXPECT_EQ(links(), (ints{0, 0, 2, 3, 3, 0, 6, 6}));
    EXPECT_EQ(hierarchy_fault(), "");
}

// Three moves in a row, each starting from the result of the one before. The block is given as
// first slot and end, the end not included, and the target as a position counted before the block
// is taken out.
TEST_F(Document, moving_blocks_and_gathering_the_selection)
{
    // 0 a, 1 G { 2 m }, 3 b, 4 c
    set_panel({{N, 0, "a"}, {G, 0, "G"}, {N, 2, "m"}, {N, 0, "b"}, {N, 0, "c"}}, 5);
    // Gather a, b, c behind a.
    EXPECT_EQ(pnl_move_selection({0, 3, 4}), 3);
    EXPECT_EQ(slot_names(), (std::vector<std::string>{"a", "b", "c", "G", "m"}));
    EXPECT_EQ(links(), (ints{0, 0, 0, 0, 4}));
    // Moving c in front of m makes it a member of G.
    pnl_move_block(2, 3, 4);
    EXPECT_EQ(slot_names(), (std::vector<std::string>{"a", "b", "G", "c", "m"}));
    EXPECT_EQ(links(), (ints{0, 0, 0, 3, 3}));
    // Moving G with its members to the front.
    pnl_move_block(2, 5, 0);
    EXPECT_EQ(slot_names(), (std::vector<std::string>{"G", "c", "m", "a", "b"}));
    EXPECT_EQ(links(), (ints{0, 1, 1, 0, 0}));
    EXPECT_EQ(hierarchy_fault(), "");
}

// Used slots keep their order and stay on their side of the split. In the first row the four 2-D
// slots become N, 796, free, free, and the two 3-D ones are packed by themselves. The second row
// shows that a used 3-D slot is never drawn into an empty 2-D part.
TEST_F(Document, compacting_puts_free_slots_behind_each_panel)
{
    struct row {
        std::vector<slot_spec> slots;
        int count_2d;
        ints types;
    } rows[] = {
        {{{-1, 0}, {N, 0}, {-1, 0}, {796, 0}, {-1, 0}, {800, 0}}, 4, {N, 796, -1, -1, 800, -1}},
        {{{-1, 0}, {-1, 0}, {N, 0}}, 2, {-1, -1, N}},
        {{{N, 0}, {796, 0}, {-1, 0}}, 2, {N, 796, -1}},
    };
    for (const row& r : rows) {
        set_panel(r.slots, r.count_2d);
        pnl_compact_slots();
        EXPECT_EQ(types(), r.types);
        EXPECT_EQ(acf_slots[0].panel_2d_count, r.count_2d);
    }
}

TEST_F(Document, random_edits_keep_the_hierarchy_rules)
{
    // The fixed seed repeats the same edits on every run, so a step number from a failure leads
    // back to the same state.
    std::mt19937 rng(49);
    // Gives 0 to n - 1. It must not be called with 0, which would divide by zero, so the callers
    // below first make sure there is something to choose from.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    set_panel({}, 0);
    for (int step = 0; step < 3000; ++step) {
        window_record.win_enum = pick(2) ? 602 : 603;
        const int panel_id = window_record.win_enum == 602 ? 0 : 1;
        ints used;
        for (int i = 0; i < static_cast<int>(panel().size()); ++i)
            if (inst_in_panel(i, panel_id) && panel()[static_cast<size_t>(i)].type != -1) used.push_back(i);
        std::set<int> sel;
        if (!used.empty())
            for (int k = pick(3) + 1; k > 0; --k) sel.insert(used[static_cast<size_t>(pick(static_cast<int>(used.size())))]);
        pnl_select_set(sel);
        std::set<int> out;
        std::set<int> tops;
        switch (pick(7)) {
        case 0:
            // The limit of 200 slots here and in the copying cases keeps the panel small over the
            // 3000 steps. One new slot in four is a group.
            if (panel().size() < 200) pnl_add_instrument(pick(4) ? N : G, "n");
            break;
        case 1:
            if (!sel.empty() && panel().size() < 200) pnl_duplicate(out);
            break;
        case 2:
            pnl_copy_to_clipboard();
            if (panel().size() + pnl_clipboard.size() < 200) pnl_paste(out);
            break;
        case 3:
            pnl_selection_tops(tops);
            if (!tops.empty()) pnl_move_selection(tops);
            break;
        case 4: {
            // A whole subtree before another slot of the same panel.
            if (sel.empty()) break;
            const int a = *sel.begin();
            const int e = inst_subtree_end(a);
            const int first = panel_id == 0 ? 0 : acf_slots[0].panel_2d_count;
            const int last = panel_id == 0 ? acf_slots[0].panel_2d_count : static_cast<int>(panel().size());
            // The + 1 makes the position behind the panel's last slot possible as well.
            const int before = first + pick(last - first + 1);
            // A target inside the block itself has no meaning and is skipped. Position e is
            // allowed, because it lies just behind the block.
            if (before < a || before >= e) pnl_move_block(a, e, before);
            break;
        }
        case 5:
            // Freeing a group this way can leave its members in use with links to a free slot, so
            // compacting has to mend the links as well as the order.
            for (int s : sel) panel()[static_cast<size_t>(s)].type = -1;
            pnl_compact_slots();
            break;
        default:
            pnl_compact_slots();
            break;
        }
        pnl_select_none();
        const std::string fault = hierarchy_fault();
        // ASSERT ends the test at the first broken state, since further edits on a damaged
        // hierarchy would only hide the step that caused it.
        ASSERT_EQ(fault, "") << "step " << step;
    }
}
}  // namespace
