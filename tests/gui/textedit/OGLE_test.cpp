// The text-editing engine with a fixed-width measurer: every byte is one
// point wide and lines are 10 points high, so layouts, hit tests and moves
// can be read off by counting bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gui/textedit/OGLE.h"
#include "gui/textedit/text_editor.h"

namespace {

// A class client over a std::string.  The frame and the text box start at
// the same place; the box is `wrap` points wide.
class fixed_editor : public OGLE {
public:
    explicit fixed_editor(std::string t, float wrap_width = 100) : text(std::move(t)), wrap(wrap_width)
    {
        relayout();
    }

    std::string text;
    float wrap;
    float frame_w = 1000, frame_h = 1000;
    float scroll[2] = {0, 0};
    float height_told = -1;
    std::vector<std::vector<float>> boxes;  // caret_box calls
    std::vector<std::string> drawn;         // draw_range calls

    std::vector<int> lines() { return context()->line_starts; }
    std::pair<int, int> selection()
    {
        int a, c;
        get_selection(&a, &c);
        return {a, c};
    }

    void edit_frame_rect(float r[4]) override
    {
        r[0] = 0;
        r[1] = -frame_h;
        r[2] = frame_w;
        r[3] = 0;
    }
    void edit_text_origin(float r[4]) override
    {
        r[0] = -scroll[0];
        r[1] = -frame_h - scroll[1];
        r[2] = r[0] + wrap;
        r[3] = r[1] + frame_h;
    }
    void edit_text_height(float h) override { height_told = h; }
    void edit_set_scroll(float s[2]) override
    {
        scroll[0] = s[0];
        scroll[1] = s[1];
    }
    void edit_text_range(const char** b, const char** e) override
    {
        *b = text.data();
        *e = text.data() + text.size();
    }
    void edit_replace(int s, int e, const char* nb, const char* ne) override
    {
        text.replace(static_cast<size_t>(s), static_cast<size_t>(e - s), nb ? std::string(nb, ne) : std::string());
    }
    float edit_line_height() override { return 10; }
    float edit_text_width(const char* f, const char* t) override { return static_cast<float>(t - f); }
    // Every byte is a character one point wide; a run of capitals stands
    // for right-to-left letters: drawn in reverse, within a left-to-right
    // line.  The caret's stops follow the layout's rule.
    void edit_line_as_drawn(const char* f, const char* t, OGL_line_carets* line) override
    {
        std::vector<OGL_text_cluster> clusters;
        const auto rtl = [](char c) { return c >= 'A' && c <= 'Z'; };
        float x = 0;
        for (const char* p = f; p < t;) {
            const char* q = p;
            while (q < t && rtl(*q) == rtl(*p)) ++q;
            for (int k = 0; k < q - p; ++k) {
                const int at = static_cast<int>(rtl(*p) ? q - 1 - k - f : p + k - f);
                clusters.push_back({at, at + 1, x, x + 1, rtl(*p) ? 1 : 0});
                x += 1;
            }
            p = q;
        }
        *line = OGL_caret_stops(clusters, 0, x);
    }
    void edit_draw_range(const char* f, const char* t, float, float) override { drawn.emplace_back(f, t); }
    void edit_caret_box(float r[4]) override { boxes.push_back({r[0], r[1], r[2], r[3]}); }
    const char* edit_skip_spaces(const char* f, const char* t) override
    {
        while (f < t && (*f == ' ' || *f == '\t')) ++f;
        while (f < t && *f != ' ' && *f != '\t' && *f != '\n' && *f != '\r') ++f;
        return f;
    }
    const char* edit_next_char(const char* p) override { return p + 1; }
    // With `marks`, a '+' belongs to the character before it (unless that is
    // a blank) and a '<' to the one after it, as an accent and a Hangul
    // leading consonant do: taking a blank out from between a letter and a
    // '+' joins the two.
    bool marks = false;
    bool joins_back(int o) const { return text[static_cast<size_t>(o)] == '+' && text[static_cast<size_t>(o) - 1] != ' '; }
    int edit_next_offset(int o) override
    {
        const int n = static_cast<int>(text.size());
        if (!marks || o >= n) return o + 1;
        while (o > 0 && o < n && joins_back(o)) --o;
        while (o < n && text[static_cast<size_t>(o)] == '<') ++o;
        if (o < n) ++o;
        while (o < n && joins_back(o)) ++o;
        return o;
    }
    int edit_prev_offset(int o) override
    {
        if (!marks || o <= 0) return o - 1;
        --o;
        while (o > 0 && joins_back(o)) --o;
        while (o > 0 && text[static_cast<size_t>(o) - 1] == '<') --o;
        return o;
    }
};

// The y of the middle of line i (line 0 at the top of the box).
float line_y(fixed_editor& e, int i)
{
    float r[4];
    e.edit_text_origin(r);
    return r[3] - 10 * static_cast<float>(i) - 5;
}

}  // namespace

