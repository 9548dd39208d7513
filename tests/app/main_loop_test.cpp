// The frame loop and the main window procedure.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "base/alert.h"
#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/frame_clock.h"
#include "app/main_loop.h"
#include "gui/butn.h"
#include "gui/key_bindings.h"
#include "ogl/OGL_cover.h"
#include "plane/aircraft_fixture.h"
#include "plane/part.h"
#include "support/test_support.h"

namespace {
class window_proc : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = window_record;
        std::copy(std::begin(app_flags), std::end(app_flags), std::begin(saved_flags));
        saved_focus = BTN_focus;
        ui_mouse = ui_mouse_t();
        // A frame draws the menu bar's titles with the fonts of the root
        // folder, where the program finds them.
        saved_root = root_folder;
        root_folder = std::string(FRAMBECK_ROOT_DIR) + "/";
    }
    void TearDown() override
    {
        root_folder = saved_root;
        window_record = saved;
        ui_mouse = ui_mouse_t();
        // A key a test gave (Return, Escape, Delete) leaves its flag set
        // until the next frame of the loop clears it: a test after this one
        // that draws a dialog without that loop would see it answered.
        std::copy(std::begin(saved_flags), std::end(saved_flags), std::begin(app_flags));
        app_flags[flag_quit] = 0;
        close_request_waiting = false;
        BTN_focus = saved_focus;
        main_loop_restart();  // no keys left waiting for a test after this one
    }
    plat::event ev(plat::event_type t)
    {
        plat::event e;
        e.type = t;
        return e;
    }
    window_record_t saved;
    int saved_flags[std::size(app_flags)] = {};
    BTN_focus_state saved_focus;
    std::string saved_root;
    // A frame here runs without an aircraft, whatever tests before left.
    aircraft_slots_kept no_aircraft;
};
}  // namespace

TEST(wheel, turns_count_in_whole_notches_towards_zero)
{
    struct {
        int delta, notches;
    } cases[] = {{120, 1}, {-120, -1}, {60, 0}, {-60, 0}, {240, 2}, {359, 2}, {-250, -2}};
    for (auto& c : cases) EXPECT_EQ(wheel_notches(c.delta), c.notches) << c.delta;
}

TEST(closing_keys, enter_and_escape_close_all_but_the_main_and_the_modal_screens)
{
    for (int id : {0, 994, 995, 996, 997, 999, 1000, 1001, 1002, 1003}) EXPECT_EQ(window_closes_on_key(id), 0) << id;
    for (int id : {600, 602, 909, 998, 1004, 1528, -1}) EXPECT_EQ(window_closes_on_key(id), 1) << id;
}

TEST_F(window_proc, close_request_sets_the_quit_flag)
{
    main_wnd_proc(ev(plat::ev_close));
    EXPECT_EQ(app_flags[flag_quit], 1);
    app_flags[flag_quit] = 0;
    main_wnd_proc(ev(plat::ev_quit));  // a termination signal is a close request too
    EXPECT_EQ(app_flags[flag_quit], 1);
}

TEST_F(window_proc, mouse_position_is_in_canvas_points_from_the_content_origin)
{
    window_record.client_w = 1280;
    window_record.client_h = 1024;
    window_record.content_x = 128;
    window_record.content_y = 100;
    plat::event e = ev(plat::ev_mouse_move);
    e.x = 200;
    e.y = 24;
    main_wnd_proc(e);
    EXPECT_EQ(ui_mouse.x, 72);
    EXPECT_EQ(ui_mouse.y, 900);  // y grows upwards
}

TEST_F(window_proc, buttons_and_wheel_become_this_frames_input)
{
    window_record.win_enum = 0;
    window_record.client_w = 1024;
    window_record.client_h = 768;
    // Buttons go down and up where they are: here in the middle of the
    // window, away from the menu bar, which takes presses of its own.
    plat::event down = ev(plat::ev_mouse_down);
    down.button = 1;
    down.x = 500;
    down.y = 400;
    main_wnd_proc(down);
    plat::event up = down;
    up.type = plat::ev_mouse_up;
    up.button = 0;
    main_wnd_proc(up);
    plat::event middle = down;
    middle.button = 2;  // the middle button is not used
    main_wnd_proc(middle);
    plat::event wheel = ev(plat::ev_mouse_wheel);
    wheel.wheel_delta = -240;
    main_wnd_proc(wheel);
    main_wnd_proc(ev(plat::ev_key_down));
    EXPECT_EQ(ui_mouse.pressed[1], 1);
    EXPECT_EQ(ui_mouse.pressed[0], 0);
    EXPECT_EQ(ui_mouse.released[0], 1);
    EXPECT_EQ(ui_mouse.wheel, -2);
    EXPECT_EQ(ui_mouse.key_went_down, 1);
}

