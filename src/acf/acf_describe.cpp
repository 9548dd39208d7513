/*
 * Binds the fields of an aircraft record to named properties, so that one walk both saves and
 * loads it: the mode of the prop_set decides which way each bind call moves a value. acf_describe
 * drives the walk, first the aircraft-wide fields, then the record lists, then conversions for
 * older files. The list functions go through bind_list, which settles the length, pushes a prefix
 * such as _wing/3 and hands the element to its record binder. Array fields go through bind_1d,
 * bind_2d and bind_3d, which share the key form name/i,j,k. Loaded numbers that serve as indices
 * are clamped at the end of a read. acf_as_read_back runs the walk four times to give an aircraft
 * the values a save and reload would leave.
 */
#include "acf/acf_describe.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "acf/fail.h"
#include "acf/veh_planes_read.h"
#include "base/number_text.h"
#include "base/panel_strings.h"
#include "base/xmap.h"

// The position of a word is the integer held in the field, so ELE stands for 3. Files store the
// word, so reordering the table changes what the integers in memory mean, and changing a word
// makes existing files with it unreadable for that field. The length 9 is repeated in
// acf_bind_engn.
const char* const acf_engn_type_words[9] = {"RCP_CRB", "RCP_INJ", "TRB_FRE", "ELE",    "JET_LOB",
                                            "JET_HIB", "ROC",     "TIP",     "TRB_FIX"};
// Works like the engine table: position is the value, and acf_bind_lite passes the length 10 by
// hand, so a new word needs both numbers changed.
const char* const acf_lite_type_words[10] = {"landing",  "taxi",      "spot",   "generic",       "nav_left",
                                             "nav_right", "nav_tail", "strobe", "beacon_rotate", "beacon_strobe"};
const char* const acf_gear_attach_mode_words[3] = {"strut", "strut_v9", "wheel_v9"};

