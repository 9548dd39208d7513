// The built-in command registry: the table, lookups, listings and the
// begin, hold and end actions.
#include <gtest/gtest.h>

#include "support/test_support.h"

#include <cmath>
#include <set>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/app_state.h"
#include "base/frame_clock.h"
#include "base/pref.h"
#include "ogl/qtim.h"
#include "gui/command_registry.h"

namespace {
// Fixture for the tests that run command actions, which read and write global state: two aircraft
// and flight slots, the window record, the clock, the views and the hold counters. Tests declared
// with plain TEST use just the table and the text helpers, so they need none of this.
class commands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing first makes resize build both elements anew; resize alone would keep whatever
        // an earlier test left in them.
        acf_slots.clear();
        flt_slots.clear();
        acf_slots.resize(2);
        flt_slots.resize(2);
        for (int i = 0; i < 2; ++i) {
            acf_slots[i].acf_reset_new(i);
            flt_slots[i].flt_reset(i);
        }
        // These two records are saved whole because tests overwrite the window number and the
        // frame time. The view and draw settings below are simply set afresh before each test.
        saved_window = window_record;
        saved_clock = frame_clock;
        window_record.win_enum = 0;
        frame_clock.smoothed_dt = 0.02f;
        pref_values.draw_type = 7;
        preview_zoom = 1.0;
        part_view_pan_x = part_view_pan_y = 0;
        part_view_zoom = 1;
        texture_view_pan_x = texture_view_pan_y = 0;
        texture_view_zoom = 1;
        // One counter per command, indexed by command number. hold_time must restart too, since it
        // decides how fast a held command moves.
        command_registry::hold_counts.assign(cmnd_count, 0);
        command_registry::hold_time = 0;
    }
    void TearDown() override
    {
        window_record = saved_window;
        frame_clock = saved_clock;
        // The panel editor test really raises the quit flag and the screenshot request, so both
        // are lowered here before another test can see them.
        app_flags[flag_quit] = 0;
        qtim_movie.screenshot_requested = 0;
        acf_slots.clear();
        flt_slots.clear();
    }
    window_record_t saved_window;
    frame_clock_t saved_clock;
};
}  // namespace

TEST(command_table, rows_follow_the_numbering_and_paths_are_unique)
{
    // Rows run from 0 to 95, and the row number is also the command number, so inserting a row
    // shifts every later command.
    EXPECT_EQ(command_registry::paths.size(), 96u);
    EXPECT_EQ(command_registry::names[0], "cmnd_nothing");
    EXPECT_EQ(command_registry::names[95], "cmnd_panel_flatten");
    EXPECT_EQ(command_registry::descriptions[42], "Total smooth fuselage ");  // the trailing blank is kept
    // A set drops duplicates, so equal sizes prove that no path occurs twice; find could return
    // just one of two equal paths.
    std::set<std::string> seen(command_registry::paths.begin(), command_registry::paths.end());
    EXPECT_EQ(seen.size(), 96u);
    // The hide rows: path, enumerator, description and default key by rule.
    struct {
        // For object n the row is 46 + n, the enumerator ends in n - 1, the key is the last digit
        // of n, and mods is 4 + (n - 1) / 10 in whole numbers. Object 24 gives row 70, obj23, key
        // '4' and mods 6.
        int row;
        const char* path;
        const char* name;
        const char* description;
        int key, mods;
    } hide[] = {
        {47, "fbk/operation/hide_object1", "cmnd_hide_obj0", "Hide Object 1", '1', 4},
        {56, "fbk/operation/hide_object10", "cmnd_hide_obj9", "Hide Object 10", '0', 4},
        {57, "fbk/operation/hide_object11", "cmnd_hide_obj10", "Hide Object 11", '1', 5},
        {66, "fbk/operation/hide_object20", "cmnd_hide_obj19", "Hide Object 20", '0', 5},
        {70, "fbk/operation/hide_object24", "cmnd_hide_obj23", "Hide Object 24", '4', 6},
    };
    for (auto& h : hide) {
        // name() returns the path of a row, while names[] holds its enumerator.
        EXPECT_EQ(command_registry::name(h.row), h.path);
        EXPECT_EQ(command_registry::names[h.row], h.name);
        EXPECT_EQ(command_registry::descriptions[h.row], h.description);
        EXPECT_EQ(cmnd_table[h.row].key, h.key) << h.row;
        EXPECT_EQ(cmnd_table[h.row].mods, h.mods) << h.row;
    }
}

