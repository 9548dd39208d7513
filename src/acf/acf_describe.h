// The aircraft's property binding: one walk over every stored field of an
// aircraft record that binds each field to its property key.  The same walk
// writes (a set in write mode) and reads (a set in read mode); see
// acf/prop_set.h.
//
// Key scheme: aircraft-wide fields are "acf/" + name; a fixed array of n is
// name/count and name/0 .. name/n-1; arrays [e1][e2] and [e1][e2][e3] are
// name/i_count, name/j_count (name/k_count) and name/a,b (name/a,b,c); the
// failure-indexed arrays use name/<failure key> and name/<old id>; a record
// list is list/count and list/i/field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/prop_set.h"

// Walks the record.  Uses the record's version (the file's version when
// reading: files below 1004 get their older keys converted).
void acf_describe(acf_struct& acf, prop_set& set);

// Upper bound of the stored count of the lists without a fixed size
// (attached objects and lights); larger counts are cut to it, and the set
// notes the list in lists_cut.
enum { acf_max_open_list = 10000 };

// One-dimensional arrays of n: name/count, then name/i.  Reading limits the
// stored count to n (n when missing) and binds the elements below it.
void acf_bind_float_array(prop_set& set, float* array, int n, const char* name);
void acf_bind_int_array(prop_set& set, int32_t* array, int n, const char* name);
void acf_bind_string_array(prop_set& set, std::string* array, int n, const char* name);

// Multi-dimensional arrays, stored in declaration order (the first index
// varies slowest); each count is limited to its extent independently.
void acf_bind_2d_b(prop_set& set, float* array, int n, int m, const char* name);         // float[n][3]
void acf_bind_2d(prop_set& set, uint8_t* array, int n, int m, const char* name);         // byte[n][18]
void acf_bind_float_3d(prop_set& set, float* array, int n, int m, int k, const char* name);  // float[n][18][3]
void acf_bind_3d_b(prop_set& set, float* array, int n, int m, int k, const char* name);      // float[n][18][2]
void acf_bind_float_3d_b(prop_set& set, float* array, int n, int m, int k, const char* name);  // float[n][4][3]

// The failure-indexed arrays: the electrical items (those the predicate
// accepts) under name/<old id> (alias pass) and name/<key> (key pass).
struct fail_old_id;
void acf_bind_named_bytes(prop_set& set, uint8_t* array, int n, const char* const* keys, const fail_old_id* aliases,
                          const char* name, bool (*predicate)(int));
void acf_bind_named_floats(prop_set& set, float* array, int n, const char* const* keys, const fail_old_id* aliases,
                           const char* name, bool (*predicate)(int));

// An int stored as one of the words.  Read mode: the index of the first
// equal word (exact case), else the field is unchanged and the result 0.
int acf_enum_bind(prop_set& set, int32_t& field, const char* const* words, int word_count, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

extern const char* const acf_engn_type_words[9];
extern const char* const acf_lite_type_words[10];
extern const char* const acf_gear_attach_mode_words[3];

// Record binders, relative to the set's current prefix.
void acf_bind_gear(acf_gear& gear, prop_set& set);
void acf_bind_door(acf_door& door, prop_set& set);
void acf_bind_engn(acf_engn& engn, prop_set& set);
void acf_bind_prop(acf_prop& prop, prop_set& set);
void acf_bind_wing(acf_wing& wing, prop_set& set);
void acf_bind_part(acf_part& part, prop_set& set);
void acf_bind_attach(acf_attach& attach, prop_set& set);
void acf_bind_lite(acf_lite& lite, prop_set& set);
void acf_bind_lite_equip(prop_set& set, acf_lite_equip& equip, const char* name);

// Record lists: list/count, then list/i/field for the elements that pass the
// list's write filter (read mode binds every element).
void acf_bind_cgpt_vec(prop_set& set, std::vector<acf_cgpt>& list, const char* name);
void acf_bind_engn_vec(prop_set& set, std::vector<acf_engn>& list, const char* name, const acf_struct& acf);
void acf_bind_prop_vec(prop_set& set, std::vector<acf_prop>& list, const char* name, const acf_struct& acf);
void acf_bind_wing_vec(prop_set& set, std::vector<acf_wing>& list, const char* name, const acf_struct& acf);
void acf_bind_part_vec(prop_set& set, std::vector<acf_part>& list, const char* name, const acf_struct& acf);
void acf_bind_gear_vec(prop_set& set, std::vector<acf_gear>& list, const char* name);
void acf_bind_door_vec(prop_set& set, std::vector<acf_door>& list, const char* name, int fixed_size);
void acf_bind_slid_vec(prop_set& set, std::vector<acf_slid>& list, const char* name);
void acf_bind_wpna_vec(prop_set& set, std::vector<acf_attach>& list, const char* name);
void acf_bind_obja_vec(prop_set& set, std::vector<acf_obja>& list, const char* name);
void acf_bind_lite_vec(prop_set& set, std::vector<acf_lite>& list, const char* name);

// The write filter of the part list: propellers 0-7 by the propeller and
// engine counts, parts 8-84 by their exists byte, gear fairings 85-94 by
// their gear leg's type or their exists byte.
bool acf_part_slot_used(const acf_struct& acf, int part);

// Gives every field that a save writes the value that reading the save into
// a new aircraft gives it: an empty text whose new-aircraft value is not
// empty takes that value, counts and sizes are held to their ranges, and so
// on.  Used on converted aircraft, so that a save, a reopen and another save
// write the same bytes.  Panel instruments are not touched.  Gives the
// values the read could not keep (a float that is no finite number), whose
// fields took a new aircraft's value.
std::vector<prop_value_fault> acf_as_read_back(acf_struct& acf);