namespace {

// Chooses between the two directions wherever they differ; code that does not ask runs the same
// way for loading and saving.
bool reading(const prop_set& set) { return set.mode == prop_set_read; }

// Element names ("name/3", "name/1,2", "name/_key") are built in one
// reused buffer: the name and its slash once, the indices per element,
// written in place (no string growth per element).  This runs for tens of
// thousands of keys per file.
class element_name {
public:
    // Appends the slash once and remembers where the indices start. The buffer is then stretched
    // to its full working size, so that the with functions can write through a raw pointer without
    // going past the end.
    explicit element_name(const char* name) : text_(name)
    {
        text_ += '/';
        base_ = text_.size();
        // Room for three indices and their commas, or a word appended later.
        text_.resize(base_ + index_room);
    }
    // The view points into the shared buffer and holds only until the next with call on this
    // object. For the name _rgb, base_ is 5 and with(2) gives the six characters _rgb/2.
    std::string_view with(int a)
    {
        char* o = text_.data() + base_;
        o += int_text(o, a);
        return view(o);
    }
    std::string_view with(int a, int b)
    {
        char* o = text_.data() + base_;
        o += int_text(o, a);
        *o++ = ',';
        o += int_text(o, b);
        return view(o);
    }
    std::string_view with(int a, int b, int c)
    {
        char* o = text_.data() + base_;
        o += int_text(o, a);
        *o++ = ',';
        o += int_text(o, b);
        *o++ = ',';
        o += int_text(o, c);
        return view(o);
    }
    // A word can be longer than the room kept for indices, so the buffer grows when needed. It
    // never shrinks, which keeps the index room intact for the other forms.
    std::string_view with(const char* word)
    {
        const size_t n = std::strlen(word);
        if (text_.size() < base_ + n) text_.resize(base_ + n);
        std::memcpy(text_.data() + base_, word, n);
        return std::string_view(text_.data(), base_ + n);
    }

private:
    // An int is at most 11 characters: three and two commas fit.
    static constexpr size_t index_room = 3 * 12 + 2;
    // Measures from the start of the text, so the view holds name, slash and indices. Characters
    // left behind by a longer earlier element lie past the end and are not part of it.
    std::string_view view(const char* end) const
    {
        return std::string_view(text_.data(), static_cast<size_t>(end - text_.data()));
    }
    std::string text_;
    // Offset of the first character after the slash. An offset stays right when the string moves
    // its storage on growing, where a stored pointer would not.
    size_t base_;
};

// One element of an array, by kind.
int bind_one(prop_set& set, float& v, std::string_view name) { return prop_set_bind_float(set, v, name); }
// The element type picks the overload, which is what lets the array templates below serve floats,
// integers, bytes and strings with one body. A new element type needs its own overload here.
int bind_one(prop_set& set, int32_t& v, std::string_view name) { return prop_set_bind_int(set, v, name); }
int bind_one(prop_set& set, uint8_t& v, std::string_view name) { return prop_set_bind_byte(set, v, name); }
int bind_one(prop_set& set, std::string& v, std::string_view name) { return prop_set_bind_string(set, v, name); }

// name/count, then name/i below the count (read: limited to n, n when missing).
// Read mode: the count key's value (the declared size when it is missing or
// faulty), noted as faulty when it is no whole number of 0 or more.
int32_t read_count(prop_set& set, const char* name, const char* count_name, int32_t declared)
{
    // The array binders need only the returned count. What the file itself stated matters to
    // bind_list_count, which makes its own call for that reason.
    int32_t stated;
    return prop_set_read_count(set, std::string(name) + count_name, declared, false, &stated);
}

// Binds a flat array of n elements. When a file states 2 for an array of 3, elements 0 and 1 are
// bound and array[2] keeps the value it had; when it states 5, the count is cut to 3.
template <class T>
void bind_1d(prop_set& set, T* array, int n, const char* name)
{
    int32_t count = n;
    if (reading(set)) {
        // The minimum keeps the loop inside the array, since the count comes from the file. A
        // count of zero or less needs no test of its own, because the loop then does not run.
        count = std::min(read_count(set, name, "/count", n), static_cast<int32_t>(n));
        prop_set_counted(set, name, 1, count);
    } else {
        prop_set_bind_int(set, count, "%s/count", name);
    }
    element_name element(name);
    for (int i = 0; i < count; ++i) bind_one(set, array[i], element.with(i));
}

// Binds a matrix stored row after row in one block. The caller passes the address of its first
// element together with the declared sizes, and m must be the true row length in memory.
template <class T>
void bind_2d(prop_set& set, T* array, int n, int m, const char* name)
{
    int32_t ci = n, cj = m;
    if (reading(set)) {
        ci = std::min(read_count(set, name, "/i_count", n), static_cast<int32_t>(n));
        cj = std::min(read_count(set, name, "/j_count", m), static_cast<int32_t>(m));
        prop_set_counted(set, name, 2, ci, cj);
    } else {
        prop_set_bind_int(set, ci, "%s/i_count", name);
        prop_set_bind_int(set, cj, "%s/j_count", name);
    }
    // With either count at zero there is no element to bind, so the name buffer is not built.
    if (ci <= 0 || cj <= 0) return;
    element_name element(name);
    // The step between rows is the declared m, not the count from the file. With m = 3 and a
    // stored j_count of 2, element 1,0 still belongs in array[3]; stepping by the stored count
    // would put it in array[2], inside row 0.
    for (int a = 0; a < ci; ++a)
        for (int b = 0; b < cj; ++b) bind_one(set, array[a * m + b], element.with(a, b));
}

// The three-index form of bind_2d. The offset uses the declared m and k for the same reason: in a
// 4 by 4 by 3 block, element 1,2,1 lies at (1 * 4 + 2) * 3 + 1 = 19, whatever smaller counts the
// file states.
template <class T>
void bind_3d(prop_set& set, T* array, int n, int m, int k, const char* name)
{
    int32_t ci = n, cj = m, ck = k;
    if (reading(set)) {
        ci = std::min(read_count(set, name, "/i_count", n), static_cast<int32_t>(n));
        cj = std::min(read_count(set, name, "/j_count", m), static_cast<int32_t>(m));
        ck = std::min(read_count(set, name, "/k_count", k), static_cast<int32_t>(k));
        prop_set_counted(set, name, 3, ci, cj, ck);
    } else {
        // When saving, the counts are the declared sizes, so the whole block is stored and not
        // just a used part of it.
        prop_set_bind_int(set, ci, "%s/i_count", name);
        prop_set_bind_int(set, cj, "%s/j_count", name);
        prop_set_bind_int(set, ck, "%s/k_count", name);
    }
    if (ci <= 0 || cj <= 0 || ck <= 0) return;
    element_name element(name);
    for (int a = 0; a < ci; ++a)
        for (int b = 0; b < cj; ++b)
            for (int c = 0; c < ck; ++c) bind_one(set, array[(a * m + b) * k + c], element.with(a, b, c));
}

// The first index whose key equals key, -1 when there is none.
int index_of_key(const char* const* keys, int n, const char* key)
{
    // A null key is answered here because strcmp may not be given one. The search ends at n or at
    // the first null entry, so a table may be shorter than the array it names.
    if (!key) return -1;
    for (int i = 0; i < n && keys[i]; ++i)
        if (std::strcmp(keys[i], key) == 0) return i;
    return -1;
}

// Binds array elements under words instead of numbers, such as name/key. The position of the word
// in keys is the position in the array, and predicate picks which positions take part.
template <class T>
void bind_named(prop_set& set, T* array, int n, const char* const* keys, const fail_old_id* aliases,
                const char* name, bool (*predicate)(int))
{
    element_name element(name);
    // The old names are bound before the current ones, so when a file holds both for one element
    // the current name is read last and decides. The alias list ends at an entry with a null
    // old_id, and a null list means there are none. The loop does not look at the mode, so it also
    // runs on a save.
    for (const fail_old_id* a = aliases; a && a->old_id; ++a) {
        // An alias leads to its slot through the current key. One whose key is not in the table
        // gives -1 and is skipped before it can be used as an index.
        int index = index_of_key(keys, n, a->key);
        if (index < 0 || index >= n || !predicate(index)) continue;
        bind_one(set, array[index], element.with(a->old_id));
    }
    // Elements from the first null key onward are not bound, even when n is larger.
    for (int i = 0; i < n && keys[i]; ++i)
        if (predicate(i)) bind_one(set, array[i], element.with(keys[i]));
}

// A record list: binds list/count and gives the list its length for the
// elements.  Lists of a fixed size keep it whatever the file says (other
// code indexes them by fixed ranges); the others take the stored count,
// limited to acf_max_open_list.  A longer list is noted in the set's
// lists_cut: the file holds more than was read.  A count that is negative
// or no whole number, and one below the entries the file lists, is noted
// in count_faults.
template <class T>
int bind_list_count(prop_set& set, std::vector<T>& list, const char* name, int fixed_size)
{
    // The result is the number of elements that bind_list then visits. A fixed_size of 0 or more
    // marks a fixed list, a negative one an open list.
    int32_t count = static_cast<int32_t>(list.size());
    // The full length is stored, including elements that the caller's filter will leave out. That
    // lets the remaining elements keep their own indices, with gaps between them.
    if (!reading(set)) {
        prop_set_bind_int(set, count, "%s/count", name);
        return static_cast<int>(list.size());
    }
    int32_t stated;
    // A missing count comes back as the declared size. For an open list that is -1, which the last
    // branch below turns into an empty list.
    count = prop_set_read_count(set, std::string(name) + "/count", fixed_size, fixed_size >= 0, &stated);
    int32_t bound = count;
    if (fixed_size >= 0) {
        // The entries past a smaller count are read all the same: the file
        // still disagrees with itself.
        for (int32_t i = std::max(stated, 0); stated >= 0 && i < fixed_size; ++i) {
            // The search starts at the stated count: with a fixed size of 10 and a stated 4,
            // entries 4 to 9 are looked up. A negative stated value skips it. The name is used as
            // it stands, without the set's prefix, which fits acf_describe binding its lists with
            // nothing pushed.
            const std::string entry = std::string(name) + "/" + std::to_string(i);
            // The closing slash keeps entry 1 from being taken as present because of keys that
            // belong to entry 10.
            if (set.entries.has_keys_under(entry + "/")) {
                // The first entry found past the count is enough to show the disagreement, so one
                // fault is noted for the list and the search stops.
                set.count_faults.push_back({prop_count_entry_past, std::string(name) + "/count",
                                            std::to_string(stated), entry, true, fixed_size});
                break;
            }
        }
        count = bound = fixed_size;
    } else if (count > acf_max_open_list) {
        // Records the stated length before it is overwritten by the limit on the next line.
        // Without the limit, a huge number in a file would size the list directly.
        set.lists_cut.push_back({name, count, acf_max_open_list});
        count = acf_max_open_list;
        bound = INT32_MAX;  // told as cut
    } else {
        count = bound = std::max(0, count);
    }
    // Elements the list already has keep their contents, and added ones start out
    // default-constructed. Fields with no key in the file therefore keep those values.
    list.resize(static_cast<size_t>(count));
    prop_set_counted(set, name, 1, bound);
    return static_cast<int>(list.size());
}

// The shared loop behind the list functions: bind_list_count sets the length, then each element is
// bound under its own prefix. passes(i) says whether element i is worth storing, and bind receives
// the element once the prefix is in place.
template <class T, class Filter, class Binder>
void bind_list(prop_set& set, std::vector<T>& list, const char* name, int fixed_size, Filter passes, Binder bind)
{
    int n = bind_list_count(set, list, name, fixed_size);
    element_name element(name);
    for (int i = 0; i < n; ++i) {
        // The filter applies to saving only. When loading, the fields it looks at may not be there
        // yet: the _part filter asks for gear types, and _gear is bound after _part. The test
        // comes before the push, so a skipped element leaves the prefix stack balanced.
        if (!reading(set) && !passes(i)) continue;
        prop_set_push(set, element.with(i));
        // An element none of whose keys is stored would only miss them all.
        if (!reading(set) || set.entries.has_keys_under(set.prefix)) bind(list[static_cast<size_t>(i)]);
        prop_set_pop(set);
    }
}

// Slot i counts as used when it lies below either number. With 2 engines and 1 propeller, slots 0
// and 1 are both used.
bool engine_or_prop(const acf_struct& acf, int i) { return i < acf._num_prop || i < acf._num_engn; }

// An index outside the part list answers false, so callers can pass slot numbers without checking
// them first.
bool part_exists_byte(const acf_struct& acf, int p)
{
    return p >= 0 && static_cast<size_t>(p) < acf._part.size() && acf._part[static_cast<size_t>(p)]._part_specs_eq != 0;
}

// Aircraft-wide fields by their declared type.
int bind_field(prop_set& set, float& v, const char* name) { return prop_set_bind_float(set, v, std::string_view(name)); }
// The result matters to the walk: 0 during a load makes ACF_BIND_FIELD call bind_missing for that
// field.
int bind_field(prop_set& set, int32_t& v, const char* name) { return prop_set_bind_int(set, v, std::string_view(name)); }
int bind_field(prop_set& set, std::string& v, const char* name)
{
    return prop_set_bind_string(set, v, std::string_view(name));
}
// The buffer size is taken from the array type, so it follows the declaration of the member.
template <size_t N>
int bind_field(prop_set& set, char (&v)[N], const char* name)
{
    return prop_set_bind_chars(set, v, static_cast<int>(N), std::string_view(name));
}
// The array forms return 1 whether or not the file held any element, so bind_missing is not
// reached for array fields.
template <size_t N>
int bind_field(prop_set& set, float (&v)[N], const char* name)
{
    acf_bind_float_array(set, v, static_cast<int>(N), name);
    return 1;
}
template <size_t N>
int bind_field(prop_set& set, int32_t (&v)[N], const char* name)
{
    acf_bind_int_array(set, v, static_cast<int>(N), name);
    return 1;
}
template <size_t N>
int bind_field(prop_set& set, std::string (&v)[N], const char* name)
{
    acf_bind_string_array(set, v, static_cast<int>(N), name);
    return 1;
}
// Passes the matrix as one block. M is both the column count and the row step that bind_2d relies
// on.
template <size_t N, size_t M>
int bind_field(prop_set& set, float (&v)[N][M], const char* name)
{
    acf_bind_2d_b(set, &v[0][0], static_cast<int>(N), static_cast<int>(M), name);
    return 1;
}

// The fallbacks of keys that older files lack (read mode).
void bind_missing(acf_struct& acf, prop_set& set, const char* name)
{
    // The older key is read into the same field and then completed with flag bits. An old value of
    // 0 becomes 0x8 and, since both low bits are clear, 0x18; an old value of 1 becomes 0x9. Names
    // without a branch here keep the value they had.
    if (std::strcmp(name, "_cockpit_obj_flags") == 0) {
        prop_set_bind_int(set, acf._cockpit_obj_flags, "_cockpit_obj_lit");
        acf._cockpit_obj_flags |= 0x8;
        if ((acf._cockpit_obj_flags & 0x3) == 0) acf._cockpit_obj_flags |= 0x10;
    } else if (std::strcmp(name, "_min_n2") == 0) {
        // Takes the cube root of _min_n1 as a fraction: 12.5 gives 0.125, whose root 0.5 is stored
        // as 50. _min_n1 is used as it stands at this moment, so it has to be bound earlier in the
        // walk than _min_n2.
        float u = acf._min_n1 * 0.01f;
        // Zero stays zero, and a negative value is negated around the call, because pow gives no
        // real result for a negative base with a fractional exponent.
        float c = 0.0f;
        if (u > 0.0f)
            c = std::pow(u, 0.33333334f);
        else if (u < 0.0f)
            c = -std::pow(-u, 0.33333334f);
        acf._min_n2 = c * 100.0f;
    }
}

// Values read from a file that index the record's arrays are brought into
// their ranges.
void bound_read_values(acf_struct& acf)
{
    // Out-of-range values move to the nearest limit and the load goes on. With limits 0 and 10, a
    // value of 37 becomes 10 and -4 becomes 0.
    auto clamp = [](int32_t& v, int32_t lo, int32_t hi) { v = std::max(lo, std::min(v, hi)); };
    clamp(acf._num_engn, 0, acf_num_engn);
    clamp(acf._num_prop, 0, acf_num_prop);
    // The upper limit is the list size itself and not one less, as this is treated as a count. The
    // result depends on the length panel_insts has at this point: with an empty list it becomes 0.
    clamp(acf._panel_inst_3d, 0, static_cast<int32_t>(acf.panel_insts.size()));
    // Ten matches the length of the per-element arrays bound in acf_bind_wing; the rib arrays have
    // one more, 11.
    for (auto& w : acf._wing) clamp(w._els, 0, 10);
    for (auto& p : acf._part) {
        // These limits are the first two dimensions of _geo_xyz, _nrm_xyz, _st and _locked. If
        // those arrays change size, the limits must follow.
        clamp(p._s_dim, 0, 20);
        clamp(p._r_dim, 0, 18);
    }
    // -1 passes unchanged, and anything lower becomes -1. The upper limit is the last valid part
    // index.
    for (auto& a : acf._wpna) clamp(a._v10_att_part, -1, acf_num_part - 1);
    for (auto& a : acf._obja) clamp(a._v10_att_part, -1, acf_num_part - 1);
    for (auto& l : acf._lite) clamp(l.attach._v10_att_part, -1, acf_num_part - 1);
}

}  // namespace

