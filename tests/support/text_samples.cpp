#include "support/text_samples.h"

namespace {

// A small generator of our own (xorshift32): the standard distributions
// differ between libraries, and the table must not.
struct sample_random {
    uint32_t state;
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    size_t below(size_t n) { return n ? next() % n : 0; }
};

}  // namespace

const std::vector<std::string>& text_sample_pieces()
{
    static const std::vector<std::string> pieces = {
        // Latin, digits, blanks
        "a", "Jet", "W", "747", " ", "  ", "\t", "\xC2\xA0" /* NBSP */, "\xE3\x80\x80" /* U+3000 */,
        "\xE2\xA0\x80" /* U+2800 */,
        // a letter and its marks; a blank that carries a mark; a lone mark
        "e\xCC\x81", "E\xCC\x82\xCC\x81", "a\xCC\x81\xCC\x82\xCC\x83\xCC\x84\xCC\x85\xCC\x86", " \xCC\x81",
        " \xCC\x81\xCC\x81", "\xCC\x81", "\xE1\xBB\x86" /* Ệ */, "\xE1\xBA\xB4" /* Ẵ */,
        // Hangul: a syllable, and one of conjoining jamo (L V T)
        "\xED\x95\x9C", "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB", "\xE1\x84\x80\xE1\x85\xA1",
        // Devanagari conjunct, Bengali, Thai vowel and tone, Khmer subscript
        "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7", "\xE0\xA4\xA4\xE0\xA5\x8D\xE0\xA4\xB0\xE0\xA4\xBF",
        "\xE0\xA6\x95\xE0\xA7\x8D\xE0\xA6\xB7", "\xE0\xB8\x81\xE0\xB8\xB5\xE0\xB9\x88",
        "\xE1\x9E\x80\xE1\x9F\x92\xE1\x9E\x9A",
        // Arabic with harakat, lam-alef; Hebrew with points
        "\xD9\x85\xD9\x8F\xD8\xAD\xD9\x8E\xD9\x85\xD9\x8E\xD9\x91\xD8\xAF", "\xD9\x84\xD8\xA7",
        "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xD7\xA9\xD6\xB8\xD7\x81",
        // CJK, a character outside the fonts
        "\xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9D\x90\x80", "\xF3\xB0\x80\x80",
        // emoji: a ZWJ family, a flag, skin tone, keycap, presentation
        // selectors, a tag sequence (a subdivision flag)
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5",
        "\xF0\x9F\x87\xAF", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "1\xEF\xB8\x8F\xE2\x83\xA3", "\xE2\x9C\x88\xEF\xB8\x8F",
        "\xE2\x9C\x88\xEF\xB8\x8E",
        "\xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xB3\xF3\xA0\x81\xA3\xF3\xA0\x81\xB4\xF3\xA0\x81"
        "\xBF",
        // joiners and the like, alone and between letters
        "\xE2\x80\x8D", "\xE2\x80\x8C", "\xCD\x8F", "\xEF\xB8\x80", "a\xE2\x80\x8D" "b", "\xD9\x84\xE2\x80\x8C\xD8\xA7",
        "\xE2\x80\x8B" /* ZWSP */, "\xC2\xAD" /* soft hyphen */,
        // bidirectional marks, embeddings, overrides, isolates
        "\xE2\x80\x8E", "\xE2\x80\x8F", "\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAE", "\xE2\x80\xAC", "\xE2\x81\xA6",
        "\xE2\x81\xA7", "\xE2\x81\xA9", "(", ")", "[",
        // line ends and separators
        "\r\n", "\n", "\r", "\r\r\n", "\xC2\x85" /* NEL */, "\xE2\x80\xA8", "\xE2\x80\xA9", "\x01", "\x7F",
        // bytes that are not UTF-8: stray continuations, lone leads, an
        // overlong "/", a surrogate, a value past U+10FFFF, cut sequences
        "\x80", "\x80\x80", "\xBF", "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82",
        "\xF0\x9F\x91", "\xFF", "\xC3\xA9\x80",
        // the end of a name: an extension
        ".acf", "/",
    };
    return pieces;
}

std::vector<std::string> generated_texts(uint32_t seed, int count, int most_pieces)
{
    const std::vector<std::string>& pieces = text_sample_pieces();
    sample_random random{seed ? seed : 1};
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string text;
        const size_t n = random.below(static_cast<size_t>(most_pieces) + 1);
        for (size_t k = 0; k < n; ++k) {
            // Now and then a long run of one piece: a row much wider than
            // any box, a stack of marks, a line of only blanks.
            const size_t repeat = random.below(16) == 0 ? 2 + random.below(30) : 1;
            const std::string& piece = pieces[random.below(pieces.size())];
            for (size_t r = 0; r < repeat; ++r) text += piece;
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

const std::vector<std::pair<std::string, std::string>>& names_only_a_mark_tells_apart()
{
    static const std::vector<std::pair<std::string, std::string>> pairs = {
        {"\u0E1B\u0E35\u0E48", "\u0E1B"},                    // ปี่ and ป: the marks above
        {"ti\u1EBFng", "ti\u00EAng"},                         // tiếng and tiêng: the acute over the circumflex
        {"\u1EA8", "\u1EAA"},                                 // Ẩ and Ẫ: the hook and the tilde on top
        {"\u1780\u17D2\u178F\u17BB", "\u1780\u17D2\u178F"},  // ក្តុ and ក្ត: the vowel under a subscript
        {"\u062D\u062C\u0650", "\u062D\u062C"},              // حجِ and حج: the kasra under a final jim
    };
    return pairs;
}
