// The containers of the retained widget tree: a splitter with two panes, a
// padded panel, a scroll controller (a scrolling viewport and two scroll
// bars), a packer that places children against the sides of a rectangle,
// and a collapsible section.  They draw with the interface images named by
// their skin table.
#pragma once

#include <string>

#include "gui/gui_widget.h"

// The zoom steps of a scroller.
extern const float scroll_zoom_table[11];

// Two panes, children 0 and 1, separated by a bar the user drags.  The
// split, the panes' visibility and the limits live in the caller's
// variables.
class gui_splitter_widget : public gui_widget {
public:
    // vertical 1 stacks the panes bottom to top with a horizontal bar; 0
    // places them left to right.  A null visibility pointer means always
    // visible.  split: the bar's offset from the bottom (left).
    gui_splitter_widget(int vertical, int* first_visible, int* second_visible, float* split, gui_widget* parent);
    void set_limits(int first_least, int first_greatest, int second_least, int second_greatest);

    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    int mouse_down(const gui_rect& bounds, int x, int y, int button) override;
    void mouse_drag(const gui_rect& bounds, int x, int y, int button) override;
    void mouse_up(const gui_rect& bounds, int x, int y, int button) override;
    void desired_size(int* width, int* height) override;
    void child_bounds(const gui_rect& bounds, int index, gui_rect* out) override;
    void add_child(gui_widget* child) override;
    void focus_lost() override {}
    gui_widget* click(const gui_rect& bounds, int x, int y, int button) override;

    // Whether pane 0 or 1 is shown: it exists, is visible and is not 0 x 0.
    bool pane_shown(int index);
    // Limits the split for bounds (before every draw, press and layout).
    void limit_split(const gui_rect& bounds);

    int* first_visible;
    int* second_visible;
    int vertical;
    float* split;
    int dragging = 0;
    int last_x = 0, last_y = 0;
    int bar_thickness;
    int first_least = 0, first_greatest = 999999, second_least = 0, second_greatest = 999999;

private:
    bool on_bar(const gui_rect& bounds, int x, int y) const;
    void drag_step(const gui_rect& bounds, int x, int y);
};

// A panel with a 15-point margin around its children.
class gui_flexi_container : public gui_widget {
public:
    explicit gui_flexi_container(gui_widget* parent);

    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    void desired_size(int* width, int* height) override;
    void child_bounds(const gui_rect& bounds, int index, gui_rect* out) override;
    void add_child(gui_widget* child) override { children.push_back(child); }
    void focus_lost() override {}
};

// What a scroll bar reads of the view it scrolls, per axis (0 x, 1 y).
class gui_scrollbar_src {
public:
    virtual ~gui_scrollbar_src() = default;
    virtual float visible_extent(int axis) = 0;
    virtual float current_offset(int axis) = 0;
    virtual float greatest_offset(int axis) = 0;
    virtual void set_offset(int axis, float offset) = 0;
};

// A viewport onto its one child.  Offset x is how far the content is moved
// left, offset y how far it is moved up from its top-aligned position.
class gui_scroller : public gui_widget, public gui_scrollbar_src {
public:
    // draw_mode: how the background image is drawn (0 to 3); zoom 1 makes
    // the wheel zoom instead of scrolling.
    gui_scroller(const std::string& background, int draw_mode, int zoom, gui_widget* parent);

    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    int mouse_down(const gui_rect& bounds, int x, int y, int button) override;
    void mouse_drag(const gui_rect& bounds, int x, int y, int button) override;
    void mouse_up(const gui_rect& bounds, int x, int y, int button) override;
    int mouse_wheel(const gui_rect& bounds, int x, int y, int notches) override;
    void desired_size(int* width, int* height) override;
    void child_bounds(const gui_rect& bounds, int index, gui_rect* out) override;
    void add_child(gui_widget* child) override { children.push_back(child); }
    void focus_lost() override {}
    // The bounds, when the background is stretched over them (mode 2) from
    // an opaque picture.
    bool opaque_rect(const gui_rect& bounds, gui_rect* out) override;

    // For y the bars see the offset from the bottom: greatest - offset y.
    float visible_extent(int axis) override;
    float current_offset(int axis) override;
    float greatest_offset(int axis) override;
    void set_offset(int axis, float offset) override;

