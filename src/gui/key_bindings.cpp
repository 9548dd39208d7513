/*
 * Turns platform key events into the program's own key codes, characters and flags, then hands
 * each one to the focused field, the open window or the command bound to it. An event becomes a
 * key_message, key_translate makes a key_event of it, and on_key_message routes that. Presses
 * reach the bindings only if no field or window took them, while releases reach them first, so a
 * held command ends. The bindings live in one static list, whose entries remember whether they are
 * held. That list is filled from defaults or from a preferences file, through the same name table
 * that labels the shortcuts.
 */
#include "gui/key_bindings.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "base/app_state.h"
#include "base/constants.h"
#include "base/file_ops.h"
#include "gui/butn.h"
#include "base/pref.h"
#include "gui/command_registry.h"

// May stay null; on_key_message tests it before calling it when an accept or cancel key closes a
// window.
void (*key_close_window_hook)() = nullptr;

// Each row holds a code, a symbolic name and the name used in the preferences file and in shortcut
// labels. Loops stop at the row with the empty name, so new rows go above it. Renaming a key makes
// saved files that use the old name parse to code 0. Naming a code that was free shifts the list
// built by make_free_codes: naming 10 would move scan code 7 from code 10 to 11, and a saved KEY10
// would no longer match that key.
const vk_name_row vk_name_table[] = {
    {8, "AVPM_VK_BACK", "Backspace"},
    {9, "AVPM_VK_TAB", "Tab"},
    {12, "AVPM_VK_CLEAR", "Clear"},
    {13, "AVPM_VK_RETURN", "Return"},
    {27, "AVPM_VK_ESCAPE", "Escape"},
    {32, "AVPM_VK_SPACE", "Space"},
    {33, "AVPM_VK_PRIOR", "PageUp"},
    {34, "AVPM_VK_NEXT", "PageDown"},
    {35, "AVPM_VK_END", "End"},
    {36, "AVPM_VK_HOME", "Home"},
    {37, "AVPM_VK_LEFT", "Left"},
    {38, "AVPM_VK_UP", "Up"},
    {39, "AVPM_VK_RIGHT", "Right"},
    {40, "AVPM_VK_DOWN", "Down"},
    {41, "AVPM_VK_SELECT", "Select"},
    {42, "AVPM_VK_PRINT", "Print"},
    {43, "AVPM_VK_EXECUTE", "Execute"},
    {44, "AVPM_VK_SNAPSHOT", "Snapshot"},
    {45, "AVPM_VK_INSERT", "Insert"},
    {46, "AVPM_VK_DELETE", "Delete"},
    {47, "AVPM_VK_HELP", "Help"},
    {48, "AVPM_VK_0", "0"}, {49, "AVPM_VK_1", "1"}, {50, "AVPM_VK_2", "2"}, {51, "AVPM_VK_3", "3"},
    {52, "AVPM_VK_4", "4"}, {53, "AVPM_VK_5", "5"}, {54, "AVPM_VK_6", "6"}, {55, "AVPM_VK_7", "7"},
    {56, "AVPM_VK_8", "8"}, {57, "AVPM_VK_9", "9"},
    {65, "AVPM_VK_A", "A"}, {66, "AVPM_VK_B", "B"}, {67, "AVPM_VK_C", "C"}, {68, "AVPM_VK_D", "D"},
    {69, "AVPM_VK_E", "E"}, {70, "AVPM_VK_F", "F"}, {71, "AVPM_VK_G", "G"}, {72, "AVPM_VK_H", "H"},
    {73, "AVPM_VK_I", "I"}, {74, "AVPM_VK_J", "J"}, {75, "AVPM_VK_K", "K"}, {76, "AVPM_VK_L", "L"},
    {77, "AVPM_VK_M", "M"}, {78, "AVPM_VK_N", "N"}, {79, "AVPM_VK_O", "O"}, {80, "AVPM_VK_P", "P"},
    {81, "AVPM_VK_Q", "Q"}, {82, "AVPM_VK_R", "R"}, {83, "AVPM_VK_S", "S"}, {84, "AVPM_VK_T", "T"},
    {85, "AVPM_VK_U", "U"}, {86, "AVPM_VK_V", "V"}, {87, "AVPM_VK_W", "W"}, {88, "AVPM_VK_X", "X"},
    {89, "AVPM_VK_Y", "Y"}, {90, "AVPM_VK_Z", "Z"},
    {96, "AVPM_VK_NUMPAD0", "Numpad-0"}, {97, "AVPM_VK_NUMPAD1", "Numpad-1"},
    {98, "AVPM_VK_NUMPAD2", "Numpad-2"}, {99, "AVPM_VK_NUMPAD3", "Numpad-3"},
    {100, "AVPM_VK_NUMPAD4", "Numpad-4"}, {101, "AVPM_VK_NUMPAD5", "Numpad-5"},
    {102, "AVPM_VK_NUMPAD6", "Numpad-6"}, {103, "AVPM_VK_NUMPAD7", "Numpad-7"},
    {104, "AVPM_VK_NUMPAD8", "Numpad-8"}, {105, "AVPM_VK_NUMPAD9", "Numpad-9"},
    {106, "AVPM_VK_MULTIPLY", "Numpad-*"}, {107, "AVPM_VK_ADD", "Numpad-+"},
    {109, "AVPM_VK_SUBTRACT", "Numpad--"}, {110, "AVPM_VK_DECIMAL", "Numpad-."},
    {111, "AVPM_VK_DIVIDE", "Numpad-/"},
    {112, "AVPM_VK_F1", "F1"}, {113, "AVPM_VK_F2", "F2"}, {114, "AVPM_VK_F3", "F3"},
    {115, "AVPM_VK_F4", "F4"}, {116, "AVPM_VK_F5", "F5"}, {117, "AVPM_VK_F6", "F6"},
    {118, "AVPM_VK_F7", "F7"}, {119, "AVPM_VK_F8", "F8"}, {120, "AVPM_VK_F9", "F9"},
    {121, "AVPM_VK_F10", "F10"}, {122, "AVPM_VK_F11", "F11"}, {123, "AVPM_VK_F12", "F12"},
    {124, "AVPM_VK_F13", "F13"}, {125, "AVPM_VK_F14", "F14"}, {126, "AVPM_VK_F15", "F15"},
    {127, "AVPM_VK_F16", "F16"}, {128, "AVPM_VK_F17", "F17"}, {129, "AVPM_VK_F18", "F18"},
    {130, "AVPM_VK_F19", "F19"}, {131, "AVPM_VK_F20", "F20"}, {132, "AVPM_VK_F21", "F21"},
    {133, "AVPM_VK_F22", "F22"}, {134, "AVPM_VK_F23", "F23"}, {135, "AVPM_VK_F24", "F24"},
    {176, "AVPM_VK_EQUAL", "="},
    {177, "AVPM_VK_MINUS", "-"},
    {178, "AVPM_VK_RBRACE", "]"},
    {179, "AVPM_VK_LBRACE", "["},
    {180, "AVPM_VK_QUOTE", "'"},
    {181, "AVPM_VK_SEMICOLON", ";"},
    {182, "AVPM_VK_BACKSLASH", "\\"},
    {183, "AVPM_VK_COMMA", ","},
    {184, "AVPM_VK_SLASH", "/"},
    {185, "AVPM_VK_PERIOD", "."},
    {186, "AVPM_VK_BACKQUOTE", "`"},
    {187, "AVPM_VK_ENTER", "Enter"},
    {188, "AVPM_VK_NUMPAD_ENT", "Numpad-Enter"},
    {189, "AVPM_VK_NUMPAD_EQ", "Numpad-="},
    {0, "", ""},
};

