// The bytes of a typed character.
#include "gui/textedit/text_keys.h"

// Encodes a code point as UTF-8: the first byte's high bits tell the length, each later byte
// carries six bits, so U+00E9 becomes C3 A9. Past U+10FFFF nothing is written and the value itself
// returns, so check for a count above 4.
int BTN_utf8_encode(unsigned cp, char* out)
{
    auto b = [](unsigned v) { return static_cast<char>(static_cast<unsigned char>(v)); };
    if (cp < 0x80) {
        out[0] = b(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = b(0xC0 | (cp >> 6));
        out[1] = b(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp <= 0xFFFF) {
        out[0] = b(0xE0 | (cp >> 12));
        out[1] = b(0x80 | ((cp >> 6) & 0x3F));
        out[2] = b(0x80 | (cp & 0x3F));
        return 3;
    }
    if (cp <= 0x10FFFF) {
        out[0] = b(0xF0 | (cp >> 18));
        out[1] = b(0x80 | ((cp >> 12) & 0x3F));
        out[2] = b(0x80 | ((cp >> 6) & 0x3F));
        out[3] = b(0x80 | (cp & 0x3F));
        return 4;
    }
    return static_cast<int>(cp);
}
