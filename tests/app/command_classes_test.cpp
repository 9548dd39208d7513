// Every command of the registry is placed here: in the design windows and
// in a panel editor it either edits the aircraft (or the weapon), and then
// marks it changed so that Quit, New and Open ask, or edits neither, for
// the reason given.  A command added to the registry without a place fails
// the test until it is given one.  The edits that are cheap to set up are
// run and must mark what they changed.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "app/command_actions.h"
#include "app/rough_bodies.h"
#include "design/design_frame.h"
#include "base/app_state.h"
#include "gui/command_registry.h"
#include "panel/undo.h"
#include "paneledit/pnl_fixture.h"

namespace {

// What a command does in one place: an edit of the aircraft, of the
// weapon, or of neither (the reason then says what it does).
enum what { none, aircraft, weapon };

struct place {
    what kind;
    const char* reason;  // for none; "" for an edit
};

struct command_class {
    place design;  // in the design windows and the main window
    place panel;   // in a panel editor (windows 602 and 603)
};

const place view{none, "moves or zooms the view"};
const place attitude{none, "turns the preview"};
const place edit{aircraft, ""};
const place not_in_panel{none, "the panel editor does nothing with it"};

// The class of every command, by its enumerator's name.
const std::map<std::string, command_class>& classes()
{
    static const std::map<std::string, command_class> table = [] {
        std::map<std::string, command_class> t = {
            {"cmnd_nothing", {{none, "does nothing"}, {none, "does nothing"}}},
            {"cmnd_scrshot", {{none, "takes a screenshot"}, {none, "takes a screenshot"}}},
            {"cmnd_qtim", {{none, "a movie of the screen"}, not_in_panel}},
            {"cmnd_quit", {{none, "asks before it quits"}, {none, "asks before it quits"}}},
            // Moves: the view outside the panel editor, the selected
            // instruments inside it.
            {"cmnd_gen_lft", {view, edit}}, {"cmnd_gen_rgt", {view, edit}},
            {"cmnd_gen_up", {view, edit}}, {"cmnd_gen_dn", {view, edit}},
            {"cmnd_gen_LFT", {view, edit}}, {"cmnd_gen_RGT", {view, edit}},
            {"cmnd_gen_UP", {view, edit}}, {"cmnd_gen_DN", {view, edit}},
            {"cmnd_gen_for", {view, not_in_panel}}, {"cmnd_gen_aft", {view, not_in_panel}},
            {"cmnd_gen_FOR", {view, not_in_panel}}, {"cmnd_gen_AFT", {view, not_in_panel}},
            {"cmnd_gen_zoom_in", {view, view}}, {"cmnd_gen_zoom_out", {view, view}},
            {"cmnd_gen_ZOOM_IN", {view, view}}, {"cmnd_gen_ZOOM_OUT", {view, view}},
            {"cmnd_psi1", {attitude, not_in_panel}}, {"cmnd_psi2", {attitude, not_in_panel}},
            {"cmnd_phi1", {attitude, not_in_panel}}, {"cmnd_phi2", {attitude, not_in_panel}},
            {"cmnd_fbk_top", {attitude, not_in_panel}}, {"cmnd_fbk_bot", {attitude, not_in_panel}},
            {"cmnd_fbk_left", {attitude, not_in_panel}}, {"cmnd_fbk_right", {attitude, not_in_panel}},
            {"cmnd_fbk_front", {attitude, not_in_panel}}, {"cmnd_fbk_back", {attitude, not_in_panel}},
            // Undo and redo mark what the step puts back (run below).
            {"cmnd_undo", {edit, edit}},
            {"cmnd_redo", {edit, edit}},
            {"cmnd_save", {{none, "writes the aircraft"}, {none, "writes the aircraft"}}},
            {"cmnd_draw_wire", {{none, "how the preview draws"}, not_in_panel}},
            {"cmnd_draw_nite", {{none, "how the preview draws"}, not_in_panel}},
            {"cmnd_loadtex", {{none, "reads the textures again"}, not_in_panel}},
            {"cmnd_loadcoc", {{none, "reads the cockpit object again"}, not_in_panel}},
            {"cmnd_esmooth_fuse", {edit, not_in_panel}}, {"cmnd_tsmooth_fuse", {edit, not_in_panel}},
            {"cmnd_esmooth_nace", {edit, not_in_panel}}, {"cmnd_tsmooth_nace", {edit, not_in_panel}},
            {"cmnd_esmooth_body", {edit, not_in_panel}}, {"cmnd_tsmooth_body", {edit, not_in_panel}},
            {"cmnd_esmooth_fair", {edit, not_in_panel}}, {"cmnd_tsmooth_fair", {edit, not_in_panel}},
            {"cmnd_esmooth_wepn", {{weapon, ""}, not_in_panel}},
            {"cmnd_tsmooth_wepn", {{weapon, ""}, not_in_panel}},
            {"cmnd_pan_delete", {not_in_panel, edit}},
            {"cmnd_pan_selall", {not_in_panel, {none, "the selection"}}},
            {"cmnd_pan_selnone", {not_in_panel, {none, "the selection"}}},
            {"cmnd_pan_move_bck", {not_in_panel, edit}},
            {"cmnd_pan_move_fwd", {not_in_panel, edit}},
            {"cmnd_copy_inst_png", {not_in_panel, {none, "copies an image file beside the aircraft"}}},
            {"cmnd_drag_mouse", {not_in_panel, {none, "the mouse drags the view while held"}}},
            {"cmnd_cut", {not_in_panel, edit}},
            {"cmnd_copy", {not_in_panel, {none, "the clipboard"}}},
            {"cmnd_paste", {not_in_panel, edit}},
            {"cmnd_duplicate", {not_in_panel, edit}},
            {"cmnd_import_panel", {not_in_panel, edit}},
            {"cmnd_toggle_bkgnd", {not_in_panel, {none, "a preference: the background shown"}}},
            {"cmnd_toggle_anim", {not_in_panel, {none, "a preference: the instruments animated"}}},
            {"cmnd_group", {not_in_panel, edit}},
            {"cmnd_ungroup", {not_in_panel, edit}},
            {"cmnd_prev_props", {not_in_panel, {none, "edits the next instrument's properties"}}},
            {"cmnd_next_props", {not_in_panel, {none, "edits the next instrument's properties"}}},
            {"cmnd_prev_error", {not_in_panel, {none, "selects an instrument with a problem"}}},
            {"cmnd_next_error", {not_in_panel, {none, "selects an instrument with a problem"}}},
            {"cmnd_reset_skew", {not_in_panel, edit}},
            {"cmnd_select_dref", {not_in_panel, {none, "the selection"}}},
            {"cmnd_reveal", {not_in_panel, {none, "opens the hierarchy to the selection"}}},
            {"cmnd_export_panel", {not_in_panel, {none, "writes a panel file, not the aircraft"}}},
            {"cmnd_panel_flatten", {not_in_panel, edit}},
        };
        for (int k = 0; k <= 23; ++k)
            t["cmnd_hide_obj" + std::to_string(k)] = {{none, "hides an object in the preview only"}, not_in_panel};
        return t;
    }();
    return table;
}

class command_classes : public panel_test {
protected:
    void SetUp() override
    {
        panel_test::SetUp();
        saved_window = window_record;
        saved_tab = window_tab[613];
    }
    void TearDown() override
    {
        window_record = saved_window;
        window_tab[613] = saved_tab;
        panel_test::TearDown();
    }
    static void unmark()
    {
        acf_slots[0].is_modified = 0;
        acf_slots[0].wpn_slots[24].weapon_is_modified = 0;
    }
    static what marked()
    {
        if (acf_slots[0].is_modified) return aircraft;
        if (acf_slots[0].wpn_slots[24].weapon_is_modified) return weapon;
        return none;
    }
    aircraft_slots_kept slots;
    window_record_t saved_window;
    int saved_tab = 0;
};

TEST_F(command_classes, every_registered_command_is_an_edit_or_says_why_not)
{
    std::set<std::string> registered;
    for (int i = 0; i < cmnd_count; ++i) {
        const std::string name = command_registry::names[static_cast<size_t>(i)];
        registered.insert(name);
        const auto it = classes().find(name);
        if (it == classes().end()) {
            ADD_FAILURE() << name << " (" << command_registry::name(i)
                          << ") is neither an edit nor a command that edits nothing: give it its class here";
            continue;
        }
        for (const place* p : {&it->second.design, &it->second.panel}) {
            EXPECT_EQ(p->kind == none, std::strlen(p->reason) != 0)
                << name << ": a command that edits nothing says why, an edit says nothing";
        }
    }
    for (const auto& c : classes()) EXPECT_TRUE(registered.count(c.first)) << c.first << " is no registered command";
}

// The edits that take little to set up are run, each from an aircraft with
// no mark: an edit marks what it changed, aircraft or weapon.
TEST_F(command_classes, the_edits_run_mark_what_they_change)
{
    int run = 0;
    for (int i = 0; i < cmnd_count; ++i) {
        const std::string name = command_registry::names[static_cast<size_t>(i)];
        const auto it = classes().find(name);
        if (it == classes().end()) continue;  // the test above names it
        // In the main window: the smoothing commands (undo and redo are
        // run below, with a step to put back).
        if (it->second.design.kind != none && i != cmnd_undo && i != cmnd_redo) {
            fresh_aircraft_slots();
            rough_bodies(acf_slots[0]);
            window_record.win_enum = 0;
            undo_clear();
            unmark();
            command_act_begin(i);
            command_act_end(i);
            EXPECT_EQ(marked(), it->second.design.kind) << name << " in the main window";
            ++run;
        }
        // In the 2-D panel editor, with one instrument selected: the
        // commands that change it then (nudges, delete, cut, duplicate).
        const bool cheap_in_panel = (i >= cmnd_gen_lft && i <= cmnd_gen_dn) ||
                                    (i >= cmnd_gen_LFT && i <= cmnd_gen_DN) || i == cmnd_pan_delete ||
                                    i == cmnd_cut || i == cmnd_duplicate;
        if (it->second.panel.kind != none && cheap_in_panel) {
            fresh_aircraft_slots();
            set_panel({{802, 0, "a"}}, 1);
            window_record.win_enum = 602;
            undo_clear();
            pnl_select_set({0});
            unmark();
            command_act_begin(i);
            command_act_end(i);
            EXPECT_EQ(marked(), it->second.panel.kind) << name << " in the panel editor";
            ++run;
        }
    }
    EXPECT_EQ(run, 10 + 8 + 3);  // the smoothings, the nudges and the three panel edits

    // Undo and redo, in both places, of a step of the fuselage (the
    // aircraft) and of the weapon's body (the weapon).
    for (int window : {0, 602}) {
        for (int body : {56, 24}) {
            for (int command : {cmnd_undo, cmnd_redo}) {
                fresh_aircraft_slots();
                window_record.win_enum = window;
                undo_clear();
                undo_record_body("step", body);
                undo_commit();
                if (command == cmnd_redo) undo_step();
                unmark();
                command_act_begin(command);
                command_act_end(command);
                EXPECT_EQ(marked(), body == 24 ? weapon : aircraft)
                    << command_registry::names[static_cast<size_t>(command)] << " of body " << body
                    << " in window " << window;
            }
        }
    }
}

}  // namespace