const char* const key_file_path = "Output/preferences/Frambeck Keys.prf";

// Remembers just the latest first press. When two keys overlap, the release of the earlier one no
// longer matches and keeps the character that key_translate worked out for it.
key_down_memory_t key_down_memory;

namespace {
// Characters that name a key, in search order.
struct key_char_pair {
    uint32_t ch;
    int code;
};
// The codes here must agree with vk_name_table, since bindings are saved by the names found there.
// The first match wins.
const key_char_pair key_char_table[] = {
    {'.', 185}, {' ', 32},
    {'a', 65}, {'b', 66}, {'c', 67}, {'d', 68}, {'e', 69}, {'f', 70}, {'g', 71}, {'h', 72}, {'i', 73},
    {'j', 74}, {'k', 75}, {'l', 76}, {'m', 77}, {'n', 78}, {'o', 79}, {'p', 80}, {'q', 81}, {'r', 82},
    {'s', 83}, {'t', 84}, {'u', 85}, {'v', 86}, {'w', 87}, {'x', 88}, {'y', 89}, {'z', 90},
    {'=', 176}, {'-', 177}, {']', 178}, {'[', 179}, {'\'', 180}, {';', 181}, {'\\', 182}, {',', 183},
    {'/', 184}, {'.', 185}, {'`', 186},
    {'0', 48}, {'1', 49}, {'2', 50}, {'3', 51}, {'4', 52}, {'5', 53}, {'6', 54}, {'7', 55}, {'8', 56}, {'9', 57},
};

// Virtual keys that are their own key code.
bool vk_passthrough(int vk)
{
    return vk == key_code::backspace || vk == key_code::tab || vk == key_code::clear || vk == key_code::ret ||
           vk == key_code::escape || (vk >= key_code::space && vk <= key_code::help) ||
           (vk >= key_code::numpad_0 && vk <= key_code::f24);
}

// The character of a key with Shift on a standard layout, for the keys that
// type plain ASCII.
uint32_t shifted_of(uint32_t c)
{
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    // The two strings run in parallel, so a character added to one needs its partner at the same
    // index in the other: '2' at index 1 gives '@'. Characters in neither the letters nor this
    // list come back unchanged.
    static const char from[] = "1234567890-=[]\\;',./`";
    static const char to[] = "!@#$%^&*()_+{}|:\"<>?~";
    for (int i = 0; from[i]; ++i)
        if (c == static_cast<unsigned char>(from[i])) return static_cast<unsigned char>(to[i]);
    return c;
}

// Collects the codes from 1 to 189 that no row names, in rising order. The list starts 1 to 7,
// then 10, 11, 14, because 8, 9, 12 and 13 are named. key_translate indexes it by scan code to
// give otherwise unknown keys a code that clashes with no named key.
std::vector<int> make_free_codes()
{
    std::vector<int> out;
    for (int c = 1; c <= 189; ++c) {
        bool named = false;
        for (const vk_name_row* r = vk_name_table; r->name[0]; ++r)
            if (r->code == c) named = true;
        if (!named) out.push_back(c);
    }
    return out;
}

int make_highest_code()
{
    int h = 0;
    for (const vk_name_row* r = vk_name_table; r->name[0]; ++r)
        if (r->code > h) h = r->code;
    return h;
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_nocase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    // Both strings must end together, so a mere prefix such as "Page" does not match "PageUp".
    return i == a.size() && !b[i];
}
}  // namespace

