// Text fields and path fields driven frame by frame with real input: focus by
// Tab and by click, typing, the clipboard keys, the length limit, the path
// field's shown name, and the field drawn on real pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

#include "base/sys_services.h"
#include "butn_test_frame.h"
#include "gui/butn_text.h"
#include "gui/key_bindings.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_font.h"

namespace {

constexpr float fx = 100, fy = 100, fwidth = 200;
constexpr int ctrl = BTN_key_ctrl | BTN_key_pressed;

class text_field_test : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        BTN_tf_state = BTN_tf_state_t();
        BTN_text_queue = BTN_key_queue();
        OGLE_set_selection_ctx(BTN_tf_context(), 0, 0);
    }
    void TearDown() override
    {
        BTN_tf_state = BTN_tf_state_t();
        control_canvas::TearDown();
    }

    int max_len = 20;
    int draw(std::string* s) { return BTN_text_field(fx, fy, s, max_len, "name|unit{help of the name", fwidth, 0); }

    // The field is drawn once, then Tab gives it the focus, then a frame.
    void tab_in(std::string* s)
    {
        begin_idle_frame();
        draw(s);
        ASSERT_EQ(BTN_key_to_focus(9, 9, BTN_key_pressed), 1);
        begin_idle_frame();
        draw(s);
    }
    void click_at(std::string* s, float x)
    {
        begin_test_frame(test_mouse{x, fy + 3, 1, 0, 1});
        draw(s);
        begin_test_frame(test_mouse{x, fy + 3, 0, 1, 0});
        draw(s);
        begin_idle_frame();
        draw(s);
    }
    // Keys (character, key code, flags) queued, then one frame; its result.
    int keys(std::string* s, std::initializer_list<std::array<int, 3>> list)
    {
        for (const auto& k : list) BTN_key_to_focus(k[0], k[1], k[2]);
        begin_idle_frame();
        return draw(s);
    }
    int type(std::string* s, const char* ascii)
    {
        int changed = 0;
        for (const char* p = ascii; *p; ++p) {
            const int c = static_cast<unsigned char>(*p);
            const int code = c >= 'a' && c <= 'z' ? c - 32 : c;
            changed |= keys(s, {{c, code, BTN_key_pressed}});
        }
        return changed;
    }
    std::pair<int, int> selection()
    {
        int a, c;
        OGLE_get_selection_ctx(BTN_tf_context(), &a, &c);
        return {a, c};
    }
};

}  // namespace

TEST_F(text_field_test, tab_selects_all_so_typing_replaces_and_a_click_places_the_caret)
{
    std::string s = "hello world";
    tab_in(&s);
    EXPECT_EQ(BTN_focus.focused, BTN_control_id(fx, fy));
    EXPECT_EQ(selection(), std::make_pair(0, 11));
    EXPECT_EQ(keys(&s, {{'x', 'X', BTN_key_pressed}}), 1);
    EXPECT_EQ(s, "x");

    // A click drops the focus and takes it again at the mouse: the caret
    // goes in front of the character under x, nothing is selected.
    s = "hello world";
    const float x = fx + OGL_string_width("hello") + 1;
    click_at(&s, x);
    EXPECT_EQ(selection(), std::make_pair(5, 5));
    type(&s, "X");
    EXPECT_EQ(s, "helloX world");
    // Key-ups change nothing; Backspace, the arrows and Delete edit.
    EXPECT_EQ(keys(&s, {{'y', 'Y', BTN_key_released}}), 0);
    keys(&s, {{8, 8, BTN_key_pressed}, {28, 37, BTN_key_pressed}, {0, 46, BTN_key_pressed}});
    EXPECT_EQ(s, "hell world");
    // Keys that type nothing (Page Up gives no character) insert nothing.
    EXPECT_EQ(keys(&s, {{0, 33, BTN_key_pressed}}), 0);
    EXPECT_EQ(s, "hell world");
}

TEST_F(text_field_test, clipboard_keys)
{
    std::string s = "abc";
    tab_in(&s);
    ASSERT_TRUE(clipboard_set_text("before"));
    EXPECT_EQ(keys(&s, {{3, 'C', ctrl}}), 0);  // Ctrl+C copies the selection
    std::string clip;
    ASSERT_TRUE(clipboard_get_text(clip));
    EXPECT_EQ(clip, "abc");
    keys(&s, {{29, 39, BTN_key_pressed}});      // Right collapses to the end
    EXPECT_EQ(keys(&s, {{22, 'V', ctrl}}), 1);  // Ctrl+V inserts at the caret
    EXPECT_EQ(s, "abcabc");
    EXPECT_EQ(selection(), std::make_pair(6, 6));

    EXPECT_EQ(keys(&s, {{24, 'X', ctrl}}), 0);  // Ctrl+X with nothing selected does nothing
    EXPECT_EQ(s, "abcabc");
    keys(&s, {{28, 37, BTN_key_pressed | BTN_key_shift}, {28, 37, BTN_key_pressed | BTN_key_shift}});
    EXPECT_EQ(keys(&s, {{24, 'X', ctrl}}), 1);  // Ctrl+X cuts the selection
    EXPECT_EQ(s, "abca");
    ASSERT_TRUE(clipboard_get_text(clip));
    EXPECT_EQ(clip, "bc");

    // A plain V is the letter.
    EXPECT_EQ(keys(&s, {{'v', 'V', BTN_key_pressed}}), 1);
    EXPECT_EQ(s, "abcav");
}

