// xmap: the text reader every file of the program's formats is read with,
// the check of the common file header, and conditional sections.
//
// A text_reader holds a whole file in memory (a read-only mapping, or for a
// "RESOURCE:" name a file embedded in the program) and reads it in place
// with a cursor: by token, rest of line, integer, decimal number and 32-bit
// word.  Blanks are space and tab; line ends are LF, CR and NUL, and the end
// of the data counts as a line end.  No reading operation moves the cursor
// past the end; after a failed open every operation behaves as at the end.
//
// Common header of text files: an optional UTF-8 byte-order mark, a line "I"
// (or "A"), a line "<version> version[notice]", and for most formats a line
// with the type word.  Binary files: the byte "i" (little-endian) or "a"
// (big-endian), then the version as a 32-bit integer in that order.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/plat.h"

// The system's allocation granularity; mapping offsets are aligned down to it.
extern int map_granularity;
void set_map_granularity(int n);

class text_reader {
public:
    // Opens the path when it is not empty.  Offset and length are byte
    // counts; length 0 reads to the end of the file.
    explicit text_reader(const std::string& path = std::string(), size_t offset = 0, size_t length = 0);
    ~text_reader();
    text_reader(const text_reader&) = delete;
    text_reader& operator=(const text_reader&) = delete;

    // The start of the data, or null when nothing could be read.
    const char* text_reader_open(const std::string& path, size_t offset = 0, size_t length = 0);
    void text_reader_close();
    // Reads a heap block (from malloc) instead of a file; the reader frees it.
    void text_reader_adopt(char* data, size_t size, const std::string& name);

    bool text_reader_at_eol() const;
    bool text_reader_at_blank() const;
    void text_reader_skip_blanks();
    void text_reader_token(std::string* out);
    void text_reader_rest_of_line(std::string* out);
    bool text_reader_match_word(const char* word, bool allow_line_end, char stop);
    int text_reader_read_int();
    double text_reader_read_float();
    int text_reader_read_int32();
    // Copies n bytes, each whole 32-bit word reversed in a big-endian file.
    // False (the destination zeroed, the cursor at the end, a log line) when
    // fewer than n bytes remain.
    bool read_n_rev(void* destination, size_t n);
    // The line of the cursor.  The count is kept from one call to the next,
    // so a reader that asks at every line pays for each byte once.
    int text_reader_line_number() const;
    void text_reader_log_line() const;
    // Logs a warning (a "WARNING: " text ending in a line end) and the line
    // it is about.  The same text is logged at most warning_repeat_limit
    // times per file; closing the reader logs how often it came beyond that.
    // True when the warning was logged.
    bool text_reader_warning(const std::string& text);
    static constexpr int warning_repeat_limit = 100;

    // The version found when the header is accepted, else 0.  versions ends
    // with 0; word may be null; the rest of the version line goes to notice.
    int check_file(int type, const int* versions, const char* word = nullptr, std::string* notice = nullptr);
    int check_file(int type, std::initializer_list<int> versions, const char* word = nullptr,
                   std::string* notice = nullptr);

    bool is_open() const { return start != nullptr; }
    size_t remaining() const { return cursor && end > cursor ? static_cast<size_t>(end - cursor) : 0; }

    int order_flag = 0;  // 1 after check_file found a big-endian binary file
    std::string name;    // the path as given to open
    const char* start = nullptr;
    const char* cursor = nullptr;
    const char* end = nullptr;
    plat::mapped_file mapping;   // the file's mapping, when one is held
    char* heap_buffer = nullptr; // an adopted block, when one is held
    unsigned char resource_flag = 0;  // the data is an embedded file

private:
    void forget_line_count() const;
    void log_unlogged_warnings();

    // Line ends counted from start up to counted_to.
    mutable const char* counted_to = nullptr;
    mutable int counted_lf = 0;
    mutable int counted_cr = 0;
    std::map<std::string, int> warning_counts;  // by text, since the open
};

// One condition variable of a cond_reader; a table of them ends with an
// entry whose name is null.
struct cond_var {
    const char* name;
    int value;
};

// Reads the sections IF [NOT] var / ELSE / ELSE IF [NOT] var / ENDIF of a
// text file: cond_reader_skip leaves the cursor on the next line that belongs
// to the caller.
class cond_reader {
public:
    cond_reader(text_reader& reader, const cond_var* variables);
    void cond_reader_skip();
    int cond_reader_eval(bool negate);

    text_reader& reader;
    const cond_var* variables;
    // Section states, innermost last: +1 active, -1 inactive (false), 0
    // inactive (an outer section is), -2 and +2 inactive and active after ELSE.
    std::vector<int> cond_stack;

private:
    bool keyword(const char* word, bool needs_blank);
};

// Hours, minutes and seconds of a count of seconds, in single precision.
void split_hms(float seconds, float& hours, float& minutes, float& secs);
