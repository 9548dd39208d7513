// The command line: parsed once at start-up into a map of option names and
// values that every unit queries by exact name.
#pragma once

#include <map>
#include <string>

extern std::map<std::string, std::string> cmdline_map;

void cmdline_parse(const std::string& text);
// Handles "--cmnds", "--version" and "--help"/"-h": prints and ends the
// program with exit code 0.
void cmdline_early_options();
// Hook set by the application at start-up (app_install_hooks): prints the
// built-in commands for "--cmnds" ("all": every command with its
// description; otherwise the names one level below that path).  While it is
// null "--cmnds" prints nothing.
extern void (*cmdline_list_commands_hook)(const std::string& value);
bool cmdline_has(const std::string& name);
std::string cmdline_get(const std::string& name);
bool is_test_mode();
int cmdline_drefs();  // the number of "--dref:" options; they have no effect

// The fixed usage text of "--help".
extern const char* const usage_text;