// Every character the platform delivers reaches the focused field, however
// it comes: with its key's press, after a press that typed nothing, or
// alone; a press that typed nothing and a command key type nothing, so
// nothing is typed twice.
TEST_F(text_field_test, characters_reach_the_field_however_they_come)
{
    max_len = 40;
    std::string s = "Untitled";
    tab_in(&s);
    const auto press = [](int vk, uint32_t sym, uint32_t text, int mods) {
        key_message m;
        m.down = 1;
        m.vk = vk;
        m.sym = sym;
        m.mods = mods;
        m.text = text;
        m.text_told = 1;
        key_bindings::on_key_message(m);
    };
    press('N', 'n', 'N', plat::mod_shift);  // a press and the character it typed
    key_bindings::on_character(0xEF);       // the rest of a commit: "ï"
    press('D', 'd', 0, 0);                  // taken by an input method ...
    key_bindings::on_character(0x65E5);     // ... whose text comes alone: "日"
    key_bindings::on_character(0x05E9);     // "ש", a key the map lacks
    press('S', 's', 0, plat::mod_ctrl);     // a command key: it types nothing
    key_bindings::on_character(10);         // control characters come with their keys only
    begin_idle_frame();
    EXPECT_EQ(draw(&s), 1);
    EXPECT_EQ(s, "N\xC3\xAF\xE6\x97\xA5\xD7\xA9");
    // Without the focus a character goes nowhere.
    BTN_clear_focus();
    key_bindings::on_character('x');
    begin_idle_frame();
    EXPECT_EQ(draw(&s), 0);
    EXPECT_EQ(s, "N\xC3\xAF\xE6\x97\xA5\xD7\xA9");
}

// A field of one line: the line breaks of a paste are left out, the rest of
// it kept, where the caret was, and the field says so; a paste without
// them is kept as it is.  A limit given by the text applies to the text
// after the edit.
TEST_F(text_field_test, a_one_line_field_loses_only_the_line_breaks_of_a_paste)
{
    BTN_text_rules rules;
    rules.one_line = true;
    rules.max_len = [](const std::string& text) { return text.find('/') == std::string::npos ? 12 : 40; };
    const auto frame_with = [&](std::string* s) {
        begin_idle_frame();
        return BTN_text_field(fx, fy, s, rules, "", fwidth, 0);
    };
    std::string s = "ab";
    begin_idle_frame();
    BTN_text_field(fx, fy, &s, rules, "", fwidth, 0);
    ASSERT_EQ(BTN_key_to_focus(9, 9, BTN_key_pressed), 1);
    frame_with(&s);
    BTN_key_to_focus(29, 39, BTN_key_pressed);
    frame_with(&s);
    ASSERT_TRUE(clipboard_set_text("Twin\r\nEngine\n"));
    BTN_key_to_focus(22, 'V', ctrl);
    EXPECT_EQ(frame_with(&s), 1);
    EXPECT_EQ(s, "abTwinEngine");
    EXPECT_TRUE(BTN_text_field_lost_line_breaks(fx, fy));
    EXPECT_EQ(selection(), std::make_pair(12, 12));
    ASSERT_TRUE(clipboard_set_text("X"));
    BTN_key_to_focus(22, 'V', ctrl);
    frame_with(&s);
    EXPECT_EQ(s, "abTwinEngine") << "past the limit of a name";
    EXPECT_FALSE(BTN_text_field_lost_line_breaks(fx, fy));
    EXPECT_TRUE(BTN_text_field_cut_short(fx, fy));
    ASSERT_TRUE(clipboard_set_text("/Fleet/Plane"));
    BTN_key_to_focus(22, 'V', ctrl);
    frame_with(&s);
    EXPECT_EQ(s, "abTwinEngine/Fleet/Plane") << "a text with a folder has the longer limit";
    // A field of many lines keeps a paste's line breaks.
    rules.one_line = false;
    ASSERT_TRUE(clipboard_set_text("\n"));
    BTN_key_to_focus(22, 'V', ctrl);
    frame_with(&s);
    EXPECT_EQ(s, "abTwinEngine/Fleet/Plane\n");
}

