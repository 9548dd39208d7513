// Start-up and shut-down of the program.
#pragma once

#include <string>

// The program entry: start-up, the frame loop until the quit flag,
// shut-down.  Returns 0 at once when a previous instance is given; else 0
// after a normal end.
int WinMain(void* instance, void* previous_instance, const std::string& command_line, int show_command);
void hl_init(int argc, const char* const* argv);
// normal 1: the end of the frame loop; 0: the end after a fatal alert.
void hl_exit(int normal);
// One frame of the start-up screen; returns the fraction shown, or -1 when
// nothing can be drawn yet.
float splash_progress(const char* status, const float* fraction);
// The start-up screen counts its steps from 0 again, as at the program's
// start (for a test that runs the start-up screen afresh).
void splash_progress_restart();
// 1: keeps the display at least 1024x768 (full screen when the desktop is
// smaller); 0: back to windowed mode.
void ensure_min_display(int on);

// Sets the palette entries the interface image holds (titles, tab labels,
// pop-up texts) from its pixels decoded as RGBA, bottom row first, as
// start-up does; an image too small to hold them leaves the colours alone.
void sample_interface_colours(const unsigned char* rgba, int width, int height);

// Adds the root folder to the updater's installation list at path unless a
// line of it already names that folder.  False when it cannot be written.
bool register_install_list(const std::string& list_path, const std::string& root);
void write_log_header();