int key_bindings::last_code = 0;
int key_bindings::last_mods = 0;
key_down_this_frame_t key_bindings::down_this_frame;
std::vector<key_binding> key_bindings::bindings;
std::vector<int> key_bindings::free_key_codes = make_free_codes();
int key_bindings::highest_named_code = make_highest_code();

key_message key_message_from_event(const plat::event& e)
{
    key_message m;
    m.down = e.type == plat::ev_key_down ? 1 : 0;
    m.repeat = e.repeat ? 1 : 0;
    m.vk = e.vk;
    m.scan = e.scan;
    m.mods = e.mods;
    m.sym = e.sym;
    // Typed text counts only on a press; a release carries 0 and gets its character later, from
    // the remembered press or from the key symbol.
    m.text = e.type == plat::ev_key_down ? e.ch : 0;
    m.text_told = e.type == plat::ev_key_down && e.typed_told ? 1 : 0;
    return m;
}

int key_modifier_flags(int plat_mods)
{
    int flags = 0;
    if (plat_mods & plat::mod_shift) flags |= avpm_ShiftFlag;
    if (plat_mods & plat::mod_alt) flags |= avpm_OptionAltFlag;
    if (plat_mods & plat::mod_ctrl) flags |= avpm_ControlFlag;
    return flags;
}

