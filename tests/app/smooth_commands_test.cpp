// The smoothing commands: which bodies each window smooths, one undo step
// per body, and undo putting back the grid that was smoothed whatever the
// window is when the step is undone.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "acf/acf_struct.h"
#include "app/command_actions.h"
#include "app/rough_bodies.h"
#include "base/app_state.h"
#include "design/design_frame.h"
#include "gui/command_registry.h"
#include "panel/undo.h"
#include "support/test_support.h"

namespace {

bool same_grid(const acf_part& a, const acf_part& b) { return std::memcmp(a._geo_xyz, b._geo_xyz, sizeof a._geo_xyz) == 0; }

class smooth_commands : public ::testing::Test {
protected:
    void SetUp() override
    {
        fresh_aircraft_slots();
        saved_window = window_record;
        saved_tab = window_tab[613];
        undo_clear();
        rough_bodies(acf_slots[0]);
        before = acf_slots[0];
    }
    void TearDown() override
    {
        window_record = saved_window;
        window_tab[613] = saved_tab;
        undo_clear();
    }
    std::vector<int> changed() const
    {
        std::vector<int> out;
        for (int p = 0; p < 95; ++p)
            if (!same_grid(acf_slots[0]._part[p], before._part[p])) out.push_back(p);
        if (!same_grid(acf_slots[0].wpn_slots[24].weapon_body, before.wpn_slots[24].weapon_body)) out.push_back(124);
        return out;
    }
    aircraft_slots_kept slots;
    window_record_t saved_window;
    int saved_tab = 0;
    acf_struct before;
};

std::vector<int> range(int a, int b)
{
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
}

TEST_F(smooth_commands, each_command_smooths_the_bodies_of_its_window)
{
    struct {
        int command, window, tab;
        std::vector<int> parts;
    } cases[] = {
        {cmnd_esmooth_body, 613, 3, {60}},
        {cmnd_tsmooth_body, 613, 0, {57}},
        {cmnd_esmooth_body, 0, 0, range(57, 76)},
        {cmnd_esmooth_body, 615, 0, {}},
        {cmnd_esmooth_nace, 0, 0, range(77, 84)},
        {cmnd_tsmooth_fair, 0, 0, range(85, 94)},
        {cmnd_esmooth_fuse, 613, 2, {56}},
        {cmnd_tsmooth_fuse, 500, 0, {56}},
        {cmnd_esmooth_wepn, 612, 0, {124}},
    };
    for (const auto& t : cases) {
        SetUp();
        window_record.win_enum = t.window;
        window_tab[613] = t.tab;
        command_act_begin(t.command);
        EXPECT_EQ(changed(), t.parts) << "command " << t.command << " in window " << t.window;
        EXPECT_EQ(undo_history.undo_stack.size(), t.parts.size()) << "command " << t.command;
        for (const undo_entry& e : undo_history.undo_stack) EXPECT_EQ(e.description, "Smooth part.");
        // What it smoothed is marked changed, and nothing else: an aircraft's
        // body the aircraft, the weapon's body the weapon.
        const bool weapon = !t.parts.empty() && t.parts.back() == 124;
        const bool aircraft = !t.parts.empty() && t.parts.front() != 124;
        EXPECT_EQ(acf_slots[0].is_modified != 0, aircraft) << "command " << t.command << " in window " << t.window;
        EXPECT_EQ(acf_slots[0].wpn_slots[24].weapon_is_modified != 0, weapon)
            << "command " << t.command << " in window " << t.window;
    }
}

// Undo and redo put a step's state back: the aircraft is changed again by a
// body or panel step, the weapon by a step of its body; a step that holds
// neither, or none at all, changes nothing.
TEST_F(smooth_commands, undo_and_redo_mark_what_they_put_back)
{
    struct {
        const char* what;
        int window, body;  // body -1: the current window's
        bool aircraft, weapon;
    } cases[] = {
        {"the fuselage", 0, 56, true, false},
        {"the weapon's body", 0, 24, false, true},
        {"the 2-D panel", 602, -1, true, false},
        {"a step of the main window", 0, -1, false, false},
    };
    const auto marks = [] {
        return std::make_pair(acf_slots[0].is_modified != 0, acf_slots[0].wpn_slots[24].weapon_is_modified != 0);
    };
    const auto unmark = [] {
        acf_slots[0].is_modified = 0;
        acf_slots[0].wpn_slots[24].weapon_is_modified = 0;
    };
    for (const auto& c : cases) {
        undo_clear();
        window_record.win_enum = c.window;
        if (c.body >= 0)
            undo_record_body("step", c.body);
        else
            undo_record("step");
        undo_commit();
        for (int command : {cmnd_undo, cmnd_redo}) {
            unmark();
            command_act_begin(command);
            EXPECT_EQ(marks(), std::make_pair(c.aircraft, c.weapon))
                << c.what << (command == cmnd_undo ? " undone" : " redone");
        }
        unmark();
        command_act_begin(cmnd_redo);  // nothing left to redo
        EXPECT_EQ(marks(), std::make_pair(false, false)) << c.what;
    }
}

TEST_F(smooth_commands, each_undo_restores_the_body_it_smoothed_from_any_window)
{
    window_record.win_enum = 0;
    command_act_begin(cmnd_esmooth_nace);                  // 8 steps, parts 77..84
    window_record.win_enum = 909;
    command_act_begin(cmnd_tsmooth_fuse);                  // the fuselage, from the weapon window
    command_act_begin(cmnd_esmooth_wepn);                  // the edited weapon's body
    ASSERT_EQ(undo_history.undo_stack.size(), 10u);
    const acf_struct smoothed = acf_slots[0];

    window_record.win_enum = 612;
    undo_step();  // the weapon's body, though 612 edits the fuselage
    EXPECT_TRUE(same_grid(acf_slots[0].wpn_slots[24].weapon_body, before.wpn_slots[24].weapon_body));
    EXPECT_TRUE(same_grid(acf_slots[0]._part[56], smoothed._part[56]));
    undo_step();
    EXPECT_TRUE(same_grid(acf_slots[0]._part[56], before._part[56]));
    for (int n = 0; n < 8; ++n) undo_step();
    EXPECT_TRUE(changed().empty());
    for (int n = 0; n < 10; ++n) redo_step();
    for (int p = 56; p <= 84; ++p) EXPECT_TRUE(same_grid(acf_slots[0]._part[p], smoothed._part[p])) << p;
    EXPECT_TRUE(same_grid(acf_slots[0].wpn_slots[24].weapon_body, smoothed.wpn_slots[24].weapon_body));
}

}  // namespace
