// Where the lines of a text end: the one rule by which the text layout
// breaks what it draws into lines and the editing engine breaks what it
// edits, so that the lines a user edits are the lines drawn.
#pragma once

// The bytes of the line break at p (UTF-8, p before end): a line ends at a
// carriage return and the line feed after it (CR LF, one break), a lone
// carriage return, a line feed, NEL (U+0085), the line separator (U+2028)
// and the paragraph separator (U+2029), each one break; 0 when none
// stands at p.
int line_break_length(const char* p, const char* end);
