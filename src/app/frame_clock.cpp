/*
 * Keeps the program's time: clock_seconds_now measures from its own first call, and
 * frame_clock_update turns the gap between two updates into the frame's step.
 */
#include "app/frame_clock.h"

#include "platform/plat.h"

frame_clock_t frame_clock;

namespace {
bool g_started = false;
double g_start = 0.0;
double g_previous = 0.0;
}  // namespace

float clock_seconds_now()
{
    double now = plat::usec_clock() / 1e6;
    if (!g_started) {
        g_started = true;
        g_start = now;
        g_previous = 0.0;
    }
    return static_cast<float>(now - g_start);
}

void frame_clock_update()
{
    frame_clock.frame_count += 1;
    float now = clock_seconds_now();
    frame_clock.seconds_since_start = now;
    float raw = static_cast<float>(now - g_previous);
    // The step is held between about 1 and 50 ms, so a stall of half a second advances scaled_time
    // and time_of_day by only 0.05 s.
    if (raw < 0.0010001f) raw = 0.0010001f;
    if (raw > 0.050251257f) raw = 0.050251257f;
    frame_clock.smoothed_dt = frame_clock.scaled_dt = raw;
    g_previous = now;
    frame_clock.scaled_time += frame_clock.scaled_dt;
    frame_clock.time_of_day += frame_clock.scaled_dt;
    while (frame_clock.time_of_day < 0.0f) frame_clock.time_of_day += 86400.0f;
    while (frame_clock.time_of_day > 86400.0f) frame_clock.time_of_day -= 86400.0f;
}