TEST(OGLE, LayoutTable)
{
    struct row {
        const char* text;
        float wrap;
        std::vector<int> starts;
    };
    const row rows[] = {
        {"", 100, {0}},                      // an empty text has one line
        {"abc def", 3, {0, 4}},              // the blank stays on the first line
        {"ab  \ncd", 100, {0, 5}},           // a break right after blanks still ends the line
        {"abcdef", 0.5f, {0, 1, 2, 3, 4, 5}},  // a word wider than the wrap: one byte per line
        {"abcdef", 3, {0, 1, 2, 3}},         // ... until the rest of it fits
        // ... one character a user sees per line, never a part of one: Thai
        // letters with their vowel and tone marks, a family of emoji joined
        // by zero-width joiners, a Hangul syllable of three jamo.
        {"\xE0\xB8\x9C\xE0\xB8\xB9\xE0\xB9\x89\xE0\xB9\x83\xE0\xB8\xAB\xE0\xB8\x8D\xE0\xB9\x88", 0.5f, {0, 9, 12, 15}},
        {"x\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7y", 2, {0, 1, 19}},
        {"\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xABX", 0.5f, {0, 9}},
        {"one two three", 7, {0, 8}},        // "one two " fits 7 points up to its last blank
        {"a\n\nb", 100, {0, 2, 3}},          // an empty line between two breaks
        {"ab\n", 100, {0}},                  // a break at the very end begins no line
        // every line break is one, as the layout draws it: CR LF, CR, LF,
        // NEL, the line and paragraph separators
        {"a\r\nb", 100, {0, 3}},
        {"a\r\n\r\nb", 100, {0, 3, 5}},
        {"a\rb\nc", 100, {0, 2, 4}},
        {"a\xC2\x85" "b", 100, {0, 3}},
        {"a\xE2\x80\xA8" "b", 100, {0, 4}},
        {"a\xE2\x80\xA9" "b", 100, {0, 4}},
        {"ab\xE2\x80\xA8" "cd ef", 100, {0, 5}},  // a separator inside a word ends its line too
    };
    for (const row& r : rows) {
        fixed_editor e(r.text, r.wrap);
        EXPECT_EQ(e.lines(), r.starts) << '"' << r.text << "\" at " << r.wrap;
        EXPECT_EQ(e.height_told, 10.0f * static_cast<float>(r.starts.size())) << r.text;
    }
}

TEST(OGLE, LineLookupAndHitTest)
{
    fixed_editor e("abc def ghi", 4);  // lines "abc ", "def ", "ghi"
    ASSERT_EQ(e.lines(), (std::vector<int>{0, 4, 8}));
    EXPECT_EQ(OGLE_line_lookup(e.context(), 0), 0);
    EXPECT_EQ(OGLE_line_lookup(e.context(), 3), 0);
    EXPECT_EQ(OGLE_line_lookup(e.context(), 4), 1);
    EXPECT_EQ(OGLE_line_lookup(e.context(), 11), 2);
    // x is kept inside the box; above line 0 is offset 0, below the last line the end.
    EXPECT_EQ(OGLE_hit_test(e.context(), 2, line_y(e, 1)), 6);
    EXPECT_EQ(OGLE_hit_test(e.context(), -50, line_y(e, 2)), 8);
    EXPECT_EQ(OGLE_hit_test(e.context(), 2, line_y(e, -1)), 0);
    EXPECT_EQ(OGLE_hit_test(e.context(), 2, line_y(e, 7)), 11);
}

