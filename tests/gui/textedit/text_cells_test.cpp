// A numeric field's digit cells under the one key map: a digit typed takes
// the place of the caret's cell, the caret walks and wraps, the keys that
// would change the row's length do nothing, and what the cells make is read
// back as the program's files read the same digits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gui/butn.h"
#include "gui/textedit/text_cells.h"

namespace {
bool digit(int ch) { return ch >= '0' && ch <= '9'; }

text_edit_rules row_of(int cells)
{
    text_edit_rules r;
    r.cells = cells;
    r.cell_takes = digit;
    return r;
}

// The value after typing `d` on cell `caret` of a field showing value.
float typed(float value, int digits, int decimals, int caret, char d, int* caret_after = nullptr)
{
    std::string carried;
    text_cells cells(number_cells(value, digits, decimals, &carried), caret, 10);
    EXPECT_EQ(cells.key(row_of(digits), d, d, BTN_key_pressed), text_key::edited);
    float out = value;
    EXPECT_TRUE(cells_number(carried, cells.text(), decimals, value < 0, &out));
    if (caret_after) *caret_after = cells.caret();
    return out;
}
}  // namespace

TEST(text_cells, a_digit_typed_replaces_the_caret_cell_of_the_value_on_its_decimals)
{
    struct row { float value; int digits, decimals, caret; char digit; float expected; int caret_after; };
    const row rows[] = {
        {12.3f, 4, 1, 2, '7', 17.3f, 3},              // tens digit of 0123
        {12.3f, 4, 1, 3, '9', 12.9f, 0},              // tenths; the caret wraps to the first cell
        {12.3f, 4, 1, 0, '4', 412.3f, 1},             // hundreds, over a leading zero
        {-12.3f, 4, 1, 1, '5', -52.3f, 2},            // the sign stays
        {0.0f, 3, 0, 2, '8', 8.0f, 0},
        {1.26f, 3, 1, 2, '0', 1.0f, 0},               // the value is taken rounded to its decimals first
        {999.0f, 3, 0, 0, '0', 99.0f, 1},
        {1234567890.0f, 10, 0, 0, '9', 9234567890.0f, 1},
        {1000.0f, 3, 0, 2, '5', 1005.0f, 0},          // a step carried past the cells keeps its digit
        {0.05f, 2, 3, 0, '7', 0.07f, 1},              // more decimals than cells: 0.050 shows 50
    };
    for (const row& r : rows) {
        int caret = -1;
        EXPECT_FLOAT_EQ(typed(r.value, r.digits, r.decimals, r.caret, r.digit, &caret), r.expected)
            << r.value << " caret " << r.caret << " digit " << r.digit;
        EXPECT_EQ(caret, r.caret_after) << r.value << " caret " << r.caret;
    }
}

TEST(text_cells, keys_walk_the_row_and_never_change_its_length)
{
    struct row { int caret; int ch, code, flags; text_key told; int caret_after; };
    const int press = BTN_key_pressed;
    const row rows[] = {
        {3, 29, 39, press, text_key::edited, 0},   // Right from the last cell wraps
        {0, 28, 37, press, text_key::edited, 3},   // Left from the first wraps
        {2, 0, 39, press, text_key::edited, 3},    // an arrow told by its code alone
        {1, 0, 36, press, text_key::edited, 0},    // Home
        {1, 0, 35, press, text_key::edited, 3},    // End: the last cell, not past it
        {1, 30, 38, press, text_key::up, 1},       // Up and Down are the field's
        {1, 31, 40, press, text_key::down, 1},
        {1, '-', 189, press, text_key::other, 1},  // a sign: no cell takes it
        {1, 'a', 'A', press, text_key::other, 1},
        {1, 8, 8, press, text_key::ignored, 1},    // Backspace, Delete, paste: nothing
        {1, 0, 46, press, text_key::ignored, 1},
        {1, 22, 'V', press | BTN_key_ctrl, text_key::ignored, 1},
        {1, '5', '5', BTN_key_released, text_key::ignored, 1},
        {7, '5', '5', press, text_key::edited, 1}, // a caret kept from a longer row starts on the first cell
    };
    for (const row& r : rows) {
        text_cells cells("0123", r.caret, 10);
        EXPECT_EQ(cells.key(row_of(4), r.ch, r.code, r.flags), r.told) << "key " << r.ch << "/" << r.code;
        EXPECT_EQ(cells.caret(), r.caret_after) << "key " << r.ch << "/" << r.code;
        EXPECT_EQ(cells.text().size(), 4u);
    }
}

TEST(text_cells, the_cells_are_read_as_the_files_read_a_number)
{
    float v = 7.0f;
    EXPECT_TRUE(cells_number("", "0173", 1, false, &v));
    EXPECT_FLOAT_EQ(v, 17.3f);
    EXPECT_TRUE(cells_number("", "173", 3, true, &v));
    EXPECT_FLOAT_EQ(v, -0.173f);
    // Cells that are no decimal text leave the value as it was.
    v = 7.0f;
    EXPECT_FALSE(cells_number("", "1x3", 0, false, &v));
    EXPECT_FALSE(cells_number("", "", 0, false, &v));
    EXPECT_FLOAT_EQ(v, 7.0f);
}
