// The standard atmosphere table against the standard's own values at a few
// heights, and its layers' shape between them.
#include <gtest/gtest.h>

#include <cmath>

#include "plane/std_atmosphere.h"

namespace {
const std_atmosphere_row& at(int metres) { return std_atmosphere[(metres + 5000) / 100]; }
}  // namespace

TEST(std_atmosphere, rows_agree_with_the_standard)
{
    struct row {
        int metres;
        double density, temperature, density_tolerance;  // relative
    };
    // Densities within 5 ppm up to 85900 m, 0.02 % where the two
    // formulations meet, 0.2 % above.  Temperatures within 0.001 K.
    const row rows[] = {
        {-5000, 1.93112, 47.5256, 5e-6},    {0, 1.225, 15.0, 5e-6},
        {5000, 0.736428, -17.4745, 5e-6},   {11000, 0.364802, -56.3765, 5e-6},
        {20000, 0.0889099, -56.5, 5e-6},    {47000, 0.00149652, -3.4659, 5e-6},
        {86000, 6.95857e-6, -86.2827, 2e-4}, {100000, 5.61236e-7, -78.0687, 2e-3},
        {120000, 2.22205e-8, 86.85, 2e-3},  {199900, 2.54961e-10, 581.143, 2e-3},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.metres);
        EXPECT_NEAR(at(r.metres).density, r.density, r.density * r.density_tolerance + 1e-12);
        EXPECT_NEAR(at(r.metres).temperature, r.temperature, 1.01e-3);
    }
    EXPECT_EQ(at(200000).density, 0.0f) << "the last row is cut to 0";
    EXPECT_NEAR(at(200000).temperature, 581.409, 1.01e-3);
    EXPECT_EQ(at(0).density, 1.225f);
    EXPECT_EQ(at(0).temperature, 15.0f);
}

TEST(std_atmosphere, isothermal_layers_and_falling_density)
{
    for (int m = 11100; m <= 20000; m += 100) EXPECT_EQ(at(m).temperature, -56.5f) << m;
    for (int m = 86000; m <= 91000; m += 100) EXPECT_NEAR(at(m).temperature, -86.2827f, 1e-4) << m;
    EXPECT_GT(at(91100).temperature, at(91000).temperature) << "warming above 91 km";
    // Density falls with every row, and never jumps where the
    // formulations meet.
    for (int i = 1; i < std_atmosphere_rows_count; ++i) {
        ASSERT_LT(std_atmosphere[i].density, std_atmosphere[i - 1].density) << i;
        ASSERT_TRUE(std::isfinite(std_atmosphere[i].temperature)) << i;
    }
    const float ratio_below = at(86000).density / at(85900).density;
    const float ratio_above = at(86100).density / at(86000).density;
    EXPECT_NEAR(ratio_above, ratio_below, 0.002f);
}
