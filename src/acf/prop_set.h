// The property section of the aircraft file in memory: an ordered table of
// text keys and values with a current key prefix.  One walk over a record
// binds every field to a key; the set's mode decides the direction.  In
// write mode a bind formats its field into the table, and the table is then
// written as "P <key> <value>" lines; in read mode the lines are loaded
// first and each bind parses its key's value back into the field (an absent
// key leaves the field as it was).
//
// Numbers are formatted and parsed with the C library in the C locale, which
// the program never changes.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

class text_reader;

enum { prop_set_read = 0, prop_set_write = 1 };

struct prop_set {
    explicit prop_set(int mode) : mode(mode) {}

    int mode;  // prop_set_write: fields go into the table; prop_set_read: table values go into fields
    // Keys in byte order (std::string compares as unsigned characters; a
    // prefix sorts first).
    std::map<std::string, std::string> entries;
    std::string prefix;                    // the current key prefix
    std::vector<std::string> prefix_stack; // saved prefixes, newest last
};

// Saves the prefix, then appends name and "/" to it.
void prop_set_push(prop_set& set, const std::string& name);
// Goes back to the prefix saved by the matching push (an empty stack leaves
// the prefix empty).
void prop_set_pop(prop_set& set);

// The key prefix + the formatted name.
std::string prop_set_key(const prop_set& set, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Write mode: stores value under the key, 1.  Read mode: 1 and the stored
// value copied into value when the key is present, else 0 and value untouched.
int prop_set_bind(prop_set& set, std::string& value, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Typed binders: write mode always gives 1; read mode gives 1 when the key
// was present and the field set, 0 when absent (the field unchanged).
int prop_set_bind_string(prop_set& set, std::string& field, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int prop_set_bind_chars(prop_set& set, char* buffer, int capacity, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int prop_set_bind_int(prop_set& set, int32_t& field, const char* format, ...) __attribute__((format(printf, 3, 4)));
int prop_set_bind_byte(prop_set& set, uint8_t& field, const char* format, ...) __attribute__((format(printf, 3, 4)));
int prop_set_bind_float(prop_set& set, float& field, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The same with the name as a finished string.
int prop_set_bind_string(prop_set& set, std::string& field, const std::string& name);
int prop_set_bind_int(prop_set& set, int32_t& field, const std::string& name);
int prop_set_bind_byte(prop_set& set, uint8_t& field, const std::string& name);
int prop_set_bind_float(prop_set& set, float& field, const std::string& name);

// Copies text into a buffer of capacity bytes: at most capacity-1
// characters, always NUL-terminated (nothing for a capacity below 1).
void prop_set_copy_chars(char* buffer, int capacity, const std::string& text);

// The text of a float: "%.1f" when it is a whole number, else "%.9f".
std::string prop_set_float_text(float value);

// Writes "P <key> <value>\n" for every entry with a value, in key order;
// carriage returns and line feeds in values are written as \r and \n.
void prop_set_write_lines(const prop_set& set, std::ostream& out);

// Loads "P" lines from the reader's cursor until a line holding end_token
// (which is skipped) or the end of the data: 1.  Stops at any other line,
// leaving the cursor on it after its leading blanks: 0.
int prop_set_read_lines(prop_set& set, text_reader& reader, const char* end_token);