// A character that comes as a text event of its own (an input method's
// commit, the rest of a compose sequence) reaches the focused field through
// the window procedure, in the order it came; without a focused field it
// goes nowhere.
TEST_F(window_proc, a_text_event_reaches_the_focused_field)
{
    const BTN_focus_state saved_focus = BTN_focus;
    window_record.win_enum = 600;
    BTN_focus = BTN_focus_state();
    BTN_key_queue queue;
    const int field = BTN_control_id(100, 100);
    ASSERT_EQ(BTN_register_focus(field, queue, BTN_accept_text, 1), 1);
    plat::event text = ev(plat::ev_char);
    for (uint32_t ch : {0x65E5u, uint32_t('x')}) {
        text.ch = ch;
        main_wnd_proc(text);
    }
    int ch = 0, code = 0, flags = 0;
    std::vector<int> typed;
    while (BTN_take_key(queue, field, &ch, &code, &flags)) typed.push_back(ch);
    EXPECT_EQ(typed, (std::vector<int>{0x65E5, 'x'}));

    BTN_clear_focus();
    main_wnd_proc(text);
    EXPECT_EQ(queue.count, 0);
    BTN_focus = saved_focus;
}

// Digits typed into a field and Return, all come in one frame (a fast
// typist, a busy machine): Return, which is not for the field, closes the
// window only after the field has taken the digits typed before it, so the
// value is edited as typed.  A field that is no longer drawn holds nothing
// back.
TEST_F(window_proc, a_key_not_for_the_field_waits_until_the_field_took_the_keys_typed_before_it)
{
    const BTN_focus_state saved_focus = BTN_focus;
    main_loop_restart();  // no keys left waiting by a test before
    window_record.win_enum = 600;
    BTN_focus = BTN_focus_state();
    BTN_key_queue queue;
    const int field = BTN_control_id(100, 100);
    ASSERT_EQ(BTN_register_focus(field, queue, BTN_accept_numeric, 1), 1);
    const auto key = [this](bool down, int vk) {
        plat::event e = ev(down ? plat::ev_key_down : plat::ev_key_up);
        e.vk = vk;
        e.sym = static_cast<uint32_t>(vk);
        e.ch = down ? static_cast<uint32_t>(vk) : 0;
        e.typed_told = true;
        return e;
    };
    const auto taken_presses = [&] {
        std::vector<int> typed;
        int ch = 0, code = 0, flags = 0;
        while (BTN_take_key(queue, field, &ch, &code, &flags))
            if (!(flags & BTN_key_released)) typed.push_back(ch);
        return typed;
    };

    for (const plat::event& e : {key(true, '7'), key(false, '7'), key(true, '3'), key(false, '3'), key(true, 13),
                                 key(false, 13)})
        main_loop_dispatch(e);
    EXPECT_EQ(window_record.win_enum, 600) << "Return closed the window before the field took the digits";
    main_loop_dispatch_waiting();  // a frame begins before the field is drawn
    EXPECT_EQ(window_record.win_enum, 600);
    EXPECT_EQ(taken_presses(), (std::vector<int>{'7', '3'}));  // the field is drawn
    main_loop_dispatch_waiting();                              // the next frame begins
    EXPECT_EQ(window_record.win_enum, 0) << "Return, given after the digits, closes the window";
    main_loop_dispatch_waiting();  // and the next gives Return's release, which waited behind it

    window_record.win_enum = 600;
    BTN_focus = BTN_focus_state();
    ASSERT_EQ(BTN_register_focus(field, queue, BTN_accept_numeric, 1), 1);
    main_loop_dispatch(key(true, '5'));
    main_loop_dispatch(key(true, 13));
    EXPECT_EQ(window_record.win_enum, 600);
    BTN_begin_frame();  // a frame that draws the field no more
    main_loop_dispatch_waiting();
    EXPECT_EQ(window_record.win_enum, 0);

    main_loop_restart();
    BTN_focus = saved_focus;
}

