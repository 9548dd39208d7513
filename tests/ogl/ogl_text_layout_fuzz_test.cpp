// The text layout on a seeded table of generated texts (scripts, marks,
// joiners, bidirectional controls, bytes that are not UTF-8, line ends,
// emoji sequences): every row, measure, fitting width, caret and click of every
// text stays inside the text and on the boundaries of the characters a user
// sees; under the sanitizer build no lookup reads outside a buffer.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/graphemes.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "canvas_fixture.h"
#include "support/text_samples.h"

namespace {

class text_layout_fuzz : public canvas_test {
protected:
    void SetUp() override
    {
        canvas_test::SetUp();
        if (HasFatalFailure()) return;
        use_fonts(FRAMBECK_ROOT_DIR);
        ui_palette.set_rgb(white, 1, 1, 1);
    }
    const int white = test_red + 3;
};

std::string shown_bytes(const std::string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            s += static_cast<char>(c);
        } else {
            s += "\\x";
            s += digits[c >> 4];
            s += digits[c & 15];
        }
    }
    return s;
}

// Whether the text at `at` is a blank that is a character of its own (a
// blank that carries a mark is one character with it).
bool lone_blank(const std::string& text, const std::vector<char>& starts, size_t at)
{
    return at < text.size() && text[at] == ' ' && starts[at + 1];
}

