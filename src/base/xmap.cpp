/*
 * Reads text and binary data through one cursor that moves between start and end, over a mapped
 * file, a built-in resource or an adopted heap buffer. Opening or adopting first closes what the
 * reader held; check_file then rewinds, checks the header and, for binary data, sets the byte
 * order that later word reads use. Text reads stop at a line end, and text_reader_rest_of_line
 * crosses to the next line. cond_reader shares the reader's cursor and keeps a stack of states to
 * step over parts switched off by IF, ELSE and ENDIF. A separate helper splits seconds into hours,
 * minutes and seconds.
 */
#include "base/xmap.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/alert.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/gui_resource.h"
#include "base/log.h"
#include "base/number_text.h"

// Zero or less turns off the rounding of offsets in text_reader_open.
int map_granularity = 0;

void set_map_granularity(int n) { map_granularity = n; }

namespace {
const char* const source_name = "xmap";

bool is_blank(char c) { return c == ' ' || c == '\t'; }
// A zero byte counts as a line end too, so text reads stop at one instead of running through it.
bool is_line_end(char c) { return c == '\n' || c == '\r' || c == '\0'; }

// Reverses the four bytes: 0x11223344 becomes 0x44332211.
uint32_t swap32(uint32_t v)
{
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}
}  // namespace

text_reader::text_reader(const std::string& path, size_t offset, size_t length)
{
    if (!path.empty()) text_reader_open(path, offset, length);
}

text_reader::~text_reader() { text_reader_close(); }

// Returns the start of the opened range, or null with the reader closed. A length of 0 means up to
// the end of the file. The cursor, not the returned pointer, marks the requested offset, because
// the range may begin earlier.
const char* text_reader::text_reader_open(const std::string& path, size_t offset, size_t length)
{
    size_t g = map_granularity > 0 ? static_cast<size_t>(map_granularity) : 0;
    // The offset is rounded down to a multiple of the granularity and the length grows by the same
    // amount. With granularity 4096, offset 5000 and length 100, d is 904, the range starts at
    // 4096 with length 1004, and the cursor starts 904 bytes in.
    size_t d = g ? offset % g : 0;
    offset -= d;
    // Zero must stay zero here, or "to the end" would turn into a range of d bytes.
    if (length != 0) length += d;
    log_unlogged_warnings();  // under the name of the file they belong to
    name = path;

    std::string rest = path;
    if (is_resource_path(rest)) {
        text_reader_close();
        size_t size = 0;
        const unsigned char* data = find_gui_resource(rest, size);
        if (!data) return nullptr;
        // A resource is exposed whole; offset and length are not applied to it.
        start = cursor = reinterpret_cast<const char*>(data);
        end = start + size;
        // Tells text_reader_close that this memory is not the reader's to unmap or free.
        resource_flag = 1;
        return start;
    }

    // A name a user gave a folder or file, or one read from a file, may
    // hold a backslash or colon, or the root folder's own path: such a path
    // is not one this program reads, and the file counts as missing.
    if (!is_absolute_path(path)) {
        const char* why = nullptr;
        if (!root_folder.empty() && path.size() >= root_folder.size() && path.find(root_folder) != std::string::npos)
            why = "it holds the Skyroot folder's own path";
        for (char c : path)
            if (c == '\\' || c == ':') why = "it holds a backslash or colon";
        if (why) {
            log_printf(2, "FILE", "Not read, %s: %s", why, path.c_str());
            text_reader_close();
            return nullptr;
        }
    }

    text_reader_close();
    if (!plat::map_file(path_to_system(path), &mapping)) return nullptr;

    size_t size = mapping.size;
    if (size == 0) {
        // An empty file cannot be read.
        plat::unmap_file(&mapping);
        return nullptr;
    }
    if (offset >= size) {
        log_stream << "Warning: remaining file space is " << (static_cast<long long>(size) - static_cast<long long>(offset))
                   << " and offset is " << offset << " for file " << path << "\n";
        plat::unmap_file(&mapping);
        return nullptr;
    }
    // A length that reaches past the file is cut at its end.
    if (length == 0 || length > size - offset) length = size - offset;
    start = mapping.data + offset;
    end = start + length;
    // When the file ends between the rounded and the requested offset, d exceeds the cut length
    // and the cursor is put at the end, so reads find nothing.
    cursor = start + (d < length ? d : length);
    return start;
}

// Takes ownership of data, which must come from malloc because text_reader_close releases it with
// std::free. Null or zero-sized data leaves start null, so the reader acts as empty, yet the
// buffer is still freed on close.
void text_reader::text_reader_adopt(char* data, size_t size, const std::string& new_name)
{
    text_reader_close();
    name = new_name;
    heap_buffer = data;
    if (data && size) {
        start = cursor = data;
        end = data + size;
    }
}

