// Editing in the table, as key sequences on a real context: the edit text,
// what is written back, Tab walking, completion, the item lists and the one
// list open at a time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/sys_services.h"
#include "gui/gui_pending_edit.h"
#include "gui/pnl_table.h"
#include "ogl/OGL_draw_record.h"
#include "pnl_table_canvas.h"
#include "pnl_table_fake.h"
#include "support/test_support.h"

namespace {

class table_edit_test : public table_canvas_test {
protected:
    table_edit_test() : table_canvas_test(ident_images, 0) {}
    // Presses the cell (column, row) of a table at rect.
    int press(pnl_table& t, int column, int row)
    {
        return t.mouse_down(rect, static_cast<int>(t.column_left(column)) + 30, row * 18 + 9, 0);
    }
    // One 200-wide column, a first frame, then the cell (column, row)
    // pressed: what the press gave.
    int drawn_and_pressed(pnl_table& t, int column, int row)
    {
        t.set_column(0, 200, 0);
        frame_with(t, {});
        return press(t, column, row);
    }
};

pnl_table_cell editable(int kind, const std::string& text = "")
{
    pnl_table_cell c;
    c.kind = kind;
    c.text = text;
    c.editable = 1;
    c.width = 4;
    c.decimals = 2;
    return c;
}

TEST_F(table_edit_test, escape_keeps_enter_writes_and_numbers_are_read_whole)
{
    const struct {
        int kind;
        std::vector<table_key> keys;
        std::vector<std::string> calls;
        const char* edit_text;
    } cases[] = {
        // A new edit selects all: typing replaces the text.
        {pnl_cell_text, {{'X', 0, 0}, {'y', 0, 0}, {13, 13, 0}}, {"set 0 0 text Xy"}, "Xy"},
        {pnl_cell_text, {{'X', 0, 0}, {27, 27, 0}}, {}, "X"},
        // A number is read as the panel text reads it: digits followed by
        // letters, and letters alone, are no number, and nothing is written.
        {pnl_cell_int, {{'1', 0, 0}, {'2', 0, 0}, {13, 13, 0}}, {"set 0 0 int 12"}, "12"},
        {pnl_cell_int, {{'1', 0, 0}, {'2', 0, 0}, {'a', 0, 0}, {'b', 0, 0}, {13, 13, 0}}, {}, "12ab"},
        {pnl_cell_float, {{'a', 0, 0}, {'b', 0, 0}, {13, 13, 0}}, {}, "ab"},
        // Backspace (8) through the engine; key-up entries are not typed.
        {pnl_cell_text, {{'a', 0, 0}, {'b', 0, 0}, {8, 8, 0}, {'z', 0, BTN_key_released}, {13, 13, 0}},
         {"set 0 0 text a"}, "a"},
    };
    for (const auto& k : cases) {
        fake_content c(1, 3);
        c.at(0, 0) = editable(k.kind, "old");
        pnl_table t(&c, 18, nullptr);
        ASSERT_EQ(drawn_and_pressed(t, 0, 0), 1);
        ASSERT_EQ(t.editing, 1);
        int a = -1, e = -1;
        t.edit.get_selection(&a, &e);
        EXPECT_EQ(a, 0);
        EXPECT_EQ(e, static_cast<int>(t.edit.text().size()));
        frame_with(t, k.keys);
        EXPECT_EQ(c.calls, k.calls) << k.edit_text;
        EXPECT_EQ(t.edit.text(), k.edit_text);
        EXPECT_EQ(t.editing, 0);
    }
}

// An edit that ends with the text the cell showed when it began writes
// nothing back, however it ends: a number held to more decimals than the
// cell shows keeps them (7.125 shown on two), and the content is not asked
// to set anything (the property sheet would copy the value to every
// selected instrument).  Text typed and taken back again is no edit either.
TEST_F(table_edit_test, an_edit_that_changed_nothing_writes_nothing_whatever_ends_it)
{
    const std::vector<table_key> end = {{0, 35, 0}};  // End: the caret after the text
    const struct {
        const char* what;
        std::function<void(pnl_table&, const std::string& shown)> act;
    } cases[] = {
        {"Return", [this](pnl_table& t, const std::string&) { frame_with(t, {{13, 13, 0}}); }},
        {"Tab to the next cell", [this](pnl_table& t, const std::string&) { frame_with(t, {{9, 9, 0}}); }},
        {"Shift+Tab", [this](pnl_table& t, const std::string&) {
             frame_with(t, {{9, 9, BTN_key_shift}});
         }},
        {"a click in another cell", [this](pnl_table& t, const std::string&) { press(t, 0, 1); }},
        {"the write-back a command runs first", [this](pnl_table& t, const std::string&) {
             gui_commit_pending_edits();
             frame_with(t, {});
         }},
        {"another control takes the focus", [this](pnl_table& t, const std::string&) {
             frame_with(t, {});
             BTN_focus.focused = t.focus_id + 1;
             frame_with(t, {});
         }},
        {"the shown text typed over it, Return", [this](pnl_table& t, const std::string& shown) {
             frame_with(t, typed(shown + "\r"));
         }},
        {"a digit typed and taken back, Return", [this, &end](pnl_table& t, const std::string&) {
             frame_with(t, end);
             frame_with(t, typed("9\b\r"));
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        BTN_focus = BTN_focus_state();
        fake_content c(1, 3);
        c.at(0, 0) = editable(pnl_cell_float);
        c.at(0, 0).float_value = 7.125f;
        c.at(0, 1) = editable(pnl_cell_text, "dial");
        c.at(0, 2) = editable(pnl_cell_int);
        c.at(0, 2).int_value = 3;
        pnl_table t(&c, 18, nullptr);
        ASSERT_EQ(drawn_and_pressed(t, 0, 0), 1);
        ASSERT_TRUE(t.editing);
        const std::string shown = t.edit.text();
        ASSERT_EQ(shown.size(), 4u) << shown;  // the number on two decimals
        k.act(t, shown);
        EXPECT_TRUE(c.calls.empty()) << ::testing::PrintToString(c.calls);
        EXPECT_EQ(c.at(0, 0).float_value, 7.125f);
        EXPECT_FALSE(t.editing && t.edit_row == 0) << "the edit of the number ended";
    }
    // The same ends with a number typed write it.
    fake_content c(1, 3);
    c.at(0, 0) = editable(pnl_cell_float);
    c.at(0, 0).float_value = 7.125f;
    pnl_table t(&c, 18, nullptr);
    drawn_and_pressed(t, 0, 0);
    frame_with(t, typed("7.5"));
    gui_commit_pending_edits();
    EXPECT_EQ(c.calls, std::vector<std::string>{"set 0 0 float 7.500000"});
}

// A cell's text written back changed is reported as the user's edit
// (BTN_note_edit, which marks the aircraft changed): not when Escape drops
// it, nor when Return writes back what the cell held.
TEST_F(table_edit_test, only_a_changed_cell_is_reported_to_the_edit_hook)
{
    static int notes;
    void (*const kept)() = BTN_value_edited_hook;
    BTN_value_edited_hook = [] { ++notes; };
    const struct {
        int kind;
        std::vector<table_key> keys;
        int notes;
    } cases[] = {
        {pnl_cell_text, {{'X', 0, 0}, {13, 13, 0}}, 1},
        {pnl_cell_text, {{'X', 0, 0}, {27, 27, 0}}, 0},
        {pnl_cell_text, {{'o', 0, 0}, {'l', 0, 0}, {'d', 0, 0}, {13, 13, 0}}, 0},
        {pnl_cell_int, {{'1', 0, 0}, {'2', 0, 0}, {13, 13, 0}}, 1},
    };
    for (const auto& k : cases) {
        fake_content c(1, 3);
        c.at(0, 0) = editable(k.kind, "old");
        pnl_table t(&c, 18, nullptr);
        ASSERT_EQ(drawn_and_pressed(t, 0, 0), 1);
        notes = 0;
        frame_with(t, k.keys);
        EXPECT_EQ(t.editing, 0);
        EXPECT_EQ(notes, k.notes) << k.kind << " " << t.edit.text();
    }
    BTN_value_edited_hook = kept;
}

TEST_F(table_edit_test, tab_walks_the_editable_cells_and_wraps_between_lowest_and_top_row)
{
    fake_content c(2, 3);
    for (int r = 0; r < 3; ++r) {
        c.at(0, r) = editable(pnl_cell_text, "a" + std::to_string(r));
        c.at(1, r) = editable(pnl_cell_int);
    }
    c.at(1, 1).editable = 0;  // skipped by the walk
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 100, 0);
    t.set_column(1, 100, 0);
    frame_with(t, {});
    press(t, 1, 0);  // the last cell of the lowest row
    frame_with(t, {{'7', 0, 0}, {9, 9, 0}});
    EXPECT_EQ(t.edit_column, 0);
    EXPECT_EQ(t.edit_row, 2);
    EXPECT_EQ(t.editing, 1);
    EXPECT_EQ(t.edit.text(), "a2");
    frame_with(t, {{9, 9, BTN_key_shift}});
    EXPECT_EQ(t.edit_column, 1);
    EXPECT_EQ(t.edit_row, 0);
    // Forward from (0, 1): (1, 1) is not editable, so (0, 0).
    press(t, 0, 1);
    frame_with(t, {{9, 9, 0}});
    EXPECT_EQ(t.edit_column, 0);
    EXPECT_EQ(t.edit_row, 0);
    // The cell typed in was written back as Tab left it; the cells Tab
    // only passed through changed nothing and were not.
    EXPECT_EQ(c.calls, std::vector<std::string>{"set 1 0 int 7"});

    // With a single editable cell, Tab commits and ends.
    fake_content one(2, 2);
    one.at(1, 1) = editable(pnl_cell_text, "only");
    pnl_table u(&one, 18, nullptr);
    u.set_column(0, 100, 0);
    u.set_column(1, 100, 0);
    rect = gui_rect{0, 0, 200, 36};
    frame_with(u, {});
    press(u, 1, 1);
    frame_with(u, {{'o', 0, 0}, {'n', 0, 0}, {'e', 0, 0}, {9, 9, 0}});
    EXPECT_EQ(u.editing, 0);
    EXPECT_EQ(one.calls, (std::vector<std::string>{"set 1 1 text one"}));
}

std::vector<std::string> suggestions_made;
void suggest_names(const std::string& text, std::vector<std::string>& items)
{
    items.clear();
    for (int i = 0; i < 30; ++i) items.push_back(text + std::to_string(i));
    suggestions_made.push_back(text);
}
int complete_name(std::string& text)
{
    text += "_xyz";
    return 1;
}

TEST_F(table_edit_test, a_completion_keeps_the_selection_in_place_from_the_end)
{
    fake_content c(1, 3);
    c.at(0, 0) = editable(pnl_cell_suggest, "abcd");
    c.at(0, 0).suggest = suggest_names;
    c.at(0, 0).complete = complete_name;
    pnl_table t(&c, 18, nullptr);
    drawn_and_pressed(t, 0, 0);
    EXPECT_EQ(t.list_open, 1);
    EXPECT_EQ(gui_focus_holder(), static_cast<gui_widget*>(&t));
    t.edit.set_selection(1, 2);
    frame_with(t, {{9, 9, 0}});
    EXPECT_EQ(t.edit.text(), "abcd_xyz");
    int a = -1, e = -1;
    t.edit.get_selection(&a, &e);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(e, 6);
    EXPECT_EQ(t.editing, 1);  // Tab completed instead of walking
    EXPECT_TRUE(c.calls.empty());
    // Typing refreshes the suggestions from the new text.
    suggestions_made.clear();
    frame_with(t, typed("Q"));
    ASSERT_FALSE(suggestions_made.empty());
    EXPECT_EQ(suggestions_made.back(), "abcd_Qyz");
    t.end_edit(0);
    EXPECT_EQ(gui_focus_holder(), nullptr);
}

TEST_F(table_edit_test, a_long_list_is_shifted_onto_the_window_and_scrolls_at_its_edges)
{
    window_record.client_h = 100;
    fake_content c(1, 3);
    c.at(0, 2) = editable(pnl_cell_choice, "a-b-c-d-e-f-g-h-i-j");
    c.at(0, 2).int_value = 2;
    pnl_table t(&c, 18, nullptr);
    drawn_and_pressed(t, 0, 2);
    ASSERT_EQ(t.list_open, 1);
    // Ten items: 10 x 18 + 24 points, taller than the window: moved (its
    // bottom onto the window's, last), not cut.
    EXPECT_FLOAT_EQ(t.list_rect[3] - t.list_rect[1], 204);
    EXPECT_FLOAT_EQ(t.list_rect[1], 0);
    EXPECT_FLOAT_EQ(t.list_rect[0], 0);
    // The pick on the upper border of the item band names the last item.
    EXPECT_EQ(t.mouse_down(rect, static_cast<int>(t.list_rect[0]) + 20, static_cast<int>(t.list_rect[3]) - 12, 0), 1);
    EXPECT_EQ(c.calls, (std::vector<std::string>{"set 0 2 int 9"}));
    EXPECT_EQ(t.list_open, 0);

    // A suggestion list of 30 items anchored 46 points up shows one,
    // int((46 - 24) / 18), the last; the mouse in its bottom 24 points
    // scrolls it one item a frame toward the first, in its top 24 points back.
    fake_content s(1, 3);
    s.at(0, 2) = editable(pnl_cell_suggest, "n");
    s.at(0, 2).suggest = suggest_names;
    pnl_table u(&s, 18, nullptr);
    drawn_and_pressed(u, 0, 2);
    ASSERT_EQ(u.list_open, 1);
    EXPECT_EQ(u.list_shown(), 1);
    EXPECT_EQ(u.list_first, 29);
    ui_mouse.x = u.list_rect[0] + 10;
    ui_mouse.y = u.list_rect[1] + 5;
    frame_with(u, {});
    frame_with(u, {});
    EXPECT_EQ(u.list_first, 27);
    ui_mouse.y = u.list_rect[3] - 5;
    frame_with(u, {});
    EXPECT_EQ(u.list_first, 28);
    // Opening a list in another table closes this one.
    t.open_choice_list(0, 2, c.at(0, 2), 10, 10);
    EXPECT_EQ(u.list_open, 0);
    EXPECT_EQ(t.list_open, 1);
    EXPECT_EQ(gui_focus_holder(), static_cast<gui_widget*>(&t));
    t.focus_lost();
    gui_drop_focus(&t);
}

TEST_F(table_edit_test, a_paste_leaves_the_caret_after_the_pasted_text)
{
    if (!clipboard_set_text("PASTE")) GTEST_SKIP() << "no clipboard in this session";
    std::string back;
    if (!clipboard_get_text(back) || back != "PASTE") GTEST_SKIP() << "no clipboard in this session";
    fake_content c(1, 3);
    c.at(0, 0) = editable(pnl_cell_text, "abcdef");
    pnl_table t(&c, 18, nullptr);
    drawn_and_pressed(t, 0, 0);
    t.edit.set_selection(1, 5);
    frame_with(t, {{22, 86, BTN_key_ctrl}});
    EXPECT_EQ(t.edit.text(), "aPASTEf");
    int a = -1, e = -1;
    t.edit.get_selection(&a, &e);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(e, 6);
}

// A cell holding a Hebrew word, edited: Home and End go to its start and
// end in the stored order, the arrows move by what is seen (Left from the
// start, drawn rightmost, goes to the next letter), a click goes to the
// side of the letter under it nearer the mouse, so at the cell's left end
// to the word's end.
TEST_F(table_edit_test, a_right_to_left_cell_is_edited_as_read)
{
    const std::string shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    fake_content c(1, 3);
    c.at(0, 0) = editable(pnl_cell_text, shalom);
    pnl_table t(&c, 18, nullptr);
    drawn_and_pressed(t, 0, 0);
    ASSERT_TRUE(t.editing);
    auto selection = [&]() {
        int a = -1, e = -1;
        t.edit.get_selection(&a, &e);
        return std::make_pair(a, e);
    };
    const struct {
        table_key k;
        int want;
    } steps[] = {
        {{0, 36, 0}, 0},             // Home: the start, drawn at the right
        {{28, 37, 0}, 2},            // Left: one letter on, leftward
        {{28, 37, 0}, 4},
        {{29, 39, 0}, 2},            // Right: back toward the start
        {{29, 39, 0}, 0},
        {{29, 39, 0}, 0},            // at the right end Right stays
        {{0, 35, 0}, 8},             // End: the end, drawn at the left
        {{28, 37, 0}, 8},            // at the left end Left stays
        {{29, 39, 0}, 6},
    };
    for (const auto& st : steps) {
        frame_with(t, {st.k});
        EXPECT_EQ(selection(), std::make_pair(st.want, st.want)) << "key " << st.k.code;
    }
    float r[4];
    t.edit.edit_frame_rect(r);
    const float whole = OGL_string_width(shalom), first = OGL_string_width(shalom.substr(0, 2));
    // On the right of the rightmost letter (the first): before it; on the
    // left of the leftmost (the last): after it, the end.
    const std::pair<float, int> clicks[] = {{r[0] + whole - first / 4, 0}, {r[0] + 1.5f, 8}};
    for (const auto& [x, want] : clicks) {
        t.mouse_down(rect, static_cast<int>(x), 9, 0);
        EXPECT_EQ(selection(), std::make_pair(want, want)) << "click at " << x - r[0];
        t.mouse_up(rect, static_cast<int>(x), 9, 0);
    }
    frame_with(t, typed("7"));
    EXPECT_EQ(t.edit.text(), shalom + "7");
}

// A cell's text read with a line break in it (CR LF, CR, LF, NEL, the line
// or the paragraph separator) is edited as one line, as it is drawn: the
// text after the break stays on the line, End puts the caret after it,
// drawn right of the whole text, and Left steps back over the break as one
// character; the text stays as it was read.
TEST_F(table_edit_test, a_cell_with_a_line_break_is_edited_as_one_line)
{
    for (const std::string brk : {"\r\n", "\r", "\n", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        SCOPED_TRACE(::testing::PrintToString(brk));
        const std::string read = "S0 a" + brk + "b";
        const int end = static_cast<int>(read.size());
        fake_content c(1, 3);
        c.at(0, 0) = editable(pnl_cell_text, read);
        pnl_table t(&c, 18, nullptr);
        drawn_and_pressed(t, 0, 0);
        ASSERT_TRUE(t.editing);
        auto caret = [&]() {
            int a = -1, e = -1;
            t.edit.get_selection(&a, &e);
            EXPECT_EQ(a, e);
            return e;
        };
        frame_with(t, {{0, 35, 0}});  // End
        EXPECT_EQ(caret(), end);
        EXPECT_EQ(OGLE_line_lookup(t.edit.context(), end), 0) << "the caret on a line of its own";
        EXPECT_NEAR(OGLE_caret_x(t.edit.context(), end), OGL_string_width(read), 0.5f) << "the caret not after the text";
        frame_with(t, {{28, 37, 0}});
        EXPECT_EQ(caret(), end - 1);
        frame_with(t, {{28, 37, 0}});
        EXPECT_EQ(caret(), 4) << "the break not one character";
        EXPECT_EQ(t.edit.text(), read);
    }
}

// Backspace and Delete in a cell take a whole character a user sees: an
// Arabic letter with its marks, a Devanagari conjunct with its vowel sign.
TEST_F(table_edit_test, backspace_and_delete_take_whole_characters)
{
    const std::string arabic = "\xD9\x85\xD9\x8F\xD8\xAD\xD9\x8E\xD9\x85\xD9\x91\xD9\x8E\xD8\xAF";
    const std::string hindi = "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7\xE0\xA4\xA4\xE0\xA5\x8D\xE0\xA4\xB0"
                              "\xE0\xA4\xBF\xE0\xA4\xAF";
    const struct {
        std::string text;
        int caret;
        table_key k;
        std::string left;
    } cases[] = {
        {arabic, 4, {0, 46, 0}, arabic.substr(0, 4) + arabic.substr(8)},
        {arabic, 8, {8, 8, 0}, arabic.substr(0, 4) + arabic.substr(8)},
        {hindi, 9, {0, 46, 0}, hindi.substr(0, 9) + hindi.substr(21)},
        {hindi, 9, {8, 8, 0}, hindi.substr(9)},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.text + " at " + std::to_string(cs.caret));
        fake_content c(1, 3);
        c.at(0, 0) = editable(pnl_cell_text, cs.text);
        pnl_table t(&c, 18, nullptr);
        drawn_and_pressed(t, 0, 0);
        ASSERT_TRUE(t.editing);
        t.edit.set_selection(cs.caret, cs.caret);
        frame_with(t, {cs.k});
        EXPECT_EQ(t.edit.text(), cs.left);
    }
}

// After an edit in a cell the caret stands between two characters a user
// sees: a Hangul leading consonant typed or pasted before a syllable joins
// it, and the caret goes after the character they make; Backspace taking
// out what stood between two jamo leaves it before theirs.
TEST_F(table_edit_test, after_an_edit_the_caret_stands_between_two_characters)
{
    const std::string syllable = "\xEB\x8B\x81", leading = "\xE1\x84\xBC";
    const std::string kiyeok = "\xE1\x84\x80", vowel_a = "\xE1\x85\xA1";
    const bool clipboard = clipboard_set_text(leading);
    const struct {
        std::string text;
        int caret;
        std::vector<table_key> keys;
        std::string want;
        int want_caret;
    } cases[] = {
        {syllable + "x", 0, {{0x113C, 0, 0}}, leading + syllable + "x", 6},
        {syllable + "x", 0, {{22, 86, BTN_key_ctrl}}, leading + syllable + "x", 6},
        {"x" + syllable, 1, {{22, 86, BTN_key_ctrl}}, "x" + leading + syllable, 7},
        {kiyeok + "a" + vowel_a, 4, {{8, 8, 0}}, kiyeok + vowel_a, 0},
        {kiyeok + "a" + vowel_a, 3, {{0, 46, 0}}, kiyeok + vowel_a, 0},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(::testing::PrintToString(cs.text) + " at " + std::to_string(cs.caret));
        if (cs.keys[0].code == 86 && !clipboard) continue;
        fake_content c(1, 3);
        c.at(0, 0) = editable(pnl_cell_text, cs.text);
        pnl_table t(&c, 18, nullptr);
        drawn_and_pressed(t, 0, 0);
        ASSERT_TRUE(t.editing);
        t.edit.set_selection(cs.caret, cs.caret);
        frame_with(t, cs.keys);
        EXPECT_EQ(t.edit.text(), cs.want);
        int a = -1, e = -1;
        t.edit.get_selection(&a, &e);
        EXPECT_EQ(std::make_pair(a, e), std::make_pair(cs.want_caret, cs.want_caret));
    }
}

// A cell with a limit in bytes takes keys as a text field at its limit
// does: it stops taking characters once full, keeps only whole characters of
// a paste, and leaves out what is typed to complete a character it could not
// keep; Return writes back just what the cell shows.
TEST_F(table_edit_test, a_cell_with_a_limit_stops_taking_characters_at_it)
{
    const std::string ka = "\u0e01", kha = "\u0e02", kho = "\u0e04", ngo = "\u0e07";
    const std::string man = "\U0001F468", zwj = "\u200d", woman = "\U0001F469", girl = "\U0001F467";
    const auto keys_of = [](const std::vector<unsigned> code_points) {
        std::vector<table_key> out;
        for (unsigned cp : code_points) out.push_back({static_cast<int>(cp), 0, 0});
        return out;
    };
    const bool clipboard = clipboard_set_text(ka + kha + kho + ngo);
    const struct {
        int limit;
        std::string text;
        int caret;
        std::vector<table_key> keys;
        std::string kept;
    } cases[] = {
        {6, "", 0, keys_of({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}), "abcdef"},
        {7, "", 0, keys_of({0x0e01, 0x0e02, 0x0e04}), ka + kha},
        // Typed in the middle at the limit, the text's end stays.
        {7, "x" + ka + kha, 1, keys_of({0x0e04}), "x" + ka + kha},
        // An accent that does not fit takes its letter with it.
        {4, "", 0, keys_of({'e', 0x0301, 'a', 0x0301}), "e\xcc\x81"},
        // A family of joined emoji that does not fit goes whole, and
        // nothing typed after it is taken: no letter is glued on in its
        // place.
        {12, "ab", 2, keys_of({0x1F468, 0x200d, 0x1F469, 0x200d, 0x1F467, 'z'}), "ab"},
        // Thai typed past the limit keeps the syllables that fit whole:
        // ผู้ใหญ่ปี่ฟื้น within 19 bytes is ผู้ให, not ผู้ใหน.
        {19, "", 0, keys_of({0xE1C, 0xE39, 0xE49, 0xE43, 0xE2B, 0xE0D, 0xE48, 0xE1B, 0xE35, 0xE48, 0xE1F, 0xE37, 0xE49, 0xE19}),
         "\u0e1c\u0e39\u0e49\u0e43\u0e2b"},
        {0, "", 0, keys_of({0x1F468, 0x200d, 0x1F469, 0x200d, 0x1F467}), man + zwj + woman + zwj + girl},
        {7, "", 0, {{22, 86, BTN_key_ctrl}}, ka + kha},
        {9, "", 0, {{22, 86, BTN_key_ctrl}, {'q', 0, 0}}, ka + kha + kho},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(::testing::PrintToString(cs.kept) + " within " + std::to_string(cs.limit));
        if (cs.keys[0].code == 86 && !clipboard) continue;
        fake_content c(1, 3);
        c.at(0, 0) = editable(pnl_cell_text, cs.text);
        c.at(0, 0).max_bytes = cs.limit;
        pnl_table t(&c, 18, nullptr);
        drawn_and_pressed(t, 0, 0);
        ASSERT_TRUE(t.editing);
        t.edit.set_selection(cs.caret, cs.caret);
        for (const table_key& k : cs.keys) frame_with(t, {k});
        EXPECT_EQ(t.edit.text(), cs.kept);
        frame_with(t, {{13, 13, 0}});
        // A text that came out as it was is no edit: nothing is written.
        std::vector<std::string> written;
        if (cs.kept != cs.text) written.push_back("set 0 0 text " + cs.kept);
        EXPECT_EQ(c.calls, written);
    }
}

// A character typed in parts that does not fit a 19-byte name cell takes
// with it only what was typed in this run of typing: a paste, a move of
// the caret (even back to where the run ended) and a click end a run, so
// no text that was there before, and nothing pasted, is lost.
TEST_F(table_edit_test, a_mark_that_does_not_fit_takes_nothing_that_was_there)
{
    if (!clipboard_set_text("e")) GTEST_SKIP() << "no clipboard in this session";
    std::string back;
    if (!clipboard_get_text(back) || back != "e") GTEST_SKIP() << "no clipboard in this session";
    const std::string acute = "\xCC\x81", diaeresis = "\xCC\x88", us = "\xF0\x9F\x87\xBA";  // U+1F1FA
    const std::string a16(16, 'a'), x10(10, 'x'), x15(15, 'x'), x16(16, 'x'), x18(18, 'x');
    // One step: keys typed, or a text pasted (Ctrl+V), or a click past the
    // end of the text (the caret put after it).
    struct step {
        std::vector<table_key> keys;
        std::string paste;
        bool click_after_end = false;
    };
    const table_key home{0, 36, 0}, end{0, 35, 0}, left{0, 37, 0}, right{0, 39, 0};
    const auto key = [](int cp) { return step{{{cp, 0, 0}}, "", false}; };
    const auto move = [](table_key k) { return step{{k}, "", false}; };
    const auto paste = [](const std::string& text) { return step{{}, text, false}; };
    const struct {
        const char* what;
        std::string text;
        std::vector<step> steps;
        std::string kept;
    } cases[] = {
        {"a lone accent and 16 a, Home, e pasted, U+0308 typed", acute + a16,
         {move(home), paste("e"), key(0x308)}, "e" + acute + a16},
        {"a and half a flag typed, its other half pasted, U+0E48 typed", x10,
         {move(end), key('a'), key(0x1F1FA), paste(us), key(0xE48)}, x10 + "a" + us + us},
        {"ab typed, e pasted, U+0301 pasted", x16, {move(end), key('a'), key('b'), paste("e"), paste(acute)},
         x16 + "abe"},
        {"s typed after Jet, Left, Right, U+0301 typed", x15 + "Jet",
         {move(end), key('s'), move(left), move(right), key(0x301)},
         x15 + "Jets"},
        {"s typed after Jet, a click after it, U+0301 typed", x15 + "Jet",
         {move(end), key('s'), step{{}, "", true}, key(0x301)}, x15 + "Jets"},
        // Within one run of typing the rule stands: a letter typed with a
        // mark that does not fit goes with it.
        {"e typed and U+0301 typed in one run", x18, {move(end), key('e'), key(0x301)}, x18},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.what);
        fake_content c(1, 3);
        c.at(0, 0) = editable(pnl_cell_text, cs.text);
        c.at(0, 0).max_bytes = 19;
        pnl_table t(&c, 18, nullptr);
        drawn_and_pressed(t, 0, 0);
        ASSERT_TRUE(t.editing);
        for (const step& st : cs.steps) {
            if (!st.paste.empty()) {
                ASSERT_TRUE(clipboard_set_text(st.paste));
                frame_with(t, {{22, 86, BTN_key_ctrl}});
            } else if (st.click_after_end) {
                t.mouse_down(rect, 195, 9, 0);
                t.mouse_up(rect, 195, 9, 0);
                frame_with(t, {});
            } else {
                frame_with(t, st.keys);
            }
        }
        EXPECT_EQ(t.edit.text(), cs.kept);
        frame_with(t, {{13, 13, 0}});
        std::vector<std::string> written;
        if (cs.kept != cs.text) written.push_back("set 0 0 text " + cs.kept);
        EXPECT_EQ(c.calls, written);
    }
}

// The key that ends an edit (Return, Escape, Tab) goes into the table's
// queue, but what is typed after it does not follow it there: it waits, and
// once the edit has ended it goes where keys go when no cell is edited
// (Down moves the selected instrument, Escape closes the screen).
TEST_F(table_edit_test, keys_after_the_key_that_ends_an_edit_are_not_the_cells)
{
    for (int ending : {13, 27}) {
        SCOPED_TRACE(ending);
        BTN_focus = BTN_focus_state();
        fake_content c(1, 3);
        c.at(0, 0) = editable(pnl_cell_text, "knob");
        pnl_table t(&c, 18, nullptr);
        drawn_and_pressed(t, 0, 0);
        frame_with(t, {});
        ASSERT_EQ(BTN_focus.focused, t.focus_id);
        EXPECT_EQ(BTN_route_key('a', 'A', BTN_key_pressed), BTN_key_route::into_queue);
        for (int end : {9, 13, 27}) EXPECT_EQ(BTN_route_key(end, end, BTN_key_pressed), BTN_key_route::ends_edit) << end;
        ASSERT_EQ(BTN_key_to_focus(ending, ending, BTN_key_pressed), 1) << "the table takes the key";
        BTN_begin_frame();
        t.draw(rect, rect);
        EXPECT_EQ(t.editing, 0);
        EXPECT_EQ(BTN_key_to_focus(31, 40, BTN_key_pressed), 0) << "Down after it is no key of the cell";
        EXPECT_EQ(BTN_key_to_focus(27, 27, BTN_key_pressed), 0) << "nor Escape";
    }
    // Tab walks on: the keys after it are the next cell's.
    BTN_focus = BTN_focus_state();
    fake_content c(1, 3);
    c.at(0, 0) = editable(pnl_cell_text, "knob");
    c.at(0, 1) = editable(pnl_cell_text, "dial");
    pnl_table t(&c, 18, nullptr);
    drawn_and_pressed(t, 0, 1);
    frame_with(t, {});
    ASSERT_EQ(BTN_key_to_focus(9, 9, BTN_key_pressed), 1);
    BTN_begin_frame();
    t.draw(rect, rect);
    EXPECT_EQ(t.editing, 1);
    EXPECT_EQ(t.edit_row, 0);
    EXPECT_EQ(BTN_key_to_focus('x', 'X', BTN_key_pressed), 1);
}

// A content whose cells are not for editing while Ctrl is held, as the
// panel hierarchy's selected rows (Ctrl and a click there selects).
class ctrl_content : public fake_content {
public:
    using fake_content::fake_content;
    void cell(int column, int row, pnl_table_cell& out) override
    {
        fake_content::cell(column, row, out);
        if (table_modifiers() & BTN_key_ctrl) out.editable = 0;
    }
};

// Return writes back what was typed even when the Ctrl of a command typed
// right after it (Ctrl+S) is already down as the frame takes Return: the
// write-back reads the cell as no modifier makes it.
TEST_F(table_edit_test, return_writes_the_edit_back_whatever_modifier_is_down_after_it)
{
    ctrl_content c(1, 3);
    c.at(0, 0) = editable(pnl_cell_text, "knob");
    pnl_table t(&c, 18, nullptr);
    drawn_and_pressed(t, 0, 0);
    ASSERT_TRUE(t.editing);
    frame_with(t, typed("dial"));
    table_modifiers_override = -1;
    ui_mouse.mods = BTN_key_ctrl;
    frame_with(t, {{13, 13, 0}});
    ui_mouse.mods = 0;
    table_modifiers_override = 0;
    EXPECT_EQ(c.calls, std::vector<std::string>{"set 0 0 text dial"});
    EXPECT_EQ(t.editing, 0);
}

}  // namespace

