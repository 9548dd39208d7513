// Text fields and path fields.  A text field edits a one-line string in
// place; it is an immediate-mode control drawn every frame, and while it has
// the keyboard focus the text-editing engine (gui/OGLE.h) keeps its
// selection, caret and scroll.  One engine context serves every text field:
// it is bound to the focused field each frame.  A path field puts a browse
// icon beside a text field and runs the open or save dialog when the icon
// is pressed.
#pragma once

#include <functional>
#include <string>

#include "gui/textedit/OGLE.h"
#include "gui/butn.h"

// What a field without the focus shows in its one-line box `width` wide: a
// text holding a line break shows its first line and the mark that more
// follows (a blank and BTN_ellipsis; the lines would otherwise be drawn
// over each other); a text wider than the box shows BTN_ellipsis and as
// much of its end as fits, where names differ (a slider's number, a file's
// extension); any other text as it is.  The focused field shows and edits
// the whole text.
extern const std::string more_lines_mark;
std::string BTN_text_field_shown(const std::string& text, float width);

// Returns 1 when the text was changed this frame by typing, deleting,
// cutting or pasting.  An edit never makes the text longer than max_len
// bytes: what it puts in is cut to fit, between the characters a user sees
// (base/graphemes.h), and the rest of the text stays as it was, but for a
// character the edit was completing, which goes whole (an accent typed after
// its letter that does not fit takes the letter with it).  The text is one line however long: it
// scrolls in the box to show the caret.  With focus_when_free set the field
// takes the focus whenever no control has it.
int BTN_text_field(float x, float y, std::string* text, int max_len, std::string caption, float width,
                   int focus_when_free);
// Whether the last edit of the field at (x, y) was cut to its max_len (so
// the caller can say so), until the field is edited again or loses the focus.
bool BTN_text_field_cut_short(float x, float y);
// What a field takes, for a caller whose rules go beyond a fixed length:
// max_len gives the most bytes the text may hold after this frame's edit,
// from that text; a field of one line (one_line) leaves out the line
// breaks an edit puts in (the end of a line pasted with a name), keeping
// the rest of it.  Both apply before the field draws.
struct BTN_text_rules {
    std::function<int(const std::string& text)> max_len;
    bool one_line = false;
};
int BTN_text_field(float x, float y, std::string* text, const BTN_text_rules& rules, std::string caption, float width,
                   int focus_when_free);
// Whether the last edit of the one-line field at (x, y) lost line breaks,
// until the field is edited again or loses the focus.
bool BTN_text_field_lost_line_breaks(float x, float y);
// The same over a character buffer (copied back with strcpy_checked).
int BTN_text_field_chr(float x, float y, char* buffer, int max_len, std::string caption, float width,
                       int focus_when_free);

// A path field over a string.  open_save is 999 (Open) or 1000 (Save),
// file_type 0 to 17 (the file types of the open and save dialog), slot the
// aircraft slot whose livery the dialog may change.  The field shows the
// path's file name (the whole path for file types 16 and 17); typing in it
// replaces the whole path.  Returns 1 when the browse icon was pressed and
// the dialog has run, confirmed or cancelled.
int select_path_stl(float x, float y, int open_save, int file_type, std::string* path, int max_len,
                    std::string caption, float width, int slot, int focus_when_free);
// A path field over a character buffer of size bytes that keeps only a file
// name: the dialog's choice is stored, typing is not.
int select_file_chr(float x, float y, int open_save, int file_type, char* buffer, int size, std::string caption,
                    float width);
// The same over a string that keeps only a file name.
int BTN_path_field_chr(float x, float y, int open_save, int file_type, std::string* name, int max_len,
                       std::string caption, float width);

// What the last cut of a text held to a number of bytes left out, and where:
// a character typed right there that would join it is left out too.
struct BTN_text_cut {
    bool active = false;
    size_t at = 0;
    std::string dropped;
};

// After an edit that turned before into text, keeps text within max_len
// bytes as a field at its limit does: what the edit put in is cut to fit
// between the characters a user sees, the text around it stays, and what
// is typed next right where a cut left something out and would join it is
// left out too.  Gives the caret's offset when it left anything out, else -1.
int BTN_keep_edit_within(const std::string& before, std::string& text, int max_len, BTN_text_cut& cut);

// ---------------------------------------------------------------- the engine's binding
// The state the 15 callbacks read: the focused field's place, its string,
// the changed flag of this frame and the scroll offsets.
struct BTN_tf_state_t {
    int left_x = 0;
    int baseline = 0;               // int(y - 1) of the field
    std::string* text = nullptr;    // the string being edited
    int width = 0;
    int changed = 0;                // set by the replace callback
    float scroll_x = 0, scroll_y = 0;
    int last_bound = 0;             // id of the field bound last
    int cut_short = 0;              // id of the field whose last edit was cut to fit
    int lost_line_breaks = 0;       // id of the one-line field whose last edit lost its line breaks
    // The field whose last edit was cut, and what the cut left out.
    int dropped_field = 0;
    BTN_text_cut cut;
};
extern BTN_tf_state_t BTN_tf_state;
extern const OGLE_callbacks BTN_tf_callbacks;
// The key queues of all text fields.
extern BTN_key_queue BTN_text_queue;
// The one engine context of the text fields, made on first use.
OGLE_context* BTN_tf_context();

// The length of text cut to at most max_len bytes between the characters a
// user sees (base/graphemes.h): no character is split, a byte that is not
// UTF-8 is one of its own.
size_t BTN_utf8_cut_length(const std::string& text, int max_len);
