// The open (window 999) and save (window 1000) dialog.
#pragma once

#include <string>

// Edits the path in place; 0 when the user cancelled.
int opensave_modal(int window, int file_type, std::string& path, int flags);
