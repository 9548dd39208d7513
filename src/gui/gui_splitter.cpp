// The splitter: two panes and the bar between them that the user drags.
#include <algorithm>
#include <cmath>

#include "base/app_state.h"
#include "gui/gui_layout.h"
#include "gui/gui_skin.h"

namespace {
// Rounds to the nearest whole point with halves going up: 2.5 gives 3 and -2.5 gives -2. Layout,
// hit test and drawing all pass the split through here, so they agree on where the bar lies.
int whole(float v) { return static_cast<int>(std::floor(v + 0.5f)); }
}  // namespace

gui_splitter_widget::gui_splitter_widget(int is_vertical, int* first, int* second, float* split_position,
                                         gui_widget* parent_widget)
    : gui_widget(parent_widget), first_visible(first), second_visible(second), vertical(is_vertical),
      split(split_position)
{
    // Reads the skin the base constructor has just copied from the parent, and is fixed from then
    // on. Panes stacked vertically are parted by a lying bar, hence the image's height; panes side
    // by side by a standing one, hence its width.
    bar_thickness = vertical ? skin_texture_height(skin[skin_splitter_h]) : skin_texture_width(skin[skin_splitter_v]);
}

void gui_splitter_widget::set_limits(int first_lo, int first_hi, int second_lo, int second_hi)
{
    first_least = first_lo;
    first_greatest = first_hi;
    second_least = second_lo;
    second_greatest = second_hi;
}

// Order matters: index 0 is the bottom or left pane, index 1 the top or right one. The base
// constructor calls this, so the panes land in the order they are constructed.
void gui_splitter_widget::add_child(gui_widget* child) { children.push_back(child); }

// A null flag means the pane has no switch. A pane that wants 0 x 0 counts as hidden, but one that
// wants 0 x 40 is still shown.
bool gui_splitter_widget::pane_shown(int index)
{
    if (index >= static_cast<int>(children.size())) return false;
    const int* visible = index == 0 ? first_visible : second_visible;
    if (visible && *visible == 0) return false;
    int w = 0, h = 0;
    children[index]->desired_size(&w, &h);
    return !(w == 0 && h == 0);
}

// Turns both panes' limits into one range for the first pane and writes the result back through
// the caller's pointer. With an extent of 500, a bar of 8, first limits 50..400 and second limits
// 100..300, lo is max(50, 192) = 192 and hi is min(392, 400) = 392.
void gui_splitter_widget::limit_split(const gui_rect& b)
{
    const double extent = vertical ? b.top - b.bottom : b.right - b.left;
    const double lo = std::max<double>(first_least, std::ceil(extent - second_greatest - bar_thickness));
    double hi = std::min<double>(std::floor(extent - second_least - bar_thickness), first_greatest);
    // When the limits cannot all be met, lo wins; std::clamp also requires that hi is not below
    // lo.
    if (hi < lo) hi = lo;
    *split = static_cast<float>(std::clamp<double>(*split, lo, hi));
}

void gui_splitter_widget::desired_size(int* width, int* height)
{
    int w = 0, h = 0, shown = 0;
    for (int i = 0; i < 2; ++i) {
        if (!pane_shown(i)) continue;
        ++shown;
        int cw = 0, ch = 0;
        children[i]->desired_size(&cw, &ch);
        if (vertical) {
            w = std::max(w, cw);
            h += ch;
        } else {
            w += cw;
            h = std::max(h, ch);
        }
    }
    // The bar takes room only between two shown panes.
    if (shown == 2) (vertical ? h : w) += bar_thickness;
    *width = w;
    *height = h;
}

void gui_splitter_widget::child_bounds(const gui_rect& b, int index, gui_rect* out)
{
    // The rectangle may have changed size since the last call, so the split is limited before it
    // is used.
    limit_split(b);
    const bool first = pane_shown(0), second = pane_shown(1);
    const gui_rect empty{b.left, b.bottom, b.left, b.bottom};
    if (!(first && second)) {
        *out = (index == 0 ? first : second) ? b : empty;
        return;
    }
    // With b from 0 to 500 across, a split of 192 and a bar of 8, the first pane gets 0..192 and
    // the second 200..500.
    const int s = whole(*split);
    if (vertical) {
        *out = index == 0 ? gui_rect{b.left, b.bottom, b.right, b.bottom + s}
                          : gui_rect{b.left, b.bottom + s + bar_thickness, b.right, b.top};
    } else {
        *out = index == 0 ? gui_rect{b.left, b.bottom, b.left + s, b.top}
                          : gui_rect{b.left + s + bar_thickness, b.bottom, b.right, b.top};
    }
}

bool gui_splitter_widget::on_bar(const gui_rect& b, int x, int y) const
{
    const int s = whole(*split);
    if (vertical) return b.bottom + s - 3 <= y && y <= b.bottom + s + bar_thickness + 3;
    return b.left + s - 3 <= x && x <= b.left + s + bar_thickness + 3;
}

gui_widget* gui_splitter_widget::click(const gui_rect& b, int x, int y, int button)
{
    if (!(b.left <= x && x < b.right && b.bottom <= y && y < b.top)) return nullptr;
    limit_split(b);
    // Tested before the panes, so the bar's 3 points of slack win over whatever the panes have at
    // their edges.
    if (pane_shown(0) && pane_shown(1) && (on_bar(b, x, y) || dragging)) {
        mouse_down(b, x, y, button);
        return this;
    }
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        gui_rect cb;
        child_bounds(b, i, &cb);
        if (gui_widget* taker = children[i]->click(cb, x, y, button)) return taker;
    }
    return nullptr;
}

int gui_splitter_widget::mouse_down(const gui_rect& b, int x, int y, int)
{
    limit_split(b);
    last_x = x;
    last_y = y;
    dragging = 1;
    return 1;
}

// Moves by the distance since the last step, not to the pointer's position, so grabbing the bar
// off its middle causes no jump.
void gui_splitter_widget::drag_step(const gui_rect& b, int x, int y)
{
    const float moved = static_cast<float>(vertical ? y - last_y : x - last_x);
    *split += static_cast<float>(whole(moved));
    last_x = x;
    last_y = y;
    limit_split(b);
}

void gui_splitter_widget::mouse_drag(const gui_rect& b, int x, int y, int)
{
    if (dragging) drag_step(b, x, y);
}

void gui_splitter_widget::mouse_up(const gui_rect& b, int x, int y, int)
{
    // One last step takes in movement since the last mouse_drag, before the flag is cleared.
    if (dragging) drag_step(b, x, y);
    dragging = 0;
}

void gui_splitter_widget::draw(const gui_rect& b, const gui_rect&)
{
    limit_split(b);
    if (!(pane_shown(0) && pane_shown(1))) return;
    const int s = whole(*split);
    if (vertical)
        draw_skin_mode(skin[skin_splitter_h], 0, b.left, b.bottom + s, b.right, b.bottom + s + bar_thickness);
    else
        draw_skin_mode(skin[skin_splitter_v], 1, b.left + s, b.bottom, b.left + s + bar_thickness, b.top);
    const int mx = static_cast<int>(ui_mouse.x), my = static_cast<int>(ui_mouse.y);
    const bool inside = b.left <= mx && mx < b.right && b.bottom <= my && my < b.top;
    // During a drag the cursor stays even when the pointer has left the bar.
    if (dragging || (inside && on_bar(b, mx, my))) requested_cursor = vertical ? 23 : 24;
}