void text_reader::text_reader_close()
{
    // Must come before the fields are reset, and while name is still that of the closing source.
    log_unlogged_warnings();
    // The cached count holds a pointer into the old data, which could by chance fall inside the
    // next buffer.
    forget_line_count();
    if (!resource_flag) {
        if (mapping.data) plat::unmap_file(&mapping);
        std::free(heap_buffer);
    }
    mapping = plat::mapped_file();
    heap_buffer = nullptr;
    start = cursor = end = nullptr;
    resource_flag = 0;
}

bool text_reader::text_reader_at_eol() const { return cursor >= end || is_line_end(*cursor); }

bool text_reader::text_reader_at_blank() const { return cursor < end && is_blank(*cursor); }

void text_reader::text_reader_skip_blanks()
{
    while (cursor < end && is_blank(*cursor)) ++cursor;
}

// Leaves the cursor on the blank or line end after the token. At a line end the token is empty and
// the cursor stays, so repeated calls do not run on into the next line.
void text_reader::text_reader_token(std::string* out)
{
    text_reader_skip_blanks();
    const char* b = cursor;
    while (cursor < end && !is_blank(*cursor) && !is_line_end(*cursor)) ++cursor;
    // With nothing open the cursor is null, and a string must not be assigned from a null pointer.
    if (out) out->assign(b ? b : "", static_cast<size_t>(cursor - b));
}

// Blanks at the end of the line are kept in the result. Afterwards the whole run of line ends and
// blanks is skipped, so empty lines and the next line's indentation vanish: from "a\n\n  b" it
// returns "a" and stops at "b".
void text_reader::text_reader_rest_of_line(std::string* out)
{
    text_reader_skip_blanks();
    const char* b = cursor;
    while (cursor < end && !is_line_end(*cursor)) ++cursor;
    if (out) out->assign(b ? b : "", static_cast<size_t>(cursor - b));
    while (cursor < end && (is_line_end(*cursor) || is_blank(*cursor))) ++cursor;
}

// Matches whole words only: "ab" does not match "abc". On success the cursor rests on the
// character after the word; on failure it returns to the word's start, with the leading blanks
// still skipped.
bool text_reader::text_reader_match_word(const char* word, bool allow_line_end, char stop)
{
    text_reader_skip_blanks();
    const char* back = cursor;
    const char* w = word;
    while (*w && cursor < end && *cursor == *w) {
        ++cursor;
        ++w;
    }
    if (!*w) {
        if (allow_line_end && cursor >= end) return true;
        if (cursor < end) {
            char c = *cursor;
            if (is_blank(c) || (allow_line_end && is_line_end(c)) || (stop != '\0' && c == stop)) return true;
        }
    }
    cursor = back;
    return false;
}