TEST_F(text_field_test, the_text_stays_within_max_len_on_whole_characters)
{
    max_len = 4;
    std::string s = "abc";
    tab_in(&s);
    keys(&s, {{29, 39, BTN_key_pressed}});
    // "é" is two bytes: with one byte left it goes whole.
    EXPECT_EQ(keys(&s, {{0xE9, 0, BTN_key_pressed}}), 1);
    EXPECT_EQ(s, "abc");
    type(&s, "de");
    EXPECT_EQ(s, "abcd");
    // A paste past the limit is cut, never inside a character.
    s = "";
    ASSERT_TRUE(clipboard_set_text("x\xe2\x82\xac\xe2\x82\xac"));  // x and two euro signs
    keys(&s, {{22, 'V', ctrl}});
    EXPECT_EQ(s, "x\xe2\x82\xac");
    const auto sel = selection();
    EXPECT_LE(sel.second, 4);

    struct row {
        const char* text;
        int max_len;
        size_t cut;
    };
    const row rows[] = {
        {"abcdef", 4, 4}, {"abc", 4, 3}, {"ab\xc3\xa9", 3, 2}, {"ab\xc3\xa9", 4, 4}, {"\xe2\x82\xac", 2, 0}, {"abc", 0, 0},
    };
    for (const row& r : rows) EXPECT_EQ(BTN_utf8_cut_length(r.text, r.max_len), r.cut) << r.text << " " << r.max_len;
}

TEST_F(text_field_test, a_character_buffer_field_writes_back)
{
    char buffer[32];
    std::strcpy(buffer, "wing");
    begin_idle_frame();
    BTN_text_field_chr(fx, fy, buffer, 10, "", fwidth, 1);  // takes the free focus: all selected
    BTN_key_to_focus('t', 'T', BTN_key_pressed);
    begin_idle_frame();
    EXPECT_EQ(BTN_text_field_chr(fx, fy, buffer, 10, "", fwidth, 1), 1);
    EXPECT_STREQ(buffer, "t");
}

TEST_F(text_field_test, path_fields_show_the_file_name_and_typing_replaces_the_path)
{
    struct row {
        int file_type;
        const char* path;
        const char* shown;
    };
    const row rows[] = {
        {2, "Aircraft/Test/Plane.acf", "Plane.acf"},
        {2, "Plane.acf", "Plane.acf"},
        {16, "Aircraft/Test/", ""},  // a folder ending in "/" shows nothing
        {16, "sim/flight", "sim/flight"},
        {2, "Aircraft/Test/", ""},
    };
    for (const row& r : rows) {
        BTN_focus = BTN_focus_state();
        BTN_tf_state = BTN_tf_state_t();
        std::string path = r.path;
        begin_idle_frame();
        select_path_stl(fx, fy, 999, r.file_type, &path, 40, "", fwidth, 0, 1);
        ASSERT_TRUE(clipboard_set_text("sentinel"));
        BTN_key_to_focus(3, 'C', ctrl);  // copies what the field shows (all selected)
        begin_idle_frame();
        select_path_stl(fx, fy, 999, r.file_type, &path, 40, "", fwidth, 0, 1);
        std::string clip;
        if (!clipboard_get_text(clip)) clip.clear();
        EXPECT_EQ(clip, r.shown) << r.path;
        EXPECT_EQ(path, r.path) << "showing changed the path";
    }

    std::string path = "Aircraft/Test/Plane.acf";
    BTN_focus = BTN_focus_state();
    BTN_tf_state = BTN_tf_state_t();
    begin_idle_frame();
    select_path_stl(fx, fy, 999, 2, &path, 40, "", fwidth, 0, 1);
    BTN_key_to_focus('n', 'N', BTN_key_pressed);
    begin_idle_frame();
    EXPECT_EQ(select_path_stl(fx, fy, 999, 2, &path, 40, "", fwidth, 0, 1), 0);  // typed, not reported
    EXPECT_EQ(path, "n");

    // The name-only forms keep nothing that is typed.
    std::string name = "Plane.acf";
    BTN_focus = BTN_focus_state();
    BTN_tf_state = BTN_tf_state_t();
    begin_idle_frame();
    BTN_path_field_chr(fx, fy, 999, 2, &name, 40, "", fwidth);
    BTN_key_to_focus('n', 'N', BTN_key_pressed);
    begin_idle_frame();
    EXPECT_EQ(BTN_path_field_chr(fx, fy, 999, 2, &name, 40, "", fwidth), 0);
    EXPECT_EQ(name, "Plane.acf");
}