// Works from the message and the fixed tables alone and changes no shared state, so place_of can
// call it to ask about a key before on_key_message handles the same one.
key_event key_translate(const key_message& m)
{
    key_event ev;
    // The modifier and lock keys themselves are not keys of their own.
    switch (m.vk) {
    case key_code::shift: case key_code::control: case key_code::alt: case key_code::caps_lock:
    case key_code::num_lock: case key_code::scroll_lock:
        // The other fields keep their initial values here, so callers test ignore before they use
        // them.
        ev.ignore = 1;
        return ev;
    default:
        break;
    }

    int flags = key_modifier_flags(m.mods);
    if (m.down && !m.repeat) flags |= key_flag_first_press;
    if (!m.down) flags |= key_flag_release;
    ev.flags = flags;

    // The plain character (no Shift, no Control), the shifted one, and the
    // character of the real modifier state.
    uint32_t plain = m.sym >= 32 && m.sym != 127 && m.sym < 0x110000 ? m.sym : 0;
    uint32_t shifted = shifted_of(plain);
    // Text reported by the platform wins; the character is worked out from the symbol and
    // modifiers only when there is none. Control with 'c' then gives 'c' - 'a' + 1 = 3, while
    // Control with '1' leaves 0.
    uint32_t ch = m.text;
    if (!ch) {
        bool ctrl = (flags & avpm_ControlFlag) != 0, alt = (flags & avpm_OptionAltFlag) != 0;
        if (ctrl) {
            // Control with a letter or a bracket types a control code;
            // Control with Alt types nothing that the layout did not say.
            if (alt) ch = 0;
            else if (plain >= 'a' && plain <= 'z') ch = plain - 'a' + 1;
            else if (plain == '[') ch = 27;
            else if (plain == '\\') ch = 28;
            else if (plain == ']') ch = 29;
        } else {
            ch = (flags & avpm_ShiftFlag) ? shifted : plain;
        }
    }

    int code = 0;
    // The code is chosen in three steps: keys that are their own code, then the key's character,
    // then the scan code. The character comes before the scan code so that a letter keeps its code
    // wherever the layout puts it.
    if (vk_passthrough(m.vk)) {
        code = m.vk;
    } else {
        for (const key_char_pair& p : key_char_table) {
            if (plain && (p.ch == plain || p.ch == shifted)) {
                code = p.code;
                break;
            }
        }
        if (!code) {
            int s = m.scan;
            int n = static_cast<int>(key_bindings::free_key_codes.size());
            // Scan codes past the end of the free list continue above the highest named code. With
            // 79 free codes, scan 0 gives 1, scan 7 gives 10 and scan 79 gives 189 + 79 - 79 + 1 =
            // 190. The literal 189 here and in make_free_codes must follow the table if a higher
            // code is named, or the two ranges overlap.
            code = s >= 0 && s < n ? key_bindings::free_key_codes[s] : 189 + s - n + 1;
        }
    }
    ev.code = code;

    // Keys whose character the program fixes.
    int c = static_cast<int>(ch);
    switch (code) {
    case key_code::backspace: case key_code::tab: case key_code::ret: case key_code::escape: c = code; break;
    case key_code::left: c = key_char::left; break;
    case key_code::up: c = key_char::up; break;
    case key_code::right: c = key_char::right; break;
    case key_code::down: c = key_char::down; break;
    case key_code::numpad_point: c = '.'; break;
    default:
        // Keypad digits give their digit whatever the modifiers say: code 99, Numpad-3, becomes
        // '3'.
        if (code >= key_code::numpad_0 && code <= key_code::numpad_9) c = '0' + (code - key_code::numpad_0);
        break;
    }
    ev.ch = c;
    // The character of the key itself, where the press typed none: it
    // still tells which field takes the key, but it is not typed (what the
    // press typed, if anything, comes as characters of their own).
    if (m.down && m.text_told && !m.text && c == static_cast<int>(ch) && c >= 32 && c != 127)
        ev.flags |= key_flag_types_nothing;
    return ev;
}

