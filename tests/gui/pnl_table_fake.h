// A table content for the table tests: a grid of cell records, and the log
// of every call that changes something or asks for a drag.
#pragma once

#include <string>
#include <vector>

#include "gui/pnl_table.h"
#include "platform/plat_numbers.h"

// Backs a table with plain memory, so a test can fill cells through at(), let the table read them
// through cell(), and compare the strings in calls with those it expects. The log keeps the order
// of arrival across all kinds of call, and a test clears it between steps where it needs to.
inline pnl_table_cell text_cell(const std::string& text)
{
    pnl_table_cell c;
    c.kind = pnl_cell_text;
    c.text = text;
    return c;
}

class fake_content : public pnl_table_content {
public:
    fake_content(int columns, int rows) : columns(columns), rows(rows), cells(static_cast<size_t>(columns * rows)) {}
    // Row by row: with 2 columns, at(1, 2) is cells[5]. The indices are not checked.
    pnl_table_cell& at(int column, int row) { return cells[static_cast<size_t>(row * columns + column)]; }

    int column_count() override { return columns; }
    int row_count() override { return rows; }
    void cell(int column, int row, pnl_table_cell& out) override
    {
        // Outside the grid, out keeps what the caller put in it.
        if (column >= 0 && column < columns && row >= 0 && row < rows) out = at(column, row);
    }
    void set_cell(int column, int row, const pnl_table_cell& cell) override
    {
        std::string what = "set " + std::to_string(column) + " " + std::to_string(row);
        switch (cell.kind) {
        case pnl_cell_text:
        case pnl_cell_suggest: what += " text " + cell.text; break;
        case pnl_cell_float: {
            // The longest finite float takes 47 characters with sign and six decimals, so it fits.
            char text[64];
            plat::snprintf_c(text, sizeof text, "%f", static_cast<double>(cell.float_value));
            what += std::string(" float ") + text;
            break;
        }
        default: what += " int " + std::to_string(cell.int_value); break;
        }
        calls.push_back(what);
        // The call is logged even when store is false and the grid keeps its old value.
        if (store) at(column, row) = cell;
    }
    void click_row(int column, int row) override
    {
        calls.push_back("click " + std::to_string(column) + " " + std::to_string(row));
    }
    void toggle_row(int column, int row) override
    {
        calls.push_back("toggle " + std::to_string(column) + " " + std::to_string(row));
    }
    std::string column_title(int column) override { return column == 0 ? "First" : "Second"; }
    int rows_draggable(int gap) override { return gap != refuse_gap; }
    void drop_rows(int gap) override { calls.push_back("drop " + std::to_string(gap)); }
    int start_drag(int column, int row, float, float, const float*) override
    {
        calls.push_back("start_drag " + std::to_string(column) + " " + std::to_string(row));
        return 0;
    }

    int columns, rows;
    std::vector<pnl_table_cell> cells;
    std::vector<std::string> calls;
    // No gap counted from 0 matches -1, so none is refused by default.
    int refuse_gap = -1;
    bool store = true;
};