// Under a locale whose decimal point is a comma, as a library may set it for
// a user's language, a number cell still shows and takes a point.
TEST_F(table_edit_test, number_cells_show_and_take_a_point_under_a_comma_locale)
{
    comma_locale_scope comma;
    ASSERT_TRUE(comma.active()) << "the locale de_DE.UTF-8 is missing: scripts/deps.sh makes it";
    const struct {
        const char* typed;
        float value;
    } cases[] = {{"-2.75", -2.75f}, {"1.5e1", 15.0f}, {"3,5", 1.5f}};  // a comma is no decimal point: kept
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        fake_content c(1, 3);
        c.store = true;
        c.at(0, 0) = editable(pnl_cell_float);
        c.at(0, 0).float_value = 1.5f;
        EXPECT_EQ(pnl_table::cell_text(c.at(0, 0)), "1.50");
        pnl_table t(&c, 18, nullptr);
        ASSERT_EQ(drawn_and_pressed(t, 0, 0), 1);
        EXPECT_EQ(t.edit.text(), "1.50");
        std::vector<table_key> keys = typed(k.typed);
        keys.push_back({13, 13, 0});
        frame_with(t, keys);
        EXPECT_EQ(c.at(0, 0).float_value, k.value);
    }
}

// A cell that took no more of what was typed says so, as a full text field
// does: its edit box is outlined, and its caret drawn, in the mark of a
// numeric field held at its most, until the user makes room.
TEST_F(table_edit_test, a_full_cell_shows_it_in_the_held_mark)
{
    const struct ui_palette saved = ui_palette;
    ui_palette.set_rgb(text_edit_full_colour(), 0, 1, 0);  // the mark: pure green, found nowhere else
    ui_palette.pulse = 1;
    fake_content c(1, 3);
    c.at(0, 0) = editable(pnl_cell_text, "ab");
    c.at(0, 0).max_bytes = 3;
    pnl_table t(&c, 18, nullptr);
    drawn_and_pressed(t, 0, 0);
    ASSERT_TRUE(t.editing);
    t.edit.set_selection(2, 2);
    const auto marked_after = [&](const std::vector<table_key>& keys) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        frame_with(t, keys);
        int n = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 200; ++x) {
                unsigned char p[4];
                read_pixel(x, y, p);
                n += p[1] > 100 && p[0] < 60 && p[2] < 60;
            }
        return n;
    };
    EXPECT_EQ(marked_after({{'c', 0, 0}}), 0) << "a cell at its limit that took all that was typed";
    EXPECT_EQ(t.edit.text(), "abc");
    EXPECT_GT(marked_after({{'d', 0, 0}}), 100) << "the cell is full: its box and caret marked";
    EXPECT_EQ(t.edit.text(), "abc");
    EXPECT_EQ(marked_after({{8, 8, 0}}), 0) << "room made: no mark";
    ui_palette = saved;
}

