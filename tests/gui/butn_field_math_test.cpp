// The numeric fields' arithmetic on its own: what the cells can show, the
// step of each cell, typing over a digit, and the every-frame limits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

// What a field shows is the value it leaves, for every size of field and
// every value a record may hold: not a number, infinities, values past
// what the cells show and the largest they show.  The cells show the value
// rounded to the decimals, one digit per cell (as the field draws it); every
// digit of it falls in a cell, and the float of the number shown is the
// value kept, so a save writes what the field showed.  A field of nine
// digits and one decimal (the weights) leaves 99,999,992.0, not the float
// 100,000,000 whose leading 1 no cell shows.
TEST(field_math, the_cells_show_the_value_kept)
{
    const float inf = std::numeric_limits<float>::infinity();
    for (int digits = 1; digits <= 10; ++digits) {
        for (int decimals = 0; decimals < digits && decimals <= 3; ++decimals) {
            const double m = std::pow(10.0, decimals);
            const double display_max = (std::pow(10.0, digits) - 1) / m;  // 99.9 for 3 digits, 1 decimal
            const float values[] = {std::nanf(""), inf, -inf, 1e30f, -1e30f, static_cast<float>(display_max),
                                    std::nextafter(static_cast<float>(display_max), inf), 12.34f, -0.05f};
            for (const float v : values) {
                SCOPED_TRACE(testing::Message() << v << " in " << digits << " digits, " << decimals << " decimals");
                const float kept = BTN_field_limit(v, digits, decimals, -inf, inf);
                ASSERT_TRUE(std::isfinite(kept));
                if (std::isnan(v)) {
                    EXPECT_EQ(kept, 0.0f);
                }
                const double shown = std::trunc(std::fabs(double(kept)) * m + 0.5);  // the digits drawn
                EXPECT_LT(shown, std::pow(10.0, digits)) << "a digit falls outside the cells";
                EXPECT_EQ(static_cast<float>(shown / m), std::fabs(kept)) << "the cells show another value";
            }
        }
    }
    EXPECT_EQ(BTN_field_limit(1e9f, 9, 1, 0, BTN_max_display(9, 1)), 99999992.0f);
    EXPECT_EQ(BTN_max_display(3, 1), 99.9f);  // the float nearest a small maximum stays
}
