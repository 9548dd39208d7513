// The scroller (a viewport onto one child, with zoom), the scroll bar and
// the scroll controller that puts them together.
#include <algorithm>
#include <cmath>

#include "base/app_state.h"
#include "gui/gui_layout.h"
#include "gui/gui_skin.h"
#include "ogl/OGL_state.h"

// Scrolls and optionally zooms one child inside a viewport, and draws the bars that step, page or
// drag it. The scroller alone holds the offsets; a bar keeps no position and works out its thumb
// from the source's extent, offset and greatest offset at each draw, press and thumb drag. The
// limits follow from the last recorded viewport and the child's desired size, so set_viewport
// comes first; the controller calls it whenever a child's bounds are asked for. Inside the
// scroller y counts from the top, for the bars from the bottom, and greatest_y converts between
// them.
const float scroll_zoom_table[11] = {0.25f, 0.35f, 0.5f, 0.7f, 1.0f, 1.4f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f};

namespace {
// Halves go upwards for negative values too: 2.5 gives 3 and -2.5 gives -2, so an edge rounds the
// same way on both sides of zero.
int whole(float v) { return static_cast<int>(std::floor(v + 0.5f)); }
}  // namespace

// ---------------------------------------------------------------- scroller

gui_scroller::gui_scroller(const std::string& background_name, int mode, int zoom, gui_widget* parent_widget)
    : gui_widget(parent_widget), zoom_flag(zoom), background(background_name), draw_mode(mode)
{
}

// The fill flags widen the child to at least the recorded viewport, which leaves a smaller child
// nothing to scroll on that axis. The viewport must therefore be current before this is called.
void gui_scroller::child_size(int* width, int* height)
{
    *width = *height = 0;
    if (!children.empty()) children[0]->desired_size(width, height);
    if (fill_width) *width = std::max(*width, viewport.right - viewport.left);
    if (fill_height) *height = std::max(*height, viewport.top - viewport.bottom);
}

// Reports the child's own size without the fill flags: those depend on the viewport, which is the
// result of the layout that asks here.
void gui_scroller::desired_size(int* width, int* height)
{
    *width = *height = 0;
    if (!children.empty()) children[0]->desired_size(width, height);
}

// A child 500 wide in a viewport 300 wide gives greatest_x 200; a smaller child gives 0. The
// offsets are not touched, so a caller that changes them clamps afterwards.
void gui_scroller::compute_limits()
{
    int cw = 0, ch = 0;
    child_size(&cw, &ch);
    greatest_x = static_cast<float>(std::max(0, cw - (viewport.right - viewport.left)));
    greatest_y = static_cast<float>(std::max(0, ch - (viewport.top - viewport.bottom)));
}

// Each change of an offset ends here. The linked scrollers receive the clamped value directly and
// are not asked to pass it on, so two scrollers may link to each other without endless calls. A
// linked scroller applies its own limits at its next clamp.
void gui_scroller::clamp_and_link()
{
    offset_x = std::clamp(offset_x, 0.0f, greatest_x);
    offset_y = std::clamp(offset_y, 0.0f, greatest_y);
    if (linked_x && linked_x != this) linked_x->offset_x = offset_x;
    if (linked_y && linked_y != this) linked_y->offset_y = offset_y;
}

void gui_scroller::set_viewport(const gui_rect& b)
{
    // Stored before the limits are worked out, because compute_limits and child_size read it.
    viewport = b;
    compute_limits();
    clamp_and_link();
}

void gui_scroller::child_bounds(const gui_rect& b, int, gui_rect* out)
{
    // Clamps the offsets before they are used below, so a child that has shrunk is not placed by
    // an old offset.
    set_viewport(b);
    int cw = 0, ch = 0;
    child_size(&cw, &ch);
    // With the top at 400, offset_y 30 and a child 600 high, the child runs from 430 down to -170:
    // a greater offset_y moves the content up.
    const int left = b.left - whole(offset_x), top = b.top + whole(offset_y);
    *out = {left, top - ch, left + cw, top};
}

int gui_scroller::mouse_down(const gui_rect& b, int, int, int)
{
    // The press itself changes nothing here; recording the bounds keeps the limits and
    // wheel_at_mouse on the current viewport.
    set_viewport(b);
    return 0;
}

