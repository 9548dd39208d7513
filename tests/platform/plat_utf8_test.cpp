// The one UTF-8 decoder: every well-formed character at its boundaries, and
// every kind of byte string that is not UTF-8 taken as a lone byte.
#include <gtest/gtest.h>

#include <string>

#include "platform/plat_utf8.h"

TEST(Utf8Char, WellFormedCharactersAtTheirBoundaries)
{
    const struct {
        std::string bytes;
        uint32_t code;
    } cases[] = {
        {std::string(1, '\0'), 0},
        {"A", 0x41},
        {"\x7F", 0x7F},
        {"\xC2\x80", 0x80},              // the shortest two-byte form
        {"\xC3\xA9", 0xE9},              // é
        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},         // the shortest three-byte form
        {"\xED\x9F\xBF", 0xD7FF},        // just below the surrogates
        {"\xEE\x80\x80", 0xE000},        // just above them
        {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x90\x80\x80", 0x10000},   // the shortest four-byte form
        {"\xF0\x9F\x9A\x80", 0x1F680},   // rocket
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},  // the last code point
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        uint32_t code = 0xDEAD;
        // Followed by more text, and ending exactly at the end.
        const std::string followed = c.bytes + "z";
        EXPECT_EQ(plat::utf8_char(followed.data(), followed.data() + followed.size(), &code),
                  static_cast<int>(c.bytes.size()));
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(plat::utf8_char(c.bytes.data(), c.bytes.data() + c.bytes.size(), &code),
                  static_cast<int>(c.bytes.size()));
        EXPECT_TRUE(plat::utf8_is_valid(followed.data(), followed.data() + followed.size()));
    }
}

TEST(Utf8Char, WhatIsNotUtf8BeginsNoCharacter)
{
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"overlong 'a' in two bytes", "\xC1\xA1"},
        {"overlong '/' in two bytes", "\xC0\xAF"},
        {"overlong 'a' in three bytes", "\xE0\x81\xA1"},
        {"overlong U+07FF in three bytes", "\xE0\x9F\xBF"},
        {"overlong 'a' in four bytes", "\xF0\x80\x81\xA1"},
        {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF"},
        {"first high surrogate", "\xED\xA0\x80"},
        {"last low surrogate", "\xED\xBF\xBF"},
        {"U+110000", "\xF4\x90\x80\x80"},
        {"lead byte F5", "\xF5\x80\x80\x80"},
        {"lead byte F8 (five bytes)", "\xF8\x88\x80\x80\x80"},
        {"byte FF", "\xFF"},
        {"lone continuation byte", "\x80"},
        {"last continuation byte", "\xBF"},
        {"two-byte lead then a letter", "\xC3(x"},
        {"three-byte lead missing its last", "\xE2\x82z"},
        {"four-byte lead missing two", "\xF0\x9F" "ab"},
        {"three-byte lead cut by the end", "\xE2\x82"},
        {"lead followed by a lead", "\xC3\xC3\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t code = 0xDEAD;
        EXPECT_EQ(plat::utf8_char(c.bytes.data(), c.bytes.data() + c.bytes.size(), &code), 0);
        EXPECT_EQ(code, 0xDEADu) << "no code point given";
        const std::string in_name = "Pl" + c.bytes + "ne";
        EXPECT_FALSE(plat::utf8_is_valid(in_name.data(), in_name.data() + in_name.size()));
    }
    // A sequence is never read past the end given, even when the bytes
    // beyond would complete it.
    const char rocket[] = "\xF0\x9F\x9A\x80";
    uint32_t code = 0;
    for (int cut = 1; cut < 4; ++cut) EXPECT_EQ(plat::utf8_char(rocket, rocket + cut, &code), 0) << cut;
    EXPECT_EQ(plat::utf8_char(rocket, rocket, &code), 0);
}
