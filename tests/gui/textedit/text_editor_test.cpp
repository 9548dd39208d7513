// The one editor of typed text over a plain string: the limit, paste, line
// break, caret and key rules every field and table cell goes by, in
// tables of cases (Thai, Devanagari, Hangul and emoji at their limits).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/graphemes.h"
#include "base/line_breaks.h"
#include "gui/butn.h"
#include "gui/textedit/OGLE.h"
#include "gui/textedit/text_editor.h"

namespace {

// An editor over a std::string: one line, every character a user sees one
// point wide, stepping by those characters as the fields do.
class string_editor : public OGLE {
public:
    explicit string_editor(std::string t) : text(std::move(t)) { relayout(); }
    std::string text;

    void edit_frame_rect(float r[4]) override
    {
        r[0] = 0, r[1] = 0, r[2] = 1000, r[3] = 10;
    }
    void edit_text_origin(float r[4]) override
    {
        r[0] = 0, r[1] = 0, r[2] = 100000, r[3] = 10;
    }
    void edit_text_height(float) override {}
    void edit_set_scroll(float*) override {}
    void edit_text_range(const char** b, const char** e) override
    {
        *b = text.data();
        *e = text.data() + text.size();
    }
    void edit_replace(int s, int e, const char* nb, const char* ne) override
    {
        text.replace(static_cast<size_t>(s), static_cast<size_t>(e - s),
                     nb && ne > nb ? std::string(nb, ne) : std::string());
    }
    float edit_line_height() override { return 10; }
    float edit_text_width(const char* f, const char* t) override
    {
        return static_cast<float>(grapheme_count(std::string(f, t)));
    }
    void edit_line_as_drawn(const char* f, const char* t, OGL_line_carets* line) override
    {
        const std::string s(f, t);
        const std::vector<char> starts = grapheme_starts(s);
        std::vector<OGL_text_cluster> clusters;
        float x = 0;
        for (size_t i = 0; i < s.size();) {
            size_t j = i + 1;
            while (j < s.size() && !starts[j]) ++j;
            clusters.push_back({static_cast<int>(i), static_cast<int>(j), x, x + 1, 0});
            x += 1;
            i = j;
        }
        *line = OGL_caret_stops(clusters, 0, x);
    }
    void edit_draw_range(const char*, const char*, float, float) override {}
    void edit_caret_box(float*) override {}
    const char* edit_skip_spaces(const char* f, const char* t) override
    {
        while (f < t && *f == ' ') ++f;
        while (f < t && *f != ' ') ++f;
        return f;
    }
    const char* edit_next_char(const char* p) override
    {
        return OGLE_char_after(text.data(), text.data() + text.size(), p);
    }
    int edit_next_offset(int o) override { return OGLE_next_boundary(text.data(), text.data() + text.size(), o); }
    int edit_prev_offset(int o) override { return OGLE_prev_boundary(text.data(), text.data() + text.size(), o); }

