#include "paneledit/pnl_picker.h"
catalogue_node* catalogue_root = nullptr;
catalogue_node* catalogue_generic_start = nullptr;
catalogue_node* catalogue_selected = nullptr;
std::vector<catalogue_node*> picker_rows;
int picker_selected_row = -1;
int picker_selected_type = -1;
TEX_obj* picker_preview_tex = nullptr;
std::string picker_last_preview_path;
const char* catalogue_description(int) { return ""; }
bool catalogue_has_type(int) { return false; }
catalogue_node* catalogue_find(const std::string&, int) { return nullptr; }
void catalogue_add(const std::string&, const std::string&, int) {}
void build_catalogue() {}
void picker_add_rows(catalogue_node*) {}
void picker_rebuild_rows() {}
void picker_tab_changed(int, intptr_t) {}
bool is_hud_type(int) { return false; }
void pnl_drag_new_inst::draw_drag(int, int, int) {}
void pnl_drag_new_inst::finished() { delete this; }
pnl_picker_list::pnl_picker_list() {}
int pnl_picker_list::column_count() { return 1; }
int pnl_picker_list::row_count() { return 0; }
void pnl_picker_list::cell(int, int, pnl_table_cell&) {}
void pnl_picker_list::set_cell(int, int, const pnl_table_cell&) {}
void pnl_picker_list::click_row(int, int) {}
void pnl_picker_list::toggle_row(int, int) {}
std::string pnl_picker_list::column_title(int) { return {}; }
int pnl_picker_list::rows_draggable(int) { return 0; }
void pnl_picker_list::drop_rows(int) {}
int pnl_picker_list::start_drag(int, int, float, float, const float*) { return 0; }
void pnl_picker_preview::draw(const gui_rect&, const gui_rect&) {}
int pnl_picker_preview::mouse_down(const gui_rect&, int, int, int) { return 0; }
void pnl_picker_preview::desired_size(int* w, int* h) { *w = *h = 10; }
void pnl_picker_preview::picture_rect(const gui_rect&, float*) {}
void pnl_picker_descrip::draw(const gui_rect&, const gui_rect&) {}
void pnl_picker_descrip::desired_size(int* w, int* h) { *w = *h = 10; }
