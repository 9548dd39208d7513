// The immediate-mode controls (the BTN_ family): there are no control
// objects.  Every frame the caller calls one function per control with its
// anchor and the address of the value it edits; the function reads this
// frame's input, changes the value, draws and returns whether the value
// changed or the control fired.  This header holds what all of them share:
// the identity of a control, the keyboard focus with its per-frame focus
// list and key queues, the caption convention, and the frames, panels and
// sprites cut from the interface atlas (texture slot 1021).
//
// Coordinates are canvas points relative to the current window's content
// origin, y upward; every hit test uses closed intervals.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "gui/textedit/text_keys.h"

// The help text of the control under the mouse, for this frame only.
inline std::string& ui_tooltip_text = hover_help_text;

// ---------------------------------------------------------------- identity and focus
// int(x) * 8192 + int(y), each truncated toward zero; 0 means no control.
int BTN_control_id(float x, float y);

// Bits of BTN_focus_entry::accept: which keys a focusable control takes.
enum BTN_accept_mask {
    BTN_accept_tab = 0x1,
    BTN_accept_enter = 0x2,       // key codes 13 and 187
    BTN_accept_delete = 0x4,      // key codes 8 and 46
    BTN_accept_escape = 0x8,      // 27
    BTN_accept_navigation = 0x10, // 33 to 40
    BTN_accept_letters = 0x20,
    BTN_accept_digits = 0x40,
    BTN_accept_sign = 0x80,       // '+' and '-'
    BTN_accept_printable = 0x100, // any other printable character, or 128 and above
    BTN_accept_clipboard = 0x200, // Ctrl+C, Ctrl+V, Ctrl+X
    BTN_accept_other = 0x400,
    // Tab, Return and Escape end the control's edit: they go into its
    // queue (when it takes them), and the input after them waits until the
    // control has taken them, as after a key that acts beside the queue.
    BTN_accept_ending = 0x800,
};
constexpr int BTN_accept_numeric = 208;  // navigation, digits, sign
constexpr int BTN_accept_text = 1012;

// Key event flags and key codes: gui/textedit/text_keys.h.

constexpr int BTN_key_queue_capacity = 64;

// One set of four parallel key queues with their count, shared by a family
// of controls (all numeric fields, all text fields).
struct BTN_key_queue {
    int chars[BTN_key_queue_capacity] = {};
    int codes[BTN_key_queue_capacity] = {};
    int flags[BTN_key_queue_capacity] = {};
    int targets[BTN_key_queue_capacity] = {};
    int count = 0;
};

struct BTN_focus_entry {
    int id;
    int* chars;
    int* codes;
    int* flags;
    int* targets;
    int* count;
    int capacity;
    int accept;
};

struct BTN_focus_state {
    int focused = 0;
    std::vector<BTN_focus_entry> focus_list;
    int button_armed = 0;
    float pressed_x = -1, pressed_y = -1;  // anchor of the pressed push button
    // The numeric field whose last edit was held at the most it keeps (its
    // digits are marked and its help says so while the user stays at it);
    // a press anywhere ends it.
    int held_edit = 0;
};
extern BTN_focus_state BTN_focus;

void BTN_begin_frame();
int BTN_register_focus(int id, int* chars, int* codes, int* flags, int* targets, int* count, int capacity, int accept,
                       int take);
// The same for one queue set.
int BTN_register_focus(int id, BTN_key_queue& queue, int accept, int take);
int BTN_focus_index(int id);
void BTN_clear_focus();
// Where a key goes from the keyboard focus as it stands (the focus list of
// the last frame drawn): the one decision of a key's route.
// BTN_key_to_focus delivers by it, and the frame loop orders the input by it
// (key_bindings::place_of): a key that goes beside the focused control's
// queue acts at once, ahead of the keys queued there.
enum class BTN_key_route {
    elsewhere,    // no focused control takes it: it goes on to the closing keys and the bindings
    focus_moves,  // Tab or Shift+Tab gives the focus to another control
    taken_whole,  // the focused control takes it and types nothing
    into_queue,   // into the focused control's queue, behind the keys queued there
    ends_edit,    // into the queue too, but it ends the control's edit (Tab,
                  // Return, Escape in a table cell): what follows it waits
};
BTN_key_route BTN_route_key(int ch, int code, int flags);
// Offers one key to the focused control by BTN_route_key; 1 when it was
// taken (queued, taken whole, or a focus move).
int BTN_key_to_focus(int ch, int code, int flags);
// Whether the focused control's key queue is full until it takes its keys
// (in its next frame): a key given to it now would be dropped.
bool BTN_focus_queue_full();
// Whether the focused control holds keys queued for it that it has not
// taken yet (it takes them when it is next drawn).
bool BTN_focus_holds_keys();
// Takes the next queued key whose target is id into *ch, *code, *flags and
// clears its entry; resets the count when no targeted entry is left.
// Returns 0 when there is none.
int BTN_take_key(BTN_key_queue& queue, int id, int* ch, int* code, int* flags);

// A control applied an edit of the user's to the value it edits (a key, a
// mouse step, a typed text, a pop-up choice): BTN_note_edit calls
// BTN_value_edited_hook, which marks what the value belongs to changed.  The
// clamping and rounding that run every frame are no edit.
extern void (*BTN_value_edited_hook)();
void BTN_note_edit();

