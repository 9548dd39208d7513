// Fonts and text in a real context with the program's own fonts: glyph
// cache and page, alignment, wrapping, measuring, number formats.
#include <GL/gl.h>

#include <fribidi.h>

#include <algorithm>
#include <cmath>

#include <hb.h>

#include "base/hl_string.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "canvas_fixture.h"
#include "support/file_mappings.h"

namespace {

// The texts of the rows a text is drawn in (OGL_string_rows).
std::vector<std::string> string_lines(const std::string& text, float wrap_width, int cell_mode)
{
    std::vector<std::string> lines;
    for (const OGL_text_row& r : OGL_string_rows(text, wrap_width, cell_mode)) lines.push_back(r.text);
    return lines;
}

class font_test : public canvas_test {
protected:
    void SetUp() override
    {
        canvas_test::SetUp();
        if (HasFatalFailure()) return;
        // Every test starts with empty glyph pages in its own context.
        use_fonts(FRAMBECK_ROOT_DIR);
        ui_palette.set_rgb(test_red + 3, 1, 1, 1);
        // Blended as the interface blends, so that a glyph's ink keeps its shape.
        OGL_blend_normal();
    }
    // Leftmost and rightmost lit columns between two rows (inclusive); -1 when none.
    static std::pair<int, int> ink_columns(const std::vector<unsigned char>& f, int y0, int y1)
    {
        int lo = -1, hi = -1;
        for (int y = y0; y <= y1; ++y)
            for (int x = 0; x < width; ++x)
                if (lit(f, x, y)) {
                    if (lo < 0 || x < lo) lo = x;
                    if (x > hi) hi = x;
                }
        return {lo, hi};
    }
    static int trunc_width(const std::string& s)
    {
        float w = 0;
        for (const char* p = s.data(); p < s.data() + s.size(); p = utf8_next(p, s.data() + s.size()))
            w += std::trunc(OGL_text_width(p, utf8_next(p, s.data() + s.size())));
        return static_cast<int>(w);
    }
    const int white = test_red + 3;

    // The byte offsets of a text's characters in the order the bidirectional
    // algorithm shows them, as the library gives it for a paragraph that
    // takes its direction from its first strong character.
    static std::vector<int> library_order(const std::string& text)
    {
        std::vector<FriBidiChar> u;
        std::vector<int> at;
        const char* const end = text.data() + text.size();
        for (const char* p = text.data(); p < end; p = utf8_next(p, end)) {
            u.push_back(utf8_decode(p));
            at.push_back(static_cast<int>(p - text.data()));
        }
        const int n = static_cast<int>(u.size());
        std::vector<FriBidiChar> shown(static_cast<size_t>(n) + 1);
        std::vector<FriBidiStrIndex> to_stored(static_cast<size_t>(n));
        FriBidiParType direction = FRIBIDI_PAR_ON;
        fribidi_log2vis(u.data(), n, &direction, shown.data(), nullptr, to_stored.data(), nullptr);
        std::vector<int> order;
        for (int v = 0; v < n; ++v) order.push_back(at[static_cast<size_t>(to_stored[static_cast<size_t>(v)])]);
        return order;
    }
    static std::vector<int> drawn_order(const std::string& text)
    {
        std::vector<int> order;
        const auto l = OGL_lay_out_line(text.data(), text.data() + text.size(), 0);
        for (const OGL_laid_glyph& g : l->glyphs) order.push_back(g.at);
        return order;
    }
    // The groups of neighbouring inked columns between two rows.
    static int ink_groups(const std::vector<unsigned char>& f, int y0, int y1)
    {
        int groups = 0;
        bool before = false;
        for (int x = 0; x < width; ++x) {
            bool any = false;
            for (int y = y0; y <= y1 && !any; ++y) any = lit(f, x, y);
            if (any && !before) ++groups;
            before = any;
        }
        return groups;
    }
    // Lowest and highest lit rows between two columns; -1 when none.
    static std::pair<int, int> ink_rows(const std::vector<unsigned char>& f, int x0, int x1)
    {
        int lo = -1, hi = -1;
        for (int y = 0; y < height; ++y)
            for (int x = x0; x <= x1; ++x)
                if (lit(f, x, y)) {
                    if (lo < 0) lo = y;
                    hi = y;
                }
        return {lo, hi};
    }
};
using font_death_test = font_test;
}  // namespace

TEST_F(font_test, AlignedTextEndsItsInkAtX)
{
    const std::string text = "AB";
    const int measured = trunc_width(text);
    OGL_draw_string(white, 100 - static_cast<float>(measured), 100, text, 0, 0, 0, 1);
    auto left_aligned = ink_columns(frame(), 90, 120);
    clear_black();
    EXPECT_FLOAT_EQ(OGL_draw_string(white, 100, 100, text, 0, 0, 2, 1), 100);
    auto right_aligned = ink_columns(frame(), 90, 120);
    EXPECT_EQ(right_aligned, left_aligned);
    // The ink stops short of the advance by the last glyph's side bearing,
    // and the truncated widths move it right by less than a point each.
    EXPECT_LE(right_aligned.second, 101);
    EXPECT_GE(right_aligned.second, 96);

    clear_black();
    OGL_draw_string(white, 100, 100, text, 0, 0, 1, 1);
    auto centred = frame();
    clear_black();
    OGL_draw_string(white, 100 - measured / 2.0f, 100, text, 0, 0, 0, 1);
    EXPECT_TRUE(centred == frame());
}

TEST_F(font_test, WrappedTextPutsTheNextWordTenPointsLower)
{
    const float wrap = OGL_string_width("Hello W");
    EXPECT_FLOAT_EQ(OGL_draw_string(white, 20, 200, "Hello World", wrap, 0, 0, 1), 180);
    auto wrapped = frame();
    clear_black();
    OGL_draw_string(white, 20, 200, "Hello", 0, 0, 0, 1);
    OGL_draw_string(white, 20, 190, "World", 0, 0, 0, 1);
    EXPECT_TRUE(wrapped == frame()) << "the wrapped lines differ from the two words drawn apart";

    // Without wrapping the text is one row: a line feed is a mark on it,
    // with its own room, between the lines it would have broken.
    clear_black();
    EXPECT_FLOAT_EQ(OGL_draw_string(white, 20, 100, "ab\ncd", 0, 0, 0, 1), 100);
    auto fed = frame();
    clear_black();
    const float ab = OGL_string_width("ab"), mark = OGL_string_width("\n");
    EXPECT_GT(mark, 3);
    EXPECT_FLOAT_EQ(OGL_string_width("ab\ncd"), ab + mark + OGL_string_width("cd"));
    OGL_draw_string(white, 20, 100, "ab", 0, 0, 0, 1);
    OGL_draw_string(white, 20 + ab, 100, "\n", 0, 0, 0, 1);
    OGL_draw_string(white, 20 + ab + mark, 100, "cd", 0, 0, 0, 1);
    EXPECT_TRUE(fed == frame());

    // A right-aligned wrapped line that ends in a line feed is aligned by its own width.
    clear_black();
    OGL_draw_string(white, 200, 100, "ab cd\nx", 500, 0, 2, 1);
    auto two_lines = frame();
    clear_black();
    OGL_draw_string(white, 200, 100, "ab cd", 0, 0, 2, 1);
    OGL_draw_string(white, 200, 90, "x", 0, 0, 2, 1);
    EXPECT_TRUE(two_lines == frame());
}

TEST_F(font_test, CellModesUseTheMonospacedFontInFixedCells)
{
    struct {
        int mode, cell;
    } cases[] = {{1, 6}, {2, 8}, {3, 10}};
    for (auto& c : cases) {
        SCOPED_TRACE("cell mode " + std::to_string(c.mode));
        clear_black();
        OGL_draw_string(white, 50, 100, "||", 0, c.mode, 0, 1);
        auto pair = frame();
        clear_black();
        OGL_draw_string(white, 50, 100, "|", 0, c.mode, 0, 1);
        OGL_draw_string(white, 50 + static_cast<float>(c.cell), 100, "|", 0, c.mode, 0, 1);
        EXPECT_TRUE(pair == frame());
        EXPECT_GE(ink_columns(pair, 90, 120).first, 50);
    }
    EXPECT_NE(OGL_fonts.slots[1], nullptr);
}

TEST_F(font_test, GlyphsAreRasterisedOncePerSlot)
{
    OGL_draw_string(white, 10, 100, "Hello", 0, 0, 0, 1);
    OGL_font_slot* slot = OGL_fonts.slots[0];
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->cache.size(), 4u);  // H e l o
    const int x = slot->x, page = slot->page_height;
    EXPECT_GT(x, 0);
    EXPECT_GT(page, 0);
    EXPECT_EQ(page & (page - 1), 0) << "page height " << page;
    OGL_draw_string(white, 10, 80, "oleH", 0, 0, 0, 1);
    EXPECT_EQ(slot->x, x);
    EXPECT_EQ(slot->page_height, page);

    // U+0378 is in no face: cached as missing (drawn as its stand-in box,
    // which has a width) and never tried again.
    const std::string missing = "\xCD\xB8";
    EXPECT_EQ(OGL_string_width(missing), 13);
    ASSERT_EQ(slot->cache.count(0x378u), 1u);
    EXPECT_EQ(slot->cache[0x378u].missing, OGL_glyph_missing);
    slot->cache[0x378u].missing = 99;  // a retry would write 17 again
    OGL_draw_string(white, 10, 60, missing + missing, 0, 0, 0, 1);
    EXPECT_EQ(slot->cache[0x378u].missing, 99);

    // A tab takes room: it is drawn as the picture that names it.
    EXPECT_GT(OGL_string_width("\t"), 3);
    // The primary face, the embedded fallback and the two for Chinese and
    // symbols; then the faces of the scripts, none opened by Latin text.
    EXPECT_EQ(OGL_fonts.slots[0]->script_faces, 4u);
    size_t scripts = 0;
    while (font_script_files[scripts][0]) ++scripts;
    ASSERT_EQ(OGL_fonts.slots[0]->faces.size(), 4u + scripts);
    for (size_t i = 4; i < 4 + scripts; ++i) EXPECT_EQ(OGL_fonts.slots[0]->faces[i]->face, nullptr) << i;
}

// The two slots make their fallback and script faces from the same bytes:
// each font file is mapped into memory once, however many slots draw from
// it (counted in the process's own table of mappings).
TEST_F(font_test, TheSlotsShareEachFontFileInMemory)
{
    OGL_font_get(0);
    OGL_font_get(1);
    std::vector<std::string> files = {font_files[0], font_files[1]};
    for (int f = 0; font_fallbacks[f][0]; ++f)
        if (std::string(font_fallbacks[f]).rfind("RESOURCE:", 0) != 0) files.push_back(font_fallbacks[f]);
    // A character of every script opens its face in both slots.
    for (size_t b = 0; b < font_script_block_count; ++b)
        for (OGL_font_slot* slot : OGL_fonts.slots) OGL_font_face_for(slot, font_script_blocks[b].first);
    for (int f = 0; font_script_files[f][0]; ++f) files.push_back(font_script_files[f]);
    for (const std::string& f : files) {
        EXPECT_EQ(file_mappings(std::string(FRAMBECK_ROOT_DIR) + "/" + f), 1) << f;
    }
}