TEST(OGLE, ClickAndShiftClickAndDrag)
{
    fixed_editor e("abcdefghij");
    e.click(5, line_y(e, 0), 0);
    EXPECT_EQ(e.selection(), std::make_pair(5, 5));
    e.click(8, line_y(e, 0), 1);  // extends the caret end
    EXPECT_EQ(e.selection(), std::make_pair(5, 8));
    e.click(2, line_y(e, 0), 1);  // before the anchor: becomes the anchor, the anchor end moves now
    EXPECT_EQ(e.selection(), std::make_pair(2, 8));
    EXPECT_EQ(e.context()->moving_end, 0);
    e.drag(9, line_y(e, 0));      // the moving (anchor) end passes the caret: they swap
    EXPECT_EQ(e.selection(), std::make_pair(8, 9));
    EXPECT_EQ(e.context()->moving_end, 1);
}

TEST(OGLE, VerticalMovesKeepTheColumnAndTheAnchor)
{
    // Five lines of four bytes: "aaa ", "bbb ", "ccc ", "ddd ", "eee".
    fixed_editor e("aaa bbb ccc ddd eee", 4);
    ASSERT_EQ(e.lines().size(), 5u);
    e.set_selection(6, 6);        // the middle of line 2 (index 1)
    e.key(31, 1);                 // Shift+Down
    EXPECT_EQ(e.selection(), std::make_pair(6, 10));  // line 3 at the same x, anchor kept
    e.key(31, 1);
    EXPECT_EQ(e.selection(), std::make_pair(6, 14));
    e.key(30, 0);                 // Up with a selection collapses to its start without moving
    EXPECT_EQ(e.selection(), std::make_pair(6, 6));
    e.key(31, 0);
    e.key(31, 0);
    e.key(31, 0);
    EXPECT_EQ(e.selection(), std::make_pair(18, 18));  // last line, same column
    e.key(31, 0);                 // past the last line: the text's end
    EXPECT_EQ(e.selection(), std::make_pair(19, 19));
    e.set_selection(1, 1);
    e.key(30, 0);                 // before line 0: offset 0
    EXPECT_EQ(e.selection(), std::make_pair(0, 0));
}

TEST(OGLE, WantedColumnSurvivesAShortLine)
{
    fixed_editor e("abcdefgh\nab\nabcdefgh");
    e.set_selection(6, 6);
    e.key(31, 0);  // the short line: its end
    EXPECT_EQ(e.selection(), std::make_pair(11, 11));
    e.key(31, 0);  // back to column 6 below it
    EXPECT_EQ(e.selection(), std::make_pair(18, 18));
    e.key(28, 0);  // any other key forgets the column
    EXPECT_EQ(e.context()->wanted_x, -1);
}

TEST(OGLE, HorizontalKeys)
{
    fixed_editor e("abcdef");
    struct step {
        int anchor, caret, key, extend;
        int want_anchor, want_caret;
    };
    const step steps[] = {
        {2, 5, 28, 0, 2, 2},  // Left with a selection collapses to its start, no further
        {2, 5, 29, 0, 5, 5},  // Right collapses to its end
        {3, 3, 28, 0, 2, 2},
        {3, 3, 29, 0, 4, 4},
        {3, 3, 29, 1, 3, 4},  // Shift+Right moves the caret end
        {0, 0, 28, 0, 0, 0},  // Left at the start stays
        {6, 6, 29, 0, 6, 6},  // Right at the end stays
    };
    for (const step& s : steps) {
        e.set_selection(s.anchor, s.caret);
        e.context()->moving_end = 1;
        e.key(s.key, s.extend);
        EXPECT_EQ(e.selection(), std::make_pair(s.want_anchor, s.want_caret))
            << s.anchor << ".." << s.caret << " key " << s.key << " extend " << s.extend;
    }
    EXPECT_EQ(e.text, "abcdef");
}