// Digits, then an input that moves the focus away from the field (Tab,
// Shift+Tab, a click on another field), then more digits, all in one frame:
// the field takes the digits typed before the move, the field the focus
// moves to takes those typed after it, none is lost or goes to the wrong
// field.  The frames are played as the loop runs them: the input of a
// frame, then the fields drawn, each taking its keys.
TEST_F(window_proc, keys_typed_around_a_focus_move_in_one_frame_reach_their_fields_in_order)
{
    const BTN_focus_state saved_focus = BTN_focus;
    window_record.client_w = 1024;
    window_record.client_h = 768;
    window_record.content_w = 1024;
    window_record.content_h = 768;
    const int a = BTN_control_id(100, 100), b = BTN_control_id(100, 200), c = BTN_control_id(100, 300);
    BTN_key_queue queue;  // one queue for the family, as the fields have
    // The fields drawn in a frame, in this order; take: the one a click took.
    const auto draw_fields = [&](int take) {
        BTN_begin_frame();
        for (int id : {a, b, c}) BTN_register_focus(id, queue, BTN_accept_numeric, id == take ? 1 : 0);
    };
    const auto taken = [&](int field) {
        std::vector<int> typed;
        int ch = 0, code = 0, flags = 0;
        while (BTN_take_key(queue, field, &ch, &code, &flags))
            if (!(flags & BTN_key_released)) typed.push_back(ch);
        return typed;
    };
    const auto key = [this](bool down, int vk, int mods) {
        plat::event e = ev(down ? plat::ev_key_down : plat::ev_key_up);
        e.vk = vk;
        e.sym = vk >= 32 ? static_cast<uint32_t>(vk) : 0;
        e.ch = down ? static_cast<uint32_t>(vk) : 0;
        e.typed_told = true;
        e.mods = mods;
        return e;
    };
    const auto button = [this](bool down) {
        plat::event e = ev(down ? plat::ev_mouse_down : plat::ev_mouse_up);
        e.x = 105;  // on field a's digits: client pixels from the top left
        e.y = 768 - 1 - 100;
        return e;
    };
    const auto begin_frame = [] {
        for (int i = 0; i < 2; ++i) ui_mouse.pressed[i] = ui_mouse.released[i] = 0;
        main_loop_dispatch_waiting();
    };
    struct {
        const char* what;
        std::vector<plat::event> move;
        bool click;
        int after;  // the field the focus moves to
    } cases[] = {
        {"Tab", {key(true, 9, 0), key(false, 9, 0)}, false, c},
        {"Shift+Tab", {key(true, 9, plat::mod_shift), key(false, 9, plat::mod_shift)}, false, a},
        {"a click", {button(true), button(false)}, true, a},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        main_loop_restart();
        window_record.win_enum = 600;
        ui_mouse = ui_mouse_t();
        BTN_focus = BTN_focus_state();
        queue = BTN_key_queue();
        draw_fields(b);
        std::vector<plat::event> frame = {key(true, '1', 0), key(false, '1', 0), key(true, '2', 0),
                                          key(false, '2', 0)};
        frame.insert(frame.end(), t.move.begin(), t.move.end());
        for (int digit : {'3', '4'}) {
            frame.push_back(key(true, digit, 0));
            frame.push_back(key(false, digit, 0));
        }
        for (const plat::event& e : frame) main_loop_dispatch(e);
        EXPECT_EQ(BTN_focus.focused, b) << "the focus left before the field took the keys typed in it";
        EXPECT_EQ(ui_mouse.pressed[0], 0) << "the press came before the field took the keys typed in it";
        draw_fields(0);
        EXPECT_EQ(taken(b), (std::vector<int>{'1', '2'}));
        begin_frame();
        if (t.click) {
            EXPECT_EQ(ui_mouse.pressed[0], 1);
            EXPECT_EQ(queue.count, 0) << "keys typed after the press went to the field it took the focus from";
            BTN_clear_focus();  // the frame clock, on the press
            draw_fields(a);     // the field pressed takes the focus
            begin_frame();      // the release
        }
        EXPECT_EQ(queue.count, 0) << "keys typed after the move came in the frame that moved the focus";
        draw_fields(0);  // the frame that moved the focus draws the fields
        begin_frame();
        EXPECT_EQ(BTN_focus.focused, t.after);
        EXPECT_EQ(taken(t.after), (std::vector<int>{'3', '4'}));
        for (int other : {a, b, c}) EXPECT_TRUE(taken(other).empty()) << other;
    }
    main_loop_restart();
    BTN_focus = saved_focus;
}

