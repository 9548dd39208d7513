// The numeric fields driven frame by frame with real input: typing, caret,
// arrow and mouse steps, the every-frame limits, and the unit variants.
#include <gtest/gtest.h>

#include <climits>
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

TEST_F(field_test, every_frame_rounds_and_clamps_without_counting_a_change)
{
    struct row { float start; int digits, decimals; float min, max, expected; };
    const row rows[] = {{1.26f, 3, 1, 0, 100, 1.3f}, {1234.5f, 3, 1, 0, 5000, 99.9f}, {-3, 3, 1, 0, 50, 0}};
    for (const row& r : rows) {
        float v = r.start;
        begin_idle_frame();
        EXPECT_EQ(BTN_float_field(100, 100, &v, r.digits, r.decimals, r.min, r.max, "x", nullptr), 0);
        EXPECT_NEAR(v, r.expected, 1e-5) << r.start;
    }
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

    // A weight beyond what the cells show is pulled in even without an edit.
    float heavy = 30000.0f;
    begin_idle_frame();
    BTN_weight_field(100, 100, &heavy, 4, 1, "w");
    EXPECT_NEAR(heavy, 999.9f * kg_to_lb, 1e-2);
}

TEST_F(field_test, weight_in_pounds_is_edited_directly)
{
    float lb = 100.04f;
    begin_idle_frame();
    BTN_weight_field(100, 100, &lb, 4, 1, "w|(--) { in (--)");
    EXPECT_FLOAT_EQ(lb, 100.0f);  // rounded in its own unit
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
    const row rows[] = {{"float", &f, 100, 0, 50}, {"weight", &lb, 130, 0, 999.9f},
                        {"arm", &ft, 160, -99.99f, 99.99f}, {"int", &n, 190, 0, 999}};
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