void gui_scroller::mouse_drag(const gui_rect& b, int, int, int) { set_viewport(b); }
void gui_scroller::mouse_up(const gui_rect& b, int, int, int) { set_viewport(b); }

int gui_scroller::mouse_wheel(const gui_rect& b, int x, int y, int notches)
{
    set_viewport(b);
    if (zoom_flag) {
        const int old_index = zoom_index;
        // At either end of the table the index stays put, f becomes 1 and the offsets come out
        // unchanged.
        const int new_index = std::clamp(old_index + notches, 0, 10);
        const float f = scroll_zoom_table[new_index] / scroll_zoom_table[old_index];
        // The content point under the mouse stays under the mouse.
        const float dx = static_cast<float>(x - b.left), dy = static_cast<float>(y - b.bottom);
        // From zoom 1 to 2 with offset_x 100 and the mouse 50 from the left, content point 150
        // becomes 300, and the new offset is 300 - 50 = 250.
        offset_x = (offset_x + dx) * f - dx;
        // Taken before compute_limits replaces greatest_y, since it needs the old limit. With
        // greatest_y 300, offset_y 100 and dy 50 it is 250; doubled, less dy, that puts the view
        // 450 above the content's bottom.
        const float from_bottom = (greatest_y - offset_y) + dy;
        zoom_index = new_index;
        compute_limits();  // the child's size follows the zoom
        offset_y = greatest_y - (from_bottom * f - dy);
    } else {
        // A positive notch moves the view 10 points towards the top of the content; the clamp
        // below stops it at the ends.
        offset_y -= 10.0f * notches;
    }
    clamp_and_link();
    return 1;
}

// Positive dx moves the view right and positive dy moves it up, hence the minus: offset_y grows
// downwards.
void gui_scroller::scroll_by(float dx, float dy)
{
    compute_limits();
    offset_x += dx;
    offset_y -= dy;
    clamp_and_link();
}

void gui_scroller::wheel_at_mouse(int notches)
{
    // Without zooming the call does nothing. The viewport is the one recorded last, so a layout or
    // draw must have come before.
    if (zoom_flag)
        mouse_wheel(viewport, static_cast<int>(ui_mouse.x), static_cast<int>(ui_mouse.y), notches);
}

void gui_scroller::draw(const gui_rect& b, const gui_rect& clip)
{
    set_viewport(b);
    gui_rect cb, opaque;
    // The part of the bounds that can show: the strips below are cut to it, so their scissors
    // never reach outside the clip.
    const gui_rect seen{std::max(b.left, clip.left), std::max(b.bottom, clip.bottom), std::min(b.right, clip.right),
                        std::min(b.top, clip.top)};
    // With no child there is nothing to hide the background, and with an empty name draw_skin_mode
    // draws nothing.
    if (children.empty() || background.empty()) {
        draw_skin_mode(background, draw_mode, b.left, b.bottom, b.right, b.top);
        return;
    }
    child_bounds(b, 0, &cb);
    // The content, drawn next under the same blending, hides the background
    // under its opaque rectangle only if that blending keeps an opaque source.
    if (!children[0]->opaque_rect(cb, &opaque) || !OGL_blend_keeps_opaque_source()) {
        draw_skin_mode(background, draw_mode, b.left, b.bottom, b.right, b.top);
        return;
    }
    // The content paints its opaque rectangle over the background: the
    // background is drawn only around it, in up to four strips of the
    // visible viewport, each through its own scissor (the same pixels as
    // the whole image there).
    const gui_rect o{std::max(opaque.left, seen.left), std::max(opaque.bottom, seen.bottom),
                     std::min(opaque.right, seen.right), std::min(opaque.top, seen.top)};
    // The opaque part lies outside the visible viewport, so it hides nothing and one whole drawing
    // does.
    if (o.left >= o.right || o.bottom >= o.top) {
        draw_skin_mode(background, draw_mode, b.left, b.bottom, b.right, b.top);
        return;
    }
    // The bottom and top strips take the full width, the side strips only the height between them.
    // They do not overlap, so a translucent background is not blended twice. If the content covers
    // all but the lowest 50 points, only the first strip is left.
    const gui_rect strips[4] = {{seen.left, seen.bottom, seen.right, o.bottom},
                                {seen.left, o.top, seen.right, seen.top},
                                {seen.left, o.bottom, o.left, o.top},
                                {o.right, o.bottom, seen.right, o.top}};
    bool cut = false;
    for (const gui_rect& r : strips) {
        if (r.left >= r.right || r.bottom >= r.top) continue;
        OGL_scissor_on(static_cast<float>(r.left), static_cast<float>(r.bottom), static_cast<float>(r.right - r.left),
                       static_cast<float>(r.top - r.bottom));
        // Laid out over the full bounds each time, not over the strip, so the slices fall in the
        // same places in every strip.
        draw_skin_mode(background, draw_mode, b.left, b.bottom, b.right, b.top);
        cut = true;
    }
    // The strips replaced the scissor; the clip is put back for what is drawn next. If no strip
    // was drawn, it was never changed.
    if (cut)
        OGL_scissor_on(static_cast<float>(clip.left), static_cast<float>(clip.bottom),
                       static_cast<float>(clip.right - clip.left), static_cast<float>(clip.top - clip.bottom));
}

