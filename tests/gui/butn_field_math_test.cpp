// The numeric fields' arithmetic on its own: what the cells can show, the
// step of each cell, typing over a digit, and the every-frame limits.
#include <gtest/gtest.h>

#include <cmath>

#include "gui/butn_fields.h"

TEST(field_math, max_display_by_digit_count)
{
    struct row { int digits, decimals; double expected; };
    const row rows[] = {
        {0, 0, 0.09},       {1, 0, 9.0},        {2, 0, 99.0},          {3, 1, 99.9},
        {3, 0, 999.0},      {4, 1, 999.9},      {5, 2, 999.99},        {6, 0, 999999.0},
        {10, 0, 9999999999.0}, {11, 0, 1e10},
    };
    for (const row& r : rows)
        EXPECT_NEAR(BTN_max_display(r.digits, r.decimals), r.expected, r.expected * 1e-6)
            << r.digits << " digits, " << r.decimals << " decimals";
}

TEST(field_math, step_of_each_cell)
{
    // A 4-digit field with one decimal reads hundreds, tens, units, tenths.
    EXPECT_DOUBLE_EQ(BTN_field_step(4, 1, 0), 100.0);
    EXPECT_DOUBLE_EQ(BTN_field_step(4, 1, 1), 10.0);
    EXPECT_DOUBLE_EQ(BTN_field_step(4, 1, 3), 0.1);
    EXPECT_DOUBLE_EQ(BTN_field_step(3, 2, 1), 0.1);
    EXPECT_DOUBLE_EQ(BTN_field_step(3, 0, 2), 1.0);
}

TEST(field_math, typing_replaces_the_digit_under_the_caret)
{
    struct row { float value; int digits, decimals, caret, digit; float expected; };
    const row rows[] = {
        {12.3f, 4, 1, 2, 7, 17.3f},     // tens digit of r = 123
        {12.3f, 4, 1, 3, 9, 12.9f},     // tenths
        {12.3f, 4, 1, 0, 4, 412.3f},    // hundreds, from a leading zero
        {-12.3f, 4, 1, 1, 5, -52.3f},   // the sign stays
        {0.0f, 3, 0, 2, 8, 8.0f},
        {1.26f, 3, 1, 2, 0, 1.0f},      // the value is taken rounded to its decimals first
        {999.0f, 3, 0, 0, 0, 99.0f},
        {1234567890.0f, 10, 0, 0, 9, 9234567890.0f},
    };
    for (const row& r : rows)
        EXPECT_NEAR(BTN_field_type_digit(r.value, r.digits, r.decimals, r.caret, r.digit), r.expected,
                    std::fabs(r.expected) * 1e-6 + 1e-5)
            << r.value << " caret " << r.caret << " digit " << r.digit;
}

TEST(field_math, limits_clamp_then_show_then_round)
{
    struct row { float value; int digits, decimals; float min, max, expected; };
    const row rows[] = {
        {1.26f, 3, 1, 0, 100, 1.3f},        // rounded to one decimal
        {1.25f, 3, 1, 0, 100, 1.3f},        // halves go away from zero
        {-1.25f, 3, 1, -10, 100, -1.3f},
        {550.0f, 4, 1, 0, 500, 500.0f},     // range
        {-5.0f, 4, 1, 0, 500, 0.0f},
        {1234.5f, 3, 1, 0, 5000, 99.9f},    // what three cells show
        {-1234.5f, 3, 1, -5000, 5000, -99.9f},
        {45.35925f, 4, 1, 0, 999.9f, 45.4f},
    };
    for (const row& r : rows)
        EXPECT_NEAR(BTN_field_limit(r.value, r.digits, r.decimals, r.min, r.max), r.expected, 1e-5)
            << r.value;
}

TEST(field_math, unit_words_replace_every_double_dash)
{
    EXPECT_EQ(BTN_unit_caption("empty weight|(--) { weight of the plane in (--)", "kg"),
              "empty weight|(kg) { weight of the plane in (kg)");
    EXPECT_EQ(BTN_unit_caption("fin long arm|(--)", "ft"), "fin long arm|(ft)");
    EXPECT_EQ(BTN_unit_caption("no unit|(deg)", "m"), "no unit|(deg)");
    EXPECT_EQ(BTN_unit_caption("", "m"), "");
}
