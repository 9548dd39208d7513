// The one record of time, updated once a frame.
#pragma once

struct frame_clock_t {
    int frame_count = 0;
    float time_factor = 1.0f;
    float smoothed_dt = 0.02f;
    float scaled_dt = 0.02f;
    float swap_wait = 0.0f;
    float seconds_since_start = 0.0f;
    float scaled_time = 0.0f;
    float time_of_day = 9360.0f;
    int scaled_ticks[9] = {};
    int real_ticks[9] = {};
};
extern frame_clock_t frame_clock;

// Seconds since the clock's first reading, read now (not at the last frame).
float clock_seconds_now();
void frame_clock_update();