// ---------------------------------------------------------------- arrays

void acf_bind_float_array(prop_set& set, float* array, int n, const char* name) { bind_1d(set, array, n, name); }
// The named entry points in this group add no behaviour of their own; they fix the element type
// and give code outside this file access to the templates.
void acf_bind_int_array(prop_set& set, int32_t* array, int n, const char* name) { bind_1d(set, array, n, name); }
void acf_bind_string_array(prop_set& set, std::string* array, int n, const char* name)
{
    bind_1d(set, array, n, name);
}

void acf_bind_2d_b(prop_set& set, float* array, int n, int m, const char* name) { bind_2d(set, array, n, m, name); }
void acf_bind_2d(prop_set& set, uint8_t* array, int n, int m, const char* name) { bind_2d(set, array, n, m, name); }
// The three 3-D functions for floats all end in the same bind_3d, so the choice between them does
// not alter the keys or the order of the elements.
void acf_bind_float_3d(prop_set& set, float* array, int n, int m, int k, const char* name)
{
    bind_3d(set, array, n, m, k, name);
}
void acf_bind_3d_b(prop_set& set, float* array, int n, int m, int k, const char* name)
{
    bind_3d(set, array, n, m, k, name);
}
void acf_bind_float_3d_b(prop_set& set, float* array, int n, int m, int k, const char* name)
{
    bind_3d(set, array, n, m, k, name);
}

