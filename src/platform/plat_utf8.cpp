#include "platform/plat_utf8.h"

namespace plat {

int utf8_char(const char* p, const char* end, uint32_t* c)
{
    if (p >= end) return 0;
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    const unsigned char b = u[0];
    if (b < 0x80) {
        *c = b;
        return 1;
    }
    // The lead byte gives the length and the range the second byte must be
    // in: that range alone rules out the overlong forms (E0 80..9F, F0
    // 80..8F), the surrogates (ED A0..BF) and the values past U+10FFFF (F4
    // 90..BF); C0, C1 and F5 to FF lead nothing.
    int n;
    unsigned char lo = 0x80, hi = 0xBF;
    uint32_t v;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        v = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        v = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        v = b & 0x07;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (int i = 1; i < n; ++i) {
        if (p + i >= end) return 0;
        const unsigned char k = u[i];
        if (k < lo || k > hi) return 0;
        lo = 0x80;
        hi = 0xBF;
        v = (v << 6) | (k & 0x3F);
    }
    *c = v;
    return n;
}

bool utf8_is_valid(const char* begin, const char* end)
{
    uint32_t c;
    for (const char* p = begin; p < end;) {
        const int n = utf8_char(p, end, &c);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

}  // namespace plat