TEST(command_table, find_matches_whole_paths_exactly)
{
    // A miss gives 0, the row of cmnd_nothing, so callers get a valid row number in every case
    // here. Case, a missing last letter and a trailing blank all count as misses. hide_object2
    // must give 48 although the paths of objects 20 to 24 begin with the same text.
    struct {
        const char* path;
        int index;
    } cases[] = {{"fbk/operation/undo", 30}, {"FBK/operation/undo", 0}, {"fbk/operation/und", 0},
                 {"fbk/operation/undo ", 0}, {"", 0},  {"sim/none/none", 0},
                 {"fbk/panel/flatten", 95},  {"fbk/operation/hide_object2", 48}, {"sim/operation/quit", 3}};
    for (auto& c : cases) EXPECT_EQ(command_registry::find(c.path), c.index) << c.path;
}

TEST(command_table, children_one_level_below_a_prefix_in_table_order)
{
    // The prefix is plain text, not a folder name. What follows it is cut after the next slash, or
    // kept whole if there is none, and a repeated piece is listed once. So "fbk/rotate" leaves
    // "/top", "/bot" and so on, which all shrink to a single "/".
    struct {
        const char* prefix;
        std::vector<std::string> names;
    } cases[] = {
        {"", {"sim/", "fbk/"}},
        {"fbk/", {"general/", "operation/", "rotate/", "panel/"}},
        {"fbk/rotate/", {"top", "bot", "left", "right", "front", "back"}},
        {"fbk/rotate", {"/"}},
        {"sim/operation/", {"screenshot", "quicktime_record_toggle", "quit"}},
        {"fbk/operation/undo", {}},  // a whole path has nothing below it
        {"nothing/", {}},
    };
    for (auto& c : cases) {
        // The old entry must be gone afterwards: list_children replaces the contents of the list
        // and does not append.
        std::vector<std::string> out = {"left over"};
        command_registry::list_children(c.prefix, out);
        EXPECT_EQ(out, c.names) << c.prefix;
    }
    std::vector<std::string> panel;
    command_registry::list_children("fbk/panel/", panel);
    // This has to stop the test on failure, because front() and back() are undefined on an empty
    // vector.
    ASSERT_EQ(panel.size(), 25u);
    EXPECT_EQ(panel.front(), "delete");
    EXPECT_EQ(panel.back(), "flatten");
}

TEST(command_table, descriptions_are_empty_only_when_the_row_is)
{
    EXPECT_EQ(command_registry::description(30), "Undo last change to panel.");
    // Row 0 is included, so even cmnd_nothing needs a description.
    for (int i = 0; i < cmnd_count; ++i) EXPECT_FALSE(command_registry::description(i).empty()) << i;
}

TEST(command_text, contains_ignoring_case_and_common_prefix)
{
    // The needle comes first. An empty needle is found in any text, even an empty one, and a
    // needle longer than the text is not. "cx" in "xxabcx" checks a match that ends on the last
    // character.
    struct {
        const char* needle;
        const char* text;
        int found;
    } cases[] = {{"", "", 1},       {"", "abc", 1},       {"ABC", "xxabcxx", 1}, {"abc", "ab", 0},
                 {"cx", "xxabcx", 1}, {"SIM/", "fbk/sim/x", 1}, {"q", "abc", 0},    {"abcd", "abc", 0}};
    for (auto& c : cases) EXPECT_EQ(text_contains_nocase(c.needle, c.text), c.found) << c.needle << " " << c.text;

    // Unlike the search above, the prefix comparison respects case, so "Abc" and "abc" share
    // nothing.
    struct {
        const char* a;
        const char* b;
        const char* result;
    } prefixes[] = {{"fbk/operation/undo", "fbk/operation/redo", "fbk/operation/"},
                    {"", "abc", ""},
                    {"abc", "", ""},
                    {"abc", "abcdef", "abc"},
                    {"Abc", "abc", ""}};
    for (auto& p : prefixes) {
        // text_common_prefix shortens its first argument in place, so each case needs its own
        // string.
        std::string a = p.a;
        text_common_prefix(a, p.b);
        EXPECT_EQ(a, p.result) << p.a << " " << p.b;
    }
}

