// The retained widget tree: screens that need nested layout, scrolling,
// keyboard focus and drag and drop build a tree of gui_widget objects and
// own one gui_event_router over its root.  Once per frame the router turns
// the frame's mouse state into calls on the widgets (press with capture,
// drag, release, drag and drop, wheel, hover) and draws the tree with
// clipping.
//
// Widgets keep no position of their own: every operation that needs a place
// receives the widget's bounds, worked out from the root down through each
// parent's child_bounds.  Coordinates are canvas points relative to the
// current window's content origin, y up; mouse positions are truncated to
// whole points.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Left, bottom, right, top.
struct gui_rect {
    int left = 0, bottom = 0, right = 0, top = 0;
};

// The names of the interface images the widgets draw with, indexed by the
// skin_* constants; every widget reaches it through its root.
using gui_skin_table = const char* const*;
enum {
    skin_scroll_btn_v = 0,
    skin_scroll_btn_h,
    skin_scrollbar_v,
    skin_scrollbar_h,
    skin_scrollbar_corner,
    skin_section_disclosure,
    skin_splitter_v,
    skin_splitter_h,
    skin_table_size
};
// The program's table: "scroll_btn_v.png", "scroll_btn_h.png",
// "scrollbar_v.png", "scrollbar_h.png", "scrollbar_corner.png",
// "section_disclosure.png", "splitter_v.png", "splitter_h.png".
extern const char* const skin_table[skin_table_size];

// A drag-and-drop payload.  The router tells it how its drag ended
// (accepted or refused, nothing when it was dropped on no widget) and then
// that it is finished, where it deletes itself.
class gui_drag_data {
public:
    virtual ~gui_drag_data() = default;
    virtual void accepted() = 0;
    virtual void refused() = 0;
    // Draws the payload at the mouse, every frame of the drag.
    virtual void draw_drag(int x, int y, int accepted) = 0;
    virtual void finished() = 0;
};

class gui_widget {
public:
    // A widget inside parent: the parent's add_child is called and its skin
    // table is copied.
    explicit gui_widget(gui_widget* parent);
    // A root, drawing with the given skin table.
    explicit gui_widget(gui_skin_table skin);
    // Frees the child list; the children themselves belong to their owner.
    virtual ~gui_widget();
    gui_widget(const gui_widget&) = delete;
    gui_widget& operator=(const gui_widget&) = delete;

    // Draws itself; the scissor is already set to clip.
    virtual void draw(const gui_rect& bounds, const gui_rect& clip) = 0;
    // The mouse.  A widget that does not answer it keeps these: it takes no
    // press, hover or wheel, and so gets no drag or release.
    // Non-zero when the widget takes the press (it then gets the drag and
    // the release).  button: 0 left, 1 right.
    virtual int mouse_down(const gui_rect& bounds, int x, int y, int button) { return 0; }
    virtual void mouse_drag(const gui_rect& bounds, int x, int y, int button) {}
    virtual void mouse_up(const gui_rect& bounds, int x, int y, int button) {}
    virtual int hover(const gui_rect& bounds, int x, int y) { return 0; }
    virtual int mouse_wheel(const gui_rect& bounds, int x, int y, int notches) { return 0; }
    virtual void desired_size(int* width, int* height) = 0;
    // Drag and drop: non-zero when the widget would take the drop.
    virtual int drag_enter(const gui_rect& bounds, int x, int y, gui_drag_data* data);
    virtual int drag_over(const gui_rect& bounds, int x, int y, gui_drag_data* data);
    virtual void drag_leave(const gui_rect& bounds, int x, int y, gui_drag_data* data);
    virtual int drop(const gui_rect& bounds, int x, int y, gui_drag_data* data);
    // Where child index lies inside bounds.
    virtual void child_bounds(const gui_rect& bounds, int index, gui_rect* out) = 0;
    // Called by a child's constructor.
    virtual void add_child(gui_widget* child) = 0;
    virtual void focus_lost() = 0;
    // The widget that takes a press at (x, y), or null: outside the bounds
    // nobody; else the first child that takes it; else this widget when its
    // mouse_down says so.
    virtual gui_widget* click(const gui_rect& bounds, int x, int y, int button);
    // The rectangle, inside bounds, that this widget's draw of the current
    // frame will paint opaque under a blending that keeps an opaque source
    // (whatever lay beneath does not show there); false when it promises
    // none.  A parent may leave out what it would
    // draw wholly under it.
    virtual bool opaque_rect(const gui_rect& bounds, gui_rect* out);

    // The position of child among the children, -1 when it is not one.
    int child_index(const gui_widget* child) const;

    gui_widget* parent = nullptr;
    std::vector<gui_widget*> children;  // the first child is the topmost
    gui_skin_table skin = nullptr;
};

// The base of leaves: no children, no focus, no drag and drop.
class gui_child_widget : public gui_widget {
public:
    explicit gui_child_widget(gui_widget* parent) : gui_widget(parent) {}
    void child_bounds(const gui_rect&, int, gui_rect*) override {}
    void add_child(gui_widget*) override {}
    void focus_lost() override {}
};

// The per-screen dispatcher of the frame's mouse over one widget tree.
class gui_event_router {
public:
    // The root over the whole canvas below the menu bar; nothing captured
    // and no drag.
    void init(gui_widget* root);
    // The root over rect; capture and drag are left as they are.
    void init_rect(gui_widget* root, const gui_rect& rect);
    // Dispatches this frame's presses, drags, releases, drops, wheel and
    // hover, then draws the tree.  Called once a frame by the owning screen.
    void do_frame();
    // The bounds of any widget of the tree.
    void widget_bounds(const gui_widget* widget, gui_rect* out) const;

    gui_widget* hover_target(gui_widget* widget, const gui_rect& bounds, int x, int y);
    gui_widget* wheel_target(gui_widget* widget, int notches, const gui_rect& bounds);
    gui_widget* deepest_at_mouse(gui_widget* widget, const gui_rect& bounds);
    void draw_tree(gui_widget* widget, const gui_rect& bounds, const gui_rect& clip);

    gui_widget* root = nullptr;
    gui_rect bounds;
    gui_widget* captured = nullptr;
    int captured_button = 0;  // the button whose press the captured widget took
    gui_drag_data* drag_data = nullptr;
    gui_widget* drop_target = nullptr;
    int drop_accepted = 0;

private:
    void press(int button, int x, int y);
    void release(int button, int x, int y);
};

// The one walk of a tree as the router draws it: visit is called for
// widget and then, last child first, for each child's subtree, each with
// its bounds and its clip (its bounds within its ancestors' clip); a child
// whose clip is empty is passed over with its subtree.
void gui_walk_drawn(gui_widget* widget, const gui_rect& bounds, const gui_rect& clip,
                    const std::function<void(gui_widget*, const gui_rect& bounds, const gui_rect& clip)>& visit);
// What the widgets of the tree drawn over bounds paint opaque (opaque_rect)
// with the layout they have now, each within its clip; a rectangle inside
// one found before it adds nothing and is left out.
std::vector<gui_rect> gui_opaque_rects(gui_widget* root, const gui_rect& bounds);

// The router whose press is being dispatched; null at all other times.
extern gui_event_router* widget_router_current;

// Called by a widget inside its mouse_down to start dragging payload: the
// drag replaces the capture of the press.
void gui_start_drag(gui_drag_data* payload);
