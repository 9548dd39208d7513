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

// The float every writer of the program's files writes for value: value
// itself when it is finite, else the nearest number a reader keeps, the
// largest float of its sign for an infinity and 0 for no number at all.
// Such a value was made where the program should have kept it finite: the
// log then names what (a key, a field) and both values.
float finite_for_file(float value, const char* what);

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


// The decimal text of a number in the program's text files (the aircraft's
// properties, the panel text), read one way for every kind of field: an
// optional sign, digits with at most one decimal point among or after them
// (a digit at least), an optional exponent (e or E, a sign, digits), and
// nothing after it but blanks.  A text one field refuses is refused by
// every field; each field then asks of the number what it needs (a whole
// number within its range, a finite float) and reckons its value in its
// own way.  Hexadecimal numbers, "nan" and "inf" are no decimal text.
enum decimal_kind {
    decimal_number,
    decimal_empty,       // nothing, or blanks only: a number left out
    decimal_not_finite,  // "nan", "inf" or "infinity" in any case, signed or not
    decimal_other,       // anything else ("0x10", "12abc", "1,5", "1.2.3")
};

struct decimal_text {
    decimal_kind kind = decimal_other;
    bool whole = false;                // decimal_number without a point or an exponent
    const char* mantissa_end = nullptr;  // decimal_number: where its exponent begins, or its end
    int exponent = 0;                  // the exponent's value, held within +-99999
    int64_t whole_value = 0;           // whole: the value, when not overflow
    bool overflow = false;             // whole: the digits run past int64_t
};

decimal_text read_decimal_text(const char* begin, const char* end);