// A key that waited can run a modal screen (Return closing a window that
// first asks, Ctrl+S and its alert), whose own frames give the keys that
// waited behind it: each waiting key is given once, in order, and the list
// stays whole.
namespace {
int g_closes = 0;
void close_running_frames()
{
    if (++g_closes == 1) main_loop_dispatch_waiting();  // the modal screen's frame
}
}  // namespace

TEST_F(window_proc, a_waiting_key_that_runs_frames_of_its_own_gives_each_key_after_it_once)
{
    const BTN_focus_state saved_focus = BTN_focus;
    void (*const saved_hook)() = key_close_window_hook;
    key_close_window_hook = close_running_frames;
    g_closes = 0;
    main_loop_restart();
    window_record.win_enum = 600;
    BTN_focus = BTN_focus_state();
    BTN_key_queue queue;
    const int field = BTN_control_id(100, 100);
    ASSERT_EQ(BTN_register_focus(field, queue, BTN_accept_numeric, 1), 1);
    const auto key = [this](int vk) {
        plat::event e = ev(plat::ev_key_down);
        e.vk = vk;
        e.sym = static_cast<uint32_t>(vk);
        e.ch = static_cast<uint32_t>(vk);
        e.typed_told = true;
        return e;
    };
    const auto taken_presses = [&] {
        std::vector<int> typed;
        int ch = 0, code = 0, flags = 0;
        while (BTN_take_key(queue, field, &ch, &code, &flags)) typed.push_back(ch);
        return typed;
    };
    for (int vk : {int('1'), 13, int('2'), int('3')}) main_loop_dispatch(key(vk));
    EXPECT_EQ(taken_presses(), (std::vector<int>{'1'}));
    main_loop_dispatch_waiting();
    EXPECT_EQ(g_closes, 1);
    EXPECT_EQ(taken_presses(), (std::vector<int>{'2', '3'}));
    main_loop_dispatch_waiting();
    EXPECT_EQ(g_closes, 1);
    EXPECT_TRUE(taken_presses().empty());

    key_close_window_hook = saved_hook;
    main_loop_restart();
    BTN_focus = saved_focus;
}

