// The show/hide tree beside the preview: one table over the tree's rows,
// under a root widget with its own event router, for the program's life.
#include <memory>

#include "design/main_view.h"
#include "gui/gui_widget.h"
#include "gui/pnl_table.h"
#include "plane/show_hide.h"

namespace {
// The tree's root: draws nothing and gives its child its whole area.
class tree_root : public gui_widget {
public:
    tree_root() : gui_widget(skin_table) {}
    void draw(const gui_rect&, const gui_rect&) override {}
    void desired_size(int* width, int* height) override { *width = *height = 0; }
    void child_bounds(const gui_rect& bounds, int, gui_rect* out) override { *out = bounds; }
    void add_child(gui_widget* child) override { children.push_back(child); }
    void focus_lost() override {}
};

struct tree_ui {
    show_hide_stuff content;
    tree_root root;
    pnl_table table{&content, 18, &root};
    gui_event_router router;
};

tree_ui& tree()
{
    static tree_ui* ui = new tree_ui;  // made on first use, kept for the program's life
    return *ui;
}
}  // namespace

void main_view_show_hide_tree(float left, float bottom, float top)
{
    tree_ui& ui = tree();
    build_show_hide_rows(ui.content.rows);
    const float width = ui.content.label_width();
    ui.table.set_column(0, 20, 0);
    ui.table.set_column(1, 500, 0);
    gui_rect r;
    r.left = static_cast<int>(left + 10);
    r.right = static_cast<int>(left + width + 80);
    r.bottom = static_cast<int>(bottom);
    r.top = static_cast<int>(top - 10);
    ui.router.init_rect(&ui.root, r);
    ui.router.do_frame();
}