// The background covers the bounds, whether drawn whole or only around
// the content's own opaque rectangle (which the content then paints).
bool gui_scroller::opaque_rect(const gui_rect& b, gui_rect* out)
{
    // Empty bounds and an image that does not cover give false and leave out untouched, so a
    // caller reads out only after true.
    if (b.left >= b.right || b.bottom >= b.top || !interface_image_mode_covers(background, draw_mode)) return false;
    *out = b;
    return true;
}

float gui_scroller::visible_extent(int axis)
{
    return static_cast<float>(axis == 0 ? viewport.right - viewport.left : viewport.top - viewport.bottom);
}

float gui_scroller::current_offset(int axis)
{
    // Worked out afresh because the child's size may have changed since the viewport was recorded.
    compute_limits();
    return axis == 0 ? offset_x : greatest_y - offset_y;
}

float gui_scroller::greatest_offset(int axis)
{
    compute_limits();
    return axis == 0 ? greatest_x : greatest_y;
}

void gui_scroller::set_offset(int axis, float offset)
{
    // The limit must be current before the y offset is turned round. With greatest_y 300, a bar
    // offset of 0 gives offset_y 300, the bottom of the content.
    compute_limits();
    if (axis == 0) offset_x = offset;
    else offset_y = greatest_y - offset;
    clamp_and_link();
}

// ---------------------------------------------------------------- scroll bar

gui_scrollbar::gui_scrollbar(int is_vertical, gui_scrollbar_src* src, int bar_axis, gui_widget* parent_widget)
    : gui_child_widget(parent_widget), source(src), axis(bar_axis), vertical(is_vertical)
{
    // The images hold two cells across the bar, so half their size is its thickness. The sizes are
    // read once, here.
    if (vertical) {
        half_thickness = skin_texture_width(skin[skin_scrollbar_v]) / 2.0f;
        button_length = skin_texture_height(skin[skin_scroll_btn_v]) / 2.0f;
        least_thumb = skin_texture_height(skin[skin_scrollbar_v]);
    } else {
        half_thickness = skin_texture_height(skin[skin_scrollbar_h]) / 2.0f;
        button_length = skin_texture_width(skin[skin_scroll_btn_h]) / 2.0f;
        least_thumb = skin_texture_width(skin[skin_scrollbar_h]);
    }
    // The same third that the strip drawing uses as its tile, so a thumb grown by whole steps is
    // filled by whole tiles.
    thumb_step = least_thumb / 3;
}

void gui_scrollbar::desired_size(int* width, int* height)
{
    // The length of 40 is only a wish along the axis; a half thickness of 7.5 is cut to 7.
    const int half = static_cast<int>(half_thickness);
    *width = vertical ? half : 40;
    *height = vertical ? 40 : half;
}

