// The table widget of the retained widget tree: a grid of cells that a data
// source (a pnl_table_content) hands it on demand at every frame.  The table
// keeps no data of its own; it draws each visible cell by its kind (text,
// numbers, a choice from a list, an image button, an icon toggle, with
// indentation and a disclosure triangle), turns presses into calls on the
// content, edits text and number cells in place through the one edit
// control (gui/textedit/text_edit_control.h), offers pop-up item lists (the choice list of a kind-4 cell, the
// suggestion list of a kind-5 cell) and lets the user drag rows to a new
// place within the same table.  pnl_table_header draws the column titles.
//
// Coordinates are canvas points, y up; rows are counted from the bottom
// (row 0 is the lowest on screen) and packed against the table's top edge.
// A gap g lies between row g - 1 and row g: gap 0 below the lowest row,
// gap n above the highest.
//
// The table lives in the interface layer so that every list of the program
// (the panel editor's, and the preview's visibility tree) can use it.
#pragma once

#include <string>
#include <vector>

#include "gui/textedit/text_edit_control.h"
#include "gui/butn.h"
#include "gui/butn_text.h"
#include "gui/gui_pending_edit.h"
#include "gui/gui_widget.h"

// Cell kinds.
enum {
    pnl_cell_none = 0,
    pnl_cell_text = 1,
    pnl_cell_int = 2,
    pnl_cell_float = 3,
    pnl_cell_choice = 4,
    pnl_cell_suggest = 5,
    pnl_cell_button = 6,
    pnl_cell_option = 7,
    pnl_cell_eye = 8,
    pnl_cell_lock = 9,
    pnl_cell_link = 10
};

// Fills items with the suggestions for the edit text.
typedef void (*pnl_suggest_fn)(const std::string& text, std::vector<std::string>& items);
// Completes the edit text in place; nonzero when it changed it.
typedef int (*pnl_complete_fn)(std::string& text);

// One cell, as a content fills it.  The table hands the content a record
// whose strings are empty and whose other fields are zero.
struct pnl_table_cell {
    int kind = 0;
    int selected = 0;     // the row is selected: swatch 0, text colour 2
    int disclosure = 0;   // a disclosure triangle at the start of the cell
    int open = 0;         // the triangle's state
    int indent = 0;       // levels of 10 points
    std::string text;     // kinds 1, 5: the text; 4: items "a-b-c"; 6: image name
    int max_bytes = 0;    // kinds 1, 5 edited: the text holds at most this many bytes (0: any)
    int int_value = 0;    // kind 2 value; kind 4 item; kinds 7..10 on/off
    float float_value = 0;
    pnl_suggest_fn suggest = nullptr;
    pnl_complete_fn complete = nullptr;
    int width = 0;        // kinds 2, 3: printf field width
    int decimals = 0;     // kind 3
    int kept_in_int = 0;  // kind 3: the record keeps the value in an int (cut toward zero)
    int editable = 0;
    int selects_row = 0;
    int can_toggle = 0;
    int draggable = 0;
    std::string help;
};

// The data source of a table.  Contents live for the whole run and are
// never deleted through this interface.
class pnl_table_content {
public:
    virtual int column_count() = 0;
    virtual int row_count() = 0;
    virtual void cell(int column, int row, pnl_table_cell& out) = 0;
    virtual void set_cell(int column, int row, const pnl_table_cell& cell) = 0;
    virtual void click_row(int column, int row) = 0;
    virtual void toggle_row(int column, int row) = 0;
    virtual std::string column_title(int column) = 0;
    // Nonzero: a drop of the table's own rows is accepted at gap.
    virtual int rows_draggable(int gap) = 0;
    virtual void drop_rows(int gap) = 0;
    // A row drag begins at the pressed cell; rect = left (after indentation
    // and triangle), bottom, right, top.  Nonzero when the content started a
    // drag of its own.
    virtual int start_drag(int column, int row, float x, float y, const float rect[4]) = 0;

protected:
    ~pnl_table_content() = default;
};

class pnl_table : public gui_child_widget, public gui_drag_data, public gui_pending_edit {
public:
    pnl_table(pnl_table_content* content, float row_height, gui_widget* parent);
    ~pnl_table() override;

