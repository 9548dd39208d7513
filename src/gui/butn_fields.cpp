// The numeric fields: the core float field and its weight, arm and integer
// variants.
#include "gui/butn_fields.h"

#include <climits>
#include <cmath>

#include "base/app_state.h"
#include "base/constants.h"
#include "base/pref.h"
#include "panel/undo.h"
#include "gui/butn.h"
#include "base/panel_strings.h"
#include "gui/mbar.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_view.h"

int BTN_field_caret = 0;

namespace {
// The key queues of all numeric fields.
BTN_key_queue g_numeric_keys;

bool menu_is_open() { return menu_bar::open_menu != -1; }

void record_undo(const char* undo_label)
{
    if (undo_label) undo_record(undo_label);
}

// Adds (up) or subtracts the step of the cells whose span holds the mouse.
void mouse_step(float x, float mouse_x, float* value, int digits, int decimals, bool up, const char* undo_label)
{
    for (int k = 0; k < digits && k < 10; ++k) {
        const float left = x + 10.0f * k, right = left + 10.0f;
        if (mouse_x < left || mouse_x > right) continue;
        const double step = BTN_field_step(digits, decimals, k);
        record_undo(undo_label);
        *value = static_cast<float>(*value + (up ? step : -step));
    }
}

// Applies the queued keys of this field, in queue order.
void consume_keys(int id, float* value, int digits, int decimals, float min, float max, const char* undo_label)
{
    int ch = 0, code = 0, flags = 0;
    while (BTN_take_key(g_numeric_keys, id, &ch, &code, &flags)) {
        if (ch == 0 && code == 0) continue;
        if (flags & BTN_key_released) continue;

        int& caret = BTN_field_caret;
        if (code == 37) caret -= 1;
        if (code == 39) caret += 1;
        if (caret < 0) caret = digits - 1;
        if (caret >= digits) caret = 0;
        if (code == 40 || code == 38) {
            const double step = BTN_field_step(digits, decimals, caret);
            record_undo(undo_label);
            *value = static_cast<float>(*value + (code == 38 ? step : -step));
        }
        if (ch >= '0' && ch <= '9') {
            record_undo(undo_label);
            *value = BTN_field_type_digit(*value, digits, decimals, caret, ch - '0');
            caret += 1;
            if (caret >= digits) caret = 0;
        } else if (ch == '+') {
            if (min < 0) {
                record_undo(undo_label);
                *value = std::fabs(*value);
            }
        } else if (ch == '-') {
            if (max >= 0) {
                record_undo(undo_label);
                *value = -std::fabs(*value);
            }
        }
    }
}

// The core field; `kind` and `traced` are what the control trace shows (the
// variants edit a converted copy, the trace names the caller's value).
int float_field(float x, float y, float* value, int digits, int decimals, float min, float max,
                const std::string& caption, const char* undo_label, const char* kind, const void* traced)
{
    std::string left, right, help;
    BTN_parse_label(caption, &left, &right, &help);
    if (BTN_trace.on)
        BTN_trace_add(kind, x, y, 10.0f * digits, 10, digits, decimals, min, max, caption, traced);
    OGL_draw_owner_scope owner(kind, x, y, caption);
    const int id = BTN_control_id(x, y);
    const ui_mouse_t& m = ui_mouse;

    const bool in_strip = m.x >= x && m.x <= x + 10.0f * digits && m.y >= y - 2 && m.y <= y + 8;
    if (in_strip) ui_tooltip_text = help;

    int take = 0;
    if (!menu_is_open() && m.pressed[0] && in_strip) {
        BTN_field_caret = static_cast<int>((m.x - 2 - x) / 10.0f);
        take = 1;
    }
    const int focused = BTN_register_focus(id, g_numeric_keys, BTN_accept_numeric, take);
    if (focused) {
        if (BTN_field_caret < 0) BTN_field_caret = 0;
        if (BTN_field_caret > digits - 1) BTN_field_caret = digits - 1;
    }

    const float before = *value;
    consume_keys(id, value, digits, decimals, min, max, undo_label);

    if (!menu_is_open() && !in_strip && m.x >= x && m.x <= x + 10.0f * digits && m.y >= y - 18 && m.y <= y + 24) {
        const bool up = m.y > y + 3;
        requested_cursor = up ? 20 : 21;
        if (m.pressed[0]) mouse_step(x, m.x, value, digits, decimals, up, undo_label);
    }
    const int changed = *value != before;
    if (changed) BTN_note_edit();

    *value = BTN_field_limit(*value, digits, decimals, min, max);

    // The frame runs from x - 5 (the sign is drawn from x - 5) to 3 points
    // past the last cell, so that two fields whose digit strips are 10
    // points apart keep 2 points between their frames.
    BTN_digit_frame(digits, 10.0f * digits + 4, x + 5.0f * digits - 1, y + 3, 2);
    BTN_draw_caption(x - 12, y, 0, left, 0);
    BTN_draw_caption(x + 10.0f * digits + 12, y, 2, right, 0);
    if (focused) {
        const float cx = x + 10.0f * BTN_field_caret + 2;
        OGL_draw_rect('B', 1.0f, cx, y - 2, 9, 11);
        if (OGL_draw_record.on) OGL_draw_record_add(draw_caret, cx, y - 2, cx + 9, y + 9);
    }
    OGL_draw_number('6', x + 4, y - 1, *value, digits, decimals, 3, 0, 0);
    return changed;
}
}  // namespace