gui_scrollbar::geometry gui_scrollbar::layout(const gui_rect& b)
{
    const float s = static_cast<float>(vertical ? b.bottom : b.left);
    const float e = static_cast<float>(vertical ? b.top : b.right);
    const float E = source->visible_extent(axis), O = source->current_offset(axis), M = source->greatest_offset(axis);
    geometry g;
    g.p0 = s + button_length;
    g.p3 = e - button_length;
    g.p1 = g.p2 = g.p0;
    g.has_thumb = 0;
    // Nothing to scroll: no thumb, and the divisions by M and E + M below are avoided.
    if (M <= 0 || E + M <= 0) return g;
    const float run = g.p3 - g.p0;
    const float a = std::clamp(g.p0 + run * O / (E + M), g.p0, g.p3);
    const float z = std::clamp(g.p0 + run * (O + E) / (E + M), g.p0, g.p3);
    const float exact = z - a;
    // The proportional length is cut down to the least thumb plus whole steps. With E 200, M 300
    // and a run of 250 it is 100; a least thumb of 45 and step 15 give k = 3 and a length of 90. A
    // step of 0 would divide by zero.
    const int k = thumb_step > 0 ? static_cast<int>(std::max(exact, static_cast<float>(least_thumb)) - least_thumb) /
                                       thumb_step
                                 : 0;
    const float length = static_cast<float>(least_thumb + k * thumb_step);
    // Spread over the run left free by the final length, so the thumb touches p3 exactly when O
    // equals M. In the example above, offset 150 puts it at 80 past p0.
    g.p1 = g.p0 + (O / M) * (run - length);
    g.p2 = g.p1 + length;
    g.has_thumb = 1;
    return g;
}

int gui_scrollbar::mouse_down(const gui_rect& b, int x, int y, int)
{
    const float c = static_cast<float>(vertical ? y : x);
    const geometry g = layout(b);
    // The last test that holds wins, as the positions rise from p0 to p3. Without a thumb p1 and
    // p2 equal p0, so a press on the track counts as part 3.
    pressed_part = 0;
    if (c > g.p0) pressed_part = 1;
    if (c > g.p1) pressed_part = 2;
    if (c > g.p2) pressed_part = 3;
    if (c > g.p3) pressed_part = 4;
    const float E = source->visible_extent(axis), O = source->current_offset(axis), M = source->greatest_offset(axis);
    // An end button moves a tenth of the visible extent, the track a full one: 20 and 200 for an
    // extent of 200.
    const float line = E / 10, page = E;
    float offset = O;
    switch (pressed_part) {
    case 0: offset -= line; break;
    case 1: offset -= page; break;
    case 3: offset += page; break;
    case 4: offset += line; break;
    default: break;  // the thumb: a drag begins
    }
    if (pressed_part != 2) source->set_offset(axis, std::clamp(offset, 0.0f, std::max(M, 0.0f)));
    last_coord = c;
    return 1;
}

void gui_scrollbar::mouse_drag(const gui_rect& b, int x, int y, int)
{
    const float c = static_cast<float>(vertical ? y : x);
    if (pressed_part == 2) {
        const geometry g = layout(b);
        // The distance the thumb can travel. With 160 free and a greatest offset of 300, a move of
        // 16 changes the offset by 30.
        const float divisor = (g.p1 - g.p0) + (g.p3 - g.p2);
        if (divisor > 0) {
            const float M = source->greatest_offset(axis);
            const float offset = source->current_offset(axis) + M * (c - last_coord) / divisor;
            source->set_offset(axis, std::clamp(offset, 0.0f, std::max(M, 0.0f)));
        }
    }
    // Moved on even when the offset was clamped, so turning back after overshooting an end moves
    // the thumb at once.
    last_coord = c;
}

void gui_scrollbar::mouse_up(const gui_rect&, int, int, int) { pressed_part = -1; }

