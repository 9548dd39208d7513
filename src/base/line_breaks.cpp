/*
 * Checks how many bytes remain before reading each further one, so a multi-byte break cut off at
 * the end gives 0.
 */
#include "base/line_breaks.h"

int line_break_length(const char* p, const char* end)
{
    if (!p || p >= end) return 0;
    const auto u = [p](int i) { return static_cast<unsigned char>(p[i]); };
    if (u(0) == '\r') return end - p >= 2 && u(1) == '\n' ? 2 : 1;
    if (u(0) == '\n') return 1;
    if (u(0) == 0xC2 && end - p >= 2 && u(1) == 0x85) return 2;                                    // NEL
    if (u(0) == 0xE2 && end - p >= 3 && u(1) == 0x80 && (u(2) == 0xA8 || u(2) == 0xA9)) return 3;  // U+2028, U+2029
    return 0;
}