// Every character a name can hold is drawn with ink and a width: Chinese
// and Japanese by the fallback face for them, emoji by the symbol face,
// and a character no face has by a box holding its number.  Two different
// characters never draw alike, and the text is measured as wide as it is
// drawn.
TEST_F(font_test, EveryCharacterIsDrawnWithInkAndTwoCharactersNeverAlike)
{
    const struct {
        const char* what;
        std::string a, b;  // two characters of one kind
        bool stand_in;
    } cases[] = {
        {"Chinese", "\xE9\xA3\x9E", "\xE6\x9C\xBA", false},                  // 飞 机
        {"Japanese kana", "\xE3\x81\xB2", "\xE3\x82\xAB", false},            // ひ カ
        {"emoji", "\xF0\x9F\x9A\x80", "\xF0\x9F\x98\x80", false},          // rocket, grinning face
        {"Thai, Devanagari", "\xE0\xB8\x81", "\xE0\xA4\x95", false},
        {"Korean, Ethiopic", "\xED\x95\x9C", "\xE1\x88\x80", false},
        {"no face has them (a newer emoji, Tibetan)", "\xF0\x9F\xA5\xB2", "\xE0\xBD\x80", true},
        {"no face has them, numbers one apart", "\xE0\xBD\x80", "\xE0\xBD\x81", true},
    };
    OGL_font_get(0);
    OGL_font_slot* slot = OGL_fonts.slots[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> drawn[2];
        int k = 0;
        for (const std::string& ch : {c.a, c.b}) {
            clear_black();
            const float width = OGL_string_width(ch);
            EXPECT_GE(width, 6) << "a width of its own";
            EXPECT_EQ(slot->cache[utf8_decode(ch.c_str())].missing != 0, c.stand_in);
            OGL_draw_string(white, 100, 100, ch, 0, 0, 0, 1);
            drawn[k] = frame();
            const auto ink = ink_columns(drawn[k], 90, 115);
            EXPECT_GE(ink.first, 100) << "the character has ink, inside its width";
            EXPECT_LE(ink.second, 100 + static_cast<int>(width));
            // What follows it stands where its measured width puts it.
            clear_black();
            OGL_draw_string(white, 100, 100, ch + "|", 0, 0, 0, 1);
            const auto together = frame();
            clear_black();
            OGL_draw_string(white, 100, 100, ch, 0, 0, 0, 1);
            OGL_draw_string(white, 100 + width, 100, "|", 0, 0, 0, 1);
            EXPECT_TRUE(together == frame()) << "drawn wider or narrower than measured";
            ++k;
        }
        EXPECT_FALSE(drawn[0] == drawn[1]) << "two characters drawn alike";
    }
}

// A name in each script the program has a face for is drawn with that
// face's glyphs, shaped (Devanagari's conjuncts, Thai's marks), never as
// numbered boxes, and two names a letter apart look different; a script
// no face has (Tibetan) still shows the boxes of its numbers.
TEST_F(font_test, NamesInTheMajorScriptsAreDrawnWithGlyphsNotBoxes)
{
    const struct {
        const char* what;
        std::string name, other;  // a name, and one a letter apart
        bool boxes;
    } cases[] = {
        {"Korean", "\uBE44\uD589\uAE30", "\uBE44\uD589\uC120", false},                    // 비행기, 비행선
        {"Hindi", "\u0935\u093F\u092E\u093E\u0928", "\u0935\u093F\u092E\u093E\u092E", false},  // विमान
        {"Hindi conjunct", "\u0915\u094D\u0937", "\u0915\u094D\u0924", false},            // क्ष, क्त
        {"Thai", "\u0E40\u0E04\u0E23\u0E37\u0E48\u0E2D\u0E07", "\u0E40\u0E04\u0E23\u0E37\u0E48\u0E2D\u0E21", false},
        {"Bengali", "\u09AC\u09BF\u09AE\u09BE\u09A8", "\u09AC\u09BF\u09AE\u09BE\u09B2", false},
        {"Gurmukhi", "\u0A39\u0A35\u0A3E", "\u0A39\u0A35\u0A40", false},
        {"Gujarati", "\u0AB5\u0abf\u0aae\u0abe\u0aa8", "\u0AB5\u0abf\u0aae\u0abe\u0aae", false},
        {"Oriya", "\u0B2C\u0B3F\u0B2E\u0B3E\u0B28", "\u0B2C\u0B3F\u0B2E\u0B3E\u0B2E", false},
        {"Tamil", "\u0BB5\u0BBF\u0BAE\u0BBE\u0BA9\u0BAE\u0BCD", "\u0BB5\u0BBF\u0BAE\u0BBE\u0BA9\u0BAE", false},
        {"Telugu", "\u0C35\u0C3F\u0C2E\u0C3E\u0C28\u0C02", "\u0C35\u0C3F\u0C2E\u0C3E\u0C28", false},
        {"Kannada", "\u0CB5\u0CBF\u0CAE\u0CBE\u0CA8", "\u0CB5\u0CBF\u0CAE\u0CBE\u0CAE", false},
        {"Malayalam", "\u0D35\u0D3F\u0D2E\u0D3E\u0D28\u0D02", "\u0D35\u0D3F\u0D2E\u0D3E\u0D28", false},
        {"Sinhala", "\u0D9C\u0DD4\u0DC0\u0db1\u0dca", "\u0D9C\u0DD4\u0DC0\u0db1", false},
        {"Myanmar", "\u101C\u1031\u101A\u102C\u1009\u103A", "\u101C\u1031\u101A\u102C\u1009", false},
        {"Khmer", "\u1799\u1793\u17D2\u178F\u17A0\u17C4\u17C7", "\u1799\u1793\u17D2\u178F\u17A0\u17C4", false},
        {"Ethiopic", "\u12A0\u12CD\u122E\u1355\u120B\u1295", "\u12A0\u12CD\u122E\u1355\u120B\u1293", false},
        {"Georgian, Armenian (the primary face)", "\u10D7\u10D5\u10D8\u10DB\u10E4\u10E0\u10DD\u10DC\u10D8", "\u0555\u0564\u0561\u0576\u0561\u057E", false},
        {"Tibetan (no face)", "\u0F40\u0F41", "\u0F40\u0F42", true},
    };
    OGL_draw_record.on = true;
    const auto picture = [&](const std::string& t, std::vector<int>* stand_ins) {
        clear_black();
        OGL_draw_record.items.clear();
        OGL_draw_string(white, 20, 100, t, 0, 0, 0, 1);
        if (stand_ins) {
            *stand_ins = {};
            for (const OGL_draw_item& i : OGL_draw_record.items)
                if (i.what == draw_text) stand_ins->insert(stand_ins->end(), i.stand_in_at.begin(), i.stand_in_at.end());
        }
        return frame();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> stand_ins;
        const auto drawn = picture(c.name + ".acf", &stand_ins);
        if (c.boxes)
            EXPECT_FALSE(stand_ins.empty()) << "a script without a face shows boxes";
        else
            EXPECT_TRUE(stand_ins.empty()) << "drawn as boxes: " << testing::PrintToString(stand_ins);
        EXPECT_GT(ink_columns(drawn, 90, 120).second, 20) << "drawn with ink";
        EXPECT_FALSE(drawn == picture(c.other + ".acf", nullptr)) << "a letter apart, drawn alike";
    }
    // Shaped: the conjunct of ka, virama and ssa is fewer glyphs than its
    // three characters.
    const std::string ksha = "\u0915\u094D\u0937";
    EXPECT_LT(OGL_lay_out_line(ksha.data(), ksha.data() + ksha.size(), 0)->glyphs.size(), 3u);
}

// The lines a text is broken into are the lines OGL_draw_string draws:
// each drawn alone, 10 points below the one before, gives the same pixels
// as the text drawn wrapped, and there are as many as the wrapped drawing
// goes down.
TEST_F(font_test, TheLinesOfAWrappedTextAreTheLinesItIsDrawnIn)
{
    const auto repeated = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    const float wrap = OGL_string_width("Hello Wor");
    const struct {
        const char* what;
        std::string text;
        size_t lines;  // 0: several, however many
    } cases[] = {
        {"words", "Hello World and more words", 0},
        {"one word longer than the width", "Aircraft/Maritime/Patrol/Variants.acf", 0},
        {"line feeds, a carriage return and blanks after a break", "ab\ncd\r\nef   gh ij kl mn op", 0},
        {"characters of two bytes, broken inside a word", repeated("\xC3\x9C", 16) + " " + repeated("\xD0\x81", 6), 0},
        {"one short line", "ab", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear_black();
        const float below = OGL_draw_string(white, 20, 240, c.text, wrap, 0, 0, 1);
        const auto wrapped = frame();
        const std::vector<std::string> lines = string_lines(c.text, wrap, 0);
        if (c.lines)
            EXPECT_EQ(lines.size(), c.lines);
        else
            EXPECT_GT(lines.size(), 2u) << "the text is broken into several lines";
        EXPECT_FLOAT_EQ(below, 240 - 10.0f * static_cast<float>(lines.size()));
        clear_black();
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << lines[i];
            OGL_draw_string(white, 20, 240 - 10.0f * static_cast<float>(i), lines[i], 0, 0, 0, 1);
        }
        EXPECT_TRUE(wrapped == frame()) << "the lines drawn one by one differ from the wrapped text";
    }
    EXPECT_TRUE(string_lines("", wrap, 0).empty());
}

