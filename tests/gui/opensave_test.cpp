// The open and save dialog on a small folder tree: what the tree lists for a
// file type, the rows and their clicks, the saved path, the carousel's
// movements, and whole uses through opensave_modal with the frame loop
// played by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/frame_clock.h"
#include "base/sys_services.h"
#include "butn_test_frame.h"
#include "gui/butn_text.h"
#include "gui/opensave.h"
#include "support/test_support.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_view.h"
#include "ogl/tman.h"

namespace {

const char* const edited_plane = "Aircraft/Test/Plane.acf";

std::function<void()> g_frame_step;
std::vector<int> g_switches;
int g_livery = 0;

class opensave_test : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        if (HasFatalFailure()) return;
        saved_root = root_folder;
        root_folder = dir.path();
        saved_clock = frame_clock;
        saved_hooks = {opensave_switch_window_hook, opensave_frame_hook, opensave_livery_hook};
        saved_edited = edited_aircraft_path_hook;
        opensave_state = opensave_state_t();
        BTN_tf_state = BTN_tf_state_t();
        BTN_text_queue = BTN_key_queue();
        g_switches.clear();
        g_livery = 0;
        g_frame_step = nullptr;
        opensave_switch_window_hook = [](int id) {
            g_switches.push_back(id);
            window_record.win_enum = id;
        };
        opensave_frame_hook = [] {
            if (g_frame_step) g_frame_step();
        };
        opensave_livery_hook = [](int slot) -> int* { return slot == 0 ? &g_livery : nullptr; };
        edited_aircraft_path_hook = [] { return std::string(edited_plane); };
        window_record.win_enum = 600;
        window_record.content_w = 1000;
        window_record.content_h = 760;
        frame_clock.seconds_since_start = 100;
        frame_clock.smoothed_dt = 0.02f;
        app_flags[flag_accept] = app_flags[flag_cancel] = app_flags[flag_quit] = 0;

        for (const char* f : {"Untitled.acf", "Aircraft/Test/Plane.acf", "Aircraft/Other/Second.acf",
                              "Aircraft/Other/notes.txt", "Aircraft/Other/liveries/Red/paint.png",
                              "Aircraft/Other/liveries/Blue/paint.png", "plugins/Plug.acf", "Resources/Res.acf",
                              ".hidden/Hid.acf", "Aircraft/.Dot.acf", "Scenery/Pack/library.txt",
                              "Scenery/Pack/Lib.acf", "Output/situations/old.sit", "Output/replays/r.rep"})
            dir.write(f, "x");
        for (int i = 1; i <= 8; ++i) dir.write("Aircraft/Fleet/A" + std::to_string(i) + ".acf", "x");
        // The interface's fonts are found under the root folder.
        for (const char* font : {"DejaVuSans.ttf", "DejaVuSansMono.ttf"})
            dir.write(std::string("fonts/") + font, read_file(std::string(FRAMBECK_ROOT_DIR) + "/fonts/" + font));
        // A link back to the root folder: the scan must not follow it round.
        std::filesystem::create_directory_symlink("../..", dir.path() + "Aircraft/Test/loop");
    }
    void TearDown() override
    {
        // The link goes before the folder is removed, so the removal does not walk round it.
        std::filesystem::remove(dir.path() + "Aircraft/Test/loop");
        opensave_switch_window_hook = std::get<0>(saved_hooks);
        opensave_frame_hook = std::get<1>(saved_hooks);
        opensave_livery_hook = std::get<2>(saved_hooks);
        edited_aircraft_path_hook = saved_edited;
        opensave_state = opensave_state_t();
        BTN_tf_state = BTN_tf_state_t();
        app_flags[flag_accept] = app_flags[flag_cancel] = app_flags[flag_quit] = 0;
        // The clock as it was, but for the frame count, which only goes up:
        // a control keeps what it saw in a frame by the frame's number.
        const auto frames = frame_clock.frame_count;
        frame_clock = saved_clock;
        frame_clock.frame_count = frames;
        root_folder = saved_root;
        control_canvas::TearDown();
    }

    // One dialog frame with this frame's mouse.
    int frame(int window, int type, std::string* path, test_mouse m = test_mouse{-500, -500})
    {
        begin_test_frame(m);
        return opensave_dialog_frame(window, type, path, 0);
    }
    std::vector<std::string> all_files()
    {
        std::vector<std::string> out;
        collect_tree_files(opensave_state.root, "", out);
        return out;
    }

    temp_folder dir;
    std::string saved_root;
    frame_clock_t saved_clock;
    std::tuple<void (*)(int), void (*)(), int* (*)(int)> saved_hooks;
    std::string (*saved_edited)() = nullptr;
};

