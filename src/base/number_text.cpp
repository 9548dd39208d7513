#include "base/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "base/log.h"
#include "platform/plat_numbers.h"

size_t int_text(char* out, int64_t value)
{
    return static_cast<size_t>(std::to_chars(out, out + 24, value).ptr - out);
}

size_t fixed_text(char* out, double value, int decimals)
{
    if (decimals < 0 || decimals > 17) decimals = decimals < 0 ? 0 : 17;
    // to_chars gives printf's digits for finite values; printf's spelling
    // of the others is kept as it is.
    if (std::isnan(value)) {
        const char* t = std::signbit(value) ? "-nan" : "nan";
        std::memcpy(out, t, std::strlen(t));
        return std::strlen(t);
    }
    if (std::isinf(value)) {
        const char* t = value < 0 ? "-inf" : "inf";
        std::memcpy(out, t, std::strlen(t));
        return std::strlen(t);
    }
    auto r = std::to_chars(out, out + number_text_max, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return static_cast<size_t>(plat::snprintf_c(out, number_text_max, "%.*f", decimals, value));
    return static_cast<size_t>(r.ptr - out);
}

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }

const uint64_t powers_of_ten[10] = {1,         10,         100,         1000,         10000,
                                    100000,    1000000,    10000000,    100000000,    1000000000};

// v as exactly `width` digits, leading zeros kept.
void put_digits(char* out, uint64_t v, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
}
}  // namespace

size_t float_fixed_text(char* out, float value, int decimals)
{
    if (decimals < 0 || decimals > 9 || !std::isfinite(value)) return fixed_text(out, value, decimals);
    // value = mantissa * 2^exponent exactly, with a mantissa below 2^24.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 31) != 0;
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    uint64_t mantissa = bits & 0x7FFFFF;
    int exponent;
    if (biased == 0) {
        exponent = -149;  // zero and the subnormals
    } else {
        mantissa |= 0x800000;
        exponent = biased - 150;
    }
    // Whole numbers of more than 64 bits go the general way.
    if (exponent > 39) return fixed_text(out, value, decimals);

    // q = value * 10^decimals, rounded to the nearest integer, ties to even
    // (printf's rounding of the exact binary value).
    const uint64_t scale = powers_of_ten[decimals];
    unsigned __int128 q;
    if (exponent >= 0) {
        q = static_cast<unsigned __int128>(mantissa << exponent) * scale;
    } else {
        const uint64_t scaled = mantissa * scale;  // below 2^24 * 10^9 < 2^54
        const int shift = -exponent;
        if (shift >= 64) {
            q = 0;  // below a half unit of the last place: rounds to zero
        } else {
            uint64_t q64 = scaled >> shift;
            const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
            const uint64_t half = uint64_t{1} << (shift - 1);
            if (rest > half || (rest == half && (q64 & 1))) ++q64;
            q = q64;
        }
    }
    // A scaled value below 2^64 (every value below 1.8e19 / 10^decimals)
    // takes the 64-bit division, far cheaper than the 128-bit one; the two
    // precisions the aircraft file writes divide by a constant.
    uint64_t whole, fraction;
    if ((q >> 64) == 0) {
        const uint64_t q64 = static_cast<uint64_t>(q);
        if (decimals == 9) {
            whole = q64 / 1000000000u;
            fraction = q64 % 1000000000u;
        } else if (decimals == 1) {
            whole = q64 / 10u;
            fraction = q64 % 10u;
        } else {
            whole = q64 / scale;
            fraction = q64 % scale;
        }
    } else {
        const unsigned __int128 w = q / scale;
        if (w > static_cast<unsigned __int128>(UINT64_MAX)) return fixed_text(out, value, decimals);
        whole = static_cast<uint64_t>(w);
        fraction = static_cast<uint64_t>(q % scale);
    }
    char* o = out;
    if (negative) *o++ = '-';
    o = std::to_chars(o, o + 24, whole).ptr;
    if (decimals > 0) {
        *o++ = '.';
        put_digits(o, fraction, decimals);
        o += decimals;
    }
    return static_cast<size_t>(o - out);
}

long parse_long(const char* text)
{
    // The common form, an optional minus and up to 18 digits, is summed
    // here; anything else (white space, "+", overflow) goes to strtol.
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    const char* digits = p;
    int64_t v = 0;
    while (is_digit(*p) && p - digits < 18) v = v * 10 + (*p++ - '0');
    if (p == digits || is_digit(*p)) return plat::strtol_c(text, nullptr, 10);
    return static_cast<long>(negative ? -v : v);
}

