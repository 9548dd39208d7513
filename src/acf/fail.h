// The vocabulary of the 533 failure indices (keys, display names, old
// numeric ids, the electrical items) and the names of the annunciators.
#pragma once

#include <string>

enum { fail_count = 533, annun_count = 183 };

// 533 keys in index order, each beginning "rel_", then a null entry.
extern const char* fail_key_table[fail_count + 1];

// {old id, key} pairs of the older numbering, then a null pair.
struct fail_old_id {
    const char* old_id;
    const char* key;
};
enum { fail_old_id_count = 232 };
extern fail_old_id fail_old_id_table[fail_old_id_count + 1];

// The display name of a failure index in the interface language.  Below 0
// counts as 0; above 532 is a fatal alert.
std::string fail_name(int index);
// name, " #" and n + 1.
std::string fail_engine_name(const std::string& name, int n);
// fail_name with every blank, ':', '/' and '\' turned into '_'.
std::string fail_key_name(int index);
// Whether the failure index is an electrical item.  The per-engine fuel
// pumps and starters count by the engine count of the aircraft in slot 0.
bool fail_is_elec_item(int index);
// The same test in the form the property binding takes.
bool fail_is_elec_item_cb(int index);
// The translated name of an annunciator index; "" for one without a name.
std::string annun_name(int index);
