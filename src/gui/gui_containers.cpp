// The padded panel, the packer and the collapsible section.
#include <algorithm>
#include <cmath>

#include "gui/butn.h"
#include "gui/gui_layout.h"
#include "gui/gui_skin.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"

namespace {
// Space left free on each of the four sides between the panel's frame and its children.
constexpr int flexi_margin = 15;
// How far below its top a closed section parks its children; an open one does not use it.
constexpr int disclosure_title_row = 17;

int rounded(float v) { return static_cast<int>(std::floor(v + 0.5f)); }
}  // namespace

// ---------------------------------------------------------------- padded panel

gui_flexi_container::gui_flexi_container(gui_widget* parent_widget) : gui_widget(parent_widget) {}

// The children share one area instead of being stacked, so the largest width and the largest
// height count. Children of 200 x 50 and 120 x 80 give 230 x 110; without children the margins
// alone give 30 x 30.
void gui_flexi_container::desired_size(int* width, int* height)
{
    int w = 0, h = 0;
    for (gui_widget* child : children) {
        int cw = 0, ch = 0;
        child->desired_size(&cw, &ch);
        w = std::max(w, cw);
        h = std::max(h, ch);
    }
    *width = w + 2 * flexi_margin;
    *height = h + 2 * flexi_margin;
}

// Each child gets the same rectangle, whatever its index. It hangs from the top, y growing
// upwards, and is as high as the tallest child, while its width follows the bounds. With the top
// at 400 and a desired height of 110 it runs from 305 to 385.
void gui_flexi_container::child_bounds(const gui_rect& b, int, gui_rect* out)
{
    int w = 0, h = 0;
    desired_size(&w, &h);
    *out = {b.left + flexi_margin, b.top - h + flexi_margin, b.right - flexi_margin, b.top - flexi_margin};
}

// The frame takes the desired height measured down from the top, matching child_bounds; bounds
// that are higher stay unpainted below it.
void gui_flexi_container::draw(const gui_rect& b, const gui_rect&)
{
    int w = 0, h = 0;
    desired_size(&w, &h);
    // The panel frame itself (the panel routine would move a panel that
    // starts left of or below the window's origin, as a scrolled one does).
    BTN_frame2(18, static_cast<float>(b.left), static_cast<float>(b.top - h), static_cast<float>(b.right - b.left),
               static_cast<float>(h), "", 1);
}

// ---------------------------------------------------------------- packer

gui_packer::gui_packer(const std::string& background_name, int mode, gui_widget* parent_widget)
    : gui_widget(parent_widget), background(background_name), draw_mode(mode)
{
}

gui_packer::gui_packer(gui_skin_table skin_names, const std::string& background_name, int mode)
    : gui_widget(skin_names), background(background_name), draw_mode(mode)
{
}

// packing runs parallel to children and must stay as long, because sizing and placing use one
// index for both. A new child fills the remaining space until set_packing says otherwise.
void gui_packer::add_child(gui_widget* child)
{
    children.push_back(child);
    packing.push_back(pack_fill);
}

// An index out of range is ignored. The code is not checked: one that is not known acts as
// pack_fill, through the default branches below.
void gui_packer::set_packing(int index, int code)
{
    if (index >= 0 && index < static_cast<int>(packing.size())) packing[index] = code;
}

void gui_packer::desired_size(int* width, int* height)
{
    int w = 0, h = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        int cw = 0, ch = 0;
        children[i]->desired_size(&cw, &ch);
        switch (packing[i]) {
        // Side strips stand next to each other, so widths add up and the highest decides; strips
        // at top and bottom do the reverse.
        case pack_left:
        case pack_right:
            w += cw;
            h = std::max(h, ch);
            break;
        case pack_bottom:
        case pack_top:
            h += ch;
            w = std::max(w, cw);
            break;
        case pack_centre:
            w = std::max(w, cw);
            h = std::max(h, ch);
            break;
        // A filling child adds to both directions, as strips may lie beside it and above it: after
        // a left strip of 40 x 20, a fill of 200 x 100 makes 240 x 120.
        default:
            w += cw;
            h += ch;
            break;
        }
    }
    // In these modes the background picture's size is the least the packer asks for; in other
    // modes it has no say.
    if (!background.empty() && draw_mode >= 0 && draw_mode <= 2) {
        w = std::max(w, skin_texture_width(background));
        h = std::max(h, skin_texture_height(background));
    }
    *width = w;
    *height = h;
}

