#include "base/graphemes.h"

#include <unigbrk.h>
#include <unistr.h>

#include <algorithm>
#include <cstdint>

#include "platform/plat_utf8.h"

namespace {

// The conjunct rule of Unicode 15.1 (Indic_Conjunct_Break), which the
// library's tables (Unicode 14) predate: a consonant, then any marks and at
// least one virama, joins the consonant that follows.  The scripts and
// letters are those of that property: the consonants of Devanagari,
// Bengali, Gujarati, Oriya, Telugu and Malayalam and their six viramas.
struct code_range {
    uint32_t first, last;
};
constexpr code_range conjunct_consonants[] = {
    {0x0915, 0x0939}, {0x0958, 0x095F}, {0x0978, 0x097F},                                      // Devanagari
    {0x0995, 0x09A8}, {0x09AA, 0x09B0}, {0x09B2, 0x09B2}, {0x09B6, 0x09B9}, {0x09DC, 0x09DD},  // Bengali
    {0x09DF, 0x09DF}, {0x09F0, 0x09F1},                                                        //
    {0x0A95, 0x0AA8}, {0x0AAA, 0x0AB0}, {0x0AB2, 0x0AB3}, {0x0AB5, 0x0AB9}, {0x0AF9, 0x0AF9},  // Gujarati
    {0x0B15, 0x0B28}, {0x0B2A, 0x0B30}, {0x0B32, 0x0B33}, {0x0B35, 0x0B39}, {0x0B5C, 0x0B5D},  // Oriya
    {0x0B5F, 0x0B5F}, {0x0B71, 0x0B71},                                                        //
    {0x0C15, 0x0C28}, {0x0C2A, 0x0C39}, {0x0C58, 0x0C5A},                                      // Telugu
    {0x0D15, 0x0D3A},                                                                          // Malayalam
};

bool is_conjunct_consonant(uint32_t c)
{
    return std::any_of(std::begin(conjunct_consonants), std::end(conjunct_consonants),
                       [c](const code_range& r) { return c >= r.first && c <= r.last; });
}

bool is_conjunct_linker(uint32_t c)
{
    return c == 0x094D || c == 0x09CD || c == 0x0ACD || c == 0x0B4D || c == 0x0C4D || c == 0x0D4D;
}

// Marks that may stand inside a conjunct (a nukta, an accent, a joiner),
// but not the zero-width non-joiner, which is there to part the letters.
bool is_conjunct_extend(uint32_t c)
{
    if (c == 0x200C || is_conjunct_linker(c)) return false;
    const int p = uc_graphemeclusterbreak_property(c);
    return p == GBP_EXTEND || p == GBP_ZWJ;
}

// Clears the breaks the conjunct rule forbids.
void join_conjuncts(const std::string& text, std::vector<char>& starts)
{
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    enum { outside, after_consonant, after_linker } state = outside;
    for (size_t i = 0; i < text.size();) {
        ucs4_t c = 0;
        const int n = u8_mbtouc(&c, s + i, text.size() - i);
        if (is_conjunct_consonant(c)) {
            if (state == after_linker) starts[i] = 0;
            state = after_consonant;
        } else if (state != outside && is_conjunct_linker(c)) {
            state = after_linker;
        } else if (state == outside || !is_conjunct_extend(c)) {
            state = outside;
        }
        i += static_cast<size_t>(std::max(1, n));
    }
}

// The library takes a sequence cut short (E2 82) or a surrogate (ED A0 80)
// as one character; each of its bytes is one of its own, as the strict
// decoder (plat_utf8.h) and the drawing take it.
void part_bad_bytes(const std::string& text, std::vector<char>& starts)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* p = begin; p < end;) {
        uint32_t c = 0;
        const int n = plat::utf8_char(p, end, &c);
        if (n == 0) starts[static_cast<size_t>(p - begin)] = starts[static_cast<size_t>(p - begin) + 1] = 1;
        p += std::max(1, n);
    }
}

}  // namespace

std::vector<char> grapheme_starts(const std::string& text)
{
    std::vector<char> starts(text.size() + 1, 0);
    if (!text.empty()) {
        u8_grapheme_breaks(reinterpret_cast<const uint8_t*>(text.data()), text.size(), starts.data());
        join_conjuncts(text, starts);
        part_bad_bytes(text, starts);
    }
    starts[0] = 1;
    starts[text.size()] = 1;
    return starts;
}

size_t grapheme_boundary_at_or_before(const std::string& text, size_t n)
{
    if (n >= text.size()) return text.size();
    // Whether a character begins at n depends on what comes before n and
    // the character at n: the text up to it is enough.
    size_t end = n + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    const std::vector<char> starts = grapheme_starts(text.substr(0, end));
    while (n > 0 && !starts[n]) --n;
    return n;
}

std::string grapheme_cut(const std::string& text, size_t n)
{
    return text.substr(0, grapheme_boundary_at_or_before(text, n));
}

std::string quoted_start(const std::string& text, size_t n)
{
    if (text.size() <= n) return text;
    return grapheme_cut(text, n) + "...";
}

size_t grapheme_start_before(const std::string& text, size_t offset)
{
    if (offset == 0 || text.empty()) return 0;
    return grapheme_boundary_at_or_before(text, std::min(offset, text.size()) - 1);
}

size_t grapheme_end_after(const std::string& text, size_t offset)
{
    if (offset >= text.size()) return text.size();
    const std::vector<char> starts = grapheme_starts(text);
    size_t end = offset + 1;
    while (end < text.size() && !starts[end]) ++end;
    return end;
}

size_t grapheme_count(const std::string& text)
{
    const std::vector<char> starts = grapheme_starts(text);
    return static_cast<size_t>(std::count(starts.begin(), starts.end() - 1, 1));
}
