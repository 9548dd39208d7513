// The instrument catalogue and the picker: every instrument type that can be
// added to a panel, as a folder tree built from the types' default picture
// paths ("buttons/lights/but_nav_light.png" lies in "lights" inside
// "buttons"), shown in a table under two tabs ("All" and "Generic"), with a
// description box, a preview of the selected entry's picture and a drag
// payload that the panel canvas accepts to add an instrument.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui_widget.h"
#include "gui/pnl_table.h"

class TEX_obj;

// One node of the tree; made with new and never freed.  Siblings are kept
// in the case-insensitive order of their paths.
struct catalogue_node {
    catalogue_node* next = nullptr;
    catalogue_node* first_child = nullptr;
    std::string name;         // the text after the last "/" of path
    std::string description;  // translated; empty for folders
    std::string path;         // "buttons/lights" or "buttons/lights/but_nav_light.png"
    int is_folder = 1;
    int type = -1;            // instrument type, -1 for a folder
    int is_open = 0;
    int depth = 0;
};

// Number of catalogue entries (every type but the group and two map types).
constexpr int catalogue_entry_count = 909;

extern catalogue_node* catalogue_root;
extern catalogue_node* catalogue_generic_start;
extern catalogue_node* catalogue_selected;
extern std::vector<catalogue_node*> picker_rows;  // top of the list first
extern int picker_selected_row;
extern int picker_selected_type;
extern TEX_obj* picker_preview_tex;
extern std::string picker_last_preview_path;

// The English description of a catalogue type (before translation).
const char* catalogue_description(int type);
// True for a type the catalogue lists.
bool catalogue_has_type(int type);

catalogue_node* catalogue_find(const std::string& path, int create);
void catalogue_add(const std::string& path, const std::string& description, int type);
void build_catalogue();
void picker_add_rows(catalogue_node* first);
void picker_rebuild_rows();
// The observer of the tab buttons (kind 4 is a tab change, broadcast while
// the flag still names the old tab).
void picker_tab_changed(int kind, intptr_t value);

// The head-up display types (the property sheet asks).
bool is_hud_type(int type);

// The payload of a drag from the catalogue: the new instrument's name; the
// type is picker_selected_type.
class pnl_drag_new_inst : public gui_drag_data {
public:
    explicit pnl_drag_new_inst(const std::string& name) : name(name) {}
    void accepted() override {}
    void refused() override {}
    // scale: what the target answered (0 while none accepts).
    void draw_drag(int x, int y, int scale) override;
    void finished() override;
    std::string name;
};

// The content of the catalogue table: one column, picker_rows from the top.
class pnl_picker_list : public pnl_table_content {
public:
    pnl_picker_list();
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

// The selected entry's picture, fitted into the widget.
class pnl_picker_preview : public gui_child_widget {
public:
    explicit pnl_picker_preview(gui_widget* parent) : gui_child_widget(parent) {}
    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    int mouse_down(const gui_rect& bounds, int x, int y, int button) override;
    void desired_size(int* width, int* height) override;
    // The rectangle the picture takes inside bounds (left, bottom, right, top).
    static void picture_rect(const gui_rect& bounds, float out[4]);
};

// The selected entry's description, wrapped.
class pnl_picker_descrip : public gui_child_widget {
public:
    explicit pnl_picker_descrip(gui_widget* parent) : gui_child_widget(parent) {}
    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    void desired_size(int* width, int* height) override;
};
