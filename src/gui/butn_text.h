// Text fields and path fields.  A text field edits a one-line string in
// place; it is an immediate-mode control drawn every frame, and while it has
// the keyboard focus it hosts the one edit control
// (gui/textedit/text_edit_control.h), which holds the text being edited,
// its selection, caret and scroll, and draws the edit in the field's frame.
// One edit control serves every text field: it edits the focused one.  A
// path field puts a browse icon beside a text field and runs the open or
// save dialog when the icon is pressed.
#pragma once

#include <functional>
#include <string>

#include "gui/textedit/OGLE.h"
#include "gui/textedit/text_edit_control.h"
#include "gui/textedit/text_editor.h"
#include "gui/butn.h"

// What a field without the focus shows in its one-line box `width` wide: a
// text wider than the box shows BTN_ellipsis and as much of its end as
// fits, where names differ (a slider's number, a file's extension); any
// other text as it is.  The text is one line drawn whole, a line break in
// it (one read from a file) drawn as the box of its number, the text after
// it shown.  The focused field shows and edits the whole text alike.
std::string BTN_text_field_shown(const std::string& text, float width);

// Returns 1 when the text was changed this frame by typing, deleting,
// cutting or pasting.  The field is one of the places the one editor of
// typed text (gui/textedit/text_edit_control.h) serves, with its key map and its
// rules: the text is one line, what is typed or pasted goes in at the
// caret, and at max_len bytes the field takes the start of it that fits, in
// whole characters, and then nothing typed until the user makes room (the
// field's frame and caret show that it is full).  The text scrolls in the
// box to show the caret.  With focus_when_free set the field takes the
// focus whenever no control has it.
int BTN_text_field(float x, float y, std::string* text, int max_len, std::string caption, float width,
                   int focus_when_free);
// Whether the last edit of the field at (x, y) was cut to its max_len (so
// the caller can say so), until the field is edited again or loses the focus.
bool BTN_text_field_cut_short(float x, float y);
// What a field takes, for a caller whose rules go beyond a fixed length:
// max_len gives the most bytes the text may hold from the text an edit
// would make; one_line (the default) leaves out the line breaks an edit
// puts in (the end of a line pasted with a name), keeping the rest of it.
using BTN_text_rules = text_edit_rules;
int BTN_text_field(float x, float y, std::string* text, const BTN_text_rules& rules, std::string caption, float width,
                   int focus_when_free);
// The editor's memory of the field at (x, y) while it is bound to the
// focus (what the editor knows of its last edits); null otherwise.
const text_edit_memory* BTN_text_field_memory(float x, float y);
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

// ---------------------------------------------------------------- the one editor
// What the fields keep between frames: which field the one editor edits,
// and which field's last edit was cut to fit or lost its line breaks.
struct BTN_tf_state_t {
    int last_bound = 0;             // id of the field edited last
    int cut_short = 0;              // id of the field whose last edit was cut to fit
    int lost_line_breaks = 0;       // id of the one-line field whose last edit lost its line breaks
};
extern BTN_tf_state_t BTN_tf_state;
// The key queues of all text fields.
extern BTN_key_queue BTN_text_queue;
// The one editor of the focused text field, and its engine context.
text_edit_control& BTN_tf_edit();
OGLE_context* BTN_tf_context();

// The length of text cut to at most max_len bytes between the characters a
// user sees (base/graphemes.h): no character is split, a byte that is not
// UTF-8 is one of its own.
size_t BTN_utf8_cut_length(const std::string& text, int max_len);
