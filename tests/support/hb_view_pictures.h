// Text as the interface draws it beside what HarfBuzz's own renderer,
// hb-view (Debian's libharfbuzz-bin, installed by scripts/deps.sh), draws
// with the same font file at the same pixel size: the stacks of marks the
// living scripts write, the pictures of both, and the comparison every
// place that draws them shares (a plain line, a menu, a title, a row of a
// table).
#pragma once

#include <string>
#include <vector>

// A stack of marks over or under its letters, with the face that draws it.
struct mark_stack {
    const char* what;
    std::string text, letters;  // letters: the text without its marks
    const char* font_file;      // relative to the root folder
};
// Vietnamese capitals with two accents, Thai's vowel and tone, Devanagari,
// Arabic and Hebrew marks, the marks under a subscript or a descending
// letter (Khmer, Arabic), Thai's vowels under tall letters.
const std::vector<mark_stack>& living_script_stacks();
// The stacks of the scripts whose marks reach farthest over and under
// their letters: Thai's and Lao's vowel and tone, Khmer's vowel under a
// letter and under a subscript, Hebrew's points.
const std::vector<mark_stack>& stacks_over_and_under();

// A grey picture, rows from the top, 0 no ink to 255 full ink.
struct ink_picture {
    int w = 0, h = 0;
    std::vector<unsigned char> ink;
    // No ink outside the picture.
    int at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return ink[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    }
};

// The rows and columns the ink spans (-1 when none) and the ink in whole
// pixels' worth.  A pixel is inked past a sixth of full coverage, as the
// other drawing tests count.
struct ink_extent {
    int top = -1, bottom = -1, left = -1, right = -1;
    float amount = 0;
};
ink_extent extent_of(const ink_picture& p);
// Where a text's marks stand across: the ink the text has beyond its
// letters alone (both pictures drawn from one origin), column by column
// from 8 columns left of the letters' leftmost ink, as shares of the whole.
std::vector<float> marks_by_column(const ink_picture& letters, const ink_picture& text, int left);
// How far, in columns on the average, one share of ink must move to lie as
// the other does (the area between their running sums).
float columns_apart(const std::vector<float>& a, const std::vector<float>& b);

// How many rows lower the letters alone (a picture) lie in the stack (a
// picture of the same size) than in their own: where a place moves a line
// to keep its marks in (a title lowered or raised), the letters alone are
// moved by as much, to lie where the stack's letters do.  Found as the
// move that best lays the letters' ink over the stack's (sideways too,
// for the letters a mark before them pushes along).
int rows_apart(const ink_picture& letters, const ink_picture& stack);
// The picture moved down by `rows` (up when negative).
ink_picture moved_down(const ink_picture& p, int rows);

// The text as hb-view draws it with a font file of the root folder at the
// interface's size (its points are pixels), white on black, with room
// around for marks beyond the face's ascent and descent; `folder` holds
// its picture file.  Failures are reported to the running test.
ink_picture hb_view_picture(const std::string& font_file, const std::string& text, const std::string& folder);

// The ink a reader sees in a region of a frame (RGBA rows from the
// bottom, `frame_width` wide) against the same frame drawn without the
// text: each pixel's change of luminance as a share of `full`, the change
// a glyph's full ink makes where the text reads (full_change of its
// letters drawn alone in the same place), or when 0 of the most a text
// could change that pixel (to black or to white).  Marks drawn dark on a
// dark background, or light on a light one, count for little.  The
// region's columns x0..x1 and rows y0..y1 (from the bottom, both ends
// included) as a picture, rows from the top.
ink_picture seen_ink(const std::vector<unsigned char>& with_text, const std::vector<unsigned char>& without_text,
                     int frame_width, int x0, int y0, int x1, int y1, float full = 0);
// The largest change of luminance the text makes in the region.
float full_change(const std::vector<unsigned char>& with_text, const std::vector<unsigned char>& without_text,
                  int frame_width, int x0, int y0, int x1, int y1);

// The stack as ours (its letters alone, and the whole text) beside hb-view's:
// the letters within a row and a column of hb-view's; the marks (the ink
// beyond the letters) at least nine tenths of hb-view's, reaching above and
// below the letters at least as far as hb-view's, within a row, and over
// the columns hb-view puts them over, within two on the average.  The
// interface may set marks higher and farther apart than the face does,
// never lower, fainter or elsewhere.  Failures name `where`.
void expect_as_hb_view_draws(const ink_picture& our_letters, const ink_picture& our_stack,
                             const ink_picture& their_letters, const ink_picture& their_stack, const std::string& where);

// The marks of the text drawn by the interface (ours) against hb-view's
// (theirs), each with the letters alone: the marks hold at least nine
// tenths of the ink hb-view gives them; their ink reaches above and below
// the letters at least as far as hb-view's, within a row for hinting, or,
// with `closer`, to one row of the letters at least (a stack set closer,
// its line moved within its box: our letters are first laid on the
// text's);
// and it stands over the columns hb-view puts it over, within two on the
// average.  The letters alone are as hb-view draws them, within a row and a
// column.
void expect_marks_as_hb_view_draws_them(const ink_picture& our_letters, const ink_picture& our_text,
                                         const ink_picture& their_letters, const ink_picture& their_text,
                                         bool closer = false);
