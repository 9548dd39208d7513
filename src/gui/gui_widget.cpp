// The widget base class and the per-frame event router.
#include "gui/gui_widget.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "base/app_state.h"
#include "gui/mbar.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_state.h"

// The array's size is fixed elsewhere: more names than skin_table_size do not compile, and fewer
// leave null pointers at the end.
const char* const skin_table[skin_table_size] = {
    "scroll_btn_v.png",     "scroll_btn_h.png",       "scrollbar_v.png", "scrollbar_h.png",
    "scrollbar_corner.png", "section_disclosure.png", "splitter_v.png",  "splitter_h.png"};

// Set only while press hands a click down the tree; gui_start_drag relies on it to find the router
// that is dispatching.
gui_event_router* widget_router_current = nullptr;

// ---------------------------------------------------------------- gui_widget

gui_widget::gui_widget(gui_widget* parent_widget) : parent(parent_widget)
{
    if (parent) {
        // Runs while only the base part of the new widget exists, so an add_child may store the
        // pointer but must not count on the child's own overrides yet. The parent's list thus
        // follows construction order.
        parent->add_child(this);
        skin = parent->skin;
    }
}

gui_widget::gui_widget(gui_skin_table skin_names) : skin(skin_names) {}

gui_widget::~gui_widget() = default;

// The defaults answer 0, not accepted, so a payload released over such a widget ends in drag_leave
// and never reaches drop.
int gui_widget::drag_enter(const gui_rect&, int, int, gui_drag_data*) { return 0; }
int gui_widget::drag_over(const gui_rect&, int, int, gui_drag_data*) { return 0; }
void gui_widget::drag_leave(const gui_rect&, int, int, gui_drag_data*) {}
int gui_widget::drop(const gui_rect&, int, int, gui_drag_data*) { return 0; }

bool gui_widget::opaque_rect(const gui_rect&, gui_rect*) { return false; }

// Children are asked first, in index order, and the widget's own mouse_down runs only when none of
// them took the press. The widget returned is the one the router captures for the drag and release
// that follow.
gui_widget* gui_widget::click(const gui_rect& bounds, int x, int y, int button)
{
    if (x < bounds.left || x > bounds.right || y < bounds.bottom || y > bounds.top) return nullptr;
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        gui_rect cb;
        child_bounds(bounds, i, &cb);
        if (gui_widget* taker = children[i]->click(cb, x, y, button)) return taker;
    }
    return mouse_down(bounds, x, y, button) ? this : nullptr;
}

