// Start-up and shut-down of the program.
#pragma once

#include <string>

// The program entry: start-up, the frame loop until the quit flag, shut-down.
// Returns the process exit code.
int WinMain(const std::string& command_line);
void hl_init(int argc, const char* const* argv);
void hl_exit(int normal);
// mode 0: the program's folder with a trailing "/"; mode 1: the program's path.
void find_root_folder(std::string& out, int mode);

extern float sin_deg_table[361];
extern float cos_deg_table[361];
