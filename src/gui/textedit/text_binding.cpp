// The engine's text callbacks over a string, one for every host.
#include "gui/textedit/text_binding.h"

#include <algorithm>

#include "gui/textedit/OGLE.h"

// Answers the engine's word, character and replacement callbacks from a string, keeping no state
// between calls. Character steps hand the string's whole range to the OGLE helpers, which step by
// the characters a user sees. Words are scanned byte by byte, which suits UTF-8 because the bytes
// of a multi-byte character never equal an ASCII blank.
bool text_is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

const char* text_skip_word(const char* from, const char* to)
{
    while (from < to && text_is_blank(*from)) ++from;
    while (from < to && !text_is_blank(*from)) ++from;
    return from;
}

void text_replace(std::string& text, int start, int end, const char* new_start, const char* new_end)
{
    const int size = static_cast<int>(text.size());
    // The start is clamped first because it is the lower bound for end: in a 5-byte text, 7..3
    // becomes 5..5, an insertion at the end.
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    if (new_start && new_end > new_start)
        text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), new_start,
                     static_cast<size_t>(new_end - new_start));
    else
        text.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

const char* text_next_char(const std::string& text, const char* p)
{
    return OGLE_char_after(text.data(), text.data() + text.size(), p);
}

int text_next_offset(const std::string& text, int offset)
{
    return OGLE_next_boundary(text.data(), text.data() + text.size(), offset);
}

int text_prev_offset(const std::string& text, int offset)
{
    return OGLE_prev_boundary(text.data(), text.data() + text.size(), offset);
}
