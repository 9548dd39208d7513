#include "base/panel_strings.h"

#include "base/number_text.h"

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

namespace {
// Formats made only of text, "%s", "%d", "%f" and "%%" (the panel text's
// lines) are done here, with the C library's own characters; anything else
// goes to vsnprintf.
bool plain_format(const char* format)
{
    for (const char* f = format; *f; ++f) {
        if (*f != '%') continue;
        ++f;
        if (*f != 's' && *f != 'd' && *f != 'f' && *f != '%') return false;
    }
    return true;
}

void append_plain(std::string& out, const char* format, va_list args)
{
    char number[number_text_max];
    for (const char* f = format; *f; ++f) {
        if (*f != '%') {
            const char* run = f;
            while (f[1] && f[1] != '%') ++f;
            out.append(run, static_cast<size_t>(f - run + 1));
            continue;
        }
        switch (*++f) {
        case 's': {
            const char* s = va_arg(args, const char*);
            out += s ? s : "(null)";
            break;
        }
        case 'd': out.append(number, int_text(number, va_arg(args, int))); break;
        case 'f': {
            const double v = va_arg(args, double);
            // A float's value (the usual case) has a quicker exact route.
            const float narrow = static_cast<float>(v);
            const size_t n = static_cast<double>(narrow) == v ? float_fixed_text(number, narrow, 6)
                                                               : fixed_text(number, v, 6);
            out.append(number, n);
            break;
        }
        default: out += '%'; break;
        }
    }
}
}  // namespace

void stream_printf(std::ostream& stream, const char* format, ...)
{
    thread_local std::string text;
    text.clear();
    va_list args;
    va_start(args, format);
    if (plain_format(format))
        append_plain(text, format, args);
    else
        text = string_vformat(format, args);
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

std::string text_for_line_end(const char* text, size_t length)
{
    std::string out(text, length);
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    const size_t first = out.find_first_not_of(" \t");
    out.erase(0, first == std::string::npos ? out.size() : first);
    return out;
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
