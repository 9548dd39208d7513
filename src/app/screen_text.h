// The text of the modal screens (the alert, the questions): how its rows
// are laid out, one way for every screen, and how a text too long even for
// a window as high as the client is shortened.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ogl/OGL_text_layout.h"

// One block of a screen's text (an alert's line, a question).  A line end
// in it starts the next item of a list on a row of its own.
struct screen_text_block {
    std::string text;
    float place = 0;  // its first row this far below the window's top, or lower
};

struct screen_rows {
    std::vector<std::string> rows;
    std::vector<OGL_text_direction> direction;  // of the paragraph each row belongs to
    std::vector<float> from_top;  // each row's baseline, points below the window's top
    std::vector<int> block;       // the block each row belongs to
    float lowest = 0;             // the lowest row's from_top; 0 without rows
    float step = 0;               // the distance from one row to the next
};

// The rows of the blocks, broken at `wrap` points: each block's first row
// at its place, or lower when the rows before reach there, with a blank
// row between blocks; the items of a list a third of a row apart.  Rows are
// 12 points apart, or more where the ink of the text needs it: the accents
// of a capital stay a point clear of the descenders of the row above.
screen_rows lay_out_screen_rows(const std::vector<screen_text_block>& blocks, float wrap);

// The same as BTN_shorten_middle for a path: the folder it starts in and
// the file's name stay whole while the folders between are left out, those
// nearest the file kept first ("Aircraft/.../Twin/Plane.acf"); a folder and
// name that do not fit even so lose their middle as BTN_shorten_middle
// cuts it.
std::string shorten_path_to_fit(const std::string& path, const std::function<bool(const std::string&)>& fits);

// The items of a list (a text with a line end between items) cut to the
// first `kept`, followed by a row that says how many more there are and
// that the log names them all; the text itself when it has no more items.
std::string first_items_and_how_many_more(const std::string& list, size_t kept);
// The number of items of a list: one more than its line ends.
size_t list_items(const std::string& list);
// The list of these items (names of files, say), one to a row: a line end
// or other control character inside an item is put as its picture (U+2400
// to U+2421, "\n" as U+240A; NEL as U+2424, U+2028 as U+21B5, U+2029 as U+00B6),
// so that each item keeps its one row and the list counts one item for
// each.
std::string list_of(const std::vector<std::string>& items);