// Repeats the packing from the first child up to the one asked for, since each place depends on
// the earlier ones. In bounds 300 wide and 200 high, a top strip of 30 and then a left strip of 80
// leave a filling child 80 to 300 across and 0 to 170 up. The order of adding children is
// therefore part of the layout.
void gui_packer::child_bounds(const gui_rect& b, int index, gui_rect* out)
{
    // Working inwards from the bounds: each side strip takes its child's
    // size from what the earlier children left, but never more than that.
    // A child asking for more would otherwise reach under the children
    // packed against the far side (the bottom bar's property row, which asks
    // for the whole window width, under "Apply To All"), and everything
    // packed after it would stand outside the bounds.
    if (index < 0 || index >= static_cast<int>(children.size())) {
        *out = {b.left, b.bottom, b.left, b.bottom};
        return;
    }
    gui_rect r = b;
    // Has no end condition of its own: the index check above guarantees that some j equals index.
    for (int j = 0;; ++j) {
        int w = 0, h = 0;
        children[j]->desired_size(&w, &h);
        // The inner max matters for bounds that arrive inverted: a negative width would push the
        // edges the wrong way.
        w = std::min(w, std::max(0, r.right - r.left));
        h = std::min(h, std::max(0, r.top - r.bottom));
        const bool mine = j == index;
        switch (packing[j]) {
        case pack_left:
            if (mine) *out = {r.left, r.bottom, r.left + w, r.top};
            r.left += w;
            break;
        case pack_bottom:
            if (mine) *out = {r.left, r.bottom, r.right, r.bottom + h};
            r.bottom += h;
            break;
        case pack_right:
            if (mine) *out = {r.right - w, r.bottom, r.right, r.top};
            r.right -= w;
            break;
        case pack_top:
            if (mine) *out = {r.left, r.top - h, r.right, r.top};
            r.top -= h;
            break;
        case pack_centre:
            if (mine) {
                // Its own size, not limited: centred over what is left.
                children[j]->desired_size(&w, &h);
                // A child of 60 in a space of 100 starts 20 in. One larger than the space gets a
                // negative offset and sticks out on both sides.
                const int x0 = r.left + rounded((r.right - r.left - w) / 2.0f);
                const int y0 = r.bottom + rounded((r.top - r.bottom - h) / 2.0f);
                *out = {x0, y0, x0 + w, y0 + h};
            }
            // Centring takes nothing from the remaining space, so later children are placed as if
            // this one were absent.
            break;
        // Takes all that is left without shrinking it, so a child added after a filling one shares
        // its area; the filling child belongs last.
        default:
            if (mine) *out = r;
            break;
        }
        if (mine) return;
    }
}

void gui_packer::draw(const gui_rect& b, const gui_rect&)
{
    draw_skin_mode(background, draw_mode, b.left, b.bottom, b.right, b.top);
}

// Reports the whole bounds as covered when the background paints all of them. For empty bounds or
// a background that does not cover, out is left as it was.
bool gui_packer::opaque_rect(const gui_rect& b, gui_rect* out)
{
    if (b.left >= b.right || b.bottom >= b.top || !interface_image_mode_covers(background, draw_mode)) return false;
    *out = b;
    return true;
}

// ---------------------------------------------------------------- disclosure

gui_disclosure::gui_disclosure(const std::string& title_text, const std::string& background_name, int mode,
                               int* open_flag, gui_widget* parent_widget)
    : gui_widget(parent_widget), title(title_text), background(background_name), draw_mode(mode), open(open_flag)
{
}

// The title strip is as high as the background picture. Without a background it has no height, and
// no mouse press falls inside it.
int gui_disclosure::background_height() const
{
    return background.empty() ? 0 : skin_texture_height(background);
}

// Closed, or with no open flag, the section asks for its title strip alone and a width of 0, so
// the parent must supply the width.
void gui_disclosure::desired_size(int* width, int* height)
{
    int w = 0, h = 0;
    if (open && *open) {
        for (gui_widget* child : children) {
            int cw = 0, ch = 0;
            child->desired_size(&cw, &ch);
            w = std::max(w, cw);
            h += ch;
        }
    }
    *width = w;
    *height = h + background_height();
}

// Open children are stacked from the bottom up, the first one lowest: with the bottom at 100,
// heights of 20 and 30 give 100 to 120 and 120 to 150. Closed, they all get a rectangle without
// area. The index is not checked.
void gui_disclosure::child_bounds(const gui_rect& b, int index, gui_rect* out)
{
    if (!(open && *open)) {
        const int y = b.top - disclosure_title_row;
        *out = {b.left, y, b.left, y};
        return;
    }
    int y = b.bottom;
    for (int j = 0; j < index; ++j) {
        int cw = 0, ch = 0;
        children[j]->desired_size(&cw, &ch);
        y += ch;
    }
    int w = 0, h = 0;
    children[index]->desired_size(&w, &h);
    *out = {b.left, y, b.right, y + h};
}

void gui_disclosure::draw(const gui_rect& b, const gui_rect&)
{
    const int bh = background_height();
    draw_skin_mode(background, draw_mode, b.left, b.top - bh, b.right, b.top);
    const std::string triangle = skin[skin_section_disclosure];
    const int tw = skin_texture_width(triangle);
    // The open flag picks which slice of the triangle picture is drawn; a missing flag draws as
    // closed.
    draw_skin_slices(triangle, b.left + 5, b.top - bh, b.left + 5 + tw, b.top, 0, (open && *open) ? 0 : 2, 1, 4, 0,
                     1);
    palette_color(3);
    // The title begins 5 beyond the triangle, which itself starts 5 in: for a triangle 12 wide, at
    // left + 22.
    OGL_draw_string(skin_palette_entry, static_cast<float>(b.left + tw + 10), static_cast<float>(b.top - 12), title,
                    static_cast<float>(b.right - b.left - 3), 0, 0, 1);
}

// Only the triangle toggles the section, not the title beside it. The edges do not count: with
// left at 100 and a width of 12, x must be 106 to 116. The press is reported as taken even when
// there is no flag to change.
int gui_disclosure::mouse_down(const gui_rect& b, int x, int y, int)
{
    const int tw = skin_texture_width(skin[skin_section_disclosure]);
    if (b.left + 5 < x && x < b.left + 5 + tw && b.top - background_height() < y && y < b.top) {
        if (open) *open = !*open;
        return 1;
    }
    return 0;
}