void key_bindings::on_character(uint32_t ch)
{
    // Control characters come with the keys that type them (Return, Tab,
    // Backspace), never on their own.
    if (ch < 32 || ch == 127 || ch > 0x10FFFF) return;
    // Code 0 marks a character without a key. It goes only to the focused field and never reaches
    // the bindings.
    BTN_key_to_focus(static_cast<int>(ch), 0, key_flag_first_press);
}

namespace {
// What a translated key hands on: a release types the character of the
// press it ends.  False when it hands on nothing (a modifier or lock key).
bool hand_on(key_event& ev)
{
    if (ev.ignore) return false;
    // Modifiers must match as well as the code. If Shift was let go before the letter, the release
    // keeps its own character instead of the remembered one.
    if ((ev.flags & key_flag_release) && ev.code == key_down_memory.code && (ev.flags & 7) == key_down_memory.mods)
        ev.ch = key_down_memory.ch;
    // A repeat without modifiers that has neither code nor character carries nothing to act on.
    return !(ev.flags == 0 && ev.code == 0 && ev.ch == 0);
}
}  // namespace

// Follows the same translation and hand_on test as on_key_message, but records no press and runs
// no command. For a release, the answer depends on the press that on_key_message remembered
// earlier.
key_place key_bindings::place_of(const key_message& m)
{
    key_event ev = key_translate(m);
    if (!hand_on(ev)) return key_place::ignored;
    return BTN_route_key(ev.ch, ev.code, ev.flags) == BTN_key_route::into_queue ? key_place::field_queue
                                                                                : key_place::beside_field;
}

void key_bindings::on_key_message(const key_message& m)
{
    key_event ev = key_translate(m);
    if (ev.ignore) return;
    // Repeats leave the memory alone. It is written before hand_on and before any routing, so the
    // release finds its press even when a field takes the key.
    if (ev.flags & key_flag_first_press) {
        key_down_memory.code = ev.code;
        key_down_memory.ch = ev.ch;
        key_down_memory.mods = ev.flags & 7;
    }
    if (!hand_on(ev)) return;
    const int mods = ev.flags & 7;
    // A release ends the commands its key holds wherever it arrives: in a
    // field that has the focus, or in a dialog that opened while the key
    // was down.  It goes to the bindings here, once; only presses go on to
    // them below.
    const bool release = (ev.flags & key_flag_release) != 0;
    if (release) on_key(ev.code, ev.flags);

    // A key the field takes stops here: it sets no accept, cancel or delete flag, is not recorded
    // as the last key and begins no command.
    if (BTN_key_to_focus(ev.ch, ev.code, ev.flags)) return;

    if (!release) {
        if (key_is_enter(ev.code)) app_flags[flag_accept] = 1;
        if (ev.code == key_code::escape) app_flags[flag_cancel] = 1;
        if (ev.code == key_code::backspace || ev.code == key_code::del) app_flags[flag_delete] = 1;
        int w = window_record.win_enum;
        if (w != 0) {
            // Reads the flags, not the key, so a flag still set from before counts as closing too.
            bool closing = app_flags[flag_accept] || app_flags[flag_cancel];
            if (window_closes_on_key(w)) {
                if (closing) {
                    if (key_close_window_hook) key_close_window_hook();
                    return;
                }
            } else if (closing) {
                // A window that does not close on keys still uses up accept and cancel keys, so a
                // command bound to Return or Escape does not begin while it is open. Other keys go
                // on to the bindings.
                return;
            }
        }
    }

    // Releases update these two as well, whereas down_this_frame records presses only, repeats
    // included.
    last_code = ev.code;
    last_mods = mods;
    if (!release) {
        down_this_frame.seen = 1;
        down_this_frame.code = ev.code;
        down_this_frame.mods = mods;
        // The key that assigns a binding in the Keys window does only that.
        if (keys_window_assigning()) return;
    }
    // Releases are left out because on_key already had them above. dispatch also drops code 0,
    // which stands for no key and is the code of unbound entries.
    if (!release && window_record.win_enum != 1000) dispatch(ev.code, ev.flags);
}

