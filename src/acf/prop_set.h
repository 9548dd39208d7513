// The property section of the aircraft file in memory: an ordered table of
// text keys and values with a current key prefix.  One walk over a record
// binds every field to a key; the set's mode decides the direction.  In
// write mode a bind formats its field into the table, and the table is then
// written as "P <key> <value>" lines; in read mode the lines are loaded
// first and each bind parses its key's value back into the field (an absent
// key leaves the field as it was).
//
// Numbers are formatted and parsed as the C library does in the C locale
// ("%d", "%.1f", "%.9f", strtol, strtod), whatever the process's locale.
// A number is read only when its field keeps it as written.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class text_reader;

enum { prop_set_read = 0, prop_set_write = 1 };

// The entries of a property set: keys with their text values, each key
// once.  Storing under a key that is already there replaces its value.
// Listed in key order: bytes compared as unsigned characters, a key that is
// a prefix of another first.
//
// Keys live in one block of text and values in another.  Entries stored in
// rising key order (a file this program wrote) are found by searching near
// the last one found; others through a hash index.  The index and the key
// order for listing are made when first needed, so that a file's tens of
// thousands of entries cost no allocation each.
class prop_table {
public:
    // One listed entry.  The views stay valid until the table changes.
    struct entry {
        std::string_view first;   // key
        std::string_view second;  // value
    };

    class const_iterator {
    public:
        entry operator*() const { return table_->entry_at(table_->order_[at_]); }
        const_iterator& operator++()
        {
            ++at_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return at_ == o.at_; }
        bool operator!=(const const_iterator& o) const { return at_ != o.at_; }

    private:
        friend class prop_table;
        const_iterator(const prop_table* t, size_t at) : table_(t), at_(at) {}
        const prop_table* table_;
        size_t at_;
    };

    prop_table();
    ~prop_table();
    prop_table(const prop_table& other);
    prop_table& operator=(const prop_table& other);
    prop_table(const std::map<std::string, std::string>& entries);
    prop_table& operator=(const std::map<std::string, std::string>& entries);
    operator std::map<std::string, std::string>() const;

    void clear();
    // Room for this many entries and bytes of keys and values.
    void reserve(size_t entries, size_t text_bytes);
    void set(std::string_view key, std::string_view value);
    // The value stored under key, or null.  The value is followed by a NUL;
    // the pointer stays valid until the table changes.
    const char* find(std::string_view key, size_t* length = nullptr) const;
    size_t count(std::string_view key) const { return find(key) ? 1 : 0; }
    // False only when no key begins with prefix, which ends in "/" (true
    // may also be said, rarely, when none does and the keys were not stored
    // in rising order).  Lets a reader skip a record whose keys all are
    // missing instead of looking each one up.
    bool has_keys_under(std::string_view prefix) const;
    size_t size() const;  // keys
    bool empty() const { return items_.empty(); }
    // The keys that no find() has asked for since they were stored, in the
    // order stored (a key stored twice counts once, by its later value).
    std::vector<std::string_view> keys_not_found() const;

    const_iterator begin() const;
    const_iterator end() const;

private:
    struct item {
        uint32_t key_at, key_len, value_at, value_len;
        mutable uint32_t replaced;  // 1 when a later item has the same key
        mutable uint32_t found;     // 1 once find() has given its value
    };
    struct kept_storage;
    static kept_storage& kept();
    entry entry_at(uint32_t i) const;
    std::string_view key_of(uint32_t i) const;
    void index_new_items() const;
    void sort_keys() const;
    bool same_keys_as_listed() const;
    bool keys_rise() const;
    size_t lower_bound_near(std::string_view key, size_t hint) const;

