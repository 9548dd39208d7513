// Texts made to find where the text code reads or cuts wrongly: strings
// built from a seeded sequence of pieces that mix scripts, combining marks,
// joiners, bidirectional controls, bytes that are not UTF-8, line ends and
// emoji sequences, with the pieces that have gone wrong before among them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// `count` texts from `seed`, the same on every run and every machine; each
// holds up to `most_pieces` pieces (some are empty, a few very long runs).
std::vector<std::string> generated_texts(uint32_t seed, int count, int most_pieces = 24);

// The pieces the texts are made of.
const std::vector<std::string>& text_sample_pieces();

// Pairs of names that only a mark above or below tells apart (ปี่ and ป,
// tiếng and tiêng, Ẩ and Ẫ, ក្តុ and ក្ត, حجِ and حج): wherever a name is
// drawn under a clip, the two must not draw alike.
const std::vector<std::pair<std::string, std::string>>& names_only_a_mark_tells_apart();