// Where a wrapped text breaks into rows, as a reader reads it: a carriage
// return and the line feed after it end one line (no empty row between
// them), any other line end one line each; a blank that carries a mark is
// one character with it, no place to break.  Each text is drawn as its rows.
TEST_F(font_test, RowsBreakAtLineEndsAsReadAndNeverAtABlankCarryingAMark)
{
    using rows = std::vector<std::string>;
    const struct {
        const char* what;
        std::string text;
        std::string width_of;  // the wrap width: a point more than this text's ("" for a wide one)
        rows expected;
    } cases[] = {
        {"CR LF", "a\r\nb", "", {"a", "b"}},
        {"CR LF at a narrow width", "a\r\nb", "a", {"a", "b"}},
        {"CR LF between words", "Twin\r\nEngine ab", "Twin Engine", {"Twin", "Engine ab"}},
        {"two CR LFs: one empty line", "a\r\n\r\nb", "", {"a", "", "b"}},
        {"CR LF ending the text", "a\r\n", "", {"a"}},
        {"CR LF alone", "\r\n", "", {""}},
        {"CR CR: two line ends", "a\r\rb", "", {"a", "", "b"}},
        {"LF CR: two line ends", "a\n\rb", "", {"a", "", "b"}},
        {"LF, then CR LF", "a\n\r\nb", "", {"a", "", "b"}},
        {"CR LF, blanks skipped after it", "a\r\n  b", "", {"a", "b"}},
        {"CR LF in right-to-left text", "\u05E9\u05DC\r\n\u05DD", "", {"\u05E9\u05DC", "\u05DD"}},
        {"a blank carrying an accent", "ab cd \u0301x", "ab cd", {"ab", "cd \u0301x"}},
        {"a blank carrying a grave and an acute", "ab cd \u0300\u0301x", "ab cd", {"ab", "cd \u0300\u0301x"}},
        {"a blank carrying a Hebrew point", "ab cd \u05B8x", "ab cd", {"ab", "cd \u05B8x"}},
        {"a lone blank breaks", "ab cd x", "ab cd", {"ab cd", "x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const float wrap = c.width_of.empty() ? 400 : OGL_string_width(c.width_of) + 1;
        EXPECT_EQ(string_lines(c.text, wrap, 0), c.expected);
        clear_black();
        const float below = OGL_draw_string(white, 20, 240, c.text, wrap, 0, 0, 1);
        EXPECT_FLOAT_EQ(below, 240 - 10.0f * static_cast<float>(c.expected.size()));
        const auto wrapped = frame();
        clear_black();
        for (size_t i = 0; i < c.expected.size(); ++i)
            OGL_draw_string(white, 20, 240 - 10.0f * static_cast<float>(i), c.expected[i], 0, 0, 0, 1);
        EXPECT_TRUE(wrapped == frame()) << "drawn otherwise than its rows";
    }
}

// A line measures as its characters: the widths a text is fitted by (each
// character a user sees with the advances it is drawn with) add up to the
// line's, one entry a character at its first byte, whether the line is
// plain ASCII or not; a click lands on the caret stop nearest it.
TEST_F(font_test, MeasuringAndCaretLookups)
{
    const std::string s = "a\xC3\xA9" "c";  // a, e acute (two bytes), c
    const char* b = s.data();
    const char* e = b + s.size();
    const float wa = OGL_text_width(b, b + 1), we = OGL_text_width(b + 1, b + 3), wc = OGL_text_width(b + 3, e);
    ASSERT_GT(wa, 0);
    ASSERT_GT(we, 0);
    EXPECT_FLOAT_EQ(OGL_string_width(s), wa + we + wc);
    EXPECT_EQ(OGL_string_width(""), 0);
    using advances = std::vector<std::pair<int, float>>;
    EXPECT_EQ(OGL_text_cluster_advances(b, e), (advances{{0, wa}, {1, we}, {3, wc}}));
    EXPECT_EQ(OGL_text_cluster_advances("ac", "ac" + 2), (advances{{0, wa}, {1, wc}}));
    // An accent spelt apart is one character with its letter; a CR LF one.
    const std::string spelt = "ae\xCC\x81" "c\r\n";
    const advances a = OGL_text_cluster_advances(spelt.data(), spelt.data() + spelt.size());
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[1].first, 1);
    EXPECT_EQ(a[2].first, 4);
    EXPECT_EQ(a[3].first, 5);
    EXPECT_TRUE(OGL_text_cluster_advances(b, b).empty());
    // Clicks: the stop nearest the point, past either end the end.
    const OGL_line_carets carets = OGL_text_carets(b, e);
    const struct {
        float x;
        int at;
    } clicks[] = {
        {-5, 0}, {wa / 2 - 0.5f, 0}, {wa / 2 + 0.5f, 1}, {wa + we / 2 + 0.5f, 3}, {wa + we + wc - 0.5f, 4}, {90, 4},
    };
    for (const auto& c : clicks) EXPECT_EQ(carets.index_at(c.x), c.at) << "a click at " << c.x;
}

TEST_F(font_test, FormatFloat)
{
    struct {
        float value;
        int digits, decimals, pad;
        const char* text;
    } cases[] = {
        {7.25f, 4, 1, 1, "007.3"},    {1000000, 4, 0, 0, "1.0x6"},  {-0.04f, 2, 1, 0, "-0.0"},
        {2.25f, 2, 1, 0, "2.3"},      {123456, 4, 0, 0, "1.2x5"},   {-123456, 4, 0, 0, "-1.2x5"},
        {9.6f, 1, 0, 0, "9.6x0"},     {-7.9f, 3, 0, 0, "-7"},       {5, 3, 0, 3, "+005"},
        {5, 3, 0, 2, "  5"},          {12345.6f, 6, 0, 0, "12345"}, {-7.25f, 3, 2, 1, "-7.25"},
        {99.96f, 4, 1, 0, "100.0"},   {2e12f, 3, 0, 0, "2.0x0"},
    };
    for (auto& c : cases) {
        std::string text;
        OGL_format_float(c.value, text, c.digits, c.decimals, c.pad);
        EXPECT_EQ(text, c.text) << c.value << " " << c.digits << "/" << c.decimals << " pad " << c.pad;
    }
}

TEST(int_to_text, SignsWidthsAndFills)
{
    struct {
        long long value;
        int width, pad;
        bool force_minus;
        const char* text;
    } cases[] = {
        {42, 5, 1, false, "00042"}, {42, 5, 2, false, "   42"}, {42, 5, 0, false, "42"},
        {42, 3, 3, false, "+042"},  {-42, 4, 3, false, "-0042"}, {0, 1, 0, true, "-0"},
        {7, 12, 1, false, "00000007"},  // at most 8 places of fill
        {123456789012LL, 2, 0, false, "56789012"},  // at most eight digits
    };
    for (auto& c : cases) {
        std::string out;
        int_to_text(c.value, out, c.width, c.pad, c.force_minus);
        EXPECT_EQ(out, c.text) << c.value << " width " << c.width << " pad " << c.pad;
    }
}

TEST_F(font_test, NumberCellsPlaceSignPointAndCommas)
{
    OGL_draw_number(white, 60.4f, 100.5f, -3.5f, 4, 1, 3, 0, 0);
    auto number = frame();
    clear_black();
    // X = 60, Y = 101 (halves round away from zero).
    OGL_draw_char(white, 51, 101, '-');
    OGL_draw_char(white, 85, 101, '.');
    OGL_draw_char(white, 60, 101, '0');
    OGL_draw_char(white, 70, 101, '0');
    OGL_draw_char(white, 80, 101, '3');
    OGL_draw_char(white, 90, 101, '5');
    EXPECT_TRUE(number == frame());

    clear_black();
    OGL_draw_number(white, 20, 50, 1234567, 7, 0, 3, 0, 0);
    auto grouped = frame();
    clear_black();
    const char* digits = "1234567";
    OGL_draw_char(white, 55, 50, ',');
    OGL_draw_char(white, 25, 50, ',');
    for (int i = 0; i < 7; ++i) OGL_draw_char(white, 20.0f + 10 * i, 50, digits[i]);
    EXPECT_TRUE(grouped == frame());

    // Other cell modes draw the formatted text.
    clear_black();
    OGL_draw_number(white, 20, 50, 7.25f, 4, 1, 0, 1, 0);
    auto formatted = frame();
    clear_black();
    OGL_draw_string(white, 20, 50, "007.3", 0, 0, 0, 1);
    EXPECT_TRUE(formatted == frame());
}

TEST(utf8, DecodeAndStep)
{
    struct {
        const char* bytes;
        uint32_t code;
    } cases[] = {
        {"A", 65},          {"\xC3\xA9", 0xE9},     {"\xE2\x82\xAC", 0x20AC}, {"\xF0\x9F\x98\x80", 0x1F600},
        {"\x80", 0},        {"\xF8\x80\x80\x80", 0}, {"\xE2\x82", 0},         // cut short by the end
        {"\xC1\xA1", 0},    {"\xED\xA0\x80", 0},     {"\xF4\x90\x80\x80", 0},  // overlong, surrogate, too big
    };
    for (auto& c : cases) EXPECT_EQ(utf8_decode(c.bytes), c.code) << c.bytes;

    const std::string s = "a\xE2\x82\xAC" "b";
    const char* b = s.data();
    const char* e = b + s.size();
    EXPECT_EQ(utf8_next(b, e) - b, 1);
    EXPECT_EQ(utf8_next(b + 1, e) - b, 4);
    EXPECT_EQ(utf8_next(e, e), e);
    // The bytes of an overlong form are units of their own.
    const std::string o = "a\xC1\xA1" "b";
    const char* ob = o.data();
    const char* oe = ob + o.size();
    EXPECT_EQ(utf8_next(ob + 1, oe) - ob, 2);
    EXPECT_EQ(utf8_next(ob + 2, oe) - ob, 3);

    EXPECT_EQ(next_pow2(0), 1);
    EXPECT_EQ(next_pow2(1), 1);
    EXPECT_EQ(next_pow2(5), 8);
    EXPECT_EQ(next_pow2(1024), 1024);
    EXPECT_EQ(pow10_int(-1), 1);
    EXPECT_EQ(pow10_int(0), 1);
    EXPECT_EQ(pow10_int(3), 1000);
}

TEST_F(font_death_test, MissingOrDamagedFontIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    temp_folder root;
    // Under an empty root folder of its own: with the root folder unset the
    // font's path reads the same whatever the current folder, and the file
    // the kept slot still has open under that path would be used again.
    const std::string saved_root = root_folder;
    root_folder = root.path();
    plat::set_current_dir(root.path());
    OGL_font_slot* kept = OGL_fonts.slots[0];
    OGL_fonts.slots[0] = nullptr;
    EXPECT_EXIT(OGL_font_get(0), ::testing::ExitedWithCode(0),
                "unable to make font from file.*fonts/DejaVuSans.ttf.*could not open the file");
    root.write("fonts/DejaVuSans.ttf", "not a font at all, only some bytes");
    EXPECT_EXIT(OGL_font_get(0), ::testing::ExitedWithCode(0), "Free-type could not process the .ttf file");
    OGL_fonts.slots[0] = kept;
    root_folder = saved_root;
}

// Right-to-left letters are drawn in the order the bidirectional algorithm
// gives, Latin letters and digits among them in theirs: the text drawn
// whole is its characters drawn one by one in that order, each after the
// room the one before takes.
TEST_F(font_test, RightToLeftTextIsDrawnInTheBidirectionalOrder)
{
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"Hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},                                         // shalom
        {"Hebrew in a Latin name, digits after", "Plane \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 12 B"},
        {"a Hebrew name with a Latin word and a number", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D Plane 7"},
        {"Hebrew with digits inside", "\xD7\x93\xD7\x92\xD7\x9D 747 \xD7\x97\xD7\x93\xD7\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<int> order = library_order(c.text);
        EXPECT_EQ(drawn_order(c.text), order);
        clear_black();
        OGL_draw_string(white, 20, 100, c.text, 0, 0, 0, 1);
        const auto whole = frame();
        clear_black();
        float x = 20;
        for (int at : order) {
            const char* p = c.text.data() + at;
            const std::string ch(p, utf8_next(p, c.text.data() + c.text.size()));
            OGL_draw_string(white, x, 100, ch, 0, 0, 0, 1);
            x += OGL_string_width(ch);
        }
        EXPECT_TRUE(whole == frame()) << "not drawn in the order the library gives";
        EXPECT_FLOAT_EQ(OGL_string_width(c.text), x - 20);
    }
}

// Arabic letters are joined: a word of letters that join on both sides is
// one stroke of ink, where the same letters drawn apart are as many; the
// glyphs stand in the library's order and the text is as wide as drawn.
TEST_F(font_test, ArabicLettersAreJoinedInTheBidirectionalOrder)
{
    const std::string word = "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF";  // Muhammad: four letters
    EXPECT_EQ(drawn_order(word), library_order(word));
    clear_black();
    OGL_draw_string(white, 20, 100, word, 0, 0, 0, 1);
    const int joined = ink_groups(frame(), 95, 115);
    clear_black();
    float x = 20;
    for (size_t at = 0; at < word.size(); at += 2) {
        OGL_draw_string(white, x, 100, word.substr(at, 2), 0, 0, 0, 1);
        x += OGL_string_width(word.substr(at, 2)) + 3;
    }
    const int apart = ink_groups(frame(), 95, 115);
    EXPECT_EQ(joined, 1);
    EXPECT_GE(apart, 4);

    // A mixed name: Latin, Arabic, digits.
    const std::string mixed = "Plane " + word + " 12";
    EXPECT_EQ(drawn_order(mixed), library_order(mixed));
    clear_black();
    OGL_draw_string(white, 20, 100, mixed + "|", 0, 0, 0, 1);
    const auto together = frame();
    clear_black();
    OGL_draw_string(white, 20, 100, mixed, 0, 0, 0, 1);
    OGL_draw_string(white, 20 + OGL_string_width(mixed), 100, "|", 0, 0, 0, 1);
    EXPECT_TRUE(together == frame()) << "drawn wider or narrower than measured";
}

// A byte that is not UTF-8 and a control character are each drawn as a
// mark of their own with room of their own: a box with the byte's two
// digits, the picture that names the control.  No two look alike, and a
// text holding them is measured as drawn.
TEST_F(font_test, BadBytesAndControlCharactersAreVisibleAndDistinct)
{
    const std::vector<std::string> units = {"\xFF", "\xFE", "\x80", "\xC3", "\xF8", "\t", "\n", "\r",
                                            "\x01", "\x1B", "\x7F", "\xC2\x85"};
    std::vector<std::vector<unsigned char>> drawn;
    for (const std::string& u : units) {
        SCOPED_TRACE(testing::PrintToString(u));
        const float w = OGL_string_width(u);
        EXPECT_GE(w, 6);
        clear_black();
        OGL_draw_string(white, 100, 100, u, 0, 0, 0, 1);
        drawn.push_back(frame());
        const auto ink = ink_columns(drawn.back(), 90, 115);
        EXPECT_GE(ink.first, 100);
        EXPECT_LE(ink.second, 100 + static_cast<int>(w));
        // What follows stands where the measured width puts it.
        clear_black();
        OGL_draw_string(white, 100, 100, "A" + u + "B", 0, 0, 0, 1);
        const auto together = frame();
        clear_black();
        OGL_draw_string(white, 100, 100, "A", 0, 0, 0, 1);
        OGL_draw_string(white, 100 + OGL_string_width("A"), 100, u, 0, 0, 0, 1);
        OGL_draw_string(white, 100 + OGL_string_width("A") + w, 100, "B", 0, 0, 0, 1);
        EXPECT_TRUE(together == frame());
    }
    for (size_t i = 0; i < units.size(); ++i)
        for (size_t j = i + 1; j < units.size(); ++j)
            EXPECT_FALSE(drawn[i] == drawn[j]) << testing::PrintToString(units[i]) << " and "
                                               << testing::PrintToString(units[j]) << " drawn alike";
    // Two names that differ in one bad byte, and a bad byte and the
    // character of the same number, look different.
    const auto picture = [&](const std::string& t) {
        clear_black();
        OGL_draw_string(white, 20, 100, t, 0, 0, 0, 1);
        return frame();
    };
    EXPECT_FALSE(picture("Plane \xFF") == picture("Plane \xFE"));
    EXPECT_FALSE(picture("\xFF") == picture("\xC3\xBF"));
    EXPECT_FLOAT_EQ(OGL_string_width("\xFF\xFE"), OGL_string_width("\xFF") + OGL_string_width("\xFE"));
    // Shortening counts every bad byte as a unit of its own, as wide as it
    // is drawn.
    const std::string bad = "ab\xFF\xFE";
    const std::vector<std::pair<int, float>> fitted = OGL_text_cluster_advances(bad.data(), bad.data() + bad.size());
    ASSERT_EQ(fitted.size(), 4u);
    EXPECT_EQ(fitted[2], std::make_pair(2, OGL_string_width("\xFF")));
    EXPECT_EQ(fitted[3], std::make_pair(3, OGL_string_width("\xFE")));
}

// Bytes that look like UTF-8 but are not (an overlong form, a surrogate, a
// value past U+10FFFF, a lead byte without its continuation, a lone
// continuation) are each drawn as the box of that byte, never as the
// character they would encode: "Pl\xC1\xA1ne" is not drawn as "Plane".
TEST_F(font_test, WhatIsNotUtf8IsDrawnAsItsBytesNeverAsACharacter)
{
    const struct {
        const char* what;
        std::string name, looks_like, bad;  // the name, the name it must not pass for, its bad bytes
    } cases[] = {
        {"overlong 'a' in two bytes", "Pl\xC1\xA1ne", "Plane", "\xC1\xA1"},
        {"overlong '/' in two bytes", "P\xC0\xAF", "P/", "\xC0\xAF"},
        {"overlong 'a' in three bytes", "Pl\xE0\x81\xA1ne", "Plane", "\xE0\x81\xA1"},
        {"overlong 'a' in four bytes", "Pl\xF0\x80\x81\xA1ne", "Plane", "\xF0\x80\x81\xA1"},
        {"a surrogate", "Pl\xED\xA0\x80ne", "Pl\xEF\xBF\xBDne", "\xED\xA0\x80"},
        {"past U+10FFFF", "Pl\xF4\x90\x80\x80ne", "Pl\xEF\xBF\xBDne", "\xF4\x90\x80\x80"},
        {"a lead byte missing its continuation", "Pl\xC3ne", "Plne", "\xC3"},
        {"a three-byte lead missing its last", "Pl\xE2\x82ne", "Plne", "\xE2\x82"},
        {"a lone continuation byte", "Pl\xA1ne", "Plne", "\xA1"},
    };
    const auto picture = [&](const std::string& t) {
        clear_black();
        OGL_draw_string(white, 20, 100, t, 0, 0, 0, 1);
        return frame();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> keys, want;
        const auto laid = OGL_lay_out_line(c.name.data(), c.name.data() + c.name.size(), 0);  // held while its glyphs are read
        for (const OGL_laid_glyph& g : laid->glyphs)
            keys.push_back(g.key >= OGL_key_bad_byte && g.key < OGL_key_format_box ? g.key : 0);
        // A letter's glyph (0 here), or the box of a bad byte.
        for (const char* p = c.name.data(); p < c.name.data() + c.name.size(); ++p) {
            const bool bad = c.name.compare(static_cast<size_t>(p - c.name.data()), c.bad.size(), c.bad) == 0;
            if (!bad) {
                want.push_back(0);
                continue;
            }
            for (const char b : c.bad) want.push_back(OGL_key_bad_byte | static_cast<unsigned char>(b));
            p += c.bad.size() - 1;
        }
        EXPECT_EQ(keys, want) << "each bad byte a box of its own";
        EXPECT_FALSE(picture(c.name) == picture(c.looks_like)) << "drawn as " << c.looks_like;
        EXPECT_GT(OGL_string_width(c.name), OGL_string_width(c.looks_like));
    }
}

// A character that leaves no ink of its own and only steers the order or
// the breaking of the text (a zero-width space, a direction mark, an
// override), a line or paragraph separator, and a blank other than the
// space that begins or ends a line are drawn as boxes with their numbers,
// and steer nothing: a name holding one never looks like a name without
// it, nor like another name written backwards.
TEST_F(font_test, InvisibleFormatCharactersAreVisibleAndSteerNothing)
{
    const auto picture = [&](const std::string& t) {
        clear_black();
        OGL_draw_string(white, 20, 100, t, 0, 0, 0, 1);
        return frame();
    };
    const std::vector<std::pair<std::string, std::string>> alike = {
        {"zero\xE2\x80\x8Bwidth.acf", "zerowidth.acf"},        // zero-width space
        {"q\xE2\x80\xAE" "fca.tej", "qjet.acf"},               // right-to-left override
        {"q\xE2\x81\xA7" "fca.tej\xE2\x81\xA9", "qjet.acf"},   // right-to-left isolate
        {"Plane\xE2\x80\x8F.acf", "Plane.acf"},                  // right-to-left mark
        {"\xEF\xBB\xBFPlane.acf", "Plane.acf"},                  // byte order mark
        {"Pla\xC2\xADne.acf", "Plane.acf"},                      // soft hyphen
        {"Pla\xE2\x81\xA0ne.acf", "Plane.acf"},                  // word joiner
        {"Plane\xE2\x80\xA8.acf", "Plane.acf"},                  // line separator
        {"Pla\xE2\x80\xA9ne.acf", "Plane.acf"},                  // paragraph separator
        {"Fold\u00A0", "Fold"},                                   // blanks ending a name
        {"Fold\u3000", "Fold"},
        {"Fold\u2800", "Fold"},
        {"Fold \u2003 ", "Fold  "},
        {"\u00A0Fold", " Fold"},                                  // and beginning one
        {"\u202F \u0645\u062D\u0645\u062F", " \u0645\u062D\u0645\u062F"},
    };
    for (const auto& [name, other] : alike) {
        SCOPED_TRACE(testing::PrintToString(name));
        EXPECT_FALSE(picture(name) == picture(other)) << "drawn like " << other;
        EXPECT_GE(OGL_string_width(name), OGL_string_width(other) + 6);
    }
    // Between letters such a blank is a blank.
    const std::string within = "Jet\u00A0Fold\u3000A";
    const auto laid = OGL_lay_out_line(within.data(), within.data() + within.size(), 0);  // held while its glyphs are read
    for (const OGL_laid_glyph& g : laid->glyphs)
        EXPECT_FALSE(g.key >= OGL_key_format_box && g.key < OGL_key_face_glyph) << "a box at " << g.at;
    // An override leaves the letters after it in their stored order.
    const std::string overridden = "\xE2\x80\xAE" "ab";
    const auto l = OGL_lay_out_line(overridden.data(), overridden.data() + overridden.size(), 0);
    std::vector<int> order;
    for (const OGL_laid_glyph& g : l->glyphs) order.push_back(g.at);
    EXPECT_EQ(order, (std::vector<int>{0, 3, 4}));
}

// In a name (OGL_name_lines held) every blank other than the space is
// drawn as its box, between words too: "Jet<U+2004>Fold" never passes for
// "Jet Fold".  The scope ends with its holder, and lines laid out before
// are not taken for names nor the other way round.
TEST_F(font_test, NamesShowEveryBlankOtherThanTheSpaceAsItsBox)
{
    const auto picture = [&](const std::string& t) {
        clear_black();
        OGL_draw_string(white, 20, 100, t, 0, 0, 0, 1);
        return frame();
    };
    const auto boxes = [](const std::string& t) {
        int n = 0;
        const auto laid = OGL_lay_out_line(t.data(), t.data() + t.size(), 0);
        for (const OGL_laid_glyph& g : laid->glyphs) n += g.key >= OGL_key_format_box && g.key < OGL_key_face_glyph;
        return n;
    };
    const std::string plain = "Jet Fold";
    for (const char* blank : {" ", " ", " ", " ", " ", " ", "　", "⠀"}) {
        const std::string name = std::string("Jet") + blank + "Fold";
        SCOPED_TRACE(testing::PrintToString(name));
        EXPECT_EQ(boxes(name), 0) << "outside a name, a blank between words";
        const std::vector<unsigned char> as_text = picture(name);
        {
            OGL_name_lines names;
            EXPECT_EQ(boxes(name), 1);
            EXPECT_FALSE(picture(name) == picture(plain)) << "drawn like a space";
            EXPECT_FALSE(picture(name) == as_text);
            EXPECT_GE(OGL_string_width(name), OGL_string_width(plain) + 6);
            EXPECT_EQ(boxes(plain), 0) << "the space stays a space";
        }
        EXPECT_EQ(boxes(name), 0) << "the scope ended";
        EXPECT_TRUE(picture(name) == as_text);
    }
}

// The lists show the spaces among the blanks at a name's ends as the
// picture of a space; within the name a space is a space.
TEST_F(font_test, NamesShowTheSpacesAtTheirEnds)
{
    const std::string sp = "\u2420";
    const struct {
        std::string name, shown;
    } cases[] = {
        {"Jet.acf", "Jet.acf"},
        {"Fold ", "Fold" + sp},
        {"  Fold", sp + sp + "Fold"},
        {"Jet 747 ", "Jet 747" + sp},
        {"Fold\u00A0 ", "Fold\u00A0" + sp},  // the other blank is drawn as its box
        {" \u3000 ", sp + "\u3000" + sp},
        {"Pl\xFF ", "Pl\xFF" + sp},  // a byte that is not UTF-8 kept as it is
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(OGL_name_shown(c.name), c.shown) << testing::PrintToString(c.name);
    clear_black();
    OGL_draw_string(white, 20, 100, OGL_name_shown("Fold "), 0, 0, 0, 1);
    const auto shown = frame();
    clear_black();
    OGL_draw_string(white, 20, 100, OGL_name_shown("Fold"), 0, 0, 0, 1);
    EXPECT_FALSE(shown == frame());
}

// An ignorable character that changes nothing where it stands (a joiner
// between letters that do not join, a grapheme joiner, a variation selector
// without a variant, a Hangul filler) is drawn as its box, so the name
// never looks like the plain one; a joiner or selector that does change
// the drawing (Arabic letters kept apart or joined, an Indic half form)
// stays invisible.  The emoji faces here have no sequences and no emoji
// presentations: their joiners and selectors show too.
TEST_F(font_test, IgnorablesShowUnlessTheyChangeTheDrawing)
{
    const auto picture = [&](const std::string& t) {
        clear_black();
        OGL_draw_string(white, 20, 100, t, 0, 0, 0, 1);
        return frame();
    };
    const auto boxes = [](const std::string& t) {
        int n = 0;
        const auto laid = OGL_lay_out_line(t.data(), t.data() + t.size(), 0);  // held while its glyphs are read
        for (const OGL_laid_glyph& g : laid->glyphs)
            n += g.key >= OGL_key_format_box && g.key < OGL_key_face_glyph;
        return n;
    };
    const struct {
        const char* what;
        std::string name, plain;
        int shown;  // the boxes drawn
    } cases[] = {
        {"ZWJ between Latin letters", "J\u200Det.acf", "Jet.acf", 1},
        {"ZWNJ between Latin letters", "J\u200Cet.acf", "Jet.acf", 1},
        {"grapheme joiner", "J\u034Fet.acf", "Jet.acf", 1},
        {"variation selector 1 after a letter", "Je\uFE00t.acf", "Jet.acf", 1},
        {"variation selector 18 after a letter", "Je\U000E0101t.acf", "Jet.acf", 1},
        {"emoji presentation after a letter", "Jet\uFE0F.acf", "Jet.acf", 1},
        {"Mongolian free variation selector after a letter", "J\u180Bet.acf", "Jet.acf", 1},
        {"Hangul filler", "\u3164Jet.acf", "Jet.acf", 1},
        {"Hangul choseong filler", "J\u115Fet.acf", "Jet.acf", 1},
        {"ZWJ between Chinese characters", "\u98DE\u200D\u673A", "\u98DE\u673A", 1},
        {"ZWJ between Arabic letters that join anyway", "\u0628\u200D\u0628", "\u0628\u0628", 1},
        {"ZWNJ keeping Arabic letters apart", "\u0628\u200C\u0628", "\u0628\u0628", 0},
        {"Persian ZWNJ", "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645",
         "\u0645\u06CC\u062E\u0648\u0627\u0647\u0645", 0},
        {"ZWJ joining an Arabic letter to nothing", "\u0628\u200D", "\u0628", 0},
        {"Devanagari half form", "\u0915\u094D\u200D\u0937", "\u0915\u094D\u0937", 0},
        {"emoji ZWJ sequence the face does not form", "\U0001F468\u200D\U0001F469", "\U0001F468\U0001F469", 1},
        {"emoji presentation selector the face has no variant for", "\u2764\uFE0F", "\u2764", 1},
        {"text presentation selector the face has no variant for", "\u2708\uFE0E", "\u2708", 1},
        {"emoji ZWJ sequence with presentation selectors", "\U0001F468\uFE0F\u200D\U0001F469\uFE0F",
         "\U0001F468\U0001F469", 3},
        // Between a letter and its accent they keep the two from being
        // composed, and change nothing a reader sees.
        {"ZWJ between a letter and its accent", "Cafe\u200D\u0301.acf", "Caf\u00E9.acf", 1},
        {"ZWNJ between a letter and its accent", "Cafe\u200C\u0301.acf", "Caf\u00E9.acf", 1},
        {"grapheme joiner between a letter and its accent", "Cafe\u034F\u0301.acf", "Caf\u00E9.acf", 1},
        {"variation selector between a letter and its accent", "Cafe\uFE00\u0301.acf", "Caf\u00E9.acf", 1},
        {"variation selector 17 between a letter and its accent", "Cafe\U000E0100\u0301.acf", "Caf\u00E9.acf", 1},
        {"ZWJ between a capital and its ring", "A\u200D\u030Angstr\u00F6m", "\u00C5ngstr\u00F6m", 1},
        {"ZWJ between a Cyrillic letter and its breve", "\u0438\u200D\u0306", "\u0439", 1},
        {"ZWNJ between a Vietnamese letter and its two accents", "Vi\u00EA\u200C\u0301t", "Vi\u1EBFt", 1},
        {"grapheme joiner between a Greek letter and its accent", "\u03B1\u034F\u0301", "\u03AC", 1},
        {"joiner between a Hebrew letter and its point", "\u05E9\u200D\u05B8", "\u05E9\u05B8", 1},
        // A joiner between an Arabic letter and its vowel mark joins the
        // letter, or keeps it from joining the next: it stays invisible.
        {"ZWJ joining an Arabic letter before its vowel", "\u0628\u200D\u064E", "\u0628\u064E", 0},
        {"ZWNJ keeping an Arabic letter and its vowel apart from the next", "\u0628\u200C\u064E\u0628",
         "\u0628\u064E\u0628", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(boxes(c.name), c.shown);
        // Shown as a box, or changing the letters: never drawn like the
        // plain name.
        EXPECT_FALSE(picture(c.name) == picture(c.plain)) << "drawn like the plain name";
    }
    // Between a letter and its accent the box is drawn after the accent,
    // which stays over its letter.
    const struct {
        std::string name, shown_as;
    } after_the_accent[] = {
        {"Cafe\u200D\u0301.acf", "Caf\u00E9\u200D.acf"},
        {"A\u034F\u030A.acf", "\u00C5\u034F.acf"},
        {"Vie\u0302\uFE00\u0301t", "Vi\u1EBF\uFE00t"},
        {"e\u200C\u0301\u0323\u034F\u0300", "e\u0301\u0323\u200C\u0300\u034F"},
    };
    for (const auto& c : after_the_accent) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        EXPECT_TRUE(picture(c.name) == picture(c.shown_as)) << "drawn otherwise than " << testing::PrintToString(c.shown_as);
    }
    // Selectors repeated after one another show one box each: a name with
    // three is not drawn like one with one.
    EXPECT_FALSE(picture("\u2708\uFE0F\uFE0F\uFE0F") == picture("\u2708\uFE0F"));
}

// A stack of combining marks too tall for its row is cut where it would
// leave the row's box: twelve letters with eight marks each, over and
// under, leave no ink above or below it, so the rows around are not
// painted over; the first two marks over a letter may reach higher, the
// rest are cut.
TEST_F(font_test, AStackOfMarksIsKeptWithinItsRow)
{
    std::string tall, deep;
    for (int letter = 0; letter < 12; ++letter) {
        tall += static_cast<char>('a' + letter);
        deep += static_cast<char>('a' + letter);
        for (int m = 0; m < 8; ++m) {
            tall += m % 2 ? "\u0301" : "\u0308";  // acute, diaeresis
            deep += m % 2 ? "\u0323" : "\u0331";  // dot below, macron below
        }
    }
    // A capital, and a Thai letter with its vowel and tone, piled higher:
    // the two first marks may stand over the row's box, no more.
    std::string capital = "A", thai = "\u0E1B\u0E35\u0E49";
    for (int m = 0; m < 8; ++m) {
        capital += m % 2 ? "\u0301" : "\u0308";
        thai += "\u0E49";
    }
    for (const std::string& t : {capital, thai}) {
        int bottom = 0, top = 0;
        OGL_text_ink_rows(t.data(), t.data() + t.size(), &bottom, &top);
        EXPECT_LE(top, OGL_line_stack_top);
        EXPECT_LE(OGL_lay_out_line(t.data(), t.data() + t.size(), 0)->glyphs.size(), 4u) << "piled marks cut";
    }
    for (const std::string& t : {tall, deep, tall + deep}) {
        clear_black();
        OGL_draw_string(white, 20, 100, t, 0, 0, 0, 1);
        const auto rows = ink_rows(frame(), 0, width - 1);
        ASSERT_GE(rows.first, 0) << "drawn";
        EXPECT_LT(rows.second, 100 + OGL_line_ink_top);
        EXPECT_GE(rows.first, 100 + OGL_line_ink_bottom);
        int bottom = 0, top = 0;
        OGL_text_ink_rows(t.data(), t.data() + t.size(), &bottom, &top);
        EXPECT_LE(top, OGL_line_ink_top);
        EXPECT_GE(bottom, OGL_line_ink_bottom);
    }
}

// The stacks the living scripts write are drawn whole.  Thai's and Lao's
// vowel and tone over a tall letter, Devanagari's, Arabic's and Hebrew's
// marks: every glyph HarfBuzz's own shaping of the same face gives them is
// laid out, within the row's box.  A Vietnamese capital with two accents,
// which the face draws precomposed in one accent's height (Ế as É at this
// size), is drawn as its letter and both accents apart, written
// precomposed or not: each look-alike pair differs by many pixels.
TEST_F(font_test, TheStacksOfLivingScriptsAreDrawnWhole)
{
    OGL_font_get(0);
    OGL_font_slot* slot = OGL_fonts.slots[0];
    const auto shaped_by_harfbuzz = [&](const std::string& t, int* face) {
        *face = OGL_font_face_for(slot, utf8_decode(t.data()));
        hb_buffer_t* b = hb_buffer_create();
        hb_buffer_add_utf8(b, t.data(), static_cast<int>(t.size()), 0, -1);
        hb_buffer_guess_segment_properties(b);
        hb_shape(OGL_font_shaper(*slot->faces[static_cast<size_t>(*face)]), b, nullptr, 0);
        unsigned n = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &n);
        std::vector<uint32_t> glyphs;
        for (unsigned i = 0; i < n; ++i) glyphs.push_back(info[i].codepoint);
        hb_buffer_destroy(b);
        std::sort(glyphs.begin(), glyphs.end());
        return glyphs;
    };
    const std::string stacks[] = {
        "\u0E1B\u0E35\u0E49", "\u0E1F\u0E37\u0E48", "\u0E1D\u0E31\u0E4B",  // Thai: po pla, fo fan, fo fa
        "\u0E9F\u0EB5\u0ECB", "\u0E9D\u0EB7\u0EC9",                        // Lao
        "\u0930\u094D\u0915\u0947\u0902", "\u0915\u0943\u0901",            // Devanagari
        "\u0644\u064F\u0651", "\u0637\u064E\u0651", "\u0625\u0650",        // Arabic harakat
        "\u05E9\u05BC\u05C1\u05B8", "\u05DC\u05B9\u05BC",                  // Hebrew points
    };
    for (const std::string& t : stacks) {
        SCOPED_TRACE(testing::PrintToString(t));
        int face = 0;
        const std::vector<uint32_t> want = shaped_by_harfbuzz(t, &face);
        std::vector<uint32_t> laid;
        const auto line = OGL_lay_out_line(t.data(), t.data() + t.size(), 0);  // held while its glyphs are read
        for (const OGL_laid_glyph& g : line->glyphs) {
            EXPECT_EQ(g.key >> OGL_key_face_shift, OGL_key_face_glyph >> OGL_key_face_shift | static_cast<uint32_t>(face));
            laid.push_back(g.key & ((1u << OGL_key_face_shift) - 1));
        }
        std::sort(laid.begin(), laid.end());
        EXPECT_EQ(laid, want);
        int bottom = 0, top = 0;
        OGL_text_ink_rows(t.data(), t.data() + t.size(), &bottom, &top);
        EXPECT_LE(top, OGL_line_stack_top);
        EXPECT_GE(bottom, OGL_line_ink_bottom);
    }

    const auto picture = [&](const std::string& t) {
        clear_black();
        OGL_draw_string(white, 20, 100, t, 0, 0, 0, 1);
        return frame();
    };
    // The ink two pictures differ by, in whole pixels' worth.
    const auto pixels_apart = [&](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); i += 4) n += std::abs(a[i] - b[i]);
        return n / 255.0f;
    };
    const struct {
        std::string name, other;
    } alike[] = {
        {"TI\u1EBENG", "TI\u00C9NG"}, {"VI\u1EC6T", "VI\u1EB8T"}, {"\u1EB4", "\u1EB2"}, {"\u1EAE", "\u1EB0"},
        {"\u1EC6\u1EBE\u1ED2", "\u1EB8\u00C9\u00D3"}, {"\u1EB4\u1EB6", "\u00C5\u0100"}, {"\u1EA4", "\u1EA6"},
        {"TIE\u0302\u0301NG", "TI\u00C9NG"},  // written as letter and accents
    };
    // At least two pixels' worth of ink apart (the face's own É and È are
    // hardly more than one).
    const float accents_apart = 2;
    for (const auto& [name, other] : alike) {
        SCOPED_TRACE(testing::PrintToString(name));
        const auto drawn = picture(name);
        EXPECT_GE(pixels_apart(drawn, picture(other)), accents_apart) << "drawn like " << other;
        const auto rows = ink_rows(drawn, 0, width - 1);
        EXPECT_LT(rows.second, 100 + OGL_line_ink_top);
        EXPECT_GE(rows.first, 100 + OGL_line_ink_bottom);
    }
    // Precomposed or spelt out, one drawing: the letter and its two accents.
    EXPECT_TRUE(picture("\u1EBE") == picture("E\u0302\u0301"));
    EXPECT_TRUE(picture("\u1EC6") == picture("E\u0323\u0302"));
    const std::string capital = "\u1EBE";
    EXPECT_EQ(OGL_lay_out_line(capital.data(), capital.data() + capital.size(), 0)->glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(OGL_string_width(capital), OGL_string_width("E"));
    // Each accent over the one before, a row clear between them: three
    // bands of ink over the column of the letter's middle.
    const auto drawn = picture(capital);
    const auto cols = ink_columns(picture("E"), 90, 130);
    int bands = 0;
    bool before = false;
    for (int y = 95; y < 100 + OGL_line_ink_top; ++y) {
        bool any = false;
        for (int x = cols.first; x <= cols.second + 3; ++x) any = any || lit(drawn, x, y);
        bands += any && !before;
        before = any;
    }
    EXPECT_EQ(bands, 3) << "the letter and two accents";
}

// A combining mark is placed over its letter, a capital too: over a capital
// with a composed form it is drawn as that form; over one without, its ink
// stands above the letter's and within its columns.
TEST_F(font_test, CombiningMarksStandOverCapitals)
{
    const auto picture = [&](const std::string& t) {
        clear_black();
        OGL_draw_string(white, 20, 100, t, 0, 0, 0, 1);
        return frame();
    };
    EXPECT_TRUE(picture("A\xCC\x81") == picture("\xC3\x81"));  // A + acute, A acute
    EXPECT_TRUE(picture("E\xCC\x88") == picture("\xC3\x8B"));  // E + diaeresis
    EXPECT_FLOAT_EQ(OGL_string_width("A\xCC\x81"), OGL_string_width("A"));
    for (const std::string base : {"Q", "W"}) {
        SCOPED_TRACE(base);
        const auto letter = picture(base);
        const auto marked = picture(base + "\xCC\x81");
        const auto cols = ink_columns(letter, 90, 130);
        const auto rows = ink_rows(letter, 0, width - 1);
        const auto marked_rows = ink_rows(marked, 0, width - 1);
        EXPECT_GE(marked_rows.second, rows.second + 2) << "the mark stands above the capital";
        EXPECT_EQ(marked_rows.first, rows.first);
        const auto mark_cols = ink_columns(marked, rows.second + 1, height - 1);
        EXPECT_GE(mark_cols.first, cols.first);
        EXPECT_LE(mark_cols.second, cols.second);
    }
}

// The caret in a line as drawn (OGL_text_carets): it stands only between
// the characters a user sees (a letter with its marks, a conjunct, letters
// joined by a non-joiner's neighbour), each place at an x of its own;
// between two runs it is drawn beside the less deeply embedded neighbour,
// and the line's start and end at its ends in the paragraph's direction; a
// point puts it at the nearest place, so past either end at that end.
TEST_F(font_test, TheCaretStandsBetweenTheCharactersAUserSeesAsDrawn)
{
    const std::string shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    const std::string arabic = "\xD9\x85\xD9\x8F\xD8\xAD\xD9\x8E\xD9\x85\xD9\x91\xD9\x8E\xD8\xAF";  // muhammad, pointed
    const std::string devanagari = "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7\xE0\xA4\xA4\xE0\xA5\x8D\xE0\xA4\xB0"
                                   "\xE0\xA4\xBF\xE0\xA4\xAF";  // ksha, tri, ya
    const std::string persian = "\xD9\x85\xDB\x8C\xE2\x80\x8C\xD8\xAE\xD9\x88\xD8\xA7\xD9\x87\xD9\x85";  // mi, ZWNJ, khaham
    const std::string lam_alef = "\xD9\x84\xD8\xA7";
    const float w = -1;  // stands for the line's whole width
    const struct {
        const char* what;
        std::string text;
        std::vector<int> starts;                   // the characters' first bytes
        std::vector<std::pair<int, float>> carets;  // offset, its x (w: the whole width)
    } cases[] = {
        {"Latin", "abc", {0, 1, 2}, {{0, 0}, {1, OGL_string_width("a")}, {3, w}}},
        {"Hebrew: the start at the right, the end at the left", shalom, {0, 2, 4, 6},
         {{0, w}, {2, OGL_string_width(shalom) - OGL_string_width(shalom.substr(0, 2))}, {8, 0}}},
        {"Hebrew after Latin: entering the run beside the blank, the end at the right", "ab " + shalom,
         {0, 1, 2, 3, 5, 7, 9}, {{3, OGL_string_width("ab ")}, {11, w}}},
        {"digits and Hebrew in a left-to-right line", "Jet 747 " + shalom, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14},
         {{8, OGL_string_width("Jet 747 ")}, {16, w}}},
        {"Latin and digits in a Hebrew line: after the blank beside it, the end at the left",
         shalom + " abc 123", {0, 2, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15},
         {{0, w}, {9, OGL_string_width("abc 123")}, {16, 0}}},
        {"Arabic: each letter with its marks", arabic, {0, 4, 8, 14}, {{0, w}, {16, 0}}},
        {"Devanagari: conjuncts whole", devanagari, {0, 9, 21}, {{0, 0}, {24, w}}},
        {"a non-joiner goes with its letter", persian, {0, 2, 7, 9, 11, 13, 15}, {{0, w}, {17, 0}}},
        {"letters joined in one glyph share it", lam_alef, {0, 2}, {{0, w}, {2, OGL_string_width(lam_alef) / 2}, {4, 0}}},
        {"Thai: a consonant with its vowel and tone", "\xE0\xB8\x81\xE0\xB8\xB5\xE0\xB9\x88\xE0\xB8\x82", {0, 9},
         {{0, 0}, {9, OGL_string_width("\xE0\xB8\x81\xE0\xB8\xB5\xE0\xB9\x88")}, {12, w}}},
        {"a syllable of Hangul jamo", "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8" "a", {0, 9}, {{0, 0}, {10, w}}},
        {"a family of joined emoji", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7" "x",
         {0, 18}, {{0, 0}, {19, w}}},
        {"a byte that is not UTF-8", "a\x80" "b", {0, 1, 2}, {{0, 0}, {1, OGL_string_width("a")}, {3, w}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const OGL_line_carets l = OGL_text_carets(c.text.data(), c.text.data() + c.text.size());
        const float whole = OGL_string_width(c.text);
        std::vector<int> starts, stops;
        for (const OGL_text_cluster& k : l.clusters) starts.push_back(k.at);
        for (const OGL_caret_stop& s : l.stops) stops.push_back(s.at);
        EXPECT_EQ(starts, c.starts);
        std::vector<int> want_stops = c.starts;
        want_stops.push_back(static_cast<int>(c.text.size()));
        EXPECT_EQ(stops, want_stops);
        for (const auto& [at, x] : c.carets) EXPECT_NEAR(l.caret_x(at), x == w ? whole : x, 0.01f) << "offset " << at;
        // Each stop at an x of its own, within the line; each character
        // spans a part of it, and the spans tile it.
        std::vector<float> xs;
        float covered = 0;
        for (const OGL_caret_stop& s : l.stops) xs.push_back(s.x);
        for (const OGL_text_cluster& k : l.clusters) covered += k.right - k.left;
        std::sort(xs.begin(), xs.end());
        for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i] - xs[i - 1], 0.5f) << "two stops at one x";
        EXPECT_GE(xs.front(), -0.01f);
        EXPECT_LE(xs.back(), whole + 0.01f);
        EXPECT_NEAR(covered, whole, 0.01f);
        // A point past either end finds the stop drawn there; a point just
        // beside a stop finds it.
        EXPECT_NEAR(l.caret_x(l.index_at(-20)), xs.front(), 0.01f);
        EXPECT_NEAR(l.caret_x(l.index_at(whole + 20)), xs.back(), 0.01f);
        for (const OGL_caret_stop& s : l.stops) EXPECT_EQ(l.index_at(s.x + 0.4f), s.at) << "beside the stop of " << s.at;
    }
    const OGL_line_carets none = OGL_text_carets(nullptr, nullptr);
    ASSERT_EQ(none.stops.size(), 1u);
    EXPECT_EQ(none.index_at(50), 0);
    EXPECT_EQ(none.caret_x(0), 0);
}