void key_bindings::remove(size_t i)
{
    if (i >= bindings.size()) return;
    // A held command is ended before its binding goes, since afterwards no release could find it.
    // The mark is cleared before the call, so an end that comes back into end_held does not end it
    // twice.
    if (bindings[i].held) {
        bindings[i].held = 0;
        command_registry::end(bindings[i].command);
    }
    bindings.erase(bindings.begin() + static_cast<std::ptrdiff_t>(i));
}

void key_bindings::rebind(size_t i, int code, int mods)
{
    if (i >= bindings.size()) return;
    key_binding& b = bindings[i];
    // Setting the same key again changes nothing and leaves a held command running.
    if (b.code == code && b.mods == mods) return;
    // Its old key's release would no longer reach it.
    if (b.held) {
        b.held = 0;
        command_registry::end(b.command);
    }
    b.code = code;
    b.mods = mods;
}

void key_bindings::dispatch(int code, int flags)
{
    if (code != 0) on_key(code, flags);
}

void key_bindings::on_key(int code, int flags)
{
    if (flags & key_flag_release) {
        end_held(code);
        return;
    }
    // Key repeats begin nothing, so a command begins once per press.
    if (!(flags & key_flag_first_press)) return;
    for (size_t i = 0; i < bindings.size(); ++i) {
        // Modifiers must match exactly: a binding on plain S does not begin with Shift+S. The loop
        // goes on after a match, so two bindings on one key both begin.
        if (bindings[i].code != code || (flags & 7) != bindings[i].mods) continue;
        // Under a modal screen nothing begins, and the key holds nothing.
        const bool began = command_registry::begin(bindings[i].command);
        // A command may change the bindings; look the binding up again.
        if (began && i < bindings.size()) bindings[i].held = 1;
    }
}

void key_bindings::end_held(int code)
{
    // An ending command may change the bindings; the index is checked again.
    for (size_t i = 0; i < bindings.size(); ++i) {
        // Modifiers are not compared here, so a command begun with Ctrl+S still ends when Ctrl is
        // let go before S.
        if (bindings[i].code != code || !bindings[i].held) continue;
        bindings[i].held = 0;
        command_registry::end(bindings[i].command);
    }
}

// Passes hold to the command of each binding whose key is still down; nothing is begun or ended
// here.
void key_bindings::hold_all()
{
    for (size_t i = 0; i < bindings.size(); ++i)
        if (bindings[i].held) command_registry::hold(bindings[i].command);
}

// Reads back what key_name writes. Names match in any case, but the KEY prefix must be in
// capitals: "pageup" gives 33 and "KEY190" gives 190. Text that fits neither form, "<NONE>"
// included, gives 0.
int key_bindings::parse_key(const std::string& text)
{
    for (const vk_name_row* r = vk_name_table; r->name[0]; ++r)
        if (equal_nocase(text, r->name)) return r->code;
    if (text.size() > 3 && text.compare(0, 3, "KEY") == 0) {
        std::string digits = text.substr(3);
        // At most nine digits, so the number always fits.
        if (digits.size() > 9) return 0;
        for (char c : digits)
            if (c < '0' || c > '9') return 0;
        return std::atoi(digits.c_str());
    }
    return 0;
}

