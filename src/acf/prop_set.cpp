#include "acf/prop_set.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/xmap.h"
#include "base/panel_strings.h"

namespace {

// The stored value of a key, or null.
const std::string* lookup(const prop_set& set, const std::string& key)
{
    auto it = set.entries.find(key);
    return it == set.entries.end() ? nullptr : &it->second;
}

int bind_text(prop_set& set, std::string& value, const std::string& key)
{
    if (set.mode == prop_set_write) {
        set.entries[key] = value;
        return 1;
    }
    const std::string* v = lookup(set, key);
    if (!v) return 0;
    value = *v;
    return 1;
}

// atoi as the C library does it, without its undefined overflow.
int32_t parse_int(const std::string& text)
{
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

int bind_int_key(prop_set& set, int32_t& field, const std::string& key)
{
    if (set.mode == prop_set_write) {
        set.entries[key] = std::to_string(field);
        return 1;
    }
    const std::string* v = lookup(set, key);
    if (!v) return 0;
    field = parse_int(*v);
    return 1;
}

int bind_byte_key(prop_set& set, uint8_t& field, const std::string& key)
{
    if (set.mode == prop_set_write) {
        set.entries[key] = std::to_string(static_cast<int>(field));
        return 1;
    }
    const std::string* v = lookup(set, key);
    if (!v) return 0;
    field = static_cast<uint8_t>(static_cast<uint32_t>(parse_int(*v)) & 0xFFu);
    return 1;
}

int bind_float_key(prop_set& set, float& field, const std::string& key)
{
    if (set.mode == prop_set_write) {
        set.entries[key] = prop_set_float_text(field);
        return 1;
    }
    const std::string* v = lookup(set, key);
    if (!v) return 0;
    field = static_cast<float>(std::atof(v->c_str()));
    return 1;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\0' || c == '\r' || c == '\n'; }

}  // namespace

void prop_set_push(prop_set& set, const std::string& name)
{
    set.prefix_stack.push_back(set.prefix);
    set.prefix += name;
    set.prefix += '/';
}

void prop_set_pop(prop_set& set)
{
    if (set.prefix_stack.empty()) {
        set.prefix.clear();
        return;
    }
    set.prefix = set.prefix_stack.back();
    set.prefix_stack.pop_back();
}

std::string prop_set_key(const prop_set& set, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string key = set.prefix + string_vformat(format, args);
    va_end(args);
    return key;
}

#define PROP_SET_FORMAT_KEY(key)                     \
    va_list args;                                    \
    va_start(args, format);                          \
    std::string key = set.prefix + string_vformat(format, args); \
    va_end(args)

int prop_set_bind(prop_set& set, std::string& value, const char* format, ...)
{
    PROP_SET_FORMAT_KEY(key);
    return bind_text(set, value, key);
}

int prop_set_bind_string(prop_set& set, std::string& field, const char* format, ...)
{
    PROP_SET_FORMAT_KEY(key);
    return bind_text(set, field, key);
}

int prop_set_bind_chars(prop_set& set, char* buffer, int capacity, const char* format, ...)
{
    PROP_SET_FORMAT_KEY(key);
    if (set.mode == prop_set_write) {
        // The text up to its NUL, never beyond the buffer.
        size_t n = capacity > 0 ? strnlen(buffer, static_cast<size_t>(capacity)) : 0;
        set.entries[key] = std::string(buffer, n);
        return 1;
    }
    const std::string* v = lookup(set, key);
    if (!v) return 0;
    prop_set_copy_chars(buffer, capacity, *v);
    return 1;
}

int prop_set_bind_int(prop_set& set, int32_t& field, const char* format, ...)
{
    PROP_SET_FORMAT_KEY(key);
    return bind_int_key(set, field, key);
}

int prop_set_bind_byte(prop_set& set, uint8_t& field, const char* format, ...)
{
    PROP_SET_FORMAT_KEY(key);
    return bind_byte_key(set, field, key);
}

int prop_set_bind_float(prop_set& set, float& field, const char* format, ...)
{
    PROP_SET_FORMAT_KEY(key);
    return bind_float_key(set, field, key);
}

int prop_set_bind_string(prop_set& set, std::string& field, const std::string& name)
{
    return bind_text(set, field, set.prefix + name);
}

int prop_set_bind_int(prop_set& set, int32_t& field, const std::string& name)
{
    return bind_int_key(set, field, set.prefix + name);
}

int prop_set_bind_byte(prop_set& set, uint8_t& field, const std::string& name)
{
    return bind_byte_key(set, field, set.prefix + name);
}

int prop_set_bind_float(prop_set& set, float& field, const std::string& name)
{
    return bind_float_key(set, field, set.prefix + name);
}

void prop_set_copy_chars(char* buffer, int capacity, const std::string& text)
{
    if (capacity < 1) return;
    size_t n = text.size() < static_cast<size_t>(capacity - 1) ? text.size() : static_cast<size_t>(capacity - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

std::string prop_set_float_text(float value)
{
    double x = static_cast<double>(value);
    double r = static_cast<double>(static_cast<float>(std::floor(x + 0.5)));
    char text[400];  // "%.9f" of the largest float needs 49 characters
    std::snprintf(text, sizeof text, r == x ? "%.1f" : "%.9f", x);
    return text;
}

void prop_set_write_lines(const prop_set& set, std::ostream& out)
{
    for (const auto& e : set.entries) {
        if (e.second.empty()) continue;
        std::string value = e.second;
        escape_newlines(value);
        out << "P " << e.first << ' ' << value << "\n";
    }
}

int prop_set_read_lines(prop_set& set, text_reader& reader, const char* end_token)
{
    size_t token_len = end_token ? std::strlen(end_token) : 0;
    for (;;) {
        if (reader.cursor >= reader.end) return 1;
        reader.text_reader_skip_blanks();
        if (reader.cursor >= reader.end) return 1;  // only blanks were left

        size_t left = static_cast<size_t>(reader.end - reader.cursor);
        if (token_len > 0 && left >= token_len && std::memcmp(reader.cursor, end_token, token_len) == 0 &&
            (left == token_len || is_blank(reader.cursor[token_len]) || is_line_end(reader.cursor[token_len]))) {
            reader.text_reader_rest_of_line(nullptr);
            return 1;
        }

        if (left >= 2 && reader.cursor[0] == 'P' && is_blank(reader.cursor[1])) {
            ++reader.cursor;
            std::string key, value;
            reader.text_reader_token(&key);
            reader.text_reader_rest_of_line(&value);
            unescape_newlines(value);
            set.entries[key] = value;
            continue;
        }
        return 0;
    }
}