namespace {
// The characters of a line drawn with an edge at x: (left of x, right of x),
// by their first bytes; -1 for none (the line's end).
std::pair<int, int> drawn_either_side(const OGL_line_carets& l, float x)
{
    std::pair<int, int> side{-1, -1};
    for (const OGL_text_cluster& c : l.clusters) {
        if (c.right - c.left < 0.01f) continue;
        if (std::fabs(c.right - x) < 0.01f) side.first = c.at;
        if (std::fabs(c.left - x) < 0.01f) side.second = c.at;
    }
    return side;
}

bool drawn_beside(const OGL_text_cluster& c, float x)
{
    return std::fabs(c.left - x) < 0.01f || std::fabs(c.right - x) < 0.01f;
}

OGL_text_direction paragraph_of(const std::string& text) { return OGL_string_rows(text, 5000, 0).front().direction; }
}  // namespace

// Where runs of the two directions meet in a name (Hebrew, Arabic, Persian
// with Latin and digits at its start, its end and in its middle), the caret
// shows where a letter of the paragraph's direction typed there is drawn,
// and the second caret where one of the other direction is: the letter
// typed at each place lands between the characters drawn either side of
// its caret (aside from a letter that would make the paragraph read the
// other way, or split a run: one of the paragraph's direction between a
// run of the other direction and a number nested in it, one of the other
// direction beside such a number, which goes to its far side).  The characters
// Backspace and Delete take at each place are drawn beside one of the two
// carets; away from a boundary the two are one.
TEST_F(font_test, AtADirectionBoundaryTheTwoCaretsShowWhereEachDirectionsLetterGoes)
{
    const std::string shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", alef = "\xD7\x90";
    const std::string marhaba = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", dal = "\xD8\xAF";
    const std::string iran = "\xD8\xA7\xDB\x8C\xD8\xB1\xD8\xA7\xD9\x86";
    const std::string arabic_34 = "\xD9\xA3\xD9\xA4", persian_747 = "\xDB\xB7\xDB\xB4\xDB\xB7";
    const struct {
        std::string text;
        const std::string& probe;  // a right-to-left letter of the text's script
    } cases[] = {
        {shalom + " abc 123", alef},
        {"Jet 747 " + shalom, alef},
        {"747 " + shalom + " Jet", alef},
        {"Jet " + shalom + " 747", alef},
        {shalom + " Jet 747 " + shalom, alef},
        {marhaba + " abc 12", dal},
        {"Jet 747 " + marhaba, dal},
        {"abc " + marhaba + " " + arabic_34, dal},
        {marhaba + " Jet " + marhaba, dal},
        {iran + " Air 2", dal},
        {"Jet " + iran + " " + persian_747, dal},
        {"2 " + iran + " Air", dal},
    };
    int boundaries = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const OGL_line_carets l = OGL_text_carets(c.text.data(), c.text.data() + c.text.size());
        const OGL_text_direction paragraph = paragraph_of(c.text);
        const int deeper = paragraph == OGL_text_direction::rtl ? 2 : 1;  // the other direction's level
        ASSERT_EQ(l.stops.size(), l.clusters.size() + 1);
        for (size_t i = 0; i < l.stops.size(); ++i) {
            const OGL_caret_stop& stop = l.stops[i];
            SCOPED_TRACE("offset " + std::to_string(stop.at));
            const OGL_text_cluster* before = i ? &l.clusters[i - 1] : nullptr;
            const OGL_text_cluster* after = i < l.clusters.size() ? &l.clusters[i] : nullptr;
            if (std::fabs(stop.x - stop.weak_x) > 0.5f) ++boundaries;
            if (before) {
                EXPECT_TRUE(drawn_beside(*before, stop.x) || drawn_beside(*before, stop.weak_x)) << "Backspace";
            }
            if (after) {
                EXPECT_TRUE(drawn_beside(*after, stop.x) || drawn_beside(*after, stop.weak_x)) << "Delete";
            }
            // The paragraph's level stands past the line's ends.
            const int before_level = before ? before->level : deeper - 1;
            const int after_level = after ? after->level : deeper - 1;
            if (before_level == after_level) {
                EXPECT_EQ(stop.x, stop.weak_x) << "two carets away from a boundary";
                // Inside a run a letter of the other direction splits it.
                continue;
            }
            for (const std::string& probe : {std::string("x"), c.probe}) {
                const bool rtl_probe = probe != "x";
                const bool paragraphs = rtl_probe == (paragraph == OGL_text_direction::rtl);
                // A letter that would split a run: of the paragraph's
                // direction between two of the other, or of the other
                // beside a number nested in a run of the other.
                const bool splits = paragraphs ? std::min(before_level, after_level) >= deeper
                                               : std::max(before_level, after_level) > deeper;
                const std::string typed = c.text.substr(0, static_cast<size_t>(stop.at)) + probe +
                                          c.text.substr(static_cast<size_t>(stop.at));
                if (paragraph_of(typed) != paragraph || splits) continue;
                const OGL_line_carets t = OGL_text_carets(typed.data(), typed.data() + typed.size());
                const auto it = std::find_if(t.clusters.begin(), t.clusters.end(),
                                             [&](const OGL_text_cluster& k) { return k.at == stop.at; });
                ASSERT_NE(it, t.clusters.end());
                // Its neighbours on screen, as offsets in the text before it.
                std::pair<int, int> got = drawn_either_side(t, it->left), want;
                const auto back = [&](int at) { return at > stop.at ? at - static_cast<int>(probe.size()) : at; };
                got.first = got.first < 0 ? -1 : back(got.first);
                got.second = drawn_either_side(t, it->right).second;
                got.second = got.second < 0 ? -1 : back(got.second);
                want = drawn_either_side(l, paragraphs ? stop.x : stop.weak_x);
                EXPECT_EQ(got, want) << (paragraphs ? "the paragraph's" : "the other") << " direction's letter "
                                     << probe;
            }
        }
    }
    EXPECT_GE(boundaries, 2 * static_cast<int>(std::size(cases))) << "every name has two carets somewhere";
}

