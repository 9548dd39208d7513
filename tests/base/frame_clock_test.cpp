// The frame clock: frame times, smoothing, ticks and mouse timing.
#include <gtest/gtest.h>

#include <cmath>

#include "base/app_state.h"
#include "base/frame_clock.h"

namespace {
class clock_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame_clock_reset();
        ui_mouse = ui_mouse_t();
        saved_window = window_record.win_enum;
        usec = 5000000;  // the microsecond clock does not start at 0
        frame_clock_step(usec);
    }
    void TearDown() override
    {
        window_record.win_enum = saved_window;
        frame_clock_reset();
        ui_mouse = ui_mouse_t();
    }
    // One frame that took the given seconds.
    void frame(double seconds)
    {
        usec += static_cast<int64_t>(std::llround(seconds * 1e6));
        frame_clock_step(usec);
    }
    int64_t usec = 0;
    int saved_window = 0;
};
}  // namespace

TEST_F(clock_test, design_windows_advance_by_the_raw_frame_time_within_its_bounds)
{
    window_record.win_enum = 600;
    struct {
        double took;
        float expected;
    } cases[] = {{0.0, frame_time_min}, {0.0004, frame_time_min}, {0.01, 0.01f}, {0.05, 0.05f},
                 {0.2, frame_time_max}, {3.0, frame_time_max}};
    for (auto& c : cases) {
        frame(c.took);
        EXPECT_NEAR(frame_clock.scaled_dt, c.expected, 2e-6) << c.took;
        EXPECT_EQ(frame_clock.smoothed_dt, frame_clock.scaled_dt) << c.took;
    }
    EXPECT_FLOAT_EQ(frame_time_max, 1.0f / 19.9f);
}

TEST_F(clock_test, window_zero_smooths_a_quarter_per_frame)
{
    window_record.win_enum = 0;
    for (int i = 0; i < 60; ++i) frame(0.01);
    EXPECT_NEAR(frame_clock.smoothed_dt, 0.01f, 1e-4);
    float before = frame_clock.smoothed_dt;
    frame(0.05);
    EXPECT_NEAR(frame_clock.smoothed_dt, before + 0.25f * (0.05f - before), 1e-5);
    EXPECT_FLOAT_EQ(frame_clock.scaled_dt, frame_clock.smoothed_dt);
}

TEST_F(clock_test, modal_windows_freeze_the_frame_time)
{
    window_record.win_enum = 600;
    frame(0.03);
    for (int id : {991, 994, 999, 1004}) {
        window_record.win_enum = id;
        frame(0.004);
        EXPECT_NEAR(frame_clock.scaled_dt, 0.03f, 1e-6) << id;
        EXPECT_NEAR(frame_clock.smoothed_dt, 0.03f, 1e-6) << id;
    }
    window_record.win_enum = 1005;
    frame(0.004);
    EXPECT_NEAR(frame_clock.scaled_dt, 0.004f, 1e-6);
}

TEST_F(clock_test, scaled_time_ticks_and_time_of_day_follow_the_frames)
{
    window_record.win_enum = 600;
    float start_of_day = frame_clock.time_of_day;
    float start_scaled = frame_clock.scaled_time;
    int half_second_ticks = 0, real_second_ticks = 0;
    frame_clock.swap_wait = 0.5f;
    bool swap_wait_reset = false;
    for (int i = 0; i < 100; ++i) {  // 2 s of 20-ms frames
        frame(0.02);
        half_second_ticks += frame_clock.scaled_ticks[4];
        real_second_ticks += frame_clock.real_ticks[3];
        if (frame_clock.real_ticks[3] && frame_clock.swap_wait == 0.0f) swap_wait_reset = true;
    }
    EXPECT_NEAR(frame_clock.scaled_time - start_scaled, 2.0f, 1e-3);
    EXPECT_NEAR(frame_clock.time_of_day - start_of_day, 2.0f, 0.1f);  // single precision near 9360 s
    EXPECT_EQ(half_second_ticks, 3);  // a tick needs more than the period to have passed
    EXPECT_EQ(real_second_ticks, 1);
    EXPECT_TRUE(swap_wait_reset);
}

TEST_F(clock_test, mouse_buttons_get_held_click_and_double_click)
{
    window_record.win_enum = 600;
    // Press, release 0.1 s later: a click.
    ui_mouse.pressed[0] = 1;
    frame(1.0);
    EXPECT_EQ(ui_mouse.held[0], 1);
    float first_press = ui_mouse.press_time[0];
    EXPECT_FLOAT_EQ(ui_mouse.last_activity, first_press);
    ui_mouse.pressed[0] = 0;
    ui_mouse.released[0] = 1;
    frame(0.1);
    EXPECT_EQ(ui_mouse.click[0], 1);
    EXPECT_EQ(ui_mouse.held[0], 0);
    ui_mouse.released[0] = 0;
    // A second press 0.2 s after the first: a double click (system time 500 ms).
    ui_mouse.pressed[0] = 1;
    frame(0.1);
    EXPECT_EQ(ui_mouse.double_click[0], 1);
    ui_mouse.pressed[0] = 0;
    // Held for 0.3 s: held longer than 0.25 s, not yet 1 s.
    frame(0.15);
    EXPECT_EQ(ui_mouse.held_quarter[0], 0);
    frame(0.15);
    EXPECT_EQ(ui_mouse.held_quarter[0], 1);
    EXPECT_EQ(ui_mouse.held_second[0], 0);
    frame(0.8);
    EXPECT_EQ(ui_mouse.held_second[0], 1);
    // Released 1.1 s after the press: no click; the right button was never touched.
    ui_mouse.released[0] = 1;
    frame(0.01);
    EXPECT_EQ(ui_mouse.click[0], 0);
    EXPECT_EQ(ui_mouse.held_quarter[0], 0);
    EXPECT_EQ(ui_mouse.held[1], 0);
    ui_mouse.released[0] = 0;
    // A press 0.6 s after the previous one is no double click.
    frame(0.59);
    ui_mouse.pressed[1] = 1;
    frame(0.01);
    ui_mouse.pressed[1] = 0;
    frame(0.6);
    ui_mouse.pressed[1] = 1;
    frame(0.01);
    EXPECT_EQ(ui_mouse.double_click[1], 0);
}

TEST_F(clock_test, small_mouse_movements_are_not_activity)
{
    window_record.win_enum = 600;
    frame(0.02);
    float since = ui_mouse.last_activity;
    struct {
        float dx, dy;
        bool active;
    } moves[] = {{0.4f, 0.0f, false}, {0.0f, -0.4f, false}, {0.6f, 0.0f, true}, {0.0f, 0.6f, true}};
    for (auto& m : moves) {
        ui_mouse.x += m.dx;
        ui_mouse.y += m.dy;
        frame(0.02);
        if (m.active) {
            EXPECT_FLOAT_EQ(ui_mouse.last_activity, frame_clock.seconds_since_start);
            since = ui_mouse.last_activity;
        } else {
            EXPECT_FLOAT_EQ(ui_mouse.last_activity, since);
        }
    }
}