// An input that acts beside the focused field (Return confirming the Save
// dialog, Escape cancelling it, a button's release, the close button, a
// command's key, a redraw) does what it does when the frame's controls
// draw: a key typed after it in the same frame waits for the next frame,
// and reaches whatever is up then, never the field of the screen it
// closes.  The field is the Save dialog's name field (window 1000, which
// Return and Escape do not close by themselves).
TEST_F(window_proc, a_key_after_an_input_acting_beside_the_field_waits_for_the_next_frame)
{
    window_record.client_w = window_record.content_w = 1024;
    window_record.client_h = window_record.content_h = 768;
    const int field = BTN_control_id(100, 100);
    BTN_key_queue queue;
    const auto key = [this](int vk, int mods) {
        plat::event e = ev(plat::ev_key_down);
        e.vk = vk;
        e.sym = vk >= 32 ? static_cast<uint32_t>(vk) : 0;
        e.ch = vk >= 32 && !mods ? static_cast<uint32_t>(vk) : 0;
        e.typed_told = true;
        e.mods = mods;
        return e;
    };
    const auto button = [this](plat::event_type t) {
        plat::event e = ev(t);
        e.x = 500;
        e.y = 400;
        return e;
    };
    const auto taken = [&] {
        std::string typed;
        int ch = 0, code = 0, flags = 0;
        while (BTN_take_key(queue, field, &ch, &code, &flags))
            if (!(flags & BTN_key_released)) typed += static_cast<char>(ch);
        return typed;
    };
    // The window made anew for another size of the client; the field keeps
    // the focus through it.
    const auto resize = [this](int w, int h) {
        plat::event e = ev(plat::ev_resize);
        e.width = w;
        e.height = h;
        return e;
    };
    struct {
        const char* what;
        plat::event input;
        int flag;  // the answer flag it raises, -1 none
    } cases[] = {
        {"Return", key(13, 0), flag_accept},
        {"Escape", key(27, 0), flag_cancel},
        {"a command's key", key('S', plat::mod_ctrl), -1},
        {"a press", button(plat::ev_mouse_down), -1},
        {"a release", button(plat::ev_mouse_up), -1},
        {"a redraw", ev(plat::ev_expose), -1},
        {"a new size", resize(900, 700), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        main_loop_restart();
        window_record.client_w = window_record.content_w = 1024;
        window_record.client_h = window_record.content_h = 768;
        window_record.win_enum = 1000;
        ui_mouse = ui_mouse_t();
        app_flags[flag_accept] = app_flags[flag_cancel] = 0;
        BTN_focus = BTN_focus_state();
        queue = BTN_key_queue();
        BTN_begin_frame();
        ASSERT_EQ(BTN_register_focus(field, queue, BTN_accept_text, 1), 1);
        // The frames as the loop runs them: the input, then the field
        // drawn, taking its keys (the input waits until it took "P").
        const auto next_frame = [&] {
            BTN_begin_frame();
            BTN_register_focus(field, queue, BTN_accept_text, 0);
            for (int b = 0; b < 2; ++b) ui_mouse.pressed[b] = ui_mouse.released[b] = 0;
            main_loop_dispatch_waiting();
        };
        for (const plat::event& e : {key('P', 0), c.input, key('Z', 0)}) main_loop_dispatch(e);
        EXPECT_EQ(taken(), "P");
        next_frame();
        if (c.flag >= 0) {
            EXPECT_EQ(app_flags[c.flag], 1);
        }
        EXPECT_EQ(taken(), "") << "the key typed after it reached the field before the frame acted on it";
        // The frame acts on what came; the next one gives the key that
        // waited, here to the field still up.
        next_frame();
        EXPECT_EQ(taken(), "Z");
        EXPECT_EQ(BTN_focus.focused, field);
    }
    app_flags[flag_accept] = app_flags[flag_cancel] = 0;
}

// A Shift+click made while the field still held keys typed before it, and
// Shift let go before the frame took the click: the press waits its turn,
// and when it is given it reads the Shift it was made with; the release
// after it, made with nothing held, reads nothing.
TEST_F(window_proc, a_press_that_waited_reads_the_modifiers_it_was_made_with)
{
    main_loop_restart();
    window_record.client_w = window_record.content_w = 1024;
    window_record.client_h = window_record.content_h = 768;
    window_record.win_enum = 600;
    BTN_focus = BTN_focus_state();
    BTN_key_queue queue;
    const int field = BTN_control_id(100, 100);
    ASSERT_EQ(BTN_register_focus(field, queue, BTN_accept_text, 1), 1);
    const auto key = [this](bool down, int vk, int mods) {
        plat::event e = ev(down ? plat::ev_key_down : plat::ev_key_up);
        e.vk = vk;
        e.sym = vk >= 32 ? static_cast<uint32_t>(vk) : 0;
        e.ch = down && vk >= 32 ? static_cast<uint32_t>(vk) : 0;
        e.typed_told = true;
        e.mods = mods;
        return e;
    };
    const auto button = [this](bool down, int mods) {
        plat::event e = ev(down ? plat::ev_mouse_down : plat::ev_mouse_up);
        e.x = 500;
        e.y = 400;
        e.mods = mods;
        return e;
    };
    for (const plat::event& e : {key(true, 'P', 0), key(true, 16, plat::mod_shift), button(true, plat::mod_shift),
                                 key(false, 16, 0), button(false, 0)})
        main_loop_dispatch(e);
    EXPECT_EQ(ui_mouse.pressed[0], 0) << "the press came before the field took the key typed before it";
    int ch = 0, code = 0, flags = 0;
    ASSERT_EQ(BTN_take_key(queue, field, &ch, &code, &flags), 1);  // the field is drawn
    EXPECT_EQ(ch, 'P');
    main_loop_dispatch_waiting();
    EXPECT_EQ(ui_mouse.pressed[0], 1);
    EXPECT_EQ(ui_mouse.mods, BTN_key_shift);
    EXPECT_EQ(shift_down(), 1);
    ui_mouse.pressed[0] = 0;
    main_loop_dispatch_waiting();
    EXPECT_EQ(ui_mouse.released[0], 1);
    EXPECT_EQ(ui_mouse.mods, 0);
    EXPECT_EQ(shift_down(), 0);
    main_loop_restart();
}

// A double click is timed by when its presses were made: the release
// between them acts beside the focused field, so each press and release
// waits for a frame of its own, and under load those frames may come long
// after the hand made them.  The four events come in one frame, the frames
// that take them a given time apart.
TEST_F(window_proc, a_double_click_is_timed_by_when_its_presses_were_made_not_when_they_were_taken)
{
    struct {
        double made_apart, frames_apart;
        int double_click;
    } cases[] = {
        {0.1, 1.0, 1},   // made quickly, taken 2 s apart
        {0.1, 0.02, 1},  // made and taken quickly
        {0.45, 1.0, 1},
        {1.0, 0.02, 0},  // made slowly, taken at once
        {0.6, 0.02, 0},
    };
    window_record.client_w = window_record.content_w = 1024;
    window_record.client_h = window_record.content_h = 768;
    window_record.win_enum = 600;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "made " << c.made_apart << " s apart, frames " << c.frames_apart
                                          << " s apart");
        main_loop_restart();
        frame_clock_reset();
        ui_mouse = ui_mouse_t();
        const int64_t made = 40000000;  // the microsecond clock does not start at 0
        frame_clock_step(made - 5000000);  // the program has run a while
        const auto button = [this](bool down, int64_t at) {
            plat::event e = ev(down ? plat::ev_mouse_down : plat::ev_mouse_up);
            e.x = 500;
            e.y = 400;
            e.made_clock = plat::made_by_window_system;
            e.made_ms = static_cast<uint32_t>(at / 1000);
            return e;
        };
        const int64_t second = made + static_cast<int64_t>(c.made_apart * 1e6);
        for (const plat::event& e :
             {button(true, made), button(false, made + 30000), button(true, second), button(false, second + 30000)})
            main_loop_dispatch(e);
        int64_t frame_usec = second + 40000;
        std::vector<int> double_clicks;
        for (int frame = 0; frame < 4; ++frame) {
            if (frame > 0) main_loop_dispatch_waiting();
            frame_clock_step(frame_usec);
            if (ui_mouse.pressed[0]) double_clicks.push_back(ui_mouse.double_click[0]);
            ui_mouse.pressed[0] = ui_mouse.released[0] = 0;
            frame_usec += static_cast<int64_t>(c.frames_apart * 1e6);
        }
        EXPECT_EQ(double_clicks, (std::vector<int>{0, c.double_click}));
    }
    frame_clock_reset();
    main_loop_restart();
}

