// Services of parts of the program that are not built yet.  Each one does
// nothing visible and logs once that it is not available; the unit that
// provides the real service replaces its placeholder here.
#pragma once

#include <string>
#include <vector>

// The built-in command registry.
int command_registry_count();
std::string command_registry_name(int index);
std::string command_registry_description(int index);
std::vector<std::string> command_registry_list_children(const std::string& prefix);

// The start-up splash with a message and a progress bar.
void splash_progress(const std::string& text, float value);

// Logs "<what> is not available yet." once per name.
void placeholder_note(const char* what);