TEST(OGLE, DeletingAndTyping)
{
    fixed_editor e("abcdef");
    e.set_selection(0, 0);
    e.key(8, 0);  // Backspace at offset 0 changes nothing
    EXPECT_EQ(e.text, "abcdef");
    EXPECT_EQ(e.selection(), std::make_pair(0, 0));

    e.set_selection(3, 3);
    e.key(8, 0);
    EXPECT_EQ(e.text, "abdef");
    EXPECT_EQ(e.selection(), std::make_pair(2, 2));

    e.set_selection(1, 3);
    e.key(8, 0);  // a selection goes whole
    EXPECT_EQ(e.text, "aef");
    EXPECT_EQ(e.selection(), std::make_pair(1, 1));

    e.key('x', 0);  // a byte that is no editing key: inserted
    EXPECT_EQ(e.text, "axef");
    EXPECT_EQ(e.selection(), std::make_pair(2, 2));
    e.key(8, 0);  // the byte 8 deletes instead
    EXPECT_EQ(e.text, "aef");

    // Text of several bytes goes in through the one editor, in place of
    // the selection.
    e.set_selection(0, 3);
    text_edit_memory memory;
    text_edit_insert(e.context(), memory, text_edit_rules(), "\xc3\xa9z", true);
    EXPECT_EQ(e.text, "\xc3\xa9z");
    EXPECT_EQ(e.selection(), std::make_pair(3, 3));
    EXPECT_EQ(e.lines(), (std::vector<int>{0}));
}

TEST(OGLE, SelectionFollowsOutsideReplacements)
{
    struct row {
        int anchor, caret;
        int start, end;
        const char* with;
        int want_anchor, want_caret;
    };
    const row rows[] = {
        {8, 9, 2, 4, "xyz", 9, 10},   // after the range: shifts by the change
        {1, 2, 4, 6, "", 1, 2},       // before it: stays
        {2, 6, 2, 6, "XY", 2, 4},     // the replaced selection itself: a paste over it
        {3, 3, 3, 3, "XY", 5, 5},     // an insertion at the caret puts the caret after it
        {3, 5, 2, 9, "", 2, 2},       // inside a range that shrinks past the anchor
    };
    for (const row& r : rows) {
        fixed_editor e("0123456789");
        e.set_selection(r.anchor, r.caret);
        OGLE_text_replaced(e.context(), r.start, r.end, r.with, r.with + std::string(r.with).size());
        EXPECT_EQ(e.selection(), std::make_pair(r.want_anchor, r.want_caret))
            << r.anchor << ".." << r.caret << " replaced " << r.start << ".." << r.end << " by " << r.with;
    }
}

TEST(OGLE, ScrollsTheCaretIntoView)
{
    fixed_editor e("0123456789abcdefghij", 1000);
    e.frame_w = 10;
    e.set_selection(15, 15);
    e.scroll_to_caret();
    EXPECT_EQ(e.scroll[0], 5);  // the caret at the frame's right edge
    e.set_selection(2, 2);
    e.scroll_to_caret();
    EXPECT_EQ(e.scroll[0], 2);  // the caret at the frame's left edge
}

TEST(OGLE, DrawsVisibleLinesSelectionAndCaret)
{
    fixed_editor e("abc def ghi", 4);  // "abc ", "def ", "ghi"
    e.set_selection(2, 9);
    e.boxes.clear();
    e.draw(1);
    EXPECT_EQ(e.drawn, (std::vector<std::string>{"abc ", "def ", "ghi"}));
    float r[4];
    e.edit_text_origin(r);
    const float top = r[3];
    // First line from the anchor to the box's right, the middle line whole,
    // the last from the left to the caret; no caret while something is selected.
    ASSERT_EQ(e.boxes.size(), 3u);
    EXPECT_EQ(e.boxes[0], (std::vector<float>{2, top - 10, 4, top}));
    EXPECT_EQ(e.boxes[1], (std::vector<float>{0, top - 20, 4, top - 10}));
    EXPECT_EQ(e.boxes[2], (std::vector<float>{0, top - 30, 1, top - 20}));

    e.set_selection(5, 5);
    e.boxes.clear();
    e.draw(1);
    ASSERT_EQ(e.boxes.size(), 1u);  // the caret: a box without width on line 1
    EXPECT_EQ(e.boxes[0], (std::vector<float>{1, top - 20, 1, top - 10}));
    e.boxes.clear();
    e.draw(0);
    EXPECT_TRUE(e.boxes.empty());
}

