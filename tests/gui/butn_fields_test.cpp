// The numeric fields driven frame by frame with real input: typing, caret,
// arrow and mouse steps, the every-frame limits, and the unit variants.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include "base/constants.h"
#include "base/pref.h"
#include "panel/undo.h"
#include "butn_test_frame.h"
#include "gui/butn_fields.h"

namespace {
class field_test : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        pref_values.is_metric = 0;
    }
    void TearDown() override
    {
        pref_values.is_metric = 0;
        control_canvas::TearDown();
    }

    // One frame of a 4-digit, 1-decimal field at (100, 100), range 0 to 500.
    int draw(float* v) { return BTN_float_field(100, 100, v, 4, 1, 0, 500, "len|(ft) { help of len", nullptr); }

    // Clicks cell `cell` of the field at (100, 100) to focus it there.
    void click_cell(float* v, int cell)
    {
        begin_test_frame(test_mouse{100.0f + 10 * cell + 5, 103, 1});
        draw(v);
        begin_idle_frame();
        draw(v);
    }
    // Types keys into the focused field and draws one frame to consume them.
    int type(float* v, std::initializer_list<std::pair<int, int>> keys)
    {
        for (auto [ch, code] : keys) BTN_key_to_focus(ch, code, 8);
        begin_idle_frame();
        return draw(v);
    }
};
}  // namespace

TEST_F(field_test, typing_a_digit_replaces_the_cell_and_moves_the_caret)
{
    float v = 12.3f;
    click_cell(&v, 2);
    EXPECT_EQ(BTN_field_caret, 2);
    EXPECT_EQ(type(&v, {{'7', '7'}}), 1);
    EXPECT_NEAR(v, 17.3f, 1e-5);
    EXPECT_EQ(BTN_field_caret, 3);
    // The last cell wraps the caret to the first.
    EXPECT_EQ(type(&v, {{'9', '9'}}), 1);
    EXPECT_NEAR(v, 17.9f, 1e-5);
    EXPECT_EQ(BTN_field_caret, 0);
}

TEST_F(field_test, arrows_move_the_caret_with_wrapping_and_step_its_cell)
{
    struct row { float start; int cell; int code; float expected; int caret; };
    const row rows[] = {
        {12.3f, 3, 39, 12.3f, 0},    // Right from the last cell wraps to cell 0
        {12.3f, 0, 37, 12.3f, 3},    // Left from cell 0 wraps to the last
        {12.3f, 3, 38, 12.4f, 3},    // Up on the tenths adds 0.1
        {12.3f, 0, 38, 112.3f, 0},   // Up on the hundreds adds 100
        {450.0f, 0, 38, 500.0f, 0},  // 550 clamped to 500 in the same frame
        {12.3f, 1, 40, 2.3f, 1},     // Down on the tens
        {5.0f, 1, 40, 0.0f, 1},      // below the range
        {12.3f, 2, 36, 12.3f, 0},    // Home: the first cell
        {12.3f, 1, 35, 12.3f, 3},    // End: the last cell
    };
    for (const row& r : rows) {
        float v = r.start;
        click_cell(&v, r.cell);
        type(&v, {{0, r.code}});
        EXPECT_NEAR(v, r.expected, 1e-4) << "start " << r.start << " code " << r.code;
        EXPECT_EQ(BTN_field_caret, r.caret) << "start " << r.start << " code " << r.code;
    }
}

TEST_F(field_test, signs_follow_the_range)
{
    float v = 12.3f;
    click_cell(&v, 0);
    EXPECT_EQ(type(&v, {{'-', 189}}), 1);  // made negative, then pulled back to the minimum
    EXPECT_FLOAT_EQ(v, 0.0f);
    v = 12.3f;
    EXPECT_EQ(type(&v, {{'+', 0}}), 0);  // min is not below 0: nothing
    EXPECT_FLOAT_EQ(v, 12.3f);

    float s = 4.5f;
    BTN_float_digits(300, 100, &s, 3, 1, 1, "signed");  // focus by click below
    begin_test_frame(test_mouse{305, 103, 1});
    BTN_float_digits(300, 100, &s, 3, 1, 1, "signed");
    BTN_key_to_focus('-', 189, 8);
    begin_idle_frame();
    BTN_float_digits(300, 100, &s, 3, 1, 1, "signed");
    EXPECT_FLOAT_EQ(s, -4.5f);
    BTN_key_to_focus('+', 0, 8);
    begin_idle_frame();
    BTN_float_digits(300, 100, &s, 3, 1, 1, "signed");
    EXPECT_FLOAT_EQ(s, 4.5f);
    // The sign the number has already changes nothing: a value off the
    // decimals stays as stored.
    s = 4.56f;
    for (const char sign : {'+', '-', '-'}) {
        BTN_key_to_focus(sign, sign == '-' ? 189 : 0, 8);
        begin_idle_frame();
        BTN_float_digits(300, 100, &s, 3, 1, 1, "signed");
        if (sign == '+') {
            EXPECT_EQ(s, 4.56f);
        }
    }
    EXPECT_FLOAT_EQ(s, -4.6f) << "the other sign is an edit, the number as shown";
    BTN_key_to_focus('-', 189, 8);
    begin_idle_frame();
    BTN_float_digits(300, 100, &s, 3, 1, 1, "signed");
    EXPECT_FLOAT_EQ(s, -4.6f);
}

