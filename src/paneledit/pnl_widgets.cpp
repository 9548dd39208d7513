// The panel editor's leaf widgets: spacer, slider, toggle, command button,
// label, tab and check box.
#include "paneledit/pnl_widgets.h"

#include <algorithm>
#include <cstdio>

#include "base/app_state.h"
#include "base/localisation.h"
#include "gui/butn.h"
#include "gui/command_registry.h"
#include "gui/gui_skin.h"
#include "gui/key_bindings.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "paneledit/pnl_cmnd.h"
#include "paneledit/pnl_document.h"
#include "platform/plat_numbers.h"

namespace {
float fl(int v) { return static_cast<float>(v); }
float mid_y(const gui_rect& b) { return (fl(b.bottom) + fl(b.top)) / 2; }
float mid_x(const gui_rect& b) { return (fl(b.left) + fl(b.right)) / 2; }
// An empty image name counts as size zero and no texture is looked up; the sizes computed below
// rely on that.
int image_w(const std::string& image) { return image.empty() ? 0 : interface_texture_width(image); }
int image_h(const std::string& image) { return image.empty() ? 0 : interface_texture_height(image); }

// A caption in skin colour `colour`; align 0 left, 1 centred.
void caption(int colour, float x, float y, const std::string& text, float wrap, int align)
{
    if (text.empty()) return;
    ui_palette_color(colour);
    OGL_draw_string(skin_palette_entry, x, y, text, wrap, 0, align, 1);
}

// Tests the point handed over with a mouse event, edges included, whereas pnl_mouse_over reads the
// current ui_mouse position.
bool inside(const gui_rect& b, int x, int y) { return x >= b.left && x <= b.right && y >= b.bottom && y <= b.top; }
}  // namespace

bool pnl_mouse_over(const gui_rect& b)
{
    return ui_mouse.x >= fl(b.left) && ui_mouse.x <= fl(b.right) && ui_mouse.y >= fl(b.bottom) &&
           ui_mouse.y <= fl(b.top);
}

// A label is one line high: a wrapped second line would stand outside it,
// cut.  A caption wider than the room shows its end after "...", where a
// dataref or a path tells itself apart from its neighbours.
std::string pnl_label_shown_text(const std::string& caption, float room)
{
    return BTN_fit_text_end(caption, room);
}

// ---------------------------------------------------------------- spacer

pnl_spacer::pnl_spacer(int w, int h, gui_widget* parent) : pnl_leaf_widget(parent), width(w), height(h) {}

void pnl_spacer::desired_size(int* w, int* h)
{
    *w = width;
    *h = height;
}

// ---------------------------------------------------------------- slider

pnl_slider::pnl_slider(const std::string& image_name, float* target_value, float min_track, float value_w,
                       gui_widget* parent)
    : pnl_leaf_widget(parent), image(image_name), target(target_value), min_track_width(min_track),
      value_width(value_w)
{
}

// The ends may come in either order; a reversed range makes the value fall as the thumb moves
// right. Equal ends switch the slider off. The target itself is not clamped here.
void pnl_slider::set_range(float minimum, float maximum)
{
    range_min = minimum;
    range_max = maximum;
}

// The image has two rows, one for the track and one whose middle third is the thumb, so the widget
// is half the image high. The value column is added to the wider of the image and the minimum
// track.
void pnl_slider::desired_size(int* w, int* h)
{
    *w = static_cast<int>(value_width + std::max(min_track_width, fl(image_w(image))));
    *h = image_h(image) / 2;
}

// The inverse of the thumb placement in draw, with the thumb centred on the mouse. For a range of
// 0 to 1, bounds from 0 to 200, a thumb of 10 and a value column of 40, the travel is 150 and x =
// 80 gives (80 - 5) / 150 = 0.5.
float pnl_slider::value_at(const gui_rect& b, int x) const
{
    const float thumb = fl(image_w(image)) / 3;
    const float travel = fl(b.right) - fl(b.left) - thumb - value_width;
    float v = range_min + (range_max - range_min) * (fl(x) - fl(b.left) - thumb / 2) / travel;
    // The limits are sorted because the range may be reversed.
    const float lo = std::min(range_min, range_max), hi = std::max(range_min, range_max);
    if (!(v >= lo)) v = lo;  // also a NaN of a zero travel
    if (v > hi) v = hi;
    return v;
}

