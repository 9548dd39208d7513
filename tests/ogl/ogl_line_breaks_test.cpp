// The line breaks of drawn text, in a real context with the program's own
// fonts: CR LF, CR, LF, NEL, the line separator and the paragraph separator
// each end one line of a wrapped text and are never drawn as a glyph; in a
// line drawn whole (a label, a name) each is drawn as the box of its
// number, as the invisible characters are, never as a character a user can
// type (the pictures of the line ends, the pilcrow, a return arrow).
#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "base/line_breaks.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "canvas_fixture.h"

namespace {

class line_breaks_test : public canvas_test {
protected:
    void SetUp() override
    {
        canvas_test::SetUp();
        if (HasFatalFailure()) return;
        use_fonts(FRAMBECK_ROOT_DIR);
        ui_palette.set_rgb(white, 1, 1, 1);
        OGL_blend_normal();
    }
    const int white = test_red + 3;

    // The bands of rows with ink, top down: (top row, bottom row).
    static std::vector<std::pair<int, int>> ink_bands(const std::vector<unsigned char>& f)
    {
        std::vector<std::pair<int, int>> bands;
        bool in_band = false;
        for (int y = height - 1; y >= 0; --y) {
            bool any = false;
            for (int x = 0; x < width && !any; ++x) any = lit(f, x, y);
            if (any && !in_band) bands.emplace_back(y, y);
            if (any) bands.back().second = y;
            in_band = any;
        }
        return bands;
    }
};

struct break_form {
    const char* what;
    std::string bytes;
    // Its characters' numbers: a line drawn whole shows a box of each.
    std::vector<uint32_t> codes;
    // A character a user can type that pictures it: a name holding it must
    // not look like a name holding the break.
    std::string picture;
};

const break_form forms[] = {
    {"CR LF", "\r\n", {0x0D, 0x0A}, "\u240D\u240A"},
    {"CR", "\r", {0x0D}, "\u240D"},
    {"LF", "\n", {0x0A}, "\u240A"},
    {"NEL", "\xC2\x85", {0x85}, "\u2424"},
    {"line separator", "\u2028", {0x2028}, "\u21B5"},
    {"paragraph separator", "\u2029", {0x2029}, "\u00B6"},
};

}  // namespace

// "A", a break, "B" wrapped: two rows, "A" and "B", drawn as the two
// letters drawn one under the other a row (10 points) apart and nothing
// else: no glyph, box or picture for the break anywhere.
TEST_F(line_breaks_test, EachBreakEndsOneRowAndLeavesNoInk)
{
    for (const break_form& form : forms) {
        SCOPED_TRACE(form.what);
        const std::string text = "A" + form.bytes + "B";
        ASSERT_EQ(line_break_length(text.data() + 1, text.data() + text.size()), static_cast<int>(form.bytes.size()));
        const std::vector<OGL_text_row> rows = OGL_string_rows(text, 400, 0);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].text, "A");
        EXPECT_EQ(rows[1].text, "B");
        clear_black();
        EXPECT_FLOAT_EQ(OGL_draw_string(white, 20, 240, text, 400, 0, 0, 1), 220.0f) << "the height of two rows";
        const std::vector<unsigned char> wrapped = frame();
        const auto bands = ink_bands(wrapped);
        ASSERT_EQ(bands.size(), 2u) << "two rows of ink";
        EXPECT_EQ(bands[0].second - bands[1].second, 10) << "B's foot a row below A's";
        clear_black();
        OGL_draw_string(white, 20, 240, "A", 0, 0, 0, 1);
        OGL_draw_string(white, 20, 230, "B", 0, 0, 0, 1);
        EXPECT_TRUE(wrapped == frame()) << "drawn otherwise than A over B";
    }
}

// The break between two words breaks there, and blank lines between breaks
// of any two forms are rows of their own.
TEST_F(line_breaks_test, BreaksOfEveryFormMixAsLines)
{
    for (const break_form& a : forms)
        for (const break_form& b : forms) {
            SCOPED_TRACE(std::string(a.what) + ", then " + b.what);
            const std::string text = "Twin" + a.bytes + b.bytes + "Engine ab";
            std::vector<std::string> texts;
            for (const OGL_text_row& r : OGL_string_rows(text, OGL_string_width("Twin Engine") + 1, 0))
                texts.push_back(r.text);
            // CR, then LF is one CR LF.
            const bool one = a.bytes == "\r" && b.bytes == "\n";
            const std::vector<std::string> expected =
                one ? std::vector<std::string>{"Twin", "Engine ab"} : std::vector<std::string>{"Twin", "", "Engine ab"};
            EXPECT_EQ(texts, expected);
        }
}

