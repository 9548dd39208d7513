// The panel editor screen of windows 602 (2-D panel) and 603 (3-D panel):
// draw_panel_editor (declared in pnl_document.h) builds its widget tree on
// the first frame and runs it every frame.
#pragma once

#include <set>

#include "gui/gui_layout.h"
#include "gui/pnl_table.h"
#include "paneledit/pnl_document.h"

class pnl_panel_editor;
class pnl_toggle_button;
class pnl_slider;
class pnl_label;
class pnl_checkbox;

// 1 while window 602 (603) is current; the flags of the "2d.png" and
// "3d.png" buttons.
extern int pnl_view_is_2d, pnl_view_is_3d;
// The value of the key-frame preview slider.
extern float pnl_preview_value;
extern gui_event_router pnl_screen_router;

// Commits a pending in-cell edit of its table before the panel model
// changes under it (the broadcast kinds in its set).
class table_edit_commit : public pnl_notify {
public:
    explicit table_edit_commit(pnl_table* table);
    void notify(int kind) override;

    std::set<int> kinds;
    pnl_table* table;
};

// The screen's widgets that its frame reaches, null before the first frame.
struct pnl_screen_widgets {
    gui_packer* root = nullptr;
    gui_packer* tool_bar = nullptr;
    pnl_toggle_button* left_switch = nullptr;
    pnl_toggle_button* right_switch = nullptr;
    pnl_slider* opacity = nullptr;
    pnl_checkbox* apply_to_all = nullptr;
    pnl_label* zoom_label = nullptr;
    pnl_table* property_row = nullptr;
    gui_splitter_widget* outer = nullptr;
    gui_splitter_widget* inner = nullptr;
    gui_splitter_widget* left_column = nullptr;
    gui_splitter_widget* right_column = nullptr;
    pnl_table* properties = nullptr;
    pnl_table* catalogue = nullptr;
    gui_scroller* canvas_scroller = nullptr;
    pnl_panel_editor* canvas = nullptr;
    pnl_label* dataref_label = nullptr;
    pnl_slider* preview_slider = nullptr;
    pnl_table* key_frames = nullptr;
    pnl_table* hierarchy = nullptr;
};
extern pnl_screen_widgets pnl_screen;
