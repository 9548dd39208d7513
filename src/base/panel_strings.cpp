#include "base/panel_strings.h"

#include "base/number_text.h"
#include "platform/plat_numbers.h"

#include <cstdio>
#include <cstring>
#include <vector>

std::string string_vformat(const char* format, va_list args)
{
    // Short results fit a small buffer; longer ones get one of exact length.
    char small[10];
    va_list again;
    va_copy(again, args);
    int n = plat::vsnprintf_c(small, sizeof small, format, args);
    std::string out;
    if (n < 0) {
        va_end(again);
        return out;
    }
    if (n < static_cast<int>(sizeof small)) {
        out.assign(small, n);
    } else {
        std::vector<char> big(static_cast<size_t>(n) + 1);
        plat::vsnprintf_c(big.data(), big.size(), format, again);
        out.assign(big.data(), n);
    }
    va_end(again);
    return out;
}

namespace {
// Formats made only of text, "%s", "%d", "%f" and "%%" (the panel text's
// lines) are done here, with the C library's own characters; anything else
// goes to vsnprintf in the C locale.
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

void string_append_vformat(std::string& out, const char* format, va_list args)
{
    if (plain_format(format))
        append_plain(out, format, args);
    else
        out += string_vformat(format, args);
}

void stream_printf(std::ostream& stream, const char* format, ...)
{
    thread_local std::string text;
    text.clear();
    va_list args;
    va_start(args, format);
    string_append_vformat(text, format, args);
    va_end(args);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void string_replace_all(std::string& text, const std::string& find, const std::string& replacement)
{
    if (find.empty()) return;
    size_t at = text.find(find);
    if (at == std::string::npos) return;
    // The result is built in one pass.  After a replacement the search goes
    // on from the start of the inserted text, so a match may begin inside it
    // and run on into the text behind; when the replacement holds find
    // itself (it would be found there again and again) the search goes on
    // behind it.  Every match has the length of find, so the match that
    // starts first is the one that ends first: each character is appended
    // and the end of the result checked for find, from `floor` on.
    const bool past_insert = replacement.find(find) != std::string::npos;
    const size_t n = find.size();
    const char last = find[n - 1];
    std::string out;
    out.reserve(text.size());
    out.append(text, 0, at);
    size_t floor = at;
    for (size_t i = at; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] != last || out.size() < floor + n || out.compare(out.size() - n, n, find) != 0) continue;
        out.resize(out.size() - n);
        const size_t start = out.size();
        out += replacement;
        floor = past_insert ? out.size() : start;
    }
    text.swap(out);
}

// Both escapes in one pass: the same result as replacing CR first and LF
// second, since neither replacement holds or makes the other's match.
void escape_newlines(std::string& text)
{
    const size_t first = text.find_first_of("\r\n");
    if (first == std::string::npos) return;
    size_t breaks = 0;
    for (size_t i = first; i < text.size(); ++i) breaks += text[i] == '\r' || text[i] == '\n';
    std::string out(text.size() + breaks, '\0');
    std::memcpy(&out[0], text.data(), first);
    char* o = &out[first];
    for (size_t i = first; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            *o++ = '\\';
            *o++ = c == '\r' ? 'r' : 'n';
        } else {
            *o++ = c;
        }
    }
    text.swap(out);
}

// A backslash before r or n is a CR or LF; every other backslash stays.  One
// pass gives what replacing "\\r" first and "\\n" second gives: a backslash
// is followed by one letter only, and CR or LF never starts a match.
void unescape_newlines(std::string& text)
{
    const size_t first = text.find('\\');
    if (first == std::string::npos) return;
    // The result is never longer: it is made in place, front to back.
    char* const base = &text[0];
    char* o = base + first;
    const char* p = base + first;
    const char* const end = base + text.size();
    while (p < end) {
        if (*p == '\\' && p + 1 < end && (p[1] == 'r' || p[1] == 'n')) {
            *o++ = p[1] == 'r' ? '\r' : '\n';
            p += 2;
            continue;
        }
        const void* next = std::memchr(p + 1, '\\', static_cast<size_t>(end - p - 1));
        const char* stop = next ? static_cast<const char*>(next) : end;
        std::memmove(o, p, static_cast<size_t>(stop - p));
        o += stop - p;
        p = stop;
    }
    text.resize(static_cast<size_t>(o - base));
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