TEST_F(field_test, key_ups_and_keys_of_other_fields_are_left_alone)
{
    float v = 12.3f;
    click_cell(&v, 3);
    BTN_key_to_focus('5', '5', 16);  // a key-up
    begin_idle_frame();
    EXPECT_EQ(draw(&v), 0);
    EXPECT_FLOAT_EQ(v, 12.3f);
    EXPECT_EQ(BTN_field_caret, 3);
}

// Drawn without input, a field pulls a value into a range its caller gives
// narrower than the cells (a count, an index into a list), without counting
// an edit; a value off its decimals or past the cells stays.
TEST_F(field_test, drawing_pulls_into_a_narrower_range_but_keeps_a_value_off_the_decimals_or_past_the_cells)
{
    struct row { float start; int digits, decimals; float min, max, expected; };
    const row rows[] = {
        {1.26f, 3, 1, 0, 100, 1.26f},
        {2.449f, 4, 2, -50, 50, 2.449f},
        {50.04f, 3, 1, 0, 50, 50.0f},      // above the range, though shown as 50.0
        {99.94f, 3, 1, 0, 5000, 99.94f},   // past the cells, though shown as 99.9
        {1234.5f, 3, 1, 0, 5000, 1234.5f}, // past the cells' 99.9: kept
        {99.96f, 3, 1, 0, 5000, 99.96f},   // 100.0 is past them too
        {-3, 3, 1, 0, 50, 0},              // below a range of 0 to 50
        {70, 3, 1, 0, 50, 50},             // above it
    };
    for (const row& r : rows) {
        float v = r.start;
        begin_idle_frame();
        EXPECT_EQ(BTN_float_field(100, 100, &v, r.digits, r.decimals, r.min, r.max, "x", nullptr), 0);
        EXPECT_NEAR(v, r.expected, 1e-5) << r.start;
    }
}

