// The question screen and the about screen drawn in a real context.
#include <GL/gl.h>

#include <functional>

#include "base/app_state.h"
#include "app/alert_screen.h"
#include "app/fbk_main.h"
#include "app/window_switch.h"
#include "base/frame_clock.h"
#include "gui/butn.h"
#include "gui/painted_boxes.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_font.h"
#include "ogl/canvas_fixture.h"

namespace {
class screens : public canvas_test {
protected:
    void SetUp() override
    {
        canvas_test::SetUp();
        if (HasFatalFailure()) return;
        plat::set_current_dir(FRAMBECK_ROOT_DIR);
        OGL_font_reload(2);
        used_refs.push_back(tman_slot_fonts);
        used_refs.push_back(tman_slot_fonts + 1);
        // The text colours of the two screens, white; the rest stays dark.
        ui_palette.set_rgb(52, 1, 1, 1);
        ui_palette.set_rgb(56, 1, 1, 1);
        ui_palette.set_rgb(43, 0, 0, 0);
        window_record.client_w = width;
        window_record.client_h = height;
    }
    void TearDown() override
    {
        app_flags[flag_cancel] = 0;
        canvas_test::TearDown();
    }
    // Lit pixels in a band of rows and columns.
    int lit_in(const std::vector<unsigned char>& f, int x0, int x1, int y0, int y1)
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += lit(f, x, y);
        return n;
    }
};
}  // namespace

TEST_F(screens, the_question_is_written_at_the_top_left_and_escape_cancels)
{
    // A window of the client's size, so the text's place is easy to find.
    window_record.win_enum = 995;
    window_record.content_x = window_record.content_y = 0;
    window_record.content_w = width;
    window_record.content_h = height;
    OGL_set_ui_view();
    EXPECT_EQ(save_changes_pass("Cub.acf"), 0);
    auto f = frame();
    // The first line stands at H - 40 from x = 20, wrapped at W - 40.
    EXPECT_GT(lit_in(f, 20, 60, height - 45, height - 30), 0);
    EXPECT_EQ(lit_in(f, 0, 15, 0, height - 1), 0);
    EXPECT_EQ(lit_in(f, 0, width - 1, height - 20, height - 1), 0);

    app_flags[flag_cancel] = 1;
    EXPECT_EQ(save_changes_pass("Cub.acf"), save_answer_cancel);
}

TEST_F(screens, escape_at_the_question_returns_to_window_zero)
{
    switch_window(0);
    app_flags[flag_cancel] = 1;
    EXPECT_EQ(save_changes_dialog("Aircraft/A.acf"), save_answer_cancel);
    EXPECT_EQ(window_record.win_enum, 0);
}

// The answer leads back to the window that asked: the main window for the
// File menu's commands, Weapon Geo for its file buttons.
TEST_F(screens, a_question_returns_to_the_window_that_asked)
{
    for (int asker : {0, 909}) {
        switch_window(asker);
        app_flags[flag_cancel] = 1;
        EXPECT_EQ(save_changes_dialog("Weapons/W.wpn"), save_answer_cancel);
        EXPECT_EQ(window_record.win_enum, asker);
        app_flags[flag_cancel] = 1;
        EXPECT_EQ(replace_file_dialog("Weapons/W.wpn"), replace_answer_keep);
        EXPECT_EQ(window_record.win_enum, asker);
    }
    app_flags[flag_cancel] = 0;
}

