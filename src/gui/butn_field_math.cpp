// The arithmetic of the numeric fields: steps, typing over a digit, range
// and rounding, and the unit words of their captions.
#include <algorithm>
#include <cmath>

#include "gui/butn_fields.h"

namespace {
double pow10d(int n) { return std::pow(10.0, n); }
}  // namespace

float BTN_float_shown_at_most(double limit, int decimals)
{
    // The float nearest a limit of many digits may round to one digit more
    // (99,999,999.9 is 100,000,000 as a float).
    const double m = pow10d(decimals);
    float f = static_cast<float>(limit);
    while (f > 0 && std::round(static_cast<double>(f) * m) > std::round(limit * m)) f = std::nextafter(f, 0.0f);
    return f;
}

float BTN_max_display(int digits, int decimals)
{
    // 0.9, 9, 9.9, 9.99 ... with `digits` nines up to ten digits; 1 beyond.
    double factor;
    if (digits <= 0)
        factor = 0.9;
    else if (digits <= 10)
        factor = 10.0 - pow10d(1 - digits);
    else
        factor = 1.0;
    // A value the field holds: the cells show every float up to it.
    return BTN_float_shown_at_most(pow10d(digits - 1) / pow10d(decimals) * factor, decimals);
}

double BTN_field_step(int digits, int decimals, int cell)
{
    return pow10d(digits - cell - 1) / pow10d(decimals);
}

float BTN_field_limit(float value, int digits, int decimals, float min, float max)
{
    // A value that is not a number has no digits to show: it becomes 0,
    // then takes the range like any other.
    if (std::isnan(value)) value = 0.0f;
    if (value < min) value = min;
    if (value > max) value = max;
    const float c = BTN_max_display(digits, decimals);
    if (value < -c) value = -c;
    if (value > c) value = c;
    const double m = pow10d(decimals);
    // std::round takes halves away from zero.  The float nearest the
    // rounded value may lie past what the cells show: the largest value
    // they show stays.
    const float rounded = static_cast<float>(std::round(static_cast<double>(value) * m) / m);
    return std::clamp(rounded, -c, c);
}

std::string BTN_unit_caption(const std::string& caption, const char* unit)
{
    std::string out;
    std::string::size_type at = 0;
    for (;;) {
        const std::string::size_type hit = caption.find("(--)", at);
        if (hit == std::string::npos) break;
        out.append(caption, at, hit - at);
        out += "(";
        out += unit;
        out += ")";
        at = hit + 4;
    }
    out.append(caption, at, std::string::npos);
    return out;
}