// ---------------------------------------------------------------- the text layout
// ---------------------------------------------------------------- the text layout

namespace {
// The UTF-8 of a code point.
std::string utf8_of(uint32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | c >> 6);
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | c >> 12);
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | c >> 18);
        s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}
}  // namespace

// A character is rasterised once, whether its line is wrapped or not: the
// line is broken by the glyphs it is drawn with.  Arabic, whose joined
// letters are narrower than the same letters alone, is broken by the
// joined widths.
TEST_F(font_test, EachCharacterIsRasterisedOnceAndLinesBreakAsDrawn)
{
    std::string chinese;
    for (uint32_t c = 0x4E00; c < 0x4E00 + 40; ++c) chinese += utf8_of(c);
    OGL_font_slot* slot = nullptr;
    for (const float wrap : {0.0f, 120.0f}) {
        SCOPED_TRACE(wrap);
        OGL_font_reload(0);
        OGL_draw_string(white, 10, 200, chinese, wrap, 0, 0, 1);
        slot = OGL_fonts.slots[0];
        EXPECT_EQ(slot->cache.size(), 40u);
    }
    const std::string word = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";  // salam: joined, then an alef that breaks
    const std::string two = word + " " + word;
    const float wrap = std::ceil(OGL_string_width(two)) + 1;
    const std::vector<std::string> rows = string_lines(two + " " + word, wrap, 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], two);

    // Each row takes the words that fit, from its own first word on: a row
    // broken at a space is narrower than the width, and the next row's
    // first word would not have fitted after it.
    const std::string sentence = "The quick brown fox jumps over the lazy dog and on and on it goes here";
    const float width = OGL_string_width("The quick brown");
    const std::vector<std::string> lines = string_lines(sentence, width, 0);
    ASSERT_GT(lines.size(), 3u);
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_LT(trunc_width(lines[i]), width);
        const std::string next_word = lines[i + 1].substr(0, lines[i + 1].find(' '));
        EXPECT_GE(trunc_width(lines[i] + " " + next_word), width);
    }
}

