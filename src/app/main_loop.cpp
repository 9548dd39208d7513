#include "app/main_loop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <locale>

#include "base/app_state.h"
#include "base/alert.h"
#include "app/control_trace.h"
#include "app/frame_bench.h"
#include "base/cmdline.h"
#include "app/fbk_main.h"
#include "design/design_frame.h"
#include "base/frame_clock.h"
#include "base/log.h"
#include "app/gl_window.h"
#include "app/pointer_map.h"
#include "gui/butn.h"
#include "gui/gui_pending_edit.h"
#include "ogl/OGL_cover.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_graphstate.h"
#include "base/threads.h"
#include "app/window_switch.h"
#include "gui/key_bindings.h"
#include "gui/mbar.h"
#include "ogl/OGL_view.h"
#include "ogl/TEX_obj.h"
#include "ogl/qtim.h"
#include "plane/part.h"
#include "platform/plat.h"

bool frame_rule_checks_stop = false;

namespace {
bool g_first_frame_done = false;

// The user's input waits, in the order it came, for the frames after when
// given now it would act out of order:
// - while the focused field's queue is full (an input method's long text in
//   one frame): every character typed still reaches the field;
// - while the field holds keys typed before an input that does not go into
//   its queue behind them (digits, then Tab moving the focus on, Return
//   closing the window, a command's key, a click or the close button, all
//   in one frame): that input acts only after the field has taken them;
// - after an input that acts beside the field (a key that closes, answers
//   or cancels a screen, moves the focus or runs a command; a press or a
//   release of a button; the close button; a redraw or a new size that
//   makes the window anew): what it does (a dialog confirmed, a screen opened or closed, a
//   button fired) happens when the frame's controls draw, so everything
//   after it waits for the next frame, and reaches whatever is up then;
// - while a close request waits for its question: the question takes it.
// Once one input waits, all the user's input after it waits too.
std::deque<plat::event> g_waiting_input;
// An input given this frame acted beside the focused field: the rest of
// the frame's input waits for the next frame.
bool g_rest_of_frame_waits = false;

bool is_user_input(const plat::event& e)
{
    switch (e.type) {
    case plat::ev_key_down: case plat::ev_key_up: case plat::ev_char:
    case plat::ev_mouse_down: case plat::ev_mouse_up: case plat::ev_mouse_move: case plat::ev_mouse_wheel:
    case plat::ev_close:
        return true;
    default:
        return false;
    }
}

// Events that wait behind the user's input although they are none: a
// redraw or a new size makes the window anew, which forgets its fields
// until they are drawn again, so keys typed before it must reach the field
// first, and keys typed after it wait until the field is drawn again.
bool keeps_its_place(const plat::event& e)
{
    return is_user_input(e) || e.type == plat::ev_expose || e.type == plat::ev_resize;
}

// How an input takes its turn, decided once as it comes up: whether it must
// wait (then it and all after it wait), and whether it acts beside the
// focused field's queue, so that what comes after it waits for the next
// frame.
struct input_turn {
    bool waits = false;
    bool beside = false;
};

input_turn turn_of(const plat::event& e)
{
    input_turn t;
    const bool pressed_this_frame = ui_mouse.pressed[0] || ui_mouse.pressed[1];
    switch (e.type) {
    case plat::ev_key_down: case plat::ev_key_up: {
        // A key beside the field (Tab or Shift+Tab moving the focus on,
        // Return or Escape closing the window, a command's key) waits while
        // the field holds keys typed before it.  A key-up closes, moves and
        // runs nothing: what follows it need not wait.
        const bool beside = key_bindings::place_of(key_message_from_event(e)) == key_place::beside_field;
        t.waits = pressed_this_frame || (beside && BTN_focus_holds_keys());
        t.beside = beside && e.type == plat::ev_key_down;
        break;
    }
    case plat::ev_char:
        t.waits = pressed_this_frame;
        break;
    // A press drops the focus (the field would skip what it holds); a
    // press, a release, the close button, a redraw or a new size acts
    // beside the field.
    case plat::ev_mouse_down: case plat::ev_mouse_up:
        t.waits = BTN_focus_holds_keys();
        t.beside = e.button <= 1;
        break;
    case plat::ev_close: case plat::ev_expose: case plat::ev_resize:
        t.waits = BTN_focus_holds_keys();
        t.beside = true;
        break;
    // A move or the wheel acts on no field's keys.
    default:
        break;
    }
    if (g_rest_of_frame_waits || close_request_waiting || BTN_focus_queue_full()) t.waits = true;
    return t;
}

void give(const plat::event& e, const input_turn& t)
{
    main_wnd_proc(e);
    if (t.beside) g_rest_of_frame_waits = true;
}

void dispatch(const plat::event& e, void*) { main_loop_dispatch(e); }

// How long a frame waits for the window system's first event before it
// draws: 16 ms, a frame of a 60 Hz screen.  FRAMBECK_FRAME_WAIT_MS sets
// another wait, from 1 to 1000 ms: the end-to-end tests run many programs
// side by side, each waiting for input most of the time, and a program
// that waits longer draws fewer frames nobody waits for.  An event ends
// the wait at once whatever it is.
int frame_wait_ms()
{
    static const int ms = [] {
        const char* v = std::getenv("FRAMBECK_FRAME_WAIT_MS");
        const int n = v && *v ? std::atoi(v) : 0;
        return n >= 1 && n <= 1000 ? n : 16;
    }();
    return ms;
}

// A frame begins with no promise of the cover standing; one that stands
// here has outlived its frame (a loop that runs frames inside a frame
// without an OGL_nested_frame), and this frame would leave out what it
// promised.  The test programs and the program in test mode stop at once,
// so that the fault is found; the program a user runs, which may hold
// unsaved work, logs the first such frame, ends every promise with its
// rectangles filled (at worst some pixels of one frame are flat) and goes
// on.
bool g_outlived_promise_logged = false;

void check_frame_start()
{
    if (!OGL_cover_standing()) return;
    if (frame_rule_checks_stop || is_test_mode()) {
        std::fprintf(stderr, "A frame began while a cover promise of an earlier frame still stood.\n");
        std::abort();
    }
    if (!g_outlived_promise_logged) {
        g_outlived_promise_logged = true;
        log_printf(log_error, "SYS",
                   "A frame began while a cover promise of an earlier frame still stood; it was ended, its "
                   "rectangles filled.");
        // At once on the disk: the end-to-end tests fail on this line,
        // whatever way the program ends.
        log_flush();
    }
    OGL_cover_end_all();
}

// For measuring start-up from outside: in test mode, with
// FRAMBECK_FIRST_FRAME_STAMP naming a file, the first pass of the loop
// writes the monotonic clock in microseconds there once its frame has been
// swapped to the screen, and the program then ends.
void first_frame_stamp()
{
    if (!is_test_mode()) return;
    const char* path = std::getenv("FRAMBECK_FIRST_FRAME_STAMP");
    if (!path || !*path) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.imbue(std::locale::classic());  // digits alone, whatever locale the process is in
    out << std::chrono::duration_cast<std::chrono::microseconds>(now).count() << "\n";
    out.close();
    app_flags[flag_quit] = 1;
}

// For checks from outside that look at the start picture, which shows only
// until the first frame draws over it: with FRAMBECK_HOLD_AT_START_PICTURE
// set (in any mode), the process stops itself as the first frame begins,
// the start picture on screen, until it is continued (SIGCONT).
void hold_at_start_picture()
{
    const char* hold = std::getenv("FRAMBECK_HOLD_AT_START_PICTURE");
    if (hold && *hold) plat::stop_until_continued();
}

// The close boxes of the current window: the top-left and top-right
// corners, 25 by 20 points (bounds inclusive).
bool in_close_box(float x, float y, float w, float h)
{
    bool top = y >= h - 20.0f && y <= h;
    return top && ((x >= 0.0f && x <= 25.0f) || (x >= w - 25.0f && x <= w));
}

void press_close_boxes_and_leave()
{
    BTN_close_boxes(1);
    OGL_swap_buffers();
    app_flags[flag_accept] = 0;
    app_flags[flag_cancel] = 0;
    switch_window(0);
}

void on_size(const plat::event& e)
{
    if (app_flags[flag_quit] || display_change_depth != 0) return;
    ++display_change_depth;
    window_record_t& wr = window_record;
    if (e.width != wr.client_w || e.height != wr.client_h) {
        // With two windows the other one takes the same size, in place.
        if (two_windows_in_use()) {
            int other = e.window == gl_windows.windows[1] ? 0 : 1;
            plat::window_resize(gl_windows.windows[other], e.width, e.height);
        }
        on_window_resize(e.width, e.height);
    }
    --display_change_depth;
}
}  // namespace

