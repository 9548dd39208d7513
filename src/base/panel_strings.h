// Small string routines of the panel text, also used by the log, the
// translation files and the aircraft properties.
#pragma once

#include <cstdarg>
#include <ostream>
#include <string>

// printf-style formatting into a string of any length.
std::string string_vformat(const char* format, va_list args);
// Appends the printf-style formatted text to out.  Formats made only of
// text, "%s", "%d", "%f" and "%%" are done without the C library's
// formatter, with the same characters.
void string_append_vformat(std::string& out, const char* format, va_list args);
// Formats as string_append_vformat and writes the result to the stream.
void stream_printf(std::ostream& stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Replaces every occurrence of find, searching again from where each
// replacement was inserted.  find must not be empty, and the replacement
// must not contain find.
void string_replace_all(std::string& text, const std::string& find, const std::string& replacement);

// Carriage returns become backslash r, then line feeds backslash n; and back.
void escape_newlines(std::string& text);
void unescape_newlines(std::string& text);

// A text written as the rest of a line whose reader skips the blanks before
// it and ends it at a carriage return, line feed or NUL: each of those
// three becomes a blank and the leading blanks (spaces, tabs) are dropped,
// so that the text cannot end its line early and reads back as written.
std::string text_for_line_end(const char* text, size_t length);

// Splits a caption "left|right{help" into its three parts; blanks next to
// the separators are dropped.  Used by the controls and by the translation
// files.
void BTN_parse_label(std::string caption, std::string* left, std::string* right, std::string* help);
