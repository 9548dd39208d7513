// The dataref and command lists of the panel editor, read once at start-up
// from "plugins/DataRefs.txt" and "plugins/Commands.txt", and the names of
// the generic instrument pictures next to the edited aircraft.  The
// property sheet completes DATAREF, COMMAND and IMAGE values from them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

struct dataref_info {
    int dimension = 0;  // array size, 0 for a scalar
    std::string units;
    std::string description;
};

extern std::map<std::string, dataref_info> dataref_db;
extern std::map<std::string, std::string> command_db;  // name to description
// Relative to the "generic/" folder they were found in, "/" separators, no
// ".png".
extern std::set<std::string> panel_image_names;

void load_datarefs_txt();
void load_commands_txt();

// 1 and the three members when the name is listed; 0 and the outputs
// untouched otherwise.
int find_dataref(const std::string& name, std::string& units, std::string& description, int& dimension);

// The names one level below a dataref path, folders ending in "/", in byte
// order.
void list_dataref_children(const std::string& prefix, std::vector<std::string>& out);
std::vector<std::string> list_dataref_children(const std::string& path);

// Every name holding each blank-separated word of the query, ignoring case,
// in name order; a query without words matches every name.
void search_datarefs(const std::string& query, std::vector<std::string>& out);
void search_commands(const std::string& query, std::vector<std::string>& out);
void search_image_names(const std::string& query, std::vector<std::string>& out);

// Rebuilds panel_image_names from the aircraft's "cockpit/generic/" (and,
// in window 603, "cockpit_3d/generic/") folders, at most every 5 seconds.
void refresh_panel_image_names();
// Forgets the last rebuild, so that the next refresh rebuilds.
void reset_panel_image_names();
void scan_image_folder(const std::string& folder, const std::string& base);