int window_closes_on_key() { return window_closes_on_key(window_record.win_enum); }

void close_window() { press_close_boxes_and_leave(); }

// As the input being handled was made, not the keyboard as it is by then.
int alt_down() { return (ui_mouse.mods & avpm_OptionAltFlag) ? 1 : 0; }
int shift_down() { return (ui_mouse.mods & avpm_ShiftFlag) ? 1 : 0; }
int ctrl_down() { return (ui_mouse.mods & avpm_ControlFlag) ? 1 : 0; }
int caps_lock_on() { return plat::caps_lock_on() ? 1 : 0; }
int two_windows_in_use() { return gl_window_state(-1) == 2 ? 1 : 0; }

void on_mouse_move(plat::window_id window, int x, int y)
{
    const pointer_place p{x, y, two_windows_in_use() && window && window == gl_windows.windows[1]};
    if (window)
        mouse_pointer_seen(p);
    else
        mouse_map_pointer(p);
}

void on_mouse_press(int button)
{
    menu_bar::mouse_down();
    menu_bar::popup_owner = 0;
    int id = window_record.win_enum;
    if (id == 0 || (id >= 994 && id <= 997) || (id >= 999 && id <= 1003)) return;
    if (in_close_box(ui_mouse.x, ui_mouse.y, window_record.content_w, window_record.content_h))
        press_close_boxes_and_leave();
}

