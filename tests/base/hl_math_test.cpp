/*
 * Checks the numeric helpers, the string helpers and the constants against values worked out by
 * hand. Most cases call one function and compare its result, and the sphere cases also test that
 * the points really lie inside. The random number generator keeps its state between calls, so the
 * test that uses it seeds it before relying on a value. Inputs that end the program are run as
 * death tests, which expect exit code 1 and a message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/constants.h"
#include "base/hl_math.h"
#include "base/hl_string.h"

TEST(HlMath, LineInterpolationAndSteps)
{
    EXPECT_FLOAT_EQ(interp_clamped(0, 10, 0, 20, 5), 15.0f);   // equal x: the mean
    EXPECT_FLOAT_EQ(interp_clamped(0, 0, 10, 100, 20), 100.0f);
    EXPECT_FLOAT_EQ(interp_linear(0, 0, 10, 100, 20), 200.0f);
    EXPECT_FLOAT_EQ(interp_clamped(0, 100, 10, 0, -5), 100.0f);  // falling line, clamped high end
    EXPECT_FLOAT_EQ(step_toward(1, 5, 0.5f), 1.5f);
    // The gap of 0.2 is smaller than the step of 0.5, so the result lands on the target instead of
    // passing it.
    EXPECT_FLOAT_EQ(step_toward(1, 0.8f, 0.5f), 0.8f);
    // Zero counts as positive, so a caller that multiplies by the sign does not lose its value.
    EXPECT_FLOAT_EQ(fsign(0), 1.0f);
    EXPECT_FLOAT_EQ(fsign(-0.1f), -1.0f);
    EXPECT_FLOAT_EQ(fhypot(3, 4), 5.0f);
    EXPECT_TRUE(int_in_range(3, 3, 5));
    EXPECT_FALSE(int_in_range(6, 3, 5));
}

TEST(HlMath, PowersAndDeadbands)
{
    // A plain pow of a negative base with a fractional exponent gives NaN; here the magnitude is
    // raised and the sign put back.
    EXPECT_NEAR(signed_pow(-8, 1.0f / 3.0f), -2.0f, 1e-5);
    EXPECT_FLOAT_EQ(signed_pow(0, 2), 0.0f);
    // For 0.75 and a band of 0.5, the excess 0.25 over 0.5 gives 0.5; 2.0 would give 3 and is held
    // at 1. With a band of 1.0 the excess of 0.5 comes back as it is.
    struct { float v, w, want; } cases[] = {
        {0.75f, 0.5f, 0.5f}, {-0.75f, 0.5f, -0.5f}, {0.4f, 0.5f, 0.0f}, {2.0f, 0.5f, 1.0f},
        {-2.0f, 0.5f, -1.0f}, {1.5f, 1.0f, 0.5f}, {-1.5f, 1.0f, -0.5f}};
    for (auto& c : cases) EXPECT_FLOAT_EQ(deadband_ratio(c.v, c.w), c.want) << c.v << " " << c.w;
    // The value is changed in place and the same pointer returned; the edge 0.5 itself still gives
    // 0.
    float halves[][2] = {{0.75f, 0.5f}, {-0.75f, -0.5f}, {-0.5f, 0.0f}, {0.5f, 0.0f}, {0.2f, 0.0f}, {3.0f, 1.0f}};
    for (auto& h : halves) {
        float v = h[0];
        EXPECT_EQ(deadband_half(&v), &v);
        EXPECT_FLOAT_EQ(v, h[1]) << h[0];
    }
}

TEST(HlMath, WrapInt)
{
    EXPECT_EQ(wrap_int(370, 0, 359), 10);
    EXPECT_EQ(wrap_int(-1, 0, 359), 359);
    // Both ends belong to the range, so the span is 360: -721 + 3 * 360 = 359.
    EXPECT_EQ(wrap_int(-721, 0, 359), 359);
    EXPECT_EQ(wrap_int(5, 5, 4), 5);  // empty range gives lo
}

TEST(HlMath, RandomNumbersStayInRange)
{
    hl_srand(1);
    int first = hl_rand();
    EXPECT_EQ(first, 41);  // the classic 15-bit generator seeded with 1
    for (int i = 0; i < 10000; ++i) {
        int r = hl_rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, hl_rand_max);
        int k = rand_range(-3, 7);
        ASSERT_GE(k, -3);
        ASSERT_LE(k, 7);
    }
    hl_srand(5);
    int before = hl_rand();
    hl_srand(5);
    // Seeding again and then matching the earlier first number shows that a range of one value
    // leaves the sequence where it was.
    EXPECT_EQ(rand_range(3, 3), 3);  // draws nothing
    EXPECT_EQ(hl_rand(), before);
}

TEST(HlMathDeath, NegativeRandomRangeIsFatal)
{
    EXPECT_EXIT(rand_range(5, 2), ::testing::ExitedWithCode(1), "int rand range negative!");
}

TEST(HlMath, Spheres)
{
    float a[4] = {0, 0, 0, 1}, b[4] = {3, 0, 0, 1};
    merge_bounding_sphere(a, b, 0);
    // The spheres reach from -1 to 4 along x, so the centre is 1.5 and the radius 2.5.
    EXPECT_FLOAT_EQ(a[0], 1.5f);
    EXPECT_FLOAT_EQ(a[1], 0.0f);
    EXPECT_FLOAT_EQ(a[3], 2.5f);

    float big[4] = {0, 0, 0, 5}, small[4] = {1, 0, 0, 1};
    merge_bounding_sphere(big, small, 10);  // contained: unchanged, no margin
    EXPECT_FLOAT_EQ(big[3], 5.0f);
    // A negative radius marks an empty sphere, which takes over the other one whole.
    float empty[4] = {0, 0, 0, -1};
    merge_bounding_sphere(empty, small, 0);
    EXPECT_FLOAT_EQ(empty[0], 1.0f);
    EXPECT_FLOAT_EQ(empty[3], 1.0f);
    merge_bounding_sphere(small, empty, 0);  // merging an empty sphere leaves dst
    EXPECT_FLOAT_EQ(small[3], 1.0f);

    // Points every 6 floats (position and normal).
    float pts[] = {1, 2, 3, 9, 9, 9, -1, 5, 0, 9, 9, 9, 4, -2, 1, 9, 9, 9};
    float mn[3], mx[3], s[4];
    // The stride counts floats, not bytes; a wrong one would let the 9s into the maximum.
    bounds_of_points(pts, 3, 6, mn, mx, s);
    EXPECT_FLOAT_EQ(mn[0], -1);
    EXPECT_FLOAT_EQ(mn[1], -2);
    EXPECT_FLOAT_EQ(mn[2], 0);
    EXPECT_FLOAT_EQ(mx[0], 4);
    EXPECT_FLOAT_EQ(mx[1], 5);
    EXPECT_FLOAT_EQ(mx[2], 3);
    for (int i = 0; i < 3; ++i) {
        const float* p = pts + i * 6;
        float d = std::sqrt((p[0] - s[0]) * (p[0] - s[0]) + (p[1] - s[1]) * (p[1] - s[1]) + (p[2] - s[2]) * (p[2] - s[2]));
        EXPECT_LE(d, s[3] + 1e-4f);
    }

    std::vector<float> cloud;
    for (int i = 0; i < 50; ++i) {
        cloud.push_back(std::sin(i * 1.3f) * 10);
        cloud.push_back(std::cos(i * 0.7f) * 4);
        cloud.push_back(i * 0.1f);
    }
    float once[4], best[4];
    bounding_sphere_of_points(cloud, 0, once);
    bounding_sphere_of_points(cloud, 20, best);
    // The larger second argument may shrink the sphere but must not make it bigger.
    EXPECT_LE(best[3], once[3]);
    for (size_t i = 0; i < cloud.size(); i += 3) {
        float dx = cloud[i] - best[0], dy = cloud[i + 1] - best[1], dz = cloud[i + 2] - best[2];
        EXPECT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), best[3] + 1e-3f);
    }
    // Filled with 7 beforehand, so a radius of 0 proves that an empty cloud still writes its
    // result.
    float none[4] = {7, 7, 7, 7};
    bounding_sphere_of_points({}, 5, none);
    EXPECT_EQ(none[3], 0.0f);
}

TEST(HlString, LengthsAndExtensions)
{
    char name[16] = "Cessn.acf";
    EXPECT_EQ(strip_extension(name), 1);
    EXPECT_STREQ(name, "Cessn");
    char bare[8] = ".acf";
    // With nothing before the dot the name stays whole and the result is 0.
    EXPECT_EQ(strip_extension(bare), 0);
    EXPECT_STREQ(bare, ".acf");

    // 499 characters is the longest length accepted.
    std::string s499(499, 'x');
    EXPECT_EQ(check_str_len(s499.c_str()), 499u);
    char dst[8] = "keep";
    strcpy_checked(nullptr, dst);
    EXPECT_STREQ(dst, "keep");
    strcpy_checked("", dst);
    EXPECT_STREQ(dst, "");
}

TEST(HlStringDeath, FiveHundredCharactersAreFatal)
{
    std::string s500(500, 'x');
    EXPECT_EXIT(check_str_len(s500.c_str()), ::testing::ExitedWithCode(1), "String too long!");
    // The buffer could hold all 500 characters, so it is the length limit that ends the program.
    char buf[600];
    EXPECT_EXIT(strcpy_checked(s500.c_str(), buf), ::testing::ExitedWithCode(1), "String too long!");
}

TEST(Constants, ConversionFactorsAreTheFloatValues)
{
    // Each derived factor is computed in single precision from the fixed
    // ones; the table gives them to seven digits.
    struct { float got, computed; double listed; } cases[] = {
        {deg_to_rad, 1.0f / 57.29578f, 0.01745329},
        {rpm_to_radsec, (1.0f / 57.29578f) * 6.0f, 0.1047198},
        {radsec_to_rpm, 1.0f / ((1.0f / 57.29578f) * 6.0f), 9.549295},
        {lbfft_to_nwtm, 4.444427f * 0.3048f, 1.354661},  // not the textbook 1.355818
        {nwtm_to_lbfft, 1.0f / (4.444427f * 0.3048f), 0.7381920},
        {inhg_to_hpa, 1.0f / 0.02952874f, 33.86531},
    };
    for (auto& c : cases) {
        // Compared exactly, so a factor worked out in double or in another order may differ in its
        // last bit and fail.
        EXPECT_EQ(c.got, c.computed);
        EXPECT_NEAR(c.got, c.listed, c.listed * 5e-7);  // the listed values carry seven digits
    }
    EXPECT_EQ(version_full, "Frambeck 10.11r3");
    EXPECT_EQ(version_short, "Frambeck 10.11");
    EXPECT_EQ(bitmaps_folder, "Resources/bitmaps/");
    EXPECT_EQ(preferences_folder, "Output/preferences/");
}
