// The binding of the editing engine (OGLE.h) to a text held in a string:
// the engine's text callbacks as every host of the one editor answers
// them (a text field, a table cell, a row of digit cells), so that a word,
// a character step and a replacement are the same wherever text is typed.
#pragma once

#include <string>

// The blanks between words: the space, tab, CR, LF, vertical tab and
// form feed.
bool text_is_blank(char c);
// The end of the word at from (before to): past the blanks there, then
// past the word's own characters.
const char* text_skip_word(const char* from, const char* to);
// The bytes from start to end (clamped to the text, end not before start)
// replaced by new_start..new_end (none when either is null or the range
// empty).
void text_replace(std::string& text, int start, int end, const char* new_start, const char* new_end);
// The steps by the characters a user sees (OGLE_char_after,
// OGLE_next_boundary, OGLE_prev_boundary over the text): the arrows step
// over them, and Backspace and Delete remove them whole.
const char* text_next_char(const std::string& text, const char* p);
int text_next_offset(const std::string& text, int offset);
int text_prev_offset(const std::string& text, int offset);
