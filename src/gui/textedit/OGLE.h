// OGLE: a small text-editing engine that knows nothing of the screen.  It
// keeps a selection, lays the text out into word-wrapped lines, maps points
// to byte offsets and back, handles the editing keys and typed text, scrolls
// the caret into view and draws the visible lines with the selection and the
// caret.  It owns no text and draws nothing itself: everything about the
// text and the screen comes through 15 callbacks.
//
// Two kinds of client use it: a client with a table of plain callbacks
// (OGLE_new_context), and a class derived from OGLE that implements the 15
// operations as virtual functions.
//
// A line ends at each line break of base/line_breaks.h (CR LF is one), as
// the text layout breaks the lines it draws; in a one-line text (the
// context's one_line) at none.
//
// Offsets are byte offsets into UTF-8 text; stepping by characters is the
// client's business (callbacks 12 to 14: the clients of UTF-8 text step by
// the characters a user sees, OGLE_char_after and the two below it).  After
// every edit the caret stands between two characters of the text as it now
// is.  Rectangles are four floats: left, bottom, right, top, y upward.
//
// Keys are single bytes (key_char in text_keys.h): backspace deletes; left,
// right, up and down move the caret; any other byte is inserted as typed
// text.  Left and Right move by what is
// seen: to the caret position next to the caret on screen, which in
// right-to-left text is the next character in the text's order for Left.
// The caret stands where the line's callback says (its stops), and a click
// puts it at the stop nearest the point.  Where the two directions meet, a
// second, shorter caret shows where a letter of the other direction goes.
#pragma once

#include <vector>

#include "ogl/OGL_text_layout.h"

struct OGLE_context;

// The callbacks, in order; each receives the context first.
struct OGLE_callbacks {
    // 0: the visible area.
    void (*frame_rect)(OGLE_context* ctx, float rect[4]);
    // 1: the laid-out text's box: lines start at its left, line 0 at its
    // top; its width is the wrap width.  Moving it against the frame is
    // scrolling.
    void (*text_origin)(OGLE_context* ctx, float rect[4]);
    // 2: told the text height (line height x lines) after each layout.
    void (*text_height)(OGLE_context* ctx, float height);
    // 3: scroll so that the frame's left and bottom lie at these distances
    // from the text box's left and bottom.
    void (*set_scroll)(OGLE_context* ctx, float scroll[2]);
    // 4: the first byte of the text and the byte past its end.
    void (*text_range)(OGLE_context* ctx, const char** start, const char** end);
    // 5: replaces the bytes start..end by new_start..new_end (empty deletes).
    void (*replace)(OGLE_context* ctx, int start, int end, const char* new_start, const char* new_end);
    // 6
    float (*line_height)(OGLE_context* ctx);
    // 7: the width of a byte run, for breaking lines.
    float (*text_width)(OGLE_context* ctx, const char* from, const char* to);
    // 8: the characters of a line (from..to, without its line break) as it
    // is drawn and the caret's stops in it (OGL_caret_stops).  The caret,
    // clicks, the arrow keys and the selection go by them, so they follow
    // right-to-left text as read.
    void (*line_as_drawn)(OGLE_context* ctx, const char* from, const char* to, OGL_line_carets* line);
    // 9: draws a byte run with its line box's bottom-left at (x, y).
    void (*draw_range)(OGLE_context* ctx, const char* from, const char* to, float x, float y);
    // 10: draws a selection box, or the caret when the box has no width: as
    // high as the line, or, lower than the line (its lower half), the
    // second caret of a place where the two directions meet.
    void (*caret_box)(OGLE_context* ctx, float rect[4]);
    // 11: the end of the next word: skip white space, then stop at the next
    // white space.
    const char* (*skip_spaces)(OGLE_context* ctx, const char* from, const char* to);
    // 12: the start of the next character.
    const char* (*next_char)(OGLE_context* ctx, const char* p);
    // 13, 14: the next and the previous character boundary.
    int (*next_offset)(OGLE_context* ctx, int offset);
    int (*prev_offset)(OGLE_context* ctx, int offset);
};

struct OGLE_context {
    OGLE_callbacks cb;
    void* user = nullptr;          // the OGLE object of a class client
    std::vector<int> line_starts;  // first byte of each laid-out line
    int anchor = 0;                // selection start
    int caret = 0;                 // selection end; anchor <= caret
    int moving_end = 1;            // 1 the caret end moves on shift-moves and drags, 0 the anchor end
    float wanted_x = -1;           // the x kept while moving up and down; -1 none
    // The text is one line drawn whole (a field's, a cell's): a line break
    // read into it ends no line and is drawn where it stands, and the text
    // after it stays on the line with the caret.
    bool one_line = false;
};

// ---------------------------------------------------------------- context level
OGLE_context* OGLE_new_context(const OGLE_callbacks& callbacks, void* user);
void OGLE_free_context(OGLE_context* ctx);