    int caret()
    {
        int a, c;
        get_selection(&a, &c);
        return a == c ? c : -1;
    }
};

text_edit_rules limit(int most)
{
    text_edit_rules r;
    if (most > 0) r.max_len = [most](const std::string&) { return most; };
    return r;
}

// The code points of a UTF-8 text, each as one typed key.
std::vector<int> code_points(const std::string& s)
{
    std::vector<int> out;
    const auto* u = reinterpret_cast<const unsigned char*>(s.data());
    for (size_t i = 0; i < s.size();) {
        const int n = u[i] < 0x80 ? 1 : u[i] < 0xE0 ? 2 : u[i] < 0xF0 ? 3 : 4;
        const int lead_bits[] = {0x7F, 0x1F, 0x0F, 0x07};
        int cp = u[i] & lead_bits[n - 1];
        for (int k = 1; k < n; ++k) cp = cp << 6 | (u[i + static_cast<size_t>(k)] & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

void type(string_editor& e, text_edit_memory& m, const text_edit_rules& r, const std::string& s)
{
    for (int cp : code_points(s)) text_edit_key(e.context(), m, r, cp, 0, BTN_key_pressed);
}

const std::string thai = "\xE0\xB8\x9C\xE0\xB8\xB9\xE0\xB9\x89\xE0\xB9\x83\xE0\xB8\xAB\xE0\xB8\x8D\xE0\xB9\x88"
                         "\xE0\xB8\x9B\xE0\xB8\xB5\xE0\xB9\x88\xE0\xB8\x9F\xE0\xB8\xB7\xE0\xB9\x89\xE0\xB8\x99";  // ผู้ใหญ่ปี่ฟื้น
const std::string thai_kept = "\xE0\xB8\x9C\xE0\xB8\xB9\xE0\xB9\x89\xE0\xB9\x83\xE0\xB8\xAB";               // ผู้ให
const std::string deva = "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7\xE0\xA4\xA4\xE0\xA5\x8D\xE0\xA4\xB0\xE0\xA4\xBF"
                         "\xE0\xA4\xAF\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x8D\xE0\xA4\xB0\xE0\xA5\x80";  // क्षत्रियस्त्री
const std::string deva_kept = "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7";                                       // क्ष
const std::string hangul = "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4";                                         // 한국어
const std::string jamo = "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB";                                           // 한 in three jamo
const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";     // 👨‍👩‍👧
const std::string acute = "\xCC\x81";

}  // namespace

// What is typed or pasted at a limit: the start of it that fits, in whole
// characters, at the caret; the text already there stays; once a character
// did not fit, nothing typed after it is taken (no later letter is glued
// on in place of one left out).
TEST(text_editor, at_the_limit_a_prefix_of_what_was_put_in_goes_in_at_the_caret)
{
    const struct {
        const char* what;
        std::string text;
        int caret, most;
        std::string typed, pasted;  // one of the two
        std::string after;
        int caret_after;
        bool full;
    } cases[] = {
        {"a paste at the start keeps the text after it", "Jet", 0, 5, "", "JeX", "JeJet", 2, true},
        {"a paste in the middle", "Jet", 1, 5, "", "XYZ", "JXYet", 3, true},
        {"a paste that fits", "Jet", 3, 6, "", "XYZ", "JetXYZ", 6, false},
        {"Thai typed past 19 bytes: the syllable a tone did not fit goes, nothing after it", "", 0, 19, thai, "",
         thai_kept, 15, true},
        {"Thai pasted past 19 bytes", "", 0, 19, "", thai, thai_kept, 15, true},
        {"Devanagari typed past 19 bytes", "", 0, 19, deva, "", deva_kept, 9, true},
        {"Hangul syllables typed past 7 bytes", "", 0, 7, hangul, "", hangul.substr(0, 6), 6, true},
        {"a Hangul syllable typed in jamo, room for two of them", "", 0, 5, jamo, "", "", 0, true},
        {"a family of emoji pasted, room for two members", "A", 1, 12, "", family, "A", 1, true},
        {"a family of emoji typed, room for two members", "A", 1, 12, family, "", "A", 1, true},
        {"an accent typed on a letter that was there stays out, the letter stays", "e", 1, 1, acute, "", "e", 1,
         true},
        {"typing in the middle of a full name changes nothing", "abc", 1, 3, "XY", "", "abc", 1, true},
        {"a paste cut where the text after it joins it: the caret after the joined character", acute, 0, 4, "",
         "ABC", "AB" + acute, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        string_editor e(c.text);
        e.set_selection(c.caret, c.caret);
        text_edit_memory m;
        const text_edit_rules r = limit(c.most);
        if (!c.typed.empty())
            type(e, m, r, c.typed);
        else
            text_edit_insert(e.context(), m, r, c.pasted, false);
        EXPECT_EQ(e.text, c.after);
        EXPECT_EQ(e.caret(), c.caret_after);
        EXPECT_EQ(text_edit_full(e.context(), m), c.full);
        EXPECT_LE(static_cast<int>(e.text.size()), c.most);
        EXPECT_TRUE(grapheme_starts(e.text)[static_cast<size_t>(e.caret())]) << "the caret between two characters";
    }
}

// A full editor takes nothing typed until the user makes room, and then
// takes what fits again; the caret moved elsewhere is a new start too.
TEST(text_editor, a_full_editor_takes_typing_again_once_the_user_makes_room)
{
    string_editor e("");
    text_edit_memory m;
    const text_edit_rules r = limit(19);
    type(e, m, r, thai);
    ASSERT_EQ(e.text, thai_kept);
    ASSERT_TRUE(text_edit_full(e.context(), m));
    type(e, m, r, "x");
    EXPECT_EQ(e.text, thai_kept) << "full: nothing typed goes in";
    EXPECT_TRUE(m.cut_short);
    // Backspace makes room: the next letter goes in.
    text_edit_key(e.context(), m, r, 8, 8, BTN_key_pressed);
    EXPECT_FALSE(text_edit_full(e.context(), m));
    type(e, m, r, "xy");
    EXPECT_EQ(e.text, thai_kept.substr(0, 12) + "xy");
    // A caret moved away is a new edit: at the start "Z" fits.
    e.text = "abc";
    e.set_selection(3, 3);
    m = text_edit_memory();
    const text_edit_rules four = limit(4);
    type(e, m, four, acute + "Q");
    EXPECT_EQ(e.text, "abc") << "the accent and all after it left out";
    text_edit_key(e.context(), m, four, 0, 36, BTN_key_pressed);  // Home
    EXPECT_FALSE(text_edit_full(e.context(), m));
    type(e, m, four, "Z");
    EXPECT_EQ(e.text, "Zabc");
}

// Backspace after a paste cut at the limit takes the character before the
// caret whole: no accent moves onto another letter.
TEST(text_editor, backspace_after_a_cut_paste_takes_a_whole_character)
{
    const std::string n_acute = "N" + acute;
    string_editor e("ABCDEFGHIJKLM");
    e.set_selection(13, 13);
    text_edit_memory m;
    const text_edit_rules r = limit(19);
    text_edit_insert(e.context(), m, r, n_acute + n_acute + "ab", false);
    EXPECT_EQ(e.text, "ABCDEFGHIJKLM" + n_acute + n_acute);
    EXPECT_EQ(e.caret(), 19);
    text_edit_key(e.context(), m, r, 8, 8, BTN_key_pressed);
    EXPECT_EQ(e.text, "ABCDEFGHIJKLM" + n_acute);
    text_edit_key(e.context(), m, r, 8, 8, BTN_key_pressed);
    EXPECT_EQ(e.text, "ABCDEFGHIJKLM");
}

// A one-line text never takes a line break, typed or pasted: CR LF, CR,
// LF, NEL and the separators are left out, the rest goes in.  A text of
// many lines keeps them.
TEST(text_editor, a_line_break_never_enters_a_one_line_text)
{
    const struct {
        std::string put;
        std::string after;
    } cases[] = {
        {"Ab\r\ncd", "Abcd"},         {"Ab\rcd", "Abcd"},          {"Ab\ncd\n", "Abcd"},
        {"Ab\xC2\x85" "cd", "Abcd"},  {"Ab\xE2\x80\xA8" "cd", "Abcd"}, {"Ab\xE2\x80\xA9" "cd", "Abcd"},
        {"\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.put));
        string_editor e("");
        text_edit_memory m;
        text_edit_rules r;
        text_edit_insert(e.context(), m, r, c.put, false);
        EXPECT_EQ(e.text, c.after);
        EXPECT_TRUE(m.lost_line_breaks);
        EXPECT_EQ(e.caret(), static_cast<int>(c.after.size()));
        // Typed one code point at a time, the same.
        string_editor t("");
        text_edit_memory tm;
        type(t, tm, r, c.put);
        EXPECT_EQ(t.text, c.after);
        r.one_line = false;
        string_editor lines("");
        text_edit_insert(lines.context(), tm, r, c.put, false);
        EXPECT_EQ(lines.text, c.put);
    }
}

// A one-line text is made valid UTF-8 (each byte that begins no character
// the replacement character) before its breaks are left out, and a break
// goes whole: the bytes either side of a break left out never join into a
// break of their own, nor into a character that was not there.
TEST(text_editor, bytes_around_a_break_left_out_never_make_one)
{
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        std::string text, one_line;
        bool lost;
    } cases[] = {
        {"\xC2\r\x85", fffd + fffd, true},                   // no NEL of C2 and 85
        {"\xC2\r\n\x85", fffd + fffd, true},
        {"\xE2\x80\n\xA8", fffd + fffd + fffd, true},         // no U+2028
        {"\xE2\n\x80\r\xA9", fffd + fffd + fffd, true},       // no U+2029
        {"\xC3\r\xA9", fffd + fffd, true},                   // no é either
        {"\xC2\x85", "", true},                            // a NEL is a break
        {"A\xE2\x80\xA8" "b\r\nc", "Abc", true},
        {"Ab\xC3", "Ab" + fffd, false},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", false},
        {"\xF0\x9F\x87\xBA\x80", "\xF0\x9F\x87\xBA" + fffd, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        bool lost = !c.lost;
        const std::string out = text_one_line(c.text, &lost);
        EXPECT_EQ(out, c.one_line);
        EXPECT_EQ(lost, c.lost);
        // Pasted into a one-line text, the same.
        string_editor e("");
        text_edit_memory m;
        text_edit_insert(e.context(), m, text_edit_rules(), c.text, false);
        EXPECT_EQ(e.text, c.one_line);
        for (size_t i = 0; i < e.text.size(); ++i)
            EXPECT_EQ(line_break_length(e.text.data() + i, e.text.data() + e.text.size()), 0) << i;
    }
}

// The one key map: Return, Escape and Tab are told to the caller; the
// editing keys edit; keys that type nothing leave the text.
TEST(text_editor, one_key_map)
{
    string_editor e("abc");
    e.set_selection(1, 1);
    text_edit_memory m;
    const text_edit_rules r = limit(0);
    const auto key = [&](int ch, int code, int flags = BTN_key_pressed) {
        return text_edit_key(e.context(), m, r, ch, code, flags);
    };
    EXPECT_EQ(key(13, 13), text_key::commit);
    EXPECT_EQ(key(27, 27), text_key::cancel);
    EXPECT_EQ(key(9, 9), text_key::next);
    EXPECT_EQ(key(9, 9, BTN_key_pressed | BTN_key_shift), text_key::previous);
    EXPECT_EQ(e.text, "abc");
    EXPECT_EQ(key(1, 'A', BTN_key_pressed | BTN_key_ctrl), text_key::ignored) << "Ctrl+A types no control code";
    EXPECT_EQ(key('x', 'X', BTN_key_released), text_key::ignored);
    EXPECT_EQ(e.text, "abc");
    EXPECT_EQ(key(0, 46), text_key::edited);  // Delete
    EXPECT_EQ(e.text, "ac");
    EXPECT_EQ(key(0, 35), text_key::edited);  // End
    EXPECT_EQ(e.caret(), 2);
    EXPECT_EQ(key(28, 37), text_key::edited);  // Left
    EXPECT_EQ(key(8, 8), text_key::edited);    // Backspace
    EXPECT_EQ(e.text, "c");
    EXPECT_EQ(key(0xE9, 0), text_key::edited);
    EXPECT_EQ(e.text, "\xC3\xA9" "c");
    EXPECT_EQ(e.caret(), 2);
}

// A name that may begin with folders: once a name without a "/" was stopped
// short, the editor takes no "/" right after it and says it refused one,
// until the name is changed; a "/" in a name not stopped, or in a text
// that is no such name, is taken.
TEST(text_editor, a_slash_after_a_name_stopped_short_is_refused_until_the_name_changes)
{
    for (const bool folder_names : {true, false}) {
        SCOPED_TRACE(folder_names);
        string_editor e("");
        text_edit_memory m;
        text_edit_rules r;
        r.max_len = [](const std::string& t) { return t.find('/') == std::string::npos ? 4 : 20; };
        r.folder_names = folder_names;
        text_edit_insert(e.context(), m, r, "abcdef", false);
        EXPECT_EQ(e.text, "abcd");
        EXPECT_EQ(m.name_stopped, folder_names);
        EXPECT_FALSE(m.slash_refused);
        // Home, End: the caret moved, so the editor takes what is typed.
        text_edit_key(e.context(), m, r, 0, key_code::home, BTN_key_pressed);
        text_edit_key(e.context(), m, r, 0, key_code::end, BTN_key_pressed);
        type(e, m, r, "/");
        EXPECT_EQ(e.text, folder_names ? "abcd" : "abcd/");
        EXPECT_EQ(m.slash_refused, folder_names);
        if (!folder_names) continue;
        // Backspace changes the name: the marks go, a "/" is taken.
        text_edit_key(e.context(), m, r, key_char::backspace, key_code::backspace, BTN_key_pressed);
        EXPECT_FALSE(m.name_stopped);
        EXPECT_FALSE(m.slash_refused);
        type(e, m, r, "/x");
        EXPECT_EQ(e.text, "abc/x");
    }
}