    std::vector<char> keys_text_;    // each key followed by a NUL
    std::vector<char> values_text_;  // each value followed by a NUL
    std::vector<item> items_;  // in the order stored; a later one replaces an earlier one of its key
    // Hash index: (hash << 32) | (item + 1), 0 = empty.  Covers items_[0, indexed_).
    mutable std::vector<uint64_t> slots_;
    mutable size_t indexed_ = 0;
    mutable size_t keys_ = 0;  // distinct keys among the indexed items
    // The item after the last one found: keys are mostly looked up in an
    // order close to the order they were stored in, so it is tried first.
    mutable size_t next_ = 0;
    // The newest item of each key, in key order; valid while ordered_.
    mutable std::vector<uint32_t> order_;
    mutable bool ordered_ = false;
    // Hashes of every key's leading parts that end in "/" (0 = empty),
    // covering items_[0, folders_indexed_).
    mutable std::vector<uint32_t> folders_;
    mutable size_t folders_indexed_ = 0;
    mutable size_t folder_count_ = 0;
    // Whether items_[0, rise_checked_) have strictly rising keys.
    mutable bool keys_rise_ = true;
    mutable size_t rise_checked_ = 0;
};

// A list that a read could not take whole: the stored count was more than
// the record holds, so only the first `read` elements were read.
struct prop_list_cut {
    std::string name;  // the list's key, as "_lite"
    int32_t stored;
    int32_t read;
};

// A count of the file that does not agree with the entries it counts:
// a line names an entry past it (the entry is read only where the list has
// a fixed size), or the count itself is negative or not a whole number.
enum prop_count_fault_kind { prop_count_entry_past, prop_count_negative, prop_count_not_a_number };

struct prop_count_fault {
    prop_count_fault_kind kind;
    std::string count_key;  // as "_lite/count"; for an array of two or three indices, its first count key
    std::string stated;     // the count's text as stored; empty when the file has no count line
    std::string entry;      // prop_count_entry_past: the first key found past the count
    bool entries_read;      // the list has a fixed size and read its entries whatever the count
    int32_t held;           // the entries the list or index holds as read
};

// An array or list whose count a read bound: where its elements' keys
// begin, and the bound of each index (an index at or above it lies past
// the count).
struct prop_counted {
    uint64_t prefix_hash;  // of the key prefix "name/", with the set's prefix
    int dims;              // 1 for arrays and lists, 2 or 3 for "a,b" and "a,b,c"
    int32_t bound[3];
};

// A number of the file its field cannot keep as it is written: not a
// number, infinite, beyond the field's range, or no whole number for an
// integer field.  The field keeps the value it had (a read starts from a
// new aircraft).
enum prop_value_fault_kind {
    prop_value_not_a_number,   // text a number field cannot read whole
    prop_value_not_finite,     // "nan", "inf" and the like
    prop_value_out_of_range,   // a number beyond what the field holds
    prop_value_not_whole,      // a fraction, an exponent or a word in an integer field
};

struct prop_value_fault {
    prop_value_fault_kind kind;
    std::string key;
    std::string stated;  // the value's text as stored
    const char* range;   // the field's range, for prop_value_out_of_range
};

struct prop_set {
    explicit prop_set(int mode) : mode(mode) {}

    int mode;  // prop_set_write: fields go into the table; prop_set_read: table values go into fields
    // Write mode: the table becomes the aircraft file, whose reader refuses
    // "nan" and "inf": a float that is no finite number is written as the
    // nearest one it keeps, and the log names it.  (The conversion of an old
    // file writes what it holds, so that the file's own damage is told.)
    bool to_file = false;
    prop_table entries;
    std::string prefix;                    // the current key prefix
    std::vector<std::string> prefix_stack; // saved prefixes, newest last
    std::string key;                       // the key of the bind being made (kept for its buffer)
    std::vector<prop_list_cut> lists_cut;  // read mode: the lists read only in part
    // Read mode: every array and list whose count was bound, and the counts
    // found faulty as they were bound.  prop_set_check_counts adds the
    // entries past their counts once the whole record is bound.
    std::vector<prop_counted> counted;
    std::vector<prop_count_fault> count_faults;
    // Read mode: the values bound that their fields could not keep.
    std::vector<prop_value_fault> value_faults;
};