void pnl_slider::draw(const gui_rect& b, const gui_rect&)
{
    if (!image.empty())
        draw_interface_image(image, fl(b.left), fl(b.bottom), fl(b.right) - value_width, fl(b.top), 0, 0, 1, 2, 3, 1);
    // Equal ends would divide by zero below, so only the track is drawn, without thumb or number.
    if (range_min == range_max) return;
    const float thumb = fl(image_w(image)) / 3;
    const float travel = fl(b.right) - fl(b.left) - thumb - value_width;
    const float value = target ? *target : range_min;
    float p = travel * (value - range_min) / (range_max - range_min);
    // Travel is negative when the bounds are narrower than the thumb and value column together;
    // the limits then swap, because std::clamp needs the lower one first. A target outside the
    // range leaves the thumb at an end, while the number still shows the real value.
    if (travel >= 0) p = std::clamp(p, 0.0f, travel);
    else p = std::clamp(p, travel, 0.0f);
    if (!image.empty())
        draw_interface_image(image, fl(b.left) + p, fl(b.bottom), fl(b.left) + p + thumb, fl(b.top), 1, 1, 3, 2, 1, 1);
    if (value_width > 0) {
        char text[64];
        plat::snprintf_c(text, sizeof text, "%.2f", static_cast<double>(value));
        caption(3, fl(b.right) - value_width + 5, mid_y(b) - 3, text, value_width - 5, 0);
    }
}

// A press is declined when the range is empty. The press itself changes nothing; the target is
// written by mouse_drag.
int pnl_slider::mouse_down(const gui_rect&, int, int, int) { return range_min != range_max ? 1 : 0; }

void pnl_slider::mouse_drag(const gui_rect& b, int x, int, int)
{
    if (target) *target = value_at(b, x);
}

// ---------------------------------------------------------------- toggle button

pnl_toggle_button::pnl_toggle_button(int* flag_ptr, const std::string& caption_text, const std::string& image_name,
                                     gui_widget* parent, const std::string& tip)
    : pnl_leaf_widget(parent), flag(flag_ptr), caption(caption_text), image(image_name), tooltip(tip)
{
}

// The image layout depends on the caption. Without one there are three rows, off, hover and on,
// with on winning over hover. With one there are two rows, off and on, and neither hover nor
// tooltip is shown.
void pnl_toggle_button::draw(const gui_rect& b, const gui_rect&)
{
    if (caption.empty()) {
        const bool over = pnl_mouse_over(b);
        if (over && !tooltip.empty()) ui_tooltip_text = tooltip;
        if (!image.empty())
            draw_interface_image(image, fl(b.left), fl(b.bottom), fl(b.right), fl(b.top), 0, on() ? 2 : (over ? 1 : 0),
                                 1, 3, 1, 1);
        return;
    }
    if (!image.empty())
        draw_interface_image(image, fl(b.left), fl(b.bottom), fl(b.right), fl(b.top), 0, on() ? 1 : 0, 1, 2, 1, 1);
    ::caption(on() ? 1 : 3, mid_x(b), mid_y(b) - 7, caption, fl(b.right - b.left - 6), 1);
}

int pnl_toggle_button::mouse_down(const gui_rect&, int, int, int)
{
    // This flips only between 0 and 1, so the owner must keep the flag to those values. With no
    // flag the click is still taken.
    if (flag) *flag = 1 - *flag;
    return 1;
}

// The row counts must match those in draw: three without a caption, two with one. Without an image
// the size comes from the text.
void pnl_toggle_button::desired_size(int* w, int* h)
{
    if (image.empty()) {
        *w = static_cast<int>(OGL_string_width(caption) + 10);
        *h = 15;
        return;
    }
    *w = image_w(image);
    *h = image_h(image) / (caption.empty() ? 3 : 2);
}

// ---------------------------------------------------------------- command button

pnl_command_button::pnl_command_button(int command_row, const std::string& image_name, gui_widget* parent,
                                       const std::string& tip)
    : pnl_leaf_widget(parent), command(command_row), image(image_name), tooltip(tip)
{
}

void pnl_command_button::draw(const gui_rect& b, const gui_rect&)
{
    const bool over = pnl_mouse_over(b);
    // The tip appears for a disabled command too, and is set before the return for a missing
    // image. The shortcut line is added only when the command has a key.
    if (over && !tooltip.empty()) {
        std::string tip = tooltip;
        const std::string keys = key_bindings::shortcut_text(command);
        if (!keys.empty()) tip += translate("\nKeyboard shortcut:") + " " + keys;
        ui_tooltip_text = tip;
    }
    if (image.empty()) return;
    int row = 1;
    // Disabled wins over pressed, and pressed over hover; row 1 is the resting state.
    if (!pnl_cmnd_enabled(command)) row = 0;
    else if (pressed) row = 3;
    else if (over) row = 2;
    draw_interface_image(image, fl(b.left), fl(b.bottom), fl(b.right), fl(b.top), 0, row, 1, 4, 1, 1);
}

// Opens the begin, hold, end sequence of the command. A disabled command is declined before begin,
// so the sequence is not started.
int pnl_command_button::mouse_down(const gui_rect&, int, int, int)
{
    if (!pnl_cmnd_enabled(command)) return 0;
    command_registry::begin(command);
    pressed = 1;
    return 1;
}

// Leaving the button releases its look and stops the hold calls but does not end the command;
// coming back resumes both.
void pnl_command_button::mouse_drag(const gui_rect& b, int x, int y, int)
{
    pressed = inside(b, x, y) ? 1 : 0;
    if (pressed) command_registry::hold(command);
}

