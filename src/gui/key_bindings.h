// Key input and key bindings.  Every key press or release becomes one event
// of three values: the program's own key code (named keys independent of the
// keyboard layout; letters, digits and punctuation by the character they
// type), the character, and flags (1 SHIFT, 2 ALT, 4 CTRL, 8 first press,
// 16 release).  The event goes to the focused control, then to the keys
// that close windows, then to the bindings, which begin and end commands of
// the registry.  The bindings live in "Output/preferences/Frambeck Keys.prf".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/plat.h"

enum { avpm_ShiftFlag = 1, avpm_OptionAltFlag = 2, avpm_ControlFlag = 4 };
// key_event_flags beyond the modifiers.
// key_flag_types_nothing: a press that would type a character by its key
// but typed none (an input method took it, or its text comes on its own).
enum { key_flag_first_press = 8, key_flag_release = 16, key_flag_types_nothing = 32 };

// One named key code.  The table ends with a row whose names are empty.
struct vk_name_row {
    int code;
    const char* enum_name;  // "AVPM_VK_BACK"
    const char* name;       // "Backspace"
};
extern const vk_name_row vk_name_table[];

// A key message of the window system as the translation takes it.
struct key_message {
    int down = 0;        // 1 key-down, 0 key-up
    int repeat = 0;      // a key-down that the system repeats
    int vk = 0;          // Windows-style virtual key
    int scan = 0;        // PC scan code
    int mods = 0;        // plat::mod_shift / mod_ctrl / mod_alt held now
    uint32_t sym = 0;    // the character the key types without modifiers in the current layout, 0 none
    uint32_t text = 0;   // the character this press typed, 0 none
    int text_told = 0;   // text is all the press typed (the platform's text events are on)
};
key_message key_message_from_event(const plat::event& e);

// The event of one key message; ignore is set for the modifier and lock keys.
struct key_event {
    int code = 0;
    int ch = 0;
    int flags = 0;
    int ignore = 0;
};
// The translation of one message (without the memory of the last press).
key_event key_translate(const key_message& m);
// The key flags (avpm_ShiftFlag, avpm_OptionAltFlag, avpm_ControlFlag) of
// the platform's modifier bits (plat::mod_shift, mod_ctrl, mod_alt).
int key_modifier_flags(int plat_mods);

// Where a key goes, beside or into the focused field; see key_bindings::place_of.
enum class key_place {
    ignored,       // a modifier or lock key on its own: it acts on nothing
    field_queue,   // into the focused field's queue, behind the keys queued there
    beside_field,  // acts at once beside that queue: moves the focus, closes or
                   // answers a screen, runs a command, or is taken whole
};

struct key_binding {
    int code = 0;
    int mods = 0;     // 0..7
    int command = 0;  // registry index
    int held = 0;     // 1 while the key is down after a matching press
};

// The latest first press: code, character, modifiers.
struct key_down_memory_t {
    int code = 0, ch = 0, mods = 0;
};
extern key_down_memory_t key_down_memory;

// Hook set by the application at start-up (app_install_hooks): closes the
// current window as its close boxes do, when Enter or Escape closes it.
// While null those keys only raise the accept and cancel flags.
extern void (*key_close_window_hook)();

// 1 while the Keys window (1528) is current and a binding in it is selected:
// then a key-down only assigns that key and begins no command.
int keys_window_assigning();

// The latest key-down of the current frame that got past the focused
// control and the window-closing keys (the one a key can be assigned by).
struct key_down_this_frame_t {
    int seen = 0;  // 1 once such a key-down came this frame
    int code = 0, mods = 0;
};

struct key_bindings {
    static int last_code;  // of the latest event that reached the bindings
    static int last_mods;
    static key_down_this_frame_t down_this_frame;  // cleared by begin_frame
    static std::vector<key_binding> bindings;
    static std::vector<int> free_key_codes;  // the 79 unnamed codes 1..189, ascending
    static int highest_named_code;

    // One key message of the main window: translation, focus, closing keys, bindings.
    static void on_key_message(const key_message& m);
    static void on_key_message(const plat::event& e) { on_key_message(key_message_from_event(e)); }
    // Where this key message goes from the focus as it stands: the one
    // decision of a key's route.  on_key_message delivers by it (through
    // BTN_route_key), and the frame loop orders the input by it: a key
    // beside a field that still holds keys typed before it waits until the
    // field took them (given now it would act ahead of them: a focus moved
    // away leaves them untaken), and what comes after a key-down beside the
    // field waits for the next frame.
    static key_place place_of(const key_message& m);
    // A character that came without a key press of its own (an input
    // method's text, a compose sequence, the rest of what one press typed):
    // it goes to the focused field and runs no command.
    static void on_character(uint32_t ch);
    static void dispatch(int code, int flags);
    static void on_key(int code, int flags);
    // Ends every command that a press of this key began and still holds,
    // whatever the modifiers now.
    static void end_held(int code);
    static void hold_all();
    // Forgets the key-down of the last frame; the frame loop calls it before
    // it takes the window messages.
    static void begin_frame() { down_this_frame = key_down_this_frame_t(); }
    // Removes binding i; a command its key still holds is ended first.
    static void remove(size_t i);
    // Gives binding i another key; a command its old key holds is ended first.
    static void rebind(size_t i, int code, int mods);

    static int parse_key(const std::string& text);
    static int parse_modifiers(const std::string& text);
    static std::string key_name(int code);
    static std::string modifier_words(int flags);
    static std::string shortcut_text(int command);

    // 0 reads the bindings file, 1 writes it.
    static void read_write(int mode);
    // The default bindings of the command table.
    static void set_defaults();
};

extern const char* const key_file_path;  // "Output/preferences/Frambeck Keys.prf"
