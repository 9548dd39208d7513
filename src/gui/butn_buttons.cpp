// Push buttons, check boxes and radio boxes.
#include <cmath>

#include "app/app_state.h"
#include "gui/butn.h"
#include "gui/mbar.h"
#include "ogl/OGL_font.h"

namespace {
bool menu_open() { return menu_bar::open_menu != -1; }
}  // namespace

int BTN_button(float x, float y, float width, int state, int mode, const std::string& caption,
               const std::string& side_text)
{
    std::string left, right, help;
    BTN_parse_label(caption, &left, &right, &help);
    if (width <= 0) width = OGL_string_width(left) + 21;
    if (BTN_trace.on) BTN_trace_add("button", x, y, width, 0, 0, 0, 0, 0, caption, nullptr);

    bool hovered = std::fabs(ui_mouse.x - x) <= width / 2 && std::fabs(ui_mouse.y - y) <= 10;
    bool self = BTN_focus.pressed_x == x && BTN_focus.pressed_y == y;
    int fired = 0;
    if (ui_mouse.released[0] && self) {
        if (!menu_open() && hovered && (mode == 0 || mode == 2 || BTN_focus.button_armed)) fired = 1;
        // The button is disarmed by the next frame's BTN_begin_frame, so
        // that every button at the same anchor sees this release.
    }
    bool pushed;
    if (mode == 0 || mode == 2)
        pushed = (BTN_focus.button_armed && hovered && self) || (state == 0 && fired) || (state != 0 && !fired);
    else
        pushed = BTN_focus.button_armed && hovered && self;

    BTN_frame1(3, x, y, width, 61);
    if (pushed) BTN_frame1(4, x, y, width, 61);
    BTN_draw_caption(x, y - 3, 1, left, mode == 2 && pushed);
    if (side_text != "-") OGL_draw_string(54, x + width / 2 + 10, y + 7, side_text, 500, 0, 0, 1);

    if (!menu_open() && hovered) {
        ui_tooltip_text = help;
        if (ui_mouse.pressed[0]) {
            BTN_focus.pressed_x = x;
            BTN_focus.pressed_y = y;
            BTN_focus.button_armed = 1;
        }
    }
    return fired;
}

int BTN_check(float x, float y, int* value, const std::string& caption, int style)
{
    std::string left, right, help;
    BTN_parse_label(caption, &left, &right, &help);
    if (BTN_trace.on) BTN_trace_add(style ? "round" : "check", x, y, 0, 0, 0, 0, 0, 1, caption, value);
    int changed = 0;
    if (!menu_open() && ui_mouse.x >= x - 8 && ui_mouse.x <= x + 8 && ui_mouse.y >= y - 4 && ui_mouse.y <= y + 12) {
        ui_tooltip_text = help;
        if (ui_mouse.pressed[0]) {
            *value = *value == 0 ? 1 : 0;
            changed = 1;
        }
    }
    float u = style ? 92 : 148, v = style ? 132 : 187, mark_v = style ? 151 : 206;
    BTN_sprite(x, y + 3, u, v, 9, 9, 61);
    if (*value) BTN_sprite(x, y + 3, u, mark_v, 9, 9, 61);
    BTN_draw_caption(x - 12, y, 0, left, 0);
    BTN_draw_caption(x + 12, y, 2, right, 0);
    return changed;
}

int BTN_radio(float x, float y, int* selection, int value, const std::string& caption)
{
    int on = *selection == value ? 1 : 0;
    int r = BTN_check(x, y, &on, caption, 1);
    if (on) *selection = value;
    return r;
}