int gui_widget::child_index(const gui_widget* child) const
{
    auto found = std::find(children.begin(), children.end(), child);
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

// ---------------------------------------------------------------- router

namespace {
bool mouse_inside(const gui_rect& r, float x, float y)
{
    // Left and bottom edges are inside, right and top are not, so a point on the border of two
    // neighbours belongs to one of them only.
    return r.left <= x && x < r.right && r.bottom <= y && y < r.top;
}
}  // namespace

// Hands the payload to the router, which calls its finished() on release. Must be called from
// within a press, for example from a mouse_down.
void gui_start_drag(gui_drag_data* payload)
{
    if (!payload) return;
    if (!widget_router_current || widget_router_current->drag_data) {
        // No press is being dispatched (or a drag is already under way):
        // this drag ends before it begins.
        payload->finished();
        return;
    }
    widget_router_current->drag_data = payload;
}

void gui_event_router::init(gui_widget* root_widget)
{
    root = root_widget;
    captured = nullptr;
    drag_data = nullptr;
    drop_target = nullptr;
    drop_accepted = 0;
    // A snapshot of the window's size less the menu bar, taken at this call; a later resize does
    // not change it.
    bounds = {0, 0, window_record.client_w, window_record.client_h - static_cast<int>(menu_bar_height)};
}

// Unlike init, this keeps the capture and any drag under way, so the rectangle can change in the
// middle of a press.
void gui_event_router::init_rect(gui_widget* root_widget, const gui_rect& rect)
{
    root = root_widget;
    bounds = rect;
}

// Climbs to the root, then asks each parent on the way back down for its child's rectangle.
// Nothing is cached, so a layout that moves during a drag is followed at once.
void gui_event_router::widget_bounds(const gui_widget* widget, gui_rect* out) const
{
    if (widget == root || !widget->parent) {
        *out = bounds;
        return;
    }
    gui_rect parent_bounds;
    widget_bounds(widget->parent, &parent_bounds);
    widget->parent->child_bounds(parent_bounds, widget->parent->child_index(widget), out);
}

void gui_event_router::press(int button, int x, int y)
{
    widget_router_current = this;
    // The old capture goes before the click, so frames run from inside the click do not find it.
    captured = nullptr;
    captured_button = button;
    if (root) captured = root->click(bounds, x, y, button);
    widget_router_current = nullptr;
    // A drag started during the press replaces the capture.
    if (drag_data) captured = nullptr;
}

// Ends either a drag or a capture, never both. A drop is offered only if the target's latest
// drag_enter or drag_over accepted; otherwise the target just gets drag_leave. The payload hears
// accepted or refused only after a drop, but finished in every case.
void gui_event_router::release(int button, int x, int y)
{
    if (drag_data) {
        gui_drag_data* payload = drag_data;
        if (drop_target) {
            gui_rect tb;
            widget_bounds(drop_target, &tb);
            if (drop_accepted) {
                int taken = drop_target->drop(tb, x, y, payload);
                if (taken) payload->accepted();
                else payload->refused();
            } else {
                drop_target->drag_leave(tb, x, y, payload);
            }
        }
        // The router lets go of the drag before finished(), and does not touch the payload after
        // it.
        drag_data = nullptr;
        drop_target = nullptr;
        drop_accepted = 0;
        payload->finished();
    } else if (captured) {
        gui_widget* widget = captured;
        // Cleared before mouse_up, so that frames run from inside mouse_up cannot deliver a second
        // release.
        captured = nullptr;
        gui_rect wb;
        widget_bounds(widget, &wb);
        widget->mouse_up(wb, x, y, button);
    }
}

// Input comes before drawing: a lost release, the buttons, the wheel and hover are all dealt with
// first, so the tree is drawn in the state they leave behind.
void gui_event_router::do_frame()
{
    const int x = static_cast<int>(ui_mouse.x), y = static_cast<int>(ui_mouse.y);
    // The release of a captured press that never came here: a modal screen
    // run from the press (an alert, a question, a file dialog) took the
    // button's release in its own frames.  The widget gets its one mouse_up
    // now, so that what its press began also ends.
    if (captured) {
        const int b = captured_button;
        if (!ui_mouse.held[b] && !ui_mouse.pressed[b] && !ui_mouse.released[b]) release(b, x, y);
    }
    for (int button = 0; button < 2; ++button) {
        if (ui_mouse.pressed[button]) {
            press(button, x, y);
            // A press and its release in one frame (a quick tap): the
            // release is delivered too, so that whatever took the press
            // gets its one mouse_up.
            if (ui_mouse.released[button] && !ui_mouse.held[button]) release(button, x, y);
        } else if (ui_mouse.released[button]) {
            release(button, x, y);
        } else if (ui_mouse.held[button] && drag_data) {
            // The target is found anew each frame. On a change the old one gets drag_leave and the
            // new one drag_enter; from the next frame on an unchanged target gets drag_over. Each
            // answer replaces drop_accepted, so the last one before the release decides.
            gui_widget* under = root ? deepest_at_mouse(root, bounds) : nullptr;
            if (under != drop_target) {
                if (drop_target) {
                    gui_rect tb;
                    widget_bounds(drop_target, &tb);
                    drop_target->drag_leave(tb, x, y, drag_data);
                }
                drop_target = under;
                drop_accepted = 0;
                if (under) {
                    gui_rect ub;
                    widget_bounds(under, &ub);
                    drop_accepted = under->drag_enter(ub, x, y, drag_data);
                }
            } else if (drop_target) {
                gui_rect tb;
                widget_bounds(drop_target, &tb);
                drop_accepted = drop_target->drag_over(tb, x, y, drag_data);
            }
        } else if (ui_mouse.held[button] && captured) {
            gui_rect cb;
            widget_bounds(captured, &cb);
            // The captured widget keeps getting drags even with the pointer outside its bounds.
            captured->mouse_drag(cb, x, y, button);
        }
    }
    // The first router of the frame takes the wheel.
    if (ui_mouse.wheel != 0 && root) wheel_target(root, ui_mouse.wheel, bounds);
    // Cleared even when no widget took it, so routers run later in the frame see no wheel.
    ui_mouse.wheel = 0;
    if (root) {
        hover_target(root, bounds, x, y);
        draw_tree(root, bounds, bounds);
    }
    // The last widget's clip is still set; without this it would cut off the dragged picture.
    OGL_scissor_off();
    if (drag_data) drag_data->draw_drag(x, y, drop_accepted);
}

gui_widget* gui_event_router::hover_target(gui_widget* widget, const gui_rect& wb, int x, int y)
{
    if (!(wb.left <= x && x < wb.right && wb.bottom <= y && y < wb.top)) return nullptr;
    for (int i = 0; i < static_cast<int>(widget->children.size()); ++i) {
        gui_rect cb;
        widget->child_bounds(wb, i, &cb);
        if (gui_widget* w = hover_target(widget->children[i], cb, x, y)) return w;
    }
    return widget->hover(wb, x, y) ? widget : nullptr;
}

// Offers the notches to the deepest widget under the pointer first. One that answers 0 passes them
// on to its parent, so the wheel over a plain child can still reach the container around it.
gui_widget* gui_event_router::wheel_target(gui_widget* widget, int notches, const gui_rect& wb)
{
    if (!mouse_inside(wb, ui_mouse.x, ui_mouse.y)) return nullptr;
    for (int i = 0; i < static_cast<int>(widget->children.size()); ++i) {
        gui_rect cb;
        widget->child_bounds(wb, i, &cb);
        if (gui_widget* w = wheel_target(widget->children[i], notches, cb)) return w;
    }
    const int x = static_cast<int>(ui_mouse.x), y = static_cast<int>(ui_mouse.y);
    return widget->mouse_wheel(wb, x, y, notches) ? widget : nullptr;
}

// Asks no widget for consent, unlike the hover and wheel searches: the first child under the
// pointer is followed down as far as it goes.
gui_widget* gui_event_router::deepest_at_mouse(gui_widget* widget, const gui_rect& wb)
{
    if (!mouse_inside(wb, ui_mouse.x, ui_mouse.y)) return nullptr;
    for (int i = 0; i < static_cast<int>(widget->children.size()); ++i) {
        gui_rect cb;
        widget->child_bounds(wb, i, &cb);
        if (gui_widget* w = deepest_at_mouse(widget->children[i], cb)) return w;
    }
    return widget;
}

void gui_walk_drawn(gui_widget* widget, const gui_rect& wb, const gui_rect& clip,
                    const std::function<void(gui_widget*, const gui_rect&, const gui_rect&)>& visit)
{
    visit(widget, wb, clip);
    // Backwards, so that child 0 is visited last and drawn on top, matching the searches above,
    // which try child 0 first.
    for (int i = static_cast<int>(widget->children.size()) - 1; i >= 0; --i) {
        gui_rect cb;
        widget->child_bounds(wb, i, &cb);
        // The visitor gets the child's whole bounds and, apart from them, the visible part. A
        // child at 80..140 in a clip of 0..100 keeps its bounds but has the clip 80..100.
        gui_rect cc{std::max(clip.left, cb.left), std::max(clip.bottom, cb.bottom), std::min(clip.right, cb.right),
                    std::min(clip.top, cb.top)};
        // Skips the whole subtree, since descendants are clipped to this rectangle too.
        if (cc.left >= cc.right || cc.bottom >= cc.top) continue;
        gui_walk_drawn(widget->children[i], cb, cc, visit);
    }
}

// Uses the same walk as the drawing, so the rectangles are cut by the clips the widgets are drawn
// with. The result may overlap.
std::vector<gui_rect> gui_opaque_rects(gui_widget* root, const gui_rect& bounds)
{
    std::vector<gui_rect> out;
    if (!root) return out;
    gui_walk_drawn(root, bounds, bounds, [&](gui_widget* w, const gui_rect& wb, const gui_rect& clip) {
        gui_rect o;
        if (!w->opaque_rect(wb, &o)) return;
        const gui_rect r{std::max(o.left, clip.left), std::max(o.bottom, clip.bottom), std::min(o.right, clip.right),
                         std::min(o.top, clip.top)};
        if (r.left >= r.right || r.bottom >= r.top) return;
        // Compares with one kept rectangle at a time: r is dropped when a single one holds it, not
        // when two do so together, and a smaller one found earlier stays in the list.
        const auto holds = [&](const gui_rect& k) {
            return r.left >= k.left && r.bottom >= k.bottom && r.right <= k.right && r.top <= k.top;
        };
        if (std::none_of(out.begin(), out.end(), holds)) out.push_back(r);
    });
    return out;
}

void gui_event_router::draw_tree(gui_widget* root_widget, const gui_rect& root_bounds, const gui_rect& root_clip)
{
    gui_walk_drawn(root_widget, root_bounds, root_clip, [](gui_widget* widget, const gui_rect& wb, const gui_rect& clip) {
        // The scissor takes a width and height, while the clip holds edges: 80..100 becomes 80 and
        // 20.
        OGL_scissor_on(static_cast<float>(clip.left), static_cast<float>(clip.bottom),
                       static_cast<float>(clip.right - clip.left), static_cast<float>(clip.top - clip.bottom));
        if (OGL_draw_record.on) {
            // Each widget owns what it draws; a leaf fills its bounds.
            const float c[4] = {static_cast<float>(clip.left), static_cast<float>(clip.bottom),
                                static_cast<float>(clip.right), static_cast<float>(clip.top)};
            std::copy(c, c + 4, OGL_draw_record.clip);
            OGL_draw_owner_scope owner("widget", static_cast<float>(wb.left), static_cast<float>(wb.bottom),
                                       typeid(*widget).name());
            if (widget->children.empty())
                OGL_draw_record_add(draw_box, static_cast<float>(wb.left), static_cast<float>(wb.bottom),
                                    static_cast<float>(wb.right), static_cast<float>(wb.top));
            widget->draw(wb, clip);
            // A right edge of -1 against a left edge of 0 is an empty span, so this widget's clip
            // does not stay in the record for what is drawn after it.
            OGL_draw_record.clip[2] = -1;
            OGL_draw_record.clip[0] = 0;
        } else {
            widget->draw(wb, clip);
        }
    });
}