// array must hold n elements, while keys may end sooner with a null. predicate is called only with
// positions that have a key.
void acf_bind_named_bytes(prop_set& set, uint8_t* array, int n, const char* const* keys, const fail_old_id* aliases,
                          const char* name, bool (*predicate)(int))
{
    bind_named(set, array, n, keys, aliases, name, predicate);
}

void acf_bind_named_floats(prop_set& set, float* array, int n, const char* const* keys, const fail_old_id* aliases,
                           const char* name, bool (*predicate)(int))
{
    bind_named(set, array, n, keys, aliases, name, predicate);
}

// Stores an integer field as a word from a table. The result is 1 only if a word was bound and, on
// a load, also recognised; whenever it is 0 the field is unchanged.
int acf_enum_bind(prop_set& set, int32_t& field, const char* const* words, int word_count, const char* format_, ...)
{
    va_list args;
    va_start(args, format_);
    // The name is formatted once here and later passed on through a plain %s, so a percent sign in
    // the finished name is not read as another format.
    const std::string name = string_vformat(format_, args);
    va_end(args);
    std::string word;
    if (!reading(set)) {
        // A value outside the table has no word; nothing is written for it.
        if (field < 0 || field >= word_count) return 0;
        word = words[field];
        return prop_set_bind(set, word, "%s", name.c_str());
    }
    // A missing key and an unknown word end the same way, with the field keeping its earlier
    // value. With the engine table, the word ELE matches at i = 3 and sets the field to 3.
    if (!prop_set_bind(set, word, "%s", name.c_str())) return 0;
    for (int i = 0; i < word_count; ++i)
        if (word == words[i]) {
            field = i;
            return 1;
        }
    return 0;
}

// ---------------------------------------------------------------- records

void acf_bind_gear(acf_gear& g, prop_set& set)
{
    // The type comes first because it decides about the rest. For type 0 the function stops, so an
    // unused gear stores just this one key, and a load leaves the other fields as they were.
    prop_set_bind_int(set, g._gear_type, "_gear_type");
    if (g._gear_type == 0) return;
    prop_set_bind_int(set, g._gear_castors, "_gear_castors");
    prop_set_bind_int(set, g._gear_brakes, "_gear_brakes");
    prop_set_bind_float(set, g._dep_rat, "_dep_rat");
    prop_set_bind_float(set, g._leg_len, "_leg_len");
    prop_set_bind_float(set, g._cyc_time, "_cyc_time");
    prop_set_bind_float(set, g._scon, "_scon");
    prop_set_bind_float(set, g._damp, "_damp");
    prop_set_bind_float(set, g._stat_def, "_stat_def");
    prop_set_bind_float(set, g._strut_comp, "_strut_comp");
    prop_set_bind_float(set, g._gear_def_empty, "_gear_def_empty");
    prop_set_bind_float(set, g._gear_def_gross, "_gear_def_gross");
    prop_set_bind_float(set, g._gear_load_fraction, "_gear_load_fraction");
    prop_set_bind_float(set, g._eagle_claw_deg, "_eagle_claw_deg");
    prop_set_bind_float(set, g._strut_s1, "_strut_s1");
    prop_set_bind_float(set, g._strut_t1, "_strut_t1");
    prop_set_bind_float(set, g._strut_s2, "_strut_s2");
    prop_set_bind_float(set, g._strut_t2, "_strut_t2");
    prop_set_bind_float(set, g._steerdeg_lospeed, "_steerdeg_lospeed");
    prop_set_bind_float(set, g._steerdeg_hispeed, "_steerdeg_hispeed");
    prop_set_bind_float(set, g._tire_radius, "_tire_radius");
    prop_set_bind_float(set, g._tire_swidth, "_tire_swidth");
    prop_set_bind_float(set, g._tire_mi, "_tire_mi");
    prop_set_bind_float(set, g._gear_x, "_gear_x");
    prop_set_bind_float(set, g._latE, "_latE");
    prop_set_bind_float(set, g._lonE, "_lonE");
    prop_set_bind_float(set, g._axiE, "_axiE");
    prop_set_bind_float(set, g._gear_y, "_gear_y");
    prop_set_bind_float(set, g._latR, "_latR");
    prop_set_bind_float(set, g._lonR, "_lonR");
    prop_set_bind_float(set, g._axiR, "_axiR");
    prop_set_bind_float(set, g._gear_z, "_gear_z");
    prop_set_bind_float(set, g._latN, "_latN");
    prop_set_bind_float(set, g._lonN, "_lonN");
    prop_set_bind_float(set, g._axiN, "_axiN");
}

void acf_bind_door(acf_door& d, prop_set& set)
{
    // Follows the gear rule: type 0 ends the record after one key. On a load the test uses the
    // value just read, so this line cannot move below the return.
    prop_set_bind_int(set, d._type, "_type");
    if (d._type == 0) return;
    prop_set_bind_float(set, d._area, "_area");
    acf_bind_float_array(set, d._xyz, 3, "_xyz");
    // The address of the first number is passed with the dimensions 4, 4 and 3. They must equal
    // the declared ones, since bind_3d computes its offsets from them.
    acf_bind_float_3d_b(set, &d._geo[0][0][0], 4, 4, 3, "_geo");
    acf_bind_float_3d_b(set, &d._nrm[0][0][0], 4, 4, 3, "_nrm");
    prop_set_bind_float(set, d._axi_rot, "_axi_rot");
    prop_set_bind_float(set, d._inn_s1, "_inn_s1");
    prop_set_bind_float(set, d._out_s1, "_out_s1");
    prop_set_bind_float(set, d._ext_ang, "_ext_ang");
    prop_set_bind_float(set, d._inn_t1, "_inn_t1");
    prop_set_bind_float(set, d._out_t1, "_out_t1");
    prop_set_bind_float(set, d._ret_ang, "_ret_ang");
    prop_set_bind_float(set, d._inn_s2, "_inn_s2");
    prop_set_bind_float(set, d._out_s2, "_out_s2");
    prop_set_bind_float(set, d._ang_now, "_ang_now");
    prop_set_bind_float(set, d._inn_t2, "_inn_t2");
    prop_set_bind_float(set, d._out_t2, "_out_t2");
}

void acf_bind_engn(acf_engn& e, prop_set& set)
{
    // Stored as a word, so a type outside the table leaves no key in the file. acf_describe later
    // looks at this field of engine 0 when it deals with the starter.
    acf_enum_bind(set, e._type, acf_engn_type_words, 9, "_type");
    prop_set_bind_int(set, e._engn_freewheels, "_engn_freewheels");
    prop_set_bind_int(set, e._engn_clutch_EQ, "_engn_clutch_EQ");
    prop_set_bind_float(set, e._engn_mass, "_engn_mass");
    prop_set_bind_float(set, e._engn_mi_rpm, "_engn_mi_rpm");
    acf_bind_float_array(set, e._exhaust_os_xyz, 3, "_exhaust_os_xyz");
}

