#include "app/screen_text.h"

#include <vector>

#include "ogl/OGL_font.h"

namespace {
const char* const ellipsis = "\xE2\x80\xA6";

// The byte offsets where the characters of a text begin, and its end.
std::vector<size_t> character_starts(const std::string& text)
{
    std::vector<size_t> starts;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* p = begin; p < end; p = utf8_next(p, end)) starts.push_back(static_cast<size_t>(p - begin));
    starts.push_back(text.size());
    return starts;
}

// The first `keep` characters' half and the last ones' with the ellipsis
// between (the start gets the odd one).
std::string middle_cut(const std::string& text, const std::vector<size_t>& starts, size_t keep)
{
    const size_t n = starts.size() - 1;
    const size_t head = (keep + 1) / 2, tail = keep - head;
    return text.substr(0, starts[head]) + ellipsis + text.substr(starts[n - tail]);
}
}  // namespace

std::string shorten_middle_to_fit(const std::string& text, const std::function<bool(const std::string&)>& fits)
{
    if (fits(text)) return text;
    const std::vector<size_t> starts = character_starts(text);
    const size_t n = starts.size() - 1;
    if (n == 0) return text;
    // The most characters kept that still fit: fewer never need more room.
    size_t lo = 0, hi = n - 1;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo + 1) / 2;
        if (fits(middle_cut(text, starts, mid)))
            lo = mid;
        else
            hi = mid - 1;
    }
    return middle_cut(text, starts, lo);
}

std::string shorten_path_to_fit(const std::string& path, const std::function<bool(const std::string&)>& fits)
{
    if (fits(path)) return path;
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        const size_t slash = path.find('/', from);
        parts.push_back(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    // A folder, at least one folder between, and the file.
    if (parts.size() >= 3) {
        const size_t between = parts.size() - 2;
        std::string shortest;
        for (size_t kept = between; kept-- > 0;) {
            std::string s = parts.front() + "/" + ellipsis;
            for (size_t i = parts.size() - 1 - kept; i + 1 < parts.size(); ++i) s += "/" + parts[i];
            s += "/" + parts.back();
            if (fits(s)) return s;
            shortest = s;
        }
        return shorten_middle_to_fit(shortest, fits);
    }
    return shorten_middle_to_fit(path, fits);
}