TEST_F(commands, begin_and_end_count_and_never_go_below_zero)
{
    // Holds are counted, so a command begun twice needs two ends. The third end has no matching
    // begin and must leave the count at 0, or the next begin would not register as a hold.
    command_registry::begin(cmnd_gen_lft);
    command_registry::begin(cmnd_gen_lft);
    EXPECT_EQ(command_registry::hold_counts[cmnd_gen_lft], 2);
    command_registry::end(cmnd_gen_lft);
    command_registry::end(cmnd_gen_lft);
    command_registry::end(cmnd_gen_lft);
    EXPECT_EQ(command_registry::hold_counts[cmnd_gen_lft], 0);
    command_registry::once(cmnd_gen_rgt);
    EXPECT_EQ(command_registry::hold_counts[cmnd_gen_rgt], 0);
}

TEST_F(commands, hold_step_ramps_from_one_to_four_times_between_one_and_two_seconds)
{
    // Each hold first adds the frame time to hold_time, then sets hold_step to the frame time
    // multiplied by the factor. The third call reaches 1.5 s, where the factor is 1 + 3 * (1.5 -
    // 1) = 2.5 and the step is 1.25.
    frame_clock.smoothed_dt = 0.5f;
    float expected_factor[] = {1.0f, 1.0f, 2.5f, 4.0f, 4.0f};  // hold_time 0.5, 1, 1.5, 2, 2.5
    command_registry::begin(cmnd_nothing);
    for (float f : expected_factor) {
        command_registry::hold(cmnd_nothing);
        EXPECT_FLOAT_EQ(command_registry::hold_step, 0.5f * f) << command_registry::hold_time;
    }
    command_registry::end(cmnd_nothing);
    // Ending the hold resets the time, so the next hold starts at base speed again.
    EXPECT_EQ(command_registry::hold_time, 0.0f);
}

TEST_F(commands, zoom_held_three_seconds_speeds_up_and_stays_within_the_limit)
{
    command_registry::begin(cmnd_gen_zoom_in);
    double previous = preview_zoom;
    command_registry::hold(cmnd_gen_zoom_in);
    EXPECT_NEAR(preview_zoom, previous * (1 + 0.1 * 0.02), 1e-6);
    std::vector<double> growth;
    // With the first call above this makes 150 frames of 0.02 s, or 3 s. Growth is kept as a ratio
    // because zooming multiplies: 1 + 0.1 * 0.02 = 1.002 at base speed, and 1 + 0.1 * 0.08 = 1.008
    // at four times the step.
    for (int frame = 1; frame < 150; ++frame) {
        previous = preview_zoom;
        command_registry::hold(cmnd_gen_zoom_in);
        growth.push_back(preview_zoom / previous);
        EXPECT_LE(preview_zoom, 100.0);
    }
    command_registry::end(cmnd_gen_zoom_in);
    // growth[10] belongs to the twelfth hold, at 0.24 s; growth[120] belongs to the 122nd, at 2.44
    // s, well past the ramp.
    EXPECT_NEAR(growth[10], 1.002, 1e-5);   // first second: base speed
    EXPECT_NEAR(growth[120], 1.008, 1e-5);  // after two seconds: four times
    // Fast zoom-out runs into the lower limit.
    for (int frame = 0; frame < 500; ++frame) command_registry::once(cmnd_gen_ZOOM_OUT);
    EXPECT_EQ(preview_zoom, 0.5);
}