void gui_scrollbar::draw(const gui_rect& b, const gui_rect&)
{
    const geometry g = layout(b);
    // Each shared edge is rounded once, so neighbouring pieces meet without a gap or an overlap.
    const int p0 = whole(g.p0), p1 = whole(g.p1), p2 = whole(g.p2), p3 = whole(g.p3);
    if (vertical) {
        const std::string buttons = skin[skin_scroll_btn_v], bar = skin[skin_scrollbar_v];
        // The column picks the normal or pressed look, the row the start or end button. The thumb
        // comes last because it lies on the track.
        draw_skin_slices(buttons, b.left, b.bottom, b.right, p0, pressed_part == 0 ? 1 : 0, 0, 2, 2, 1, 1);
        draw_skin_slices(bar, b.left, p0, b.right, p3, 0, 0, 2, 1, 1, 3);
        draw_skin_slices(buttons, b.left, p3, b.right, b.top, pressed_part == 4 ? 1 : 0, 1, 2, 2, 1, 1);
        if (g.has_thumb) draw_skin_strip_v(bar, b.left, p1, b.right, p2, 1, 0, 2, 1);
    } else {
        // The same pieces with rows and columns exchanged: here the row picks the pressed look.
        const std::string buttons = skin[skin_scroll_btn_h], bar = skin[skin_scrollbar_h];
        draw_skin_slices(buttons, b.left, b.bottom, p0, b.top, 0, pressed_part == 0 ? 1 : 0, 2, 2, 1, 1);
        draw_skin_slices(bar, p0, b.bottom, p3, b.top, 0, 0, 1, 2, 3, 1);
        draw_skin_slices(buttons, p3, b.bottom, b.right, b.top, 1, pressed_part == 4 ? 1 : 0, 2, 2, 1, 1);
        if (g.has_thumb) draw_skin_strip_h(bar, p1, b.bottom, p2, b.top, 0, 1, 1, 2);
    }
}

// ---------------------------------------------------------------- scroll controller

gui_scroll_controller::gui_scroll_controller(int show_h, int show_v, int zoom, const std::string& background,
                                             gui_widget* parent_widget)
    : gui_widget(parent_widget), show_horizontal(show_h), show_vertical(show_v)
{
    // The bars take the scroller as their source, so it is made first. child_bounds numbers the
    // three in this order: 0, 1 and 2.
    scroller_ = new gui_scroller(background, 2, zoom, this);
    horizontal_ = new gui_scrollbar(0, scroller_, 0, this);
    vertical_ = new gui_scrollbar(1, scroller_, 1, this);
}

gui_scroll_controller::~gui_scroll_controller()
{
    // The bars go first because they point to the scroller.
    delete vertical_;
    delete horizontal_;
    delete scroller_;
}

int gui_scroll_controller::bar_thickness(int index)
{
    // The index is that of child_bounds: 1 gives the horizontal bar's height, another value the
    // vertical bar's width.
    int w = 0, h = 0;
    if (index == 1) {
        horizontal_->desired_size(&w, &h);
        return h;
    }
    vertical_->desired_size(&w, &h);
    return w;
}

void gui_scroll_controller::desired_size(int* width, int* height)
{
    scroller_->desired_size(width, height);
    if (show_vertical) *width += bar_thickness(2);
    if (show_horizontal) *height += bar_thickness(1);
}

void gui_scroll_controller::child_bounds(const gui_rect& b, int index, gui_rect* out)
{
    // A hidden bar counts as 0 thick, so the view takes its room. In bounds 300 by 200 with bars
    // of 15, the view is 285 by 185 and a 15 by 15 corner stays free at the bottom right.
    const int hb = show_horizontal ? bar_thickness(1) : 0;
    const int vb = show_vertical ? bar_thickness(2) : 0;
    const gui_rect view{b.left, b.bottom + hb, b.right - vb, b.top};
    // The bars read the scroller's viewport: it is kept current whatever
    // child is placed first.
    scroller_->set_viewport(view);
    const gui_rect empty{b.left, b.bottom, b.left, b.bottom};
    switch (index) {
    case 0: *out = view; break;
    case 1: *out = show_horizontal ? gui_rect{b.left, b.bottom, b.right - vb, b.bottom + hb} : empty; break;
    case 2: *out = show_vertical ? gui_rect{b.right - vb, b.bottom + hb, b.right, b.top} : empty; break;
    default: *out = empty; break;
    }
}

void gui_scroll_controller::draw(const gui_rect& b, const gui_rect&)
{
    // Only two bars leave a free corner; with one or none, the view or the bar reaches it.
    if (!(show_horizontal && show_vertical)) return;
    const std::string corner = skin[skin_scrollbar_corner];
    const int w = skin_texture_width(corner), h = skin_texture_height(corner);
    draw_skin_whole(corner, b.right - w, b.bottom, b.right, b.bottom + h);
}
