// Text fields and path fields driven frame by frame with real input: focus by
// Tab and by click, typing, the clipboard keys, the length limit, the path
// field's shown name, and the field drawn on real pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include "base/graphemes.h"
#include "base/sys_services.h"
#include "butn_test_frame.h"
#include "gui/butn_text.h"
#include "gui/key_bindings.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "platform/plat_utf8.h"
#include "support/text_samples.h"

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
    // The field under test; a fixture built on this one draws its own.
    virtual int draw(std::string* s) { return BTN_text_field(fx, fy, s, max_len, "name|unit{help of the name", fwidth, 0); }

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

// A paste leaves the caret after the pasted text, whatever it held (a
// next line or line separator character, a line break the one-line field
// leaves out, plain letters) and whatever it replaced: the next key typed
// goes after it, and replaces nothing.
TEST_F(text_field_test, a_paste_leaves_the_caret_after_the_pasted_text)
{
    BTN_text_rules rules;
    rules.one_line = true;
    rules.max_len = [](const std::string&) { return 64; };
    const struct {
        const char* pasted;
        std::string kept;
    } cases[] = {
        {"Jet", "Jet"},
        // A line break of any kind is left out of a one-line text.
        {"Jet\xC2\x85" "Fold", "JetFold"},      // U+0085, next line
        {"Jet\xE2\x80\xA8" "Fold", "JetFold"},  // U+2028, line separator
        {"Jet\xE2\x80\xA9", "Jet"},             // U+2029 at the end
        {"Jet\r\nFold", "JetFold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.pasted)));
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
        std::string s = "old name";
        begin_idle_frame();
        BTN_text_field(fx, fy, &s, rules, "", fwidth, 0);
        ASSERT_EQ(BTN_key_to_focus(9, 9, BTN_key_pressed), 1);  // all of it selected
        begin_idle_frame();
        BTN_text_field(fx, fy, &s, rules, "", fwidth, 0);
        ASSERT_TRUE(clipboard_set_text(c.pasted));
        BTN_key_to_focus(22, 'V', ctrl);
        BTN_key_to_focus('x', 'X', BTN_key_pressed);
        begin_idle_frame();
        BTN_text_field(fx, fy, &s, rules, "", fwidth, 0);
        EXPECT_EQ(s, c.kept + "x");
        EXPECT_EQ(selection(), std::make_pair(static_cast<int>(s.size()), static_cast<int>(s.size())));
    }
}

TEST_F(text_field_test, the_text_stays_within_max_len_on_whole_characters)
{
    max_len = 4;
    std::string s = "abc";
    tab_in(&s);
    keys(&s, {{29, 39, BTN_key_pressed}});
    // "é" is two bytes: with one byte left it does not go in, and the field
    // is full: nothing typed after it is taken, until the user makes room.
    EXPECT_EQ(keys(&s, {{0xE9, 0, BTN_key_pressed}}), 0);
    EXPECT_EQ(s, "abc");
    EXPECT_TRUE(BTN_text_field_cut_short(fx, fy));
    type(&s, "de");
    EXPECT_EQ(s, "abc");
    keys(&s, {{8, 8, BTN_key_pressed}});
    type(&s, "de");
    EXPECT_EQ(s, "abde");
    // A paste past the limit is cut, never inside a character.
    s = "";
    ASSERT_TRUE(clipboard_set_text("x\xe2\x82\xac\xe2\x82\xac"));  // x and two euro signs
    keys(&s, {{22, 'V', ctrl}});
    EXPECT_EQ(s, "x\xe2\x82\xac");
    const auto sel = selection();
    EXPECT_LE(sel.second, 4);

    // A paste cut to the limit keeps every byte after the caret, a byte that
    // is not UTF-8 too (a stray continuation byte is no part of the pasted
    // text), and the caret goes after what was kept.
    const struct {
        std::string text;
        int caret, max_len;
        std::string pasted, after;
    } pastes[] = {
        {"A\x80", 1, 3, "XYZ", "AX\x80"},
        {"ab\x80\x80", 2, 5, "XYZ", "abX\x80\x80"},
        {"A\xE2\x82", 1, 4, "XYZ", "AX\xE2\x82"},
        // Pasted bytes that are not UTF-8 go in as the replacement
        // character, what fits of them.
        {"\xC3\xA9", 2, 5, "\x80\x80", "\xC3\xA9\xEF\xBF\xBD"},
        {"ab", 1, 4, "e\xCC\x81", "ab"},  // the letter does not go in without its accent
    };
    for (const auto& p : pastes) {
        SCOPED_TRACE(::testing::PrintToString(p.text) + " paste " + ::testing::PrintToString(p.pasted));
        max_len = p.max_len;
        s = p.text;
        tab_in(&s);
        OGLE_set_selection_ctx(BTN_tf_context(), p.caret, p.caret);
        ASSERT_TRUE(clipboard_set_text(p.pasted));
        keys(&s, {{22, 'V', ctrl}});
        EXPECT_EQ(s, p.after);
        const int caret = static_cast<int>(p.after.size() - (p.text.size() - static_cast<size_t>(p.caret)));
        EXPECT_EQ(selection(), std::make_pair(caret, caret));
        BTN_focus = BTN_focus_state();
    }

    struct row {
        const char* text;
        int max_len;
        size_t cut;
    };
    const row rows[] = {
        {"abcdef", 4, 4}, {"abc", 4, 3}, {"ab\xc3\xa9", 3, 2}, {"ab\xc3\xa9", 4, 4}, {"\xe2\x82\xac", 2, 0}, {"abc", 0, 0},
        // a byte that is not UTF-8 is a character of its own
        {"abc\x80\x80", 3, 3}, {"abc\x80\x80", 4, 4}, {"a\xE2\x82", 2, 2},
        // a letter keeps its marks, a flag its second half, CR its LF
        {"ae\xCC\x81", 3, 1}, {"a\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5", 6, 1}, {"a\r\n", 2, 1},
        {"\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB", 6, 0},
    };
    for (const row& r : rows) EXPECT_EQ(BTN_utf8_cut_length(r.text, r.max_len), r.cut) << r.text << " " << r.max_len;
}

// At the limit, a character a user sees goes whole or not at all, however
// its code points come (one a frame, as an input method types them, or in
// one paste): the part that fits first leaves with the part that does not.
TEST_F(text_field_test, a_character_typed_in_parts_at_the_limit_goes_whole_or_not_at_all)
{
    const std::string e = "e", accent = "\xCC\x81";
    const std::string ri_j = "\xF0\x9F\x87\xAF", ri_p = "\xF0\x9F\x87\xB5";
    const std::string man = "\xF0\x9F\x91\xA8", woman = "\xF0\x9F\x91\xA9", girl = "\xF0\x9F\x91\xA7";
    const std::string zwj = "\xE2\x80\x8D";
    const std::string ka = "\xE0\xA4\x95", virama = "\xE0\xA5\x8D", ssa = "\xE0\xA4\xB7", aa = "\xE0\xA4\xBE";
    const auto bytes = [](const std::vector<std::string>& parts) {
        size_t n = 0;
        for (const std::string& p : parts) n += p.size();
        return static_cast<int>(n);
    };
    const struct {
        const char* what;
        std::vector<std::string> parts;  // code points, typed one a frame after "abc"
        int room;                        // bytes left after "abc"
        std::string kept;                // what follows "abc" after the last
        bool cut;
    } cases[] = {
        {"e and its accent, room for the e", {e, accent}, 1, "", true},
        {"e and its accent, room for both", {e, accent}, 3, e + accent, false},
        {"a flag, room for one half", {ri_j, ri_p}, 4, "", true},
        {"a flag, then a letter past the room", {ri_j, ri_p, "x"}, 8, ri_j + ri_p, true},
        {"a family, room for two members", {man, zwj, woman, zwj, girl}, bytes({man, zwj, woman}), "", true},
        {"a conjunct and its vowel sign, room for the conjunct", {ka, virama, ssa, aa}, bytes({ka, virama, ssa}), "",
         true},
        {"a conjunct, room for its first consonant and virama", {ka, virama, ssa}, bytes({ka, virama}), "", true},
        {"a letter that does not fit takes nothing before it", {"d", "x"}, 1, "d", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool pasted : {false, true}) {
            SCOPED_TRACE(pasted ? "pasted" : "typed");
            BTN_tf_state = BTN_tf_state_t();
            BTN_focus = BTN_focus_state();
            max_len = 3 + c.room;
            std::string s = "abc";
            tab_in(&s);
            keys(&s, {{0, 35, BTN_key_pressed}});
            if (pasted) {
                std::string all;
                for (const std::string& p : c.parts) all += p;
                ASSERT_TRUE(clipboard_set_text(all));
                keys(&s, {{22, 'V', ctrl}});
            } else {
                for (const std::string& p : c.parts) {
                    // The one code point p holds.
                    const auto* u = reinterpret_cast<const unsigned char*>(p.data());
                    const int lead_bits[] = {0x7F, 0x1F, 0x0F, 0x07};
                    int cp = u[0] & lead_bits[p.size() - 1];
                    for (size_t k = 1; k < p.size(); ++k) cp = cp << 6 | (u[k] & 0x3F);
                    keys(&s, {{cp, 0, BTN_key_pressed}});
                }
            }
            EXPECT_EQ(s, "abc" + c.kept);
            EXPECT_EQ(BTN_text_field_cut_short(fx, fy), c.cut);
            EXPECT_EQ(selection(), std::make_pair(static_cast<int>(s.size()), static_cast<int>(s.size())));
        }
    }
    BTN_focus = BTN_focus_state();
}

// In a text field too, a character typed in parts that does not fit
// takes with it only what was typed in this run of typing: a click (even
// where the run ended), a paste and a move of the caret end a run.
TEST_F(text_field_test, a_mark_that_does_not_fit_takes_nothing_typed_before_a_click_or_a_paste)
{
    const std::string accent = "\xCC\x81";
    const struct {
        const char* what;
        std::function<void(std::string*)> between;  // after "s" typed at the end
        std::string kept;
    } cases[] = {
        {"nothing: one run", [](std::string*) {}, "Jet"},
        {"a click after the text", [this](std::string* t) { click_at(t, fx + fwidth - 2); }, "Jets"},
        {"Left, Right", [this](std::string* t) {
             keys(t, {{0, 37, BTN_key_pressed}});
             keys(t, {{0, 39, BTN_key_pressed}});
         }, "Jets"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
        max_len = 4;
        std::string s = "Jet";
        tab_in(&s);
        keys(&s, {{0, 35, BTN_key_pressed}});  // End
        keys(&s, {{'s', 'S', BTN_key_pressed}});
        c.between(&s);
        keys(&s, {{0x301, 0, BTN_key_pressed}});
        EXPECT_EQ(s, c.kept);
    }
    // A paste ends the run: an accent pasted after a pasted letter that
    // filled the field does not take the letter with it.
    if (!clipboard_set_text("e")) GTEST_SKIP() << "no clipboard in this session";
    BTN_tf_state = BTN_tf_state_t();
    BTN_focus = BTN_focus_state();
    max_len = 3;
    std::string s = "ab";
    tab_in(&s);
    keys(&s, {{0, 35, BTN_key_pressed}});
    keys(&s, {{22, 'V', ctrl}});
    ASSERT_TRUE(clipboard_set_text(accent));
    keys(&s, {{22, 'V', ctrl}});
    EXPECT_EQ(s, "abe");
    BTN_focus = BTN_focus_state();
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

// A field keeps every mark a row of text keeps, with the focus and
// without: the marks over a stack (Thai's and Lao's vowel and tone,
// Vietnamese's and Yoruba's two accents, Devanagari's reph and
// candrabindu) reach over the frame's top line and those under a
// subscript or a descending letter (Khmer, Arabic) under its bottom line,
// and none is cut.  Against the same text drawn unclipped at the same
// baseline the field shows the same ink rows and at least nine tenths of
// the ink; and the names a cut mark would make look alike are drawn apart.
TEST_F(text_field_test, marks_over_and_under_the_letters_show_whole)
{
    const struct ui_palette saved = ui_palette;
    ui_palette.set_rgb(54, 1, 0, 1);  // the text: magenta
    ui_palette.set_rgb(61, 0, 0, 0);  // the frame: black, as the background
    max_len = 64;
    // The magenta ink of the field's columns, by rows from fy - 12 up:
    // each pixel's amount of ink.
    const auto ink = [&] {
        const std::vector<unsigned char> f = frame();
        std::vector<float> out;
        for (int y = static_cast<int>(fy) - 12; y <= static_cast<int>(fy) + 22; ++y)
            for (int x = static_cast<int>(fx); x < static_cast<int>(fx + fwidth); ++x) {
                const unsigned char* p = &f[(static_cast<size_t>(y) * width + x) * 4];
                out.push_back(p[1] < 60 ? std::min(p[0], p[2]) / 255.0f : 0.0f);
            }
        return out;
    };
    const auto rows_of = [&](const std::vector<float>& pic) {
        std::pair<int, int> r{1 << 20, -1};
        for (size_t i = 0; i < pic.size(); ++i)
            if (pic[i] > 120 / 255.0f) {
                const int y = static_cast<int>(i / static_cast<size_t>(fwidth)) + static_cast<int>(fy) - 12;
                r = {std::min(r.first, y), std::max(r.second, y)};
            }
        return r;
    };
    const auto total = [](const std::vector<float>& pic) {
        float t = 0;
        for (float v : pic) t += v;
        return t;
    };
    const auto clear = [] {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    // The field's picture, with the focus (given by a click past the text's
    // end: the caret there, nothing selected) or without.
    const auto field = [&](std::string s, bool focused) {
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
        if (focused) click_at(&s, fx + fwidth - 2);
        clear();
        begin_idle_frame();
        draw(&s);
        return ink();
    };
    const struct {
        const char* what;
        std::string text;
    } stacks[] = {
        {"Thai vowels and tones", "\u0E1B\u0E35\u0E48 \u0E1F\u0E37\u0E49\u0E19"},
        {"Lao vowel and tone", "\u0E9F\u0EB5\u0ECB \u0E9D\u0EB7\u0EC9"},
        {"Vietnamese", "ti\u1EBFng Vi\u1EC7t \u1EA8 \u1EAA"},
        {"Yoruba", "\u1ECD\u0301m\u1ECD\u0300 \u1EB9\u0300k\u1ECD\u0301"},
        {"Devanagari reph and candrabindu", "\u0930\u094D\u0915\u093F \u0915\u0901"},
        {"Khmer vowels under subscripts", "\u1780\u17D2\u178F\u17BB \u1780\u17D2\u178F\u17BC"},
        {"Arabic kasra and kasratan under final letters", "\u062D\u062C\u0650 \u0628\u064A\u064D"},
    };
    for (const auto& c : stacks) {
        SCOPED_TRACE(c.what);
        // The text unclipped where the field sets it: inside the frame's
        // border lines, its stacks as close as that takes.
        const OGL_line_place place = OGL_place_line(c.text, -4, 9, 1);
        clear();
        {
            const OGL_stack_room room(place.room);
            OGL_draw_string(54, fx, fy + static_cast<float>(place.shift), c.text, 0, 0, 0, 1);
        }
        const std::vector<float> whole = ink();
        for (const bool focused : {false, true}) {
            SCOPED_TRACE(focused ? "with the focus" : "without the focus");
            const std::vector<float> shown = field(c.text, focused);
            EXPECT_EQ(rows_of(shown), rows_of(whole)) << "ink rows of the field against the unclipped text";
            EXPECT_GE(total(shown), 0.9f * total(whole)) << "the ink of the field against the unclipped text";
        }
    }
    for (const auto& [name, other] : names_only_a_mark_tells_apart()) {
        SCOPED_TRACE(name);
        for (const bool focused : {false, true}) {
            const std::vector<float> a = field(name, focused), b = field(other, focused);
            float differ = 0;
            for (size_t i = 0; i < a.size(); ++i) differ += std::abs(a[i] - b[i]);
            EXPECT_GE(differ, 2.0f) << "drawn like " << other << (focused ? " with the focus" : "");
        }
    }
    ui_palette = saved;
}

// A field without the focus shows one line that fits its box: a text with
// line breaks whole (each break drawn as its box), a text wider than the
// box a mark and its end, which tells one name from the next.
TEST_F(text_field_test, a_field_shows_one_line_that_fits)
{
    const std::string dots = BTN_ellipsis;
    struct {
        const char* text;
        float width;
        std::string shown;
    } const cases[] = {
        {"", 100, ""},
        {"abc", 100, "abc"},
        {"first line\nsecond line", 200, "first line\nsecond line"},
        {"first\r\nsecond", 200, "first\r\nsecond"},
        {"\nsecond", 200, "\nsecond"},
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
    // A long text with a break is cut as any other: the mark and its end,
    // the break and the text after it.
    const std::string two = BTN_text_field_shown("a rather long first line of a note\nsecond", 80);
    EXPECT_EQ(two.rfind(dots, 0), 0u) << two;
    EXPECT_EQ(two.substr(two.size() - 7), "\nsecond");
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

// In a right-to-left name a click goes by the letters as drawn: on the
// right half of the rightmost letter the caret goes before the name's first
// letter; at the name's left end (where the field begins), after its last,
// so the end is reached with the mouse too; typed text lands there.
TEST_F(text_field_test, a_click_in_a_right_to_left_name_places_the_caret_by_the_drawn_letters)
{
    const std::string shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    const float whole = OGL_string_width(shalom), first = OGL_string_width(shalom.substr(0, 2));
    std::string s = shalom;
    click_at(&s, fx + whole - first / 4);
    EXPECT_EQ(selection(), std::make_pair(0, 0));
    type(&s, "7");
    EXPECT_EQ(s, "7" + shalom);
    for (const float x : {fx, fx + 1}) {
        s = shalom;
        click_at(&s, x);
        EXPECT_EQ(selection(), std::make_pair(8, 8)) << "after the last letter, drawn leftmost: a click at " << x - fx;
        keys(&s, {{0x5D3, 0, BTN_key_pressed}});
        EXPECT_EQ(s, shalom + "\xD7\x93");
    }
}

// Backspace and Delete remove what the arrows step over: a whole character
// a user sees, so no mark is left to sit on another letter and no conjunct
// is broken.
TEST_F(text_field_test, backspace_and_delete_remove_whole_characters)
{
    max_len = 100;
    const std::string arabic = "\xD9\x85\xD9\x8F\xD8\xAD\xD9\x8E\xD9\x85\xD9\x91\xD9\x8E\xD8\xAF";  // m-u h-a m-sh-a d
    const std::string hindi = "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7\xE0\xA4\xA4\xE0\xA5\x8D\xE0\xA4\xB0"
                              "\xE0\xA4\xBF\xE0\xA4\xAF";  // ksha, tri, ya
    const std::string flag = "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5";
    const struct {
        const char* what;
        std::string text;
        int caret;
        bool forward;  // Delete, else Backspace
        std::string left;
    } cases[] = {
        {"Delete before a pointed Arabic letter", arabic, 4, true, arabic.substr(0, 4) + arabic.substr(8)},
        {"Backspace after it", arabic, 8, false, arabic.substr(0, 4) + arabic.substr(8)},
        {"Backspace after a letter with two marks", arabic, 14, false, arabic.substr(0, 8) + arabic.substr(14)},
        {"Delete before a Devanagari conjunct and its vowel sign", hindi, 9, true, hindi.substr(0, 9) + hindi.substr(21)},
        {"Backspace after it", hindi, 21, false, hindi.substr(0, 9) + hindi.substr(21)},
        {"Backspace after the first conjunct", hindi, 9, false, hindi.substr(9)},
        {"Backspace after a letter and its accent", "e\xCC\x81x", 3, false, "x"},
        {"Backspace after a flag", flag + "a", 8, false, "a"},
        {"Delete before a syllable of jamo", "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8" "a", 0, true, "a"},
        {"Delete before a byte that is not UTF-8", "a\x80" "b", 1, true, "ab"},
        {"Backspace at the start", "ab", 0, false, "ab"},
        {"Delete at the end", "ab", 2, true, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
        std::string s = c.text;
        tab_in(&s);
        OGLE_set_selection_ctx(BTN_tf_context(), c.caret, c.caret);
        keys(&s, {c.forward ? std::array<int, 3>{0, 46, BTN_key_pressed} : std::array<int, 3>{8, 8, BTN_key_pressed}});
        EXPECT_EQ(s, c.left);
        const int at = c.forward || c.left == c.text ? c.caret : c.caret - static_cast<int>(c.text.size() - c.left.size());
        EXPECT_EQ(selection(), std::make_pair(at, at));
    }
    BTN_focus = BTN_focus_state();
}

// After any edit the caret stands between two characters a user sees in
// the text as it now is: a Hangul leading consonant pasted or typed before
// a syllable joins it into one character, and the caret goes after that
// character, not inside it; a letter typed before an accent takes the
// accent; taking out what stood between two jamo joins them, and the caret
// goes before the character they make; a text changed beneath the focused
// field (an undo) keeps the caret on a character's edge.
TEST_F(text_field_test, after_any_edit_the_caret_stands_between_two_characters)
{
    max_len = 100;
    const std::string syllable = "\xEB\x8B\x81";     // U+B2C1
    const std::string leading = "\xE1\x84\xBC";      // U+113C, joins the syllable after it
    const std::string kiyeok = "\xE1\x84\x80", vowel_a = "\xE1\x85\xA1";
    const std::string acute = "\xCC\x81";
    enum edit { paste, type, backspace, del, outside };
    const struct {
        const char* what;
        std::string text;
        int anchor, caret;
        edit how;
        std::string put;
        std::string want;
        int want_anchor, want_caret;
    } cases[] = {
        {"a leading consonant pasted before a syllable", syllable + "x", 0, 0, paste, leading,
         leading + syllable + "x", 6, 6},
        {"the same typed", syllable + "x", 0, 0, type, leading, leading + syllable + "x", 6, 6},
        {"the same pasted in place of a selection: the caret after it, whole", "ab" + syllable, 1, 2,
         paste, leading, "a" + leading + syllable, 7, 7},
        {"a letter pasted before an accent", acute + "x", 0, 0, paste, "e", "e" + acute + "x", 3, 3},
        {"a letter typed before an accent", acute + "x", 0, 0, type, "e", "e" + acute + "x", 3, 3},
        {"Backspace joining two jamo", kiyeok + "a" + vowel_a, 4, 4, backspace, "", kiyeok + vowel_a, 0, 0},
        {"Delete joining two jamo", kiyeok + "a" + vowel_a, 3, 3, del, "", kiyeok + vowel_a, 0, 0},
        {"a selection deleted joining two jamo", kiyeok + "ab" + vowel_a, 3, 5, del, "", kiyeok + vowel_a, 0, 0},
        {"a syllable put beneath the caret", "abcd", 1, 1, outside, kiyeok + vowel_a, kiyeok + vowel_a, 6, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
        std::string s = c.text;
        tab_in(&s);
        OGLE_set_selection_ctx(BTN_tf_context(), c.anchor, c.caret);
        switch (c.how) {
        case paste:
            ASSERT_TRUE(clipboard_set_text(c.put));
            keys(&s, {{22, 'V', ctrl}});
            break;
        case type: {
            uint32_t code = 0;
            ASSERT_GT(plat::utf8_char(c.put.data(), c.put.data() + c.put.size(), &code), 0);
            keys(&s, {{static_cast<int>(code), 0, BTN_key_pressed}});
            break;
        }
        case backspace:
            keys(&s, {{8, 8, BTN_key_pressed}});
            break;
        case del:
            keys(&s, {{0, 46, BTN_key_pressed}});
            break;
        case outside:
            s = c.put;
            begin_idle_frame();
            draw(&s);
            break;
        }
        EXPECT_EQ(s, c.want);
        EXPECT_EQ(selection(), std::make_pair(c.want_anchor, c.want_caret));
    }
    BTN_focus = BTN_focus_state();
}

// A blank other than the space between the words of a field's text is
// drawn as its box, with the focus and without, so the name never passes
// for one with a space: the text's ink reaches a box's width farther right,
// and the caret after it stands as far.
TEST_F(text_field_test, a_blank_other_than_the_space_shows_in_a_field)
{
    const struct ui_palette saved = ui_palette;
    ui_palette.set_rgb(54, 1, 0, 1);  // the text: magenta
    ui_palette.set_rgb(61, 0, 0, 0);  // the frame: black
    max_len = 64;
    const auto right_of_ink = [&](std::string s, bool focused) {
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
        if (focused) click_at(&s, fx + fwidth - 2);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        begin_idle_frame();
        draw(&s);
        const std::vector<unsigned char> f = frame();
        int right = -1;
        for (int y = static_cast<int>(fy) - 4; y <= static_cast<int>(fy) + 9; ++y)
            for (int x = static_cast<int>(fx); x < static_cast<int>(fx + fwidth); ++x) {
                const unsigned char* p = &f[(static_cast<size_t>(y) * width + x) * 4];
                if (p[0] > 120 && p[2] > 120 && p[1] < 60) right = std::max(right, x);
            }
        return right;
    };
    for (const char* blank : {"\u00A0", "\u2004", "\u2005", "\u2008"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(blank)));
        for (const bool focused : {false, true}) {
            SCOPED_TRACE(focused ? "with the focus" : "without the focus");
            const int spaced = right_of_ink("Jet Fold", focused);
            ASSERT_GT(spaced, 0);
            EXPECT_GE(right_of_ink(std::string("Jet") + blank + "Fold", focused), spaced + 5);
        }
    }
    ui_palette = saved;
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

namespace {

// Where `shown`, a form of `text` fitted by one of the fits, cuts it: the
// bytes of the start it keeps and where the end it keeps begins (the whole
// text: 0 and size, keep all of it; "" shown: 0 and size too, nothing
// kept); false when it is no such form.
bool fitted_cut(const std::string& text, const std::string& shown, const std::string& mark, size_t* head,
                size_t* tail)
{
    if (shown == text || shown.empty()) {
        *head = shown.empty() ? 0 : text.size();
        *tail = shown.empty() ? text.size() : 0;
        return true;
    }
    for (size_t m = shown.find(mark); m != std::string::npos; m = shown.find(mark, m + 1)) {
        const size_t rest = shown.size() - m - mark.size();
        if (m + rest < text.size() && text.compare(0, m, shown, 0, m) == 0 &&
            text.compare(text.size() - rest, rest, shown, m + mark.size(), rest) == 0) {
            *head = m;
            *tail = text.size() - rest;
            return true;
        }
    }
    return false;
}

}  // namespace

// Texts of every kind fitted to boxes of every width, at their end and in
// their middle: what shows is the text's own start and end around the mark,
// cut only between the characters a user sees (never between a letter and
// its mark, inside a Hangul syllable of jamo, a CR LF or an emoji sequence),
// no wider than the box, and a wider box shows all that a narrower one does.
TEST_F(text_field_test, fitted_texts_keep_whole_characters_and_a_wider_box_keeps_more)
{
    std::vector<std::string> texts = generated_texts(0xF17104u, 300, 30);
    // Cut before a mark, between jamo, inside CR LF, inside a tag sequence,
    // and a name whose middle fit once kept less in a wider box.
    texts.push_back("Plane e\xCC\x81\xCC\x81\xCC\x81\xCC\x81 Jet.acf");
    texts.push_back("\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB "
                    "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xAB.acf");
    texts.push_back("first line\r\nsecond\r\n\r\nthird.acf");
    texts.push_back("Flag \xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xB3\xF3\xA0\x81\xA3"
                    "\xF3\xA0\x81\xB4\xF3\xA0\x81\xBF Jet.acf");
    texts.push_back("WWWWWWWWWWiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiWWWW.acf");
    for (const std::string& text : texts) {
        const std::vector<char> starts = grapheme_starts(text);
        const float whole = OGL_string_width(text);
        size_t end_tail = text.size() + 1, mid_head = 0, mid_tail = text.size() + 1;
        for (float width = 0; width <= whole + 2; width += std::max(0.5f, whole / 50)) {
            SCOPED_TRACE(::testing::PrintToString(text) + " in " + std::to_string(width));
            const std::string end = BTN_fit_text_end(text, width);
            const std::string middle = BTN_fit_text_middle(text, width);
            EXPECT_LE(OGL_string_width(end), width);
            EXPECT_LE(OGL_string_width(middle), width);
            size_t head, tail;
            ASSERT_TRUE(fitted_cut(text, end, BTN_ellipsis, &head, &tail)) << "fitted at the end: " << end;
            EXPECT_TRUE(head == 0 || head == text.size()) << end;
            EXPECT_TRUE(starts[tail]) << "the end cut inside a character: " << end;
            EXPECT_LE(tail, end_tail) << "a wider box keeps less of the end: " << end;
            end_tail = tail;
            ASSERT_TRUE(fitted_cut(text, middle, BTN_ellipsis, &head, &tail)) << "fitted in the middle: " << middle;
            EXPECT_TRUE(starts[head] && starts[tail]) << "the middle cut inside a character: " << middle;
            EXPECT_GE(head, mid_head) << "a wider box keeps less of the start: " << middle;
            EXPECT_LE(tail, mid_tail) << "a wider box keeps less of the end: " << middle;
            mid_head = head;
            mid_tail = tail;
            if (HasFailure()) return;
        }
    }
}

// Generated texts edited in a field with the mouse and the keys (clicks
// along and beside the field, the arrows with and without Shift, Home, End,
// Backspace and Delete, characters typed that join what stands beside the
// caret, pieces of other texts pasted): the caret and the selection stay
// inside the text, on the edges of the characters a user sees in the text
// as it is after each edit.
TEST_F(text_field_test, generated_texts_clicked_and_edited_keep_the_caret_inside)
{
    max_len = 4000;
    const int pressed = BTN_key_pressed, shifted = BTN_key_pressed | BTN_key_shift;
    // A Hangul leading consonant, a vowel and a final, an acute, a
    // zero-width joiner, a regional indicator, a virama.
    const int joining[] = {0x113C, 0x1161, 0x11A8, 0x301, 0x200D, 0x1F1EF, 0x94D};
    const std::array<std::array<int, 3>, 12> steps = {{{29, 39, pressed},
                                                       {29, 39, shifted},
                                                       {28, 37, pressed},
                                                       {36, 36, shifted},
                                                       {35, 35, pressed},
                                                       {28, 37, shifted},
                                                       {8, 8, pressed},
                                                       {36, 36, pressed},
                                                       {0, 46, pressed},
                                                       {29, 39, shifted},
                                                       {0, 46, pressed},
                                                       {8, 8, pressed}}};
    const std::vector<std::string> texts = generated_texts(0xC4A7104u, 100, 16);
    const auto check = [&](const std::string& s, const std::string& what) {
        const auto sel = selection();
        ASSERT_TRUE(sel.first >= 0 && sel.first <= sel.second && sel.second <= static_cast<int>(s.size())) << what;
        const std::vector<char> starts = grapheme_starts(s);
        EXPECT_TRUE(starts[static_cast<size_t>(sel.first)] && starts[static_cast<size_t>(sel.second)])
            << what << ": the selection " << sel.first << ".." << sel.second << " inside a character of "
            << ::testing::PrintToString(s);
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(::testing::PrintToString(texts[i]));
        std::string s = texts[i];
        tab_in(&s);
        for (float x : {fx - 5, fx + 0.5f, fx + fwidth / 3, fx + fwidth - 1, fx + fwidth + 5}) {
            click_at(&s, x);
            check(s, "a click at " + std::to_string(x));
        }
        // The last click was beside the field: the keys go to it after one
        // in it.
        click_at(&s, fx + fwidth / 2);
        ASSERT_EQ(BTN_focus.focused, BTN_control_id(fx, fy));
        for (size_t k = 0; k < steps.size(); ++k) {
            const size_t before = s.size();
            keys(&s, {steps[k]});
            check(s, "key " + std::to_string(steps[k][1]));
            EXPECT_LE(s.size(), before) << "key " << steps[k][1];
            // Then a character that joins its neighbours typed, or a piece
            // of the next text pasted, where the caret stands.
            if (k % 2) {
                keys(&s, {{joining[(i + k) % std::size(joining)], 0, pressed}});
                check(s, "a joining character typed");
            } else {
                const std::string& other = texts[(i + k + 1) % texts.size()];
                ASSERT_TRUE(clipboard_set_text(other.substr(0, 1 + (i + k) % 7)));
                keys(&s, {{22, 'V', ctrl}});
                check(s, "a paste");
            }
        }
        // At places along the text, each joining character typed, and
        // pasted after a letter.
        const std::vector<char> starts = grapheme_starts(s);
        std::vector<int> places;
        for (size_t at = 0; at <= s.size(); ++at)
            if (starts[at]) places.push_back(static_cast<int>(at));
        // What joins the character after a place: a Hangul leading
        // consonant a syllable or a leading consonant, one a vowel, a vowel
        // a final, a regional indicator another; elsewhere one in turn.
        const auto joiner_for = [&](int at) {
            uint32_t next = 0;
            if (at < static_cast<int>(s.size())) plat::utf8_char(s.data() + at, s.data() + s.size(), &next);
            if ((next >= 0xAC00 && next <= 0xD7A3) || (next >= 0x1100 && next <= 0x115F)) return 0x113C;
            if (next >= 0x1160 && next <= 0x11A7) return 0x1100;
            if (next >= 0x11A8 && next <= 0x11FF) return 0x1161;
            if (next >= 0x1F1E6 && next <= 0x1F1FF) return 0x1F1EF;
            return joining[(i + static_cast<size_t>(at)) % std::size(joining)];
        };
        for (size_t p = 0; p < places.size(); p += std::max<size_t>(1, places.size() / 12)) {
            const int joiner = joiner_for(places[p]);
            OGLE_set_selection_ctx(BTN_tf_context(), places[p], places[p]);
            keys(&s, {{joiner, 0, pressed}});
            check(s, "a joining character typed at " + std::to_string(places[p]));
            char bytes[4];
            const int n = BTN_utf8_encode(static_cast<unsigned>(joiner), bytes);
            ASSERT_TRUE(clipboard_set_text("x" + std::string(bytes, static_cast<size_t>(n))));
            const std::vector<char> now = grapheme_starts(s);
            const int at = std::min(places[p], static_cast<int>(s.size()));
            if (!now[static_cast<size_t>(at)]) continue;
            OGLE_set_selection_ctx(BTN_tf_context(), at, at);
            keys(&s, {{22, 'V', ctrl}});
            check(s, "a letter and a joining character pasted at " + std::to_string(at));
        }
        BTN_focus = BTN_focus_state();
        if (HasFailure()) return;
    }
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

namespace {

constexpr int key_left = 28, key_right = 29;
const std::string hebrew_name = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D.acf";         // shalom.acf
const std::string arabic_name = "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF.acf";         // a joined Arabic word.acf
const std::string mixed_name = "Jet \xD7\x93\xD7\x92\xD7\x9D 747.acf";         // Latin, Hebrew, digits

// What the focused field draws this frame: its text's glyphs (ink box and
// byte offset in the text), its caret's x, its selection boxes.
struct field_drawing {
    std::vector<std::array<float, 4>> ink;
    std::vector<int> at;
    float caret = -1e9f;
    float second = -1e9f;  // the second caret of a direction boundary, when drawn
    std::vector<std::pair<float, float>> boxes;
    float left() const
    {
        float v = 1e9f;
        for (const auto& g : ink) v = std::min(v, g[0]);
        return v;
    }
    float right() const
    {
        float v = -1e9f;
        for (const auto& g : ink) v = std::max(v, g[2]);
        return v;
    }
};

}  // namespace

class bidi_field_test : public text_field_test {
protected:
    float field_width = fwidth;
    int draw_field(std::string* s) { return BTN_text_field(fx, fy, s, 200, "", field_width, 0); }
    int draw(std::string* s) override { return draw_field(s); }
    field_drawing record(std::string* s)
    {
        begin_idle_frame();
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        draw_field(s);
        OGL_draw_record.on = false;
        field_drawing d;
        for (const OGL_draw_item& it : OGL_draw_record.items) {
            if (it.what == draw_text) {
                for (size_t g = 0; g + 3 < it.ink.size(); g += 4) {
                    d.ink.push_back({it.ink[g], it.ink[g + 1], it.ink[g + 2], it.ink[g + 3]});
                    d.at.push_back(it.part_at + it.glyph_at[g / 4]);
                }
            } else if (it.what == draw_caret) {
                if (it.x1 - it.x0 <= 2.01f)
                    (it.y1 - it.y0 >= 10.5f ? d.caret : d.second) = (it.x0 + it.x1) / 2;
                else
                    d.boxes.emplace_back(it.x0, it.x1);
            }
        }
        OGL_draw_record_clear();
        return d;
    }
    void press_key(std::string* s, int ch, int code, int flags = 0)
    {
        BTN_key_to_focus(ch, code, BTN_key_pressed | flags);
        begin_idle_frame();
        draw_field(s);
    }
    void click(std::string* s, float x)
    {
        begin_test_frame(test_mouse{x, fy + 3, 1, 0, 1});
        draw_field(s);
        begin_test_frame(test_mouse{x, fy + 3, 0, 1, 0});
        draw_field(s);
    }
    void arrow(std::string* s, int which) { press_key(s, which, which == key_left ? 37 : 39); }
    // The caret positions from one end of the line on screen to the other,
    // stepping with one arrow until the caret stops: (offset, drawn x) each.
    std::vector<std::pair<int, float>> walk(std::string* s, int direction_key)
    {
        const int back = direction_key == key_left ? key_right : key_left;
        for (int i = 0; i < 40; ++i) arrow(s, back);
        std::vector<std::pair<int, float>> seen;
        for (int i = 0; i < 40; ++i) {
            const field_drawing d = record(s);
            const std::pair<int, int> sel = selection();
            EXPECT_EQ(sel.first, sel.second);
            if (!seen.empty() && seen.back().first == sel.second) break;
            seen.emplace_back(sel.second, d.caret);
            arrow(s, direction_key);
        }
        return seen;
    }
};

// A Hebrew, an Arabic and a mixed name in a field: the name offered
// selected whole shows all of it highlighted; Home and End go to its start
// and end in the stored order, the caret drawn where the next letter goes
// (at the right for a name that reads right to left); the arrows move by
// what is seen, over every character once; the caret never stands past the
// text; a click goes to the side of the letter under it nearer the mouse.
TEST_F(bidi_field_test, right_to_left_and_mixed_names_are_edited_as_read)
{
    const struct {
        std::string name;
        bool rtl;  // the name reads right to left
    } names[] = {{hebrew_name, true}, {arabic_name, true}, {mixed_name, false}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
        std::string s = n.name;
        tab_in(&s);
        field_drawing d = record(&s);
        ASSERT_EQ(selection(), std::make_pair(0, static_cast<int>(s.size())));
        ASSERT_FALSE(d.ink.empty());
        const float left = d.left(), right = d.right();
        // Selected whole: the boxes cover the whole text.
        float covered = 0;
        for (const auto& [x0, x1] : d.boxes) covered += x1 - x0;
        ASSERT_FALSE(d.boxes.empty());
        EXPECT_LE(d.boxes.front().first, left + 1);
        EXPECT_GE(covered, right - left - 2) << "the selection shows all of the name";

        press_key(&s, 0, 36);  // Home
        EXPECT_EQ(selection(), std::make_pair(0, 0));
        d = record(&s);
        if (n.rtl)
            EXPECT_GE(d.caret, right - 1) << "Home: the caret at the right, where the first letter is";
        else
            EXPECT_LE(d.caret, left + 1);
        press_key(&s, 0, 35);  // End
        EXPECT_EQ(selection(), std::make_pair(static_cast<int>(s.size()), static_cast<int>(s.size())));

        // From the left end, Right to the right end and Left back: the
        // caret moves right (left) on screen at every press and passes
        // every character once.
        const std::vector<std::pair<int, float>> rightward = walk(&s, key_right);
        const std::vector<std::pair<int, float>> leftward = walk(&s, key_left);
        // (None of the names has a character drawn within another's glyph.)
        const size_t characters = static_cast<size_t>(
            std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        std::set<int> offsets;
        for (const auto& step : rightward) offsets.insert(step.first);
        EXPECT_EQ(rightward.size(), characters + 1) << "every character passed once";
        EXPECT_EQ(offsets.size(), rightward.size());
        for (size_t i = 0; i < rightward.size(); ++i) {
            EXPECT_GE(rightward[i].second, left - 1) << "the caret never stands past the text";
            EXPECT_LE(rightward[i].second, right + 1) << "the caret never stands past the text";
            if (i) {
                EXPECT_GT(rightward[i].second, rightward[i - 1].second) << "Right moves right";
            }
        }
        ASSERT_EQ(leftward.size(), rightward.size());
        for (size_t i = 0; i < leftward.size(); ++i)
            EXPECT_EQ(leftward[i], rightward[rightward.size() - 1 - i]) << "Left retraces Right";

        // A click near either side of a letter puts the caret at that side,
        // drawn there: one of the places the arrows stop at.
        std::set<int> stops;
        for (const auto& step : rightward) stops.insert(step.first);
        for (size_t g = 0; g < d.ink.size(); ++g) {
            const float width = d.ink[g][2] - d.ink[g][0];
            if (width < 3) continue;
            std::set<int> sides;
            for (const float x : {d.ink[g][0] + 1, d.ink[g][2] - 1}) {
                click(&s, x);
                const std::pair<int, int> sel = selection();
                EXPECT_EQ(sel.first, sel.second);
                EXPECT_EQ(stops.count(sel.second), 1u) << "a click on the letter at " << d.at[g];
                EXPECT_NEAR(record(&s).caret, x, width / 2 + 1.5f) << "a click on the letter at " << d.at[g];
                sides.insert(sel.second);
            }
            EXPECT_EQ(sides.size(), 2u) << "both sides of the letter at " << d.at[g];
        }
    }
    BTN_focus = BTN_focus_state();
}

// At a direction boundary in a field (Hebrew, Arabic and Persian names with
// Latin and digits at either end and in the middle) two carets are drawn,
// read back from the pixels: the caret as high as the field's line where a
// letter of the name's own direction goes, and the lower half of one where
// a letter of the other direction goes; a letter of each direction typed
// there is drawn beside its caret, and Backspace and Delete take a
// character drawn beside one of them.  Inside a run one caret is drawn.
TEST_F(bidi_field_test, at_a_direction_boundary_two_carets_show_where_each_direction_goes)
{
    const std::string shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", dalet = "\xD7\x93";
    const std::string marhaba = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", dal = "\xD8\xAF";
    const std::string iran = "\xD8\xA7\xDB\x8C\xD8\xB1\xD8\xA7\xD9\x86";
    const struct {
        std::string text;
        int caret;
        std::string rtl_letter;
        bool boundary;
    } cases[] = {
        {shalom + " abc 123", 9, dalet, true},    // after the blank, before "abc"
        {shalom + " abc 123", 16, dalet, true},   // the end, after the digits
        {"Jet 747 " + shalom, 16, dalet, true},   // the end, after the Hebrew
        {"Jet 747 " + shalom, 8, dalet, true},    // before the Hebrew
        {"Jet " + marhaba + " 747", 4, dal, true},
        {marhaba + " Jet", 14, dal, true},
        {"Air " + iran + " 2", 4, dal, true},
        {iran + " Air", 14, dal, true},
        {shalom + " abc 123", 4, dalet, false},   // inside the Hebrew
        {"Jet 747 " + shalom, 2, dalet, false},   // inside the Latin
    };
    const struct ui_palette saved = ui_palette;
    ui_palette.set_rgb(54, 1, 1, 1);
    ui_palette.set_rgb(61, 0, 0, 0);
    // The columns lit in one frame and not in the other: the carets, each
    // with its lowest and highest row.
    const auto caret_columns = [&](std::string* s) {
        std::vector<std::vector<unsigned char>> frames;
        for (float pulse : {1.0f, 0.0f}) {
            ui_palette.pulse = pulse;
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            begin_idle_frame();
            draw_field(s);
            frames.push_back(frame());
        }
        std::map<int, std::pair<int, int>> columns;
        for (int y = static_cast<int>(fy) - 8; y <= static_cast<int>(fy) + 14; ++y)
            for (int x = static_cast<int>(fx) - 4; x < static_cast<int>(fx + field_width) + 4; ++x) {
                const size_t i = (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4;
                if (std::abs(frames[0][i] - frames[1][i]) < 60) continue;
                auto& c = columns.try_emplace(x, y, y).first->second;
                c.first = std::min(c.first, y);
                c.second = std::max(c.second, y);
            }
        return columns;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text) + " at " + std::to_string(c.caret));
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
        std::string s = c.text;
        tab_in(&s);
        OGLE_set_selection_ctx(BTN_tf_context(), c.caret, c.caret);
        const OGL_line_carets l = OGL_text_carets(s.data(), s.data() + s.size());
        const float x = fx + l.caret_x(c.caret), second = fx + l.weak_caret_x(c.caret);
        ASSERT_EQ(std::fabs(x - second) > 1, c.boundary);
        const std::map<int, std::pair<int, int>> columns = caret_columns(&s);
        ASSERT_EQ(columns.size(), c.boundary ? 2u : 1u);
        for (const auto& [column, rows] : columns) {
            const bool main = std::fabs(static_cast<float>(column) - x) <= 1;
            ASSERT_TRUE(main || std::fabs(static_cast<float>(column) - second) <= 1) << "a caret at " << column;
            if (main)
                EXPECT_GE(rows.second - rows.first, 9) << "the caret as high as the line";
            else
                EXPECT_LE(rows.second - rows.first, 6) << "the second caret half as high";
        }
        ui_palette.pulse = 1;
        const field_drawing d = record(&s);
        EXPECT_NEAR(d.caret, x, 1);
        if (c.boundary) {
            EXPECT_NEAR(d.second, second, 1);
        }
        // Backspace and Delete take a character drawn beside a caret (a
        // blank, without ink, aside).
        const auto beside = [&](const field_drawing& f, int at) {
            if (s[static_cast<size_t>(at)] == ' ') return true;
            for (size_t g = 0; g < f.ink.size(); ++g) {
                if (f.at[g] != at) continue;
                for (const float edge : {f.ink[g][0], f.ink[g][2]})
                    if (std::fabs(edge - x) <= 2.5f || std::fabs(edge - second) <= 2.5f) return true;
            }
            return false;
        };
        if (c.caret > 0) {
            EXPECT_TRUE(beside(d, static_cast<int>(grapheme_start_before(s, static_cast<size_t>(c.caret)))))
                << "Backspace";
        }
        if (c.caret < static_cast<int>(s.size())) {
            EXPECT_TRUE(beside(d, c.caret)) << "Delete";
        }
        // A letter of each direction typed there is drawn beside the caret
        // of its direction: the name's own at the caret, the other at the
        // second caret.
        const bool name_rtl = OGL_string_rows(s, 5000, 0).front().direction == OGL_text_direction::rtl;
        for (const std::string& letter : {std::string("X"), c.rtl_letter}) {
            const bool own = (letter != "X") == name_rtl;
            std::string typed = s;
            OGLE_set_selection_ctx(BTN_tf_context(), c.caret, c.caret);
            ASSERT_TRUE(clipboard_set_text(letter));
            keys(&typed, {{22, 'V', ctrl}});
            ASSERT_EQ(typed, s.substr(0, static_cast<size_t>(c.caret)) + letter + s.substr(static_cast<size_t>(c.caret)));
            const field_drawing t = record(&typed);
            const float where = own ? x : second;
            bool found = false;
            for (size_t g = 0; g < t.ink.size(); ++g) {
                if (t.at[g] != c.caret) continue;
                found = true;
                EXPECT_LE(t.ink[g][0], where + 2.5f) << letter << " typed";
                EXPECT_GE(t.ink[g][2], where - 2.5f) << letter << " typed";
                EXPECT_TRUE(std::fabs(t.ink[g][0] - where) <= 2.5f || std::fabs(t.ink[g][2] - where) <= 2.5f)
                    << letter << " typed, drawn from " << t.ink[g][0] << " to " << t.ink[g][2] << ", its caret at "
                    << where;
            }
            EXPECT_TRUE(found) << letter;
            OGLE_set_selection_ctx(BTN_tf_context(), c.caret, c.caret + static_cast<int>(letter.size()));
            keys(&typed, {{8, 8, BTN_key_pressed}});
            ASSERT_EQ(typed, s);
        }
    }
    ui_palette = saved;
    BTN_focus = BTN_focus_state();
}

// A Hebrew name much wider than its field, scrolled to keep the caret in
// view at either end: the field shows the part of the name drawn there
// (whole letters, inside the field, the caret among them), and a click on a
// letter in sight puts the caret before that letter; what is typed goes in
// there.
TEST_F(bidi_field_test, a_click_in_a_scrolled_right_to_left_name_goes_to_the_letter_in_sight)
{
    const std::string shin = "\xD7\xA9", lamed = "\xD7\x9C", mem = "\xD7\x9E", dalet = "\xD7\x93";
    std::string words[3];
    for (int i = 0; i < 12; ++i) {
        words[0] += shin;
        words[1] += lamed;
        words[2] += mem;
    }
    const std::string name = words[0] + " " + words[1] + " " + words[2];
    field_width = 60;
    for (int edge : {36, 35}) {
        SCOPED_TRACE(edge == 36 ? "after Home" : "after End");
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
        std::string s = name;
        ASSERT_GT(OGL_string_width(s), 3 * field_width);
        tab_in(&s);
        press_key(&s, 0, edge);
        const field_drawing d = record(&s);
        ASSERT_FALSE(d.ink.empty());
        EXPECT_GE(d.left(), fx - 1);
        EXPECT_LE(d.right(), fx + field_width + 1);
        EXPECT_GE(d.caret, fx - 1) << "the caret in sight";
        EXPECT_LE(d.caret, fx + field_width + 1) << "the caret in sight";
        // Home shows the name's first word (drawn rightmost), End its last.
        const std::string& shown_word = edge == 36 ? words[0] : words[2];
        for (int at : d.at) EXPECT_EQ(s.compare(static_cast<size_t>(at), 2, shown_word, 0, 2), 0) << "a letter at " << at;
        for (size_t g = 0; g < d.ink.size(); ++g) {
            click(&s, (d.ink[g][0] + d.ink[g][2]) / 2);
            EXPECT_EQ(selection(), std::make_pair(d.at[g], d.at[g])) << "click on the letter at " << d.at[g];
        }
        const size_t g = d.ink.size() / 2;
        click(&s, (d.ink[g][0] + d.ink[g][2]) / 2);
        press_key(&s, 0x5D3, 0);
        EXPECT_EQ(s, name.substr(0, static_cast<size_t>(d.at[g])) + dalet + name.substr(static_cast<size_t>(d.at[g])));
    }
    BTN_focus = BTN_focus_state();
}

// Arabic letters join across the place a long name is cut, and change their
// widths there: a name fitted to a box, at its middle or its end, measured
// as it is drawn (shaped whole), is never wider than the box.
TEST_F(text_field_test, arabic_fitted_at_any_width_is_never_wider_than_its_room)
{
    const std::string names[] = {
        "\xD9\x84\xD8\xAD" "P",
        "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF \xD8\xA7\xD9\x84\xD8\xB7\xD9\x8A\xD8\xA7\xD8\xB1.acf",
        "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 2 \xD8\xB7\xD8\xA7\xD8\xA6\xD8\xB1\xD8\xA9 Jet.acf",
        "Jet \xD9\x84\xD8\xAD\xD9\x84\xD8\xAD\xD9\x84\xD8\xAD\xD9\x84\xD8\xAD 7.acf",
    };
    for (const std::string& name : names) {
        const float whole = OGL_string_width(name);
        for (float room = 1; room < whole + 1; room += 0.1f) {
            const std::string middle = BTN_fit_text_middle(name, room);
            const std::string end = BTN_fit_text_end(name, room);
            EXPECT_LE(OGL_string_width(middle), room) << name << " in the middle at " << room << ": " << middle;
            EXPECT_LE(OGL_string_width(end), room) << name << " at its end at " << room << ": " << end;
        }
    }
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

// A field that took no more of what was typed says so: its frame and caret
// are drawn in the mark of a numeric field held at its most, until the user
// makes room.  (This canvas has no interface atlas, so the frame draws
// nothing here: the caret shows the mark.)
TEST_F(text_field_test, a_full_field_shows_it_in_the_held_mark)
{
    const struct ui_palette saved = ui_palette;
    ui_palette.set_rgb(text_edit_full_colour(), 0, 1, 0);  // the mark: pure green, found nowhere else
    ui_palette.pulse = 1;                                   // the caret at its brightest
    const auto marked_pixels = [&](std::string* s) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        begin_idle_frame();
        draw(s);
        const std::vector<unsigned char> f = frame();
        int n = 0;
        for (int y = static_cast<int>(fy) - 10; y <= static_cast<int>(fy) + 16; ++y)
            for (int x = static_cast<int>(fx) - 10; x < static_cast<int>(fx + fwidth) + 10; ++x) {
                const unsigned char* p = &f[(static_cast<size_t>(y) * width + x) * 4];
                n += p[1] > 100 && p[0] < 60 && p[2] < 60;
            }
        return n;
    };
    max_len = 3;
    std::string s = "ab";
    tab_in(&s);
    keys(&s, {{0, 35, BTN_key_pressed}});
    type(&s, "c");
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(marked_pixels(&s), 0) << "a field at its limit that took all that was typed";
    type(&s, "d");
    EXPECT_EQ(s, "abc");
    EXPECT_GE(marked_pixels(&s), 8) << "the field is full: its caret marked";
    keys(&s, {{8, 8, BTN_key_pressed}});
    EXPECT_EQ(marked_pixels(&s), 0) << "room made: no mark";
    ui_palette = saved;
    BTN_focus = BTN_focus_state();
}

// Every text field is one line, not only the Save dialog's name: a name
// pasted with line breaks into a plain field (a weight station's name)
// goes in without them, the caret at its end.
TEST_F(text_field_test, a_plain_field_takes_a_pasted_line_break_as_the_save_field_does)
{
    max_len = 40;
    for (const std::string& pasted : {std::string("Ab\r\ncd"), std::string("Ab\ncd"), std::string("Ab\xE2\x80\xA8" "cd"),
                                      std::string("Ab\xC2\x85" "cd")}) {
        SCOPED_TRACE(::testing::PrintToString(pasted));
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
        std::string s = "x";
        tab_in(&s);
        if (!clipboard_set_text(pasted)) GTEST_SKIP() << "no clipboard in this session";
        keys(&s, {{22, 'V', ctrl}});
        type(&s, "X");
        EXPECT_EQ(s, "AbcdX");
        EXPECT_EQ(selection(), std::make_pair(5, 5));
    }
    BTN_focus = BTN_focus_state();
}

// A name read with a line break in it (CR LF, CR, LF, NEL, the line or the
// paragraph separator: the file's or the panel's text may hold one) is one
// line in its field: without the focus the whole of it is drawn, the break
// as its box and the text after it; with the focus too, and the caret at
// its end is drawn there, after that text.  The caret steps over the break
// as one character (CR LF too), and the text is left byte for byte as it
// was read.
TEST_F(bidi_field_test, a_field_shows_all_of_a_name_with_a_line_break_and_its_caret)
{
    for (const std::string brk : {"\r\n", "\r", "\n", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        SCOPED_TRACE(::testing::PrintToString(brk));
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
        const std::string read = "S0 a" + brk + "b";
        std::string name = read;
        const int b_at = static_cast<int>(read.size()) - 1;
        const float before_b = fx + OGL_string_width("S0 a" + brk), whole = fx + OGL_string_width(read);
        const auto drawn_at = [](const field_drawing& d, int at) {
            for (size_t i = 0; i < d.at.size(); ++i)
                if (d.at[i] == at) return static_cast<int>(i);
            return -1;
        };
        for (const bool focused : {false, true}) {
            SCOPED_TRACE(focused ? "with the focus" : "without the focus");
            if (focused) {
                tab_in(&name);
                press_key(&name, 0, 35);  // End
                EXPECT_EQ(selection(), std::make_pair(b_at + 1, b_at + 1));
            }
            const field_drawing d = record(&name);
            EXPECT_GE(drawn_at(d, 4), 0) << "the break not drawn";
            const int b = drawn_at(d, b_at);
            ASSERT_GE(b, 0) << "the text after the break not drawn";
            EXPECT_GE(d.ink[static_cast<size_t>(b)][0], before_b - 1) << "b drawn over the break";
            EXPECT_LE(d.right(), whole + 1);
            if (focused) {
                EXPECT_NEAR(d.caret, whole, 1.5f) << "no caret after the b";
            } else {
                EXPECT_EQ(d.caret, -1e9f);
            }
        }
        // Left: before the b, then before the break, one character whatever its bytes.
        arrow(&name, key_left);
        EXPECT_EQ(selection(), std::make_pair(b_at, b_at));
        arrow(&name, key_left);
        EXPECT_EQ(selection(), std::make_pair(4, 4));
        EXPECT_EQ(name, read) << "the name changed without an edit";
    }
    BTN_focus = BTN_focus_state();
}
