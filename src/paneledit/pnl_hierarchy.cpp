#include "paneledit/pnl_hierarchy.h"
std::vector<int> hierarchy_rows;
void hierarchy_rebuild_rows() {}
int pnl_instrument_list::column_count() { return 4; }
int pnl_instrument_list::row_count() { return 0; }
void pnl_instrument_list::cell(int, int, pnl_table_cell&) {}
void pnl_instrument_list::set_cell(int, int, const pnl_table_cell&) {}
void pnl_instrument_list::click_row(int, int) {}
void pnl_instrument_list::toggle_row(int, int) {}
std::string pnl_instrument_list::column_title(int) { return {}; }
int pnl_instrument_list::rows_draggable(int) { return 1; }
void pnl_instrument_list::drop_rows(int) {}
int pnl_instrument_list::start_drag(int, int, float, float, const float*) { return 0; }