// The close button with unsaved changes: its question comes at the end of
// the frame.  Every input after it waits until the question is up (it
// takes them), frames or no frames in between; none reaches the field the
// user typed into before.
TEST_F(window_proc, input_after_the_close_button_waits_for_its_question)
{
    main_loop_restart();
    acf_struct& a = fixture::empty_aircraft();
    a.is_modified = 1;
    window_record.win_enum = 600;
    BTN_focus = BTN_focus_state();
    BTN_key_queue queue;
    const int field = BTN_control_id(100, 100);
    ASSERT_EQ(BTN_register_focus(field, queue, BTN_accept_text, 1), 1);
    plat::event seven = ev(plat::ev_key_down);
    seven.vk = seven.sym = seven.ch = '7';
    seven.typed_told = true;
    main_loop_dispatch(ev(plat::ev_close));
    EXPECT_TRUE(close_request_waiting);
    main_loop_dispatch(seven);
    for (int frame = 0; frame < 3; ++frame) {
        main_loop_dispatch_waiting();
        EXPECT_EQ(queue.count, 0) << "a key typed after the close button reached the field, frame " << frame;
    }
    close_request_waiting = false;  // the question is asked: its frames take the input
    main_loop_dispatch_waiting();
    EXPECT_EQ(queue.count, 1);
    acf_slots.clear();
    flt_slots.clear();
}