// There is no early return on the type here, unlike gears and doors, so a type of 0 still has its
// other fields bound.
void acf_bind_prop(acf_prop& p, prop_set& set)
{
    prop_set_bind_int(set, p._prop_type, "_prop_type");
    prop_set_bind_int(set, p._prop_ducted, "_prop_ducted");
    prop_set_bind_float(set, p._prop_dir, "_prop_dir");
    prop_set_bind_float(set, p._num_blades, "_num_blades");
    prop_set_bind_float(set, p._prop_mass, "_prop_mass");
    prop_set_bind_float(set, p._prop_mi_rpm, "_prop_mi_rpm");
    prop_set_bind_int(set, p._prop_clutch_EQ, "_prop_clutch_EQ");
    prop_set_bind_float(set, p._prop_gear_rat, "_prop_gear_rat");
    prop_set_bind_float(set, p._min_pitch, "_min_pitch");
    prop_set_bind_float(set, p._max_pitch, "_max_pitch");
    prop_set_bind_float(set, p._des_rpm_prp, "_des_rpm_prp");
    prop_set_bind_float(set, p._des_kts_acf, "_des_kts_acf");
    prop_set_bind_float(set, p._discarea, "_discarea");
    acf_bind_float_array(set, p._ringarea, 10, "_ringarea");
}

// The arrays are bound at their full declared length, whatever _els says. A wing with 4 elements
// still stores 10 values in each element array.
void acf_bind_wing(acf_wing& w, prop_set& set)
{
    prop_set_bind_float(set, w._is_right_mult, "_is_right_mult");
    prop_set_bind_int(set, w._rev_con, "_rev_con");
    // Only the name member of each airfoil entry is bound; a load does not touch the rest of the
    // entry here.
    prop_set_bind_string(set, w._afl_file_R0.name, "_afl_file_R0");
    prop_set_bind_string(set, w._afl_file_R1.name, "_afl_file_R1");
    prop_set_bind_string(set, w._afl_file_T0.name, "_afl_file_T0");
    prop_set_bind_string(set, w._afl_file_T1.name, "_afl_file_T1");
    // Bound as it comes. bound_read_values limits it after the whole walk, so code running during
    // a load must not use it as a loop bound yet.
    prop_set_bind_int(set, w._els, "_els");
    prop_set_bind_float(set, w._Croot, "_Croot");
    prop_set_bind_float(set, w._Ctip, "_Ctip");
    prop_set_bind_float(set, w._semilen_SEG, "_semilen_SEG");
    prop_set_bind_float(set, w._semilen_JND, "_semilen_JND");
    prop_set_bind_float(set, w._average_mac, "_average_mac");
    prop_set_bind_float(set, w._chord_piv, "_chord_piv");
    prop_set_bind_float(set, w._oswalds_e, "_oswalds_e");
    prop_set_bind_float(set, w._AR_geo, "_AR_geo");
    prop_set_bind_float(set, w._TR_geo, "_TR_geo");
    prop_set_bind_float(set, w._delta_fac, "_delta_fac");
    prop_set_bind_float(set, w._sla1_effect, "_sla1_effect");
    prop_set_bind_float(set, w._sla2_effect, "_sla2_effect");
    prop_set_bind_float(set, w._base_wash_subsonic, "_base_wash_subsonic");
    prop_set_bind_float(set, w._base_wash_supersonic, "_base_wash_supersonic");
    prop_set_bind_float(set, w._dihed_design, "_dihed_design");
    prop_set_bind_float(set, w._dihed_full_up, "_dihed_full_up");
    prop_set_bind_float(set, w._dihed_root_inc, "_dihed_root_inc");
    prop_set_bind_int(set, w._var_dihed, "_var_dihed");
    prop_set_bind_float(set, w._sweep_design, "_sweep_design");
    prop_set_bind_float(set, w._sweep_full_aft, "_sweep_full_aft");
    prop_set_bind_float(set, w._sweep_root_inc, "_sweep_root_inc");
    prop_set_bind_int(set, w._var_sweep, "_var_sweep");
    prop_set_bind_float(set, w._incid_full_up, "_incid_full_up");
    prop_set_bind_float(set, w._incid_chrd_inc, "_incid_chrd_inc");
    prop_set_bind_int(set, w._var_incid, "_var_incid");
    prop_set_bind_float(set, w._retract_max, "_retract_max");
    prop_set_bind_float(set, w._retract_now, "_retract_now");
    prop_set_bind_int(set, w._var_retract, "_var_retract");
    acf_bind_float_array(set, w._dihed_el, 10, "_dihed_el");
    acf_bind_float_array(set, w._sin_dihed_el, 10, "_sin_dihed_el");
    acf_bind_float_array(set, w._cos_dihed_el, 10, "_cos_dihed_el");
    // Ribs stand at both ends of an element, so 10 elements need 11 values.
    acf_bind_float_array(set, w._chord_for_RIB, 11, "_chord_for_RIB");
    acf_bind_float_array(set, w._c_off_for_RIB, 11, "_c_off_for_RIB");
    acf_bind_float_array(set, w._c_rat_for_RIB, 11, "_c_rat_for_RIB");
    acf_bind_float_array(set, w._incidence, 10, "_incidence");
    acf_bind_float_array(set, w._inc_incid, 10, "_inc_incid");
    acf_bind_int_array(set, w._inc_ailn1, 10, "_inc_ailn1");
    acf_bind_int_array(set, w._inc_ailn2, 10, "_inc_ailn2");
    acf_bind_int_array(set, w._inc_elev1, 10, "_inc_elev1");
    acf_bind_int_array(set, w._inc_elev2, 10, "_inc_elev2");
    acf_bind_int_array(set, w._inc_rudd1, 10, "_inc_rudd1");
    acf_bind_int_array(set, w._inc_rudd2, 10, "_inc_rudd2");
    acf_bind_int_array(set, w._inc_vect, 10, "_inc_vect");
    acf_bind_int_array(set, w._inc_trim, 10, "_inc_trim");
    acf_bind_int_array(set, w._ailn1, 10, "_ailn1");
    acf_bind_int_array(set, w._ailn2, 10, "_ailn2");
    acf_bind_int_array(set, w._elev1, 10, "_elev1");
    acf_bind_int_array(set, w._elev2, 10, "_elev2");
    acf_bind_int_array(set, w._rudd1, 10, "_rudd1");
    acf_bind_int_array(set, w._rudd2, 10, "_rudd2");
    acf_bind_int_array(set, w._spoi1, 10, "_spoi1");
    acf_bind_int_array(set, w._spoi2, 10, "_spoi2");
    acf_bind_int_array(set, w._yawbr, 10, "_yawbr");
    acf_bind_int_array(set, w._sbrk1, 10, "_sbrk1");
    acf_bind_int_array(set, w._sbrk2, 10, "_sbrk2");
    acf_bind_int_array(set, w._flap1, 10, "_flap1");
    acf_bind_int_array(set, w._flap2, 10, "_flap2");
    acf_bind_int_array(set, w._slat1, 10, "_slat1");
    acf_bind_int_array(set, w._slat2, 10, "_slat2");
    acf_bind_2d_b(set, &w._ca_xyz[0][0], 20, 3, "_ca_xyz");
    acf_bind_2d_b(set, &w._co_xyz[0][0], 20, 3, "_co_xyz");
    acf_bind_float_array(set, w._crib_x_arm, 11, "_crib_x_arm");
    acf_bind_float_array(set, w._crib_y_arm, 11, "_crib_y_arm");
    acf_bind_float_array(set, w._crib_z_arm, 11, "_crib_z_arm");
}

