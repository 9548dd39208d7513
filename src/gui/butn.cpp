// The control frame: identity, keyboard focus and key routing, small
// helpers and the control trace.
#include "gui/butn.h"

#include <cmath>
#include <cstdio>

#include "base/app_state.h"
#include "platform/plat_numbers.h"

// Carries key events from the keyboard to the control that holds the focus. Controls register
// again in every frame, each lending its key queue to the focus list; keys that arrive later are
// routed by that list, either moving the focus, going into the focused control's queue, or being
// left to the key bindings. A control then drains its own keys with BTN_take_key. The focus, the
// armed push button and the trace rows are global state, so BTN_begin_frame must run before the
// first control of a frame.
BTN_focus_state BTN_focus;
BTN_trace_t BTN_trace;

// (100.7, 50.2) gives 100 * 8192 + 50 = 819250. Controls whose anchors truncate to the same whole
// point share an id, and so share the focus.
int BTN_control_id(float x, float y) { return static_cast<int>(x) * 8192 + static_cast<int>(y); }

void BTN_begin_frame()
{
    // Until controls register again the list is empty, so a key routed in between finds no focused
    // entry and BTN_key_to_focus would drop the focus.
    BTN_focus.focus_list.clear();
    // A press arms a push button until the release after it has been seen
    // by one whole frame of controls.
    if (!ui_mouse.held[0] && !ui_mouse.pressed[0] && !ui_mouse.released[0]) {
        BTN_focus.pressed_x = BTN_focus.pressed_y = -1;
        BTN_focus.button_armed = 0;
    }
    if (BTN_trace.on) BTN_trace.rows.clear();
}

int BTN_register_focus(int id, int* chars, int* codes, int* flags, int* targets, int* count, int capacity, int accept,
                       int take)
{
    // Only pointers are stored: the queue must outlive its entry, which stays until the next
    // BTN_begin_frame.
    BTN_focus.focus_list.push_back({id, chars, codes, flags, targets, count, capacity, accept});
    if (take) BTN_focus.focused = id;
    return BTN_focus.focused == id ? 1 : 0;
}

int BTN_register_focus(int id, BTN_key_queue& q, int accept, int take)
{
    return BTN_register_focus(id, q.chars, q.codes, q.flags, q.targets, &q.count, BTN_key_queue_capacity, accept,
                              take);
}

int BTN_focus_index(int id)
{
    const std::vector<BTN_focus_entry>& list = BTN_focus.focus_list;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].id == id) return static_cast<int>(i);
    return -1;
}

void BTN_clear_focus()
{
    BTN_focus.focused = 0;
    BTN_focus.held_edit = 0;
}

void (*BTN_value_edited_hook)() = nullptr;

void BTN_note_edit()
{
    if (BTN_value_edited_hook) BTN_value_edited_hook();
}

namespace {
bool tab_down(int code, int flags) { return code == key_code::tab && !(flags & BTN_key_released); }

// The accept bit that a key needs.
int needed_bit(int ch, int code, int flags)
{
    // Key codes are tested before characters, so an editing key is classed by its code whatever
    // character comes with it.
    if (code == key_code::backspace || code == key_code::del) return BTN_accept_delete;
    if (code == key_code::tab) return BTN_accept_tab;
    if (key_is_enter(code)) return BTN_accept_enter;
    if (code == key_code::escape) return BTN_accept_escape;
    if (code >= key_code::page_up && code <= key_code::down) return BTN_accept_navigation;
    if (ch == '+' || ch == '-') return BTN_accept_sign;
    if (ch >= '0' && ch <= '9') return BTN_accept_digits;
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return BTN_accept_letters;
    bool printable = ch >= 32 && ch != 127;
    if (!printable && ch < 128) {
        // Reached only when the character is not printable, as when Ctrl+C arrives as character 3
        // with code 'C'; arriving as the letter 'c' it would already have counted as a letter.
        if ((code == 'C' || code == 'V' || code == 'X') && (flags & BTN_key_ctrl)) return BTN_accept_clipboard;
        return BTN_accept_other;
    }
    return BTN_accept_printable;
}

// The focused control's entry in the focus list of the last frame drawn,
// or null when no control drawn then holds the focus.
BTN_focus_entry* focused_entry()
{
    const int index = BTN_focus.focused ? BTN_focus_index(BTN_focus.focused) : -1;
    // The pointer goes into the vector, so it is valid only until the list is next changed.
    return index < 0 ? nullptr : &BTN_focus.focus_list[static_cast<size_t>(index)];
}

// The route of a key (BTN_route_key); into: the control a focus move
// gives the focus to.
BTN_key_route route_of(int ch, int code, int flags, int* into)
{
    if (window_record.win_enum == 994) return BTN_key_route::elsewhere;
    const std::vector<BTN_focus_entry>& list = BTN_focus.focus_list;
    const BTN_focus_entry* focused = focused_entry();
    if (!focused) {
        // With nothing focused, Tab and Shift+Tab both go to the first control registered.
        if (!tab_down(code, flags) || list.empty()) return BTN_key_route::elsewhere;
        *into = list.front().id;
        return BTN_key_route::focus_moves;
    }
    const BTN_focus_entry& e = *focused;
    if (!(e.accept & BTN_accept_tab) && tab_down(code, flags)) {
        const int index = static_cast<int>(focused - list.data());
        const int n = static_cast<int>(list.size());
        // Adding n keeps the remainder from going negative: with three controls, Shift+Tab at
        // index 0 gives (0 + 3 - 1) % 3 = 2, and Tab at index 2 wraps to 0.
        const int next = (flags & BTN_key_shift) ? (index + n - 1) % n : (index + 1) % n;
        *into = list[static_cast<size_t>(next)].id;
        return BTN_key_route::focus_moves;
    }
    if (!(e.accept & needed_bit(ch, code, flags))) return BTN_key_route::elsewhere;
    // Tested before the capacity, so such a key is taken even when the queue is full.
    if (flags & BTN_key_types_nothing) return BTN_key_route::taken_whole;
    // A full queue drops the key and leaves it to the key bindings.
    if (!e.count || *e.count < 0 || *e.count >= e.capacity) return BTN_key_route::elsewhere;
    return BTN_key_route::into_queue;
}
}  // namespace

