// UTF-8 as the program reads it, one decoder for every layer: only the
// shortest form of a scalar value is a character.  An overlong form (C0 AF
// for "/"), a surrogate (ED A0 80), a value past U+10FFFF, a byte that
// cannot lead and a sequence cut short are bytes that are not UTF-8, each
// to be taken alone, so that no byte string passes for another's text.
#pragma once

#include <cstdint>

namespace plat {

// The length (1 to 4) of the character that begins at p, its code point in
// *c; 0 when the byte at p begins none (*c untouched).  Reads no byte at or
// past end, and none past the first that does not continue the character,
// so a string ended by a zero byte may pass an end 4 bytes on.
int utf8_char(const char* p, const char* end, uint32_t* c);

// Each byte of [begin, end) belongs to a character.
bool utf8_is_valid(const char* begin, const char* end);

}  // namespace plat