    // Appends a column when index equals the column count, else replaces
    // that column's minimum width and weight.  Called for every column in
    // ascending order.
    void set_column(int index, float min_width, float weight);
    // Right edge of column i from the table's left edge; past the last
    // column the columns repeat the last width.
    float column_right(int i) const;
    float column_left(int i) const { return i <= 0 ? 0.0f : column_right(i - 1); }
    // The column under x (from the table's left edge), 0 .. column count.
    int column_at(float x) const;
    // The text a cell shows.
    static std::string cell_text(const pnl_table_cell& cell);
    // The text a cell shows in `room` points: a number wider than that
    // drops its leading blanks, then decimals (rounding), so that its sign
    // and whole digits stay in sight.  A wider text drops its leading
    // blanks, then shows its end after "...".
    static std::string fitted_cell_text(const pnl_table_cell& cell, float room);
    // Lays the columns out for a visible width.
    void layout_columns(float width);
    // The slack below packed rows for the stored bounds.
    float slack() const;

    // ---- widget
    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    int mouse_down(const gui_rect& bounds, int x, int y, int button) override;
    void mouse_drag(const gui_rect& bounds, int x, int y, int button) override;
    void mouse_up(const gui_rect& bounds, int x, int y, int button) override;
    int mouse_wheel(const gui_rect& bounds, int x, int y, int notches) override;
    // w: the window's client width; h: rows x row height.
    void desired_size(int* width, int* height) override;
    int drag_enter(const gui_rect& bounds, int x, int y, gui_drag_data* data) override;
    int drag_over(const gui_rect& bounds, int x, int y, gui_drag_data* data) override;
    void drag_leave(const gui_rect& bounds, int x, int y, gui_drag_data* data) override;
    int drop(const gui_rect& bounds, int x, int y, gui_drag_data* data) override;
    // The list's open flag drops and both list functions are forgotten.
    void focus_lost() override;

    // ---- the table as the payload of its own row drag
    void accepted() override {}
    void refused() override {}
    void draw_drag(int x, int y, int accepted) override;
    void finished() override {}

    // ---- editing and item lists
    // Starts editing a cell; (x, y) is the top-left corner of its
    // suggestion list.
    void begin_edit(int column, int row, const pnl_table_cell& cell, float x, float y);
    // Ends editing; with commit 1 the edit text is first written to the cell.
    void commit_edit(int commit);
    // commit_edit, then also forgets a suggestion list.
    void end_edit(int commit);
    // A command is about to act: an edit in progress is written back and ended.
    void commit_pending_edit() override;
    // With a suggest function opens or refreshes the suggestion list with its
    // top-left at (x, y); with none closes the list.
    void open_list(pnl_suggest_fn suggest, pnl_complete_fn complete, float x, float y);
    // Opens the choice list of an editable kind-4 cell.
    void open_choice_list(int column, int row, const pnl_table_cell& cell, float cell_left, float cell_bottom);
    // The items of a "-"-separated text; returns the widest item's width in
    // the interface font, at least 10.
    static float split_list(const std::string& text, std::vector<std::string>& items);
    // Number of items an open list shows.
    int list_shown() const;

    // ---- state (public for the screens that drive tables, and for tests)
    std::vector<float> col_right;
    std::vector<float> col_min;
    std::vector<float> col_weight;
    float row_height = 18;
    pnl_table_content* content = nullptr;
    float bounds[4] = {0, 0, 0, 0};  // left, bottom, right, top
    int drag_column = -1, drag_row = -1;
    float drag_start[2] = {0, 0};
    float drag_outline[4] = {0, 0, 0, 0};
    int drop_gap = -1;

    int list_open = 0;
    float list_rect[4] = {0, 0, 0, 0};
    std::vector<std::string> list_items;
    int list_first = 0;
    int list_column = -1, list_row = -1;

    // The edited cell's text, typed in by the one editor of typed text, as
    // a text field's is: one line, held to the cell's bytes if it has a
    // limit.
    text_edit_control edit;
    // The text the cell showed when its edit began: an edit that ends with
    // that text writes nothing back.
    std::string edit_began_with;
    int edit_column = -1, edit_row = -1;
    float edit_indent = 0;
    int editing = 0;
    int mouse_selecting = 0;
    int take_focus = 0;
    pnl_suggest_fn edit_suggest = nullptr;
    pnl_complete_fn edit_complete = nullptr;