TEST_F(window_proc, a_press_in_a_close_box_returns_to_window_zero)
{
    window_record.client_w = 1024;
    window_record.client_h = 768;
    struct {
        int id;
        float x, y;
        int after;
    } cases[] = {
        {600, 0, 768, 0},   {600, 25, 748, 0},  {600, 1024, 760, 0}, {600, 999, 748, 0},
        {600, 26, 760, 600}, {600, 10, 747, 600}, {600, 500, 760, 600},
        {994, 5, 255, 994}, {999, 5, 755, 999}, {1000, 5, 755, 1000}, {0, 5, 765, 0},
        {998, 5, 765, 0},
    };
    for (auto& c : cases) {
        window_record.win_enum = c.id;
        window_record.content_w = c.id == 994 ? 420.0f : c.id >= 999 && c.id <= 1000 ? 1000.0f : 1024.0f;
        window_record.content_h = c.id == 994 ? 260.0f : c.id >= 999 && c.id <= 1000 ? 760.0f : 768.0f;
        ui_mouse.x = c.x;
        ui_mouse.y = c.y;
        on_mouse_press(0);
        EXPECT_EQ(window_record.win_enum, c.after) << c.id << " at " << c.x << "," << c.y;
    }
}

TEST_F(window_proc, a_frame_clears_the_input_of_the_last_one_and_leaves_window_minus_one)
{
    main_loop_restart();  // whatever frames other tests ran before
    window_record.win_enum = -1;
    ui_mouse.pressed[0] = ui_mouse.released[1] = ui_mouse.key_went_down = 1;
    app_flags[flag_accept] = app_flags[flag_cancel] = app_flags[flag_delete] = 1;
    requested_cursor = 5;
    int frames = frame_clock.frame_count;
    main_loop_step();
    EXPECT_EQ(window_record.win_enum, 0);
    EXPECT_EQ(ui_mouse.pressed[0] + ui_mouse.released[1] + ui_mouse.key_went_down, 0);
    EXPECT_EQ(app_flags[flag_accept] + app_flags[flag_cancel] + app_flags[flag_delete], 0);
    EXPECT_EQ(frame_clock.frame_count, frames + 1);
    EXPECT_EQ(window_record.last_switch, 0);  // the first frame switches to its window
}

// No alert opens over an alert: an alert that waits for the end of a frame
// (an airfoil found missing while drawing) waits, while one is up, for the
// first frame after it has gone.
TEST_F(window_proc, a_waiting_alert_opens_only_in_a_frame_with_no_alert_up)
{
    static int run = 0;  // a file is reported once a run: each repeat names its own
    const std::string name = "waits_for_the_alert_" + std::to_string(++run) + ".afl";
    log_capture log;
    cmdline_map["--fps_test"] = "";  // alerts are logged only
    acf_struct& a = fixture::empty_aircraft();
    fixture::wing(a, 0, 1);
    a._wing[0]._afl_file_R0 = {name, nullptr};
    part_build_geometry(a._part[0], &a, 0, 0);
    const std::string told = "The airfoil \"" + name + "\" could not be found.";
    window_record.win_enum = 994;
    alert_active = true;
    main_loop_step();
    alert_active = false;
    EXPECT_EQ(log.text().find(told), std::string::npos) << "opened over the alert up";
    main_loop_step();
    EXPECT_NE(log.text().find(told), std::string::npos);
    cmdline_map.erase("--fps_test");
    acf_slots.clear();
    flt_slots.clear();
}

// A frame that begins while a cover promise stands (one that outlived the
// frame that made it) stops the test programs and the program in test mode:
// the frame would leave out what that promise's drawer never paints.  (The
// program a user runs recovers: cover_frames_test.)
TEST(frame_start, a_cover_promise_still_standing_stops_the_tests_and_test_mode)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct {
        bool test_program;
        const char* option;
    } cases[] = {{true, nullptr}, {false, "--qa_script"}, {false, "--fps_test"}};
    for (auto& c : cases) {
        EXPECT_DEATH(
            {
                frame_rule_checks_stop = c.test_program;
                if (c.option) cmdline_map[c.option] = "";
                OGL_cover_promise outlived;
                main_loop_step();
            },
            "cover promise of an earlier frame")
            << (c.option ? c.option : "test program");
    }
    GTEST_FLAG_SET(death_test_style, style);
}
