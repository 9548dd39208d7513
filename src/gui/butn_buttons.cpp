// Push buttons, check boxes and radio boxes.
#include <cmath>
#include <algorithm>

#include "base/app_state.h"
#include "base/frame_clock.h"
#include "base/localisation.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "base/panel_strings.h"
#include "gui/mbar.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"

namespace {
constexpr int white = '=';  // 61

bool menu_open() { return menu_bar::open_menu != -1; }
bool within(float v, float lo, float hi) { return v >= lo && v <= hi; }

// The release of the left button is seen by every button drawn in that
// frame: the first one to see it keeps the pressed state as it was before
// the release, so that buttons sharing an anchor fire together even though
// the first of them disarms.
struct button_snapshot {
    int frame = -1;
    float x = -1, y = -1;
    int armed = 0;
};
button_snapshot g_release;

void release_snapshot()
{
    if (g_release.frame == frame_clock.frame_count) return;
    g_release.frame = frame_clock.frame_count;
    g_release.x = BTN_focus.pressed_x;
    g_release.y = BTN_focus.pressed_y;
    g_release.armed = BTN_focus.button_armed;
}

void disarm()
{
    BTN_focus.pressed_x = BTN_focus.pressed_y = -1;
    BTN_focus.button_armed = 0;
}
}  // namespace

float BTN_button_auto_width(const std::string& caption)
{
    std::string left, right, help;
    BTN_parse_label(caption, &left, &right, &help);
    return OGL_string_width(left) + 21;
}

float BTN_button_after(float x, float prev_right, const std::string& caption, float gap)
{
    return std::max(x, prev_right + gap + BTN_button_auto_width(caption) / 2);
}

int BTN_button(float x, float y, float width, int state, int mode, const std::string& caption,
               const std::string& side_text)
{
    std::string left, right, help;
    BTN_parse_label(caption, &left, &right, &help);
    if (width <= 0) width = OGL_string_width(left) + 21;
    if (BTN_trace.on) BTN_trace_add("button", x, y, width, 0, 0, 0, 0, 0, caption, nullptr);
    OGL_draw_owner_scope owner("button", x, y, caption);

    const ui_mouse_t& m = ui_mouse;
    const bool hovered = within(m.x, x - width / 2, x + width / 2) && within(m.y, y - 10, y + 10);
    bool self = BTN_focus.pressed_x == x && BTN_focus.pressed_y == y;
    int armed = BTN_focus.button_armed;

    int fired = 0;
    // A press and its release in one frame (a quick tap) is a whole click on
    // the button under the mouse: it counts as pressed here before the
    // release is looked at, for every button at this anchor.
    const bool tapped = m.pressed[0] && m.released[0] && hovered && !menu_open();
    if (tapped) {
        release_snapshot();
        g_release.x = x;
        g_release.y = y;
        g_release.armed = 1;
    }
    if (m.released[0]) {
        release_snapshot();
        self = g_release.x == x && g_release.y == y;
        armed = g_release.armed;
        if (self) {
            // A release while a menu is open disarms without firing; a
            // release away from the button does not fire either.
            if (!menu_open()) fired = hovered && (mode == 0 || mode == 2 || armed) ? 1 : 0;
            disarm();
        }
    }

    bool pushed;
    if (mode == 0 || mode == 2)
        pushed = (armed && hovered && self) || (state == 0 && fired) || (state != 0 && !fired);
    else
        pushed = armed && hovered && self;

    BTN_frame1(3, x, y, width, white);
    if (pushed) BTN_frame1(4, x, y, width, white);
    BTN_draw_caption(x, y - 3, 1, left, mode == 2 && pushed);
    if (side_text != "-") OGL_draw_string(54, x + width / 2 + 10, y + 7, side_text, 500, 0, 0, 1);

    if (!menu_open() && hovered) {
        ui_tooltip_text = help;
        if (m.pressed[0] && !tapped) {
            BTN_focus.pressed_x = x;
            BTN_focus.pressed_y = y;
            BTN_focus.button_armed = 1;
        }
    }
    return fired;
}

namespace {
// The box of BTN_check; `traced` is the address the trace shows (the
// caller's value, not a temporary copy of it).  `kept` names a stored value
// the box cannot show (empty for none): the box then shows what *value
// holds in the held colour and its help says what is kept.
int check_box(float x, float y, int* value, const std::string& caption, int style, const char* kind,
              const void* traced, const std::string& kept = "")
{
    std::string left, right, help;
    BTN_parse_label(caption, &left, &right, &help);
    if (BTN_trace.on) BTN_trace_add(kind, x, y, 0, 0, 0, 0, 0, 1, caption, traced);
    OGL_draw_owner_scope owner(kind, x, y, caption);
    int toggled = 0;
    const ui_mouse_t& m = ui_mouse;
    if (!menu_open() && within(m.x, x - 8, x + 8) && within(m.y, y - 4, y + 12)) {
        ui_tooltip_text = help;
        if (m.pressed[0]) {
            *value = *value == 0 ? 1 : 0;
            toggled = 1;
        } else if (!kept.empty()) {
            const std::string note = fill_params1(
                translate("The value kept is %1:value%, which these boxes cannot show: it stays so until you check "
                          "or clear one."),
                kept);
            ui_tooltip_text = help.empty() ? note : note + " " + help;
        }
    }
    const int colour = kept.empty() || toggled ? white : BTN_field_held_colour;
    const float u = style ? 92 : 148, v = style ? 132 : 187, mark_v = style ? 151 : 206;
    BTN_sprite(x, y + 3, u, v, 9, 9, colour);
    if (*value) BTN_sprite(x, y + 3, u, mark_v, 9, 9, colour);
    BTN_draw_caption(x - 12, y, 0, left, 0);
    BTN_draw_caption(x + 12, y, 2, right, 0);
    return toggled;
}
}  // namespace

int BTN_check(float x, float y, int* value, const std::string& caption, int style)
{
    return check_box(x, y, value, caption, style, style ? "round" : "check", value);
}

int BTN_check_held(float x, float y, int* shown, const std::string& caption, const void* traced,
                   const std::string& kept)
{
    return check_box(x, y, shown, caption, 0, "check", traced, kept);
}

int BTN_check_char(float x, float y, char* value, const std::string& caption)
{
    int v = *value != 0;
    const int toggled = check_box(x, y, &v, caption, 0, "check", value);
    // Only a toggle writes: a byte merely shown keeps whatever it held.
    if (toggled) *value = static_cast<char>(v ? 1 : 0);
    return toggled;
}

int BTN_radio(float x, float y, int* selection, int value, const std::string& caption)
{
    int on = *selection == value ? 1 : 0;
    const int r = check_box(x, y, &on, caption, 1, "radio", selection);
    if (on) *selection = value;
    return r;
}