const opensave_folder_node* child(const opensave_folder_node& n, const std::string& name)
{
    for (const opensave_folder_node& c : n.children)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace

TEST_F(opensave_test, the_aircraft_tree_lists_only_what_an_aircraft_dialog_offers)
{
    std::string path = edited_plane;
    opensave_setup(999, 2, &path);
    const opensave_folder_node& root = opensave_state.root;
    std::vector<std::string> files = all_files();
    std::vector<std::string> want = {"Untitled.acf", "Aircraft/Fleet/A1.acf", "Aircraft/Fleet/A2.acf",
                                     "Aircraft/Fleet/A3.acf", "Aircraft/Fleet/A4.acf", "Aircraft/Fleet/A5.acf",
                                     "Aircraft/Fleet/A6.acf", "Aircraft/Fleet/A7.acf", "Aircraft/Fleet/A8.acf",
                                     "Aircraft/Other/Second.acf", "Aircraft/Test/Plane.acf"};
    EXPECT_EQ(files, want);
    EXPECT_EQ(child(root, "plugins"), nullptr);
    EXPECT_EQ(child(root, "Resources"), nullptr);
    EXPECT_EQ(child(root, ".hidden"), nullptr);
    ASSERT_NE(child(root, "Aircraft"), nullptr);
    EXPECT_EQ(child(*child(root, "Aircraft"), "Other")->children.size(), 0u) << "liveries listed";
    // A library folder lists as empty, so Open shows no row for it.
    ASSERT_NE(child(root, "Scenery"), nullptr);
    EXPECT_EQ(child(*child(root, "Scenery"), "Pack")->files.size(), 0u);
    EXPECT_EQ(child(root, "Scenery")->has_files, 0);
    // The folders on the way to the edited aircraft are open, the others not.
    const opensave_folder_node& aircraft = *child(root, "Aircraft");
    EXPECT_EQ(aircraft.expanded, 1);
    EXPECT_EQ(child(aircraft, "Test")->expanded, 1);
    EXPECT_EQ(child(aircraft, "Other")->expanded, 0);
    // The link back to the root is listed but not entered.
    const opensave_folder_node* loop = child(*child(aircraft, "Test"), "loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->children.empty() && loop->files.empty());
    // The root's name is the root folder's own.
    std::string name;
    path_file_name(name, dir.path());
    EXPECT_EQ(root.name + "/", name);

    // Save shows every folder row.
    opensave_setup(1000, 2, &path);
    EXPECT_EQ(child(opensave_state.root, "Scenery")->has_files, 1);
    // Situations: only the way to and the inside of "Output/situations".
    opensave_setup(999, 7, &path);
    EXPECT_EQ(all_files(), std::vector<std::string>{"Output/situations/old.sit"});
    EXPECT_EQ(child(opensave_state.root, "Aircraft"), nullptr);
}

TEST_F(opensave_test, rows_are_15_points_apart_and_a_click_on_a_folder_offers_its_files)
{
    std::string path = edited_plane;
    opensave_setup(999, 2, &path);
    EXPECT_EQ(opensave_list_top(), 707);
    // Rows from 690 down: the root, Untitled.acf, Aircraft, Fleet, Other,
    // Test, Plane.acf (the scenery folder holds no aircraft: no row).
    EXPECT_EQ(frame(999, 2, &path), -1);
    EXPECT_EQ(opensave_state.list_rows, 7);
    EXPECT_EQ(opensave_state.chosen, edited_plane);
    EXPECT_EQ(frame(999, 2, &path, test_mouse{200, 630 + 4, 1, 0, 1}), -1);  // the row of "Other"
    EXPECT_EQ(opensave_state.selection, "Aircraft/Other/");
    frame(999, 2, &path, test_mouse{200, 630 + 4, 0, 1, 0});
    EXPECT_EQ(opensave_state.chosen, "Aircraft/Other/Second.acf");
    EXPECT_EQ(opensave_state.list_rows, 8) << "the clicked folder opens";
    EXPECT_EQ(path, edited_plane) << "the path changes only on confirmation";
    app_flags[flag_accept] = 1;  // Enter
    EXPECT_EQ(frame(999, 2, &path), 1);
    EXPECT_EQ(path, "Aircraft/Other/Second.acf");
    // The Enter is used up: an alert of the open that follows in the same
    // frame waits for an answer of its own.
    EXPECT_EQ(app_flags[flag_accept], 0);
    EXPECT_EQ(g_switches, std::vector<int>{600});

    // The second use starts with the first use's selection, not the caller's path.
    app_flags[flag_accept] = 0;
    path = "Untitled.acf";
    opensave_setup(999, 2, &path);
    EXPECT_EQ(opensave_state.selection, "Aircraft/Other/");
    frame(999, 2, &path);
    EXPECT_EQ(opensave_state.chosen, "Aircraft/Other/Second.acf");
}

TEST_F(opensave_test, the_saved_path)
{
    struct row {
        int type;
        const char* chosen;
        const char* typed;
        const char* want;  // "" when the Save button is hidden
    };
    const row rows[] = {
        {7, "Aircraft/Test/", "flight.sit", "Output/situations/flight.sit"},
        {7, "Aircraft/Test/Plane.acf", "flight", "Output/situations/flight.sit"},
        {10, "", "route.fms", "Output/FMS plans/route.fms"},
        {2, "Aircraft/Other/Second.acf", "Copy", "Aircraft/Other/Copy.acf"},
        {2, "Aircraft/Other/", "Copy.acf", "Aircraft/Other/Copy.acf"},
        // The type's extension typed in another case stays as typed.
        {2, "Aircraft/Other/", "Copy.ACF", "Aircraft/Other/Copy.ACF"},
        {2, "", "Copy", "Copy.acf"},
        {2, "Aircraft/Other/", "sub/", ""},
        {2, "Aircraft/Other/", "", ""},
        // Weapons are saved only where the Open dialog lists weapons: under
        // "Weapons/" or in the edited aircraft's "weapons/" folder.
        {4, "Aircraft/Other/", "Bomb1", "Weapons/Bomb1.wpn"},
        {4, "", "Bomb1.wpn", "Weapons/Bomb1.wpn"},
        {4, "", "W.WPN", "Weapons/W.WPN"},
        {4, "Untitled.acf", "Bomb1", "Weapons/Bomb1.wpn"},
        {4, "Weapons/Guns/", "Gun", "Weapons/Guns/Gun.wpn"},
        {4, "weapons/", "Gun", "weapons/Gun.wpn"},
        {4, "Aircraft/Test/weapons/x.wpn", "Bomb", "Aircraft/Test/weapons/Bomb.wpn"},
        {4, "Aircraft/Test/Weapons/", "Bomb", "Aircraft/Test/Weapons/Bomb.wpn"},
        {4, "Aircraft/Test/", "Bomb", "Weapons/Bomb.wpn"},
        // A panel exported gets the ending the panel import lists.
        {15, "", "mypanel", "mypanel.inst"},
        {15, "", "Mine.inst", "Mine.inst"},
    };
    for (const row& r : rows) {
        opensave_state = opensave_state_t();
        std::string path = "Aircraft/Test/Plane.acf";
        opensave_setup(1000, r.type, &path);
        opensave_state.chosen = r.chosen;
        opensave_state.file_name = r.typed;
        app_flags[flag_accept] = 1;
        BTN_trace.on = true;
        const int result = frame(1000, r.type, &path);
        bool save_button = false;
        for (const BTN_trace_row& t : BTN_trace.rows)
            if (t.kind == "button" && t.caption.rfind("Save ", 0) == 0) save_button = true;
        BTN_trace.on = false;
        if (*r.want) {
            EXPECT_EQ(result, 1) << r.typed;
            EXPECT_EQ(path, r.want) << r.typed;
            EXPECT_TRUE(save_button);
        } else {
            EXPECT_EQ(result, -1) << r.typed;
            EXPECT_FALSE(save_button) << r.typed;
            EXPECT_EQ(path, "Aircraft/Test/Plane.acf");
        }
    }
}

// "Save Weapon As" starts in "Weapons/", also after another use of the
// dialog left its selection elsewhere, with an empty name; what it saves is
// listed by "Load Weapon", which lists both places weapons are read from
// (the aircraft's "Weapons/" folder and the root folder's) and no other.
TEST_F(opensave_test, a_weapon_is_saved_where_load_weapon_lists_it)
{
    dir.write("Weapons/Old.wpn", "x");
    dir.write("Aircraft/Test/Weapons/Gun.wpn", "x");
    dir.write("Aircraft/Other/Weapons/Theirs.wpn", "x");
    dir.write("Stray.wpn", "x");
    std::string aircraft = "Aircraft/Other/Second.acf";
    opensave_setup(999, 2, &aircraft);  // the first use seeds the selection
    ASSERT_EQ(opensave_state.selection, "Aircraft/Other/Second.acf");

    std::string path = "Weapons/";
    opensave_setup(1000, 4, &path);
    EXPECT_EQ(opensave_state.selection, "Weapons/");
    EXPECT_EQ(opensave_state.file_name, "");
    frame(1000, 4, &path);  // the name field takes the free focus
    for (char c : std::string("Bomb1")) BTN_key_to_focus(c, c >= 'a' ? c - 32 : c, BTN_key_pressed);
    frame(1000, 4, &path);
    app_flags[flag_accept] = 1;
    ASSERT_EQ(frame(1000, 4, &path), 1);
    EXPECT_EQ(path, "Weapons/Bomb1.wpn");
    dir.write("Weapons/Bomb1.wpn", "x");

    std::string load = "";
    opensave_setup(999, 4, &load);
    EXPECT_EQ(all_files(), (std::vector<std::string>{"Aircraft/Test/Weapons/Gun.wpn", "Weapons/Bomb1.wpn",
                                                     "Weapons/Old.wpn"}));
}

TEST_F(opensave_test, typing_a_name_in_the_save_dialog)
{
    std::string path = "Aircraft/Other/Second.acf";
    opensave_setup(1000, 2, &path);
    EXPECT_EQ(opensave_state.file_name, "Second.acf");
    frame(1000, 2, &path);  // the name field takes the free focus with all selected
    for (char c : std::string("Copy")) BTN_key_to_focus(c, c >= 'a' ? c - 32 : c, BTN_key_pressed);
    frame(1000, 2, &path);
    EXPECT_EQ(opensave_state.file_name, "Copy");
    app_flags[flag_accept] = 1;
    EXPECT_EQ(frame(1000, 2, &path), 1);
    EXPECT_EQ(path, "Aircraft/Other/Copy.acf");
}

// A caller that brings back the path the Save dialog gave it (the user
// declined to replace the file there) finds the dialog as the user left it:
// the name as typed, folders and all, so that confirming again gives the
// same path.  Any other path starts from its own file name.
TEST_F(opensave_test, after_a_declined_replace_the_save_dialog_comes_back_as_the_user_left_it)
{
    std::string path = "Untitled.acf";
    opensave_setup(1000, 2, &path);
    opensave_state.file_name = "Aircraft/Other/Copy";
    app_flags[flag_accept] = 1;
    ASSERT_EQ(frame(1000, 2, &path), 1);
    ASSERT_EQ(path, "Aircraft/Other/Copy.acf");

    opensave_setup(1000, 2, &path);
    EXPECT_EQ(opensave_state.file_name, "Aircraft/Other/Copy");
    app_flags[flag_accept] = 1;
    ASSERT_EQ(frame(1000, 2, &path), 1);
    EXPECT_EQ(path, "Aircraft/Other/Copy.acf");

    std::string other = "Aircraft/Test/Plane.acf";
    opensave_setup(1000, 2, &other);
    EXPECT_EQ(opensave_state.file_name, "Plane.acf");
}

TEST_F(opensave_test, the_carousel_coasts_to_a_whole_item_and_a_wheel_notch_steps_back)
{
    std::string path = "Aircraft/Fleet/A1.acf";
    opensave_setup(999, 2, &path);
    opensave_state.selection = "Aircraft/Fleet/";
    frame(999, 2, &path);
    ASSERT_EQ(opensave_state.chosen, "Aircraft/Fleet/A1.acf");
    ASSERT_EQ(opensave_state.position, 0.0f);

    // A fast drag to the left over the carousel.
    float x = 900;
    frame(999, 2, &path, test_mouse{x, 500});
    frame(999, 2, &path, test_mouse{x, 500, 1, 0, 1});
    for (int i = 0; i < 3; ++i) {
        x -= 40;
        frame_clock.seconds_since_start += 0.02f;
        frame(999, 2, &path, test_mouse{x, 500, 0, 0, 1});
    }
    frame_clock.seconds_since_start += 0.02f;
    frame(999, 2, &path, test_mouse{x, 500, 0, 1, 0});
    const float moving = opensave_state.position;
    EXPECT_GT(moving, 0.0f);
    for (int i = 0; i < 300; ++i) {
        frame_clock.seconds_since_start += 0.02f;
        frame(999, 2, &path);
    }
    const float rest = opensave_state.position;
    EXPECT_GT(rest, 1.0f) << "a fast throw goes further than one item";
    EXPECT_LE(rest, 7.0f);
    EXPECT_EQ(rest, std::floor(rest)) << "at rest between two items";
    EXPECT_EQ(opensave_state.chosen, "Aircraft/Fleet/A" + std::to_string(static_cast<int>(rest) + 1) + ".acf");

    // One notch away from the user: one item back within a second.
    ui_mouse.wheel = 1;
    frame(999, 2, &path, test_mouse{700, 500});
    EXPECT_EQ(ui_mouse.wheel, 0) << "the notch is used";
    frame_clock.seconds_since_start += 0.5f;
    frame(999, 2, &path, test_mouse{700, 500});
    EXPECT_GT(opensave_state.position, rest - 1);
    EXPECT_LT(opensave_state.position, rest);
    frame_clock.seconds_since_start += 0.51f;
    frame(999, 2, &path, test_mouse{700, 500});
    EXPECT_EQ(opensave_state.position, rest - 1);
}

TEST_F(opensave_test, the_livery_list_offers_the_chosen_aircrafts_liveries)
{
    std::string path = "Aircraft/Other/Second.acf";
    opensave_setup(999, 2, &path);
    g_livery = 7;  // out of range: held to the list
    frame(999, 2, &path);
    EXPECT_EQ(opensave_state.liveries, (std::vector<std::string>{"Blue", "Red"}));
    EXPECT_EQ(g_livery, 2);
    // The radio of row 1 ("Blue") at y 352.
    frame(999, 2, &path, test_mouse{470, 352 + 3, 1, 0, 1});
    EXPECT_EQ(g_livery, 1);
    EXPECT_EQ(list_liveries("Aircraft/Test/Plane.acf"), 0);
}

TEST_F(opensave_test, a_whole_use_through_the_modal_call)
{
    struct row {
        const char* name;
        int window;
        std::function<void()> step;  // what happens in the frame loop between dialog frames
        const char* start;
        int result;
        const char* want;
        int window_after;
    };
    const row rows[] = {
        // Escape: the caller's path stays, even for a path that named no file
        // (which the dialog itself started from the default aircraft path),
        // and the livery the user picked is put back.
        {"escape", 999, [] { g_livery = 1; app_flags[flag_cancel] = 1; }, "New.acf", 0, "New.acf", 600},
        // A close request ends the dialog as cancelled.
        {"quit", 999, [] { app_flags[flag_quit] = 1; }, "Aircraft/Test/Plane.acf", 0, "Aircraft/Test/Plane.acf", 600},
        // Another window taking over ends it as cancelled too.
        {"other window", 1000, [] { window_record.win_enum = 0; }, "Untitled.acf", 0, "Untitled.acf", 0},
        // Enter opens the chosen file; the livery picked stays.
        {"enter", 999, [] { g_livery = 1; app_flags[flag_accept] = 1; }, "Aircraft/Other/Second.acf", 1,
         "Aircraft/Other/Second.acf", 600},
    };
    for (const row& r : rows) {
        opensave_state = opensave_state_t();
        app_flags[flag_accept] = app_flags[flag_cancel] = app_flags[flag_quit] = 0;
        window_record.win_enum = 600;
        g_switches.clear();
        g_livery = 0;
        g_frame_step = [&] {
            begin_idle_frame();
            r.step();
        };
        std::string path = r.start;
        EXPECT_EQ(opensave_modal(r.window, 2, path, 0), r.result) << r.name;
        EXPECT_EQ(path, r.want) << r.name;
        EXPECT_EQ(g_livery, r.result ? 1 : 0) << r.name;
        EXPECT_EQ(window_record.win_enum, r.window_after) << r.name;
    }
    g_frame_step = nullptr;
}

TEST_F(opensave_test, icons_shrink_away_from_the_centre_on_grey_boxes)
{
    ui_palette.set_rgb(61, 1, 1, 1);
    struct row {
        int index;
        float position;
        int x, y;        // a point of the canvas
        bool grey;       // inside the icon's grey box there
    };
    // The current icon (h 1) is a 250-point box centred 75 points above the
    // centre; one item away it is smaller (h 0.2 + 0.8 cos(45 degrees),
    // about 0.77: 191 points) and 150 points to the side.
    const row rows[] = {
        {0, 0, 128, 100, true}, {0, 0, 128, 205, false},  // above the box
        {1, 0, 200, 60, true},  {1, 0, 170, 60, false},   // left of the next one's box
        {1, 1.0f, 128, 100, true},                        // the next one at the centre
        {0, 1.0f, 48, 50, true}, {0, 1.0f, 80, 50, false},
    };
    for (const row& r : rows) {
        glClear(GL_COLOR_BUFFER_BIT);
        draw_aircraft_icon(128, 0, r.index, r.position, 2, "Aircraft/Test/Plane.acf");
        unsigned char p[4];
        read_pixel(r.x, r.y, p);
        // Grey 130, drawn at the alpha h over black.
        const bool grey = p[0] >= 95 && p[0] <= 131 && p[1] == p[0] && p[2] == p[0];
        EXPECT_EQ(grey, r.grey) << "icon " << r.index << " at " << r.position << ": " << int(p[0]) << " at ("
                                << r.x << ", " << r.y << ")";
    }
}


// A long folder and file name stay inside what holds them: on the
// carousel's dark caption band (250 points under the centred icon, from 590
// to 840), not onto the white beside it nor cut at the carousel's edge, and
// in the tree inside the list (to 400), each keeping its start and its end
// around "...";
// under the mouse the tree's row shows the whole name as its tooltip.
TEST_F(opensave_test, long_names_stay_on_the_caption_band_and_in_the_list)
{
    const std::string folder = "Aircraft/Experimental Long Range Designs Collection/";
    const std::string name = "Reconnaissance Heavy Twin Mk2 with Extended Wings and Tanks.acf";
    dir.write(folder + name, "x");
    std::string path = folder + name;
    opensave_setup(999, 2, &path);
    opensave_state.selection = folder;
    // The folder open in the tree, as a click on it leaves it.
    opensave_folder_node* aircraft = const_cast<opensave_folder_node*>(child(opensave_state.root, "Aircraft"));
    ASSERT_NE(aircraft, nullptr);
    opensave_folder_node* long_folder =
        const_cast<opensave_folder_node*>(child(*aircraft, "Experimental Long Range Designs Collection"));
    ASSERT_NE(long_folder, nullptr);
    long_folder->expanded = 1;
    OGL_draw_record_clear();
    OGL_draw_record.on = true;
    frame(999, 2, &path);
    OGL_draw_record.on = false;
    ASSERT_EQ(opensave_state.chosen, path);
    int band_lines = 0, rows = 0;
    float row_y = 0;
    for (const OGL_draw_item& it : OGL_draw_record.items) {
        if (it.what != draw_text || it.ink.empty()) continue;
        const bool named = it.text.find("Tanks.acf") != std::string::npos;
        const bool foldered = it.text.find("Collection/") != std::string::npos;
        const bool in_band = it.y0 > 425 && it.y1 < 462 && it.x1 > 440;
        if (!(named || foldered || in_band)) continue;
        SCOPED_TRACE(it.text);
        float x0 = 1e9f, x1 = -1e9f;
        for (size_t g = 0; g + 3 < it.ink.size(); g += 4) {
            x0 = std::min(x0, it.ink[g]);
            x1 = std::max(x1, it.ink[g + 2]);
        }
        if (in_band) {
            ++band_lines;
            EXPECT_GE(x0, 592);
            EXPECT_LE(x1, 838);
            EXPECT_NE(it.text.find("..."), std::string::npos);
            const std::string whole = it.text.find("Reconnaissance") == 0 ? name : folder;
            EXPECT_EQ(it.text.substr(0, 14), whole.substr(0, 14)) << "its start";
            EXPECT_EQ(it.text.substr(it.text.size() - 6), whole.substr(whole.size() - 6)) << "its end";
        } else if (named) {
            ++rows;
            row_y = it.y0;
            EXPECT_LE(x1, 398);
            EXPECT_EQ(it.text.rfind("Reconnaissance", 0), 0u);
            EXPECT_NE(it.text.find("..."), std::string::npos);
            EXPECT_EQ(it.text.substr(it.text.size() - 9), "Tanks.acf");
        }
    }
    OGL_draw_record_clear();
    EXPECT_EQ(band_lines, 2) << "the folder and the name on the band";
    ASSERT_EQ(rows, 1) << "the file's row in the tree";
    frame(999, 2, &path, test_mouse{300, row_y + 4});
    EXPECT_EQ(ui_tooltip_text, name);
}

// A long random use of the Open dialog: clicks anywhere in the tree (row
// edges included), drags and wheel notches on the carousel, the wheel and
// the slider on the list, time passing, other dialogs between uses and files
// coming and going.  After every step, a file row the tree highlights is the
// file the carousel shows in front and the one Open returns.
TEST_F(opensave_test, a_random_use_opens_the_file_the_tree_highlights_and_shows)
{
    for (int i = 0; i < 50; ++i) dir.write("Aircraft/Many/M" + std::to_string(i) + ".acf", "x");
    dir.write("T.acf", "x");
    dir.write("Garbage2.acf", "x");
    const std::vector<std::string> paths = {"Aircraft/Fleet/A3.acf", "Aircraft/Fleet/", "", "T.acf",
                                            "aircraft/fleet/a5.acf", "Nope.acf", dir.path() + "Garbage2.acf",
                                            "Aircraft/Many/"};
    unsigned seed = 12345;
    auto rnd = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    auto click = [&](int window, int type, std::string* p, float x, float y) {
        begin_test_frame(test_mouse{x, y, 1, 0, 1});
        opensave_dialog_frame(window, type, p, 0);
        begin_test_frame(test_mouse{x, y, 0, 1, 0});
        opensave_dialog_frame(window, type, p, 0);
    };
    std::string path = paths[0];
    opensave_setup(999, 2, &path);
    std::vector<std::string> steps;  // the last few, for the failure message
    int opened_highlighted = 0, seen_highlighted = 0;
    for (int step = 0; step < 4000; ++step) {
        const int action = rnd(12);
        std::string what;
        frame_clock.seconds_since_start += 0.02f * static_cast<float>(1 + rnd(5));
        if (action <= 3) {
            const float x = 100 + static_cast<float>(rnd(290)), y = 78 + static_cast<float>(rnd(630 * 4)) / 4;
            what = "click on the list at y " + std::to_string(y);
            click(999, 2, &path, x, y);
        } else if (action == 4) {
            float x = 500 + static_cast<float>(rnd(400));
            const float dx = static_cast<float>(rnd(200) - 100);
            what = "drag on the carousel by " + std::to_string(dx);
            frame(999, 2, &path, test_mouse{x, 500, 1, 0, 1});
            for (int i = 0; i < 3; ++i) {
                x += dx;
                frame_clock.seconds_since_start += 0.02f;
                frame(999, 2, &path, test_mouse{x, 500, 0, 0, 1});
            }
            frame(999, 2, &path, test_mouse{x, 500, 0, 1, 0});
        } else if (action == 5 || action == 6) {
            begin_test_frame(action == 5 ? test_mouse{700, 500} : test_mouse{200, 400});
            ui_mouse.wheel = rnd(5) - 2;
            what = std::string("wheel on the ") + (action == 5 ? "carousel " : "list ") + std::to_string(ui_mouse.wheel);
            opensave_dialog_frame(999, 2, &path, 0);
            ui_mouse.wheel = 0;
        } else if (action == 7) {
            what = "the slider";
            click(999, 2, &path, 415, 78 + static_cast<float>(rnd(630)));
        } else if (action == 8) {
            // Enter: Open returns the file in front in that frame (a
            // coasting carousel moves on in it) and the file the tree
            // highlights; then a new use begins.
            app_flags[flag_accept] = 1;
            std::string opened = path;
            const std::string highlighted = opensave_state.selection;
            const int result = frame(999, 2, &opened);
            app_flags[flag_accept] = 0;
            what = "Enter";
            if (result == 1) {
                ASSERT_EQ(opened, opensave_state.chosen);
                const std::vector<std::string> files = all_files();
                if (std::find(files.begin(), files.end(), highlighted) != files.end()) {
                    ASSERT_EQ(opened, highlighted);
                    ++opened_highlighted;
                }
                what += " opened " + opened;
                path = opened;
                opensave_setup(999, 2, &path);
            }
        } else if (action == 9) {
            // Another use, perhaps after another kind of dialog and with a
            // file added or removed in between.
            path = paths[static_cast<size_t>(rnd(static_cast<int>(paths.size())))];
            what = "a new use from " + path;
            if (rnd(3) == 0) {
                const int type = rnd(2) ? 4 : 12, window = rnd(2) ? 999 : 1000;
                std::string other = path;
                opensave_setup(window, type, &other);
                for (int k = 0; k < 3; ++k) click(window, type, &other, 200, 78 + static_cast<float>(rnd(630)));
                what += " after a dialog of type " + std::to_string(type);
            }
            if (rnd(4) == 0) {
                const std::string f = "Aircraft/Many/M" + std::to_string(rnd(50)) + ".acf";
                if (rnd(2))
                    std::filesystem::remove(dir.path() + f);
                else
                    dir.write(f, "x");
                what += ", " + f + " touched";
            }
            opensave_setup(999, 2, &path);
        } else {
            what = "nothing";
            frame(999, 2, &path);
        }
        steps.push_back(what);
        if (steps.size() > 12) steps.erase(steps.begin());
        std::string recent;
        for (const std::string& w : steps) recent += "\n  " + w;

        // A frame as the user sees it, with nothing done in it.
        BTN_trace.on = true;
        ASSERT_EQ(frame(999, 2, &path), -1);
        // The folder picked and the file Open opens wear the highlight.
        std::vector<std::string> lit, lit_folders;
        for (const BTN_trace_row& t : BTN_trace.rows)
            if (t.kind == "row" && t.decimals) (t.digits == 1 ? lit_folders : lit).push_back(t.caption);
        BTN_trace.on = false;
        const opensave_state_t& s = opensave_state;
        ASSERT_LE(lit.size(), 1u) << recent;
        ASSERT_LE(lit_folders.size(), 1u) << recent;
        std::vector<std::string> files = all_files();
        if (std::find(files.begin(), files.end(), s.selection) != files.end()) {
            ASSERT_EQ(s.chosen, s.selection) << recent;
            ASSERT_TRUE(lit_folders.empty()) << recent;
        }
        if (!lit.empty()) {
            std::string name;
            path_file_name(name, s.chosen);
            ASSERT_EQ(lit[0], name) << recent;
            ++seen_highlighted;
        }
        std::vector<std::string> offered;
        collect_tree_files(s.root, s.selection, offered);
        if (!offered.empty()) {
            ASSERT_LT(static_cast<size_t>(s.current), offered.size()) << recent;
            ASSERT_EQ(offered[static_cast<size_t>(s.current)], s.chosen) << "the carousel's front" << recent;
        }
    }
    // The walk went where the fault would show: many highlighted files seen
    // and opened.
    EXPECT_GT(seen_highlighted, 500);
    EXPECT_GT(opened_highlighted, 50);
}

// Each use of the dialog opens showing what it acts on, wherever the last
// use left it: the Open dialog the file Open opens, highlighted in the tree
// (its folders opened and its row scrolled into the list); the Save dialog
// the folder it writes into.  Uses: a file picked in a folder the tree keeps
// closed and then cancelled (or opened, and the open failed), the list
// scrolled away, a folder picked and the carousel turned, a kept place that
// is gone, and a Save after any of them.
TEST_F(opensave_test, each_use_shows_highlighted_what_open_opens_and_where_save_writes)
{
    for (int i = 0; i < 60; ++i) dir.write("Aircraft/Many/M" + std::to_string(100 + i) + ".acf", "x");
    dir.write("Aircraft/Q/Bad.acf", "x");
    auto click = [&](int window, float x, float y, std::string* p) {
        frame(window, 2, p, test_mouse{x, y, 1, 0, 1});
        frame(window, 2, p, test_mouse{x, y, 0, 1, 0});
    };
    // The y of the row that shows name, -1 when none does.
    auto row_y = [&](int window, const std::string& name, std::string* p) {
        BTN_trace.on = true;
        frame(window, 2, p);
        float y = -1;
        for (const BTN_trace_row& t : BTN_trace.rows)
            if (t.kind == "row" && t.caption == name) y = t.y;
        BTN_trace.on = false;
        return y;
    };
    struct row {
        const char* name;
        std::function<void(std::string*)> before;  // the earlier use, from its setup on (none: a first use)
        int window;
        const char* caller;     // the path the caller passes
        const char* lit_file;   // the one file row lit ("" none)
        const char* lit_folder; // the one folder row lit ("" none)
        const char* result;     // what Enter returns
    };
    const row rows[] = {
        {"open, cancelled after a file in a closed folder was clicked",
         [&](std::string* p) {
             click(999, 200, row_y(999, "Q", p) + 4, p);
             click(999, 200, row_y(999, "Bad.acf", p) + 4, p);
             app_flags[flag_cancel] = 1;
             frame(999, 2, p);
             app_flags[flag_cancel] = 0;
         },
         999, "Aircraft/Test/Plane.acf", "Bad.acf", "", "Aircraft/Q/Bad.acf"},
        {"open, the file far down the list, the list scrolled back to the top",
         [&](std::string* p) {
             click(999, 200, row_y(999, "Many", p) + 4, p);
             begin_test_frame(test_mouse{200, 400});
             ui_mouse.wheel = -30;
             opensave_dialog_frame(999, 2, p, 0);
             click(999, 200, row_y(999, "M150.acf", p) + 4, p);
             begin_test_frame(test_mouse{200, 400});
             ui_mouse.wheel = 100;
             opensave_dialog_frame(999, 2, p, 0);
             ui_mouse.wheel = 0;
             app_flags[flag_accept] = 1;  // opened; the open failed
             frame(999, 2, p);
             app_flags[flag_accept] = 0;
         },
         999, "Aircraft/Test/Plane.acf", "M150.acf", "", "Aircraft/Many/M150.acf"},
        {"open, nothing clicked yet, the caller's file in a closed folder", nullptr, 999, "Aircraft/Fleet/A3.acf",
         "A3.acf", "", "Aircraft/Fleet/A3.acf"},
        {"open, a folder picked and the carousel turned by the wheel",
         [&](std::string* p) {
             click(999, 200, row_y(999, "Fleet", p) + 4, p);
             begin_test_frame(test_mouse{700, 500});
             ui_mouse.wheel = -2;
             opensave_dialog_frame(999, 2, p, 0);
             ui_mouse.wheel = 0;
             frame_clock.seconds_since_start += 2;
         },
         -999, "Aircraft/Fleet/", "A3.acf", "Fleet", "Aircraft/Fleet/A3.acf"},
        {"open, the file kept from the last use is gone",
         [&](std::string* p) {
             click(999, 200, row_y(999, "Q", p) + 4, p);
             click(999, 200, row_y(999, "Bad.acf", p) + 4, p);
             std::filesystem::remove_all(dir.path() + "Aircraft/Q");
         },
         999, "Aircraft/Other/Second.acf", "Second.acf", "", "Aircraft/Other/Second.acf"},
        {"save after an open of a file in a closed folder",
         [&](std::string* p) {
             click(999, 200, row_y(999, "Q", p) + 4, p);
             click(999, 200, row_y(999, "Bad.acf", p) + 4, p);
         },
         1000, "Untitled.acf", "", "Q", "Aircraft/Q/Untitled.acf"},
        {"save after an open of a file now gone",
         [&](std::string* p) {
             click(999, 200, row_y(999, "Q", p) + 4, p);
             click(999, 200, row_y(999, "Bad.acf", p) + 4, p);
             std::filesystem::remove_all(dir.path() + "Aircraft/Q");
         },
         1000, "Aircraft/Fleet/A2.acf", "", "Fleet", "Aircraft/Fleet/A2.acf"},
        {"save, the folder closed again and the list scrolled past it",
         [&](std::string* p) {
             click(1000, 200, row_y(1000, "Many", p) + 4, p);
             click(1000, 200, row_y(1000, "Many", p) + 4, p);  // closed again
             begin_test_frame(test_mouse{200, 400});
             ui_mouse.wheel = -100;
             opensave_dialog_frame(1000, 2, p, 0);
             ui_mouse.wheel = 0;
         },
         1000, "Untitled.acf", "", "Many", "Aircraft/Many/Untitled.acf"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        opensave_state = opensave_state_t();
        BTN_tf_state = BTN_tf_state_t();
        dir.write("Aircraft/Q/Bad.acf", "x");
        const int window = r.window < 0 ? -r.window : r.window;
        // The earlier use: an Open (or, for a Save, whatever it did).
        std::string earlier = edited_plane;
        const int earlier_window = r.window == 1000 && std::string(r.name).rfind("save, ", 0) == 0 ? 1000 : 999;
        if (r.before) {
            opensave_setup(earlier_window, 2, &earlier);
            r.before(&earlier);
        }
        // A new use, unless the earlier one goes on (the carousel case).
        std::string path = r.caller;
        if (r.window > 0) opensave_setup(window, 2, &path);

        BTN_trace.on = true;
        ASSERT_EQ(frame(window, 2, &path), -1);
        std::vector<std::string> files, folders;
        for (const BTN_trace_row& t : BTN_trace.rows)
            if (t.kind == "row" && t.decimals) (t.digits == 1 ? folders : files).push_back(t.caption);
        BTN_trace.on = false;
        EXPECT_EQ(files, *r.lit_file ? std::vector<std::string>{r.lit_file} : std::vector<std::string>{});
        EXPECT_EQ(folders, *r.lit_folder ? std::vector<std::string>{r.lit_folder} : std::vector<std::string>{});
        app_flags[flag_accept] = 1;
        std::string result = path;
        EXPECT_EQ(frame(window, 2, &result), 1);
        app_flags[flag_accept] = 0;
        EXPECT_EQ(result, r.result);
    }
}

// A use set up in a caller's window taller or shorter than the dialog's
// shows the rows it acts on by the dialog's own list: Open the file it
// opens (among 500, and 40 folders deep), Save the folder it writes into
// and the file of the name offered (the folder when both do not fit).
TEST_F(opensave_test, the_rows_a_use_acts_on_show_whatever_the_height_of_the_callers_window)
{
    for (int i = 0; i < 500; ++i) dir.write("Aircraft/Many/V" + std::to_string(1000 + i) + ".acf", "x");
    std::string deep = "Aircraft/";
    for (int level = 2; level <= 41; ++level) deep += "L" + std::to_string(level) + "/";
    dir.write(deep + "Deep.acf", "x");
    const struct {
        int window;
        std::string path;
        std::vector<std::string> shown;
    } cases[] = {
        {999, "Aircraft/Many/V1377.acf", {"V1377.acf"}},
        {999, deep + "Deep.acf", {"L41", "Deep.acf"}},
        {1000, deep + "Deep.acf", {"L41", "Deep.acf"}},
        {1000, "Aircraft/Many/V1377.acf", {"Many"}},
    };
    for (const float caller_height : {400.0f, 1200.0f}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path + " in window " + std::to_string(c.window) + " from one " +
                         std::to_string(static_cast<int>(caller_height)) + " high");
            opensave_state = opensave_state_t();
            window_record.content_h = caller_height;
            std::string path = c.path;
            opensave_setup(c.window, 2, &path);
            window_record.content_h = 760;  // the dialog's own window
            BTN_trace.on = true;
            BTN_trace.rows.clear();
            frame(c.window, 2, &path);
            BTN_trace.on = false;
            std::vector<std::string> rows;
            for (const BTN_trace_row& t : BTN_trace.rows)
                if (t.kind == "row") rows.push_back(t.caption);
            BTN_trace.rows.clear();
            for (const std::string& name : c.shown)
                EXPECT_NE(std::find(rows.begin(), rows.end(), name), rows.end()) << name << " is not among the rows";
        }
    }
}

// Under the mouse a shortened name shows whole in the modal dialog too: the
// dialog hands the tooltip its frame set to the hover help before the frame
// loop shows the frame (the loop draws none over its modal screens).
TEST_F(opensave_test, a_shortened_name_under_the_mouse_goes_to_the_hover_help_between_frames)
{
    static const std::string name = "Alpha Variant Long Range Reconnaissance Twin Turboprop Block Two Extended.acf";
    dir.write("Aircraft/Fleet/" + name, "x");
    static std::vector<std::string> shown;
    shown.clear();
    const auto saved = opensave_hover_help_hook;
    opensave_hover_help_hook = [](int window) {
        EXPECT_EQ(window, 999);
        shown.push_back(ui_tooltip_text);
        ui_tooltip_text.clear();
    };
    int step = 0;
    BTN_trace.on = true;
    g_frame_step = [&] {
        float y = -1;
        for (const BTN_trace_row& t : BTN_trace.rows)
            if (t.kind == "row" && t.caption == name) y = t.y;
        ++step;
        if (step == 1) {
            ASSERT_GE(y, 0) << "the chosen file's row shows";
        }
        begin_test_frame(step == 1 ? test_mouse{300, y + 4} : test_mouse{-500, -500});
        if (step == 3) app_flags[flag_cancel] = 1;
    };
    std::string path = "Aircraft/Fleet/" + name;
    EXPECT_EQ(opensave_modal(999, 2, path, 0), 0);
    BTN_trace.on = false;
    g_frame_step = nullptr;
    opensave_hover_help_hook = saved;
    EXPECT_EQ(shown, (std::vector<std::string>{"", name, ""}));
}

// A tree 26 folders deep under a 263-character path: every row names its
// folder or file, the deepest ones too, whole or by their start and end
// around "..."; no row stands left of its parent; the file Open opens and
// the folder Save writes into are among the rows named.  A shortened row
// under the mouse asks the help box to leave it in sight.
TEST_F(opensave_test, every_row_of_a_deep_tree_is_named)
{
    std::string folder = "Aircraft/";
    for (int level = 2; level <= 26; ++level) folder += "Level " + std::to_string(level) + "/";
    const std::string file = "Deepest Maritime Patrol Variant Mk2.acf";
    dir.write(folder + file, "x");
    ASSERT_GE((folder + file).size(), 263u);
    for (int window : {999, 1000}) {
        SCOPED_TRACE(window);
        opensave_state = opensave_state_t();
        BTN_tf_state = BTN_tf_state_t();
        std::string path = folder + file;
        opensave_setup(window, 2, &path);
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        frame(window, 2, &path);
        OGL_draw_record.on = false;
        std::map<std::string, std::pair<std::string, float>> rows;  // whole name: shown text, left ink
        for (const OGL_draw_item& it : OGL_draw_record.items) {
            if (it.what != draw_text || it.ink.empty() || it.x0 > opensave_list_right) continue;
            const std::string whole = it.whole.empty() ? it.text : it.whole;
            rows[whole] = {it.text, it.ink[0]};
        }
        OGL_draw_record_clear();
        float parent_left = 0;
        for (int level = 2; level <= 27; ++level) {
            const std::string name = level <= 26 ? "Level " + std::to_string(level) : file;
            SCOPED_TRACE(name);
            if (level == 27 && window == 1000) break;  // Save lists no files
            ASSERT_TRUE(rows.count(name)) << "no row names it";
            const auto& [shown, left] = rows[name];
            if (shown != name) {
                const size_t mark = shown.find("...");
                ASSERT_NE(mark, std::string::npos) << shown;
                EXPECT_GE(mark, 8u) << "its start: " << shown;
                EXPECT_GE(shown.size() - mark - 3, 6u) << "its end: " << shown;
            }
            EXPECT_GE(left, parent_left);
            parent_left = left;
        }
    }
    // The file's row, shortened or not, under the mouse: the help box is
    // told the row to stay clear of.
    const std::string deep_name = "Level 26 Of A Deep Tree Whose Names Are Long Enough To Be Shortened.acf";
    dir.write(folder + deep_name, "x");
    opensave_state = opensave_state_t();
    std::string path = folder + deep_name;
    opensave_setup(999, 2, &path);
    BTN_trace.on = true;
    BTN_trace.rows.clear();
    frame(999, 2, &path);
    BTN_trace.on = false;
    float y = -1;
    for (const BTN_trace_row& t : BTN_trace.rows)
        if (t.kind == "row" && t.caption == deep_name) y = t.y;
    ASSERT_GE(y, 0) << "the file's row shows";
    hover_help_line = text_line_box();
    frame(999, 2, &path, test_mouse{300, y + 4});
    EXPECT_EQ(ui_tooltip_text, deep_name);
    EXPECT_LE(hover_help_line.left, 300);
    EXPECT_GE(hover_help_line.right, 300);
    EXPECT_LE(hover_help_line.bottom, y - 4);
    EXPECT_GE(hover_help_line.top, y + 12);
}

// Until a "/" comes the name field cannot tell a file's name from a
// folder's: a name it stopped short (what was typed past its room left
// out) takes no "/" right after it, and the Save is refused while the
// notice says so, since that folder would be named by part of its name;
// once the name is changed the "/" is taken and the sub-path saves.
TEST_F(opensave_test, a_slash_after_a_name_the_field_stopped_short_is_refused_until_the_name_changes)
{
    std::string path = "Aircraft/Other/Second.acf";
    opensave_setup(1000, 2, &path);
    frame(1000, 2, &path);  // the name field takes the free focus, its name selected whole
    const auto keys_then_frame = [&](std::initializer_list<std::array<int, 3>> keys) {
        for (const auto& k : keys) BTN_key_to_focus(k[0], k[1], k[2]);
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        const int r = frame(1000, 2, &path);
        OGL_draw_record.on = false;
        std::string said;
        for (const OGL_draw_item& it : OGL_draw_record.items)
            if (it.what == draw_text && it.x0 >= 440) said += it.text + " ";
        OGL_draw_record_clear();
        return std::make_pair(r, said);
    };
    const std::string b252(252, 'b');
    ASSERT_TRUE(clipboard_set_text(b252));
    keys_then_frame({{22, 'V', BTN_key_ctrl | BTN_key_pressed}});
    EXPECT_EQ(opensave_state.file_name, b252.substr(1));
    for (const char* typed : {"/", "x"}) {
        SCOPED_TRACE(typed);
        const auto [r, said] = keys_then_frame({{typed[0], typed[0], BTN_key_pressed}});
        EXPECT_EQ(opensave_state.file_name, b252.substr(1));
        EXPECT_NE(said.find("the \"/\" after it"), std::string::npos) << said;
    }
    app_flags[flag_accept] = 1;
    EXPECT_EQ(frame(1000, 2, &path), -1) << "the Save is refused";
    EXPECT_EQ(path, "Aircraft/Other/Second.acf");
    app_flags[flag_accept] = 0;
    // Backspace changes the name: the "/" is taken.
    keys_then_frame({{8, 8, BTN_key_pressed}});
    for (const char* typed : {"/", "x"}) keys_then_frame({{typed[0], typed[0], BTN_key_pressed}});
    EXPECT_EQ(opensave_state.file_name, std::string(250, 'b') + "/x");
    app_flags[flag_accept] = 1;
    ASSERT_EQ(frame(1000, 2, &path), 1);
    EXPECT_EQ(path, "Aircraft/Other/" + std::string(250, 'b') + "/x.acf");
    BTN_focus = BTN_focus_state();
}

// The Save dialog's name field takes a name as long as a file system takes
// one: an offered 255-byte name is kept whole when a key at its end would
// make it longer, and the dialog says why the key was not taken; a name
// shorter than that grows as typed and is saved whole.
TEST_F(opensave_test, the_save_dialog_takes_a_name_as_long_as_a_file_system_takes)
{
    std::string name = "Aircraft/Other/";
    std::string base;
    while (base.size() < 251) base += "MaritimePatrolVariant";
    base.resize(251);
    const struct {
        std::string offered;  // the file name offered
        std::string saved;    // the file name saved after End and "2"
        bool said;            // the dialog says a key was not taken
    } cases[] = {
        {base + ".acf", base + ".acf", true},
        {base.substr(0, 200) + ".acf", base.substr(0, 200) + ".acf2.acf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offered.size());
        opensave_state = opensave_state_t();
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
        std::string path = name + c.offered;
        opensave_setup(1000, 2, &path);
        EXPECT_EQ(opensave_state.file_name, c.offered);
        frame(1000, 2, &path);  // the name field takes the free focus
        BTN_key_to_focus(0, 35, BTN_key_pressed);
        BTN_key_to_focus('2', '2', BTN_key_pressed);
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        frame(1000, 2, &path);
        OGL_draw_record.on = false;
        bool said = false;
        for (const OGL_draw_item& it : OGL_draw_record.items)
            if (it.what == draw_text && it.text.find("251 bytes") != std::string::npos) said = true;
        OGL_draw_record_clear();
        EXPECT_EQ(said, c.said);
        app_flags[flag_accept] = 1;
        ASSERT_EQ(frame(1000, 2, &path), 1);
        EXPECT_EQ(path, name + c.saved);
    }
    BTN_focus = BTN_focus_state();
}

// In the dialog's rows, 15 points apart, a capital with two accents (or a
// Thai letter with its vowel and tone) listed under a name keeps two rows
// clear under that name's ink (its baseline, or its marks below): its
// stack never reads as a mark of the row above (Ấ under Á as Ạ́, Ộ under
// Ọ).  Its marks are all drawn, each apart: the stack is drawn unlike the
// letter with fewer marks and unlike its twin with another accent.
TEST_F(opensave_test, a_stack_of_marks_never_reads_as_a_mark_of_the_row_above)
{
    dir.write("fonts/NotoSansThai-Regular.ttf",
              read_file(std::string(FRAMBECK_ROOT_DIR) + "/fonts/NotoSansThai-Regular.ttf"));
    OGL_font_reload(2);
    const struct {
        const char *above, *stack, *twin, *fewer;
    } pairs[] = {
        {"\u00C1", "\u1EA4", "\u1EA6", "\u00C2"},                               // Á over Ấ (Ầ, Â)
        {"\u00C9", "\u1EBE", "\u1EC0", "\u00CA"},                               // É over Ế (Ề, Ê)
        {"\u1ECC", "\u1ED8", "\u1ED6", "\u1ECC"},                               // Ọ over Ộ (Ỗ, Ọ)
        {"\u1EA2", "\u1EA8", "\u1EAA", "\u00C2"},                               // Ả over Ẩ (Ẫ, Â)
        {"\u0E1B", "\u0E1B\u0E35\u0E49", "\u0E1B\u0E35\u0E48", "\u0E1B\u0E35"},  // Thai vowel and tone
    };
    // Rows 690 down to 560 of the content brought into the canvas.
    window_record.content_y = -480;
    ui_palette.set_rgb(55, 1, 1, 1);  // the files' names
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.stack);
        // The frame of the list with a folder named after the name above
        // (repeated, to stand over the file's first letter) holding only
        // `lower`, its rows at the list's top; the file row's place.
        float x = 0, y = 0;
        const std::string folder = std::string(p.above) + p.above + p.above + p.above;
        const auto drawn = [&](const std::string& lower) {
            std::filesystem::remove_all(dir.path() + "Aircraft/" + folder);
            dir.write("Aircraft/" + folder + "/" + lower + ".acf", "x");
            opensave_state = opensave_state_t();
            std::string path = "Aircraft/" + folder + "/" + lower + ".acf";
            opensave_setup(999, 2, &path);
            clear_black();
            BTN_trace.on = true;
            frame(999, 2, &path);
            BTN_trace.on = false;
            std::map<std::string, std::pair<float, float>> rows;
            for (const BTN_trace_row& t : BTN_trace.rows)
                if (t.kind == "row") rows[t.caption] = {t.x, t.y};
            EXPECT_TRUE(rows.count(folder) && rows.count(lower + ".acf")) << "both rows listed";
            x = rows[lower + ".acf"].first;
            y = rows[lower + ".acf"].second;
            EXPECT_FLOAT_EQ(rows[folder].second, y + 15) << "the name above in the row above";
            return canvas_test::frame();
        };
        // The names' ink (drawn white and yellow) in the rows from 8 under its
        // baseline to the baseline above, over its first letter.
        std::vector<bool> pixels;  // of the last frame looked at, row by row
        const auto ink = [&](const std::vector<unsigned char>& f) {
            std::vector<int> rows;  // from 8 under the baseline
            pixels.clear();
            const int px = static_cast<int>(x), py = static_cast<int>(y) - 480;
            for (int row = py - 8; row < py + 15; ++row) {
                int n = 0;
                for (int col = px; col < px + 12; ++col) {
                    const unsigned char* q = &f[(static_cast<size_t>(row) * width + col) * 4];
                    n += q[0] > 160;
                    pixels.push_back(q[0] > 160);
                }
                rows.push_back(n);
            }
            return rows;
        };
        // The row above's lowest ink, over a name without marks.
        const std::vector<int> plain = ink(drawn("x"));
        int above_bottom = 23;
        for (int row = 22; row >= 8 + 6 && plain[static_cast<size_t>(row)]; --row) above_bottom = row;
        for (int row = above_bottom - 1; row >= 8 + 6; --row)
            if (plain[static_cast<size_t>(row)]) above_bottom = row;
        const std::vector<int> stack = ink(drawn(p.stack));
        ASSERT_GT(y - 480, 8);
        ASSERT_LT(y - 480 + 15, height);
        int stack_top = 0;
        for (int row = 8; row < above_bottom - 2; ++row)
            if (stack[static_cast<size_t>(row)]) stack_top = row;
        EXPECT_GE(stack_top - 8, 9) << "the marks over the letter drawn";
        EXPECT_EQ(stack[static_cast<size_t>(above_bottom - 1)] + stack[static_cast<size_t>(above_bottom - 2)], 0)
            << "the stack reaches into the two rows under the ink of the row above, which ends "
            << above_bottom - 8 << " rows over the baseline";
        const std::vector<bool> stack_pixels = pixels;
        ink(drawn(p.twin));
        EXPECT_NE(stack_pixels, pixels) << "drawn like " << p.twin;
        ink(drawn(p.fewer));
        EXPECT_NE(stack_pixels, pixels) << "drawn like " << p.fewer;
        std::filesystem::remove_all(dir.path() + "Aircraft/" + folder);
    }
}

