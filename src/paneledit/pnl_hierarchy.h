// The hierarchy list: the instruments and groups of the current panel in
// slot order, indented by group depth, members of closed groups left out,
// with eye (hide), lock, link (chained groups) and name columns.  It works
// directly on the aircraft's instruments through the panel document model.
#pragma once

#include <string>
#include <vector>

#include "gui/pnl_table.h"

// The slots shown: table row r shows hierarchy_rows[r]; filled from the
// highest slot down, so the list reads in ascending slot order from the top.
extern std::vector<int> hierarchy_rows;
void hierarchy_rebuild_rows();

// Bytes a name keeps (the record holds 20, the last one the terminator).
constexpr int hierarchy_name_bytes = 19;

class pnl_instrument_list : public pnl_table_content {
public:
    int column_count() override;
    int row_count() override;
    void cell(int column, int row, pnl_table_cell& out) override;
    void set_cell(int column, int row, const pnl_table_cell& cell) override;
    void click_row(int column, int row) override;
    void toggle_row(int column, int row) override;
    std::string column_title(int column) override;
    int rows_draggable(int gap) override;
    void drop_rows(int gap) override;
    int start_drag(int column, int row, float x, float y, const float rect[4]) override;
};