void acf_bind_part(acf_part& p, prop_set& set)
{
    // part_exists_byte tests this byte, so it decides on a save whether the part, and from slot 8
    // on the wing with the same index, is stored.
    prop_set_bind_byte(set, p._part_specs_eq, "_part_specs_eq");
    prop_set_bind_byte(set, p._part_specs_invis, "_part_specs_invis");
    prop_set_bind_byte(set, p._part_specs_unused1, "_part_specs_unused1");
    prop_set_bind_byte(set, p._part_specs_unused2, "_part_specs_unused2");
    prop_set_bind_float(set, p._part_x, "_part_x");
    prop_set_bind_float(set, p._part_psi, "_part_psi");
    prop_set_bind_float(set, p._aero_x_os, "_aero_x_os");
    prop_set_bind_float(set, p._area_frnt, "_area_frnt");
    prop_set_bind_int(set, p._patt_prt, "_patt_prt");
    prop_set_bind_float(set, p._part_y, "_part_y");
    prop_set_bind_float(set, p._part_the, "_part_the");
    prop_set_bind_float(set, p._aero_y_os, "_aero_y_os");
    prop_set_bind_float(set, p._area_side, "_area_side");
    prop_set_bind_int(set, p._patt_con, "_patt_con");
    prop_set_bind_float(set, p._part_z, "_part_z");
    prop_set_bind_float(set, p._part_phi, "_part_phi");
    prop_set_bind_float(set, p._aero_z_os, "_aero_z_os");
    prop_set_bind_float(set, p._area_vert, "_area_vert");
    prop_set_bind_float(set, p._patt_rat, "_patt_rat");
    prop_set_bind_float(set, p._part_cd, "_part_cd");
    prop_set_bind_float(set, p._scon, "_scon");
    prop_set_bind_float(set, p._damp, "_damp");
    prop_set_bind_int(set, p._part_tex, "_part_tex");
    prop_set_bind_float(set, p._top_s1, "_top_s1");
    prop_set_bind_float(set, p._bot_s1, "_bot_s1");
    prop_set_bind_float(set, p._top_t1, "_top_t1");
    prop_set_bind_float(set, p._bot_t1, "_bot_t1");
    prop_set_bind_float(set, p._top_s2, "_top_s2");
    prop_set_bind_float(set, p._bot_s2, "_bot_s2");
    prop_set_bind_float(set, p._top_t2, "_top_t2");
    prop_set_bind_float(set, p._bot_t2, "_bot_t2");
    prop_set_bind_float(set, p._part_rad, "_part_rad");
    // _s_dim and _r_dim do not shorten the arrays below, which are bound at 20 by 18 in any case.
    // They too are limited only at the end of the walk.
    prop_set_bind_int(set, p._s_dim, "_s_dim");
    prop_set_bind_int(set, p._r_dim, "_r_dim");
    // Rows are 18 points of 3 numbers. Key _geo_xyz/2,5,2 therefore lands at offset (2 * 18 + 5) *
    // 3 + 2 = 125.
    acf_bind_float_3d(set, &p._geo_xyz[0][0][0], 20, 18, 3, "_geo_xyz");
    acf_bind_float_3d(set, &p._nrm_xyz[0][0][0], 20, 18, 3, "_nrm_xyz");
    acf_bind_3d_b(set, &p._st[0][0][0], 20, 18, 2, "_st");
    acf_bind_2d(set, &p._locked[0][0], 20, 18, "_locked");
}

// Shared by weapons, objects and lights. It pushes no prefix, so its keys sit beside the owner's
// own keys, and an owner must not reuse one of these names for a field of its own.
void acf_bind_attach(acf_attach& a, prop_set& set)
{
    prop_set_bind_string(set, a._v10_att_file_stl, "_v10_att_file_stl");
    prop_set_bind_int(set, a._v10_att_part, "_v10_att_part");
    prop_set_bind_int(set, a._v10_steers_with_gear, "_v10_steers_with_gear");
    // Stored as a word while the neighbouring settings are stored as numbers. An unknown word
    // leaves the mode unchanged.
    acf_enum_bind(set, a._gear_attach_mode, acf_gear_attach_mode_words, 3, "_gear_attach_mode");
    prop_set_bind_int(set, a._v10_is_internal, "_v10_is_internal");
    prop_set_bind_float(set, a._v10_att_x_acf_prt_ref, "_v10_att_x_acf_prt_ref");
    prop_set_bind_float(set, a._v10_att_psi_ref, "_v10_att_psi_ref");
    prop_set_bind_float(set, a._v10_att_y_acf_prt_ref, "_v10_att_y_acf_prt_ref");
    prop_set_bind_float(set, a._v10_att_the_ref, "_v10_att_the_ref");
    prop_set_bind_float(set, a._v10_att_z_acf_prt_ref, "_v10_att_z_acf_prt_ref");
    prop_set_bind_float(set, a._v10_att_phi_ref, "_v10_att_phi_ref");
}

void acf_bind_lite(acf_lite& l, prop_set& set)
{
    acf_bind_attach(l.attach, set);
    acf_enum_bind(set, l._lite_type, acf_lite_type_words, 10, "_lite_type");
    prop_set_bind_int(set, l._index, "_index");
    prop_set_bind_float(set, l._dist, "_dist");
    prop_set_bind_float(set, l._width, "_width");
    acf_bind_float_array(set, l._rgb, 3, "_rgb");
    prop_set_bind_int(set, l._hide, "_hide");
}

void acf_bind_lite_equip(prop_set& set, acf_lite_equip& equip, const char* name)
{
    // This is a single record and not a list, so it pushes its own name where bind_list would have
    // pushed an indexed one. The pop must match it, or later keys would land under this name.
    prop_set_push(set, name);
    prop_set_bind_int(set, equip._land_lite_off_on_retract_EQ, "_land_lite_off_on_retract_EQ");
    prop_set_bind_int(set, equip._taxi_lite_off_on_retract_EQ, "_taxi_lite_off_on_retract_EQ");
    prop_set_pop(set);
}

// ---------------------------------------------------------------- lists