void on_mouse_release(int button)
{
    float now = frame_clock.seconds_since_start;
    // The release of the click that opened a menu does not pick an item.
    if (ui_mouse.press_time[button] + 1.0f > now && std::abs(ui_mouse.x - ui_mouse.menu_open_x) < 3.0f &&
        std::abs(ui_mouse.y - ui_mouse.menu_open_y) < 3.0f)
        return;
    menu_bar::mouse_up();
}

void worker_wnd_proc(const plat::event&) {}

void main_wnd_proc(const plat::event& e)
{
    switch (e.type) {
    case plat::ev_key_down: case plat::ev_key_up:
    case plat::ev_mouse_down: case plat::ev_mouse_up: case plat::ev_mouse_move: case plat::ev_mouse_wheel:
        // What this input does reads the modifiers it was made with.
        ui_mouse.mods = key_modifier_flags(e.mods);
        break;
    default:
        break;
    }
    switch (e.type) {
    case plat::ev_close:
        // The window's close box with a changed aircraft or weapon asks to
        // save first, as File > Quit does: a modal screen up now ends first
        // (as its Cancel would), and the question runs once this frame's
        // messages are taken and no modal screen is left.  Otherwise the
        // loop ends after this frame.  An edit in progress is written back
        // first: it is a change to ask about, and Save writes it.
        gui_commit_pending_edits();
        if (has_unsaved_changes()) {
            close_request_waiting = true;
            break;
        }
        app_flags[flag_quit] = 1;
        break;
    case plat::ev_quit:
        // A termination signal cannot wait for an answer: the loop ends.
        app_flags[flag_quit] = 1;
        break;
    case plat::ev_resize:
        on_size(e);
        break;
    case plat::ev_expose:
        // The window is made anew; the field the user types into keeps the
        // focus (its keys come in the frame after, once it is drawn).
        remake_window();
        break;
    case plat::ev_key_down:
        key_bindings::on_key_message(e);
        ui_mouse.key_went_down = 1;
        break;
    case plat::ev_key_up:
        key_bindings::on_key_message(e);
        break;
    case plat::ev_char:
        key_bindings::on_character(e.ch);
        break;
    case plat::ev_mouse_move:
        if (requested_cursor == 0) plat::cursor_set_arrow();
        on_mouse_move(e.window, e.x, e.y);
        break;
    case plat::ev_mouse_down:
        if (e.button > 1) break;
        // A button goes down and up where the pointer is, whether or not a
        // move told of that place in this window's content (a window shown
        // under a pointer at rest: the next alert's button where the last
        // one's was).
        on_mouse_move(e.window, e.x, e.y);
        ui_mouse.pressed[e.button] = 1;
        frame_clock_press_made(e.button, e.made_clock, e.made_ms);
        on_mouse_press(e.button);
        break;
    case plat::ev_mouse_up:
        if (e.button > 1) break;
        on_mouse_move(e.window, e.x, e.y);
        ui_mouse.released[e.button] = 1;
        on_mouse_release(e.button);
        break;
    case plat::ev_mouse_wheel:
        ui_mouse.wheel += wheel_notches(e.wheel_delta);
        break;
    default:
        break;
    }
}

