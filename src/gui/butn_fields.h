// Numeric fields: a row of 10-point digit cells that edits a number in place
// through a pointer.  Keys type over the digit under the caret or step it,
// and a press above or below a cell steps that cell; an edit is kept within
// the field's range and onto its decimals.  Merely drawn, a field changes
// the stored value only to bring it into a range its caller gives narrower
// than the cells (a count, an index) in a field that shows the stored
// unit: a value past what the cells show (or past the range of a weight or
// arm field, which bounds the number shown in feet as in metres) is shown
// at the limit in the held colour, its help says what is kept (as stored),
// and it stays until the user types into the field or steps it.
#pragma once

#include <string>

#include "gui/textedit/text_editor.h"

// ------------------------------------------------------------------ the fields
// All return 1 when an edit (a key or a mouse step) changed the value this
// frame; a range pulled in by drawing does not count.

// The core field for a float.  undo_label is a text or null.
int BTN_float_field(float x, float y, float* value, int digits, int decimals, float min, float max,
                    std::string caption, const char* undo_label);
// The core field over the whole range the cells show (negative too when
// negative_ok is set).
int BTN_float_digits(float x, float y, float* value, int digits, int decimals, int negative_ok,
                     std::string caption);
// A weight stored in pounds, shown in kilograms when the metric preference
// is set; "(--)" in the caption names the shown unit.  An edit in kilograms
// keeps within what the same cells show in pounds.
int BTN_weight_field(float x, float y, float* value_lb, int digits, int decimals, std::string caption);
// A position or arm along an axis ('x', 'y', 'z', or '-' for none), stored
// in feet and shown in metres when the metric preference is set (an edit in
// metres keeps within what the same cells show in feet).  min and max bound
// the number shown, in the unit shown; drawing never pulls the stored value
// into them, in either unit.
int BTN_arm_field(float x, float y, float* value_ft, float min, float max, std::string caption, char axis,
                  int digits, int decimals, const char* undo_label);
int BTN_arm_digits(float x, float y, float* value_ft, int negative_ok, std::string caption, char axis, int digits,
                   int decimals, const char* undo_label);
// An int edited through the core field with 0 decimals.
int BTN_int_field(float x, float y, int* value, int digits, float min, float max, std::string caption);
int BTN_int_digits(float x, float y, int* value, int digits, int negative_ok, std::string caption);

// The largest value that `digits` cells with `decimals` of them after the
// point show: 3 digits and 1 decimal give 99.9.
float BTN_max_display(int digits, int decimals);
// The most a unit view of these cells takes: no more than they show, and no
// value whose stored number (the value times to_stored) they could not show
// in the stored unit's view.
float BTN_converted_limit(int digits, int decimals, float to_stored);
// The colour of the digits of a field whose stored value is not the number
// shown: a value past what the cells show, or an edit held at the limit
// (the one editor's mark of a full edit, text_edit_held_colour).
constexpr int BTN_field_held_colour = text_edit_held_colour;
// The float nearest limit (at least 0), or the largest float below it whose
// value rounded to `decimals` is not above limit: the most a field whose
// cells stop at limit holds.
float BTN_float_shown_at_most(double limit, int decimals);

// ------------------------------------------------------------------ the arithmetic behind them
// The amount cell `cell` (0 = leftmost) steps by: 10^(digits - cell - 1) / 10^decimals.
double BTN_field_step(int digits, int decimals, int cell);
// Clamped to min..max, then to what the cells show, then rounded to the
// decimals with halves away from zero.
float BTN_field_limit(float value, int digits, int decimals, float min, float max);
// Every "(--)" of a caption with its dashes replaced by unit.
std::string BTN_unit_caption(const std::string& caption, const char* unit);
// The caption of a position field along an axis: its help becomes the
// sentence of the axis, the caption's own help and the fixed ending about
// the reference point.  Axis '-' leaves the caption alone.
std::string BTN_arm_caption(const std::string& caption, char axis);

// The caret cell shared by all numeric fields (only the focused one uses it).
extern int BTN_field_caret;

// Unit factors of the weight and length fields (kilograms to pounds is
// kg_to_lb of app/constants.h).
constexpr float field_lb_to_kg = 0.4535925f;
constexpr float field_ft_to_m = 0.3048f;