bool acf_part_slot_used(const acf_struct& acf, int p)
{
    // Slots fall into three ranges: 0 to 7 follow the engine and propeller counts, 8 to 84 the
    // part's own byte, and from 85 on a gear can also claim the slot. Slot 86 is used if gear 1
    // has a type other than 0 or part 86 has its byte set.
    if (p < 0) return false;
    if (p < 8) return engine_or_prop(acf, p);
    if (p < 85) return part_exists_byte(acf, p);
    // p is at least 85 here, so the difference cannot be negative before the cast. The size test
    // then covers slots beyond the last gear.
    size_t g = static_cast<size_t>(p - 85);
    return (g < acf._gear.size() && acf._gear[g]._gear_type != 0) || part_exists_byte(acf, p);
}

void acf_bind_cgpt_vec(prop_set& set, std::vector<acf_cgpt>& list, const char* name)
{
    bind_list(set, list, name, acf_num_cgpt, [](int) { return true; },
              [&](acf_cgpt& c) {
                  prop_set_bind_float(set, c._w_max, "_w_max");
                  prop_set_bind_float(set, c._w_test, "_w_test");
                  prop_set_bind_float(set, c._w_now, "_w_now");
                  prop_set_bind_float(set, c._z_ref, "_z_ref");
                  prop_set_bind_string(set, c._name, "_name");
              });
}

// On a save, engines from _num_engn upward are left out, though the stored count remains the full
// list length. acf must be the aircraft that owns the list, since its counts drive the filter.
void acf_bind_engn_vec(prop_set& set, std::vector<acf_engn>& list, const char* name, const acf_struct& acf)
{
    bind_list(set, list, name, acf_num_engn, [&](int i) { return i < acf._num_engn; },
              [&](acf_engn& e) { acf_bind_engn(e, set); });
}

// A propeller slot is stored when either count covers it, so an aircraft with more engines than
// propellers still stores a propeller record for each engine slot.
void acf_bind_prop_vec(prop_set& set, std::vector<acf_prop>& list, const char* name, const acf_struct& acf)
{
    bind_list(set, list, name, acf_num_prop, [&](int i) { return engine_or_prop(acf, i); },
              [&](acf_prop& p) { acf_bind_prop(p, set); });
}

// Wing and part indices run in parallel: the first 8 wings follow the engine and propeller counts,
// the later ones the byte of the part with the same index.
void acf_bind_wing_vec(prop_set& set, std::vector<acf_wing>& list, const char* name, const acf_struct& acf)
{
    bind_list(set, list, name, acf_num_wing,
              [&](int i) { return i < 8 ? engine_or_prop(acf, i) : part_exists_byte(acf, i); },
              [&](acf_wing& w) { acf_bind_wing(w, set); });
}

void acf_bind_part_vec(prop_set& set, std::vector<acf_part>& list, const char* name, const acf_struct& acf)
{
    bind_list(set, list, name, acf_num_part, [&](int i) { return acf_part_slot_used(acf, i); },
              [&](acf_part& p) { acf_bind_part(p, set); });
}

// No gear is filtered out, but acf_bind_gear reduces one of type 0 to its type key.
void acf_bind_gear_vec(prop_set& set, std::vector<acf_gear>& list, const char* name)
{
    bind_list(set, list, name, acf_num_gear, [](int) { return true; }, [&](acf_gear& g) { acf_bind_gear(g, set); });
}

// The size is a parameter because two lists of different length, _door and _sbrk, hold the same
// record type.
void acf_bind_door_vec(prop_set& set, std::vector<acf_door>& list, const char* name, int fixed_size)
{
    bind_list(set, list, name, fixed_size, [](int) { return true; }, [&](acf_door& d) { acf_bind_door(d, set); });
}

void acf_bind_slid_vec(prop_set& set, std::vector<acf_slid>& list, const char* name)
{
    bind_list(set, list, name, acf_num_slid, [](int) { return true; },
              [&](acf_slid& s) {
                  prop_set_bind_float(set, s._slider_time, "_slider_time");
                  prop_set_bind_float(set, s._slider_power, "_slider_power");
                  prop_set_bind_int(set, s._slider_has_dataref, "_slider_has_dataref");
                  prop_set_bind_string(set, s._dataref_str, "_dataref_str");
              });
}

// An attachment without a file name is not stored. The list length is fixed, so on a load its slot
// is still there, and the other weapons keep their indices.
void acf_bind_wpna_vec(prop_set& set, std::vector<acf_attach>& list, const char* name)
{
    bind_list(set, list, name, acf_num_wpna, [&](int i) { return !list[static_cast<size_t>(i)]._v10_att_file_stl.empty(); },
              [&](acf_attach& a) { acf_bind_attach(a, set); });
}

// An open list, marked by -1: its length comes from the file, up to acf_max_open_list. An object
// without a file name leaves a gap in the stored indices, and a load gives that index an element
// with no keys bound.
void acf_bind_obja_vec(prop_set& set, std::vector<acf_obja>& list, const char* name)
{
    bind_list(set, list, name, -1, [&](int i) { return !list[static_cast<size_t>(i)]._v10_att_file_stl.empty(); },
              [&](acf_obja& o) {
                  acf_bind_attach(o, set);
                  prop_set_bind_int(set, o._obj_flags, "_obj_flags");
              });
}

// Also an open list, but unfiltered: a light is stored even when its attachment names no file.
void acf_bind_lite_vec(prop_set& set, std::vector<acf_lite>& list, const char* name)
{
    bind_list(set, list, name, -1, [](int) { return true; }, [&](acf_lite& l) { acf_bind_lite(l, set); });
}

// ---------------------------------------------------------------- the walk