TEST_F(text_field_test, name_only_path_fields_take_the_focus_only_from_a_click)
{
    // A page of sound-file or object boxes: drawing them gives none of them
    // the focus, so no caret shows unasked and a letter key goes on to the
    // key bindings; a click in one gives that one the focus.
    std::string a = "one.wav", b = "two.wav";
    char c[64] = "three.obj";
    BTN_focus = BTN_focus_state();
    BTN_tf_state = BTN_tf_state_t();
    auto page = [&]() {
        BTN_path_field_chr(fx, fy, 999, 6, &a, 40, "", fwidth);
        BTN_path_field_chr(fx, fy - 45, 999, 6, &b, 40, "", fwidth);
        select_file_chr(fx, fy - 90, 999, 5, c, static_cast<int>(sizeof c), "", fwidth);
    };
    for (int frame = 0; frame < 2; ++frame) {
        begin_idle_frame();
        page();
    }
    EXPECT_EQ(BTN_focus.focused, 0);
    EXPECT_EQ(BTN_key_to_focus('z', 'Z', BTN_key_pressed), 0) << "the letter reaches the key bindings";
    begin_test_frame(test_mouse{fx + 20, fy - 45 + 3, 1, 0, 1});
    page();
    EXPECT_EQ(BTN_focus.focused, BTN_control_id(fx, fy - 45));
    begin_test_frame(test_mouse{fx + 20, fy - 45 + 3, 0, 1, 0});
    page();
    EXPECT_EQ(BTN_focus.focused, BTN_control_id(fx, fy - 45));
    EXPECT_EQ(a, "one.wav");
    EXPECT_EQ(b, "two.wav");
    EXPECT_STREQ(c, "three.obj");
}

TEST_F(text_field_test, drawn_with_selection_and_without_focus)
{
    auto orange_pixels = [&]() {
        const std::vector<unsigned char> f = frame();
        int n = 0;
        for (int y = static_cast<int>(fy) - 3; y <= static_cast<int>(fy) + 8; ++y)
            for (int x = static_cast<int>(fx); x < static_cast<int>(fx + 60); ++x) {
                const unsigned char* p = &f[(static_cast<size_t>(y) * width + x) * 4];
                if (p[0] > 200 && p[1] > 100 && p[1] < 160 && p[2] < 60) ++n;
            }
        return n;
    };
    std::string s = "abc";
    glClear(GL_COLOR_BUFFER_BIT);
    begin_idle_frame();
    draw(&s);
    EXPECT_EQ(orange_pixels(), 0) << "a field without the focus shows no selection";
    ASSERT_EQ(BTN_key_to_focus(9, 9, BTN_key_pressed), 1);
    glClear(GL_COLOR_BUFFER_BIT);
    begin_idle_frame();
    draw(&s);
    // The whole text is selected: an orange box behind it, about as wide as the text.
    const int n = orange_pixels();
    EXPECT_GT(n, static_cast<int>(OGL_string_width("abc")) * 5);
    EXPECT_LT(n, static_cast<int>(OGL_string_width("abc") + 2) * 12);
}

// The field clips its text to the inside of its frame, not above the
// descenders: an underscore, the tails of g, p and y and the brackets show
// as whole as the same text drawn unclipped, clear of the frame's lines.  (A
// clip 2 points under the baseline hid "_", so "sound_3.wav" read
// "sound 3.wav"; an underscore on the frame's bottom line reads the same.)
TEST_F(text_field_test, underscores_and_descenders_show_whole)
{
    const struct ui_palette saved = ui_palette;
    ui_palette.set_rgb(54, 1, 0, 1);  // the text: magenta
    ui_palette.set_rgb(61, 0, 0, 0);  // the frame: black, as the background
    // The rows (bottom, top) of the magenta ink between x0 and x1.
    auto ink_rows = [&](int x0, int x1) {
        const std::vector<unsigned char> f = frame();
        int lo = 1 << 20, hi = -1;
        for (int y = static_cast<int>(fy) - 12; y <= static_cast<int>(fy) + 20; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &f[(static_cast<size_t>(y) * width + x) * 4];
                if (p[0] > 120 && p[2] > 120 && p[1] < 60) {
                    lo = std::min(lo, y);
                    hi = std::max(hi, y);
                }
            }
        return std::pair<int, int>(lo, hi);
    };
    for (const char* text : {"a_b", "gpy", "(x)", "sound_3.wav", "Qj|"}) {
        SCOPED_TRACE(text);
        std::string s = text;
        glDisable(GL_SCISSOR_TEST);  // whatever an earlier test left: the whole frame is cleared
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        begin_idle_frame();
        draw(&s);
        const auto shown = ink_rows(static_cast<int>(fx), static_cast<int>(fx + fwidth));
        glClear(GL_COLOR_BUFFER_BIT);
        OGL_draw_string(54, fx, fy, s, 0, 0, 0, 1);
        const auto whole = ink_rows(static_cast<int>(fx), static_cast<int>(fx + fwidth));
        ASSERT_GE(whole.second, 0);
        EXPECT_EQ(shown, whole) << "ink rows of the field against the unclipped text";
        // And the ink stays inside the field's frame, a row clear of its
        // border lines (y - 5 and y + 10): an underscore on the bottom line
        // reads as a blank.
        EXPECT_GE(shown.first, static_cast<int>(fy) - 3);
        EXPECT_LE(shown.second, static_cast<int>(fy) + 8);
    }
    ui_palette = saved;
}

