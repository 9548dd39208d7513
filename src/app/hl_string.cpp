/*
 * Measures, trims and copies C strings and formats integers; copying and trimming both go through
 * one length check, which warns about long text but does not shorten it.
 */
#include "app/hl_string.h"

#include <cstring>

#include "app/alert.h"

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
    // Only a dot exactly fourth from the end counts: "a.txt" becomes "a", while ".txt" and
    // "a.jpeg" stay.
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

void int_to_text(long long value, std::string& out, int width, int pad_mode, bool force_minus)
{
    out.clear();
    if (value < 0 || force_minus) out += '-';
    else if (pad_mode == 3) out += '+';
    // Negating in unsigned arithmetic keeps the lowest long long from overflowing.
    unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    if (width > 8) width = 8;
    const char fill = pad_mode == 1 || pad_mode == 3 ? '0' : (pad_mode == 2 ? ' ' : 0);
    // Width leaves out the sign: -7 at width 3, mode 1, gives "-007".
    if (fill && static_cast<int>(digits.size()) < width) out.append(width - digits.size(), fill);
    out += digits;
}