// The glyph page never grows past what its upload can hold: 100,000
// different characters drawn (boxes with their numbers, as no face has
// them) empty it again and again, and the glyphs drawn after each emptying
// come out as they did on an empty page.
TEST_F(font_test, AHundredThousandCharactersKeepTheGlyphPageWithinItsBound)
{
    const std::string probe = "Plane \xE4\xB8\xAD " + utf8_of(0xF0000) + utf8_of(0xF0001) + " \xD7\xA9\xD7\x9C";
    const auto picture = [&] {
        clear_black();
        OGL_draw_string(white, 20, 100, probe, 0, 0, 0, 1);
        return frame();
    };
    const auto fresh = picture();
    OGL_font_slot* slot = OGL_fonts.slots[0];
    const unsigned generation = slot->page_generation;
    constexpr uint32_t first = 0xF0000, count = 100000, per_line = 500;
    for (uint32_t c = first; c < first + count;) {
        std::string line;
        for (uint32_t k = 0; k < per_line; ++k, ++c) line += utf8_of(c);
        OGL_draw_string(white, 0, 150, line, 0, 0, 0, 1);
        ASSERT_LE(slot->page_height, OGL_font_page_max_height);
        if ((c - first) % 20000 == 0) {
            ASSERT_TRUE(picture() == fresh) << "after " << c - first;
        }
    }
    EXPECT_GT(slot->page_generation - generation, 1u);
    EXPECT_TRUE(picture() == fresh);
    // A single line of more glyphs than a page holds is drawn whole: its
    // last glyphs stand where they would on their own.
    std::string wide;
    constexpr uint32_t many = 30000;
    for (uint32_t c = 0x100000; c < 0x100000 + many; ++c) wide += utf8_of(c);
    const std::string tail = utf8_of(0x100000 + many - 2) + utf8_of(0x100000 + many - 1);
    clear_black();
    OGL_draw_string(white, 200, 100, tail, 0, 0, 0, 1);
    const auto alone = frame();
    clear_black();
    OGL_draw_string(white, 200 + OGL_string_width(tail), 100, wide, 0, 0, 2, 1);
    const auto within = frame();
    // Left of 200 the glyphs before them stand.
    bool same = true;
    for (int y = 0; y < height; ++y)
        for (int x = 200; x < width; ++x) same = same && lit(within, x, y) == lit(alone, x, y);
    EXPECT_TRUE(same);
    EXPECT_EQ(ink_columns(within, 0, height - 1).second, ink_columns(alone, 0, height - 1).second);
    // So is the part of it a box scrolled along it shows (all but its first
    // character), each glyph where the whole line puts it.
    const float whole = OGL_string_width(wide);
    clear_black();
    OGL_draw_line_part(white, 200 + OGL_string_width(tail) - whole, 100, wide, OGL_string_width(utf8_of(0x100000)),
                       whole, 1);
    const auto part = frame();
    same = true;
    for (int y = 0; y < height; ++y)
        for (int x = 200; x < width; ++x) same = same && lit(part, x, y) == lit(alone, x, y);
    EXPECT_TRUE(same);
    EXPECT_EQ(ink_columns(part, 0, height - 1).second, ink_columns(alone, 0, height - 1).second);
}