// A field without the focus shows one line that fits its box: a text with
// line breaks its first line and a mark that more follows, a text wider than
// the box a mark and its end, which tells one name from the next.
TEST_F(text_field_test, a_field_shows_one_line_that_fits)
{
    const std::string more = more_lines_mark, dots = BTN_ellipsis;
    struct {
        const char* text;
        float width;
        std::string shown;
    } const cases[] = {
        {"", 100, ""},
        {"abc", 100, "abc"},
        {"first line\nsecond line", 200, std::string("first line") + more},
        {"first\r\nsecond", 200, std::string("first") + more},
        {"\nsecond", 200, more},
    };
    for (const auto& c : cases) EXPECT_EQ(BTN_text_field_shown(c.text, c.width), c.shown) << c.text;
    // Datarefs of sliders 11 and 12 in a 100-point box: both show their own
    // number at the end, whole, after the mark, and fit the box.
    for (const char* name : {"sim/flightmodel2/misc/slider_ratio_11", "sim/flightmodel2/misc/slider_ratio_12"}) {
        const std::string shown = BTN_text_field_shown(name, 100);
        SCOPED_TRACE(shown);
        EXPECT_EQ(shown.rfind(dots, 0), 0u);
        const std::string end = std::string(name).substr(std::string(name).size() - 3);
        EXPECT_EQ(shown.substr(shown.size() - 3), end);
        EXPECT_LE(OGL_string_width(shown), 100);
        EXPECT_GT(OGL_string_width(shown), 100 - OGL_string_width("W") - 1) << "as much of the end as fits";
    }
    // A long text with a break: the first line is what is cut.
    const std::string two = BTN_text_field_shown("a rather long first line of a note\nsecond", 80);
    EXPECT_EQ(two.substr(two.size() - more.size()), more);
    EXPECT_LE(OGL_string_width(two), 80);
}

// A path, file name or dataref in a fixed box: "..." and as much of its end
// as fits (the end tells it from its neighbours), cut between whole
// characters; drawn, its ink stays in the box whichever side it is aligned
// to, and the whole text is the tooltip under the mouse.
TEST_F(text_field_test, a_long_text_in_a_fixed_box_shows_dots_and_its_end)
{
    const std::string path = "Aircraft/Experimental Designs/Long Range Reconnaissance/weapons/long_range_store_mk2.wpn";
    const std::string accents = "Aircraft/\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9/\xc3\xa9t\xc3\xa9.acf";
    struct {
        std::string text;
        float width;
        bool whole;
        const char* ends;
    } const cases[] = {
        {"Twin.acf", 200, true, "Twin.acf"},
        {"", 10, true, ""},
        {path, 208, false, "long_range_store_mk2.wpn"},
        {path, 80, false, "mk2.wpn"},
        {accents, 40, false, ".acf"},
        {"sim/cockpit/electrical/avionics_on", 90, false, "avionics_on"},
    };
    for (const auto& c : cases) {
        const std::string shown = BTN_fit_text_end(c.text, c.width);
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width) + ": " + shown);
        EXPECT_LE(OGL_string_width(shown), c.width);
        if (c.whole) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        ASSERT_EQ(shown.rfind("...", 0), 0u);
        const std::string end = shown.substr(3);
        ASSERT_GE(end.size(), std::strlen(c.ends));
        EXPECT_EQ(end.substr(end.size() - std::strlen(c.ends)), c.ends);
        ASSERT_LT(end.size(), c.text.size());
        EXPECT_EQ(c.text.substr(c.text.size() - end.size()), end) << "the text's own end";
        EXPECT_NE(static_cast<unsigned char>(end[0]) & 0xC0, 0x80) << "cut between whole characters";
        // As much as fits: one more character would not.
        size_t before = c.text.size() - end.size() - 1;
        while (before > 0 && (static_cast<unsigned char>(c.text[before]) & 0xC0) == 0x80) --before;
        EXPECT_GT(OGL_string_width("..." + c.text.substr(before)), c.width);
    }
    EXPECT_EQ(BTN_fit_text_end(path, 5), "") << "not even the dots fit";

    // Drawn from x (align 0) and ending at x (align 2), with the mouse on it,
    // beside it and on a text that fits.
    struct {
        std::string text;
        int align;
        float mouse_x;
        const char* tooltip;
    } const drawn[] = {
        {path, 0, 150, path.c_str()},
        {path, 2, 250, path.c_str()},
        {path, 0, 400, ""},
        {"Twin.acf", 0, 105, ""},
    };
    const float x = 100, y = 50, width = 208;
    for (const auto& d : drawn) {
        SCOPED_TRACE(d.text + " align " + std::to_string(d.align) + " mouse " + std::to_string(d.mouse_x));
        begin_test_frame(test_mouse{d.mouse_x, y + 3});
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        const float anchor = d.align == 2 ? x + width : x;
        EXPECT_EQ(BTN_draw_fitted_text(52, anchor, y, d.text, width, d.align), d.text == path);
        OGL_draw_record.on = false;
        std::vector<OGL_draw_item> lines;
        for (const OGL_draw_item& it : OGL_draw_record.items)
            if (it.what == draw_text) lines.push_back(it);
        OGL_draw_record_clear();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_GE(lines[0].x0, x - 1) << "a glyph's ink may start a point left of its pen";
        EXPECT_LE(lines[0].x1, x + width);
        EXPECT_EQ(ui_tooltip_text, d.tooltip);
    }
}

