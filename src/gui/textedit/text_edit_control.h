// The one editor of typed text as a control: the text being edited, its
// caret and selection, the binding of the editing engine to it, the keys
// (text_edit_key), the clipboard, the limit and the line breaks
// (text_edit_rules), and how an edit is drawn: its box, the text placed in
// it, the selection, the caret, the mark of a full edit and the clip.
//
// A control that takes typed text (a text field, a table cell) hosts one:
// it begins an edit with the text it shows, hands it the keys and the
// mouse, tells it where it stands each frame, and does only what Tab,
// Return and Escape mean there (walk on, write the text back, drop it).
#pragma once

#include <string>

#include "gui/textedit/OGLE.h"
#include "gui/textedit/text_editor.h"

// How a host's edit looks, and where its text stands in its line.
struct text_edit_look {
    int text_colour = 54;
    int selection_colour = 66;
    float line_height = 11;
    // The text's baseline above the bottom of its line.
    float baseline_lift = 2;
    // The rows the text's ink should keep within, from its baseline: the
    // text is moved, or its stacks set closer, to stay inside them
    // (OGL_place_line).
    int ink_below = -4, ink_above = 9;
    // The box behind the edit, painted by the host (a skin frame, a cell's
    // fill) and told whether the edit is full, so that a box that can take
    // a colour shows it; with outline_full, a full edit's box is also
    // outlined in the mark of a value held at its most.
    void (*paint_box)(const float box[4], bool full) = nullptr;
    bool outline_full = false;
    // Told of each caret and selection drawn (r as the engine's caret box:
    // a caret has no width), for the host's records of what it drew.
    void (*caret_drawn)(const float r[4]) = nullptr;
};

class text_edit_control : public OGLE {
public:
    text_edit_control();

    // A new edit of text by rules: the memory fresh, unscrolled, all of the
    // text selected (select_all) or the caret at its start.
    void begin(const std::string& text, const text_edit_rules& rules, bool select_all);
    // The text changed outside the edit (an undo beneath a field, a name
    // completed, a suggestion picked): the edit takes it, the selection
    // kept inside it and between two of its characters.
    void take_text(const std::string& text);
    // The same, the selection then anchor..caret.
    void take_text(const std::string& text, int anchor, int caret);

    // The rules change with the edit (the Save dialog's name takes more
    // once it holds a folder).
    void set_rules(const text_edit_rules& rules) { rules_ = rules; }

    const std::string& text() const { return text_; }
    const text_edit_rules& rules() const { return rules_; }
    const text_edit_memory& memory() const { return memory_; }

    // Where the edit stands this frame, and how it looks: frame is the
    // area its one line is edited in (left, bottom, right, top); the line
    // lies at its top.
    void place(const float frame[4], const text_edit_look& look);

    // One key by the one key map (text_edit_key); what it did.
    text_key key(int ch, int code, int flags);
    // A press at (x, y) places the caret (with shift, extends the
    // selection) and ends the run of typing; a drag moves the caret's end.
    void press(float x, float y, bool shift);
    void drag_to(float x, float y);

    // A character did not fit where the caret stands: nothing typed there
    // is taken now (text_edit_full).
    bool full();
    // The scroll keeps the text and the caret in the frame: a text that got
    // shorter leaves no empty scroll behind its end.
    void keep_in_view();
    // How far the text is scrolled left in its frame.
    float scroll_x() const { return scroll_[0]; }

    // Draws the edit: the box (the look's painter) clipped to box_clip,
    // then the text, the selection and the caret clipped to text_clip's
    // columns and rows and to the reach of the text's ink (left, bottom,
    // right, top; a mark that must reach past the box is drawn whole over
    // it), and a full edit's outline.
    void draw(const float box[4], const float box_clip[4], const float text_clip[4]);

    // The engine's operations over the text held here.
    void edit_frame_rect(float rect[4]) override;
    void edit_text_origin(float rect[4]) override;
    void edit_text_height(float) override {}
    void edit_set_scroll(float scroll[2]) override;
    void edit_text_range(const char** start, const char** end) override;
    void edit_replace(int start, int end, const char* new_start, const char* new_end) override;
    float edit_line_height() override { return look_.line_height; }
    float edit_text_width(const char* from, const char* to) override;
    void edit_line_as_drawn(const char* from, const char* to, OGL_line_carets* line) override;
    void edit_draw_range(const char* from, const char* to, float x, float y) override;
    void edit_caret_box(float rect[4]) override;
    const char* edit_skip_spaces(const char* from, const char* to) override;
    const char* edit_next_char(const char* p) override;
    int edit_next_offset(int offset) override;
    int edit_prev_offset(int offset) override;

private:
    std::string text_;
    text_edit_rules rules_;
    text_edit_memory memory_;
    text_edit_look look_;
    float frame_[4] = {0, 0, 0, 0};
    float scroll_[2] = {0, 0};
    // The rows the text drawn now moved from its line's baseline.
    int shift_ = 0;
    bool full_ = false;
};