    void scroll_by(float dx, float dy);
    // The wheel at the mouse over the last viewport, when zooming is on.
    void wheel_at_mouse(int notches);
    float zoom_factor() const { return scroll_zoom_table[zoom_index]; }

    // Records the viewport, works out the greatest offsets, clamps the
    // offsets and copies them to the linked scrollers.
    void set_viewport(const gui_rect& bounds);

    gui_rect viewport;
    float offset_x = 0, offset_y = 0;
    int zoom_index = 4;
    int zoom_flag;
    gui_scroller* linked_x = nullptr;
    gui_scroller* linked_y = nullptr;
    std::string background;
    int draw_mode;
    int fill_width = 0, fill_height = 0;

private:
    void child_size(int* width, int* height);
    void compute_limits();
    void clamp_and_link();
    float greatest_x = 0, greatest_y = 0;
};

// A scroll bar over one axis of a source.
class gui_scrollbar : public gui_child_widget {
public:
    gui_scrollbar(int vertical, gui_scrollbar_src* source, int axis, gui_widget* parent);

    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    int mouse_down(const gui_rect& bounds, int x, int y, int button) override;
    void mouse_drag(const gui_rect& bounds, int x, int y, int button) override;
    void mouse_up(const gui_rect& bounds, int x, int y, int button) override;
    void desired_size(int* width, int* height) override;

    // Positions along the axis: the ends of the buttons (p0, p3) and of the
    // thumb (p1, p2); has_thumb 0 when the greatest offset is 0 (then p1 and
    // p2 are both p0).
    struct geometry {
        float p0, p1, p2, p3;
        int has_thumb;
    };
    geometry layout(const gui_rect& bounds);

    int pressed_part = -1;  // -1 none, 0 start button, 1 track before, 2 thumb, 3 track after, 4 end button
    float last_coord = 0;
    gui_scrollbar_src* source;
    int axis;
    int vertical;
    float half_thickness;
    float button_length;
    int least_thumb;
    int thumb_step;
};

// A scroller with a horizontal and a vertical bar, all three its own.
class gui_scroll_controller : public gui_widget {
public:
    gui_scroll_controller(int show_horizontal, int show_vertical, int zoom, const std::string& background,
                          gui_widget* parent);
    ~gui_scroll_controller() override;

    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    void desired_size(int* width, int* height) override;
    void child_bounds(const gui_rect& bounds, int index, gui_rect* out) override;
    void add_child(gui_widget* child) override { children.push_back(child); }
    void focus_lost() override {}

    gui_scroller* scroller() const { return scroller_; }

    int show_horizontal;
    int show_vertical;

private:
    int bar_thickness(int index);
    gui_scroller* scroller_;
    gui_scrollbar* horizontal_;
    gui_scrollbar* vertical_;
};

// Packing codes.
enum { pack_left = 0, pack_bottom = 1, pack_right = 2, pack_top = 3, pack_centre = 4, pack_fill = 5 };

// Places its children against the sides of what the earlier children left.
class gui_packer : public gui_widget {
public:
    gui_packer(const std::string& background, int draw_mode, gui_widget* parent);
    // A root packer drawing with the given skin table.
    gui_packer(gui_skin_table skin, const std::string& background, int draw_mode);
    void set_packing(int index, int code);

    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    void desired_size(int* width, int* height) override;
    void child_bounds(const gui_rect& bounds, int index, gui_rect* out) override;
    void add_child(gui_widget* child) override;
    void focus_lost() override {}
    // The bounds, when the background is stretched over them (mode 2) from
    // an opaque picture.
    bool opaque_rect(const gui_rect& bounds, gui_rect* out) override;

    std::vector<int> packing;
    std::string background;
    int draw_mode;
};

// A section with a 17-point title row and a triangle that opens and closes
// it; the open flag is the caller's.
class gui_disclosure : public gui_widget {
public:
    gui_disclosure(const std::string& title, const std::string& background, int draw_mode, int* open,
                   gui_widget* parent);

    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    int mouse_down(const gui_rect& bounds, int x, int y, int button) override;
    void desired_size(int* width, int* height) override;
    void child_bounds(const gui_rect& bounds, int index, gui_rect* out) override;
    void add_child(gui_widget* child) override { children.push_back(child); }
    void focus_lost() override {}

    std::string title;
    std::string background;
    int draw_mode;
    int* open;

private:
    int background_height() const;
};