// A stored value off a field's decimals is shown rounded and kept, frame
// after frame, until the user edits the field: a digit typed over another
// or a step makes the rounded number, edited, the value; the digit a cell
// shows typed over it is no edit and leaves the value as stored.
TEST_F(field_test, a_value_off_the_decimals_is_kept_until_edited_then_rounded)
{
    using field = std::function<int(float*)>;  // the field at (100, 100)
    const field float_3_1 = [](float* v) { return BTN_float_field(100, 100, v, 3, 1, -50, 50, "f", nullptr); };
    const field float_4_2 = [](float* v) { return BTN_float_field(100, 100, v, 4, 2, 0, 50, "f", nullptr); };
    const field digits_3_0 = [](float* v) { return BTN_float_digits(100, 100, v, 3, 0, 1, "d"); };
    const field arm_4_2 = [](float* v) { return BTN_arm_digits(100, 100, v, 1, "a|(--)", '-', 4, 2, nullptr); };
    struct row {
        const char* what;
        const field* draw;
        float stored;
        int code;        // 0: '1' typed over the first cell, which shows 0; 38: Up on the last cell
        float expected;  // the value after that edit
    };
    const row rows[] = {
        {"1.26 in 1 decimal, typed", &float_3_1, 1.26f, 0, 11.3f},
        {"1.26 in 1 decimal, stepped", &float_3_1, 1.26f, 38, 1.4f},
        {"-0.05 in 1 decimal, typed", &float_3_1, -0.05f, 0, -10.1f},
        {"-0.04 in 1 decimal, stepped", &float_3_1, -0.04f, 38, 0.1f},
        {"2.449 in 2 decimals, typed", &float_4_2, 2.449f, 0, 12.45f},
        {"0.125 in 2 decimals, stepped", &float_4_2, 0.125f, 38, 0.14f},
        {"2.449 in whole digits, typed", &digits_3_0, 2.449f, 0, 102.0f},
        {"-7.5 in whole digits, stepped", &digits_3_0, -7.5f, 38, -7.0f},
        {"arm 1.006 ft in 2 decimals, typed", &arm_4_2, 1.006f, 0, 11.01f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        float v = r.stored;
        for (int i = 0; i < 3; ++i) {
            begin_idle_frame();
            EXPECT_EQ((*r.draw)(&v), 0);
        }
        EXPECT_EQ(v, r.stored);
        // Focused by a click on the first cell: still kept.
        begin_test_frame(test_mouse{105, 103, 1});
        (*r.draw)(&v);
        begin_idle_frame();
        EXPECT_EQ((*r.draw)(&v), 0);
        EXPECT_EQ(v, r.stored);
        if (r.code == 0) {
            // The digit the cell shows typed over it changes nothing shown:
            // the value stays as stored.
            BTN_field_caret = 0;
            BTN_key_to_focus('0', '0', 8);
            begin_idle_frame();
            EXPECT_EQ((*r.draw)(&v), 0);
            EXPECT_EQ(v, r.stored);
            BTN_field_caret = 0;
            BTN_key_to_focus('1', '1', 8);
        } else {
            BTN_field_caret = 0;
            BTN_key_to_focus(0, 37, 8);  // Left wraps to the last cell
            BTN_key_to_focus(0, r.code, 8);
        }
        begin_idle_frame();
        EXPECT_EQ((*r.draw)(&v), 1);
        EXPECT_FLOAT_EQ(v, r.expected);
        const float after = v;
        begin_idle_frame();
        EXPECT_EQ((*r.draw)(&v), 0);
        EXPECT_EQ(v, after);
    }
}

// A stored value past what a field's cells show is shown at the limit and
// kept, frame after frame, in every field kind and unit view; the field's
// help says what is kept.  A digit typed into the field makes the number
// shown, with that digit, the value.
TEST_F(field_test, a_value_past_the_cells_is_kept_until_the_user_types_into_the_field)
{
    struct row {
        const char* what;
        int metric;
        std::function<int(float*)> draw;  // the field at (100, 100), over a float or an int copy
        float stored;
        const char* note;  // the stored number as the help names it
        float typed;       // after `digit` typed over the last cell
        char digit = '0';  // one the last cell does not show
    };
    static int n;
    const row rows[] = {
        {"weight 9.1, pounds", 0, [](float* v) { return BTN_weight_field(100, 100, v, 9, 1, "w|(--) { help"); },
         150000000.0f, "150000000.0", 99999992.0f, '1'},
        {"weight 9.1, kilograms", 1, [](float* v) { return BTN_weight_field(100, 100, v, 9, 1, "w|(--) { help"); },
         150000000.0f, "68038880.0", BTN_converted_limit(9, 1, kg_to_lb) * kg_to_lb, '1'},
        {"arm 5.2 below the cells", 0,
         [](float* v) { return BTN_arm_digits(100, 100, v, 1, "a|(--) { help", '-', 5, 2, nullptr); }, -1.0e9f,
         "-1000000000.00", -999.9f},
        // The note names the value as stored, not rounded to the field's
        // decimals ("100.0" would be neither what is kept nor what shows).
        {"float 3.1, a time of 99.99", 0,
         [](float* v) { return BTN_float_field(100, 100, v, 3, 1, 0.01f, 99.99f, "t|(sec) { help", nullptr); },
         99.99f, "99.99", 99.0f},
        {"arm 3.2 below its range, feet", 0,
         [](float* v) { return BTN_arm_field(100, 100, v, 0.01f, 99.99f, "r|(--) { help", '-', 3, 2, nullptr); },
         0.0f, "0.00", 0.01f},
        {"arm 3.2 below its range, metres", 1,
         [](float* v) { return BTN_arm_field(100, 100, v, 0.01f, 99.99f, "r|(--) { help", '-', 3, 2, nullptr); },
         0.0f, "0.00", 0.01f / 0.3048f},
        {"float 3.1 plain range", 0,
         [](float* v) { return BTN_float_field(100, 100, v, 3, 1, -5000, 5000, "f { help", nullptr); }, 1234.5f,
         "1234.5", 99.0f},
        {"int 3 digits", 0,
         [](float* v) {
             n = static_cast<int>(*v);
             const int changed = BTN_int_digits(100, 100, &n, 3, 1, "n { help");
             *v = static_cast<float>(n);
             return changed;
         },
         -5000.0f, "-5000", -990.0f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        pref_values.is_metric = r.metric;
        float v = r.stored;
        for (int i = 0; i < 3; ++i) {
            begin_idle_frame();
            EXPECT_EQ(r.draw(&v), 0);
        }
        EXPECT_EQ(v, r.stored);
        begin_test_frame(test_mouse{112, 103});
        r.draw(&v);
        EXPECT_NE(ui_tooltip_text.find(std::string("The value kept is ") + r.note + ","), std::string::npos)
            << ui_tooltip_text;
        EXPECT_NE(ui_tooltip_text.find("help"), std::string::npos) << ui_tooltip_text;
        EXPECT_EQ(v, r.stored);
        // Focused (a click on the first cell) it is still kept.
        begin_test_frame(test_mouse{105, 103, 1});
        r.draw(&v);
        EXPECT_EQ(v, r.stored);
        // A digit over the last cell, other than the one it shows.
        BTN_field_caret = 0;
        BTN_key_to_focus(0, 37, 8);  // Left wraps to the last cell
        BTN_key_to_focus(r.digit, r.digit, 8);
        begin_idle_frame();
        EXPECT_EQ(r.draw(&v), 1);
        EXPECT_NEAR(v, r.typed, std::fabs(r.typed) * 1e-6f);
        const float after = v;
        begin_idle_frame();
        EXPECT_EQ(r.draw(&v), 0);
        EXPECT_EQ(v, after);
    }
}

// A weight typed in kilograms keeps within what the same cells show in
// pounds: 99,999,999.9 kg would be 220,462,199 lb, more than nine cells
// show.  The edit holds at the limit and says so while the user stays at
// the field; the pound view then shows the value as stored.
TEST_F(field_test, a_metric_edit_keeps_within_what_the_pound_view_shows)
{
    const float most_kg = BTN_converted_limit(9, 1, kg_to_lb);
    EXPECT_EQ(most_kg, 45359244.0f);
    EXPECT_LE(most_kg * kg_to_lb, BTN_max_display(9, 1));
    EXPECT_GT(most_kg * kg_to_lb, BTN_max_display(9, 1) - 10.0f);
    EXPECT_NEAR(BTN_converted_limit(4, 1, kg_to_lb), 453.5f, 1e-3);
    EXPECT_NEAR(BTN_converted_limit(4, 2, 1.0f / field_ft_to_m), 30.47f, 1e-4);

    pref_values.is_metric = 1;
    float lb = 0;
    begin_test_frame(test_mouse{105, 103, 1});
    BTN_weight_field(100, 100, &lb, 9, 1, "w|(--) { help");
    for (char c : {'9', '9', '9', '9', '9', '9', '9', '9', '9'}) BTN_key_to_focus(c, c, 8);
    begin_idle_frame();
    EXPECT_EQ(BTN_weight_field(100, 100, &lb, 9, 1, "w|(--) { help"), 1);
    EXPECT_EQ(lb, most_kg * kg_to_lb);
    EXPECT_LE(lb, BTN_max_display(9, 1));
    begin_test_frame(test_mouse{112, 103});
    BTN_weight_field(100, 100, &lb, 9, 1, "w|(--) { help");
    EXPECT_EQ(ui_tooltip_text, "What was typed is beyond what this field keeps: it holds 45359244.0. help");
    // The note lasts while the user stays at the field: a press elsewhere
    // ends it.
    begin_test_frame(test_mouse{400, 400, 1});
    BTN_weight_field(100, 100, &lb, 9, 1, "w|(--) { help");
    begin_test_frame(test_mouse{112, 103});
    BTN_weight_field(100, 100, &lb, 9, 1, "w|(--) { help");
    EXPECT_EQ(ui_tooltip_text, "help");

    // In pounds the value is within the cells: shown as it is, kept.
    pref_values.is_metric = 0;
    const float stored = lb;
    begin_test_frame(test_mouse{112, 103});
    EXPECT_EQ(BTN_weight_field(100, 100, &lb, 9, 1, "w|(--) { help"), 0);
    EXPECT_EQ(lb, stored);
    EXPECT_EQ(ui_tooltip_text, "help");

    // A metre arm keeps within what its cells show in feet.
    pref_values.is_metric = 1;
    float ft = 0;
    begin_test_frame(test_mouse{105, 103, 1});
    BTN_arm_digits(100, 100, &ft, 1, "a|(--)", '-', 5, 2, nullptr);
    BTN_key_to_focus('9', '9', 8);
    begin_idle_frame();
    EXPECT_EQ(BTN_arm_digits(100, 100, &ft, 1, "a|(--)", '-', 5, 2, nullptr), 1);
    EXPECT_LE(ft, BTN_max_display(5, 2));
    EXPECT_NEAR(ft, 304.79f / field_ft_to_m, 1e-2);
}

TEST_F(field_test, a_press_above_or_below_a_cell_steps_it)
{
    struct row { float mouse_y; float expected; int cursor; };
    // 3 digits, 2 decimals at (100, 100): cell 1 spans 110 to 120 and steps 0.1.
    const row rows[] = {{110, 1.1f, 20}, {90, 0.9f, 21}, {120, 1.1f, 20}, {83, 0.9f, 21}};
    for (const row& r : rows) {
        float v = 1.0f;
        begin_test_frame(test_mouse{115, r.mouse_y, 1});
        EXPECT_EQ(BTN_float_field(100, 100, &v, 3, 2, 0, 9, "x", nullptr), 1);
        EXPECT_NEAR(v, r.expected, 1e-5) << r.mouse_y;
        EXPECT_EQ(requested_cursor, r.cursor);
    }
    // On the border of cells 0 and 1 both step.
    float v = 1.0f;
    begin_test_frame(test_mouse{110, 110, 1});
    BTN_float_field(100, 100, &v, 3, 2, 0, 9, "x", nullptr);
    EXPECT_NEAR(v, 2.1f, 1e-5);
    // Hovering only shows the pointer; outside the zones nothing happens.
    v = 1.0f;
    begin_test_frame(test_mouse{115, 110, 0});
    EXPECT_EQ(BTN_float_field(100, 100, &v, 3, 2, 0, 9, "x", nullptr), 0);
    EXPECT_EQ(requested_cursor, 20);
    begin_test_frame(test_mouse{115, 130, 1});
    EXPECT_EQ(BTN_float_field(100, 100, &v, 3, 2, 0, 9, "x", nullptr), 0);
    EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(field_test, open_menu_blocks_presses)
{
    menu_bar::open_menu = 1519;
    float v = 1.0f;
    begin_test_frame(test_mouse{115, 110, 1});
    EXPECT_EQ(BTN_float_field(100, 100, &v, 3, 2, 0, 9, "x", nullptr), 0);
    menu_bar::open_menu = -1;
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(BTN_focus.focused, 0);
}

TEST_F(field_test, hovering_the_digits_shows_the_help)
{
    float v = 1.0f;
    begin_test_frame(test_mouse{112, 103});
    draw(&v);
    EXPECT_EQ(ui_tooltip_text, "help of len");
}

TEST_F(field_test, metric_weight_is_not_written_back_until_edited)
{
    pref_values.is_metric = 1;
    float lb = 100.0f;
    for (int i = 0; i < 100; ++i) {
        begin_idle_frame();
        EXPECT_EQ(BTN_weight_field(100, 100, &lb, 4, 1, "empty|(--) { in (--)"), 0);
    }
    EXPECT_EQ(lb, 100.0f);

    // The user edits the shown 045.4 kg to 050.0 kg.
    begin_test_frame(test_mouse{115, 103, 1});
    BTN_weight_field(100, 100, &lb, 4, 1, "empty|(--)");
    EXPECT_EQ(BTN_field_caret, 1);
    for (char c : {'5', '0', '0'}) BTN_key_to_focus(c, c, 8);
    begin_idle_frame();
    EXPECT_EQ(BTN_weight_field(100, 100, &lb, 4, 1, "empty|(--)"), 1);
    EXPECT_NEAR(lb, 110.2311f, 1e-3);

}

TEST_F(field_test, weight_in_pounds_is_edited_directly)
{
    float lb = 100.04f;
    begin_idle_frame();
    BTN_weight_field(100, 100, &lb, 4, 1, "w|(--) { in (--)");
    EXPECT_FLOAT_EQ(lb, 100.04f);  // shown rounded in its own unit, kept
    begin_test_frame(test_mouse{112, 103});
    BTN_weight_field(100, 100, &lb, 4, 1, "w|(--) { in (--)");
    EXPECT_EQ(ui_tooltip_text, "in (lb)");
    pref_values.is_metric = 1;
    BTN_weight_field(100, 100, &lb, 4, 1, "w|(--) { in (--)");
    EXPECT_EQ(ui_tooltip_text, "in (kg)");
}

TEST_F(field_test, arm_field_help_names_the_axis_and_the_reference_point)
{
    const std::string ending =
        " is. The reference point may be any point on the aircraft, but you have to use the SAME reference point "
        "for ALL the data you enter on the aircraft. The nose of the aircraft is a typical reference point.";
    EXPECT_EQ(BTN_arm_caption("vert arm|(ft) { fuel tank, float, or other external body", 'y'),
              "vert arm|(ft) { This is how far above the reference point the fuel tank, float, or other external "
              "body" + ending);
    EXPECT_EQ(BTN_arm_caption("a|(m) { wing", 'x'), "a|(m) { This is how far to the side of the reference point the wing" + ending);
    EXPECT_EQ(BTN_arm_caption("a|(m) { wing", 'z'), "a|(m) { This is how far behind the reference point the wing" + ending);
    EXPECT_EQ(BTN_arm_caption("a|(m) { wing", 'q'), "a|(m) { wing" + ending);
    EXPECT_EQ(BTN_arm_caption("a|(m) { wing", '-'), "a|(m) { wing");

    float ft = 10.0f;
    begin_test_frame(test_mouse{112, 103});
    BTN_arm_digits(100, 100, &ft, 1, "vert arm|(--) { tank", 'y', 4, 2, nullptr);
    EXPECT_EQ(ui_tooltip_text, "This is how far above the reference point the tank" + ending);
}

TEST_F(field_test, metric_arm_converts_only_edits)
{
    pref_values.is_metric = 1;
    float ft = 10.0f;  // 3.048 m, shown as 3.05
    for (int i = 0; i < 5; ++i) {
        begin_idle_frame();
        BTN_arm_field(100, 100, &ft, -99, 99, "arm|(--)", '-', 4, 2, nullptr);
    }
    EXPECT_EQ(ft, 10.0f);
    // Below the minimum only in metres (0.02 ft is 0.006 m): shown, not
    // pulled up.
    float small = 0.02f;
    begin_idle_frame();
    BTN_arm_field(100, 100, &small, 0.01f, 9.99f, "arm|(--)", '-', 5, 2, nullptr);
    EXPECT_EQ(small, 0.02f);
    begin_test_frame(test_mouse{135, 110, 1});  // step the hundredths up: 3.06 m
    EXPECT_EQ(BTN_arm_field(100, 100, &ft, -99, 99, "arm|(--)", '-', 4, 2, nullptr), 1);
    EXPECT_NEAR(ft, 3.06f / 0.3048f, 1e-4);
}

TEST_F(field_test, int_fields_clamp_to_their_digits_and_keep_untouched_values)
{
    int n = 999;
    begin_test_frame(test_mouse{125, 110, 1});  // step cell 2 up
    EXPECT_EQ(BTN_int_digits(100, 100, &n, 3, 0, "n"), 1);
    EXPECT_EQ(n, 999);
    n = 5;
    begin_test_frame(test_mouse{105, 90, 1});  // step cell 0 down: -95, then 0
    BTN_int_digits(100, 100, &n, 3, 0, "n");
    EXPECT_EQ(n, 0);
    n = -5;
    begin_idle_frame();
    BTN_int_digits(100, 100, &n, 3, 1, "n");
    EXPECT_EQ(n, -5);
    // An int no float holds exactly is left as it is when merely shown.
    n = 16777217;
    begin_idle_frame();
    EXPECT_EQ(BTN_int_digits(100, 100, &n, 10, 0, "n"), 0);
    EXPECT_EQ(n, 16777217);
    n = INT_MAX;
    begin_test_frame(test_mouse{105, 110, 1});  // +1e9 on the first of ten cells
    BTN_int_digits(100, 100, &n, 10, 0, "n");
    EXPECT_EQ(n, INT_MAX);
}

TEST_F(field_test, edits_begin_an_undo_record_under_the_label)
{
    undo_history = undo_history_t();
    undo_history.capture = [](undo_entry&) {};
    undo_history.restore = [](const undo_entry&) {};
    struct row {
        const char* label;
        bool edit;
        int pending;
    };
    const row rows[] = {{"Edit X", true, 1}, {nullptr, true, 0}, {"Edit X", false, 0}};
    for (const row& r : rows) {
        undo_history.pending_flag = 0;
        float v = 1.0f;
        // A press above cell 0 steps it; a press far away does nothing.
        begin_test_frame(r.edit ? test_mouse{105, 110, 1} : test_mouse{400, 400, 1});
        EXPECT_EQ(BTN_float_field(100, 100, &v, 3, 2, 0, 9, "x", r.label), r.edit ? 1 : 0);
        EXPECT_EQ(undo_history.pending_flag, r.pending) << (r.label ? r.label : "no label") << r.edit;
        if (r.pending) {
            EXPECT_EQ(undo_history.pending.description, "Edit X");
        }
    }
    // The caller commits: the field only begins the record.
    EXPECT_TRUE(undo_history.undo_stack.empty());
    undo_history = undo_history_t();
}

TEST_F(field_test, trace_names_each_variant_and_the_callers_value)
{
    pref_values.is_metric = 1;
    BTN_trace = BTN_trace_t();
    BTN_trace.on = true;
    float f = 1, lb = 100, ft = 10;
    int n = 3;
    begin_idle_frame();
    BTN_float_field(100, 100, &f, 3, 1, 0, 50, "f", nullptr);
    BTN_weight_field(100, 130, &lb, 4, 1, "w|(--)");
    BTN_arm_digits(100, 160, &ft, 1, "a|(--)", 'y', 4, 2, nullptr);
    BTN_int_digits(100, 190, &n, 3, 0, "n");
    struct row {
        const char* kind;
        const void* value;
        float y, lo, hi;
    };
    // The unit views' ranges: what the same cells show in pounds and feet.
    const row rows[] = {{"float", &f, 100, 0, 50}, {"weight", &lb, 130, 0, 453.5f},
                        {"arm", &ft, 160, -30.47f, 30.47f}, {"int", &n, 190, 0, 999}};
    ASSERT_EQ(BTN_trace.rows.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const BTN_trace_row& t = BTN_trace.rows[i];
        EXPECT_EQ(t.kind, rows[i].kind);
        EXPECT_EQ(t.value, rows[i].value) << rows[i].kind;
        EXPECT_FLOAT_EQ(t.y, rows[i].y);
        EXPECT_NEAR(t.lo, rows[i].lo, 1e-3) << rows[i].kind;
        EXPECT_NEAR(t.hi, rows[i].hi, 1e-3) << rows[i].kind;
    }
    // The unit is already in the traced caption.
    EXPECT_EQ(BTN_trace.rows[1].caption, "w|(kg)");
    BTN_trace = BTN_trace_t();
}

// What a numeric field reports as the user's edit (BTN_note_edit, which marks
// the aircraft changed): a typed digit, an arrow step and a press above a
// cell, each once; a caret move and the every-frame clamping, never.
TEST_F(field_test, only_edits_are_reported_to_the_edit_hook)
{
    static int notes;
    void (*const kept)() = BTN_value_edited_hook;
    BTN_value_edited_hook = [] { ++notes; };
    struct row {
        const char* what;
        float start;
        std::vector<std::pair<int, int>> keys;
        int notes;
    };
    const row rows[] = {
        {"a digit typed", 12.3f, {{'7', '7'}}, 1},
        {"the same digit typed", 12.3f, {{'1', '1'}}, 0},
        {"an up arrow", 12.3f, {{0, 38}}, 1},
        {"the caret moved", 12.3f, {{0, 39}, {0, 37}}, 0},
        {"nothing: a value out of range clamped", 900.0f, {}, 0},
    };
    for (const row& r : rows) {
        float v = r.start;
        notes = 0;  // a click in the digits takes the focus and edits nothing
        click_cell(&v, 1);
        for (auto [ch, code] : r.keys) BTN_key_to_focus(ch, code, 8);
        begin_idle_frame();
        draw(&v);
        EXPECT_EQ(notes, r.notes) << r.what;
    }
    float v = 1.0f;
    notes = 0;
    begin_test_frame(test_mouse{115, 110, 1});
    BTN_float_field(100, 100, &v, 3, 2, 0, 9, "x", nullptr);
    EXPECT_EQ(notes, 1) << "a press above a cell";
    BTN_value_edited_hook = kept;
}
