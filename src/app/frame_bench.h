// The frame benchmark and the frame pictures, driven from outside through
// the environment; main_loop_step calls these at the points of its frame.
#pragma once

// For measuring frames from outside: in test mode, with
// FRAMBECK_FRAME_BENCH holding "<window>[/<tab>] <warm-up frames> <frames>
// <file>", the first pass opens that window as its menu item does (0 stays
// in the main view) and picks the tab when one is given, the loop runs the
// warm-up frames, then times the frames that follow and writes "<processor ms per frame> <frames per second>" to the
// file, and the program ends.  The processor time is the whole process's.
// With FRAMBECK_FRAME_SHOT naming a file as well, the frame clock steps by
// exactly 1/60 s a frame, so that what moves with time is the same at the
// same frame in every run, and the last frame's pixels are read before its
// swap and written to that file as a binary PPM picture (top row first).
// With FRAMBECK_FRAME_COUNTS naming a file, the driver's counts over the
// timed frames are written there as well, per frame: "<vertices>
// <primitives> <fragments shaded> <samples passed>" (nothing when the driver
// cannot count).
void frame_bench_start();
// Whether the frame clock steps by exactly 1/60 s a frame (a picture is asked).
bool frame_bench_fixed_clock();
// Before the swap of the last timed frame: its picture, when one is asked.
void frame_bench_before_swap();
// At the end of each frame: counts it, starts the clocks after the warm-up,
// and after the timed frames writes the figures and ends the program.
void frame_bench_frame_end();
