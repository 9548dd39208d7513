// Names in scripts whose characters a user sees span several code points,
// for tests of text cut to a field of fixed size: each pattern lists its
// characters (grapheme clusters) one by one, so that a test knows where a
// cut between two of them falls without asking the code under test.
#pragma once

#include <string>
#include <vector>

struct script_name {
    const char* script;
    std::vector<std::string> characters;  // repeated in this order
};

inline const std::vector<script_name>& script_names()
{
    static const std::vector<script_name> names = {
        // A consonant with its vowel and tone marks (9 bytes), a leading
        // vowel, a consonant, a consonant with a tone mark.
        {"Thai", {"\u0e1c\u0e39\u0e49", "\u0e43", "\u0e2b", "\u0e0d\u0e48"}},
        // Conjuncts (consonant, virama, consonant) with a vowel sign.
        {"Devanagari", {"\u0915\u094d\u0937", "\u0924\u094d\u0930\u093f", "\u092f"}},
        // Precomposed syllables and one of three jamo.
        {"Hangul", {"\ud55c", "\uae00", "\u1112\u1161\u11ab"}},
        // A family of three joined by zero-width joiners (18 bytes).
        {"ZWJ emoji", {"\U0001F468\u200d\U0001F469\u200d\U0001F467"}},
    };
    return names;
}

// pad ASCII letters, then the pattern's characters in turn as long as the
// next one fits within n bytes: the longest text of whole characters in n.
inline std::string name_within(const script_name& name, size_t pad, size_t n)
{
    std::string text(pad < n ? pad : n, 'x');
    for (size_t k = 0;; ++k) {
        const std::string& c = name.characters[k % name.characters.size()];
        if (text.size() + c.size() > n) return text;
        text += c;
    }
}

// The same, ending exactly at n bytes: the padding grows to fill what the
// last whole character leaves.  Its last character ends at byte n.
inline std::string name_filling(const script_name& name, size_t n)
{
    const std::string body = name_within(name, 0, n);
    return std::string(n - body.size(), 'x') + body;
}
