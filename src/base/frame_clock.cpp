/*
 * Advances the program's time by one step per update and derives from it the frame times, the
 * periodic tick flags and the mouse button timing. Real time counts from the first step; scaled
 * time and the time of day grow by the frame time multiplied by a time factor. A press time
 * reported through frame_clock_press_made must arrive before the step that handles that press,
 * since each step uses it up. Results go to the shared frame_clock and ui_mouse, while the memory
 * between steps stays private here.
 */
#include "base/frame_clock.h"

#include <cmath>

#include "base/app_state.h"
#include "platform/plat.h"

void (*frame_clock_press_hook)() = nullptr;
void (*frame_clock_pulse_hook)(float pulse) = nullptr;

frame_clock_t frame_clock;
const float tick_periods[tick_count] = {10.0f, 5.0f, 2.0f, 1.0f, 0.5f, 0.2f, 0.1f, 0.05f, 0.025f};

namespace {
struct clock_state {
    bool started = false;
    double start = 0.0;
    float previous_now = 0.0f;
    float last_scaled_tick[tick_count] = {};
    float last_real_tick[tick_count] = {};
    bool have_double_click_time = false;
    int double_click_ms = 500;
    float previous_x = 0.0f, previous_y = 0.0f;
    // When the press the next update takes was made (not told: no time),
    // and when the last press of each button taken was made.
    struct made_at {
        int clock = plat::made_none;
        uint32_t ms = 0;
    };
    made_at press_made[2];
    made_at last_press_made[2];
};
clock_state g;

void ticks(float time, float* last, int* flags)
{
    for (int i = 0; i < tick_count; ++i) {
        // The absolute difference lets a clock that jumps backwards tick too. The next period
        // counts from this update, not from a fixed grid, so late frames push later ticks back.
        flags[i] = std::fabs(time - last[i]) > tick_periods[i];
        if (flags[i]) last[i] = time;
    }
}

float clamp_frame_time(float t)
{
    if (t < frame_time_min) t = frame_time_min;
    if (t > frame_time_max) t = frame_time_max;
    return t;
}
}  // namespace

float clock_seconds_now()
{
    if (!g.started) return 0.0f;
    return static_cast<float>(plat::usec_clock() / 1e6 - g.start);
}

void frame_clock_reset()
{
    // The next step becomes time zero again; the hooks and ui_mouse are left as they are.
    frame_clock = frame_clock_t();
    g = clock_state();
}

void frame_clock_update() { frame_clock_step(plat::usec_clock()); }

void frame_clock_press_made(int button, int clock, uint32_t ms)
{
    if (button >= 0 && button < 2) g.press_made[button] = {clock, ms};
}

bool frame_clock_double_click(int last_clock, uint32_t last_ms, int clock, uint32_t ms, int limit_ms)
{
    if (clock == plat::made_none || clock != last_clock || ms == 0 || last_ms == 0) return false;
    // The difference in 32 bits holds across the wrap; more than half the
    // range ahead is a press made before the last one.
    const uint32_t apart = ms - last_ms;
    // With last_ms 0xFFFFFFF0 and ms 0x10, apart is 32, a double click at a limit of 500.
    if (apart > 0x7fffffffu) return false;
    return apart < static_cast<uint32_t>(limit_ms > 0 ? limit_ms : 0);
}

void frame_clock_step(int64_t usec_now)
{
    frame_clock_t& c = frame_clock;
    c.frame_count += 1;

    double seconds = static_cast<double>(usec_now) / 1e6;
    if (!g.started) {
        g.started = true;
        g.start = seconds;
    }
    // Subtracting in double first keeps the fine steps that a float of the full clock value would
    // lose.
    float now = static_cast<float>(seconds - g.start);
    c.seconds_since_start = now;

    // Frame time: smoothed on the start screen and with two windows, frozen
    // while a modal screen waits, raw in the design windows.
    float raw = clamp_frame_time(now - g.previous_now);
    int id = window_record.win_enum;
    if (id == 0 || main_window_state() == 2) {
        // A smoothed 0.02 and a raw 0.06 give 0.03.
        c.smoothed_dt = 0.25f * raw + 0.75f * c.smoothed_dt;
        c.scaled_dt = c.time_factor * c.smoothed_dt;
        // A time factor of 0 skips the clamp, so scaled time stands exactly still.
        if (c.time_factor != 0.0f) c.scaled_dt = clamp_frame_time(c.scaled_dt);
    } else if (!is_modal_window(id)) {
        c.smoothed_dt = c.scaled_dt = raw;
    }
    // Moves on in every branch, so time spent in a modal screen is not charged to the frame after
    // it.
    g.previous_now = now;

    ticks(c.scaled_time, g.last_scaled_tick, c.scaled_ticks);
    ticks(now, g.last_real_tick, c.real_ticks);
    if (c.real_ticks[3]) c.swap_wait = 0.0f;

    if (!g.have_double_click_time) {
        g.have_double_click_time = true;
        g.double_click_ms = plat::mouse_double_click_ms();
    }
    ui_mouse_t& m = ui_mouse;
    for (int b = 0; b < 2; ++b) {
        m.held_quarter[b] = m.held[b] && now > m.press_time[b] + 0.25f;
        m.held_second[b] = m.held[b] && now > m.press_time[b] + 1.0f;
        m.double_click[b] = 0;
        m.click[b] = m.released[b] && m.press_time[b] + 0.25f > now;
        if (m.pressed[b]) {
            const clock_state::made_at& last = g.last_press_made[b];
            const clock_state::made_at& made = g.press_made[b];
            m.double_click[b] =
                frame_clock_double_click(last.clock, last.ms, made.clock, made.ms, g.double_click_ms) ? 1 : 0;
            // Stored after a double click too, so a quick third press counts as another.
            g.last_press_made[b] = made;
            m.held[b] = 1;
            m.last_activity = now;
            m.press_time[b] = now;
            if (frame_clock_press_hook) frame_clock_press_hook();
        }
        if (m.released[b]) {
            m.held[b] = 0;
            m.held_quarter[b] = 0;
        }
        g.press_made[b] = clock_state::made_at();
    }
    if (std::fabs(m.x - g.previous_x) > 0.5f || std::fabs(m.y - g.previous_y) > 0.5f) m.last_activity = now;
    g.previous_x = m.x;
    g.previous_y = m.y;

    // Pulsing colours of the interface palette.
    float p = 0.2f * std::sin(15.0f * now) + 0.8f;
    if (frame_clock_pulse_hook) frame_clock_pulse_hook(p);

    // Added last, so this step's scaled ticks saw the time before it.
    c.scaled_time += c.scaled_dt;
    c.time_of_day += c.scaled_dt;
    while (c.time_of_day < 0.0f) c.time_of_day += 86400.0f;
    while (c.time_of_day > 86400.0f) c.time_of_day -= 86400.0f;
}