void acf_describe(acf_struct& acf, prop_set& set)
{
// The member name itself becomes the property key, so renaming a member changes the file format.
// bind_missing is tried only on a load, and only when the field's own key was not bound.
#define ACF_BIND_FIELD(T, name, e1, e2) \
    if (!bind_field(set, acf.name, #name) && reading(set)) bind_missing(acf, set, #name);
// For these fields e1 is the array length. The elements are named by the failure key table, and
// fail_is_elec_item_cb decides which of them are bound.
#define ACF_BIND_FAIL_FIELD(T, name, e1, e2) \
    bind_named(set, acf.name, e1, fail_key_table, fail_old_id_table, #name, fail_is_elec_item_cb);

    // 1. The aircraft-wide fields.
    prop_set_push(set, "acf");
    // The groups expand in this order for loading and saving alike. A fallback in bind_missing can
    // rely only on fields bound before its own, so moving a group can change what older files load
    // as.
    ACF_TEXT_FIELDS(ACF_BIND_FIELD)
    ACF_FIELDS_1(ACF_BIND_FIELD)
    ACF_FIELDS_2(ACF_BIND_FIELD)
    ACF_FIELDS_AP_PRESEL(ACF_BIND_FIELD)
    ACF_FIELDS_AP_CUSTOM(ACF_BIND_FIELD)
    ACF_FIELDS_3(ACF_BIND_FIELD)
    ACF_FAIL_FIELDS(ACF_BIND_FAIL_FIELD)
    ACF_FIELDS_4(ACF_BIND_FIELD)
    ACF_ANN_STRINGS(ACF_BIND_FIELD)
    ACF_FIELDS_5(ACF_BIND_FIELD)
    ACF_TAIL_STRINGS(ACF_BIND_FIELD)
    prop_set_pop(set);

    // 2. The record lists.
    acf_bind_cgpt_vec(set, acf._cgpt, "_cgpt");
    acf_bind_engn_vec(set, acf._engn, "_engn", acf);
    acf_bind_prop_vec(set, acf._prop, "_prop", acf);
    acf_bind_wing_vec(set, acf._wing, "_wing", acf);
    // On a save this filter also looks at acf._gear, which is already in memory although its own
    // turn comes next.
    acf_bind_part_vec(set, acf._part, "_part", acf);
    acf_bind_gear_vec(set, acf._gear, "_gear");
    acf_bind_door_vec(set, acf._door, "_door", acf_num_door);
    acf_bind_door_vec(set, acf._sbrk, "_sbrk", acf_num_sbrk);
    acf_bind_slid_vec(set, acf._slid, "_slid");
    acf_bind_wpna_vec(set, acf._wpna, "_wpna");
    acf_bind_obja_vec(set, acf._obja, "_obja");
    // Bound between the lists with nothing pushed, so its key has no acf prefix, unlike the fields
    // of step 1.
    prop_set_bind_int(set, acf._panel_inst_3d, "_panel_inst_3d");
    acf_bind_lite_vec(set, acf._lite, "_lite");
    acf_bind_lite_equip(set, acf._lite_equip, "_lite_equip");

    // 3. The starter, whose older form depends on engine 0's type.
    prop_set_push(set, "acf");
    // This step has to follow the engine list, because on a load engine 0 has its type only after
    // that list is bound. The prefix is pushed again, since step 1 has already dropped it.
    prop_set_bind_float(set, acf._starter_max_rpm_rat, "_starter_max_rpm_rat");
    if (!prop_set_bind_float(set, acf._starter_torque_rat, "_starter_torque_rat") && reading(set)) {
        prop_set_bind_float(set, acf._starter_rat, "_starter_rat");
        float loss = acf._trans_loss;
        // With no engines in the list there is no element 0 to look at, so the carburettor type
        // stands in.
        switch (acf._engn.empty() ? RCP_CRB : acf._engn[0]._type) {
        case RCP_CRB:
        case RCP_INJ: acf._starter_torque_rat *= loss + 0.25f; break;
        case TRB_FIX: acf._starter_torque_rat *= loss + 0.1f; break;
        case TRB_FRE: acf._starter_torque_rat *= 0.05f; break;
        case ELE: acf._starter_torque_rat *= 0.0f; break;
        case JET_LOB:
        case JET_HIB: acf._starter_torque_rat *= 0.5f; break;
        default: break;  // ROC, TIP: unchanged
        }
        acf._starter_max_rpm_rat = 1.0f;
    }
    prop_set_pop(set);

    // 4. Files before 1004 kept the attached objects' flags in one array.
    if (reading(set) && acf.version < 1004) {
        // The array starts at zero, so an object whose flag is missing from the file ends up with
        // just the two added bits.
        int32_t flags[24] = {};
        prop_set_push(set, "acf");
        acf_bind_int_array(set, flags, 24, "_att_obj_flags");
        prop_set_pop(set);
        // Flag i belongs to the object stored at index i. A flag of 1 becomes 0x19. Objects from
        // index 24 on have no entry in the old array and keep the flags they have.
        for (size_t i = 0; i < acf._obja.size() && i < 24; ++i) acf._obja[i]._obj_flags = flags[i] | 0x8 | 0x10;
        // Objects without a file name are removed only after the flags are handed out. Removing
        // them first would shift the later objects and give them their neighbours' flags.
        acf._obja.erase(std::remove_if(acf._obja.begin(), acf._obja.end(),
                                       [](const acf_obja& o) { return o._v10_att_file_stl.empty(); }),
                        acf._obja.end());
    }

    // Comes last, so that the limits apply to the final values, after the lists are sized and
    // older keys converted. A save skips it and stores the numbers as they are in memory.
    if (reading(set)) bound_read_values(acf);
#undef ACF_BIND_FIELD
#undef ACF_BIND_FAIL_FIELD
}

namespace {
// The property lines a set writes, loaded as a reader loads them from the
// file (empty values and the blanks before a value are not written).
void load_as_written(const prop_set& written, prop_set& read)
{
    // Goes through real text instead of copying entries, so that whatever the line format drops or
    // changes shows up in the result.
    std::ostringstream lines;
    prop_set_write_lines(written, lines);
    const std::string text = lines.str();
    // The extra byte keeps the request above zero even for an empty text, where malloc could
    // return null and look like a failure. If the allocation does fail, read is left as it was
    // passed in.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (!copy) return;
    std::memcpy(copy, text.data(), text.size());
    text_reader reader;
    // The reader adopts the buffer, so there is no free here.
    reader.text_reader_adopt(copy, text.size(), "properties");
    prop_set_read_lines(read, reader, nullptr);
}
}  // namespace

// Brings acf to the values it would have after being saved and loaded again, and returns the value
// faults met on the way. It changes the aircraft passed in and is not just a check.
std::vector<prop_value_fault> acf_as_read_back(acf_struct& acf)
{
    prop_set saved(prop_set_write);
    acf_describe(acf, saved);

    // The save read into a new aircraft (a file of the current version: no
    // older keys to convert), whose instrument list has the length of this
    // one's, so that the 2-D instrument count keeps its range.
    auto fresh = std::make_unique<acf_struct>();
    fresh->acf_reset_new(-1);
    fresh->version = acf_file_version;
    // _panel_inst_3d is clamped to the length of this list during the read. With an empty list it
    // would come back as 0 whatever was saved.
    fresh->panel_insts.resize(acf.panel_insts.size());
    prop_set read(prop_set_read);
    load_as_written(saved, read);
    // This read applies the same limits and defaults as a normal load, but to the new aircraft, so
    // acf is still unchanged here.
    acf_describe(*fresh, read);

    // What that aircraft would save, read into this one.
    prop_set again(prop_set_write);
    // The second save is what carries defaults back. An engine type outside the word table stores
    // no key, so reading the first save straight into acf would leave the bad value; the new
    // aircraft keeps its own type instead, and that is what gets stored and read back.
    acf_describe(*fresh, again);
    prop_set back(prop_set_read);
    load_as_written(again, back);
    // The version is set to the current one only for the read, so that step 4 of the walk does not
    // treat this data as an older file, and is then restored.
    const int32_t version = acf.version;
    acf.version = acf_file_version;
    acf_describe(acf, back);
    acf.version = version;
    // The faults come from the first read, the one that saw the values acf itself had saved. Those
    // of the second read are not returned.
    return read.value_faults;
}
