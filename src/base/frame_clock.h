// The one record of time, updated once a frame right after the window
// messages are taken.
#pragma once

#include <cstdint>

constexpr int tick_count = 9;
// Tick periods in seconds, in the order of the tick flags.
extern const float tick_periods[tick_count];

struct frame_clock_t {
    int frame_count = 0;
    float time_factor = 1.0f;
    float smoothed_dt = 0.02f;
    float scaled_dt = 0.02f;
    float swap_wait = 0.0f;
    float seconds_since_start = 0.0f;
    float scaled_time = 0.0f;
    float time_of_day = 9360.0f;
    int scaled_ticks[tick_count] = {};
    int real_ticks[tick_count] = {};
};
extern frame_clock_t frame_clock;

// Bounds of one frame's raw time.
constexpr float frame_time_min = 0.0010001f;
constexpr float frame_time_max = 0.050251257f;  // 1 / 19.9

// One update from the microsecond clock.
void frame_clock_update();
// One update at a given reading of the microsecond clock.
void frame_clock_step(int64_t usec_now);
// Back to the static initial values (the start time is taken again at the
// next update).
void frame_clock_reset();
// Seconds since the clock's first update, read now rather than at the last frame.
float clock_seconds_now();
// The press of a button (0 left, 1 right) that the next update sees was
// made at ms on the clock `clock` names (plat::made_clock_t): two presses
// make a double click when the window system made them within the
// double-click time, however long the program took to take them.  Times
// compare only on one clock, by their 32-bit difference (they wrap); a press
// with no time (none told, or 0), or made before the press it follows, makes
// no double click.
void frame_clock_press_made(int button, int clock, uint32_t ms);
// Whether a press made at (clock, ms) makes a double click with the one
// before it, made at (last_clock, last_ms), for a double-click time of
// limit_ms.
bool frame_clock_double_click(int last_clock, uint32_t last_ms, int clock, uint32_t ms, int limit_ms);

// Hooks set by the application at start-up (app_install_hooks); each is
// skipped while null.  frame_clock_press_hook runs when a mouse button goes
// down (the controls drop their keyboard focus); frame_clock_pulse_hook
// gets each frame's pulse value (0.6 to 1.0) for the pulsing colours of the
// interface palette.
extern void (*frame_clock_press_hook)();
extern void (*frame_clock_pulse_hook)(float pulse);
