// The keys as the program's key events carry them, named once for every
// place that reads them (the one editor, the key bindings, the focus's key
// routing): the key codes (the virtual-key numbers of the program's key
// table), the characters the editing keys type, and the modifier flags.
#pragma once

// Key codes.
namespace key_code {
constexpr int backspace = 8, tab = 9, clear = 12, ret = 13;
constexpr int shift = 16, control = 17, alt = 18, caps_lock = 20;
constexpr int escape = 27, space = 32;
constexpr int page_up = 33, page_down = 34, end = 35, home = 36;
constexpr int left = 37, up = 38, right = 39, down = 40;
constexpr int del = 46, help = 47;
constexpr int letter_c = 'C', letter_v = 'V', letter_x = 'X';
constexpr int numpad_0 = 96, numpad_9 = 105, numpad_point = 110, f24 = 135;
constexpr int num_lock = 144, scroll_lock = 145;
// Enter, as the key table names it beside Return.
constexpr int enter = 187;
}  // namespace key_code

// The characters the editing keys carry, as the editing engine takes them.
namespace key_char {
constexpr int backspace = 8, tab = 9, ret = 13, escape = 27;
constexpr int left = 28, right = 29, up = 30, down = 31;
constexpr int space = 32, del = 127;
}  // namespace key_char

// Key event flags.
constexpr int BTN_key_shift = 1, BTN_key_alt = 2, BTN_key_ctrl = 4, BTN_key_pressed = 8, BTN_key_released = 16;
// A press that would type ch by its key but typed nothing: the focused
// control that takes such a key takes it whole and types nothing.
constexpr int BTN_key_types_nothing = 32;

// Whether a key code is Return or the Enter key.
constexpr bool key_is_enter(int code) { return code == key_code::ret || code == key_code::enter; }

// The UTF-8 bytes of a typed character into out (room for 4); their count,
// or the code point itself when it is none (past U+10FFFF).
int BTN_utf8_encode(unsigned code_point, char* out);