// The line end at `at`, in bytes: a carriage return and the line feed after
// it are one, NEL and the line and paragraph separators one each; 0 when
// none.
size_t line_end_length(const std::string& text, size_t at)
{
    if (at >= text.size()) return 0;
    for (const char* multi : {"\r\n", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"})
        if (text.compare(at, std::strlen(multi), multi) == 0) return std::strlen(multi);
    return text[at] == '\n' || text[at] == '\r' ? 1 : 0;
}

// Whether a row holds a line end anywhere.
bool holds_line_end(const std::string& row)
{
    for (size_t at = 0; at < row.size(); ++at)
        if (line_end_length(row, at)) return true;
    return false;
}

// The width a row is measured by when it is broken: each character's
// advances in its paragraph laid out whole, cut to whole points, from byte
// `from` up to byte `to` of the text (both characters' starts).
float measured_width(const std::vector<std::pair<int, float>>& paragraph, size_t paragraph_at, size_t from, size_t to)
{
    float w = 0;
    for (const auto& [at, advance] : paragraph) {
        const size_t here = paragraph_at + static_cast<size_t>(at);
        if (here >= from && here < to) w += std::trunc(advance);
    }
    return w;
}

// Checks the rows of a wrapped text: in order, each a piece of the text
// with whole characters and no line end (empty only where a line end
// follows one: an empty line), and between two rows nothing but
// one line end (a CR LF is one) and the blanks that the next row skips.
// Within a paragraph the rows are broken as a reader expects at the width:
// a row ends at a blank that is a character of its own, or holds no such
// blank past its first character (a word longer than the row); without
// its last character a row is narrower than the width, and with the first
// word of the row after it (up to a blank or that row's end) it would not
// be.
void check_rows(const std::string& text, const std::vector<char>& starts, float wrap, int cell_mode)
{
    const std::vector<OGL_text_row> rows = OGL_string_rows(text, wrap, cell_mode);
    if (text.empty()) {
        EXPECT_TRUE(rows.empty());
        return;
    }
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.size(), text.size() + 1);
    // Past a row's end: one line end, then the blanks that are characters
    // of their own (a blank that carries a mark begins the next row).
    const auto skipped = [&](size_t at) {
        at += line_end_length(text, at);
        while (lone_blank(text, starts, at)) ++at;
        return at;
    };
    std::vector<size_t> row_at;
    size_t from = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const size_t at = i == 0 ? 0 : skipped(from);
        ASSERT_EQ(text.compare(at, rows[i].text.size(), rows[i].text), 0)
            << "row " << i << " is not the text that follows the row before: " << shown_bytes(rows[i].text) << " at "
            << at;
        const size_t end = at + rows[i].text.size();
        EXPECT_TRUE(starts[at]) << "row " << i << " begins inside a character at " << at;
        EXPECT_TRUE(starts[end]) << "row " << i << " ends inside a character at " << end;
        EXPECT_FALSE(holds_line_end(rows[i].text)) << "row " << i << " holds a line end";
        EXPECT_TRUE(at < end || line_end_length(text, at)) << "row " << i << " is empty, not at a line end, at " << at;
        row_at.push_back(at);
        from = end;
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(skipped(from), text.size()) << "the rows leave out the text's end";
    if (cell_mode != 0) return;
    // The breaks within each paragraph, measured as the proportional font
    // draws the paragraph whole.
    size_t paragraph_at = 0;
    std::vector<std::pair<int, float>> paragraph;
    for (size_t i = 0; i < rows.size(); ++i) {
        const size_t at = row_at[i], end = at + rows[i].text.size();
        if (i == 0 || line_end_length(text, row_at[i - 1] + rows[i - 1].text.size())) {
            paragraph_at = at;
            size_t paragraph_end = at;
            while (paragraph_end < text.size() && !line_end_length(text, paragraph_end)) ++paragraph_end;
            paragraph = OGL_text_cluster_advances(text.data() + at, text.data() + paragraph_end);
        }
        if (at == end) continue;
        size_t last = at;
        for (size_t b = at + 1; b < end; ++b)
            if (starts[b]) last = b;
        EXPECT_LT(measured_width(paragraph, paragraph_at, at, last), wrap)
            << "row " << i << " holds more than the width without its last character: " << shown_bytes(rows[i].text);
        if (i + 1 == rows.size() || line_end_length(text, end)) continue;
        bool blank_inside = false;
        for (size_t b = at + 1; b < end; ++b) blank_inside = blank_inside || lone_blank(text, starts, b);
        EXPECT_TRUE(lone_blank(text, starts, end) || !blank_inside)
            << "row " << i << " breaks inside a word though it holds a blank: " << shown_bytes(rows[i].text);
        const size_t next = row_at[i + 1], next_end = next + rows[i + 1].text.size();
        size_t word_end = next;
        while (word_end < next_end && !lone_blank(text, starts, word_end)) ++word_end;
        EXPECT_GE(measured_width(paragraph, paragraph_at, at, word_end), wrap)
            << "row " << i << " ends though the next row's first word would fit on it: " << shown_bytes(rows[i].text);
        if (::testing::Test::HasFailure()) return;
    }
}

// The widths a text is fitted by (cut to a length, shortened at its start,
// end or middle): one entry a character a user sees, at its first byte, in
// the stored order, none negative, adding up to the whole line's width.
void check_fitting(const std::string& text, const std::vector<char>& starts, float whole)
{
    const std::vector<std::pair<int, float>> a = OGL_text_cluster_advances(text.data(), text.data() + text.size());
    std::vector<int> expected_at;
    for (size_t at = 0; at < text.size(); ++at)
        if (starts[at]) expected_at.push_back(static_cast<int>(at));
    std::vector<int> at;
    float sum = 0;
    for (const auto& [offset, advance] : a) {
        at.push_back(offset);
        EXPECT_GE(advance, 0) << "a negative width at " << offset;
        sum += advance;
    }
    EXPECT_EQ(at, expected_at) << "the characters fitted are not those a user sees";
    EXPECT_NEAR(sum, whole, 0.01f + whole * 1e-5f) << "the characters' widths do not add up to the line's";
}

bool drawn_beside(const OGL_text_cluster& c, float x)
{
    return std::fabs(c.left - x) < 0.01f || std::fabs(c.right - x) < 0.01f;
}

// The caret at every byte and a click at every point stay on the line, and
// the caret stands only between the characters a user sees, each stop once
// and in the text's order.  The characters either side of a stop (those
// Backspace and Delete take there) are drawn beside its caret or its second
// caret; the two are one where both neighbours have one level.
void check_caret_and_clicks(const std::string& text, const std::vector<char>& starts, float whole)
{
    const OGL_line_carets carets = OGL_text_carets(text.data(), text.data() + text.size());
    for (const OGL_text_cluster& c : carets.clusters) {
        ASSERT_TRUE(c.at >= 0 && c.at < c.end && static_cast<size_t>(c.end) <= text.size());
        EXPECT_TRUE(c.left <= c.right);
    }
    ASSERT_EQ(carets.stops.size(), carets.clusters.size() + 1);
    // The characters whose glyphs lie in runs of more than one level (a
    // digit's keycap mark, a joiner's box): drawn apart, no caret stands
    // beside all of such a character, nor its neighbours' meeting place.
    std::vector<char> one_level(carets.clusters.size(), 1);
    {
        std::vector<int> level_at(text.size(), -1);
        // The layout is held while its glyphs are read.
        const auto laid = OGL_lay_out_line(text.data(), text.data() + text.size(), 0);
        for (const OGL_laid_glyph& g : laid->glyphs)
            level_at[static_cast<size_t>(g.at)] = g.level;
        for (size_t k = 0; k < carets.clusters.size(); ++k) {
            for (int b = carets.clusters[k].at; b < carets.clusters[k].end; ++b) {
                const int l = level_at[static_cast<size_t>(b)];
                if (l >= 0 && l != carets.clusters[k].level) one_level[k] = 0;
            }
        }
    }
    for (size_t i = 0; i < carets.stops.size(); ++i) {
        const OGL_caret_stop& stop = carets.stops[i];
        ASSERT_TRUE(stop.at >= 0 && static_cast<size_t>(stop.at) <= text.size());
        EXPECT_TRUE(starts[static_cast<size_t>(stop.at)]) << "a caret stop inside a character at " << stop.at;
        if (i) {
            EXPECT_GT(stop.at, carets.stops[i - 1].at) << "the stops out of the text's order";
        }
        const OGL_text_cluster* before = i ? &carets.clusters[i - 1] : nullptr;
        const OGL_text_cluster* after = i < carets.clusters.size() ? &carets.clusters[i] : nullptr;
        const bool apart = (before && !one_level[i - 1]) || (after && !one_level[i]);
        if (before && !apart) {
            EXPECT_TRUE(drawn_beside(*before, stop.x) || drawn_beside(*before, stop.weak_x))
                << "Backspace at " << stop.at << " takes a character drawn away from both carets";
        }
        if (after && !apart) {
            EXPECT_TRUE(drawn_beside(*after, stop.x) || drawn_beside(*after, stop.weak_x))
                << "Delete at " << stop.at << " takes a character drawn away from both carets";
        }
        if (before && after && before->level == after->level) {
            EXPECT_EQ(stop.x, stop.weak_x) << "a second caret inside a run at " << stop.at;
        }
    }
    for (size_t at = 0; at <= text.size(); ++at) {
        for (const float x : {carets.caret_x(static_cast<int>(at)), carets.weak_caret_x(static_cast<int>(at))}) {
            ASSERT_TRUE(std::isfinite(x));
            EXPECT_GE(x, -0.01f);
            EXPECT_LE(x, whole + 0.01f);
        }
    }
    for (float x = -3; x <= whole + 3; x += 1.5f) {
        const int at = carets.index_at(x);
        ASSERT_TRUE(at >= 0 && static_cast<size_t>(at) <= text.size()) << "a click at " << x;
    }
}

void check_text(const std::string& text)
{
    const std::vector<char> starts = grapheme_starts(text);
    const char* b = text.data();
    const char* e = b + text.size();
    const float whole = OGL_text_width(b, e);
    ASSERT_TRUE(std::isfinite(whole));
    ASSERT_GE(whole, 0);
    for (OGL_text_direction d : {OGL_text_direction::from_text, OGL_text_direction::ltr, OGL_text_direction::rtl}) {
        const auto laid = OGL_lay_out_line(b, e, 0, d);
        for (const OGL_laid_glyph& g : laid->glyphs) ASSERT_TRUE(g.at >= 0 && static_cast<size_t>(g.at) < text.size());
    }
    int bottom = 0, top = 0;
    OGL_text_ink_rows(b, e, &bottom, &top);
    EXPECT_LE(bottom, top);
    // Rows at widths that break between every character, inside clusters'
    // widths, at the text's own pieces' widths and wider than the text.
    for (float wrap : {1.0f, 4.0f, 9.0f, 23.0f, 61.0f, std::trunc(whole / 2), std::trunc(whole) - 1, whole + 5}) {
        if (!(wrap > 0 && wrap < 9999)) continue;
        SCOPED_TRACE("wrap " + std::to_string(wrap));
        check_rows(text, starts, wrap, 0);
        check_rows(text, starts, wrap, 3);
        if (::testing::Test::HasFailure()) return;
    }
    check_fitting(text, starts, whole);
    if (::testing::Test::HasFailure()) return;
    check_caret_and_clicks(text, starts, whole);
}

}  // namespace