// The command ends wherever the mouse is let go, even outside the button, so that each begin gets
// its end.
void pnl_command_button::mouse_up(const gui_rect&, int, int, int)
{
    command_registry::end(command);
    pressed = 0;
}

void pnl_command_button::desired_size(int* w, int* h)
{
    if (image.empty()) {
        *w = *h = 10;
        return;
    }
    *w = image_w(image);
    *h = static_cast<int>(image_h(image) * 0.25f);
}

// ---------------------------------------------------------------- label

pnl_label::pnl_label(const std::string& caption_text, const std::string& image_name, int mode, gui_widget* parent)
    : pnl_leaf_widget(parent), caption(caption_text), image(image_name), image_mode(mode)
{
}

void pnl_label::draw(const gui_rect& b, const gui_rect&)
{
    if (!image.empty()) draw_interface_image_mode(image, image_mode, fl(b.left), fl(b.bottom), fl(b.right), fl(b.top));
    // One line, never wrapped (9999: no wrap width); a shortened caption
    // shows whole under the mouse.
    const float room = fl(b.right - b.left);
    ::caption(3, mid_x(b), mid_y(b) - 3, pnl_label_shown_text(caption, room), 9999, 1);
    if (!caption.empty() && OGL_string_width(caption) > room && pnl_mouse_over(b)) ui_tooltip_text = caption;
}

void pnl_label::desired_size(int* w, int* h)
{
    *w = *h = 0;
    // An image in mode 3 adds nothing to the size; the layout has to give it room.
    if (!image.empty() && image_mode >= 0 && image_mode <= 2) {
        *w = image_w(image);
        *h = image_h(image);
    }
    if (!caption.empty()) {
        // In mode 1 the caption does not widen the label: a 40 by 60 image with a caption 100 wide
        // asks for 40 by 60, but for 100 by 60 in mode 0. A longer caption is then shortened by
        // draw.
        if (image_mode != 1) *w = std::max(*w, static_cast<int>(OGL_string_width(caption)));
        *h = std::max(*h, 17);
    }
}

// ---------------------------------------------------------------- tab button

pnl_tab_button::pnl_tab_button(const std::string& caption_text, const std::string& image_name, int* shared_int,
                               int tab_value, int kind, gui_widget* parent, const std::string& tip)
    : pnl_leaf_widget(parent), caption(caption_text), image(image_name), value(tab_value), notify_kind(kind),
      shared(shared_int), tooltip(tip)
{
}

void pnl_tab_button::draw(const gui_rect& b, const gui_rect&)
{
    const bool selected = shared && *shared == value;
    if (!image.empty())
        draw_interface_image(image, fl(b.left), fl(b.bottom), fl(b.right), fl(b.top), 0, selected ? 2 : 1, 1, 3, 3, 1);
    ::caption(selected ? 2 : 3, mid_x(b), mid_y(b) - 3, caption, fl(b.right - b.left - 3), 1);
}

// Clicking the tab already selected notifies nobody, though the click is still taken.
int pnl_tab_button::mouse_down(const gui_rect&, int, int, int)
{
    if (shared && *shared != value) {
        // Observers see the tab that is being left.
        pnl_broadcast(notify_kind);
        *shared = value;
    }
    return 1;
}

// The width follows the caption alone and the image is stretched to it; the height is one of its
// three rows.
void pnl_tab_button::desired_size(int* w, int* h)
{
    *w = static_cast<int>(OGL_string_width(caption) + 10);
    *h = image_h(image) / 3;
}

// ---------------------------------------------------------------- check box

pnl_checkbox::pnl_checkbox(const std::string& caption_text, const std::string& image_name, int* flag_ptr,
                           gui_widget* parent, const std::string& tip)
    : pnl_leaf_widget(parent), caption(caption_text), image(image_name), flag(flag_ptr), tooltip(tip)
{
}

// Without a flag the box shows as unchecked. The caption starts 3 points past the image's own
// width, the same offset desired_size reserves.
void pnl_checkbox::draw(const gui_rect& b, const gui_rect&)
{
    const bool on = flag && *flag != 0;
    if (!image.empty())
        draw_interface_image(image, fl(b.left), fl(b.bottom), fl(b.right), fl(b.top), 0, on ? 1 : 0, 1, 2, 0, 1);
    ::caption(3, fl(b.left + image_w(image) + 3), mid_y(b) - 3, caption, fl(b.right - b.left - 3), 0);
}

int pnl_checkbox::mouse_down(const gui_rect&, int, int, int)
{
    // As with the toggle button, the flag must hold 0 or 1 for this to flip it.
    if (flag) *flag = 1 - *flag;
    return 1;
}

void pnl_checkbox::desired_size(int* w, int* h)
{
    *w = static_cast<int>(OGL_string_width(caption) + fl(image_w(image)) + 3);
    *h = image_h(image) / 2;
}
