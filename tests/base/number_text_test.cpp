#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

#include "base/number_text.h"
#include "base/panel_strings.h"
#include "support/test_support.h"
#include "platform/plat_numbers.h"

namespace {

std::string printf_text(const char* format, double v)
{
    char text[400];
    plat::snprintf_c(text, sizeof text, format, v);
    return text;
}

std::string fixed(double v, int decimals)
{
    char text[number_text_max];
    return std::string(text, fixed_text(text, v, decimals));
}

std::string float_fixed(float v, int decimals)
{
    char text[number_text_max];
    return std::string(text, float_fixed_text(text, v, decimals));
}

float float_of_bits(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Floats where "%.1f" and "%.9f" are hardest to get right: ties at the last
// place, values just beside them, the ends of the range, signed zeros,
// subnormals, whole numbers past 2^23 and past 2^64, and the non-numbers.
const float edge_floats[] = {
    0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 0.25f, 0.125f, 2.5f, 3.5f, 0.1f, 0.2f, 0.3f, 1e-10f, -1e-10f,
    5e-10f, -5e-10f, 4.9999997e-10f, 5.0000004e-10f, 1.5e-9f, 2.5e-9f,
    0.0009765625f,  // 2^-10: exactly halfway at nine places, rounds to even
    0.0029296875f, 1.0009765625f, 7.0004882812f, 8388607.5f, 8388608.0f, 8388609.0f, 16777216.0f,
    16777217.0f, 123456.789f, -123456.789f, 0.999999999f, 0.9999999f, 9.9999999e-10f, 1e-45f,
    -1e-45f, 1.17549435e-38f, 3.40282347e38f, -3.40282347e38f, 1.8446744e19f, 4294967296.0f,
    // where the value times 10^9 crosses 2^64
    1.8446742e10f, 1.8446743e10f, 1.8446744e10f, 1.8446746e10f, -1.8446744e10f, 1.8446744e11f,
    std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
};

}  // namespace

// Every decimal count on the edge values, then the bit patterns of a sweep
// over the whole float range, each against the C library's own text.
TEST(NumberText, FixedTextIsPrintfText)
{
    for (float f : edge_floats)
        for (int d = 0; d <= 9; ++d) {
            const std::string want = printf_text(("%." + std::to_string(d) + "f").c_str(), f);
            EXPECT_EQ(fixed(f, d), want) << f << " with " << d;
            EXPECT_EQ(float_fixed(f, d), want) << f << " with " << d;
        }
    uint32_t bits = 1;
    for (int i = 0; i < 400000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        const float f = float_of_bits(bits);
        for (int d : {1, 6, 9}) {
            const std::string want = printf_text(d == 1 ? "%.1f" : d == 6 ? "%.6f" : "%.9f", f);
            ASSERT_EQ(float_fixed(f, d), want) << std::hex << bits << " with " << std::dec << d;
            if (i % 8 == 0) {
                ASSERT_EQ(fixed(f, d), want) << std::hex << bits << " with " << std::dec << d;
            }
        }
    }
    // Every float between 0 and 8 with the low mantissa bits all set or all
    // clear is a tie or next to one at some place.
    for (uint32_t b = 0x3A800000u; b < 0x41000000u; b += 0x1FFu) {
        const float f = float_of_bits(b);
        ASSERT_EQ(float_fixed(f, 9), printf_text("%.9f", f)) << std::hex << b;
    }
    EXPECT_EQ(fixed(1e300, 1), printf_text("%.1f", 1e300));
}

TEST(NumberText, IntTextIsPrintfText)
{
    const int64_t cases[] = {0, 1, -1, 9, 10, -10, 255, 256, 2147483647, -2147483647 - 1, 1234567890123LL,
                             std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    for (int64_t v : cases) {
        char text[24], want[32];
        std::snprintf(want, sizeof want, "%lld", static_cast<long long>(v));
        EXPECT_EQ(std::string(text, int_text(text, v)), want);
    }
}

// The parsers against strtod and strtol, on the forms the fast paths take
// and on every form they hand over.
TEST(NumberText, ParsersMatchTheCLibrary)
{
    const char* texts[] = {
        "0", "-0", "1", "-1", "42", "0.1", "0.100000001", "-0.250000000", "2.500000000", "16777216.0",
        "3.4028235e38", "1e39", "-1e400", "1e-400", "4.9e-324", "2.4703282292062327e-324", ".5", "-.5", "5.",
        "1e", "1e+", "1.5e3", "1.5E-3", "  12.5", "\t-3", "+7", "+0.5", "0x10", "-0x1p3", "0X1.8", "inf",
        "-inf", "INFINITY", "nan", "-nan", "NaN(123)", "", "-", "+", ".", "abc", "12abc", "1.2.3", "- 1",
        "123456789012345678", "1234567890123456789", "99999999999999999999999", "-9223372036854775808",
        "9223372036854775808", "00000000000000000000001", "3 4", "7\r\n",
        // around the plain decimal form's limits: 15 and 16 digits, 22 and 23 decimals
        "999999999999999", "9999999999999999", "-123456789.123456", "123456789.1234567", "9007199254740993",
        "0.0000000000000000000001", "0.00000000000000000000001", "1234567.000000000000000", "-0.0", "0.", "-5.",
        "1x", "0x", "-.", "2.5e", "0.500000000\r\nP", "000000000000000000000.5",
        "567192180008.93866", "1471395822448016.3", "80589175.250184316",  // 17 digits: past 2^53
        "0.1000000000000000055511151231257827021181583404541015625",
        "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330"
        "286416692887910943214763598789591582434429316209389917098542993519005389049810016117843617616149",
    };
    for (const char* t : texts) {
        const double want = plat::strtod_c(t, nullptr);
        const double got = parse_double(t);
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(got)) << t;
        else
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << t << ": " << got << " against " << want;
        EXPECT_EQ(parse_long(t), std::strtol(t, nullptr, 10)) << t;
    }
    // Every text the writer makes reads back as strtod reads it.
    uint32_t bits = 7;
    for (int i = 0; i < 200000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        const float f = float_of_bits(bits);
        if (!std::isfinite(f)) continue;
        char text[number_text_max + 1];
        text[float_fixed_text(text, f, (i & 1) ? 9 : 6)] = '\0';
        ASSERT_EQ(parse_double(text), plat::strtod_c(text, nullptr)) << text;
    }
}

// The lines of the panel text go through stream_printf: its own handling of
// "%s", "%d" and "%f" must give printf's characters.
TEST(NumberText, StreamPrintfIsPrintf)
{
    const double values[] = {0.0, -0.0, 1.0, -1.5, 0.1f, 1e-7, -5e-7, 0.0000005, 123456.789f, 3.4e38,
                             1e300, 2.5e-7, std::nan(""), -std::numeric_limits<double>::infinity()};
    for (double v : values) {
        for (int i : {0, -7, 2147483647}) {
            std::ostringstream out;
            stream_printf(out, "KEY_FRAME %f %d %s %%", v, i, "name");
            char want[512];
            plat::snprintf_c(want, sizeof want, "KEY_FRAME %f %d %s %%", v, i, "name");
            EXPECT_EQ(out.str(), want) << v;
        }
    }
    std::ostringstream out;
    stream_printf(out, "%5.2f|%x", 3.14159, 255);
    EXPECT_EQ(out.str(), " 3.14|ff");
}

// Under a locale whose decimal point is a comma, as a library may set it for
// a user's language, numbers are written and read with a point: also the
// forms the fast paths leave to the C library (white space, a plus sign,
// values out of range).
TEST(number_text, a_comma_locale_changes_no_number)
{
    comma_locale_scope comma;
    ASSERT_TRUE(comma.active()) << "the locale de_DE.UTF-8 is missing: scripts/deps.sh makes it";
    const struct {
        const char* text;
        double value;
    } read[] = {{"1.5", 1.5},       {" 1.5", 1.5},       {"+2.25", 2.25},  {"\t-0.125", -0.125},
                {"1,5", 1.0},       {"0x1.8p1", 3.0},    {"1.5e400", HUGE_VAL}, {"-1.5e400", -HUGE_VAL}};
    for (const auto& r : read) EXPECT_EQ(parse_double(r.text), r.value) << r.text;
    EXPECT_EQ(parse_long(" +12"), 12);
    char out[number_text_max];
    EXPECT_EQ(std::string(out, fixed_text(out, -2.5, 3)), "-2.500");
    EXPECT_EQ(std::string(out, float_fixed_text(out, 0.75f, 2)), "0.75");
}

// One reading of a number's text for every field of the program's files:
// what is a number, whether it is whole, and its value when it is.
TEST(number_text, decimal_text_is_one_form_for_every_field)
{
    const int other = -1;
    struct {
        const char* text;
        int kind;  // decimal_kind
        bool whole;
        int64_t value;  // whole and not overflow
        bool overflow;
        int mantissa;   // bytes before the exponent
        int exponent;
    } cases[] = {
        {"0", decimal_number, true, 0, false, 1, 0},
        {"-42", decimal_number, true, -42, false, 3, 0},
        {"+5", decimal_number, true, 5, false, 2, 0},
        {"5 ", decimal_number, true, 5, false, 1, 0},     // blanks after it, as a hand edit leaves them
        {" \t7", decimal_number, true, 7, false, 3, 0},  // and before it
        {"2147483648", decimal_number, true, 2147483648LL, false, 10, 0},
        {"99999999999999999999", decimal_number, true, 0, true, 20, 0},
        {"1.5", decimal_number, false, 0, false, 3, 0},
        {".5", decimal_number, false, 0, false, 2, 0},
        {"5.", decimal_number, false, 0, false, 2, 0},
        {"1e3", decimal_number, false, 0, false, 1, 3},
        {"-2.5E-7", decimal_number, false, 0, false, 4, -7},
        {"1e39", decimal_number, false, 0, false, 1, 39},
        {"1e+999999", decimal_number, false, 0, false, 1, 99999},
        {"", decimal_empty, false, 0, false, 0, 0},
        {"  ", decimal_empty, false, 0, false, 0, 0},
        {"nan", decimal_not_finite, false, 0, false, 0, 0},
        {"-NaN", decimal_not_finite, false, 0, false, 0, 0},
        {"+INF", decimal_not_finite, false, 0, false, 0, 0},
        {"infinity", decimal_not_finite, false, 0, false, 0, 0},
        {"info", other, false, 0, false, 0, 0},
        {"0x10", other, false, 0, false, 0, 0},
        {"12abc", other, false, 0, false, 0, 0},
        {"1,5", other, false, 0, false, 0, 0},
        {"1.2.3", other, false, 0, false, 0, 0},
        {"1e", other, false, 0, false, 0, 0},
        {"e3", other, false, 0, false, 0, 0},
        {"-", other, false, 0, false, 0, 0},
        {".", other, false, 0, false, 0, 0},
        {"--3", other, false, 0, false, 0, 0},
        {"5-", other, false, 0, false, 0, 0},
        {"3 4", other, false, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const char* end = c.text + std::strlen(c.text);
        const decimal_text d = read_decimal_text(c.text, end);
        EXPECT_EQ(static_cast<int>(d.kind), c.kind == other ? static_cast<int>(decimal_other) : c.kind);
        if (d.kind != decimal_number) continue;
        EXPECT_EQ(d.whole, c.whole);
        EXPECT_EQ(d.mantissa_end - c.text, c.mantissa);
        EXPECT_EQ(d.exponent, c.exponent);
        if (!c.whole) continue;
        EXPECT_EQ(d.overflow, c.overflow);
        if (!c.overflow) {
            EXPECT_EQ(d.whole_value, c.value);
        }
    }
}
