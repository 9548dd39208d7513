// The question screen and the about screen drawn in a real context.
#include <GL/gl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "app/alert_screen.h"
#include "app/fbk_main.h"
#include "app/window_switch.h"
#include "base/frame_clock.h"
#include "base/log.h"
#include "gui/butn.h"
#include "gui/painted_boxes.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/canvas_fixture.h"

namespace {
class screens : public canvas_test {
protected:
    void SetUp() override
    {
        canvas_test::SetUp();
        if (HasFatalFailure()) return;
        use_fonts(FRAMBECK_ROOT_DIR);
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

// The key that answered a question is used up with the answer: the next
// question asked in the same frame (Quit asks about the aircraft, then
// about the weapon) waits for its own, its first pass answering nothing.
TEST_F(screens, the_key_that_answered_a_question_never_answers_the_next)
{
    switch_window(0);
    app_flags[flag_cancel] = 1;
    ASSERT_EQ(save_changes_dialog("Plane.acf"), save_answer_cancel);
    switch_window(995);
    OGL_set_ui_view();
    ++frame_clock.frame_count;
    EXPECT_EQ(save_changes_pass("Weapons/Gun1.wpn"), 0);
    EXPECT_EQ(replace_file_pass("Weapons/Gun1.wpn"), 0);
    switch_window(0);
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

// ---------------------------------------------------------------- long texts
namespace {
// What one pass of a screen drew: its texts (not the buttons' captions) in
// drawing order and its buttons' boxes, in canvas points from the client's
// corner, and the window it drew in.
struct drawn_screen {
    std::vector<OGL_draw_item> texts;
    std::vector<OGL_draw_item> buttons;
    float x = 0, y = 0, w = 0, h = 0;
    // Every text drawn, in order, without its blanks (a wrapped line loses
    // the blank it is broken at).
    std::string ink_text() const
    {
        std::string s;
        for (const OGL_draw_item& t : texts) s += t.text;
        return without_blanks(s);
    }
    static std::string without_blanks(std::string s)
    {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    }
};

drawn_screen draw_screen(int id, const std::function<void()>& pass)
{
    switch_window(id);
    OGL_set_ui_view();
    ui_mouse.x = ui_mouse.y = -500;
    OGL_draw_record_clear();
    OGL_draw_record.on = true;
    pass();
    OGL_draw_record.on = false;
    drawn_screen d;
    d.x = window_record.content_x;
    d.y = window_record.content_y;
    d.w = window_record.content_w;
    d.h = window_record.content_h;
    for (const OGL_draw_item& it : OGL_draw_record.items) {
        const bool button = it.owner >= 0 && OGL_draw_record.owners[static_cast<size_t>(it.owner)].kind == "button";
        // (The window's title, in its bar, is not the screen's text.)
        if (it.what == draw_text && !button && it.y0 < d.y + d.h - 24) d.texts.push_back(it);
        if (it.what == draw_box && button) d.buttons.push_back(it);
    }
    OGL_draw_record_clear();
    return d;
}

// The texts stand inside the window below its title bar, above `floor`
// (points above the window's bottom), and clear of each other by a point.
void expect_texts_clear(const drawn_screen& d, float floor)
{
    ASSERT_FALSE(d.texts.empty());
    for (size_t i = 0; i < d.texts.size(); ++i) {
        const OGL_draw_item& t = d.texts[i];
        EXPECT_GE(t.x0, d.x) << t.text;
        EXPECT_LE(t.x1, d.x + d.w) << t.text;
        EXPECT_LE(t.y1, d.y + d.h - 24) << t.text << ": under the title bar";
        EXPECT_GT(t.y0, d.y + floor) << t.text;
        for (size_t j = i + 1; j < d.texts.size(); ++j) {
            const OGL_draw_item& u = d.texts[j];
            // Side by side, or one above the other with a point of clear
            // space between their ink (rows that touch read as one).
            const bool apart = t.x1 <= u.x0 || u.x1 <= t.x0 || t.y1 < u.y0 || u.y1 < t.y0;
            EXPECT_TRUE(apart) << "\"" << t.text << "\" runs into \"" << u.text << "\"";
        }
    }
}

// A path of n bytes under "Aircraft/" that ends in the file's name, the
// folders between named "Long Folder Name xx...".
std::string path_of(size_t n, std::string file)
{
    std::string path = "Aircraft/";
    const std::string folder = "Long Folder Name xxxxxxxx";
    while (path.size() + file.size() + folder.size() + 1 <= n) path += folder + "/";
    if (path.size() + file.size() + 1 < n) path += folder.substr(0, n - path.size() - file.size() - 1) + "/";
    file.insert(0, n - path.size() - file.size(), 'x');
    return path + file;
}
}  // namespace

// A question shows its whole text, a name of any length the program takes
// (up to 499 bytes) and non-ASCII ones, above its buttons: the window
// grows for a long one and keeps its own size for a short one.
TEST_F(screens, a_question_shows_its_whole_text_above_its_buttons_whatever_the_names_length)
{
    window_record.client_w = 1024;
    window_record.client_h = 768;
    const std::string non_ascii = "Aircraft/Экспериментальный Самолёт/Ünterschiedliche Flügel Größe Ærø Ångström "
                                  "Ελληνικά/Maschine «Zweimotorig» Spät Ñandú Çedille Überlang Ölkühler.acf";
    const struct {
        const char* what;
        std::string name;
    } names[] = {
        {"a short name", "Aircraft/Cub.acf"},
        {"a 269-byte path", path_of(269, "Twin Turboprop.acf")},
        {"a 499-byte path", path_of(499, "Twin Turboprop.acf")},
        {"a non-ASCII path", non_ascii},
    };
    for (const auto& n : names)
        for (int replace = 0; replace <= 1; ++replace) {
            SCOPED_TRACE(std::string(n.what) + (replace ? ", Replace question" : ", Save changes question"));
            const std::string name = n.name;
            const drawn_screen d = draw_screen(995, [&] {
                if (replace)
                    replace_file_pass(name);
                else
                    save_changes_pass(name);
            });
            const std::string whole = replace ? name + " already exists. Do you want to replace it?"
                                              : "Save changes to " + name + " first?";
            EXPECT_EQ(d.ink_text(), drawn_screen::without_blanks(whole));
            float buttons_top = 0;
            for (const OGL_draw_item& b : d.buttons) buttons_top = std::max(buttons_top, b.y1);
            ASSERT_GT(buttons_top, 0);
            expect_texts_clear(d, buttons_top - d.y + 2);
            if (n.name.size() < 20) {
                EXPECT_EQ(d.h, 166) << "a short name keeps the window's own height";
            }
            EXPECT_LE(d.y + d.h, 768);
        }
}

// A question whose name is too long for the client shows it shortened and
// logs it whole: once while it is up, however many frames draw it, and once
// more each time it is asked again.
TEST_F(screens, a_shortened_name_is_logged_once_each_time_its_question_is_asked)
{
    log_capture log;
    window_record.client_w = 1024;
    window_record.client_h = 200;
    const std::string path = path_of(499, "Glider Two Seater.acf");
    const auto times_logged = [&] {
        const std::string logged = log.text();
        int n = 0;
        for (size_t at = logged.find(path); at != std::string::npos; at = logged.find(path, at + 1)) ++n;
        return n;
    };
    switch_window(995);
    OGL_set_ui_view();
    for (int frame = 0; frame < 3; ++frame) save_changes_pass(path);
    EXPECT_EQ(times_logged(), 1) << "three frames of one question";
    for (int asked = 2; asked <= 3; ++asked) {
        switch_window(0);
        app_flags[flag_cancel] = 1;
        EXPECT_EQ(save_changes_dialog(path), save_answer_cancel);
        EXPECT_EQ(times_logged(), asked) << "the question asked again";
    }
}

// The lines of an alert follow each other down the screen, each whole and
// below the rows of the one before, over the panel and above the buttons;
// the window grows when they need it.
TEST_F(screens, an_alert_shows_each_line_whole_below_the_one_before)
{
    window_record.client_w = 1024;
    window_record.client_h = 768;
    const std::string damaged = path_of(300, "Twin Turboprop Long Range Patrol.acf");
    std::string five;
    for (int i = 1; i <= 4; ++i)
        five += path_of(140, "Maritime Patrol Block " + std::to_string(i) + ".acf") + ", ";
    five += "and 1 more";
    std::string accented = "Aircraft/";
    for (int i = 0; i < 10; ++i) accented += "g\xC3\x85j\xC3\x9Cp\xC3\x89y\xC3\x96q\xC3\x84 ";
    accented += "Patrol.acf";
    const struct {
        const char* what;
        std::string l1, l2, l3, l4;
        int kind;
    } alerts[] = {
        {"short lines", "The airfoil is missing.", "Airfoils/NACA.afl", "", "", 1},
        {"a 300-byte path", "This aircraft file is damaged!", damaged,
         "It ends at line 6, inside its properties: it was cut short.", "What was read is open.", 1},
        {"five long names", "5 aircraft files were not saved again!", five, "They are damaged.", "The log names them.",
         1},
        {"every line long, fatal with its position line", damaged, damaged, damaged, damaged, 3},
        {"accented capitals under descenders", "This aircraft file is damaged!", accented, "It was cut short.", "", 1},
    };
    for (const auto& a : alerts) {
        SCOPED_TRACE(a.what);
        const drawn_screen d = draw_screen(994, [&] {
            alert_screen_pass(a.l1.c_str(), a.l2.c_str(), a.l3.c_str(), a.l4.c_str(), a.kind, "(test:1)");
        });
        const std::string position = a.kind == 3 ? "(test:1)" : "";
        EXPECT_EQ(d.ink_text(), drawn_screen::without_blanks(a.l1 + a.l2 + a.l3 + a.l4 + position));
        // Above the panel's bottom edge (35), which the button row is below.
        expect_texts_clear(d, 36);
        EXPECT_GE(d.h, 260);
        EXPECT_LE(d.y + d.h, 768);
        if (a.l2.size() < 30) {
            EXPECT_EQ(d.h, 260) << "short lines keep the window's own height";
        }
    }
}

// Text too long even for a window as high as the client: a question's path
// keeps the folder it starts in and the file's name and the log has it
// whole; an alert's longest line is shortened in its middle.  The rows still
// stand clear of each other and of the buttons.
TEST_F(screens, a_text_too_long_for_the_client_is_shortened_in_its_middle)
{
    log_capture log;
    window_record.client_w = 1024;
    window_record.client_h = 200;
    const std::string path = path_of(499, "Twin Turboprop.acf");
    const drawn_screen q = draw_screen(995, [&] { save_changes_pass(path); });
    const std::string shown = q.ink_text();
    EXPECT_EQ(shown.rfind(drawn_screen::without_blanks("Save changes to Aircraft/.../"), 0), 0u) << shown;
    EXPECT_NE(shown.find(drawn_screen::without_blanks("/Twin Turboprop.acf first?")), std::string::npos) << shown;
    float buttons_top = 0;
    for (const OGL_draw_item& b : q.buttons) buttons_top = std::max(buttons_top, b.y1);
    expect_texts_clear(q, buttons_top - q.y + 2);
    EXPECT_LE(q.h, 200);
    EXPECT_NE(log.text().find(path), std::string::npos) << "the whole path in the log";

    window_record.client_h = 300;
    std::string huge;
    while (huge.size() < 3000) huge += "Aircraft/Maritime Patrol Block.acf, ";
    const drawn_screen a = draw_screen(994, [&] {
        alert_screen_pass("Not saved again!", huge.c_str(), "They are damaged.", "", 1, "(test:1)");
    });
    EXPECT_GT(a.h, 260);
    EXPECT_LE(a.h, 300);
    expect_texts_clear(a, 36);
    const std::string alert_text = a.ink_text();
    EXPECT_EQ(alert_text.rfind("Notsavedagain!Aircraft/MaritimePatrolBlock.acf,", 0), 0u) << alert_text;
    EXPECT_NE(alert_text.find(BTN_ellipsis), std::string::npos) << alert_text;
    EXPECT_NE(alert_text.find("Block.acf,Theyaredamaged."), std::string::npos) << alert_text;
}
