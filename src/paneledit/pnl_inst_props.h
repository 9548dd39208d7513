// The instrument property sheet: the property row of the bottom bar (mode
// 0), the property sheet (mode 1) and the key-frame table (mode 1 with key
// frames) of the panel editor screen, all over the edited instrument.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "gui/pnl_table.h"

// The property ids of the property sheet, largest first (table rows count
// from the bottom); rebuilt at every column count.
extern std::vector<int32_t> property_rows;
// The screen's "Apply To All" check box: edits go to every selected
// instrument.
extern int pnl_apply_to_all;

class pnl_inst_props : public pnl_table_content {
public:
    pnl_inst_props(int mode, int key_frames) : mode(mode), key_frames(key_frames) {}
    int column_count() override;
    int row_count() override;
    void cell(int column, int row, pnl_table_cell& out) override;
    void set_cell(int column, int row, const pnl_table_cell& cell) override;
    void click_row(int, int) override {}
    void toggle_row(int, int) override {}
    std::string column_title(int column) override;
    int rows_draggable(int) override { return 0; }
    void drop_rows(int) override {}
    int start_drag(int, int, float, float, const float*) override { return 0; }

    int32_t mode;
    int32_t key_frames;
};

// The ids of the properties that apply to a slot's instrument.
void inst_property_ids(int slot, std::set<int>& ids);
void rebuild_property_rows();
std::string property_row_name(int id);
std::string property_help(int id);
void property_value_cell(int slot, int id, pnl_table_cell& out);
void apply_property(int slot, int id, const pnl_table_cell& cell);
void insert_key_frame(int slot, int k);
void delete_key_frame(int slot, int k);

// Completion in place (1 when the text changed) and suggestion lists
// ("<no matches>" when nothing matches; the items reversed, as item lists
// are drawn from the bottom up).
int complete_dataref(std::string& text);
int complete_image(std::string& text);
int complete_command(std::string& text);
int match_datarefs(const std::string& text, std::vector<std::string>& out);
int match_images(const std::string& text, std::vector<std::string>& out);
int match_commands(const std::string& text, std::vector<std::string>& out);
