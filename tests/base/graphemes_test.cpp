// The characters a user sees: where each begins in UTF-8 text, the longest
// start of a text that splits none, what Backspace and Delete take, and
// how many a text holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/graphemes.h"

namespace {

std::vector<size_t> starts_of(const std::string& text)
{
    const std::vector<char> starts = grapheme_starts(text);
    EXPECT_EQ(starts.size(), text.size() + 1);
    std::vector<size_t> out;
    for (size_t i = 0; i + 1 < starts.size(); ++i)
        if (starts[i]) out.push_back(i);
    return out;
}

}  // namespace

TEST(graphemes, each_character_a_user_sees_begins_once)
{
    const std::string e_accent = "e\xCC\x81";                                  // e, combining acute
    const std::string jp = "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5";                 // regional J, P
    const std::string zwj = "\xE2\x80\x8D";
    const std::string family = "\xF0\x9F\x91\xA8" + zwj + "\xF0\x9F\x91\xA9" + zwj + "\xF0\x9F\x91\xA7";
    const std::string ka = "\xE0\xA4\x95", virama = "\xE0\xA5\x8D", ssa = "\xE0\xA4\xB7", aa = "\xE0\xA4\xBE";
    const std::string zwnj = "\xE2\x80\x8C", nukta = "\xE0\xA4\xBC";
    const std::string ba = "\xE0\xA6\xAC", bn_virama = "\xE0\xA7\x8D", ya = "\xE0\xA6\xAF";  // Bengali
    const std::string pa = "\xE0\xA8\xAA", gu_virama = "\xE0\xA9\x8D", ra = "\xE0\xA8\xB0";  // Gurmukhi
    const struct {
        const char* what;
        std::string text;
        std::vector<size_t> starts;
    } cases[] = {
        {"plain letters", "abc", {0, 1, 2}},
        {"a letter and its combining accent", "a" + e_accent + "b", {0, 1, 4}},
        {"two flags, each of two regional indicators", jp + jp, {0, 8}},
        {"an odd regional indicator stands alone", jp + "\xF0\x9F\x87\xAF" + "x", {0, 8, 12}},
        {"a family joined by zero-width joiners", family + "x", {0, 18}},
        {"a Devanagari conjunct with its vowel sign", ka + virama + ssa + aa + "x", {0, 12}},
        {"a conjunct with a nukta before the virama", ka + nukta + virama + ssa, {0}},
        {"a conjunct of three consonants", ka + virama + ssa + virama + ka, {0}},
        {"a zero-width non-joiner parts the conjunct", ka + virama + zwnj + ssa, {0, 9}},
        {"a virama at the end stays with its consonant", ka + virama + "x", {0, 6}},
        {"a Bengali conjunct", ba + bn_virama + ya, {0}},
        {"Gurmukhi's virama joins no conjunct", pa + gu_virama + ra, {0, 6}},
        {"CR LF is one, LF CR two", "\r\n\n\r", {0, 2, 3}},
        {"a Hangul syllable of three jamo", "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8" "a", {0, 9}},
        {"a byte that is not UTF-8 is one of its own", "a\xC3" "b\xFF", {0, 1, 2, 3}},
        {"an overlong form is two bytes that are not UTF-8", "\xC1\xA1", {0, 1}},
        {"a sequence cut short is bytes of their own", "\xE2\x82" "A\xF0\x9F\x91", {0, 1, 2, 3, 4, 5}},
        {"a surrogate and an overlong form of three bytes too", "\xED\xA0\x80\xE0\x80\xAF", {0, 1, 2, 3, 4, 5}},
        {"stray continuation bytes after a letter", "abc\x80\x80", {0, 1, 2, 3, 4}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(starts_of(c.text), c.starts);
        EXPECT_EQ(grapheme_count(c.text), c.starts.size());
        // Every offset cuts back to the character it falls in, looking no
        // further than the character at it.
        for (size_t n = 0; n <= c.text.size() + 1; ++n) {
            size_t want = c.text.size();
            if (n < c.text.size()) {
                want = 0;
                for (size_t s : c.starts)
                    if (s <= n) want = s;
            }
            EXPECT_EQ(grapheme_boundary_at_or_before(c.text, n), want) << "at " << n;
        }
        // Backspace from every offset takes back to the start of the
        // character before it, Delete on to the end of the one at it.
        std::vector<size_t> bounds = c.starts;
        bounds.push_back(c.text.size());
        for (size_t n = 0; n <= c.text.size(); ++n) {
            size_t before = 0, after = c.text.size();
            for (size_t b : bounds) {
                if (b < n) before = b;
                if (b > n && after == c.text.size()) after = b;
            }
            EXPECT_EQ(grapheme_start_before(c.text, n), before) << "Backspace at " << n;
            EXPECT_EQ(grapheme_end_after(c.text, n), after) << "Delete at " << n;
        }
    }
}

// A text cut to a buffer or quoted in a message keeps whole characters: a
// name or a quoted value never ends in part of one.
TEST(graphemes, cut_and_quoted_keep_whole_characters)
{
    const std::string zwj = "\xE2\x80\x8D";
    const std::string family = "\xF0\x9F\x91\xA8" + zwj + "\xF0\x9F\x91\xA9" + zwj + "\xF0\x9F\x91\xA7";
    const std::string thai = "\xE0\xB8\x9C\xE0\xB8\xB9\xE0\xB9\x89";  // a letter, its vowel and its tone mark
    const struct {
        const char* what;
        std::string text;
        size_t n;
        std::string cut, quoted;
    } cases[] = {
        {"short enough", "abc", 3, "abc", "abc"},
        {"plain letters", "abcdef", 4, "abcd", "abcd..."},
        {"an emoji family across the limit", "ab" + family + "c", 10, "ab", "ab..."},
        {"a Thai letter with its marks across the limit", "x" + thai + thai, 12, "x" + thai, "x" + thai + "..."},
        {"a byte that is not UTF-8 is a character of its own", "ab\xFF\xFE", 3, "ab\xFF", "ab\xFF..."},
        {"nothing fits", family, 3, "", "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(grapheme_cut(c.text, c.n), c.cut);
        EXPECT_EQ(quoted_start(c.text, c.n), c.quoted);
    }
}