int BTN_float_field(float x, float y, float* value, int digits, int decimals, float min, float max,
                    std::string caption, const char* undo_label)
{
    return float_field(x, y, value, digits, decimals, min, max, caption, undo_label, "float", value);
}

int BTN_float_digits(float x, float y, float* value, int digits, int decimals, int negative_ok, std::string caption)
{
    const float max = BTN_max_display(digits, decimals);
    return BTN_float_field(x, y, value, digits, decimals, negative_ok ? -max : 0.0f, max, std::move(caption),
                           nullptr);
}

namespace {
// Runs the core field on a value shown in another unit.  The stored value is
// written back only when an edit changed the shown number, or when the
// range had to pull it in: merely showing the field never moves it.
int converted_field(float x, float y, float* stored, float to_shown, float to_stored, int digits, int decimals,
                    float min, float max, const std::string& caption, const char* undo_label, const char* kind)
{
    float shown = *stored * to_shown;
    const float c = BTN_max_display(digits, decimals);
    // Merely shown, the record changes only when its value is more than the
    // cells can show at all.  The caller's range bounds the shown unit: a
    // length the record keeps in feet may lie below a minimum that is meant
    // in metres (0.02 ft is 0.006 m) and is not pulled up by being looked
    // at in metres.
    const bool beyond_cells = shown < -c || shown > c;
    const int changed = float_field(x, y, &shown, digits, decimals, min, max, caption, undo_label, kind, stored);
    if (changed || beyond_cells) *stored = shown * to_stored;
    return changed;
}
}  // namespace

int BTN_weight_field(float x, float y, float* value_lb, int digits, int decimals, std::string caption)
{
    const bool metric = pref_values.is_metric != 0;
    caption = BTN_unit_caption(caption, metric ? "kg" : "lb");
    const float max = BTN_max_display(digits, decimals);
    if (!metric) return float_field(x, y, value_lb, digits, decimals, 0.0f, max, caption, nullptr, "weight", value_lb);
    return converted_field(x, y, value_lb, field_lb_to_kg, kg_to_lb, digits, decimals, 0.0f, max, caption, nullptr,
                           "weight");
}

std::string BTN_arm_caption(const std::string& caption, char axis)
{
    if (axis == '-') return caption;
    std::string left, right, help;
    BTN_parse_label(caption, &left, &right, &help);
    const char* sentence = "";
    if (axis == 'x') sentence = "This is how far to the side of the reference point the ";
    if (axis == 'y') sentence = "This is how far above the reference point the ";
    if (axis == 'z') sentence = "This is how far behind the reference point the ";
    return left + "|" + right + " { " + sentence + help +
           " is. The reference point may be any point on the aircraft, but you have to use the SAME reference "
           "point for ALL the data you enter on the aircraft. The nose of the aircraft is a typical reference "
           "point.";
}

int BTN_arm_field(float x, float y, float* value_ft, float min, float max, std::string caption, char axis, int digits,
                  int decimals, const char* undo_label)
{
    const bool metric = pref_values.is_metric != 0;
    caption = BTN_arm_caption(BTN_unit_caption(caption, metric ? "m" : "ft"), axis);
    if (!metric) return float_field(x, y, value_ft, digits, decimals, min, max, caption, undo_label, "arm", value_ft);
    return converted_field(x, y, value_ft, field_ft_to_m, 1.0f / field_ft_to_m, digits, decimals, min, max, caption,
                           undo_label, "arm");
}

int BTN_arm_digits(float x, float y, float* value_ft, int negative_ok, std::string caption, char axis, int digits,
                   int decimals, const char* undo_label)
{
    const float max = BTN_max_display(digits, decimals);
    return BTN_arm_field(x, y, value_ft, negative_ok ? -max : 0.0f, max, std::move(caption), axis, digits, decimals,
                         undo_label);
}

int BTN_int_field(float x, float y, int* value, int digits, float min, float max, std::string caption)
{
    float f = static_cast<float>(*value);
    const int changed = float_field(x, y, &f, digits, 0, min, max, caption, nullptr, "int", value);
    // An int the field neither edited nor pulled into range stays exactly
    // as it was (a float does not hold every int).
    if (!changed && f == static_cast<float>(*value)) return 0;
    // Ten cells show more than an int holds: keep the copy inside it.
    if (f >= 2147483520.0f) {
        *value = INT_MAX;
    } else if (f <= -2147483520.0f) {
        *value = INT_MIN;
    } else {
        *value = static_cast<int>(f);
    }
    return changed;
}

int BTN_int_digits(float x, float y, int* value, int digits, int negative_ok, std::string caption)
{
    // Beyond one to ten digits: what the cells can show.
    float fmax = BTN_max_display(digits, 0);
    // 10^digits - 1, or the largest float below it (from eight digits on,
    // the float nearest it has one digit more than the cells).
    if (digits >= 1 && digits <= 10) fmax = BTN_float_shown_at_most(std::pow(10.0, digits) - 1, 0);
    return BTN_int_field(x, y, value, digits, negative_ok ? -fmax : 0.0f, fmax, std::move(caption));
}
