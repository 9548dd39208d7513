/*
 * Looks up a part's fixed name by its index and has it translated anew on each call, so no
 * translated text is kept here. An entry's position is the part index, so inserting or moving one
 * renames the parts after it.
 */
#include "acf/part_name.h"

#include "base/localisation.h"

namespace {
// By part index; the right wings are spelled "RIGT" to match "LEFT".  These
// exact texts are the keys of the interface translation.
const char* const part_names[95] = {
    "PROPELLER 1", "PROPELLER 2", "PROPELLER 3", "PROPELLER 4", "PROPELLER 5", "PROPELLER 6", "PROPELLER 7",
    "PROPELLER 8", "LEFT WING 1", "RIGT WING 1", "LEFT WING 2", "RIGT WING 2", "LEFT WING 3", "RIGT WING 3",
    "LEFT WING 4", "RIGT WING 4", "LEFT H STAB", "RIGT H STAB", "VERT STAB 1", "VERT STAB 2", "MISC WING 1",
    "MISC WING 2", "MISC WING 3", "MISC WING 4", "MISC WING 5", "MISC WING 6", "MISC WING 7", "MISC WING 8",
    "MISC WING 9", "MISC WING 10", "MISC WING 11", "MISC WING 12", "MISC WING 13", "MISC WING 14", "MISC WING 15",
    "MISC WING 16", "MISC WING 17", "MISC WING 18", "MISC WING 19", "MISC WING 20", "ENG PYLN 1a", "ENG PYLN 2a",
    "ENG PYLN 3a", "ENG PYLN 4a", "ENG PYLN 5a", "ENG PYLN 6a", "ENG PYLN 7a", "ENG PYLN 8a", "ENG PYLN 1b",
    "ENG PYLN 2b", "ENG PYLN 3b", "ENG PYLN 4b", "ENG PYLN 5b", "ENG PYLN 6b", "ENG PYLN 7b", "ENG PYLN 8b",
    "FUSELAGE", "MISC BODY 1", "MISC BODY 2", "MISC BODY 3", "MISC BODY 4", "MISC BODY 5", "MISC BODY 6",
    "MISC BODY 7", "MISC BODY 8", "MISC BODY 9", "MISC BODY 10", "MISC BODY 11", "MISC BODY 12", "MISC BODY 13",
    "MISC BODY 14", "MISC BODY 15", "MISC BODY 16", "MISC BODY 17", "MISC BODY 18", "MISC BODY 19", "MISC BODY 20",
    "NACELLE 1", "NACELLE 2", "NACELLE 3", "NACELLE 4", "NACELLE 5", "NACELLE 6", "NACELLE 7", "NACELLE 8",
    "W-FAIRING 1", "W-FAIRING 2", "W-FAIRING 3", "W-FAIRING 4", "W-FAIRING 5", "W-FAIRING 6", "W-FAIRING 7",
    "W-FAIRING 8", "W-FAIRING 9", "W-FAIRING 10",
};
}  // namespace

// Left and right wings alternate from index 8, so 8 gives the key "LEFT WING 1" and 9 "RIGT WING
// 1"; 56 is the fuselage.
std::string part_name(int index)
{
    // The limit is the last of the 95 entries and is written by hand: a name added to the table
    // stays unreachable until 94 is raised too.
    if (index < 0 || index > 94) return "";
    return translate(part_names[index], 0);
}