// Drawn: the note with a line break shows its first line and the mark, one
// line, the pixels of that text; the focused field still edits the whole
// text.
// In a right-to-left name a click goes by the letters as drawn: on the
// rightmost letter the caret goes before the name's first letter; left of
// the name, after its last; typed text lands there.
TEST_F(text_field_test, a_click_in_a_right_to_left_name_places_the_caret_by_the_drawn_letters)
{
    const std::string shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    const float whole = OGL_string_width(shalom), first = OGL_string_width(shalom.substr(0, 2));
    std::string s = shalom;
    click_at(&s, fx + whole - first / 2);
    EXPECT_EQ(selection(), std::make_pair(0, 0));
    type(&s, "7");
    EXPECT_EQ(s, "7" + shalom);
    s = shalom;
    click_at(&s, fx + 0.5f);
    EXPECT_EQ(selection(), std::make_pair(6, 6)) << "before the last letter, drawn leftmost";
}

TEST_F(text_field_test, a_note_with_a_line_break_draws_one_line)
{
    std::string note = "ab\ncd", one = std::string("ab") + more_lines_mark;
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    begin_idle_frame();
    draw(&note);
    const std::vector<unsigned char> with_break = frame();
    glClear(GL_COLOR_BUFFER_BIT);
    begin_idle_frame();
    draw(&one);
    EXPECT_TRUE(with_break == frame());
    tab_in(&note);
    EXPECT_EQ(selection(), std::make_pair(0, 5)) << "the whole text is selected for editing";
    EXPECT_EQ(note, "ab\ncd");
}

// A long name in a box keeps its start and its end around "...": names that
// differ only at the start, or only at the end, stay apart; what shows is
// the text's own start and end, cut between whole characters, and fits.
TEST_F(text_field_test, a_long_name_fitted_in_the_middle_keeps_both_ends_apart)
{
    const std::string common = " Variant Long Range Reconnaissance Twin Turboprop Block Two.acf";
    const std::string umlaut = "\xC3\x9C" "berschall" + common;
    const struct {
        std::string a, b;  // two names that must show apart ("" for none)
        float width;
    } cases[] = {
        {"Alpha" + common, "Bravo" + common, 220},
        {"Alpha" + common, "Bravo" + common, 120},
        {umlaut, "Ueberschall" + common, 150},
        {"Long Range Reconnaissance Twin Turboprop Block Two A.acf",
         "Long Range Reconnaissance Twin Turboprop Block Two B.acf", 150},
        {"Aircraft/Experimental Designs/Long Range Reconnaissance/weapons/", "", 200},
        {"Twin.acf", "", 200},
    };
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        for (const std::string& text : {c.a, c.b}) {
            if (text.empty()) continue;
            const std::string s = BTN_fit_text_middle(text, c.width);
            SCOPED_TRACE(text + " in " + std::to_string(c.width) + ": " + s);
            shown.push_back(s);
            EXPECT_LE(OGL_string_width(s), c.width);
            if (OGL_string_width(text) <= c.width) {
                EXPECT_EQ(s, text);
                continue;
            }
            const size_t mark = s.find("...");
            ASSERT_NE(mark, std::string::npos);
            const std::string head = s.substr(0, mark), tail = s.substr(mark + 3);
            ASSERT_FALSE(head.empty());
            ASSERT_GE(tail.size(), 4u);
            EXPECT_EQ(text.compare(0, head.size(), head), 0) << "the text's own start";
            EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << "the text's own end";
            EXPECT_NE(static_cast<unsigned char>(tail[0]) & 0xC0, 0x80) << "cut between whole characters";
            EXPECT_NE(static_cast<unsigned char>(text[head.size()]) & 0xC0, 0x80) << "cut between whole characters";
            EXPECT_GE(OGL_string_width(tail), (c.width - OGL_string_width("...")) / 3 - OGL_string_width("W"))
                << "the end keeps a third of the room";
        }
        if (shown.size() == 2) {
            EXPECT_NE(shown[0], shown[1]) << c.a << " and " << c.b << " read alike";
        }
    }
    EXPECT_EQ(BTN_fit_text_middle("Alpha" + common, 5), "") << "not even the dots fit";
}

