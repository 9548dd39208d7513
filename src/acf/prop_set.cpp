#include "acf/prop_set.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

#include "base/graphemes.h"
#include "base/log.h"
#include "base/number_text.h"
#include "base/panel_strings.h"
#include "base/xmap.h"
#include "platform/plat_numbers.h"

// ---------------------------------------------------------------- the table

namespace {

uint64_t load_le(const char* p, size_t n)
{
    uint64_t v = 0;
    std::memcpy(&v, p, n < 8 ? n : 8);
    return v;
}

uint32_t hash_key(std::string_view key)
{
    uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
    const char* p = key.data();
    size_t n = key.size();
    for (; n >= 8; p += 8, n -= 8) {
        h = (h ^ load_le(p, 8)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    if (n) {
        h = (h ^ load_le(p, n)) * 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 29;
    }
    h *= 0x9E3779B97F4A7C15ull;
    return static_cast<uint32_t>(h >> 32);
}

}  // namespace

// The storage of the last table destroyed on this thread, kept for the next
// one: a file's table is megabytes, and fresh memory costs a page fault per
// page on first use.
struct prop_table::kept_storage {
    std::vector<char> keys;
    std::vector<char> values;
    std::vector<item> items;
    std::vector<uint64_t> slots;
    std::vector<uint32_t> order;
    std::vector<char> sort_space;
    // The keys (block and lengths) of the last large table listed here and
    // their order: saving the same aircraft again gives the same keys in
    // the same sequence, whose order need not be sorted out again.
    std::vector<char> listed_keys;
    std::vector<uint32_t> listed_lengths;
    std::vector<uint32_t> listed_order;
};

prop_table::kept_storage& prop_table::kept()
{
    thread_local kept_storage storage;
    return storage;
}

prop_table::prop_table()
{
    kept_storage& k = kept();
    keys_text_.swap(k.keys);
    values_text_.swap(k.values);
    items_.swap(k.items);
    slots_.swap(k.slots);
    order_.swap(k.order);
    keys_text_.clear();
    values_text_.clear();
    items_.clear();
    slots_.clear();
    order_.clear();
}

prop_table::~prop_table()
{
    kept_storage& k = kept();
    if (keys_text_.capacity() > k.keys.capacity()) k.keys.swap(keys_text_);
    if (values_text_.capacity() > k.values.capacity()) k.values.swap(values_text_);
    if (items_.capacity() > k.items.capacity()) k.items.swap(items_);
    if (slots_.capacity() > k.slots.capacity()) k.slots.swap(slots_);
    if (order_.capacity() > k.order.capacity()) k.order.swap(order_);
}

prop_table::prop_table(const prop_table& other)
    : keys_text_(other.keys_text_), values_text_(other.values_text_), items_(other.items_), slots_(other.slots_),
      indexed_(other.indexed_), keys_(other.keys_), order_(other.order_), ordered_(other.ordered_)
{
}


prop_table& prop_table::operator=(const prop_table& other)
{
    if (this != &other) {
        keys_text_ = other.keys_text_;
        values_text_ = other.values_text_;
        items_ = other.items_;
        slots_ = other.slots_;
        indexed_ = other.indexed_;
        keys_ = other.keys_;
        order_ = other.order_;
        ordered_ = other.ordered_;
        next_ = 0;
        folders_.clear();
        folders_indexed_ = 0;
        folder_count_ = 0;
        keys_rise_ = true;
        rise_checked_ = 0;
    }
    return *this;
}

prop_table::prop_table(const std::map<std::string, std::string>& entries) : prop_table() { *this = entries; }

prop_table& prop_table::operator=(const std::map<std::string, std::string>& entries)
{
    clear();
    size_t bytes = 0;
    for (const auto& e : entries) bytes += e.first.size() + e.second.size() + 2;
    reserve(entries.size(), bytes);
    for (const auto& e : entries) set(e.first, e.second);
    return *this;
}

prop_table::operator std::map<std::string, std::string>() const
{
    std::map<std::string, std::string> out;
    for (const entry& e : *this) out.emplace_hint(out.end(), std::string(e.first), std::string(e.second));
    return out;
}

void prop_table::clear()
{
    keys_text_.clear();
    values_text_.clear();
    items_.clear();
    slots_.clear();
    indexed_ = 0;
    keys_ = 0;
    next_ = 0;
    order_.clear();
    folders_.clear();
    folders_indexed_ = 0;
    folder_count_ = 0;
    ordered_ = false;
    keys_rise_ = true;
    rise_checked_ = 0;
}

void prop_table::reserve(size_t entries, size_t text_bytes)
{
    items_.reserve(entries);
    // Keys are about two thirds of a file's text.
    keys_text_.reserve(text_bytes / 3 * 2);
    values_text_.reserve(text_bytes / 2);
}

namespace {
// Appends text and a NUL, growing the block by doubling.
// (insert copies the bytes once; a resize would clear them first).
void append_text(std::vector<char>& block, std::string_view text)
{
    const size_t need = block.size() + text.size() + 1;
    if (need > block.capacity()) block.reserve(std::max(need, block.capacity() * 2));
    block.insert(block.end(), text.begin(), text.end());
    block.push_back('\0');
}
}  // namespace

void prop_table::set(std::string_view key, std::string_view value)
{
    item it;
    it.key_at = static_cast<uint32_t>(keys_text_.size());
    it.key_len = static_cast<uint32_t>(key.size());
    it.value_at = static_cast<uint32_t>(values_text_.size());
    it.value_len = static_cast<uint32_t>(value.size());
    it.replaced = 0;
    it.found = 0;
    append_text(keys_text_, key);
    append_text(values_text_, value);
    items_.push_back(it);
    ordered_ = false;
}

std::string_view prop_table::key_of(uint32_t i) const
{
    return std::string_view(keys_text_.data() + items_[i].key_at, items_[i].key_len);
}

prop_table::entry prop_table::entry_at(uint32_t i) const
{
    const item& it = items_[i];
    return entry{std::string_view(keys_text_.data() + it.key_at, it.key_len),
                 std::string_view(values_text_.data() + it.value_at, it.value_len)};
}

// Adds the items stored since the last call to the hash index; an item
// whose key is there already takes its place.
void prop_table::index_new_items() const
{
    if (indexed_ == items_.size()) return;
    if ((items_.size() + 1) * 2 > slots_.size()) {
        size_t n = 64;
        while (n < (items_.size() + 1) * 2) n *= 2;
        std::vector<uint64_t> old;
        old.swap(slots_);
        slots_.assign(n, 0);
        const size_t mask = n - 1;
        for (uint64_t s : old) {
            if (!s) continue;
            size_t at = (s >> 32) & mask;
            while (slots_[at]) at = (at + 1) & mask;
            slots_[at] = s;
        }
    }
    const size_t mask = slots_.size() - 1;
    for (; indexed_ < items_.size(); ++indexed_) {
        const uint32_t i = static_cast<uint32_t>(indexed_);
        const std::string_view key = key_of(i);
        const uint64_t h = hash_key(key);
        size_t at = h & mask;
        for (;;) {
            const uint64_t s = slots_[at];
            if (!s) {
                slots_[at] = (h << 32) | (i + 1u);
                ++keys_;
                break;
            }
            if ((s >> 32) == h && key_of(static_cast<uint32_t>(s & 0xFFFFFFFFu) - 1u) == key) {
                items_[(s & 0xFFFFFFFFu) - 1u].replaced = 1;
                slots_[at] = (h << 32) | (i + 1u);
                break;
            }
            at = (at + 1) & mask;
        }
    }
}

// Whether the items, in the order stored, have strictly rising keys, as a
// file this program wrote has: then a key is found by searching near the
// last one found, and no hash index is made.  Checked for new items only.
bool prop_table::keys_rise() const
{
    for (; rise_checked_ < items_.size(); ++rise_checked_) {
        if (!keys_rise_) break;
        if (rise_checked_ > 0 && !(key_of(static_cast<uint32_t>(rise_checked_ - 1)) <
                                   key_of(static_cast<uint32_t>(rise_checked_))))
            keys_rise_ = false;
    }
    rise_checked_ = items_.size();
    return keys_rise_;
}

// With rising keys: the first item whose key is not below key, searched
// from the item at hint outwards in doubling steps, then halving.
size_t prop_table::lower_bound_near(std::string_view key, size_t hint) const
{
    const size_t n = items_.size();
    auto below = [&](size_t i) { return key_of(static_cast<uint32_t>(i)) < key; };
    if (hint > n) hint = n;
    size_t lo, hi;  // items before lo are below key; items from hi on are not
    if (hint < n && below(hint)) {
        lo = hint + 1;
        hi = n;
        for (size_t step = 1;; step *= 2) {
            const size_t probe = hint + step;
            if (probe >= n) break;
            if (!below(probe)) {
                hi = probe;
                break;
            }
            lo = probe + 1;
        }
    } else {
        lo = 0;
        hi = hint;
        for (size_t step = 1; step <= hint; step *= 2) {
            const size_t probe = hint - step;
            if (below(probe)) {
                lo = probe + 1;
                break;
            }
            hi = probe;
        }
    }
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (below(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

const char* prop_table::find(std::string_view key, size_t* length) const
{
    if (keys_rise()) {
        // Keys are mostly looked up in an order close to the order stored:
        // the item after the last one found is tried first.
        size_t i = next_;
        if (!(i < items_.size() && key_of(static_cast<uint32_t>(i)) == key)) {
            i = lower_bound_near(key, next_);
            if (i >= items_.size() || key_of(static_cast<uint32_t>(i)) != key) {
                next_ = i;
                return nullptr;
            }
        }
        const item& it = items_[i];
        next_ = i + 1;
        it.found = 1;
        if (length) *length = it.value_len;
        return values_text_.data() + it.value_at;
    }
    if (next_ < items_.size() && indexed_ == items_.size()) {
        const item& it = items_[next_];
        if (it.key_len == key.size() && std::memcmp(keys_text_.data() + it.key_at, key.data(), key.size()) == 0) {
            if (!it.replaced) {
                ++next_;
                it.found = 1;
                if (length) *length = it.value_len;
                return values_text_.data() + it.value_at;
            }
        }
    }
    index_new_items();
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    const uint64_t h = hash_key(key);
    for (size_t at = h & mask;; at = (at + 1) & mask) {
        const uint64_t s = slots_[at];
        if (!s) return nullptr;
        if ((s >> 32) != h) continue;
        const size_t i = (s & 0xFFFFFFFFu) - 1u;
        const item& it = items_[i];
        if (it.key_len == key.size() && std::memcmp(keys_text_.data() + it.key_at, key.data(), key.size()) == 0) {
            next_ = i + 1;
            it.found = 1;
            if (length) *length = it.value_len;
            return values_text_.data() + it.value_at;
        }
    }
}

std::vector<std::string_view> prop_table::keys_not_found() const
{
    std::vector<std::string_view> keys;
    if (!keys_rise()) index_new_items();
    for (uint32_t i = 0; i < items_.size(); ++i)
        if (!items_[i].found && !items_[i].replaced) keys.push_back(key_of(i));
    return keys;
}

namespace {
// The length of the longest common start of a and b.
size_t common_prefix(std::string_view a, std::string_view b)
{
    const size_t limit = std::min(a.size(), b.size());
    size_t n = 0;
    for (; n + 8 <= limit; n += 8) {
        const uint64_t x = load_le(a.data() + n, 8) ^ load_le(b.data() + n, 8);
        if (x) return n + static_cast<size_t>(__builtin_ctzll(x) / 8);
    }
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

void folder_insert(std::vector<uint32_t>& set, uint32_t h)
{
    h |= 1u;  // 0 marks an empty place
    const size_t mask = set.size() - 1;
    for (size_t at = h & mask;; at = (at + 1) & mask) {
        if (set[at] == h) return;
        if (!set[at]) {
            set[at] = h;
            return;
        }
    }
}
}  // namespace

bool prop_table::has_keys_under(std::string_view prefix) const
{
    if (keys_rise()) {
        // The first key not below the prefix begins with it, or none does.
        const size_t i = lower_bound_near(prefix, next_);
        if (i >= items_.size()) return false;
        const std::string_view key = key_of(static_cast<uint32_t>(i));
        if (key.size() < prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
        next_ = i;
        return true;
    }
    if (folders_indexed_ != items_.size()) {
        // Rebuilt whole: a table is filled once and then read.
        size_t n = 1024;
        while (n < items_.size() / 2) n *= 2;
        folders_.assign(n, 0);
        folder_count_ = 0;
        std::string_view previous;
        for (size_t i = 0; i < items_.size(); ++i) {
            const std::string_view key = key_of(static_cast<uint32_t>(i));
            // The folders a key shares with the one before it are in
            // already (keys come mostly sorted, so most are shared): only
            // the slashes past the common start make new ones.
            const size_t common = common_prefix(key, previous);
            for (size_t j = common; j < key.size(); ++j) {
                if (key[j] != '/') continue;
                if ((folder_count_ + 1) * 2 > folders_.size()) {
                    std::vector<uint32_t> old;
                    old.swap(folders_);
                    folders_.assign(old.size() * 2, 0);
                    for (uint32_t h : old)
                        if (h) folder_insert(folders_, h);
                }
                folder_insert(folders_, hash_key(key.substr(0, j + 1)));
                ++folder_count_;
            }
            previous = key;
        }
        folders_indexed_ = items_.size();
    }
    if (folder_count_ == 0) return false;
    const uint32_t h = hash_key(prefix) | 1u;
    const size_t mask = folders_.size() - 1;
    for (size_t at = h & mask;; at = (at + 1) & mask) {
        if (folders_[at] == h) return true;
        if (!folders_[at]) return false;
    }
}

size_t prop_table::size() const
{
    if (keys_rise()) return items_.size();  // each key once
    index_new_items();
    return keys_;
}

namespace {

// Sorting the keys: a three-way radix quicksort on eight bytes at a time.
// The records are small (the eight bytes at the current depth and the item),
// so that partitioning moves little memory; the keys are read again only when
// a group of records goes eight bytes deeper.
struct sort_record {
    uint64_t chunk;  // key bytes [depth, depth + 8), big-endian, 0 past the end
    uint32_t item;
    uint32_t length;
};

uint64_t chunk_at(const char* key, uint32_t length, size_t depth)
{
    uint64_t v = 0;
    if (depth + 8 <= length) {
        std::memcpy(&v, key + depth, 8);
        return __builtin_bswap64(v);
    }
    if (depth < length) {
        const size_t n = std::min<size_t>(8, length - depth);
        unsigned char b[8] = {};
        std::memcpy(b, key + depth, n);
        for (unsigned char c : b) v = (v << 8) | c;
    }
    return v;
}

// Byte order of the keys from depth on; equal keys by the order stored.
// key_of(item) gives the first byte of an item's key.
template <class KeyOf>
bool key_less(const KeyOf& key_of, const sort_record& a, const sort_record& b, size_t depth)
{
    const size_t la = a.length > depth ? a.length - depth : 0;
    const size_t lb = b.length > depth ? b.length - depth : 0;
    const int c = std::memcmp(key_of(a.item) + (la ? depth : 0), key_of(b.item) + (lb ? depth : 0),
                              std::min(la, lb));
    if (c != 0) return c < 0;
    if (la != lb) return la < lb;
    return a.item < b.item;
}

// Sorts records whose keys agree in their first `depth` bytes.  ready: the
// records' chunks already hold the bytes at depth.  levels: how many more
// partitions deep to go before handing the rest to a comparison sort (a
// bound on the stack against unlucky pivots).
template <class KeyOf>
void sort_records(const KeyOf& key_of, sort_record* a, size_t n, size_t depth, bool ready, int levels)
{
    while (n > 1) {
        if (n <= 12 || levels-- <= 0) {
            std::sort(a, a + n,
                      [&key_of, depth](const sort_record& x, const sort_record& y) { return key_less(key_of, x, y, depth); });
            return;
        }
        if (!ready)
            for (size_t i = 0; i < n; ++i) a[i].chunk = chunk_at(key_of(a[i].item), a[i].length, depth);
        // Median of three as the pivot, then lt | eq | gt.
        uint64_t p0 = a[0].chunk, p1 = a[n / 2].chunk, p2 = a[n - 1].chunk;
        const uint64_t pivot = std::max(std::min(p0, p1), std::min(std::max(p0, p1), p2));
        size_t lt = 0, i = 0, gt = n;
        while (i < gt) {
            if (a[i].chunk < pivot)
                std::swap(a[lt++], a[i++]);
            else if (a[i].chunk > pivot)
                std::swap(a[i], a[--gt]);
            else
                ++i;
        }
        sort_records(key_of, a, lt, depth, true, levels);
        sort_records(key_of, a + gt, n - gt, depth, true, levels);
        // Equal eight bytes: keys that end within them are prefixes of the
        // longer ones (or duplicates) and come first, by length, then by the
        // order stored; the others go on eight bytes further.
        sort_record* eq = a + lt;
        size_t m = gt - lt;
        size_t ended = 0;
        for (size_t k = 0; k < m; ++k)
            if (eq[k].length <= depth + 8) std::swap(eq[ended++], eq[k]);
        std::sort(eq, eq + ended, [](const sort_record& x, const sort_record& y) {
            return x.length != y.length ? x.length < y.length : x.item < y.item;
        });
        a = eq + ended;
        n = m - ended;
        depth += 8;
        ready = false;
    }
}

}  // namespace

bool prop_table::same_keys_as_listed() const
{
    const kept_storage& k = kept();
    if (k.listed_lengths.size() != items_.size() || k.listed_keys.size() != keys_text_.size()) return false;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].key_len != k.listed_lengths[i]) return false;
    return std::memcmp(k.listed_keys.data(), keys_text_.data(), keys_text_.size()) == 0;
}

void prop_table::sort_keys() const
{
    if (ordered_) return;
    const size_t count = items_.size();
    // Tables this large are files' property sections; smaller ones are
    // sorted each time and leave the kept order alone.
    const bool large = count >= 1024;
    kept_storage& k = kept();
    if (large && same_keys_as_listed()) {
        // The keys are the same bytes in the same sequence (each appended
        // after the one before), so their order is the same.
        order_ = k.listed_order;
        ordered_ = true;
        return;
    }
    std::vector<char>& space = k.sort_space;
    if (space.size() < count * sizeof(sort_record)) space.resize(count * sizeof(sort_record));
    sort_record* records = reinterpret_cast<sort_record*>(space.data());
    const auto key_of = [this](uint32_t i) { return keys_text_.data() + items_[i].key_at; };
    for (size_t i = 0; i < count; ++i) {
        sort_record& r = records[i];
        r.item = static_cast<uint32_t>(i);
        r.length = items_[i].key_len;
        r.chunk = chunk_at(key_of(r.item), r.length, 0);
    }
    sort_records(key_of, records, count, 0, true, 96);
    // Equal keys are neighbours in the order stored; the newest stays.
    order_.clear();
    order_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const sort_record& r = records[i];
        if (i + 1 < count) {
            const sort_record& next = records[i + 1];
            if (next.length == r.length && std::memcmp(key_of(next.item), key_of(r.item), r.length) == 0)
                continue;
        }
        order_.push_back(r.item);
    }
    ordered_ = true;
    if (large) {
        k.listed_keys = keys_text_;
        k.listed_lengths.resize(count);
        for (size_t i = 0; i < count; ++i) k.listed_lengths[i] = items_[i].key_len;
        k.listed_order = order_;
    }
}

prop_table::const_iterator prop_table::begin() const
{
    sort_keys();
    return const_iterator(this, 0);
}

prop_table::const_iterator prop_table::end() const
{
    sort_keys();
    return const_iterator(this, order_.size());
}

// ---------------------------------------------------------------- keys

namespace {

bool reading(const prop_set& set) { return set.mode == prop_set_read; }

// The key of a bind: the prefix and the name, in the set's key buffer.
// The buffer only grows (its size is not the key's length), so that forming
// a key is two copies and no string call.
std::string_view make_key(prop_set& set, std::string_view name)
{
    const size_t p = set.prefix.size();
    const size_t n = p + name.size();
    if (set.key.size() < n) set.key.resize(n + 64);
    char* o = set.key.data();
    std::memcpy(o, set.prefix.data(), p);
    std::memcpy(o + p, name.data(), name.size());
    return std::string_view(o, n);
}

#define PROP_SET_FORMAT_KEY(key)                  \
    va_list args;                                 \
    va_start(args, format);                       \
    set.key.assign(set.prefix);                   \
    string_append_vformat(set.key, format, args); \
    va_end(args);                                 \
    const std::string_view key = set.key

int bind_text_key(prop_set& set, std::string& value, std::string_view key)
{
    if (!reading(set)) {
        set.entries.set(key, value);
        return 1;
    }
    size_t n = 0;
    const char* v = set.entries.find(key, &n);
    if (!v) return 0;
    value.assign(v, n);
    return 1;
}

int bind_chars_key(prop_set& set, char* buffer, int capacity, std::string_view key)
{
    if (!reading(set)) {
        // The text up to its NUL, never beyond the buffer.
        size_t n = capacity > 0 ? strnlen(buffer, static_cast<size_t>(capacity)) : 0;
        set.entries.set(key, std::string_view(buffer, n));
        return 1;
    }
    size_t n = 0;
    const char* v = set.entries.find(key, &n);
    if (!v) return 0;
    prop_set_copy_chars(buffer, capacity, std::string_view(v, n));
    return 1;
}

// atoi as the C library does it, without its undefined overflow.
int32_t parse_int(const char* text) { return static_cast<int32_t>(parse_long(text)); }

// The value's text read as the file's decimal text (read_decimal_text).
decimal_text decimal_of(const char* text) { return read_decimal_text(text, text + std::strlen(text)); }

// Why a number field cannot keep a decimal text that is no number.
prop_value_fault_kind not_a_number_kind(const decimal_text& d, prop_value_fault_kind other)
{
    return d.kind == decimal_not_finite ? prop_value_not_finite : other;
}

// The value of text for an integer field of lo to hi.  False, with the
// fault noted, when the field cannot keep it as written: no whole number
// (a fraction, an exponent, a word, nothing at all) or one beyond the field.
bool whole_value(prop_set& set, std::string_view key, const char* text, int64_t lo, int64_t hi, const char* range,
                 int32_t* value)
{
    const decimal_text d = decimal_of(text);
    if (d.kind == decimal_number && d.whole && !d.overflow && d.whole_value >= lo && d.whole_value <= hi) {
        *value = static_cast<int32_t>(d.whole_value);
        return true;
    }
    prop_value_fault_kind kind = not_a_number_kind(d, prop_value_not_whole);
    if (d.kind == decimal_number && (d.whole || !std::isfinite(parse_double(text)))) kind = prop_value_out_of_range;
    set.value_faults.push_back({kind, std::string(key), text, range});
    return false;
}

int bind_int_key(prop_set& set, int32_t& field, std::string_view key)
{
    if (!reading(set)) {
        char text[24];
        set.entries.set(key, std::string_view(text, int_text(text, field)));
        return 1;
    }
    const char* v = set.entries.find(key);
    if (!v) return 0;
    int32_t value = 0;
    if (whole_value(set, key, v, INT32_MIN, INT32_MAX, "-2147483648 to 2147483647", &value)) field = value;
    return 1;
}

int bind_byte_key(prop_set& set, uint8_t& field, std::string_view key)
{
    if (!reading(set)) {
        char text[24];
        set.entries.set(key, std::string_view(text, int_text(text, field)));
        return 1;
    }
    const char* v = set.entries.find(key);
    if (!v) return 0;
    int32_t value = 0;
    if (whole_value(set, key, v, 0, 255, "0 to 255", &value)) field = static_cast<uint8_t>(value);
    return 1;
}

// The range of a float field, as the fault tells it.
const char* const float_range = "-3.4e38 to 3.4e38";

int bind_float_key(prop_set& set, float& field, std::string_view key)
{
    if (!reading(set)) {
        // In the file, a value that is no finite number (made where the
        // program should have kept it finite) is written as the nearest
        // one its reader keeps, the largest float for an infinity and 0 for
        // no number at all, and the log names it.
        const float value =
            set.to_file && !std::isfinite(field) ? finite_for_file(field, std::string(key).c_str()) : field;
        char text[number_text_max];
        set.entries.set(key, std::string_view(text, prop_set_float_text(text, value)));
        return 1;
    }
    const char* v = set.entries.find(key);
    if (!v) return 0;
    // The value as strtod gives it, of a decimal text only.
    const decimal_text text = decimal_of(v);
    prop_value_fault_kind kind = not_a_number_kind(text, prop_value_not_a_number);
    if (text.kind == decimal_number) {
        const float f = static_cast<float>(parse_double(v));
        if (std::isfinite(f)) {
            field = f;
            return 1;
        }
        kind = prop_value_out_of_range;
    }
    set.value_faults.push_back({kind, std::string(key), v, float_range});
    return 1;
}

}  // namespace

void prop_set_push(prop_set& set, std::string_view name)
{
    set.prefix_stack.push_back(set.prefix);
    set.prefix.append(name.data(), name.size());
    set.prefix += '/';
}

void prop_set_pop(prop_set& set)
{
    if (set.prefix_stack.empty()) {
        set.prefix.clear();
        return;
    }
    set.prefix.swap(set.prefix_stack.back());
    set.prefix_stack.pop_back();
}

std::string prop_set_key(const prop_set& set, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string key = set.prefix;
    string_append_vformat(key, format, args);
    va_end(args);
    return key;
}

// ---------------------------------------------------------------- binders

int prop_set_bind(prop_set& set, std::string& value, const char* format, ...)
{
    PROP_SET_FORMAT_KEY(key);
    return bind_text_key(set, value, key);
}

int prop_set_bind_string(prop_set& set, std::string& field, const char* format, ...)
{
    PROP_SET_FORMAT_KEY(key);
    return bind_text_key(set, field, key);
}

int prop_set_bind_chars(prop_set& set, char* buffer, int capacity, const char* format, ...)
{
    PROP_SET_FORMAT_KEY(key);
    return bind_chars_key(set, buffer, capacity, key);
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

int prop_set_bind_string(prop_set& set, std::string& field, std::string_view name)
{
    return bind_text_key(set, field, make_key(set, name));
}

int prop_set_bind_chars(prop_set& set, char* buffer, int capacity, std::string_view name)
{
    return bind_chars_key(set, buffer, capacity, make_key(set, name));
}

int prop_set_bind_int(prop_set& set, int32_t& field, std::string_view name)
{
    return bind_int_key(set, field, make_key(set, name));
}

int prop_set_bind_byte(prop_set& set, uint8_t& field, std::string_view name)
{
    return bind_byte_key(set, field, make_key(set, name));
}

int prop_set_bind_float(prop_set& set, float& field, std::string_view name)
{
    return bind_float_key(set, field, make_key(set, name));
}

void prop_set_copy_chars(char* buffer, int capacity, std::string_view text)
{
    if (capacity < 1) return;
    // A text longer than the buffer keeps its whole characters only.
    size_t n = text.size();
    if (n > static_cast<size_t>(capacity - 1)) n = grapheme_boundary_at_or_before(std::string(text.substr(0, static_cast<size_t>(capacity) + 8)), capacity - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

size_t prop_set_float_text(char* out, float value)
{
    const double x = static_cast<double>(value);
    const double r = static_cast<double>(static_cast<float>(std::floor(x + 0.5)));
    return float_fixed_text(out, value, r == x ? 1 : 9);
}

std::string prop_set_float_text(float value)
{
    char text[number_text_max];
    return std::string(text, prop_set_float_text(text, value));
}

// ---------------------------------------------------------------- lines

namespace {
// True when text holds a carriage return or a line feed (a plain loop: the
// values are short, and find_first_of costs a call per character).
bool has_line_break(std::string_view text)
{
    for (char c : text)
        if (c == '\r' || c == '\n') return true;
    return false;
}
}  // namespace

void prop_set_write_lines(const prop_set& set, std::ostream& out)
{
    // The lines are gathered in one buffer and handed to the stream in
    // large pieces.
    const size_t piece = 1 << 16;
    std::vector<char> lines(piece);
    size_t used = 0;
    std::string escaped;
    auto put = [&](const char* bytes, size_t n) {
        if (used + n > lines.size()) {
            out.write(lines.data(), static_cast<std::streamsize>(used));
            used = 0;
            if (n > lines.size()) lines.resize(n);
        }
        std::memcpy(lines.data() + used, bytes, n);
        used += n;
    };
    for (const prop_table::entry e : set.entries) {
        if (e.second.empty()) continue;
        std::string_view value = e.second;
        // The reader skips the blanks before a value: they are left out, so
        // that what is written is what reads back (a value of blanks alone
        // stays as it was).
        const size_t text = value.find_first_not_of(" \t");
        if (text != 0 && text != std::string_view::npos) value.remove_prefix(text);
        if (has_line_break(value)) {
            escaped.assign(value);
            escape_newlines(escaped);
            value = escaped;
        }
        const size_t n = e.first.size() + value.size() + 4;
        if (used + n <= lines.size()) {
            // "P <key> <value>\n" straight into the buffer.
            char* o = lines.data() + used;
            o[0] = 'P';
            o[1] = ' ';
            std::memcpy(o + 2, e.first.data(), e.first.size());
            o[2 + e.first.size()] = ' ';
            std::memcpy(o + 3 + e.first.size(), value.data(), value.size());
            o[n - 1] = '\n';
            used += n;
        } else {
            put("P ", 2);
            put(e.first.data(), e.first.size());
            put(" ", 1);
            put(value.data(), value.size());
            put("\n", 1);
        }
    }
    out.write(lines.data(), static_cast<std::streamsize>(used));
}

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\0' || c == '\r' || c == '\n'; }

// The kind of each byte for the scans of a property line, one look-up a
// byte: blank, line end, backslash.
enum : uint8_t { byte_blank = 1, byte_line_end = 2, byte_backslash = 4 };
struct byte_kinds {
    uint8_t of[256] = {};
    constexpr byte_kinds()
    {
        of[static_cast<unsigned char>(' ')] = of[static_cast<unsigned char>('\t')] = byte_blank;
        of[0] = of[static_cast<unsigned char>('\r')] = of[static_cast<unsigned char>('\n')] = byte_line_end;
        of[static_cast<unsigned char>('\\')] = byte_backslash;
    }
};
constexpr byte_kinds line_bytes;
uint8_t kind_of(char c) { return line_bytes.of[static_cast<unsigned char>(c)]; }
}  // namespace

int prop_set_read_lines(prop_set& set, text_reader& reader, const char* end_token)
{
    const size_t token_len = end_token ? std::strlen(end_token) : 0;
    // A token that cannot begin a "P" line is looked for only on the lines
    // that are not "P" lines.
    const bool token_like_property = token_len > 0 && end_token[0] == 'P' && (token_len == 1 || is_blank(end_token[1]));
    if (reader.cursor && reader.end > reader.cursor) {
        // About thirty bytes a line: room for the section at once.
        const size_t bytes = static_cast<size_t>(reader.end - reader.cursor);
        set.entries.reserve(bytes / 24, bytes + bytes / 8);
    }
    std::string unescaped;
    const int at_end = token_len > 0 ? prop_lines_cut : 1;
    for (;;) {
        if (reader.cursor >= reader.end) return at_end;
        reader.text_reader_skip_blanks();
        if (reader.cursor >= reader.end) return at_end;  // only blanks were left

        const char* c = reader.cursor;
        const char* end = reader.end;
        const size_t left = static_cast<size_t>(end - c);
        const bool property = left >= 2 && c[0] == 'P' && is_blank(c[1]);
        if ((!property || token_like_property) && token_len > 0 && left >= token_len &&
            std::memcmp(c, end_token, token_len) == 0 &&
            (left == token_len || is_blank(c[token_len]) || is_line_end(c[token_len]))) {
            reader.text_reader_rest_of_line(nullptr);
            return 1;
        }
        if (!property) return 0;

        // "P", the key (up to a blank or line end), then the rest of the
        // line after its leading blanks; following line ends and blanks are
        // skipped, as the text reader's token and rest of line do.
        ++c;
        while (c < end && is_blank(*c)) ++c;
        const char* key = c;
        while (c < end && !(kind_of(*c) & (byte_blank | byte_line_end))) ++c;
        const std::string_view key_text(key, static_cast<size_t>(c - key));
        while (c < end && is_blank(*c)) ++c;
        const char* value = c;
        uint8_t seen = 0;
        for (; c < end; ++c) {
            const uint8_t k = kind_of(*c);
            if (k & byte_line_end) break;
            seen |= k;
        }
        const bool backslash = (seen & byte_backslash) != 0;
        std::string_view value_text(value, static_cast<size_t>(c - value));
        while (c < end && (kind_of(*c) & (byte_blank | byte_line_end))) ++c;
        reader.cursor = c;

        if (backslash) {
            unescaped.assign(value_text);
            unescape_newlines(unescaped);
            value_text = unescaped;
        }
        set.entries.set(key_text, value_text);
    }
}

// ---------------------------------------------------------------- counts

uint64_t prop_prefix_hash(std::string_view prefix)
{
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : prefix) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

namespace {
// The indices of an element name's part: "3", "1,2" or "1,2,3".  Gives how
// many, 0 when the part is something else.
int element_indices(std::string_view part, int64_t index[3])
{
    int n = 0;
    size_t at = 0;
    while (n < 3) {
        size_t digits = 0;
        int64_t v = 0;
        while (at < part.size() && part[at] >= '0' && part[at] <= '9') {
            if (v < INT32_MAX) v = v * 10 + (part[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0) return 0;
        index[n++] = v;
        if (at == part.size()) return n;
        if (part[at] != ',') return 0;
        ++at;
    }
    return 0;
}
}  // namespace

int32_t prop_set_read_count(prop_set& set, std::string_view name, int32_t declared, bool entries_read,
                            int32_t* stated)
{
    const std::string key = set.prefix + std::string(name);
    const int32_t fallback = std::max<int32_t>(declared, 0);
    const char* text = set.entries.find(key);
    if (!text) {
        *stated = fallback;
        return fallback;
    }
    // A count is read as any whole number of the file is.
    const decimal_text d = read_decimal_text(text, text + std::strlen(text));
    const bool whole = d.kind == decimal_number && d.whole && !d.overflow && d.whole_value >= INT32_MIN &&
                       d.whole_value <= INT32_MAX;
    const int32_t value = whole ? static_cast<int32_t>(d.whole_value) : 0;
    if (whole && value >= 0) {
        *stated = value;
        return value;
    }
    // Read as any int is read; the caller binds nothing for a count below 1.
    const int32_t read = whole ? value : parse_int(text);
    set.count_faults.push_back({whole ? prop_count_negative : prop_count_not_a_number, key, text, std::string(),
                                entries_read, entries_read ? fallback : std::max<int32_t>(read, 0)});
    *stated = -1;
    return read;
}

void prop_set_counted(prop_set& set, std::string_view name, int dims, int32_t b0, int32_t b1, int32_t b2)
{
    // The hash of prefix + name + "/", without making that text.
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : set.prefix) h = (h ^ c) * 0x100000001B3ull;
    for (unsigned char c : name) h = (h ^ c) * 0x100000001B3ull;
    h = (h ^ '/') * 0x100000001B3ull;
    set.counted.push_back({h, dims, {b0, b1, b2}});
}

void prop_set_check_counts(prop_set& set)
{
    const std::vector<std::string_view> keys = set.entries.keys_not_found();
    if (keys.empty()) return;
    std::vector<prop_counted> counted = set.counted;
    std::sort(counted.begin(), counted.end(),
              [](const prop_counted& a, const prop_counted& b) { return a.prefix_hash < b.prefix_hash; });
    std::vector<uint64_t> told;
    for (const std::string_view key : keys) {
        // Each part of the key that holds indices may be an element of the
        // array or list the key's text before it names.
        for (size_t slash = key.find('/'); slash != std::string_view::npos; slash = key.find('/', slash + 1)) {
            const size_t end = std::min(key.find('/', slash + 1), key.size());
            int64_t index[3];
            const int n = element_indices(key.substr(slash + 1, end - slash - 1), index);
            if (n == 0) continue;
            const std::string_view prefix = key.substr(0, slash + 1);
            const uint64_t h = prop_prefix_hash(prefix);
            auto at = std::lower_bound(counted.begin(), counted.end(), h,
                                       [](const prop_counted& c, uint64_t v) { return c.prefix_hash < v; });
            int past = -1;  // the first index past its bound
            int32_t bound = 0;
            for (; at != counted.end() && at->prefix_hash == h && past < 0; ++at) {
                if (at->dims != n) continue;
                for (int d = 0; d < n && past < 0; ++d)
                    if (index[d] >= at->bound[d]) {
                        past = d;
                        bound = at->bound[d];
                    }
            }
            if (past < 0 || std::find(told.begin(), told.end(), h) != told.end()) continue;
            told.push_back(h);
            const std::string name(prefix.substr(0, prefix.size() - 1));
            static const char* const count_names[3] = {"/i_count", "/j_count", "/k_count"};
            const std::string count_key = name + (n == 1 ? "/count" : count_names[past]);
            // A count already told as faulty is not told again.
            const bool faulty = std::any_of(set.count_faults.begin(), set.count_faults.end(),
                                            [&](const prop_count_fault& f) { return f.count_key == count_key; });
            if (faulty) break;
            const char* stated = set.entries.find(count_key);
            set.count_faults.push_back(
                {prop_count_entry_past, count_key, stated ? stated : "", std::string(key), false, bound});
            break;
        }
    }
}