int key_bindings::parse_modifiers(const std::string& text)
{
    int f = 0;
    if (text.find("SHIFT") != std::string::npos) f += avpm_ShiftFlag;
    if (text.find("ALT") != std::string::npos) f += avpm_OptionAltFlag;
    if (text.find("CTRL") != std::string::npos) f += avpm_ControlFlag;
    return f;
}

std::string key_bindings::key_name(int code)
{
    if (code == 0) return "<NONE>";
    for (const vk_name_row* r = vk_name_table; r->name[0]; ++r)
        if (r->code == code) return r->name;
    char buf[24];
    // Codes without a name are written by number, so keys known only by scan code survive saving
    // and loading.
    std::snprintf(buf, sizeof buf, "KEY%d", code);
    return buf;
}

std::string key_bindings::modifier_words(int flags)
{
    std::string out;
    static const char* const words[3] = {"SHIFT", "ALT", "CTRL"};
    // Bits 0, 1 and 2 stand for Shift, Alt and Ctrl, so 5 gives "SHIFT+CTRL". Higher bits, such as
    // the press and release flags, are ignored.
    for (int b = 0; b < 3; ++b) {
        if (!(flags & (1 << b))) continue;
        if (!out.empty()) out += "+";
        out += words[b];
    }
    return out.empty() ? "<none>" : out;
}

// Uses the first binding of the command; if that one has no key the result is empty, even if a
// later one has. Only the first letter of the key name is lowered: S with Ctrl gives "CTRL-s",
// PageUp alone gives "pageUp".
std::string key_bindings::shortcut_text(int command)
{
    for (const key_binding& b : bindings) {
        if (b.command != command) continue;
        if (b.code == 0) return "";
        std::string name = key_name(b.code);
        name[0] = ascii_lower(name[0]);
        if (b.mods & 7) return modifier_words(b.mods) + "-" + name;
        return name;
    }
    return "";
}

void key_bindings::set_defaults()
{
    bindings.clear();
    for (const cmnd_row& r : cmnd_table) {
        key_binding b;
        b.code = r.key;
        b.mods = r.mods;
        b.command = command_registry::find(r.path);
        // Commands without a default key get no entry at all, unlike those read from the file,
        // where an entry with code 0 is kept.
        if (b.code != 0) bindings.push_back(b);
    }
}

void key_bindings::read_write(int mode)
{
    static const int versions[] = {1005, 0};
    if (mode == 1) {
        pref_file f;
        if (!pref_file_open(f, 1, key_file_path, header_text, versions)) return;
        // One line per binding: key, modifiers, command name, parted by spaces. No key name or
        // modifier text contains a space, so the fields can be read back as separate tokens.
        for (const key_binding& b : bindings)
            f.output << key_name(b.code) << ' ' << modifier_words(b.mods) << ' ' << command_registry::name(b.command)
                     << '\n';
        pref_file_close(f);
        return;
    }
    if (mode != 0) return;

    // Defaults go in first so that they stand when the file cannot be opened. Once it opens they
    // are cleared, and a command the file does not list has no binding.
    set_defaults();
    pref_file f;
    if (!pref_file_open(f, 0, key_file_path, header_text, versions)) {
        pref_file_close(f);
        return;
    }
    bindings.clear();
    text_reader& r = f.reader;
    while (r.remaining() > 0) {
        std::string key, mods, path;
        r.text_reader_token(&key);
        r.text_reader_token(&mods);
        r.text_reader_token(&path);
        if (!key.empty() && key[0] != '#') {
            key_binding b;
            b.code = parse_key(key);
            b.mods = parse_modifiers(mods);
            b.command = command_registry::find(path);
            // Lines whose command is not known are dropped. An unreadable key name is kept as code
            // 0, which leaves the command unbound.
            if (b.command != 0) bindings.push_back(b);
        }
        // Skips whatever follows the third token, so the next round starts on a new line.
        r.text_reader_rest_of_line(nullptr);
    }
    pref_file_close(f);
}