// A field's text, with the focus and without, lies inside its frame: whole
// characters only (a long name shows no glyph cut at the field's end) and
// its ink a row clear of the border lines (y - 5 and y + 10), the dots of a
// capital included, unless an underscore needs the room below.
TEST_F(text_field_test, the_text_of_a_field_lies_whole_inside_its_frame)
{
    const std::string long_name =
        "\xC3\x9C" "berschall Variant Long Range Reconnaissance Twin Turboprop Block Two.acf";
    const struct {
        std::string text;
        bool dots_clear;  // the highest ink a row under the top border
    } cases[] = {
        {long_name, true},
        {"\xC3\x9C" "ber gpy", true},
        {"Long Range Reconnaissance Twin Turboprop Block Two Mk2 With Extended Wings and Tanks.acf", true},
        {"\xC3\x85_ngstr\xC3\xB6m", false},
        {"a_b gpy", true},
    };
    // As wide as the Save dialog's name field.
    const float width = 390;
    for (const auto& c : cases) {
        for (bool focused : {false, true}) {
            SCOPED_TRACE(c.text + (focused ? ", focused" : ", without the focus"));
            BTN_tf_state = BTN_tf_state_t();
            BTN_focus = BTN_focus_state();
            std::string s = c.text;
            begin_idle_frame();
            // The Save dialog's field: the focus whenever nothing else has it.
            BTN_text_field(fx, fy, &s, 200, "", width, focused ? 1 : 0);
            begin_idle_frame();
            OGL_draw_record_clear();
            OGL_draw_record.on = true;
            BTN_text_field(fx, fy, &s, 200, "", width, focused ? 1 : 0);
            OGL_draw_record.on = false;
            float lo = 1e9f, hi = -1e9f, left = 1e9f, right = -1e9f;
            std::string drawn;
            for (const OGL_draw_item& it : OGL_draw_record.items) {
                if (it.what != draw_text) continue;
                drawn += it.text;
                for (size_t g = 0; g + 3 < it.ink.size(); g += 4) {
                    left = std::min(left, it.ink[g]);
                    lo = std::min(lo, it.ink[g + 1]);
                    right = std::max(right, it.ink[g + 2]);
                    hi = std::max(hi, it.ink[g + 3]);
                }
            }
            OGL_draw_record_clear();
            ASSERT_FALSE(drawn.empty());
            EXPECT_GE(left, fx - 1);
            EXPECT_LE(right, fx + width + 1) << "a glyph past the field's end: " << drawn;
            EXPECT_GE(lo, fy - 3) << "ink on the bottom border";
            EXPECT_LE(hi, fy + (c.dots_clear ? 9 : 10)) << "ink on the top border";
            if (focused) {
                EXPECT_EQ(c.text.compare(0, drawn.size(), drawn), 0) << "whole characters from the start";
            }
        }
    }
    BTN_focus = BTN_focus_state();
}

namespace {

// What a field draws this frame: its texts joined, and their ink's extent.
struct drawn_text {
    std::string text;
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    float baseline = 1e9f;  // the ink bottom of its letters without descenders
};
drawn_text record_field(const std::function<void()>& draw)
{
    OGL_draw_record_clear();
    OGL_draw_record.on = true;
    draw();
    OGL_draw_record.on = false;
    drawn_text d;
    for (const OGL_draw_item& it : OGL_draw_record.items) {
        // The field's own text, not its captions at either side.
        if (it.what != draw_text || it.x1 < fx || it.x0 > fx + fwidth) continue;
        d.text += it.text;
        for (size_t g = 0; g + 3 < it.ink.size(); g += 4) {
            d.left = std::min(d.left, it.ink[g]);
            d.bottom = std::min(d.bottom, it.ink[g + 1]);
            d.right = std::max(d.right, it.ink[g + 2]);
            d.top = std::max(d.top, it.ink[g + 3]);
            const size_t k = g / 4;
            if (k < it.glyph_at.size() && std::strchr("acemnorsuvwxz", it.text[static_cast<size_t>(it.glyph_at[k])]))
                d.baseline = std::min(d.baseline, it.ink[g + 1]);
        }
    }
    OGL_draw_record_clear();
    return d;
}

// A name of exactly n bytes ending in ".acf".
std::string name_of_length(size_t n, const std::string& word)
{
    std::string s;
    while (s.size() + 4 < n) s += word;
    s.resize(n - 4);
    return s + ".acf";
}

}  // namespace

