/*
 * Tests the panel editor's commands, its import and export, and the undo steps around them. A test
 * usually builds a small panel with set_panel, whose second argument is the number of leading 2-D
 * slots, picks the editor through window_record.win_enum (602 for 2-D, 603 for 3-D), acts, and
 * compares names, links, selection and undo name with hand-worked values. A link is the parent's
 * slot index plus one, so 0 means top level. Panel, window, selection and undo history are shared
 * globals, so each action starts from what the one before it left.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "acf/veh_planes_read.h"
#include "base/file_ops.h"
#include "design/design_frame.h"
#include "gui/command_registry.h"
#include "panel/panel_text.h"
#include "paneledit/pnl_cmnd.h"
#include "paneledit/pnl_transfer.h"
#include "pnl_fixture.h"

namespace {
using ints = std::vector<int>;
// Short names keep the slot tables readable: a slot is written as type, link and name, with type
// -1 for a free slot.
constexpr int G = inst_type_group;
constexpr int N = 802;

// Gives the name of the newest undo step, or an empty string when undo_top_name finds none, so "no
// step" can stand in a table as "".
std::string top_undo()
{
    char buffer[256] = {};
    return undo_top_name(buffer) ? buffer : "";
}

// Centres slot i on (x, y) with a box reaching 5 to each side: (100, 200) gets the bounds 95, 105,
// 195 and 205. The slot must already exist, because the index is not checked.
void place(int i, float x, float y)
{
    pnl_inst& r = panel()[static_cast<size_t>(i)];
    r.pos_x = x;
    r.pos_y = y;
    r.bounds_left = x - 5;
    r.bounds_right = x + 5;
    r.bounds_bottom = y - 5;
    r.bounds_top = y + 5;
}

class Commands : public panel_test {};

// Runs one command per row on a fresh panel. In the row that groups three apart, slots 0, 2 and 4
// gather behind a new group at slot 0, so their links become 1, while x and y move behind them and
// keep 0. In the row at the first slot, a cannot go further back, and b, selected with it, stays
// where it is too.
TEST_F(Commands, each_command_changes_the_panel_as_one_named_step)
{
    // The names cover freed slots as well: after the delete row, m and g are still listed behind a
    // and b, at top level.
    struct row {
        const char* what;
        std::vector<slot_spec> slots;
        std::set<int> selected;
        int command;
        std::vector<std::string> names;  // after the command
        ints links;
        std::set<int> selection;
        const char* undo;  // "" for no step
        bool marked;       // the aircraft marked changed after
    } rows[] = {
        {"nudge, nothing selected", {{N, 0, "a"}}, {}, cmnd_gen_lft, {"a"}, {0}, {}, "", false},
        {"nudge a group", {{G, 0, "g"}, {N, 1, "m"}, {N, 0, "x"}}, {0}, cmnd_gen_lft, {"g", "m", "x"}, {0, 1, 0}, {0},
         "Nudge instruments.", true},
        {"duplicate", {{N, 0, "a"}}, {0}, cmnd_duplicate, {"a", "a 2"}, {0, 0}, {1}, "Duplicate", true},
        {"group three apart", {{N, 0, "a"}, {N, 0, "x"}, {N, 0, "b"}, {N, 0, "y"}, {N, 0, "c"}}, {0, 2, 4},
         cmnd_group, {"New Group", "a", "b", "c", "x", "y"}, {0, 1, 1, 1, 0, 0}, {0}, "group", true},
        {"back at the first slot", {{N, 0, "a"}, {N, 0, "x"}, {N, 0, "b"}}, {0, 2}, cmnd_pan_move_bck,
         {"a", "x", "b"}, {0, 0, 0}, {0, 2}, "", false},
        {"forward one slot", {{N, 0, "a"}, {N, 0, "x"}, {N, 0, "b"}}, {0}, cmnd_pan_move_fwd, {"x", "a", "b"},
         {0, 0, 0}, {1}, "Change instrument order.", true},
        {"delete a group and its member", {{N, 0, "a"}, {G, 0, "g"}, {N, 2, "m"}, {N, 0, "b"}}, {1, 2},
         cmnd_pan_delete, {"a", "b", "m", "g"}, {0, 0, 0, 0}, {}, "Delete Instruments", true},
        {"ungroup", {{G, 0, "g"}, {N, 1, "m"}, {N, 0, "b"}}, {0}, cmnd_ungroup, {"m", "b", "g"}, {0, 0, 0}, {},
         "ungroup", true},
        // The selection is no part of the aircraft.
        {"select all", {{N, 0, "a"}, {-1, 0, "free"}, {N, 0, "b"}}, {}, cmnd_pan_selall, {"a", "free", "b"},
         {0, 0, 0}, {0, 2}, "Selection All", false},
        {"flatten", {{G, 0, "g"}, {G, 1, "h"}, {N, 2, "m"}}, {2}, cmnd_panel_flatten, {"m", "h", "g"}, {0, 0, 0}, {},
         "Flatten", true},
        {"paste with an empty clipboard", {{N, 0, "a"}}, {0}, cmnd_paste, {"a"}, {0}, {0}, "", false},
        // Copy Images names the images of a generic instrument that has
        // none: a change of the aircraft, without an undo step.  A group's
        // images name nothing.
        {"copy images of a needle", {{N, 0, "a"}}, {0}, cmnd_copy_inst_png, {"a"}, {0}, {0}, "", true},
        {"copy images of a group", {{G, 0, "g"}}, {0}, cmnd_copy_inst_png, {"g"}, {0}, {0}, "", false},
    };
    for (const row& r : rows) {
        // The 2-D count equals the number of slots, so no row has a 3-D part.
        set_panel(r.slots, static_cast<int>(r.slots.size()));
        for (int i = 0; i < static_cast<int>(r.slots.size()); ++i) place(i, 100, 200);
        // History and changed mark are reset before the command, so what is checked afterwards
        // comes from this row and not from the one before.
        undo_clear();
        pnl_select_set(r.selected);
        acf_slots[0].is_modified = 0;
        pnl_cmnd_press(r.command);
        std::vector<std::string> names = slot_names();
        // Freed slots keep their names; only the used ones are compared by
        // type below.
        EXPECT_EQ(names, r.names) << r.what;
        EXPECT_EQ(links(), r.links) << r.what;
        EXPECT_EQ(pnl_selection, r.selection) << r.what;
        EXPECT_EQ(top_undo(), r.undo) << r.what;
        EXPECT_EQ(hierarchy_fault(), "") << r.what;
        // A step still pending here would mean that the command began recording and never
        // committed.
        EXPECT_FALSE(undo_pending()) << r.what;
        EXPECT_EQ(acf_slots[0].is_modified != 0, r.marked) << r.what;
    }
}

// One press of cmnd_gen_lft takes 1 from x, and one of cmnd_gen_UP adds 10 to y. From (100, 200)
// that gives x 99 with bounds 94 and 104, and y 210 with its top at 215. The member in slot 1
// moves although only its group is selected.
TEST_F(Commands, nudge_and_duplicate_move_positions_and_bounds)
{
    set_panel({{G, 0, "g"}, {N, 1, "m"}, {N, 0, "x"}}, 3);
    for (int i = 0; i < 3; ++i) place(i, 100, 200);
    pnl_select_set({0});
    pnl_cmnd_press(cmnd_gen_lft);
    pnl_cmnd_press(cmnd_gen_UP);
    for (int i : {0, 1}) {
        EXPECT_EQ(panel()[static_cast<size_t>(i)].pos_x, 99);
        EXPECT_EQ(panel()[static_cast<size_t>(i)].bounds_left, 94);
        EXPECT_EQ(panel()[static_cast<size_t>(i)].bounds_right, 104);
        EXPECT_EQ(panel()[static_cast<size_t>(i)].pos_y, 210);
        EXPECT_EQ(panel()[static_cast<size_t>(i)].bounds_top, 215);
    }
    // Slot 2 is neither selected nor inside the group, so it must not move.
    EXPECT_EQ(panel()[2].pos_x, 100);

    set_panel({{N, 0, "a"}}, 1);
    place(0, 100, 200);
    pnl_select_set({0});
    pnl_cmnd_press(cmnd_duplicate);
    // The copy takes over the selection and sits 10 to the right of and 10 below its source: x 100
    // becomes 110, y 200 becomes 190, and the bottom bound goes from 195 to 185.
    EXPECT_EQ(pnl_selection, std::set<int>{1});
    EXPECT_EQ(panel()[1].pos_x, 110);
    EXPECT_EQ(panel()[1].pos_y, 190);
    EXPECT_EQ(panel()[1].bounds_bottom, 185);
    EXPECT_EQ(panel()[0].pos_x, 100);
    // Undo brings back the panel and the selection before the step.
    undo_step();
    // The slot added for the copy is gone again, not merely freed, so the vector is back to one
    // element.
    EXPECT_EQ(panel().size(), 1u);
    EXPECT_EQ(pnl_selection, std::set<int>{0});
    EXPECT_EQ(pnl_edited_inst(), 0);
}

// Selected in the 2-D editor, then the 3-D editor shown: the commands there
// find nothing selected, so Duplicate, Group and Delete change nothing and
// leave no undo step.
TEST_F(Commands, the_selection_of_the_other_panel_is_not_acted_on)
{
    // Slots 0 to 5 are the 2-D panel and z in slot 6 is the 3-D one, matching the count of 6 given
    // to set_panel below.
    const std::vector<slot_spec> slots = {{G, 0, "g1"}, {N, 1, "a"}, {N, 1, "b"}, {G, 0, "g2"},
                                          {N, 4, "c"},  {N, 4, "d"}, {N, 0, "z"}};
    for (int command : {cmnd_duplicate, cmnd_group, cmnd_pan_delete, cmnd_gen_lft}) {
        SCOPED_TRACE(command);
        set_panel(slots, 6);
        undo_clear();
        // The window must change between selecting and pressing. That leaves slot 0 selected while
        // its panel is no longer the one shown, which is the state under test.
        window_record.win_enum = 602;
        pnl_select_set({0});
        window_record.win_enum = 603;
        pnl_cmnd_press(command);
        EXPECT_EQ(slot_names(), (std::vector<std::string>{"g1", "a", "b", "g2", "c", "d", "z"}));
        EXPECT_EQ(acf_slots[0].panel_2d_count, 6);
        // The command does not merely ignore the foreign selection: it is gone afterwards.
        EXPECT_TRUE(pnl_selection.empty());
        EXPECT_EQ(top_undo(), "");
    }
}

// Follows one group through three commands. Grouping a and b gives New Group, a, b, x. Cutting the
// selected group takes its members along, which leaves x and three free slots. Pasting fills those
// free slots, so the panel still has four slots, and the members' links become 2 because the group
// now sits in slot 1.
TEST_F(Commands, group_opens_the_new_group_and_cut_paste_round_trips)
{
    set_panel({{N, 0, "a"}, {N, 0, "x"}, {N, 0, "b"}}, 3);
    pnl_select_set({0, 2});
    pnl_cmnd_press(cmnd_group);
    EXPECT_TRUE(inst_has_flag(0, inst_flag_group_open));
    EXPECT_EQ(pnl_edited_inst(), 0);
    pnl_cmnd_press(cmnd_cut);
    EXPECT_EQ(top_undo(), "Cut");
    EXPECT_EQ(types(), (ints{N, -1, -1, -1}));
    pnl_cmnd_press(cmnd_paste);
    EXPECT_EQ(top_undo(), "Paste");
    EXPECT_EQ(slot_names(), (std::vector<std::string>{"x", "New Group", "a", "b"}));
    EXPECT_EQ(links(), (ints{0, 0, 2, 2}));
    EXPECT_EQ(pnl_selection, (std::set<int>{1, 2, 3}));
}

// Checks which commands are offered for a selection, with a group in slot 0 and a needle in slot
// 1. Stepping between edited instruments needs more than the single one selected, and ungrouping
// is refused once the needle is selected along with the group. Paste is offered without a
// selection.
TEST_F(Commands, enabled_rule)
{
    set_panel({{G, 0, "g"}, {N, 0, "a"}}, 2);
    struct row {
        std::set<int> selected;
        int command;
        bool enabled;
    } rows[] = {
        {{}, cmnd_pan_delete, false}, {{1}, cmnd_pan_delete, true}, {{}, cmnd_group, false},
        {{0}, cmnd_ungroup, true},    {{0, 1}, cmnd_ungroup, false}, {{0}, cmnd_next_props, false},
        {{0, 1}, cmnd_prev_props, true}, {{}, cmnd_undo, false},     {{}, cmnd_paste, true},
    };
    for (const row& r : rows) {
        pnl_select_set(r.selected);
        EXPECT_EQ(pnl_cmnd_enabled(r.command), r.enabled) << r.command;
    }
}

// With 0, 2 and 3 selected, the edited instrument starts at 3, the highest. The next one wraps
// round to 0 and the previous one wraps back to 3, while the selection itself stays as it was.
TEST_F(Commands, edit_neighbours_wrap_and_problem_search_visits_the_edited_one_last)
{
    set_panel({{N, 0}, {N, 0}, {N, 0}, {N, 0}}, 4);
    pnl_select_set({0, 2, 3});
    ASSERT_EQ(pnl_edited_inst(), 3);
    pnl_cmnd_press(cmnd_next_props);
    EXPECT_EQ(pnl_edited_inst(), 0);
    pnl_cmnd_press(cmnd_prev_props);
    EXPECT_EQ(pnl_edited_inst(), 3);
    EXPECT_EQ(pnl_selection, (std::set<int>{0, 2, 3}));

    // No problem anywhere: nothing happens.
    std::vector<inst_tex_entry> saved;
    // The texture cache is global, so its content is set aside and replaced by one entry per slot.
    // A non-empty problem_text makes a slot count as a problem.
    saved.swap(inst_tex_cache);
    inst_tex_cache.resize(4);
    pnl_cmnd_press(cmnd_next_error);
    EXPECT_EQ(top_undo(), "");
    inst_tex_cache[2].problem_text = "missing picture";
    // The first search starts behind slot 3 and reaches 2 by way of 0 and 1. The second starts
    // behind 2, finds nothing in 3, 0 and 1, and arrives at 2 again, so a lone problem stays
    // selected.
    for (int k = 0; k < 2; ++k) {
        pnl_cmnd_press(cmnd_next_error);
        EXPECT_EQ(pnl_selection, std::set<int>{2});
    }
    pnl_cmnd_press(cmnd_prev_error);
    EXPECT_EQ(pnl_selection, std::set<int>{2});
    EXPECT_EQ(top_undo(), "Select previous error");
    // Hands the cache set aside above back to the global, so later tests do not see the made-up
    // entries.
    inst_tex_cache.clear();
    inst_tex_cache.swap(saved);
}

// Follows a 3-D group through a file and back. Links in the file count from its own first record:
// a and b have link 2 in the panel but 1 in the file, because G is record 0 there. On import they
// are shifted by the slots already present, so with G landing in slot 5 its members get 6.
TEST_F(Commands, exported_3d_panel_imports_back_with_its_groups)
{
    // 2-D: 0 | 3-D: 1 G { 2, 3 }, 4
    set_panel({{N, 0, "two-d"}, {G, 0, "G"}, {N, 2, "a"}, {N, 2, "b"}, {N, 0, "c"}}, 1);
    window_record.win_enum = 603;
    ASSERT_TRUE(pnl_export_to("panel.txt"));
    std::vector<pnl_inst> back;
    ASSERT_TRUE(read_panel_file("panel.txt", back));
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0].parent, 0);
    EXPECT_EQ(back[1].parent, 1);
    EXPECT_EQ(back[2].parent, 1);
    EXPECT_EQ(back[3].parent, 0);

    // Slot 2 is a member of G, yet the imported block still comes in at top level behind the last
    // slot.
    pnl_select_set({2});
    ASSERT_TRUE(pnl_import_from("panel.txt"));
    EXPECT_EQ(top_undo(), "Import");
    EXPECT_EQ(pnl_selection, (std::set<int>{5, 6, 7, 8}));
    EXPECT_EQ(slot_names(), (std::vector<std::string>{"two-d", "G", "a", "b", "c", "G", "a", "b", "c"}));
    EXPECT_EQ(links(), (ints{0, 0, 2, 2, 0, 0, 6, 6, 0}));
    EXPECT_EQ(hierarchy_fault(), "");

    // The selection alone: its subtrees, each top at top level.
    pnl_select_set({2, 5});
    std::vector<pnl_inst> records;
    pnl_export_records(records);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(std::string(records[0].name), "a");
    EXPECT_EQ(records[0].parent, 0);
    EXPECT_EQ(records[2].parent, 2);
}

// A plain file stands where the path needs a folder, so the folder cannot be made. The failed
// import afterwards must leave no undo step either.
TEST_F(Commands, an_export_that_cannot_be_written_alerts_and_writes_nothing)
{
    set_panel({{N, 0, "a"}}, 1);
    dir.write("blocked", "a file where a folder would be");
    EXPECT_FALSE(pnl_export_to("blocked/panel.txt"));
    EXPECT_FALSE(file_exists("blocked/panel.txt"));
    EXPECT_NE(log_text().find("E/SYS: | I could not save the file!"), std::string::npos);
    EXPECT_FALSE(pnl_import_from("blocked/panel.txt"));
    EXPECT_EQ(top_undo(), "");
}

// Importing an aircraft replaces just the panel of the editor shown, with the matching panel of
// the source, and leaves the other panel's slots in place. It is run once for each editor.
TEST_F(Commands, importing_an_aircraft_replaces_the_current_panel_with_the_sources_own)
{
    // The source: 2-D { x }, 3-D { G { m }, y }.
    acf_struct& src = acf_slots[2];
    src.panel_insts = {};
    for (const slot_spec& s : std::vector<slot_spec>{{N, 0, "x"}, {G, 0, "G"}, {N, 2, "m"}, {N, 0, "y"}}) {
        pnl_inst r;
        r.type = s.type;
        r.parent = static_cast<uint16_t>(s.parent);
        std::strncpy(r.name, s.name, sizeof r.name - 1);
        src.panel_insts.push_back(r);
    }
    src.panel_2d_count = 1;
    src._cockpit_type = 3;
    // The cockpit type and this value lie outside the instrument vector. They are set to show that
    // the import carries them over as well.
    src._cus_dig_dig[49] = 7;
    src.acf_path = "Aircraft/Source/source.acf";
    make_dir("Aircraft");
    make_dir("Aircraft/Source");
    // Writes the source to disk, since the import reads it by path and not from this slot.
    ASSERT_TRUE(acf_read_write(src, 1));

    // The edited aircraft: 2-D { a, b } 3-D { c }.
    set_panel({{N, 0, "a"}, {N, 0, "b"}, {G, 0, "c"}, {N, 3, "d"}}, 2);
    window_record.win_enum = 602;
    pnl_select_set({1});
    ASSERT_TRUE(pnl_import_from("Aircraft/Source/source.acf"));
    EXPECT_EQ(top_undo(), "Undo Import.");
    EXPECT_EQ(slot_names(), (std::vector<std::string>{"x", "c", "d"}));
    // Two 2-D slots gave way to one, so c moved from slot 2 to slot 1 and the link of d had to
    // follow, from 3 to 2.
    EXPECT_EQ(links(), (ints{0, 0, 2}));
    EXPECT_EQ(acf_slots[0].panel_2d_count, 1);
    EXPECT_TRUE(pnl_selection.empty());
    // The selected slot 1 belonged to the panel that was replaced, so neither a selection nor an
    // edited instrument may survive.
    EXPECT_EQ(pnl_edited_inst(), -1);
    EXPECT_EQ(acf_slots[0]._cockpit_type, 3);
    EXPECT_EQ(acf_slots[0]._cus_dig_dig[49], 7);

    window_record.win_enum = 603;
    ASSERT_TRUE(pnl_import_from("Aircraft/Source/source.acf"));
    EXPECT_EQ(slot_names(), (std::vector<std::string>{"x", "G", "m", "y"}));
    EXPECT_EQ(links(), (ints{0, 0, 2, 0}));
    EXPECT_EQ(hierarchy_fault(), "");
    // One undo takes back the second import alone: x, which came with the first, stays.
    undo_step();
    EXPECT_EQ(slot_names(), (std::vector<std::string>{"x", "c", "d"}));
}

// Each row copies one file and then looks at what stands at the destination. The log is searched
// once after all rows, for one message that must be there and one that must not.
TEST_F(Commands, copying_an_image_file_never_overwrites_and_reports_what_fails)
{
    dir.write("src/a.png", "AAAA");
    dir.write("src/b.png", "BBBB");
    dir.write("dst/b.png", "old");
    dir.write("blocked", "a file where a folder would be");
    struct row {
        const char* destination;
        const char* source;
        const char* relative;  // the destination below the root afterwards
        const char* content;   // "" when it must not exist
    } rows[] = {
        {"new/deep/a.png", "src/a.png", "new/deep/a.png", "AAAA"},  // folders made on the way
        {"dst/b.png", "src/b.png", "dst/b.png", "old"},             // an existing file stays
        {"dst/c.png", "src/missing.png", "dst/c.png", ""},          // no source: skipped
        {"blocked/a.png", "src/a.png", "blocked/a.png", ""},        // cannot be created
    };
    for (const row& r : rows) {
        copy_image_file(r.destination, r.source);
        EXPECT_EQ(read_file(dir.path() + r.relative), r.content) << r.destination;
    }
    const std::string said = log_text();
    EXPECT_NE(said.find("WARNING: I could not copy the instrument image to the file:"), std::string::npos) << said;
    EXPECT_EQ(said.find("WARNING: I could not copy the instrument image:\n"), std::string::npos) << said;
}

class Undo : public panel_test {};

// A step holds the state before undo_record and the state at undo_commit, covering both panels,
// the 2-D count and the selection. Undoing it must not depend on the window shown at that moment.
TEST_F(Undo, a_step_begun_in_the_3d_editor_undone_in_the_2d_editor_restores_both_panels)
{
    set_panel({{N, 0, "a"}, {N, 0, "b"}, {G, 0, "g"}, {N, 3, "m"}}, 2);
    window_record.win_enum = 603;
    pnl_select_set({2, 3});
    const std::vector<std::string> before = slot_names();
    undo_record("Edit");
    panel().erase(panel().begin());
    acf_slots[0].panel_2d_count = 1;
    // After the erase everything has moved down by one, so slot 2 is now m, which was slot 3.
    panel()[2].type = -1;
    pnl_select_set({0});
    undo_commit();

    window_record.win_enum = 602;
    undo_step();
    EXPECT_EQ(slot_names(), before);
    EXPECT_EQ(types(), (ints{N, N, G, N}));
    EXPECT_EQ(acf_slots[0].panel_2d_count, 2);
    EXPECT_EQ(pnl_selection, (std::set<int>{2, 3}));
    EXPECT_EQ(pnl_edited_inst(), 3);
    // Redo brings back the state seen by undo_commit, with the single 2-D slot and slot 0
    // selected.
    redo_step();
    EXPECT_EQ(acf_slots[0].panel_2d_count, 1);
    EXPECT_EQ(pnl_selection, std::set<int>{0});
}

// Gives each coordinate its own value, base + 100 per station + 3 per point + axis, so a value put
// in the wrong place shows up: station 1, point 2, axis 0 gives 106 with base 0. All 20 by 18
// cells are filled, whatever sizes are set, and the locks form a checkerboard.
void fill_body(acf_part& p, int stations, int points, float base)
{
    p._s_dim = stations;
    p._r_dim = points;
    for (int s = 0; s < 20; ++s)
        for (int q = 0; q < 18; ++q) {
            for (int k = 0; k < 3; ++k) p._geo_xyz[s][q][k] = base + s * 100 + q * 3 + k;
            p._locked[s][q] = static_cast<uint8_t>((s + q) & 1);
        }
}

// Window 612 edits body 56. The step is taken from a 3 by 4 grid, the body is then grown to 5 by 6
// with other numbers, and undo must bring back both the sizes and the cells of the old grid.
TEST_F(Undo, a_body_entry_restores_sizes_positions_and_locks_of_its_own_body)
{
    acf_struct& a = acf_slots[0];
    fill_body(a._part[56], 3, 4, 0);
    window_record.win_enum = 612;
    undo_record("Edit point.");
    fill_body(a._part[56], 5, 6, 1000);
    a._part[56]._geo_xyz[1][2][0] = -1;  // inside the old grid too
    undo_commit();
    undo_step();
    acf_part expected;
    fill_body(expected, 3, 4, 0);
    EXPECT_EQ(a._part[56]._s_dim, 3);
    EXPECT_EQ(a._part[56]._r_dim, 4);
    for (int s = 0; s < 3; ++s)
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(a._part[56]._geo_xyz[s][q][0], expected._geo_xyz[s][q][0]);
            EXPECT_EQ(a._part[56]._geo_xyz[s][q][2], expected._geo_xyz[s][q][2]);
            EXPECT_EQ(a._part[56]._locked[s][q], expected._locked[s][q]);
        }

    // A misc body: the entry goes back onto the body it was taken from even
    // after the window selected another.
    window_tab[613] = 2;
    fill_body(a._part[59], 2, 2, 0);
    fill_body(a._part[60], 2, 2, 500);
    window_record.win_enum = 613;
    undo_record("Edit point.");
    a._part[59]._geo_xyz[0][0][0] = 42;
    undo_commit();
    window_tab[613] = 3;
    undo_step();
    EXPECT_EQ(a._part[59]._geo_xyz[0][0][0], 0);
    EXPECT_EQ(a._part[60]._geo_xyz[0][0][0], 500);
    // The tab is global, so it is set back for whatever runs next.
    window_tab[613] = 0;

    // A step that names its body (body smoothing from window 0) captures it
    // in any window.
    window_record.win_enum = 0;
    fill_body(a._part[80], 2, 3, 0);
    undo_record_body("Smooth part.", 80);
    a._part[80]._geo_xyz[1][2][1] = 99;
    undo_commit();
    undo_step();
    // The expected body was filled with base 0 like this one, so the value to come back is 100 + 6
    // + 1 = 107 in place of 99.
    EXPECT_EQ(a._part[80]._geo_xyz[1][2][1], expected._geo_xyz[1][2][1]);

    // An entry without a grid never resizes a body, and a damaged grid is
    // logged, not fatal.
    window_record.win_enum = 602;
    undo_record("panel");
    undo_commit();
    window_record.win_enum = 612;
    undo_step();
    EXPECT_EQ(a._part[56]._s_dim, 3);
    // Two stations of two points need four values and body_x has three. The entry has to be
    // refused as a whole, so body 56 keeps its 3 stations and does not take the 2 named here.
    undo_entry broken;
    broken.body = 56;
    broken.stations = 2;
    broken.points = 2;
    broken.body_x.resize(3);
    undo_restore(broken);
    EXPECT_EQ(a._part[56]._s_dim, 3);
    EXPECT_NE(log_text().find("does not hold a whole body grid"), std::string::npos);
}

// Window 600 is neither a panel editor nor a body window, so the capture holds no instruments, and
// body -1 says there is no grid. Restoring such an entry must not be taken as an order to empty
// the panel.
TEST_F(Undo, other_windows_keep_only_the_name)
{
    set_panel({{N, 0, "a"}}, 1);
    window_record.win_enum = 600;
    undo_entry e;
    undo_capture(e);
    EXPECT_TRUE(e.instruments.empty());
    EXPECT_EQ(e.body, -1);
    undo_restore(e);
    EXPECT_EQ(panel().size(), 1u);
}
}  // namespace

// A panel file with a number its field cannot keep (a knob's digits of
// "nan") imports the rest, tells the damaged line once and leaves the file
// as it was.
TEST_F(Commands, importing_a_panel_file_with_a_number_not_kept_tells_its_line)
{
    set_panel({{N, 0, "a"}}, 1);
    const std::string text = "I\r\n930 version\r\nINSTRUMENTS\r\n\r\ngen_rotary knob\r\n  POS 10 20\r\n"
                             "  DIGITS nan\r\n  LIGHT_RHEOSTAT 2\r\n";
    dir.write("damaged.txt", text);
    // The log grows through the whole test, so only the text added after this point is searched.
    const size_t before = log_text().size();
    ASSERT_TRUE(pnl_import_from("damaged.txt"));
    const std::string logged = log_text().substr(before);
    EXPECT_NE(logged.find("This panel file is damaged!"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Line 7 of it is damaged"), std::string::npos) << logged;
    EXPECT_EQ(slot_names(), (std::vector<std::string>{"a", "knob"}));
    const pnl_inst& knob = acf_slots[0].panel_insts.back();
    // The bad value leaves digits at 3, and the line behind it is still read.
    EXPECT_EQ(knob.digits, 3);
    EXPECT_EQ(knob.light_rheostat, 2);
    EXPECT_EQ(dir.read("damaged.txt"), text);

    // A whole file tells nothing.
    ASSERT_TRUE(pnl_export_to("whole.txt"));
    // Measured again, because the log still holds the warning from the damaged file.
    const size_t again = log_text().size();
    ASSERT_TRUE(pnl_import_from("whole.txt"));
    EXPECT_EQ(log_text().substr(again).find("This panel file is damaged!"), std::string::npos);
}