// A line drawn whole (a label, a name) ends nowhere: each character of a
// break is drawn as the box of its number (CR LF as two boxes, 000D and
// 000A, so the bytes show as they are), as an invisible character is; the
// text after it is drawn after the box; and the line is drawn otherwise
// than the same line holding the break's typed picture (U+240D, U+240A,
// U+2424, U+21B5, the pilcrow), which stays itself, drawn from a face.  So
// in names too, where the blanks are boxed as well.
TEST_F(line_breaks_test, ALineDrawnWholeShowsEachBreakAsTheBoxOfItsNumber)
{
    OGL_font_slot* slot = OGL_fonts.slots[0];
    std::vector<std::vector<unsigned char>> drawn_forms;
    for (const bool names : {false, true}) {
        std::unique_ptr<OGL_name_lines> held;
        if (names) held = std::make_unique<OGL_name_lines>();
        for (const break_form& form : forms) {
            SCOPED_TRACE(std::string(form.what) + (names ? " in a name" : ""));
            const std::string text = "A" + form.bytes + "B";
            const std::string typed = "A" + form.picture + "B";
            const auto laid = OGL_lay_out_line(text.data(), text.data() + text.size(), 0);
            std::vector<uint32_t> boxes;
            for (const OGL_laid_glyph& g : laid->glyphs)
                if (g.at >= 1 && g.at < 1 + static_cast<int>(form.bytes.size())) {
                    EXPECT_EQ(g.key & ~(OGL_key_format_box - 1), OGL_key_format_box) << "not a box at " << g.at;
                    boxes.push_back(g.key & (OGL_key_format_box - 1));
                }
            EXPECT_EQ(boxes, form.codes) << "a box of each character's number";
            // The typed picture is itself: glyphs of a face, no box.
            const auto picture = OGL_lay_out_line(typed.data(), typed.data() + typed.size(), 0);
            for (const OGL_laid_glyph& g : picture->glyphs) {
                if (!(g.key & OGL_key_face_glyph)) {
                    EXPECT_EQ(g.key & (OGL_key_format_box | OGL_key_bad_byte), 0u) << "the picture boxed at " << g.at;
                }
                EXPECT_EQ(OGL_font_glyph(slot, g.key).missing, 0) << "no face draws the picture at " << g.at;
            }

            clear_black();
            EXPECT_FLOAT_EQ(OGL_draw_string(white, 20, 240, text, 0, 0, 0, 1), 240.0f);
            const std::vector<unsigned char> drawn = frame();
            EXPECT_EQ(ink_bands(drawn).size(), 1u) << "one line";
            clear_black();
            OGL_draw_string(white, 20, 240, typed, 0, 0, 0, 1);
            EXPECT_FALSE(drawn == frame()) << "drawn as the typed picture " << form.picture;
            // "A", the boxes, then "B" where the line's width puts it.
            clear_black();
            const std::string head = "A" + form.bytes;
            OGL_draw_string(white, 20, 240, head, 0, 0, 0, 1);
            OGL_draw_string(white, 20 + OGL_string_width(head), 240, "B", 0, 0, 0, 1);
            EXPECT_TRUE(drawn == frame()) << "the text after the break not drawn after its box";
            clear_black();
            OGL_draw_string(white, 20, 240, "A", 0, 0, 0, 1);
            OGL_draw_string(white, 20 + OGL_string_width(head), 240, "B", 0, 0, 0, 1);
            EXPECT_FALSE(drawn == frame()) << "no box drawn for the break";
            if (!names) drawn_forms.push_back(drawn);
        }
    }
    // No two forms look alike (CR LF is not CR, nor LF).
    for (size_t a = 0; a < drawn_forms.size(); ++a)
        for (size_t b = a + 1; b < drawn_forms.size(); ++b)
            EXPECT_FALSE(drawn_forms[a] == drawn_forms[b]) << forms[a].what << " drawn as " << forms[b].what;
}

// The other control codes, C0, DEL and C1, are drawn in a line drawn whole
// as the box of their number too, never as the control picture a user can
// type: a name holding a tab does not look like one holding U+2409.
TEST_F(line_breaks_test, ALineDrawnWholeShowsAControlCodeAsTheBoxOfItsNumber)
{
    const struct {
        std::string bytes;
        uint32_t code;
        std::string picture;  // what a user can type that looked like it ("" for none)
    } cases[] = {
        {"\t", 0x09, "\u2409"},   {"\x01", 0x01, "\u2401"}, {"\x1B", 0x1B, "\u241B"},
        {"\x7F", 0x7F, "\u2421"}, {"\xC2\x80", 0x80, ""},   {"\xC2\x9F", 0x9F, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string text = "A" + c.bytes + "B";
        const auto laid = OGL_lay_out_line(text.data(), text.data() + text.size(), 0);
        int boxes = 0;
        for (const OGL_laid_glyph& g : laid->glyphs)
            if (g.at == 1) {
                EXPECT_EQ(g.key, OGL_key_format_box | c.code);
                ++boxes;
            }
        EXPECT_EQ(boxes, 1) << "one box for the code";
        if (c.picture.empty()) continue;
        clear_black();
        OGL_draw_string(white, 20, 240, text, 0, 0, 0, 1);
        const std::vector<unsigned char> drawn = frame();
        clear_black();
        OGL_draw_string(white, 20, 240, "A" + c.picture + "B", 0, 0, 0, 1);
        EXPECT_FALSE(drawn == frame()) << "drawn as the typed picture";
    }
}
