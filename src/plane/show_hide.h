// The preview's show/hide tree: which objects and light markers the preview
// shows.  Nothing here is saved with the aircraft.
//
// Groups: 0 the root "Visualization", 1 "Objects" (0 the cockpit object,
// i >= 1 attached object i - 1), 2 "Ext Lights" (light i), 3 "Int Lights"
// (interior spot light i, 0..2).  Index -1 names a group's own eye.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/pnl_table.h"

// The group state, for the program's life: expanded, and the group's eye.
extern int preview_group_open[4];
extern int preview_group_hidden[4];
// The program-wide member flags (0 shown).
extern int32_t cockpit_obj_hidden;
extern int32_t int_light_hidden[3];

int get_preview_hidden(int group, int index);
void set_preview_hidden(int group, int index, int value);

// Whether the marker of interior spot light i (0..2) is hidden in the tree.
bool show_hide_spot_hidden(int i);

struct show_hide_row {
    std::string label;
    int open = 0;
    int depth = 0;
    int hidden = 0;
    int group = 0;
    int index = -1;
};

// Rebuilds the rows from the group state and the edited aircraft (slot 0),
// the root last: the table counts rows from the bottom.
void build_show_hide_rows(std::vector<show_hide_row>& rows);

// The tree as the content of a table: column 0 the eye, column 1 the label.
class show_hide_stuff : public pnl_table_content {
public:
    virtual ~show_hide_stuff() = default;
    // The widest label in the interface font plus 10 per level; 0 without
    // rows.
    float label_width();

    int column_count() override { return 2; }
    int row_count() override { return static_cast<int>(rows.size()); }
    void cell(int column, int row, pnl_table_cell& out) override;
    void set_cell(int column, int row, const pnl_table_cell& cell) override;
    void click_row(int, int) override {}
    void toggle_row(int column, int row) override;
    std::string column_title(int) override { return std::string(); }
    int rows_draggable(int) override { return 0; }
    void drop_rows(int) override {}
    int start_drag(int, int, float, float, const float*) override { return 0; }

    std::vector<show_hide_row> rows;
};
