// STAND-IN, to be deleted with butn_standin.h when the control frame and the
// 2-D text and primitives land in this branch.
#include "gui/butn_standin.h"

#include <cmath>
#include <vector>

#include "app/placeholders.h"

int BTN_focused = 0;
float BTN_button_x = -1, BTN_button_y = -1;
int BTN_button_armed = 0;

namespace {
// The pointers belong to the caller and must stay valid until the list is cleared; each array
// needs room for capacity ints.
struct entry {
    int id;
    int *chars, *codes, *flags, *targets, *count;
    int capacity, accept;
};
std::vector<entry> g_list;
}  // namespace

// Fractions are dropped, so (10.7, 20.2) gives 10 * 8192 + 20 = 81940, and controls within the
// same whole units share an id.
int BTN_control_id(float x, float y) { return static_cast<int>(x) * 8192 + static_cast<int>(y); }

// Goes before the frame's controls register, or last frame's entries and their pointers would
// still receive keys.
void butn_standin_begin_frame() { g_list.clear(); }

int BTN_register_focus(int id, int* chars, int* codes, int* flags, int* targets, int* count, int capacity, int accept,
                       int take)
{
    g_list.push_back({id, chars, codes, flags, targets, count, capacity, accept});
    // The last taker wins, though a control registered earlier in the frame may already have been
    // told it has the focus.
    if (take) BTN_focused = id;
    return BTN_focused == id ? 1 : 0;
}

int BTN_key_to_focus(int ch, int code, int flags)
{
    for (entry& e : g_list) {
        // A full queue is passed over like another control's, so the key is dropped unless a later
        // entry with this id has room.
        if (e.id != BTN_focused || *e.count >= e.capacity) continue;
        // One accept bit is chosen per key, with code tested before ch: code 37 needs 0x10, and
        // whatever matches no case needs 0x400.
        int need = 0x400;
        if (code == 8 || code == 46) need = 4;
        else if (code == 9) need = 1;
        else if (code == 13 || code == 187) need = 2;
        else if (code == 27) need = 8;
        else if (code >= 33 && code <= 40) need = 0x10;
        else if (ch == '+' || ch == '-') need = 0x80;
        else if (ch >= '0' && ch <= '9') need = 0x40;
        if (!(e.accept & need)) return 0;
        const int i = (*e.count)++;
        e.chars[i] = ch;
        e.codes[i] = code;
        e.flags[i] = flags;
        e.targets[i] = BTN_focused;
        return 1;
    }
    return 0;
}

// "Width | mm { Sets it" splits into "Width", "mm" and "Sets it".
void BTN_parse_label(std::string c, std::string* left, std::string* right, std::string* help)
{
    if (c.size() >= 2) {
        const char seps[4][2] = {{' ', '|'}, {'|', ' '}, {' ', '{'}, {'{', ' '}};
        // Each pass removes one space beside a separator, so of two spaces one stays.
        for (const auto& s : seps)
            for (size_t i = 0; i + 1 < c.size(); ++i)
                if (c[i] == s[0] && c[i + 1] == s[1]) c.erase(s[0] == ' ' ? i : i + 1, 1);
    }
    size_t brace = c.rfind('{');
    const bool has_brace = brace != std::string::npos;
    if (!has_brace) brace = c.size();
    size_t bar = c.rfind('|');
    // A bar after the last brace is part of the help: "a{b|c" gives "a", "" and "b|c".
    if (bar == std::string::npos || bar > brace) bar = brace;
    *left = c.substr(0, bar);
    *right = bar < brace ? c.substr(bar + 1, brace - bar - 1) : "";
    *help = has_brace ? c.substr(brace + 1) : "";
}

void BTN_draw_caption(float, float, int, const std::string&, int) { placeholder_note("BTN_draw_caption"); }
void BTN_frame0(int, float, float, float, int) { placeholder_note("BTN_frame0"); }
void BTN_frame0_h(int, float, float, float, int) { placeholder_note("BTN_frame0_h"); }
void BTN_frame0_tiled(int, float, float, float) { placeholder_note("BTN_frame0_tiled"); }
void BTN_digit_frame(int, float, float, float, float) { placeholder_note("BTN_digit_frame"); }
void BTN_sprite(float, float, float, float, float, float, int) { placeholder_note("BTN_sprite"); }
void BTN_normalise_rect(int out[4], const int in[4])
{
    for (int i = 0; i < 4; ++i) out[i] = in[i];
}
// Counts bytes, so "abc" is 21 wide and a two-byte UTF-8 character 14.
float OGL_string_width(const std::string& text) { return 7.0f * static_cast<float>(text.size()); }
void OGL_draw_number(int, float, float, float, int, int, int, int, int) { placeholder_note("OGL_draw_number"); }
void OGL_draw_rect(int, float, float, float, float, float) { placeholder_note("OGL_draw_rect"); }