// A laid-out line is kept until the faces it was laid out with are let go:
// a slot made again from another font lays its lines out afresh.  A line
// handed out stays whole however many lines are laid out after it.
TEST_F(font_test, LaidOutLinesFollowTheFacesAndStayWholeWhileHeld)
{
    const std::string text = "\xC3\xA9t\xC3\xA9 \xD7\xA9\xD7\x9C";  // ete and Hebrew
    const float proportional = OGL_string_width(text);
    OGL_font_init(OGL_fonts.slots[0], font_files[1], OGL_font_size);
    for (int f = 0; font_fallbacks[f][0]; ++f) OGL_font_add_face(OGL_fonts.slots[0], font_fallbacks[f], OGL_font_size);
    const float mono = OGL_string_width(text);
    OGL_font_reload(0);
    EXPECT_FLOAT_EQ(OGL_string_width(text), proportional);
    EXPECT_NE(mono, proportional);

    const auto held = OGL_lay_out_line(text.data(), text.data() + text.size(), 0);
    const std::vector<OGL_laid_glyph> glyphs = held->glyphs;
    for (uint32_t c = 0x4E00; c < 0x4E00 + 5000; ++c) {
        const std::string other = utf8_of(c) + "x";
        OGL_lay_out_line(other.data(), other.data() + other.size(), 0);
    }
    ASSERT_EQ(held->glyphs.size(), glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i) EXPECT_EQ(held->glyphs[i].key, glyphs[i].key) << i;
}

