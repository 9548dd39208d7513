#include "base/panel_strings.h"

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

// ---------------------------------------------------------------- captions
void BTN_parse_label(std::string s, std::string* left, std::string* right, std::string* help)
{
    if (s.size() >= 2) {
        for (char sep : {'|', '{'}) {
            for (size_t i = 0; i + 1 < s.size(); ++i)
                if (s[i] == ' ' && s[i + 1] == sep) s.erase(i, 1);
            for (size_t i = 1; i < s.size(); ++i)
                if (s[i] == ' ' && s[i - 1] == sep) s.erase(i, 1);
        }
    }
    size_t brace = s.rfind('{');
    if (brace == std::string::npos) brace = s.size();
    size_t bar = s.rfind('|');
    if (bar == std::string::npos) bar = brace;
    if (left) *left = s.substr(0, bar);
    if (right) *right = bar < brace ? s.substr(bar + 1, brace - bar - 1) : std::string();
    if (help) *help = brace < s.size() ? s.substr(brace + 1) : std::string();
}