int text_reader::text_reader_read_int()
{
    text_reader_skip_blanks();
    bool negative = false;
    if (cursor < end && *cursor == '-') {
        negative = true;
        ++cursor;
    }
    if (cursor < end && *cursor == '+') {
        negative = false;
        ++cursor;
    }
    if (cursor >= end) return 0;
    uint32_t value = 0;  // wraps instead of overflowing on very long digit strings
    while (cursor < end && !is_blank(*cursor) && !is_line_end(*cursor)) {
        value = value * 10u + static_cast<uint32_t>(static_cast<unsigned char>(*cursor) - 48);
        ++cursor;
    }
    // Negating as unsigned lets "-2147483648" through without signed overflow.
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

double text_reader::text_reader_read_float()
{
    text_reader_skip_blanks();
    const char* from = cursor;
    while (cursor < end && !is_blank(*cursor) && !is_line_end(*cursor)) ++cursor;
    return read_float_chars(from, cursor);
}

// Unlike the text reads it skips no blanks, since any byte value may be data.
int text_reader::text_reader_read_int32()
{
    if (cursor >= end) return 0;
    if (end - cursor < 4) {
        // A cut-off word is not read; later reads behave as at the end.
        cursor = end;
        return 0;
    }
    uint32_t v;
    // Copied, not read through an int pointer, because the cursor may be unaligned: in a binary
    // header the version starts at byte 1.
    std::memcpy(&v, cursor, 4);
    cursor += 4;
    if (order_flag == 1) v = swap32(v);
    return static_cast<int>(v);
}

// Meant for arrays of 32-bit values: with order_flag 1 each full group of four bytes is reversed,
// and one to three bytes left over stay as they were. Byte strings read this way would be
// scrambled.
bool text_reader::read_n_rev(void* destination, size_t n)
{
    if (remaining() < n) {
        // A short read fills the destination with zeros and uses up the data, so the caller gets
        // defined values and later reads fail as well.
        std::memset(destination, 0, n);
        log_stream << "Invalid read_n_rev read! " << n << " bytes wanted, " << remaining() << " left in "
                   << name << "\n";
        log_stream.flush();
        cursor = end;
        return false;
    }
    if (n) std::memcpy(destination, cursor, n);
    cursor += n;
    if (order_flag == 1) {
        unsigned char* p = static_cast<unsigned char*>(destination);
        for (size_t i = 0; i + 4 <= n; i += 4) {
            std::swap(p[i], p[i + 3]);
            std::swap(p[i + 1], p[i + 2]);
        }
    }
    return true;
}

void text_reader::forget_line_count() const
{
    counted_to = nullptr;
    counted_lf = counted_cr = 0;
}

// Lines count from start, so after opening at an offset the numbers are relative to the opened
// range.
int text_reader::text_reader_line_number() const
{
    const char* stop = cursor < end ? cursor : end;
    if (!start || !stop) return 1;
    // The count goes on from where it stopped; a cursor put back before it
    // (or another file) counts again from the start.
    if (!counted_to || counted_to < start || counted_to > stop) {
        counted_to = start;
        counted_lf = counted_cr = 0;
    }
    for (const char* p = counted_to; p < stop; ++p) {
        if (*p == '\n') ++counted_lf;
        else if (*p == '\r') ++counted_cr;
    }
    counted_to = stop;
    return 1 + (counted_lf > counted_cr ? counted_lf : counted_cr);
}

// Repeats are recognised by exact text, so a message containing changing values counts as a new
// one each time. Returns whether it was logged.
bool text_reader::text_reader_warning(const std::string& text)
{
    int& count = warning_counts[text];
    ++count;
    if (count > warning_repeat_limit) return false;
    log_stream << text;
    text_reader_log_line();
    return true;
}

void text_reader::log_unlogged_warnings()
{
    for (const auto& w : warning_counts) {
        if (w.second <= warning_repeat_limit) continue;
        log_stream << "WARNING: " << (w.second - warning_repeat_limit) << " more of this warning in " << name
                   << " were not logged: " << w.first;
        if (w.first.empty() || w.first.back() != '\n') log_stream << "\n";
    }
    if (!warning_counts.empty()) log_stream.flush();
    // Clearing keeps the close that follows in text_reader_open from reporting the same counts
    // under the new name.
    warning_counts.clear();
}

// Shows the line the cursor is on now. After text_reader_rest_of_line that is already a later
// line, so warn before moving on.
void text_reader::text_reader_log_line() const
{
    log_stream << name << ":" << text_reader_line_number() << "\n";
    if (start) {
        const char* c = cursor < end ? cursor : end;
        const char* b = c;
        while (b > start && b[-1] != '\n' && b[-1] != '\r') --b;
        const char* e = c;
        while (e < end && *e != '\n' && *e != '\r') ++e;
        log_stream.write(b, e - b);
    }
    log_stream << "\n";
    log_stream.flush();
}

// Returns the version, or 0 when the header does not fit. The versions list ends with a zero, so 0
// cannot be an accepted version.
int text_reader::check_file(int type, const int* versions, const char* word, std::string* notice)
{
    if (type != header_binary && type != header_text)
        alert_box(0, "Bad check_file type!", name.c_str(), "", "", 3, source_name, 41);
    if (!start || start == end) return 0;
    cursor = start;

    int version = 0;
    if (type == header_binary) {
        char c = *cursor++;
        if (c != 'a' && c != 'i') return 0;
        // Must be set before the version is read, as that word already follows it. After 'a', the
        // bytes 00 00 03 20 give 800.
        order_flag = c == 'a' ? 1 : 0;
        version = text_reader_read_int32();
    } else {
        // Steps over a UTF-8 byte order mark, which would otherwise be taken for the header
        // letter.
        if (end - start > 3 && static_cast<unsigned char>(start[0]) == 0xEF &&
            static_cast<unsigned char>(start[1]) == 0xBB && static_cast<unsigned char>(start[2]) == 0xBF)
            cursor += 3;
        char c = cursor < end ? *cursor++ : '\0';
        text_reader_rest_of_line(nullptr);
        if (c != 'A' && c != 'I') return 0;
        version = text_reader_read_int();
        // The version number ends at a blank, so for the line "800 Version" the notice is
        // "Version".
        text_reader_rest_of_line(notice);
    }

    bool listed = false;
    for (const int* v = versions; v && *v; ++v)
        if (*v == version) listed = true;
    if (!listed) return 0;

    if (word) {
        if (!text_reader_match_word(word, true, '\0')) return 0;
        text_reader_rest_of_line(nullptr);
    }
    return version;
}

int text_reader::check_file(int type, std::initializer_list<int> versions, const char* word, std::string* notice)
{
    std::vector<int> list(versions);
    // Adds the terminating zero that the other overload looks for.
    list.push_back(0);
    return check_file(type, list.data(), word, notice);
}

// ---------------------------------------------------------------- cond_reader

cond_reader::cond_reader(text_reader& r, const cond_var* vars) : reader(r), variables(vars), cond_stack{1}
{
    cond_reader_skip();
}

// Variable values should be 0 or 1, since NOT computes 1 - value: a value of 3 would give -2,
// which still counts as true. An unknown name gives 1, with or without NOT.
int cond_reader::cond_reader_eval(bool negate)
{
    for (const cond_var* v = variables; v && v->name; ++v) {
        reader.text_reader_skip_blanks();
        const char* back = reader.cursor;
        const char* n = v->name;
        while (*n && reader.cursor < reader.end && *reader.cursor == *n) {
            ++reader.cursor;
            ++n;
        }
        // The name must end here too, so a variable whose name begins another's does not match it,
        // whatever the table order.
        if (!*n && (reader.cursor >= reader.end || is_blank(*reader.cursor) || is_line_end(*reader.cursor)))
            return negate ? 1 - v->value : v->value;
        reader.cursor = back;
    }
    reader.text_reader_warning("ERROR: unknown variable for IF statement.\n");
    return 1;
}

// True, and the cursor past the word, when the text at the cursor is the word
// followed by a blank (needs_blank) or by a blank, a line end or the end of
// the data.
bool cond_reader::keyword(const char* word, bool needs_blank)
{
    size_t n = std::strlen(word);
    if (reader.remaining() < n || std::memcmp(reader.cursor, word, n) != 0) return false;
    const char* after = reader.cursor + n;
    if (after >= reader.end) {
        if (needs_blank) return false;
    } else if (!is_blank(*after) && (needs_blank || !is_line_end(*after))) {
        return false;
    }
    reader.cursor = after;
    return true;
}

// Returns once the current state is positive and no keyword is at the cursor, or at the end of the
// data. States: 1 condition true, -1 condition false, 0 nested in a skipped part, and after a
// plain ELSE 2 for read and -2 for skipped.
void cond_reader::cond_reader_skip()
{
    auto read_condition = [this]() {
        reader.text_reader_skip_blanks();
        bool negate = keyword("NOT", true);
        return cond_reader_eval(negate);
    };
    while (reader.cursor && reader.cursor < reader.end) {
        reader.text_reader_skip_blanks();
        if (keyword("IF", true)) {
            // The condition is read even in a skipped part to move the cursor past it. The 0
            // pushed there keeps each ENDIF paired with its own IF.
            int v = read_condition();
            if (cond_stack.back() > 0) cond_stack.push_back(v != 0 ? 1 : -1);
            else cond_stack.push_back(0);
            continue;
        }
        if (keyword("ELSE", false)) {
            int& state = cond_stack.back();
            if (cond_stack.size() == 1) {
                reader.text_reader_warning("WARNING: ELSE statement is not inside an IF statement.\n");
                continue;
            }
            // A state of 2 or -2 shows that a plain ELSE was already taken; a further one is
            // dropped and the state stays.
            if (state != -1 && state != 0 && state != 1) {
                reader.text_reader_warning("WARNING: more than one ELSE statement for an IF statement.\n");
                continue;
            }
            reader.text_reader_skip_blanks();
            if (keyword("IF", true)) {
                int v = read_condition();
                if (state != 0) state = v != 0 ? 1 : -1;
            } else {
                // Turns 1 into -2 and -1 into 2. A 0 becomes -2, so both halves of an IF nested in
                // a skipped part stay skipped.
                state = state == 0 ? -2 : -2 * state;
            }
            continue;
        }
        if (keyword("ENDIF", false)) {
            // The bottom entry must not be popped, because back() is used on every pass.
            if (cond_stack.size() == 1) {
                reader.text_reader_warning("WARNING: ENDIF in file is not matched by an IF statement.\n");
                continue;
            }
            cond_stack.pop_back();
            reader.text_reader_rest_of_line(nullptr);
            continue;
        }
        if (cond_stack.back() > 0) return;
        reader.text_reader_rest_of_line(nullptr);
    }
}

// Truncation toward zero gives all parts the sign of the input: 3725 splits into 1, 62 - 60 = 2
// and 5, and -3725 into -1, -2 and -5.
void split_hms(float seconds, float& hours, float& minutes, float& secs)
{
    hours = std::trunc(seconds / 3600.0f);
    minutes = std::trunc(seconds / 60.0f) - std::trunc(hours * 60.0f);
    secs = seconds - hours * 3600.0f - minutes * 60.0f;
}