// Right-to-left text within a line: the fixture draws "abCDEfg" as
// a b E D C f g.  Every gap between two letters on screen is the caret of
// exactly one offset (the one beside the less deeply embedded letter: b
// before the run, f after it), the arrows walk the gaps from left to right
// and back, a click goes to the gap nearest it, and a selection covers
// exactly its letters, one box a run.
TEST(OGLE, RightToLeftRunsAreEditedAsSeen)
{
    fixed_editor e("abCDEfg");
    // offset -> the x its caret is drawn at, and that of the second caret,
    // where a letter of the other direction goes (right to left here):
    // before C it would be drawn right of C, after E left of E.
    const struct {
        int offset;
        float x, second;
    } carets[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 5}, {3, 4, 4}, {4, 3, 3}, {5, 5, 2}, {6, 6, 6}, {7, 7, 7}};
    float box[4];
    e.edit_text_origin(box);
    for (const auto& c : carets) {
        EXPECT_EQ(OGLE_caret_x(e.context(), c.offset), c.x) << "offset " << c.offset;
        EXPECT_EQ(OGLE_weak_caret_x(e.context(), c.offset), c.second) << "offset " << c.offset;
        e.set_selection(c.offset, c.offset);
        e.boxes.clear();
        e.draw(1);
        // The caret as high as the line; a second one, the line's lower
        // half, only where the two differ.
        ASSERT_EQ(e.boxes.size(), c.x == c.second ? 1u : 2u) << "offset " << c.offset;
        EXPECT_EQ(e.boxes[0], (std::vector<float>{c.x, box[3] - 10, c.x, box[3]})) << "offset " << c.offset;
        if (c.x != c.second) {
            EXPECT_EQ(e.boxes[1], (std::vector<float>{c.second, box[3] - 10, c.second, box[3] - 5})) << "offset " << c.offset;
        }
    }

    // Right walks the gaps left to right, Left back; each stays at its end.
    const std::vector<int> rightward = {1, 2, 4, 3, 5, 6, 7, 7};
    e.set_selection(0, 0);
    for (int want : rightward) {
        e.key(29, 0);
        EXPECT_EQ(e.selection(), std::make_pair(want, want)) << "Right";
    }
    const std::vector<int> leftward = {6, 5, 3, 4, 2, 1, 0, 0};
    for (int want : leftward) {
        e.key(28, 0);
        EXPECT_EQ(e.selection(), std::make_pair(want, want)) << "Left";
    }
    // Shift+Right moves the caret end one gap right on screen.
    e.set_selection(1, 1);
    e.key(29, 1);
    EXPECT_EQ(e.selection(), std::make_pair(1, 2));
    // Without shift a selection collapses to its end on the arrow's side:
    // 1 is drawn at x 1, 2 at x 2.
    e.key(28, 0);
    EXPECT_EQ(e.selection(), std::make_pair(1, 1));
    e.set_selection(3, 5);  // D and E: drawn at x 2 to 4, the caret ends at x 4 and 5
    e.key(28, 0);
    EXPECT_EQ(e.selection(), std::make_pair(3, 3)) << "Left collapses to the end drawn leftmost";
    e.set_selection(3, 5);
    e.key(29, 0);
    EXPECT_EQ(e.selection(), std::make_pair(5, 5)) << "Right collapses to the end drawn rightmost";

    // A click goes to the gap nearest it; past either end, to that end.
    const std::vector<std::pair<float, int>> clicks = {{0.3f, 0}, {2.4f, 2}, {2.6f, 4}, {4.4f, 3}, {4.6f, 5}, {99, 7}, {-9, 0}};
    for (const auto& [x, want] : clicks) {
        e.click(x, line_y(e, 0), 0);
        EXPECT_EQ(e.selection(), std::make_pair(want, want)) << "click at " << x;
    }

    // b C D selected: b at 1..2 and D C at 3..5, two boxes.
    e.set_selection(1, 4);
    e.boxes.clear();
    e.draw(1);
    float r[4];
    e.edit_text_origin(r);
    ASSERT_EQ(e.boxes.size(), 2u);
    EXPECT_EQ(e.boxes[0], (std::vector<float>{1, r[3] - 10, 2, r[3]}));
    EXPECT_EQ(e.boxes[1], (std::vector<float>{3, r[3] - 10, 5, r[3]}));
}

