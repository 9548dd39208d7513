// The one editor of text a user types.  Every place that takes typed text
// (text and path fields, the Save dialog's name, the cells of the panel
// editor's tables) drives the editing engine (OGLE.h) through these
// functions, so that all of them go by one key map and one set of rules:
//
// - keys: the engine's editing keys (Backspace, the arrows), Delete, Home
//   and End, Ctrl+X, Ctrl+C and Ctrl+V; Return, Escape and Tab are told to
//   the caller, which commits, cancels or walks on;
// - what is typed or pasted goes in at the caret, in place of the
//   selection, and the text around it stays as it is;
// - one line: a one-line text never takes a line break (CR, LF, NEL, the
//   line and paragraph separators): what is typed or pasted goes in
//   without them, as a name pasted with the end of its line;
// - the limit: a text held to a number of bytes takes the longest start of
//   what is typed or pasted that fits, in whole characters (base/
//   graphemes.h); a character typed in parts that does not fit goes whole,
//   the part typed before it in this run of typing too, and nothing that
//   was there before the run (a paste, a key that moves the caret or
//   selects, and a click end a run); once a character did not fit, the editor
//   is full and takes nothing typed after it until the user makes room
//   (deletes, cuts, selects or moves the caret), so no later letter that
//   fits is glued to the text in place of one left out (a paste, a text of
//   its own, is cut to fit afresh);
// - the caret always stands between two characters of the text;
// - a row of cells (the digits of a numeric field) is a text of fixed
//   length, one character a cell, edited by the same keys: what is typed
//   takes the place of the cell at the caret.
#pragma once

#include <functional>
#include <string>

#include "gui/textedit/OGLE.h"

struct text_edit_rules {
    // The most bytes the text may hold, given the text an edit would make
    // (the Save dialog's name takes more once it holds a folder).  None:
    // no limit.
    std::function<int(const std::string& text)> max_len;
    // The text is one line: line breaks never go in.
    bool one_line = true;
    // A row of that many cells, one character each (a numeric field's
    // digits; 0: a text of its own length).  The text keeps its length: a
    // character a cell takes (cell_takes) goes in place of the one at the
    // caret, and the caret moves on to the next cell, from the last back to
    // the first.  Left and Right move the caret a cell, wrapping at both
    // ends; Home and End to the first and the last cell.  Up and Down, and
    // a character no cell takes, are told to the caller; keys that delete,
    // cut or paste do nothing, so the row never changes its length.  The
    // caret stands on a cell: 0 to cells - 1.
    int cells = 0;
    bool (*cell_takes)(int ch) = nullptr;
    // The text is a name that may begin with folders ("Fleet/Plane"; the
    // Save dialog's name, whose max_len is a name's room alone and a
    // path's with a "/").  Until a "/" comes the editor cannot tell a
    // file's name from a folder's: once a name without one was stopped
    // short (text_edit_memory::name_stopped), a "/" right after it is not
    // taken (text_edit_memory::slash_refused), since that folder would be
    // named by part of a name, until the name is changed.
    bool folder_names = false;
};

// What an editor remembers from one edit to the next.  A new edit session
// (a field newly focused, a cell whose edit begins) starts with a fresh one.
struct text_edit_memory {
    // A character did not fit at full_at, the text then full_size bytes:
    // while the caret stays there and the text as it is, nothing typed is
    // taken.
    bool full = false;
    int full_at = 0;
    size_t full_size = 0;
    // The run of text typed since the caret last stood elsewhere, or was
    // placed by a key or a click, or since a paste: from run_start to
    // run_end, the text then run_size bytes; run_start -1: no run.
    int run_start = -1;
    int run_end = -1;
    size_t run_size = 0;
    // The last edit was cut to fit; it left line breaks out.
    bool cut_short = false;
    bool lost_line_breaks = false;
    // Of a text of folder names (text_edit_rules::folder_names): a name
    // without a "/" was stopped short, and a "/" after it was refused;
    // both until the text is changed.
    bool name_stopped = false;
    bool slash_refused = false;
};

// What a key did.
enum class text_key {
    ignored,   // nothing (a key that types nothing)
    edited,    // the text, or the selection and caret, changed
    commit,    // Return: the caller writes the text back
    cancel,    // Escape: the caller drops the edit
    next,      // Tab
    previous,  // Shift+Tab
    up,        // Up in a row of cells
    down,      // Down in a row of cells
    other,     // a character that no cell of a row takes
};

// The text without its line breaks (CR LF, CR, LF, NEL, U+2028, U+2029),
// each byte that begins no UTF-8 character made U+FFFD first, so that no
// break is made of bytes around one left out; *lost tells whether it held
// any break.
std::string text_one_line(const std::string& text, bool* lost = nullptr);

// Puts bytes in place of the selection by the rules; returns whether the
// text changed.  The caret ends after what went in.  typed: the bytes were
// typed (a full editor takes none of them); else pasted, a text of its own,
// of which the start that fits is taken.
bool text_edit_insert(OGLE_context* ctx, text_edit_memory& memory, const text_edit_rules& rules,
                      const std::string& bytes, bool typed);

// One key (the character, the key code and the BTN_key_* flags of a queued
// key) applied to the text by the one key map.
text_key text_edit_key(OGLE_context* ctx, text_edit_memory& memory, const text_edit_rules& rules, int ch, int code,
                       int flags);

// Whether the editor is full: a character did not fit where the caret
// stands, and what is typed there now is not taken.  The editor shows it.
bool text_edit_full(OGLE_context* ctx, const text_edit_memory& memory);

// The colour of the caret and the frame of an editor that is full, and
// the mark of a numeric field held at the most it keeps: red, 4:1 against
// the cells' white.
constexpr int text_edit_held_colour = 'Q';
int text_edit_full_colour();

// How an edit is drawn, the same in every control that hosts the editor:
// - the caret at r (its x twice, its bottom and top: x, bottom, x, top) a
//   pulsing line in colour, or in the full mark while the edit is full;
void text_edit_draw_caret(const float r[4], bool full, int colour);
// - a selection, the box r (left, bottom, right, top) in colour;
void text_edit_draw_selection(const float r[4], int colour);
// - a full edit's box outlined in the full mark, a point inside the box
//   left, bottom, right, top.
void text_edit_draw_full_outline(float left, float bottom, float right, float top);