TEST_F(commands, moves_act_on_the_view_of_the_current_window)
{
    // Moves in the part view and the preview scale with this size, while texture moves use fixed
    // amounts. A slow part move is 0.1 * 10 * 0.5 = 0.5. Capitals in a command name mark the fast
    // form, ten times as far in the part and texture views and twenty times in the preview.
    acf_slots[0]._size_tot = 10.0f;
    frame_clock.smoothed_dt = 0.5f;  // one hold step s = 0.5
    struct {
        int window, command;
        // Part and texture pans are floats but preview positions are doubles, so each case sets
        // one of the two pointers and leaves the other null.
        float* value;
        double* preview;
        double expected;
    } cases[] = {
        {612, cmnd_gen_lft, &part_view_pan_x, nullptr, 0.1 * 10 * 0.5},
        {616, cmnd_gen_up, &part_view_pan_y, nullptr, -0.1 * 10 * 0.5},
        {909, cmnd_gen_DN, &part_view_pan_y, nullptr, 10 * 0.5},
        {911, cmnd_gen_rgt, &texture_view_pan_x, nullptr, -100 * 0.5},
        {911, cmnd_gen_UP, &texture_view_pan_y, nullptr, -1000 * 0.5},
        {0, cmnd_gen_lft, nullptr, &flt_slots[0].view_pos[0], 0.01 * 10 * 0.5},
        {600, cmnd_gen_RGT, nullptr, &flt_slots[0].view_pos[0], -0.2 * 10 * 0.5},
        {1528, cmnd_gen_dn, nullptr, &flt_slots[0].view_pos[1], 0.01 * 10 * 0.5},
    };
    for (auto& c : cases) {
        // Starting from zero makes the value read back equal to this one step. once() also leaves
        // no hold time behind, otherwise later cases would move at a raised speed.
        part_view_pan_x = part_view_pan_y = texture_view_pan_x = texture_view_pan_y = 0;
        flt_slots[0].view_pos[0] = flt_slots[0].view_pos[1] = 0;
        window_record.win_enum = c.window;
        command_registry::once(c.command);
        double got = c.value ? *c.value : *c.preview;
        EXPECT_NEAR(got, c.expected, 1e-4) << c.window << " " << c.command;
    }
    // Zooms of the 2-D views stay within 1..100.
    window_record.win_enum = 613;
    command_registry::once(cmnd_gen_zoom_out);
    EXPECT_EQ(part_view_zoom, 1.0f);
    // One fast step multiplies the zoom by 1 + 0.5 = 1.5.
    command_registry::once(cmnd_gen_ZOOM_IN);
    EXPECT_FLOAT_EQ(part_view_zoom, 1.5f);
    window_record.win_enum = 911;
    command_registry::once(cmnd_gen_ZOOM_IN);
    EXPECT_FLOAT_EQ(texture_view_zoom, 1.5f);
    // The preview zoom is untouched, since the zoom commands went to the view of the current
    // window.
    EXPECT_EQ(preview_zoom, 1.0);
}

TEST_F(commands, heading_and_roll_wrap_into_0_to_360)
{
    frame_clock.smoothed_dt = 0.5f;  // 22.5 degrees a step
    flt_struct& f = flt_slots[0];
    // 350 + 22.5 = 372.5 wraps to 12.5, and below, 5 - 22.5 = -17.5 wraps to 342.5.
    f.view_psi = 350;
    command_registry::once(cmnd_psi1);
    EXPECT_FLOAT_EQ(f.view_psi, 12.5f);
    f.view_psi = 5;
    command_registry::once(cmnd_psi2);
    EXPECT_FLOAT_EQ(f.view_psi, 342.5f);
    // The sum is exactly 360 and wrapping starts above that, so 0 and 360 can both occur as stored
    // angles.
    f.view_phi = 337.5f;
    command_registry::once(cmnd_phi1);
    EXPECT_FLOAT_EQ(f.view_phi, 360.0f);  // 360 itself stays
    f.view_phi = 0;
    command_registry::once(cmnd_phi2);
    EXPECT_FLOAT_EQ(f.view_phi, 337.5f);
}

