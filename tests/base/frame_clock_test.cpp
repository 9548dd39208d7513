// The frame clock: frame times, smoothing, ticks and mouse timing.
#include <gtest/gtest.h>

#include <cmath>

#include "base/app_state.h"
#include "base/frame_clock.h"
#include "platform/plat.h"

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
    // A press of button b made as the frame that takes it ends, `seconds`
    // from now, stamped by the window system on the frame clock's scale.
    void press_in_frame(int b, double seconds)
    {
        const int64_t at = usec + static_cast<int64_t>(std::llround(seconds * 1e6));
        frame_clock_press_made(b, plat::made_by_window_system, static_cast<uint32_t>(at / 1000));
        ui_mouse.pressed[b] = 1;
        frame(seconds);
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
    press_in_frame(0, 1.0);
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
    press_in_frame(0, 0.1);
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
    press_in_frame(1, 0.01);
    ui_mouse.pressed[1] = 0;
    frame(0.6);
    press_in_frame(1, 0.01);
    EXPECT_EQ(ui_mouse.double_click[1], 0);
}

// Two presses are one double click when the window system made them within
// the double-click time (500 ms), however far apart the frames that take
// them: the program stands still between them, or takes both in one frame.
// Times are milliseconds on the clock that stamped them, 32 bits, wrapping;
// a press without a time, on another clock than the last, or stamped before
// it makes none.
TEST_F(clock_test, a_double_click_is_two_presses_made_within_the_double_click_time)
{
    using plat::made_by_sdl;
    using plat::made_by_window_system;
    using plat::made_none;
    struct stamp {
        int clock;
        uint32_t ms;
    };
    struct {
        const char* what;
        stamp first, second;
        double frames_apart;  // seconds between the frames that take the presses
        int double_click;
    } cases[] = {
        {"made 100 ms apart, the program stalled 1 s between", {made_by_window_system, 70000}, {made_by_window_system, 70100}, 1.0, 1},
        {"made 1 s apart, both taken in one frame", {made_by_window_system, 70000}, {made_by_window_system, 71000}, 0.0, 0},
        {"made 1 s apart, taken quickly", {made_by_window_system, 70000}, {made_by_window_system, 71000}, 0.02, 0},
        {"made 499 ms apart", {made_by_window_system, 70000}, {made_by_window_system, 70499}, 0.6, 1},
        {"made 500 ms apart", {made_by_window_system, 70000}, {made_by_window_system, 70500}, 0.02, 0},
        {"made at the same moment", {made_by_window_system, 70000}, {made_by_window_system, 70000}, 0.0, 1},
        {"across the wrap of the milliseconds", {made_by_window_system, 0xffffff9cu}, {made_by_window_system, 100}, 0.0, 1},
        {"across the wrap, 1 s apart", {made_by_window_system, 0xfffffe0cu}, {made_by_window_system, 500}, 0.0, 0},
        {"stamped before the last", {made_by_window_system, 70100}, {made_by_window_system, 70000}, 0.02, 0},
        {"both stamped 0", {made_by_window_system, 0}, {made_by_window_system, 0}, 0.02, 0},
        {"the second stamped 0", {made_by_window_system, 70000}, {made_by_window_system, 0}, 0.02, 0},
        {"neither told a time", {made_none, 0}, {made_none, 0}, 0.02, 0},
        {"the first told no time", {made_none, 0}, {made_by_window_system, 70100}, 0.02, 0},
        {"on two clocks", {made_by_window_system, 70000}, {made_by_sdl, 70100}, 0.02, 0},
        {"both on SDL's clock", {made_by_sdl, 3000}, {made_by_sdl, 3200}, 0.02, 1},
    };
    window_record.win_enum = 600;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame_clock_reset();
        ui_mouse = ui_mouse_t();
        usec = 5000000;
        frame_clock_step(usec);
        for (int n = 0; n < 2; ++n) {
            const stamp& s = n == 0 ? c.first : c.second;
            if (s.clock != made_none) frame_clock_press_made(0, s.clock, s.ms);
            ui_mouse.pressed[0] = 1;
            frame(n == 0 ? 0.02 : c.frames_apart);
            ui_mouse.pressed[0] = 0;
        }
        EXPECT_EQ(ui_mouse.double_click[0], c.double_click);
        EXPECT_EQ(frame_clock_double_click(c.first.clock, c.first.ms, c.second.clock, c.second.ms, 500) ? 1 : 0,
                  c.double_click);
    }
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
