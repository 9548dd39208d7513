// The characters a user sees in UTF-8 text: extended grapheme clusters (a
// letter with its combining accents, a flag of two regional indicators, an
// emoji sequence joined by zero-width joiners, a Hangul syllable of jamo,
// CR LF), found by libunistring's rules, and an Indic conjunct (consonant,
// virama, consonant: क्ष, with what follows it) kept as one character, as
// later Unicode versions keep it.  Bytes that are not UTF-8 are one character
// each.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// starts[i] is set when a character a user sees begins at byte i of text;
// starts has text.size() + 1 entries, the last (the text's end) set.
std::vector<char> grapheme_starts(const std::string& text);

// The largest offset at most n (n clamped to the text's size) where no
// character a user sees is split: text.substr(0, offset) keeps whole
// characters only.
size_t grapheme_boundary_at_or_before(const std::string& text, size_t n);

// text cut to at most n bytes between two characters a user sees: a name
// kept in a buffer of fixed size never ends in part of a character.
std::string grapheme_cut(const std::string& text, size_t n);

// A text quoted in a message: whole when it holds at most n bytes, else its
// start, cut as grapheme_cut cuts it, and "..." after it.
std::string quoted_start(const std::string& text, size_t n);

// The characters a user sees either side of offset, as Backspace and Delete
// remove them: the start of the one that holds the byte before offset (0
// at the text's start), and the end of the one that holds the byte at
// offset (the text's size at its end).
size_t grapheme_start_before(const std::string& text, size_t offset);
size_t grapheme_end_after(const std::string& text, size_t offset);

// How many characters a user sees the text holds.
size_t grapheme_count(const std::string& text);