// After every edit the caret stands between two characters of the text as
// it now is, never inside one the edit made: what was put in and joins the
// character after it leaves the caret after that character; what was taken
// out and joins the characters either side leaves it before them.
TEST(OGLE, EveryEditLeavesTheCaretBetweenTwoCharacters)
{
    enum edit { key_byte, typed, replaced, backspace, select_then_backspace };
    const struct {
        const char* what;
        const char* text;
        int anchor, caret;
        edit how;
        const char* put;
        const char* want;
        int want_anchor, want_caret;
    } cases[] = {
        {"a letter typed before a mark", "+x", 0, 0, key_byte, "a", "a+x", 2, 2},
        {"a prefix typed before a letter", "bx", 0, 0, key_byte, "<", "<bx", 2, 2},
        {"bytes typed that join what follows", "+x", 0, 0, typed, "ab", "ab+x", 3, 3},
        {"a paste joining what follows", "b+x", 0, 0, replaced, "a<", "a<b+x", 4, 4},
        {"a paste over a selection: the selection grows to whole characters", "abc", 1, 2, replaced, "<", "a<c", 1,
         3},
        {"Backspace joining its neighbours", "a +x", 2, 2, backspace, "", "a+x", 0, 0},
        {"a selection taken out joining its neighbours", "xa  +", 2, 4, select_then_backspace, "", "xa+", 1, 1},
        {"Backspace between two characters", "ab+c", 3, 3, backspace, "", "ac", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixed_editor e(c.text);
        e.marks = true;
        e.set_selection(c.anchor, c.caret);
        const std::string put = c.put;
        switch (c.how) {
        case key_byte:
            e.key(static_cast<unsigned char>(put[0]), 0);
            break;
        case typed: {
            text_edit_memory memory;
            text_edit_insert(e.context(), memory, text_edit_rules(), put, true);
            break;
        }
        case replaced:
            OGLE_text_replaced(e.context(), c.anchor, c.caret, put.data(), put.data() + put.size());
            break;
        case backspace:
        case select_then_backspace:
            e.key(8, 0);
            break;
        }
        EXPECT_EQ(e.text, c.want);
        EXPECT_EQ(e.selection(), std::make_pair(c.want_anchor, c.want_caret));
    }
}

// The steps the fields and the table cells give the engine: by the
// characters a user sees (a letter with its accent, a syllable of jamo, a
// byte that is not UTF-8 alone, a conjunct), from inside a character to its
// edges, and one past either end of the text.
TEST(OGLE, StepsByTheCharactersAUserSees)
{
    const std::string text = "e\xCC\x81" "\xE1\x84\x80\xE1\x85\xA1" "a\x80" "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7";
    const char* b = text.data();
    const char* e = b + text.size();
    ASSERT_EQ(text.size(), 20u);
    // offset -> the next and the previous boundary
    const struct {
        int offset, next, prev;
    } steps[] = {{0, 3, -1}, {1, 3, 0}, {3, 9, 0}, {5, 9, 3}, {9, 10, 3}, {10, 11, 9},
                 {11, 20, 10}, {14, 20, 11}, {20, 21, 11}, {25, 26, 24}};
    for (const auto& s : steps) {
        EXPECT_EQ(OGLE_next_boundary(b, e, s.offset), s.next) << "after " << s.offset;
        EXPECT_EQ(OGLE_prev_boundary(b, e, s.offset), s.prev) << "before " << s.offset;
    }
    EXPECT_EQ(OGLE_char_after(b, e, b + 1), b + 3);
    EXPECT_EQ(OGLE_char_after(b, e, b + 11), e);
    EXPECT_EQ(OGLE_char_after(b, e, e), e + 1);
    EXPECT_EQ(OGLE_next_boundary(b, b, 0), 1) << "an empty text";
    EXPECT_EQ(OGLE_prev_boundary(b, b, 0), -1) << "an empty text";
}

// A line that ends in CR LF ends before both: a click right of it, End of
// the line by Down from it, and the caret never stand between CR and LF.
TEST(OGLE, ALineEndsBeforeItsWholeLineBreak)
{
    for (const char* text : {"ab\r\ncd", "ab\xE2\x80\xA8" "cd", "ab\xC2\x85" "cd"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        fixed_editor e(text);
        e.click(50, line_y(e, 0), 0);
        EXPECT_EQ(e.selection(), std::make_pair(2, 2));
    }
}