// A name as long as a file system takes (255 bytes) in a field of that
// limit: End shows its end, Home its start; an edit that would go past the
// limit keeps the whole name (its extension too) and takes of what was
// typed or pasted only what fits, and says so; the field always shows text,
// never a scroll past the text's end.
TEST_F(text_field_test, a_name_at_its_limit_is_edited_in_place_and_never_cut_at_its_end)
{
    max_len = 255;
    const std::string full = name_of_length(255, "MaritimePatrolVariant");
    const std::string shorter = name_of_length(250, "MaritimePatrolVariant");
    const int end = 35, home = 36;
    const struct {
        const char* what;
        std::string name;
        int edge;          // the key moving the caret first
        const char* put;   // typed, or pasted when it holds more than one character
        std::string after; // the text after the edit
        bool cut;          // the field says the edit was cut to fit
    } cases[] = {
        {"End, then 2, on a name at the limit", full, end, "2", full, true},
        {"Home, then X, on a name at the limit", full, home, "X", full, true},
        {"End, then 2, with room", shorter, end, "2", shorter + "2", false},
        {"Home, then a paste longer than the room", shorter, home, "ABCDEFGH", "ABCDE" + shorter, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
        std::string s = c.name;
        tab_in(&s);
        keys(&s, {{0, c.edge, BTN_key_pressed}});
        if (std::strlen(c.put) == 1) {
            type(&s, c.put);
        } else {
            ASSERT_TRUE(clipboard_set_text(c.put));
            keys(&s, {{22, 'V', ctrl}});
        }
        EXPECT_EQ(s, c.after);
        EXPECT_EQ(BTN_text_field_cut_short(fx, fy), c.cut);
        for (int edge : {end, home}) {
            keys(&s, {{0, edge, BTN_key_pressed}});
            const drawn_text d = record_field([&] { draw(&s); });
            ASSERT_GE(d.text.size(), 20u) << "the field shows the name";
            if (edge == end)
                EXPECT_EQ(s.substr(s.size() - d.text.size()), d.text) << "End shows the name's end";
            else
                EXPECT_EQ(s.compare(0, d.text.size(), d.text), 0) << "Home shows the name's start";
        }
    }
    BTN_focus = BTN_focus_state();
}

// A field is one line however wide its text: a name of 255 wide letters
// (many times the field's width and 1,024 points more) is laid out on one
// line, shows as many letters as the field holds and scrolls to its end.
TEST_F(text_field_test, a_text_much_wider_than_the_field_stays_one_line)
{
    max_len = 255;
    for (const char* letter : {"W", "M", "m"}) {
        SCOPED_TRACE(letter);
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
        std::string s(255, *letter);
        ASSERT_GT(OGL_string_width(s), fwidth + 1024 + 100);
        tab_in(&s);
        EXPECT_EQ(BTN_tf_context()->line_starts.size(), 1u) << "one line";
        const float letter_width = OGL_string_width(letter);
        for (int edge : {36, 35}) {
            keys(&s, {{0, edge, BTN_key_pressed}});
            const drawn_text d = record_field([&] { draw(&s); });
            EXPECT_GE(d.right - d.left, fwidth - 2 * letter_width) << "the field filled: " << d.text;
            EXPECT_LE(d.top - d.bottom, 13) << "one row of letters";
        }
    }
    BTN_focus = BTN_focus_state();
}

// A field stands its text a point lower for a capital's dots or ring by
// the whole text, with the focus and without: the focus never moves it,
// even when the shortened text shows none of the capitals.  And "Ü_g" keeps
// the dots off the top border as the underscore stays off the bottom one.
TEST_F(text_field_test, the_focus_does_not_move_the_text_and_dots_stay_off_the_border)
{
    // Words without descenders: the capital alone decides the drop.
    const std::string tail = " Variant Mark Seven Twin Turbo Block Two Extended Wide Hull Number Eleven Model.acf";
    const struct {
        std::string text;
    } cases[] = {
        {"\xC3\x9C" "berschall" + tail + tail},  // the capital cut off when shortened
        {"Uberschall" + tail + " \xC3\x9C"},      // only the end has the capital
        {"\xC3\x9C_g"},
        {"\xC3\x85_ngstr\xC3\xB6m gpy"},
        {"plain name gpy"},
    };
    const float width = 390;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        float bottom[2] = {0, 0};
        for (int focused : {0, 1}) {
            BTN_tf_state = BTN_tf_state_t();
            BTN_focus = BTN_focus_state();
            std::string s = c.text;
            begin_idle_frame();
            BTN_text_field(fx, fy, &s, 255, "", width, focused);
            begin_idle_frame();
            // The start shown, as a field without the focus shows a text
            // that fits; the end, as it shows one that does not.
            if (focused) keys(&s, {{0, OGL_string_width(s) > width ? 35 : 36, BTN_key_pressed}});
            const drawn_text d = record_field([&] { BTN_text_field(fx, fy, &s, 255, "", width, focused); });
            ASSERT_FALSE(d.text.empty());
            EXPECT_GE(d.bottom, fy - 4) << "ink on the bottom border";
            EXPECT_LE(d.top, fy + 10) << "ink on the top border";
            // The baseline: the bottom of a letter without a descender.
            bottom[focused] = d.baseline;
        }
        EXPECT_EQ(bottom[0], bottom[1]) << "the focus moves the text";
    }
    BTN_focus = BTN_focus_state();
}

// Typing that changes the text is reported as the user's edit
// (BTN_note_edit, which marks the aircraft changed); a key that leaves the
// text as it was is not.
TEST_F(text_field_test, only_a_changed_text_is_reported_to_the_edit_hook)
{
    static int notes;
    void (*const kept)() = BTN_value_edited_hook;
    BTN_value_edited_hook = [] { ++notes; };
    std::string s = "hello";
    tab_in(&s);
    notes = 0;
    keys(&s, {{29, 39, BTN_key_pressed}});  // the caret to the end
    EXPECT_EQ(notes, 0);
    type(&s, "X");
    EXPECT_EQ(s, "helloX");
    EXPECT_EQ(notes, 1);
    BTN_value_edited_hook = kept;
}
