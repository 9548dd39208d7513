// The interface's text beside HarfBuzz's own renderer, hb-view (Debian's
// libharfbuzz-bin, installed by scripts/deps.sh), drawing the same text
// with the same font file at the same pixel size: pictures compared.
#include <GL/gl.h>

#include <cstring>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "canvas_fixture.h"
#include "support/hb_view_pictures.h"

namespace {

using picture = ink_picture;

class font_beside_hb_view : public canvas_test {
protected:
    void SetUp() override
    {
        canvas_test::SetUp();
        if (HasFatalFailure()) return;
        use_fonts(FRAMBECK_ROOT_DIR);
        ui_palette.set_rgb(white, 1, 1, 1);
        // Blended as the interface blends, so that a glyph's ink keeps its shape.
        OGL_blend_normal();
    }

    // The text as the interface draws it, white on black.
    picture ours(const std::string& text)
    {
        clear_black();
        OGL_draw_string(white, 40, 100, text, 0, 0, 0, 1);
        const std::vector<unsigned char> f = frame();
        picture p;
        p.w = width;
        p.h = height;
        p.ink.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                p.ink[static_cast<size_t>(height - 1 - y) * width + static_cast<size_t>(x)] =
                    f[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4];
        return p;
    }

    // The text as hb-view draws it with a font file of the root folder.
    picture theirs(const std::string& font_file, const std::string& text)
    {
        return hb_view_picture(std::string(FRAMBECK_ROOT_DIR) + "/" + font_file, text, scratch.path() + "hb-view.png");
    }

    // The file of the face that draws a character, relative to the root
    // folder ("" for a face built in).
    static std::string face_file(uint32_t c)
    {
        OGL_font_slot* slot = OGL_fonts.slots[0];
        const int face = OGL_font_face_for(slot, c);
        if (face == 0) return font_files[0];
        if (face < 0 || static_cast<size_t>(face) < slot->script_faces) return "";
        return slot->faces[static_cast<size_t>(face)]->path;
    }

    const int white = test_red + 3;
    temp_folder scratch;
};

// Each mark stack a living script writes is drawn whole, as hb-view draws
// it with the same face at the same size.  Beside the letters without
// their marks, the marks hold at least nine tenths of the ink hb-view gives
// them (Thai's tone cut at the row's edge leaves a vowel with a third less);
// their ink reaches above and below the letters at least as far as
// hb-view's, within a row for hinting; and it stands over the columns
// hb-view puts it over, within two on the average (each mark over its own
// letter in a word).  The letters alone are drawn as hb-view draws them,
// within a row and a column: the two pictures are of one face at one size.
// The interface may set marks higher and farther apart than the face does
// (Vietnamese accents each a row clear of the ink below, Thai's tone over
// its vowel), never lower, fainter or elsewhere.
TEST_F(font_beside_hb_view, StacksOfLivingScriptsKeepEveryMarkTheStandardRendererDraws)
{
    OGL_font_get(0);
    const struct {
        const char* what;
        std::string text, letters;  // letters: the text without its marks
        const char* font_file;
    } stacks[] = {
        {"Vietnamese E circumflex acute", "\u1EBE", "E", "fonts/DejaVuSans.ttf"},
        {"Vietnamese A breve dot below", "\u1EB6", "A", "fonts/DejaVuSans.ttf"},
        {"Vietnamese A breve tilde", "\u1EB4", "A", "fonts/DejaVuSans.ttf"},
        {"Vietnamese O circumflex grave", "\u1ED2", "O", "fonts/DejaVuSans.ttf"},
        {"Vietnamese, spelt out", "E\u0302\u0301", "E", "fonts/DejaVuSans.ttf"},
        {"Thai po pla, sara ii, mai tho", "\u0E1B\u0E35\u0E49", "\u0E1B", "fonts/NotoSansThai-Regular.ttf"},
        {"Thai fo fan, sara ue, mai ek", "\u0E1F\u0E37\u0E48", "\u0E1F", "fonts/NotoSansThai-Regular.ttf"},
        {"Devanagari reph, i", "\u0930\u094D\u0915\u093F", "\u0915", "fonts/NotoSansDevanagari-Regular.ttf"},
        {"Devanagari vocalic r, candrabindu", "\u0915\u0943\u0901", "\u0915", "fonts/NotoSansDevanagari-Regular.ttf"},
        {"Arabic harakat", "\u0645\u064F\u062D\u064E\u0645\u064E\u0651\u062F", "\u0645\u062D\u0645\u062F",
         "fonts/DejaVuSans.ttf"},
        {"Hebrew points", "\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD", "\u05E9\u05DC\u05D5\u05DD",
         "fonts/DejaVuSans.ttf"},
        // Marks below a descending letter or a subscript, deeper than the
        // letters' own descent.
        {"Khmer u under a subscript", "\u1780\u17D2\u178F\u17BB", "\u1780\u17D2\u178F",
         "fonts/NotoSansKhmer-Regular.ttf"},
        {"Khmer uu under a subscript", "\u1780\u17D2\u178F\u17BC", "\u1780\u17D2\u178F",
         "fonts/NotoSansKhmer-Regular.ttf"},
        {"Khmer ua under a subscript", "\u179F\u17D2\u1794\u17BD", "\u179F\u17D2\u1794",
         "fonts/NotoSansKhmer-Regular.ttf"},
        {"Arabic kasra under a final jeem", "\u062D\u062C\u0650", "\u062D\u062C", "fonts/DejaVuSans.ttf"},
        {"Arabic kasratan under a final yeh", "\u0628\u064A\u064D", "\u0628\u064A", "fonts/DejaVuSans.ttf"},
        {"Devanagari vocalic rr", "\u0915\u0944", "\u0915", "fonts/NotoSansDevanagari-Regular.ttf"},
        {"Thai do chada, sara u", "\u0E0E\u0E38", "\u0E0E", "fonts/NotoSansThai-Regular.ttf"},
        {"Thai po pla, sara uu", "\u0E1B\u0E39", "\u0E1B", "fonts/NotoSansThai-Regular.ttf"},
    };
    const auto compare = [&](const char* what, const std::string& text, const std::string& letters,
                             const char* font_file) {
        SCOPED_TRACE(what);
        ASSERT_EQ(face_file(utf8_decode(letters.data())), font_file) << "the face the interface draws it with";
        expect_marks_as_hb_view_draws_them(ours(letters), ours(text), theirs(font_file, letters),
                                           theirs(font_file, text));
    };
    for (const auto& s : stacks) compare(s.what, s.text, s.letters, s.font_file);
    // And the table every drawing of these stacks is held to.
    for (const mark_stack& s : stacks_over_and_under()) compare(s.what, s.text, s.letters, s.font_file);
}

}  // namespace

