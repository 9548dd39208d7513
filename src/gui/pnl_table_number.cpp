// Numbers typed into the table's number cells.  The text is read as the
// panel text reads the same characters (panel_text_number,
// panel_text_integer): a decimal text, its value within what the cell's
// value keeps.  A text the reader refuses ("0x10", "1,5", "nan", "1e39",
// nothing) leaves the value as it was, and the cell shows that it held it
// back, as a numeric field shows an edit it held: its number in the held
// colour, and a note in its help.
#include <cmath>

#include "base/localisation.h"
#include "gui/pnl_table.h"
#include "panel/panel_text.h"

namespace {
// The cell's text without the blanks that right-align it.
std::string shown_number(const pnl_table_cell& cell)
{
    const std::string t = pnl_table::cell_text(cell);
    const size_t first = t.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : t.substr(first);
}
}  // namespace

bool pnl_table_typed_number(const std::string& text, pnl_table_cell& cell)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (cell.kind == pnl_cell_int) {
        int32_t v = 0;
        if (!panel_text_integer(begin, end, &v)) return false;
        cell.int_value = v;
        return true;
    }
    double v = 0;
    if (!panel_text_number(begin, end, &v)) return false;
    const float f = static_cast<float>(v);
    // A value the record keeps in an int is cut toward zero there: it must
    // lie within one.
    if (cell.kept_in_int && !(f >= -2147483648.0f && f < 2147483648.0f)) return false;
    cell.float_value = f;
    return true;
}

bool pnl_table::take_typed_number(pnl_table_cell& cell)
{
    if (pnl_table_typed_number(edit.text(), cell)) return true;
    held_column = edit_column;
    held_row = edit_row;
    held_shown = cell_text(cell);
    return false;
}

void pnl_table::forget_held(int column, int row)
{
    if (column >= 0 && (column != held_column || row != held_row)) return;
    held_column = held_row = -1;
    held_shown.clear();
}

bool pnl_table::shows_held(int column, int row, const pnl_table_cell& cell)
{
    if (column != held_column || row != held_row) return false;
    // The mark is the value's: a cell that shows another one (another
    // instrument's, or the value changed) is not marked.
    if ((cell.kind != pnl_cell_int && cell.kind != pnl_cell_float) || cell_text(cell) != held_shown) {
        forget_held();
        return false;
    }
    return true;
}

std::string pnl_table::held_note(const pnl_table_cell& cell)
{
    const std::string note =
        fill_params1(translate("What was typed is no number this field keeps: it holds %1:kept%."), shown_number(cell));
    return cell.help.empty() ? note : note + " " + cell.help;
}
