/*
 * Resets instrument records, converts their dataref names between a joined form such as "name[3]"
 * and a bare name with a separate index field, and answers questions about slots and type numbers.
 * Splitting and joining walk one shared table of name and index fields, so an entry added there is
 * handled in both directions. An index of -1 stands for a name without a suffix.
 */
#include "panel/pnl_inst.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>


void pnl_inst_init(pnl_inst& inst)
{
    inst = pnl_inst();
}

bool is_generic_inst_type(int type)
{
    if (type >= 795 && type <= 804) return true;
    switch (type) {
    case 875: case 876: case 890: case 893: case 895: case 896: case 897: return true;
    default: return false;
    }
}

void inst_split_index(char* text, int32_t* index)
{
    *index = -1;
    char* bracket = std::strchr(text, '[');
    if (!bracket) return;
    *bracket = 0;
    // Read like atoi: blanks, a sign, digits up to the first other character.
    const char* p = bracket + 1;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = (*p++ == '-');
    long long value = 0;
    while (*p >= '0' && *p <= '9') {
        // Digits stop being added once value reaches 0x7fffffff, so a very long number cannot
        // overflow the 64-bit value; the clamp after the loop brings it into range.
        if (value < 0x7fffffff) value = value * 10 + (*p - '0');
        ++p;
    }
    if (value > 0x7fffffff) value = 0x7fffffff;
    *index = static_cast<int32_t>(negative ? -value : value);
}

namespace {
struct dataref_pair {
    char (pnl_inst::*name)[inst_name_len];
    int32_t pnl_inst::*index;
};
}  // namespace

// The four names that may carry an array index, in the order they are split
// and joined.
static const dataref_pair indexed_names[4] = {
    {&pnl_inst::dataref, &pnl_inst::dataref_index},
    {&pnl_inst::show_less_dataref, &pnl_inst::show_less_index},
    {&pnl_inst::show_equal_dataref, &pnl_inst::show_equal_index},
    {&pnl_inst::show_greater_dataref, &pnl_inst::show_greater_index},
};

void inst_split_indices(pnl_inst& inst)
{
    for (const dataref_pair& d : indexed_names) inst_split_index(inst.*d.name, &(inst.*d.index));
}

void inst_join_indices(pnl_inst& inst)
{
    for (const dataref_pair& d : indexed_names) {
        int32_t& index = inst.*d.index;
        if (index == -1) continue;
        char* name = inst.*d.name;
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "[%d]", index);
        size_t n = strnlen(name, inst_name_len - 1);
        // With a limit of 150, a 146-character name takes "[7]" (149 plus the terminating zero),
        // while a 147-character name does not and keeps its index field.
        if (n + std::strlen(suffix) >= static_cast<size_t>(inst_name_len)) continue;  // would not fit: stays apart
        std::memcpy(name + n, suffix, std::strlen(suffix) + 1);
        index = -1;
    }
}

bool inst_in_panel(int slot, int panel, int panel_2d_count, int slot_count)
{
    // With 10 2-D slots out of 25, slot 9 is in panel 0 and slots 10 to 24 are in the other.
    if (panel == 0) return slot < panel_2d_count;
    return slot >= panel_2d_count && slot < slot_count;
}

std::string inst_type_name(int type)
{
    if (type < 0 || type >= inst_type_count) return std::string();
    return inst_type_names[type];
}

int inst_type_from_word(const std::string& word)
{
    // Built on the first call. The keys point into inst_type_names without copying, and emplace
    // keeps the first entry, so a repeated name gives its lowest type number.
    static const std::unordered_map<std::string_view, int> by_name = [] {
        std::unordered_map<std::string_view, int> m;
        for (int t = 0; t < inst_type_count; ++t) m.emplace(inst_type_names[t], t);
        return m;
    }();
    auto it = by_name.find(word);
    return it == by_name.end() ? -1 : it->second;
}
