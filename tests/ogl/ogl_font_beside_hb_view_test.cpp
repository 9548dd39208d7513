// The interface's text beside HarfBuzz's own renderer, hb-view (Debian's
// libharfbuzz-bin, installed by scripts/deps.sh), drawing the same text
// with the same font file at the same pixel size: pictures compared.
#include <GL/gl.h>

#include <string>
#include <vector>

#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "canvas_fixture.h"
#include "support/hb_view_pictures.h"

namespace {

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
    ink_picture ours(const std::string& text)
    {
        clear_black();
        OGL_draw_string(white, 40, 100, text, 0, 0, 0, 1);
        const std::vector<unsigned char> f = frame();
        ink_picture p;
        p.w = width;
        p.h = height;
        p.ink.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                p.ink[static_cast<size_t>(height - 1 - y) * width + static_cast<size_t>(x)] =
                    f[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4];
        return p;
    }

    // The text as hb-view draws it (support/hb_view_pictures.h).
    ink_picture theirs(const std::string& font_file, const std::string& text)
    {
        return hb_view_picture(font_file, text, scratch.path());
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
    for (const mark_stack& s : living_script_stacks()) {
        SCOPED_TRACE(s.what);
        ASSERT_EQ(face_file(utf8_decode(s.letters.data())), s.font_file) << "the face the interface draws it with";
        expect_as_hb_view_draws(ours(s.letters), ours(s.text), theirs(s.font_file, s.letters),
                                theirs(s.font_file, s.text), "a line drawn alone");
    }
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
        const ink_picture our_drawn = ours(c.text), their_drawn = theirs(c.font_file, c.text);
        const ink_extent our = extent_of(our_drawn), their = extent_of(their_drawn);
        ASSERT_GE(our.top, 0);
        ASSERT_GE(their.top, 0);
        ink_picture our_letters = our_drawn;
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
        EXPECT_LE(columns_apart(marks_by_column(ink_picture(), our_letters, letters.left),
                                marks_by_column(ink_picture(), their_drawn, their.left)),
                  1.5f)
            << "the ink stands over other columns than hb-view's";
    }
}