void OGLE_get_selection_ctx(OGLE_context* ctx, int* anchor, int* caret);
void OGLE_set_selection_ctx(OGLE_context* ctx, int anchor, int caret);
// Orders anchor and caret (flipping the moving end when they swap) and
// limits both to the text.
void OGLE_normalise_selection(OGLE_context* ctx);
// Lays the whole text out again (the line argument does not limit the work).
void OGLE_relayout_from(OGLE_context* ctx, int line);
void OGLE_draw_text(OGLE_context* ctx, int show_caret);
void OGLE_click_ctx(OGLE_context* ctx, float x, float y, int extend);
void OGLE_drag_ctx(OGLE_context* ctx, float x, float y);
void OGLE_key_ctx(OGLE_context* ctx, int key, int extend);
// Home (to_end 0) and End (1): the caret to the text's start or end in its
// stored order, whichever side of the screen that is; with extend the
// moving end goes there.
void OGLE_home_end_ctx(OGLE_context* ctx, int to_end, int extend);
// The text was replaced from outside: the selection follows, then the bytes
// are replaced and the text laid out again.
void OGLE_text_replaced(OGLE_context* ctx, int start, int end, const char* new_start, const char* new_end);
void OGLE_scroll_to_caret_ctx(OGLE_context* ctx);

// The steps behind them.
// How many bytes of the text from `from` fit on one line of `width`.
int OGLE_wrap_measure(OGLE_context* ctx, const char* from, const char* end, float width);
// The line that holds an offset (the greatest start not above it).
int OGLE_line_lookup(OGLE_context* ctx, int offset);
// The offset under a point.
int OGLE_hit_test(OGLE_context* ctx, float x, float y);
// The caret's x from its line's left end, as drawn.
float OGLE_caret_x(OGLE_context* ctx, int offset);
// The offset one line up (direction -1) or down (1) from offset, at
// *wanted_x (set from the offset when it is -1).
int OGLE_vertical_move(OGLE_context* ctx, int offset, int direction, float* wanted_x);

// Both ends of the selection put between two characters (callbacks 13 and
// 14) of the text as it now is: an end inside a character goes to its end
// when `forward` (text was put in: the caret stands after it) and to its
// start otherwise (text was taken out: the caret stands before what
// followed it).  A selection with width grows to whole characters.
void OGLE_keep_on_boundaries(OGLE_context* ctx, int forward);
// The second caret's x from its line's left end: where a letter of the
// direction other than the paragraph's goes (OGL_caret_stop).
float OGLE_weak_caret_x(OGLE_context* ctx, int offset);

// ---------------------------------------------------------------- stepping
// Steps by the characters a user sees (base/graphemes.h) in the UTF-8 text
// begin..end, for the clients' callbacks 12 to 14.  The start of the
// character after the one that holds p (p past the text: p + 1).
const char* OGLE_char_after(const char* begin, const char* end, const char* p);
// The end of the character that holds the byte at offset (offset + 1 at or
// past the end), and the start of the one that holds the byte before it
// (-1 at 0).
int OGLE_next_boundary(const char* begin, const char* end, int offset);
int OGLE_prev_boundary(const char* begin, const char* end, int offset);

// ---------------------------------------------------------------- class level
class OGLE {
public:
    OGLE();
    virtual ~OGLE();
    OGLE(const OGLE&) = delete;
    OGLE& operator=(const OGLE&) = delete;

    void get_selection(int* anchor, int* caret);
    void set_selection(int anchor, int caret);
    void draw(int show_caret);
    void scroll_to_caret();
    void click(float x, float y, int extend);
    void drag(float x, float y);
    void key(int key, int extend);
    void relayout();

    // The 15 operations, in callback order.
    virtual void edit_frame_rect(float rect[4]) = 0;
    virtual void edit_text_origin(float rect[4]) = 0;
    virtual void edit_text_height(float height) = 0;
    virtual void edit_set_scroll(float scroll[2]) = 0;
    virtual void edit_text_range(const char** start, const char** end) = 0;
    virtual void edit_replace(int start, int end, const char* new_start, const char* new_end) = 0;
    virtual float edit_line_height() = 0;
    virtual float edit_text_width(const char* from, const char* to) = 0;
    virtual void edit_line_as_drawn(const char* from, const char* to, OGL_line_carets* line) = 0;
    virtual void edit_draw_range(const char* from, const char* to, float x, float y) = 0;
    virtual void edit_caret_box(float rect[4]) = 0;
    virtual const char* edit_skip_spaces(const char* from, const char* to) = 0;
    virtual const char* edit_next_char(const char* p) = 0;
    virtual int edit_next_offset(int offset) = 0;
    virtual int edit_prev_offset(int offset) = 0;

    OGLE_context* context() { return ctx_; }

private:
    OGLE_context* ctx_;
};

// The callbacks that forward to an OGLE object's virtual operations.
extern const OGLE_callbacks OGLE_forward;
