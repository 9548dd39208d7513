// The small widgets the panel editor screen builds its tool bars, tabs and
// option rows from.  Each edits state its creator owns and passes in by
// address (an int flag, a float, a shared int) or, for the command button,
// runs one of the built-in commands.  They draw from interface images cut
// into a grid of cells, one cell per visual state, and caption themselves
// in the interface font.
#pragma once

#include <string>

#include "gui/gui_widget.h"

// The leaf defaults of the panel editor's widgets: no hover, the wheel not
// consumed, nothing taken unless a class says so.
class pnl_leaf_widget : public gui_child_widget {
public:
    explicit pnl_leaf_widget(gui_widget* parent) : gui_child_widget(parent) {}
};

// True while this frame's mouse point lies within bounds, edges included.
bool pnl_mouse_over(const gui_rect& bounds);

class pnl_spacer : public pnl_leaf_widget {
public:
    pnl_spacer(int width, int height, gui_widget* parent);
    void draw(const gui_rect&, const gui_rect&) override {}
    void desired_size(int* width, int* height) override;

    int width, height;
};

class pnl_slider : public pnl_leaf_widget {
public:
    pnl_slider(const std::string& image, float* target, float min_track_width, float value_width, gui_widget* parent);
    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    int mouse_down(const gui_rect& bounds, int x, int y, int button) override;
    void mouse_drag(const gui_rect& bounds, int x, int y, int button) override;
    void desired_size(int* width, int* height) override;
    void set_range(float minimum, float maximum);
    // The value a mouse x gives within bounds (clamped to the range).
    float value_at(const gui_rect& bounds, int x) const;

    std::string image;
    float* target;
    float min_track_width;
    float value_width;
    float range_min = 0, range_max = 1;
};

class pnl_toggle_button : public pnl_leaf_widget {
public:
    pnl_toggle_button(int* flag, const std::string& caption, const std::string& image, gui_widget* parent,
                      const std::string& tooltip);
    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    int mouse_down(const gui_rect& bounds, int x, int y, int button) override;
    void desired_size(int* width, int* height) override;
    bool on() const { return flag && *flag != 0; }

    int* flag;
    std::string caption, image, tooltip;
};

class pnl_command_button : public pnl_leaf_widget {
public:
    pnl_command_button(int command, const std::string& image, gui_widget* parent, const std::string& tooltip);
    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    int mouse_down(const gui_rect& bounds, int x, int y, int button) override;
    void mouse_drag(const gui_rect& bounds, int x, int y, int button) override;
    void mouse_up(const gui_rect& bounds, int x, int y, int button) override;
    void desired_size(int* width, int* height) override;

    int command;
    std::string image;
    int pressed = 0;
    std::string tooltip;
};

// What a label with `caption` shows in `room` points: the caption, or when
// it is wider, "..." and as much of its end as fits.
std::string pnl_label_shown_text(const std::string& caption, float room);

class pnl_label : public pnl_leaf_widget {
public:
    // image mode: 0 three columns, 1 three rows, 2 nine slices, 3 whole.
    pnl_label(const std::string& caption, const std::string& image, int image_mode, gui_widget* parent);
    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    void desired_size(int* width, int* height) override;
    void set_text(const std::string& text) { caption = text; }

    std::string caption, image;
    int image_mode;
};

class pnl_tab_button : public pnl_leaf_widget {
public:
    pnl_tab_button(const std::string& caption, const std::string& image, int* shared, int value, int notify_kind,
                   gui_widget* parent, const std::string& tooltip);
    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    int mouse_down(const gui_rect& bounds, int x, int y, int button) override;
    void desired_size(int* width, int* height) override;

    std::string caption, image;
    int value;
    int notify_kind;
    int* shared;
    std::string tooltip;  // kept, not shown
};

class pnl_checkbox : public pnl_leaf_widget {
public:
    pnl_checkbox(const std::string& caption, const std::string& image, int* flag, gui_widget* parent,
                 const std::string& tooltip);
    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    int mouse_down(const gui_rect& bounds, int x, int y, int button) override;
    void desired_size(int* width, int* height) override;

    std::string caption, image;
    int* flag;
    std::string tooltip;  // kept, not shown
};
