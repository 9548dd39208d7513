// A row of cells edited by the one editor (text_edit_control.h): the digits of a
// numeric field, one character a cell, each cell_width points wide.  The
// field keeps its value; the row is made from it for the keys of a frame,
// and what was typed into the row is read back as a number by the decimal
// reader of the program's files.
#pragma once

#include <string>

#include "gui/textedit/text_edit_control.h"

class text_cells : public text_edit_control {
public:
    // The row holding text, the caret on cell `caret`.
    text_cells(std::string text, int caret, float cell_width);

    int caret();

    // One key by the one key map (text_edit_key) with these rules; rules'
    // cells is the row's length.
    text_key key(const text_edit_rules& rules, int ch, int code, int flags);

    // The row is laid out a cell a character and never drawn by the
    // engine: the field draws its cells.
    void edit_frame_rect(float rect[4]) override;
    void edit_text_origin(float rect[4]) override;
    void edit_set_scroll(float*) override {}
    float edit_line_height() override { return cell_width_; }
    float edit_text_width(const char* from, const char* to) override;
    void edit_line_as_drawn(const char* from, const char* to, OGL_line_carets* line) override;
    void edit_draw_range(const char*, const char*, float, float) override {}
    void edit_caret_box(float*) override {}

private:
    float cell_width_;
};

// The cells of a numeric field of `digits` cells and `decimals` decimals
// showing value: its magnitude on the decimals (halves away from zero) as
// digits, the point left out, the row filled from the left with zeros.  A
// magnitude wider than the row (a step may carry past the last cell before
// the field clamps it) keeps its leading digits in *carried; the row is its
// last `digits` digits.
std::string number_cells(float value, int digits, int decimals, std::string* carried);

// The number the cells (and the digits carried before them) make with the
// decimals, its sign negative or not; false when the row is no decimal
// text of the program's files (the reader refuses it), *value then left.
bool cells_number(const std::string& carried, const std::string& cells, int decimals, bool negative, float* value);
