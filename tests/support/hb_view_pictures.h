// Pictures of text beside those of HarfBuzz's own renderer, hb-view
// (Debian's libharfbuzz-bin, installed by scripts/deps.sh), drawn with the
// same font file at the same pixel size, and the measures the tests
// compare them by; and the table of mark stacks they are compared on,
// shared by every test that holds the interface's text beside hb-view's
// (a line drawn alone, a text field's frame, a table cell).
#pragma once

#include <string>
#include <vector>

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

// What the comparisons look at: the rows and columns the ink spans (-1
// when none) and the ink in whole pixels' worth.  A pixel is inked past a
// sixth of full coverage.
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

// The text as hb-view draws it with the font file (a path) at the
// interface's size (its points are pixels), white on black, with room
// around for marks beyond the face's ascent and descent; its picture is
// written to png_path on the way.  Adds a test failure when hb-view cannot
// run or its picture cannot be read.
ink_picture hb_view_picture(const std::string& font_path, const std::string& text, const std::string& png_path);

// A stack of marks a living script writes, and its letters without them.
struct mark_stack {
    const char* what;
    std::string text, letters;
    const char* font_file;  // the face that draws it, from the root folder
};
// The stacks of the scripts whose marks reach farthest over and under
// their letters: Thai's and Lao's vowel and tone, Khmer's vowel under a
// letter and under a subscript, Hebrew's points.
const std::vector<mark_stack>& stacks_over_and_under();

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