// A row that breaks just before a paragraph's last character, a blank that
// carries a mark: the next row starts with that character whole (it used
// to start on the mark and read the widths past their end).
TEST_F(text_layout_fuzz, a_row_break_before_a_blank_with_a_mark_keeps_the_character_whole)
{
    const std::string cases[] = {
        "Jet \xCC\x81",
        "Jet \xCC\x81\xCC\x81",
        "Jet  \xCC\x81",
        "ab cd \xCC\x81",
        "\xD7\xA9\xD7\x9C \xCC\x81",
        "Jet \xCC\x81\nabc",
        "Jet \xCC\x81 x",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(shown_bytes(text));
        const std::vector<char> starts = grapheme_starts(text);
        // Every width from one that holds one letter to one that holds all.
        for (float wrap = 1; wrap < OGL_string_width(text) + 2; wrap += 0.5f) {
            SCOPED_TRACE("wrap " + std::to_string(wrap));
            check_rows(text, starts, wrap, 0);
            check_rows(text, starts, wrap, 2);
            if (HasFailure()) return;
            clear_black();
            OGL_draw_string(white, 10, 200, text, wrap, 0, 0, 1);
        }
    }
    // The row after "Jet" is the blank and its mark, drawn.
    const std::vector<OGL_text_row> rows = OGL_string_rows("Jet \xCC\x81", std::trunc(OGL_string_width("Jet")), 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "Jet");
    EXPECT_EQ(rows[1].text, " \xCC\x81");
}

// The generated table: every text measured, broken, fitted, its caret put at
// every byte and clicked along its line, and drawn wrapped, aligned and in
// part, as the fields and lists draw it.
TEST_F(text_layout_fuzz, generated_texts_stay_inside_their_bytes_and_characters)
{
    const std::vector<std::string> texts = generated_texts(0x51ED104u, 1000);
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string& text = texts[i];
        SCOPED_TRACE("text " + std::to_string(i) + ": " + shown_bytes(text));
        check_text(text);
        if (HasFailure()) return;
        const float whole = OGL_string_width(text);
        clear_black();
        OGL_draw_string(white, 10, 200, text, 37, 0, static_cast<int>(i % 3), 1);
        OGL_draw_string(white, 10, 120, text, 0, static_cast<int>(i % 4), 2, 0.5f);
        OGL_draw_line_part(white, 10, 60, text, whole / 3, whole / 3 + 40, 1);
    }
}