// Where FreeType cannot load a glyph or HarfBuzz cannot shape a run, the
// text is still drawn: a glyph each character, with ink, and the box with
// its number for a character no face can load.
TEST_F(font_test, TextIsDrawnWhereTheFontLibrariesFail)
{
    const std::string text = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";  // Hebrew, Arabic
    // Eight letters and a space: without glyphs each is its box, the space
    // too; shaped one by one the letters have ink and the space none.
    const struct {
        const char* what;
        bool glyph_loads, shaping;
        size_t inked, boxes;
    } cases[] = {{"no glyph loads", true, false, 9, 9}, {"no run is shaped", false, true, 8, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OGL_font_faults = {c.glyph_loads, c.shaping};
        OGL_font_reload(0);
        OGL_draw_record = OGL_draw_record_t();
        OGL_draw_record.on = true;
        clear_black();
        OGL_draw_string(white, 20, 100, text, 0, 0, 0, 1);
        const auto drawn = frame();
        OGL_draw_record.on = false;
        OGL_font_faults = {};
        OGL_font_reload(0);
        ASSERT_EQ(OGL_draw_record.items.size(), 1u);
        const OGL_draw_item& item = OGL_draw_record.items[0];
        EXPECT_EQ(item.glyph_at.size(), c.inked);
        EXPECT_EQ(item.stand_in_at.size(), c.boxes);
        EXPECT_GE(ink_groups(drawn, 90, 115), 2);
    }
}

// Every glyph carries the bidirectional level of its character, however
// its run is laid out: shaped, a glyph a character where HarfBuzz fails, or
// in the monospaced cells; and in a paragraph read in the direction given.
TEST_F(font_test, EachGlyphCarriesItsCharactersLevelHoweverItsRunIsLaidOut)
{
    const std::string text = "ab \xD7\xA9\xD7\x9C";  // a, b, a space at 0..2, two Hebrew letters at 3 and 5
    const struct {
        const char* what;
        bool shaping_fails;
        int cell_mode;
        OGL_text_direction direction;
        std::vector<std::pair<int, int>> levels;  // (character, level), in the stored order
    } cases[] = {
        {"shaped", false, 0, OGL_text_direction::from_text, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {5, 1}}},
        {"no run is shaped", true, 0, OGL_text_direction::from_text, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {5, 1}}},
        {"in cells", false, 1, OGL_text_direction::from_text, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {5, 1}}},
        {"right to left", false, 0, OGL_text_direction::rtl, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {5, 1}}},
        {"right to left, unshaped", true, 0, OGL_text_direction::rtl, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {5, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Laid out afresh, as after the faces were made again.
        OGL_font_faults = {false, c.shaping_fails};
        ++OGL_fonts.faces_generation;
        const auto l = OGL_lay_out_line(text.data(), text.data() + text.size(), c.cell_mode, c.direction);
        OGL_font_faults = {};
        ++OGL_fonts.faces_generation;
        std::vector<std::pair<int, int>> levels;
        for (const OGL_laid_glyph& g : l->glyphs) {
            levels.emplace_back(g.at, g.level);
            EXPECT_EQ(g.rtl, (g.level & 1) != 0) << g.at;
        }
        std::sort(levels.begin(), levels.end());
        EXPECT_EQ(levels, c.levels);
    }
}

// A paragraph is read in the direction of its first strong character, and
// every row it is wrapped into keeps it: a row of a left-to-right sentence
// that begins with a Hebrew word still reads left to right, and a row of
// Latin letters in a Hebrew paragraph ends on the left.
TEST_F(font_test, WrappedRowsKeepTheirParagraphsDirection)
{
    const std::string hebrew_name = "\xD7\x97\xD7\x93\xD7\xA9";  // three letters, two bytes each
    const struct {
        const char* what;
        std::string first, second;
        std::vector<int> order;  // the second row's glyphs from left to right
    } cases[] = {
        {"a Hebrew word starting a row of English", "Save the changes to", hebrew_name + ".acf first?",
         {4, 2, 0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"a Latin row in a Hebrew paragraph", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D " + hebrew_name, "abc def.",
         {7, 0, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = c.first + " " + c.second;
        const float wrap = std::ceil(OGL_string_width(c.first)) + 2;
        const std::vector<OGL_text_row> rows = OGL_string_rows(text, wrap, 0);
        ASSERT_EQ(rows.size(), 2u);
        ASSERT_EQ(rows[1].text, c.second);
        OGL_drawn_lines.on = true;
        OGL_drawn_lines.lines.clear();
        OGL_draw_string(white, 20, 100, text, wrap, 0, 0, 1);
        OGL_drawn_lines.on = false;
        ASSERT_EQ(OGL_drawn_lines.lines.size(), 2u);
        EXPECT_EQ(OGL_drawn_lines.lines[1].order, c.order);
        // A row drawn on its own with its paragraph's direction reads the same.
        OGL_drawn_lines.on = true;
        OGL_drawn_lines.lines.clear();
        OGL_draw_string(white, 20, 80, rows[1].text, 0, 0, 0, 1, rows[1].direction);
        OGL_drawn_lines.on = false;
        ASSERT_EQ(OGL_drawn_lines.lines.size(), 1u);
        EXPECT_EQ(OGL_drawn_lines.lines[0].order, c.order);
    }
}
