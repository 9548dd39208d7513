// Numbers to text and back without printf, scanf or the locale: the same
// characters as "%d" and "%.Nf" give in the C locale, and the same values as
// strtol and strtod give, at a fraction of their cost.  The program's text
// formats write and read hundreds of thousands of numbers per file.
#pragma once

#include <cstddef>
#include <cstdint>

// Room for any text of these functions: "%.9f" of the largest double has
// 309 digits before the point.
constexpr size_t number_text_max = 330;

// "%d" of value; returns the length written to out (no NUL).
size_t int_text(char* out, int64_t value);

// "%.<decimals>f" of value (decimals 0 to 17), "nan", "-nan", "inf" and
// "-inf" included; returns the length written to out (no NUL).
size_t fixed_text(char* out, double value, int decimals);

// The same for a float (widened to double, as printf has it): exact
// integer arithmetic instead of a general conversion, for decimals 0 to 9.
size_t float_fixed_text(char* out, float value, int decimals);

// strtol(text, nullptr, 10) and strtod(text, nullptr) of a NUL-terminated
// text: leading white space, a sign, hexadecimal numbers, "inf" and "nan",
// overflow and text without digits (0) all as the C library has them.
long parse_long(const char* text);
double parse_double(const char* text);

// The value the text reader's number reading (text_reader_read_float) gives
// for the characters of one number, no blanks or line ends among them:
// digits summed, a decimal point counting the digits after it, a sign
// anywhere, no exponent.
double read_float_chars(const char* begin, const char* end);

// Whether [begin, end) is a whole number as the program's texts write one:
// an optional sign and decimal digits, nothing else.  Its value in *value
// (untouched when false); *overflow is set when the digits run past what
// int64_t holds, and the value is then not the number's.
bool whole_number_chars(const char* begin, const char* end, int64_t* value, bool* overflow);