TEST_F(commands, fixed_attitudes_put_the_preview_back_on_its_axes)
{
    struct {
        int command;
        // These angles are stored as given and not wrapped, so a roll of -90 is a valid result
        // here.
        float psi, phi;
    } cases[] = {{cmnd_fbk_top, 270, -90}, {cmnd_fbk_bot, 270, 90}, {cmnd_fbk_left, 270, 0},
                 {cmnd_fbk_right, 90, 0},  {cmnd_fbk_front, 180, 0}, {cmnd_fbk_back, 0, 0}};
    flt_struct& f = flt_slots[0];
    for (auto& c : cases) {
        window_record.win_enum = 612;  // whatever the view
        // Nonzero starting values make the resets visible. The first two positions and view_the go
        // to 0, while the third position must survive.
        f.view_pos[0] = 3;
        f.view_pos[1] = 4;
        f.view_pos[2] = 5;
        f.view_the = 12;
        command_registry::once(c.command);
        EXPECT_EQ(f.view_psi, c.psi) << c.command;
        EXPECT_EQ(f.view_phi, c.phi) << c.command;
        EXPECT_EQ(f.view_the, 0.0f);
        EXPECT_EQ(f.view_pos[0], 0.0);
        EXPECT_EQ(f.view_pos[1], 0.0);
        EXPECT_EQ(f.view_pos[2], 5.0);
    }
}

TEST_F(commands, draw_toggles_switch_between_their_mode_and_solid)
{
    int& t = pref_values.draw_type;
    // Starting in the night mode shows that the wire toggle goes straight to its own mode; just a
    // second press returns to solid, 7.
    t = 71;
    command_registry::once(cmnd_draw_wire);
    EXPECT_EQ(t, 39);
    command_registry::once(cmnd_draw_wire);
    EXPECT_EQ(t, 7);
    command_registry::once(cmnd_draw_nite);
    EXPECT_EQ(t, 71);
    command_registry::once(cmnd_draw_nite);
    EXPECT_EQ(t, 7);
    t = 39;
    {
        // Reloading loads the aircraft's textures and their default pictures
        // from the built root folder, in a real context.
        const std::string saved_root = root_folder;
        root_folder = std::string(FRAMBECK_ROOT_DIR) + "/";
        // The context must exist before the reload and lasts until the end of this block.
        frame_gl_context gl;
        ASSERT_TRUE(gl.ok());
        command_registry::once(cmnd_loadtex);  // reloading the textures goes back to solid
        root_folder = saved_root;
    }
    EXPECT_EQ(t, 7);
}

TEST_F(commands, hide_toggles_need_that_many_attached_objects)
{
    acf_slots[0]._obja.resize(5);
    // The index is one less than the object number, so index 5 needs at least six objects. With
    // five, the command must do nothing.
    command_registry::once(cmnd_hide_obj0 + 5);  // object 6
    for (auto& o : acf_slots[0]._obja) EXPECT_EQ(o.preview_hidden, 0);
    acf_slots[0]._obja.resize(6);
    acf_slots[0]._obja[5].preview_hidden = 0;
    command_registry::once(cmnd_hide_obj0 + 5);
    EXPECT_EQ(acf_slots[0]._obja[5].preview_hidden, 1);
    // The toggle tests for zero and does not compute 1 - value, which would give -4 here.
    acf_slots[0]._obja[5].preview_hidden = 5;  // any other value becomes 0
    command_registry::once(cmnd_hide_obj0 + 5);
    EXPECT_EQ(acf_slots[0]._obja[5].preview_hidden, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(acf_slots[0]._obja[i].preview_hidden, 0);
}

TEST_F(commands, panel_editors_take_the_commands_except_the_global_ones)
{
    window_record.win_enum = 602;
    // The object exists, so the hide command below can be refused only because of the window.
    acf_slots[0]._obja.resize(1);
    command_registry::once(cmnd_scrshot);
    EXPECT_EQ(qtim_movie.screenshot_requested, 1);
    command_registry::once(cmnd_draw_wire);
    // Still the value from SetUp: with window 602 current, draw, hide and zoom commands do not
    // reach their usual targets, while the screenshot request does.
    EXPECT_EQ(pref_values.draw_type, 7);
    command_registry::once(cmnd_hide_obj0);
    EXPECT_EQ(acf_slots[0]._obja[0].preview_hidden, 0);
    command_registry::once(cmnd_gen_zoom_in);
    EXPECT_EQ(preview_zoom, 1.0);
    window_record.win_enum = 603;
    command_registry::once(cmnd_quit);
    EXPECT_EQ(app_flags[flag_quit], 1);
}
