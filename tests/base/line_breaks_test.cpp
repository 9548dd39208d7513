// Where a line ends, as the editing engine and the text layout both read it.
#include <gtest/gtest.h>

#include <string>

#include "base/line_breaks.h"

TEST(line_breaks, EachFormIsOneBreakOfItsWholeLength)
{
    const struct {
        std::string text;
        int length;  // of the break at the text's start
    } cases[] = {
        {"\r\nx", 2},          // CR LF: one break
        {"\r\n", 2},
        {"\rx", 1},            // a lone CR
        {"\r", 1},
        {"\r\r\n", 1},         // CR, then CR LF: the first is one of its own
        {"\nx", 1},
        {"\n\r", 1},           // LF, then CR: two
        {"\xC2\x85x", 2},      // NEL
        {"\xE2\x80\xA8x", 3},  // line separator
        {"\xE2\x80\xA9x", 3},  // paragraph separator
        {"x\n", 0},
        {"", 0},
        {"\xC2", 0},           // NEL cut short
        {"\xC2\x84", 0},       // the control before NEL
        {"\xE2\x80", 0},       // a separator cut short
        {"\xE2\x80\xAA", 0},   // the embedding after the separators
        {"\xE2\x80\xA7", 0},   // the hyphenation point before them
        {"\x0B", 0},           // vertical tab and form feed end no line
        {"\x0C", 0},
        {"\x85", 0},           // NEL's number as a lone byte is not UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        EXPECT_EQ(line_break_length(c.text.data(), c.text.data() + c.text.size()), c.length);
    }
    const std::string cut = "\r\n";
    EXPECT_EQ(line_break_length(cut.data(), cut.data() + 1), 1) << "a CR whose LF lies past the end";
    EXPECT_EQ(line_break_length(nullptr, nullptr), 0);
}