BTN_key_route BTN_route_key(int ch, int code, int flags)
{
    int into = 0;
    const BTN_key_route route = route_of(ch, code, flags, &into);
    if (route != BTN_key_route::into_queue) return route;
    // A key that ends the control's edit is queued, but what follows it
    // must not be queued behind it: it belongs to what comes after the edit.
    const BTN_focus_entry* e = focused_entry();
    // Only the press ends an edit; the release of the same key is queued like any other.
    const bool ends = !(flags & BTN_key_released) && (code == key_code::tab || key_is_enter(code) || code == key_code::escape);
    return e && (e->accept & BTN_accept_ending) && ends ? BTN_key_route::ends_edit : route;
}

int BTN_key_to_focus(int ch, int code, int flags)
{
    // A focus that no control drawn in the last frame holds is gone.
    if (!focused_entry()) BTN_focus.focused = 0;
    int into = 0;
    const BTN_key_route route = route_of(ch, code, flags, &into);
    if (route == BTN_key_route::elsewhere) return 0;
    if (route == BTN_key_route::focus_moves) BTN_focus.focused = into;
    if (route != BTN_key_route::into_queue) return 1;
    BTN_focus_entry& e = *focused_entry();
    // route_of has already checked that the count lies between 0 and capacity - 1, so the slot is
    // within the arrays.
    int i = (*e.count)++;
    e.chars[i] = ch;
    e.codes[i] = code;
    e.flags[i] = flags;
    // Controls can share one queue, so each key is tagged with the control it was meant for, even
    // if the focus moves before it is taken.
    e.targets[i] = BTN_focus.focused;
    return 1;
}

bool BTN_focus_holds_keys()
{
    const BTN_focus_entry* e = focused_entry();
    if (!e || !e->count) return false;
    const int n = *e->count < e->capacity ? *e->count : e->capacity;
    for (int i = 0; i < n; ++i)
        if (e->targets[i] == BTN_focus.focused) return true;
    return false;
}

bool BTN_focus_queue_full()
{
    const BTN_focus_entry* e = focused_entry();
    return e && e->count && *e->count >= e->capacity;
}

int BTN_take_key(BTN_key_queue& q, int id, int* ch, int* code, int* flags)
{
    int n = q.count < BTN_key_queue_capacity ? q.count : BTN_key_queue_capacity;
    bool left = false;
    for (int i = 0; i < n; ++i) {
        // Target 0 marks a slot already taken; slots are not moved up.
        if (q.targets[i] == 0) continue;
        if (q.targets[i] != id) {
            left = true;
            continue;
        }
        *ch = q.chars[i];
        *code = q.codes[i];
        *flags = q.flags[i];
        q.chars[i] = q.codes[i] = q.flags[i] = q.targets[i] = 0;
        return 1;
    }
    // The count falls back only on a call that finds no targeted key at all. With targets 5 and 7
    // queued, control 5 takes its key and the count stays 2 until 7 has taken its own and a
    // further call finds nothing, so callers should keep asking until they get 0.
    if (!left) q.count = 0;
    return 0;
}

char BTN_char_of_index(int i)
{
    if (i == 0) return ' ';
    if (i >= 2 && i <= 10) return static_cast<char>('1' + (i - 2));
    if (i >= 11 && i <= 36) return static_cast<char>('A' + (i - 11));
    if (i == 37) return '-';
    // Index 1 lands here, as does anything outside 0 to 37.
    return '0';
}

// 7.4 with step 2.5 gives round(2.96) = 3, hence 7.5; halves round away from zero. The step must
// not be 0, which would yield NaN.
float BTN_round_to_step(float value, float step) { return step * std::round(value / step); }

void BTN_trace_add(const char* kind, float x, float y, float width, float height, int digits, int decimals, float lo,
                   float hi, const std::string& caption, const void* value)
{
    // Adds the row whether or not the trace is on; the caller tests the flag first.
    BTN_trace.rows.push_back({kind, x, y, width, height, digits, decimals, lo, hi, caption, value});
}

std::string BTN_trace_text()
{
    std::string out;
    char buf[256];
    for (const BTN_trace_row& r : BTN_trace.rows) {
        plat::snprintf_c(buf, sizeof buf, "%s %g %g %g %g %d %d %g %g %p ", r.kind.c_str(), r.x, r.y, r.width, r.height,
                         r.digits, r.decimals, r.lo, r.hi, r.value);
        out += buf;
        // Appended outside the fixed buffer, so a long caption is not cut.
        out += r.caption;
        out += "\n";
    }
    return out;
}
