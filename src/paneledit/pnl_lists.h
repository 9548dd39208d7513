// The dataref and command lists of the panel editor.
#pragma once

#include <string>
#include <vector>

void load_datarefs_txt();
void load_commands_txt();
// The names one level below a dataref path, folders ending in "/".
std::vector<std::string> list_dataref_children(const std::string& path);