// A question answered by a click, then the next question opened in the same
// frame (Quit asks about the aircraft, then about the weapon): the release
// that answered the first is still this frame's, and the next question's
// button at the same place must not take it.  Escape stands for the user's
// real answer to the second, so that the call returns.
TEST_F(screens, the_click_that_answered_a_question_never_answers_the_next)
{
    const struct {
        int (*pass)(const std::string&);
        int (*dialog)(const std::string&);
        const char* caption;
        float y;
        int first, second;
    } cases[] = {
        {save_changes_pass, save_changes_dialog, "Don't Save", 25, save_answer_dont_save, save_answer_cancel},
        {save_changes_pass, save_changes_dialog, "Save", 60, save_answer_save, save_answer_cancel},
        {replace_file_pass, replace_file_dialog, "Replace", 60, replace_answer_replace, replace_answer_keep},
    };
    for (const auto& c : cases) {
        switch_window(995);
        OGL_set_ui_view();
        // Pressed on the button in an earlier frame, released over it now.
        ++frame_clock.frame_count;
        const float x = 20 + OGL_string_width(c.caption) / 2;
        ui_mouse.x = x;
        ui_mouse.y = c.y;
        BTN_focus.pressed_x = x;
        BTN_focus.pressed_y = c.y;
        BTN_focus.button_armed = 1;
        ui_mouse.released[0] = 1;
        EXPECT_EQ(c.pass("Plane.acf"), c.first) << c.caption;
        switch_window(0);

        app_flags[flag_cancel] = 1;
        EXPECT_EQ(c.dialog("Weapons/Gun1.wpn"), c.second) << c.caption;
        EXPECT_EQ(window_record.win_enum, 0);
        app_flags[flag_cancel] = 0;
    }
}

TEST_F(screens, the_about_screen_centres_its_credits)
{
    window_record.win_enum = 993;
    window_record.content_x = window_record.content_y = 0;
    window_record.content_w = width;
    window_record.content_h = height;
    OGL_set_ui_view();
    about_pass();
    auto f = frame();
    // The first credit line at H - 55, centred on W / 2: ink on both sides
    // of the centre, and the line wrapped inside 20 points of each edge.
    EXPECT_GT(lit_in(f, width / 2 - 40, width / 2 - 1, height - 60, height - 45), 0);
    EXPECT_GT(lit_in(f, width / 2, width / 2 + 40, height - 60, height - 45), 0);
    // (Above the web-site button of the bottom row, whose caption is wider
    // than this small window.)
    EXPECT_EQ(lit_in(f, 0, 15, 35, height - 1), 0);
    EXPECT_EQ(lit_in(f, width - 15, width - 1, 35, height - 1), 0);
}

// The buttons of the about screen, the alert and the language choice stand
// below their text panel with a point between, not on or across its bottom
// edge ("Understood" straddled it, the web-site button sat on it); each
// screen drawn at its own size with the interface image whose painted parts
// the boxes are.
TEST_F(screens, the_screens_buttons_stand_clear_of_their_panels_edge)
{
    tman_load(0, tman_slot_interface, 0x200242, 2, "Resources/bitmaps/interface.png");
    used_refs.push_back(tman_slot_interface);
    const struct {
        const char* name;
        int id;
        std::function<void()> pass;
    } cases[] = {
        {"about", 993, [] { about_pass(); }},
        {"alert", 994, [] { alert_screen_pass("The airfoil is missing.", "", "", "", 1, "(test:1)"); }},
        {"alert with a link", 994,
         [] { alert_screen_pass("A newer version is out.", "", "", "http://example.com/new", 1, "(test:1)"); }},
        {"fatal alert", 994, [] { alert_screen_pass("It ends here.", "", "", "", 3, "(test:1)"); }},
        {"language choice", 994, [] { alert_screen_pass("", "", "", "", 0, ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const window_layout layout = window_layout_of(c.id, 1024, 768);
        window_record.win_enum = c.id;
        window_record.content_x = window_record.content_y = 0;
        window_record.content_w = layout.width;
        window_record.content_h = layout.height;
        OGL_set_ui_view();
        ui_mouse.x = ui_mouse.y = -500;
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        c.pass();
        OGL_draw_record.on = false;
        int buttons = 0;
        for (const OGL_draw_item& it : OGL_draw_record.items)
            if (it.what == draw_box && it.owner >= 0 &&
                OGL_draw_record.owners[static_cast<size_t>(it.owner)].kind == "button") {
                ++buttons;
                EXPECT_GE(it.y0, 0) << "inside the window";
            }
        EXPECT_GT(buttons, 0);
        for (const std::string& f : controls_across_panel_edges("button")) ADD_FAILURE() << f;
        OGL_draw_record_clear();
    }
}
