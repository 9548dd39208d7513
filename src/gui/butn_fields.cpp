// The numeric fields: the core float field and its weight, arm and integer
// variants.
#include "gui/butn_fields.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/app_state.h"
#include "base/constants.h"
#include "base/localisation.h"
#include "base/number_text.h"
#include "base/pref.h"
#include "panel/undo.h"
#include "gui/butn.h"
#include "base/panel_strings.h"
#include "gui/mbar.h"
#include "gui/textedit/text_cells.h"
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

// Adds (up) or subtracts the step of the cells whose span holds the mouse;
// returns whether a cell stepped.
bool mouse_step(float x, float mouse_x, float* value, int digits, int decimals, bool up, const char* undo_label)
{
    bool stepped = false;
    for (int k = 0; k < digits && k < 10; ++k) {
        const float left = x + 10.0f * k, right = left + 10.0f;
        if (mouse_x < left || mouse_x > right) continue;
        const double step = BTN_field_step(digits, decimals, k);
        record_undo(undo_label);
        *value = static_cast<float>(*value + (up ? step : -step));
        stepped = true;
    }
    return stepped;
}

bool is_digit(int ch) { return ch >= '0' && ch <= '9'; }

// Applies the queued keys of this field, in queue order, by the one key map
// of typed text over the row of its digit cells (text_cells.h): a digit
// typed takes the place of the caret's cell and is read back with the
// others as the program's files read a number; Left and Right move the
// caret a cell, wrapping; Up and Down step the caret's cell; '+' and '-'
// set the sign where the range has the other.  Returns whether a key acted
// on the value (a digit other than its cell's, an up or down arrow, or a
// sign the range takes and the number has not), whether or not the number
// came out different.
bool consume_keys(int id, float* value, int digits, int decimals, float min, float max, const char* undo_label)
{
    text_edit_rules rules;
    rules.cells = std::max(digits, 1);
    rules.cell_takes = is_digit;
    bool acted = false;
    int ch = 0, code = 0, flags = 0;
    while (BTN_take_key(g_numeric_keys, id, &ch, &code, &flags)) {
        if (ch == 0 && code == 0) continue;
        if (flags & BTN_key_released) continue;

        int& caret = BTN_field_caret;
        if (caret < 0) caret = digits - 1;
        if (caret >= digits) caret = 0;
        std::string carried;
        const std::string row = number_cells(*value, digits, decimals, &carried);
        text_cells cells(row, caret, 10.0f);
        const text_key k = cells.key(rules, ch, code, flags);
        caret = cells.caret();
        switch (k) {
        case text_key::up:
        case text_key::down: {
            const double step = BTN_field_step(digits, decimals, caret);
            record_undo(undo_label);
            *value = static_cast<float>(*value + (k == text_key::up ? step : -step));
            acted = true;
            break;
        }
        case text_key::edited:
            // A digit typed over the same digit changes nothing the field
            // shows: the value stays as stored (7.125 on two decimals stays
            // 7.125).
            if (!is_digit(ch) || cells.text() == row) break;
            acted = true;
            record_undo(undo_label);
            cells_number(carried, cells.text(), decimals, *value < 0, value);
            break;
        case text_key::other:
            // A sign the number already has changes nothing either.
            if (ch == '+' && min < 0 && *value < 0) {
                acted = true;
                record_undo(undo_label);
                *value = std::fabs(*value);
            } else if (ch == '-' && max >= 0 && *value > 0) {
                acted = true;
                record_undo(undo_label);
                *value = -std::fabs(*value);
            }
            break;
        default:
            break;
        }
    }
    return acted;
}

// The text of a number for a field's notes, in the C locale: the value as
// it is held, not rounded to the field's decimals (99.99 in a field of one
// decimal is "99.99", not "100.0"), with at least the field's decimals and
// no more than the float needs to read back as itself.
std::string note_number(float value, int decimals)
{
    char text[number_text_max];
    const int first = std::clamp(decimals, 0, 9);
    for (int d = first; d < 9; ++d) {
        const size_t n = float_fixed_text(text, value, d);
        if (!std::isfinite(value) || static_cast<float>(parse_double(std::string(text, n).c_str())) == value)
            return std::string(text, n);
    }
    return std::string(text, float_fixed_text(text, value, 9));
}

// A number rounded to the field's decimals (halves away from zero), as the
// cells would show it were there enough of them.
double on_the_decimals(double value, int decimals)
{
    const double m = std::pow(10.0, decimals);
    return std::round(value * m) / m;
}

// How the limits of a field treat a stored value past them.  The cells'
// own limits bound only what is shown: a value past them is shown at the
// limit, marked, and kept until the user edits the field.  A range the
// caller gives narrower than the cells (a count, an index into a list) is
// what the value may be, and pulls the stored value in as soon as the field
// is drawn, unless `range_shown_only` says it too only bounds what is shown
// (the digit variants, whose range is the cells', and the unit views, whose
// range is meant in the shown unit).
struct field_limits {
    float lo, hi;          // what the field shows at most, both ways
    bool lo_held, hi_held; // a stored value past the bound is kept
};