// The hash of a key prefix, as prop_counted holds it.
uint64_t prop_prefix_hash(std::string_view prefix);

// Read mode: binds the count key name (with the set's prefix) of a list or
// array of `declared` elements (-1: no fixed size).  Gives the stored count
// as an int reads (atoi's way for one that is no whole number), the
// declared size (0 without one) when it is missing.  A negative count or
// one that is no whole number is added to count_faults, with entries_read
// when the list reads its declared size anyway.  *stated gets the stored
// count (-1 when it is faulty, the declared size when missing).
int32_t prop_set_read_count(prop_set& set, std::string_view name, int32_t declared, bool entries_read,
                            int32_t* stated);

// Registers an array or list whose elements' keys begin with the set's
// prefix + name + "/", with the bound of each index.
void prop_set_counted(prop_set& set, std::string_view name, int dims, int32_t b0, int32_t b1 = 0, int32_t b2 = 0);

// After a read's binds: each registered array or list some key of the
// table names an element of past its bounds (a key no bind asked for) is
// added to count_faults, once per array or list.
void prop_set_check_counts(prop_set& set);

// Saves the prefix, then appends name and "/" to it.
void prop_set_push(prop_set& set, std::string_view name);
// Goes back to the prefix saved by the matching push (an empty stack leaves
// the prefix empty).
void prop_set_pop(prop_set& set);

// The key prefix + the formatted name.
std::string prop_set_key(const prop_set& set, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Write mode: stores value under the key, 1.  Read mode: 1 and the stored
// value copied into value when the key is present, else 0 and value untouched.
int prop_set_bind(prop_set& set, std::string& value, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Typed binders: write mode always gives 1; read mode gives 1 when the key
// was present, 0 when absent (the field unchanged).  A number its field
// cannot keep as written (prop_value_fault) leaves the field unchanged too,
// is added to value_faults and gives 1.
int prop_set_bind_string(prop_set& set, std::string& field, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int prop_set_bind_chars(prop_set& set, char* buffer, int capacity, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int prop_set_bind_int(prop_set& set, int32_t& field, const char* format, ...) __attribute__((format(printf, 3, 4)));
int prop_set_bind_byte(prop_set& set, uint8_t& field, const char* format, ...) __attribute__((format(printf, 3, 4)));
int prop_set_bind_float(prop_set& set, float& field, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The same with the name as a finished string.
int prop_set_bind_string(prop_set& set, std::string& field, std::string_view name);
int prop_set_bind_chars(prop_set& set, char* buffer, int capacity, std::string_view name);
int prop_set_bind_int(prop_set& set, int32_t& field, std::string_view name);
int prop_set_bind_byte(prop_set& set, uint8_t& field, std::string_view name);
int prop_set_bind_float(prop_set& set, float& field, std::string_view name);

// Copies text into a buffer of capacity bytes: at most capacity-1
// characters, always NUL-terminated (nothing for a capacity below 1).
void prop_set_copy_chars(char* buffer, int capacity, std::string_view text);

// The text of a float: "%.1f" when it is a whole number, else "%.9f".
std::string prop_set_float_text(float value);
// The same into out (room for number_text_max characters); returns its length.
size_t prop_set_float_text(char* out, float value);

// Writes "P <key> <value>\n" for every entry with a value, in key order;
// carriage returns and line feeds in values are written as \r and \n.
void prop_set_write_lines(const prop_set& set, std::ostream& out);

// Loads "P" lines from the reader's cursor until a line holding end_token,
// which is skipped: 1.  Stops at any other line, leaving the cursor on it
// after its leading blanks: 0.  Data that ends before a line holding
// end_token was cut short: prop_lines_cut, with what came before it loaded.
// Without an end token (null or empty) the lines run to the end of the
// data: 1.
constexpr int prop_lines_cut = -1;
int prop_set_read_lines(prop_set& set, text_reader& reader, const char* end_token);
