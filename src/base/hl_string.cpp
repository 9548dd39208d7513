#include "base/hl_string.h"

#include <cstring>

#include "base/alert.h"

size_t check_str_len(const char* s)
{
    size_t n = std::strlen(s);
    if (n >= hl_max_string)
        alert_box(0, "String too long!", s, "", "", 3, "c:\\code\\design\\ravidid\\genh\\hl_string", 186);
    return n;
}

int strip_extension(char* s)
{
    size_t n = check_str_len(s);
    if (n > 4 && s[n - 4] == '.') {
        s[n - 4] = 0;
        return 1;
    }
    return 0;
}

void strcpy_checked(const char* source, char* destination)
{
    if (!source) return;
    size_t n = check_str_len(source);
    std::memcpy(destination, source, n + 1);
}

void int_to_text(long long value, std::string& out, int width, int mode, int force_minus)
{
    out.clear();
    if (value < 0 || force_minus)
        out += '-';
    else if (mode == 3)
        out += '+';
    // The magnitude in unsigned arithmetic, so the most negative value works.
    const unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    // At most eight places: higher digits are dropped, as the number fields
    // that use this have at most eight cells.
    const bool pads = mode == 1 || mode == 2 || mode == 3;
    const char pad = mode == 2 ? ' ' : '0';
    unsigned long long place = 10000000;
    for (int digits = 8; digits >= 2; --digits, place /= 10) {
        const bool reached = magnitude >= place;
        if (!(reached || (pads && width >= digits))) continue;
        out += reached ? static_cast<char>('0' + (magnitude / place) % 10) : pad;
    }
    out += static_cast<char>('0' + magnitude % 10);
}