field_limits limits_of(int digits, int decimals, float min, float max, bool range_shown_only)
{
    const float c = BTN_max_display(digits, decimals);
    field_limits l;
    l.lo = std::max(min, -c);
    l.hi = std::min(max, c);
    l.lo_held = range_shown_only || min <= -c;
    l.hi_held = range_shown_only || max >= c;
    return l;
}

// Whether a value lies past what the field shows (rounded to its decimals
// as the cells show it); a value that is not a number lies past any.
bool past(double value, const field_limits& l, int decimals, bool* below)
{
    const double r = on_the_decimals(value, decimals);
    *below = r < on_the_decimals(l.lo, decimals);
    return std::isnan(r) || *below || r > on_the_decimals(l.hi, decimals);
}

// The core field; `kind` and `traced` are what the control trace shows (the
// variants edit a converted copy, the trace names the caller's value).
int float_field(float x, float y, float* value, int digits, int decimals, float min, float max,
                bool range_shown_only, const std::string& caption, const char* undo_label, const char* kind,
                const void* traced)
{
    std::string left, right, help;
    BTN_parse_label(caption, &left, &right, &help);
    if (BTN_trace.on)
        BTN_trace_add(kind, x, y, 10.0f * digits, 10, digits, decimals, min, max, caption, traced);
    OGL_draw_owner_scope owner(kind, x, y, caption);
    const int id = BTN_control_id(x, y);
    const ui_mouse_t& m = ui_mouse;
    const field_limits limits = limits_of(digits, decimals, min, max, range_shown_only);

    // The field shows the value on its decimals and stores it so only once
    // the user edits it.  A range the value must keep (narrower than the
    // cells) pulls a value outside it in; what only the cells cannot show
    // stays as stored.
    bool below = false;
    const bool out = past(*value, limits, decimals, &below);
    const bool beyond = out && (below ? limits.lo_held : limits.hi_held);
    const bool outside_range = (*value < min && !limits.lo_held) || (*value > max && !limits.hi_held);
    if (!beyond && (out || outside_range)) *value = BTN_field_limit(*value, digits, decimals, min, max);
    const float shown = BTN_field_limit(*value, digits, decimals, min, max);

    const bool in_strip = m.x >= x && m.x <= x + 10.0f * digits && m.y >= y - 2 && m.y <= y + 8;
    const bool in_zones = m.x >= x && m.x <= x + 10.0f * digits && m.y >= y - 18 && m.y <= y + 24;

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

    // Keys and steps act on the number the user sees.
    float edited = shown;
    bool acted = consume_keys(id, &edited, digits, decimals, min, max, undo_label);
    if (!menu_is_open() && !in_strip && in_zones) {
        const bool up = m.y > y + 3;
        requested_cursor = up ? 20 : 21;
        if (m.pressed[0]) acted |= mouse_step(x, m.x, &edited, digits, decimals, up, undo_label);
    }
    // A key that changed what a field shows, in a field that shows a value
    // other than the stored one (past its cells, or off its decimals), makes
    // the shown number the value, even where later keys of the frame put it
    // back as it was shown; a key that changed nothing leaves the value.
    const int changed = edited != shown || (acted && !(*value == shown));
    if (changed) {
        const float kept = BTN_field_limit(edited, digits, decimals, min, max);
        bool edit_below = false;
        const bool held = past(edited, limits, decimals, &edit_below) && (edit_below ? limits.lo_held : limits.hi_held);
        if (held)
            BTN_focus.held_edit = id;
        else if (BTN_focus.held_edit == id)
            BTN_focus.held_edit = 0;
        *value = kept;
        BTN_note_edit();
    }
    // The note of a held edit lasts while the user is at the field: it has
    // the focus (keys) or the mouse is over it (steps).
    if (BTN_focus.held_edit == id && !focused && !in_zones) BTN_focus.held_edit = 0;
    const bool marked = (beyond && !changed) || BTN_focus.held_edit == id;

    if (in_strip) {
        ui_tooltip_text = help;
        std::string note;
        if (beyond && !changed)
            note = fill_params1(translate("The value kept is %1:value%, beyond what this field shows: it stays so "
                                          "until you type here."),
                                note_number(*value, decimals));
        else if (BTN_focus.held_edit == id)
            note = fill_params1(translate("What was typed is beyond what this field keeps: it holds %1:kept%."),
                                note_number(*value, decimals));
        if (!note.empty()) ui_tooltip_text = help.empty() ? note : note + " " + help;
    }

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
    OGL_draw_number(marked ? BTN_field_held_colour : '6', x + 4, y - 1, changed ? *value : shown, digits, decimals,
                    3, 0, 0);
    return changed;
}
}  // namespace

