// The control trace of the last drawn frame in a file, for checks that drive
// the program from outside.  When the environment variable
// FRAMBECK_CONTROL_TRACE names a file, the frame loop writes there the first
// line "window <id> tab <n>" and then one line per control, as
// BTN_trace_text prints them; when FRAMBECK_CONTROL_TRACE_TEXTS is set too
// (and not "0"), then one "drawn" line per line of text drawn, with the
// order its glyphs stand in.  The file is first written at the end of the
// first frame, so its existence says that start-up is over and input is
// taken; after that it is replaced (through a temporary file, so a reader
// always finds a whole trace) at the end of every frame, so that a change of
// its modification time tells a reader that a frame has ended.
#pragma once

#include <string>

// The file written, "" when the trace is off.
extern std::string control_trace_path;

// Takes the file from FRAMBECK_CONTROL_TRACE once; later calls do nothing.
void control_trace_from_environment();
// Starts writing to path ("" stops); the controls record themselves from now on.
void control_trace_start(const std::string& path);
// Keeps the controls drawn since the last frame began, as drawn for window id;
// called before the frame clears them.
void control_trace_take(int window_id);
// The end of a frame: writes the file.
void control_trace_frame_end();