// The edited cell is drawn alone, in its edit box, whichever row and column
// it is in: a name in any row of a list of selected rows, the name between
// other cells of a one-row bar.  Its stored text never shows under the
// edit, the selection's blue never shows in the box, and a full cell marks
// its box as well as its caret.  Drawn with the program's own images.
class table_edit_box_test : public table_canvas_test {
protected:
    table_edit_box_test() : table_canvas_test(program_images, 0) {}
};

TEST_F(table_edit_box_test, every_edited_cell_is_drawn_alone_in_its_box)
{
    const struct ui_palette saved = ui_palette;
    ui_palette.set_rgb(text_edit_full_colour(), 0, 1, 0);  // the full mark: pure green, found nowhere else
    ui_palette.pulse = 1;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const struct {
        const char* what;
        int columns, rows;
        int column, row;  // the edited cell
        bool list;        // rows of names, each selected (the hierarchy); else a bar of cells
    } cases[] = {
        {"the top row of a list", 2, 3, 0, 2, true},
        {"the middle row of a list", 2, 3, 0, 1, true},
        {"the lowest row of a list", 2, 3, 0, 0, true},
        {"a name between other cells of a bar", 3, 1, 1, 0, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        fake_content c(k.columns, k.rows);
        for (int r = 0; r < k.rows; ++r)
            for (int col = 0; col < k.columns; ++col) {
                pnl_table_cell& cell = c.at(col, r);
                if (k.list && col == 1) {
                    cell.kind = pnl_cell_eye;
                    cell.selected = 1;
                    continue;
                }
                cell = text_cell(col == k.column && r == k.row ? "WWWWW" : "MMMM");
                cell.max_bytes = 4;
                if (k.list) {
                    cell.selected = cell.selects_row = cell.editable = 1;
                } else {
                    cell.editable = col == k.column;
                }
            }
        pnl_table t(&c, 18, nullptr);
        rect = gui_rect{0, 0, 200, 18 * k.rows};
        t.set_column(0, 70, 0);
        for (int col = 1; col < k.columns; ++col) t.set_column(col, 60, 0);
        frame_with(t, {});
        ASSERT_EQ(t.mouse_down(rect, static_cast<int>(t.column_left(k.column)) + 30, k.row * 18 + 9, 0), 1);
        ASSERT_TRUE(t.editing);
        // The box's inside: the cell but its border rows and columns.
        const int left = static_cast<int>(t.column_left(k.column)) + 3,
                  right = static_cast<int>(t.column_right(k.column)) - 3, bottom = k.row * 18 + 3,
                  top = k.row * 18 + 15;
        const auto clear = [&] {
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        };
        const auto columns_with = [&](auto&& is) {
            int n = 0;
            for (int x = left; x < right; ++x) {
                bool any = false;
                for (int y = bottom; y < top; ++y) any = any || is(pixel(x, y));
                n += any;
            }
            return n;
        };
        const auto dark = [](rgb p) { return p.r + p.g + p.b < 300; };
        const auto blue = [](rgb p) { return p.b > p.r + 60 && p.b > 120; };
        const auto green = [](rgb p) { return p.g > 100 && p.r < 60 && p.b < 60; };
        const auto light = [](rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };

        // The whole text deleted: the box is empty but for the caret.
        clear();
        frame_with(t, {{0, 46, 0}});
        ASSERT_EQ(t.edit.text(), "");
        EXPECT_LE(columns_with(dark), 2) << "the stored text drawn under the edit";
        EXPECT_EQ(columns_with(blue), 0) << "the selection's blue in the edit box";
        EXPECT_GE(columns_with(light), right - left - 2) << "no edit box";

        // Typed: dark letters in the white box.
        clear();
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        frame_with(t, {{'A', 0, 0}, {'b', 0, 0}, {'c', 0, 0}});
        OGL_draw_record.on = false;
        ASSERT_EQ(t.edit.text(), "Abc");
        for (const OGL_draw_item& it : OGL_draw_record.items)
            EXPECT_EQ(it.text.find("WWW"), std::string::npos) << "the stored text drawn with the edit";
        EXPECT_GE(columns_with(dark), 10);
        EXPECT_EQ(columns_with(blue), 0) << "the selection's blue in the edit box";
        EXPECT_EQ(columns_with(green), 0) << "a cell not full is marked full";

        // Full: box and caret in the full mark.
        clear();
        frame_with(t, {{'d', 0, 0}, {'e', 0, 0}});
        ASSERT_EQ(t.edit.text(), "Abcd");
        int box_marked = 0;
        for (int x = left; x < right; ++x) box_marked += green(pixel(x, k.row * 18 + 1));
        EXPECT_GT(box_marked, right - left - 4) << "the full cell's box not marked";
        t.commit_edit(0);
    }
    ui_palette = saved;
}

namespace {
// Image names as a panel folder may hold them: blanks other than the space
// between their words, and the same name with spaces.
const std::vector<std::string> blank_names = {"a\u00A0\u00A0\u2007\u2007\u202F\u202Fb gauge.png",
                                              "a      b gauge.png", "needle.png"};
void suggest_blank_names(const std::string&, std::vector<std::string>& items) { items = blank_names; }
}  // namespace

// A suggestion list holds names (image files, datarefs, commands): it draws
// them as the cells do, each blank other than the space as its box, so that
// "a<no-break space>b" never reads as "a b", and it is measured so too:
// each name on one line inside the list (measured with its blanks as
// spaces, a name of several was wrapped onto the row below).
TEST_F(table_edit_test, a_suggestion_list_draws_names_with_their_blanks_as_boxes_each_on_one_line)
{
    window_record.client_h = 400;
    // Ten rows: the list opens under the top one with room for all.
    rect = gui_rect{0, 0, 200, 180};
    fake_content c(1, 10);
    c.at(0, 9) = editable(pnl_cell_suggest, "a");
    c.at(0, 9).suggest = suggest_blank_names;
    pnl_table t(&c, 18, nullptr);
    drawn_and_pressed(t, 0, 9);
    ASSERT_EQ(t.list_open, 1);
    ASSERT_EQ(t.list_shown(), 3);
    OGL_draw_record_clear();
    OGL_draw_record.on = true;
    frame_with(t, {});
    OGL_draw_record.on = false;
    std::vector<const OGL_draw_item*> drawn(blank_names.size(), nullptr);
    for (const OGL_draw_item& it : OGL_draw_record.items) {
        if (it.what != draw_text) continue;
        for (size_t k = 0; k < blank_names.size(); ++k)
            if (it.text == blank_names[k] && it.x0 >= t.list_rect[0]) drawn[k] = &it;
    }
    for (size_t k = 0; k < blank_names.size(); ++k) {
        SCOPED_TRACE(blank_names[k]);
        ASSERT_NE(drawn[k], nullptr) << "drawn whole on one line";
        EXPECT_LE(drawn[k]->x1, t.list_rect[2] - 12) << "inside the list";
    }
    // Inked glyphs: the name with spaces has its letters', the other six more.
    const auto inked = [](const OGL_draw_item& it) {
        int n = 0;
        for (size_t g = 0; g + 3 < it.ink.size(); g += 4)
            if (it.ink[g + 2] > it.ink[g] && it.ink[g + 3] > it.ink[g + 1]) ++n;
        return n;
    };
    EXPECT_EQ(inked(*drawn[0]), inked(*drawn[1]) + 6) << "each blank other than the space a box";
    t.end_edit(0);
    gui_drop_focus(&t);
}