// The marks under a name that reach into the highlighted row under it
// (Arabic's kasratan under a final yeh) are drawn over the highlight, as
// much ink as where no row under them is highlighted, not tinted under it.
TEST_F(opensave_test, the_marks_under_a_name_are_drawn_over_the_highlight_of_the_row_below)
{
    const std::string folder = "Aircraft/Marks/", marked = "1\u0628\u064A\u064D.acf";
    dir.write(folder + marked, "x");
    dir.write(folder + "2.acf", "x");
    window_record.content_y = -480;
    ui_palette.set_rgb(55, 1, 1, 1);  // the files' names, white; the highlight is yellow
    float x = -1, y = -1;
    const auto drawn = [&](const std::string& chosen, bool hidden) {
        opensave_state = opensave_state_t();
        std::string path = chosen;
        opensave_setup(999, 2, &path);
        clear_black();
        BTN_trace.on = true;
        OGL_draw_record.hide_text = hidden;
        frame(999, 2, &path);
        OGL_draw_record.hide_text = false;
        BTN_trace.on = false;
        for (const BTN_trace_row& t : BTN_trace.rows)
            if (t.kind == "row" && t.caption == marked) x = t.x, y = t.y;
        return canvas_test::frame();
    };
    // The most ink (from its blue, which the highlight takes away) of a
    // pixel under the name in the highlight's rows (from 4 under its
    // baseline), over the ink of the name under it: with the marked name
    // chosen (its own highlight drawn under it), then the file under it.
    const auto most_ink = [&](const std::string& chosen) {
        x = y = -1;
        const std::vector<unsigned char> with = drawn(chosen, false), without = drawn(chosen, true);
        float most = 0;
        if (y - 480 - 7 < 0 || x < 0) {
            ADD_FAILURE() << "the marked name is not in the list's rows";
            return most;
        }
        for (int row = static_cast<int>(y) - 480 - 7; row < static_cast<int>(y) - 480 - 3; ++row)
            for (int col = static_cast<int>(x); col < static_cast<int>(x) + 40; ++col) {
                const size_t i = (static_cast<size_t>(row) * width + static_cast<size_t>(col)) * 4 + 2;
                most = std::max(most, static_cast<float>(with[i] - without[i]) / static_cast<float>(255 - without[i]));
            }
        return most;
    };
    const float plain = most_ink(folder + marked), lit_below = most_ink(folder + "2.acf");
    EXPECT_GT(plain, 0.5f) << "the marks under the name drawn";
    EXPECT_NEAR(lit_below, plain, 0.02f) << "the marks under the name tinted by the highlight";
}
