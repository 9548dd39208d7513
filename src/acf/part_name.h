// The display names of the aircraft's parts.
#pragma once

#include <string>

// The translated display name of a part index 0 to 94 ("" for any other
// index), from the fixed table of part names.
std::string part_name(int index);
