#include "gui/pnl_table.h"
pnl_table::pnl_table(pnl_table_content* c, float h, gui_widget* parent) : gui_child_widget(parent), row_height(h), content(c) {}
pnl_table::~pnl_table() = default;
void pnl_table::set_column(int, float, float) {}
float pnl_table::column_right(int) const { return 0; }
int pnl_table::column_at(float) const { return 0; }
std::string pnl_table::cell_text(const pnl_table_cell&) { return {}; }
void pnl_table::layout_columns(float) {}
float pnl_table::slack() const { return 0; }
void pnl_table::draw(const gui_rect&, const gui_rect&) {}
int pnl_table::mouse_down(const gui_rect&, int, int, int) { return 0; }
void pnl_table::mouse_drag(const gui_rect&, int, int, int) {}
void pnl_table::mouse_up(const gui_rect&, int, int, int) {}
int pnl_table::hover(const gui_rect&, int, int) { return 0; }
int pnl_table::mouse_wheel(const gui_rect&, int, int, int) { return 0; }
void pnl_table::desired_size(int* w, int* h) { *w = *h = 0; }
int pnl_table::drag_enter(const gui_rect&, int, int, gui_drag_data*) { return 0; }
int pnl_table::drag_over(const gui_rect&, int, int, gui_drag_data*) { return 0; }
void pnl_table::drag_leave(const gui_rect&, int, int, gui_drag_data*) {}
int pnl_table::drop(const gui_rect&, int, int, gui_drag_data*) { return 0; }
void pnl_table::focus_lost() {}
void pnl_table::draw_drag(int, int, int) {}
void pnl_table::begin_edit(int, int, const pnl_table_cell&, float, float) {}
void pnl_table::commit_edit(int) {}
void pnl_table::end_edit(int) {}
void pnl_table::open_list(pnl_suggest_fn, pnl_complete_fn, float, float) {}
void pnl_table::open_choice_list(int, int, const pnl_table_cell&, float, float) {}
float pnl_table::split_list(const std::string&, std::vector<std::string>&) { return 10; }
int pnl_table::list_shown() const { return 0; }
void pnl_table::edit_frame_rect(float*) {}
void pnl_table::edit_text_origin(float*) {}
void pnl_table::edit_set_scroll(float*) {}
void pnl_table::edit_text_range(const char** s, const char** e) { *s = *e = edit_text.c_str(); }
void pnl_table::edit_replace(int, int, const char*, const char*) {}
float pnl_table::edit_text_width(const char*, const char*) { return 0; }
int pnl_table::edit_offset_before_x(const char*, const char*, float) { return 0; }
int pnl_table::edit_nearest_offset(const char*, const char*, float) { return 0; }
void pnl_table::edit_draw_range(const char*, const char*, float, float) {}
void pnl_table::edit_caret_box(float*) {}
const char* pnl_table::edit_skip_spaces(const char*, const char* to) { return to; }
const char* pnl_table::edit_next_char(const char* p) { return p + 1; }
int pnl_table::edit_next_offset(int o) { return o + 1; }
int pnl_table::edit_prev_offset(int o) { return o - 1; }
pnl_table_header::pnl_table_header(pnl_table_content* c, gui_widget* parent, pnl_table* t) : gui_child_widget(parent), content(c), table(t) {}
void pnl_table_header::draw(const gui_rect&, const gui_rect&) {}
void pnl_table_header::desired_size(int* w, int* h) { *w = 0; *h = 17; }
void gui_set_focus(gui_widget*) {}
void gui_drop_focus(gui_widget*) {}
gui_widget* gui_focus_holder() { return nullptr; }