// A joiner that changes how its letters are drawn (Persian's ZWNJ keeping
// two letters apart, ZWJ joining an Arabic letter before its vowel, an
// Indic half form) is drawn as hb-view draws the text: invisible, the
// letters in the forms it gives them, their ink within a row and a column
// of hb-view's, as much within a fifth (the interface's glyphs are a little
// bolder) and spread over the same columns.  One that changes nothing
// between a letter and its accent is drawn as its box, where hb-view hides
// it: the text is then wider than hb-view draws it by at least a box, and
// left of the box the letters and the accent over its letter are drawn as
// hb-view draws the text.
TEST_F(font_beside_hb_view, JoinersShowAsBoxesUnlessTheyChangeTheLetters)
{
    OGL_font_get(0);
    const struct {
        const char* what;
        std::string text;
        const char* font_file;
        bool boxed;
    } cases[] = {
        {"Persian ZWNJ", "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", "fonts/DejaVuSans.ttf", false},
        {"ZWJ joining an Arabic letter before its vowel", "\u0628\u200D\u064E", "fonts/DejaVuSans.ttf", false},
        {"ZWNJ keeping an Arabic letter and its vowel from the next", "\u0628\u200C\u064E\u0628",
         "fonts/DejaVuSans.ttf", false},
        {"Devanagari half form", "\u0915\u094D\u200D\u0937", "fonts/NotoSansDevanagari-Regular.ttf", false},
        {"ZWJ between a letter and its accent", "Cafe\u200D\u0301", "fonts/DejaVuSans.ttf", true},
        {"grapheme joiner between a letter and its accent", "Cafe\u034F\u0301", "fonts/DejaVuSans.ttf", true},
        {"variation selector between a capital and its ring", "A\uFE00\u030A", "fonts/DejaVuSans.ttf", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(face_file(utf8_decode(c.text.data())), c.font_file) << "the face the interface draws it with";
        const picture our_drawn = ours(c.text), their_drawn = theirs(c.font_file, c.text);
        const ink_extent our = extent_of(our_drawn), their = extent_of(their_drawn);
        ASSERT_GE(our.top, 0);
        ASSERT_GE(their.top, 0);
        picture our_letters = our_drawn;
        if (c.boxed) {
            EXPECT_GE(our.right - our.left, their.right - their.left + 5) << "no box drawn";
            // The columns hb-view's text takes, without the box after it.
            for (int y = 0; y < our_letters.h; ++y)
                for (int x = our.left + their.right - their.left + 1; x < our_letters.w; ++x)
                    our_letters.ink[static_cast<size_t>(y) * static_cast<size_t>(our_letters.w) + static_cast<size_t>(x)] = 0;
        }
        const ink_extent letters = extent_of(our_letters);
        EXPECT_NEAR(letters.right - letters.left, their.right - their.left, 1) << "width";
        EXPECT_NEAR(letters.bottom - letters.top, their.bottom - their.top, 1) << "height";
        EXPECT_NEAR(letters.amount, their.amount, 0.2f * their.amount) << "ink, in pixels' worth";
        EXPECT_LE(columns_apart(marks_by_column(picture(), our_letters, letters.left),
                                marks_by_column(picture(), their_drawn, their.left)),
                  1.5f)
            << "the ink stands over other columns than hb-view's";
    }
}
