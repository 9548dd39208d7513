#include "panel/panel_strings.h"

#include <cstdio>
#include <vector>

std::string string_vformat(const char* format, va_list args)
{
    // Short results fit a small buffer; longer ones get one of exact length.
    char small[10];
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    std::string out;
    if (n < 0) {
        va_end(again);
        return out;
    }
    if (n < static_cast<int>(sizeof small)) {
        out.assign(small, n);
    } else {
        std::vector<char> big(static_cast<size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, again);
        out.assign(big.data(), n);
    }
    va_end(again);
    return out;
}

void stream_printf(std::ostream& stream, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = string_vformat(format, args);
    va_end(args);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void string_replace_all(std::string& text, const std::string& find, const std::string& replacement)
{
    if (find.empty()) return;
    // Searching again at the insertion point would never end for a
    // replacement that holds find; then the search goes on behind it.
    const size_t step = replacement.find(find) == std::string::npos ? 0 : replacement.size();
    size_t at = text.find(find);
    while (at != std::string::npos) {
        text.replace(at, find.size(), replacement);
        at = text.find(find, at + step);
    }
}

void escape_newlines(std::string& text)
{
    string_replace_all(text, "\r", "\\r");
    string_replace_all(text, "\n", "\\n");
}

void unescape_newlines(std::string& text)
{
    string_replace_all(text, "\\r", "\r");
    string_replace_all(text, "\\n", "\n");
}