int BTN_float_field(float x, float y, float* value, int digits, int decimals, float min, float max,
                    std::string caption, const char* undo_label)
{
    return float_field(x, y, value, digits, decimals, min, max, false, caption, undo_label, "float", value);
}

int BTN_float_digits(float x, float y, float* value, int digits, int decimals, int negative_ok, std::string caption)
{
    const float max = BTN_max_display(digits, decimals);
    return float_field(x, y, value, digits, decimals, negative_ok ? -max : 0.0f, max, true, caption, nullptr, "float",
                       value);
}

float BTN_converted_limit(int digits, int decimals, float to_stored)
{
    const float c = BTN_max_display(digits, decimals);
    const double m = std::pow(10.0, decimals);
    float f = BTN_float_shown_at_most(std::floor(static_cast<double>(c) / to_stored * m) / m, decimals);
    // The value is stored as the float product: none past the other cells.
    while (f > 0 && f * to_stored > c) f = std::nextafter(f, 0.0f);
    return std::min(f, c);
}

namespace {
// Runs the core field on a value shown in another unit.  The stored value is
// written back only when an edit changed the shown number: merely showing
// the field never moves it, and the caller's range bounds the shown unit (a
// length the record keeps in feet may lie below a minimum that is meant in
// metres, 0.02 ft is 0.006 m, and is shown at the minimum, marked).  An
// edit keeps within what the stored unit's view of the same cells shows.
int converted_field(float x, float y, float* stored, float to_shown, float to_stored, int digits, int decimals,
                    float min, float max, const std::string& caption, const char* undo_label, const char* kind)
{
    float shown = *stored * to_shown;
    const float other = BTN_converted_limit(digits, decimals, to_stored);
    // The two factors are not exact inverses: a stored value the stored
    // unit's view shows is shown within what this view keeps, not marked as
    // past it by a conversion's last digit.
    const float c = BTN_max_display(digits, decimals);
    if (*stored >= -c && *stored <= c) shown = std::clamp(shown, -other, other);
    const int changed = float_field(x, y, &shown, digits, decimals, std::max(min, -other), std::min(max, other), true,
                                    caption, undo_label, kind, stored);
    if (changed) *stored = shown * to_stored;
    return changed;
}
}  // namespace

int BTN_weight_field(float x, float y, float* value_lb, int digits, int decimals, std::string caption)
{
    const bool metric = pref_values.is_metric != 0;
    caption = BTN_unit_caption(caption, metric ? "kg" : "lb");
    const float max = BTN_max_display(digits, decimals);
    if (!metric)
        return float_field(x, y, value_lb, digits, decimals, 0.0f, max, true, caption, nullptr, "weight", value_lb);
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

namespace {
int arm_field(float x, float y, float* value_ft, float min, float max, bool range_shown_only, std::string caption,
              char axis, int digits, int decimals, const char* undo_label)
{
    const bool metric = pref_values.is_metric != 0;
    caption = BTN_arm_caption(BTN_unit_caption(caption, metric ? "m" : "ft"), axis);
    if (!metric)
        return float_field(x, y, value_ft, digits, decimals, min, max, range_shown_only, caption, undo_label, "arm",
                           value_ft);
    return converted_field(x, y, value_ft, field_ft_to_m, 1.0f / field_ft_to_m, digits, decimals, min, max, caption,
                           undo_label, "arm");
}

int int_field(float x, float y, int* value, int digits, float min, float max, bool range_shown_only,
              const std::string& caption)
{
    float f = static_cast<float>(*value);
    const int changed = float_field(x, y, &f, digits, 0, min, max, range_shown_only, caption, nullptr, "int", value);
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
}  // namespace

int BTN_arm_field(float x, float y, float* value_ft, float min, float max, std::string caption, char axis, int digits,
                  int decimals, const char* undo_label)
{
    // The range bounds the number shown, in the unit shown: a stored length
    // outside it is shown at its end, held, in feet as in metres, and stays
    // until the user edits the field.  A caller whose values must keep an
    // order pulls them in itself, in the stored unit, so that both views
    // store the same.
    return arm_field(x, y, value_ft, min, max, true, std::move(caption), axis, digits, decimals, undo_label);
}

int BTN_arm_digits(float x, float y, float* value_ft, int negative_ok, std::string caption, char axis, int digits,
                   int decimals, const char* undo_label)
{
    const float max = BTN_max_display(digits, decimals);
    return arm_field(x, y, value_ft, negative_ok ? -max : 0.0f, max, true, std::move(caption), axis, digits, decimals,
                     undo_label);
}

int BTN_int_field(float x, float y, int* value, int digits, float min, float max, std::string caption)
{
    return int_field(x, y, value, digits, min, max, false, caption);
}

int BTN_int_digits(float x, float y, int* value, int digits, int negative_ok, std::string caption)
{
    const float max = BTN_max_display(digits, 0);
    return int_field(x, y, value, digits, negative_ok ? -max : 0.0f, max, true, caption);
}