void main_loop_dispatch(const plat::event& e)
{
    if (!keeps_its_place(e)) {
        main_wnd_proc(e);
        return;
    }
    if (!g_waiting_input.empty()) {
        g_waiting_input.push_back(e);
        return;
    }
    const input_turn t = turn_of(e);
    if (t.waits)
        g_waiting_input.push_back(e);
    else
        give(e, t);
}

void main_loop_dispatch_waiting()
{
    // A frame's input begins: what waited behind an input that acted beside
    // the field goes on now, the frame that drew what it did over.
    g_rest_of_frame_waits = false;
    // Each event leaves the list before it is given: it may run a modal
    // screen (Ctrl+S with its alert), whose frames give the ones after it.
    while (!g_waiting_input.empty()) {
        const input_turn t = turn_of(g_waiting_input.front());
        if (t.waits) break;
        const plat::event e = g_waiting_input.front();
        g_waiting_input.pop_front();
        give(e, t);
    }
}

void main_loop_step()
{
    check_frame_start();
    requested_cursor = 0;
    app_flags[flag_accept] = app_flags[flag_cancel] = app_flags[flag_delete] = 0;
    for (int b = 0; b < 2; ++b) ui_mouse.pressed[b] = ui_mouse.released[b] = 0;
    ui_mouse.key_went_down = 0;
    key_bindings::begin_frame();

    window_record_t& wr = window_record;
    // The window whose controls were drawn since the last frame began: the
    // last frame's design window, or a modal screen's pass since then.
    const int drawn_window = wr.win_enum;
    if (wr.win_enum == -1) wr.win_enum = 0;
    const bool first_frame = !g_first_frame_done;
    if (first_frame) {
        g_first_frame_done = true;
        hold_at_start_picture();
        control_trace_from_environment();
        switch_window(wr.win_enum);
        frame_bench_start();
    }

    // Every waiting message, or at most frame_wait_ms() of waiting for one.
    main_loop_dispatch_waiting();
    plat::pump_events(g_waiting_input.empty() ? frame_wait_ms() : 0, dispatch, nullptr);

    if (frame_bench_fixed_clock())
        frame_clock_step(static_cast<int64_t>(frame_clock.frame_count) * 1000000 / 60);
    else
        frame_clock_update();
    key_bindings::hold_all();
    if (menu_bar::mouse_over_title()) on_mouse_press(0);
    control_trace_take(drawn_window);
    BTN_begin_frame();
    if (!is_modal_window(wr.win_enum)) design_frame();
    if (!is_modal_window(wr.win_enum)) {
        hover_help(wr.win_enum);
        menu_bar::draw_bar();
        menu_bar::draw_open_menu();
    }
    frame_bench_before_swap();
    qtim_end_frame(qtim_movie);
    if (first_frame) first_frame_stamp();
    TEX_drain_delete_queue();
    // Alerts that worker threads queued are shown here, on the main thread,
    // and those of the frame's geometry after its drawing; under an alert
    // they wait for it to be answered (one alert never stands on another).
    if (!alert_active) {
        drain_thread_alerts();
        part_report_missing_airfoils();
    }
    run_close_request();
    control_trace_frame_end();
    frame_bench_frame_end();
}

void main_loop_restart()
{
    g_first_frame_done = false;
    g_outlived_promise_logged = false;
    g_waiting_input.clear();
    g_rest_of_frame_waits = false;
}

void run_close_request()
{
    // The modal screens end first, each as its Cancel would.
    if (!close_request_waiting || modal_screen_running()) return;
    close_request_waiting = false;
    if (!app_flags[flag_quit]) menu_command(306);  // File > Quit, with its question
}