namespace {
// 10^0 .. 10^22: every one exactly a double.
const double exact_powers_of_ten[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The plain decimal form the program writes, [-]digits[.digits] followed by
// anything but a digit, an exponent or a hexadecimal mark, with at most 15
// significant digits: then the digits are a whole number below 2^53 and the
// power of ten divides it exactly rounded, which is strtod's result.  False
// for any other text.
bool parse_plain_decimal(const char* text, double* out)
{
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    uint64_t digits = 0;
    int count = 0;  // digits summed, leading zeros not counted
    int decimals = 0;
    const char* start = p;
    for (; is_digit(*p); ++p) {
        if (digits == 0 && *p == '0') continue;
        if (++count > 15) return false;
        digits = digits * 10 + static_cast<uint64_t>(*p - '0');
    }
    const bool whole_digits = p != start;
    if (*p == '.') {
        ++p;
        const char* fraction = p;
        for (; is_digit(*p); ++p) {
            ++decimals;
            if (digits == 0 && *p == '0') continue;
            if (++count > 15) return false;
            digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        }
        if (!whole_digits && p == fraction) return false;  // "." or "-."
    } else if (!whole_digits) {
        return false;
    }
    if (decimals > 22 || *p == 'e' || *p == 'E' || *p == 'x' || *p == 'X') return false;
    const double v = static_cast<double>(digits) / exact_powers_of_ten[decimals];
    *out = negative ? -v : v;
    return true;
}
}  // namespace

double parse_double(const char* text)
{
    double v = 0;
    if (parse_plain_decimal(text, &v)) return v;
    // from_chars reads what strtod reads, except leading white space, a
    // "+" and hexadecimal numbers; those, text without a number and values
    // out of range go to strtod.
    const char* p = text;
    if (*p == '-') ++p;
    if (is_digit(*p) || *p == '.') {
        if (!(p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))) {
            auto r = std::from_chars(text, text + std::strlen(text), v, std::chars_format::general);
            if (r.ec == std::errc()) return v;
        }
    }
    return plat::strtod_c(text, nullptr);
}

double read_float_chars(const char* begin, const char* end)
{
    double sign = 1.0, sum = 0.0;
    bool decimals = false;
    int count = 0;
    for (const char* c = begin; c < end; ++c) {
        if (*c == '-') {
            sign = -1.0;
        } else if (*c == '+') {
            sign = 1.0;
        } else if (*c == '.') {
            decimals = true;
        } else {
            sum = sum * 10.0 + static_cast<double>(static_cast<unsigned char>(*c) - 48);
            if (decimals) ++count;
        }
    }
    const float scale = static_cast<float>(std::pow(10.0, count));
    // More decimals than a float's range (a value below 1e-38 written out
    // in full): the division is made in double, so the value is not lost.
    if (std::isinf(scale)) return sum / std::pow(10.0, count) * sign;
    return sum / static_cast<double>(scale) * sign;
}

namespace {
bool is_blank_char(char c) { return c == ' ' || c == '\t'; }

// Whether [c, end) spells word (lower case) in any case.
bool spells(const char* c, const char* end, const char* word)
{
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(end - c) != n) return false;
    for (size_t i = 0; i < n; ++i)
        if ((c[i] | 0x20) != word[i]) return false;
    return true;
}
}  // namespace

decimal_text read_decimal_text(const char* begin, const char* end)
{
    decimal_text d;
    while (end > begin && is_blank_char(end[-1])) --end;
    const char* c = begin;
    while (c < end && is_blank_char(*c)) ++c;
    if (c == end) {
        d.kind = decimal_empty;
        return d;
    }
    const bool minus = *c == '-';
    if (*c == '-' || *c == '+') ++c;
    if (spells(c, end, "nan") || spells(c, end, "inf") || spells(c, end, "infinity")) {
        d.kind = decimal_not_finite;
        return d;
    }
    int64_t v = 0;
    bool over = false, digits = false, point = false;
    for (; c < end; ++c) {
        if (is_digit(*c)) {
            digits = true;
            if (!point) {
                if (v > (INT64_MAX - 9) / 10) over = true;
                if (!over) v = v * 10 + (*c - '0');
            }
        } else if (*c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return d;
    const char* mantissa_end = c;
    int exponent = 0;
    if (c < end && (*c == 'e' || *c == 'E')) {
        ++c;
        const bool negative = c < end && *c == '-';
        if (c < end && (*c == '-' || *c == '+')) ++c;
        const char* first = c;
        for (; c < end && is_digit(*c); ++c)
            if (exponent < 99999) exponent = exponent * 10 + (*c - '0');
        if (c == first) return d;
        if (exponent > 99999) exponent = 99999;
        if (negative) exponent = -exponent;
    }
    if (c != end) return d;
    d.kind = decimal_number;
    d.mantissa_end = mantissa_end;
    d.exponent = exponent;
    d.whole = !point && mantissa_end == end;
    if (d.whole) {
        d.overflow = over;
        d.whole_value = minus ? -v : v;
    }
    return d;
}

float finite_for_file(float value, const char* what)
{
    if (std::isfinite(value)) return value;
    const float written = std::isnan(value) ? 0.0f : std::copysign(std::numeric_limits<float>::max(), value);
    char was[number_text_max], now[number_text_max];
    log_stream << "WARNING: " << what << " is " << std::string(was, float_fixed_text(was, value, 1))
               << ", no finite number; it was written as " << std::string(now, float_fixed_text(now, written, 1))
               << ".\n";
    return written;
}