    // The number cell whose last typed text was refused, its value kept
    // (shown as held until the cell shows another value, is written again,
    // or another cell's text is refused), and the text it showed then.
    int held_column = -1, held_row = -1;
    std::string held_shown;
    // Whether the cell (column, row), as the content gives it now, shows a
    // held value; its note then (the cell's help after it).
    bool shows_held(int column, int row, const pnl_table_cell& cell);
    static std::string held_note(const pnl_table_cell& cell);

    BTN_key_queue keys;
    // The identity under which the table registers with the focus list.
    int focus_id = 0;

private:
    // The pieces of a frame's drawing: what the frame draws over, each
    // cell's background, then each cell's text.
    struct frame_view;
    struct cell_text_drawn;
    void draw_cell(frame_view& v, int column, int row);
    void draw_cell_text(const frame_view& v, const cell_text_drawn& d);
    // The edited cell's one line told to the editor: the cell as drawn,
    // inside its indent and its box's lines.
    void place_edit();
    // The edited cell's text is clipped to edit_clip's columns and rows (and
    // to the reach of its ink); its edit box to the cell's part in view.
    float edit_clip[4] = {0, 0, 0, 0};  // left, bottom, right, top
    float edit_box_clip[4] = {0, 0, 0, 0};
    void handle_keys_and_draw_edit(float cell_left, float cell_bottom, float cell_right, float cell_top);
    // The edit text read into a number cell (pnl_table_typed_number); false,
    // with the cell marked held, when it is refused.
    bool take_typed_number(pnl_table_cell& cell);
    // Forgets the held mark: any, or only that of cell (column, row).
    void forget_held(int column = -1, int row = -1);
    int press_in_list(int x, int y);
    void scroll_list_at_mouse();
    void draw_list();
    int gap_at(int x, int y, gui_drag_data* data);
    void tab_walk(int backward);
    void refresh_list_same_place();
};

// The number a text typed into a cell of kind 2 or 3 gives, read as the
// panel text reads the same characters (panel_text_integer for kind 2,
// panel_text_number for kind 3, within an int when kept_in_int): stored in
// the cell's int_value or float_value, true; false, the cell as it was, for
// a text the reader refuses.
bool pnl_table_typed_number(const std::string& text, pnl_table_cell& cell);

inline void pnl_table_set_column(pnl_table* table, int index, float min_width, float weight) {
    table->set_column(index, min_width, weight);
}

// The column titles of a table, in a widget of its own above it.
class pnl_table_header : public gui_child_widget {
public:
    pnl_table_header(pnl_table_content* content, gui_widget* parent, pnl_table* table);
    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    // Height 17; width the right edge one more column would have.
    void desired_size(int* width, int* height) override;

    pnl_table_content* content;
    pnl_table* table;
};

// The modifier keys of the mouse input a table acts on: 1 Shift, 2 Alt,
// 4 Ctrl (the BTN_key_* bits), those held when the press, drag or release
// was made, however much later it is handled (ui_mouse.mods); none while it
// acts on no mouse input (a key it takes, a commit because the focus moved
// on or a command runs, its drawing).  What they choose is what a click does
// (extend or toggle the selection, drag, begin an edit); the keyboard is not
// read.  Tests and probes set table_modifiers_override (-1: none set).
int table_modifiers();
extern int table_modifiers_override;
// While one stands, table_modifiers() gives mods.
struct table_input_modifiers {
    explicit table_input_modifiers(int mods);
    ~table_input_modifiers();
    table_input_modifiers(const table_input_modifiers&) = delete;
    table_input_modifiers& operator=(const table_input_modifiers&) = delete;
    int saved;
};

// The widget that holds an open item list.  Announcing another widget tells
// the current holder that it lost the focus (its list closes); dropping w
// forgets it when it is the holder.
void gui_set_focus(gui_widget* w);
void gui_drop_focus(gui_widget* w);
gui_widget* gui_focus_holder();