char BTN_char_of_index(int i);
float BTN_round_to_step(float value, float step);

// ---------------------------------------------------------------- captions
// mode 0 right-aligned ending at x, 2 left-aligned from x, 1 centred.
void BTN_draw_caption(float x, float y, int mode, const std::string& text, int highlighted);
// The lines a caption part is drawn in (one or two), with the break rule
// of BTN_draw_caption; for measuring and tests.
std::vector<std::string> BTN_caption_lines(const std::string& text, int mode);

// ---------------------------------------------------------------- long texts in fixed boxes
// The mark that stands for what a shortened text leaves out.
extern const char* const BTN_ellipsis;
// What `text` shows on one line `width` points wide: the text when it fits,
// else `lead` and as much of its end as fits, cut between whole characters
// (the end of a path, a file name or a dataref is what tells it from its
// neighbours); empty when not even the lead fits.
std::string BTN_fit_text_end(const std::string& text, float width, const std::string& lead = BTN_ellipsis);
// Draws `text` on one line at (x, y) fitted to `width` as BTN_fit_text_end
// does; align 0 starts at x, 1 centres on x, 2 ends at x.  A shortened text
// is the tooltip, whole, while the mouse is over the line (y - 5 to y + 15).
// Returns whether it was shortened.
bool BTN_draw_fitted_text(int colour, float x, float y, const std::string& text, float width, int align);
// What `text` shows on one line `width` points wide, keeping both of its
// ends: the text when it fits, else as much of its start as fits, `mark`,
// and its end (a third of the room or more).  Names that differ only at the
// start (or only at the end) stay apart, as they do not when only their
// common end is shown; empty when not even the mark fits.  The one way a
// text loses its middle: BTN_shorten_middle and the screens' texts use it.
std::string BTN_fit_text_middle(const std::string& text, float width, const std::string& mark = BTN_ellipsis);
// The same for a room that is not a width (the rows a screen has left):
// the text itself when fits() takes it, else the longest form
// BTN_fit_text_middle makes of it that fits() takes; the ellipsis alone
// when none does.
std::string BTN_shorten_middle(const std::string& text, const std::function<bool(const std::string&)>& fits);
// BTN_draw_fitted_text with the text fitted by BTN_fit_text_middle.
bool BTN_draw_fitted_text_middle(int colour, float x, float y, const std::string& text, float width, int align);

// ---------------------------------------------------------------- frames and panels
constexpr int BTN_atlas_slot = 1021;
constexpr int BTN_atlas2_slot = 1022;

void BTN_frame0(int type, float x_centre, float y_bottom, float y_top, int colour);
void BTN_frame0_h(int type, float x_left, float x_right, float y_centre, int colour);
void BTN_frame0_tiled(int type, float x_centre, float y_centre, float length);
void BTN_frame1(int style, float x_centre, float y_centre, float width, int colour);
void BTN_frame2(int style, float x, float y, float w, float h, std::string title, float alpha);
void BTN_window_frame(int active, int style);
// How far the frame BTN_window_frame draws reaches out of the window's
// content, on the side where it reaches furthest (below).
float BTN_window_frame_margin();
// The flat fill of the client (OGL_clear_window) that the window background
// of BTN_window_frame(active, ...) drawn next leaves visible.
void BTN_clear_window(int active);
void BTN_panel(float reserve, int style, float x, float y, float w, float h, std::string title, float* right,
               float* top);
void BTN_digit_frame(int count, float width, float x_centre, float y_centre, float x_offset);
void BTN_sprite(float x, float y, float u, float v, float half_w, float half_h, int colour);
int BTN_close_boxes(int highlighted);
void BTN_normalise_rect(int out[4], const int in[4]);

// ---------------------------------------------------------------- buttons
int BTN_button(float x, float y, float width, int state, int mode, const std::string& caption,
               const std::string& side_text);
// The width BTN_button gives the caption when asked for the automatic width.
float BTN_button_auto_width(const std::string& caption);
// The centre of an automatic-width button placed at x that follows a button
// whose right edge is prev_right: x, or further right when the button would
// otherwise come closer to the previous one than gap points.
float BTN_button_after(float x, float prev_right, const std::string& caption, float gap = 4);
int BTN_check(float x, float y, int* value, const std::string& caption, int style);
int BTN_radio(float x, float y, int* selection, int value, const std::string& caption);

// ---------------------------------------------------------------- trace
// When on, every control records one line per frame so tests can compare a
// window's controls with the rows it should have.  Off by default; a
// switched-off trace costs one test of a flag.
struct BTN_trace_row {
    std::string kind;
    float x, y;
    float width, height;
    int digits, decimals;
    float lo, hi;
    std::string caption;
    const void* value;
};
struct BTN_trace_t {
    bool on = false;
    bool panels = false;  // also one "panel" row per frame or panel (BTN_frame2), title as caption

    std::vector<BTN_trace_row> rows;
};
extern BTN_trace_t BTN_trace;
void BTN_trace_add(const char* kind, float x, float y, float width, float height, int digits, int decimals, float lo,
                   float hi, const std::string& caption, const void* value);
// The rows as text, one line each:
// "kind x y width height digits decimals lo hi value caption".
std::string BTN_trace_text();
